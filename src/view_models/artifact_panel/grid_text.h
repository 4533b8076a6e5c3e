#pragma once
// The text a document grid copies from a block of its shown cells: columns separated by tabs and
// rows by line breaks, a value holding a tab, a line break or a quote put in quotes (its quotes
// doubled) so that pasting it back splits it as it was. Both document grids copy through this.
#include "services/artifact_panel/csv_codec.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace GridText {

inline QString quoted(const QString& s) { return Csv::escapeField(s, QLatin1Char('\t')); }

// The block between two corners (in either order), kept inside `rows` x `columns`; `cellText(r, c)`
// gives a shown cell's value.
template <typename CellText>
QString rangeText(int row1, int column1, int row2, int column2, int rows, int columns, CellText&& cellText)
{
    const int r0 = std::max(0, std::min(row1, row2)), r1 = std::min(rows - 1, std::max(row1, row2));
    const int c0 = std::max(0, std::min(column1, column2)), c1 = std::min(columns - 1, std::max(column1, column2));
    QStringList lines;
    for (int r = r0; r <= r1; ++r) {
        QStringList fields;
        for (int c = c0; c <= c1; ++c)
            fields << quoted(cellText(r, c));
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace GridText
