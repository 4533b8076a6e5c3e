/*
 * Turns the insights answer of one social post into an ordered list of labelled whole numbers,
 * then into label and value tiles. The parser picks a reader by platform: Facebook's named entries
 * go one by one through a value reader that can sum a breakdown, while the other known platforms
 * have a map read key by key. Both paths name a figure through the label table and store it
 * through one helper that keeps labels unique. Figures below 1 are left out on both paths, so an
 * empty list means there was nothing to show. The engagement row is separate and works from plain
 * counts.
 */
#include "pages/profile/post_insights.h"

#include "models/variant_number.h"
#include "utils/format_utils.h"

#include <QHash>
#include <cmath>
#include <limits>
#include <optional>

namespace {
// Several keys share one label on purpose of display: "reach", "membersReached" and
// "post_total_media_view_unique" all read "Reach". Since figures are stored by label, two such
// keys in one answer end up as a single figure.
const QHash<QString, QString>& metricLabels()
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("post_media_view"), QStringLiteral("Views")},
        {QStringLiteral("post_total_media_view_unique"), QStringLiteral("Reach")},
        {QStringLiteral("post_clicks"), QStringLiteral("Clicks")},
        {QStringLiteral("post_reactions_by_type_total"), QStringLiteral("Reactions")},
        {QStringLiteral("total_video_views"), QStringLiteral("Video Views")},
        {QStringLiteral("total_video_views_unique"), QStringLiteral("Unique Viewers")},
        {QStringLiteral("total_video_avg_time_watched"), QStringLiteral("Avg Watch Time")},
        {QStringLiteral("total_video_complete_views"), QStringLiteral("Completions")},
        {QStringLiteral("blue_reels_play_count"), QStringLiteral("Plays")},
        {QStringLiteral("reach"), QStringLiteral("Reach")},
        {QStringLiteral("saved"), QStringLiteral("Saves")},
        {QStringLiteral("total_interactions"), QStringLiteral("Interactions")},
        {QStringLiteral("views"), QStringLiteral("Views")},
        {QStringLiteral("impressions"), QStringLiteral("Impressions")},
        {QStringLiteral("membersReached"), QStringLiteral("Reach")},
        {QStringLiteral("reshares"), QStringLiteral("Reshares")},
        {QStringLiteral("reactions"), QStringLiteral("Reactions")},
        {QStringLiteral("retweet_count"), QStringLiteral("Retweets")},
        {QStringLiteral("reply_count"), QStringLiteral("Replies")},
        {QStringLiteral("like_count"), QStringLiteral("Likes")},
        {QStringLiteral("quote_count"), QStringLiteral("Quotes")},
        {QStringLiteral("impression_count"), QStringLiteral("Impressions")},
        {QStringLiteral("bookmark_count"), QStringLiteral("Bookmarks")},
        {QStringLiteral("viewCount"), QStringLiteral("Views")},
        {QStringLiteral("likeCount"), QStringLiteral("Likes")},
        {QStringLiteral("commentCount"), QStringLiteral("Comments")},
        {QStringLiteral("favoriteCount"), QStringLiteral("Favorites")}};
    return labels;
}

// A number truncated towards zero, kept inside qint64 (outside figures are not trusted).
qint64 insightTruncated(const QVariant& v)
{
    // The range checks work on the double, because casting a double outside the range of qint64 is
    // undefined behaviour. NaN and infinity become 0, which the callers then drop.
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return 0;
    // The bound lies a little under 2^63 (about 9.223e18), so any double that passes it fits.
    // Larger figures stick at the limit instead of wrapping to a negative number.
    if (d >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    // Integers are read directly because a double holds whole numbers exactly only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    return qint64(std::trunc(d));
}

// Replaces the value in place when the label is already there, so tiles do not move or double.
// With "impression_count" 12 and "impressions" 10 in one map, the first appends ("Impressions",
// 12) and the second turns it into 10.
void insightPut(PostInsights::Figures& out, const QString& label, qint64 value)
{
    for (auto& figure : out)
        if (figure.first == label) {
            figure.second = value;
            return;
        }
    out.append({label, value});
}

// Reads one level of a map. QVariantMap iterates in key order, so the figures follow the sorted
// keys and not the order of the answer. A value that is no map, such as a missing "insights"
// member, adds nothing.
void insightFlat(PostInsights::Figures& out, const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = value.toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!isNumberVariant(it.value()) || it.value().toDouble() <= 0)
            continue;
        // Checked again after truncation: 0.7 passes the test above but becomes 0 here, and must
        // not make a tile.
        const qint64 n = insightTruncated(it.value());
        if (n > 0)
            insightPut(out, PostInsights::metricLabel(it.key()), n);
    }
}

