/*
 * Turns follower histories and summary figures into plain values a view can draw. chartOf picks
 * the platforms, then fixes the shared dates, grid step and vertical range; the methods of Chart
 * place labels, grid lines and points from those, so they all agree on one scale. Label and grid
 * positions are fractions of the plot, line and area points are scaled to the given size, and y
 * grows downwards. tiles and cardGroups format the figures shown as text.
 */
#include "view_models/social_chart.h"

#include "theme/provider_icons.h"
#include "utils/format_utils.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

QString SocialChart::colorForPlatform(const QString& platform)
{
    static const QList<QPair<QString, QString>> table = {{QStringLiteral("twitter"), QStringLiteral("#1DA1F2")},
                                                         {QStringLiteral("facebook"), QStringLiteral("#4267B2")},
                                                         {QStringLiteral("instagram"), QStringLiteral("#E1306C")},
                                                         {QStringLiteral("linkedin"), QStringLiteral("#0077B5")},
                                                         {QStringLiteral("linkedincommunity"), QStringLiteral("#0077B5")},
                                                         {QStringLiteral("youtube"), QStringLiteral("#FF0000")},
                                                         {QStringLiteral("meta"), QStringLiteral("#1877F2")},
                                                         {QStringLiteral("google"), QStringLiteral("#34A853")},
                                                         {QStringLiteral("snapchat"), QStringLiteral("#FFFC00")}};
    // The table's names are lower case, so "YouTube" finds its colour; a name not listed gets the
    // fallback below.
    const QString key = platform.toLower();
    for (const auto& [name, color] : table)
        if (name == key)
            return color;
    return QStringLiteral("#3D4A94");
}

QString SocialChart::platformGlyph(const QString& platform)
{
    QString key = platform.toLower();
    if (key == u"meta")
        key = QStringLiteral("facebook");
    else if (key == u"linkedincommunity")
        key = QStringLiteral("linkedin");
    return providerIconAsset(key);
}

QString SocialChart::formatCompact(qint64 value)
{
    // Rounds to whole units, halves away from zero: 2500000 gives "3M", 1499 gives "1K" and 1500
    // gives "2K".
    if (value > 999999)
        return QString::number(qint64(std::round(double(value) / 1000000.0))) + QLatin1Char('M');
    if (value < 1000)
        return QString::number(value);
    return QString::number(qint64(std::round(double(value) / 1000.0))) + QLatin1Char('K');
}

qint64 SocialChart::calcInterval(qint64 maxValue)
{
    // chartOf divides by the result, so it must not be zero.
    if (maxValue <= 0)
        return 1;
    // A quarter rounded up: 8 gives 2 and 10 gives 3. Adding the remainder's step after the
    // division cannot overflow near the top of the range.
    return maxValue / 4 + (maxValue % 4 ? 1 : 0);
}

// Keeps the labels to five at most: 12 points give a step of 3, with labels at 0, 3, 6 and 9.
int SocialChart::bottomLabelStep(int points) { return points <= 5 ? 1 : (points + 4) / 5; }

QString SocialChart::bottomLabel(double x, const QList<QDateTime>& dates)
{
    // Written as a negation so that NaN is refused too; it would pass a plain x < 0 test and reach
    // the cast.
    if (!(x >= 0) || x >= double(dates.size()))
        return {};
    const QDateTime when = dates.at(int(x)).toLocalTime();
    // The number of points decides, not the time they span: 60 dates show month and day, 61 the
    // month alone.
    return when.toString(dates.size() <= 60 ? QStringLiteral("MMM d") : QStringLiteral("MMM"));
}

QString SocialChart::shortestReal(double value)
{
    // The fewest digits that read back as the same double: 2.45 stays "2.45", 3 becomes "3.0", and
    // an exponent form such as "1e+20" gets no suffix.
    QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1String("inf")) &&
        !s.contains(QLatin1String("nan")))
        s += QStringLiteral(".0");
    return s;
}

QString SocialChart::oneDecimal(double value) { return QString::number(SocialAnalytics::roundTo(value, 1), 'f', 1); }

QList<const PlatformMetricData*> SocialChart::chartEntries(const QList<PlatformMetricData>& platforms)
{
    QList<const PlatformMetricData*> kept;
    // These pointers lead into the caller's list, so the result holds only while that list lives
    // unchanged.
    for (const auto& p : platforms)
        if (p.followerHistory.size() >= 2)
            kept << &p;
    // Sorted before the cut, so the platforms with the most followers stay; equal ones keep their
    // given order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const PlatformMetricData* a, const PlatformMetricData* b) { return a->followers > b->followers; });
    if (kept.size() > maxLines)
        kept.resize(maxLines);
    return kept;
}

