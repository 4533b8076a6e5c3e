#pragma once
// Reads an Office Open XML workbook's cell values: the sheet list, the workbook relationships,
// the shared strings and each sheet's cells, as dense grids of text. A number in a date or time
// style shows as the date ("2026-01-01"), the time ("09:30") or both (the 1900 date system);
// other styles, formulas (their cached value is shown) and merged cells are not interpreted. Caps on the
// uncompressed size and the grids' cell count (all sheets together) turn a ZIP bomb or one far-away cell into a clear
// failure instead of a hang or running out of memory.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace Xlsx {
using Rows = QList<QStringList>;
using Sheets = QList<QPair<QString, Rows>>;  // in workbook order

struct Limits {
    qint64 maxPartBytes = 64ll * 1024 * 1024;    // one uncompressed XML part
    qint64 maxTotalBytes = 256ll * 1024 * 1024;  // every part read, together
    qint64 maxCells = 5'000'000;                 // the dense grids of all sheets, together
};

// Fails (ArtifactError) on a damaged archive, malformed UTF-8 or XML, or a workbook over a cap.
Sheets read(const QByteArray& bytes, const Limits& limits = {});
// "A" 0, "Z" 25, "AA" 26, "ab" 27; -1 when the reference does not start with a letter.
int columnRefToIndex(QStringView reference);
}  // namespace Xlsx
