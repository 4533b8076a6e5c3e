#include "pdf_document_release.h"

#include <QPdfDocument>
#include <QPointer>
#include <QtQml/qqml.h>

void PdfDocumentRelease::release(QObject* document)
{
    if (!document)
        return;
    // Queued: the viewer lets go from its own teardown, and the document's status, which its
    // bindings read, changes as it closes.
    QMetaObject::invokeMethod(
        this,
        [doc = QPointer<QObject>(document)] {
            if (!doc)
                return;
            // A PdfDocument is Qt's QPdfDocument extended for QML.
            auto* pdf = qobject_cast<QPdfDocument*>(doc);
            if (!pdf)
                pdf = qobject_cast<QPdfDocument*>(qmlExtendedObject(doc));
            if (pdf)
                pdf->close();
        },
        Qt::QueuedConnection);
}
