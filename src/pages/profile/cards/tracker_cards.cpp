/*
 * Gives QML a thin, stateless way to `SocialProfile` for social items, and itself reads a news
 * feed's fields from either of two key spellings.
 */
#include "pages/profile/cards/tracker_cards.h"

#include "pages/profile/social_profile.h"

namespace {
// Gives the text under the first key that is present, trying `a` before `b`. A null value counts
// as absent: with "feedName" null and "name" set to "Daily", the answer is "Daily".
QString newsFirst(const QVariantMap& item, const char* a, const char* b)
{
    for (const char* key : {a, b}) {
        const QVariant v = item.value(QLatin1String(key));
        if (v.isValid() && !v.isNull())
            return v.toString();
    }
    return {};
}
}  // namespace

QVariantMap TrackerCards::profile(const QVariantMap& item, const QString& platform) const
{
    return SocialProfile::normalize(item, platform);
}
QVariantList TrackerCards::headerStats(const QVariantMap& item, const QString& platform) const
{
    return SocialProfile::headerStats(item, platform);
}
QString TrackerCards::headerSubtitle(const QVariantMap& profile) const { return SocialProfile::headerSubtitle(profile); }
bool TrackerCards::needsToggle(const QString& description) const { return SocialProfile::needsToggle(description); }

QVariantMap TrackerCards::news(const QVariantMap& item) const
{
    // Only the name has a fallback text; the other fields stay empty when neither key is present.
    const QString name = newsFirst(item, "feedName", "name");
    return {{QStringLiteral("name"), name.isEmpty() ? QStringLiteral("Unknown Feed") : name},
            {QStringLiteral("address"), newsFirst(item, "feedUrl", "url")},
            {QStringLiteral("feedType"), newsFirst(item, "feedType", "type")},
            {QStringLiteral("language"), newsFirst(item, "feedLanguage", "language")}};
}
