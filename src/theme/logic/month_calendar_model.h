#pragma once
// The month calendar's state and rules (its days, months and years views): the shown month, the
// selection, the bounds and the event markers of each day. A list model of the day grid's cells
// (weeks from Sunday, only the shown month's days, so four to six rows); the months and years
// views read `pickCells`. The view (theme/ui/ElegantCalendarWidget.qml) only draws it.
#include "utils/calendar/tracked_event_list.h"
#include "utils/app_clock.h"
#include "core/qml_properties.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class MonthCalendarModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QDateTime, selectedDate, setSelectedDate, selectedDateChanged, _selectedDate)
    WRITE_PROPERTY(QDateTime, firstDate, setFirstDate, boundsChanged, _firstDate)
    WRITE_PROPERTY(QDateTime, lastDate, setLastDate, boundsChanged, _lastDate)
    WRITE_PROPERTY(QVariant, events, setEvents, eventsChanged, QVariant::fromValue(_events))
    READ_PROPERTY(QDateTime, currentMonth, shownChanged, _currentMonth.startOfDay())
    COMPUTED_PROPERTY(QString, view, shownChanged)
    READ_PROPERTY(int, yearPageStart, shownChanged, _yearPageStart)
    COMPUTED_PROPERTY(QString, headerPrimary, shownChanged)
    COMPUTED_PROPERTY(QString, headerSecondary, shownChanged)
    Q_PROPERTY(QStringList weekdays READ weekdays CONSTANT)
    COMPUTED_PROPERTY(QVariantList, pickCells, shownChanged)
    READ_PROPERTY(int, rows, shownChanged, rowCount() / 7)
    // The day grid's cell that holds the keys (the grid is one Tab stop; the arrows move this).
    COMPUTED_PROPERTY(int, keyIndex, keyChanged)
public:
    enum Role { DayRole = Qt::UserRole + 1, DateRole, SelectedRole, TodayRole, OutOfRangeRole, DotsRole, MoreRole, KeyRole };
    enum class View { days, months, years };

    explicit MonthCalendarModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSelectedDate(const QDateTime& date);
    void setFirstDate(const QDateTime& date);
    void setLastDate(const QDateTime& date);
    void setEvents(const QVariant& events);
    void setEventList(const TrackedEventList& events);
    QDate currentMonthDate() const { return _currentMonth; }
    View viewKind() const { return _view; }
    QStringList weekdays() const;

    // Leading empty cells before day 1 (Sunday 0 … Saturday 6).
    int leadingOffset() const;
    // The events the cache holds for a day (empty when none).
    QList<TrackedEvent> eventsOn(const QDate& day) const;
    // The days the cache spans: the month before the shown one to the month after it.
    int cachedDays() const { return _cacheFirst.isValid() ? int(_cacheFirst.daysTo(_cacheLast)) + 1 : 0; }

    // Bounds: a day, a month, a year outside firstDate..lastDate (an absent bound excludes nothing).
    bool isOutOfRange(const QDate& day) const;
    bool isMonthOutOfRange(int year, int month) const;
    bool isYearOutOfRange(int year) const;

    Q_INVOKABLE void cycleView();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void goToToday();
    // Back to the selected day as a picker opening on it shows it: its month in the days view,
    // the keys on it; where the user browsed to or moved the keys before is forgotten.
    Q_INVOKABLE void showSelected();
    // A tap on the day grid's cell `index` (an empty or out-of-range cell does nothing).
    Q_INVOKABLE void tapCell(int index);
    // A tap on cell `index` of the months or years view.
    Q_INVOKABLE void pick(int index);
    // The day that holds the keys: the one last moved to or tapped in the shown month, else the
    // selected day, else today, else day 1.
    QDate keyDay() const;
    // The arrows: the keys move `days` on (a week is 7); a day in another month shows that month
    // as the previous and next buttons do.
    Q_INVOKABLE void moveKey(int days);
    // Return or Space on the grid: the key day is picked as a tap picks it.
    Q_INVOKABLE void pickKey();

    // What "now" is; tests fix it.
    std::function<QDateTime()> clock;

signals:
    void selectedDateChanged();
    void boundsChanged();
    void eventsChanged();
    void shownChanged();
    void keyChanged();
    // A day tapped (its local midnight) or "Today" pressed (the current date and time).
    void dateSelected(const QDateTime& date);
    // Day 1 of the newly shown month at local midnight.
    void monthChanged(const QDateTime& firstOfMonth);

private:
    QDateTime now() const { return clock ? clock() : AppClock::now(); }
    void showMonth(const QDate& firstOfMonth);
    void rebuild();
    int daysInGrid() const;

    QDateTime _selectedDate;
    QDateTime _firstDate;
    QDateTime _lastDate;
    QDate _currentMonth;
    View _view = View::days;
    int _yearPageStart = 0;
    TrackedEventList _events;
    QHash<QDate, QList<TrackedEvent>> _cache;
    QDate _cacheFirst;
    QDate _cacheLast;
    QDate _today;
    QDate _keyDay;
};
