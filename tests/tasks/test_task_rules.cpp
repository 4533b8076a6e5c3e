// The rules behind the task views: status groups, "Filter & Sort" (at midnight, on a Sunday, for
// done tasks), the sort orders, the tags found, the board's columns, history sentences, the
// assignee label, the tasks a task may wait on, the page's snapshot and the filter sheet's
// working copy.
#include "pages/tasks/task_filter_sheet_model.h"
#include "pages/tasks/tasks_page_view_model.h"
#include "test_main.h"
#include "view_models/tasks/task_detail_texts.h"
#include "view_models/tasks/task_sort_options.h"
#include "zone_scope.h"
#include "utils/app_clock.h"

namespace {
// The title starts out equal to the id, so tests that care about titles overwrite it. Tags go into
// effectiveTags, and the fields not set here keep the defaults of Task.
Task ruleTask(const char* id, const char* status, std::optional<QDateTime> due = std::nullopt, QStringList tags = {})
{
    Task t;
    t.id = QString::fromLatin1(id);
    t.title = t.id;
    t.status = QString::fromLatin1(status);
    t.dueDate = due;
    t.effectiveTags = tags;
    return t;
}
// Keeps the order of the list, so every comparison built on it checks the order of the tasks as
// well as which ones were kept.
QStringList ruleIds(const QList<Task>& tasks)
{
    QStringList out;
    for (const auto& t : tasks)
        out << t.id;
    return out;
}
// Going through fromJson makes the key names and the shape of each value (object, bare text, null,
// absent) part of what the sentence rows check.
TaskHistoryEntry ruleEntry(const char* json) { return TaskHistoryEntry::fromJson(ordered_json::parse(json)); }
}  // namespace

// Qt Test runs each private slot as a test and pairs it by name with the slot ending in _data,
// whose rows it repeats the test for. Rename both together, or the QFETCH calls find no columns.
// The current time is passed in as an argument wherever the result depends on it, so the expected
// lists hold on any day.
class TaskRulesTest : public QObject {
    Q_OBJECT
private slots:
    void grouping()
    {
        const QDateTime d = QDateTime(QDate(2026, 3, 4), QTime(12, 0));
        // Spellings are mixed on purpose, since statuses are matched without regard to case, and
        // "someday" stands for a status the app does not know, which lands under "Not started".
        // The undated "a" comes before the dated "h" and "i", so leaving the input order alone
        // would fail: "i" is due on 5 March, "h" on 11 March, then "a" and "e" follow in input
        // order.
        const QList<Task> tasks{ruleTask("a", "pending"),
                                ruleTask("b", "In_Progress"),
                                ruleTask("c", "blocked"),
                                ruleTask("d", "DONE"),
                                ruleTask("e", "someday"),
                                ruleTask("f", "COMPLETED"),
                                ruleTask("g", "cancelled"),
                                ruleTask("h", "PENDING", d.addDays(7)),
                                ruleTask("i", "Pending", d.addDays(1))};
        const auto groups = TaskLists::groupTasksByStatus(tasks);
        QStringList labels;
        for (const auto& g : groups)
            labels << g.label + QLatin1Char(':') + ruleIds(g.tasks).join(QLatin1Char(','));
        // Within a group: due soonest first, undated last; "DONE" is done.
        QCOMPARE(labels, (QStringList{"Stuck:c", "Working on it:b", "Not started:i,h,a,e", "Done:d,f", "Cancelled:g"}));
        // The indexes are in range because the QCOMPARE above leaves the test unless all five
        // groups are there.
        QVERIFY(groups[0].isBlocked && groups[3].isCompleted && groups[4].isCancelled);
        // Groups without tasks are left out, so one closed task gives one group. The board
        // differs: it keeps its empty status columns, as tagsAndColumns() checks.
        QCOMPARE(TaskLists::groupTasksByStatus({ruleTask("x", "COMPLETED")}).size(), 1);
    }

