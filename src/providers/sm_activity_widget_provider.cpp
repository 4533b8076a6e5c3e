/*
 * Builds the dashboard card for social media activity from one module's JSON. The subtitle comes
 * from three weekly figures and the description from per-platform lines; the figures and lines are
 * worked out first, then written over a card made with fixed defaults. Two local helpers shape
 * view counts and platform names. Null data is read as an empty object, so it still yields a card
 * with the quiet-week text.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

namespace {
// From one million up the value gets one decimal and an M, so 1500000 gives "1.5M"; smaller values
// are left to compactThousands.
QString compactViews(qint64 value)
{
    if (value >= 1000000)
        return QString::number(double(value) / 1000000.0, 'f', 1) + QLatin1Char('M');
    return ProviderText::compactThousands(value);
}

QString prettyPlatform(const std::optional<QString>& platform)
{
    // Matching runs on a lower-case copy, so "LinkedIn" and "LINKEDIN" meet the same case, and an
    // absent platform becomes the empty string.
    const QString lower = platform.value_or(QString()).toLower();
    if (lower.isEmpty())
        return QStringLiteral("Platform");
    if (lower == QLatin1String("twitter"))
        return QStringLiteral("X");
    if (lower == QLatin1String("linkedin"))
        return QStringLiteral("LinkedIn");
    if (lower == QLatin1String("facebook"))
        return QStringLiteral("Facebook");
    if (lower == QLatin1String("instagram"))
        return QStringLiteral("Instagram");
    if (lower == QLatin1String("youtube"))
        return QStringLiteral("YouTube");
    // The optional holds a value here, because an absent one gave an empty string and returned
    // above. The original spelling is passed on, not the lower-case copy.
    return ProviderText::capitalize(*platform);
}
}  // namespace

std::optional<HomeWidget> SmActivityWidgetProvider::buildWidget(const ordered_json* data) const
{
    static const ordered_json none = ordered_json::object();
    const ordered_json& module = data ? *data : none;
    // Counts the entries of the preview list, so it can be no larger than what the module put
    // there.
    const qint64 posts = qint64(list(module, "previewItems").size());
    const qint64 impressions = numberCount(module, "totalImpressionsThisWeek");
    const qint64 delta = WidgetJson::truncate(real(module, "weeklyDeltaPct", 0));

    const QStringList lines = firstThreeEntryLines(module, "platforms", [](const ordered_json& platform) -> QString {
        const qint64 count = numberCount(platform, "postsThisWeek");
        return prettyPlatform(text(platform, "platform")) + QStringLiteral(": ") +
               ProviderText::counted(count, QStringLiteral("post"), QStringLiteral("posts")) + QStringLiteral(" this week");
    });

    HomeWidget w = makeWidget({"sm_activity_recent", WidgetType::info, WidgetPriority::medium, "Your SM Activity", 57909, nullptr,
                               0xFF2C6ECB, "View Posts", "/analytics"},
                              data);
    // Posts and impressions alone decide what a quiet week is; the weekly change is not looked at.
    if (posts == 0 && impressions == 0) {
        w.subtitle = QStringLiteral("Quiet week — nothing posted in the last 7 days");
    } else {
        // Parts that are zero are left out, so no separator dangles: 0 posts, 1500000 impressions
        // and a change of 12 give "1.5M views this week · +12% vs last week".
        QStringList parts;
        if (posts > 0)
            parts << ProviderText::counted(posts, QStringLiteral("recent post"), QStringLiteral("recent posts"));
        if (impressions > 0)
            parts << compactViews(impressions) + QStringLiteral(" views this week");
        // A negative number brings its own minus sign, so a sign is added just for gains.
        if (delta != 0)
            parts << (delta >= 1 ? QStringLiteral("+") : QString()) + QString::number(delta) + QStringLiteral("% vs last week");
        w.subtitle = parts.join(QStringLiteral(" · "));
    }
    w.description = lines.isEmpty() ? QStringLiteral("Connect a social account to see your posts")
                                    : ProviderText::firstThreeLines(lines);
    return w;
}
