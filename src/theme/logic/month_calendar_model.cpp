/*
 * Turns one shown month into grid cells, header texts and pick lists, and moves the month, the
 * selection and the key day on taps, arrows and buttons. After construction, a change of month
 * goes through showMonth(), where rebuild() refills the event cache inside a model reset and then
 * emits shownChanged and keyChanged. Cell positions are worked out from _currentMonth, which must
 * stay the first day of a month. monthChanged is left to the callers of showMonth():
 * setSelectedDate() and the picking of a year do not send it.
 */
#include "theme/logic/month_calendar_model.h"

#include "utils/calendar/calendar_utils.h"

#include <algorithm>

namespace {
const char* const kMonthsShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Gives the first year of the 12-year page that holds `year`: 2026 gives 2016, and -5 gives -12.
// The second branch is needed because % keeps the sign of a negative year.
int yearPageOf(int year)
{
    // The largest multiple of 12 not above the year (floor division, so also below year 0).
    return year >= 0 ? year - year % 12 : year - ((year % 12) + 12) % 12;
}

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }
}  // namespace

MonthCalendarModel::MonthCalendarModel(QObject* parent) : QAbstractListModel(parent)
{
    _selectedDate = now();
    _currentMonth = firstOfMonth(_selectedDate.date());
    rebuild();
}

// Qt counts weekdays from Monday 1 to Sunday 7, so the remainder turns Sunday into 0 and leaves
// the others as they are.
int MonthCalendarModel::leadingOffset() const { return _currentMonth.dayOfWeek() % 7; }

int MonthCalendarModel::daysInGrid() const
{
    const int cells = leadingOffset() + _currentMonth.daysInMonth();
    // Rounds up to whole weeks: 6 leading cells and 31 days make 37, which becomes 42, while 28
    // days starting on a Sunday stay at 28.
    return (cells + 6) / 7 * 7;
}

int MonthCalendarModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : daysInGrid(); }

QVariant MonthCalendarModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= daysInGrid())
        return {};
    // With an offset of 3, row 3 is day 1, and rows 0 to 2 give numbers below 1, which marks them
    // as blank cells.
    const int dayNumber = index.row() - leadingOffset() + 1;
    const bool inMonth = dayNumber >= 1 && dayNumber <= _currentMonth.daysInMonth();
    if (role == DayRole)
        return inMonth ? dayNumber : 0;
    // A blank cell still answers each role with a value of that role's own type, so delegates get
    // no undefined values. The default covers the three yes-or-no roles.
    if (!inMonth) {
        switch (role) {
        case DotsRole: return QVariantList{};
        case DateRole: return QDateTime();
        case KeyRole: return QString();
        case MoreRole: return 0;
        default: return false;
        }
    }
    const QDate day(_currentMonth.year(), _currentMonth.month(), dayNumber);
    switch (role) {
    case DateRole: return day.startOfDay();
    case SelectedRole: return CalendarUtils::isSameDay(day.startOfDay(), _selectedDate);
    case TodayRole: return day == _today;
    case OutOfRangeRole: return isOutOfRange(day);
    case KeyRole: return CalendarUtils::dateKey(day);
    case DotsRole: {
        QVariantList dots;
        const auto events = eventsOn(day);
        for (int i = 0; i < events.size() && i < 3; ++i)
            dots << EventTypeUtils::getCalendarIndicatorColor(events[i].type);
        return dots;
    }
    // Counts what the three dots leave out: five events give three dots and 2 here.
    case MoreRole: return std::max(0, int(eventsOn(day).size()) - 3);
    default: return {};
    }
}

QHash<int, QByteArray> MonthCalendarModel::roleNames() const
{
    return {{DayRole, "day"},
            {DateRole, "date"},
            {SelectedRole, "selected"},
            {TodayRole, "today"},
            {OutOfRangeRole, "outOfRange"},
            {DotsRole, "dots"},
            {MoreRole, "more"},
            {KeyRole, "key"}};
}

void MonthCalendarModel::setSelectedDate(const QDateTime& date)
{
    if (!date.isValid())
        return;
    // Another instant, or the same one given in another zone, is adopted; the date the embedder
    // was just told comes back unchanged and moves nothing.
    if (date == _selectedDate && date.timeSpec() == _selectedDate.timeSpec())
        return;
    _selectedDate = date;
    // The keys go with a day given from outside: they stand on it, not where a tap left them.
    _keyDay = QDate();
    emit selectedDateChanged();
    showMonth(firstOfMonth(date.date()));
    emit keyChanged();
}

void MonthCalendarModel::setFirstDate(const QDateTime& date)
{
    // Going from no bound to a bound, or back, counts as a change. The rebuild also refreshes the
    // disabled flags in pickCells, which are announced through shownChanged and not boundsChanged.
    if (date == _firstDate && date.isValid() == _firstDate.isValid())
        return;
    _firstDate = date;
    emit boundsChanged();
    rebuild();
}

