// The connect, conditional-connect and achievement steps' view models against the local
// service's walk over real sockets, the browser faked: what each page reads and sends, the
// LinkedIn page choice, the commit bodies, and the failures the pages must show (a failed commit
// by the footer, a failed empty commit as the error view, a failed refresh that keeps the
// connections, a failed skip of the empty achievement view).
#include "fake_connection_browser.h"
#include "pages/onboarding_v2/onboarding_achievement_view_model.h"
#include "pages/onboarding_v2/onboarding_conditional_connect_view_model.h"
#include "pages/onboarding_v2/onboarding_connect_view_model.h"
#include "services/oauth_connection_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "services/user_questions.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QtTest/QtTest>
#include <stdexcept>

namespace {
const ordered_json kConnectStep{{"moduleId", "connect"}, {"substepId", "connect"}, {"kind", "meta"}, {"title", "Connect"}};

ordered_json bodyOf(const ordered_json& e)
{
    if (e["body"].is_string() && !e["body"].get<std::string>().empty())
        return ordered_json::parse(e["body"].get<std::string>(), nullptr, false);
    return e["body"];
}

QVariantMap tile(RecordListModel* rows, const QString& provider)
{
    for (int i = 0; i < rows->count(); ++i) {
        const QVariantMap row = rows->get(i).toMap();
        if (row.value(QStringLiteral("provider")).toString() == provider)
            return row;
    }
    return {};
}
}  // namespace

class ConnectServiceTest : public QObject {
    Q_OBJECT
    SignedInService s;
    std::unique_ptr<FakeConnectionBrowser> browser;
    UserQuestions::Asker askerBefore;
    bool answerQuestions = true;
    int questionsAsked = 0;

