#include "utils/label_counts.h"

#include <QHash>

QString labelCounts(const QStringList& labels)
{
    QStringList order;
    QHash<QString, int> counts;
    for (const auto& label : labels) {
        if (!counts.contains(label))
            order << label;
        ++counts[label];
    }
    QStringList parts;
    for (const auto& label : order)
        parts << QString::number(counts.value(label)) + QLatin1Char(' ') + label;
    return parts.join(QStringLiteral(", "));
}
