// Reading tasks from the wire, and the texts and colours every task view draws a task with.
#include "models/strict_json.h"
#include "models/task/task.h"
#include "clock_scope.h"
#include "test_main.h"
#include "core/task_visuals.h"
#include "zone_scope.h"
#include "utils/app_clock.h"

namespace {
// ordered_json keeps keys in the order they were inserted, which serialisesInOrder() relies on.
// Malformed text makes parse() throw, so a mistyped fixture can't pass for an empty object.
ordered_json js(const char* text) { return ordered_json::parse(text); }
// Only ModelParseError counts as a refusal. An exception of another type passes through and fails
// the test, so a crash in the reader isn't mistaken for a record rightly refused.
bool readable(const char* text)
{
    try {
        Task::fromJson(js(text));
        return true;
    } catch (const ModelParseError&) {
        return false;
    }
}
// With no time spec given, Qt treats the value as local time and works out its instant from the
// zone in force. The same call can therefore mean different instants before and after a ZoneScope.
QDateTime local(int y, int m, int d, int h = 12, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
}  // namespace

// Qt Test pairs the slots by name: x_data() fills a table, then x() runs once for each row and
// fetches its columns. The type streamed into a row must be the type its column was declared with.
class TaskModelTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsOfABareObject()
    {
        // The lower bound is taken before the read and a second early, so dates stamped during the
        // read can't fall below it, even if they were cut to whole seconds.
        const QDateTime before = AppClock::now().addSecs(-1);
        // The id arrives as a number and must come out as the text "42". Everything else is
        // absent, so the checks below see nothing but the reader's defaults.
        const Task t = Task::fromJson(js(R"({"id": 42})"));
        QCOMPARE(t.id, QStringLiteral("42"));
        QCOMPARE(t.title, QString());
        QCOMPARE(t.status, QStringLiteral("PENDING"));
        QCOMPARE(t.priority, QStringLiteral("MEDIUM"));
        QCOMPARE(t.recordStatus, QStringLiteral("ACTIVE"));
        QVERIFY(t.assignedBy.isEmpty() && t.ownerId.isEmpty());
        QCOMPARE(t.depth, 0);
        QCOMPARE(t.childCount, 0);
        QVERIFY(t.tags.isEmpty() && t.attachments.isEmpty() && t.childTasks.isEmpty() && t.dependsOn.isEmpty() &&
                t.blocking.isEmpty());
        // No history and an empty history are different states: here the optional holds nothing,
        // while "history": [] in leniency_data() gives a list of size 0.
        QVERIFY(!t.history.has_value());
        QVERIFY(t.createdAt >= before && t.updatedAt >= before);
    }

