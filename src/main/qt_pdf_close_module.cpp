// The PDF closing module (see utils/pdf_close_module.h): built as a module of its own next to the
// executable, never into the app.
#include "utils/pdf_close_module.h"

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
    if (pdf)
        pdf->close();
}
