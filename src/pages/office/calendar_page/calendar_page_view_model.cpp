/*
 * Loads the user's events, keeps the chosen day and turns both into what the page shows. A load
 * awaits the fetch function, swaps the whole event list, puts the selection back on the clock's
 * current time and then emits both change signals. The heading, the day's cards and the empty-day
 * text are worked out from that list and selection each time they are read, so nothing derived can
 * go stale in a member. The "Generate" actions and the assistant's snapshot read the same list
 * through eventList().
 */
#include "pages/office/calendar_page/calendar_page_view_model.h"

#include "models/json_variant.h"
#include "services/event_service.h"
#include "utils/calendar/calendar_utils.h"
#include "utils/debug_print.h"

#include <stdexcept>

namespace {
// eventList() returns a reference, so before the first load it needs a list that outlives the
// call; a temporary would dangle.
const QList<TrackedEvent>& noEvents()
{
    static const QList<TrackedEvent> none;
    return none;
}
}  // namespace

CalendarPageViewModel::CalendarPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _fetch([] { return EventService::getActiveEvents(); })
{
    _selectedDate = now();
    // Until the first load ends eventList() is empty, and the loading state tells that apart from
    // a calendar with no events.
    setLoading(true);
}

// The reference is into the current shared list. A later successful load replaces that list, so
// don't keep the reference across a reload.
const QList<TrackedEvent>& CalendarPageViewModel::eventList() const { return _events.events ? *_events.events : noEvents(); }

// The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
void CalendarPageViewModel::load() { reload(); }

QCoro::Task<void> CalendarPageViewModel::reload()
{
    debugPrint(QStringLiteral("\U0001F4C5 [CalendarPage] Loading events..."));
    // The reader gets its own copy, so setting another fetch function does not touch a read under
    // way.
    const Fetch fetch = _fetch;
    // The class name is needed here: this class's load() takes no arguments and hides the base's.
    auto task = AsyncViewModel::load(
        [fetch]() -> QCoro::Task<QList<TrackedEvent>> {
            auto read = fetch();
            const auto events = co_await std::move(read);
            // The service answers none when the read failed (the network, an error status, an
            // event it could not read): that is an error to show, not an empty calendar.
            if (!events)
                throw std::runtime_error("the events could not be read");
            co_return *events;
        },
        [this](QList<TrackedEvent> events) {
            debugPrint(QStringLiteral("\U0001F4C5 [CalendarPage] Loaded %1 events").arg(events.size()));
            // A new list is made and the old one is never altered, so a TrackedEventList handed
            // out earlier still holds the events it had.
            _events = TrackedEventList{std::make_shared<const QList<TrackedEvent>>(std::move(events))};
            _selectedDate = now();
            // Both signals go out after the list and the date are set, so a handler sees the two
            // together. selectionChanged is needed even if the day stays the same, because
            // heading, dayEvents and emptyDayText are announced by it alone.
            emit eventsChanged();
            emit selectionChanged();
        },
        loadFailedText);
    co_await std::move(task);
}

void CalendarPageViewModel::selectDate(const QDateTime& date)
{
    // An invalid date leaves the selection as it was and emits nothing.
    if (!date.isValid())
        return;
    _selectedDate = date;
    emit selectionChanged();
}

QList<TrackedEvent> CalendarPageViewModel::selectedDayEvents() const
{
    // Only the calendar day counts: 09:00 and 23:00 on 5 March give the same events.
    const QDate day = _selectedDate.date();
    const auto found = CalendarUtils::getEventsForDate(day, eventList());
    debugPrint(QStringLiteral("\U0001F4C5 [OfficeCalendar] Getting events for date: %1 from %2 total events")
                   .arg(day.toString(QStringLiteral("yyyy-MM-dd")))
                   .arg(eventList().size()));
    debugPrint(QStringLiteral("\U0001F4C5 [OfficeCalendar] Found %1 events for selected date").arg(found.size()));
    return found;
}

QString CalendarPageViewModel::heading() const
{
    if (CalendarUtils::isSameDay(_selectedDate, now()))
        return QStringLiteral("Today's Events");
    return QStringLiteral("Events for ") + CalendarUtils::longDate(_selectedDate.date());
}

QString CalendarPageViewModel::emptyDayText() const
{
    return CalendarUtils::isSameDay(_selectedDate, now()) ? QStringLiteral("No events today")
                                                          : QStringLiteral("No events scheduled");
}

