// The CSV buffer over any bytes: reading (every encoding path, ragged rows, the column cap),
// writing back, the exported copy and the Markdown table of a file read whole. Rows never grow
// past the header and the header never past the cap, whatever the shape of the rows.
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
    // As the panel does: a file that was not read whole is neither saved, exported nor copied
    // as a table (each of those writes every row out to the header's width).
    if (!buffer->serializeProblem()) {
        (void)buffer->serialize();
        (void)buffer->exportBytes();
        (void)buffer->toMarkdownTable();
    }
    (void)Csv::parse(QString::fromUtf8(bytes));
    return 0;
}
