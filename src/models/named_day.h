#pragma once
// Dates that name a day, such as a rule's first or last valid day.
#include <QDateTime>
#include <QString>
#include <optional>

namespace Json {

// The text's zone offset is kept, so the date part is the day the text names wherever the reader
// is, not that instant's UTC day ("2027-01-10T00:00:00+05:30" is the 10th, not the 9th). The
// instant is the one parseDateTime gives; a text without a zone is local time there as here.
inline std::optional<QDateTime> parseNamedDay(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

}  // namespace Json