    void setWalk(const ordered_json& substeps)
    {
        const auto reply = s.service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/walk"),
            ordered_json{{"brand", "mendara"}, {"userId", "usr-mendara-owner"}, {"substeps", substeps}});
        QVERIFY2(reply.status == 200, reply.body.constData());
    }
    void setSeedWalkAt(const char* moduleId)
    {
        // The default walk, moved on to the step of `moduleId`.
        const auto walk = s.service->records(QStringLiteral("onboarding_walks"));
        for (const auto& w : walk)
            if (w.value("id", "") == "default") {
                ordered_json steps = ordered_json::array();
                for (const auto& step : w["substeps"])
                    if (step.value("moduleId", "") == moduleId)
                        steps.push_back(step);
                setWalk(steps);
            }
    }
    void failNextCommit()
    {
        s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/walk"),
                           ordered_json{{"brand", "mendara"}, {"userId", "usr-mendara-owner"}, {"failNextCommit", true}});
    }
    ordered_json requests(const QString& prefix, const char* method = nullptr)
    {
        ordered_json out = ordered_json::array();
        for (const auto& e : s.service->journal())
            if (QString::fromStdString(e["path"].get<std::string>()).startsWith(prefix) &&
                (!method || e["method"].get<std::string>() == method))
                out.push_back(e);
        return out;
    }
    template <typename VM>
    bool settle(VM& vm)
    {
        return QTest::qWaitFor([&] { return !vm.loading() && !vm.busy(); }, 10000);
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(s.start(&why), qPrintable(why));
        askerBefore = UserQuestions::install([this](UserQuestion) -> QCoro::Task<bool> {
            ++questionsAsked;
            co_return answerQuestions;
        });
    }
    void init()
    {
        s.signInAfresh();
        browser = std::make_unique<FakeConnectionBrowser>(s.service.get());
        OAuthConnectionService::webAuthenticate = nullptr;
        answerQuestions = true;
        questionsAsked = 0;
    }
    void cleanup()
    {
        OAuthConnectionService::webAuthenticate = nullptr;
        browser.reset();
    }
    void cleanupTestCase()
    {
        UserQuestions::install(askerBefore);
        s.stop();
    }

    // No persona picked: "OTHER". LinkedIn and Facebook are connected already (the demo owner's),
    // so the accounts are read once at load and the LinkedIn pages are fetched; the page pick
    // blocks "Continue" until a page is confirmed; a new connection marks its tile and reads the
    // accounts again; the commit carries the connected providers in entry order.
    void connectWalkThrough()
    {
        setWalk(ordered_json::array({kConnectStep}));
        s.service->clearJournal();
        OnboardingConnectViewModel vm;
        QStringList moves;
        vm.setNavigate([&moves](const QString& to) { moves << to; });
        QVERIFY(settle(vm));
        QCOMPARE(vm.errorMessage(), QString());
        const auto reads = requests(QStringLiteral("/onboarding/persona-connections"));
        QCOMPARE(reads.size(), size_t(1));
        QCOMPARE(reads[0]["query"]["professionType"].get<std::string>(), "OTHER");
        QCOMPARE(vm.tiles()->count(), 3);
        QCOMPARE(tile(vm.tiles(), "linkedin").value("connected").toBool(), true);
        QCOMPARE(tile(vm.tiles(), "facebook").value("connected").toBool(), true);
        QCOMPARE(tile(vm.tiles(), "twitter").value("badge").toString(), QStringLiteral("recommended"));
        QCOMPARE(tile(vm.tiles(), "linkedin").value("pickerAfter").toBool(), true);
        QTRY_COMPARE(requests(QStringLiteral("/onboarding/scrape/trigger")).size(), size_t(1));
        QVERIFY(vm.companyPickNeeded());
        QVERIFY(vm.pickerShown());
        QCOMPARE(vm.companies().size(), 3);
        QVERIFY(!vm.canContinue());
        QCOMPARE(vm.continueHint(), QStringLiteral("Choose which LinkedIn page I should read."));

        vm.selectCompany(QStringLiteral("lindqvist-ventures"));
        vm.confirmCompany();
        QVERIFY(settle(vm));
        const auto picks = requests(QStringLiteral("/onboarding/linkedin/select-company"));
        QCOMPARE(picks.size(), size_t(1));
        QCOMPARE(bodyOf(picks[0]).dump(), R"({"slug":"lindqvist-ventures"})");
        QVERIFY(vm.companyConfirmed());
        QCOMPARE(vm.confirmedLine(), QStringLiteral("I'll read Lindqvist Ventures."));
        QTRY_COMPARE(requests(QStringLiteral("/onboarding/scrape/trigger")).size(), size_t(2));
        QVERIFY(vm.canContinue());

        vm.setJustConnectedMs(200);
        vm.connectProvider(QStringLiteral("twitter"));
        QVERIFY(settle(vm));
        QCOMPARE(tile(vm.tiles(), "twitter").value("connected").toBool(), true);
        QCOMPARE(tile(vm.tiles(), "twitter").value("justConnected").toBool(), true);
        QTRY_COMPARE(requests(QStringLiteral("/onboarding/scrape/trigger")).size(), size_t(3));
        QTRY_COMPARE_WITH_TIMEOUT(tile(vm.tiles(), "twitter").value("justConnected").toBool(), false, 3000);

        vm.continueStep();
        QVERIFY(settle(vm));
        const auto commits = requests(QStringLiteral("/onboarding/substep/connect/connect/commit"));
        QCOMPARE(commits.size(), size_t(1));
        QCOMPARE(bodyOf(commits[0]).dump(), R"({"editedOutputs":{"selectedProviders":["linkedin","twitter","facebook"]}})");
        QCOMPARE(moves, QStringList{"/onboarding/walker"});
    }

    // A page chosen earlier comes back as the "target": the picker opens confirmed; a target that
    // is none of the options leaves the pick open.
    void linkedInTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("matching") << "harbourside" << true;
        QTest::newRow("not an option") << "gone-page" << false;
    }
    void linkedInTarget()
    {
        QFETCH(QString, target);
        QFETCH(bool, confirmed);
        setWalk(ordered_json::array({kConnectStep}));
        s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/linkedin"),
                           ordered_json{{"brand", "mendara"}, {"userId", "usr-mendara-owner"}, {"target", target.toStdString()}});
        OnboardingConnectViewModel vm;
        QVERIFY(settle(vm));
        QTRY_VERIFY(!vm.companiesLoading() && vm.companyPickNeeded());
        QCOMPARE(vm.companyConfirmed(), confirmed);
        QCOMPARE(vm.canContinue(), confirmed);
        if (confirmed)
            QCOMPARE(vm.confirmedLine(), QStringLiteral("I'll read Harbourside."));
    }

    // Instagram signs in through Facebook's "meta_facebook" and counts as connected only by the
    // "meta_instagram" product.
    void instagramThroughFacebook()
    {
        setWalk(ordered_json::array({kConnectStep}));
        s.service->script(QStringLiteral("api"), "GET", QStringLiteral("/onboarding/persona-connections"), 200,
                          ordered_json{{"connections", ordered_json::array({ordered_json{{"provider", "instagram"}}})}}, 0);
        OnboardingConnectViewModel vm;
        QVERIFY(settle(vm));
        QCOMPARE(tile(vm.tiles(), "instagram").value("connected").toBool(), false);
        s.service->clearJournal();
        vm.connectProvider(QStringLiteral("instagram"));
        QVERIFY(settle(vm));
        const auto initiated = requests(QStringLiteral("/oauth/initiate-connection"));
        QCOMPARE(initiated.size(), size_t(1));
        QCOMPARE(bodyOf(initiated[0])["provider"].get<std::string>(), "facebook");
        QCOMPARE(bodyOf(initiated[0])["product"].get<std::string>(), "meta_facebook");
        // The service linked the Facebook page only: no Instagram product, no connected tile.
        QCOMPARE(tile(vm.tiles(), "instagram").value("connected").toBool(), false);
        s.service->script(QStringLiteral("auth"), "GET", QStringLiteral("/oauth/product-connections"), 200,
                          ordered_json{{"status", "success"},
                                       {"data", ordered_json::array({ordered_json{{"product", "meta_instagram"},
                                                                                  {"provider", "facebook"},
                                                                                  {"label", "Instagram"},
                                                                                  {"connected", true},
                                                                                  {"accountCount", 1},
                                                                                  {"connections", ordered_json::array()}}})}});
        vm.appBackgrounded();
        vm.appResumed();
        QVERIFY(settle(vm));
        QCOMPARE(tile(vm.tiles(), "instagram").value("connected").toBool(), true);
    }

    // Two LinkedIn entries: the page picker goes after the later one only; a provider without a
    // look keeps its key, capitalised, and a bordered empty square.
    void pickerAfterTheLastLinkedInTile()
    {
        setWalk(ordered_json::array({kConnectStep}));
        s.service->script(QStringLiteral("api"), "GET", QStringLiteral("/onboarding/persona-connections"), 200,
                          ordered_json{{"connections", ordered_json::array({ordered_json{{"provider", "linkedin"}},
                                                                            ordered_json{{"provider", "acme"}},
                                                                            ordered_json{{"provider", "linkedinCommunity"}}})}});
        OnboardingConnectViewModel vm;
        QVERIFY(settle(vm));
        QCOMPARE(tile(vm.tiles(), "linkedin").value("pickerAfter").toBool(), false);
        QCOMPARE(tile(vm.tiles(), "linkedinCommunity").value("pickerAfter").toBool(), true);
        QCOMPARE(tile(vm.tiles(), "acme").value("name").toString(), QStringLiteral("Acme"));
        QCOMPARE(tile(vm.tiles(), "acme").value("hasChrome").toBool(), false);
        QVERIFY(vm.pickerShown());
    }

    // A refresh whose reads fail keeps the connections the page had: a failure is no
    // disconnection.
    void failedRefreshKeepsConnections()
    {
        setWalk(ordered_json::array({kConnectStep}));
        OnboardingConnectViewModel vm;
        QVERIFY(settle(vm));
        QVERIFY(tile(vm.tiles(), "linkedin").value("connected").toBool());
        s.service->script(QStringLiteral("auth"), "GET", QStringLiteral("/oauth/connections"), 500,
                          ordered_json{{"message", "down"}});
        s.service->script(QStringLiteral("auth"), "GET", QStringLiteral("/oauth/product-connections"), 500,
                          ordered_json{{"message", "down"}});
        // Only a return from hidden or minimised refreshes.
        s.service->clearJournal();
        vm.appResumed();
        QCOMPARE(requests(QStringLiteral("/oauth/connections")).size(), size_t(0));
        vm.appBackgrounded();
        vm.appResumed();
        QVERIFY(settle(vm));
        QCOMPARE(requests(QStringLiteral("/oauth/connections")).size(), size_t(1));
        QVERIFY(tile(vm.tiles(), "linkedin").value("connected").toBool());
        QVERIFY(tile(vm.tiles(), "facebook").value("connected").toBool());
    }

    // What a connection that does not go through says: nothing for a closed window, the
    // service's message, or "Couldn't connect. Try again.".
    void connectFailures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("closed by the user") << "cancel" << QStringList{};
        QTest::newRow("thrown") << "throw" << QStringList{"Couldn't connect. Try again."};
        QTest::newRow("refused with a message") << "refuse" << QStringList{"Access denied"};
    }
    void connectFailures()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, toasts);
        setWalk(ordered_json::array({kConnectStep}));
        OAuthConnectionService::webAuthenticate = [mode](QUrl, QString scheme) -> QCoro::Task<QUrl> {
            if (mode == QLatin1String("cancel"))
                throw std::runtime_error("CANCELED: the window was closed");
            if (mode == QLatin1String("throw"))
                throw std::runtime_error("socket closed");
            co_return QUrl(scheme + QStringLiteral("://oauth/connect?status=error&message=Access%20denied"));
        };
        OnboardingConnectViewModel vm;
        QVERIFY(settle(vm));
        ToastQueue::instance().clearHistory();
        vm.connectProvider(QStringLiteral("twitter"));
        QVERIFY(settle(vm));
        QCOMPARE(SignedInService::toastTitles(), toasts);
        QCOMPARE(tile(vm.tiles(), "twitter").value("connecting").toBool(), false);
        QCOMPARE(tile(vm.tiles(), "twitter").value("connected").toBool(), false);
    }

    // A failed commit or skip shows its text above the footer and the tiles stay; a failed skip
    // of the empty view is the page's error (its Retry loads again).
    void commitFailures()
    {
        setWalk(ordered_json::array({kConnectStep}));
        OnboardingConnectViewModel vm;
        QStringList moves;
        vm.setNavigate([&moves](const QString& to) { moves << to; });
        QVERIFY(settle(vm));
        failNextCommit();
        vm.skip();
        QVERIFY(settle(vm));
        QVERIFY(!vm.commitError().isEmpty());
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.tiles()->count(), 3);
        QVERIFY(moves.isEmpty());
        vm.skip();
        QVERIFY(settle(vm));
        QCOMPARE(vm.commitError(), QString());
        const auto commits = requests(QStringLiteral("/onboarding/substep/connect/connect/commit"));
        QCOMPARE(bodyOf(commits.back()).dump(), R"({"editedOutputs":{"selectedProviders":[],"skipped":true}})");
        QCOMPARE(moves, QStringList{"/onboarding/walker"});

        // Nothing to connect: the empty view; its failed "Keep going" becomes the error view.
        setWalk(ordered_json::array({kConnectStep}));
        s.service->script(QStringLiteral("api"), "GET", QStringLiteral("/onboarding/persona-connections"), 200,
                          ordered_json{{"connections", ordered_json::array()}});
        OnboardingConnectViewModel empty;
        QVERIFY(settle(empty));
        QVERIFY(empty.empty());
        failNextCommit();
        empty.skip();
        QVERIFY(settle(empty));
        QVERIFY(!empty.errorMessage().isEmpty());
    }

    // A malformed entry fails the load: the error view with the error's text.
    void malformedEntriesFailTheLoad()
    {
        setWalk(ordered_json::array({kConnectStep}));
        s.service->script(QStringLiteral("api"), "GET", QStringLiteral("/onboarding/persona-connections"), 200,
                          ordered_json{{"connections", ordered_json::array({ordered_json{{"provider", 42}}})}});
        OnboardingConnectViewModel vm;
        QVERIFY(settle(vm));
        QVERIFY(vm.errorMessage().contains(QLatin1String("provider")));
        // The service's own test profession answers a malformed list, which the client refuses.
        OnboardingWalkerApi api;
        QVERIFY_THROWS_EXCEPTION(ModelParseError,
                                 apptest::waitForOrThrow(api.listPersonaConnections(QStringLiteral("TEST_MALFORMED"))));
        QCOMPARE(apptest::waitForOrThrow(api.listPersonaConnections(QStringLiteral("TEST_NONE"))).size(), 0);
    }

    // The seed's gaps: Outlook connected covers Google Workspace, X still missing blocks until it
    // is connected; the assisted ERP asks first (declined: nothing sent), the POS one arrived
    // requested; the commit carries the connected native providers in gap order.
    void conditionalWalkThrough()
    {
        setSeedWalkAt("conditional-connect");
        OnboardingConditionalConnectViewModel vm;
        QStringList moves;
        vm.setNavigate([&moves](const QString& to) { moves << to; });
        QVERIFY(settle(vm));
        QCOMPARE(vm.gaps()->count(), 5);
        QVERIFY(tile(vm.gaps(), "microsoft").value("connected").toBool());
        QVERIFY(tile(vm.gaps(), "google_workspace").value("covered").toBool());
        QCOMPARE(tile(vm.gaps(), "google_workspace").value("chips").toStringList(),
                 QStringList({"Inbox triage", "Meeting prep"}));
        QVERIFY(tile(vm.gaps(), "petpooja").value("requested").toBool());
        QCOMPARE(tile(vm.gaps(), "tally").value("name").toString(), QStringLiteral("Tally ERP"));
        QVERIFY(!vm.canContinue());

        s.service->clearJournal();
        answerQuestions = false;
        vm.requestAssisted(QStringLiteral("erp"));
        QVERIFY(settle(vm));
        QCOMPARE(questionsAsked, 1);
        QCOMPARE(requests(QStringLiteral("/onboarding/assisted-connect")).size(), size_t(0));
        answerQuestions = true;
        vm.requestAssisted(QStringLiteral("erp"));
        QVERIFY(settle(vm));
        const auto asked = requests(QStringLiteral("/onboarding/assisted-connect"));
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(bodyOf(asked[0]).dump(), R"({"category":"erp"})");
        QVERIFY(tile(vm.gaps(), "tally").value("requested").toBool());
        {
            // The service remembers it: the step read again arrives requested.
            OnboardingConditionalConnectViewModel again;
            again.setNavigate([](const QString&) {});
            QVERIFY(settle(again));
            QVERIFY(tile(again.gaps(), "tally").value("requested").toBool());
        }

        vm.connectProvider(QStringLiteral("twitter"));
        QVERIFY(settle(vm));
        QVERIFY(tile(vm.gaps(), "twitter").value("connected").toBool());
        QVERIFY(vm.canContinue());
        vm.continueStep();
        QVERIFY(settle(vm));
        const auto commits = requests(QStringLiteral("/onboarding/substep/conditional-connect/pick/commit"));
        QCOMPARE(commits.size(), size_t(1));
        QCOMPARE(bodyOf(commits[0]).dump(), R"({"editedOutputs":{"selectedProviders":["microsoft","twitter"],"skipped":false}})");
        QCOMPARE(moves, QStringList{"/onboarding/walker"});
    }

    // No gaps: the empty answer is sent at once and the page goes back to the walker; when that
    // fails the page shows its error (never the walker again, which would hand the step back),
    // and "Retry" sends it again.
    void conditionalEmptyCommit()
    {
        setWalk(
            ordered_json::array({ordered_json{{"moduleId", "conditional-connect"}, {"substepId", "pick"}, {"kind", "meta"}}}));
        failNextCommit();
        OnboardingConditionalConnectViewModel vm;
        QStringList moves;
        vm.setNavigate([&moves](const QString& to) { moves << to; });
        QVERIFY(QTest::qWaitFor([&] { return !vm.loading() && !vm.busy() && !vm.errorMessage().isEmpty(); }, 10000));
        QVERIFY(moves.isEmpty());
        vm.bootstrap();
        QVERIFY(QTest::qWaitFor([&] { return !moves.isEmpty(); }, 10000));
        QCOMPARE(vm.errorMessage(), QString());
        const auto commits = requests(QStringLiteral("/onboarding/substep/conditional-connect/pick/commit"));
        QCOMPARE(bodyOf(commits.back()).dump(), R"({"editedOutputs":{"selectedProviders":[],"skipped":false}})");
        QCOMPARE(moves, QStringList{"/onboarding/walker"});
    }

    // A failed commit with gaps shows its text by the footer; the tiles stay.
    void conditionalCommitFailure()
    {
        setSeedWalkAt("conditional-connect");
        OnboardingConditionalConnectViewModel vm;
        QStringList moves;
        vm.setNavigate([&moves](const QString& to) { moves << to; });
        QVERIFY(settle(vm));
        failNextCommit();
        vm.skip();
        QVERIFY(settle(vm));
        QVERIFY(!vm.commitError().isEmpty());
        QCOMPARE(vm.errorMessage(), QString());
        QCOMPARE(vm.gaps()->count(), 5);
        QVERIFY(moves.isEmpty());
    }

    // The seed's three proposals, all ticked; unticking one clears the switch, ticking it again
    // sets it; the commit carries the ticked types in the order ticked.
    void achievementPicks()
    {
        setSeedWalkAt("achievement-proposal");
        OnboardingAchievementViewModel vm;
        QStringList moves;
        vm.setNavigate([&moves](const QString& to) { moves << to; });
        QVERIFY(settle(vm));
        QCOMPARE(vm.proposals()->count(), 3);
        QVERIFY(vm.allPicked());
        QCOMPARE(vm.bmeaLine(), QStringLiteral("Do these for me."));
        QCOMPARE(vm.proposals()->get(0).toMap().value("dot").toString(), QStringLiteral("green"));
        QCOMPARE(vm.proposals()->get(1).toMap().value("dot").toString(), QStringLiteral("orange"));
        QCOMPARE(vm.proposals()->get(2).toMap().value("dot").toString(), QString());
        vm.toggleProposal(0, false);
        QVERIFY(!vm.allPicked());
        vm.toggleProposal(0, true);
        QVERIFY(vm.allPicked());
        QCOMPARE(vm.picks(), QStringList({"lead_gen-push", "morning_brief", "review_rescue"}));
        vm.toggleBmea(false);
        QVERIFY(!vm.canContinue());
        vm.toggleProposal(2, true);
        vm.toggleProposal(0, true);
        failNextCommit();
        vm.continueStep();
        QVERIFY(settle(vm));
        QCOMPARE(vm.saveError(), QStringLiteral("Couldn't save your picks. Try again in a moment."));
        QVERIFY(moves.isEmpty());
        vm.continueStep();
        QVERIFY(settle(vm));
        const auto commits = requests(QStringLiteral("/onboarding/substep/achievement-proposal/pick/commit"));
        QCOMPARE(bodyOf(commits.back()).dump(), R"({"editedOutputs":{"picks":["morning_brief","review_rescue"]}})");
        QCOMPARE(moves, QStringList{"/onboarding/walker"});
    }

    // No proposals: the step is skipped without a press; a failed skip says so on the empty view.
    void achievementSkipsByItself()
    {
        setWalk(
            ordered_json::array({ordered_json{{"moduleId", "achievement-proposal"}, {"substepId", "pick"}, {"kind", "meta"}}}));
        failNextCommit();
        OnboardingAchievementViewModel vm;
        QStringList moves;
        vm.setNavigate([&moves](const QString& to) { moves << to; });
        QVERIFY(QTest::qWaitFor([&] { return !vm.loading() && !vm.busy() && !vm.saveError().isEmpty(); }, 10000));
        QVERIFY(vm.empty());
        QVERIFY(moves.isEmpty());
        vm.skip();
        QVERIFY(QTest::qWaitFor([&] { return !moves.isEmpty(); }, 10000));
        const auto commits = requests(QStringLiteral("/onboarding/substep/achievement-proposal/pick/commit"));
        QCOMPARE(bodyOf(commits.back()).dump(), R"({"editedOutputs":{"picks":[],"skipped":true}})");
    }
};

APP_TEST_CLASS(ConnectServiceTest)
#include "test_connect_service.moc"
