// The workbook reader over any bytes: a damaged archive, malformed XML or a workbook over a cap
// is refused with an ArtifactError; nothing else may happen. Small caps keep every run quick.
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/xlsx_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Xlsx::Limits limits;
    limits.maxPartBytes = 4 * 1024 * 1024;
    limits.maxTotalBytes = 8 * 1024 * 1024;
    limits.maxCells = 200'000;
    try {
        (void)Xlsx::read(bytes, limits);
    } catch (const ArtifactError&) {
    }
    (void)Xlsx::columnRefToIndex(QString::fromUtf8(bytes.left(64)));
    return 0;
}
