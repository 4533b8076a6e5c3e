// The narrow home, the command center and the leader profile against the local service: the
// home's widget list (the orchestrator's order, hidden shapes left out, the layout loaded with
// the page, overlapping loads, routes, dismissals), the reorder sheet's one save, the digest's
// audio and its player, the audit, conversations and connected platforms, logout and the
// onboarding restart, whose profile a member sees and where it is cached, prompts saved one key
// at a time, the service's checks of those saves, and an uploaded log. The three pages also load
// as QML; with APP_RENDER_DIR set they are saved in both themes.
#include "home_widgets/home_widget_fixture.h"
#include "pages/landing/leader/ccc_view_model.h"
#include "pages/landing/leader/hub_audit_model.h"
#include "pages/landing/leader/hub_conversations_model.h"
#include "pages/landing/leader/hub_digest_model.h"
#include "pages/landing/leader/leader_profile_view_model.h"
#include "pages/profile_editors/research_context_view_model.h"
#include "pages/unified_home_page/mobile_home_view_model.h"
#include "pages/unified_home_page/unified_home_view_model.h"
#include "providers/widget_providers.h"
#include "repositories/digest_repository.h"
#include "repositories/onboarding_repository.h"
#include "services/audio_player.h"
#include "services/data_cache.h"
#include "services/logging_http_client.h"
#include "services/preferences.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"
#include "state/app_scope.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "view_models/chat/chat_view_tools.h"
#include "theme/elegant_toast.h"
#include "view_models/dashboard_config_view_model.h"
#include "visual_tree.h"
#include "widgets/dashboard/reorder_sheet_model.h"

#include <QCoro/QCoroTimer>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <chrono>
#include <memory>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

using homewidgets::wait;
using nlohmann::ordered_json;

namespace {

class HubPlayer : public AudioPlayer {
public:
    using AudioPlayer::AudioPlayer;
    void setSource(const QString& url) override { sources << url; }
    void play() override
    {
        ++plays;
        playing = true;
        emit playingChanged(true);
    }
    void pause() override
    {
        playing = false;
        emit playingChanged(false);
    }
    void seek(qint64 ms) override { seeks << ms; }
    bool isPlaying() const override { return playing; }
    QStringList sources;
    QList<qint64> seeks;
    int plays = 0;
    bool playing = false;
};

QStringList idsOf(const QList<HomeWidget>& widgets)
{
    QStringList out;
    for (const auto& w : widgets)
        out << w.id;
    return out;
}

SessionTeamMembership membership(const QString& leader, const QString& name, bool primary)
{
    SessionTeamMembership m;
    m.leaderId = leader;
    m.leaderName = name;
    m.isPrimary = primary;
    return m;
}

}  // namespace

class TestHomeHubPages : public QObject {
    Q_OBJECT
    homewidgets::SignedInService s;
    std::unique_ptr<WidgetOrchestrator> orchestrator;
    std::unique_ptr<DashboardConfigViewModel> config;
    QList<QUrl> opened;

    std::unique_ptr<WidgetOrchestrator> makeOrchestrator(const QStringList& ids)
    {
        auto o = std::make_unique<WidgetOrchestrator>();
        wait(o->initialize());
        for (const auto& id : ids)
            o->registerProvider(std::make_unique<GenericListWidgetProvider>(id, 10, id, 0xF0219, QStringLiteral("items")));
        return o;
    }
    std::unique_ptr<MobileHomeViewModel> makeHome(std::function<QCoro::Task<WidgetOrchestrator*>()> getter = {})
    {
        auto vm = std::make_unique<MobileHomeViewModel>();
        MobileHomeViewModel::Dependencies d;
        WidgetOrchestrator* o = orchestrator.get();
        d.orchestrator = getter ? getter : [o]() -> QCoro::Task<WidgetOrchestrator*> { co_return o; };
        d.orchestratorNow = [o] { return o; };
        d.config = config.get();
        d.bridge = [] { return std::optional<HomeContextBridge>(); };
        d.openExternal = [this](const QUrl& u) { opened << u; };
        d.log = [](const QString&) {};
        d.dismissFadeMs = 40;
        vm->setDependencies(std::move(d));
        return vm;
    }
    QList<ordered_json> requests(const QString& method, const QString& path)
    {
        QList<ordered_json> out;
        for (const auto& e : s.requests(path))
            if (Json::qstr(e["method"]) == method)
                out << e;
        return out;
    }
    QString lastToast() const
    {
        const auto h = ToastQueue::instance().history();
        return h.isEmpty() ? QString() : h.last().title + QLatin1Char('|') + h.last().message;
    }

private slots:
    void initTestCase() { QVERIFY(s.start()); }
    void init()
    {
        s.reset();
        // Modules whose seeded data carry preview rows, so the list provider makes a widget of each
        // (the computed tasks module holds counts only and would make none).
        orchestrator = makeOrchestrator({"party_voter_concerns_inbox", "analytics", "news_watch"});
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        config = std::make_unique<DashboardConfigViewModel>();
        opened.clear();
        ToastQueue::instance().clearHistory();
    }
    void cleanup()
    {
        config.reset();
        orchestrator.reset();
    }
    void cleanupTestCase() { s.stop(); }

