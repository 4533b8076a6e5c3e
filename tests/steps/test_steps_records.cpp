// The step-based onboarding's records read and written as tables: wrapped and bare bodies, the
// older flat status, counts computed or taken, durations, wrong types failing; the repository's
// bodies and paths; the interview's answer; the provider's schedule, step cards and progress.
#include "models/onboarding/onboarding_config.h"
#include "models/onboarding/onboarding_status.h"
#include "models/onboarding/onboarding_summary.h"
#include "models/onboarding/qa_next_response.h"
#include "pages/onboarding/onboarding_summary_view_model.h"
#include "providers/onboarding_provider.h"
#include "repositories/onboarding_repository.h"
#include "test_main.h"

#include <QtTest/QtTest>

using namespace StepOnboarding;

namespace {
// ordered_json keeps keys in the order they were written, and the comparisons of dumped text
// further down depend on that. Malformed text throws here, so a typo in a test body surfaces as a
// parse exception and not as a failed comparison.
ordered_json J(const char* text) { return ordered_json::parse(text); }
// "id:STATE[message]" per entry, in order; substeps as "/sub:STATE:title".
QString describe(const OnboardingStatus& s)
{
    QStringList parts;
    // Entries are walked in their stored order, so comparing the joined text checks the order of
    // the steps as well as their states.
    for (const auto& [id, st] : s.stepStatuses) {
        QString p = id + QLatin1Char(':') + stepStateToWire(st.status);
        // A message that is present but empty would print "[]", while an absent one prints
        // nothing, so the two stay distinguishable in the expected text.
        if (st.message)
            p += QLatin1Char('[') + *st.message + QLatin1Char(']');
        // A substep without a title still gets its closing colon, so an untitled one reads
        // "/sub:STATE:".
        for (const auto& sub : st.substeps)
            p += QStringLiteral("/") + sub.substepId + QLatin1Char(':') + stepStateToWire(sub.status) + QLatin1Char(':') +
                 sub.title.value_or(QString());
        parts << p;
    }
    // With no entries the join gives an empty string, which is what the rows without steps expect.
    return parts.join(QLatin1Char(' '));
}
}  // namespace

