// The narrow home, the command center and the leader profile against the local service: the
// home's widget list (the orchestrator's order, hidden shapes left out, the layout loaded with
// the page, overlapping loads, routes, dismissals, a removal the layout refused), the carousel
// keeping its card, the business demo's floor widgets reaching their pages, the reorder sheet's
// one save, the digest's audio and its player, the audit, conversations and connected platforms,
// logout and the onboarding restart, whose profile a member sees and where it is cached, prompts
// saved one key at a time, the service's checks of those saves, a staff member's content prompts,
// the profile page as drawn, and an uploaded log. The three pages also load as QML; with
// APP_RENDER_DIR set they are saved in both themes.
#include "queued_work.h"
#include "quick_router_driver.h"
#include "config/brand_config.h"
#include "core/route_table.h"
#include "home_widgets/home_widget_fixture.h"
#include "pages/farm/farm_shed_view_model.h"
#include "pages/floor/floor_zone_view_model.h"
#include "pages/landing/leader/ccc_view_model.h"
#include "pages/landing/leader/hub_audit_model.h"
#include "pages/landing/leader/hub_conversations_model.h"
#include "pages/landing/leader/hub_digest_model.h"
#include "pages/landing/leader/leader_profile_view_model.h"
#include "pages/profile_editors/research_context_view_model.h"
#include "pages/unified_home_page/home_surface_rules.h"
#include "pages/unified_home_page/mobile_home_view_model.h"
#include "pages/unified_home_page/unified_home_view_model.h"
#include "providers/widget_providers.h"
#include "repositories/digest_repository.h"
#include "repositories/onboarding_repository.h"
#include "recording_audio_player.h"
#include "services/auth_service.h"
#include "services/data_cache.h"
#include "services/logging_http_client.h"
#include "services/preferences.h"
#include "services/profile_service.h"
#include "services/service_locator.h"
#include "services/session_access.h"
#include "services/widget_orchestrator.h"
#include "state/app_scope.h"
#include "state/floating_composer_metrics.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "view_models/chat/chat_view_tools.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "theme/shell_chrome.h"
#include "theme/diagnostics_actions.h"
#include "view_models/dashboard_config_view_model.h"
#include "visual_tree.h"
#include "widgets/dashboard/reorder_sheet_model.h"

#include <QCoro/QCoroTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

using homewidgets::wait;
using nlohmann::ordered_json;

namespace {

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

// The openers of the home's sheets, as the sheet cases make them: each has `sheet` and `show()`.
const QByteArray copySheetOpener("import QtQuick\nimport App.Views.Home\n"
                                 "CCCPage { property var sheet: null; function show() { sheet = openCopySheet() } }\n");
// The opener of a sheet of type `sheet` from `module`: `show()` opens it; `onOverlay` lays it on
// the window's overlay as the app does, else it stands where its opener places it.
QByteArray sheetOpener(const QByteArray& module, const QByteArray& sheet, bool onOverlay = false)
{
    return "import QtQuick\n" + QByteArray(onOverlay ? "import QtQuick.Controls\n" : "") + "import " + module +
           "\nItem { property alias sheet: s; function show() { s.open() }\n  " + sheet + " { id: s" +
           (onOverlay ? "; parent: Overlay.overlay" : "") + " } }\n";
}
const QByteArray reorderSheetOpener = sheetOpener("App.Views.Dashboard", "ReorderWidgetsSheet", true);

// QML shown alone in a window: a sheet's opener made from text, or one of the home's pages.
struct SheetOpener {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

// Places what `component` makes in the opener's window (`windowSize`) at `size` and shows it;
// fails the case when the QML makes no item or the window is not shown.
void showMade(SheetOpener& opener, QQmlComponent& component, const QSize& windowSize, const QSizeF& size,
              const QVariantMap& initial = {})
{
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    opener.window.resize(windowSize);
    opener.root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(initial)));
    QVERIFY(opener.root);
    opener.root->setParentItem(opener.window.contentItem());
    opener.root->setSize(size);
    opener.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener.window));
}

// A sheet's opener made from QML in an 800 x 900 window, placed there at its own size.
void makeOpener(SheetOpener& opener, const QByteArray& qml, const QSizeF& size)
{
    opener.engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&opener.engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/sheet_opener_test.qml")));
    showMade(opener, component, QSize(800, 900), size);
}

// A floating composer of `height` over the page, which the shell ends `shellInset` above the
// window's foot, until what this returns goes.
auto composerOverPage(double height, double shellInset)
{
    const double before = FloatingComposerMetrics::instance().height();
    FloatingComposerMetrics::instance().setHeight(height);
    ShellChromeState::instance().setPageBottomInset(shellInset);
    return qScopeGuard([before] {
        FloatingComposerMetrics::instance().setHeight(before);
        ShellChromeState::instance().setPageBottomInset(0);
    });
}

// One of the home's pages (`file`, under the home's views) in a window of `size`, filling it unless
// given a `pageSize` of its own.
void showPage(SheetOpener& opener, const QString& file, const QSize& size, const QVariantMap& initial = {},
              std::optional<QSizeF> pageSize = std::nullopt)
{
    opener.engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&opener.engine, QUrl(QStringLiteral("qrc:/App/Views/Home/pages/") + file));
    showMade(opener, component, size, pageSize.value_or(QSizeF(size)), initial);
}

