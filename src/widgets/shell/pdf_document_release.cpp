#include "pdf_document_release.h"

#include "utils/pdf_close_module.h"
#include "utils/runtime_library.h"

#include <QPointer>

namespace {
QString& moduleOverride()
{
    static QString path;
    return path;
}

// The module's entry, opened the first time a document is let go of; null where it is missing.
PdfCloseModuleEntry closeEntry()
{
    static const PdfCloseModuleEntry entry = [] {
        static RuntimeLibrary library(
            {!moduleOverride().isEmpty() ? moduleOverride() : RuntimeLibrary::besideExecutable(kPdfCloseModuleName)});
        return library.resolveOrWarn<PdfCloseModuleEntry>(kPdfCloseModuleEntry, "[PDF] Closing module unavailable:");
    }();
    return entry;
}
}  // namespace

void PdfDocumentRelease::setModuleForTesting(const QString& path) { moduleOverride() = path; }

void PdfDocumentRelease::release(QObject* document)
{
    if (!document)
        return;
    // Queued: the viewer lets go from its own teardown, and the document's status, which its
    // bindings read, changes as it closes.
    QMetaObject::invokeMethod(
        this,
        [doc = QPointer<QObject>(document)] {
            if (doc)
                if (const PdfCloseModuleEntry close = closeEntry())
                    close(doc);
        },
        Qt::QueuedConnection);
}