    // The unified home's context: the held one at once, else one fetched; none is the error
    // "Please try again", and Retry fetches again.
    void unifiedHomeContext()
    {
        UnifiedHomeViewModel vm;
        int fetches = 0;
        bool answer = false;
        UnifiedHomeViewModel::Dependencies d;
        d.heldContext = [] { return std::optional<SessionContext>(); };
        d.fetchContext = [&fetches, &answer]() -> QCoro::Task<std::optional<SessionContext>> {
            ++fetches;
            if (!answer)
                co_return std::nullopt;
            SessionContext c;
            c.teamMemberships = {membership("usr-mendara-owner", "Avery Lindqvist", true)};
            co_return c;
        };
        d.teamContext = []() -> TeamContextViewModel* { return nullptr; };
        vm.setDependencies(std::move(d));
        QVERIFY(vm.loading());
        wait(vm.loadContext());
        QCOMPARE(vm.errorMessage(), QStringLiteral("Please try again"));
        QVERIFY(!vm.ready());
        answer = true;
        wait(vm.loadContext());
        QCOMPARE(fetches, 2);
        QVERIFY(vm.ready());
        QVERIFY(vm.hasTeamMemberships());
    }

    // The orchestrator's order stays; a shape the layout hides stays away at every reload.
    void widgetsKeepTheOrchestratorsOrderWithoutHiddenShapes()
    {
        wait(config->load(true));
        auto vm = makeHome();
        wait(vm->loadWidgets());
        QTRY_VERIFY(vm->count() == 3);
        const QStringList all = idsOf(vm->widgets());
        QVERIFY(wait(config->hide(QStringLiteral("analytics"))));
        wait(vm->reloadFromCache());
        QStringList expected = all;
        expected.removeAll(QStringLiteral("analytics"));
        QCOMPARE(idsOf(vm->widgets()), expected);
        wait(vm->refreshWidgets());
        QCOMPARE(idsOf(vm->widgets()), expected);
        QVERIFY(!vm->widgetsLoading());
        QVERIFY(vm->showCarousel());
    }

    // A narrow-only session never opened the dashboard: the page loads the layout itself, so a
    // removal goes through to the service.
    void startLoadsTheLayoutSoRemovalWorks()
    {
        QVERIFY(!config->isLoaded());
        auto vm = makeHome();
        vm->start();
        QTRY_VERIFY(config->isLoaded());
        QTRY_VERIFY(vm->count() == 3);
        wait(vm->onDismiss(QStringLiteral("party_voter_concerns_inbox"), true));
        QCOMPARE(requests("PATCH", "/dashboard/config").size(), 1);
        QVERIFY(config->findByShapeId(QStringLiteral("party_voter_concerns_inbox"))->hidden);
        QCOMPARE(lastToast(), QString());
        QTRY_VERIFY(!idsOf(vm->widgets()).contains(QStringLiteral("party_voter_concerns_inbox")));
    }

    // A load that started earlier and ends later does not overwrite the latest one.
    void overlappingLoadsTheLatestStartedWins()
    {
        auto older = makeOrchestrator({"news_watch"});
        auto newer = makeOrchestrator({"party_voter_concerns_inbox", "analytics"});
        // Providers read the modules the app's orchestrator holds: once it has streamed them, the
        // later reload from memory has widgets to show.
        wait(orchestrator->getAllWidgets());
        QTRY_VERIFY(orchestrator->getModuleData(QStringLiteral("party_voter_concerns_inbox")) != nullptr);
        int calls = 0;
        WidgetOrchestrator* a = older.get();
        WidgetOrchestrator* b = newer.get();
        auto vm = makeHome([&calls, a, b]() -> QCoro::Task<WidgetOrchestrator*> {
            if (++calls == 1) {
                co_await QCoro::sleepFor(std::chrono::milliseconds(600));
                co_return a;
            }
            co_return b;
        });
        auto first = vm->loadWidgets();
        wait(vm->reloadFromCache());
        const QStringList latest = idsOf(vm->widgets());
        QVERIFY(latest.contains(QStringLiteral("party_voter_concerns_inbox")));
        // Every list shown from here on: a later reload could put the latest list back and hide
        // that the older answer was shown for a moment.
        QList<QStringList> shown;
        connect(vm.get(), &MobileHomeViewModel::tilesChanged, this, [&shown, &vm] { shown << idsOf(vm->widgets()); });
        wait(std::move(first));
        QTest::qWait(50);
        QCOMPARE(idsOf(vm->widgets()), latest);
        for (const QStringList& ids : shown)
            QCOMPARE(ids, latest);
        vm.reset();
    }

