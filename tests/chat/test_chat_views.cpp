// The logic behind the transcript's views: the reasoning strip's forms, the settled-approval bar,
// the conversation header's texts, and the chat view's scroll and refresh rules against the
// local service.
#include "settle_requests.h"
#include "local_service_fixture.h"
#include "test_env.h"
#include "quick_service_hooks.h"
#include "test_main.h"
#include "view_models/chat/chat_view_model.h"
#include "view_models/chat/chat_view_tools.h"
#include "view_models/chat/reasoning_box_state.h"
#include "state/floating_composer_session.h"
#include "utils/conversation_handoff.h"
#include "pages/content/content_view_model.h"
#include "models/conversation.h"
#include "pages/conversation/conversation_header_view_model.h"
#include "services/chat_service.h"
#include "widgets/conversation/data_sources/chat_service_conversation_data_source.h"
#include "utils/app_clock.h"

#include <QPointF>
#include <QSignalSpy>

namespace {
// The numbering starts at 1 so that an expected text such as "step 8" names the last of eight
// steps. Zero gives an empty list, which stands for a message without steps.
QVariantList steps(int n)
{
    QVariantList out;
    for (int i = 1; i <= n; ++i)
        out << QVariantMap{{QStringLiteral("message"), QStringLiteral("step %1").arg(i)}, {QStringLiteral("icon"), "search"}};
    return out;
}
// One map is built for each entry, with the same label throughout. The entry "-" leaves the
// "state" key out altogether, so the code under test meets a source with no state and not one
// whose state is an empty text.
QVariantList sources(const QStringList& states)
{
    QVariantList out;
    for (const auto& s : states) {
        QVariantMap m{{QStringLiteral("label"), QStringLiteral("src")}};
        if (s != QLatin1String("-"))
            m[QStringLiteral("state")] = s;
        out << m;
    }
    return out;
}
// The result has one entry for each item of the list, and an item without a message yields an
// empty text, so the size can be compared as well as the texts. A variant that holds no list reads
// as an empty list.
QStringList messagesOf(const QVariant& list)
{
    QStringList out;
    for (const auto& v : list.toList())
        out << v.toMap().value(QStringLiteral("message")).toString();
    return out;
}
}  // namespace

// One local service runs for the whole class, while the environment is made anew for each test and
// each data row. Tests that talk to the service follow one pattern: insert a record, drive a view
// model or data source, wait with a timeout until its state settles, then count requests in the
// service's journal. The others call the static text and form functions directly.
class ChatViewsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    // Replaced in init(), so what a test changes in it, such as the stored token in
    // contentPages(), lasts for that test alone.
    std::unique_ptr<TestEnv> env;

