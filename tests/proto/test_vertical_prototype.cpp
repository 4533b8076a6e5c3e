// The vertical-onboarding prototype's rules as tables: the catalogue's lookups, which question is
// still open, how many cards make a grid and how wide they are, where the ready page hands on,
// where the flow choice's existing flow goes, the landing's rows and labels; and the ready page's
// hand-off against the local service: the introduction marked done for a politician only, quietly.
#include "queued_work.h"
#include "models/vertical_onboarding/vertical_config.h"
#include "pages/onboarding_v2/flow_choice_view_model.h"
#include "pages/onboarding_v2/onboarding_ready_view_model.h"
#include "pages/onboarding_v2/stub_landing_view_model.h"
#include "pages/onboarding_v2/vertical_onboarding_flow_model.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/dio_client.h"
#include "services/preferences.h"
#include "services/user_feedback.h"
#include "services/vertical_onboarding_service.h"
#include "signed_in_service.h"
#include "recorded_feedback.h"
#include "test_main.h"
#include "wait_for.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest/QtTest>

using namespace VerticalOnboarding;
using Selections = QMap<QString, QString>;

namespace {
// Builds a provider state from table cells. A null `vertical` leaves the id unset, while an empty
// but non-null one would be stored as an empty id, so rows meaning "nothing chosen" have to pass
// `QString()` and not "".
VerticalOnboardingState stateOf(const QString& vertical, const Selections& selections = {})
{
    VerticalOnboardingState s;
    if (!vertical.isNull())
        s.verticalId = vertical;
    s.selections = selections;
    return s;
}

// A provider over the device store holding `state`, read in.
std::unique_ptr<VerticalOnboardingProvider> providerWith(const VerticalOnboardingState& state)
{
    // The store is one shared instance, so what an earlier row wrote is still there. An empty
    // state therefore removes the key; skipping the write would let this case read the previous
    // row's answers.
    if (state.isEmpty())
        Preferences::instance().remove(VerticalOnboardingService::storageKey);
    else
        Preferences::instance().setString(VerticalOnboardingService::storageKey, Json::qstr(state.toJson().dump()));
    // Created only after the store is written, because it takes its state from there. The state
    // thus goes out through `toJson` and back in through the provider, and cases built on this
    // helper cover that round trip too.
    auto provider = std::make_unique<VerticalOnboardingProvider>();
    // The provider may have finished reading before a spy can be attached, and a signal already
    // sent would not be seen. So the flag is asked first, and the wait of up to 5 seconds is
    // entered only while it is still false.
    if (!provider->hydrated()) {
        QSignalSpy hydrated(provider.get(), &VerticalOnboardingProvider::hydratedChanged);
        hydrated.wait(5000);
    }
    // The caller owns the provider and hands view models a bare pointer from `get()`. The cases
    // declare the provider before the view model, so that it is destroyed after it.
    return provider;
}

}  // namespace

// Cases come in pairs: a `_data` slot fills a table and the slot of the same name runs once for
// each row. Most pairs call static rules directly; the landing, ready page and flow cases build a
// real provider through `providerWith`.
class VerticalPrototypeTest : public QObject {
    Q_OBJECT
    SignedInService _s;

private slots:
    void initTestCase() { _s.startForSuite(); }
    // Qt Test runs this before each row of a table as well as before each plain case, so every row
    // begins with a new sign-in, while the service itself is started once for the suite.
    void init() { _s.signInAfresh(); }
    void cleanupTestCase() { _s.stop(); }

