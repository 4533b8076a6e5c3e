// Reading and writing decisions and their options, the previews, and how the pages word dates,
// chips and summaries (with the clock given).
#include "models/decision.h"
#include "models/strict_json.h"
#include "pages/decisions/decision_format.h"
#include "test_main.h"

#include <QtTest/QtTest>

// Feeds JSON text to the readers of decisions and their options, checks the values and the JSON
// written back, then checks the texts shown on the pages. The two readers differ in strictness: a
// wrong type in an option's score or order is replaced by a default, while a wrong type in a
// decision's own id, condition or trigger count fails the decision. Unknown enum names fall back
// to defaults as well. Nothing here needs a service, and the date tests pass in their own current
// time, so the results do not depend on when they run.
class DecisionRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void optionFields_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("prose");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("sortOrder");
        // The prose is trimmed on reading, so the spaces around "Reply" are gone.
        QTest::newRow("plain") << R"({"id":"a","prose":"  Reply  ","relevanceScore":7,"sortOrder":2})"
                               << "Reply" << 7 << 2;
        // A score may come as a number or as text that holds one. The missing sort order counts as
        // 0.
        QTest::newRow("score as text") << R"({"prose":"x","relevanceScore":"7"})"
                                       << "x" << 7 << 0;
        // Text that is no number gives the middle value 5, not the lower end of the range.
        QTest::newRow("score text not a number") << R"({"prose":"x","relevanceScore":"high"})"
                                                 << "x" << 5 << 0;
        // A number out of range is moved to the nearest end, 1 or 10, and does not become the
        // default 5. The missing prose reads as an empty text.
        QTest::newRow("score 0 clamps to 1") << R"({"relevanceScore":0})"
                                             << "" << 1 << 0;
        QTest::newRow("score 42 clamps to 10") << R"({"relevanceScore":42})"
                                               << "" << 10 << 0;
        // 11.5 is cut to 11 and then limited to 10.
        QTest::newRow("real score truncated then clamped") << R"({"relevanceScore":11.5})"
                                                           << "" << 10 << 0;
        // A boolean is not taken as the number 1; it counts as unreadable and gives 5.
        QTest::newRow("score of another type") << R"({"relevanceScore":true})"
                                               << "" << 5 << 0;
        // Unlike the score, a sort order in text form is not converted: "3" gives 0 and not 3.
        QTest::newRow("sort order as text counts 0") << R"({"sortOrder":"3"})"
                                                     << "" << 5 << 0;
        // 2.9 becomes 2, so the fraction is dropped and not rounded.
        QTest::newRow("real sort order truncated") << R"({"sortOrder":2.9})"
                                                   << "" << 5 << 2;
    }
    void optionFields()
    {
        QFETCH(QString, json);
        const auto a = DecisionAction::fromJson(Json::parse(json.toUtf8()));
        QTEST(a.prose, "prose");
        QTEST(a.relevanceScore, "score");
        QTEST(a.sortOrder, "sortOrder");
    }

    void optionWritesIdOnlyWhenStored()
    {
        DecisionAction a;
        a.prose = QStringLiteral("Call");
        a.relevanceScore = 3;
        a.sortOrder = 1;
        // An option that has not been stored has no id, and the key is left out instead of being
        // written as null. Once set, the id comes first in the object.
        QCOMPARE(Json::dump(a.toJson()), QByteArray(R"({"prose":"Call","relevanceScore":3,"sortOrder":1})"));
        a.id = QStringLiteral("opt-1");
        QCOMPARE(Json::dump(a.toJson()), QByteArray(R"({"id":"opt-1","prose":"Call","relevanceScore":3,"sortOrder":1})"));
    }

    void decisionEnumsAndOptions_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QStringList>("options");
        // Names are matched in any case, and urgent is another spelling of CRITICAL. The fields
        // this row leaves out show the defaults: ACTIVE, MANUAL and no options.
        QTest::newRow("urgent in any case") << R"({"priority":"uRgEnT"})"
                                            << "ACTIVE"
                                            << "CRITICAL"
                                            << "MANUAL" << QStringList();
        // An unknown name, a null and a missing key all end in a default and do not fail the
        // decision.
        QTest::newRow("unknown status, no origin") << R"({"status":"weird","origin":null})"
                                                   << "ACTIVE"
                                                   << "MEDIUM"
                                                   << "MANUAL" << QStringList();
        QTest::newRow("lower-case names") << R"({"status":"paused","priority":"low","origin":"veska_authoring"})"
                                          << "PAUSED"
                                          << "LOW"
                                          << "VESKA_AUTHORING" << QStringList();
        // The orders arrive as 2, 0, 1 and the options are sorted on reading, giving a, b, c. Code
        // that uses the list can rely on that order.
        QTest::newRow("options sorted by order")
            << R"({"actions":[{"prose":"c","sortOrder":2},{"prose":"a","sortOrder":0},{"prose":"b","sortOrder":1}]})"
            << "ACTIVE"
            << "MEDIUM"
            << "MANUAL" << QStringList{"a", "b", "c"};
        // A value that is not an array gives no options at all; the single object is not taken as
        // a list of one.
        QTest::newRow("actions as an object") << R"({"actions":{"prose":"a"}})"
                                              << "ACTIVE"
                                              << "MEDIUM"
                                              << "MANUAL" << QStringList();
        // Entries that are not objects are skipped one by one, so a bad entry does not cost the
        // good ones beside it.
        QTest::newRow("strings and numbers skipped") << R"({"actions":["a",3,{"prose":"kept"}]})"
                                                     << "ACTIVE"
                                                     << "MEDIUM"
                                                     << "MANUAL" << QStringList{"kept"};
    }
    void decisionEnumsAndOptions()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, options);
        const Decision d = Decision::parse(Json::parse(json.toUtf8()));
        QTEST(DecisionEnums::statusName(d.status), "status");
        QTEST(DecisionEnums::priorityName(d.priority), "priority");
        QTEST(DecisionEnums::originName(d.origin), "origin");
        QStringList prose;
        for (const auto& a : d.actions)
            prose << a.prose;
        QCOMPARE(prose, options);
    }

    void malformedDecisionsFail_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("condition a number") << R"({"condition":3})";
        QTest::newRow("id an object") << R"({"id":{}})";
        // A real number is refused here, although an option's sort order of 2.9 is accepted and
        // cut.
        QTest::newRow("trigger count real") << R"({"triggerCount":1.5})";
        QTest::newRow("trigger count text") << R"({"triggerCount":"3"})";
        QTest::newRow("date not ISO") << R"({"createdAt":"yesterday"})";
        QTest::newRow("not an object") << R"([1])";
    }
    void malformedDecisionsFail()
    {
        QFETCH(QString, json);
        // Parsed outside the check below, so what is tested is the reading of valid JSON with
        // wrong contents and not a syntax error.
        const ordered_json j = Json::parse(json.toUtf8());
        // The same input goes through both entry points: parse() throws, while fromJson() gives an
        // empty result for callers that want to test instead of catch.
        QVERIFY_THROWS_EXCEPTION(ModelParseError, Decision::parse(j));
        QVERIFY(!Decision::fromJson(j));
    }

    void writesEveryKeyInOrderAndUrgentAsCritical()
    {
        const Decision d = Decision::parse(Json::parse(QByteArray(
            R"({"id":"d1","userId":"u","condition":"c","action":"a","description":"n","status":"paused","priority":"URGENT",
                "triggerCount":3,"createdAt":"2026-12-01T09:00:00Z","updatedAt":"2026-12-02T09:00:00Z",
                "actions":[{"prose":"p","relevanceScore":"4","sortOrder":0}]})")));
        // Dates that are not set are written as null, not left out, and the missing origin is
        // written as MANUAL. Values come out in their normal form: paused as PAUSED, the score "4"
        // as a number, and times with milliseconds added.
        QCOMPARE(
            Json::dump(d.toJson()),
            QByteArray(R"({"id":"d1","userId":"u","condition":"c","action":"a","description":"n","status":"PAUSED",)"
                       R"("priority":"CRITICAL","triggerCount":3,"lastTriggeredAt":null,"createdAt":"2026-12-01T09:00:00.000Z",)"
                       R"("updatedAt":"2026-12-02T09:00:00.000Z","deletedAt":null,)"
                       R"("actions":[{"prose":"p","relevanceScore":4,"sortOrder":0}],"origin":"MANUAL"})"));
        // A zone-marked time stays UTC.
        QCOMPARE(d.createdAt.timeSpec(), Qt::UTC);
    }

    void previews_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::newRow("80 is its own preview") << 80 << 80;
        // 81 characters are cut to the first 80 and three dots are added, giving 83. The preview
        // is thus longer than the text it shortens, and 80 is the limit for the text and not for
        // the result.
        QTest::newRow("81 is cut with dots") << 81 << 83;
    }
    void previews()
    {
        QFETCH(int, length);
        Decision d;
        d.condition = QString(length, QLatin1Char('x'));
        QTEST(int(d.conditionPreview().size()), "shown");
        QCOMPARE(d.conditionPreview().endsWith(QLatin1String("...")), length > 80);
    }

    // Dates in local time, days counted by the local calendar (not 24-hour spans).
    void dates_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        const QDateTime now(QDate(2026, 12, 17), QTime(0, 30));  // local, just after midnight
        QTest::newRow("same local day") << QDateTime(QDate(2026, 12, 17), QTime(0, 5)) << "Today at 00:05";
        // Only an hour before the clock's 00:30, but on the previous date, so it counts as one
        // day.
        QTest::newRow("an hour ago is yesterday") << QDateTime(QDate(2026, 12, 16), QTime(23, 30)) << "Yesterday at 23:30";
        // From 14 to 17 December is three calendar days, although little more than 48 hours have
        // passed. Counting in 24-hour spans would say 2.
        QTest::newRow("3 days") << QDateTime(QDate(2026, 12, 14), QTime(23, 59)) << "3 days ago";
        // Ten days back is far enough to show the date itself, with day before month and no
        // leading zeros.
        QTest::newRow("10 days") << QDateTime(QDate(2026, 12, 7), QTime(12, 0)) << "7/12/2026";
        // The same moment as in the first row, given in UTC. It has to be converted to local time
        // before its day is compared, or the answer would vary with the machine's time zone.
        QTest::newRow("a UTC time shows local") << QDateTime(QDate(2026, 12, 17), QTime(0, 5)).toUTC() << "Today at 00:05";
    }
    void dates()
    {
        QFETCH(QDateTime, when);
        const QDateTime now(QDate(2026, 12, 17), QTime(0, 30));
        QTEST(DecisionFormat::dateTime(when, now), "text");
    }

    void triggerLinesAndSummary()
    {
        // Zero gives an empty text, so a decision that was never triggered has no line to show.
        QCOMPARE(DecisionFormat::triggerLine(0), QString());
        QCOMPARE(DecisionFormat::triggerLine(1), QStringLiteral("Triggered 1 time"));
        QCOMPARE(DecisionFormat::triggerLine(2), QStringLiteral("Triggered 2 times"));
        auto make = [](DecisionStatus s) {
            Decision d;
            d.status = s;
            return d;
        };
        QCOMPARE(DecisionFormat::summary({}), QStringLiteral("No decisions yet."));
        // With nothing to count as paused, that part is left out and the text does not say "0
        // paused".
        QCOMPARE(DecisionFormat::summary({make(DecisionStatus::ACTIVE), make(DecisionStatus::ACTIVE)}),
                 QStringLiteral("2 active"));
        // The fourth decision is COMPLETED and is counted in the paused part, so that number
        // covers more than the PAUSED status.
        QCOMPARE(DecisionFormat::summary({make(DecisionStatus::ACTIVE), make(DecisionStatus::ACTIVE),
                                          make(DecisionStatus::ACTIVE), make(DecisionStatus::COMPLETED)}),
                 QStringLiteral("3 active, 1 paused"));
    }

    void resequenceKeepsIdsAndScores()
    {
        QList<DecisionAction> list(3);
        for (int i = 0; i < 3; ++i) {
            list[i].id = QString::number(i);
            list[i].relevanceScore = i + 2;
            // The old orders run backwards, 10, 9, 8, so a result sorted by them would differ from
            // one that follows the list.
            list[i].sortOrder = 10 - i;
        }
        // The list now holds the ids 1, 0, 2 with the old orders 9, 10, 8. Resequencing must take
        // the position in the list as the truth and number it 0, 1, 2.
        list.move(1, 0);
        const auto out = DecisionFormat::resequence(list);
        QCOMPARE(out[0].id, QStringLiteral("1"));
        QCOMPARE(out[0].sortOrder, 0);
        QCOMPARE(out[2].sortOrder, 2);
        // The last option is still the one with id 2, whose score was set to 2 + 2 = 4: only the
        // order is rewritten.
        QCOMPARE(out[2].relevanceScore, 4);
    }
};

APP_TEST_CLASS(DecisionRecordsTest)
#include "test_decision_records.moc"
