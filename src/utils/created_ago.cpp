/*
 * Turns an age into its largest whole unit, rounding down: 7199 seconds is "1h ago".
 */
#include "utils/created_ago.h"

QString createdAgo(const QDateTime& created, const QDateTime& now)
{
    // An unknown time counts as age 0 and so reads "Just now".
    return agoText(created.isValid() ? created.secsTo(now) : 0);
}

QString agoText(qint64 seconds)
{
    if (seconds >= 86400)
        return QString::number(seconds / 86400) + QStringLiteral("d ago");
    if (seconds >= 3600)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds < 60)
        return QStringLiteral("Just now");
    return QString::number(seconds / 60) + QStringLiteral("m ago");
}