    void lookups_data()
    {
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("verticalLabel");  // empty: none found
        QTest::addColumn<QString>("optionLabel");
        QTest::newRow("political, politician") << "political"
                                               << "politician"
                                               << "Political"
                                               << "Individual politician";
        QTest::newRow("poultry, the fifth") << "poultry"
                                            << "other"
                                            << "Poultry"
                                            << "Something else";
        QTest::newRow("freestyle, team") << "freestyle"
                                         << "team_mgmt"
                                         << "Let me figure it out"
                                         << "Team management";
        // "layer" is an answer for poultry, as the hand-off rows use it. Options are looked up
        // within the found vertical's own step, so political finds its label but no option.
        QTest::newRow("an option of another step") << "political"
                                                   << "layer"
                                                   << "Political"
                                                   << "";
        QTest::newRow("the persona pick's default") << "default"
                                                    << ""
                                                    << ""
                                                    << "";
        QTest::newRow("letter case counts") << "Political"
                                            << ""
                                            << ""
                                            << "";
        // The null string is turned into `std::nullopt` by the case, which makes this the row for
        // a lookup with no id, as opposed to one with an unknown id such as "default".
        QTest::newRow("no id") << QString() << ""
                               << ""
                               << "";
    }
    void lookups()
    {
        QFETCH(QString, vertical);
        QFETCH(QString, option);
        QFETCH(QString, verticalLabel);
        QFETCH(QString, optionLabel);
        // The lookup gives a null pointer when nothing matches. The comparison then uses a null
        // `QString`, which Qt treats as equal to "", so an empty cell in the table stands for "not
        // found".
        const Vertical* v = config().vertical(vertical.isNull() ? std::nullopt : std::optional<QString>(vertical));
        QCOMPARE(v ? v->label : QString(), verticalLabel);
        // The option is looked up only under a vertical that was found. In rows without one, the
        // option cells are not read.
        if (v) {
            const OnboardingOption* o = v->step.option(option);
            QCOMPARE(o ? o->label : QString(), optionLabel);
        }
    }

    void catalogueCounts()
    {
        QCOMPARE(config().verticals.size(), 3);
        int options = 0;
        for (const Vertical& v : config().verticals)
            options += int(v.step.options.size());
        // The three steps hold 3 roles, 4 modules and 5 subtypes, and 3 + 4 + 5 = 12. Adding an
        // option changes this total and can also move its step across the grid limit tested in
        // `layoutByCount`.
        QCOMPARE(options, 12);
        // Compares addresses, not contents: both calls must return the same object. The lookups
        // hand out pointers into the catalogue, and those would dangle if each call built a new
        // one.
        QCOMPARE(&config(), &config());
    }

    void currentStep_data()
    {
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<Selections>("selections");
        QTest::addColumn<QString>("step");  // empty: none
        QTest::newRow("nothing chosen") << QString() << Selections{} << "";
        QTest::newRow("political, unanswered") << "political" << Selections{} << "role";
        QTest::newRow("poultry, unanswered") << "poultry" << Selections{} << "subtype";
        // Answers are kept under the step's id. Freestyle asks "module", so an answer stored under
        // "role" does not close its question.
        QTest::newRow("freestyle, another step's answer") << "freestyle" << Selections{{"role", "party"}} << "module";
        QTest::newRow("political, answered") << "political" << Selections{{"role", "agency"}} << "";
        // A step counts as answered once its key holds a value, even one that is not among the
        // options. The landing rows treat the same "ostrich" answer differently: there it yields
        // no row.
        QTest::newRow("answered with no option of its own") << "poultry" << Selections{{"subtype", "ostrich"}} << "";
        // With an id outside the catalogue there is no step to ask, so the result is none although
        // nothing was really answered. Callers can't take "no open step" alone as proof of a
        // complete set.
        QTest::newRow("a vertical outside the catalogue") << "default" << Selections{{"role", "founder"}} << "";
    }
    void currentStep()
    {
        QFETCH(QString, vertical);
        QFETCH(Selections, selections);
        QFETCH(QString, step);
        // The result points at a step or is null when no question is open. Nothing chosen,
        // everything answered and an unknown vertical all give the same null.
        const OnboardingStep* s = VerticalOnboardingFlowModel::_resolveCurrentStep(stateOf(vertical, selections));
        QCOMPARE(s ? s->id : QString(), step);
    }

