#include "models/sm_account/sm_account.h"

namespace SMParse {

std::optional<qint64> parseInt(const ordered_json* v)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_number_integer()) {
        if (v->is_number_unsigned() && v->get<unsigned long long>() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return v->get<qint64>();
    }
    if (v->is_number_float())
        return Json::truncated(v->get<double>());
    if (v->is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(v->get<std::string>()).trimmed().toLongLong(&ok, 10);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return std::nullopt;
}

qint64 extractCount(const ordered_json& j, std::string_view key)
{
    const ordered_json* v = Json::field(j, key);
    if (v && v->is_number_integer())
        return parseInt(v).value_or(0);
    if (v && v->is_string())
        return parseInt(v).value_or(0);
    if (v && v->is_object()) {
        const ordered_json* summary = Json::field(*v, "summary");
        return summary && summary->is_object() ? parseInt(Json::field(*summary, "total_count")).value_or(0) : 0;
    }
    const std::string k(key);
    if (auto n = parseInt(Json::field(j, k + "Count")))
        return *n;
    return parseInt(Json::field(j, k + "_count")).value_or(0);
}

QStringList extractImageUrls(const ordered_json& j)
{
    const ordered_json* list = Json::field(j, "imageUrls");
    if (list && list->is_array() && !list->empty()) {
        QStringList out;
        for (const auto& item : *list)
            if (item.is_string() && !item.get_ref<const std::string&>().empty())
                out << Json::qstr(item.get_ref<const std::string&>());
        return out;
    }
    const ordered_json* single = Json::field(j, "imageUrl");
    if (!single)
        single = Json::field(j, "full_picture");
    if (single && single->is_string() && !single->get_ref<const std::string&>().empty())
        return {Json::qstr(single->get_ref<const std::string&>())};
    return {};
}

std::optional<QString> extractPictureUrl(const ordered_json* v)
{
    if (!v || !v->is_object())
        return std::nullopt;
    const ordered_json* data = Json::field(*v, "data");
    if (!data || !data->is_object())
        return std::nullopt;
    const ordered_json* url = Json::field(*data, "url");
    if (!url)
        return std::nullopt;
    return url->is_string() ? Json::qstr(url->get_ref<const std::string&>()) : QString::fromStdString(url->dump());
}

std::optional<QString> text(const ordered_json& j, std::initializer_list<std::string_view> keys)
{
    for (auto key : keys)
        if (const ordered_json* v = Json::field(j, key))
            return StrictJson::stringOf(*v, key);
    return std::nullopt;
}

std::optional<qint64> count(const ordered_json& j, std::initializer_list<std::string_view> keys)
{
    for (auto key : keys)
        if (const ordered_json* v = Json::field(j, key))
            return parseInt(v);
    return std::nullopt;
}

std::optional<QDateTime> time(const ordered_json& j, std::initializer_list<std::string_view> keys)
{
    const auto t = text(j, keys);
    return t ? Json::parseDateTime(*t) : std::nullopt;
}

}  // namespace SMParse

namespace {
bool flag(const ordered_json& j, std::string_view key)
{
    const ordered_json* v = Json::field(j, key);
    return v && v->is_boolean() && v->get<bool>();
}
}  // namespace

SMAccount SMAccount::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        StrictJson::typeError("accounts", "a list of objects", j);
    SMAccount a;
    a.id = SMParse::text(j, {"id"}).value_or(QString());
    a.platform = SMParse::text(j, {"platform"}).value_or(QString());
    a.platformUserId = SMParse::text(j, {"platformUserId", "platform_user_id"});
    a.username = SMParse::text(j, {"username"});
    a.displayName = SMParse::text(j, {"displayName", "display_name"});
    a.accountStatus = SMParse::text(j, {"accountStatus", "account_status"});
    SMParse::text(j, {"userId", "user_id"});
    SMParse::text(j, {"profileUrl", "profile_url"});
    if (const ordered_json* m = Json::field(j, "metadata"); m && m->is_object())
        a.metadata = *m;
    return a;
}

InstagramPost InstagramPost::fromJson(const ordered_json& j)
{
    InstagramPost p;
    p.id = SMParse::text(j, {"id"}).value_or(QString());
    p.caption = SMParse::text(j, {"caption"});
    p.mediaUrl = SMParse::text(j, {"media_url", "mediaUrl"});
    p.thumbnailUrl = SMParse::text(j, {"thumbnail_url", "thumbnailUrl"});
    p.mediaType = SMParse::text(j, {"media_type", "mediaType"});
    p.timestamp = SMParse::time(j, {"timestamp"});
    p.likeCount = SMParse::count(j, {"like_count", "likeCount"}).value_or(0);
    p.commentCount = SMParse::count(j, {"comments_count", "commentCount"}).value_or(0);
    SMParse::text(j, {"permalink"});
    return p;
}

