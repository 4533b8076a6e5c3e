#pragma once
// How the playbook rules page reads a rule: its bucket (the eight sections in their fixed order),
// the section titles, the subject chip, the validity line of a temporary rule and its dates.
#include "models/note.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace PlaybookRules {
inline const QString otherBucket = QStringLiteral("__playbook:other__");
inline const QString temporaryBucket = QStringLiteral("playbook:temporary");
// The eight bucket keys in page order.
const QStringList& bucketKeys();
// The section title of a bucket key; a key outside the table as it is.
QString sectionTitle(const QString& key);
// The entry's first "playbook:" tag when it names a bucket of the table, else "Other".
QString bucketFor(const PlaybookNoteEntry& entry);
// The subject chip: the trimmed name, else "Subject anchored" for an id under 8 characters, else
// "Subject " and the id's first 8 characters with an ellipsis.
QString subjectLabel(const PlaybookNoteEntry& entry);
// "5 Mar 2025": the calendar fields of the date-time as parsed, no zone conversion.
QString formatDate(const QDateTime& dt);
// "Valid from …", "Valid until …", both joined, or "" when neither is known.
QString validityLine(const std::optional<QDateTime>& from, const std::optional<QDateTime>& until);
// Whether the trimmed, lower-cased `needle` is in the rule's title or content (an empty one always).
bool matches(const PlaybookNoteEntry& entry, const QString& needle);
}  // namespace PlaybookRules
