#pragma once
// What the audit pages show of an audit, as plain rules: the list card's period, the tab labels,
// the sentiment bar's shares, a post's text, and the analysis content turned into the rows the
// detail page draws (a section value of another shape, or a list item that is not a map, gives
// nothing in its place).
#include "models/audit_report.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace AuditFormat {

// "Mar 7 — Apr 6, 2026": start and end as "MMM d", the end's year.
QString cardPeriod(const QDateTime& start, const QDateTime& end);
// "Mar 7, 2026".
QString fieldDate(const QDateTime& day);
// "Overview", "You", then each other audited user's name or "Competitor <index>".
QStringList tabLabels(const AuditReport& report);
// A post's text: its first 100 characters and "..." when longer.
QString postText(const ordered_json* content);

struct SentimentShares {
    int positive = 0;  // shares of the sum in percent, to the nearest whole (halves away from zero)
    int neutral = 0;
    int negative = 0;
    QString positiveLabel;  // "Positive 2%": the value itself, rounded
    QString neutralLabel;
    QString negativeLabel;
};
// None when the three values add up to 0 (no sentiment block).
std::optional<SentimentShares> sentimentOf(const ordered_json& breakdown);

// The overview: {teaser, briefing, hasCompetitive, verdict, overlap: [{topic, insight}]}; empty
// without "aiAnalysis".
QVariantMap overviewOf(const AuditReport& report);
// The sections of one audited user, in order: {title, kind, ...body}; kinds "narratives",
// "opportunities", "content", "audience", "recommendations".
QVariantList userSectionsOf(const AuditReport& report, const QString& userId);

}  // namespace AuditFormat