// Qt Test runs the private slots as tests and calls a slot once per row of the table filled by its
// "_data" twin, so the two names must stay in step. Q_OBJECT inside a .cpp file also needs the
// .moc include at the end.
class StepRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void statusReads_data()
    {
        // One body in and three readings out: the step entries in describe's notation, the overall
        // state in wire form, and the current step id, where an empty cell means none.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<QString>("current");
        QTest::newRow("empty") << "{}"
                               << ""
                               << "NOT_STARTED"
                               << "";
        // The outer "status":"success" belongs to the envelope and must not be taken for a step or
        // overall state. The lower-case "in_progress" inside still reads as IN_PROGRESS.
        QTest::newRow("wrapped")
            << R"({"status":"success","data":{"overallStatus":"in_progress","currentStepId":"research","stepStatuses":{"research":{"status":"IN_PROGRESS","message":"Scanning"}}}})"
            << "research:IN_PROGRESS[Scanning]"
            << "IN_PROGRESS"
            << "research";
        // Apart from the letter case of the overall state this is the wrapped body without its
        // envelope, and it must give the same three results.
        QTest::newRow("bare")
            << R"({"overallStatus":"IN_PROGRESS","currentStepId":"research","stepStatuses":{"research":{"status":"IN_PROGRESS","message":"Scanning"}}})"
            << "research:IN_PROGRESS[Scanning]"
            << "IN_PROGRESS"
            << "research";
        // With "data" explicitly null, the fields beside it are read as a bare body; otherwise
        // COMPLETED would be lost to the default.
        QTest::newRow("data null counts as absent") << R"({"data":null,"overallStatus":"COMPLETED"})"
                                                    << ""
                                                    << "COMPLETED"
                                                    << "";
        // A plain string can stand for a whole step entry. The overall state is not worked out
        // from the steps: it stays NOT_STARTED although one of them is running.
        QTest::newRow("string entry, lower case") << R"({"stepStatuses":{"research":"in_progress"}})"
                                                  << "research:IN_PROGRESS"
                                                  << "NOT_STARTED"
                                                  << "";
        // An entry that is neither object nor string is dropped without an error or a placeholder,
        // and its neighbour is still read. A number in the older flat field is treated differently
        // and fails, see wrongTypesFail_data.
        QTest::newRow("number entry skipped") << R"({"stepStatuses":{"research":3,"twitter":"COMPLETED"}})"
                                              << "twitter:COMPLETED"
                                              << "NOT_STARTED"
                                              << "";
        // When both shapes name the same step, the entry in stepStatuses is kept and the flat
        // FAILED is ignored.
        QTest::newRow("legacy never overrides")
            << R"({"stepStatuses":{"research":{"status":"IN_PROGRESS"}},"researchStatus":"FAILED"})"
            << "research:IN_PROGRESS"
            << "NOT_STARTED"
            << "";
        QTest::newRow("legacy alone") << R"({"introductionStatus":"COMPLETED"})"
                                      << "introduction:COMPLETED"
                                      << "NOT_STARTED"
                                      << "";
        // A flat key that is present with null still creates an entry, in state PENDING. A key
        // that is missing altogether creates none, as the "empty" row shows.
        QTest::newRow("legacy null is pending") << R"({"introductionStatus":null})"
                                                << "introduction:PENDING"
                                                << "NOT_STARTED"
                                                << "";
        // The body lists goals, news feeds, introduction, yet the result runs introduction,
        // news_feeds, goals, so the order does not come from the body. The camel-case
        // newsFeedsStatus also becomes the id news_feeds.
        QTest::newRow("legacy keys in table order")
            << R"({"goalsStatus":"SKIPPED","newsFeedsStatus":"COMPLETED","introductionStatus":"COMPLETED"})"
            << "introduction:COMPLETED news_feeds:COMPLETED goals:SKIPPED"
            << "NOT_STARTED"
            << "";
        // Without a researchStatus the substep map alone creates the step, as PENDING. The string
        // under "note" is no substep and leaves no trace.
        QTest::newRow("legacy substeps") << R"({"research":{"market_scan":{"status":"completed","title":"Market"},"note":"x"}})"
                                         << "research:PENDING/market_scan:COMPLETED:Market"
                                         << "NOT_STARTED"
                                         << "";
        // The flat state and the substep map of one step merge into a single entry.
        QTest::newRow("legacy substeps with state")
            << R"({"researchStatus":"IN_PROGRESS","research":{"market_scan":{"status":"completed","title":"Market"}}})"
            << "research:IN_PROGRESS/market_scan:COMPLETED:Market"
            << "NOT_STARTED"
            << "";
        // Neither member yields a substep: "a" is an object without a status and "b" is a bare
        // string. With nothing usable inside, no twitter entry is created at all.
        QTest::newRow("substep map without states") << R"({"twitter":{"a":{"title":"x"},"b":"COMPLETED"}})"
                                                    << ""
                                                    << "NOT_STARTED"
                                                    << "";
        // A string outside the known states falls back to the default and does not throw; a wrong
        // JSON type is what fails.
        QTest::newRow("unknown overall") << R"({"overallStatus":"PAUSED"})"
                                         << ""
                                         << "NOT_STARTED"
                                         << "";
    }
    void statusReads()
    {
        QFETCH(QString, body);
        // The temporary byte array lives until the end of the full expression, so the pointer from
        // constData stays valid while J parses it.
        const auto status = OnboardingStatus::fromJson(J(body.toUtf8().constData()));
        QFETCH(QString, steps);
        QFETCH(QString, overall);
        QFETCH(QString, current);
        QCOMPARE(describe(status), steps);
        QCOMPARE(overallStateToWire(status.overallStatus), overall);
        // value_or folds an absent id and an empty one together, so these rows cannot tell the two
        // apart.
        QCOMPARE(status.currentStepId.value_or(QString()), current);
    }

    void wrongTypesFail_data()
    {
        // "kind" picks the record whose fromJson receives the body. Each row holds well-formed
        // JSON with one value of the wrong type.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("body");
        // A list under "data" is an error, unlike null, which counts as absent.
        QTest::newRow("status: data a list") << "status"
                                             << R"({"data":[1]})";
        QTest::newRow("status: stepStatuses a list") << "status"
                                                     << R"({"stepStatuses":[]})";
        // The flat field accepts a string or null, as the rows of statusReads_data show, but not a
        // number.
        QTest::newRow("status: legacy a number") << "status"
                                                 << R"({"researchStatus":2})";
        QTest::newRow("status: message a number") << "status"
                                                  << R"({"stepStatuses":{"a":{"message":1}}})";
        QTest::newRow("status: currentStepId a number") << "status"
                                                        << R"({"currentStepId":7})";
        // The JSON library parses 3.0 as a floating-point value, and that is refused for an order
        // even though it is a whole number.
        QTest::newRow("config: order 3.0") << "config"
                                           << R"({"steps":[{"id":"a","order":3.0}]})";
        QTest::newRow("config: steps an object") << "config"
                                                 << R"({"steps":{}})";
        // The list itself has the right type here; the check reaches down to its elements.
        QTest::newRow("config: dependsOn a number inside") << "config"
                                                           << R"({"steps":[{"id":"a","dependsOn":[1]}]})";
        // The text "true" is not converted to a boolean; the same holds for "done" in the qa rows.
        QTest::newRow("config: canSkip a string") << "config"
                                                  << R"({"steps":[{"id":"a","canSkip":"true"}]})";
        QTest::newRow("config: substeps a string") << "config"
                                                   << R"({"steps":[{"id":"a","substeps":"x"}]})";
        QTest::newRow("config: id a number") << "config"
                                             << R"({"steps":[{"id":5}]})";
        QTest::newRow("summary: count a string") << "summary"
                                                 << R"({"completedCount":"3"})";
        // A fractional duration is refused, not rounded or cut to whole milliseconds.
        QTest::newRow("summary: duration real") << "summary"
                                                << R"({"totalDurationMs":1.5})";
        QTest::newRow("summary: supporterCard a list") << "summary"
                                                       << R"({"supporterCard":[]})";
        QTest::newRow("qa: done a string") << "qa"
                                           << R"({"done":"true"})";
        QTest::newRow("qa: options a string") << "qa"
                                              << R"({"options":"a"})";
        // A finished answer does not excuse a malformed extractedData.
        QTest::newRow("qa: extractedData a list") << "qa"
                                                  << R"({"done":true,"extractedData":[]})";
    }
    void wrongTypesFail()
    {
        QFETCH(QString, kind);
        QFETCH(QString, body);
        // Parsing happens outside the try block, so broken JSON in a row cannot pass for the
        // expected ModelParseError.
        const ordered_json j = J(body.toUtf8().constData());
        bool threw = false;
        try {
            // The last branch takes whatever kind is not named above it, so a new kind needs its
            // own branch or its rows will exercise QANextResponse.
            if (kind == QLatin1String("status"))
                OnboardingStatus::fromJson(j);
            else if (kind == QLatin1String("config"))
                OnboardingConfig::fromJson(j);
            else if (kind == QLatin1String("summary"))
                OnboardingSummary::fromJson(j);
            else
                QANextResponse::fromJson(j);
        } catch (const ModelParseError&) {
            // Only ModelParseError sets the flag. An exception of another type is not caught here
            // and does not count as the expected failure.
            threw = true;
        }
        QVERIFY(threw);
    }

    void statusDerived()
    {
        // Three of the four entries count as completed: a, b and zz. A skipped step counts as
        // done, a failed one does not.
        const auto s = OnboardingStatus::fromJson(
            J(R"({"stepStatuses":{"a":"COMPLETED","b":"SKIPPED","c":"FAILED","zz":"COMPLETED"}})"));
        QCOMPARE(s.completedCount(), 3);  // every entry counts, a step no configuration lists too
        QVERIFY(!s.hasInProgressStep());
        // Asking for an id without an entry yields a pending status, so callers need no separate
        // check for a missing step.
        QCOMPARE(s.getStepStatus(QStringLiteral("missing")).status, OnboardingStepState::pending);
        // Written and read back, an IN_PROGRESS step stays so.
        const auto running = OnboardingStatus::fromJson(J(
            R"({"userId":"u","overallStatus":"IN_PROGRESS","stepStatuses":{"r":{"status":"in_progress","startedAt":"2026-12-19T10:00:00Z"}},"currentStepId":"r"})"));
        // Reading the written form back guards against toJson using a spelling or key that
        // fromJson would not recognise.
        const auto back = OnboardingStatus::fromJson(running.toJson());
        QCOMPARE(back.getStepStatus(QStringLiteral("r")).status, OnboardingStepState::inProgress);
        QCOMPARE(back.getStepStatus(QStringLiteral("r")).startedAt, running.getStepStatus(QStringLiteral("r")).startedAt);
        QCOMPARE(back.currentStepId, std::optional<QString>(QStringLiteral("r")));
        // The exact text pins the key order and the written form: the state goes out in upper case
        // although it came in lower case, absent fields of a step are written as null, the time
        // gains its milliseconds, and a step without substeps has no substeps key.
        QCOMPARE(
            QString::fromStdString(running.toJson().dump()),
            QStringLiteral(
                R"({"userId":"u","overallStatus":"IN_PROGRESS","stepStatuses":{"r":{"status":"IN_PROGRESS","message":null,"error":null,"startedAt":"2026-12-19T10:00:00.000Z","completedAt":null}},"currentStepId":"r"})"));
        // An unreadable date is absent, not a failure.
        QVERIFY(!OnboardingStatus::fromJson(J(R"({"stepStatuses":{"r":{"startedAt":"soon"}}})")).getStepStatus("r").startedAt);
    }

    void configReads()
    {
        // An empty body is a valid configuration with a default version and no steps.
        const auto empty = OnboardingConfig::fromJson(J("{}"));
        QCOMPARE(empty.version, QStringLiteral("1.0.0"));
        QVERIFY(empty.steps.isEmpty());
        // The steps arrive as b, a, c with orders 2, 1, 2. Sorting brings a to the front, and the
        // tie between b and c keeps the order in which they were listed.
        const auto c = OnboardingConfig::fromJson(J(
            R"({"version":"2","steps":[{"id":"b","order":2,"type":"automated"},{"id":"a","order":1,"substeps":[{"id":"s","order":1}]},{"id":"c","order":2}]})"));
        QStringList sorted;
        for (const auto& s : c.sortedSteps())
            sorted << s.id;
        QCOMPARE(sorted, (QStringList{"a", "b", "c"}));
        QCOMPARE(c.steps.first().id, QStringLiteral("b"));  // the stored list stays as it came
        QCOMPARE(c.steps.first().type, OnboardingStepType::automated);
        // The result is dereferenced unchecked because "a" is known to be in the list; for an
        // unknown id it tests false, as the next check shows.
        QCOMPARE(c.getStepById(QStringLiteral("a"))->substeps.size(), 1);
        QVERIFY(!c.getStepById(QStringLiteral("x")));
        // The second written form is compared with the first and not with the original body, since
        // the body leaves out fields that reading fills with defaults, such as the order of a
        // missing type.
        QCOMPARE(OnboardingConfig::fromJson(c.toJson()).toJson(), c.toJson());
    }

    void summaryCounts_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<qint64>>("counts");  // completed, skipped, failed, total
        QTest::addColumn<QString>("duration");
        // No steps, no counts and no duration: the numbers are zero and the duration label is
        // empty, not "0s".
        QTest::newRow("empty") << "{}" << QList<qint64>{0, 0, 0, 0} << "";
        // Without given counts the steps are tallied. The pending d belongs to none of the three
        // outcomes but does raise the total to 4.
        QTest::newRow("computed")
            << R"({"steps":[{"stepId":"a","status":"COMPLETED"},{"stepId":"b","status":"SKIPPED"},{"stepId":"c","status":"FAILED"},{"id":"d","status":"PENDING"}]})"
            << QList<qint64>{1, 1, 1, 4} << "";
        // Counts in the body win over the tally, so 7 of 9 stands although just one step is
        // listed. 125000 ms is 125 s, that is 2 minutes and 5 seconds.
        QTest::newRow("taken wins")
            << R"({"data":{"steps":[{"status":"COMPLETED"}],"completedCount":7,"skippedCount":1,"failedCount":0,"totalCount":9,"totalDurationMs":125000}})"
            << QList<qint64>{7, 1, 0, 9} << "2m 5s";
        // Part seconds are cut off, not rounded: 45900 ms gives 45. Below one minute the label has
        // no minutes part.
        QTest::newRow("45.9 s") << R"({"totalDurationMs":45900})" << QList<qint64>{0, 0, 0, 0} << "45s";
        // From exactly 60 seconds on the minutes appear, and the zero seconds are still written.
        QTest::newRow("one minute") << R"({"totalDurationMs":60000})" << QList<qint64>{0, 0, 0, 0} << "1m 0s";
        // 3725 s is 62 times 60 plus 5. Minutes run on past 59 and are not turned into hours.
        QTest::newRow("no hours") << R"({"totalDurationMs":3725000})" << QList<qint64>{0, 0, 0, 0} << "62m 5s";
    }
    void summaryCounts()
    {
        QFETCH(QString, body);
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, duration);
        const auto s = OnboardingSummary::fromJson(J(body.toUtf8().constData()));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QList<qint64>{s.completedCount, s.skippedCount, s.failedCount, s.totalCount}), counts);
        QCOMPARE(s.formattedDuration(), duration);
    }

    void summaryStepIds()
    {
        // The three steps cover "id" as a fallback, "stepId" winning when both are given, and
        // neither, which leaves the id empty without failing.
        const auto s = OnboardingSummary::fromJson(
            J(R"({"steps":[{"id":"x"},{"stepId":"y","id":"x"},{}],"supporterCard":{"cardId":"c","supportLink":"l"}})"));
        QCOMPARE(s.steps[0].stepId, QStringLiteral("x"));
        QCOMPARE(s.steps[1].stepId, QStringLiteral("y"));
        QCOMPARE(s.steps[2].stepId, QString());
        // A card without a QR code is still a card; the missing picture stays absent and does not
        // invalidate it.
        QVERIFY(s.supporterCard && !s.supporterCard->qrCodeDataUrl);
    }

    void repositoryShapes()
    {
        // "step" first; a "step" among the data wins.
        QCOMPARE(QString::fromStdString(
                     OnboardingRepository::kickOffBody(QStringLiteral("introduction"),
                                                       J(R"({"introduction":"Hi","onboardingPlatforms":["twitter"]})"))
                         .dump()),
                 QStringLiteral(R"({"step":"introduction","introduction":"Hi","onboardingPlatforms":["twitter"]})"));
        // The "step" inside the data replaces the value but not the place: the key was put in
        // first, so it stays first while its value becomes "b".
        QCOMPARE(QString::fromStdString(
                     OnboardingRepository::kickOffBody(QStringLiteral("a"), J(R"({"input":"x","step":"b"})")).dump()),
                 QStringLiteral(R"({"step":"b","input":"x"})"));
        // Slash and question mark in an id are percent-encoded. Left raw, "a/b?c" would split into
        // two path segments and start a query string.
        QCOMPARE(OnboardingRepository::stepPath(QStringLiteral("a/b?c"), QStringLiteral("retry")),
                 QStringLiteral("/onboarding/steps/a%2Fb%3Fc/retry"));
        // A body that is no object, be it a list or a plain string, becomes an empty object, so
        // the readers behind it see a body without fields.
        QCOMPARE(OnboardingRepository::extractPayload(J("[1,2]")), ordered_json::object());
        QCOMPARE(OnboardingRepository::extractPayload(J(R"("text")")), ordered_json::object());
        QCOMPARE(OnboardingRepository::extractPayload(J(R"({"data":{"a":1}})")), J(R"({"a":1})"));
        // "data" is unwrapped here when it holds an object. A string under that name is an
        // ordinary field, and the whole body comes back unchanged.
        QCOMPARE(OnboardingRepository::extractPayload(J(R"({"data":"x","a":1})")), J(R"({"data":"x","a":1})"));
        // A list body gives the defaults, not an error.
        QCOMPARE(OnboardingStatus::fromJson(OnboardingRepository::extractPayload(J("[]"))).overallStatus,
                 OnboardingState::notStarted);
    }

    void qaAnswers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");  // done|type|options|free|connection
        // The numeric option 2 becomes the text "2". Free text is allowed unless the body says
        // otherwise.
        QTest::newRow("single") << R"({"question":"Q","answerType":"single-select","options":["a",2]})"
                                << "false|single|a,2|true|";
        // Null options stay absent, written "null" here, which is not the same as an empty list.
        QTest::newRow("multi, no free text") << R"({"answerType":"multi-select","options":null,"allowFreeText":false})"
                                             << "false|multi|null|false|";
        // Answer types are matched by exact case, unlike the step states. An unmatched one falls
        // back to text.
        QTest::newRow("case-sensitive type") << R"({"answerType":"Single-Select"})"
                                             << "false|text|null|true|";
        QTest::newRow("oauth") << R"({"answerType":"oauth","requiredConnection":"linkedin"})"
                               << "false|oauth|null|true|linkedin";
        QTest::newRow("file upload") << R"({"answerType":"file-upload"})"
                                     << "false|file|null|true|";
        // Once done, the answer type is left unset and allowFreeText reads true even though the
        // body says false, so question fields sent along have no effect.
        QTest::newRow("done ignores the question") << R"({"done":true,"question":"Q","answerType":"oauth","allowFreeText":false})"
                                                   << "true|none|null|true|";
        // Null counts as not done, and a body without an answer type asks for text.
        QTest::newRow("done null") << R"({"done":null})"
                                   << "false|text|null|true|";
    }
    void qaAnswers()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        const auto r = QANextResponse::fromJson(J(body.toUtf8().constData()));
        // The names are indexed by the numeric value of the answer type, so their order must
        // follow the enum's. Reordering or inserting a value there requires the same change here.
        static const QStringList names{"single", "multi", "oauth", "file", "text"};
        // "none" marks an unset answer type and "null" absent options, so a missing value cannot
        // be mistaken for an empty one in the joined text.
        const QString got = QStringList{r.done ? "true" : "false", r.answerType ? names[int(*r.answerType)] : "none",
                                        r.options ? r.options->join(',') : "null", r.allowFreeText ? "true" : "false",
                                        r.requiredConnection.value_or(QString())}
                                .join('|');
        QCOMPARE(got, expected);
    }

    void qaFacts()
    {
        const auto r = QANextResponse::fromJson(J(
            R"({"done":true,"summary":"S","extractedData":{"businessName":"Harbour","location":{"city":"A"},"teamSize":12,"channels":["A",3],"mixed":["a",{}],"none":null,"paidAds":false,"tags":[]}})"));
        QStringList rows;
        for (const auto& [key, value] : r.keyFacts())
            rows << key + '=' + value;
        // Left out are the object "location", the list "mixed" because it contains an object, and
        // the null "none". A false and an empty list are kept as facts, the latter with an empty
        // value. The rows follow the order of the body.
        QCOMPARE(rows, (QStringList{"Business name=Harbour", "Team size=12", "Channels=A, 3", "Paid ads=false", "Tags="}));
        QCOMPARE(humanizeKey(QString()), QString());
        QCOMPARE(humanizeKey(QStringLiteral("industry")), QStringLiteral("Industry"));
        // A capital after the first character becomes a space and its lower-case letter, so the Q
        // turns into " q". Underscores and digits pass through untouched.
        QCOMPARE(humanizeKey(QStringLiteral("HQ_city2")), QStringLiteral("H q_city2"));
    }

    void pollSchedule()
    {
        QList<int> delays;
        // The waits shorten as the count rises: 20 s at 0, 15 s for 1 to 3, 10 s for 4 to 8, and 5
        // s at 9 and 10. Both sides of each change are covered, so a boundary moved by one shows
        // up.
        for (int count = 0; count <= 10; ++count)
            delays << OnboardingProvider::pollDelayMs(count) / 1000;
        QCOMPARE(delays, (QList<int>{20, 15, 15, 15, 10, 10, 10, 10, 10, 5, 5}));
    }

    void percentLabels_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("label");
        QTest::newRow("two thirds") << 2.0 / 3.0 << "67%";
        // 0.125 is exact in binary, so 12.5 is a true tie; it goes up to 13, where rounding to
        // even would give 12.
        QTest::newRow("eighth") << 0.125 << "13%";
        QTest::newRow("none") << 0.0 << "0%";
        QTest::newRow("full") << 1.0 << "100%";
    }
    void percentLabels()
    {
        QFETCH(double, progress);
        QFETCH(QString, label);
        QCOMPARE(OnboardingProvider::percentLabel(progress), label);
    }

    void stepCards_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("status");
        // The expected text joins five fields with bars. The panel text may be empty, which shows
        // as two bars in a row.
        QTest::addColumn<QString>("expected");  // content|panel|headerSkip|failedSkip|substeps
        const QString research = R"({"id":"research","title":"Research","icon":"Research","canSkip":true})";
        const QString intro = R"({"id":"introduction","title":"Introduction","requiresUserInput":true,"canSkip":true})";
        const QString twitter = R"({"id":"twitter","title":"Twitter","icon":"twitter"})";
        // The skip in the header is offered while the step is pending. failedSkip follows the
        // step's canSkip in whatever state, so it is true here as well.
        QTest::newRow("pending automated") << research << R"({"status":"PENDING"})"
                                           << "pending||true|true|";
        // Without a message the panel text is built from the step's title; the next row shows a
        // message taking its place.
        QTest::newRow("running, own text") << research << R"({"status":"IN_PROGRESS"})"
                                           << "processing|Processing Research...|false|true|";
        QTest::newRow("running, message") << research << R"({"status":"IN_PROGRESS","message":"Scanning"})"
                                          << "processing|Scanning|false|true|";
        QTest::newRow("completed") << research << R"({"status":"COMPLETED"})"
                                   << "completed|Research Complete!|false|true|";
        // The twitter step does not set canSkip, and the default is false, so the failed card
        // offers no skip.
        QTest::newRow("failed, no skip") << twitter << R"({"status":"FAILED"})"
                                         << "failed|Failed to complete Twitter|false|false|";
        // Of the two texts the error is shown and the message ignored. Without an error the card
        // falls back to "Failed to complete" and the title, as in the row above.
        QTest::newRow("failed, error") << research << R"({"status":"FAILED","error":"Timed out","message":"m"})"
                                       << "failed|Timed out|false|true|";
        QTest::newRow("skipped") << research << R"({"status":"SKIPPED"})"
                                 << "skipped|Research Skipped|false|true|";
        QTest::newRow("input pending") << intro << R"({"status":"PENDING"})"
                                       << "input||true|true|";
        // A step that needs input keeps the input content while running instead of switching to
        // "processing", yet its panel text is still that of a running step.
        QTest::newRow("input while running") << intro << R"({"status":"IN_PROGRESS"})"
                                             << "input|Processing Introduction...|false|true|";
    }
    void stepCards()
    {
        QFETCH(QString, step);
        QFETCH(QString, status);
        QFETCH(QString, expected);
        const auto card = OnboardingProvider::stepCard(OnboardingStep::fromJson(J(step.toUtf8().constData())),
                                                       StepStatus::fromJson(J(status.toUtf8().constData())));
        const QString panel = card.value("panelText").toString();
        // The closing empty string stands for the substeps column, which is blank in these rows;
        // the substep rows themselves are compared in substepRows.
        const QString got = QStringList{card.value("content").toString(), panel,
                                        card.value("headerSkip").toBool() ? "true" : "false",
                                        card.value("failedSkip").toBool() ? "true" : "false", QString()}
                                .join('|');
        QCOMPARE(got, expected);
    }

    void substepRows()
    {
        // The substeps arrive in the older flat shape, so this follows them from the body through
        // the status record to the card's rows.
        const auto status = OnboardingStatus::fromJson(J(
            R"({"researchStatus":"IN_PROGRESS","research":{"market_scan":{"status":"FAILED","error":""},"audience_profile":{"status":"FAILED","error":"No data","title":"Audience"}}})"));
        const auto step = OnboardingStep::fromJson(J(R"({"id":"research","title":"Research"})"));
        const auto rows = OnboardingProvider::stepCard(step, status.getStepStatus("research")).value("substeps").toList();
        QCOMPARE(rows.size(), 2);
        // market_scan came without a title, so one is made from its id: the underscore becomes a
        // space and each word is capitalised.
        QCOMPARE(rows[0].toMap().value("title").toString(), QStringLiteral("Market Scan"));
        QCOMPARE(rows[0].toMap().value("error").toString(), QString());  // an empty error shows no line
        QCOMPARE(rows[1].toMap().value("error").toString(), QStringLiteral("No data"));
        // Under the input or the notice, none.
        const auto input = OnboardingStep::fromJson(J(R"({"id":"research","requiresUserInput":true})"));
        // The status is the same one that gave two rows above; requiresUserInput alone makes the
        // list empty.
        QVERIFY(OnboardingProvider::stepCard(input, status.getStepStatus("research")).value("substeps").toList().isEmpty());
    }

    void stepGlyphs_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("asset");
        // Icon names are matched without regard to case.
        QTest::newRow("Research any case") << "ReSeArCh"
                                           << "assets/icons/ui_search.svg";
        QTest::newRow("introduction") << "introduction"
                                      << "assets/icons/ui_person.svg";
        // The asset's name need not match the icon's: "twitter" leads to x.svg.
        QTest::newRow("provider table") << "twitter"
                                        << "assets/icons/x.svg";
        QTest::newRow("linkedin") << "LinkedIn"
                                  << "assets/icons/linkedin.svg";
        // An unknown name and an absent one share the setup glyph, so a step always has something
        // to draw in both cases.
        QTest::newRow("unknown") << "rocketry"
                                 << "assets/icons/setup.svg";
        QTest::newRow("none") << ""
                              << "assets/icons/setup.svg";
    }
    void stepGlyphs()
    {
        QFETCH(QString, icon);
        QFETCH(QString, asset);
        // An empty cell is passed as nullopt, so the "none" row covers an absent icon and not an
        // empty name.
        QCOMPARE(OnboardingProvider::stepGlyph(icon.isEmpty() ? std::nullopt : std::optional(icon)), asset);
    }

    void prefills_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("prefill");  // "<none>" for none
        // The name is trimmed to "Ana" first. The introduction already begins with "Ana - ", so
        // the prefix is not put in front a second time.
        QTest::newRow("single prefix") << R"({"data":{"name":" Ana ","introduction":"Ana - I bake"}})"
                                       << "Ana - I bake";
        QTest::newRow("joined") << R"({"name":"Ana","introduction":"I bake"})"
                                << "Ana - I bake";
        // The separator is kept with its trailing space even though nothing follows it.
        QTest::newRow("name alone") << R"({"name":"Ana"})"
                                    << "Ana - ";
        // Without a name there is no separator, just the trimmed introduction.
        QTest::newRow("introduction alone") << R"({"introduction":" I bake "})"
                                            << "I bake";
        QTest::newRow("neither") << R"({"data":{}})"
                                 << "<none>";
    }
    void prefills()
    {
        QFETCH(QString, profile);
        QFETCH(QString, prefill);
        const auto got = OnboardingProvider::introductionPrefill(J(profile.toUtf8().constData()));
        // The marker keeps an absent prefill apart from an empty one, which would compare as an
        // empty string.
        QCOMPARE(got.value_or(QStringLiteral("<none>")), prefill);
    }

    void summaryRates_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone");
        // A total of zero gives a rate of 0 and not the result of a division by zero.
        QTest::newRow("none") << R"({"totalCount":0})"
                              << "0% success"
                              << "error";
        // Skipped steps count towards success: 7 plus 1 of 10 is 80, and 80 itself already has the
        // tone "success".
        QTest::newRow("8 of 10") << R"({"completedCount":7,"skippedCount":1,"totalCount":10})"
                                 << "80% success"
                                 << "success";
        // 796 of 1000 is 79.6. The label rounds to 80, but the tone is chosen from the unrounded
        // rate and stays "warning".
        QTest::newRow("79.6") << R"({"completedCount":796,"skippedCount":0,"totalCount":1000})"
                              << "80% success"
                              << "warning";
        // Exactly 50 still belongs to "warning"; the next row, 4 of 9 or about 44.4, falls to
        // "error".
        QTest::newRow("half") << R"({"completedCount":1,"skippedCount":0,"totalCount":2})"
                              << "50% success"
                              << "warning";
        QTest::newRow("below half") << R"({"completedCount":4,"totalCount":9})"
                                    << "44% success"
                                    << "error";
    }
    void summaryRates()
    {
        QFETCH(QString, body);
        const auto summary = OnboardingSummary::fromJson(J(body.toUtf8().constData()));
        const double rate = OnboardingSummaryViewModel::successRate(summary);
        QFETCH(QString, label);
        QFETCH(QString, tone);
        // Rounding is applied here, for the label alone; toneOf below receives the rate as it was
        // computed.
        QCOMPARE(QString::number(qint64(std::round(rate))) + "% success", label);
        QCOMPARE(OnboardingSummaryViewModel::toneOf(rate), tone);
    }

    void qrDecoding()
    {
        // A 1x1 PNG.
        const QString png = QStringLiteral(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNgAAAAAgABSK+kcQAAAABJRU5ErkJggg==");
        // The data URL's header is removed before decoding. The next check passes the same text
        // without it, so both forms are covered by one picture.
        QVERIFY(OnboardingSummaryViewModel::qrBytes(QStringLiteral("data:image/png;base64,") + png));
        QVERIFY(OnboardingSummaryViewModel::qrBytes(png));  // bare Base64, decoded whole
        // A correct header does not help when the text after it is not Base64; the result is then
        // absent.
        QVERIFY(!OnboardingSummaryViewModel::qrBytes(QStringLiteral("data:image/png;base64,@@ not base64 @@")));
        QVERIFY(!OnboardingSummaryViewModel::qrBytes(QStringLiteral("aGVsbG8=")));  // Base64, but no picture
    }
};

APP_TEST_CLASS(StepRecordsTest)
#include "test_steps_records.moc"