FacebookPost FacebookPost::fromJson(const ordered_json& j)
{
    FacebookPost p;
    p.id = SMParse::text(j, {"id"}).value_or(QString());
    p.message = SMParse::text(j, {"message", "text"});
    p.type = SMParse::text(j, {"type"});
    p.imageUrl = SMParse::text(j, {"imageUrl", "full_picture", "picture"});
    p.imageUrls = SMParse::extractImageUrls(j);
    p.videoUrl = SMParse::text(j, {"videoUrl", "source"});
    p.createdTime = SMParse::time(j, {"created_time", "timestamp"});
    const auto likes = SMParse::count(j, {"likeCount", "like_count"});
    p.likeCount = likes ? *likes : SMParse::extractCount(j, "likes");
    const auto comments = SMParse::count(j, {"commentCount", "comment_count", "comments_count"});
    p.commentCount = comments ? *comments : SMParse::extractCount(j, "comments");
    const auto shares = SMParse::count(j, {"shareCount", "share_count", "shares_count"});
    p.shareCount = shares ? *shares : SMParse::extractCount(j, "shares");
    SMParse::text(j, {"permalink_url"});
    SMParse::text(j, {"url"});
    return p;
}

bool FacebookPost::isVideo() const
{
    return (videoUrl && !videoUrl->isEmpty()) || type == QLatin1String("video") || type == QLatin1String("video_inline");
}

InstagramComment InstagramComment::fromJson(const ordered_json& j)
{
    InstagramComment c;
    c.id = SMParse::text(j, {"id"}).value_or(QString());
    c.text = SMParse::text(j, {"text"});
    c.timestamp = SMParse::time(j, {"timestamp"});
    c.username = SMParse::text(j, {"username"});
    c.likeCount = SMParse::count(j, {"like_count", "likeCount"}).value_or(0);
    c.hidden = flag(j, "hidden") || flag(j, "is_hidden");
    return c;
}

FacebookComment FacebookComment::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        StrictJson::typeError("data", "a list of objects", j);
    FacebookComment c;
    c.id = SMParse::text(j, {"id"}).value_or(QString());
    c.message = SMParse::text(j, {"message"});
    c.createdTime = SMParse::time(j, {"created_time"});
    const ordered_json* from = Json::field(j, "from");
    if (from && from->is_object()) {
        c.fromName = SMParse::text(*from, {"name"});
        SMParse::text(*from, {"id"});
    }
    if (!c.fromName)
        c.fromName = SMParse::text(j, {"fromName"});
    if (!(from && from->is_object() && Json::field(*from, "id")))
        SMParse::text(j, {"fromId"});
    c.likeCount = SMParse::count(j, {"like_count", "likeCount"}).value_or(0);
    c.isHidden = flag(j, "is_hidden") || flag(j, "isHidden");
    if (const ordered_json* comments = Json::field(j, "comments"); comments && comments->is_object())
        if (const ordered_json* data = Json::field(*comments, "data"); data && data->is_array())
            for (const auto& reply : *data)
                c.replies << FacebookComment::fromJson(reply);
    return c;
}

InstagramProfile InstagramProfile::fromJson(const ordered_json& j)
{
    InstagramProfile p;
    p.name = SMParse::text(j, {"name"});
    p.biography = SMParse::text(j, {"biography", "bio"});
    p.followerCount = SMParse::count(j, {"followers_count", "followerCount"});
    p.followingCount = SMParse::count(j, {"follows_count", "followingCount"});
    p.mediaCount = SMParse::count(j, {"media_count", "mediaCount", "postsCount"});
    p.profilePicture = SMParse::text(j, {"profile_picture_url", "profilePicture"});
    p.username = SMParse::text(j, {"username"});
    return p;
}

FacebookProfile FacebookProfile::fromJson(const ordered_json& j)
{
    FacebookProfile p;
    p.name = SMParse::text(j, {"name"});
    p.bio = SMParse::text(j, {"bio", "about"});
    p.followerCount = SMParse::count(j, {"followerCount", "followers_count"});
    p.fanCount = SMParse::count(j, {"fanCount", "fan_count", "likeCount"});
    p.profilePicture = SMParse::text(j, {"profilePicture", "profile_picture"});
    if (!p.profilePicture)
        p.profilePicture = SMParse::extractPictureUrl(Json::field(j, "picture"));
    SMParse::text(j, {"category"});
    return p;
}
