/*
 * Builds the tasks card by picking one of five situations from four counts: overdue, blocked,
 * stale, upcoming or nothing to do. The counts choose the title, priority, colour and subtitle,
 * while separate task arrays in the same JSON supply the description through a shared local
 * helper. Without data there is no card at all.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

namespace {
// A marker by the task's priority, then its title.
QString taskLines(const ordered_json& data, const char* key)
{
    const QStringList lines = firstThreeEntryLines(data, key, [](const ordered_json& task) -> QString {
        const auto* priority = Json::field(task, "priority");
        QString marker;
        // The type is checked first because get_ref throws when the value is not a string. The
        // comparison is exact, so "high" or an unknown priority leaves the marker empty.
        if (priority && priority->is_string()) {
            if (priority->get_ref<const std::string&>() == "HIGH")
                marker = QStringLiteral("🔴 ");
            else if (priority->get_ref<const std::string&>() == "MEDIUM")
                marker = QStringLiteral("🟡 ");
        }
        // A task without a usable title still gets a line, so the marker never stands alone.
        return marker + text(task, "title").value_or(QStringLiteral("Untitled task"));
    });
    return ProviderText::firstThreeLines(lines);
}
}  // namespace

std::optional<HomeWidget> TaskWidgetProvider::buildWidget(const ordered_json* data) const
{
    if (!data)
        return std::nullopt;
    const qint64 overdue = integerCount(*data, "overdueCount");
    const qint64 upcoming = integerCount(*data, "upcomingCount");
    const qint64 blocked = integerCount(*data, "blockedCount");
    const qint64 stale = integerCount(*data, "staleCount");

    // Title, priority and colour follow the first rule that applies below.
    HomeWidget w = makeWidget({"tasks_overdue", WidgetType::alert, WidgetPriority::low, "Tasks", 57808, "assets/icons/tasks.svg",
                               0xFF2C6ECB, "View Tasks", "/tasks"},
                              data);
    const quint32 red = 0xFFC0392B;
    const quint32 blue = 0xFF2C6ECB;
    // The order is the ranking: with 2 overdue and 5 blocked tasks the card speaks of the 2
    // overdue ones and does not mention the others.
    if (overdue >= 1) {
        w.title = QStringLiteral("Overdue Tasks");
        w.priority = WidgetPriority::high;
        w.color = red;
        w.subtitle = ProviderText::counted(overdue, QStringLiteral("task needs attention"),
                                           QStringLiteral("tasks need attention"));
        w.description = taskLines(*data, "overdueTasks");
    } else if (blocked >= 1) {
        w.title = QStringLiteral("Blocked Tasks");
        w.priority = WidgetPriority::high;
        w.color = red;
        w.subtitle = QString::number(blocked) + QStringLiteral(" waiting on something");
        w.description = taskLines(*data, "blockedTasks");
    } else if (stale >= 1) {
        // Stale work ranks below blocked work and keeps the blue colour, with medium instead of
        // high priority.
        w.title = QStringLiteral("Tasks Drifting");
        w.priority = WidgetPriority::medium;
        w.color = blue;
        w.subtitle = QString::number(stale) + QStringLiteral(" in progress with no update in days");
        w.description = taskLines(*data, "staleTasks");
    } else if (upcoming >= 1) {
        w.title = QStringLiteral("Tasks");
        w.priority = WidgetPriority::medium;
        w.color = blue;
        w.subtitle = QString::number(upcoming) + QStringLiteral(" upcoming");
        // Upcoming tasks are shown as a number alone, so the description is blanked whatever
        // makeWidget put there.
        w.description = QString();
    } else {
        w.title = QStringLiteral("Tasks");
        w.priority = WidgetPriority::low;
        w.color = blue;
        w.subtitle = QStringLiteral("Nothing on your plate right now");
        w.description = QString();
    }
    return w;
}
