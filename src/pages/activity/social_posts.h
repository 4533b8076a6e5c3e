#pragma once
// The rules of the social post list, apart from its views so that they read alone: the one shape
// every post is turned into (an Instagram record, a Facebook record, or a JSON object as the
// public-post reads give them), the row a post card draws, the comment tiles of the expanded post,
// and the card's and tile's time texts.
#include "models/json_reader.h"
#include "models/sm_account/sm_account.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

struct NormalizedPost {
    QString id;
    std::optional<QString> caption;
    std::optional<QString> imageUrl;
    QStringList imageUrls;
    std::optional<QString> videoUrl;
    bool isVideo = false;
    std::optional<QString> type;
    std::optional<QVariantMap> metrics;
    std::optional<QDateTime> timestamp;
    qint64 likeCount = 0, commentCount = 0, shareCount = 0;
};

namespace SocialPosts {
NormalizedPost fromInstagram(const InstagramPost& post);
NormalizedPost fromFacebook(const FacebookPost& post);
// A JSON post at position `index` of its list; anything but an object gives "unknown_<index>".
NormalizedPost fromJson(const ordered_json& post, int index);

// What the card shows of a post, at `now`: the normalised members and the card's derived ones
// ("images", "media": "video" | "grid" | "none", "more" beyond the fourth image, the count texts,
// "timeText", "hasText").
QVariantMap cardRow(const NormalizedPost& post, const QDateTime& now);

// The tiles of the loaded comments in the order shown: each top-level comment, then (Facebook)
// its direct replies at depth 1, which cannot be answered. Replies of replies are not shown.
// Without `mayModerate` (the member may not manage the account's social media) no tile offers
// Reply, Hide or Delete.
QVariantList commentRows(const QList<FacebookComment>& comments, const QDateTime& now, bool mayModerate);
QVariantList commentRows(const QList<InstagramComment>& comments, const QDateTime& now, bool mayModerate);
// The stand-in for a reply just sent, until the comments are next loaded: "You", now, 0 likes.
// Its id is made up, so it offers no moderation and no reply of its own.
QVariantMap localReplyRow(const QString& text, const QDateTime& now);

// "Just now", "45m ago", "3h ago", "3d ago" up to 30 whole days; older, the local date as
// month/day/year without leading zeros. A time in the future reads "Just now".
QString formatTime(const QDateTime& time, const QDateTime& now);
// "01:05" below an hour, "1:02:05" from one.
QString formatDuration(qint64 ms);
}  // namespace SocialPosts
