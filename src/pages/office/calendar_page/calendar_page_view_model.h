#pragma once
// "/calendar": the user's active tracked events on the month calendar, and the events of the
// selected day as cards below it. A failed read (the service answered none) shows the error
// state with "Retry", never an empty calendar. The selection starts on today with every load.
#include "models/calendar/tracked_event.h"
#include "models/screen_snapshot.h"
#include "utils/calendar/tracked_event_list.h"
#include "view_models/async_view_model.h"
#include "utils/app_clock.h"
#include "core/qml_properties.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class CalendarPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QVariant, events, eventsChanged, QVariant::fromValue(_events))
    READ_PROPERTY(int, eventCount, eventsChanged, int(eventList().size()))
    READ_PROPERTY(QDateTime, selectedDate, selectionChanged, _selectedDate)
    COMPUTED_PROPERTY(QString, heading, selectionChanged)
    COMPUTED_PROPERTY(QVariantList, dayEvents, selectionChanged)
    COMPUTED_PROPERTY(QString, emptyDayText, selectionChanged)
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load events");
    using Fetch = std::function<QCoro::Task<std::optional<QList<TrackedEvent>>>()>;

    explicit CalendarPageViewModel(QObject* parent = nullptr);
    void setFetchForTesting(Fetch fetch) { _fetch = std::move(fetch); }
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    const QList<TrackedEvent>& eventList() const;

    // At start, pull to refresh and "Retry".
    Q_INVOKABLE void load();
    QCoro::Task<void> reload();
    // The month calendar told a day (a tap or "Today").
    Q_INVOKABLE void selectDate(const QDateTime& date);
    // One of an event card's "Generate" actions: the voice conversation page opens with the
    // action's prompt for the event ("initialText" of the route's extra).
    Q_INVOKABLE void generate(const QString& eventId, const QString& action);

    // The snapshot the assistant is given of this page: every loaded event.
    ScreenSnapshot screenSnapshot() const;
    Q_INVOKABLE QVariant buildScreenSnapshot() const;

    // The prompt an action would open with, for the event: "Create a compelling tweet about the
    // Meeting event: "X" happening on 05 Mar. Keep it engaging and under 280 characters."
    static QString contentPrompt(const TrackedEvent& event, const QString& action);

signals:
    void eventsChanged();
    void selectionChanged();
    void pushRoute(const QString& location, const QVariantMap& extra);

private:
    QDateTime now() const { return _clock ? _clock() : AppClock::now(); }
    QList<TrackedEvent> selectedDayEvents() const;

    Fetch _fetch;
    std::function<QDateTime()> _clock;
    TrackedEventList _events;
    QDateTime _selectedDate;
};
