/*
 * Turns Instagram, Facebook and loose JSON posts into one NormalizedPost form, and that form into
 * the flat maps the cards show; comments go straight to rows. The functions keep no state, and the
 * caller passes the current time, so rows built in one go measure their ages from the same moment.
 * Typed records are copied field by field, while the JSON path expects wrong types and turns them
 * into a missing value or 0. The row keys are a contract with the views and with the post list,
 * which finds comments by "id" and "parentId".
 */
#include "pages/activity/social_posts.h"

#include "models/json_variant.h"
#include "utils/created_ago.h"
#include "utils/format_utils.h"

#include <limits>

namespace {
// The first of `keys` whose value is not null, or nullptr.
const ordered_json* firstPresent(const ordered_json& j, std::initializer_list<std::string_view> keys)
{
    // The order of the keys is their priority. A null is passed over, but an empty text is not:
    // with "text" empty and "caption" set, the search stops at "text" and the post gets no
    // caption.
    for (auto key : keys)
        if (const ordered_json* v = Json::field(j, key))
            return v;
    return nullptr;
}

// A value's text form (texts as they are, numbers and flags in their JSON form, objects and
// lists as JSON); none when empty.
std::optional<QString> postText(const ordered_json* v)
{
    if (!v)
        return std::nullopt;
    // Texts are taken directly because dump() would put quotes round them; 42 becomes "42" and
    // true becomes "true".
    const QString s = v->is_string() ? Json::qstr(v->get_ref<const std::string&>()) : Json::qstr(v->dump());
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

// Counts only when the first present value is an integer; a real or a text gives 0.
qint64 postCount(const ordered_json& j, std::initializer_list<std::string_view> keys)
{
    // The first present key decides alone: {"likeCount": "12", "likes": 5} gives 0, not 5.
    const ordered_json* v = firstPresent(j, keys);
    if (!v)
        return 0;
    // An unsigned value too big for qint64 counts as 0 instead of wrapping to a negative number.
    if (v->is_number_unsigned())
        return v->get<quint64>() > quint64(std::numeric_limits<qint64>::max()) ? 0 : qint64(v->get<quint64>());
    return v->is_number_integer() ? v->get<qint64>() : 0;
}

std::optional<QDateTime> postTime(const ordered_json& j)
{
    // Texts are parsed as dates and integers read as seconds; a real, a flag or an object gives no
    // time.
    const ordered_json* v = firstPresent(j, {"timestamp", "created_time", "takenAtTimestamp", "createdTime"});
    if (!v)
        return std::nullopt;
    if (v->is_string())
        return Json::parseDateTime(Json::qstr(v->get_ref<const std::string&>()));
    if (v->is_number_integer() || v->is_number_unsigned()) {
        // Seconds since the epoch; beyond about 100 million days either way is no time.
        constexpr qint64 maxSecs = 8640000000000LL;
        // Compared while still unsigned: converted first, a huge value could turn negative and
        // slip past the upper bound.
        const bool tooLarge = v->is_number_unsigned() && v->get<quint64>() > quint64(maxSecs);
        const qint64 secs = tooLarge ? 0 : v->get<qint64>();
        // The bounds themselves are accepted: 8640000000000 / 86400 is exactly 100 million days.
        if (tooLarge || secs > maxSecs || secs < -maxSecs)
            return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(secs, Qt::LocalTime);
    }
    return std::nullopt;
}

QString optionalText(const std::optional<QString>& s) { return s.value_or(QString()); }

// A missing time becomes an invalid QVariant, so the row keeps its key without a made-up date.
QVariant optionalTime(const std::optional<QDateTime>& t) { return t ? QVariant(*t) : QVariant(); }

QString firstLetter(const QString& author) { return author.isEmpty() ? QStringLiteral("?") : author.left(1).toUpper(); }

// The one place that sets a comment row's keys, for both platforms and for local replies. Depth is
// 0 for a comment and 1 for a reply; only depth 0 can be answered, and only by someone who may
// moderate. The post list uses parentId to take a deleted comment's replies away with it.
QVariantMap commentRow(const QString& id, const QString& parentId, int depth, const std::optional<QString>& author,
                       const std::optional<QString>& text, const std::optional<QDateTime>& time, qint64 likes, bool hidden,
                       const QDateTime& now, bool mayModerate = true)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("parentId"), parentId},
            {QStringLiteral("depth"), depth},
            {QStringLiteral("author"), optionalText(author)},
            {QStringLiteral("initial"), firstLetter(optionalText(author))},
            {QStringLiteral("text"), optionalText(text)},
            {QStringLiteral("timeText"), time ? SocialPosts::formatTime(*time, now) : QString()},
            {QStringLiteral("likeCount"), likes},
            {QStringLiteral("isHidden"), hidden},
            {QStringLiteral("canReply"), depth == 0 && mayModerate},
            {QStringLiteral("canModerate"), mayModerate}};
}
}  // namespace

