// The audit record read from the wire (defaults, strict types, zones), its status rules and
// derived texts; the detail page's tab labels, sentiment shares and post texts; the dossier
// pages' rules (status case, the mentions' order, the meta line, the date's own parts, the
// platform chips, the counters) and the form's comma lists, validators and role test (the
// hub's entry agreeing with it). Tables.
#include "brand_scope.h"
#include "clock_scope.h"
#include "models/strict_json.h"
#include "pages/audit/audit_format.h"
#include "pages/mentions/mentions_dossier_page_view_model.h"
#include "pages/mentions/mentions_dossier_report_view_model.h"
#include "services/audit_service.h"
#include "theme/shell/shell_menu_data.h"
#include "test_main.h"
#include "utils/app_clock.h"

#include <QtTest/QtTest>

namespace {
// ordered_json keeps keys in the order they were written, so a table's JSON text reaches the code
// under test with its own key order, and the tests can show where that order is replaced.
ordered_json auditJson(const QString& text) { return Json::parse(text.toUtf8()); }

// The sections of "me" in a report whose analysis is `analysis` (none when it does not read).
QVariantList mySections(const QString& analysis)
{
    // The analysis text is spliced in raw as the value of aiAnalysis, so a row must hold one
    // complete JSON value. A report that does not read and one without sections both give an empty
    // list, which is why callers check the size before taking the first section.
    const auto r = AuditReport::fromJson(auditJson(R"({"auditedUserIds":["me"],"aiAnalysis":)" + analysis + "}"));
    return r ? AuditFormat::userSectionsOf(*r, "me") : QVariantList();
}
}  // namespace