void MonthCalendarModel::setLastDate(const QDateTime& date)
{
    if (date == _lastDate && date.isValid() == _lastDate.isValid())
        return;
    _lastDate = date;
    emit boundsChanged();
    rebuild();
}

void MonthCalendarModel::setEvents(const QVariant& events)
{
    // A value that is not an event list clears the events.
    setEventList(events.canConvert<TrackedEventList>() ? events.value<TrackedEventList>() : TrackedEventList{});
}

void MonthCalendarModel::setEventList(const TrackedEventList& events)
{
    if (events == _events)
        return;
    _events = events;
    emit eventsChanged();
    rebuild();
}

QString MonthCalendarModel::view() const
{
    switch (_view) {
    case View::months: return QStringLiteral("months");
    case View::years: return QStringLiteral("years");
    default: return QStringLiteral("days");
    }
}

QString MonthCalendarModel::headerPrimary() const
{
    switch (_view) {
    case View::months: return QString::number(_currentMonth.year());
    case View::years: return QStringLiteral("%1 \u2013 %2").arg(_yearPageStart).arg(_yearPageStart + 11);
    default: return CalendarUtils::monthName(_currentMonth.month());
    }
}

QString MonthCalendarModel::headerSecondary() const
{
    switch (_view) {
    case View::months: return QStringLiteral("Pick a month");
    case View::years: return QStringLiteral("Pick a year");
    default: return QString::number(_currentMonth.year());
    }
}

QStringList MonthCalendarModel::weekdays() const
{
    QStringList out;
    for (int i = 0; i < 7; ++i)
        out << CalendarUtils::weekdayAbbreviation(i);
    return out;
}

QVariantList MonthCalendarModel::pickCells() const
{
    QVariantList out;
    if (_view == View::months) {
        // The list position matters: pick() takes cell 0 as January here, and as _yearPageStart in
        // the years view.
        for (int m = 1; m <= 12; ++m)
            out << QVariantMap{{QStringLiteral("label"), QLatin1String(kMonthsShort[m - 1])},
                               {QStringLiteral("selected"), m == _currentMonth.month()},
                               {QStringLiteral("disabled"), isMonthOutOfRange(_currentMonth.year(), m)}};
    } else if (_view == View::years) {
        for (int y = _yearPageStart; y < _yearPageStart + 12; ++y)
            out << QVariantMap{{QStringLiteral("label"), QString::number(y)},
                               {QStringLiteral("selected"), y == _currentMonth.year()},
                               {QStringLiteral("disabled"), isYearOutOfRange(y)}};
    }
    return out;
}

QList<TrackedEvent> MonthCalendarModel::eventsOn(const QDate& day) const { return _cache.value(day); }

bool MonthCalendarModel::isOutOfRange(const QDate& day) const
{
    return (_firstDate.isValid() && day < _firstDate.date()) || (_lastDate.isValid() && day > _lastDate.date());
}

bool MonthCalendarModel::isMonthOutOfRange(int year, int month) const
{
    // Numbers the months in one unbroken run, so years need no separate test: December 2025 is
    // 24312 and January 2026 is 24313. A month that holds a bound stays open even if some of its
    // days are outside.
    const int key = year * 12 + month;
    return (_firstDate.isValid() && key < _firstDate.date().year() * 12 + _firstDate.date().month()) ||
           (_lastDate.isValid() && key > _lastDate.date().year() * 12 + _lastDate.date().month());
}

bool MonthCalendarModel::isYearOutOfRange(int year) const
{
    return (_firstDate.isValid() && year < _firstDate.date().year()) || (_lastDate.isValid() && year > _lastDate.date().year());
}

// Goes from days to months to years and back to days. The shown month stays the same, so no
// rebuild is needed. The year page is set on entering the years view, which drops any paging done
// there before.
void MonthCalendarModel::cycleView()
{
    if (_view == View::days) {
        _view = View::months;
    } else if (_view == View::months) {
        _view = View::years;
        _yearPageStart = yearPageOf(_currentMonth.year());
    } else {
        _view = View::days;
    }
    emit shownChanged();
}

void MonthCalendarModel::previous()
{
    // Paging through years moves only the page; the shown month stays until a year is picked. The
    // months view steps by a whole year, the days view by one month.
    if (_view == View::years) {
        _yearPageStart -= 12;
        emit shownChanged();
        return;
    }
    showMonth(_currentMonth.addMonths(_view == View::months ? -12 : -1));
    emit monthChanged(currentMonth());
}

void MonthCalendarModel::next()
{
    if (_view == View::years) {
        _yearPageStart += 12;
        emit shownChanged();
        return;
    }
    showMonth(_currentMonth.addMonths(_view == View::months ? 12 : 1));
    emit monthChanged(currentMonth());
}

