/*
 * Sorts playbook rules into a fixed table of sections and words the labels shown with them. The
 * functions keep no state beyond constant tables built on first use. bucketFor gives a key from
 * bucketKeys, and sectionTitle finds its title by the key's position in that same list, so the two
 * tables must stay in step.
 */
#include "pages/profile/playbook_rules.h"

namespace PlaybookRules {

const QStringList& bucketKeys()
{
    // The position here sets the order of the sections and picks the title in sectionTitle. The
    // first key is also the section the page opens at the start.
    static const QStringList keys = {QStringLiteral("playbook:permanent"),
                                     QStringLiteral("playbook:business"),
                                     QStringLiteral("playbook:brand-voice"),
                                     QStringLiteral("playbook:preferences"),
                                     QStringLiteral("playbook:relationships"),
                                     QStringLiteral("playbook:operations"),
                                     temporaryBucket,
                                     otherBucket};
    return keys;
}

QString sectionTitle(const QString& key)
{
    static const QStringList titles = {
        QStringLiteral("Permanent rules"),        QStringLiteral("About the business"),
        QStringLiteral("How I should sound"),     QStringLiteral("Preferences (notifications, scheduling, etc.)"),
        QStringLiteral("People + relationships"), QStringLiteral("How operations should run"),
        QStringLiteral("Temporary rules"),        QStringLiteral("Other")};
    const qsizetype i = bucketKeys().indexOf(key);
    // "playbook:operations" is at index 5 and gives "How operations should run". Titles are
    // matched by position alone, so both lists need the same length and order.
    return i < 0 ? key : titles[i];
}

QString bucketFor(const PlaybookNoteEntry& entry)
{
    const auto tag = entry.playbookTag();
    // An entry with no tag, or with one outside the table such as "playbook:unknown", lands in the
    // other bucket, so each rule has a section.
    if (tag && *tag != otherBucket && bucketKeys().contains(*tag))
        return *tag;
    return otherBucket;
}

QString subjectLabel(const PlaybookNoteEntry& entry)
{
    const QString name = entry.subjectName.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    const QString id = entry.subjectId.value_or(QString());
    // "abcdef123456" gives "Subject abcdef12…"; an id of 7 characters or fewer, or none, gets the
    // general label instead of a cut one.
    if (id.size() < 8)
        return QStringLiteral("Subject anchored");
    return QStringLiteral("Subject ") + id.left(8) + QChar(0x2026);
}

QString formatDate(const QDateTime& dt)
{
    // Fixed English names, whatever the system's locale; month() counts from 1, hence the minus
    // one below.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = dt.date();
    return QString::number(d.day()) + QLatin1Char(' ') + QLatin1String(months[d.month() - 1]) + QLatin1Char(' ') +
           QString::number(d.year());
}

QString validityLine(const std::optional<QDateTime>& from, const std::optional<QDateTime>& until)
{
    // Both ends must be tested first, or a rule with two dates would show only one of them.
    if (from && until)
        return QStringLiteral("Valid from ") + formatDate(*from) + QStringLiteral(" until ") + formatDate(*until);
    if (from)
        return QStringLiteral("Valid from ") + formatDate(*from);
    if (until)
        return QStringLiteral("Valid until ") + formatDate(*until);
    return {};
}

bool matches(const PlaybookNoteEntry& entry, const QString& needle)
{
    // The comparison ignores case by itself, so "tone" finds "Tone of emails".
    return needle.isEmpty() || entry.note.title.contains(needle, Qt::CaseInsensitive) ||
           entry.note.content.contains(needle, Qt::CaseInsensitive);
}

}  // namespace PlaybookRules
