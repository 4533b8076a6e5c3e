/*
 * Formats strategy values as short display texts and filters placeholder drafts out of a page.
 * scopeLine builds on counted, and hideAbandonedSetupDrafts on isSetupPlaceholder, so a change to
 * either helper shows in both.
 */
#include "models/strategy/strategy_labels.h"

#include "utils/created_ago.h"

#include <cmath>

namespace StrategyLabels {

QString minutesToHuman(qint64 m)
{
    if (m < 60)
        return QString::number(m) + QLatin1Char('m');
    // The unit is chosen on the raw minutes, before rounding, which is why 1439 gives "24h" and
    // not "1d".
    if (m >= 1440)
        return QString::number(qint64(std::llround(double(m) / 1440.0))) + QLatin1Char('d');
    return QString::number(qint64(std::llround(double(m) / 60.0))) + QLatin1Char('h');
}

QString formatDate(const QDateTime& instant, const QDateTime& now)
{
    const qint64 seconds = instant.secsTo(now);
    // A future instant gives negative seconds and so takes this branch too; exactly seven days,
    // 604800 seconds, already gives the date.
    if (seconds < 7 * 86400)
        return agoText(seconds);
    const QDate d = instant.toLocalTime().date();
    return QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
}

QString counted(qsizetype count, const QString& singular, const QString& plural)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

QString scopeLine(const Strategy& s)
{
    return counted(s.goalIds.size(), QStringLiteral("goal"), QStringLiteral("goals")) + QStringLiteral(" · ") +
           counted(s.subjectIds.size(), QStringLiteral("subject"), QStringLiteral("subjects"));
}

bool isSetupPlaceholder(const Strategy& s)
{
    // Both tests count: a placeholder that was renamed or is no longer pending stays visible.
    return s.status == StrategyStatus::pending && s.name.trimmed() == setupPlaceholderName;
}

PaginatedResponse<Strategy> hideAbandonedSetupDrafts(PaginatedResponse<Strategy> page)
{
    QList<Strategy> kept;
    for (const auto& s : page.items)
        if (!isSetupPlaceholder(s))
            kept << s;
    if (kept.size() == page.items.size())
        return page;
    return PaginatedResponse<Strategy>(std::move(kept), page.pagination, page.metadata);
}

}  // namespace StrategyLabels
