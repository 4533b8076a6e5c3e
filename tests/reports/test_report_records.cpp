// Reading the report lists, the special reports and one report (lenient where the records say,
// strict where a key is read as optional text), finding a subject's latest report, and how the
// reports pages word and colour what they show (with the clock given).
#include "models/reports/report_detail.h"
#include "models/reports/reports_list.h"
#include "models/reports/special_reports_list.h"
#include "pages/reports/report_format.h"
#include "services/reports_service.h"
#include "test_main.h"

#include <QtTest/QtTest>

namespace {
// Parses a body written as text. Callers pass the data of a temporary `toUtf8()` array, which
// lives until the end of the full expression; the parsed value returned here owns its contents and
// may be kept longer.
ordered_json reportsJson(const char* text) { return Json::parse(std::string_view(text)); }
// The clock handed to whatever needs the present: noon UTC on 17 December 2026. The expected texts
// for days and the fallback dates are worked out from it, so moving it means recalculating those
// rows.
const QDateTime kNow(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
}  // namespace

// Each case calls the parsers and formatters directly with literal JSON, so no service or event
// loop is involved. A `_data` slot fills the table for the slot of the same name. The sections
// follow the path of the data: the list, the special reports, one report, then the words and
// colours made from them.
class ReportRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // ----- GET /reports ---------------------------------------------------------------------------

