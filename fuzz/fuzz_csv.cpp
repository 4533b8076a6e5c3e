// The CSV buffer over any bytes: reading (every encoding path, ragged rows, the column cap),
// writing back, the exported copy and the Markdown table. Rows never grow past the header and the
// header never past the cap, whatever the shape of the rows.
#include "services/artifact_panel/artifacts.h"
#include "services/artifact_panel/csv_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto buffer = CsvBuffer::fromBytes(bytes);
    if (buffer->columnCount() < 1 || buffer->columnCount() > CsvBuffer::maxColumns)
        std::abort();
    for (const auto& row : buffer->rows())
        if (row.cells.size() > buffer->columnCount())
            std::abort();
    (void)buffer->serialize();
    (void)buffer->exportBytes();
    (void)buffer->toMarkdownTable();
    (void)buffer->serializeProblem();
    (void)Csv::parse(QString::fromUtf8(bytes));
    return 0;
}
