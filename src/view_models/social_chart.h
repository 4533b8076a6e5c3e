#pragma once
// The rules of the social analytics section: platform colours and glyphs, the compact axis
// numbers, the grid step, the follower chart's lines and labels, and the tile and card figures.
// Pure functions over the fold's entries.
#include "models/analytics/social_analytics.h"

#include <QPointF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace SocialChart {

constexpr int maxLines = 8;

// "#RRGGBB" by platform key, without regard to case; #3D4A94 for any other.
QString colorForPlatform(const QString& platform);
// The provider glyph asset of a platform ("meta" reads as facebook, "linkedinCommunity" as
// linkedin); empty: the generic glyph.
QString platformGlyph(const QString& platform);
// Above 999,999: millions with no decimals ("3M"); below 1,000: the digits; else thousands ("2K").
// Halves round away from zero.
QString formatCompact(qint64 value);
// The grid step: the largest value divided by 4, rounded up; 1 when it is 0 (or below).
qint64 calcInterval(qint64 maxValue);
// One bottom label every this many points: 1 up to 5 points, else n / 5 rounded up.
int bottomLabelStep(int points);
// The label at position x of an axis of `dates`: empty outside it, else "MMM d" (60 points or
// fewer) or "MMM", in local time.
QString bottomLabel(double x, const QList<QDateTime>& dates);
// A real number in its shortest form, with ".0" when it is whole ("3.17", "3.0", "0.0").
QString shortestReal(double value);
// One decimal, halves away from zero ("2.8").
QString oneDecimal(double value);

// The chart's lines: the entries with 2 or more follower points, most followers first, at most 8.
QList<const PlatformMetricData*> chartEntries(const QList<PlatformMetricData>& platforms);

// What the chart draws, ready for the view. Points are given for a plot of `width` × `height`.
struct Chart {
    bool visible = false;
    int points = 0;  // n: the longest series
    QList<QDateTime> dates;
    qint64 yMin = 0, yMax = 1, interval = 1;
    QList<QVariantMap> lines;  // color, name
    QList<QList<qint64>> values;
    // The labels along the bottom ({x: fraction of the width, text}) and the grid lines ({y:
    // fraction of the height from the top, text}).
    QVariantList bottomLabels() const;
    QVariantList gridLines() const;
    QVariantList linePoints(int line, double width, double height) const;
    // The line closed down to the bottom edge, for the fill under it.
    QVariantList areaPoints(int line, double width, double height) const;
};
Chart chartOf(const QList<PlatformMetricData>& platforms);

// The four tiles ({label, value, color, icon}).
QVariantList tiles(const SocialMediaSummary& summary);
// The account cards grouped by the platform text exactly as sent, in the order first met.
QVariantList cardGroups(const QList<PlatformMetricData>& platforms);

}  // namespace SocialChart