    // Web addresses open in the browser; anything else is pushed as a route; empty does nothing.
    void routesOpenWhereTheyBelong()
    {
        auto vm = makeHome();
        QSignalSpy pushed(vm.get(), &MobileHomeViewModel::pushRoute);
        vm->openRoute(QStringLiteral("https://example.org/report"));
        vm->openRoute(QStringLiteral("/tasks"));
        vm->openRoute(QString());
        QCOMPARE(opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/report"))}));
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(pushed.first().first().toString(), QStringLiteral("/tasks"));
    }

    // "Dismiss for now" fades the tile, then the widget leaves; the empty home then reads
    // "All caught up.". An unknown id does nothing.
    void dismissalFadesThenLeaves()
    {
        orchestrator = makeOrchestrator({"party_voter_concerns_inbox"});
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        auto vm = makeHome();
        wait(vm->loadWidgets());
        QTRY_VERIFY(vm->count() == 1);
        QCOMPARE(vm->emptyTitle(), QStringLiteral("Nothing on your radar yet."));
        wait(vm->onDismiss(QStringLiteral("nope"), false));
        QVERIFY(vm->dismissingIds().isEmpty());
        wait(vm->onDismiss(QStringLiteral("party_voter_concerns_inbox"), false));
        QVERIFY(vm->count() == 1 || vm->dismissingIds().isEmpty());
        QTRY_COMPARE(vm->count(), 0);
        QVERIFY(vm->dismissingIds().isEmpty());
        QVERIFY(vm->showPrompts());
        QCOMPARE(vm->emptyTitle(), QStringLiteral("All caught up."));
    }

    // The sheet saves its draft once through the layout; a failure gives the service's message.
    void reorderSheetSavesOnce()
    {
        wait(config->load(true));
        ReorderSheetModel sheet;
        sheet.setConfig(config.get());
        sheet.open({QVariantMap{{"shapeId", "tasks"}, {"title", "My tasks"}}});
        const QStringList before = sheet.draft();
        QVERIFY(before.size() >= 3);
        QCOMPARE(sheet.rows().first().toMap().value("title").toString(), QStringLiteral("My tasks"));
        QCOMPARE(sheet.rows().at(1).toMap().value("title").toString(), before.at(1));  // unknown: its shape id
        sheet.move(0, 2);
        QCOMPARE(sheet.draft().at(0), before.at(1));
        QSignalSpy finished(&sheet, &ReorderSheetModel::finished);
        wait(sheet.saveDraft());
        QCOMPARE(requests("PATCH", "/dashboard/config").size(), 1);
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.first().at(0).toBool());
        QCOMPARE(config->visibleCustomizations().first().shapeId, before.at(1));

        s.service->script("api", "PATCH", "/dashboard/config", 500, ordered_json{{"message", "Layout store is down"}});
        sheet.open({});
        wait(sheet.saveDraft());
        QCOMPARE(finished.size(), 2);
        QVERIFY(!finished.last().at(0).toBool());
        QCOMPARE(finished.last().at(1).toString(), QStringLiteral("Layout store is down"));
    }

