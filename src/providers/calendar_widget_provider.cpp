/*
 * Turns the calendar module's data into one home widget: a subtitle counting upcoming and overdue
 * events, and up to three event lines as the description. buildWidget reads both counts, then
 * firstThreeEntryLines calls the lambda for the entries it keeps, and eventTime adds the start to
 * the line. Without module data there is no widget.
 */
#include "providers/widget_providers.h"

#include <QLocale>

using namespace ProviderJson;

namespace {
// "MMM d, h:mm a" of the time as it was written (its own offset, not converted to local time).
QString eventTime(const ordered_json& event)
{
    // A missing, non-string or unparsable start gives an empty string, so the event line simply
    // ends after its title. "2025-03-04T15:30:00" gives " - Mar 4, 3:30 PM".
    const auto* start = Json::field(event, "startDate");
    if (!start || !start->is_string())
        return {};
    const QString s = Json::qstr(start->get_ref<const std::string&>()).trimmed();
    QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(s, Qt::ISODate);
    if (!t.isValid())
        return {};
    return QStringLiteral(" - ") + QLocale(QLocale::English).toString(t, QStringLiteral("MMM d, h:mm AP"));
}
}  // namespace

std::optional<HomeWidget> CalendarWidgetProvider::buildWidget(const ordered_json* data) const
{
    if (!data)
        return std::nullopt;
    const qint64 upcoming = integerCount(*data, "upcomingEventsCount");
    const qint64 overdue = integerCount(*data, "overdueCount");
    // MEETING gets the calendar marker; another type, or none, gets the pin.
    const QStringList lines = firstThreeEntryLines(*data, "upcomingEvents", [](const ordered_json& event) -> QString {
        const auto type = text(event, "eventType");
        return (type == QStringLiteral("MEETING") ? QStringLiteral("📅 ") : QStringLiteral("📌 ")) +
               text(event, "title").value_or(QStringLiteral("Untitled event")) + eventTime(event);
    });

    HomeWidget w = makeWidget({"calendar_upcoming", WidgetType::info, WidgetPriority::medium, "Upcoming Events", 57443,
                               "assets/icons/calendar.svg", 0xFF2C6ECB, "View Calendar", "/calendar"},
                              data);
    if (upcoming == 0 && overdue == 0) {
        w.subtitle = QStringLiteral("Nothing scheduled");
    } else {
        QString subtitle = ProviderText::counted(upcoming, QStringLiteral("event"), QStringLiteral("events"));
        // Counts 3 and 2 read "3 events • 2 overdue"; 3 and 0 read "3 events".
        if (overdue >= 1)
            subtitle += QStringLiteral(" • ") + QString::number(overdue) + QStringLiteral(" overdue");
        w.subtitle = subtitle;
    }
    w.description = ProviderText::firstThreeLines(lines);
    return w;
}
