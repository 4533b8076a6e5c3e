// The onboarding lab's later steps and the strategy-card gallery as data: the connections each
// goal asks for, the strategist questions and how the strategize phases move, the caption rotation
// on an injected clock, each persona's ratify plan and first report, the texts that follow the
// running brand, and what the gallery's two drafts give the chat's ratification card.
#include "brand_scope.h"
#include "config/brand_config.h"
#include "models/strategy/strategy_draft_display.h"
#include "pages/dev/lab_composing_state.h"
#include "pages/dev/lab_connection_grants.h"
#include "pages/dev/lab_dashboard_report.h"
#include "pages/dev/lab_later_step_fixtures.h"
#include "pages/dev/lab_ratify.h"
#include "pages/dev/lab_strategize.h"
#include "pages/dev/strategy_card_gallery_fixtures.h"
#include "pages/dev/strategy_card_gallery_model.h"
#include "test_main.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest/QtTest>
#include <memory>

namespace later_steps {
// The order counts: reportIdsInPersonaOrder compares this whole list with reportPersonaIds(), and
// trendNotesOnFourXGroups collects its ids by walking it. An id added or moved here has to be
// added or moved in the report data too.
const QStringList laterPersonaOrder = {"b2b-founder",
                                       "lifestyle-founder",
                                       "established-leader",
                                       "first-time-candidate",
                                       "creator-yt",
                                       "agency",
                                       "poultry",
                                       "restaurant",
                                       "shop",
                                       "saas"};

// The body as another brand; the process's brand comes back however the body ends.
template <typename F>
void laterUnderBrand(const QString& brand, F body)
{
    // The scope object lives until this function returns, so the body runs wholly under the given
    // brand, and an early return inside the body still ends the scope.
    BrandScope scope(brand);
    body();
}

// "2,1": the number of asks of each group.
QString askCounts(const QList<GoalConnGroup>& groups)
{
    // An empty list joins to an empty string, which is what the unknown id row expects, while a
    // group without asks would show up as "0".
    QStringList out;
    for (const auto& g : groups)
        out << QString::number(g.asks.size());
    return out.join(QLatin1Char(','));
}

// "YOUR ACCOUNTS:2,X (TWITTER) · WATCH:10": label and size of each account group.
QString accountShape(const RatifyConfig& c)
{
    // Groups keep the plan's order, so a swapped pair of groups changes the string and fails the
    // row just as a wrong size does.
    QStringList out;
    for (const auto& g : c.accountGroups)
        out << g.label + QLatin1Char(':') + QString::number(g.accounts.size());
    return out.join(QLatin1Char(','));
}

// "keyword:4,keyword-intent:6": the kind and size of each topic group, in plan order. A plan
// without topic groups gives an empty string.
QString topicShape(const RatifyConfig& c)
{
    QStringList out;
    for (const auto& g : c.topicGroups)
        out << g.kind + QLatin1Char(':') + QString::number(g.topics.size());
    return out.join(QLatin1Char(','));
}

// "dossier Weekly;audit Monthly": each report's kind and its tag. Only mentionsDossier is told
// apart, so any other kind reads as "audit". No reports gives an empty string, as in the poultry
// row.
QString reportShape(const RatifyConfig& c)
{
    QStringList out;
    for (const auto& r : c.reports)
        out << (r.kind == ReportKind::mentionsDossier ? QStringLiteral("dossier ") : QStringLiteral("audit ")) + r.tag;
    return out.join(QLatin1Char(';'));
}
}  // namespace later_steps