SocialChart::Chart SocialChart::chartOf(const QList<PlatformMetricData>& platforms)
{
    Chart c;
    const auto kept = chartEntries(platforms);
    if (kept.isEmpty())
        return c;
    c.visible = true;
    // The longest history supplies the dates. Only a strictly longer one replaces the first, so on
    // a tie the platform with more followers wins.
    const PlatformMetricData* axis = kept.first();
    for (const auto* p : kept)
        if (p->followerHistory.size() > axis->followerHistory.size())
            axis = p;
    for (const auto& point : axis->followerHistory)
        c.dates << point.date;
    c.points = int(c.dates.size());
    qint64 lo = std::numeric_limits<qint64>::max(), hi = 0;
    for (const auto* p : kept) {
        QList<qint64> series;
        for (const auto& point : p->followerHistory) {
            series << point.followers;
            lo = std::min(lo, point.followers);
            hi = std::max(hi, point.followers);
        }
        c.values << series;
        // Added in step with values, so line i describes series i.
        c.lines << QVariantMap{{QStringLiteral("color"), colorForPlatform(p->platform)},
                               {QStringLiteral("name"), p->accountName.isEmpty() ? p->platform : p->accountName}};
    }
    c.interval = calcInterval(hi);
    // The plot spans the grid steps around the data: its top is the first grid line at or above
    // the highest figure, so the lines never run above the highest label.
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    // Rounds down to a grid line: figures from 130 to 450 give a step of 113, a bottom of 113 and
    // a top of 4 * 113 = 452.
    c.yMin = (lo / c.interval) * c.interval;
    const qint64 stepsToTop = hi / c.interval + (hi % c.interval ? 1 : 0);
    // The comparison comes before the multiplication, which could overflow; past the limit the
    // highest figure itself is the top.
    const qint64 top = stepsToTop <= most / c.interval ? stepsToTop * c.interval : hi;
    // Every figure on the same grid line: one step above it, so the plot keeps a height.
    c.yMax = top > c.yMin ? top : (c.yMin <= most - c.interval ? c.yMin + c.interval : most);
    return c;
}

QVariantList SocialChart::Chart::bottomLabels() const
{
    QVariantList out;
    if (!visible)
        return out;
    const int step = bottomLabelStep(points);
    // The last point need not get a label: with 12 points the final one is point 9, at 9/11 of the
    // width.
    for (int x = 0; x < points; x += step)
        out << QVariantMap{{QStringLiteral("x"), points > 1 ? double(x) / double(points - 1) : 0.0},
                           {QStringLiteral("text"), bottomLabel(x, dates)}};
    return out;
}

QVariantList SocialChart::Chart::gridLines() const
{
    QVariantList out;
    if (!visible)
        return out;
    const double span = double(yMax - yMin);
    // For a range of 113 to 452 in steps of 113, this gives four lines, from y = 1 at the bottom
    // to y = 0 at the top.
    for (qint64 v = yMin; v <= yMax; v += interval) {
        out << QVariantMap{{QStringLiteral("y"), 1.0 - double(v - yMin) / span}, {QStringLiteral("text"), formatCompact(v)}};
        // Stops before the loop's addition would overflow.
        if (v > std::numeric_limits<qint64>::max() - interval)
            break;
    }
    return out;
}

QVariantList SocialChart::Chart::linePoints(int line, double width, double height) const
{
    QVariantList out;
    // Fewer than two points would make the divisor below zero or negative.
    if (line < 0 || line >= values.size() || points < 2)
        return out;
    const double span = double(yMax - yMin);
    const auto& series = values.at(line);
    // Points are spaced by the longest history, so a series of 4 on a 7-point axis ends at 3/6,
    // half the width.
    for (int i = 0; i < series.size(); ++i)
        out << QPointF(width * double(i) / double(points - 1), height * (1.0 - double(series.at(i) - yMin) / span));
    return out;
}

QVariantList SocialChart::Chart::areaPoints(int line, double width, double height) const
{
    QVariantList out = linePoints(line, width, height);
    if (out.isEmpty())
        return out;
    const double lastX = out.last().toPointF().x();
    // Closes the outline along the bottom edge, dropping from the series' own last x because a
    // shorter series ends before the full width.
    out << QPointF(lastX, height) << QPointF(0, height) << out.first();
    return out;
}

QVariantList SocialChart::tiles(const SocialMediaSummary& s)
{
    const auto tile = [](const char* label, const QString& value, const char* color, const char* icon) {
        return QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)},
                           {QStringLiteral("value"), value},
                           {QStringLiteral("color"), QString::fromLatin1(color)},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    return {tile("Total Followers", formatCount(s.totalFollowers), "#0078D4", "people"),
            tile("Avg Engagement", shortestReal(s.avgEngagementRate) + QLatin1Char('%'), "#0F7B0F", "trending_up"),
            tile("Total Posts", formatCount(s.totalPosts), "#3D4A94", "ui_document"),
            tile("Total Impressions", formatCount(s.totalImpressions), "#CA5D00", "ui_eye")};
}

QVariantList SocialChart::cardGroups(const QList<PlatformMetricData>& platforms)
{
    // QHash keeps no insertion order, so this list remembers the order in which platforms first
    // appear.
    QStringList order;
    QHash<QString, QVariantList> cards;
    for (const auto& p : platforms) {
        // Tested before operator[] creates the entry. Names are compared exactly, so two spellings
        // differing in case form two groups.
        if (!cards.contains(p.platform))
            order << p.platform;
        cards[p.platform] << QVariantMap{{QStringLiteral("name"), p.accountName.isEmpty() ? p.platform : p.accountName},
                                         {QStringLiteral("color"), colorForPlatform(p.platform)},
                                         {QStringLiteral("followers"), formatCount(p.followers)},
                                         {QStringLiteral("posts"), formatCount(p.posts)},
                                         {QStringLiteral("engagement"), oneDecimal(p.engagementRate) + QLatin1Char('%')}};
    }
    QVariantList out;
    for (const auto& platform : order)
        out << QVariantMap{{QStringLiteral("platform"), platform},
                           {QStringLiteral("title"), platform.left(1).toUpper() + platform.mid(1)},
                           {QStringLiteral("color"), colorForPlatform(platform)},
                           {QStringLiteral("icon"), platformGlyph(platform)},
                           {QStringLiteral("cards"), cards.value(platform)}};
    return out;
}