// QtTest runs each private slot as a test. A slot named like another plus _data fills that one's
// table first, and the test then runs once per row. The tie is by name, and QFETCH and QTEST find
// columns by their text, so a slot or column must be renamed on both sides. A column's type must
// also match the type fetched or compared.
class AuditRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Rows that must not parse still need a value for every column, so they carry empty texts and
    // 0. These are never compared, because readsAReport returns before it reaches them.
    void readsAReport_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("userCount");
        QTest::addColumn<QString>("range");
        // The end lies half an hour before midnight UTC and must still show 4/6, whatever zone the
        // test machine is in. A plain date and a full time may be mixed in one report.
        QTest::newRow("full")
            << R"({"id":"a","status":"COMPLETED","startDate":"2026-03-07","endDate":"2026-04-06T23:30:00Z","userCount":3})"
            << true << "COMPLETED" << qint64(3) << "3/7/2026 - 4/6/2026";
        // An explicit null counts as absent: the status becomes PENDING and the user count 1. Only
        // null gets this leniency; a value of the wrong type fails the whole record, as the later
        // rows show.
        QTest::newRow("nulls take defaults")
            << R"({"status":null,"userCount":null,"startDate":"2026-01-05","endDate":"2026-02-12"})" << true << "PENDING"
            << qint64(1) << "1/5/2026 - 2/12/2026";
        // 23:00 at five hours behind UTC is 04:00 UTC on the next day, so the label starts at 1/6
        // and not at the 1/5 written in the text.
        QTest::newRow("an offset reads as UTC") << R"({"startDate":"2026-01-05T23:00:00-05:00","endDate":"2026-01-06"})" << true
                                                << "PENDING" << qint64(1) << "1/6/2026 - 1/6/2026";
        // A status outside the known set is stored as it came instead of being rejected or
        // replaced. How it is then shown is settled by the status rules below.
        QTest::newRow("unknown status kept") << R"({"status":"QUEUED","startDate":"2026-01-05","endDate":"2026-01-05"})" << true
                                             << "QUEUED" << qint64(1) << "1/5/2026 - 1/5/2026";
        // The missing dates are not what fails here, since a report without them reads well (see
        // missingTimesAreNow). The id's type alone refuses the record, with no conversion to text.
        QTest::newRow("a number as id") << R"({"id":7})" << false << "" << qint64(0) << "";
        QTest::newRow("a date that is no date") << R"({"startDate":"last week"})" << false << "" << qint64(0) << "";
        // One entry of the wrong type refuses the whole report; it is not dropped from the list
        // with the rest kept.
        QTest::newRow("a list holding a number") << R"({"platforms":["TWITTER",3]})" << false << "" << qint64(0) << "";
        // A fraction is refused rather than cut to 2, so the count is a whole number or the report
        // does not read.
        QTest::newRow("a real user count") << R"({"userCount":2.5})" << false << "" << qint64(0) << "";
        QTest::newRow("analysis as a list") << R"({"aiAnalysis":[]})" << false << "" << qint64(0) << "";
        QTest::newRow("not a map") << R"([])" << false << "" << qint64(0) << "";
    }
    void readsAReport()
    {
        QFETCH(QString, json);
        QFETCH(bool, parses);
        const auto r = AuditReport::fromJson(auditJson(json));
        // Whether the report reads is compared first, and the refused rows leave right after, so r
        // is only dereferenced when it holds a report.
        QCOMPARE(r.has_value(), parses);
        if (!parses)
            return;
        QTEST(r->status, "status");
        QTEST(r->userCount, "userCount");
        QTEST(r->dateRangeLabel(), "range");
    }

    void missingTimesAreNow()
    {
        // The lambda ends the clock's scope as soon as the report is read. The checks below then
        // run on the ordinary clock, so they pass only if the times were fixed while reading and
        // not worked out when the label is asked for.
        const auto r = [] {
            ClockScope at(QDateTime(QDate(2026, 4, 6), QTime(9, 0)));
            return AuditReport::fromJson(ordered_json::object());
        }();
        QVERIFY(r);
        QCOMPARE(r->dateRangeLabel(), QStringLiteral("4/6/2026 - 4/6/2026"));
        QCOMPARE(r->createdAt.date(), QDate(2026, 4, 6));
        QVERIFY(r->isProcessing());
    }

    // The three flags need an exact match, while tone and label have a fallback. The last two rows
    // keep that difference: a value that is none of the three still gets a colour and a word to
    // show.
    void statusRules_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("processing");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("label");
        QTest::newRow("pending") << "PENDING" << true << false << false << "#CA5D00"
                                 << "Processing";
        QTest::newRow("processing") << "PROCESSING" << true << false << false << "#CA5D00"
                                    << "Processing";
        QTest::newRow("completed") << "COMPLETED" << false << true << false << "#0F7B0F"
                                   << "Completed";
        QTest::newRow("failed") << "FAILED" << false << false << true << "#E53E3E"
                                << "Failed";
        // No flag is true for "completed" in lower case, yet it shows as Processing in the
        // processing colour. Code that must catch everything unfinished therefore can't rely on
        // isProcessing() alone.
        QTest::newRow("lower case is another value") << "completed" << false << false << false << "#CA5D00"
                                                     << "Processing";
        QTest::newRow("unknown") << "QUEUED" << false << false << false << "#CA5D00"
                                 << "Processing";
    }
    void statusRules()
    {
        QFETCH(QString, status);
        // A default report with just its status set is enough, as the flags depend on nothing else
        // here. Tone and label are static and take the text itself, so they can be asked without a
        // report.
        AuditReport r;
        r.status = status;
        QTEST(r.isProcessing(), "processing");
        QTEST(r.isCompleted(), "completed");
        QTEST(r.isFailed(), "failed");
        QTEST(AuditReport::toneOf(status), "tone");
        QTEST(AuditReport::statusLabelOf(status), "label");
    }

    void displaySummary_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("summary");  // "-": none
        QTest::newRow("teaser first") << R"({"dashboardTeaser":"T","executiveBriefing":"B"})"
                                      << "T";
        // An empty teaser is treated like a missing one, so the briefing takes its place.
        QTest::newRow("empty teaser gives the briefing") << R"({"dashboardTeaser":"","executiveBriefing":"B"})"
                                                         << "B";
        // Two empty texts give no summary at all, not an empty one, so a caller has a single case
        // to test for.
        QTest::newRow("both empty") << R"({"dashboardTeaser":"","executiveBriefing":""})"
                                    << "-";
        // Only keys at the top level of the report count; a teaser nested in aiAnalysis is not
        // picked up.
        QTest::newRow("not the analysis' own") << R"({"aiAnalysis":{"dashboardTeaser":"inner"}})"
                                               << "-";
        // Blanks count as content: two of them are not empty, so they are returned as they are and
        // no fallback takes place.
        QTest::newRow("no trimming") << R"({"dashboardTeaser":"  "})"
                                     << "  ";
    }
    void displaySummary()
    {
        QFETCH(QString, json);
        const auto r = AuditReport::fromJson(auditJson(json));
        QVERIFY(r);
        // The dash stands in for an empty optional, so a summary that is present but empty would
        // show up as a difference. This works as long as no row expects a real "-".
        QTEST(r->displaySummary().value_or(QStringLiteral("-")), "summary");
    }

    // The whole serialized text is compared, so the order of the keys and the compact form without
    // blanks are part of what is checked. Adding or moving a key in triggerBody changes every row.
    void triggerBodies_data()
    {
        QTest::addColumn<QVariant>("competitors");  // invalid: none passed
        QTest::addColumn<QString>("body");
        QTest::newRow("no list, no key")
            << QVariant() << R"({"userIds":["u1"],"startDate":"2026-03-07","endDate":"2026-04-06","includeCompetitors":true})";
        // QVariant(QStringList()) is valid though the list is empty, so this row passes an empty
        // list and the key is sent as []. The row above passes nothing and the key must be left
        // out.
        QTest::newRow("an empty list is sent")
            << QVariant(QStringList())
            << R"({"userIds":["u1"],"startDate":"2026-03-07","endDate":"2026-04-06","includeCompetitors":true,"competitorUserIds":[]})";
        // c2 stands before c1 to show that the ids are sent as given and not sorted.
        QTest::newRow("ids in order")
            << QVariant(QStringList{"c2", "c1"})
            << R"({"userIds":["u1"],"startDate":"2026-03-07","endDate":"2026-04-06","includeCompetitors":true,"competitorUserIds":["c2","c1"]})";
    }
    void triggerBodies()
    {
        QFETCH(QVariant, competitors);
        // A table cell holds a QVariant, so its validity stands for whether the optional is set.
        // Testing the list for emptiness instead would merge the first two rows into one case.
        std::optional<QStringList> ids;
        if (competitors.isValid())
            ids = competitors.toStringList();
        const auto body = AuditService::triggerBody({"u1"}, "2026-03-07", "2026-04-06", true, ids);
        QTEST(QString::fromStdString(body.dump()), "body");
    }

    // A server's own message is passed on only when the body is a map whose message is text. Every
    // other shape ends in the same fixed sentence, so the user always gets something to read.
    void triggerFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");  // empty: no answer at all
        QTest::addColumn<QString>("message");
        QTest::newRow("a map with a message") << 400 << R"({"message":"startDate must not be after endDate"})"
                                              << "startDate must not be after endDate";
        QTest::newRow("a message that is no text") << 400 << R"({"message":3})"
                                                   << "Failed to start audit";
        QTest::newRow("a body that is no map") << 500 << R"(["x"])"
                                               << "Failed to start audit";
        // Here a response exists but its body is empty, while the next row has no response at all.
        // Both paths must reach the fixed sentence without trying to read a body that isn't there.
        QTest::newRow("no body") << 502 << ""
                                 << "Failed to start audit";
        QTest::newRow("no answer") << 0 << ""
                                   << "Failed to start audit";
    }
    void triggerFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        std::optional<DioResponse> response;
        // Status 0 leaves the optional empty, and the exception below then takes the
        // connectionError type. Any other status gives a response with that code and a
        // badResponse.
        if (status != 0) {
            DioResponse r;
            r.statusCode = status;
            r.body = body.toUtf8();
            response = r;
        }
        const DioException e(status ? DioExceptionType::badResponse : DioExceptionType::connectionError, "failed", response);
        const auto result = AuditService::triggerFailure(e);
        QVERIFY(!result.success);
        // A missing message becomes an empty text here, which matches no row, so the failure must
        // always carry words.
        QTEST(result.message.value_or(QString()), "message");
    }

    // Each body goes through both readers, although an answer is meant for one of them. That fixes
    // three outcomes apart from each other: a value, nothing, and an exception for data of the
    // wrong shape.
    void answersRead_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("reports");  // "fail", "none" or the count
        QTest::addColumn<QString>("pdf");      // "fail", "none" or the address
        QTest::newRow("success with lists") << R"({"status":"success","data":[{"id":"a"},{"id":"b"}]})"
                                            << "2"
                                            << "fail";
        // Null data on a success is an empty list for the reports but no link for the PDF, so "0"
        // and "none" are different answers here.
        QTest::newRow("null data") << R"({"status":"success","data":null})"
                                   << "0"
                                   << "none";
        // The status is judged before the data. A list makes pdfUrlFrom throw on a success, as in
        // the first row, but under a refused status it gives nothing and the shape does not
        // matter.
        QTest::newRow("refused") << R"({"status":"error","data":[]})"
                                 << "none"
                                 << "none";
        QTest::newRow("capital S refused") << R"({"status":"Success","data":[]})"
                                           << "none"
                                           << "none";
        // The good first entry is not kept: the second one's numeric id makes the whole reading
        // throw, so a caller never gets a shortened list without notice.
        QTest::newRow("one bad entry fails all") << R"({"status":"success","data":[{"id":"a"},{"id":1}]})"
                                                 << "fail"
                                                 << "fail";
        QTest::newRow("a link") << R"({"status":"success","data":{"signedUrl":"http://x/a.pdf"}})"
                                << "fail"
                                << "http://x/a.pdf";
        QTest::newRow("no link") << R"({"status":"success","data":{}})"
                                 << "fail"
                                 << "none";
        // A link that is present but not text throws, while the row above, with no link, just
        // gives nothing.
        QTest::newRow("a number as link") << R"({"status":"success","data":{"signedUrl":3}})"
                                          << "fail"
                                          << "fail";
    }
    void answersRead()
    {
        QFETCH(QString, body);
        const auto j = auditJson(body);
        QString reports, pdf;
        // Each reader has its own try, so that a throw from the first does not hide what the
        // second makes of the same body. Only exceptions derived from std::exception are turned
        // into "fail"; another kind would escape the slot.
        try {
            const auto r = AuditService::reportsFrom(j);
            reports = r ? QString::number(r->size()) : QStringLiteral("none");
        } catch (const std::exception&) {
            reports = QStringLiteral("fail");
        }
        try {
            const auto p = AuditService::pdfUrlFrom(j);
            pdf = p ? *p : QStringLiteral("none");
        } catch (const std::exception&) {
            pdf = QStringLiteral("fail");
        }
        QTEST(reports, "reports");
        QTEST(pdf, "pdf");
    }

    void tabLabels_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("tabs");
        // The number in a fallback label is the user's place in auditedUserIds, with "me" at 0. So
        // c1 becomes Competitor 1, and c2, which would be Competitor 2, shows its name.
        QTest::newRow("names or the index") << R"({"auditedUserIds":["me","c1","c2"],"auditedUsers":{"c2":"Greenway"}})"
                                            << QStringList{"Overview", "You", "Competitor 1", "Greenway"};
        QTest::newRow("none named") << R"({"auditedUserIds":["me","c1","c2"]})"
                                    << QStringList{"Overview", "You", "Competitor 1", "Competitor 2"};
        // The first id is labelled You even though a name is given for it. A name that arrives as
        // the number 7 is turned into text, not refused.
        QTest::newRow("the first is you whatever its name")
            << R"({"auditedUserIds":["me","c1"],"auditedUsers":{"me":"Ada","c1":7}})" << QStringList{"Overview", "You", "7"};
    }
    void tabLabels()
    {
        QFETCH(QString, json);
        const auto r = AuditReport::fromJson(auditJson(json));
        QVERIFY(r);
        QTEST(AuditFormat::tabLabels(*r), "tabs");
    }

    // Each share is the count divided by the sum of the three, as a rounded percentage. For 2, 1
    // and 1 the sum is 4, which gives 50, 25 and 25.
    void sentimentShares_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<int>>("shares");  // empty: no block
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("2 1 1") << R"({"positive":2,"neutral":1,"negative":1})" << QList<int>{50, 25, 25}
                               << QStringList{"Positive 2%", "Neutral 1%", "Negative 1%"};
        // A sum of 0 has no shares to work out, so the result is empty and the caller draws no
        // block, instead of dividing by zero.
        QTest::newRow("zeros") << R"({"positive":0,"neutral":0,"negative":0})" << QList<int>{} << QStringList{};
        QTest::newRow("absent counts 0") << R"({"positive":1})" << QList<int>{100, 0, 0}
                                         << QStringList{"Positive 1%", "Neutral 0%", "Negative 0%"};
        // The sum is 4.5, so 1 gives 22.2 and rounds to 22, and 2.5 gives 55.6 and rounds to 56.
        // The 2.5 itself becomes 3 in its label, a half rounded away from zero.
        QTest::newRow("halves away from zero") << R"({"positive":1,"neutral":1,"negative":2.5})" << QList<int>{22, 22, 56}
                                               << QStringList{"Positive 1%", "Neutral 1%", "Negative 3%"};
        // The text "9" is not converted to a number. It adds nothing to the sum, so neutral holds
        // the full 100 with a count of just 1.
        QTest::newRow("texts count 0") << R"({"positive":"9","neutral":1})" << QList<int>{0, 100, 0}
                                       << QStringList{"Positive 0%", "Neutral 1%", "Negative 0%"};
    }
    void sentimentShares()
    {
        QFETCH(QString, json);
        QFETCH(QList<int>, shares);
        const auto s = AuditFormat::sentimentOf(auditJson(json));
        // An empty shares list in the row doubles as the sign that no result is expected, which
        // spares the table a further column.
        QCOMPARE(s.has_value(), !shares.isEmpty());
        if (!s)
            return;
        // The extra parentheses are needed: the preprocessor would otherwise split the braced list
        // at its commas and hand the macro too many arguments. The labels below need them for the
        // same reason.
        QCOMPARE((QList<int>{s->positive, s->neutral, s->negative}), shares);
        QTEST((QStringList{s->positiveLabel, s->neutralLabel, s->negativeLabel}), "labels");
    }

    void postTexts_data()
    {
        QTest::addColumn<QString>("content");  // JSON
        QTest::addColumn<QString>("text");
        // The quotes are added so that the cell is a JSON string. The cut keeps 100 characters and
        // then adds three dots, so the result is 103 long.
        QTest::newRow("150 cut at 100") << "\"" + QString(150, 'a') + "\"" << QString(100, 'a') + "...";
        // Exactly 100 characters stay whole and get no dots; cutting starts at 101.
        QTest::newRow("100 whole") << "\"" + QString(100, 'b') + "\"" << QString(100, 'b');
        QTest::newRow("a number as text") << "42"
                                          << "42";
        QTest::newRow("null is empty") << "null"
                                       << "";
    }
    void postTexts()
    {
        QFETCH(QString, content);
        const auto j = auditJson(content);
        // postText takes a pointer, so the parsed value is held in a local that lives through the
        // call.
        QTEST(AuditFormat::postText(&j), "text");
    }

    void userSections()
    {
        // Seven best posts show three; an opportunity without details shows its reason; a
        // section of another shape keeps its title over an empty body; an id the map lacks has no
        // section.
        const auto r = AuditReport::fromJson(auditJson(R"({"auditedUserIds":["me"],"aiAnalysis":{
            "contentEffectiveness":{"me":{"bestPerformingPosts":[{"content":1},{"content":2},{"content":3},{"content":4},{"content":5},{"content":6},{"content":7}]}},
            "opportunities":{"me":{"missed":[{"reason":"R","suggestedAction":"S","topic":"T"}]}},
            "narratives":{"me":"not a list"},
            "recommendations":{"other":[]}}})"));
        QVERIFY(r);
        const auto sections = AuditFormat::userSectionsOf(*r, "me");
        QStringList titles;
        for (const auto& s : sections)
            titles << s.toMap().value("title").toString();
        // The order comes from userSectionsOf and not from the JSON, which lists the content first
        // and the narratives last. Recommendations are left out because their map holds only
        // another user's id.
        QCOMPARE(titles, (QStringList{"Narratives", "Opportunities", "Content Effectiveness"}));
        QVERIFY(sections[0].toMap().value("items").toList().isEmpty());
        const auto missed = sections[1].toMap().value("groups").toList().first().toMap();
        QCOMPARE(missed.value("heading").toString(), QStringLiteral("Missed"));
        // The entry has no details but has both a reason and a suggested action; the reason is the
        // one that fills the detail.
        QCOMPARE(missed.value("items").toList().first().toMap().value("detail").toString(), QStringLiteral("R"));
        const auto best = sections[2].toMap().value("groups").toList().first().toMap();
        QCOMPARE(best.value("posts").toList().size(), 3);
        // A default report has no analysis, and the answer is then an empty list rather than a
        // failure.
        QVERIFY(AuditFormat::userSectionsOf(AuditReport{}, "me").isEmpty());
    }

    // The sections made of one row per entry: their title, kind and the first row's words.
    void rowSections_data()
    {
        // The key column names the one field of the first row that the test looks at, so each
        // section can be checked by what is particular to it.
        QTest::addColumn<QString>("analysis");  // JSON
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("narratives") << R"({"narratives":{"me":[{"narrative":"N","engagementTrend":"rising"}]}})"
                                    << "Narratives"
                                    << "narratives"
                                    << "trendTone"
                                    << "#0F7B0F";
        // The badge is the priority in upper case. The second entry has no priority but is still a
        // valid neighbour: only the first row is compared.
        QTest::newRow("recommendations") << R"({"recommendations":{"me":[{"priority":"high","action":"A"},{"action":"B"}]}})"
                                         << "Recommendations"
                                         << "recommendations"
                                         << "badge"
                                         << "HIGH";
        // An entry that can't be read still yields a row, marked blank, so the section is not
        // empty. A boolean held in a QVariant reads as "true" through toString, which is what the
        // cell expects.
        QTest::newRow("an entry that is no object") << R"({"recommendations":{"me":[3]}})"
                                                    << "Recommendations"
                                                    << "recommendations"
                                                    << "blank"
                                                    << "true";
    }
    void rowSections()
    {
        QFETCH(QString, analysis);
        QFETCH(QString, key);
        const QVariantList sections = mySections(analysis);
        // The size is checked before first() is called, as first() must not be used on an empty
        // list. It also proves that the other sections, absent from the analysis, add nothing.
        QCOMPARE(sections.size(), 1);
        const QVariantMap section = sections.first().toMap();
        QTEST(section.value("title").toString(), "title");
        QTEST(section.value("kind").toString(), "kind");
        QTEST(section.value("items").toList().first().toMap().value(key).toString(), "value");
    }

    // The grouped sections: a group per kind that has entries, in the kinds' order, with its
    // heading, tone and entries under the section's own key.
    void groupSections_data()
    {
        QTest::addColumn<QString>("analysis");  // JSON
        QTest::addColumn<QString>("entriesKey");
        QTest::addColumn<QStringList>("groups");  // heading tone count
        // The JSON gives upcoming, missed, captured, but the groups come out as captured, then
        // upcoming. Missed has an empty list and so gets no group, not even a heading.
        QTest::newRow("opportunities")
            << R"({"opportunities":{"me":{"upcoming":[{"topic":"U"}],"missed":[],"captured":[{"topic":"A"},{"topic":"B"}]}}})"
            << "items" << QStringList{"Captured #0F7B0F 2", "Upcoming #CA5D00 1"};
        QTest::newRow("content") << R"({"contentEffectiveness":{"me":{"underperformingPosts":[{"content":"x"}]}}})"
                                 << "posts" << QStringList{"Underperforming #E53E3E 1"};
        // A list where a map of kinds is expected keeps the section but leaves it without groups,
        // so the test still finds exactly one section.
        QTest::newRow("no object") << R"({"opportunities":{"me":[]}})"
                                   << "items" << QStringList{};
    }
    void groupSections()
    {
        QFETCH(QString, analysis);
        QFETCH(QString, entriesKey);
        const QVariantList sections = mySections(analysis);
        QCOMPARE(sections.size(), 1);
        QStringList groups;
        for (const auto& g : sections.first().toMap().value("groups").toList()) {
            const QVariantMap group = g.toMap();
            // The three facts are joined into one text so that a row can state a group in a few
            // words. A wrong entries key would not fail on its own but count 0, and the comparison
            // then shows it.
            groups << group.value("heading").toString() + ' ' + group.value("tone").toString() + ' ' +
                          QString::number(group.value(entriesKey).toList().size());
        }
        QTEST(groups, "groups");
    }

    void cardPeriod()
    {
        // The year is written once, after the end date, while fieldDate below puts it on its
        // single date. The time of day does not appear in either text.
        QCOMPARE(AuditFormat::cardPeriod(QDateTime(QDate(2026, 3, 7), QTime(10, 0)), QDateTime(QDate(2026, 4, 6), QTime(10, 0))),
                 QStringLiteral("Mar 7 — Apr 6, 2026"));
        QCOMPARE(AuditFormat::fieldDate(QDateTime(QDate(2026, 3, 7), QTime())), QStringLiteral("Mar 7, 2026"));
    }

    // ----- the dossier pages ------------------------------------------------------------------

    void dossierStatus_data()
    {
        // Unlike the audit record, which keeps a status as written and refuses a wrong type, the
        // dossier turns it to upper case and reads a missing or non-text status as empty.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("status");
        QTest::newRow("lower case processing") << R"({"status":"processing"})"
                                               << "PROCESSING";
        QTest::newRow("none") << R"({})"
                              << "";
        QTest::newRow("no text") << R"({"status":3})"
                                 << "";
    }
    void dossierStatus()
    {
        QFETCH(QString, json);
        QTEST(MentionsDossierReportViewModel::statusOf(auditJson(json)), "status");
    }

    void dossierMentions_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("order");  // authors
        QTest::addColumn<QStringList>("meta");
        // The sentiment decides the order, in any letter case, and a mention without one goes
        // last. The text "skip" is no object and is dropped. A score of 7.9 is cut to 7, not
        // rounded to 8, and a mention with neither type nor platform reads "news".
        QTest::newRow("negative, positive, neutral, others")
            << R"({"enrichedMentions":[{"author":"n","sentiment":"neutral"},{"author":"x"},{"author":"p","sentiment":"Positive"},"skip",{"author":"g","sentiment":"NEGATIVE","platform":"x","mentionCharacter":{"type":"quoted","relevanceScore":7.9}}]})"
            << QStringList{"g", "p", "n", "x"} << QStringList{"quoted · x · 7/10", "news", "news", "news"};
        // An empty enriched list counts as none, so the analysis' own significant mentions are
        // used. Both have no sentiment, so they rank the same and keep the order they came in.
        QTest::newRow("empty enriched falls back")
            << R"({"enrichedMentions":[],"aiAnalysis":{"significantMentions":[{"author":"a"},{"author":"b","mentionCharacter":{"relevanceScore":3}}]}})"
            << QStringList{"a", "b"} << QStringList{"news", "news · 3/10"};
        // A map in place of the fallback list gives no mentions and raises no error.
        QTest::newRow("none") << R"({"aiAnalysis":{"significantMentions":{}}})" << QStringList{} << QStringList{};
    }
    void dossierMentions()
    {
        QFETCH(QString, json);
        QStringList authors, meta;
        // Authors and meta lines are gathered in the same pass, so the entries at one place in the
        // two lists belong to the same mention.
        for (const auto& m : MentionsDossierReportViewModel::mentionsOf(auditJson(json))) {
            authors << Json::string(m, "author");
            meta << MentionsDossierReportViewModel::metaLineOf(m);
        }
        QTEST(authors, "order");
        QTEST(meta, "meta");
    }

    void dossierHeader_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("chips");
        // news comes before x although the JSON names x first, so the input's order is not kept. A
        // platform with a count of 0 gets no chip, nor does one whose count is the text "2".
        QTest::newRow("late evening UTC keeps its day")
            << R"({"completedAt":"2026-12-14T23:30:00Z","byPlatform":{"x":3,"news":12,"tv":0,"blog":"2"}})"
            << "2026-12-14" << QStringList{"news · 12", "x · 3"};
        // In UTC this moment is already 04:30 on 15 December, yet the 14th is expected: the day is
        // taken as written. The audit's date range does the opposite and converts to UTC first. A
        // count of 7.5 keeps its fraction in the chip.
        QTest::newRow("an offset keeps its day") << R"({"completedAt":"2026-12-14T23:30:00-05:00","byPlatform":{"radio":7.5}})"
                                                 << "2026-12-14" << QStringList{"radio · 7.5"};
        // Neither part fails on bad input: a text that is no date gives an empty date, and a list
        // in place of the platform map gives no chips.
        QTest::newRow("unparseable") << R"({"completedAt":"yesterday","byPlatform":[]})"
                                     << "" << QStringList{};
    }
    void dossierHeader()
    {
        QFETCH(QString, json);
        const auto j = auditJson(json);
        QTEST(MentionsDossierReportViewModel::completedDateOf(j), "date");
        QTEST(MentionsDossierReportViewModel::platformChipsOf(j), "chips");
    }

    void dossierCounters_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("pills");  // label:count:tone:emphasised, joined by " "
        // The pills' order is part of the expected text, so moving one in the view model breaks
        // the rows. In the rows the two literals are joined by the compiler, and the blank closing
        // the first one separates two pills.
        QTest::newRow("urgent above 0")
            << R"({"aiAnalysis":{"counters":{"byType":{"casual":5,"quoted":4.9,"featured":3,"developmental":2},"bySentiment":{"positive":6,"negative":1},"urgent":2}}})"
            << "Casual:5:tertiary:0 Quoted:4:secondary:0 Featured:3:secondary:0 Development:2:secondary:0 Positive:6:green:0 "
               "Negative:1:red:0 Urgent:2:red:1";
        // Counters that are present but hold almost nothing still give all seven pills with 0.
        // Urgent changes its look with its count: at 0 it is tertiary and plain, above 0 red and
        // emphasised.
        QTest::newRow("urgent 0, counts missing")
            << R"({"aiAnalysis":{"counters":{"urgent":0}}})"
            << "Casual:0:tertiary:0 Quoted:0:secondary:0 Featured:0:secondary:0 Development:0:secondary:0 Positive:0:green:0 "
               "Negative:0:red:0 Urgent:0:tertiary:0";
        // Without a counters map there are no pills at all, which differs from the row of zeros
        // above.
        QTest::newRow("no counters") << R"({"aiAnalysis":{}})"
                                     << "";
    }
    void dossierCounters()
    {
        QFETCH(QString, json);
        QStringList out;
        for (const auto& p : MentionsDossierReportViewModel::pillsOf(auditJson(json))) {
            const auto m = p.toMap();
            out << m["label"].toString() + ":" + m["count"].toString() + ":" + m["tone"].toString() + ":" +
                       (m["emphasised"].toBool() ? "1" : "0");
        }
        QTEST(out.join(' '), "pills");
    }

    void splitCsv_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("list");
        // Each part is trimmed and empty ones are dropped, but a blank inside a part stays, so
        // "Ada B" is one entry.
        QTest::newRow("stray commas and blanks") << " ,Ada B , ,  Brennan,," << QStringList{"Ada B", "Brennan"};
        QTest::newRow("only commas") << " , ,, " << QStringList{};
        // The list is not a set: US appears twice, and "in" is not put into upper case. Whoever
        // needs unique or uniform entries has to see to that after the split.
        QTest::newRow("case, order and repeats kept") << "US,in,US" << QStringList{"US", "in", "US"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void splitCsv()
    {
        QFETCH(QString, text);
        QTEST(MentionsDossierPageViewModel::splitCsv(text), "list");
    }

    // The rows break one field at a time and leave the other valid, so an error can't come from
    // the wrong validator. An empty text means that the field has no problem.
    void formRules_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("subjectError");
        QTest::addColumn<QString>("recipientError");
        QTest::newRow("one character") << "A"
                                       << "a@b.co"
                                       << "Enter at least 2 characters"
                                       << "";
        // The length is counted after trimming, so two blanks are 0 characters and get the same
        // message as a single letter.
        QTest::newRow("two blanks") << "  "
                                    << "a@b.co"
                                    << "Enter at least 2 characters"
                                    << "";
        // The smallest subject that passes. The blanks around the recipient are ignored, while one
        // inside it, as in the last row, makes it invalid.
        QTest::newRow("two characters") << "Ab"
                                        << " a@b.co "
                                        << ""
                                        << "";
        // A recipient of blanks alone counts as not filled in and gets its own message, not the
        // one for a malformed address.
        QTest::newRow("no recipient") << "Ada"
                                      << "   "
                                      << ""
                                      << "Enter a recipient email";
        QTest::newRow("no full stop after the at") << "Ada"
                                                   << "a@bco"
                                                   << ""
                                                   << "Enter a valid email address";
        QTest::newRow("a blank inside") << "Ada"
                                        << "a b@c.co"
                                        << ""
                                        << "Enter a valid email address";
    }
    void formRules()
    {
        QFETCH(QString, subject);
        QFETCH(QString, recipient);
        QTEST(MentionsDossierPageViewModel::subjectProblem(subject), "subjectError");
        QTEST(MentionsDossierPageViewModel::recipientProblem(recipient), "recipientError");
    }

    // The roles the dossier's form is for; the hub offers its entry to those alone, so no one else
    // is led to a page that only says it is an admin tool.
    void roles_data()
    {
        // An invalid QVariant stands for a user without a role. The role is compared without
        // regard to case but is not trimmed, so " admin" is refused, and owning the workspace does
        // not open the form.
        QTest::addColumn<QVariant>("role");
        QTest::addColumn<bool>("form");
        QTest::newRow("admin lower case") << QVariant("admin") << true;
        QTest::newRow("ADMIN") << QVariant("ADMIN") << true;
        QTest::newRow("Debug") << QVariant("Debug") << true;
        QTest::newRow("the workspace owner") << QVariant("OWNER") << false;
        QTest::newRow("member") << QVariant("member") << false;
        QTest::newRow("none") << QVariant() << false;
        QTest::newRow("admin with blanks") << QVariant(" admin") << false;
    }
    void roles()
    {
        QFETCH(QVariant, role);
        const std::optional<QString> r = role.isValid() ? std::optional(role.toString()) : std::nullopt;
        QTEST(MentionsDossierPageViewModel::roleGetsForm(r), "form");
        // The hub's menu is filtered for the same role and searched for the dossier's route, then
        // checked against the same column as the form. Changing the roles on one side alone
        // therefore fails here. A missing role goes to the filter as an empty text.
        bool hubOffers = false;
        for (const MenuSection& s :
             ShellMenuData::_filterByRole(ShellMenuData::commandCenterMenuSections(), r.value_or(QString())))
            for (const MenuItem& i : s.items)
                hubOffers = hubOffers || i.route == QLatin1String("/mentions");
        QTEST(hubOffers, "form");
    }

    // The copy address the form and its toast name is the running brand's own.
    void copyAddressIsTheBrandsOwn_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("address");
        QTest::newRow("mendara") << "mendara"
                                 << "dossiers@mendara.app";
        QTest::newRow("quorvel") << "quorvel"
                                 << "dossiers@quorvel.app";
    }
    void copyAddressIsTheBrandsOwn()
    {
        QFETCH(QString, brand);
        // The scope stays until the slot ends, so the brand is in force when the address is read
        // below, and the next row sets its own.
        BrandScope scope(brand);
        // The row's address is expected from the brand alone, so the environment must not hold a
        // value under this name. Unset and empty both pass; otherwise the slot stops here and
        // shows the cause instead of a puzzling difference.
        QVERIFY(qEnvironmentVariableIsEmpty("APP_DOSSIER_COPY_ADDRESS"));
        QTEST(MentionsDossierPageViewModel::copyAddressSetting(), "address");
    }
};

// A class with Q_OBJECT declared in a .cpp file needs its moc output included in that same file,
// after the class. Without the include below, the class would lack its meta-object and the build
// would not link.
APP_TEST_CLASS(AuditRulesTest)

#include "test_audit_rules.moc"