using namespace later_steps;

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it fills the table for the slot it is named after, which then runs once
// per row and reads its columns with QFETCH, by name and by type.
class LabLaterStepsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test, and sets the brand that applies wherever a test does not
    // switch it with laterUnderBrand.
    void initTestCase()
    {
        // The reset has to come before initialize; the other way round it would drop the brand
        // just chosen.
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
    }

    // ---- connections

    void connectionGroups_data()
    {
        // "counts" has one number per goal group, so "2,1" means two groups with three asks
        // between them. "firstHeading" is the finished heading of the first group only; later
        // groups are checked by their counts alone.
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("firstHeading");
        QTest::newRow("b2b-founder") << "b2b-founder"
                                     << "2"
                                     << "FOR YOUR GOAL: GET INBOUND LEADS FROM MY CONTENT";
        QTest::newRow("lifestyle-founder") << "lifestyle-founder"
                                           << "2"
                                           << "FOR YOUR GOAL: WATCH WHAT CUSTOMERS SAY AFTER THEY BUY";
        QTest::newRow("established-leader") << "established-leader"
                                            << "2"
                                            << "FOR YOUR GOAL: CATCH ISSUE SHIFTS";
        QTest::newRow("first-time-candidate") << "first-time-candidate"
                                              << "2,1"
                                              << "FOR YOUR GOAL: CATCH VOTER CONVERSATIONS";
        QTest::newRow("creator-yt") << "creator-yt"
                                    << "1,1"
                                    << "FOR YOUR GOAL: WATCH WHAT OTHER TECH REVIEWERS ARE COVERING";
        QTest::newRow("agency") << "agency"
                                << "1,1"
                                << "FOR YOUR GOAL: STAY ON TOP OF ALL MY CLIENTS' SIGNALS AT ONCE";
        QTest::newRow("poultry") << "poultry"
                                 << "2,1"
                                 << "FOR YOUR GOAL: WATCH MORTALITY AND FEED SIGNALS DAILY";
        QTest::newRow("restaurant") << "restaurant"
                                    << "1"
                                    << "FOR YOUR GOAL: CATCH COMPETITOR MENU CHANGES NEARBY";
        QTest::newRow("shop") << "shop"
                              << "1"
                              << "FOR YOUR GOAL: WATCH WHAT LOCAL COMPETITORS ARE DOING";
        QTest::newRow("saas") << "saas"
                              << "2"
                              << "FOR YOUR GOAL: CATCH DEAL-STUCK SIGNALS FAST";
        // An id without a persona gets no groups at all, not a default set. Its heading stays
        // empty here and is never compared.
        QTest::newRow("unknown id") << "nobody"
                                    << ""
                                    << "";
    }
    void connectionGroups()
    {
        QFETCH(QString, persona);
        QFETCH(QString, counts);
        QFETCH(QString, firstHeading);
        const auto groups = goalConnections(persona);
        QCOMPARE(askCounts(groups), counts);
        // In these rows a persona that has groups also has at least one ask, so the two sides
        // agree. Groups that hold no asks are the case where they part, and
        // groupsWithoutAsksAreNothingNew covers it.
        QCOMPARE(goalConnectionsHaveAsks(groups), !groups.isEmpty());
        // first() must not be called on an empty list, and the unknown id row gives one.
        if (!groups.isEmpty())
            QCOMPARE(goalGroupHeading(groups.first().goalName), firstHeading);
        // An ask needs help exactly when it is a custom setup; only one ask carries a handle.
        for (const auto& g : groups)
            for (const auto& a : g.asks) {
                // Comparing the two booleans checks both directions: a custom setup without the
                // flag fails, and so does an ordinary provider that carries it.
                QCOMPARE(a.needsHelp, a.provider == QLatin1String("unsupported"));
                // has_value() must be true for that single pair of persona and provider and false
                // for the rest, so a handle given to another persona's ask fails here.
                QCOMPARE(a.handle.has_value(),
                         persona == QLatin1String("lifestyle-founder") && a.provider == QLatin1String("instagram"));
            }
    }

    // Follows one ask from its data to its connected state: the same ask counts as connected or
    // not depending on the onboarding mode passed in.
    void connectionHandleIsThePersonasOwn()
    {
        const auto groups = goalConnections(QStringLiteral("lifestyle-founder"));
        // This is a reference into groups, so that list has to stay alive until the end of the
        // test. The index also fixes Instagram as the second ask of the first group.
        const ConnectionAsk& instagram = groups.first().asks.at(1);
        QCOMPARE(instagram.label, QStringLiteral("Instagram DM access"));
        QCOMPARE(instagram.handle.value_or(QString()), QStringLiteral("@dewleaf_meher"));
        // Only the mode differs between these two calls. With the known handle a returning user's
        // account shows as connected, while a fresh user still has to connect it.
        QVERIFY(labAskConnected(instagram, OnboardingMode::reonboarding));
        QVERIFY(!labAskConnected(instagram, OnboardingMode::fresh));
    }

    // Groups that exist but ask for nothing count as no asks: the nothing-new box, not bare headings.
    void groupsWithoutAsksAreNothingNew()
    {
        // Two named goals with empty ask lists: the answer depends on the asks, not on how many
        // groups there are.
        QVERIFY(!goalConnectionsHaveAsks({{QStringLiteral("A goal"), {}}, {QStringLiteral("Another"), {}}}));
        // One empty group next to the shop's group, which has a single ask. A single ask anywhere
        // in the list is enough, and it need not be in the first group.
        QVERIFY(goalConnectionsHaveAsks({{QStringLiteral("A goal"), {}}, goalConnections(QStringLiteral("shop")).first()}));
    }

    // ---- strategist questions

    void questions_data()
    {
        // "recommended" holds the option's text, not its index. Moving the default fails the row,
        // and so does reordering the options under an unchanged index.
        QTest::addColumn<QString>("persona");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("recommended");
        const QString review = QStringLiteral("Should I surface every review, or only the ones that hurt?");
        // These ids share one set of four questions. The unknown id is among them, so it falls
        // back to the general set and does not come back empty.
        for (const char* id : {"b2b-founder", "lifestyle-founder", "established-leader", "first-time-candidate", "creator-yt",
                               "agency", "saas", "nobody"})
            QTest::newRow(id) << id << 4 << "I'm planning organic LinkedIn + Twitter as your spine. Should I add a paid layer?"
                              << "Stay organic only";
        QTest::newRow("restaurant") << "restaurant" << 3 << review << "3 stars or below";
        QTest::newRow("shop") << "shop" << 3 << review << "3 stars or below";
        // Poultry has its own wording for the first question but the same recommended option as
        // the two review-led personas, and the same count of three.
        QTest::newRow("poultry") << "poultry" << 3 << "Which signals do you want me to surface, and when?"
                                 << "3 stars or below";
    }
    void questions()
    {
        QFETCH(QString, persona);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, recommended);
        const auto list = questionsFor(persona);
        QCOMPARE(list.size(), count);
        QCOMPARE(list.first().question, first);
        // value() returns an empty string for an index outside the options, so a wrong
        // defaultIndex shows up here as a failed comparison and not as an out-of-range access.
        QCOMPARE(list.first().options.value(list.first().defaultIndex), recommended);
        for (const auto& q : list) {
            QCOMPARE(q.options.size(), 3);
            // With three options the valid defaults are 0, 1 and 2, the range the index has to
            // keep for every question, not just the first.
            QVERIFY(q.defaultIndex >= 0 && q.defaultIndex < 3);
            // Each question has to say why it recommends its option and where that comes from; an
            // empty text in either place fails.
            QVERIFY(!q.reasoning.isEmpty() && !q.source.isEmpty());
        }
        // Every later question recommends its first option.
        for (int i = 1; i < list.size(); ++i)
            QCOMPARE(list.at(i).defaultIndex, 0);
    }

    // The first question's reasoning is chosen by domain. Only its opening words are compared, so
    // the rest of the text can be reworded without touching this test.
    void vigilanceReasoningFollowsTheDomain()
    {
        QVERIFY(questionsFor(QStringLiteral("poultry"))
                    .first()
                    .reasoning.startsWith(QStringLiteral("Surfacing every signal floods")));
        QVERIFY(
            questionsFor(QStringLiteral("restaurant")).first().reasoning.startsWith(QStringLiteral("Most restaurant operators")));
        // An unknown id maps to the reviews domain here, yet questionsFor gives the same id the
        // four general questions, as the questions rows show. The two fallbacks are separate.
        QCOMPARE(vigilanceDomain(QStringLiteral("nobody")), QStringLiteral("reviews"));
        // For the shop and poultry the domain changes the first question only; the second is the
        // same text for both.
        QCOMPARE(questionsFor(QStringLiteral("shop")).at(1).question, questionsFor(QStringLiteral("poultry")).at(1).question);
    }

    // This goal name is not always the goal that heads the connection groups: for the b2b-founder
    // the first connection group is about inbound leads, while the name here is about the LinkedIn
    // audience.
    void goalNames_data()
    {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("goal");
        QTest::newRow("b2b-founder") << "b2b-founder"
                                     << "Compound my B2B audience on LinkedIn";
        QTest::newRow("poultry") << "poultry"
                                 << "Watch mortality and feed signals daily";
        QTest::newRow("restaurant") << "restaurant"
                                    << "Watch reviews + footfall pulse";
        QTest::newRow("saas") << "saas"
                              << "Watch pipeline health daily";
        // An unknown id gets a neutral name and not an empty string, unlike goalConnections, which
        // returns nothing for it.
        QTest::newRow("unknown id") << "nobody"
                                    << "Your first Goal";
    }
    void goalNames()
    {
        QFETCH(QString, persona);
        QFETCH(QString, goal);
        QCOMPARE(currentGoalName(persona), goal);
    }

    // ---- strategize phases

    // Actions: "p<k>" taps phase chip k, "a" answers the shown card, "n<k>" sets the question count.
    void phases_data()
    {
        // Phase 0 is composing and phase k is question k. "shown" has its own column because a
        // phase can point past the last question, and then it stays as it is while no card is
        // drawn.
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("progress");
        QTest::newRow("starts composing") << 4 << QStringList{} << 0 << false << "";
        QTest::newRow("chip 2") << 4 << QStringList{"p2"} << 2 << true << "Question 2 of 4";
        QTest::newRow("answer moves on") << 4 << QStringList{"p1", "a"} << 2 << true << "Question 2 of 4";
        // Answering question 4 of 4 leads to phase 0, not to a phase 5.
        QTest::newRow("last goes back to composing") << 4 << QStringList{"p4", "a"} << 0 << false << "";
        // What counts as the last question follows the current count: with three questions the
        // wrap back to composing comes after the third.
        QTest::newRow("last of three") << 3 << QStringList{"p3", "a"} << 0 << false << "";
        QTest::newRow("answer while composing does nothing") << 4 << QStringList{"a"} << 0 << false << "";
        // A tap past the count is dropped: phase 2 stays, and is neither clamped to 4 nor sent
        // back to composing.
        QTest::newRow("chip out of range ignored") << 4 << QStringList{"p2", "p5"} << 2 << true << "Question 2 of 4";
        // Lowering the count leaves the phase alone. Phase 4 with three questions has no card to
        // draw, so nothing is shown and the progress label is empty.
        QTest::newRow("q4 then three questions draws nothing") << 4 << QStringList{"p4", "n3"} << 4 << false << "";
        // Since the phase was kept, raising the count again brings question 4 back without another
        // tap.
        QTest::newRow("q4 back to four questions shows it again")
            << 4 << QStringList{"p4", "n3", "n4"} << 4 << true << "Question 4 of 4";
        // Without a shown card an answer has nothing to act on, so the phase stays at 4 and does
        // not wrap to 0 as it would with four questions.
        QTest::newRow("answering a hidden phase does nothing") << 4 << QStringList{"p4", "n3", "a"} << 4 << false << "";
    }
    void phases()
    {
        QFETCH(int, questions);
        QFETCH(QStringList, actions);
        QFETCH(int, phase);
        QFETCH(bool, shown);
        QFETCH(QString, progress);
        LabComposingState state;
        // The count is set before the actions run, because whether a chip tap is accepted depends
        // on it.
        state.setQuestionCount(questions);
        for (const QString& a : actions) {
            // The first letter picks the call and the rest is its number: "p4" becomes
            // selectPhase(4) and "n3" becomes setQuestionCount(3). Anything else counts as an
            // answer, so a mistyped action would not be noticed as one.
            if (a.startsWith(QLatin1Char('p')))
                state.selectPhase(a.mid(1).toInt());
            else if (a.startsWith(QLatin1Char('n')))
                state.setQuestionCount(a.mid(1).toInt());
            else
                state.answerQuestion();
        }
        QCOMPARE(state.phase(), phase);
        QCOMPARE(state.questionShown(), shown);
        QCOMPARE(state.progressLabel(), progress);
        // The index is zero-based and the phase is not: phase 2 gives index 1. It is -1 whenever
        // no card is shown, which covers both composing and a phase past the count.
        QCOMPARE(state.questionIndex(), shown ? phase - 1 : -1);
    }

    // The captions rotate every 3.5 s of the injected clock, in every phase, and wrap after six.
    void captionsRotateOnTheClock()
    {
        // The clock is declared before the state, so it is destroyed after it and outlives its
        // user.
        LabManualClock clock;
        LabComposingState state;
        // Four questions make phase 2 a valid choice further down.
        state.setQuestionCount(4);
        state.setClock(&clock);
        QSignalSpy rotated(&state, &LabComposingState::illustrationChanged);
        // One millisecond short of the period changes nothing; the next one completes 3500 and
        // moves to caption 1.
        clock.advance(3499);
        QCOMPARE(state.illustrationIndex(), 0);
        clock.advance(1);
        QCOMPARE(state.illustrationIndex(), 1);
        // A chip tap between two rotations neither stops the captions nor sends them back to the
        // first.
        state.selectPhase(2);
        clock.advance(3500);
        QCOMPARE(state.illustrationIndex(), 2);
        QCOMPARE(state.phase(), 2);  // time never moves the phase
        // One long advance counts as four periods, not as one: the index goes 2, 3, 4, 5, 0.
        clock.advance(4 * 3500);
        QCOMPARE(state.illustrationIndex(), 0);  // six changes after the start: the first caption again
        // One signal per change: one at 3500, one at 7000 and four from the long advance.
        QCOMPARE(rotated.count(), 6);
    }

    // A step taken down while time runs on is never touched again.
    void disposedStateIgnoresTheClock()
    {
        LabManualClock clock;
        // The state has no parent because the test deletes it by hand. QPointer turns null when
        // its object is destroyed, which the last check relies on.
        QPointer<LabComposingState> state = new LabComposingState;
        state->setClock(&clock);
        int rotations = 0;
        // The counter is captured by reference, so it must outlive the connection. Deleting the
        // state ends the connection, since the state is the sender.
        connect(state, &LabComposingState::illustrationChanged, this, [&rotations] { ++rotations; });
        clock.advance(3500);
        QCOMPARE(rotations, 1);
        delete state;
        // The clock lives on after the state it was given to. Three more periods pass, and the
        // clock must no longer reach the deleted object.
        clock.advance(3 * 3500);
        QCOMPARE(rotations, 1);
        QVERIFY(!state);
    }

    // Covers the state as it runs without an injected clock: it has a timer of its own, already
    // active after construction.
    void ownTimerRunsAtThreeAndAHalfSeconds()
    {
        LabComposingState state;
        // findChildren walks the object tree, so the timer is found only as long as it is a child
        // of the state. Exactly one is expected, so a second timer added there would fail this
        // test.
        const auto timers = state.findChildren<QTimer*>();
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers.first()->interval(), 3500);
        QVERIFY(timers.first()->isActive());
        LabManualClock clock;
        state.setClock(&clock);
        // If the timer kept running beside the injected clock, captions could also change on real
        // time and the exact counts in captionsRotateOnTheClock would no longer hold.
        QVERIFY(!timers.first()->isActive());  // the injected clock replaces it
    }

    // ---- ratify

    void ratifyPlans_data()
    {
        // "accounts", "topics" and "reports" hold the strings built by accountShape, topicShape
        // and reportShape, and "actions" holds the action labels in order. A plan whose groups
        // grow, shrink or move needs its row changed as well.
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("ribbon");
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QString>("topics");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("reports");
        // Shared by every row but poultry: three tiers with 4, 6 and 3 topics, 13 in all.
        const QString tiers = QStringLiteral("keyword:4,keyword-intent:6,keyword-competitor:3");
        QTest::newRow("b2b-founder") << "b2b-founder"
                                     << "GROWTH"
                                     << "YOUR ACCOUNTS:2,X (TWITTER) · WATCH:10,LINKEDIN · WATCH:10,YOUTUBE · WATCH:6" << tiers
                                     << QStringList{"DAILY · 7 AM", "WHEN A THREAD SURFACES", "TWICE A WEEK", "WEEKLY · FRIDAY"}
                                     << "dossier Weekly;audit Monthly";
        QTest::newRow("lifestyle-founder") << "lifestyle-founder"
                                           << "GROWTH"
                                           << "YOUR ACCOUNTS:2,INSTAGRAM · WATCH:12,YOUTUBE · WATCH:6,BUSINESS APPS:2" << tiers
                                           << QStringList{"EVERY 4 HOURS", "DAILY · 8 AM", "WHEN A NEW INFLUENCER MENTIONS YOU",
                                                          "WEEKLY · MONDAY"}
                                           << "dossier Weekly;audit Monthly";
        QTest::newRow("established-leader")
            << "established-leader"
            << "CONCIERGE"
            << "YOUR ACCOUNTS:3,X (TWITTER) · WATCH:14,YOUTUBE · WATCH:12,FACEBOOK · WATCH:10,NEWS FEEDS:13" << tiers
            << QStringList{"NEAR REAL-TIME", "DAILY · 7 AM", "WEEKLY · FRIDAY", "WHEN OPPOSITION POSTS",
                           "WHEN A PORTFOLIO NARRATIVE TRENDS"}
            << "dossier Weekly;audit Monthly";
        // The text after the dash belongs to the report's tag, so it is compared like the rest of
        // it.
        QTest::newRow("first-time-candidate")
            << "first-time-candidate"
            << "BASIC"
            << "YOUR ACCOUNTS:1,X (TWITTER) · WATCH:10,LINKEDIN · WATCH:10,NEWS FEEDS:10" << tiers
            << QStringList{"DAILY · 8 AM", "WHEN A CIVIC ISSUE TRENDS", "TWICE A WEEK", "WEEKLY · SUNDAY"}
            << "dossier Monthly — moves to weekly near election;audit Monthly";
        QTest::newRow("creator-yt") << "creator-yt"
                                    << "GROWTH"
                                    << "YOUR ACCOUNTS:2,YOUTUBE · WATCH:12,X (TWITTER) · WATCH:10" << tiers
                                    << QStringList{"HOURLY", "DAILY · 9 AM", "WHEN AN AI-TOOLING THREAD SURFACES", "TWICE A WEEK",
                                                   "WEEKLY · SUNDAY"}
                                    << "dossier Monthly;audit Monthly";
        // The last colon separates label and size. In "CLIENT ACCOUNTS · 14:5" the 14 is part of
        // the label and the group lists 5 accounts.
        QTest::newRow("agency")
            << "agency"
            << "CONCIERGE"
            << "YOUR ACCOUNT:1,CLIENT ACCOUNTS · 14:5,INSTAGRAM · WATCH:10,LINKEDIN · WATCH:6,NEWS FEEDS:5,BUSINESS APPS:2"
            << tiers
            << QStringList{"SEVERAL TIMES DAILY", "DAILY · 7 AM", "WHEN A TREND HITS", "WHEN AN OPPORTUNITY SURFACES",
                           "WEEKLY · FRIDAY"}
            << "dossier Per client · weekly;audit Per client · monthly";
        // The one plan with two topic tiers and without reports, so its last column is the empty
        // string that reportShape returns for an empty list.
        QTest::newRow("poultry") << "poultry"
                                 << "GROWTH"
                                 << "YOUR CHANNEL:1,SENSORS + VENDORS:2,BUSINESS APPS:3,WHATSAPP GROUPS · WATCH:5"
                                 << "keyword:5,keyword-intent:5"
                                 << QStringList{"HOURLY", "EVERY 4 HOURS", "DAILY · 6 AM", "WEEKLY · SUNDAY",
                                                "WHEN A METRIC GOES RED"}
                                 << "";
        QTest::newRow("restaurant") << "restaurant"
                                    << "BASIC"
                                    << "YOUR ACCOUNTS:1,INSTAGRAM · WATCH:10,REVIEW SOURCES:3,BUSINESS APPS:3" << tiers
                                    << QStringList{"EVERY 4 HOURS", "DAILY · 11 AM", "WHEN A CRITICAL REVIEW LANDS",
                                                   "WEEKEND · 12 PM", "WEEKLY · MONDAY"}
                                    << "dossier Weekly;audit Monthly";
        QTest::newRow("shop") << "shop"
                              << "BASIC"
                              << "YOUR ACCOUNTS:2,INSTAGRAM · WATCH:10,OPERATIONAL FEEDS:1,BUSINESS APPS:3" << tiers
                              << QStringList{"DAILY · 10 AM", "TWICE DAILY", "WHEN A FESTIVE WINDOW APPROACHES",
                                             "WEEKLY · MONDAY"}
                              << "dossier Monthly;audit Monthly";
        QTest::newRow("saas") << "saas"
                              << "GROWTH"
                              << "YOUR ACCOUNT:1,SALES TEAM · 12:5,LINKEDIN · WATCH:10,NEWS FEEDS:5,BUSINESS APPS:2" << tiers
                              << QStringList{"HOURLY", "DAILY · 9 AM", "WHEN A COMPETITOR POSTS A FEATURE",
                                             "WHEN AN ICP ACCOUNT POSTS", "WEEKLY · MONDAY"}
                              << "dossier Weekly;audit Monthly";
    }
    void ratifyPlans()
    {
        QFETCH(QString, persona);
        QFETCH(QString, ribbon);
        QFETCH(QString, accounts);
        QFETCH(QString, topics);
        QFETCH(QStringList, actions);
        QFETCH(QString, reports);
        // The row pins the structure of the plan. The checks after it pin what all fixed plans
        // have in common, so a new persona has to meet them too.
        const RatifyConfig c = ratifyConfigFor(persona);
        QCOMPARE(c.ribbon, ribbon);
        QCOMPARE(accountShape(c), accounts);
        QCOMPARE(topicShape(c), topics);
        QStringList labels;
        for (const auto& a : c.actions) {
            labels << a.label;
            // The label is compared word for word below, but the action's text is only required to
            // be there.
            QVERIFY(!a.text.isEmpty());
        }
        QCOMPARE(labels, actions);
        QCOMPARE(reportShape(c), reports);
        // The shared shape of every fixed plan.
        QVERIFY(c.heroSubtitle && c.heroSubtitle->startsWith(QStringLiteral("for your ")));
        // The opening and the close are fixed; what stands between them is the persona's own part.
        QVERIFY(c.intro.startsWith(QStringLiteral("Here's what I'd put in motion — ")));
        QVERIFY(c.intro.endsWith(QStringLiteral("Tap anything to change, or lock it in below.")));
        const QString plan = ribbon.left(1) + ribbon.mid(1).toLower();
        QVERIFY2(c.cadence.startsWith(QStringLiteral("You're on the ") + plan + QStringLiteral(" plan — I can ")),
                 qPrintable(c.cadence));
        // The two reasons are optional values that each fixed plan has to set.
        // unknownPersonaGetsTheBarePlan shows them unset.
        QVERIFY(c.whyAccounts && c.whyTopics && !c.whyItWorks.isEmpty());
        QVERIFY(c.whyTopics->startsWith(persona == QLatin1String("poultry") ? QStringLiteral("Tiered by signal type.")
                                                                            : QStringLiteral("Tiered by intent.")));
        // Starts at 1 because the first group holds the user's own accounts. Only labels ending in
        // " · WATCH" are measured, from 5 accounts (poultry's WhatsApp groups) to 14 (the
        // established leader's X group), so a group such as "CLIENT ACCOUNTS · 14" is passed over.
        for (int i = 1; i < c.accountGroups.size(); ++i)
            if (c.accountGroups.at(i).label.endsWith(QStringLiteral(" · WATCH")))
                QVERIFY(c.accountGroups.at(i).accounts.size() >= 5 && c.accountGroups.at(i).accounts.size() <= 14);
        // A custom setup names itself so.
        for (const auto& g : c.accountGroups)
            for (const auto& a : g.accounts)
                if (a.platform == QLatin1String("unsupported"))
                    QVERIFY(a.name.contains(QStringLiteral("(FDE")));
    }

    // The note row belongs to the four X watch groups that carry one.
    void trendNotesOnFourXGroups()
    {
        QStringList withNote;
        for (const QString& id : laterPersonaOrder)
            for (const auto& g : ratifyConfigFor(id).accountGroups)
                if (g.note) {
                    // A note on any other kind of group fails here, whichever persona it belongs
                    // to.
                    QCOMPARE(g.label, QStringLiteral("X (TWITTER) · WATCH"));
                    QVERIFY(g.note->startsWith(QStringLiteral("Trends are surfaced live and ")));
                    QVERIFY(g.note->endsWith(QStringLiteral("Never the full timeline.")));
                    // The id is added once per note, so a persona with two noted groups would
                    // appear twice and fail the comparison below.
                    withNote << id;
                }
        // The extra parentheses keep the commas in the braces from being read as separate macro
        // arguments.
        QCOMPARE(withNote, (QStringList{"b2b-founder", "established-leader", "first-time-candidate", "creator-yt"}));
        // Group 1 is this persona's X watch group, right after its own accounts. Its note has
        // wording of its own between the shared opening and close.
        QVERIFY(ratifyConfigFor(QStringLiteral("established-leader"))
                    .accountGroups.at(1)
                    .note->contains(QStringLiteral("curated to")));
    }

    // ratifyPlans checks sizes and sentence openings; this test compares some of one plan's texts
    // in full, so a change of wording there is noticed.
    void restaurantPlanReadsAsWritten()
    {
        const RatifyConfig c = ratifyConfigFor(QStringLiteral("restaurant"));
        QCOMPARE(c.heroTitle, QStringLiteral("Reading reviews, mentions + footfall signal"));
        QCOMPARE(c.cadence, QStringLiteral("You're on the Basic plan — I can scan reviews daily, IG mentions every 4 hours, and "
                                           "Zoho operational data daily."));
        // Group 2 is "REVIEW SOURCES" in the restaurant's row, and this is its second account. The
        // name carries the "(FDE" mark that ratifyPlans asks of custom setups.
        QCOMPARE(c.accountGroups.at(2).accounts.at(1).name, QStringLiteral("Zomato (FDE)"));
        // Action 2 is the one labelled "WHEN A CRITICAL REVIEW LANDS".
        QCOMPARE(c.actions.at(2).text, QStringLiteral("Surface within 30 minutes; draft an empathetic reply for your review."));
    }

    // An unknown id does not borrow another persona's plan. It gets a title, an intro and a
    // ribbon, and everything else stays empty, so code that reads a plan has to cope with empty
    // groups and lists.
    void unknownPersonaGetsTheBarePlan()
    {
        const RatifyConfig c = ratifyConfigFor(QStringLiteral("nobody"));
        QCOMPARE(c.ribbon, QStringLiteral("GROWTH"));
        QCOMPARE(c.heroTitle, QStringLiteral("A plan I would put in motion"));
        // The optional texts are unset here, not set to empty strings; a reader has to test them
        // before use.
        QVERIFY(!c.heroSubtitle && !c.whyAccounts && !c.whyTopics);
        QCOMPARE(c.intro, QStringLiteral("Here's what I'd put in motion for you."));
        QVERIFY(c.accountGroups.isEmpty() && c.topicGroups.isEmpty() && c.actions.isEmpty() && c.reports.isEmpty());
        QVERIFY(c.cadence.isEmpty() && c.whyItWorks.isEmpty());
    }

    // What a chip looks like, by its key.
    void chipLooks_data()
    {
        // "branded" tells whether the chip has a platform colour. A neutral chip has an icon but
        // an empty colour.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("branded");
        QTest::addColumn<QString>("icon");
        QTest::newRow("linkedin") << "linkedin" << true << "assets/icons/linkedin.svg";
        // Both keys stand for the same platform and have to give the same chip, so either may be
        // used in the data.
        QTest::newRow("x like twitter") << "x" << true << "assets/icons/x.svg";
        QTest::newRow("twitter") << "twitter" << true << "assets/icons/x.svg";
        QTest::newRow("news neutral") << "news" << false << "assets/icons/ui_newspaper.svg";
        QTest::newRow("business app neutral") << "business-app" << false << "assets/icons/ui_briefcase.svg";
        QTest::newRow("custom setup neutral") << "unsupported" << false << "assets/icons/setup.svg";
        // Topic kinds go through the same lookup as platforms, so a topic group's kind can serve
        // as the chip key.
        QTest::newRow("topic neutral") << "keyword-intent" << false << "assets/icons/target.svg";
    }
    void chipLooks()
    {
        QFETCH(QString, platform);
        QFETCH(bool, branded);
        QFETCH(QString, icon);
        LabLaterStepFixtures fixtures;
        const QVariantMap chip = fixtures.chip(platform, QStringLiteral("A"));
        QCOMPARE(chip.value("branded").toBool(), branded);
        QCOMPARE(chip.value("icon").toString(), icon);
        // Colour and "branded" have to agree both ways: a branded chip without a colour fails, and
        // so does a neutral one that has it.
        QCOMPARE(chip.value("color").toString().isEmpty(), !branded);
        // The icon rows already show the same file for both keys; this adds that the colour is the
        // same too.
        if (platform == QLatin1String("x"))
            QCOMPARE(chip.value("color"), fixtures.chip(QStringLiteral("twitter"), QStringLiteral("A")).value("color"));
    }

    // Checks the map form of the plan, where the unset reason of the bare plan arrives as an empty
    // string, so a reader of the map can test for emptiness alone.
    void ratifyMapHidesTopicsReasonWithoutTopics()
    {
        LabLaterStepFixtures fixtures;
        QVERIFY(fixtures.ratifyConfig(QStringLiteral("nobody")).value("whyTopics").toString().isEmpty());
        QVERIFY(!fixtures.ratifyConfig(QStringLiteral("poultry")).value("whyTopics").toString().isEmpty());
        // Poultry has a topics reason but no reports, so the one must not be taken as a sign of
        // the other.
        QCOMPARE(fixtures.ratifyConfig(QStringLiteral("poultry")).value("reports").toList().size(), 0);
    }

    // ---- first report

    void reports_data()
    {
        // In "lines" each number is one subject's count of observations: "3,2" is two subjects,
        // the first with three lines and the second with two.
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("lines");  // observation lines per subject
        QTest::addColumn<QString>("draftStart");
        QTest::newRow("b2b-founder") << "b2b-founder"
                                     << "3,3"
                                     << "I drafted a measured contrarian reply";
        QTest::newRow("lifestyle-founder") << "lifestyle-founder"
                                           << "2,2"
                                           << "A customer DM'd asking when the moisturizer batch ships";
        QTest::newRow("established-leader") << "established-leader"
                                            << "3,2"
                                            << "I drafted a constituency update post";
        QTest::newRow("first-time-candidate") << "first-time-candidate"
                                              << "2,2"
                                              << "A pothole story trended on local Twitter";
        QTest::newRow("creator-yt") << "creator-yt"
                                    << "2,2"
                                    << "I drafted a quick reaction post";
        QTest::newRow("agency") << "agency"
                                << "2,1"
                                << "Three clients show pipeline drift";
        QTest::newRow("poultry") << "poultry"
                                 << "2,2"
                                 << "Shed 2 mortality is above your threshold";
        QTest::newRow("restaurant") << "restaurant"
                                    << "2,2"
                                    << "A 1-star review hit Zomato yesterday";
        QTest::newRow("shop") << "shop"
                              << "2,2"
                              << "Caught a competitor running a flash sale";
        QTest::newRow("saas") << "saas"
                              << "2,2"
                              << "Two enterprise deals are stuck >30 days";
        // The report falls back to the b2b-founder's content for an unknown id, while
        // ratifyConfigFor gives the same id a bare plan.
        QTest::newRow("unknown id: the founder's") << "nobody"
                                                   << "3,3"
                                                   << "I drafted a measured contrarian reply";
    }
    void reports()
    {
        QFETCH(QString, persona);
        QFETCH(QString, lines);
        QFETCH(QString, draftStart);
        const ReportContent r = reportContentFor(persona);
        QStringList counts;
        for (const auto& s : r.subjects) {
            counts << QString::number(s.lines.size());
            // Comparing two emptiness tests with != requires exactly one of the fields to be
            // filled, so a subject with neither fails as well.
            QVERIFY(s.platform.isEmpty() != s.icon.isEmpty());  // a platform or an icon, never both
        }
        QCOMPARE(counts.join(QLatin1Char(',')), lines);
        // Only the opening of the draft is fixed. On a failure the message prints the whole draft,
        // so the difference can be seen.
        QVERIFY2(r.draft.startsWith(draftStart), qPrintable(r.draft));
        // Each draft ends by asking the user something, so a text that ends in a statement fails.
        QVERIFY(r.draft.endsWith(QLatin1Char('?')));
    }

    void reportIdsInPersonaOrder() { QCOMPARE(reportPersonaIds(), laterPersonaOrder); }

    // The mode arrives as a string key here. It decides the "first" flag, the title and the footer
    // together, so the three have to change as a set.
    void reportTextsFollowTheMode()
    {
        LabLaterStepFixtures fixtures;
        const QVariantMap fresh = fixtures.reportLandedTexts(QStringLiteral("fresh"));
        const QVariantMap back = fixtures.reportLandedTexts(QStringLiteral("reonboarding"));
        QVERIFY(fresh.value("first").toBool());
        QVERIFY(!back.value("first").toBool());
        QCOMPARE(fresh.value("title").toString(), QStringLiteral("Here's what I noticed in the last 24 hours."));
        QCOMPARE(back.value("title").toString(), QStringLiteral("Here's what I noticed since yesterday."));
        QCOMPARE(fresh.value("footer").toString(), QStringLiteral("I'll surface a new report every morning."));
        QCOMPARE(back.value("footer").toString(), QStringLiteral("A new report lands every morning."));
    }

    // ---- the running brand

    void brandNamedTexts_data()
    {
        // The assistant's name and the product's name have separate columns because they can
        // differ. The first row, where they do, is the one that catches a text using the wrong
        // name of the two; in the second they are equal.
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("assistant");
        QTest::addColumn<QString>("product");
        QTest::newRow("mendara") << "mendara"
                                 << "Nerio"
                                 << "Mendara";
        QTest::newRow("quorvel") << "quorvel"
                                 << "Quorvel"
                                 << "Quorvel";
    }
    void brandNamedTexts()
    {
        QFETCH(QString, brand);
        QFETCH(QString, assistant);
        QFETCH(QString, product);
        // The fixtures object is created inside the body so that its texts are read while the
        // brand is switched. A failed check in the lambda returns from the lambda only, so the
        // second laterUnderBrand call below still runs.
        laterUnderBrand(brand, [&] {
            LabLaterStepFixtures fixtures;
            QCOMPARE(fixtures.composingTitle(), assistant + QStringLiteral(" is composing your plan."));
            const QStringList captions = fixtures.composingCaptions();
            // Matches the wrap in captionsRotateOnTheClock, where the index returns to 0 after six
            // changes. A caption added or removed has to be reflected in both.
            QCOMPARE(captions.size(), 6);
            QCOMPARE(captions.first(), assistant + QStringLiteral(" reads what you've written to understand your voice."));
            for (const QString& c : captions)
                QVERIFY(c.startsWith(assistant + QLatin1Char(' ')));
            QCOMPARE(fixtures.warmingUpTitle(), assistant + QStringLiteral(" is warming up — first report incoming."));
            // The ribbon names the product, whereas the titles and captions above name the
            // assistant.
            QCOMPARE(fixtures.ratifyRibbonCaption(),
                     QStringLiteral("Drafted for you · ") + product + QStringLiteral(" · just now"));
        });
        // A persona's own venture is its own, whatever the brand: the founder builds Mendara.
        laterUnderBrand(brand, [] {
            // Runs for each brand row, so the name has to stay in the routine's description even
            // while another brand is active.
            QVERIFY(
                StrategyCardGallery::fixtures().at(1).payload.routines.first().description.contains(QStringLiteral("Mendara")));
        });
    }

    // ---- the strategy-card gallery

    void galleryDraftsOnTheCard()
    {
        using namespace StrategyDraftDisplay;
        // Both drafts are read through the StrategyDraftDisplay functions, so the test sees the
        // lists and texts those functions derive and not just the raw payload.
        const auto& all = StrategyCardGallery::fixtures();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(0).label, QStringLiteral("LinkedIn — operator-class cohort"));
        QCOMPARE(all.at(1).label, QStringLiteral("Cross-channel — accounts + keywords + routines"));

        const auto& first = all.at(0).payload;
        QStringList platforms;
        for (const auto& a : allAccounts(first))
            platforms << a.platform;
        // Five accounts, all on one platform; the list constructor repeats the value five times.
        QCOMPARE(platforms, QStringList(5, QStringLiteral("linkedin")));
        QCOMPARE(allTopics(first), (QStringList{"agentic AI", "AI Chief of Staff", "bootstrapped founders",
                                                "Political tech India", "operator intelligence", "contrarian AI takes"}));
        // The shortest cadence in the draft, in minutes: 1440 is 24 × 60, once a day.
        QCOMPARE(minCadenceMinutes(first), 1440);
        QCOMPARE(bullets(first).size(), 2);
        // The two reasons are independent: this draft explains its accounts but not its topics.
        QVERIFY(accountsReasoning(first).has_value());
        QVERIFY(!topicsReasoning(first).has_value());
        QCOMPARE(heroTitle(first), QStringLiteral("10K followers on LinkedIn by end of 2026"));

        const auto& second = all.at(1).payload;
        // Without the clear the five platforms of the first draft would still lead the list.
        platforms.clear();
        for (const auto& a : allAccounts(second))
            platforms << a.platform;
        QCOMPARE(platforms, (QStringList{"twitter", "twitter", "twitter", "linkedin", "linkedin", "linkedin"}));
        QCOMPARE(allTopics(second), (QStringList{"agentic systems", "B2B distribution", "founder economics", "AI EA",
                                                 "operator copilot", "agentic ops"}));
        // Sixty minutes is what the card turns into "every hour" in galleryChoiceRebuildsTheCard.
        QCOMPARE(minCadenceMinutes(second), 60);
        const auto lines = bullets(second);
        QCOMPARE(lines.size(), 3);  // one action, then the two routines with their cadence
        // The meta is optional; value_or turns a missing one into an empty string, so it fails as
        // a plain comparison.
        QCOMPARE(lines.at(1).meta.value_or(QString()), QStringLiteral("Every Tuesday 09:00 IST"));
        QCOMPARE(lines.at(2).meta.value_or(QString()), QStringLiteral("Every Friday 18:00 IST"));
        QVERIFY(!topicsReasoning(second).has_value());
        // Neither draft gives a reasoning for a decision or a relationship for a subject, so the
        // gallery shows the card without these optional parts.
        for (const auto& f : all) {
            for (const auto& d : f.payload.decisions)
                QVERIFY(!d.reasoning.has_value());
            for (const auto& s : f.payload.subjects)
                QVERIFY(!s.relationship.has_value());
        }
    }

    // Every choice, the current one again included, gives the card a new model, so what the card
    // kept (an opened line) starts afresh; an index outside the drafts changes nothing.
    void galleryChoiceRebuildsTheCard()
    {
        StrategyCardGalleryModel gallery;
        QCOMPARE(gallery.selectedIndex(), 0);
        QCOMPARE(gallery.labels().size(), 2);
        QVERIFY(gallery.notes().startsWith(QStringLiteral("Mirrors the 10K LinkedIn goal screenshot")));
        // The gallery replaces its card on each valid choice, so the test watches the old one
        // through a QPointer, which turns null once that card is deleted.
        QPointer<StrategyDraftCardModel> first = gallery.card();
        QVERIFY(first);
        QCOMPARE(first->topics().size(), 6);
        // Opens the first line so that there is something to lose; the fresh card has to show it
        // closed again.
        first->toggleBullet(0);
        // The spy starts after construction, so it counts only the choices made below.
        QSignalSpy changed(&gallery, &StrategyCardGalleryModel::selectionChanged);
        gallery.select(0);
        QCOMPARE(changed.count(), 1);
        // If the old card is already deleted, first.data() is null and the new card differs from
        // it even when it was given the same address. If it is still alive, the two addresses are
        // compared.
        QVERIFY(gallery.card() != first.data());
        QCOMPARE(gallery.card()->bullets().first().toMap().value("open").toBool(), false);
        gallery.select(1);
        QCOMPARE(gallery.selectedIndex(), 1);
        // The second draft's shortest cadence of 60 minutes, put into words by the new card.
        QCOMPARE(gallery.card()->cadencePhrase(), QStringLiteral("every hour"));
        QVERIFY(gallery.notes().startsWith(QStringLiteral("Stress test")));
        // With two drafts the valid indexes are 0 and 1, so this is one past the end and the next
        // call is one before the start.
        gallery.select(2);
        gallery.select(-1);
        QCOMPARE(gallery.selectedIndex(), 1);
        // One signal for choosing 0 again and one for choosing 1; the two calls outside the range
        // emit nothing.
        QCOMPARE(changed.count(), 2);
        // A draft without a message behind it is never actionable: its lock-in reaches nothing.
        QVERIFY(!gallery.card()->actionable());
    }
};

// The class with Q_OBJECT is defined in this .cpp and not in a header, so the generated .moc file
// has to be included here, after the full class definition.
APP_TEST_CLASS(LabLaterStepsTest)
#include "test_lab_later_steps.moc"