    // The digest without audio: the first press has it generated (the stored digest keeps it),
    // then loads and plays; a press pauses, the next resumes the same source, and one after the
    // audio ended plays it again from the start.
    void digestAudio()
    {
        HubDigestModel digest;
        HubPlayer* player = nullptr;
        auto deps = HubDigestModel::Dependencies{};
        deps.latest = []() -> QCoro::Task<std::optional<Digest>> {
            DigestRepository r;
            co_return co_await r.getLatestDigest();
        };
        deps.generateAudio = [](QString id) -> QCoro::Task<std::optional<ordered_json>> {
            DigestRepository r;
            co_return co_await r.generateAudio(id);
        };
        deps.player = [&player](QObject* parent) {
            auto p = std::make_unique<HubPlayer>(parent);
            player = p.get();
            return std::unique_ptr<AudioPlayer>(std::move(p));
        };
        deps.hour = [] { return 7; };
        digest.setDependencies(std::move(deps));
        QCOMPARE(digest.statusText(), QStringLiteral("Loading..."));
        wait(digest.loadDigest());
        QVERIFY(digest.hasDigest());
        QCOMPARE(digest.digestName(), QStringLiteral("Early Morning Brief"));
        QCOMPARE(digest.statusText(), QStringLiteral("Tap to listen"));
        QVERIFY(!digest.digest()->hasAudio());

        wait(digest.onToggle());
        QCOMPARE(requests("POST", "/digest/" + digest.digest()->id + "/audio").size(), 1);
        QVERIFY(player);
        QCOMPARE(player->sources.size(), 1);
        QVERIFY(player->sources.first().endsWith(digest.digest()->id + ".wav"));
        QVERIFY(digest.audioBusy());
        emit player->sourceReady();
        QVERIFY(digest.playing());
        QCOMPARE(player->plays, 1);

        wait(digest.onToggle());  // pause
        QVERIFY(!digest.playing());
        emit player->positionChanged(4000);
        wait(digest.onToggle());  // resume, same source
        QCOMPARE(player->sources.size(), 1);
        QCOMPARE(player->plays, 2);
        QVERIFY(player->seeks.isEmpty());

        emit player->completed();
        QVERIFY(!digest.playing());
        wait(digest.onToggle());  // from the start
        QCOMPARE(player->seeks, QList<qint64>({0}));
        QCOMPARE(player->plays, 3);
        QCOMPARE(player->sources.size(), 1);

        // The stored digest now has its audio.
        DigestRepository again;
        const auto stored = wait(again.getLatestDigest());
        QVERIFY(stored && stored->hasAudio());
    }

    // The audit with five platforms shows two chips in lower case; the previews are two of
    // three; the connected platforms are the active social accounts.
    void liveSections()
    {
        HubAuditModel audit;
        wait(audit.loadAudit());
        QVERIFY(audit.hasAudit());
        QCOMPARE(audit.chips(), QStringList({"twitter", "instagram"}));
        QVERIFY(!audit.summary().isEmpty());
        QCOMPARE(audit.dateRange(), QStringLiteral("12/1/2026 - 12/15/2026"));

        HubConversationsModel conversations;
        wait(conversations.loadConversations());
        const auto get = requests("GET", "/conversations");
        QCOMPARE(get.size(), 1);
        QVERIFY(conversations.previews().size() <= 2);

        CccViewModel ccc;
        wait(ccc.loadConnectedPlatforms());
        QCOMPARE(ccc.connected(), QSet<QString>({"twitter", "youtube", "instagram"}));
        const auto rows = ccc.analyticsRows();
        QVERIFY(!rows.at(1).toMap().value("badge").toBool());  // Twitter
        QVERIFY(rows.at(3).toMap().value("badge").toBool());   // Facebook: expired
        QVERIFY(rows.at(5).toMap().value("badge").toBool());   // LinkedIn: not a social account
        const auto social = requests("GET", "/user/social-media-accounts");
        QCOMPARE(social.size(), 1);
        QCOMPARE(Json::qstr(social.first()["query"]["category"]), QStringLiteral("SOCIAL"));

        // No audit on record: none.
        s.service->script("api", "GET", "/sm-audit/latest", 200, ordered_json{{"status", "success"}, {"data", nullptr}});
        HubAuditModel none;
        wait(none.loadAudit());
        QVERIFY(!none.hasAudit());
    }

    void logoutAndOnboardingRestart()
    {
        CccViewModel ccc;
        auto deps = CccViewModel::Dependencies{};
        bool answer = false;
        QStringList signedOut;
        deps.isTeamMember = [] { return false; };
        deps.confirm = [&answer](QString, QString, QString) -> QCoro::Task<std::optional<bool>> { co_return answer; };
        deps.signOut = [&signedOut](QString reason) -> QCoro::Task<void> {
            signedOut << reason;
            co_return;
        };
        deps.resetOnboarding = []() -> QCoro::Task<void> {
            OnboardingRepository repository;
            co_await repository.reset();
        };
        ccc.setDependencies(std::move(deps));
        QSignalSpy went(&ccc, &CccViewModel::goRoute);

        wait(ccc.handleLogout());
        QVERIFY(signedOut.isEmpty());
        answer = true;
        wait(ccc.handleLogout());
        QCOMPARE(signedOut, QStringList({"user_manual_ccc"}));
        QCOMPARE(went.last().first().toString(), QStringLiteral("/login"));

        wait(ccc.handleOnboarding());
        QCOMPARE(requests("POST", "/onboarding/reset").size(), 1);
        QCOMPARE(went.last().first().toString(), QStringLiteral("/onboarding"));
        s.service->script("api", "POST", "/onboarding/reset", 500, ordered_json{{"message", "Reset is down"}});
        const int before = int(went.size());
        wait(ccc.handleOnboarding());
        QCOMPARE(int(went.size()), before);
        QVERIFY(lastToast().startsWith(QStringLiteral("Failed to restart onboarding|")));
    }

