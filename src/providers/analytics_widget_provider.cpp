/*
 * Builds the home widget for social media analytics from optional module data. Totals from the
 * summary and the module form the subtitle, up to three platform lines form the description, and
 * each has a fixed text to fall back on when there is nothing to show.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

std::optional<HomeWidget> AnalyticsWidgetProvider::buildWidget(const ordered_json* data) const
{
    // Static, so the reference bound below stays valid; with no data, the lookups run on an empty
    // object.
    static const ordered_json none = ordered_json::object();
    const ordered_json& module = data ? *data : none;
    const ordered_json* summary = map(module, "summary");
    const qint64 engagement = summary ? numberCount(*summary, "totalEngagement") : 0;
    const double growth = summary ? real(*summary, "growthRate", 0) : 0;
    const qint64 followers = numberCount(module, "totalFollowers");

    const QStringList lines = firstThreeEntryLines(module, "platforms", [](const ordered_json& platform) -> QString {
        const QString name = text(platform, "platform").value_or(QStringLiteral("Platform"));
        const ordered_json* metrics = map(platform, "metrics");
        const qint64 platformEngagement = metrics ? integerCount(*metrics, "engagement") : 0;
        const QString lower = name.toLower();
        // Matched on the lower-cased name; names other than these two, including the default
        // "Platform", get the phone marker.
        const QString marker = lower == QLatin1String("twitter")    ? QStringLiteral("🐦")
                               : lower == QLatin1String("facebook") ? QStringLiteral("📘")
                                                                    : QStringLiteral("📱");
        return marker + QLatin1Char(' ') + ProviderText::capitalize(name) + QStringLiteral(": ") +
               ProviderText::compactThousands(platformEngagement);
    });

    // Receives the original pointer, not the substituted empty object, so absent data stays
    // recognizable as null.
    HomeWidget w = makeWidget({"analytics_engagement", WidgetType::info, WidgetPriority::medium, "Social Media Analytics", 57745,
                               "assets/icons/trending_up.svg", 0xFF27AE60, "View Analytics", "/analytics"},
                              data);
    // Growth alone does not count: with both totals at 0 the prompt to connect appears even if a
    // growth rate is present.
    if (followers == 0 && engagement == 0) {
        w.subtitle = QStringLiteral("Connect accounts to see your reach");
    } else {
        QStringList parts;
        if (followers > 0)
            parts << ProviderText::compactThousands(followers) + QStringLiteral(" followers");
        if (engagement > 0)
            parts << ProviderText::compactThousands(engagement) + QStringLiteral(" engagement");
        // Zero or negative growth is left out, so the plus sign is always right; 3.5 gives
        // "+3.5%".
        if (growth > 0)
            parts << QLatin1Char('+') + QString::number(growth, 'f', 1) + QLatin1Char('%');
        w.subtitle = parts.join(QStringLiteral(" · "));
    }
    w.description = lines.isEmpty() ? QStringLiteral("Your social media performance summary")
                                    : ProviderText::firstThreeLines(lines);
    return w;
}