private slots:
    // The service outlives the single test, and init() does not take back inserted records. That
    // is why the tests use conversation ids of their own, such as conv-scroll and conv-refresh.
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        // Qt Test calls init() before each data row as well as before each plain test. The
        // assignment builds the new environment first and then destroys the previous one, so both
        // exist for a moment.
        env = std::make_unique<TestEnv>();
        // Tests compare exact request counts, so the journal has to start empty. Clearing the
        // scripts keeps the 500 answer of one row, such as "load fails" in headerRecord, from
        // reaching the next.
        service->clearJournal();
        service->clearScripts();
        // The token is placed last because it needs both the new environment and the running
        // service.
        apptest::holdToken(*env, *service);
    }

    // The strip's form and capsule by what the message holds.
    void reasoningForms_data()
    {
        QTest::addColumn<QString>("reasoning");
        QTest::addColumn<int>("stepCount");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<bool>("hasContent");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");  // capsule, or the minimal line
        QTest::addColumn<bool>("expandable");
        QTest::newRow("finished, nothing") << "" << 0 << ""
                                           << "" << false << true << "none"
                                           << "" << false;
        QTest::newRow("live, nothing yet") << "" << 0 << ""
                                           << "" << true << false << "full"
                                           << "Thinking" << false;
        // The capsule already names the only step, so opening the strip would add nothing and it
        // is not expandable.
        QTest::newRow("live, one step") << "" << 1 << ""
                                        << "" << true << false << "full"
                                        << "step 1" << false;
        // The capsule follows the newest step. The seven before it are what makes the strip
        // expandable.
        QTest::newRow("live, eight steps") << "" << 8 << ""
                                           << "" << true << false << "full"
                                           << "step 8" << true;
        // Once content has arrived the strip reads as settled even though streaming is still true,
        // so the duration shows in place of "Thinking". The reasoning text alone makes it
        // expandable.
        QTest::newRow("live with content is settled") << "r" << 0 << ""
                                                      << "Thought for 3s" << true << true << "full"
                                                      << "Thought for 3s" << true;
        // In the full form a status is preferred to the duration when both are present.
        QTest::newRow("finished, status wins") << "r" << 0 << "Drafting"
                                               << "Thought for 3s" << false << true << "full"
                                               << "Drafting" << true;
        // Without reasoning, steps or sources, a status gives the minimal form. Here the
        // preference is the reverse of the full form: the duration is shown and the status
        // "Drafting" is not.
        QTest::newRow("minimal, settled shows duration") << "" << 0 << "Drafting"
                                                         << "Thought for 2s" << false << true << "minimal"
                                                         << "Thought for 2s" << false;
        // A settled minimal line does not fall back to its status when the duration is missing; it
        // uses a fixed text.
        QTest::newRow("minimal, settled without duration") << "" << 0 << "Drafting"
                                                           << "" << false << true << "minimal"
                                                           << "Thought for a moment" << false;
        // While live, the minimal line shows the status itself, since the turn has no duration
        // yet.
        QTest::newRow("minimal, live shows status") << "" << 0 << "Searching"
                                                    << "" << true << false << "minimal"
                                                    << "Searching" << false;
        // A duration without a status gives the full form, not the minimal one. There is nothing
        // inside to open, so it is not expandable.
        QTest::newRow("finished, duration only") << "" << 0 << ""
                                                 << "Thought for 1m" << false << true << "full"
                                                 << "Thought for 1m" << false;
    }
    void reasoningForms()
    {
        QFETCH(QString, reasoning);
        QFETCH(int, stepCount);
        QFETCH(QString, status);
        QFETCH(QString, duration);
        QFETCH(bool, streaming);
        QFETCH(bool, hasContent);
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(bool, expandable);
        // The input is filled by position: reasoning, steps, sources, status, duration, streaming,
        // has content, expanded. Neighbouring fields share a type, so two swapped values would
        // still compile and only show as wrong results.
        const QVariantMap box = ReasoningBoxState::derive(
            {reasoning, steps(stepCount), {}, status, duration, streaming, hasContent, false});
        QCOMPARE(box.value("form").toString(), form);
        // Each form is checked only on the fields it displays. In a "none" row the text and
        // expandable columns are therefore fillers, and in a "minimal" row the expandable column
        // is.
        if (form == QLatin1String("full")) {
            QCOMPARE(box.value("capsuleText").toString(), text);
            QCOMPARE(box.value("expandable").toBool(), expandable);
        } else if (form == QLatin1String("minimal")) {
            QCOMPARE(box.value("minimalText").toString(), text);
        }
    }

    // The live timeline shows the latest three earlier steps, all of them once expanded; chips stop
    // at six with an overflow chip.
    void liveTimelineAndChips()
    {
        // Step 8 is the current one and belongs to the capsule, which leaves steps 1 to 7 as the
        // earlier ones. The latest three of those are 5, 6 and 7.
        ReasoningBoxInput in{{}, steps(8), {}, {}, {}, true, false, false};
        QCOMPARE(messagesOf(ReasoningBoxState::derive(in).value("timeline")), (QStringList{"step 5", "step 6", "step 7"}));
        in.expanded = true;
        // Expanding lifts the limit of three but still leaves out the current step, hence 7 and
        // not 8.
        QCOMPARE(messagesOf(ReasoningBoxState::derive(in).value("timeline")).size(), 7);
        in = {{}, steps(1), sources({"fetching", "done", "failed", "-", "x", "y", "z", "w", "v"}), {}, {}, true, false, false};
        // Nine sources go in: six become chips and the overflow is 9 - 6 = 3. The single step is
        // there only to keep the input live and plain.
        const QVariantMap box = ReasoningBoxState::derive(in);
        QCOMPARE(box.value("chips").toList().size(), 6);
        QCOMPARE(box.value("overflow").toInt(), 3);
        QStringList marks;
        for (const auto& c : box.value("chips").toList())
            marks << c.toMap().value("mark").toString();
        // The marks cover the first six sources. The fourth has no state and counts as in flight,
        // while the unknown states "x" and "y" count as done, so a missing state and an
        // unrecognised one are treated differently.
        QCOMPARE(marks, (QStringList{"inFlight", "done", "failed", "inFlight", "done", "done"}));
        // One step and no sources: no timeline.
        in = {{}, steps(1), {}, {}, {}, true, false, false};
        // The only step is the current one, so no earlier step remains to be listed.
        QVERIFY(ReasoningBoxState::derive(in).value("timeline").toList().isEmpty());
    }

    // A source without a state is in flight everywhere: chip, row and the header's count.
    void sourcesHeader_data()
    {
        // The header reads "Working on" as long as at least one source is in flight, with the
        // finished ones and the total in brackets. Once none is, it reads "Read" with the total.
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QString>("header");
        // A single source takes the singular noun.
        QTest::newRow("one done") << QStringList{"done"} << "Read 1 source";
        // "querying" is in flight just like "fetching", so the count of finished sources stays at
        // 0 of 2.
        QTest::newRow("two fetching") << QStringList{"fetching", "querying"} << "Working on 2 sources (0/2)";
        QTest::newRow("one of three done") << QStringList{"done", "fetching", "analyzing"} << "Working on 3 sources (1/3)";
        // A failed source is over too. If it counted as in flight, the header would stay at
        // "Working on" after the turn had ended.
        QTest::newRow("failed counts as done") << QStringList{"failed", "done"} << "Read 2 sources";
        // Of the two sources only the one marked "done" is finished, which gives 1/2.
        QTest::newRow("no state is in flight") << QStringList{"-", "done"} << "Working on 2 sources (1/2)";
    }
    void sourcesHeader()
    {
        QFETCH(QStringList, states);
        QFETCH(QString, header);
        QCOMPARE(ReasoningBoxState::sourcesHeader(sources(states)), header);
    }

    // After the turn, opened: reasoning lines become bullets when there are no steps.
    void settledExpandedContent()
    {
        // The last three flags describe a finished turn that has content and that the reader has
        // opened.
        ReasoningBoxInput in{QStringLiteral("First line\n\n  Second line"),
                             {},
                             sources({"done"}),
                             {},
                             QStringLiteral("Thought for 2s"),
                             false,
                             true,
                             true};
        const QVariantMap box = ReasoningBoxState::derive(in);
        // The reasoning is split at line breaks and the empty line between the two is dropped. The
        // lines are not trimmed: the two spaces before "Second line" stay.
        QCOMPARE(box.value("bulletLines").toStringList(), (QStringList{"First line", "  Second line"}));
        QCOMPARE(box.value("sourceRows").toList().size(), 1);
        // Only the steps are added, while the reasoning text stays as it was. Both steps become
        // rows and the bullets go, so the bullets depend on there being no steps and not just on
        // there being reasoning.
        in.steps = steps(2);
        const QVariantList rows = ReasoningBoxState::derive(in).value("expandedSteps").toList();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows.last().toMap().value("connector").toBool());  // reasoning follows
        QVERIFY(ReasoningBoxState::derive(in).value("bulletLines").toList().isEmpty());
    }

    // Settled approvals: label by resolution kind, and the date in local time.
    void resolvedBarLooks_data()
    {
        // The column is a QVariant so that a row can hold a text, a number or no value at all.
        QTest::addColumn<QVariant>("kind");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QString>("label");
        // An invalid variant means that the key is left out of the metadata, and the neutral look
        // is expected.
        QTest::newRow("none") << QVariant() << "✅"
                              << "Resolved";
        QTest::newRow("unknown") << QVariant("whatever") << "✅"
                                 << "Resolved";
        // A kind that is not text must not be converted and matched; it falls back to the same
        // look as an unknown one.
        QTest::newRow("not text") << QVariant(3) << "✅"
                                  << "Resolved";
        QTest::newRow("answered") << QVariant("answered") << "✅"
                                  << "Answered";
        QTest::newRow("declined") << QVariant("declined") << "❌"
                                  << "Declined";
        // The label is not always the kind with a capital letter: "superseded" reads as
        // "Overridden".
        QTest::newRow("superseded") << QVariant("superseded") << "⏰"
                                    << "Overridden";
        QTest::newRow("refining") << QVariant("refining") << "✏️"
                                  << "Refining";
        QTest::newRow("skipped") << QVariant("skipped") << "⏭"
                                 << "Skipped";
        QTest::newRow("blocked") << QVariant("blocked") << "🚫"
                                 << "Blocked";
    }
    void resolvedBarLooks()
    {
        QFETCH(QVariant, kind);
        QFETCH(QString, emoji);
        QFETCH(QString, label);
        QVariantMap meta;
        // Without this check the "none" row would store an invalid value under the key, which is a
        // different case from a missing key.
        if (kind.isValid())
            meta[QStringLiteral("resolutionKind")] = kind;
        const QVariantMap look = ChatViewTools::resolvedBar(meta);
        QCOMPARE(look.value(QStringLiteral("emoji")).toString(), emoji);
        QCOMPARE(look.value(QStringLiteral("label")).toString(), label);
    }
    // The expanded bar's answer line and what the answer created, by payload kind.
    void resolvedBarDetail_data()
    {
        QTest::addColumn<QVariantMap>("meta");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("spacer");
        QTest::addColumn<QStringList>("rows");  // "name|ending|route"
        // The card knows a label for "a" only, so a selected "b" can be used to show what happens
        // to a value without an option.
        const QVariantMap card{{"options", QVariantList{QVariantMap{{"value", "a"}, {"label", "Option A"}}}}};
        // The selected values are joined first: "a" becomes "Option A" and "b", having no label,
        // stays as it is. Then follow the free text, trimmed and quoted, and "Declined" for
        // confirmed being false. A false value is thus an answer of its own and not the same as a
        // missing one.
        QTest::newRow("question answered")
            << QVariantMap{{"payloadKind", "question-card-v1"},
                           {"resolutionKind", "answered"},
                           {"payload", card},
                           {"resolutionPayload",
                            QVariantMap{{"selectedValues", QStringList{"a", "b"}}, {"freeText", " yes "}, {"confirmed", false}}}}
            << QStringLiteral("Option A • b — \"yes\" — Declined") << false << QStringList{};
        // The payload holds a selected value, yet the resolution kind decides: a skipped question
        // gets no summary.
        QTest::newRow("question skipped: no summary")
            << QVariantMap{{"payloadKind", "question-card-v1"},
                           {"resolutionKind", "skipped"},
                           {"resolutionPayload", QVariantMap{{"selectedValues", QStringList{"a"}}}}}
            << QString() << false << QStringList{};
        // A text where a map is expected gives an empty summary and no failure.
        QTest::newRow("answer not a map") << QVariantMap{{"payloadKind", "question-card-v1"},
                                                         {"resolutionKind", "answered"},
                                                         {"resolutionPayload", "a"}}
                                          << QString() << false << QStringList{};
        // The note is trimmed before it is quoted, so " shorter " appears as "shorter" within the
        // quotes.
        QTest::newRow("strategy refining") << QVariantMap{{"payloadKind", "strategy-draft-v2"},
                                                          {"resolutionKind", "refining"},
                                                          {"resolutionPayload", QVariantMap{{"refinementNote", " shorter "}}}}
                                           << QStringLiteral("\"shorter\"") << false << QStringList{};
        // The names are a mixed list, and the number 7 is dropped instead of being shown as text.
        // One row remains, for "Grow revenue".
        QTest::newRow("goal created") << QVariantMap{{"payloadKind", "goal-proposal-v1"},
                                                     {"resolutionKind", "approved"},
                                                     {"resolvedEntityNames", QVariantList{"Grow revenue", 7}}}
                                      << QString() << true << QStringList{"Grow revenue|Open in Goals|/goals"};
        QTest::newRow("playbook created") << QVariantMap{{"payloadKind", "playbook-proposal-v1"},
                                                         {"resolvedEntityNames", QStringList{"Launch"}}}
                                          << QString() << true << QStringList{"Launch|Open in Playbooks|/profile/playbooks"};
        // A routine has no page to open. Its row carries a tag in place of a link and no route, so
        // the text built from it ends with a bare bar.
        QTest::newRow("routine scheduled") << QVariantMap{{"payloadKind", "routine-proposal-v1"},
                                                          {"resolvedEntityNames", QStringList{"Weekly"}}}
                                           << QString() << true << QStringList{"Weekly|Scheduled|"};
        // The spacer does not depend on there being rows: an id alone says that something was
        // created, although there is no name to list.
        QTest::newRow("connection: ids, no names")
            << QVariantMap{{"payloadKind", "connection-prerequisite-v1"}, {"resolvedEntityIds", QStringList{"c1"}}} << QString()
            << true << QStringList{};
        // For a question the entity names are ignored, and the spacer goes with them.
        QTest::newRow("question: never rows")
            << QVariantMap{{"payloadKind", "question-card-v1"}, {"resolvedEntityNames", QStringList{"x"}}} << QString() << false
            << QStringList{};
        // There is no payload kind here, so the summary comes from the counts. Those of zero leave
        // no part, and "rework" is worded as "sent back for rework".
        QTest::newRow("batch decided item by item")
            << QVariantMap{{"resolutionKind", "answered"},
                           {"resolutionPayload",
                            QVariantMap{{"counts", QVariantMap{{"approved", 2}, {"declined", 0}, {"rework", 1}, {"other", 0}}}}}}
            << QStringLiteral("2 approved • 1 sent back for rework") << false << QStringList{};
        // Names alone are not enough. For a payload kind that is not recognised, neither rows nor
        // the spacer appear.
        QTest::newRow("unknown kind") << QVariantMap{{"payloadKind", "nope"}, {"resolvedEntityNames", QStringList{"x"}}}
                                      << QString() << false << QStringList{};
    }
    void resolvedBarDetail()
    {
        QFETCH(QVariantMap, meta);
        QFETCH(QString, summary);
        QFETCH(bool, spacer);
        QFETCH(QStringList, rows);
        const QVariantMap look = ChatViewTools::resolvedBar(meta);
        QCOMPARE(look.value("summary").toString(), summary);
        QCOMPARE(look.value("entitySpacer").toBool(), spacer);
        QStringList got;
        for (const QVariant& r : look.value("entityRows").toList()) {
            const QVariantMap m = r.toMap();
            // Each row is flattened to one text so that the list can be compared at once. The link
            // text is used when there is one and the tag otherwise, and a missing route reads as
            // an empty last part.
            got << m.value("name").toString() + "|" + m.value(m.contains("link") ? "link" : "tag").toString() + "|" +
                       m.value("route").toString();
        }
        QCOMPARE(got, rows);
    }
    void resolvedDateIsLocalTime()
    {
        // The time is built as local, sent through UTC as text and expected back as the same local
        // time, so the check holds in whatever time zone the test runs.
        const QDateTime local(QDate(2025, 3, 5), QTime(15, 7));
        QCOMPARE(ChatViewTools::formatResolvedDate(local.toUTC().toString(Qt::ISODate)), QStringLiteral("5 Mar 2025 at 3:07 PM"));
        // A text without a zone mark is taken as local time and not shifted. Five past midnight
        // also shows that hour 0 is written as 12 AM.
        QCOMPARE(ChatViewTools::formatResolvedDate(QStringLiteral("2025-03-05T00:05:00")),
                 QStringLiteral("5 Mar 2025 at 12:05 AM"));
        // A text that is not a date gives an empty result, not the text itself.
        QCOMPARE(ChatViewTools::formatResolvedDate(QStringLiteral("soon")), QString());
    }

    void headerTexts()
    {
        // A title of 25 characters is the longest that stays whole. One of 30 keeps its first 25
        // and gains three dots, so the result is 28 characters long.
        QCOMPARE(ChatViewTools::truncateTitle(QString(25, QLatin1Char('a'))), QString(25, QLatin1Char('a')));
        QCOMPARE(ChatViewTools::truncateTitle(QString(30, QLatin1Char('b'))), QString(25, QLatin1Char('b')) + "...");
        // The current time is passed in, which keeps the expected texts independent of the
        // machine's clock.
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        // An invalid date, the default QDateTime, has a text of its own.
        QCOMPARE(ChatViewTools::formatCreatedDate(QDateTime(), now), QStringLiteral("Unknown"));
        // The hour has no leading zero but the minutes do, on a 24-hour clock, unlike the AM and
        // PM form of formatResolvedDate.
        QCOMPARE(ChatViewTools::formatCreatedDate(QDateTime(QDate(2026, 3, 10), QTime(9, 5)), now),
                 QStringLiteral("Today at 9:05"));
        // Thirty hours before noon on the 10th is 6:00 on the 9th, one whole day back.
        QCOMPARE(ChatViewTools::formatCreatedDate(now.addSecs(-30 * 3600), now), QStringLiteral("Yesterday at 6:00"));
        QCOMPARE(ChatViewTools::formatCreatedDate(now.addDays(-3), now), QStringLiteral("3 days ago"));
        // Ten days back is far enough for a plain date, written day/month/year without leading
        // zeros: 10 March less ten days is 28 February.
        QCOMPARE(ChatViewTools::formatCreatedDate(now.addDays(-10), now), QStringLiteral("28/2/2026"));
        // Ahead of now: whole days toward zero, read as negative days; within a day still today.
        QCOMPARE(ChatViewTools::formatCreatedDate(now.addSecs(5 * 3600), now), QStringLiteral("Today at 17:00"));
        QCOMPARE(ChatViewTools::formatCreatedDate(now.addSecs(30 * 3600), now), QStringLiteral("-1 days ago"));
        QCOMPARE(ChatViewTools::formatCreatedDate(now.addDays(3), now), QStringLiteral("-3 days ago"));
        // Ten days ahead still reads as a count of days, while ten days back turns into a date.
        // The switch to a date works for the past only in these cases.
        QCOMPARE(ChatViewTools::formatCreatedDate(now.addDays(10), now), QStringLiteral("-10 days ago"));
        // A service time in UTC is shown in local time.
        const QDateTime utc = QDateTime(QDate(2026, 3, 10), QTime(9, 5)).toUTC();
        // The UTC value is made from local 9:05, so the expected text is the same in each time
        // zone.
        QCOMPARE(ChatViewTools::formatCreatedDate(utc, now), QStringLiteral("Today at 9:05"));
    }

    // One transcript of messages and approval cells, by time: at equal times a message comes
    // before a cell, and each kind keeps its own order.
    void interleavesByTime_data()
    {
        // The columns hold seconds after a common base time. In the expected text a letter gives
        // the kind, m for a message and c for a cell, and the number is the entry's index in its
        // own input list, not its place in the transcript.
        QTest::addColumn<QList<int>>("messageSecs");
        QTest::addColumn<QList<int>>("cellSecs");
        QTest::addColumn<QString>("order");
        QTest::newRow("same time") << QList<int>{10} << QList<int>{10} << "m0 c0";
        QTest::newRow("cell earlier") << QList<int>{20} << QList<int>{10} << "c0 m0";
        QTest::newRow("ties keep each kind's order") << QList<int>{5, 5} << QList<int>{5, 5} << "m0 m1 c0 c1";
        // The cells need not arrive in time order. The second one, at 1 s, comes out before the
        // first, at 3 s, and both keep their input index.
        QTest::newRow("cells only, by time") << QList<int>{} << QList<int>{3, 1} << "c1 c0";
        // By time this gives m0 at 1, c1 at 2, m1 and c0 both at 4, and m2 at 9. At 4 the message
        // goes first.
        QTest::newRow("mixed") << QList<int>{1, 4, 9} << QList<int>{4, 2} << "m0 c1 m1 c0 m2";
    }
    void interleavesByTime()
    {
        QFETCH(QList<int>, messageSecs);
        QFETCH(QList<int>, cellSecs);
        const QDateTime base(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        QList<ConversationMessage> messages;
        for (int s : messageSecs)
            messages << ConversationMessage{base.addSecs(s), QStringLiteral("m"), {}, std::nullopt};
        QList<HitlInterruptCell> cells;
        for (int s : cellSecs)
            cells << HitlInterruptCell{QStringLiteral("c"), base.addSecs(s), {}, false};
        QStringList order;
        // The merged entries hold an index and not the item, so they are only meaningful together
        // with the two lists they were made from.
        for (const auto& e : interleaveTranscript(messages, cells)) {
            order << (e.hitl ? QStringLiteral("c") : QStringLiteral("m")) + QString::number(e.index);
            // For a cell the message index must be -1; otherwise a caller could take the cell's
            // index for a position in the message list.
            QCOMPARE(e.messageIndex(), e.hitl ? -1 : e.index);
        }
        QTEST(order.join(QLatin1Char(' ')), "order");
    }

    // The chat's source lists the service's messages as they load, with their records, has no
    // cells, and shows the first load and a conversation that could not be loaded; it tells the
    // view of each change.
    void chatSourceFollowsItsService()
    {
        // The second message carries metadata so that the test can see it arrive beside the text
        // and the id.
        service->insertRecord(
            "conversations",
            {{"id", "conv-source"},
             {"title", "Source"},
             {"messages",
              {{{"id", "s1"}, {"content", "hello"}, {"role", "user"}},
               {{"id", "s2"}, {"content", "hi there"}, {"role", "assistant"}, {"metadata", {{"tone", "warm"}}}}}}},
            "mendara", "usr-mendara-owner");
        ChatService chat;
        ChatServiceConversationDataSource source(&chat);
        QSignalSpy changed(&source, &ConversationDataSource::changed);
        QVERIFY(source.empty());
        // The rows are the chat service's own model and not a copy, which the pointer comparison
        // proves.
        QCOMPARE(source.rows(), static_cast<QAbstractItemModel*>(chat.messageModel()));
        QCOMPARE(source.chat(), &chat);
        bool sawLoading = false;
        // Loading is a passing state that is over by the time the wait below ends. It can be seen
        // only from within the change signal, so this has to be connected before the load starts.
        connect(&source, &ConversationDataSource::changed, this, [&] { sawLoading = sawLoading || source.showsLoading(); });
        auto load = chat.initializeConversation(QStringLiteral("conv-source"));
        // Both conditions are needed: not loading by itself could also hold before the load has
        // got under way.
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isLoading() && chat.messages().size() == 2, 10000);
        QVERIFY(sawLoading);
        QVERIFY(!source.showsLoading());
        QVERIFY(!source.empty());
        QVERIFY(!source.errorMessage());
        // At least two changes are expected, but no exact number, so the test does not depend on
        // how finely the source reports them.
        QVERIFY(changed.count() >= 2);
        const auto messages = source.messages();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1).text, QStringLiteral("hi there"));
        QCOMPARE(messages.at(1).message->id, QStringLiteral("s2"));
        QCOMPARE(messages.at(1).metadata.value(QStringLiteral("tone")).toString(), QStringLiteral("warm"));
        QVERIFY(source.hitlCells().isEmpty());

        // The failure is scripted only after the first load has succeeded. A second service and
        // source are used so that no messages or state from the first can hide the error.
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/conversations/:id"), 500,
                        {{"message", "down"}});
        ChatService failing;
        ChatServiceConversationDataSource failed(&failing);
        auto failedLoad = failing.initializeConversation(QStringLiteral("conv-source"));
        QTRY_VERIFY_WITH_TIMEOUT(failed.errorMessage().has_value(), 10000);
        QVERIFY(!failed.showsLoading());
    }

    // The page's header names an opened conversation by its own load: its title, or its id when
    // it has none. A conversation without messages, one that fails to load, or a new chat leave no
    // record. Its service is let go after the load, and another conversation drops the record.
    void headerRecord_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");  // stored title; "-": none
        QTest::addColumn<bool>("withMessages");
        QTest::addColumn<int>("status");        // a scripted failure; 0: none
        QTest::addColumn<QString>("expected");  // "-": no record
        QTest::newRow("titled") << "conv-head-a"
                                << "Quarterly planning notes" << true << 0 << "Quarterly planning notes";
        // With no stored title, the id takes its place, so the header still has something to show.
        QTest::newRow("untitled: its id") << "conv-head-b"
                                          << "-" << true << 0 << "conv-head-b";
        QTest::newRow("no messages") << "conv-head-c"
                                     << "Empty" << false << 0 << "-";
        // The record has a title and a message, so without the scripted 500 it would count as
        // titled. That makes the failure the only reason for having no record.
        QTest::newRow("load fails") << "conv-head-d"
                                    << "Down" << true << 500 << "-";
    }
    void headerRecord()
    {
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(bool, withMessages);
        QFETCH(int, status);
        QFETCH(QString, expected);
        ordered_json record{{"id", id.toStdString()}};
        // The title key is left out for "-", because a missing title is the case meant here, not
        // an empty one.
        if (title != QLatin1String("-"))
            record["title"] = title.toStdString();
        // ordered_json::array() states that a list is meant. A bare nested brace list could be
        // read as an object by the JSON library, and an empty one would not become an array.
        record["messages"] = withMessages ? ordered_json::array({{{"id", "h1"}, {"content", "hello"}, {"role", "user"}}})
                                          : ordered_json::array();
        service->insertRecord("conversations", record, "mendara", "usr-mendara-owner");
        if (status)
            service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/conversations/:id"), status,
                            {{"message", "down"}});
        ConversationHeaderViewModel header;
        QSignalSpy changed(&header, &ConversationHeaderViewModel::recordChanged);
        header.setConversationId(id);
        // The service exists as soon as the id is set. This has to be checked before the event
        // loop runs again, since the service is dropped once its load is done.
        QVERIFY(header.headerChatService());
        // Its one load done, the header's service goes: it would poll beside the chat view's.
        QTRY_VERIFY_WITH_TIMEOUT(!header.headerChatService(), 10000);
        QCOMPARE(header.hasRecord(), expected != QLatin1String("-"));
        if (header.hasRecord())
            QCOMPARE(header.title(), expected);
        // The journal shows each request made for this conversation. A header that kept polling or
        // asked twice would give more than one.
        int loads = 0;
        for (const auto& e : service->journal())
            if (e.value("path", "") == "/conversations/" + id.toStdString())
                ++loads;
        QCOMPARE(loads, 1);
        // A new conversation: the record goes at once.
        header.setConversationId(QString());
        QVERIFY(!header.hasRecord());
        QVERIFY(!header.headerChatService());
    }

    // Near the top an older page loads once; more than 200 px above the end the button shows.
    void scrollRules()
    {
        QList<ordered_json> messages;
        ordered_json list = ordered_json::array();
        // The 120 messages fill two pages of 50 and leave 20, so after one older page has loaded
        // there would still be more to fetch. A wrong second load would therefore show in the
        // counts.
        for (int i = 0; i < 120; ++i)
            list.push_back({{"id", "m" + std::to_string(i)},
                            {"content", "message " + std::to_string(i)},
                            {"role", i % 2 ? "assistant" : "user"},
                            {"createdAt", "2026-01-01T10:00:00Z"}});
        service->insertRecord("conversations", {{"id", "conv-scroll"}, {"title", "Long"}, {"messages", list}}, "mendara",
                              "usr-mendara-owner");
        ChatViewModel vm;
        vm.setConversationId(QStringLiteral("conv-scroll"));
        // An hour between refreshes keeps the refresh chain out of this test, so the requests
        // counted below come from the first load and from scrolling.
        vm.setRefreshIntervalMs(3600000);
        vm.start();
        QTRY_COMPARE_WITH_TIMEOUT(vm.chat()->messages().size(), 50, 10000);
        QVERIFY(vm.chat()->hasMoreMessages());
        QSignalSpy prepended(&vm, &ChatViewModel::olderMessagesPrepended);
        vm.scrolled(500, 2000);  // far from the top: nothing loads
        // To show that nothing loads, the test lets outstanding work finish first; checking at
        // once would pass even if a request had just been sent.
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(vm.chat()->messages().size(), 50);
        // At 500 of 2000 the reader is 1500 px above the end, well over the 200 px limit.
        QVERIFY(vm.showScrollToBottom());
        // Both calls come before control returns to the event loop, so the first load cannot have
        // finished when the second call asks again.
        vm.scrolled(50, 2000);
        vm.scrolled(40, 2000);  // while loading, no second load starts
        QTRY_COMPARE_WITH_TIMEOUT(prepended.count(), 1, 10000);
        QCOMPARE(vm.chat()->messages().size(), 100);
        int olderLoads = 0;
        // Only requests for page 2 of this conversation count. The first load has the same path
        // and is told apart by its query, whose values the journal keeps as text.
        for (const auto& e : service->journal())
            if (e.value("path", "") == "/conversations/conv-scroll" && e["query"].value("page", "") == "2")
                ++olderLoads;
        QCOMPARE(olderLoads, 1);
        // 2000 - 1850 = 150 px above the end, within the limit of 200, so the button goes.
        vm.scrolled(1850, 2000);
        QVERIFY(!vm.showScrollToBottom());
    }

    // While an answer is written, the list's end moving on under a reader at the end is followed,
    // with no scroll-to-bottom button; once the reader scrolls up it is not, and the button shows,
    // until the reader is back at the end. The row's growth is seen only as the list's new end
    // (a streaming row announces no content change). Without an answer nothing is followed.
    void followsTheGrowingAnswer_data()
    {
        QTest::addColumn<bool>("answering");
        QTest::addColumn<QList<QPointF>>("steps");  // (offset, largest offset) as the list reports them
        QTest::addColumn<int>("follows");
        QTest::addColumn<bool>("button");
        // The end moves away twice while the offset stays put, from 1000 to 1400 and from 1400 to
        // 2600, and each time a follow is asked for. The steps between and after are the view
        // arriving at the new end, which ask for nothing.
        QTest::newRow("at the end") << true
                                    << QList<QPointF>{{1000, 1000}, {1000, 1400}, {1400, 1400}, {1400, 2600}, {2600, 2600}} << 2
                                    << false;
        // The drop from 1000 to 700 is the reader's own move and ends the following. The end then
        // grows to 1600 and 2400 without a request, leaving the reader 1700 px above it, so the
        // button shows.
        QTest::newRow("scrolled up") << true << QList<QPointF>{{1000, 1000}, {700, 1000}, {700, 1600}, {700, 2400}} << 0 << true;
        // Leaving and returning restores the following, so the last growth asks once. The button
        // stays hidden although the end is 800 px below at that moment, because the view is about
        // to follow.
        QTest::newRow("back at the end") << true << QList<QPointF>{{1000, 1000}, {400, 1000}, {1000, 1000}, {1000, 1800}} << 1
                                         << false;
        // The same growth of 800 px without an answer is just a distance above the end, so the
        // button shows.
        QTest::newRow("no answer") << false << QList<QPointF>{{1000, 1000}, {1000, 1800}} << 0 << true;
    }
    void followsTheGrowingAnswer()
    {
        QFETCH(bool, answering);
        // This local name hides the helper steps() from the top of the file for the rest of the
        // function.
        QFETCH(QList<QPointF>, steps);
        QFETCH(int, follows);
        QFETCH(bool, button);
        // The view model is neither given a conversation nor started. The rules are driven by the
        // reported positions alone, in the order of the list, as each one is judged against the
        // one before.
        ChatViewModel vm;
        if (answering)
            vm.chat()->beginStreamForTesting();
        QSignalSpy followed(&vm, &ChatViewModel::followEndRequested);
        for (const QPointF& step : steps)
            vm.scrolled(step.x(), step.y());
        QCOMPARE(followed.count(), follows);
        QCOMPARE(vm.showScrollToBottom(), button);
    }

    // The refresh chain reloads an open conversation near the bottom, never one the reader has
    // scrolled up in, and stops with the view.
    void refreshChain()
    {
        service->insertRecord(
            "conversations",
            {{"id", "conv-refresh"}, {"title", "Fresh"}, {"messages", {{{"id", "r1"}, {"content", "hello"}, {"role", "user"}}}}},
            "mendara", "usr-mendara-owner");
        // The journal is counted anew at each call, so two calls can be compared to see whether a
        // reload took place between them.
        auto loads = [&] {
            int n = 0;
            for (const auto& e : service->journal())
                if (e.value("path", "") == "/conversations/conv-refresh")
                    ++n;
            return n;
        };
        auto vm = std::make_unique<ChatViewModel>();
        vm->setConversationId(QStringLiteral("conv-refresh"));
        vm->setRefreshIntervalMs(150);
        // With the default gap between reloads, the 150 ms interval would have no visible effect
        // within the test.
        vm->setMinRefreshGapMs(0);
        vm->start();
        QTRY_COMPARE_WITH_TIMEOUT(vm->chat()->messages().size(), 1, 10000);
        // The opening load is one of the three, so at least two came from the refresh chain.
        QTRY_VERIFY_WITH_TIMEOUT(loads() >= 3, 10000);
        vm->scrolled(100, 1000);             // reading older messages
        QVERIFY(apptest::waitUntilQuiet());  // a reload already out when reading began is answered
        // The count is taken only after things are quiet, so an answer to an earlier reload cannot
        // be mistaken for a new one.
        const int whileReading = loads();
        QTest::qWait(500);  // three ticks of the 150 ms refresh, the product's own timer: none may load
        QCOMPARE(loads(), whileReading);
        // Returning to the end is enough for reloads to resume, without a new start(). The chain
        // kept running while the reader was further up and only skipped its loads.
        vm->scrolled(1000, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(loads() > whileReading, 10000);
        // The 10 s rule holds between reloads.
        vm->setMinRefreshGapMs(ChatViewModel::defaultMinRefreshGapMs);
        QVERIFY(apptest::waitUntilQuiet());
        const int gapped = loads();
        QTest::qWait(500);  // three ticks of the 150 ms refresh inside the 10 s gap: none may load
        QCOMPARE(loads(), gapped);
        // The gap is removed again before the view model is destroyed. Otherwise the silence
        // afterwards could be due to the gap and would not prove that the chain stopped.
        vm->setMinRefreshGapMs(0);
        vm.reset();
        QVERIFY(apptest::waitUntilQuiet());
        const int atClose = loads();
        QTest::qWait(500);  // three ticks' worth of the closed chat's refresh: none may load
        QCOMPARE(loads(), atClose);
        // A new chat never starts the chain.
        ChatViewModel fresh;
        fresh.setRefreshIntervalMs(50);
        fresh.start();
        QTest::qWait(300);  // six ticks' worth of a 50 ms refresh that must never start
        // The generation still has its starting value 0, so the chain was never begun, which is
        // stronger than finding no requests.
        QCOMPARE(fresh.refreshGeneration(), 0);
    }

    // A user message shows its header unless it follows the same sender within 5 minutes; another
    // member's message names its sender.
    void userHeaders_data()
    {
        // The first message is at 10:00 AM, so the minutes here give the time expected in the
        // header: 6 gives 10:06 AM.
        QTest::addColumn<int>("minutesApart");
        QTest::addColumn<QString>("previousSender");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("senderName");
        QTest::addColumn<QString>("header");
        QTest::newRow("same sender, 4 min") << 4 << "me"
                                            << "me"
                                            << ""
                                            << "";
        QTest::newRow("same sender, 6 min") << 6 << "me"
                                            << "me"
                                            << ""
                                            << "10:06 AM";
        // Two messages without a sender count as coming from the same one, so the second hides its
        // header within the five minutes.
        QTest::newRow("both without sender") << 1 << ""
                                             << ""
                                             << ""
                                             << "";
        // The sender differs, so one minute is enough for a header. The name is trimmed and put
        // before the time.
        QTest::newRow("other sender, named") << 1 << "me"
                                             << "ann"
                                             << " Ann "
                                             << "Ann · 10:01 AM";
        // A name of spaces only counts as no name, and the separator goes with it.
        QTest::newRow("other sender, blank name") << 1 << "me"
                                                  << "ann"
                                                  << "  "
                                                  << "10:01 AM";
        // The sender's id equals the viewer's, so the name is left out although the message
        // carries one.
        QTest::newRow("own message keeps time only") << 10 << "ann"
                                                     << "me"
                                                     << "Me"
                                                     << "10:10 AM";
    }
    void userHeaders()
    {
        QFETCH(int, minutesApart);
        QFETCH(QString, previousSender);
        QFETCH(QString, sender);
        QFETCH(QString, senderName);
        QFETCH(QString, header);
        // The role is stored in the metadata, where role() finds it. An empty sender or name
        // leaves the field unset, so the rows with empty texts test missing values and not empty
        // ones.
        auto user = [](const QString& from, const QDateTime& at, const QString& name) {
            Message m;
            m.metadata = ordered_json{{"role", "user"}};
            m.createdAt = at;
            if (!from.isEmpty())
                m.sentBy = from;
            if (!name.isEmpty())
                m.senderName = name;
            return m;
        };
        const QDateTime first(QDate(2026, 1, 5), QTime(10, 0));
        QList<Message> list{user(previousSender, first, {}), user(sender, first.addSecs(60 * minutesApart), senderName)};
        QCOMPARE(list.at(1).role(), QStringLiteral("user"));
        // The last argument is the viewer's own id, which decides whether a sender's name may
        // appear.
        QCOMPARE(ChatViewModel::userHeader(list, 1, QStringLiteral("me")), header);
        QCOMPARE(ChatViewModel::userHeader(list, 0, QStringLiteral("me")), QStringLiteral("10:00 AM"));  // the first always shows
    }

    // What a page hands to the conversation it opens reaches its first turn: the files always, the
    // page's snapshot only for a new chat (which also shows it above the transcript), and the draft
    // goes into the composer without being sent.
    void handoffReachesTheFirstTurn_data()
    {
        QTest::addColumn<QString>("conversationId");  // empty: a new chat
        QTest::addColumn<bool>("snapshotSent");
        QTest::newRow("new chat") << QString() << true;
        // This conversation is stored without messages, so the query is still its first turn and
        // the id is the only difference from a new chat.
        QTest::newRow("existing empty chat") << QStringLiteral("conv-handoff") << false;
    }
    void handoffReachesTheFirstTurn()
    {
        QFETCH(QString, conversationId);
        QFETCH(bool, snapshotSent);
        if (!conversationId.isEmpty())
            service->insertRecord("conversations",
                                  {{"id", conversationId.toStdString()}, {"title", "Empty"}, {"messages", ordered_json::array()}},
                                  "mendara", "usr-mendara-owner");
        Attachment file;
        file.id = QStringLiteral("att-1");
        file.fileName = QStringLiteral("plan.pdf");
        // The file counts as already uploaded, with an id and a URL, so it can go out with the
        // turn at once.
        file.status = UploadStatus::success;
        file.url = QStringLiteral("https://files.example/plan.pdf");
        ConversationHandoff handoff;
        handoff.attachments = QList<Attachment>{file};
        // The optional snapshot has to be given a value before its fields are set through the
        // arrow below.
        handoff.screenSnapshot = ScreenSnapshot{};
        handoff.screenSnapshot->source = QStringLiteral("goals");
        handoff.screenSnapshot->intent = ScreenIntent::addGoal;
        handoff.screenSnapshot->modules << ScreenSnapshotModule{QStringLiteral("goals.list"), QStringLiteral("Goals"), 2, {}, {}};
        handoff.initialDraft = QStringLiteral("I'd like to add a goal — ");

        // The session is declared before the view model, which gets its address. Locals are
        // destroyed in reverse order, so the session outlives its user.
        FloatingComposerSession session;
        ChatViewModel vm;
        vm.setConversationId(conversationId);
        // The initial query is what start() sends, whereas the handoff's draft is only offered.
        // Everything is set before start() so that the first turn can take it along.
        vm.setInitialQuery(QStringLiteral("What is on this page?"));
        vm.setHandoff(QVariant::fromValue(handoff));  // as the router's extra reaches the page
        vm.setComposerSession(&session);
        vm.start();
        // The second condition matters, because an idle chat that has not yet begun its turn is
        // not streaming either.
        QTRY_VERIFY_WITH_TIMEOUT(!vm.chat()->isStreaming() && !vm.chat()->messages().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!vm.chat()->isStreaming(), 10000);

        ordered_json body;
        // The last matching request wins. If there was none, the body stays null and reading a
        // value from it below throws, which fails the test.
        for (const auto& e : service->journal())
            if (e.value("path", "") == "/conversation/respond")
                body = e["body"];
        QCOMPARE(QString::fromStdString(body.value("command", "")), QStringLiteral("What is on this page?"));
        QVERIFY(body.contains("attachments"));
        QCOMPARE(QString::fromStdString(body["attachments"][0].value("id", "")), QStringLiteral("att-1"));
        // The snapshot's absence is checked as strictly as its presence: an existing chat must not
        // send one even though the handoff holds it.
        QCOMPARE(body.contains("screenSnapshot"), snapshotSent);
        if (snapshotSent) {
            QCOMPARE(QString::fromStdString(body["screenSnapshot"].value("source", "")), QStringLiteral("goals"));
            // The enum value addGoal travels as the text "add_goal".
            QCOMPARE(QString::fromStdString(body["screenSnapshot"].value("intent", "")), QStringLiteral("add_goal"));
            QVERIFY(vm.chat()->screenSnapshot());
            // The draft waits in the composer for the user to finish it.
            QCOMPARE(session.draft(), QStringLiteral("I'd like to add a goal — "));
        }
    }

    // "/content": a conversation's row (its last message as one line of words, its Markdown read),
    // and its pages of 20, the next one once the reader passes 80 % of the list.
    void contentCards_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("icon");
        // The subtitle comes from the last message and not the first, and the icon from the
        // source.
        QTest::newRow("news, two messages")
            << R"({"id":"c1","title":"T","source":"NEW_NEWS","messages":[{"id":"a","content":"first"},{"id":"b","content":"last one"}]})"
            << "last one"
            << "assets/icons/news.svg";
        // The emphasis and code marks go, the table's separator row leaves nothing, and cells and
        // line breaks become single spaces.
        QTest::newRow("an answer in Markdown: its words")
            << R"({"id":"c3","title":"T","source":"USER_INITIATED","messages":[{"id":"a","content":"**Plan** for the `week`:\n\n| Day | Task |\n|---|---|\n| Mon | Draft |"}]})"
            << "Plan for the week: Day Task Mon Draft"
            << "assets/icons/conversation.svg";
        // A source without an icon of its own gets the conversation icon. The messages key is
        // missing altogether, which gives an empty subtitle.
        QTest::newRow("unmapped source, no messages") << R"({"id":"c2","title":"T","source":"OTHERS"})"
                                                      << ""
                                                      << "assets/icons/conversation.svg";
    }
    void contentCards()
    {
        QFETCH(QString, json);
        QFETCH(QString, subtitle);
        QFETCH(QString, icon);
        const QVariantMap card = ContentViewModel::card(Conversation::fromJson(ordered_json::parse(json.toStdString())));
        QCOMPARE(card.value("subtitle").toString(), subtitle);
        QCOMPARE(card.value("icon").toString(), icon);
        QCOMPARE(card.value("title").toString(), QStringLiteral("T"));
    }
    void contentPages()
    {
        // The 45 conversations make pages of 20, 20 and 5. They belong to a user of their own,
        // since records from other tests stay in the service and would upset exact counts.
        for (int i = 0; i < 45; ++i)
            service->insertRecord("conversations",
                                  {{"id", "conv-content-" + std::to_string(i)}, {"title", "Chat " + std::to_string(i)}},
                                  "mendara", "usr-mendara-content");
        // This replaces the token that init() stored, and it must happen before start() sends the
        // first request.
        env->secureStore->values.insert(QStringLiteral("access_token"), service->issueToken("usr-mendara-content", "mendara"));
        ContentViewModel vm;
        QSignalSpy pushed(&vm, &ContentViewModel::pushRoute);
        vm.start();
        QTRY_COMPARE_WITH_TIMEOUT(vm.cards().size(), 20, 10000);
        QVERIFY(vm.hasMore());
        // 790 of 1000 is 79 %, just under the limit, and 810 below is just over it.
        vm.scrolled(790, 1000);  // not yet past 80 %
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(vm.cards().size(), 20);
        vm.scrolled(810, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(vm.cards().size(), 40, 10000);
        vm.scrolled(1000, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(vm.cards().size(), 45, 10000);
        // The third page held only 5 of a possible 20, so the list is at its end.
        QVERIFY(!vm.hasMore());
        int limits = 0;
        for (const auto& e : service->journal())
            if (e.value("path", "") == "/conversations" && e["query"].value("limit", "") == "20")
                ++limits;
        // One request for each page and none besides: the scroll that was too early caused no
        // load.
        QCOMPARE(limits, 3);
        vm.open(QStringLiteral("conv/with slash"));
        // The slash and the space are percent-encoded. An unencoded slash would split the id into
        // two path segments and lead to another route.
        QCOMPARE(pushed.first().first().toString(), QStringLiteral("/conversation/conv%2Fwith%20slash"));
        // The list shrinks from 45 to 20, so the first page replaces what was there and is not
        // added to it.
        vm.refresh();  // pull to refresh: page 1 again
        QTRY_COMPARE_WITH_TIMEOUT(vm.cards().size(), 20, 10000);
    }

    // The banner of an empty chat names the brand's assistant and goes for good once typed into.
    void warningBanner()
    {
        ChatViewModel vm;
        // No conversation id is set, so the chat is new and empty, which is when the banner shows.
        vm.start();
        QVERIFY(vm.showWarningBanner());
        // Only the start of the text is compared, so the wording after the first sentence may
        // change freely.
        QVERIFY(vm.warningText().startsWith(QStringLiteral("Mendara Nerio AI can make mistakes.")));
        vm.userStartedTyping();
        QVERIFY(!vm.showWarningBanner());
    }
};

// The class is declared with Q_OBJECT in a source file, so the generated .moc file has to be
// included after its definition.
APP_TEST_CLASS(ChatViewsTest)
#include "test_chat_views.moc"