    // Whose profile the page shows and where it is cached: the own profile for a workspace
    // owner; for a member, the leader the requests act for, else the primary membership.
    void whoseProfile_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QString>("name");
        QTest::newRow("acting for the owner") << "usr-mendara-owner"
                                              << "usr-mendara-owner"
                                              << "Avery Lindqvist";
        QTest::newRow("no current team: the primary") << ""
                                                      << "usr-mendara-leader2"
                                                      << "Rosa Delacroix-Finn";
    }
    void whoseProfile()
    {
        QFETCH(QString, current);
        QFETCH(QString, leader);
        QFETCH(QString, name);
        s.signInAs(QStringLiteral("usr-mendara-multi"));
        LeaderProfileViewModel vm;
        auto deps = LeaderProfileViewModel::Dependencies{};
        deps.sessionContext = []() -> QCoro::Task<std::optional<SessionContext>> {
            SessionContext c;
            c.userId = QStringLiteral("usr-mendara-multi");
            c.hasOwnWorkspace = false;
            c.teamMemberships = {membership("usr-mendara-owner", "Avery Lindqvist", false),
                                 membership("usr-mendara-leader2", "Rosa Delacroix-Finn", true)};
            co_return c;
        };
        deps.currentLeaderId = [current]() { return current.isEmpty() ? std::nullopt : std::optional<QString>(current); };
        deps.userId = [] { return QStringLiteral("usr-mendara-multi"); };
        deps.isTeamMember = [] { return true; };
        deps.hasPermission = [](const QString&) { return false; };
        vm.setDependencies(std::move(deps));
        wait(vm.startPage());
        QVERIFY(vm.memberView());
        QCOMPARE(vm.name(), name);
        QVERIFY(!vm.introduction().isEmpty());
        QVERIFY(
            Preferences::instance().getString(QStringLiteral("leader_context_") + leader + QStringLiteral("_data")).has_value());
        const auto calls = requests("GET", "/user/context-for-llm");
        QCOMPARE(calls.size(), 1);
        // Without the flags the member sees no decisions, relevance or research sections.
        QVERIFY(!vm.showDecisions());
        QVERIFY(!vm.showRelevance());
        QVERIFY(!vm.canEditPrompts());
    }

    void ownProfileAndPromptSaves()
    {
        LeaderProfileViewModel vm;
        auto deps = LeaderProfileViewModel::Dependencies{};
        deps.sessionContext = []() -> QCoro::Task<std::optional<SessionContext>> {
            SessionContext c;
            c.hasOwnWorkspace = true;
            co_return c;
        };
        deps.isTeamMember = [] { return false; };
        vm.setDependencies(std::move(deps));
        wait(vm.startPage());
        QVERIFY(!vm.memberView());
        QCOMPARE(vm.name(), QStringLiteral("Avery Lindqvist"));
        QVERIFY(!vm.promptText("relevancePrompt").isEmpty());
        QVERIFY(Preferences::instance().getString(QStringLiteral("profile_data")).has_value());
        QVERIFY(Preferences::instance().getString(QStringLiteral("user_prompts_data")).has_value());
        QVERIFY(vm.showRelevance() && vm.canEditPrompts());

        wait(vm.onSavePrompt(QStringLiteral("tweetCreationPrompt"), QStringLiteral("Short and kind.")));
        const auto puts = requests("PUT", "/user/prompts");
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first()["body"], ordered_json({{"tweetCreationPrompt", "Short and kind."}}));
        QCOMPARE(vm.promptText("tweetCreationPrompt"), QStringLiteral("Short and kind."));
        QVERIFY(!Preferences::instance().getString(QStringLiteral("user_prompts_data")).has_value());

        s.service->script("api", "PUT", "/user/prompts", 500, ordered_json{{"message", "down"}});
        wait(vm.onSavePrompt(QStringLiteral("tweetCreationPrompt"), QStringLiteral("Lost")));
        QCOMPARE(vm.promptText("tweetCreationPrompt"), QStringLiteral("Short and kind."));
        QCOMPARE(lastToast(), QStringLiteral("Failed to update|Please try again."));
    }

    // The research context editor shows the profile as saved now, never the profile page's
    // cached copy of it, and saves the one field; a refused save keeps the editor open.
    void researchContextEditor()
    {
        const qint64 now = 1'800'000'000;
        DataCache::setClockForTesting([now] { return now; });
        const auto restoreClock = qScopeGuard([] { DataCache::setClockForTesting({}); });
        auto& prefs = Preferences::instance();
        prefs.setString(DataCache::dataKey(QStringLiteral("profile")),
                        QStringLiteral(R"({"data":{"researchContext":"From the cache"}})"));
        prefs.setInt(DataCache::timeKey(QStringLiteral("profile")), now - 60);

        ResearchContextViewModel editor;
        QSignalSpy done(&editor, &ResearchContextViewModel::done);
        wait(editor.saveText(QStringLiteral("Coastal towns first")));
        const auto puts = requests("PUT", "/user/profile");
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first()["body"], ordered_json({{"researchContext", "Coastal towns first"}}));
        QVERIFY(editor.saved());
        QCOMPARE(done.size(), 1);

        ResearchContextViewModel reopened;
        wait(reopened.loadText());
        QCOMPARE(reopened.text(), QStringLiteral("Coastal towns first"));
        QCOMPARE(requests("GET", "/user/profile").size(), 1);

        s.service->script("api", "PUT", "/user/profile", 500, ordered_json{{"message", "down"}});
        ResearchContextViewModel refused;
        QSignalSpy refusedDone(&refused, &ResearchContextViewModel::done);
        wait(refused.saveText(QStringLiteral("Lost")));
        QVERIFY(!refused.saved());
        QCOMPARE(refusedDone.size(), 0);
        QCOMPARE(lastToast(), QStringLiteral("Failed to save|Please try again."));
    }

    // The service refuses a malformed prompt save, and a member's save without the managing
    // flag; the owner's own save goes through.
    void promptSavesAreChecked()
    {
        const QString owner = s.service->issueToken("usr-mendara-owner", "mendara");
        const QString staff = s.service->issueToken("usr-mendara-staff", "mendara");
        auto put = [this](const QString& token, const ordered_json& body, const QByteArray& actingFor = {}) {
            QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}};
            if (!actingFor.isEmpty())
                headers << QPair<QByteArray, QByteArray>{"X-Quorvel-Effected-Id", actingFor};
            return s.service->request(MicroserviceHost::api, "PUT", QStringLiteral("/user/prompts"), body, headers).status;
        };
        QCOMPARE(put(owner, ordered_json::array()), 400);
        QCOMPARE(put(owner, ordered_json{{"notAPrompt", "x"}}), 400);
        QCOMPARE(put(owner, ordered_json{{"memeCreationPrompt", 3}}), 400);
        QCOMPARE(put(owner, ordered_json{{"memeCreationPrompt", "Dry humour"}}), 200);
        QCOMPARE(put(staff, ordered_json{{"memeCreationPrompt", "x"}}, "usr-mendara-owner"), 403);
    }

    // The log that support receives holds no bearer token.
    void uploadedLogHoldsNoToken()
    {
        const QString token = s.service->issueToken("usr-mendara-owner", "mendara");
        s.env->put(QStringLiteral("access_token"), token);
        HubAuditModel audit;
        wait(audit.loadAudit());
        FileLogger::log(QStringLiteral("[Test] before upload"));
        wait(FileLogger::uploadLogFileToBackend());
        const auto logs = s.service->request(MicroserviceHost::api, "GET",
                                             QStringLiteral("/__test/auth/system-logs?brand=mendara"));
        const auto list = logs.json["data"];
        QVERIFY(list.is_array() && !list.empty());
        const QString content = Json::qstr(list.back()["content"]);
        QVERIFY(content.contains(QStringLiteral("[Test] before upload")));
        QVERIFY(!content.contains(token));
        QVERIFY(!content.contains(token.left(16)));
    }

    // Conversation mode: the title cut at 25, and the details panel reads the source and the
    // creation time from the chat's own load of the conversation (a conversation from three days
    // ago never reads "Today at").
    void conversationModeReadsTheChatsRecord()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/App/Views/Home/pages/unified_home_page/MobileHomePage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQuickWindow window;
        window.resize(800, 900);
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"conversationId", "conv-mendara-cards-demo"}, {"from", "notifications"}})));
        QVERIFY(page);
        page->setParentItem(window.contentItem());
        page->setSize(QSizeF(800, 900));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto text = [&](const char* name) {
            auto* item = page->findChild<QObject*>(QString::fromUtf8(name));
            return item ? item->property("text").toString() : QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(text("headerTitleText") != u"Chat", 10000);
        QCOMPARE(text("headerTitleText"), QStringLiteral("This week's finds (cards ..."));
        QCOMPARE(text("detailsCreated"), QStringLiteral("Created: ") + ChatViewTools::formatCreatedDate(QDateTime::fromString(
                                                                           "2026-12-14T09:00:00.000Z", Qt::ISODateWithMs)));
        QVERIFY(!text("detailsCreated").startsWith(QStringLiteral("Created: Today at")));
        QVERIFY(text("detailsSource") != QStringLiteral("Source: OTHERS"));
        QVERIFY(text("detailsSource") != QStringLiteral("Source: Direct message"));
        page.reset();
    }

    // The home's sheets take the keyboard when they open: Escape closes each, and in the copy sheet
    // Tab reaches a row that Return acts on (no user is signed in here, so the "User ID" row is
    // disabled and Tab lands on "Version Number").
    void sheetsAnswerTheKeyboard_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("copy sheet") << QByteArray(
            "import QtQuick\nimport App.Views.Home\n"
            "CCCPage { property var sheet: null; function show() { sheet = openCopySheet() } }\n");
        QTest::newRow("team sheet") << QByteArray("import QtQuick\nimport QtQuick.Controls\nimport App.Views.Team\n"
                                                  "Item { property alias sheet: s; function show() { s.open() }\n"
                                                  "  TeamSwitchModal { id: s; parent: Overlay.overlay } }\n");
        QTest::newRow("reorder sheet") << QByteArray("import QtQuick\nimport QtQuick.Controls\nimport App.Views.Dashboard\n"
                                                     "Item { property alias sheet: s; function show() { s.open() }\n"
                                                     "  ReorderWidgetsSheet { id: s; parent: Overlay.overlay } }\n");
    }
    void sheetsAnswerTheKeyboard()
    {
        QFETCH(QByteArray, qml);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/sheets_keyboard_test.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQuickWindow window;
        window.resize(800, 900);
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY(root);
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(800, 900));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.requestActivate();
        const auto opened = [&root] {
            auto* sheet = root->property("sheet").value<QObject*>();
            return sheet && sheet->property("opened").toBool();
        };
        const bool copySheet = QTest::currentDataTag() == QByteArrayLiteral("copy sheet");
        if (copySheet) {
            QMetaObject::invokeMethod(root.get(), "show");
            QTRY_VERIFY(opened());
            QTest::keyClick(&window, Qt::Key_Tab);
            QTRY_VERIFY(window.activeFocusItem() && window.activeFocusItem()->objectName() == QLatin1String("copyVersion"));
            QTest::keyClick(&window, Qt::Key_Return);
            QTRY_VERIFY(!opened());
            QVERIFY(!lastToast().isEmpty());
        }
        QMetaObject::invokeMethod(root.get(), "show");
        QTRY_VERIFY(opened());
        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_VERIFY(!opened());
        root.reset();
    }

    // The sheets and editors are laid over the whole window, whatever item opened them.
    void sheetsCoverTheWindow_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("copy sheet") << QByteArray(
            "import QtQuick\nimport App.Views.Home\n"
            "CCCPage { property var sheet: null; function show() { sheet = openCopySheet() } }\n");
        QTest::newRow("prompt editor") << QByteArray("import QtQuick\nimport App.Views.Home\n"
                                                     "Item { property alias sheet: s; function show() { s.open() }\n"
                                                     "  InstructionsPage { id: s } }\n");
        QTest::newRow("research editor") << QByteArray("import QtQuick\nimport App.Views.Home\n"
                                                       "Item { property alias sheet: s; function show() { s.open() }\n"
                                                       "  ResearchContextPage { id: s } }\n");
        QTest::newRow("reorder sheet") << QByteArray("import QtQuick\nimport App.Views.Dashboard\n"
                                                     "Item { property alias sheet: s; function show() { s.open() }\n"
                                                     "  ReorderWidgetsSheet { id: s } }\n");
    }
    void sheetsCoverTheWindow()
    {
        QFETCH(QByteArray, qml);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/sheets_cover_test.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQuickWindow window;
        window.resize(800, 900);
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY(root);
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(400, 500));  // the opener is smaller than the window
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMetaObject::invokeMethod(root.get(), "show");
        QObject* sheet = nullptr;
        QTRY_VERIFY((sheet = root->property("sheet").value<QObject*>()) && sheet->property("opened").toBool());
        QCOMPARE(sheet->property("width").toReal(), 800.0);
        QMetaObject::invokeMethod(sheet, "close");
        root.reset();
    }

    // The three pages load as QML in a narrow window in both themes and reach their content: an
    // item shown only once the page's data has arrived. Beside them the home's other faces: with
    // no widgets, in conversation mode with its details open, and the command center's copy sheet.
    void pagesLoad_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("state");
        struct Face {
            const char* file;
            const char* content;
            const char* state;
        };
        const Face faces[] = {{"unified_home_page/UnifiedHomePage.qml", "mobileHomePage", ""},
                              {"unified_home_page/UnifiedHomePage.qml", "homeEmptyState", "empty"},
                              {"unified_home_page/MobileHomePage.qml", "detailsCreated", "conversation"},
                              {"landing/leader/CCCPage.qml", "conversationPreview", ""},
                              {"landing/leader/CCCPage.qml", "copyUserId", "copySheet"},
                              {"landing/leader/LeaderProfilePage.qml", "profileName", ""}};
        for (const char* theme : {"light", "dark"})
            for (const Face& f : faces)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3")
                                             .arg(QString::fromUtf8(f.file), QString::fromUtf8(*f.state ? f.state : "content"),
                                                  QString::fromUtf8(theme))))
                    << QString::fromUtf8(f.file) << QString::fromUtf8(theme) << QString::fromUtf8(f.content)
                    << QString::fromUtf8(f.state);
    }
    void pagesLoad()
    {
        QFETCH(QString, file);
        QFETCH(QString, theme);
        QFETCH(QString, content);
        QFETCH(QString, state);
        if (state == QLatin1String("empty")) {
            orchestrator = makeOrchestrator({});
            ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        }
        AppTheme::instance().setModeOverride(theme);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/App/Views/Home/pages/") + file));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQuickWindow window;
        window.resize(800, 900);
        QVariantMap initial;
        if (state == QLatin1String("conversation"))
            initial = {{"conversationId", "conv-mendara-cards-demo"}, {"from", "notifications"}, {"detailsOpen", true}};
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.createWithInitialProperties(initial)));
        QVERIFY(page);
        page->setParentItem(window.contentItem());
        page->setSize(QSizeF(800, 900));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (state == QLatin1String("copySheet")) {
            QVERIFY(apptest::waitForVisibleItem(&window, QStringLiteral("diagnosticsSection"), 10000));
            QMetaObject::invokeMethod(page.get(), "openCopySheet");
        }
        QVERIFY2(apptest::waitForVisibleItem(&window, content, 10000), qPrintable(content));
        if (state == QLatin1String("empty"))
            QTRY_VERIFY(!apptest::visibleItemsNamed(window.contentItem(), QStringLiteral("emptyTitle")).isEmpty());
        if (state == QLatin1String("conversation"))
            QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QObject*>(QStringLiteral("detailsCreated"))->property("text").toString() !=
                                         QStringLiteral("Created: Unknown"),
                                     10000);
        if (content == QLatin1String("conversationPreview")) {
            // A preview is a title over a subtitle, one line each, however many lines the last
            // message has (the seed's planning conversation ends in a table).
            QList<QQuickItem*> texts;
            for (QQuickItem* preview : apptest::visibleItemsNamed(window.contentItem(), content))
                for (QQuickItem* text : apptest::visibleItemsOfKind(preview, "QQuickText"))
                    if (!text->property("text").toString().isEmpty())
                        texts << text;
            QCOMPARE(texts.size(), 4);
            for (QQuickItem* text : texts)
                QVERIFY2(text->property("lineCount").toInt() == 1, qPrintable(text->property("text").toString()));
        }
        const QString dir = qEnvironmentVariable("APP_RENDER_DIR");
        if (!dir.isEmpty()) {
            QTest::qWait(300);  // images and fades finish before the picture is taken
            const QString face = state.isEmpty() ? QString() : u'_' + state;
            window.grabWindow().save(dir + u'/' + QFileInfo(file).baseName() + face + u'_' + theme + QStringLiteral(".png"));
        }
        page.reset();
        AppTheme::instance().setModeOverride(QString());
    }
};

APP_TEST_CLASS(TestHomeHubPages)
#include "test_home_hub_pages.moc"
