// The records of check-ins and follow-up plans as the wire gives them, the schedule's words, and
// the texts the pages make of them: tables of cases, each a small piece of wire JSON.
#include "models/routine/routine.h"
#include "models/sequence/sequence.h"
#include "pages/routines/routines_view_model.h"
#include "pages/sequences/follow_up_plan_detail_view_model.h"
#include "pages/sequences/follow_up_plans_view_model.h"
#include "services/routines_service.h"
#include "test_main.h"
#include "core/cadence_label.h"

#include <QtTest/QtTest>

namespace {
// Parses inline literals for the tests that need no data table. Malformed text throws here, before
// any record code runs.
ordered_json j(const char* text) { return ordered_json::parse(text); }
std::optional<QString> optText(const QString& s) { return s == QLatin1String("<none>") ? std::nullopt : std::optional(s); }
// The smallest qint64 stands for "no number", which leaves 0 and negative intervals free to be
// passed on as real values.
std::optional<qint64> optNumber(qint64 n) { return n == LLONG_MIN ? std::nullopt : std::optional(n); }
// Must stay equal to the value optNumber() tests for, or the rows with no interval would pass a
// huge negative number instead.
const qint64 none = LLONG_MIN;
}  // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data", so the two
// names must change together. In a row, the order and types of the << values must match the
// addColumn calls, and QFETCH finds a column by its exact name and type. Text literals are stored
// as QString, so they fit QString columns.
class RoutineRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void cadence_data()
    {
        QTest::addColumn<QString>("cron");
        // The column is qint64, so a plain int literal in a row would fail the type check; hence
        // the qint64(...) casts.
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<QString>("label");
        // Must be the same text that optText() turns into nullopt.
        const QString no = QStringLiteral("<none>");
        QTest::newRow("daily") << "0 9 * * *" << none << "Every day at 9:00 AM";
        QTest::newRow("weekdays numeric") << "30 7 * * 1-5" << none << "Weekdays at 7:30 AM";
        // A "?" for the day of month counts like "*", and day names work in lower case, so this
        // row expects the same label as the numeric 1-5.
        QTest::newRow("weekdays words, ?") << "30 7 ? * mon-fri" << none << "Weekdays at 7:30 AM";
        QTest::newRow("friday") << "0 17 * * fri" << none << "Every Friday at 5:00 PM";
        // Sunday has two numbers in cron, 0 and 7, and both must give the same label.
        QTest::newRow("sunday 0") << "0 8 * * 0" << none << "Every Sunday at 8:00 AM";
        QTest::newRow("sunday 7") << "0 8 * * 7" << none << "Every Sunday at 8:00 AM";
        // From here to the full day name, each schedule is one the label has no words for. A fixed
        // day or month, a step, a sixth field, a list of days or a range other than Monday to
        // Friday must give the general text rather than a partly true one.
        QTest::newRow("day of month") << "0 9 1 * *" << none << "On a custom schedule";
        QTest::newRow("step") << "*/15 * * * *" << none << "On a custom schedule";
        QTest::newRow("month") << "0 9 * 1 *" << none << "On a custom schedule";
        QTest::newRow("six fields") << "0 0 9 * * *" << none << "On a custom schedule";
        QTest::newRow("list of days") << "0 9 * * 1,3" << none << "On a custom schedule";
        QTest::newRow("other range") << "0 9 * * SAT-SUN" << none << "On a custom schedule";
        // Day names count only in their three-letter form: "fri" is read above, "MONDAY" is not.
        QTest::newRow("full day name") << "0 9 * * MONDAY" << none << "On a custom schedule";
        // The two edges of the 12-hour clock: hour 0 shows as 12 AM and hour 12 as 12 PM, never as
        // 0.
        QTest::newRow("midnight") << "0 0 * * *" << none << "Every day at 12:00 AM";
        QTest::newRow("noon") << "0 12 * * *" << none << "Every day at 12:00 PM";
        QTest::newRow("13:05") << "5 13 * * *" << none << "Every day at 1:05 PM";
        // This row and the next pin that numbers are not range checked: hour 25 gives 1:00 PM (25
        // - 24 = 1, still in the PM half), and minute 75 is printed as it stands.
        QTest::newRow("hour 25") << "0 25 * * *" << none << "Every day at 1:00 PM";
        QTest::newRow("minute 75") << "75 9 * * *" << none << "Every day at 9:75 AM";
        // Runs of blanks and tabs count as one separator, and leading or trailing ones add no
        // empty field.
        QTest::newRow("spaces and tabs") << "  0   9\t*  *\t\t* " << none << "Every day at 9:00 AM";
        QTest::newRow("no schedule") << no << none << "On a custom schedule";
        QTest::newRow("blank cron") << "   " << none << "On a custom schedule";
        // An interval of zero or less counts as no interval. Without a cron text that leaves the
        // general label; with one, two rows below, the cron decides.
        QTest::newRow("interval 0, no cron") << no << qint64(0) << "On a custom schedule";
        QTest::newRow("interval -5, no cron") << no << qint64(-5) << "On a custom schedule";
        QTest::newRow("interval 0, a cron") << "0 9 * * *" << qint64(0) << "Every day at 9:00 AM";
        // A positive interval takes precedence over a valid cron text: 60 minutes gives "Every
        // hour", not the 9:00 AM label.
        QTest::newRow("interval wins") << "0 9 * * *" << qint64(60) << "Every hour";
    }
    void cadence()
    {
        QFETCH(QString, cron);
        QFETCH(qint64, interval);
        QFETCH(QString, label);
        QCOMPARE(cadenceLabel(optText(cron), optNumber(interval)), label);
    }

    void interval_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("label");
        QTest::newRow("1") << qint64(1) << "Every minute";
        QTest::newRow("30") << qint64(30) << "Every 30 minutes";
        QTest::newRow("60") << qint64(60) << "Every hour";
        // A larger unit is used only when it divides evenly. 90 is not whole hours and stays in
        // minutes; 1500 / 60 = 25 is whole hours but not whole days; 2880 / 1440 = 2 gives days.
        QTest::newRow("90") << qint64(90) << "Every 90 minutes";
        QTest::newRow("120") << qint64(120) << "Every 2 hours";
        QTest::newRow("1440") << qint64(1440) << "Every day";
        QTest::newRow("1500") << qint64(1500) << "Every 25 hours";
        QTest::newRow("2880") << qint64(2880) << "Every 2 days";
    }
    void interval()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, label);
        QCOMPARE(intervalLabel(minutes), label);
    }

    // One routine's wire form and what the page's row reads of it.
    void routineParsing_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("schedule");
        // A numeric id is kept as text, and a fractional interval is cut, not rounded: 30.9 gives
        // 30.
        QTest::newRow("numeric id, interval 30.9")
            << R"({"id":42,"name":"Sweep","status":"SCHEDULED","intervalMinutes":30.9})"
            << "42"
            << "Sweep" << int(RoutineStatus::scheduled) << "Every 30 minutes · Not run yet";
        QTest::newRow("blank name, lower-case paused")
            << R"({"id":"r","name":"   ","status":"paused","cronExpression":"0 9 * * *"})"
            << "r"
            << "Untitled check-in" << int(RoutineStatus::paused) << "Every day at 9:00 AM · Not run yet";
        // Only a blank name is replaced; a name with text keeps its outer spaces. A missing id
        // reads as empty, and ACTIVE, a status that plans use, is not one of a routine's. From
        // 09:00 to 12:00 UTC gives "3h ago".
        QTest::newRow("untrimmed name, ACTIVE is unknown")
            << R"({"name":"  Morning  ","status":"ACTIVE","lastFiredAt":"2026-12-17T09:00:00Z"})"
            << ""
            << "  Morning  " << int(RoutineStatus::unknown) << "On a custom schedule · Last run 3h ago";
        // Dates are read leniently, unlike the fields in strictTypes_data(): a text that is no
        // date, or a number, counts as absent and does not fail the record.
        QTest::newRow("RUNNING, a date that does not parse, a numeric date")
            << R"({"id":"x","status":"RUNNING","lastFiredAt":"yesterday","nextFireAt":5})"
            << "x"
            << "Untitled check-in" << int(RoutineStatus::unknown) << "On a custom schedule · Not run yet";
    }
    void routineParsing()
    {
        QFETCH(QString, wire);
        QFETCH(QString, id);
        QFETCH(QString, name);
        // The status travels as an int, so the enum need not be registered as a metatype for the
        // table.
        QFETCH(int, status);
        QFETCH(QString, schedule);
        const Routine r = Routine::fromJson(ordered_json::parse(wire.toStdString()));
        QCOMPARE(r.id, id);
        QCOMPARE(r.name, name);
        QCOMPARE(int(r.status), status);
        // A fixed clock keeps relative texts such as "3h ago" the same on every run.
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-17T12:00:00Z"), Qt::ISODate);
        QCOMPARE(RoutinesViewModel::rowOf(r, now).value(QStringLiteral("schedule")).toString(), schedule);
    }

    // A field of the wrong type fails the record (and with it the whole list).
    void strictTypes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("wire");
        QTest::newRow("routine timezone") << "routine"
                                          << R"({"timezone":3})";
        QTest::newRow("routine fireCount") << "routine"
                                           << R"({"fireCount":"3"})";
        QTest::newRow("routine name") << "routine"
                                      << R"({"name":true})";
        QTest::newRow("plan stopOnReply") << "plan"
                                          << R"({"stopOnReply":"yes"})";
        // The wrong type sits in a nested step and still fails the whole plan. A step that is not
        // an object at all is skipped instead, as planParsing() shows.
        QTest::newRow("step channel") << "plan"
                                      << R"({"steps":[{"order":1,"channel":5}]})";
        QTest::newRow("plan maxSteps") << "plan"
                                       << R"({"maxSteps":"2"})";
        QTest::newRow("enrolment stage") << "enrolment"
                                         << R"({"stage":7})";
        // Text under data.items throws, while text directly under data gives an empty list;
        // listEnvelope_data() holds that other case.
        QTest::newRow("list items") << "list"
                                    << R"({"status":"success","data":{"items":"no"}})";
    }
    void strictTypes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, wire);
        const auto body = ordered_json::parse(wire.toStdString());
        // The macro takes an expression, so the choice by kind is wrapped in a lambda that is
        // called at once. A kind that matches no branch falls through to the list, so a mistyped
        // kind would test the wrong parser.
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, [&] {
            if (kind == QLatin1String("routine"))
                Routine::fromJson(body);
            else if (kind == QLatin1String("plan"))
                Sequence::fromJson(body);
            else if (kind == QLatin1String("enrolment"))
                SequenceEnrollment::fromJson(body);
            else
                RoutinesService::listEntries(body);
        }());
    }

    void listEnvelope_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<int>("count");
        QTest::newRow("items null") << R"({"status":"success","data":{"items":null}})" << 0;
        // A list without the data envelope yields nothing, even though its entry is a valid
        // object.
        QTest::newRow("bare list") << R"([{"id":"a"}])" << 0;
        // Four entries, of which the number and the text are dropped without an error, leaving 2.
        QTest::newRow("data a list, non-objects skipped") << R"({"data":[{"id":"a"},3,"x",{"id":"b"}]})" << 2;
        QTest::newRow("data.items") << R"({"data":{"items":[{"id":"a"}]}})" << 1;
        QTest::newRow("data a text") << R"({"data":"a"})" << 0;
    }
    void listEnvelope()
    {
        QFETCH(QString, wire);
        QFETCH(int, count);
        QCOMPARE(RoutinesService::listEntries(ordered_json::parse(wire.toStdString())).size(), count);
    }

    void planParsing()
    {
        // The steps arrive as 3, 1, junk, 2, so the test covers both sorting by order and skipping
        // a non-object.
        const Sequence s = Sequence::fromJson(j(R"({"id":7,"name":" ","steps":[{"order":3,"brief":"c"},{"order":1,"brief":"a"},
            "junk",{"order":2,"brief":"b"}],"_count":{"enrollments":4}})"));
        QCOMPARE(s.id, QStringLiteral("7"));
        QCOMPARE(s.name, QStringLiteral("Untitled plan"));
        QStringList briefs;
        for (const auto& st : s.steps)
            briefs << st.brief.value_or(QString());
        QCOMPARE(briefs, QStringList({"a", "b", "c"}));
        // The wire form above has no stopOnReply, so this pins the default of true; only an
        // explicit false turns it off.
        QVERIFY(s.stopOnReply);
        QCOMPARE(s.enrollmentCount, std::optional<qint64>(4));
        QCOMPARE(Sequence::fromJson(j(R"({"stopOnReply":false,"_count":{}})")).stopOnReply, false);
        // A missing count stays nullopt rather than 0, whether _count is empty or absent. The plan
        // row relies on the difference: no count leaves the people part out, 0 shows "0 people".
        QCOMPARE(Sequence::fromJson(j(R"({"_count":{}})")).enrollmentCount, std::nullopt);
        QCOMPARE(Sequence::fromJson(j(R"({})")).enrollmentCount, std::nullopt);
    }

    // Planned touches, the plan row's size line and its menu.
    void planRows_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<int>("touches");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QStringList>("menu");
        const char* fiveSteps = R"("steps":[{"order":1},{"order":2},{"order":3},{"order":4},{"order":5}])";
        // Planned touches are the smaller of the step count and maxSteps: min(5, 3) = 3 here and
        // min(5, 8) = 5 in the next row. Without maxSteps all steps count.
        QTest::newRow("5 steps, maxSteps 3")
            << QStringLiteral(R"({"status":"ACTIVE",%1,"maxSteps":3,"_count":{"enrollments":12}})").arg(fiveSteps) << 3
            << "3 touches · 12 people" << QStringList({"pause", "archive"});
        QTest::newRow("5 steps, maxSteps 8")
            << QStringLiteral(R"({"status":"PAUSED",%1,"maxSteps":8,"_count":{"enrollments":1}})").arg(fiveSteps) << 5
            << "5 touches · 1 person" << QStringList({"resume", "archive"});
        QTest::newRow("5 steps, no maxSteps, no count")
            << QStringLiteral(R"({"status":"archived",%1})").arg(fiveSteps) << 5 << "5 touches" << QStringList({"restore"});
        QTest::newRow("one step, 0 people") << R"({"status":"DRAFT","steps":[{"order":1}],"_count":{"enrollments":0}})" << 1
                                            << "1 touch · 0 people" << QStringList({"archive"});
        QTest::newRow("no steps") << R"({"status":"ACTIVE"})" << 0 << "0 touches" << QStringList({"pause", "archive"});
    }
    void planRows()
    {
        QFETCH(QString, wire);
        QFETCH(int, touches);
        QFETCH(QString, size);
        QFETCH(QStringList, menu);
        const Sequence s = Sequence::fromJson(ordered_json::parse(wire.toStdString()));
        QCOMPARE(s.plannedTouches(), touches);
        const auto row = FollowUpPlansViewModel::rowOf(s);
        QCOMPARE(row.value(QStringLiteral("size")).toString(), size);
        QStringList values;
        // Collects the values in menu order, so the comparison also fails when the right entries
        // stand in the wrong order.
        for (const auto& item : row.value(QStringLiteral("menu")).toList())
            values << item.toMap().value(QStringLiteral("value")).toString();
        QCOMPARE(values, menu);
    }

    void routineMenus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("scheduled") << "SCHEDULED" << QStringList({"pause", "runNow", "remove"});
        QTest::newRow("paused") << "PAUSED" << QStringList({"resume", "runNow", "remove"});
        QTest::newRow("completed") << "COMPLETED" << QStringList({"runNow", "remove"});
        // An unknown status still offers running and removing, but neither pause nor resume, since
        // the current state can't be told.
        QTest::newRow("unknown") << "WHATEVER" << QStringList({"runNow", "remove"});
    }
    void routineMenus()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, menu);
        QStringList values;
        for (const auto& item : RoutinesViewModel::menuFor(RoutineStatusX::fromWire(status)))
            values << item.toMap().value(QStringLiteral("value")).toString();
        QCOMPARE(values, menu);
    }

    // An enrolment's row on a plan of `touches` planned touches.
    void enrollmentRows_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<int>("touches");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("timing");
        QTest::addColumn<QStringList>("menu");
        // The step shown is capped at the number of touches, so currentStep 7 reads "Step 3 of 3".
        // The dates carry no zone and are read as local time, matching the local clock in
        // enrollmentRows().
        QTest::newRow("step 7 of 3")
            << R"({"status":"ACTIVE","currentStep":7,"contact":{"name":" Priya ","email":"p@x.example"},"lastTouchAt":"2026-12-15T12:00:00","nextFireAt":"2026-12-18T09:00:00"})"
            << 3 << "Priya"
            << "p@x.example"
            << "Step 3 of 3"
            << "Next message Tomorrow · Last message 2d ago" << QStringList({"pause", "stop"});
        // currentStep counts from zero, so 0 is shown as step 1. The stage is trimmed and
        // appended, and with no dates the timing is empty.
        QTest::newRow("step 0, a stage") << R"({"status":"paused","currentStep":0,"stage":" warm ","contact":{"name":"Tomás"}})"
                                         << 3 << "Tomás"
                                         << ""
                                         << "Step 1 of 3 · warm"
                                         << "" << QStringList({"resume", "stop"});
        // A date this far ahead is given as day and month instead of a relative word, and without
        // a last touch that half of the line is left out.
        QTest::newRow("next message in 40 days, none sent")
            << R"({"status":"ACTIVE","currentStep":0,"contact":{"name":"Ana"},"nextFireAt":"2027-01-26T09:00:00Z"})" << 3 << "Ana"
            << ""
            << "Step 1 of 3"
            << "Next message 26 Jan" << QStringList({"pause", "stop"});
        // With an empty name the trimmed email takes its place, and the email field is then blank
        // so the address is not shown twice.
        QTest::newRow("of 2 planned touches")
            << R"({"status":"REPLIED","currentStep":1,"contact":{"name":"","email":"  lee@x.example "}})" << 2 << "lee@x.example"
            << ""
            << "Step 2 of 2"
            << "" << QStringList({"stop"});
        // Zero touches means there is no total to count against, so the progress is empty. A
        // contact that is not an object is read as no contact rather than failing the record, and
        // a completed enrolment has no actions.
        QTest::newRow("no plan loaded, contact a text")
            << R"({"status":"COMPLETED","currentStep":1,"contact":"lee"})" << 0 << "Unnamed contact"
            << ""
            << ""
            << "" << QStringList();
        // A missing currentStep counts as 0, and an unknown status can still be stopped.
        QTest::newRow("stopped, BOUNCED is unknown") << R"({"status":"BOUNCED","contact":{}})" << 3 << "Unnamed contact"
                                                     << ""
                                                     << "Step 1 of 3"
                                                     << "" << QStringList({"stop"});
    }
    void enrollmentRows()
    {
        QFETCH(QString, wire);
        QFETCH(int, touches);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, progress);
        QFETCH(QString, timing);
        QFETCH(QStringList, menu);
        const auto e = SequenceEnrollment::fromJson(ordered_json::parse(wire.toStdString()));
        // Local times throughout: "Tomorrow" and "2d ago" hold in every zone.
        const QDateTime now(QDate(2026, 12, 17), QTime(12, 0));
        // The number of touches is passed in because it belongs to the plan, not to the enrolment
        // record.
        const auto row = FollowUpPlanDetailViewModel::rowOf(e, touches, now);
        QCOMPARE(row.value(QStringLiteral("name")).toString(), name);
        QCOMPARE(row.value(QStringLiteral("email")).toString(), email);
        QCOMPARE(row.value(QStringLiteral("progress")).toString(), progress);
        QCOMPARE(row.value(QStringLiteral("timing")).toString(), timing);
        QStringList values;
        for (const auto& item : row.value(QStringLiteral("menu")).toList())
            values << item.toMap().value(QStringLiteral("value")).toString();
        QCOMPARE(values, menu);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc include that follows must stay: it
// supplies the generated meta-object code through which Qt Test finds the slots.
APP_TEST_CLASS(RoutineRecordsTest)
#include "test_routine_records.moc"