// The narrow home shown at `size` (the page laid out at `pageSize` when given) and its view model;
// none when the page did not come up, the case failed then.
MobileHomeViewModel* showMobileHome(SheetOpener& shown, const QSize& size = QSize(800, 900),
                                    std::optional<QSizeF> pageSize = std::nullopt)
{
    showPage(shown, QStringLiteral("unified_home_page/MobileHomePage.qml"), size, {}, pageSize);
    if (QTest::currentTestFailed())
        return nullptr;
    auto* vm = shown.root->findChild<MobileHomeViewModel*>(QStringLiteral("mobileHomeViewModel"));
    if (!vm)
        QTest::qFail("the narrow home has no view model", __FILE__, __LINE__);
    return vm;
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
    std::unique_ptr<MobileHomeViewModel> makeHome(std::function<QCoro::Task<WidgetOrchestrator*>()> getter = {}, int fadeMs = 40)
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
        d.dismissFadeMs = fadeMs;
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

    // The home modules never started (no orchestrator is registered): the narrow home says it
    // could not load, for the first load and for a refresh, instead of "Nothing on your radar yet".
    void noOrchestratorIsAFailureNotAnEmptyRadar()
    {
        auto vm = std::make_unique<MobileHomeViewModel>();
        MobileHomeViewModel::Dependencies d;
        d.orchestrator = []() -> QCoro::Task<WidgetOrchestrator*> { co_return nullptr; };
        d.orchestratorNow = []() -> WidgetOrchestrator* { return nullptr; };
        d.config = config.get();
        d.bridge = [] { return std::optional<HomeContextBridge>(); };
        d.log = [](const QString&) {};
        vm->setDependencies(std::move(d));
        wait(vm->loadWidgets());
        QVERIFY(!vm->widgetsLoading());
        QCOMPARE(vm->count(), 0);
        QVERIFY(vm->widgetsFailed());
        wait(vm->refreshWidgets());
        QVERIFY(vm->widgetsFailed());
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
        QVERIFY(apptest::waitForQueuedWork());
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

    // "Remove from dashboard" that the layout refuses: the toast, and the widget stays in the list
    // once the fade would have ended, whether the refusal came before the fade ended (the fade must
    // not take it away after the refresh) or after it (the refresh brings it back).
    void failedRemovalKeepsTheWidget_data()
    {
        QTest::addColumn<int>("fadeMs");
        QTest::addColumn<bool>("heldPastTheFade");
        QTest::newRow("refused before the fade ends") << 2500 << false;
        QTest::newRow("refused after the fade ended") << 40 << true;
    }
    void failedRemovalKeepsTheWidget()
    {
        QFETCH(int, fadeMs);
        QFETCH(bool, heldPastTheFade);
        const QString id = QStringLiteral("party_voter_concerns_inbox");
        wait(config->load(true));
        auto vm = makeHome({}, fadeMs);
        wait(vm->loadWidgets());
        QTRY_VERIFY(idsOf(vm->widgets()).contains(id));
        s.service->script(ordered_json{{"role", "api"},
                                       {"method", "PATCH"},
                                       {"path", "/dashboard/config"},
                                       {"status", 500},
                                       {"body", {{"message", "Layout store is down"}}},
                                       {"held", heldPastTheFade}});
        // A mark that ends after the fade would have: same start, a longer interval.
        QTimer fadeOver;
        fadeOver.setSingleShot(true);
        fadeOver.setTimerType(Qt::PreciseTimer);
        QSignalSpy over(&fadeOver, &QTimer::timeout);
        fadeOver.start(fadeMs + 200);
        auto dismissing = vm->onDismiss(id, true);
        if (heldPastTheFade) {
            // The refusal is let go only once the fade is over.
            QVERIFY(over.count() > 0 || over.wait(fadeMs + 2000));
            QTRY_COMPARE_WITH_TIMEOUT(s.service->heldCount(), 1, 10000);
            QCOMPARE(s.service->releaseHeld(), 1);
        }
        wait(std::move(dismissing));
        QCOMPARE(lastToast(), QStringLiteral("Layout store is down|"));
        QVERIFY(!config->findByShapeId(id)->hidden);
        QVERIFY(over.count() > 0 || over.wait(fadeMs + 2000));
        QVERIFY(idsOf(vm->widgets()).contains(id));
        QVERIFY(vm->dismissingIds().isEmpty());
        QVERIFY(!vm->tileAt(int(idsOf(vm->widgets()).indexOf(id)), 700).value("dismissing").toBool());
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
        apptest::RecordingAudioPlayer* player = nullptr;
        auto deps = HubDigestModel::Dependencies{};
        deps.latest = []() -> QCoro::Task<std::optional<Digest>> {
            DigestRepository r;
            co_return co_await r.getLatestDigest();
        };
        deps.generateAudio = [](QString id) -> QCoro::Task<std::optional<ordered_json>> {
            DigestRepository r;
            co_return co_await r.generateAudio(id);
        };
        deps.player = apptest::recordingPlayerInto(player);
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

    // An audio address off the web, held by the brief or made for it, is never the player's source.
    void digestAudioOnlyFromTheWeb_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("made");
        QTest::newRow("held: a local file") << "file:///etc/passwd"
                                            << "";
        QTest::newRow("made: a local file") << ""
                                            << "file:///etc/passwd";
        QTest::newRow("made: a player's own protocol") << ""
                                                       << "lavfi://sine";
    }
    void digestAudioOnlyFromTheWeb()
    {
        QFETCH(QString, stored);
        QFETCH(QString, made);
        HubDigestModel digest;
        apptest::RecordingAudioPlayer* player = nullptr;
        auto deps = HubDigestModel::Dependencies{};
        deps.latest = [stored]() -> QCoro::Task<std::optional<Digest>> {
            Digest d;
            d.id = QStringLiteral("dig-1");
            d.digestType = QStringLiteral("EVENING");
            d.createdAt = QDateTime(QDate(2026, 12, 17), QTime(20, 0));
            if (!stored.isEmpty())
                d.audioUrl = stored;
            co_return d;
        };
        deps.generateAudio = [made](QString) -> QCoro::Task<std::optional<ordered_json>> {
            co_return ordered_json{{"audioUrl", Json::sstr(made)}};
        };
        deps.player = apptest::recordingPlayerInto(player);
        deps.hour = [] { return 7; };
        digest.setDependencies(std::move(deps));
        wait(digest.loadDigest());
        QVERIFY(digest.hasDigest());
        wait(digest.onToggle());
        QVERIFY(!player || player->sources.isEmpty());
        QVERIFY(!digest.playing());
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
        // The owner's LinkedIn page is among the social accounts (its platform in capitals), and so
        // is the Facebook page stored with snake_case keys, answered in camelCase: active beside
        // the expired profile.
        QCOMPARE(ccc.connected(), QSet<QString>({"twitter", "youtube", "instagram", "linkedin", "facebook"}));
        const auto rows = ccc.analyticsRows();
        QVERIFY(!rows.at(1).toMap().value("badge").toBool());  // Twitter
        QVERIFY(!rows.at(3).toMap().value("badge").toBool());  // Facebook: its page is active
        QVERIFY(!rows.at(5).toMap().value("badge").toBool());  // LinkedIn: a social account, active
        const auto social = requests("GET", "/user/social-media-accounts");
        QCOMPARE(social.size(), 1);
        QCOMPARE(Json::qstr(social.first()["query"]["category"]), QStringLiteral("SOCIAL"));

        // No audit on record: none.
        s.service->script("api", "GET", "/sm-audit/latest", 200, ordered_json{{"status", "success"}, {"data", nullptr}});
        HubAuditModel none;
        wait(none.loadAudit());
        QVERIFY(!none.hasAudit());
    }

    // A member who may see the analytics but not the accounts list is refused that list: the
    // ANALYTICS rows stay (not "You don't have access to this" in their place), "Overview" without
    // a dot and every platform with one, and a platform tapped says "Not connected".
    void aRefusedAccountsListKeepsTheAnalyticsRows()
    {
        s.service->script("api", "GET", "/user/social-media-accounts", 403,
                          ordered_json{{"status", "error"},
                                       {"error", "forbidden"},
                                       {"message", "This needs the social_media_view permission of the account you act for"},
                                       {"permission", "social_media_view"}});
        SheetOpener shown;
        showPage(shown, QStringLiteral("landing/leader/CCCPage.qml"), QSize(800, 1600));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
        auto* ccc = page->findChild<CccViewModel*>(QStringLiteral("cccViewModel"));
        QVERIFY(ccc);
        QTRY_VERIFY_WITH_TIMEOUT(requests("GET", "/user/social-media-accounts").size() == 1 && !ccc->loading(), 10000);
        QVERIFY(!apptest::findVisibleItem(&window, QStringLiteral("analyticsFailed")));
        QQuickItem* section = apptest::waitForVisibleItem(&window, QStringLiteral("analyticsSection"));
        QVERIFY(section);
        for (const char* label : {"Overview", "Twitter", "YouTube", "Facebook", "Instagram", "LinkedIn", "Snapchat", "TikTok"}) {
            QQuickItem* row = apptest::findVisibleItem(section, QStringLiteral("hubRow_") + QLatin1String(label));
            QVERIFY2(row, label);
            QCOMPARE(apptest::findVisibleItem(row, QStringLiteral("badgeDot")) != nullptr, qstrcmp(label, "Overview") != 0);
        }
        QQuickItem* instagram = apptest::findVisibleItem(section, QStringLiteral("hubRow_Instagram"));
        QTRY_VERIFY(instagram->mapToScene(QPointF(0, instagram->height())).y() < window.height());
        QVERIFY(apptest::waitForFrame(&window));
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          instagram->mapToScene(QPointF(instagram->width() / 2, instagram->height() / 2)).toPoint());
        QTRY_COMPARE(lastToast(), QStringLiteral("Not connected|Connect your Instagram account to see analytics."));
        page.reset();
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
        QVERIFY(Preferences::instance().getString(DataCache::dataKey(ProfileService::promptsCacheKey())).has_value());
        QVERIFY(vm.showRelevance() && vm.canEditPrompts());

        wait(vm.onSavePrompt(QStringLiteral("tweetCreationPrompt"), QStringLiteral("Short and kind.")));
        const auto puts = requests("PUT", "/user/prompts");
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first()["body"], ordered_json({{"tweetCreationPrompt", "Short and kind."}}));
        QCOMPARE(vm.promptText("tweetCreationPrompt"), QStringLiteral("Short and kind."));
        QVERIFY(!Preferences::instance().getString(DataCache::dataKey(ProfileService::promptsCacheKey())).has_value());

        s.service->script("api", "PUT", "/user/prompts", 500, ordered_json{{"message", "down"}});
        wait(vm.onSavePrompt(QStringLiteral("tweetCreationPrompt"), QStringLiteral("Lost")));
        QCOMPARE(vm.promptText("tweetCreationPrompt"), QStringLiteral("Short and kind."));
        QCOMPARE(lastToast(), QStringLiteral("Failed to update|Please try again."));
    }

    // A prompt whose save the service refused opens its editor again with the words typed, not
    // the stored text: nothing typed is lost.
    void aRefusedPromptSaveKeepsTheWordsTyped()
    {
        SheetOpener shown;
        showPage(shown, QStringLiteral("landing/leader/LeaderProfilePage.qml"), QSize(800, 1600));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = shown.window;
        auto* vm = shown.root->findChild<LeaderProfileViewModel*>(QStringLiteral("leaderProfileViewModel"));
        QVERIFY(vm);
        QTRY_VERIFY_WITH_TIMEOUT(vm->promptsLoaded(), 10000);
        const QString key = QStringLiteral("tweetCreationPrompt");
        const QString stored = vm->promptText(key);
        auto openEditor = [&]() -> QQuickItem* {
            QVariant editor;
            QMetaObject::invokeMethod(shown.root.get(), "openInstructions", Q_RETURN_ARG(QVariant, editor), Q_ARG(QVariant, key),
                                      Q_ARG(QVariant, QStringLiteral("Tweet Creation")));
            return apptest::waitForVisibleItem(&window, QStringLiteral("editorField"), 10000);
        };
        auto click = [&](QQuickItem* item) {
            QVERIFY(apptest::waitForFrame(&window));
            QTest::mouseClick(&window, Qt::LeftButton, {},
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        s.service->script("api", "PUT", "/user/prompts", 500, ordered_json{{"message", "down"}});
        QQuickItem* field = openEditor();
        QVERIFY(field);
        click(field);
        QTest::keyClick(&window, Qt::Key_End, Qt::ControlModifier);
        for (const char c : std::string(" Local only."))
            QTest::keyClick(&window, c);
        QQuickItem* save = apptest::findVisibleItem(&window, QStringLiteral("editorSave"));
        QVERIFY(save);
        click(save);
        QTRY_COMPARE_WITH_TIMEOUT(lastToast(), QStringLiteral("Failed to update|Please try again."), 10000);
        QCOMPARE(vm->promptText(key), stored);
        QTRY_VERIFY(!apptest::findVisibleItem(&window, QStringLiteral("editorField")));
        field = openEditor();
        QVERIFY(field);
        QCOMPARE(field->property("text").toString(), stored + QStringLiteral(" Local only."));
    }

    // A read that fails is told where its part of the page would be, with a retry that brings the
    // part once answered, never as an empty part ("No conversations yet", every platform "Not
    // connected", a prompt blank): the leader profile's profile (its error page) and prompts (a
    // notice over the profile; their editors stay shut and nothing is saved over them) and decisions
    // ("No decisions yet"), the command center's conversations, connected accounts, latest audit ("No audits yet") and latest
    // digest (a player with nothing to play).
    void failedReadsAreTold_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("retry");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("notShown");
        QTest::newRow("profile") << "landing/leader/LeaderProfilePage.qml"
                                 << "/user/profile"
                                 << "pageError"
                                 << "tryAgain"
                                 << "profileName"
                                 << "profileName";
        QTest::newRow("prompts") << "landing/leader/LeaderProfilePage.qml"
                                 << "/user/prompts"
                                 << "refreshNotice"
                                 << "refreshNoticeRetry"
                                 << "relevanceSection"
                                 << "";
        QTest::newRow("decisions") << "landing/leader/LeaderProfilePage.qml"
                                   << "/decisions"
                                   << "decisionsFailed"
                                   << "errorAction"
                                   << "decisionPreview"
                                   << "noDecisions";
        QTest::newRow("conversations") << "landing/leader/CCCPage.qml"
                                       << "/conversations"
                                       << "conversationsFailed"
                                       << "errorAction"
                                       << "conversationPreview"
                                       << "noConversations";
        QTest::newRow("connected accounts") << "landing/leader/CCCPage.qml"
                                            << "/user/social-media-accounts"
                                            << "analyticsFailed"
                                            << "errorAction"
                                            << "analyticsSection"
                                            << "analyticsSection";
        QTest::newRow("latest audit") << "landing/leader/CCCPage.qml"
                                      << "/sm-audit/latest"
                                      << "auditFailed"
                                      << "errorAction"
                                      << "auditSummary"
                                      << "auditCard";
        QTest::newRow("latest digest") << "landing/leader/CCCPage.qml"
                                       << "/digest/latest"
                                       << "digestFailed"
                                       << "errorAction"
                                       << "digestPlayer"
                                       << "digestPlayer";
    }
    void failedReadsAreTold()
    {
        QFETCH(QString, file);
        QFETCH(QString, path);
        QFETCH(QString, failed);
        QFETCH(QString, retry);
        QFETCH(QString, content);
        QFETCH(QString, notShown);
        s.service->script("api", "GET", path, 500, ordered_json{{"message", "down"}});
        SheetOpener shown;
        showPage(shown, file, QSize(800, 1600));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
        QQuickItem* failure = apptest::waitForVisibleItem(&window, failed, 10000);
        QVERIFY2(failure, qPrintable(failed));
        if (!notShown.isEmpty())
            QVERIFY2(!apptest::findVisibleItem(&window, notShown), qPrintable(notShown));
        if (const QString dir = qEnvironmentVariable("APP_RENDER_DIR"); !dir.isEmpty() && apptest::waitForFrame(&window))
            window.grabWindow().save(dir + QStringLiteral("/%1_failed_%2.png").arg(QFileInfo(file).baseName(), failed));
        if (path == u"/user/prompts") {
            auto* vm = page->findChild<LeaderProfileViewModel*>(QStringLiteral("leaderProfileViewModel"));
            QVERIFY(vm);
            QCOMPARE(vm->refreshNotice(), LeaderProfileViewModel::promptsFailedNotice);
            QVERIFY(!vm->promptsLoaded());
            QQuickItem* relevance = apptest::findVisibleItem(&window, QStringLiteral("relevanceSection"));
            QVERIFY(relevance && !relevance->isEnabled());
            QVariant editor;
            QVERIFY(QMetaObject::invokeMethod(page.get(), "openInstructions", Q_RETURN_ARG(QVariant, editor),
                                              Q_ARG(QVariant, QStringLiteral("relevancePrompt")),
                                              Q_ARG(QVariant, QStringLiteral("Relevance Prompt"))));
            QVERIFY(editor.value<QObject*>() == nullptr);
            wait(vm->onSavePrompt(QStringLiteral("relevancePrompt"), QStringLiteral("Lost")));
            QCOMPARE(requests("PUT", "/user/prompts").size(), 0);
        }
        QQuickItem* again = apptest::findVisibleItem(failure, retry);
        QVERIFY2(again, qPrintable(retry));
        // A part further down the page is scrolled to first, as a user would.
        for (QQuickItem* up = again->parentItem(); up; up = up->parentItem())
            if (up->inherits("QQuickFlickable")) {
                auto* content = up->property("contentItem").value<QQuickItem*>();
                up->setProperty("contentY", std::max(0.0, again->mapToItem(content, QPointF(0, 0)).y() - 200));
                break;
            }
        QTRY_VERIFY(again->mapToScene(QPointF(0, again->height())).y() < window.height());
        QVERIFY(apptest::waitForFrame(&window));
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          again->mapToScene(QPointF(again->width() / 2, again->height() / 2)).toPoint());
        QVERIFY2(apptest::waitForVisibleItem(&window, content, 10000), qPrintable(content));
        QTRY_VERIFY(!apptest::findVisibleItem(&window, failed));
        if (path == u"/user/prompts") {
            auto* vm = page->findChild<LeaderProfileViewModel*>(QStringLiteral("leaderProfileViewModel"));
            QTRY_VERIFY(vm->promptsLoaded());
            QVERIFY(!vm->promptText(QStringLiteral("relevancePrompt")).isEmpty());
            QVERIFY(apptest::findVisibleItem(&window, QStringLiteral("relevanceSection"))->isEnabled());
        }
        page.reset();
    }

    // The widgets' fetch fails with nothing cached: the narrow home says so with "Try again"
    // instead of "Nothing on your radar yet", and the retry answered shows the widgets.
    void aFailedWidgetFetchIsToldOnTheHome()
    {
        s.service->script("api", "GET", "/dashboard/stream", 500, ordered_json{{"message", "down"}});
        SheetOpener shown;
        showPage(shown, QStringLiteral("unified_home_page/MobileHomePage.qml"), QSize(800, 900));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
        QQuickItem* failure = apptest::waitForVisibleItem(&window, QStringLiteral("homeWidgetsFailed"), 10000);
        QVERIFY(failure);
        QVERIFY(!apptest::findVisibleItem(&window, QStringLiteral("emptyTitle")));
        auto* vm = page->findChild<MobileHomeViewModel*>(QStringLiteral("mobileHomeViewModel"));
        QVERIFY(vm && vm->count() == 0);
        QQuickItem* again = apptest::findVisibleItem(failure, QStringLiteral("errorAction"));
        QVERIFY(again);
        QVERIFY(apptest::waitForFrame(&window));
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          again->mapToScene(QPointF(again->width() / 2, again->height() / 2)).toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(vm->count(), 3, 10000);
        QTRY_VERIFY(!apptest::findVisibleItem(&window, QStringLiteral("homeWidgetsFailed")));
        page.reset();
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

    // The service refuses a malformed prompt save, and a member's save beyond the member's flags:
    // the relevance prompt needs the prompts flag, a content prompt that or the content flag (the
    // staff holds only the content one, the second member neither); the owner's own save goes
    // through.
    void promptSavesAreChecked()
    {
        const QString owner = s.service->issueToken("usr-mendara-owner", "mendara");
        const QString staff = s.service->issueToken("usr-mendara-staff", "mendara");
        const QString viewer = s.service->issueToken("usr-mendara-multi", "mendara");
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
        QCOMPARE(put(staff, ordered_json{{"memeCreationPrompt", "x"}}, "usr-mendara-owner"), 200);
        QCOMPARE(put(staff, ordered_json{{"relevancePrompt", "x"}}, "usr-mendara-owner"), 403);
        QCOMPARE(put(staff, ordered_json{{"memeCreationPrompt", "x"}, {"relevancePrompt", "x"}}, "usr-mendara-owner"), 403);
        QCOMPARE(put(viewer, ordered_json{{"memeCreationPrompt", "x"}}, "usr-mendara-owner"), 403);
    }

    // The staff member acts for the owner with the content flag and no prompts flags: the five
    // content prompts show the owner's texts and save; the relevance prompt is neither shown nor
    // editable.
    void staffEditsTheContentPrompts()
    {
        s.signInAs(QStringLiteral("usr-mendara-staff"));
        SessionContext session;
        session.userId = QStringLiteral("usr-mendara-staff");
        session.hasOwnWorkspace = false;
        session.hasTeamMemberships = true;
        session.teamMemberships = {membership("usr-mendara-owner", "Avery Lindqvist", true)};
        // The requests act for the owner, as they do once the staff member picked the owner's team.
        auto& auth = ServiceLocator::instance().authService();
        auth.setSessionContext(session);
        Preferences::instance().setString(SessionAccess::lastLeaderIdKey, QStringLiteral("usr-mendara-owner"));
        const auto restore = qScopeGuard([&auth] {
            auth.setSessionContext(std::nullopt);
            Preferences::instance().remove(SessionAccess::lastLeaderIdKey);
        });
        LeaderProfileViewModel vm;
        auto deps = LeaderProfileViewModel::Dependencies{};
        deps.sessionContext = [session]() -> QCoro::Task<std::optional<SessionContext>> { co_return session; };
        deps.currentLeaderId = [] { return std::optional<QString>(QStringLiteral("usr-mendara-owner")); };
        deps.userId = [] { return QStringLiteral("usr-mendara-staff"); };
        deps.isTeamMember = [] { return true; };
        deps.hasPermission = [](const QString& flag) { return flag == u"content_management" || flag == u"mandates_view"; };
        vm.setDependencies(std::move(deps));
        wait(vm.startPage());
        QVERIFY(vm.showContent());
        QVERIFY(!vm.showRelevance());
        QCOMPARE(vm.promptText("tweetCreationPrompt"), QStringLiteral("Warm, direct, no more than one hashtag."));
        QCOMPARE(vm.promptText("relevancePrompt"), QString());
        for (const char* key : LeaderProfileViewModel::promptKeys)
            QCOMPARE(vm.canEditPrompt(QString::fromUtf8(key)), QByteArray(key) != "relevancePrompt");

        wait(vm.onSavePrompt(QStringLiteral("memeCreationPrompt"), QStringLiteral("Dry humour")));
        QCOMPARE(vm.promptText("memeCreationPrompt"), QStringLiteral("Dry humour"));
        QCOMPARE(lastToast(), QString());
        const auto puts = requests("PUT", "/user/prompts");
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first()["body"], ordered_json({{"memeCreationPrompt", "Dry humour"}}));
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
        SheetOpener shown;
        showPage(shown, QStringLiteral("unified_home_page/MobileHomePage.qml"), QSize(800, 900),
                 {{"conversationId", "conv-mendara-cards-demo"}, {"from", "notifications"}});
        if (QTest::currentTestFailed())
            return;
        std::unique_ptr<QQuickItem>& page = shown.root;
        auto text = [&](const char* name) {
            auto* item = page->findChild<QObject*>(QString::fromUtf8(name));
            return item ? item->property("text").toString() : QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(text("headerTitleText") != u"Chat", 10000);
        QCOMPARE(text("headerTitleText"), QStringLiteral("This week's finds (cards ..."));
        // Seeded at nine on 14 December on the user's clock, whatever the zone.
        QCOMPARE(text("detailsCreated"),
                 QStringLiteral("Created: ") + ChatViewTools::formatCreatedDate(QDateTime(QDate(2026, 12, 14), QTime(9, 0))));
        QVERIFY(!text("detailsCreated").startsWith(QStringLiteral("Created: Today at")));
        QVERIFY(text("detailsSource") != QStringLiteral("Source: OTHERS"));
        QVERIFY(text("detailsSource") != QStringLiteral("Source: Direct message"));
        page.reset();
    }

    // The profile page as drawn at both widths: the icon grids four to a row across the card, a
    // chevron at the far end of each decision's chip row, and the avatar ring shaded along its
    // diagonal (the top and left edges alike, the right and bottom alike, the first two darker).
    void profilePageAsDrawn_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("800") << 800;
        QTest::newRow("1600") << 1600;
    }
    void profilePageAsDrawn()
    {
        QFETCH(int, width);
        SheetOpener shown;
        showPage(shown, QStringLiteral("landing/leader/LeaderProfilePage.qml"), QSize(width, 1400));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
        QVERIFY(apptest::waitForVisibleItem(&window, QStringLiteral("profileName"), 10000));
        QVERIFY(apptest::waitForVisibleItem(&window, QStringLiteral("decisionPreview"), 10000));

        // Five tracked sources: four on the first row spanning the card, the fifth below the first.
        QList<QQuickItem*> cells;
        for (const char* label : {"News", "Twitter", "YouTube", "Facebook", "Instagram"}) {
            QQuickItem* cell = apptest::findVisibleItem(&window, QStringLiteral("gridItem_") + QString::fromUtf8(label));
            QVERIFY2(cell, label);
            cells << cell;
        }
        auto scenePos = [](QQuickItem* i) { return i->mapToScene(QPointF(0, 0)); };
        for (int i = 1; i < 4; ++i)
            QCOMPARE(scenePos(cells[i]).y(), scenePos(cells[0]).y());
        QVERIFY(scenePos(cells[4]).y() > scenePos(cells[0]).y() + cells[0]->height() - 1);
        QCOMPARE(scenePos(cells[4]).x(), scenePos(cells[0]).x());
        QQuickItem* grid = cells[0]->parentItem();
        QVERIFY(qAbs(scenePos(cells[3]).x() + cells[3]->width() - (scenePos(grid).x() + grid->width())) < 1);
        QVERIFY(cells[0]->width() > grid->width() / 4 - 8);

        const auto previews = apptest::visibleItemsNamed(window.contentItem(), QStringLiteral("decisionPreview"));
        QVERIFY(!previews.isEmpty());
        for (QQuickItem* preview : previews) {
            QQuickItem* chevron = apptest::findVisibleItem(preview, QStringLiteral("decisionChevron"));
            QVERIFY(chevron);
            const qreal right = chevron->mapToItem(preview, QPointF(chevron->width(), 0)).x();
            QVERIFY2(preview->width() - right <= 16, qPrintable(QString::number(preview->width() - right)));
        }

        QQuickItem* ring = apptest::findVisibleItem(&window, QStringLiteral("avatarRing"));
        QVERIFY(ring);
        const QImage shot = window.grabWindow();
        const qreal r = ring->width() / 2;
        auto at = [&](qreal dx, qreal dy) {
            const QPointF p = ring->mapToScene(QPointF(r + dx * (r - 1.5), r + dy * (r - 1.5)));
            return shot.pixelColor(p.toPoint());
        };
        auto near = [](const QColor& a, const QColor& b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 12;
        };
        const QColor top = at(0, -1), left = at(-1, 0), right = at(1, 0), bottom = at(0, 1);
        QVERIFY2(near(top, left), qPrintable(top.name() + " " + left.name()));
        QVERIFY2(near(right, bottom), qPrintable(right.name() + " " + bottom.name()));
        QVERIFY2(!near(top, bottom), qPrintable(top.name() + " " + bottom.name()));
        QVERIFY(top.red() < bottom.red());  // from 0x3D4A94 towards 0x6A3D94
        if (const QString dir = qEnvironmentVariable("APP_RENDER_DIR"); !dir.isEmpty())
            shot.save(dir + QStringLiteral("/LeaderProfilePage_%1.png").arg(width));
        page.reset();
    }

    // An administrator's "Upload Logs" in the command center shows "Uploading logs...".
    void commandCenterUploadsLogs()
    {
        // Signed in as the owner, whose user record names the (lower-case) administrator role.
        auto& auth = ServiceLocator::instance().authService();
        const QString token = s.service->issueToken("usr-mendara-owner", "mendara");
        wait(auth.completeSignIn(ordered_json{
            {"access_token", Json::sstr(token)},
            {"expires_in", 3600},
            {"user",
             {{"id", "usr-mendara-owner"}, {"name", "Avery Lindqvist"}, {"email", "avery@example.org"}, {"role", "admin"}}}}));
        QVERIFY(auth.currentUser() && auth.currentUser()->role == QStringLiteral("admin"));
        const auto restore = qScopeGuard([&auth] { auth.resetForTesting(); });
        // A view that shows dialogs is there, so the dialog is opened (and closed after).
        DialogService::instance().attachHost();
        const auto detach = qScopeGuard([] { DialogService::instance().detachHost(); });
        s.service->script("api", "POST", QStringLiteral("/upload/system-logs"), 200,
                          ordered_json::parse(R"({"status":"success","data":{}})"), 1, 800);
        SheetOpener shown;
        showPage(shown, QStringLiteral("landing/leader/CCCPage.qml"), QSize(800, 1600));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
        QQuickItem* row = apptest::waitForVisibleItem(&window, QStringLiteral("hubRow_Upload Logs"), 10000);
        QVERIFY(row);
        // The diagnostics sit at the end of the page: scrolled to, then clicked.
        auto* scroll = page->findChild<QQuickItem*>(QStringLiteral("cccScroll"));
        QVERIFY(scroll);
        const qreal rowY = row->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        scroll->setProperty("contentY", std::max(0.0, rowY - 200));
        QTRY_VERIFY(row->mapToScene(QPointF(0, row->height())).y() < window.height());
        QTest::mouseClick(&window, Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
        QTRY_VERIFY(!DialogService::instance().openRequests().isEmpty());
        QCOMPARE(DialogService::instance().openRequests().last()->message(), QStringLiteral("Uploading logs..."));
        QTRY_VERIFY_WITH_TIMEOUT(!DiagnosticsActions::instance().uploading(), 10000);
        QTRY_COMPARE(lastToast(), QStringLiteral("Logs uploaded|"));
        page.reset();
    }

    // The business demo's floor widgets, as the narrow home shows them: a click on each card's
    // first row opens a route that lands on its floor page, for a shed or zone the page knows, so
    // the farm, the restaurant and the mall are all reached.
    void floorWidgetsOpenTheirPages()
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("quorvel"));
        const auto restoreBrand = qScopeGuard([] {
            BrandConfig::resetForTesting();
            BrandConfig::initialize(QStringLiteral("mendara"));
        });
        s.signInAs(QStringLiteral("usr-quorvel-owner"), QStringLiteral("quorvel"));
        orchestrator = std::make_unique<WidgetOrchestrator>();
        wait(orchestrator->initialize());
        for (const char* id : {"poultry_shed_pulse", "restaurant_floor_pulse", "retail_floor_pulse"})
            orchestrator->registerProvider(std::make_unique<GenericListWidgetProvider>(
                QString::fromUtf8(id), 16, QString::fromUtf8(id), 57765, QStringLiteral("cameras")));
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());

        SheetOpener shown;
        auto* vm = showMobileHome(shown);
        if (!vm)
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
        QTRY_COMPARE_WITH_TIMEOUT(vm->count(), 3, 10000);
        QSignalSpy pushed(vm, &MobileHomeViewModel::pushRoute);
        const QHash<QString, QString> firstRow{{"poultry_shed_pulse", "Shed D \u2014 Site 2"},
                                               {"restaurant_floor_pulse", "Front floor"},
                                               {"retail_floor_pulse", "Main concourse"}};
        auto click = [&window](QQuickItem* item) {
            QTest::mouseClick(&window, Qt::LeftButton, {},
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        QSet<QString> reached;
        for (int card = 0; card < 3; ++card) {
            auto* pages = page->findChild<QQuickItem*>(QStringLiteral("carouselPages"));
            QVERIFY(pages);
            if (card > 0) {
                click(apptest::findVisibleItem(&window, QStringLiteral("nextInsight")));
                QTRY_COMPARE(pages->property("currentIndex").toInt(), card);
            }
            const QString title = firstRow.value(vm->widgets().at(card).id);
            QVERIFY(!title.isEmpty());
            QQuickItem* row = nullptr;
            QTRY_VERIFY([&] {
                for (QQuickItem* text : apptest::visibleItemsOfKind(window.contentItem(), "QQuickText"))
                    if (text->property("text").toString() == title)
                        return (row = text) != nullptr;
                return false;
            }());
            // The card has slid in and stopped: its row lies inside the window and stays put (a
            // press on a list still sliding stops the slide instead of reaching the row).
            qreal lastX = -1e9;
            QTRY_VERIFY([&] {
                const qreal x = row->mapToScene(QPointF(0, 0)).x();
                const bool still = x >= 0 && x + row->width() / 2 < window.width() && qAbs(x - lastX) < 0.5;
                lastX = x;
                return still;
            }());
            const int before = int(pushed.size());
            click(row);
            QTRY_COMPARE(int(pushed.size()), before + 1);
            const QString route = pushed.last().first().toString();

            RouteContext ctx;
            ctx.authenticated = true;
            ctx.windowWidth = 800;
            ctx.homeRoute = [] { return QStringLiteral("/unified-home"); };
            ctx.checkRoutePermission = [](const QString&) { return std::optional<QString>(); };
            const ResolvedRoute resolved = resolveLocation(RouteTable::app(), route, QVariant(), ctx);
            QVERIFY2(!resolved.notFound && !resolved.chain.empty(), qPrintable(route));
            const ResolvedPage& target = resolved.chain.back();
            reached << target.pageId;
            if (target.pageId == u"FarmShedDetailPage") {
                QVERIFY(FarmShedDetailViewModel::configFor(target.inputs.value("shedId").toString()).title !=
                        QStringLiteral("Unknown shed"));
            } else {
                QVERIFY2(target.pageId == u"RestaurantFloorDetailPage" || target.pageId == u"RetailFloorDetailPage",
                         qPrintable(target.pageId));
                const QString kind = target.pageId == u"RetailFloorDetailPage" ? QStringLiteral("retail")
                                                                               : QStringLiteral("restaurant");
                QVERIFY(FloorZoneViewModel::configFor(kind, target.inputs.value("zoneId").toString()).title !=
                        QStringLiteral("Floor"));
            }
        }
        QCOMPARE(reached, (QSet<QString>{"FarmShedDetailPage", "RestaurantFloorDetailPage", "RetailFloorDetailPage"}));
        page.reset();
    }

    // The user pages to the second card; then the widget count changes (a refresh brings one more,
    // or another card is dismissed): the carousel stays on the second card.
    void carouselKeepsItsCard_data()
    {
        QTest::addColumn<bool>("grows");
        QTest::newRow("a widget more") << true;
        QTest::newRow("a widget fewer") << false;
    }
    void carouselKeepsItsCard()
    {
        QFETCH(bool, grows);
        orchestrator = grows ? makeOrchestrator({"party_voter_concerns_inbox", "news_watch"})
                             : makeOrchestrator({"party_voter_concerns_inbox", "analytics", "news_watch"});
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        SheetOpener shown;
        auto* vm = showMobileHome(shown);
        if (!vm)
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
        const int before = grows ? 2 : 3;
        QTRY_COMPARE_WITH_TIMEOUT(vm->count(), before, 10000);
        auto label = [&] {
            auto* text = apptest::findVisibleItem(&window, QStringLiteral("carouselLabel"));
            return text ? text->property("text").toString() : QString();
        };
        QTRY_COMPARE(label(), QStringLiteral("INSIGHTS  \u00B7  1 / %1").arg(before));
        auto* pages = page->findChild<QQuickItem*>(QStringLiteral("carouselPages"));
        QVERIFY(pages);
        QTRY_COMPARE(pages->property("count").toInt(), before);
        QQuickItem* next = apptest::findVisibleItem(&window, QStringLiteral("nextInsight"));
        QVERIFY(next);
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          next->mapToScene(QPointF(next->width() / 2, next->height() / 2)).toPoint());
        QTRY_COMPARE(label(), QStringLiteral("INSIGHTS  \u00B7  2 / %1").arg(before));
        QTRY_COMPARE(pages->property("currentIndex").toInt(), 1);
        QTRY_VERIFY(!pages->property("moving").toBool());

        if (grows) {
            orchestrator->registerProvider(std::make_unique<GenericListWidgetProvider>(
                QStringLiteral("analytics"), 10, QStringLiteral("analytics"), 0xF0219, QStringLiteral("items")));
            QMetaObject::invokeMethod(vm, "refresh");
        } else {
            QMetaObject::invokeMethod(vm, "dismissTile", Q_ARG(QString, vm->widgets().last().id), Q_ARG(bool, false));
        }
        const int after = grows ? 3 : 2;
        QTRY_COMPARE_WITH_TIMEOUT(vm->count(), after, 10000);
        // The view has laid out the new count: two frames drawn since.
        for (int frame = 0; frame < 2; ++frame) {
            QSignalSpy drawn(&window, &QQuickWindow::frameSwapped);
            window.requestUpdate();
            QVERIFY(drawn.wait(5000));
        }
        // ("INSIGHTS" or, while the refresh streams, "REFRESHING")
        QVERIFY2(label().endsWith(QStringLiteral("  \u00B7  2 / %1").arg(after)), qPrintable(label()));
        QCOMPARE(pages->property("currentIndex").toInt(), 1);
        page.reset();
    }

    // The list gets its width as the cards come (a restart: the widgets kept from the last session
    // are there as the window settles), or it is laid out at one width and then given another:
    // the first card stands where the carousel places it at the width it has, 4 % of the width in
    // from the edge as the skeleton card is, not at the edge (it once stood there after a restart).
    void carouselFirstCardFollowsTheWidth_data()
    {
        QTest::addColumn<int>("firstWidth");
        QTest::newRow("the width with the cards") << 0;
        QTest::newRow("from wider") << 1200;
        QTest::newRow("from narrower") << 500;
    }
    void carouselFirstCardFollowsTheWidth()
    {
        QFETCH(int, firstWidth);
        orchestrator = makeOrchestrator({"party_voter_concerns_inbox", "news_watch"});
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        SheetOpener shown;
        auto* vm = showMobileHome(shown, QSize(std::max(firstWidth, 800), 900), QSizeF(firstWidth, 900));
        if (!vm)
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
        auto* pages = page->findChild<QQuickItem*>(QStringLiteral("carouselPages"));
        QVERIFY(pages);
        if (firstWidth == 0) {
            // Sized in the same turn as the cards come, before the list lays them out.
            QObject::connect(vm, &MobileHomeViewModel::tilesChanged, page.get(), [&page, vm] {
                if (vm->count() > 0)
                    page->setSize(QSizeF(800, 900));
            });
        }
        QTRY_COMPARE_WITH_TIMEOUT(vm->count(), 2, 10000);
        QTRY_COMPARE(pages->property("count").toInt(), 2);
        QTRY_VERIFY(apptest::waitForFrame(&window) && !pages->property("moving").toBool());
        if (firstWidth != 0) {
            window.resize(800, 900);
            page->setSize(QSizeF(800, 900));
        }
        QTRY_COMPARE(pages->width(), 800.0);
        QVERIFY(apptest::waitForFrame(&window));
        QVERIFY(apptest::waitForFrame(&window));
        QQuickItem* first = nullptr;
        QVERIFY(QMetaObject::invokeMethod(pages, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0)));
        QVERIFY(first);
        const qreal at = first->mapToItem(pages, QPointF(0, 0)).x();
        QVERIFY2(qAbs(at - pages->width() * 0.04) < 0.5,
                 qPrintable(QStringLiteral("the first card stands at %1, not %2").arg(at).arg(pages->width() * 0.04)));
        QCOMPARE(pages->property("currentIndex").toInt(), 0);
        page.reset();
    }

    // Back from a page opened over the narrow home, a card's section is scrolled where the user left
    // it. The page on top has no composer, so the stack grows by the composer's room while it is up
    // and the card with it: the section scrolled to its foot was pulled up by that much, and came
    // back short of where it was left, with the rows the user had scrolled to out of sight.
    void carouselSectionKeepsItsScrollUnderAPage()
    {
        apptest::QuickRouterDriver router;
        router.start(QStringLiteral("/notes"));
        const auto stopRouter = qScopeGuard([&router] { router.stop(); });
        // Then the home in a narrow window, where it is the carousel's.
        AppScope::instance().router()->setWindowWidth(800);
        AppScope::instance().router()->go(QStringLiteral("/unified-home"));
        SheetOpener shown;
        shown.engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&shown.engine);
        component.setData(
            "import QtQuick\nimport App.Core\nimport App.Views\n"
            "Item {\n"
            "    property alias stack: shellStack\n"
            "    PageRegistry { id: shellRegistry }\n"
            "    RouteStackView {\n"
            "        id: shellStack\n"
            "        width: parent.width\n"
            // The composer's room at the foot, given back on a page the composer is not on.
            "        height: parent.height - (AppScope.router && AppScope.router.path === \"/unified-home\" ? 144 : 0)\n"
            "        registry: shellRegistry\n"
            "        pages: AppScope.router ? AppScope.router.shellPages : []\n"
            "    }\n"
            "}\n",
            QUrl(QStringLiteral("qrc:/routed_home_test.qml")));
        showMade(shown, component, QSize(800, 700), QSizeF(800, 700));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = shown.window;
        auto* stack = shown.root->property("stack").value<QQuickItem*>();
        QVERIFY(stack);
        // The card in view whose section runs past its room.
        const std::function<QQuickItem*(QQuickItem*)> scrollingSection = [&](QQuickItem* item) -> QQuickItem* {
            if (!item || !item->isVisible())
                return nullptr;
            if (item->objectName() == QLatin1String("sectionScroller") && item->property("interactive").toBool()) {
                const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
                if (at.x() > 0 && at.x() < window.width())
                    return item;
            }
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = scrollingSection(child))
                    return found;
            return nullptr;
        };
        QQuickItem* section = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((section = scrollingSection(window.contentItem())) != nullptr, 20000);
        QQuickItem* home = stack->property("currentItem").value<QQuickItem*>();
        QVERIFY(home);
        const auto foot = [section] { return section->property("contentHeight").toReal() - section->height(); };
        // To the section's foot with the wheel, as a user scrolls.
        const QPointF middle = section->mapToScene(QPointF(section->width() / 2, section->height() / 2));
        for (int i = 0; i < 40 && section->property("contentY").toReal() < foot() - 0.5; ++i) {
            QWheelEvent wheel(middle, window.mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(&window, &wheel);
            QTRY_VERIFY(!section->property("moving").toBool());
        }
        QTRY_VERIFY(!section->property("moving").toBool());
        const qreal left = section->property("contentY").toReal();
        QVERIFY2(left > 0.5 && std::abs(left - foot()) < 0.5, "the section was scrolled to its foot");

        AppScope::instance().router()->push(QStringLiteral("/notes"));
        QTRY_VERIFY_WITH_TIMEOUT(stack->property("currentItem").value<QQuickItem*>() != home && !stack->property("busy").toBool(),
                                 20000);
        QTRY_COMPARE(stack->height(), 700.0);
        AppScope::instance().router()->pop();
        QTRY_VERIFY_WITH_TIMEOUT(stack->property("currentItem").value<QQuickItem*>() == home &&
                                     !stack->property("busy").toBool() && home->isVisible(),
                                 20000);
        QCOMPARE(stack->height(), 556.0);
        QTRY_VERIFY(!section->property("moving").toBool());
        QCOMPARE(section->property("contentY").toReal(), left);
        shown.root.reset();
    }

    // The card fills the body down to the room kept for the composer at the window's foot, be the
    // page ended above the composer by the shell or run under it; its tile has the card's height.
    void carouselCardReachesTheComposerClearance_data()
    {
        QTest::addColumn<double>("shellInset");
        QTest::newRow("the page runs under the composer") << 0.0;
        QTest::newRow("the shell ends the page above the composer") << 144.0;
    }
    void carouselCardReachesTheComposerClearance()
    {
        QFETCH(double, shellInset);
        const double composerHeight = 158;
        const auto restore = composerOverPage(composerHeight, shellInset);
        SheetOpener shown;
        const QSize size(800, 700 - int(shellInset));
        auto* vm = showMobileHome(shown, size);
        if (!vm)
            return;
        QQuickWindow& window = shown.window;
        QTRY_COMPARE_WITH_TIMEOUT(vm->count(), 3, 10000);
        QQuickItem* scroller = nullptr;
        QTRY_VERIFY((scroller = apptest::findVisibleItem(&window, QStringLiteral("cardScroller"))) != nullptr);
        QQuickItem* tile = nullptr;
        QTRY_VERIFY((tile = apptest::findVisibleItem(&window, QStringLiteral("cardTileLoader"))) != nullptr);
        // From the window's foot (the page's foot lies shellInset above it): the clearance, then the
        // card's own 4 px margin.
        const double wanted = size.height() + shellInset - HomeSurfaceRules::homeClearance(composerHeight) - 4;
        QTRY_COMPARE(scroller->mapToScene(QPointF(0, scroller->height())).y(), wanted);
        QCOMPARE(tile->height(), scroller->height());
        shown.root.reset();
    }

    // Scrolled to its end, the command center ends on its footer, its 16 px after it and the room
    // kept for the composer from the window's foot, at any narrow width, be the page ended above
    // the composer by the shell or run under it: no blank screen of its own after the footer.
    void commandCenterEndsOnItsFooter_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("shellInset");
        QTest::newRow("800, the page runs under the composer") << 800 << 0.0;
        QTest::newRow("800, the shell ends the page above the composer") << 800 << 144.0;
        QTest::newRow("520, the shell ends the page above the composer") << 520 << 144.0;
    }
    void commandCenterEndsOnItsFooter()
    {
        QFETCH(int, width);
        QFETCH(double, shellInset);
        const double composerHeight = 158;
        const auto restore = composerOverPage(composerHeight, shellInset);
        SheetOpener shown;
        const QSize size(width, 700 - int(shellInset));
        showPage(shown, QStringLiteral("landing/leader/CCCPage.qml"), size);
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
        for (const char* name : {"cccViewModel", "hubConversations", "hubAudit", "hubDigest"}) {
            QObject* model = page->findChild<QObject*>(QString::fromLatin1(name));
            QVERIFY2(model, name);
            QTRY_VERIFY2_WITH_TIMEOUT(!model->property("loading").toBool(), name, 10000);
        }
        auto* scroll = page->findChild<QQuickItem*>(QStringLiteral("cccScroll"));
        QQuickItem* footer = apptest::waitForVisibleItem(&window, QStringLiteral("brandFooter"), 10000);
        QVERIFY(scroll && footer);
        // Dragged as far as it goes.
        const auto scrollToEnd = [scroll] {
            const double end = scroll->property("contentHeight").toDouble() - scroll->height();
            scroll->setProperty("contentY", std::max(0.0, end));
        };
        scrollToEnd();
        QVERIFY(scroll->property("contentY").toDouble() > 0);
        // From the window's foot (the page's foot lies shellInset above it): the clearance, then
        // the column's 16 px after the footer.
        const double wanted = size.height() + shellInset - HomeSurfaceRules::hubClearance(composerHeight) - 16;
        QTRY_COMPARE((scrollToEnd(), footer->mapToScene(QPointF(0, footer->height())).y()), wanted);
        page.reset();
    }

    // The home's sheets take the keyboard when they open: Escape closes each, and in the copy sheet
    // Tab reaches a row that Return acts on (no user is signed in here, so the "User ID" row is
    // disabled and Tab lands on "Auth Token").
    void sheetsAnswerTheKeyboard_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("copy sheet") << copySheetOpener;
        QTest::newRow("team sheet") << sheetOpener("App.Views.Team", "TeamSwitchModal", true);
        QTest::newRow("reorder sheet") << reorderSheetOpener;
    }
    void sheetsAnswerTheKeyboard()
    {
        QFETCH(QByteArray, qml);
        SheetOpener opener;
        makeOpener(opener, qml, QSizeF(800, 900));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = opener.window;
        std::unique_ptr<QQuickItem>& root = opener.root;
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
            QTRY_VERIFY(window.activeFocusItem() && window.activeFocusItem()->objectName() == QLatin1String("copyAuthToken"));
            QTest::keyClick(&window, Qt::Key_Return);
            QTRY_VERIFY(!opened());
            QTRY_VERIFY(!lastToast().isEmpty());
        }
        QMetaObject::invokeMethod(root.get(), "show");
        QTRY_VERIFY(opened());
        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_VERIFY(!opened());
        root.reset();
    }

    // A row moved by the arrow keys keeps them: its handle has the keys again once the rows are
    // made anew, so a second Down moves it on (the keys once fell off after the first).
    void reorderSheetMovesARowOnByTheKeys()
    {
        DashboardConfigViewModel* appConfig = AppScope::instance().dashboardConfig();
        wait(appConfig->load(true));
        SheetOpener opener;
        makeOpener(opener, reorderSheetOpener, QSizeF(800, 900));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = opener.window;
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QMetaObject::invokeMethod(opener.root.get(), "show");
        auto* sheet = opener.root->property("sheet").value<QObject*>();
        QTRY_VERIFY(sheet && sheet->property("opened").toBool());
        auto* model = sheet->findChild<ReorderSheetModel*>(QStringLiteral("reorderSheetModel"));
        QVERIFY(model);
        const QStringList before = model->draft();
        QVERIFY(before.size() >= 3);
        const auto onHandle = [&window] {
            QQuickItem* held = window.activeFocusItem();
            return held && held->objectName() == QLatin1String("reorderHandle") ? held : nullptr;
        };
        for (int tabs = 0; tabs < 6 && !onHandle(); ++tabs)
            QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY2(onHandle(), "Tab reaches the first row's handle");
        const QString moving = before.first();
        QTest::keyClick(&window, Qt::Key_Down);
        QTRY_COMPARE(model->draft().indexOf(moving), 1);
        QTRY_VERIFY2(onHandle(), "the moved row's handle has the keys again");
        QTest::keyClick(&window, Qt::Key_Down);
        QTRY_COMPARE(model->draft().indexOf(moving), 2);
        QTRY_VERIFY(onHandle());
        QTest::keyClick(&window, Qt::Key_Up);
        QTRY_COMPARE(model->draft().indexOf(moving), 1);
        QVERIFY(onHandle()->property("visualFocus").toBool());
        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("opened").toBool());
    }

    // The sheets and editors are laid over the whole window, whatever item opened them.
    void sheetsCoverTheWindow_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("copy sheet") << copySheetOpener;
        QTest::newRow("prompt editor") << sheetOpener("App.Views.Home", "InstructionsPage");
        QTest::newRow("research editor") << sheetOpener("App.Views.Home", "ResearchContextPage");
        QTest::newRow("reorder sheet") << sheetOpener("App.Views.Dashboard", "ReorderWidgetsSheet");
    }

    // Tab and Shift+Tab walk the narrow home's controls card by card: every stop is a control that
    // takes the keys and shows its ring, never a card itself; the second card's controls are
    // reached in turn, and the card the keys go into slides into its place, the control in sight.
    // The card the list made current once took the focus from the control the keys had just
    // reached in it (a stop that showed nothing, the card's first control passed), and a card
    // reached by the keys stood off its place, its right edge out of the window.
    void carouselTabStopsAreControls_data()
    {
        QTest::addColumn<bool>("backward");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }
    void carouselTabStopsAreControls()
    {
        QFETCH(bool, backward);
        orchestrator = makeOrchestrator({"party_voter_concerns_inbox", "news_watch"});
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        SheetOpener shown;
        auto* vm = showMobileHome(shown);
        if (!vm)
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
        QTRY_COMPARE_WITH_TIMEOUT(vm->count(), 2, 10000);
        auto* pages = page->findChild<QQuickItem*>(QStringLiteral("carouselPages"));
        QVERIFY(pages);
        // Both cards made, with their tiles in (the loaders make them between frames).
        QTRY_COMPARE_WITH_TIMEOUT(apptest::visibleItemsNamed(page.get(), QStringLiteral("cardTileLoader")).size(), 2, 10000);
        for (QQuickItem* loader : apptest::visibleItemsNamed(page.get(), QStringLiteral("cardTileLoader")))
            QTRY_COMPARE_WITH_TIMEOUT(loader->property("status").toInt(), 1 /* Loader.Ready */, 10000);
        QVERIFY(apptest::waitForFrame(&window));

        // The card (0 or 1) a focused item lies in; -1 outside the cards.
        auto cardOf = [pages](QQuickItem* item) {
            for (QQuickItem* p = item; p; p = p->parentItem())
                if (p->parentItem() && p->parentItem()->parentItem() == pages)
                    return p->property("index").toInt();
            return -1;
        };
        QSet<int> cardsReached;
        QQuickItem* first = nullptr;
        bool roundTheWhole = false;
        for (int stop = 0; stop < 80 && !roundTheWhole; ++stop) {
            QTest::keyClick(&window, Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
            QQuickItem* at = window.activeFocusItem();
            QVERIFY(at);
            roundTheWhole = at == first;
            if (!first)
                first = at;
            QVERIFY2(at->activeFocusOnTab(), qPrintable(QStringLiteral("stop %1 is a %2 that takes no keys, in card %3")
                                                            .arg(stop)
                                                            .arg(QString::fromUtf8(at->metaObject()->className()))
                                                            .arg(cardOf(at))));
            if (cardOf(at) >= 0)
                cardsReached.insert(cardOf(at));
            // The carousel slides to the card the keys went into, and the control the keys are on
            // comes to stand in sight, not on a card off to the side; the next key waits for it.
            if (cardOf(at) >= 0) {
                auto inSight = [&] {
                    const QRectF shown = at->mapRectToItem(pages, QRectF(0, 0, at->width(), at->height()));
                    return shown.left() >= 0 && shown.right() <= pages->width() && !pages->property("moving").toBool();
                };
                QTRY_VERIFY2(inSight(), qPrintable(QStringLiteral("stop %1 in card %2 stands at %3, the carousel is %4 wide")
                                                       .arg(stop)
                                                       .arg(cardOf(at))
                                                       .arg(at->mapToItem(pages, QPointF(0, 0)).x())
                                                       .arg(pages->width())));
            }
        }
        QVERIFY2(roundTheWhole, "Tab comes round to where it began");
        QVERIFY2(cardsReached.contains(0) && cardsReached.contains(1), "the keys reach both cards' controls");
        page.reset();
    }

    void sheetsCoverTheWindow()
    {
        QFETCH(QByteArray, qml);
        SheetOpener opener;
        makeOpener(opener, qml, QSizeF(400, 500));  // the opener is smaller than the window
        if (QTest::currentTestFailed())
            return;
        std::unique_ptr<QQuickItem>& root = opener.root;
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
        QVariantMap initial;
        if (state == QLatin1String("conversation"))
            initial = {{"conversationId", "conv-mendara-cards-demo"}, {"from", "notifications"}, {"detailsOpen", true}};
        SheetOpener shown;
        showPage(shown, file, QSize(800, 900), initial);
        if (QTest::currentTestFailed())
            return;
        QQuickWindow& window = shown.window;
        std::unique_ptr<QQuickItem>& page = shown.root;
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
            for (QQuickItem* text : texts) {
                const QString shown = text->property("text").toString();
                QVERIFY2(text->property("lineCount").toInt() == 1, qPrintable(shown));
                // Words, not the Markdown of the message.
                for (const char* mark : {"**", "##", "|", "- "})
                    QVERIFY2(!shown.contains(QLatin1String(mark)), qPrintable(shown));
            }
        }
        const QString dir = qEnvironmentVariable("APP_RENDER_DIR");
        if (!dir.isEmpty()) {
            QTest::qWait(300);  // pictures for a person only, checked by nobody: images and fades end first
            const QString face = state.isEmpty() ? QString() : u'_' + state;
            window.grabWindow().save(dir + u'/' + QFileInfo(file).baseName() + face + u'_' + theme + QStringLiteral(".png"));
        }
        page.reset();
        AppTheme::instance().setModeOverride(QString());
    }
};

APP_TEST_CLASS(TestHomeHubPages)
#include "test_home_hub_pages.moc"
