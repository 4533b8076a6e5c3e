/*
 * Builds four widgets whose only variable part is a subtitle made from one or two counts. Each
 * buildWidget returns nothing without module data, words its counts, and passes its constants and
 * the subtitle to countWidget. A count that is absent reads as 0, so it shows the "nothing yet"
 * wording rather than hiding the widget.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

namespace {
// `data` goes along for makeWidget's metadata; the subtitle is the one field set on top of it.
HomeWidget countWidget(const WidgetConstants& constants, const ordered_json* data, const QString& subtitle)
{
    HomeWidget w = makeWidget(constants, data);
    w.subtitle = subtitle;
    return w;
}
}  // namespace

std::optional<HomeWidget> DecisionActionExecutionsWidgetProvider::buildWidget(const ordered_json* data) const
{
    if (!data)
        return std::nullopt;
    const qint64 n = numberCount(*data, "executionsCount");
    // The period is part of the singular and plural words, so 1 gives "1 execution in the last
    // 24h" and 4 gives "4 executions in the last 24h".
    const QString subtitle = n == 0 ? QStringLiteral("No engine activity in the last 24h")
                                    : ProviderText::counted(n, QStringLiteral("execution in the last 24h"),
                                                            QStringLiteral("executions in the last 24h"));
    return countWidget({"mandate_executions_recent", WidgetType::info, WidgetPriority::medium, "Engine Activity", 57780,
                        "assets/icons/automated.svg", 0xFF0078D4, "View All", "/content"},
                       data, subtitle);
}

std::optional<HomeWidget> GoalsWidgetProvider::buildWidget(const ordered_json* data) const
{
    if (!data)
        return std::nullopt;
    // "activeCount" wins whenever it holds a value, even 0; "count" is read only when it is absent
    // or null. With activeCount 0 and count 5 the subtitle is therefore "No goals declared yet".
    const qint64 n = Json::field(*data, "activeCount") ? numberCount(*data, "activeCount") : numberCount(*data, "count");
    const QString subtitle = n == 0 ? QStringLiteral("No goals declared yet")
                                    : ProviderText::counted(n, QStringLiteral("active goal"), QStringLiteral("active goals"));
    return countWidget({"goals_active", WidgetType::info, WidgetPriority::medium, "Goals", 57553, "assets/icons/target.svg",
                        0xFFD97548, "View All", "/goals"},
                       data, subtitle);
}

std::optional<HomeWidget> StrategiesWidgetProvider::buildWidget(const ordered_json* data) const
{
    if (!data)
        return std::nullopt;
    const qint64 active = numberCount(*data, "activeCount");
    const qint64 pending = numberCount(*data, "pendingActionCount");
    QString subtitle;
    // No active strategy hides the pending actions altogether. With 3 active, 0 pending reads "3
    // active strategies" and 2 pending reads "3 active · 2 awaiting your approval".
    if (active == 0)
        subtitle = QStringLiteral("No strategies running");
    else if (pending < 1)
        subtitle = ProviderText::counted(active, QStringLiteral("active strategy"), QStringLiteral("active strategies"));
    else
        subtitle = QString::number(active) + QStringLiteral(" active · ") + QString::number(pending) +
                   QStringLiteral(" awaiting your approval");
    return countWidget({"strategies_active", WidgetType::info, WidgetPriority::medium, "Strategies", 58021,
                        "assets/icons/target.svg", 0xFFD97548, "View All", "/strategies"},
                       data, subtitle);
}

std::optional<HomeWidget> CompetitorsWidgetProvider::buildWidget(const ordered_json* data) const
{
    if (!data)
        return std::nullopt;
    const qint64 n = numberCount(*data, "competitorsCount");
    QString subtitle;
    // One competitor needs its own sentence because the verb changes along with the noun, which
    // ProviderText::counted cannot express.
    if (n == 0)
        subtitle = QStringLiteral("No competitors tracked yet");
    else if (n == 1)
        subtitle = QStringLiteral("What 1 competitor is talking about");
    else
        subtitle = QStringLiteral("What ") + QString::number(n) + QStringLiteral(" competitors are talking about");
    return countWidget({"competitors_recent", WidgetType::info, WidgetPriority::medium, "Competitors", 57764,
                        "assets/icons/contacts.svg", 0xFF0078D4, "View All", "/competitors"},
                       data, subtitle);
}