    void layoutByCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("layout");
        QTest::newRow("one") << 1 << false << "horizontal";
        QTest::newRow("three: the verticals and the role step") << 3 << false << "horizontal";
        // The limit lies between 3 and 4 cards: three still sit in one row with horizontal cards,
        // while four switch to the grid with vertical ones. Both functions must change at the same
        // count.
        QTest::newRow("four: the module step") << 4 << true << "vertical";
        QTest::newRow("five: the subtype step") << 5 << true << "vertical";
    }
    void layoutByCount()
    {
        QFETCH(int, count);
        QFETCH(bool, grid);
        QFETCH(QString, layout);
        QCOMPARE(VerticalOnboardingFlowModel::isGrid(count), grid);
        QCOMPARE(VerticalOnboardingFlowModel::layoutFor(count), layout);
    }

    void gridCardWidth_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("card");
        // The column is capped at 720, so 1600 and 720 give the same card: 720 - 64 = 656 for the
        // column, less the 12 between two cards is 644, and half of that is 322.
        QTest::newRow("wide window: the 720 column") << 1600.0 << 322.0;
        QTest::newRow("exactly 720") << 720.0 << 322.0;
        // Below the cap the window's own width counts: 600 - 64 - 12 = 524, so each card is 262
        // wide.
        QTest::newRow("narrow window") << 600.0 << (600.0 - 64 - 12) / 2;
    }
    void gridCardWidth()
    {
        QFETCH(double, window);
        QFETCH(double, card);
        // The cap and the 64 are taken off here, before the call. `gridCardWidth` expects the
        // column that remains and itself removes only the 12 between the cards; passing the window
        // width would make the cards too wide.
        const double column = std::min(720.0, window) - 64;
        QCOMPARE(VerticalOnboardingFlowModel::gridCardWidth(column), card);
    }

    void handoff_data()
    {
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<Selections>("selections");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("label");
        QTest::newRow("political politician") << "political" << Selections{{"role", "politician"}} << "/onboarding/walker"
                                              << "Start your background setup";
        QTest::newRow("political party") << "political" << Selections{{"role", "party"}} << "/landing/stub"
                                         << "Complete onboarding";
        QTest::newRow("political agency") << "political" << Selections{{"role", "agency"}} << "/landing/stub"
                                          << "Complete onboarding";
        QTest::newRow("political, no role") << "political" << Selections{} << "/landing/stub"
                                            << "Complete onboarding";
        // The role alone does not open the walker. Vertical and role have to match together, so a
        // "politician" answer left under "default" goes to the stub landing.
        QTest::newRow("politician under another vertical") << "default" << Selections{{"role", "politician"}} << "/landing/stub"
                                                           << "Complete onboarding";
        QTest::newRow("poultry") << "poultry" << Selections{{"subtype", "layer"}} << "/landing/stub"
                                 << "Complete onboarding";
        QTest::newRow("nothing at all") << QString() << Selections{} << "/landing/stub"
                                        << "Complete onboarding";
    }
    void handoff()
    {
        QFETCH(QString, vertical);
        QFETCH(Selections, selections);
        QFETCH(QString, route);
        QFETCH(QString, label);
        const auto& h = OnboardingReadyViewModel::_resolveHandoff(stateOf(vertical, selections));
        QCOMPARE(QString::fromUtf8(h.route), route);
        QCOMPARE(QString::fromUtf8(h.buttonLabel), label);
        QCOMPARE(QString::fromUtf8(h.title), QStringLiteral("Your onboarding is starting now"));
        // The mark flag must be set exactly when the route is the walker. For every other row the
        // introduction stays unmarked, which `readyHandsOn` then checks against the requests
        // really sent.
        QCOMPARE(h.markIntroComplete, route == QLatin1String("/onboarding/walker"));
    }

    void existingFlowTarget_data()
    {
        QTest::addColumn<QString>("intended");
        QTest::addColumn<QString>("target");
        QTest::newRow("none") << QString() << "/dashboard";
        // An empty route is handled like a null one: both fall back to the dashboard, and a
        // non-empty one such as "/tasks" is returned as it came.
        QTest::newRow("empty") << ""
                               << "/dashboard";
        QTest::newRow("tasks") << "/tasks"
                               << "/tasks";
    }
    void existingFlowTarget()
    {
        QFETCH(QString, intended);
        QFETCH(QString, target);
        QCOMPARE(FlowChoiceViewModel::targetFor(intended), target);
    }

    void humanize_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::newRow("role") << "role"
                              << "Role";
        QTest::newRow("subtype") << "subtype"
                                 << "Subtype";
        QTest::newRow("two parts") << "team_mgmt"
                                   << "Team Mgmt";
        // Only the first letter of each part is raised and the rest is left alone, so "OPS" keeps
        // its capitals instead of becoming "Ops".
        QTest::newRow("rest unchanged") << "financial_OPS"
                                        << "Financial OPS";
        // "a__b" splits at the underscores into "a", "" and "b". The empty middle part is kept
        // when they are joined with spaces, hence two spaces in the result; it must also survive
        // having no first letter to raise.
        QTest::newRow("empty parts stay empty") << "a__b"
                                                << "A  B";
        QTest::newRow("empty") << ""
                               << "";
    }
    void humanize()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QCOMPARE(StubLandingViewModel::_humanize(id), label);
    }

    void landingRows_data()
    {
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<Selections>("selections");
        QTest::addColumn<QStringList>("rows");  // "label=value"
        QTest::newRow("political politician") << "political" << Selections{{"role", "politician"}}
                                              << QStringList{"Portfolio=Political", "Role=Individual politician"};
        QTest::newRow("poultry, nothing answered") << "poultry" << Selections{} << QStringList{"Portfolio=Poultry"};
        // The vertical still gives its Portfolio row, but an answer that matches no option has no
        // label to show, so its row is left out instead of showing the raw id.
        QTest::newRow("an answer outside the options")
            << "poultry" << Selections{{"subtype", "ostrich"}} << QStringList{"Portfolio=Poultry"};
        // Without a catalogue entry even the Portfolio row is dropped, and the stored role is
        // ignored with it, as there is no step to look it up in.
        QTest::newRow("the persona pick's default") << "default" << Selections{{"role", "founder"}} << QStringList{};
        QTest::newRow("nothing stored") << QString() << Selections{} << QStringList{};
    }
    void landingRows()
    {
        QFETCH(QString, vertical);
        QFETCH(Selections, selections);
        QFETCH(QStringList, rows);
        auto provider = providerWith(stateOf(vertical, selections));
        StubLandingViewModel vm;
        vm.setProvider(provider.get());
        QStringList shown;
        // Each row is a variant map. Folding it to "label=value" lets one list comparison check
        // the labels, the values and their order together.
        for (const QVariant& r : vm.rows())
            shown << r.toMap().value("label").toString() + "=" + r.toMap().value("value").toString();
        QCOMPARE(shown, rows);
    }

    // The ready page's button: the completion stamped, the introduction marked done only for a
    // politician, and quietly: a refused mark shows no toast and still goes on to the walker.
    void readyHandsOn_data()
    {
        QTest::addColumn<Selections>("selections");
        QTest::addColumn<int>("markStatus");  // 0: the service's own answer
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("marks");
        QTest::newRow("politician") << Selections{{"role", "politician"}} << 0 << "/onboarding/walker" << 1;
        // One mark is expected here as well: the request is sent and refused with a 500, and the
        // route stays the same as when it is accepted.
        QTest::newRow("politician, mark refused") << Selections{{"role", "politician"}} << 500 << "/onboarding/walker" << 1;
        QTest::newRow("party") << Selections{{"role", "party"}} << 0 << "/landing/stub" << 0;
    }
    void readyHandsOn()
    {
        QFETCH(Selections, selections);
        QFETCH(int, markStatus);
        QFETCH(QString, route);
        QFETCH(int, marks);
        auto provider = providerWith(stateOf(QStringLiteral("political"), selections));
        // Zero means no script, so the service answers the mark by itself; any other value becomes
        // the status of a prepared refusal.
        if (markStatus)
            _s.service->script("api", "PUT", "/onboarding/step/introduction", markStatus, {{"message", "boom"}});
        // Cleared after the sign-in and the set-up, so that the requests counted below come from
        // the button alone.
        _s.service->clearJournal();
        apptest::ScopedFeedback feedback;
        QObject window;  // the app's UI context: the client shows its toasts while one exists
        DioClient::appContext = &window;
        // Declared after `window`, so it runs first when the case ends, also when a comparison
        // fails and returns early. The static pointer is thus reset before the object it points to
        // is gone.
        auto unmount = qScopeGuard([] { DioClient::appContext = nullptr; });
        OnboardingReadyViewModel vm;
        vm.setProvider(provider.get());
        QStringList went;
        vm.setNavigator([&](const QString& to) { went << to; });
        vm.proceed();
        // `proceed` finishes through the event loop, so the route is waited for. The checks below
        // read their values without waiting, which works because the completion and the mark come
        // before the navigation.
        QTRY_COMPARE_WITH_TIMEOUT(went, QStringList{route}, 10000);
        QCOMPARE(feedback.toasts, QStringList{});
        QVERIFY(provider->state().completedAt.has_value());
        const auto bodies = _s.bodiesSent("PUT", "/onboarding/step/introduction");
        QCOMPARE(bodies.size(), marks);
        if (marks)
            QCOMPARE(bodies.first(), (ordered_json{{"introductionStatus", "COMPLETED"}}));
        QCOMPARE(SignedInService::toastTitles(), QStringList{});
    }

    // Nothing guards the button: two quick presses run the sequence twice, to the same place.
    void readyTwicePressed()
    {
        auto provider = providerWith(stateOf(QStringLiteral("political"), {{"role", "politician"}}));
        _s.service->clearJournal();
        OnboardingReadyViewModel vm;
        vm.setProvider(provider.get());
        QStringList went;
        vm.setNavigator([&](const QString& to) { went << to; });
        vm.proceed();
        vm.proceed();
        // Waits for the count first and compares the routes afterwards, so a wrong route shows up
        // as a difference and not as a timeout.
        QTRY_COMPARE_WITH_TIMEOUT(went.size(), 2, 10000);
        QCOMPARE(went, (QStringList{"/onboarding/walker", "/onboarding/walker"}));
        QCOMPARE(_s.bodiesSent("PUT", "/onboarding/step/introduction").size(), 2);
    }

    // A complete answer set forwards once the event loop turns, not while the page is built; the
    // flow's back leaves for the flow choice only from the first screen.
    void flowForwardsAndBacks()
    {
        auto provider = providerWith(stateOf(QStringLiteral("political"), {{"role", "party"}}));
        QStringList went;
        {
            VerticalOnboardingFlowModel vm;
            // Set before the provider, because setting the provider is what finds the finished
            // answers and queues the forward.
            vm.setNavigator([&](const QString& to) { went << to; });
            vm.setProvider(provider.get());
            QCOMPARE(vm.screen(), QStringLiteral("forward"));
            // The event loop has not run since the provider was set, so the screen already reads
            // "forward" while nothing has been navigated.
            QCOMPARE(went, QStringList{});
            QTRY_COMPARE(went, QStringList{"/onboarding/vertical/ready"});
            vm.back();  // one answer back
            QTRY_COMPARE(vm.screen(), QStringLiteral("step"));
            QCOMPARE(vm.title(), QStringLiteral("Which best describes you?"));
            vm.back();  // the vertical cleared
            QTRY_COMPARE(vm.screen(), QStringLiteral("verticals"));
            // With no answer and no vertical left, this press leaves the flow. The navigation
            // happens within the call, so the next check needs no wait, unlike the two before it.
            vm.back();
            QCOMPARE(went.last(), QStringLiteral("/post-auth-choice"));
        }
        // A page gone before the next turn does not navigate.
        went.clear();
        auto done = providerWith(stateOf(QStringLiteral("poultry"), {{"subtype", "layer"}}));
        {
            VerticalOnboardingFlowModel vm;
            vm.setNavigator([&](const QString& to) { went << to; });
            vm.setProvider(done.get());
        }
        QVERIFY(apptest::waitForQueuedWork());  // a navigation queued by the gone model would have run
        QCOMPARE(went, QStringList{});
    }
};

APP_TEST_CLASS(VerticalPrototypeTest)
#include "test_vertical_prototype.moc"