// Gives the whole number of one Facebook metric, or nothing when it is no number or comes out
// below 1. A map is taken as a breakdown and summed over its numeric parts: 3 and 2 give 5, and
// other parts are skipped.
std::optional<qint64> facebookValue(const QString& name, const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        qint64 sum = 0;
        const QVariantMap parts = value.toMap();
        for (const auto& part : parts)
            if (isNumberVariant(part)) {
                // Each part is truncated before it is added, so 1.6 and 1.6 give 2, not 3.
                const qint64 n = insightTruncated(part);
                // A sum that would overflow stays at the largest figure.
                sum = (n > 0 && sum > std::numeric_limits<qint64>::max() - n) ? std::numeric_limits<qint64>::max() : sum + n;
            }
        return sum >= 1 ? std::optional<qint64>(sum) : std::nullopt;
    }
    if (!isNumberVariant(value))
        return std::nullopt;
    qint64 n = 0;
    if (name == QLatin1String("total_video_avg_time_watched")) {
        // Milliseconds, shown as whole seconds rounded half away from zero.
        const double seconds = std::round(value.toDouble() / 1000.0);
        // 2500 ms gives 2.5 and shows as 3; 499 ms gives 0 and is dropped below. The range test
        // keeps the cast defined, and here a figure outside it counts as 0 rather than as the
        // limit.
        n = std::isfinite(seconds) && std::abs(seconds) < 9.2e18 ? qint64(seconds) : 0;
    } else {
        n = insightTruncated(value);
    }
    return n >= 1 ? std::optional<qint64>(n) : std::nullopt;
}
}  // namespace

namespace PostInsights {
// Unknown keys still get a readable label. "post_video_views_by_type_total" loses "post_", becomes
// "video_views Breakdown", and after the split and the capitals reads "Video Views Breakdown".
QString metricLabel(const QString& key)
{
    const auto it = metricLabels().constFind(key);
    if (it != metricLabels().constEnd())
        return *it;
    QString s = key;
    s.remove(QStringLiteral("post_"));
    s.remove(QStringLiteral("total_video_"));
    s.remove(QStringLiteral("blue_reels_"));
    s.remove(QStringLiteral("_count"));
    // The suffixes are replaced before the split on underscores, since afterwards they could no
    // longer be recognised.
    s.replace(QStringLiteral("_unique"), QStringLiteral(" (Unique)"));
    s.replace(QStringLiteral("_by_type_total"), QStringLiteral(" Breakdown"));
    QStringList pieces = s.split(QLatin1Char('_'));
    // A leading or doubled underscore gives an empty piece, which has no first character to raise.
    for (auto& piece : pieces)
        if (!piece.isEmpty())
            piece[0] = piece[0].toUpper();
    QString joined = pieces.join(QLatin1Char(' '));
    joined.replace(QStringLiteral("  "), QStringLiteral(" "));
    return joined.trimmed();
}

Figures parse(const QString& platform, const QVariantMap& insights)
{
    Figures out;
    const QString p = platform.toUpper();
    if (p == QLatin1String("FACEBOOK")) {
        const QVariant data = insights.value(QStringLiteral("data"));
        if (data.typeId() != QMetaType::QVariantList)
            return out;
        for (const auto& element : data.toList()) {
            if (element.typeId() != QMetaType::QVariantMap)
                continue;
            const QVariantMap m = element.toMap();
            const QString name = m.value(QStringLiteral("name")).toString();
            // An entry with a missing or empty "values" list keeps this 0, which is below 1 and so
            // makes no figure. Of a longer list only the first entry is read.
            QVariant value = 0;
            const QVariant values = m.value(QStringLiteral("values"));
            if (values.typeId() == QMetaType::QVariantList && !values.toList().isEmpty()) {
                // A first entry that is no object has no value.
                const QVariant first = values.toList().first();
                value = first.typeId() == QMetaType::QVariantMap ? first.toMap().value(QStringLiteral("value")) : QVariant();
            }
            if (const auto n = facebookValue(name, value))
                insightPut(out, metricLabel(name), *n);
        }
    } else if (p == QLatin1String("INSTAGRAM")) {
        insightFlat(out, insights.value(QStringLiteral("insights")));
    } else if (p == QLatin1String("LINKEDIN") || p == QLatin1String("TWITTER") || p == QLatin1String("YOUTUBE")) {
        // These answers have no wrapper, so the map itself is read; members that are not numbers
        // are passed over.
        insightFlat(out, insights);
    }
    return out;
}

// The unit is chosen by the label, not by the metric key. Rewording "Avg Watch Time" in the label
// table without changing it here would lose the "s".
QVariantList tiles(const Figures& figures)
{
    QVariantList out;
    for (const auto& [label, value] : figures) {
        QString text = formatCount(value);
        if (label == QLatin1String("Avg Watch Time"))
            text += QLatin1Char('s');
        out << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), text}};
    }
    return out;
}

QVariantList engagement(qint64 likes, qint64 comments, qint64 shares)
{
    // Likes and Comments stay even at 0, unlike the insights figures, so the row has at least two
    // entries.
    QVariantList out{
        QVariantMap{{QStringLiteral("label"), QStringLiteral("Likes")}, {QStringLiteral("value"), formatCount(likes)}},
        QVariantMap{{QStringLiteral("label"), QStringLiteral("Comments")}, {QStringLiteral("value"), formatCount(comments)}}};
    if (shares > 0)
        out << QVariantMap{{QStringLiteral("label"), QStringLiteral("Shares")}, {QStringLiteral("value"), formatCount(shares)}};
    return out;
}
}  // namespace PostInsights