    // Wednesday 4 March 2026 in Los Angeles; "This Week" runs to Monday 9 March 00:00.
    void dueFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("kept");
        // "all" also lets through closed and undated tasks, in input order. The other filters drop
        // "none", since a task without a date matches no day.
        QTest::newRow("all") << "all" << QStringList{"past",  "pastDone",      "pastCancelled", "midnight",
                                                     "today", "sundayEvening", "monday",        "none"};
        QTest::newRow("overdue skips closed tasks") << "overdue" << QStringList{"past"};
        QTest::newRow("today") << "today" << QStringList{"midnight", "today"};
        QTest::newRow("this week through Sunday evening") << "thisWeek" << QStringList{"midnight", "today", "sundayEvening"};
        // Open towards the future: "monday" falls outside this week but is still upcoming.
        QTest::newRow("upcoming") << "upcoming" << QStringList{"midnight", "today", "sundayEvening", "monday"};
    }
    void dueFilters()
    {
        // Has to come before any date is built, because startOfDay() and a QDateTime made without
        // a time spec are read in the local zone.
        ZoneScope zone("America/Los_Angeles");
        const QDate wed(2026, 3, 4);
        // Due Tuesday at 23:00, barely an hour before the "now" used below, yet already overdue
        // because the day has changed.
        const QList<Task> tasks{ruleTask("past", "PENDING", wed.addDays(-1).startOfDay().addSecs(23 * 3600)),
                                ruleTask("pastDone", "DONE", wed.addDays(-2).startOfDay()),
                                ruleTask("pastCancelled", "CANCELLED", wed.addDays(-2).startOfDay()),
                                ruleTask("midnight", "PENDING", wed.startOfDay()),
                                ruleTask("today", "PENDING", QDateTime(wed, QTime(18, 0))),
                                // after the clocks change on Sunday 8 March
                                ruleTask("sundayEvening", "PENDING", QDateTime(QDate(2026, 3, 8), QTime(21, 0))),
                                ruleTask("monday", "PENDING", QDate(2026, 3, 9).startOfDay()), ruleTask("none", "PENDING")};
        TaskFilters f;
        QFETCH(QString, filter);
        f.dueDateFilter = TaskSortOptions::dueFilterFromName(filter);
        // "Now" is one second past midnight, so the "midnight" task is a second in the past. It
        // still counts as today and not as overdue, which shows that days are compared and not
        // instants.
        QTEST(ruleIds(TaskLists::filterTasks(tasks, f, QDateTime(wed, QTime(0, 0, 1)))), "kept");
    }

    // Days picked in the app are sent as their UTC noon; in Tonga (UTC+13) that noon is already
    // 01:00 the next local day. Each filter keeps the tasks whose due text names its days.
    void dueFiltersAheadOfUtc_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("kept");
        // Noon UTC on 3 March is 01:00 on 4 March in Tonga, so by its local day this task would
        // count as today. It has to count as 3 March, the day that was picked.
        QTest::newRow("overdue") << "overdue" << QStringList{"yesterday"};
        QTest::newRow("today") << "today" << QStringList{"today"};
        QTest::newRow("this week through Sunday") << "thisWeek" << QStringList{"today", "sunday"};
        QTest::newRow("upcoming") << "upcoming" << QStringList{"today", "sunday", "monday"};
    }
    void dueFiltersAheadOfUtc()
    {
        ZoneScope zone("Pacific/Tongatapu");
        // The argument is the day of March 2026 that was picked. Taking the UTC day of every due
        // date would pass here but fail dueFilters(): there 18:00 on 4 March in Los Angeles is
        // 02:00 UTC on 5 March and must still be today. A change to the day rule has to satisfy
        // both tests.
        auto noonUtc = [](int day) { return QDateTime(QDate(2026, 3, day), QTime(12, 0), Qt::UTC); };
        const QList<Task> tasks{ruleTask("yesterday", "PENDING", noonUtc(3)), ruleTask("today", "PENDING", noonUtc(4)),
                                ruleTask("sunday", "PENDING", noonUtc(8)), ruleTask("monday", "PENDING", noonUtc(9))};
        // "Today" itself comes from the local clock: 09:00 on Wednesday in Tonga is still 20:00
        // UTC on Tuesday, so a UTC date for "now" would shift each filter by a day.
        TaskFilters f;
        QFETCH(QString, filter);
        f.dueDateFilter = TaskSortOptions::dueFilterFromName(filter);
        // Wednesday 4 March, 09:00 in Nuku'alofa.
        QTEST(ruleIds(TaskLists::filterTasks(tasks, f, QDateTime(QDate(2026, 3, 4), QTime(9, 0)))), "kept");
    }

    // Weeks start on Monday, so on Sunday 8 March only the rest of that day is left. Were Sunday
    // the first day of the week, "monday" would be kept too. That task is due exactly at the end
    // of the week, which again is not included.
    void weekOnASunday()
    {
        ZoneScope zone("UTC");
        const QDate sunday(2026, 3, 8);
        const QList<Task> tasks{ruleTask("sundayNight", "PENDING", QDateTime(sunday, QTime(23, 0), Qt::UTC)),
                                ruleTask("monday", "PENDING", QDateTime(sunday.addDays(1), QTime(0, 0), Qt::UTC))};
        TaskFilters f;
        f.dueDateFilter = TaskDueDateFilter::thisWeek;
        QCOMPARE(ruleIds(TaskLists::filterTasks(tasks, f, QDateTime(sunday, QTime(8, 0), Qt::UTC))), QStringList{"sundayNight"});
    }

    void criteria()
    {
        Task urgent = ruleTask("urgent", "PENDING");
        urgent.priority = QStringLiteral("URGENT");
        Task high = ruleTask("high", "pending", std::nullopt, {"a"});
        high.priority = QStringLiteral("high");
        high.assignedTo = QStringLiteral("u1");
        // None of these tasks has a due date and the due filter stays at its default, so the real
        // clock passed below has no influence on the results.
        const QList<Task> tasks{urgent, high, ruleTask("done", "DONE", std::nullopt, {"b"}), ruleTask("completed", "Completed")};
        TaskFilters f;
        // "DONE" and "COMPLETED" are one status to the filter, so choosing one finds tasks stored
        // under either, in any case.
        f.statuses = {"COMPLETED"};
        QCOMPARE(ruleIds(TaskLists::filterTasks(tasks, f, AppClock::now())), (QStringList{"done", "completed"}));
        // Starts from no criteria again. With the status left in place, the pending "high" task
        // would be dropped by it and the priority check would find nothing.
        f = {};
        f.priorities = {"HIGH"};
        QCOMPARE(ruleIds(TaskLists::filterTasks(tasks, f, AppClock::now())), QStringList{"high"});
        f = {};
        f.assigneeId = QStringLiteral("u1");
        // One shared tag is enough: the task carries "a" but not "z" and is still kept.
        f.tags = {"a", "z"};
        QCOMPARE(ruleIds(TaskLists::filterTasks(tasks, f, AppClock::now())), QStringList{"high"});
        // Here f still holds the assignee and the tags from the last step.
        QVERIFY(f.hasActiveFilters());
        QVERIFY(!TaskFilters{}.hasActiveFilters());
    }

    void sorting_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        // "b" is due on 2 January and "a" on 3 January; "c" and "d" have no date and keep their
        // input order.
        QTest::newRow("due ascending, undated last") << "dueDate" << true << QStringList{"b", "a", "c", "d"};
        // Not the ascending list read backwards, which would give d, c, a, b. Tasks that tie stay
        // in input order in both directions, so "c" remains ahead of "d".
        QTest::newRow("due descending, undated first") << "dueDate" << false << QStringList{"c", "d", "a", "b"};
        // Ascending puts the most pressing first: urgent, normal, low. The unknown "odd" goes
        // behind them all.
        QTest::newRow("priority") << "priority" << true << QStringList{"a", "c", "b", "d"};
        // The exact reverse of the input, so a sort that does nothing cannot pass.
        QTest::newRow("created") << "createdAt" << true << QStringList{"d", "c", "b", "a"};
        // Compares alpha, beta, delta, gamma. By raw characters capitals come first, and the order
        // would be b, d, a, c.
        QTest::newRow("title in lower case") << "alphabetical" << true << QStringList{"b", "a", "d", "c"};
    }
    void sorting()
    {
        const QDateTime base(QDate(2026, 1, 1), QTime(9, 0));
        Task a = ruleTask("a", "PENDING", base.addDays(2));
        a.priority = QStringLiteral("urgent");
        a.title = QStringLiteral("beta");
        a.createdAt = base.addDays(3);
        Task b = ruleTask("b", "PENDING", base.addDays(1));
        b.priority = QStringLiteral("LOW");
        b.title = QStringLiteral("Alpha");
        b.createdAt = base.addDays(2);
        Task c = ruleTask("c", "PENDING");
        c.priority = QStringLiteral("NORMAL");
        c.title = QStringLiteral("gamma");
        c.createdAt = base.addDays(1);
        Task d = ruleTask("d", "PENDING");
        d.priority = QStringLiteral("odd");
        d.title = QStringLiteral("Delta");
        d.createdAt = base;
        QFETCH(QString, option);
        QFETCH(bool, ascending);
        // The input order a, b, c, d matters, since it settles the ties between undated tasks.
        QTEST(ruleIds(TaskLists::sortTasks({a, b, c, d}, TaskSortOptions::sortFromName(option), ascending)), "order");
    }

    void tagsAndColumns()
    {
        Task aC = ruleTask("1", "PENDING", std::nullopt, {"a", "C"});
        aC.assignedToName = QStringLiteral("Jonah");
        Task bC = ruleTask("2", "DONE", std::nullopt, {"b", "C"});
        bC.assignedTo = QStringLiteral("u9");
        // Three odd cases in one task: an unknown status, which the board puts under "Not
        // started", all three tags, and a name of blanks only. The blank name counts as none, so
        // the column label falls back to "u9" and the task joins task 2, which has no name at all.
        Task ab = ruleTask("3", "weird", std::nullopt, {"a", "b", "C"});
        ab.assignedToName = QStringLiteral("  ");
        ab.assignedTo = QStringLiteral("u9");
        const QList<Task> tasks{aC, bC, ab, ruleTask("4", "cancelled")};
        // Each tag appears once, and the order is case-sensitive, so the capital "C" comes before
        // "a".
        QCOMPARE(TaskLists::availableTags(tasks), (QStringList{"C", "a", "b"}));
        auto labelsOf = [&](TaskBoardDimension d) {
            QStringList out;
            for (const auto& c : TaskLists::boardColumns(tasks, d))
                out << c.label + QLatin1Char(':') + ruleIds(c.tasks).join(QLatin1Char(','));
            return out;
        };
        // All five status columns are present even when empty, in the order of the work. The
        // grouped list puts "Stuck" first instead.
        QCOMPARE(labelsOf(TaskBoardDimension::status),
                 (QStringList{"Not started:1,3", "Working on it:", "Stuck:", "Done:2", "Cancelled:4"}));
        // A task stands in one column for each of its tags, so task 3 shows up three times and the
        // columns add up to more than the number of tasks. The column for tasks without tags comes
        // last.
        QCOMPARE(labelsOf(TaskBoardDimension::tag), (QStringList{"C:1,2,3", "a:1,3", "b:2,3", "Untagged:4"}));
        // "u9" with two tasks stands ahead of "Jonah" with one, although Jonah comes first both in
        // the alphabet and in the input. "Unassigned" closes the row.
        QCOMPARE(labelsOf(TaskBoardDimension::assignee), (QStringList{"u9:2,3", "Jonah:1", "Unassigned:4"}));
        QCOMPARE(TaskLists::boardColumns({}, TaskBoardDimension::status).size(), 5);
    }

    void historySentences_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("sentence");
        // Blanks around the name are trimmed, and the change type is read in upper or lower case.
        QTest::newRow("created") << R"({"changeType": "TASK_CREATED", "userName": " Ana "})"
                                 << "Ana created this";
        QTest::newRow("status object")
            << R"({"changeType": "STATUS_UPDATED", "userName": "  Ana ", "newValue": {"status": "IN_PROGRESS"}})"
            << "Ana changed the status to 'Working on it'";
        // The new status may come as bare text instead of an object, and under a second change
        // type. Without a user name the sentence starts with "Someone".
        QTest::newRow("status bare text") << R"({"changeType": "status_changed", "newValue": "BLOCKED"})"
                                          << "Someone changed the status to 'Stuck'";
        // A name of blanks only counts as missing, and a null value shortens the sentence instead
        // of leaving empty quotes.
        QTest::newRow("status none") << R"({"changeType": "status_changed", "userName": " ", "newValue": null})"
                                     << "Someone changed the status";
        QTest::newRow("note") << R"({"changeType": "progress_note", "userName": "Jo"})"
                              << "Jo added a note";
        QTest::newRow("file added") << R"({"changeType": "attachment_added", "userName": "Jo"})"
                                    << "Jo added a file";
        QTest::newRow("file removed") << R"({"changeType": "attachment_removed", "userName": "Jo"})"
                                      << "Jo removed a file";
        // Which sides are present picks the wording: both names give "reassigned", only the new
        // one "assigned", only the old one "unassigned" with the name, and neither "unassigned
        // this".
        QTest::newRow("reassigned")
            << R"({"changeType": "assignee_changed", "userName": "Jo", "oldValue": {"name": "Ana"}, "newValue": {"name": "Bo"}})"
            << "Jo reassigned this from Ana to Bo";
        QTest::newRow("assigned") << R"({"changeType": "assignee_changed", "userName": "Jo", "newValue": {"name": "Bo"}})"
                                  << "Jo assigned this to Bo";
        QTest::newRow("unassigned someone")
            << R"({"changeType": "assignee_changed", "userName": "Jo", "oldValue": {"name": "Ana"}})"
            << "Jo unassigned Ana";
        QTest::newRow("unassigned") << R"({"changeType": "assignee_changed", "userName": "Jo"})"
                                    << "Jo unassigned this";
        QTest::newRow("deadline set from bare date")
            << R"({"changeType": "due_date_changed", "userName": "Jo", "newValue": {"dueDate": "2026-03-20"}})"
            << "Jo set the deadline to 20 Mar";
        QTest::newRow("deadline set, bare date text")
            << R"({"changeType": "due_date_changed", "userName": "Jo", "newValue": "2026-03-20"})"
            << "Jo set the deadline to 20 Mar";
        // An old date turns "set" into "moved", and only the new date is named. Timestamps are
        // accepted with and without milliseconds.
        QTest::newRow("deadline moved")
            << R"({"changeType": "due_date_changed", "userName": "Jo", "oldValue": {"dueDate": "2026-03-20T12:00:00Z"}, "newValue": {"dueDate": "2026-03-22T12:00:00.000Z"}})"
            << "Jo moved the deadline to 22 Mar";
        QTest::newRow("deadline cleared")
            << R"({"changeType": "due_date_changed", "userName": "Jo", "oldValue": {"dueDate": "2026-03-20"}, "newValue": null})"
            << "Jo cleared the deadline";
        // A change type without wording of its own still gives a readable sentence.
        QTest::newRow("other") << R"({"changeType": "priority_changed", "userName": "Jo"})"
                               << "Jo updated this";
    }
    void historySentences()
    {
        QFETCH(QString, json);
        // Lies in the same year as the deadlines in the rows, whose expected texts carry no year.
        const QDateTime now(QDate(2026, 1, 10), QTime(12, 0));
        // The UTF-8 bytes are a temporary that lives to the end of this expression, which is long
        // enough because the JSON is parsed within it.
        QTEST(TaskDetailTexts::historySentence(ruleEntry(json.toUtf8().constData()), now), "sentence");
    }

    void assigneeLabel_data()
    {
        QTest::addColumn<QString>("assignedTo");
        QTest::addColumn<QString>("carried");
        QTest::addColumn<bool>("actingForLeader");
        QTest::addColumn<QString>("label");
        // A task without an assignee belongs to the user on their own account, but to nobody yet
        // when a member is acting for a leader.
        QTest::newRow("none") << ""
                              << "" << false << "Yourself";
        QTest::newRow("none, a member acting for a leader") << ""
                                                            << "" << true << "Unassigned";
        // The user's own id wins over the name the task carries, whichever account they act for.
        QTest::newRow("self") << "me"
                              << "Me Myself" << false << "Yourself";
        QTest::newRow("self, a member acting for a leader") << "me"
                                                            << "Me Myself" << true << "Yourself";
        // The carried name, trimmed, wins over the member list, where "u1" is called Ana. The rows
        // below go on down the line: the member's name, then the email when that name is empty,
        // then a plain "Assigned" for an id the list does not hold.
        QTest::newRow("carried name") << "u1"
                                      << " Bo " << false << "Bo";
        QTest::newRow("member name") << "u1"
                                     << "" << true << "Ana";
        QTest::newRow("member email") << "u2"
                                      << "" << false << "cy@example.org";
        QTest::newRow("unknown") << "u3"
                                 << "" << false << "Assigned";
    }
    void assigneeLabel()
    {
        QFETCH(QString, assignedTo);
        QFETCH(QString, carried);
        QFETCH(bool, actingForLeader);
        Task t;
        // An empty column leaves the field unset, so the "none" rows try a task that was never
        // given an assignee.
        if (!assignedTo.isEmpty())
            t.assignedTo = assignedTo;
        if (!carried.isEmpty())
            t.assignedToName = carried;
        const QList<TaskMemberRef> members{{"u1", "Ana", "ana@example.org"}, {"u2", "", "cy@example.org"}};
        QTEST(TaskDetailTexts::assigneeLabel(t, QStringLiteral("me"), members, actingForLeader), "label");
    }

    void dependencyCandidates()
    {
        // A task cannot wait on itself, on its own steps, or on what it already waits for, so "t",
        // "step" and "w" drop out. A task it blocks ("b") and a finished one ("x") stay on offer;
        // whether a link would close a circle is checked by the service when it is added.
        Task self = ruleTask("t", "PENDING");
        self.childTasks = {ruleTask("step", "PENDING")};
        TaskRef waited;
        waited.id = QStringLiteral("w");
        self.dependsOn = {waited};
        TaskRef blocked;
        blocked.id = QStringLiteral("b");
        self.blocking = {blocked};
        const QList<Task> all{ruleTask("t", "PENDING"), ruleTask("step", "PENDING"), ruleTask("w", "PENDING"),
                              ruleTask("b", "PENDING"), ruleTask("x", "DONE")};
        QCOMPARE(ruleIds(TaskDetailTexts::dependencyCandidates(self, all)), (QStringList{"b", "x"}));
        QVERIFY(TaskDetailTexts::dependencyCandidates(self, {ruleTask("t", "PENDING"), ruleTask("w", "PENDING")}).isEmpty());
    }

    void filterSheet()
    {
        // One sheet is carried through the whole test, so each step builds on the state the
        // previous one left behind.
        TaskFilterSheetModel sheet;
        sheet.reset({{"sort", "dueDate"}, {"ascending", false}, {"dueDate", "all"}});
        QVERIFY(!sheet.showClearAll());  // the direction alone does not count
        // Choosing the sort that is already active flips its direction, here from descending to
        // ascending.
        sheet.chooseSort(QStringLiteral("dueDate"));
        QVERIFY(sheet.state().value("ascending").toBool());
        sheet.chooseSort(QStringLiteral("priority"));
        QVERIFY(sheet.showClearAll());
        QCOMPARE(sheet.state().value("sort").toString(), QStringLiteral("priority"));
        // Also puts the sort back, since "priority" alone was enough to make the button show.
        sheet.clearAll();
        QVERIFY(!sheet.showClearAll());
        sheet.toggleStatus(QStringLiteral("BLOCKED"));
        QVERIFY(sheet.showClearAll());
        // A second toggle takes the status out again and leaves no trace that would keep the
        // button visible.
        sheet.toggleStatus(QStringLiteral("BLOCKED"));
        QVERIFY(!sheet.showClearAll());

        QVariantList members;
        // Gives "Sam 0" to "Sam 2" and "Member 3" to "Member 13". The shared email contains no
        // "sam", so the search below can match by name only.
        for (int i = 0; i < 14; ++i)
            members << QVariantMap{{"id", QStringLiteral("u%1").arg(i)},
                                   {"name", i < 3 ? QStringLiteral("Sam %1").arg(i) : QStringLiteral("Member %1").arg(i)},
                                   {"email", "m@x"}};
        sheet.setMembers(members);
        // At most ten rows are listed, and the text counts the rest: 14 - 10 = 4. With three
        // matches nothing is hidden and the text is empty.
        QCOMPARE(sheet.memberRows().size(), 10);
        QCOMPARE(sheet.moreMembersText(), QStringLiteral("4 more members..."));
        sheet.setAssigneeQuery(QStringLiteral("SAM"));
        QCOMPARE(sheet.memberRows().size(), 3);
        QCOMPARE(sheet.moreMembersText(), QString());
        // Enter in the search takes the first match; with nothing matched or typed it keeps
        // what was chosen.
        sheet.chooseFirstMatch();
        QCOMPARE(sheet.state().value("assigneeId").toString(), QStringLiteral("u0"));
        sheet.setAssigneeQuery(QStringLiteral("nobody"));
        sheet.chooseFirstMatch();
        QCOMPARE(sheet.state().value("assigneeId").toString(), QStringLiteral("u0"));
        sheet.setAssigneeQuery(QStringLiteral("  "));
        sheet.chooseFirstMatch();
        QCOMPARE(sheet.state().value("assigneeId").toString(), QStringLiteral("u0"));
        sheet.setAssigneeQuery(QStringLiteral("SAM"));
        // Picking a row directly replaces the earlier choice, and an empty id clears it.
        sheet.chooseAssignee(QStringLiteral("u1"));
        QCOMPARE(sheet.state().value("assigneeId").toString(), QStringLiteral("u1"));
        sheet.chooseAssignee(QString());
        QCOMPARE(sheet.state().value("assigneeId").toString(), QString());
    }

    void pageSnapshot()
    {
        // The page is never started, so it has read no tasks and its snapshot describes the empty
        // state.
        TasksPageViewModel page;
        // value(0) gives a default module when the list is empty, so a missing module fails the
        // comparison instead of reading out of range.
        QCOMPARE(page.screenSnapshot().modules.value(0).moduleId, QStringLiteral("tasks.empty"));
        QCOMPARE(page.screenSnapshot().modules.value(0).summary, std::optional<QString>(QStringLiteral("No tasks yet.")));
    }
};

// The .moc include after it is needed because a Q_OBJECT class is declared in this .cpp and not in
// a header.
APP_TEST_CLASS(TaskRulesTest)
#include "test_task_rules.moc"