QVariantList CalendarPageViewModel::dayEvents() const
{
    QVariantList out;
    // The clock is read once, so the time texts of all the cards are worked out against the same
    // moment.
    const QDateTime at = now();
    for (const auto& e : selectedDayEvents()) {
        const auto [start, end] = EventTypeUtils::getEventTypeGradient(e.type);
        out << QVariantMap{
            {QStringLiteral("id"), e.id},
            {QStringLiteral("title"), e.title},
            {QStringLiteral("description"), e.description.value_or(QString())},
            {QStringLiteral("typeLabel"), EventTypeUtils::label(e.type)},
            {QStringLiteral("typeName"), EventTypeUtils::valueName(e.type)},
            {QStringLiteral("icon"), EventTypeUtils::iconAsset(e.type)},
            {QStringLiteral("color"), EventTypeUtils::getCalendarIndicatorColor(e.type)},
            {QStringLiteral("gradientStart"), start},
            {QStringLiteral("gradientEnd"), end},
            {QStringLiteral("timeText"), CalendarUtils::eventTimeDisplay(e, at)},
        };
    }
    return out;
}

void CalendarPageViewModel::generate(const QString& eventId, const QString& action)
{
    // Stays empty when no loaded event has the id or the action has no wording. The voice page
    // opens all the same, then without "initialText".
    QString prompt;
    for (const auto& e : eventList()) {
        if (e.id == eventId) {
            prompt = contentPrompt(e, action);
            break;
        }
    }
    // The voice page opens with the prompt in its field: the user sends it, edits it or speaks.
    QVariantMap extra;
    if (!prompt.isEmpty())
        extra.insert(QStringLiteral("initialText"), prompt);
    emit pushRoute(QStringLiteral("/speech"), extra);
}

// Looks the action up in a table, ignoring case, and joins its three pieces around the label,
// title and date. "Poster" for a Meeting event "X" on 05 Mar gives: Design content for a poster
// promoting the Meeting event: "X" on 05 Mar. Include compelling headlines and key information.
QString CalendarPageViewModel::contentPrompt(const TrackedEvent& event, const QString& action)
{
    struct Wording {
        const char* action;
        const char* opening;
        const char* linking;
        const char* closing;
    };
    // The action names must be lower case, since the key is lowered before comparing. The pieces
    // carry their own spaces and full stop, and are read as Latin-1, so keep other characters out
    // of them.
    static const Wording kWordings[] = {
        {"tweet", "Create a compelling tweet about the ", " happening on ", ". Keep it engaging and under 280 characters."},
        {"facebook post", "Write an engaging Facebook post about the ", " scheduled for ",
         ". Make it informative and shareable."},
        {"video", "Create a video script about the ", " taking place on ",
         ". Include key talking points and a compelling narrative."},
        {"poster", "Design content for a poster promoting the ", " on ", ". Include compelling headlines and key information."},
    };
    const QString key = action.toLower();
    for (const auto& w : kWordings) {
        if (key == QLatin1String(w.action))
            return QLatin1String(w.opening) + EventTypeUtils::label(event.type) + QStringLiteral(" event: \"") + event.title +
                   QLatin1Char('"') + QLatin1String(w.linking) + CalendarUtils::formattedDate(event) + QLatin1String(w.closing);
    }
    return {};
}

ScreenSnapshot CalendarPageViewModel::screenSnapshot() const
{
    ScreenSnapshotModule module;
    module.moduleId = QStringLiteral("calendar.events");
    module.title = QStringLiteral("Calendar");
    const auto& events = eventList();
    module.itemCount = events.size();
    // Gives "1 event" for one and "3 events" for three.
    module.summary = events.isEmpty() ? QStringLiteral("Nothing on the calendar.")
                                      : QString::number(events.size()) +
                                            (events.size() == 1 ? QStringLiteral(" event") : QStringLiteral(" events"));
    // Made an array from the start, so an empty calendar gives [] in the envelope and not null.
    ordered_json list = ordered_json::array();
    for (const auto& e : events)
        list.push_back(ordered_json{{"id", e.id.toStdString()},
                                    {"title", e.title.toStdString()},
                                    {"date", e.date.toString(Qt::ISODateWithMs).toStdString()},
                                    {"type", EventTypeUtils::valueName(e.type).toStdString()},
                                    {"status", e.status.toStdString()}});
    module.envelope = ordered_json{{"events", list}};
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("calendar");
    snapshot.capturedAt = ScreenSnapshot::capturedAtText(now().toUTC());
    snapshot.modules = {module};
    return snapshot;
}

QVariant CalendarPageViewModel::buildScreenSnapshot() const { return Json::toVariant(screenSnapshot().toJson()); }
