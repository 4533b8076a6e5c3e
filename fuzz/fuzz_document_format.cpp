// The artifact panel's format detection over any input: the bytes sniffed as a file's content,
// and the same input as a path, a URL and a kind text.
#include "services/artifact_panel/document_format.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    (void)DocumentFormatDetector::fromBytes(bytes);
    (void)DocumentFormatDetector::fromPath(text);
    (void)DocumentFormatDetector::fromUrl(text);
    (void)DocumentFormatDetector::detect(text, bytes);
    (void)DocumentFormatDetector::fromKind(text);
    (void)DocumentFormatDetector::iconForKind(text);
    (void)DocumentFormats::forExtension(text.toLower());
    return 0;
}
