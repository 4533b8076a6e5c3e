#include "pages/profile/social_profile.h"

#include "theme/provider_icons.h"
#include "utils/format_utils.h"

#include <cmath>

namespace {
QString socialText(const QVariantMap& item, const char* key) { return item.value(QLatin1String(key)).toString(); }
bool socialHas(const QVariantMap& item, const char* key)
{
    const QVariant v = item.value(QLatin1String(key));
    return v.isValid() && !v.isNull();
}
// A count as received: a number in its plain decimal form, a text as it is.
QString socialCountText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
    }
    return v.toString();
}
}  // namespace

namespace SocialProfile {
QString platformOf(const QString& type)
{
    static const QStringList platforms{QStringLiteral("facebook"), QStringLiteral("instagram"), QStringLiteral("twitter"),
                                       QStringLiteral("youtube"), QStringLiteral("reddit")};
    return platforms.contains(type) ? type : QString();
}

QVariantMap normalize(const QVariantMap& item, const QString& platform)
{
    QString title, description, avatar;
    std::optional<QString> subtitle, stats;
    const auto countLine = [&item](const char* label, const char* key) -> std::optional<QString> {
        if (!socialHas(item, key))
            return std::nullopt;
        return QString::fromUtf8(label) + socialCountText(item.value(QLatin1String(key)));
    };
    if (platform == QLatin1String("facebook")) {
        title = socialText(item, "name");
        subtitle = countLine("Followers: ", "followerCount");
        description = socialText(item, "description");
        avatar = socialText(item, "profileImageUrl");
    } else if (platform == QLatin1String("instagram")) {
        title = QStringLiteral("@") + socialText(item, "username");
        if (!socialText(item, "name").isEmpty())
            subtitle = socialText(item, "name");
        description = socialText(item, "bio");
        avatar = socialText(item, "profileImageUrl");
        stats = countLine("Followers: ", "followerCount");
    } else if (platform == QLatin1String("twitter")) {
        const QString name = socialText(item, "name");
        const QString handle = QStringLiteral("@") + socialText(item, "screen_name");
        title = name.isEmpty() ? handle : name;
        if (!name.isEmpty())
            subtitle = handle;
        description = socialText(item, "description");
        avatar = socialText(item, "profile_image_url_https");
    } else if (platform == QLatin1String("youtube")) {
        title = socialText(item, "title");
        subtitle = countLine("Subscribers: ", "subscriberCount");
        description = socialText(item, "description");
        avatar = socialText(item, "thumbnailUrl");
    } else if (platform == QLatin1String("reddit")) {
        title = socialText(item, "name");
        subtitle = countLine("Subscribers: ", "subscriberCount");
        description = socialText(item, "description");
        avatar = socialText(item, "iconImg");
    }
    QVariantMap out{
        {QStringLiteral("title"), title},
        {QStringLiteral("description"), description},
        {QStringLiteral("avatar"), avatar},
        {QStringLiteral("icon"), providerIconAsset(platform)},
        {QStringLiteral("initial"), title.isEmpty() ? QString() : title.left(1).toUpper()},
        {QStringLiteral("expandable"),
         (platform == QLatin1String("facebook") || platform == QLatin1String("instagram")) && !description.isEmpty()}};
    if (subtitle)
        out.insert(QStringLiteral("subtitle"), *subtitle);
    if (stats)
        out.insert(QStringLiteral("stats"), *stats);
    return out;
}

QVariantList headerStats(const QVariantMap& item, const QString& platform)
{
    QVariantList out;
    const auto add = [&](const char* label, const char* key) {
        if (!socialHas(item, key))
            return;
        const QVariant v = item.value(QLatin1String(key));
        QString value = socialCountText(v);
        bool whole = false;
        const qint64 n = value.toLongLong(&whole);
        if (whole && n > 0 && v.typeId() != QMetaType::QString)
            value = formatCount(n);
        out << QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)}, {QStringLiteral("value"), value}};
    };
    add("Followers", "followerCount");
    if (platform == QLatin1String("facebook"))
        add("Fans", "likeCount");
    if (platform == QLatin1String("instagram"))
        add("Posts", "postCount");
    return out;
}

QString headerSubtitle(const QVariantMap& profile)
{
    const QString subtitle = profile.value(QStringLiteral("subtitle")).toString();
    if (subtitle.startsWith(QLatin1String("Followers:")) || subtitle.startsWith(QLatin1String("Subscribers:")))
        return {};
    return subtitle;
}

bool needsToggle(const QString& description) { return description.size() > 120 || description.contains(QLatin1Char('\n')); }
}  // namespace SocialProfile