namespace SocialPosts {

// The type, share count, metrics and image list are not set here and keep NormalizedPost's
// defaults.
NormalizedPost fromInstagram(const InstagramPost& post)
{
    NormalizedPost n;
    n.id = post.id;
    n.caption = post.caption;
    // Matched exactly, in capitals; any other media type is handled as a picture.
    n.isVideo = post.mediaType == QLatin1String("VIDEO") || post.mediaType == QLatin1String("REEL");
    // A video's still is its thumbnail whenever the record carries one, even an empty one.
    n.imageUrl = n.isVideo && post.thumbnailUrl ? post.thumbnailUrl : post.mediaUrl;
    // For a video the media address is the clip itself.
    if (n.isVideo)
        n.videoUrl = post.mediaUrl;
    n.timestamp = post.timestamp;
    n.likeCount = post.likeCount;
    n.commentCount = post.commentCount;
    return n;
}

NormalizedPost fromFacebook(const FacebookPost& post)
{
    NormalizedPost n;
    n.id = post.id;
    n.caption = post.message;
    // An empty address is left out here, whereas the Instagram conversion copies what the record
    // has.
    if (post.imageUrl && !post.imageUrl->isEmpty())
        n.imageUrl = post.imageUrl;
    n.imageUrls = post.imageUrls;
    n.videoUrl = post.videoUrl;
    n.type = post.type;
    n.isVideo = post.isVideo();
    n.timestamp = post.createdTime;
    n.likeCount = post.likeCount;
    n.commentCount = post.commentCount;
    n.shareCount = post.shareCount;
    return n;
}

// The index serves only to make up an id when the post brings none, so it should differ for each
// post of one list.
NormalizedPost fromJson(const ordered_json& post, int index)
{
    NormalizedPost n;
    if (!post.is_object()) {
        // A value that is no object still yields a post, so the list keeps its length and order.
        n.id = QStringLiteral("unknown_") + QString::number(index);
        return n;
    }
    n.caption = postText(firstPresent(post, {"text", "caption", "message"}));
    n.imageUrl = postText(firstPresent(post, {"imageUrl", "displayUrl", "mediaUrl"}));
    n.videoUrl = postText(Json::field(post, "videoUrl"));
    const ordered_json* isVideo = Json::field(post, "isVideo");
    const ordered_json* postType = Json::field(post, "postType");
    // Any one sign is enough: a post with isVideo false but a video address is still a video. An
    // empty address does not count, since postText gives none for it.
    n.isVideo = (isVideo && isVideo->is_boolean() && isVideo->get<bool>()) ||
                (postType && postType->is_string() && postType->get_ref<const std::string&>() == "video") ||
                n.videoUrl.has_value();
    if (const ordered_json* urls = Json::field(post, "imageUrls"); urls && urls->is_array())
        for (const auto& u : *urls)
            if (u.is_string() && !u.get_ref<const std::string&>().empty())
                n.imageUrls << Json::qstr(u.get_ref<const std::string&>());
    n.timestamp = postTime(post);
    n.likeCount = postCount(post, {"likeCount", "likes"});
    n.commentCount = postCount(post, {"commentCount", "comments"});
    n.shareCount = postCount(post, {"shareCount", "shares"});
    const ordered_json* metrics = firstPresent(post, {"public_metrics", "publicMetrics"});
    // A metrics value that is present but no object is passed over for "statistics"; if that is no
    // object either, the post has no metrics.
    if (!metrics || !metrics->is_object())
        metrics = Json::field(post, "statistics");
    if (metrics && metrics->is_object())
        n.metrics = Json::toVariant(*metrics).toMap();
    const ordered_json* id = Json::field(post, "id");
    // Only a missing id gets a made-up one, such as "scraped_3" for index 3; a numeric id is kept
    // as its digits.
    n.id = id ? postText(id).value_or(QString()) : QStringLiteral("scraped_") + QString::number(index);
    return n;
}

QVariantMap cardRow(const NormalizedPost& post, const QDateTime& now)
{
    QStringList images = post.imageUrls;
    // The single picture stands in only when there is no list, so a picture given both ways is not
    // shown twice.
    if (images.isEmpty() && post.imageUrl && !post.imageUrl->isEmpty())
        images << *post.imageUrl;
    const bool hasVideo = post.videoUrl && !post.videoUrl->isEmpty();
    // A video needs something to show: with neither picture nor video address it becomes "none". A
    // post that is no video but has pictures is a "grid".
    const QString media = post.isVideo && (!images.isEmpty() || hasVideo) ? QStringLiteral("video")
                          : !images.isEmpty()                             ? QStringLiteral("grid")
                                                                          : QStringLiteral("none");
    // "images" includes the single-picture fallback, while "imageUrls" stays as the post gave it.
    // "more" counts the pictures past the fourth: 6 give 2, and 4 or fewer give 0.
    return {{QStringLiteral("id"), post.id},
            {QStringLiteral("caption"), optionalText(post.caption)},
            {QStringLiteral("hasText"), post.caption && !post.caption->isEmpty()},
            {QStringLiteral("imageUrl"), optionalText(post.imageUrl)},
            {QStringLiteral("imageUrls"), post.imageUrls},
            {QStringLiteral("images"), images},
            {QStringLiteral("media"), media},
            {QStringLiteral("more"), std::max<qsizetype>(0, images.size() - 4)},
            {QStringLiteral("videoUrl"), optionalText(post.videoUrl)},
            {QStringLiteral("isVideo"), post.isVideo},
            {QStringLiteral("type"), post.type ? QVariant(*post.type) : QVariant()},
            {QStringLiteral("hasMetrics"), post.metrics.has_value()},
            {QStringLiteral("metrics"), post.metrics.value_or(QVariantMap())},
            {QStringLiteral("timestamp"), optionalTime(post.timestamp)},
            {QStringLiteral("timeText"), post.timestamp ? formatTime(*post.timestamp, now) : QString()},
            {QStringLiteral("likeCount"), post.likeCount},
            {QStringLiteral("commentCount"), post.commentCount},
            {QStringLiteral("shareCount"), post.shareCount},
            {QStringLiteral("likeText"), formatCount(post.likeCount)},
            {QStringLiteral("commentText"), formatCount(post.commentCount)},
            {QStringLiteral("shareText"), formatCount(post.shareCount)}};
}

// Replies come right after their comment, so the flat list reads as a thread: A with replies r1
// and r2, then B, gives A, r1, r2, B.
QVariantList commentRows(const QList<FacebookComment>& comments, const QDateTime& now, bool mayModerate)
{
    QVariantList rows;
    for (const auto& c : comments) {
        rows << commentRow(c.id, QString(), 0, c.fromName, c.message, c.createdTime, c.likeCount, c.isHidden, now, mayModerate);
        for (const auto& r : c.replies)
            rows << commentRow(r.id, c.id, 1, r.fromName, r.message, r.createdTime, r.likeCount, r.isHidden, now, mayModerate);
    }
    return rows;
}

// Instagram comments come out as top-level rows only, with no parent.
QVariantList commentRows(const QList<InstagramComment>& comments, const QDateTime& now, bool mayModerate)
{
    QVariantList rows;
    for (const auto& c : comments)
        rows << commentRow(c.id, QString(), 0, c.username, c.text, c.timestamp, c.likeCount, c.hidden, now, mayModerate);
    return rows;
}

QVariantMap localReplyRow(const QString& text, const QDateTime& now)
{
    // The id is built from the sending time in milliseconds, and the same moment serves as both
    // comment time and current time, so the age starts at zero.
    QVariantMap row = commentRow(QStringLiteral("reply_") + QString::number(now.toMSecsSinceEpoch()), QString(), 0,
                                 QStringLiteral("You"), text, now, 0, false, now);
    // Its id is made up: the platform knows no such comment to hide, delete or answer.
    row[QStringLiteral("canModerate")] = false;
    row[QStringLiteral("canReply")] = false;
    return row;
}

QString formatTime(const QDateTime& time, const QDateTime& now)
{
    const qint64 secs = time.secsTo(now);
    // Whole days are compared: 30 days and 23 hours still read as an age, and the date takes over
    // at 31 full days. A time ahead of now gives negative seconds and goes to agoText as well.
    if (secs / 86400 <= 30)
        return agoText(secs);
    // The user's own calendar day, whatever zone the service wrote the time in.
    const QDate d = time.toLocalTime().date();
    // Month, day, year without leading zeros: 5 March 2024 gives "3/5/2024".
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}

QString formatDuration(qint64 ms)
{
    // Negative lengths count as 0 and part seconds are cut off: 65999 ms is 65 s, shown as
    // "01:05".
    const qint64 total = std::max<qint64>(0, ms) / 1000;
    const qint64 hours = total / 3600;
    // For 3725000 ms, total is 3725 and hours 1; minutes are 62 - 60 = 2 and seconds 3725 - 3720 =
    // 5, which gives "1:02:05".
    const qint64 minutes = total / 60 - 60 * hours;
    const qint64 seconds = total - 60 * (total / 60);
    const QString mmss = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    // Hours appear only from one hour up and are not padded.
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + mmss : mmss;
}

}  // namespace SocialPosts