void MonthCalendarModel::showSelected()
{
    const QDate month = firstOfMonth((_selectedDate.isValid() ? _selectedDate : now()).date());
    // Taken before showMonth() overwrites _currentMonth, so that monthChanged goes out only for a
    // real move.
    const bool moved = month != _currentMonth;
    _view = View::days;
    _keyDay = QDate();
    showMonth(month);
    emit shownChanged();
    emit keyChanged();
    if (moved)
        emit monthChanged(currentMonth());
}

void MonthCalendarModel::goToToday()
{
    _view = View::days;
    // The selection keeps the current time of day, unlike a tapped day, which starts at midnight.
    // The model reset in showMonth() refreshes the cells, so no dataChanged is sent here.
    _selectedDate = now();
    emit selectedDateChanged();
    showMonth(firstOfMonth(_selectedDate.date()));
    emit shownChanged();
    emit dateSelected(_selectedDate);
    emit monthChanged(currentMonth());
}

void MonthCalendarModel::tapCell(int index)
{
    const int dayNumber = index - leadingOffset() + 1;
    if (index < 0 || dayNumber < 1 || dayNumber > _currentMonth.daysInMonth())
        return;
    const QDate day(_currentMonth.year(), _currentMonth.month(), dayNumber);
    if (isOutOfRange(day))
        return;
    _selectedDate = day.startOfDay();
    _keyDay = day;
    emit selectedDateChanged();
    // The month is the same, so a reset is not needed. The whole grid is announced because both
    // the old and the new selected cell change.
    emit dataChanged(this->index(0), this->index(rowCount() - 1), {SelectedRole});
    emit keyChanged();
    emit dateSelected(_selectedDate);
}

QDate MonthCalendarModel::keyDay() const
{
    // A candidate counts only if it lies in the shown month, so keyIndex() always points at a real
    // day cell.
    const auto shown = [this](const QDate& d) { return d.isValid() && firstOfMonth(d) == _currentMonth; };
    if (shown(_keyDay))
        return _keyDay;
    if (shown(_selectedDate.date()))
        return _selectedDate.date();
    if (shown(_today))
        return _today;
    return _currentMonth;
}

int MonthCalendarModel::keyIndex() const { return leadingOffset() + keyDay().day() - 1; }

void MonthCalendarModel::moveKey(int days)
{
    if (_view != View::days || days == 0)
        return;
    // Starts from keyDay() and not from _keyDay, so the first arrow press moves on from the
    // selected day, today or day 1. Bounds are not checked here; tapCell() refuses a day outside
    // them when it is picked.
    _keyDay = keyDay().addDays(days);
    if (firstOfMonth(_keyDay) == _currentMonth) {
        emit keyChanged();
        return;
    }
    // _keyDay is already set at this point, because rebuild() emits keyChanged and its listeners
    // must read the new day. From 30 January, a move of 7 shows February with the keys on the 6th.
    showMonth(firstOfMonth(_keyDay));
    emit monthChanged(currentMonth());
}

void MonthCalendarModel::pickKey() { tapCell(keyIndex()); }

void MonthCalendarModel::pick(int index)
{
    if (index < 0 || index > 11)
        return;
    if (_view == View::months) {
        if (isMonthOutOfRange(_currentMonth.year(), index + 1))
            return;
        // The view changes before showMonth(), whose rebuild already emits shownChanged, so
        // listeners do not read the new month in the old view.
        _view = View::days;
        showMonth(QDate(_currentMonth.year(), index + 1, 1));
        emit shownChanged();
        emit monthChanged(currentMonth());
    } else if (_view == View::years) {
        const int year = _yearPageStart + index;
        if (isYearOutOfRange(year))
            return;
        _view = View::months;
        // Keeps the month number and moves on to the months view, where the next pick sends
        // monthChanged.
        showMonth(QDate(year, _currentMonth.month(), 1));
        emit shownChanged();
    }
}

void MonthCalendarModel::showMonth(const QDate& month)
{
    _currentMonth = month;
    rebuild();
}

void MonthCalendarModel::rebuild()
{
    beginResetModel();
    _today = now().date();
    _cacheFirst = _currentMonth.addMonths(-1);
    // The cache ends on the last day of the next month: with March shown, it runs from 1 February
    // to 30 April.
    _cacheLast = firstOfMonth(_currentMonth.addMonths(1));
    _cacheLast = _cacheLast.addDays(_cacheLast.daysInMonth() - 1);
    _cache = _events.events ? CalendarUtils::eventsByDay(_cacheFirst, _cacheLast, *_events.events)
                            : QHash<QDate, QList<TrackedEvent>>{};
    endResetModel();
    // Sent after the reset has ended, so that listeners read the finished grid.
    emit shownChanged();
    emit keyChanged();
}