    // Either date missing is the time of reading; the one given is kept.
    void oneDateMissing_data()
    {
        // The column is a QByteArray, so each row wraps its literal explicitly: Qt Test turns a
        // bare const char* into a QString, which would not match the column.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("createdGiven");
        QTest::newRow("created only") << QByteArray(R"({"id": "a", "createdAt": "2026-01-01T09:00:00.000Z"})") << true;
        QTest::newRow("updated only") << QByteArray(R"({"id": "a", "updatedAt": "2026-01-01T09:00:00.000Z"})") << false;
    }
    void oneDateMissing()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, createdGiven);
        const QDateTime now(QDate(2026, 6, 1), QTime(8, 0), Qt::UTC);
        // The clock must be moved before the read, because the reader stamps the missing date from
        // AppClock. With the clock at June, a fallback can't be confused with the January date in
        // the record.
        ClockScope clock(now);
        const Task t = Task::fromJson(js(json.constData()));
        // The moved clock runs on: the time of reading lies between the move and the read's end.
        const QDateTime after = AppClock::now();
        const QDateTime given(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        // This picks the date the record did not carry: for "created only" that is updatedAt, and
        // the given createdAt is compared with 09:00 UTC on the next line.
        const QDateTime missing = createdGiven ? t.updatedAt : t.createdAt;
        // Comparing milliseconds since the epoch tests the instant alone, whatever time spec the
        // reader gave the date.
        QCOMPARE((createdGiven ? t.createdAt : t.updatedAt).toMSecsSinceEpoch(), given.toMSecsSinceEpoch());
        QVERIFY2(missing >= now && missing <= after, qPrintable(missing.toString(Qt::ISODateWithMs)));
    }

    // Wrongly typed numbers and lists fall back or are filtered instead of refusing the record;
    // unreadable_data() holds the cases that do refuse it. None of these rows has an id, so a
    // missing id is tolerated too.
    void leniency_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("depth");
        QTest::addColumn<qint64>("childCount");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<int>("history");  // -1: none
        // The LL suffix matters: the columns are qint64, and a plain 3 would be stored as an int
        // and not match them.
        QTest::newRow("depth text") << R"({"depth": "3"})" << 3LL << 0LL << QStringList() << -1;
        // A real number is cut, not rounded, so 2.9 gives 2. A boolean is not taken as a number,
        // so true gives 0 and not 1.
        QTest::newRow("depth real truncated") << R"({"depth": 2.9, "childCount": true})" << 2LL << 0LL << QStringList() << -1;
        // Text counts as a number only if it reads as one: "2" gives 2, while "deep" falls back to
        // 0.
        QTest::newRow("depth no number") << R"({"depth": "deep", "childCount": "2"})" << 0LL << 2LL << QStringList() << -1;
        // Only non-empty texts survive as tags: of "a", "", 5, null and "b", two remain, in their
        // order. The empty history list is kept as a list, hence 0 and not -1.
        QTest::newRow("tags mixed") << R"({"tags": ["a", "", 5, null, "b"], "history": []})" << 0LL << 0LL
                                    << QStringList{"a", "b"} << 0;
        // A lone text is not promoted to a list of one tag, and an object in place of the history
        // list reads as no history at all.
        QTest::newRow("tags single text") << R"({"tags": "a", "history": {"x": 1}})" << 0LL << 0LL << QStringList() << -1;
        // The entry that is not an object is skipped and the other kept, so two entries give a
        // history of 1.
        QTest::newRow("history with a number")
            << R"({"history": [3, {"changeType": "created"}]})" << 0LL << 0LL << QStringList() << 1;
    }
    void leniency()
    {
        QFETCH(QString, json);
        const Task t = Task::fromJson(ordered_json::parse(json.toStdString()));
        QTEST(t.depth, "depth");
        QTEST(t.childCount, "childCount");
        QTEST(t.tags, "tags");
        QFETCH(int, history);
        // Folding the optional into an int lets one column tell the states apart: -1 is no list, 0
        // an empty one.
        QCOMPARE(t.history ? int(t.history->size()) : -1, history);
    }

    // These rows mark where leniency ends. A text field of the wrong type, or a date that can't be
    // read, refuses the record, while null is taken as if the field were not there.
    void unreadable_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("title number") << R"({"title": 5})" << false;
        QTest::newRow("status list") << R"({"status": []})" << false;
        QTest::newRow("assignedTo number") << R"({"assignedTo": 7})" << false;
        QTest::newRow("due word") << R"({"dueDate": "soon"})" << false;
        // A bad value deep inside refuses the whole task. An object in the history must be
        // readable, unlike the bare number in leniency_data(), which is merely skipped.
        QTest::newRow("history date bad") << R"({"history": [{"createdAt": "x"}]})" << false;
        QTest::newRow("note date bad") << R"({"lastProgressNote": {"createdAt": "x"}})" << false;
        // Child tasks are held to the same rule as their parent: one child with an unreadable
        // title refuses the parent as well.
        QTest::newRow("child title bad") << R"({"childTasks": [{"title": false}]})" << false;
        // A dependency entry is read more loosely than a task: the same "soon" that refuses a
        // task's own due date is passed over here. refsAndAttachments() checks that the date then
        // stays empty.
        QTest::newRow("ref due word is fine") << R"({"dependsOn": [{"id": 1, "dueDate": "soon"}]})" << true;
        QTest::newRow("null fields count as absent") << R"({"title": null, "description": null, "dueDate": null})" << true;
    }
    void unreadable()
    {
        QFETCH(QString, json);
        QFETCH(bool, ok);
        // The temporary QByteArray lives until the end of the full expression, so the pointer
        // stays valid for the whole call to readable().
        QCOMPARE(readable(json.toUtf8().constData()), ok);
    }

    void refsAndAttachments()
    {
        // Neighbouring raw literals join into one text, so this is a single JSON object split for
        // width. The trailing 7 in the attachments is deliberate: it must be dropped.
        const Task t = Task::fromJson(
            js(R"({"dependsOn": [{"dependencyId": 9, "id": 3, "dueDate": "soon", "completionPercent": 40.7}],)"
               R"("attachments": [{"id": "a1", "url": "http://x/p", "fileName": "p.pdf", "fileType": "poster"},)"
               R"({"id": "a2", "fileType": "video"}, {"id": "a3"}, 7]})"));
        QCOMPARE(t.dependsOn.size(), 1);
        // The entry carries both "dependencyId": 9 and "id": 3. The first must win, and its number
        // becomes text.
        QCOMPARE(t.dependsOn[0].dependencyId, QStringLiteral("9"));
        QCOMPARE(t.dependsOn[0].status, QStringLiteral("PENDING"));
        QVERIFY(!t.dependsOn[0].dueDate);
        // The percentage is cut like the depth: 40.7 gives 40, where rounding would give 41.
        QCOMPARE(t.dependsOn[0].completionPercent, std::optional<qint64>(40));
        // Four entries came in and three remain, because the bare 7 is no attachment. The ones
        // without a file name or url are kept.
        QCOMPARE(t.attachments.size(), 3);
        // An unknown file type, here "poster", falls back to DOCUMENT, and so does the missing one
        // of the third attachment.
        QCOMPARE(t.attachments[0].fileType, AttachmentFileType::DOCUMENT);
        QCOMPARE(t.attachments[1].fileType, AttachmentFileType::VIDEO);
        QCOMPARE(t.attachments[2].fileType, AttachmentFileType::DOCUMENT);
    }

    // A task's status is read once, where the task is read: what it means among the five in any
    // letter case ("DONE" is done, any other text not started and no choice of the five), and
    // the text as it came, which is what goes back.
    void statusReadOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("key");
        QTest::newRow("pending") << "pending" << int(TaskStatus::pending) << true << "PENDING";
        QTest::newRow("in progress mixed") << "In_Progress" << int(TaskStatus::inProgress) << true << "IN_PROGRESS";
        QTest::newRow("blocked") << "BLOCKED" << int(TaskStatus::blocked) << true << "BLOCKED";
        // "Done" is a second spelling of completed: kind and key become those of COMPLETED, while
        // text() still returns "Done".
        QTest::newRow("done") << "Done" << int(TaskStatus::completed) << true << "COMPLETED";
        QTest::newRow("cancelled") << "cancelled" << int(TaskStatus::cancelled) << true << "CANCELLED";
        // An unknown text takes the kind and key of pending, so those two can't tell it from a
        // real PENDING. Only isKnown() and text() can.
        QTest::newRow("outside the five") << "ON_HOLD" << int(TaskStatus::pending) << false << "PENDING";
        QTest::newRow("todo") << "TODO" << int(TaskStatus::pending) << false << "PENDING";
        QTest::newRow("empty") << "" << int(TaskStatus::pending) << false << "PENDING";
    }
    void statusReadOnce()
    {
        QFETCH(QString, text);
        // An initializer list whose elements are all pairs starting with a text becomes a JSON
        // object, so this builds {"status": text}.
        const Task t = Task::fromJson(ordered_json{{"status", text.toStdString()}});
        QTEST(int(t.status.kind()), "kind");
        QTEST(t.status.isKnown(), "known");
        QTEST(t.status.key(), "key");
        QCOMPARE(t.status.text(), text);
        // Writing must use the text as it came. Were the key written instead, "ON_HOLD" would go
        // back as "PENDING" and overwrite a status this program doesn't know.
        QCOMPARE(QString::fromStdString(t.toJson()["status"].get<std::string>()), text);
        // Choosing a status changes nothing only when both name the same one of the five.
        QFETCH(bool, known);
        // The key is turned back into a status and compared. "Done" has the key COMPLETED, so they
        // match; "ON_HOLD" has the key PENDING, yet it must not match, so picking "Not started"
        // there still counts as a change.
        QCOMPARE(t.status.sameChoiceAs(TaskStatus(t.status.key())), known);
    }

    void statusLabelsAndTones_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::newRow("pending") << "pending"
                                 << "Not started" << int(TaskStatusTone::secondary);
        QTest::newRow("in progress mixed") << "In_Progress"
                                           << "Working on it" << int(TaskStatusTone::blue);
        QTest::newRow("blocked") << "BLOCKED"
                                 << "Stuck" << int(TaskStatusTone::red);
        QTest::newRow("completed") << "completed"
                                   << "Done" << int(TaskStatusTone::green);
        QTest::newRow("done") << "done"
                              << "Done" << int(TaskStatusTone::green);
        QTest::newRow("cancelled") << "Cancelled"
                                   << "Cancelled" << int(TaskStatusTone::tertiary);
        // A text outside the five keeps its own words: underscores become spaces and each word
        // gets one capital, so "in_review" reads "In Review". The tone is the same as for not
        // started.
        QTest::newRow("in review") << "in_review"
                                   << "In Review" << int(TaskStatusTone::secondary);
        QTest::newRow("some new state") << "some_new_state"
                                        << "Some New State" << int(TaskStatusTone::secondary);
        QTest::newRow("empty") << ""
                               << "" << int(TaskStatusTone::secondary);
        // The two underscores leave an empty word between them, so the label has two spaces, and
        // "ON" is lowered to "On".
        QTest::newRow("double underscore keeps an empty word") << "ON__HOLD"
                                                               << "On  Hold" << int(TaskStatusTone::secondary);
    }
    void statusLabelsAndTones()
    {
        QFETCH(QString, status);
        QTEST(formatTaskStatus(status), "label");
        QTEST(int(taskStatusTone(status)), "tone");
    }

    // The due text and the overdue mark, in zones east and west of UTC and across a change of
    // clocks (Los Angeles moved to summer time on 8 March 2026).
    void dueTexts_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("overdue");
        // This noon is built in the machine's zone, so only its date and time of day carry over to
        // the test, which rebuilds it in the row's zone.
        const QDateTime noon = local(2026, 3, 7);
        QTest::newRow("utc today noon") << QByteArray("UTC") << noon << "2026-03-07T12:00:00.000Z"
                                        << "Today" << false;
        // Overdue goes by the day and not by the hour: a due time on the day before is late, while
        // rows due today are not.
        QTest::newRow("utc yesterday evening") << QByteArray("UTC") << noon << "2026-03-06T21:30:00Z"
                                               << "Yesterday" << true;
        QTest::newRow("utc tomorrow") << QByteArray("UTC") << noon << "2026-03-08T12:00:00Z"
                                      << "Tomorrow" << false;
        // Beyond tomorrow the text is a day and month: 7 March plus 24 days is 31 March, and 16
        // more make 16 April.
        QTest::newRow("utc 40 days") << QByteArray("UTC") << noon << "2026-04-16T12:00:00Z"
                                     << "16 Apr" << false;
        // A noon-UTC due date keeps its written day in a zone 13 hours ahead, where it is
        // already 01:00 the next day.
        QTest::newRow("utc+13 written day") << QByteArray("Pacific/Tongatapu") << local(2026, 3, 7, 9)
                                            << "2026-03-07T12:00:00.000Z"
                                            << "Today" << false;
        // In this zone the due instant is 01:00 on 7 March, the same local day as now. The written
        // day, 6 March, must decide, hence "Yesterday" and overdue.
        QTest::newRow("utc+13 yesterday is overdue")
            << QByteArray("Pacific/Tongatapu") << local(2026, 3, 7, 9) << "2026-03-06T12:00:00.000Z"
            << "Yesterday" << true;
        // The due instant is 01:00 on 9 March here, two local days after the 7th. By its written
        // day, the 8th, it is one day ahead.
        QTest::newRow("utc+13 late evening")
            << QByteArray("Pacific/Tongatapu") << local(2026, 3, 7, 23) << "2026-03-08T12:00:00.000Z"
            << "Tomorrow" << false;
        // 8 March has only 23 hours here. Counting hours from midnight to midnight and dividing by
        // 24 would give 0 days, so days must be counted by date.
        QTest::newRow("la across spring forward")
            << QByteArray("America/Los_Angeles") << local(2026, 3, 8, 0, 30) << "2026-03-09T12:00:00.000Z"
            << "Tomorrow" << false;
        // From the start of 7 March to the start of 9 March is 47 hours. Whole days of 24 hours
        // would give 1 and "Tomorrow"; by date it is 2, so the date is shown.
        QTest::newRow("la day before change")
            << QByteArray("America/Los_Angeles") << local(2026, 3, 7, 23) << "2026-03-09T12:00:00.000Z"
            << "9 Mar" << false;
        // A text without a zone is local time. It lies 15 hours back, less than a full day, but on
        // the previous date, so it is overdue.
        QTest::newRow("la yesterday across change")
            << QByteArray("America/Los_Angeles") << local(2026, 3, 9, 1) << "2026-03-08T10:00:00"
            << "Yesterday" << true;
        // Clocks go back on this day, which lasts 25 hours. The due time passed 23.5 hours ago,
        // but the date is still the same, so it isn't overdue yet.
        QTest::newRow("la local due today not overdue")
            << QByteArray("America/Los_Angeles") << local(2026, 11, 1, 23) << "2026-11-01T00:30:00"
            << "Today" << false;
    }
    void dueTexts()
    {
        QFETCH(QByteArray, zone);
        // The zone has to be set before any local time is built or the due date read, and it must
        // last until both checks are done.
        ZoneScope scope(zone.constData());
        QFETCH(QDateTime, now);
        QFETCH(QString, due);
        // The fixture's local times were built under the machine's zone: rebuild them in this one.
        const QDateTime nowHere(now.date(), now.time());
        Task t = Task::fromJson(ordered_json{{"dueDate", due.toStdString()}});
        // The formatter returns an optional. "-" stands for no text, so a missing result shows up
        // as a mismatch and isn't taken for an empty one.
        QTEST(formatTaskDueDate(t.dueDate, nowHere).value_or(QStringLiteral("-")), "text");
        QTEST(isTaskOverdue(t, nowHere), "overdue");
    }

    // The same past date is late only for work not started or in progress. A blocked task isn't
    // marked although it is unfinished, and "DONE" is treated like completed.
    void overdueByStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("overdue");
        QTest::newRow("pending") << "pending" << true;
        QTest::newRow("working") << "IN_PROGRESS" << true;
        QTest::newRow("blocked") << "blocked" << false;
        QTest::newRow("completed") << "Completed" << false;
        QTest::newRow("done") << "DONE" << false;
        QTest::newRow("cancelled") << "CANCELLED" << false;
    }
    void overdueByStatus()
    {
        QFETCH(QString, status);
        Task t;
        t.status = status;
        // Two days back puts the date before today at whatever time of day the test runs.
        t.dueDate = AppClock::now().addDays(-2);
        QTEST(isTaskOverdue(t), "overdue");
        // Without a due date no status can make a task overdue; this check runs for each row.
        t.dueDate.reset();
        QVERIFY(!isTaskOverdue(t));
    }

    void tagColours_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("colour");
        QTest::newRow("empty") << ""
                               << "#d97548";
        // Letter case counts: "A" shares the colour of the empty tag, while "a" has another. These
        // values pin the rule, so a change to it recolours tags people already know.
        QTest::newRow("A") << "A"
                           << "#d97548";
        QTest::newRow("a") << "a"
                           << "#e53e3e";
        // The escape keeps the letter the same whatever encoding the compiler assumes for this
        // source.
        QTest::newRow("café") << QStringLiteral("caf\u00E9") << "#e53e3e";
        QTest::newRow("emoji, two code units") << QStringLiteral("\U0001F600") << "#ec4899";
    }
    void tagColours()
    {
        QFETCH(QString, tag);
        QTEST(TaskVisualRules::tagColor(tag).name(), "colour");
    }

    void serialisesInOrder()
    {
        Task t = Task::fromJson(js(R"({"id": "t1", "title": "T", "dueDate": "2025-03-05T12:00:00.000Z", "tags": ["x"]})"));
        const ordered_json j = t.toJson();
        // The key order is part of what is tested, which is why the result stays an ordered_json:
        // a plain json object would sort its keys.
        QCOMPARE(j.begin().key(), std::string("id"));
        QCOMPARE(j["dueDate"].get<std::string>(), std::string("2025-03-05T12:00:00.000Z"));
        // Absent values are written in two ways: a missing description goes out as null, but
        // history and dependsOn are left out when the record never had them.
        QVERIFY(j["description"].is_null());
        QVERIFY(!j.contains("history") && !j.contains("dependsOn"));
        QCOMPARE(Task::fromJson(j).tags, QStringList{"x"});
        // copyWith() returns a new task with the given status and child count, and carries over
        // the rest, as the title shows.
        const Task c = t.copyWith(QStringLiteral("COMPLETED"), 3);
        QCOMPARE(c.status, QStringLiteral("COMPLETED"));
        QCOMPARE(c.childCount, 3);
        QCOMPARE(c.title, t.title);
    }

    // The service's own date form is read without the general ISO reader; every text, of that
    // form or near it, reads as the general reader reads it: the same instant in the same time
    // spec, or a refused record. Read in a zone far from UTC, so a date taken for local time shows.
    void datesReadAsTheGeneralReaderReadsThem_data()
    {
        QTest::addColumn<QString>("text");
        // Most rows are one step away from the service's form: an impossible day, month or hour, a
        // comma, a lower-case z, a stray space, a missing digit. Each must end as the general
        // reader has it, accepted or refused.
        for (const char* text : {"2026-01-02T09:00:00.000Z",
                                 "2026-01-02T09:00:00Z",
                                 "2024-02-29T23:59:59.999Z",
                                 "1970-01-01T00:00:00.000Z",
                                 "2026-12-31T00:00:00.001Z",
                                 "2023-02-29T12:00:00.000Z",
                                 "2026-13-01T12:00:00.000Z",
                                 "2026-04-31T12:00:00.000Z",
                                 "2026-01-02T24:00:00.000Z",
                                 "2026-01-02T23:60:00.000Z",
                                 "2026-01-02T09:00:60.000Z",
                                 "2026-01-02T09:00:00.5Z",
                                 "2026-01-02T09:00:00,000Z",
                                 "2026-01-02 09:00:00.000Z",
                                 "2026-01-02T09:00:00.000z",
                                 "2026-01-02T09:00:00.000",
                                 "2026-01-02T09:00:00.000+02:00",
                                 "2026-01-02T09:00:00.000-0530",
                                 " 2026-01-02T09:00:00.000Z",
                                 "2026-01-02T09:00:00.000Z ",
                                 "+026-01-02T09:00:00.000Z",
                                 "2026-1-02T09:00:00.000Z",
                                 "2026-01-02T9:00:00.000Z",
                                 "0000-01-01T00:00:00.000Z",
                                 "2026-01-02",
                                 "2026-01-02T09:00Z",
                                 "2026-00-10T09:00:00.000Z"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void datesReadAsTheGeneralReaderReadsThem()
    {
        QFETCH(QString, text);
        // This zone is 14 hours ahead of UTC, so a Z time wrongly taken as local would move by 14
        // hours and fail the comparison of instants.
        ZoneScope zone("Pacific/Kiritimati");
        // This result is the yardstick. The rows carry no expected value, so a text both readers
        // refuse is as good a case as one both accept.
        const std::optional<QDateTime> general = Json::parseDateTime(text);
        // The three dates are tried in turn, since each is a field of its own and could be read by
        // a different path.
        for (const char* key : {"dueDate", "createdAt", "updatedAt"}) {
            const ordered_json row{{"id", "a"}, {key, text.toStdString()}};
            // Stays empty when the record is refused. For the created and updated dates, a bad
            // text quietly replaced by the time of reading would fill it and fail the comparison
            // with the general reader.
            std::optional<QDateTime> read;
            try {
                const Task t = Task::fromJson(row);
                read = QLatin1String(key) == QLatin1String("dueDate")     ? t.dueDate
                       : QLatin1String(key) == QLatin1String("createdAt") ? std::optional<QDateTime>(t.createdAt)
                                                                          : std::optional<QDateTime>(t.updatedAt);
            } catch (const ModelParseError&) {
            }
            QCOMPARE(bool(read), bool(general));
            if (!general)
                continue;
            QCOMPARE(read->toMSecsSinceEpoch(), general->toMSecsSinceEpoch());
            // Two dates can name the same instant and still differ in time spec, and then print or
            // convert differently, so the spec is checked as well.
            QCOMPARE(read->timeSpec(), general->timeSpec());
            QCOMPARE(read->toString(Qt::ISODateWithMs), general->toString(Qt::ISODateWithMs));
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc must be included here,
// after the class, or its meta-object code would not be linked.
APP_TEST_CLASS(TaskModelTest)
#include "test_task_model.moc"
