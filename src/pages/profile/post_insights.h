#pragma once
// The figures of one social post's insights sheet: the label of each metric key, and the answer of
// each platform read into an ordered list of (label, whole number) figures.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace PostInsights {
// The label of a metric key: the fixed table's, else one derived from the key
// ("post_engaged_users" -> "Engaged Users", "video_views_unique" -> "Video Views (Unique)").
QString metricLabel(const QString& key);

using Figures = QList<QPair<QString, qint64>>;
// The figures of the insights map for the platform (compared upper-cased): Facebook's "data" list
// of named values; Instagram's "insights" member read flat; LinkedIn, Twitter and YouTube the
// whole map read flat; nothing for any other platform. A label met again keeps its first place
// and takes the later value.
Figures parse(const QString& platform, const QVariantMap& insights);
// The tiles of the figures: [{"label", "value"}] with the value in the count format, followed by
// "s" for "Avg Watch Time".
QVariantList tiles(const Figures& figures);
// The engagement row: Likes, Comments and, only above 0, Shares.
QVariantList engagement(qint64 likes, qint64 comments, qint64 shares);
}  // namespace PostInsights
