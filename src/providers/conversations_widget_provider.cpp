/*
 * Builds the widget of recent developments from three counts and the "recent" list. The counts
 * make the subtitle and the first three entries make the description, each line led by a marker
 * for its source. Missing module data is read as an empty object, so a widget comes out in that
 * case too.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

std::optional<HomeWidget> ConversationsWidgetProvider::buildWidget(const ordered_json* data) const
{
    // The empty object lets the reads below run without null checks; makeWidget still gets the
    // original pointer, null included.
    static const ordered_json none = ordered_json::object();
    const ordered_json& module = data ? *data : none;
    const qint64 mandates = numberCount(module, "mandateCount");
    const qint64 tweets = numberCount(module, "tweetCount");
    const qint64 news = numberCount(module, "newsCount");

    const QStringList lines = firstThreeEntryLines(module, "recent", [](const ordered_json& item) -> QString {
        const auto source = text(item, "source");
        // A source that is missing or unknown falls through to the speech bubble.
        const QString marker = source == QStringLiteral("NEW_TWEET") ? QStringLiteral("🐦")
                               : source == QStringLiteral("NEWS")    ? QStringLiteral("📰")
                               : source == QStringLiteral("MANDATE") ? QStringLiteral("📋")
                                                                     : QStringLiteral("💬");
        return marker + QLatin1Char(' ') + text(item, "title").value_or(QStringLiteral("Untitled conversation"));
    });

    HomeWidget w = makeWidget({"conversations_new", WidgetType::info, WidgetPriority::medium, "Important Developments", 57622,
                               "assets/icons/conversation.svg", 0xFF2C6ECB, "View All", "/content"},
                              data);
    // Counts are range-checked: three large counts must not overflow their sum.
    if (mandates < 1 && tweets < 1 && news < 1) {
        w.subtitle = QStringLiteral("Quiet right now — nothing new in the last 24h");
    } else {
        // Counts of zero leave no part behind: 2 decisions, 0 tweets and 1 news read "2 decisions
        // • 1 news". The test above ensures at least one part.
        QStringList parts;
        if (mandates > 0)
            parts << ProviderText::counted(mandates, QStringLiteral("decision"), QStringLiteral("decisions"));
        if (tweets > 0)
            parts << ProviderText::counted(tweets, QStringLiteral("tweet"), QStringLiteral("tweets"));
        if (news > 0)
            parts << QString::number(news) + QStringLiteral(" news");
        w.subtitle = parts.join(QStringLiteral(" • "));
    }
    w.description = lines.isEmpty() ? QStringLiteral("New AI-generated conversations available")
                                    : ProviderText::firstThreeLines(lines);
    return w;
}
