#pragma once
// The texts the strategy pages derive from a strategy: minutes in short form, instants relative
// to now, counted nouns, and the placeholder drafts that abandoned setup sessions leave behind.
#include "models/pagination/pagination_models.h"
#include "models/strategy/strategy.h"

#include <QDateTime>
#include <QString>

namespace StrategyLabels {
// 45 → "45m", 90 → "2h", 1439 → "24h", 2160 → "2d" (halves away from zero).
QString minutesToHuman(qint64 minutes);
// "Just now", "5m ago", "3h ago", "2d ago", else "5/3/2025" (day/month/year); the future is "Just now".
QString formatDate(const QDateTime& instant, const QDateTime& now);
// "1 goal", "3 goals", "0 goals".
QString counted(qsizetype count, const QString& singular, const QString& plural);
// "1 goal · 3 subjects".
QString scopeLine(const Strategy& s);

inline const QString setupPlaceholderName = QStringLiteral("(draft — Setup Session)");
bool isSetupPlaceholder(const Strategy& s);
// The page without the pending placeholders; its pagination and metadata stay as answered.
PaginatedResponse<Strategy> hideAbandonedSetupDrafts(PaginatedResponse<Strategy> page);
}  // namespace StrategyLabels