    void listShapes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("goals");
        QTest::addColumn<int>("subjectGroups");
        QTest::addColumn<int>("goalGroups");
        // The wrapped form: the lists are taken from inside "data". Empty objects count as
        // elements, since missing keys get defaults, so the two bare goals give 2.
        QTest::newRow("data object") << R"({"status":"success","data":{"subjects":[{"subjectId":"s1"}],"goals":[{},{}],
            "subjectGroups":[{"subjectId":"s1","reports":[]}],"goalGroups":[{}]}})"
                                     << 1 << 2 << 1 << 1;
        // Without "data" the body itself is read, and "groups" then fills `subjectGroups`.
        QTest::newRow("bare body with groups") << R"({"subjects":[{}],"groups":[{"subjectId":"s1"}]})" << 1 << 0 << 1 << 0;
        // A bare body is accepted only by its "groups" key. Without it the whole result is empty,
        // and the one subject that is present is not read either.
        QTest::newRow("bare body without groups is empty") << R"({"subjects":[{}]})" << 0 << 0 << 0 << 0;
        // "data" holding a list does not count as a wrapper, so the body is judged as a bare one;
        // it has no "groups" and ends up empty.
        QTest::newRow("data not an object, no groups") << R"({"data":[1],"subjects":[{}]})" << 0 << 0 << 0 << 0;
        QTest::newRow("a list body") << R"([{"subjects":[{}]}])" << 0 << 0 << 0 << 0;
        // Null counts as absent, so the older-style "groups" key is used and its one element is
        // counted.
        QTest::newRow("null subjectGroups falls back to groups")
            << R"({"data":{"subjectGroups":null,"groups":[{"subjectId":"a"}]}})" << 0 << 0 << 1 << 0;
        // An empty list is a real answer and blocks the fallback: the result is 0 groups although
        // "groups" holds one.
        QTest::newRow("empty subjectGroups does not")
            << R"({"data":{"subjectGroups":[],"groups":[{"subjectId":"a"}]}})" << 0 << 0 << 0 << 0;
        // Only null or a missing key leads to "groups". An object in place of the list is present
        // but unreadable, so it gives no groups and raises no error.
        QTest::newRow("subjectGroups of another type is empty")
            << R"({"data":{"subjectGroups":{},"groups":[{}]}})" << 0 << 0 << 0 << 0;
        // Of the four elements only the object is kept, giving 1, and "goals" holding text reads
        // as an empty list. Wrong shapes at this level are dropped quietly, in contrast to the
        // strict keys tested further down.
        QTest::newRow("non-object elements skipped")
            << R"({"data":{"subjects":["x",{"subjectId":"s"},3,null],"goals":"no"}})" << 1 << 0 << 0 << 0;
    }
    void listShapes()
    {
        QFETCH(QString, body);
        const auto list = ReportsService::listFromBody(reportsJson(body.toUtf8().constData()));
        QTEST(int(list.subjects.size()), "subjects");
        QTEST(int(list.goals.size()), "goals");
        QTEST(int(list.subjectGroups.size()), "subjectGroups");
        QTEST(int(list.goalGroups.size()), "goalGroups");
        // Compares addresses: `groups()` must hand out the `subjectGroups` list itself and not a
        // copy.
        QCOMPARE(&list.groups(), &list.subjectGroups);
        // The list is empty only when all four lists are. A list with nothing but goal groups, for
        // instance, must not be reported as empty.
        QCOMPARE(list.isEmpty(),
                 list.subjects.isEmpty() && list.goals.isEmpty() && list.subjectGroups.isEmpty() && list.goalGroups.isEmpty());
    }

    void rowFields_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint64>("olderCount");
        QTest::addColumn<bool>("hasYesterday");
        QTest::addColumn<bool>("hasRegion");
        QTest::addColumn<QString>("name");
        // The fraction is cut off, not rounded, so 3.9 gives 3. An empty region object still
        // counts as a region; whether it names a place is decided later, in the grouping.
        QTest::newRow("real count truncated")
            << R"({"olderCount":3.9,"yesterday":{"id":"r1"},"region":{}})" << qint64(3) << true << true << "";
        // Text is not converted for this count, so "3" gives 0. The goal fields of a single report
        // differ: there "12" is read as 12.
        QTest::newRow("count as text is 0") << R"({"olderCount":"3"})" << qint64(0) << false << false << "";
        // A slot or a region has to be an object. A list holding a valid slot and a region given
        // as plain text are both treated as absent, without an error.
        QTest::newRow("slot as a list is no slot")
            << R"({"yesterday":[{"id":"r1"}],"region":"AP"})" << qint64(0) << false << false << "";
        // A plain text field accepts a number and takes its digits, 42 becoming "42". The negative
        // count passes through unchanged, as no lower limit is applied in reading.
        QTest::newRow("name as a number takes its digits")
            << R"({"subjectName":42,"olderCount":-2})" << qint64(-2) << false << false << "42";
    }
    void rowFields()
    {
        QFETCH(QString, row);
        const auto r = SubjectReportRow::fromJson(reportsJson(row.toUtf8().constData()));
        QTEST(r.olderCount, "olderCount");
        QTEST(r.yesterday.has_value(), "hasYesterday");
        QTEST(r.region.has_value(), "hasRegion");
        QTEST(r.subjectName, "name");
    }

    // A key read as optional text that holds another type fails the whole list; plain texts never do.
    void listStrictKeys_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("fails");
        // The bad key sits three levels down, in one report of one group, and still the whole list
        // fails. No partial list is returned.
        QTest::newRow("numeric goalId of an item")
            << R"({"data":{"subjectGroups":[{"reports":[{"id":"a","goalId":12}]}]}})" << true;
        QTest::newRow("text goalId of an item")
            << R"({"data":{"subjectGroups":[{"reports":[{"id":"a","goalId":"12"}]}]}})" << false;
        QTest::newRow("numeric period of an item") << R"({"data":{"goalGroups":[{"reports":[{"period":7}]}]}})" << true;
        QTest::newRow("numeric state") << R"({"data":{"subjects":[{"region":{"state":5}}]}})" << true;
        QTest::newRow("list district") << R"({"data":{"subjects":[{"region":{"district":[]}}]}})" << true;
        QTest::newRow("numeric periodLabel of a slot") << R"({"data":{"goals":[{"lastWeek":{"periodLabel":1}}]}})" << true;
        QTest::newRow("numeric id and name are texts") << R"({"data":{"subjects":[{"subjectId":1,"subjectName":2}]}})" << false;
        // The same key name under a different rule: on a goal row the id is plain text and 12 is
        // accepted, while on a report item it is optional text and 12 throws.
        QTest::newRow("numeric goalId of a goal row is text") << R"({"data":{"goals":[{"goalId":12}]}})" << false;
    }
    void listStrictKeys()
    {
        QFETCH(QString, body);
        QFETCH(bool, fails);
        // Only `Json::FormatError` is caught. An exception of another type would escape and fail
        // the case, so the test also fixes which error callers have to handle.
        bool threw = false;
        try {
            ReportsService::listFromBody(reportsJson(body.toUtf8().constData()));
        } catch (const Json::FormatError&) {
            threw = true;
        }
        QCOMPARE(threw, fails);
    }

    void latestReportOfSubject_data()
    {
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("expected");  // "" = none
        // The groups are built to catch wrong matches: "s0" has a weekly report that must not be
        // found for other subjects, "s3" is empty, and "s1" appears twice, with only its first
        // group expected to count.
        const char* two = R"([{"subjectId":"s0","reports":[{"id":"Z","period":"weekly"}]},
                              {"subjectId":"s1","reports":[{"id":"A","period":"monthly"},{"id":"B","period":"WEEKLY"}]},
                              {"subjectId":"s2","reports":[{"id":"A","period":"monthly"},{"id":"C","period":"daily"}]},
                              {"subjectId":"s3","reports":[]},
                              {"subjectId":"s1","reports":[{"id":"later","period":"weekly"}]}])";
        // Weekly is preferred over position, so B wins over the earlier A, and "WEEKLY" matches
        // despite its capitals. The weekly report "later" in the second "s1" group is not reached.
        QTest::newRow("weekly after monthly") << two << "s1"
                                              << "B";
        // With a monthly and a daily report and no weekly one, the first in the list is taken: A.
        QTest::newRow("no weekly: the first") << two << "s2"
                                              << "A";
        QTest::newRow("empty group") << two << "s3"
                                     << "";
        QTest::newRow("unknown subject") << two << "s9"
                                         << "";
        // Subject ids are compared with letter case, unlike the period words, so "S1" finds
        // nothing although "s1" exists.
        QTest::newRow("ids compared exactly") << two << "S1"
                                              << "";
    }
    void latestReportOfSubject()
    {
        QFETCH(QString, groups);
        QFETCH(QString, subject);
        QFETCH(QString, expected);
        // Wrapping the groups as a bare body sends them through the "groups" fallback covered by
        // `listShapes`.
        const auto list = ReportsService::listFromBody(reportsJson(("{\"groups\":" + groups + "}").toUtf8().constData()));
        const auto id = ReportsService::latestReportIdIn(list, subject);
        QCOMPARE(id.value_or(QString()), expected);
        // `value_or` alone would hide the difference between no id and an empty id. This second
        // check requires that "none" really is an empty optional.
        QCOMPARE(id.has_value(), !expected.isEmpty());
    }

    // ----- GET /reports/special ---------------------------------------------------------------------

    void specialStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("pending") << "PENDING"
                                 << "pending";
        // "running" is a second word for the same state and is reported under the name
        // "processing", so the original word can't be recovered from the status.
        QTest::newRow("running lower case") << "running"
                                            << "processing";
        QTest::newRow("processing") << "Processing"
                                    << "processing";
        QTest::newRow("completed capital C") << "Completed"
                                             << "completed";
        QTest::newRow("failed") << "FAILED"
                                << "failed";
        // A word outside the known set becomes "unknown" and does not throw, so a new status
        // leaves the rest of the list readable. A value that is not text does fail, as
        // `specialShapes` shows.
        QTest::newRow("unlisted word") << "QUEUED"
                                       << "unknown";
        QTest::newRow("absent") << ""
                                << "unknown";
    }
    void specialStatus()
    {
        QFETCH(QString, status);
        // The empty cell stands for a missing key and is passed as `std::nullopt`, not as an empty
        // string.
        const auto s = SpecialReportStatusNs::fromText(status.isEmpty() ? std::nullopt : std::optional(status));
        QTEST(SpecialReportStatusNs::name(s), "name");
    }

    void specialShapes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("fails");
        // Elements that are not objects are skipped, so three entries give 2 rows.
        QTest::newRow("bare rows") << R"({"rows":[{"id":"a"},"x",{"id":"b"}]})" << 2 << false;
        QTest::newRow("rows holding text") << R"({"rows":"a"})" << 0 << false;
        QTest::newRow("data with rows") << R"({"status":"success","data":{"rows":[{"id":"a"}]}})" << 1 << false;
        // Once "data" is an object it is the place searched. Lacking "rows" there means an empty
        // list and not an error.
        QTest::newRow("data without rows") << R"({"data":{"items":[{"id":"a"}]}})" << 0 << false;
        // The id is read strictly here, while a numeric subject id in the report list is accepted
        // as text. One bad row fails them all.
        QTest::newRow("numeric id fails") << R"({"rows":[{"id":7}]})" << 0 << true;
        QTest::newRow("numeric detailRoute fails") << R"({"rows":[{"detailRoute":1}]})" << 0 << true;
        QTest::newRow("boolean status fails") << R"({"rows":[{"status":true}]})" << 0 << true;
    }
    void specialShapes()
    {
        QFETCH(QString, body);
        QFETCH(bool, fails);
        try {
            const auto special = ReportsService::specialFromBody(reportsJson(body.toUtf8().constData()));
            // Reaching this point means nothing was thrown, so the row must not be one marked to
            // fail. The count is compared only on this path; the 0 in the failing rows is just a
            // filler.
            QVERIFY(!fails);
            QTEST(int(special.rows.size()), "rows");
        } catch (const Json::FormatError&) {
            QVERIFY(fails);
        }
    }

    void specialItemFields()
    {
        const auto item = SpecialReportItem::fromJson(
            reportsJson(
                R"({"id":"d1","title":"T","status":"running","generatedAt":"2026-12-10T09:00:00Z","detailRoute":"/mentions/reports/d1"})"),
            kNow);
        // A missing subtitle stays an empty optional and is not turned into an empty string, so a
        // page can tell the two apart.
        QCOMPARE(item.subtitle.has_value(), false);
        QCOMPARE(item.status, SpecialReportStatus::processing);
        QCOMPARE(item.generatedAt, QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC));
        QCOMPARE(item.detailRoute, QStringLiteral("/mentions/reports/d1"));
        // "soon" is text but no date, and the clock passed in takes its place. The sort of value
        // matters: unreadable text falls back, and the item is kept.
        const auto undated = SpecialReportItem::fromJson(reportsJson(R"({"generatedAt":"soon"})"), kNow);
        QCOMPARE(undated.generatedAt, kNow);
    }

    // ----- GET /reports/:id -----------------------------------------------------------------------

    void reportShapes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("id");  // "" = the shape error
        QTest::newRow("bare report") << R"({"id":"r1","title":"T"})"
                                     << "r1";
        QTest::newRow("data object") << R"({"status":"success","data":{"id":"r2"}})"
                                     << "r2";
        // A bare body is recognised by an id that is text. With the number 5 it does not count as
        // a report at all, so the result is the shape error and not a report with the id "5".
        QTest::newRow("numeric id without data") << R"({"id":5,"title":"T"})"
                                                 << "";
        QTest::newRow("a list") << R"([{"id":"r1"}])"
                                << "";
    }
    void reportShapes()
    {
        QFETCH(QString, body);
        QFETCH(QString, id);
        try {
            const auto report = ReportsService::reportFromBody(reportsJson(body.toUtf8().constData()));
            QCOMPARE(report.id, id);
        } catch (const Json::FormatError& e) {
            // Only rows with an empty expected id may throw. The message is compared too, because
            // other format errors share this type and must not pass for the shape error.
            QVERIFY(id.isEmpty());
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unexpected /reports/:id response shape"));
        }
    }

    void reportRules_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("check");  // what else to look at
        // Kind and period are matched without regard to letter case: "GOAL" gives goal and "Daily"
        // gives daily.
        QTest::newRow("goal in capitals") << R"({"kind":"GOAL","period":"Daily"})"
                                          << "goal"
                                          << "daily"
                                          << "";
        // Any text other than goal is taken as subject. The numeric period quietly becomes
        // unknown, whereas in the list a report item with a numeric period throws.
        QTest::newRow("other kind is subject") << R"({"kind":"memo","period":7})"
                                               << "subject"
                                               << "unknown"
                                               << "";
        QTest::newRow("missing kind is subject") << R"({"period":"yearly"})"
                                                 << "subject"
                                                 << "unknown"
                                                 << "";
        // A "report" that is not an object means no body at all, and the rest of the record is
        // still read.
        QTest::newRow("report as text: no body") << R"({"report":"oops"})"
                                                 << "subject"
                                                 << "unknown"
                                                 << "noBody";
        // An empty object does make a body, just one with its sections absent. Pages therefore
        // have two levels to test before reading a section: the body, then the section itself.
        QTest::newRow("empty body: five sections absent") << R"({"report":{}})"
                                                          << "subject"
                                                          << "unknown"
                                                          << "emptyBody";
        // The section exists, as its key is present, but it reports itself empty: both lists have
        // nothing in them and the text "0" counts as no tasks.
        QTest::newRow("whatMoved empty with text 0")
            << R"({"report":{"whatMoved":{"notes":[],"mentions":[],"tasksCompleted":"0"}}})"
            << "subject"
            << "unknown"
            << "movedEmpty";
        // A whole number written as a real still counts, so 2.0 completed tasks are enough to make
        // the section non-empty although it has no notes or mentions.
        QTest::newRow("whatMoved with 2.0 tasks") << R"({"report":{"whatMoved":{"tasksCompleted":2.0}}})"
                                                  << "subject"
                                                  << "unknown"
                                                  << "movedNotEmpty";
        // Numbers sent as text are converted in a goal: "12" becomes 12 days and "1500" becomes
        // 1500.0. The goal has no status, so the default "active" is checked along with them.
        QTest::newRow("days as text 12")
            << R"({"report":{"whereYouStand":{"goals":[{"daysToHorizon":"12","targetValue":"1500"}]}}})"
            << "subject"
            << "unknown"
            << "days12";
        // Unreadable days are dropped without an error. The target value is stricter: "lots" in
        // its place fails the whole report, as the strict table below shows.
        QTest::newRow("days not a number") << R"({"report":{"whereYouStand":{"goals":[{"daysToHorizon":"soon"}]}}})"
                                           << "subject"
                                           << "unknown"
                                           << "noDays";
        // The framing word is compared exactly, unlike kind and period. In capitals it is not
        // recognised and falls back to "who else mattered". The flag is just as exact: the text
        // "true" is not the boolean and reads as false.
        QTest::newRow("framing in capitals")
            << R"({"report":{"whoElseMoved":{"framing":"WHO-ELSE-MOVED","touchedSubjects":[{"untracked":"true"}]}}})"
            << "subject"
            << "unknown"
            << "mattered";
        QTest::newRow("framing exact")
            << R"({"report":{"whoElseMoved":{"framing":"what-your-dependencies-did","touchedSubjects":[{"untracked":true}]}}})"
            << "subject"
            << "unknown"
            << "dependencies";
        // Four entries give two bullets: the number and the null are skipped, and the order of the
        // remaining texts is kept.
        QTest::newRow("bullets keep texts only") << R"({"report":{"whatImSeeing":{"bullets":["a",3,null,"b"]}}})"
                                                 << "subject"
                                                 << "unknown"
                                                 << "bullets";
    }
    void reportRules()
    {
        QFETCH(QString, json);
        QFETCH(QString, check);
        const auto r = ReportDetail::fromJson(reportsJson(json.toUtf8().constData()), kNow);
        QTEST(ReportEnums::kindName(r.kind), "kind");
        QTEST(ReportEnums::periodName(r.period), "period");
        // None of the rows carries a date, so each report must take the clock it was given.
        QCOMPARE(r.generatedAt, kNow);
        if (check == u"noBody") {
            QVERIFY(!r.report);
        } else if (check == u"emptyBody") {
            QVERIFY(r.report);
            QVERIFY(!r.report->whatImSeeing && !r.report->whereYouStand && !r.report->whatMoved && !r.report->whoElseMoved &&
                    !r.report->whatIdDoNextWeek);
        } else if (check == u"movedEmpty" || check == u"movedNotEmpty") {
            // One expression serves both rows: it expects true for "movedEmpty" and false for
            // "movedNotEmpty". The section must be present in either case, since it is
            // dereferenced here.
            QCOMPARE(r.report->whatMoved->isEmpty(), check == u"movedEmpty");
        } else if (check == u"days12") {
            QCOMPARE(r.report->whereYouStand->goals[0].daysToHorizon, std::optional<qint64>(12));
            QCOMPARE(r.report->whereYouStand->goals[0].targetValue, std::optional<double>(1500.0));
            QCOMPARE(r.report->whereYouStand->goals[0].status, QStringLiteral("active"));
        } else if (check == u"noDays") {
            QVERIFY(!r.report->whereYouStand->goals[0].daysToHorizon);
        } else if (check == u"mattered") {
            QCOMPARE(r.report->whoElseMoved->framing, WhoElseMovedFraming::whoElseMattered);
            QCOMPARE(r.report->whoElseMoved->touchedSubjects[0].untracked, false);
            // A missing relationship becomes the text "UNKNOWN", which is a value of its own and
            // not an empty string.
            QCOMPARE(r.report->whoElseMoved->touchedSubjects[0].relationship, QStringLiteral("UNKNOWN"));
        } else if (check == u"dependencies") {
            QCOMPARE(r.report->whoElseMoved->framing, WhoElseMovedFraming::whatYourDependenciesDid);
            QCOMPARE(r.report->whoElseMoved->touchedSubjects[0].untracked, true);
        } else if (check == u"bullets") {
            QCOMPARE(r.report->whatImSeeing->bullets, QStringList({"a", "b"}));
        }
    }

    void reportStrictKeys_data()
    {
        QTest::addColumn<QString>("json");
        // The type is what fails here, not the value: an unlisted word such as "memo" is accepted
        // as subject, while the number 1 throws.
        QTest::newRow("numeric kind") << R"({"kind":1})";
        QTest::newRow("numeric periodLabel") << R"({"periodLabel":1})";
        QTest::newRow("availability as text") << R"({"anchorPrimitiveAvailable":"yes"})";
        // A target given as text is tried as a number first, so "1500" passes and "lots" throws.
        // An absent target is fine, as the rows above without one show.
        QTest::newRow("target value not a number") << R"({"report":{"whereYouStand":{"goals":[{"targetValue":"lots"}]}}})";
        QTest::newRow("numeric headline") << R"({"report":{"whatImSeeing":{"headline":3}}})";
        QTest::newRow("numeric sentiment") << R"({"report":{"whatMoved":{"mentions":[{"sentiment":1}]}}})";
        QTest::newRow("list tone") << R"({"report":{"whatIdDoNextWeek":{"actions":[{"tone":[]}]}}})";
        // The body has a `periodLabel` of its own beside the one at the top of the record, and
        // both are read strictly.
        QTest::newRow("numeric body periodLabel") << R"({"report":{"periodLabel":2}})";
    }
    void reportStrictKeys()
    {
        QFETCH(QString, json);
        // Parsed outside the check below, so that only `ReportDetail::fromJson` can supply the
        // expected exception and a mistake in the literal can't pass for it.
        const ordered_json body = reportsJson(json.toUtf8().constData());
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, ReportDetail::fromJson(body, kNow));
    }

    // ----- words and tones ----------------------------------------------------------------------------

    void timeAgo_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // A date ahead of the clock, as from a device whose clock runs slow, gives "just now" and
        // not a negative count.
        QTest::newRow("future") << qint64(-300) << "just now";
        QTest::newRow("59 s") << qint64(59) << "just now";
        // Units are cut off, not rounded: 90 seconds are one full minute. A count of one also
        // takes the singular word.
        QTest::newRow("90 s") << qint64(90) << "1 minute ago";
        QTest::newRow("59 min") << qint64(59 * 60) << "59 minutes ago";
        QTest::newRow("1 h") << qint64(3600) << "1 hour ago";
        // 59 seconds past the full 23 hours change nothing, since what is left over is dropped.
        QTest::newRow("23 h") << qint64(23 * 3600 + 59) << "23 hours ago";
        QTest::newRow("6 days") << qint64(6 * 86400) << "6 days ago";
        // From weeks on, the text uses whole sevens: 13 / 7 gives 1 here, and 29 / 7 gives 4 in
        // the next row, just before months take over.
        QTest::newRow("13 days") << qint64(13 * 86400) << "1 week ago";
        QTest::newRow("29 days") << qint64(29 * 86400) << "4 weeks ago";
        QTest::newRow("45 days") << qint64(45 * 86400) << "1 month ago";
        // Months are counted as 30 days: 364 / 30 gives 12. So "12 months ago" can appear before
        // the first "1 year ago", and the text is an approximation, not a calendar difference.
        QTest::newRow("364 days") << qint64(364 * 86400) << "12 months ago";
        QTest::newRow("400 days") << qint64(400 * 86400) << "1 year ago";
        QTest::newRow("800 days") << qint64(800 * 86400) << "2 years ago";
    }
    void timeAgo()
    {
        QFETCH(qint64, secondsAgo);
        QTEST(ReportFormat::timeAgo(kNow.addSecs(-secondsAgo), kNow), "text");
    }

    void daysLabel_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("label");
        QTest::newRow("10 to go") << R"({"daysToHorizon":10})"
                                  << "10d to go";
        QTest::newRow("overdue") << R"({"daysToHorizon":-3})"
                                 << "overdue 3d";
        QTest::newRow("today") << R"({"daysToHorizon":0})"
                               << "today";
        // Both fields are present and disagree; the stored count of 2 is used, and the end date in
        // March is not looked at.
        QTest::newRow("count wins over the end") << R"({"daysToHorizon":2,"horizonEnd":"2027-03-01T00:00:00Z"})"
                                                 << "2d to go";
        // The end is 08:00 and the clock says 12:00, so it passed four hours ago. Less than one
        // full day gives 0, which reads "today" and not "overdue".
        QTest::newRow("end hours ago") << R"({"horizonEnd":"2026-12-17T08:00:00Z"})"
                                       << "today";
        // From noon on the 17th to 20:00 on the 27th is 10 days and 8 hours. The hours are
        // dropped, leaving 10.
        QTest::newRow("end ten days and hours ahead") << R"({"horizonEnd":"2026-12-27T20:00:00Z"})"
                                                      << "10d to go";
        QTest::newRow("end days behind") << R"({"horizonEnd":"2026-12-13T12:00:00Z"})"
                                         << "overdue 4d";
        // Text that is no date gives an empty label, the same as a goal with no horizon at all, so
        // the page has nothing to show in either case.
        QTest::newRow("end not a date") << R"({"horizonEnd":"next spring"})"
                                        << "";
        QTest::newRow("nothing") << R"({})"
                                 << "";
    }
    void daysLabel()
    {
        QFETCH(QString, goal);
        QTEST(ReportFormat::daysToHorizonLabel(GoalProgressItem::fromJson(reportsJson(goal.toUtf8().constData())), kNow),
              "label");
    }

    void metricLine_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("line");
        // The blanks around the unit are trimmed, and a whole target is written without decimals
        // even though the JSON holds 1500.0.
        QTest::newRow("whole target with unit") << R"({"metricName":"Signups","targetValue":1500.0,"metricUnit":" people "})"
                                                << "Signups  \u00B7  Target: 1500 people";
        // A unit of blanks counts as none, so no space trails the number. A target with a fraction
        // gets two decimals, 12.5 becoming 12.50.
        QTest::newRow("two decimals, blank unit") << R"({"metricName":"Rate","targetValue":12.5,"metricUnit":"  "})"
                                                  << "Rate  \u00B7  Target: 12.50";
        QTest::newRow("description when no value") << R"({"metricName":"Halls","targetDescription":"  Two  "})"
                                                   << "Halls  \u00B7  Target: Two";
        QTest::newRow("value wins over description") << R"({"metricName":"M","targetValue":3,"targetDescription":"x"})"
                                                     << "M  \u00B7  Target: 3";
        // A description of blanks counts as absent, and then the separator and the word "Target"
        // are dropped too, leaving just the metric.
        QTest::newRow("metric alone") << R"({"metricName":"M","targetDescription":"   "})"
                                      << "M";
    }
    void metricLine()
    {
        QFETCH(QString, goal);
        QTEST(ReportFormat::metricLine(GoalProgressItem::fromJson(reportsJson(goal.toUtf8().constData()))), "line");
    }

    void tonesAndLabels()
    {
        // "ON_PACE" beside the lower-case words shows that case is ignored. An unlisted word and
        // an empty one both end in neutral.
        const QList<QPair<QString, QString>> status = {{"ON_PACE", "success"}, {"achieved", "success"}, {"off_pace", "warning"},
                                                       {"active", "info"},     {"stalled", "neutral"},  {"", "neutral"}};
        for (const auto& [s, tone] : status)
            QCOMPARE(ReportFormat::goalStatusTone(s), tone);
        const QList<QPair<QString, QString>> sentiment = {
            {"Positive", "success"}, {"supportive", "success"}, {"negative", "critical"}, {"critical", "critical"},
            {"hostile", "critical"}, {"mixed", "warning"},      {"concerned", "warning"}, {"curious", "info"}};
        for (const auto& [s, tone] : sentiment)
            QCOMPARE(ReportFormat::sentimentTone(s), tone);
        // Label and tone are tested together because they fall back together: "PARTNER" is not
        // listed and gives an empty label with a neutral tone, so callers must expect the label to
        // be empty.
        const QList<std::tuple<QString, QString, QString>> relationship = {{"rival", "Rival", "warning"},
                                                                           {"VENDOR", "Vendor", "info"},
                                                                           {"Dependency", "Dependency", "info"},
                                                                           {"PARTNER", "", "neutral"}};
        for (const auto& [r, label, tone] : relationship) {
            QCOMPARE(ReportFormat::relationshipLabel(r), label);
            QCOMPARE(ReportFormat::relationshipTone(r), tone);
        }
        QCOMPARE(ReportFormat::whatNextLabel(ReportPeriod::daily), QStringLiteral("What I'd do today"));
        QCOMPARE(ReportFormat::whatNextLabel(ReportPeriod::weekly), QStringLiteral("What I'd do next week"));
        QCOMPARE(ReportFormat::whatNextLabel(ReportPeriod::monthly), QStringLiteral("What I'd do next month"));
        // Lifetime and unknown have no wording of their own and share the general "next period".
        QCOMPARE(ReportFormat::whatNextLabel(ReportPeriod::lifetime), QStringLiteral("What I'd do next period"));
        QCOMPARE(ReportFormat::whatNextLabel(ReportPeriod::unknown), QStringLiteral("What I'd do next period"));
        QCOMPARE(ReportFormat::whoElseLabel(WhoElseMovedFraming::whoElseMoved), QStringLiteral("Who else moved"));
        QCOMPARE(ReportFormat::whoElseLabel(WhoElseMovedFraming::whatYourDependenciesDid),
                 QStringLiteral("What your dependencies did"));
        QCOMPARE(ReportFormat::whoElseLabel(WhoElseMovedFraming::whoElseMattered), QStringLiteral("Who else mattered"));
        // Every tone has a chip, and an unknown one looks just like neutral, "Note" included, so
        // an unrecognised tone can't be told apart on the page.
        const QList<std::tuple<NextWeekActionTone, QString, QString>> chips = {
            {NextWeekActionTone::critical, "Now", "critical"}, {NextWeekActionTone::warning, "Soon", "warning"},
            {NextWeekActionTone::info, "Plan", "info"},        {NextWeekActionTone::success, "Lean in", "success"},
            {NextWeekActionTone::neutral, "Note", "neutral"},  {NextWeekActionTone::unknown, "Note", "neutral"}};
        for (const auto& [tone, text, chipTone] : chips) {
            QCOMPARE(ReportFormat::actionChipText(tone), text);
            QCOMPARE(ReportFormat::actionChipTone(tone), chipTone);
        }
        QCOMPARE(ReportFormat::humanCategory(QStringLiteral("self")), QStringLiteral("You"));
        // Only "self" gets a different word. Other categories are returned as they came, capitals
        // included.
        QCOMPARE(ReportFormat::humanCategory(QStringLiteral("Organization")), QStringLiteral("Organization"));
        QCOMPARE(ReportFormat::humanCategory(QStringLiteral("CAMPAIGN")), QStringLiteral("CAMPAIGN"));
        QCOMPARE(ReportFormat::formatNumber(1500.0), QStringLiteral("1500"));
        QCOMPARE(ReportFormat::formatNumber(12.5), QStringLiteral("12.50"));
        // -0.125 lies exactly between two results. It is rounded away from zero to -0.13; rounding
        // halves to the even digit would give -0.12, so changing the formatter can alter this
        // text.
        QCOMPARE(ReportFormat::formatNumber(-0.125), QStringLiteral("-0.13"));
    }

    void countsAndStrips()
    {
        QCOMPARE(ReportFormat::subjectCountLabel(1), QStringLiteral("1 Subject"));
        QCOMPARE(ReportFormat::subjectCountLabel(12), QStringLiteral("12 Subjects"));
        QCOMPARE(ReportFormat::olderSummary(0), QStringLiteral("None yet"));
        QCOMPARE(ReportFormat::olderSummary(1), QStringLiteral("1 older report in the archive"));
        QCOMPARE(ReportFormat::olderSummary(3), QStringLiteral("3 older reports in the archive"));
        WhatMoved moved;
        // Only this counter is set, and the line names only this one: a counter at zero adds no "0
        // pending actions resolved". One task also takes the singular.
        moved.tasksCompleted = 1;
        QCOMPARE(ReportFormat::countersLine(moved), QStringLiteral("1 task completed"));
        moved.pendingActionsResolved = 2;
        moved.tasksCompleted = 0;
        QCOMPARE(ReportFormat::countersLine(moved), QStringLiteral("2 pending actions resolved"));
        moved.tasksCompleted = 3;
        // The order is fixed, pending actions before tasks, and the separator appears only when
        // both parts do.
        QCOMPARE(ReportFormat::countersLine(moved), QStringLiteral("2 pending actions resolved  \u00B7  3 tasks completed"));

        // No slots: three inactive rows with a dash, and the archive inactive with "None yet".
        const auto none = ReportFormat::stripRowsOf(std::nullopt, std::nullopt, std::nullopt, 0);
        QStringList labels;
        for (const auto& v : none) {
            const auto row = v.toMap();
            labels << row["label"].toString();
            QVERIFY(!row["active"].toBool());
            QVERIFY(!row["chevron"].toBool());
        }
        // There are always four rows in this order, even with no data. The checks by index, 0 for
        // yesterday and 3 for the archive, depend on it.
        QCOMPARE(labels, QStringList({"Yesterday", "Last Week", "Last Month", "Older reports"}));
        QCOMPARE(none[0].toMap()["summary"].toString(), QStringLiteral("\u2014"));
        QCOMPARE(none[3].toMap()["summary"].toString(), QStringLiteral("None yet"));
        // A slot: active with its summary and a chevron; the archive: active but never a chevron.
        const auto some = ReportFormat::stripRowsOf(ReportSlot{"w1", "A read"}, std::nullopt, std::nullopt, 1);
        QVERIFY(some[0].toMap()["active"].toBool() && some[0].toMap()["chevron"].toBool());
        QCOMPARE(some[0].toMap()["reportId"].toString(), QStringLiteral("w1"));
        QVERIFY(some[3].toMap()["active"].toBool() && !some[3].toMap()["chevron"].toBool());
        QCOMPARE(some[3].toMap()["reportId"].toString(), QString());
    }

    void regionGrouping()
    {
        // The nine subjects take the positions 0 to 8, "a" to "i", and the expected lists below
        // name those positions. They cover a full region, a missing state, a missing district, an
        // empty region and none at all.
        const auto list = ReportsService::listFromBody(reportsJson(R"({"data":{"subjects":[
            {"subjectId":"a","region":{"state":"Telangana","district":"Warangal"}},
            {"subjectId":"b","region":{"district":"Nellore"}},
            {"subjectId":"c"},
            {"subjectId":"d","region":{"state":"Telangana"}},
            {"subjectId":"e","region":{"state":"Telangana","district":"Hyderabad"}},
            {"subjectId":"f","region":{"state":"Andhra Pradesh","district":"Krishna"}},
            {"subjectId":"g","region":{}},
            {"subjectId":"h","region":{"state":"Telangana","district":"Warangal"}},
            {"subjectId":"i","region":{"state":"kerala","district":"Kochi"}}]}})"));
        // The groups hold positions in `list.subjects` and not copies of the rows, so they are
        // valid only for this list in this order.
        const auto grouping = ReportFormat::groupByRegion(list.subjects);
        // Plain string order: capitals before lower case, "Other" among the names.
        QCOMPARE(grouping.states.keys(), QStringList({"Andhra Pradesh", "Other", "Telangana", "kerala"}));
        // Subject "b" has a district but no state. The missing state is filled with "Other", and
        // the district keeps its own name below it.
        QCOMPARE(grouping.states["Other"].keys(), QStringList{"Nellore"});
        QCOMPARE(grouping.states["Telangana"].keys(), QStringList({"Hyderabad", "Other", "Warangal"}));
        // Subjects "a" and "h" share state and district, so positions 0 and 7 meet in one group,
        // in list order, although other rows lie between them.
        QCOMPARE(grouping.states["Telangana"]["Warangal"], QList<int>({0, 7}));
        // A state without a district is the reverse case: "d", at position 3, stays under
        // Telangana in a district called "Other".
        QCOMPARE(grouping.states["Telangana"]["Other"], QList<int>{3});
        // "c" has no region and "g" an empty one. With neither state nor district, both go to the
        // plain list and not to an "Other" group, so positions 2 and 6 would be lost to a page
        // that drew only the states.
        QCOMPARE(grouping.plain, QList<int>({2, 6}));
    }
};

APP_TEST_CLASS(ReportRecordsTest)
#include "test_report_records.moc"
