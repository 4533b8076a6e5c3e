#include "pages/profile/tracker_rules.h"

#include "services/tracking_service.h"
#include "utils/keyed_table.h"

#include <QUrl>

namespace TrackerRules {
QString capitalised(const QString& type)
{
    if (type.isEmpty())
        return type;
    return type.left(1).toUpper() + type.mid(1);
}

QString formTitle(const QString& type) { return QStringLiteral("Add ") + capitalised(type) + QStringLiteral(" Tracker"); }
QString formHeading(const QString& type) { return QStringLiteral("Track ") + type + QStringLiteral(" content"); }
QString formSubheading(const QString& type)
{
    return QStringLiteral("Add a ") + type + QStringLiteral(" source to track for relevant content and updates.");
}

namespace {
// The URL field's words for each type the form knows.
struct UrlWords {
    const char* type;
    const char* label;
    const char* hint;
};
// clang-format off
constexpr UrlWords kUrlWords[] = {
    {"news", "RSS Feed URL", "https://example.com/rss.xml"},
    {"twitter", "Twitter Profile/Handle URL", "https://twitter.com/username"},
    {"youtube", "YouTube Channel URL", "https://youtube.com/@channel"},
    {"facebook", "Facebook Page URL", "https://facebook.com/page"},
    {"instagram", "Instagram Profile URL", "https://instagram.com/username"},
    {"reddit", "Reddit Subreddit URL", "https://reddit.com/r/subreddit"},
};
// clang-format on
}  // namespace

QString urlLabel(const QString& type)
{
    const auto* words = entryKeyed(kUrlWords, &UrlWords::type, type);
    return words ? QString::fromUtf8(words->label) : QStringLiteral("URL");
}

QString urlHint(const QString& type)
{
    const auto* words = entryKeyed(kUrlWords, &UrlWords::type, type);
    return words ? QString::fromUtf8(words->hint) : QStringLiteral("https://example.com");
}

bool isValidUrl(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QString nameError(const QString& name) { return name.trimmed().isEmpty() ? QStringLiteral("Name is required") : QString(); }

QString urlError(const QString& type, const QString& url, bool expanded)
{
    if (url.trimmed().isEmpty())
        return expanded ? QStringLiteral("URL is required") : urlLabel(type) + QStringLiteral(" is required");
    if (!isValidUrl(url))
        return QStringLiteral("Please enter a valid URL");
    return {};
}

ordered_json body(const QString& type, const QString& name, const QString& url, const QString& description)
{
    const std::string address = Json::sstr(url.trimmed());
    if (type == QLatin1String("twitter") || type == QLatin1String("instagram"))
        return ordered_json{{"username", address}};
    if (type == QLatin1String("youtube"))
        return ordered_json{{"channelUrl", address}};
    if (type == QLatin1String("facebook"))
        return ordered_json{{"pageUrl", address}};
    if (type == QLatin1String("reddit"))
        return ordered_json{{"communityUrl", address}};
    return ordered_json{
        {"name", Json::sstr(name.trimmed())}, {"url", address}, {"description", Json::sstr(description.trimmed())}};
}

QString listTitle(const QString& type) { return capitalised(type) + QStringLiteral(" Tracker"); }
QString addTip(const QString& type) { return QStringLiteral("Add ") + type; }
QString emptyTitle(const QString& type) { return QStringLiteral("No ") + type + QStringLiteral(" tracked"); }
QString emptyLine(const QString& type)
{
    return QStringLiteral("Start tracking ") + type + QStringLiteral(" accounts to see them here");
}

QString loadMoreFailedText(const QString& type)
{
    return QStringLiteral("Couldn't load more ") + type + QStringLiteral(" accounts");
}

QString nameOf(const QVariantMap& item)
{
    for (const char* key : {"name", "screen_name", "title", "feedName"}) {
        // An empty name reads as none: a question about "" names nothing.
        const QVariant v = item.value(QLatin1String(key));
        if (v.isValid() && !v.isNull() && !v.toString().isEmpty())
            return v.toString();
    }
    return QStringLiteral("this item");
}

QString cardOf(const QString& type)
{
    return type != QLatin1String("news") && TrackingService::knownTypes().contains(type) ? QStringLiteral("social")
                                                                                         : QStringLiteral("news");
}

bool opensDetail(const QString& type) { return type == QLatin1String("facebook") || type == QLatin1String("instagram"); }
}  // namespace TrackerRules
