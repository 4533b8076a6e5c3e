// The month calendar's rules against a fixed clock: the day grid, the three views, the bounds, the
// yearly recurrence, the day an event falls on and the event texts. CTest runs this class in UTC,
// Asia/Kolkata, America/Los_Angeles and Pacific/Kiritimati; every expectation holds in each.
#include "test_main.h"
#include "tracked_event_record.h"
#include "theme/logic/month_calendar_model.h"
#include "utils/calendar/calendar_utils.h"

#include <QSignalSpy>

namespace {
// The events move into a shared list that is const from then on, so holders of the list can share
// it without one changing it under another.
TrackedEventList listOf(QList<TrackedEvent> events) { return {std::make_shared<const QList<TrackedEvent>>(std::move(events))}; }

// A QDateTime built from a date and a time is in the system's zone. The same numbers therefore
// mean the same wall-clock moment in all the zones the class runs in.
QDateTime local(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// A model showing `month` with the clock fixed at `now`.
std::unique_ptr<MonthCalendarModel> calendarAt(const QDateTime& now, const QDateTime& selected)
{
    // The clock is set before the selected date, so what the model works out on selection already
    // uses the fixed time and not the real one.
    auto model = std::make_unique<MonthCalendarModel>();
    model->clock = [now] { return now; };
    model->setSelectedDate(selected);
    return model;
}

// Empty when TZ isn't set; eventDay() then looks up the UTC row.
QString zone() { return QString::fromLocal8Bit(qgetenv("TZ")); }
}  // namespace

// The cases need no shared set-up: those that use a model build their own with its own clock.
class TestCalendarRules : public QObject {
    Q_OBJECT
private slots:
    void grid_data()
    {
        // "offset" is the number of empty cells before day 1 in a week that starts on Sunday;
        // "cells" is offset plus days, rounded up to whole weeks.
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("cells");
        // 0 + 28 fills exactly four weeks, and no empty fifth row is added.
        QTest::newRow("February 2026 starts on Sunday: four rows") << QDate(2026, 2, 1) << 0 << 28;
        // 6 + 31 = 37 no longer fits 35 cells, so a sixth row is needed.
        QTest::newRow("March 2025 starts on Saturday: six rows") << QDate(2025, 3, 1) << 6 << 42;
        QTest::newRow("June 2025 starts on Sunday, 30 days") << QDate(2025, 6, 1) << 0 << 35;
        QTest::newRow("September 2025 starts on Monday") << QDate(2025, 9, 1) << 1 << 35;
        // 4 + 29 = 33, rounded up to 35.
        QTest::newRow("February 2024, leap year, Thursday") << QDate(2024, 2, 1) << 4 << 35;
    }
    void grid()
    {
        QFETCH(QDate, month);
        QFETCH(int, offset);
        QFETCH(int, cells);
        // The clock stays in March 2025 for all the rows, so the grid must follow the selected
        // month and not today.
        auto model = calendarAt(local(2025, 3, 5, 15), month.startOfDay());
        QCOMPARE(model->leadingOffset(), offset);
        QCOMPARE(model->rowCount(), cells);
        // Neighbouring months' days are not shown: the cells before day 1 and after the last day are empty.
        for (int i = 0; i < cells; ++i) {
            const int day = model->data(model->index(i), MonthCalendarModel::DayRole).toInt();
            // For March 2025 the offset is 6: cell 6 gives day 1, cell 36 gives day 31, and cell
            // 37 gives 32, which is past the end and must read 0.
            const int expected = i - offset + 1;
            QCOMPARE(day, expected >= 1 && expected <= month.daysInMonth() ? expected : 0);
        }
        // Sunday comes first, in keeping with an offset of 0 for a month that starts on a Sunday.
        QCOMPARE(model->weekdays(), (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    }

    void headerAndViews()
    {
        auto model = calendarAt(local(2025, 3, 5, 15), local(2025, 3, 5));
        // The spies are attached after the model was given its first date, so they count only what
        // the steps below cause.
        QSignalSpy months(model.get(), &MonthCalendarModel::monthChanged);
        QSignalSpy picks(model.get(), &MonthCalendarModel::dateSelected);
        QCOMPARE(model->view(), QString("days"));
        QCOMPARE(model->headerPrimary(), QString("March"));
        QCOMPARE(model->headerSecondary(), QString("2025"));
        // The title button goes round in a circle: days, months, years and back to days.
        model->cycleView();
        QCOMPARE(model->view(), QString("months"));
        QCOMPARE(model->headerPrimary(), QString("2025"));
        QCOMPARE(model->headerSecondary(), QString("Pick a month"));
        model->cycleView();
        // A page holds twelve years. The pages seen here start at 2004, 2016 and 2028, and 2025
        // lies in the middle one.
        QCOMPARE(model->headerPrimary(), QString("2016 \u2013 2027"));
        QCOMPARE(model->headerSecondary(), QString("Pick a year"));
        model->next();
        QCOMPARE(model->headerPrimary(), QString("2028 \u2013 2039"));
        // Two steps back from 2028: the first returns to 2016, the second reaches 2004.
        model->previous();
        model->previous();
        QCOMPARE(model->headerPrimary(), QString("2004 \u2013 2015"));
        // Paging moves only the range of years on offer; the shown month stays until a year is
        // picked.
        QCOMPARE(model->currentMonthDate(), QDate(2025, 3, 1));
        model->cycleView();
        QCOMPARE(model->view(), QString("days"));
        // Cycling and paging years call nothing and keep the selection.
        QCOMPARE(months.count(), 0);
        QCOMPARE(picks.count(), 0);
        // The selection still equals the value it was given at the start.
        QCOMPARE(model->selectedDate(), local(2025, 3, 5));
    }

    void previousAndNext()
    {
        auto model = calendarAt(local(2025, 12, 5, 15), local(2025, 12, 5));
        QSignalSpy months(model.get(), &MonthCalendarModel::monthChanged);
        // December must carry over into January of the following year.
        model->next();
        QCOMPARE(model->headerPrimary(), QString("January"));
        QCOMPARE(model->headerSecondary(), QString("2026"));
        QCOMPARE(months.count(), 1);
        // The signal carries the first day of the new month at local midnight, not the selected
        // day moved by a month.
        QCOMPARE(months.at(0).at(0).toDateTime(), local(2026, 1, 1));
        // In the months view the buttons move a year.
        model->cycleView();
        // The month stays January while the year goes from 2026 to 2025, and unlike paging through
        // years this reports a change of month.
        model->previous();
        QCOMPARE(model->currentMonthDate(), QDate(2025, 1, 1));
        QCOMPARE(months.last().at(0).toDateTime(), local(2025, 1, 1));
    }

    void pickYearThenMonth()
    {
        // An event six years ahead, far outside the months around the starting one, so its marker
        // can appear only if the model follows the picked year.
        const auto events = listOf({trackedEvent("m", "2031-03-10T00:00:00")});
        auto model = calendarAt(local(2025, 3, 5, 15), local(2025, 3, 5));
        model->setEventList(events);
        QSignalSpy months(model.get(), &MonthCalendarModel::monthChanged);
        model->cycleView();
        model->cycleView();
        // 2016..2027: move to 2028..2039 and pick 2031 (index 3).
        model->next();
        // Index 3 on the page starting at 2028 is 2031. Picking a year leads on to the months view
        // and keeps March; no month has been chosen yet, so monthChanged stays silent.
        model->pick(3);
        QCOMPARE(model->view(), QString("months"));
        QCOMPARE(model->currentMonthDate(), QDate(2031, 3, 1));
        QCOMPARE(months.count(), 0);
        // Back to the days view through the title (years, then days): that year's markers.
        model->cycleView();
        // From months to years, then from years to days.
        model->cycleView();
        QCOMPARE(model->view(), QString("days"));
        // The markers must follow the shown month even though monthChanged was not emitted for the
        // picked year.
        QCOMPARE(model->eventsOn(QDate(2031, 3, 10)).size(), 1);
        // A month pick reports once.
        model->cycleView();
        // The index counts from 0, so 4 is May.
        model->pick(4);
        QCOMPARE(model->view(), QString("days"));
        QCOMPARE(months.count(), 1);
        QCOMPARE(months.at(0).at(0).toDateTime(), local(2031, 5, 1));
    }

    void bounds()
    {
        auto model = calendarAt(local(2025, 6, 5, 15), local(2025, 6, 5));
        // The bound has a time of 18:00, but days are compared as whole dates: 10 June stays
        // available and 11 June does not.
        model->setLastDate(local(2025, 6, 10, 18));
        QSignalSpy picks(model.get(), &MonthCalendarModel::dateSelected);
        const int offset = model->leadingOffset();
        // Day 1 sits in the cell at the offset, so day d is in cell offset + d - 1.
        for (int day = 1; day <= 30; ++day)
            QCOMPARE(model->data(model->index(offset + day - 1), MonthCalendarModel::OutOfRangeRole).toBool(), day > 10);
        // A tap on a day out of range is dropped without a signal.
        model->tapCell(offset + 10);  // 11 June
        QCOMPARE(picks.count(), 0);
        model->tapCell(offset + 9);  // 10 June
        QCOMPARE(picks.count(), 1);
        // The tap reports the midnight of 10 June; the time of the bound does not find its way
        // into the value.
        QCOMPARE(picks.at(0).at(0).toDateTime(), local(2025, 6, 10));
        model->cycleView();
        // In the months view the cells are twelve maps starting with January at index 0. June, at
        // index 5, stays enabled because part of it lies before the bound; July, at index 6, is
        // the first one disabled.
        const auto monthCells = model->pickCells();
        for (int m = 0; m < 12; ++m)
            QCOMPARE(monthCells[m].toMap().value("disabled").toBool(), m >= 6);
        QVERIFY(monthCells[5].toMap().value("selected").toBool());
        // A disabled month leaves the view where it was, whereas an accepted pick would have
        // switched to the days.
        model->pick(7);  // August: disabled
        QCOMPARE(model->view(), QString("months"));
        model->cycleView();
        // The same call now returns years, as its content depends on the view. 2025 is enabled
        // because it contains the last date, and 2026 and 2027 are disabled.
        const auto yearCells = model->pickCells();
        for (int i = 0; i < 12; ++i)
            QCOMPARE(yearCells[i].toMap().value("disabled").toBool(), 2016 + i > 2025);
        // The buttons never look at the bounds.
        model->cycleView();
        // July lies wholly after the last date and is shown all the same: bounds limit what can be
        // picked, not what can be looked at.
        model->next();
        QCOMPARE(model->currentMonthDate(), QDate(2025, 7, 1));
        // A first date bounds the other side (the last date cleared, or every July day is past it).
        model->setLastDate(QDateTime());
        // An invalid QDateTime has just lifted the upper bound, so the checks that follow depend
        // on this lower one only.
        model->setFirstDate(local(2025, 7, 20));
        QVERIFY(model->isOutOfRange(QDate(2025, 7, 19)));
        // The first date itself is within the range, as the last date was.
        QVERIFY(!model->isOutOfRange(QDate(2025, 7, 20)));
        // This call counts months from 1, unlike pick(): 6 is June, which ends before 20 July.
        QVERIFY(model->isMonthOutOfRange(2025, 6));
        QVERIFY(model->isYearOutOfRange(2024));
    }

    void todayAndTaps()
    {
        const QDateTime now = local(2025, 3, 5, 15, 42);
        // The selection lies in another year, so going to today has to change the month, the
        // selection and the view.
        auto model = calendarAt(now, local(2023, 8, 1));
        QSignalSpy picks(model.get(), &MonthCalendarModel::dateSelected);
        QSignalSpy months(model.get(), &MonthCalendarModel::monthChanged);
        model->cycleView();
        model->cycleView();
        // Called from the years view; it must lead straight back to the days.
        model->goToToday();
        QCOMPARE(model->view(), QString("days"));
        QCOMPARE(model->currentMonthDate(), QDate(2025, 3, 1));
        QCOMPARE(picks.count(), 1);
        QCOMPARE(picks.at(0).at(0).toDateTime(), now);  // the moment, not its midnight
        QCOMPARE(months.count(), 1);
        QCOMPARE(months.at(0).at(0).toDateTime(), local(2025, 3, 1));
        // 5 March is four cells after day 1. With an offset of 6 that is cell 10.
        const int todayCell = model->leadingOffset() + 4;
        QVERIFY(model->data(model->index(todayCell), MonthCalendarModel::TodayRole).toBool());
        QVERIFY(model->data(model->index(todayCell), MonthCalendarModel::SelectedRole).toBool());
        // Tapping the selected day again reports it again, at local midnight.
        model->tapCell(todayCell);
        // One report from goToToday() and two from the taps make three. A tap on the selected day
        // is not swallowed as no change.
        model->tapCell(todayCell);
        QCOMPARE(picks.count(), 3);
        QCOMPARE(picks.at(2).at(0).toDateTime(), local(2025, 3, 5));
        // An empty cell does nothing.
        model->tapCell(0);
        // March 2025 starts on a Saturday, so cell 0 lies before day 1.
        QCOMPARE(picks.count(), 3);
    }

    void embedderUpdates()
    {
        auto model = calendarAt(local(2025, 3, 5, 15), local(2025, 3, 5));
        model->next();
        QCOMPARE(model->currentMonthDate(), QDate(2025, 4, 1));
        // The embedder gives back the date it was told: the shown month stays.
        model->setSelectedDate(local(2025, 3, 5));
        QCOMPARE(model->currentMonthDate(), QDate(2025, 4, 1));
        // Another date is adopted with its month; the view stays.
        model->cycleView();
        // Here the value does differ, and the shown month follows it although the months view is
        // open.
        model->setSelectedDate(local(2024, 11, 20));
        QCOMPARE(model->currentMonthDate(), QDate(2024, 11, 1));
        QCOMPARE(model->view(), QString("months"));
        // The same instant in UTC is another value too.
        model->cycleView();
        model->cycleView();
        // Moves to December, so a return to November below can only come from the new value.
        model->next();
        // QDateTime's own == calls the two equal because they are the same instant, so it can't
        // tell them apart; were this treated as unchanged, December would stay. In the zones of
        // the test runs, the UTC form of that midnight is still in November.
        model->setSelectedDate(local(2024, 11, 20).toUTC());
        QCOMPARE(model->currentMonthDate(), QDate(2024, 11, 1));
    }

    void markers()
    {
        // Five events on 12 March, one over what three dots and a count of 1 would show, and three
        // on the 13th, the largest number without a remainder.
        QList<TrackedEvent> list;
        for (int i = 0; i < 5; ++i)
            list << trackedEvent(QString("five%1").arg(i), "2025-03-12T10:00:00",
                                 i == 0 ? EventType::deadline : EventType::meeting);
        for (int i = 0; i < 3; ++i)
            list << trackedEvent(QString("three%1").arg(i), "2025-03-13T00:00:00");
        auto model = calendarAt(local(2025, 3, 5, 15), local(2025, 3, 5));
        model->setEventList(listOf(list));
        const int offset = model->leadingOffset();
        // Cell offset + 11 is 12 March.
        const auto fiveDots = model->data(model->index(offset + 11), MonthCalendarModel::DotsRole).toList();
        QCOMPARE(fiveDots.size(), 3);
        // The dots follow the order of the list: the deadline was added first and gives the first
        // colour, a meeting the second.
        QCOMPARE(fiveDots[0].value<QColor>(), QColor(0xEF, 0x53, 0x50));
        QCOMPARE(fiveDots[1].value<QColor>(), QColor(0x1E, 0x88, 0xE5));
        // Five events less the three dots shown.
        QCOMPARE(model->data(model->index(offset + 11), MonthCalendarModel::MoreRole).toInt(), 2);
        QCOMPARE(model->data(model->index(offset + 12), MonthCalendarModel::DotsRole).toList().size(), 3);
        // Exactly three events fit the dots, so there is no remainder to announce.
        QCOMPARE(model->data(model->index(offset + 12), MonthCalendarModel::MoreRole).toInt(), 0);
        // The cache spans the month before and after the shown one, and follows every move.
        QCOMPARE(model->cachedDays(), 28 + 31 + 30);
        model->next();
        // April is shown, and March is still inside as the month before it.
        QCOMPARE(model->eventsOn(QDate(2025, 3, 12)).size(), 5);
        model->next();
        // With May shown, the cache runs from April to June and March has dropped out; the events
        // themselves are still in the list.
        QCOMPARE(model->eventsOn(QDate(2025, 3, 12)).size(), 0);
    }

    // Religious and patriotic events recur on their month and day; others only on their date.
    void recurrence_data()
    {
        // "date" is the event's text as written and "day" is the day asked about; "occurs" says
        // whether the event belongs to it.
        QTest::addColumn<QString>("date");
        QTest::addColumn<EventType>("type");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("occurs");
        QTest::newRow("patriotic 1947 on 15 Aug 2025")
            << "1947-08-15T00:00:00" << EventType::patriotic << QDate(2025, 8, 15) << true;
        // The original date counts as well as its later anniversaries.
        QTest::newRow("patriotic 1947 on 15 Aug 1947")
            << "1947-08-15T00:00:00" << EventType::patriotic << QDate(1947, 8, 15) << true;
        QTest::newRow("patriotic 1947 not on 16 Aug")
            << "1947-08-15T00:00:00" << EventType::patriotic << QDate(2025, 8, 16) << false;
        // 2028 is a leap year, so the day exists. The next two rows show that in a year without 29
        // February the event is left out and not moved to a neighbouring day.
        QTest::newRow("religious 29 Feb in 2028") << "2024-02-29T00:00:00" << EventType::religious << QDate(2028, 2, 29) << true;
        QTest::newRow("religious 29 Feb not on 28 Feb 2027")
            << "2024-02-29T00:00:00" << EventType::religious << QDate(2027, 2, 28) << false;
        QTest::newRow("religious 29 Feb not on 1 Mar 2027")
            << "2024-02-29T00:00:00" << EventType::religious << QDate(2027, 3, 1) << false;
        QTest::newRow("meeting 15 Aug 2024 in 2024") << "2024-08-15T00:00:00" << EventType::meeting << QDate(2024, 8, 15) << true;
        QTest::newRow("meeting 15 Aug 2024 not in 2025")
            << "2024-08-15T00:00:00" << EventType::meeting << QDate(2025, 8, 15) << false;
        // The month and day match, but the type is not one of the recurring ones.
        QTest::newRow("special does not recur") << "2020-12-25T00:00:00" << EventType::special << QDate(2025, 12, 25) << false;
        QTest::newRow("zoned all-day patriotic stays on its date")
            << "1947-08-15T00:00:00+05:30" << EventType::patriotic << QDate(2030, 8, 15) << true;
    }
    void recurrence()
    {
        QFETCH(QString, date);
        QFETCH(EventType, type);
        QFETCH(QDate, day);
        QFETCH(bool, occurs);
        const QList<TrackedEvent> events{trackedEvent("a", date, type)};
        // One event can occur at most once on a day, so the result has either one entry or none.
        QCOMPARE(CalendarUtils::getEventsForDate(day, events).size(), occurs ? 1 : 0);
        // The month calendar's cache marks the same days.
        auto model = calendarAt(local(2025, 3, 5, 15), day.startOfDay());
        model->setEventList(listOf(events));
        // The model was opened on the day asked about, so that day is inside its cached months and
        // a 0 really means no match.
        QCOMPARE(model->eventsOn(day).size(), occurs ? 1 : 0);
    }

    void eventsForDateKeepOrder()
    {
        // The list is neither sorted by time nor by id. It holds one event of the next day, "x",
        // and one from 1990 that is found only because religious events recur.
        const QList<TrackedEvent> events{trackedEvent("b", "2025-03-05T09:00:00"), trackedEvent("x", "2025-03-06T09:00:00"),
                                         trackedEvent("a", "1990-03-05T00:00:00", EventType::religious),
                                         trackedEvent("c", "2025-03-05T00:00:00")};
        const auto found = CalendarUtils::getEventsForDate(QDate(2025, 3, 5), events);
        // The three matches come in list order: "b" at 09:00 stays ahead of "c" at 00:00.
        QCOMPARE(found.size(), 3);
        QCOMPARE(found[0].id, QString("b"));
        QCOMPARE(found[1].id, QString("a"));
        QCOMPARE(found[2].id, QString("c"));
    }

    // The calendar day of an event: an all-day event (00:00 where it was written) keeps its date in
    // every zone; an event with a time of day falls on the local day of that moment.
    void eventDay()
    {
        // That midnight is 18:30 UTC on 14 August. Converting it would put the event a day early
        // in UTC and Los Angeles, so the written date is used.
        QCOMPARE(CalendarUtils::eventDay(trackedEvent("a", "2025-08-15T00:00:00+05:30")), QDate(2025, 8, 15));
        QCOMPARE(CalendarUtils::eventDay(trackedEvent("b", "2025-08-15T00:00:00Z")), QDate(2025, 8, 15));
        QCOMPARE(CalendarUtils::eventDay(trackedEvent("c", "2025-08-15T00:00:00")), QDate(2025, 8, 15));
        // Whether an event is all-day is read from the time as written, not from the time it has
        // in the local zone.
        QVERIFY(CalendarUtils::isAllDay(trackedEvent("a", "2025-08-15T00:00:00-08:00")));
        QVERIFY(!CalendarUtils::isAllDay(trackedEvent("a", "2025-08-15T10:00:00+05:30")));
        // 10:00 in Kolkata is 04:30 UTC: 4 March in Los Angeles, 5 March elsewhere here.
        const auto zoned = trackedEvent("d", "2025-03-05T10:00:00+05:30");
        // 04:30 UTC less eight hours is 20:30 on the day before, so Los Angeles alone expects 4
        // March.
        const QDate expected = zone() == "America/Los_Angeles" ? QDate(2025, 3, 4) : QDate(2025, 3, 5);
        QCOMPARE(CalendarUtils::eventDay(zoned), expected);
        static const QMap<QString, QString> localTime{
            {"UTC", "04:30"}, {"Asia/Kolkata", "10:00"}, {"America/Los_Angeles", "20:30"}, {"Pacific/Kiritimati", "18:30"}};
        // "Now" is the morning of the event's own local day, so the text must be a time of day and
        // not "Tomorrow" or "Yesterday".
        const QDateTime sameDay = expected.startOfDay().addSecs(6 * 3600);
        // The time is shown in the local zone: Kiritimati, 14 hours ahead of UTC, turns 04:30 into
        // 18:30.
        QCOMPARE(CalendarUtils::eventTimeDisplay(zoned, sameDay), localTime.value(zone().isEmpty() ? "UTC" : zone()));
    }

    void eventTexts_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        // 15:00 lies well inside the day, so differences in hours and in calendar days come apart
        // in the rows that use it.
        const QDateTime afternoon = local(2025, 3, 5, 15, 0);
        QTest::newRow("later today") << "2025-03-05T21:05:00" << local(2025, 3, 5, 8, 0) << "21:05";
        // The time has already passed, yet an event of the same day still shows it.
        QTest::newRow("today, 09:05") << "2025-03-05T09:05:00" << afternoon << "09:05";
        QTest::newRow("all-day today") << "2025-03-05T00:00:00" << afternoon << "Today";
        // In its own zone this is midnight on 5 March; the written date makes it today in all the
        // zones.
        QTest::newRow("zoned all-day today") << "2025-03-05T00:00:00+14:00" << afternoon << "Today";
        // Only nine hours ahead, but on the next date. Counting whole periods of 24 hours would
        // give 0 and call it today.
        QTest::newRow("tomorrow at 00:00 in the afternoon") << "2025-03-06T00:00:00" << afternoon << "Tomorrow";
        // More than 24 hours ahead and still one calendar day away.
        QTest::newRow("30 hours ahead") << "2025-03-06T21:00:00" << afternoon << "Tomorrow";
        // Sixteen hours back, on the previous date.
        QTest::newRow("yesterday") << "2025-03-04T23:00:00" << afternoon << "Yesterday";
        QTest::newRow("3 days ahead") << "2025-03-08T11:00:00" << afternoon << "3d";
        // Seven days ahead still gets the short form; the row for ten days ahead shows the date
        // instead.
        QTest::newRow("7 days ahead") << "2025-03-12T00:00:00" << afternoon << "7d";
        QTest::newRow("10 days ahead") << "2025-03-15T10:00:00" << afternoon << "15 Mar";
        // The short form with "d" is for days ahead; three days back gives the date.
        QTest::newRow("3 days back") << "2025-03-02T10:00:00" << afternoon << "02 Mar";
        // Across the change to summer time in Los Angeles (9 March 2025).
        QTest::newRow("tomorrow across the clock change") << "2025-03-09T00:00:00" << local(2025, 3, 8, 15) << "Tomorrow";
        // Half an hour before midnight, the target is only 24.5 hours away, and 23.5 in Los
        // Angeles, where the night is an hour shorter. Counting dates from the 8th to the 10th
        // still gives 2.
        QTest::newRow("two days across the clock change") << "2025-03-10T00:00:00" << local(2025, 3, 8, 23, 30) << "2d";
    }
    void eventTexts()
    {
        QFETCH(QString, date);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        // "Now" is handed in by the row, so the result does not depend on the day the test runs.
        QCOMPARE(CalendarUtils::eventTimeDisplay(trackedEvent("e", date), now), text);
    }

    void typesAndDescriptions()
    {
        // One expected line for each event type under test, so that the wire text, name, label,
        // icon and colour of a type are checked side by side.
        struct Row {
            EventType type;
            const char* wire;
            const char* name;
            const char* label;
            const char* icon;
            QRgb indicator;
        };
        // The colours are written with their alpha, 0xFF, because they are compared with
        // QColor::rgba(), which includes it. The social type borrows the "website" icon, so an
        // icon name can't be derived from the wire text.
        const Row rows[] = {
            {EventType::event, "EVENT", "event", "Event", "event", 0xFF42A5F5},
            {EventType::contentPost, "CONTENT_POST", "contentPost", "Content Post", "content_post", 0xFF66BB6A},
            {EventType::taskDue, "TASK_DUE", "taskDue", "Task Due", "task_due", 0xFFFFCA28},
            {EventType::social, "SOCIAL", "social", "Social", "website", 0xFF42A5F5},
            {EventType::patriotic, "PATRIOTIC", "patriotic", "Patriotic", "patriotic", 0xFFEF5350},
        };
        for (const auto& r : rows) {
            QCOMPARE(EventTypeExtension::toApiString(r.type), QString(r.wire));
            // Reads the wire text back in lowercase, so the parser must ignore case as well as
            // undo toApiString().
            QCOMPARE(EventTypeExtension::fromString(QString(r.wire).toLower()), r.type);
            QCOMPARE(EventTypeUtils::valueName(r.type), QString(r.name));
            QCOMPARE(EventTypeUtils::label(r.type), QString(r.label));
            QCOMPARE(EventTypeUtils::iconAsset(r.type), QString("assets/icons/%1.svg").arg(r.icon));
            QCOMPARE(EventTypeUtils::getCalendarIndicatorColor(r.type).rgba(), r.indicator);
        }
        // A text that names no known type falls back to special instead of failing.
        QCOMPARE(EventTypeExtension::fromString("birthday"), EventType::special);
        // Two types share one gradient; whoever gives taskDue its own has to change this
        // expectation.
        QVERIFY(EventTypeUtils::getEventTypeGradient(EventType::taskDue) ==
                EventTypeUtils::getEventTypeGradient(EventType::special));
        QCOMPARE(EventTypeUtils::getEventTypeGradient(EventType::religious).first, QColor(0x80, 0x5A, 0xD5));
        // No type is given, so the helper's default applies, which the ending of the description
        // below shows to be a meeting.
        const auto e = trackedEvent("id7", "2025-03-05T09:05:00");
        QCOMPARE(CalendarUtils::formattedDate(e), QString("05 Mar"));
        QCOMPARE(CalendarUtils::longDate(QDate(2025, 3, 5)), QString("March 5, 2025"));
        // Month and day are padded to two digits, so keys of this form sort as text in date order.
        QCOMPARE(CalendarUtils::dateKey(QDate(2025, 3, 5)), QString("2025-03-05"));
        // Only the beginning and the end are compared; the date text between them is left open.
        QVERIFY(CalendarUtils::describe(e).startsWith("TrackedEvent(id: id7, title: Event id7, date: "));
        QVERIFY(CalendarUtils::describe(e).endsWith(", type: EventType.meeting, status: ACTIVE)"));
    }
};
APP_TEST_CLASS(TestCalendarRules)
#include "test_calendar_rules.moc"
