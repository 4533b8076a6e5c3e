// The PDF closing module (see utils/pdf_close_module.h): built as a module of its own next to the
// executable, never into the app.
#include "utils/pdf_close_module.h"

#include <QBuffer>
#include <QObject>
#include <QPdfDocument>
#include <QtQml/qqml.h>

extern "C" Q_DECL_EXPORT void app_close_pdf_document(QObject* document)
{
    if (!document)
        return;
    // QML's PdfDocument is Qt's QPdfDocument extended for QML.
    auto* pdf = qobject_cast<QPdfDocument*>(document);
    if (!pdf)
        pdf = qobject_cast<QPdfDocument*>(qmlExtendedObject(document));
    if (!pdf)
        return;
    // Closing alone frees the PDF but keeps the document's own handle on its file until the
    // document goes; an empty buffer loaded in its place lets go of that too (that load fails, as
    // it is meant to). The file object the pages were read through, and its handle, stay with the
    // document: the reader may still be about to read it.
    auto* nothing = new QBuffer(pdf);
    nothing->open(QIODevice::ReadOnly);
    pdf->load(nothing);
}
