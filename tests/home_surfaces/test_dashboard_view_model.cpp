// The dashboard page's state against the local service: the first load and its screen context,
// render order and sizes from the saved layout, the view mode, optimistic removal and moves that
// come back on failure, resync, route opening, goals, and digest audio through a stand-in player.
#include "act_for_team.h"
#include "held_retries.h"
#include "settle_requests.h"
#include "home_widgets/home_widget_fixture.h"
#include "models/session_context.h"
#include "pages/dashboard/dashboard_view_model.h"
#include "providers/widget_providers.h"
#include "recording_audio_player.h"
#include "services/preferences.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"
#include "state/screen_context_registry.h"
#include "test_main.h"
#include "view_models/dashboard_config_view_model.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>
#include <stdexcept>

using homewidgets::wait;
using nlohmann::ordered_json;

class TestDashboardViewModel : public QObject {
    Q_OBJECT
    homewidgets::SignedInService s;
    std::unique_ptr<WidgetOrchestrator> orchestrator;
    std::unique_ptr<DashboardConfigViewModel> config;
    std::unique_ptr<ScreenContextRegistry> registry;
    QList<QUrl> opened;
    apptest::RecordingAudioPlayer* player = nullptr;

    using OrchestratorGetter = std::function<QCoro::Task<WidgetOrchestrator*>()>;
    using SessionGetter = std::function<QCoro::Task<std::optional<SessionContext>>()>;
    // The view model over the test's orchestrator, with a signed-in owner's session unless told
    // otherwise; `filterBySession` leaves the permission filter to the obtained session context.
    std::unique_ptr<DashboardViewModel> make(OrchestratorGetter orchestratorGetter = {}, SessionGetter session = {},
                                             bool filterBySession = false, bool awaitSession = true)
    {
        auto vm = std::make_unique<DashboardViewModel>();
        DashboardViewModel::Dependencies d;
        WidgetOrchestrator* o = orchestrator.get();
        d.orchestrator = orchestratorGetter ? orchestratorGetter
                                            : OrchestratorGetter([o]() -> QCoro::Task<WidgetOrchestrator*> { co_return o; });
        d.config = config.get();
        d.registry = registry.get();
        d.sessionContext = session ? session : SessionGetter([]() -> QCoro::Task<std::optional<SessionContext>> {
            SessionContext c;
            c.hasOwnWorkspace = true;
            co_return c;
        });
        if (!filterBySession)
            d.bridge = [] { return std::optional<HomeContextBridge>(); };
        d.openExternal = [this](const QUrl& u) { opened << u; };
        d.player = apptest::recordingPlayerInto(player);
        vm->setDependencies(std::move(d));
        if (awaitSession)
            wait(vm->loadSessionContext());
        return vm;
    }
    // The first answer comes from the cache; the stream's modules follow. Waits for both.
    bool loadUntilLive(DashboardViewModel& vm)
    {
        wait(vm.loadWidgets());
        QTest::qWaitFor([&vm] { return !vm.streaming() && !vm.widgets().isEmpty(); }, 10000);
        return !vm.streaming() && !vm.widgets().isEmpty();
    }
    // A dashboard shown live over a saved layout that lists news_watch, goals and inbox_queue;
    // null when it did not get there.
    std::unique_ptr<DashboardViewModel> liveOverThreeSavedTiles()
    {
        wait(config->load(true));
        for (const char* shape : {"news_watch", "goals", "inbox_queue"})
            if (!wait(config->add(QString::fromUtf8(shape))))
                return nullptr;
        auto vm = make();
        if (!loadUntilLive(*vm))
            return nullptr;
        return vm;
    }
    // The page left and opened again: the layout is read anew, and the page shown live over it
    // (null when it did not get there).
    std::unique_ptr<DashboardViewModel> nextVisit(std::unique_ptr<DashboardViewModel>& left)
    {
        left.reset();
        config = std::make_unique<DashboardConfigViewModel>();
        wait(config->load(true));
        auto again = make();
        if (!loadUntilLive(*again))
            return nullptr;
        return again;
    }
    QStringList ids(const DashboardViewModel& vm)
    {
        QStringList out;
        for (const auto& w : vm.widgets())
            out << w.id;
        return out;
    }
    QStringList shapes(const QList<WidgetCustomization>& list)
    {
        QStringList out;
        for (const auto& c : list)
            out << c.shapeId + (c.hidden ? QStringLiteral("(hidden)") : QString());
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(s.start()); }
    void init()
    {
        s.reset();
        orchestrator = std::make_unique<WidgetOrchestrator>();
        wait(orchestrator->initialize());
        // The providers read module data through the process-wide orchestrator.
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        for (const char* id : {"news_watch", "goals", "inbox_queue", "reviews_queue", "analytics", "today_briefing"})
            orchestrator->registerProvider(std::make_unique<GenericListWidgetProvider>(
                QString::fromUtf8(id), 10, QString::fromUtf8(id), 0xF0219, QStringLiteral("items")));
        config = std::make_unique<DashboardConfigViewModel>();
        registry = std::make_unique<ScreenContextRegistry>(QStringLiteral("dashboard"));
        opened.clear();
        player = nullptr;
    }
    void cleanup()
    {
        config.reset();
        orchestrator.reset();
    }
    void cleanupTestCase() { s.stop(); }

    void firstLoadShowsTheWidgetsAndKeepsTheScreenContextInStep()
    {
        auto vm = make();
        QCOMPARE(vm->body(), QStringLiteral("compiling"));
        QVERIFY(loadUntilLive(*vm));
        QVERIFY(vm->loaded());
        QVERIFY(!vm->widgets().isEmpty());
        QCOMPARE(vm->body(), QStringLiteral("widgets"));
        // One module per widget, whatever the view shows.
        QCOMPARE(registry->count(), int(vm->widgets().size()));
        const auto modules = registry->modules();
        const auto news = std::find_if(modules.begin(), modules.end(), [](const auto& m) { return m.moduleId == u"news_watch"; });
        QVERIFY(news != modules.end());
        QVERIFY(news->itemCount > 0);
        vm.reset();
        QCOMPARE(registry->count(), 0);
    }

    // The page's first stage: the compiling body while the session context is obtained, then
    // the dashboard, or the error body with the failure's text ("Unable to load session" when the
    // attempt ended with no context and no text).
    void sessionStage_data()
    {
        QTest::addColumn<int>("outcome");  // 0 a context, 1 none, 2 a failure with text, 3 one without
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("error");
        QTest::newRow("a context") << 0 << true << QString();
        QTest::newRow("no context") << 1 << false << "Unable to load session";
        QTest::newRow("a failure") << 2 << false << "session endpoint down";
        QTest::newRow("a failure without text") << 3 << false << "Unable to load session";
    }
    void sessionStage()
    {
        QFETCH(int, outcome);
        QFETCH(bool, ready);
        QFETCH(QString, error);
        auto vm = make(
            {},
            [outcome]() -> QCoro::Task<std::optional<SessionContext>> {
                co_await QCoro::sleepFor(std::chrono::milliseconds(100));
                if (outcome == 2)
                    throw std::runtime_error("session endpoint down");
                if (outcome == 3)
                    throw std::runtime_error("");
                if (outcome == 1)
                    co_return std::nullopt;
                SessionContext c;
                c.hasOwnWorkspace = true;
                co_return c;
            },
            false, false);
        vm->start();
        QVERIFY(!vm->sessionReady());
        QCOMPARE(vm->body(), QStringLiteral("compiling"));
        QTRY_VERIFY(vm->body() != u"compiling" || vm->sessionReady());
        QCOMPARE(vm->sessionReady(), ready);
        if (ready) {
            // The dashboard itself starts only now, and gets to its widgets.
            QTRY_COMPARE_WITH_TIMEOUT(vm->body(), QStringLiteral("widgets"), 10000);
            QVERIFY(!vm->hasError());
        } else {
            QCOMPARE(vm->body(), QStringLiteral("error"));
            QCOMPARE(vm->errorText(), error);
            // No load of the widgets is started behind the error.
            QVERIFY(apptest::waitUntilQuiet());
            QVERIFY(!vm->loaded());
            QVERIFY(vm->widgets().isEmpty());
        }
    }

    // The permission filter is fed from the obtained session context: an owner sees every
    // widget; a member with no current team's permissions loses those that need one
    // ("analytics" needs analytics_access) and keeps the rest.
    void permissionFilterFollowsTheSessionContext_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<bool>("analyticsShown");
        QTest::newRow("owner") << true << true;
        QTest::newRow("member") << false << false;
    }
    void permissionFilterFollowsTheSessionContext()
    {
        QFETCH(bool, owner);
        QFETCH(bool, analyticsShown);
        auto vm = make(
            {},
            [owner]() -> QCoro::Task<std::optional<SessionContext>> {
                SessionContext c;
                c.hasOwnWorkspace = owner;
                if (!owner) {
                    SessionTeamMembership m;
                    m.leaderId = QStringLiteral("leader-1");
                    c.teamMemberships = {m};
                    c.hasTeamMemberships = true;
                }
                co_return c;
            },
            true);
        QVERIFY(loadUntilLive(*vm));
        QCOMPARE(ids(*vm).contains(QStringLiteral("analytics")), analyticsShown);
        QVERIFY(ids(*vm).contains(QStringLiteral("news_watch")));
    }

    // A member whose every widget is filtered out sees the empty body once the stream has ended,
    // never the compiling body or nothing.
    void aMemberWithNothingPermittedSeesTheEmptyBody()
    {
        orchestrator = std::make_unique<WidgetOrchestrator>();
        wait(orchestrator->initialize());
        ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());
        orchestrator->registerProvider(std::make_unique<GenericListWidgetProvider>(
            QStringLiteral("analytics"), 10, QStringLiteral("analytics"), 0xF0219, QStringLiteral("items")));
        auto vm = make(
            {},
            []() -> QCoro::Task<std::optional<SessionContext>> {
                SessionContext c;
                SessionTeamMembership m;
                m.leaderId = QStringLiteral("leader-1");
                c.teamMemberships = {m};
                c.hasTeamMemberships = true;
                co_return c;
            },
            true);
        wait(vm->loadWidgets());
        QTRY_VERIFY_WITH_TIMEOUT(!vm->streaming(), 10000);
        QVERIFY(vm->widgets().isEmpty());
        QCOMPARE(vm->body(), QStringLiteral("empty"));
    }

    // The fetch fails with nothing cached: the error body with its text, never the empty body
    // ("Quiet for now"); Refresh answered brings the widgets.
    void aFailedFetchWithNothingShownIsTheErrorBody()
    {
        s.service->script("api", "GET", "/dashboard/stream", 500, ordered_json{{"message", "down"}});
        auto vm = make();
        wait(vm->loadWidgets());
        QTRY_VERIFY_WITH_TIMEOUT(!vm->streaming(), 10000);
        QVERIFY(vm->widgets().isEmpty());
        QCOMPARE(vm->body(), QStringLiteral("error"));
        QCOMPARE(vm->errorText(), DashboardViewModel::streamFailedText);
        wait(vm->refreshWidgets());
        QTRY_VERIFY_WITH_TIMEOUT(!vm->streaming() && !vm->widgets().isEmpty(), 10000);
        QCOMPARE(vm->body(), QStringLiteral("widgets"));
        QCOMPARE(vm->errorText(), QString());
    }

    // The home modules never started (no orchestrator came within the wait): the error body says
    // in the app's words that the dashboard could not load, Refresh being the way to try again,
    // and the exception's own message goes to the log only.
    void modulesThatNeverStartedAreToldPlainly_data()
    {
        QTest::addColumn<bool>("firstLoad");
        QTest::newRow("first load") << true;
        QTest::newRow("refresh") << false;
    }
    void modulesThatNeverStartedAreToldPlainly()
    {
        QFETCH(bool, firstLoad);
        const QString developerWords = QString::fromUtf8(WidgetOrchestratorNotInitialized().what());
        auto vm = make([]() -> QCoro::Task<WidgetOrchestrator*> { co_return nullptr; });
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QRegularExpression::escape(developerWords)));
        if (firstLoad)
            wait(vm->loadWidgets());
        else
            wait(vm->refreshWidgets());
        QCOMPARE(vm->body(), QStringLiteral("error"));
        QCOMPARE(vm->errorText(), DashboardViewModel::streamFailedText);
        QVERIFY(!vm->streaming());
    }

    // Overlapping loads: an older load that fails after a newer one has shown the widgets is
    // dropped, so a late stale failure never covers a good dashboard with the error body.
    void aStaleLoadIsDropped_data()
    {
        QTest::addColumn<bool>("staleIsFirstLoad");
        QTest::newRow("stale first load") << true;
        QTest::newRow("stale full refresh") << false;
    }
    void aStaleLoadIsDropped()
    {
        QFETCH(bool, staleIsFirstLoad);
        WidgetOrchestrator* o = orchestrator.get();
        auto calls = std::make_shared<int>(0);
        auto vm = make([o, calls]() -> QCoro::Task<WidgetOrchestrator*> {
            if ((*calls)++ == 0) {
                co_await QCoro::sleepFor(std::chrono::milliseconds(400));
                throw std::runtime_error("stale failure");
            }
            co_return o;
        });
        auto stale = staleIsFirstLoad ? vm->loadWidgets() : vm->refreshWidgets();
        wait(vm->refreshWidgets());
        wait(std::move(stale));
        QTRY_VERIFY_WITH_TIMEOUT(!vm->streaming() && !vm->widgets().isEmpty(), 10000);
        QVERIFY2(!vm->hasError(), qPrintable(vm->errorText()));
        QCOMPARE(vm->body(), QStringLiteral("widgets"));
    }

    // The home modules never started, and a Refresh still waits for them when the saved layout
    // comes in: reading the tiles again finds no orchestrator and leaves that Refresh its answer,
    // so the page ends on its error instead of the compiling body with the refresh spinning.
    void aLayoutThatComesWhileARefreshWaitsLeavesItItsAnswer()
    {
        ServiceLocator::instance().unregisterWidgetOrchestrator(orchestrator.get());
        QObject answer;  // the modules' start answers (with none) when its name is set
        auto asked = std::make_shared<int>(0);
        auto vm = make([&answer, asked]() -> QCoro::Task<WidgetOrchestrator*> {
            if ((*asked)++ > 0)
                co_await qCoro(&answer, &QObject::objectNameChanged);
            co_return nullptr;
        });
        wait(vm->loadWidgets());
        QCOMPARE(vm->body(), QStringLiteral("error"));
        auto refresh = vm->refreshWidgets();
        QVERIFY(vm->streaming());
        QCOMPARE(*asked, 2);
        wait(config->load(true));
        QVERIFY(config->isLoaded());
        answer.setObjectName(QStringLiteral("none"));
        wait(std::move(refresh));
        QCOMPARE(vm->body(), QStringLiteral("error"));
        QCOMPARE(vm->errorText(), DashboardViewModel::streamFailedText);
        QVERIFY(!vm->streaming());
    }

    // A load the service never answered (out of reach) is tried again by itself, the error body
    // showing meanwhile; the dashboard fills once it is answered, without a press.
    void anUnansweredLoadIsTriedAgainByItself()
    {
        apptest::HeldRetries retries;
        WidgetOrchestrator* o = orchestrator.get();
        auto asked = std::make_shared<int>(0);
        auto vm = make([o, asked]() -> QCoro::Task<WidgetOrchestrator*> {
            if ((*asked)++ == 0)
                throw DioException(DioExceptionType::connectionError, QStringLiteral("Connection refused"));
            co_return o;
        });
        wait(vm->loadWidgets());
        QCOMPARE(vm->body(), QStringLiteral("error"));
        QCOMPARE(vm->errorText(), QStringLiteral("Connection refused"));
        QCOMPARE(retries.waits.size(), 1);
        QVERIFY(retries.fireNext());
        QTRY_VERIFY_WITH_TIMEOUT(!vm->streaming() && !vm->widgets().isEmpty(), 10000);
        QCOMPARE(vm->body(), QStringLiteral("widgets"));
        QVERIFY(!vm->hasError());
        QCOMPARE(*asked, 2);
    }

    void orderAndSizeFollowTheSavedLayout()
    {
        wait(config->load(true));
        QVERIFY(config->isLoaded());
        auto vm = make();
        HomeWidget a, b, c, hidden;
        a.id = "a";
        a.metadata = ordered_json{{"shapeId", "sa"}, {"supportedSizes", {"small", "medium"}}};
        b.id = "b";
        b.metadata = ordered_json{{"shapeId", "sb"}};
        c.id = "c";  // no layout entry: last
        hidden.id = "h";
        hidden.metadata = ordered_json{{"shapeId", "sh"}};
        QVERIFY(wait(config->add("sb")));
        QVERIFY(wait(config->add("sa")));
        QVERIFY(wait(config->add("sh")));
        QVERIFY(wait(config->hide("sh")));
        QVERIFY(wait(config->setSize("sa", WidgetSizeOption::large)));
        const auto ordered = vm->orderForRender({c, a, hidden, b});
        QStringList got;
        for (const auto& w : ordered)
            got << w.id;
        QCOMPARE(got, QStringList({"b", "a", "c"}));
        // large asked of a widget that offers small and medium gives medium; none offered is small
        QCOMPARE(vm->sizeFor(a), WidgetTileSize::medium);
        QCOMPARE(vm->sizeFor(c), WidgetTileSize::small);
    }

    // Widgets that came before the saved layout stand in the fallback order; once the layout is
    // there they take its order at once, the order a later visit of the page shows, without
    // waiting for another read.
    void widgetsShownBeforeTheLayoutTakeItsOrder()
    {
        // A saved layout in the reverse of the fallback order, so that the two differ.
        QStringList shapes;
        {
            auto earlier = make();
            QVERIFY(loadUntilLive(*earlier));
            for (const auto& w : earlier->widgets())
                if (const auto shape = earlier->shapeIdFor(w))
                    shapes.prepend(*shape);
        }
        QVERIFY(shapes.size() >= 2);
        wait(config->load(true));
        for (const auto& shape : shapes)
            if (!config->findByShapeId(shape))
                QVERIFY(wait(config->add(shape)));
        QVERIFY(wait(config->reorderVisible(shapes)));
        config->reset();

        // The page's widgets come while the layout is still on its way.
        auto page = make();
        QVERIFY(loadUntilLive(*page));
        QVERIFY(!config->isLoaded());
        const QList<HomeWidget> shown = page->widgets();
        wait(config->load(true));
        QVERIFY(config->isLoaded());
        QStringList fallback, saved;
        for (const auto& w : shown)
            fallback << w.id;
        for (const auto& w : page->orderForRender(shown))
            saved << w.id;
        QVERIFY2(saved != fallback, qPrintable(saved.join(", ")));
        QTRY_COMPARE_WITH_TIMEOUT(ids(*page), saved, 5000);
    }

    void pinningWithoutALayout()
    {
        HomeWidget x1, an, x2, conv, an2;
        x1.id = "x1";
        an.id = "analytics_main";
        x2.id = "x2";
        conv.id = "conversations";
        an2.id = "analytics_other";
        QStringList got;
        for (const auto& w : DashboardViewModel::pinAnalytics({x1, an, x2, conv, an2}))
            got << w.id;
        QCOMPARE(got, QStringList({"analytics_main", "conversations", "x1", "x2", "analytics_other"}));
    }

    void columnsAndMoves()
    {
        QCOMPARE(DashboardViewModel::columnsFor(DashboardViewMode::grid, 999), 2);
        QCOMPARE(DashboardViewModel::columnsFor(DashboardViewMode::grid, 1000), 3);
        QCOMPARE(DashboardViewModel::columnsFor(DashboardViewMode::grid, 639), 1);
        QCOMPARE(DashboardViewModel::columnsFor(DashboardViewMode::list, 1440), 1);
        QCOMPARE(DashboardViewModel::movedOrder(5, 1, 3), (QList<int>{0, 2, 1, 3, 4}));
        QCOMPARE(DashboardViewModel::movedOrder(5, 3, 1), (QList<int>{0, 3, 1, 2, 4}));
        QCOMPARE(DashboardViewModel::movedOrder(3, 1, 1), (QList<int>{0, 1, 2}));
    }

    void viewModePersists()
    {
        Preferences::instance().setString(QStringLiteral("dashboard.view_mode"), QStringLiteral("mosaic"));
        auto vm = make();
        vm->start();
        QCOMPARE(vm->viewModeName(), QStringLiteral("briefing"));
        QCOMPARE(Preferences::instance().getString(QStringLiteral("dashboard.view_mode")).value_or(QString()),
                 QStringLiteral("mosaic"));
        QCOMPARE(vm->nextViewModeTitle(), QStringLiteral("Grid"));
        vm->cycleViewMode();
        QCOMPARE(vm->viewModeName(), QStringLiteral("grid"));
        QCOMPARE(Preferences::instance().getString(QStringLiteral("dashboard.view_mode")).value_or(QString()),
                 QStringLiteral("grid"));
        vm->cycleViewMode();
        vm->cycleViewMode();
        QCOMPARE(vm->viewModeName(), QStringLiteral("briefing"));
        auto again = make();
        again->setViewMode(QStringLiteral("list"));
        auto third = make();
        third->start();
        QCOMPARE(third->viewModeName(), QStringLiteral("list"));
    }

    void aFailedRemovalComesBackWithItsOwnMessage()
    {
        wait(config->load(true));
        auto vm = make();
        QVERIFY(loadUntilLive(*vm));
        const int before = int(vm->widgets().size());
        // An earlier failed save leaves an error text behind.
        s.service->script("api", "PATCH", "/dashboard/config", 500, ordered_json{{"message", "Old failure"}});
        QVERIFY(!wait(config->add(QStringLiteral("whatever"))));
        QCOMPARE(config->errorText(), QStringLiteral("Old failure"));
        // news_watch is not in the layout: the removal is refused without a save.
        QSignalSpy snacks(vm.get(), &DashboardViewModel::snack);
        wait(vm->onTileDismiss(QStringLiteral("news_watch"), true));
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().first().toString(), QStringLiteral("Couldn't remove widget"));
        QCOMPARE(int(vm->widgets().size()), before);
        QVERIFY(ids(*vm).contains("news_watch"));
    }

    void aFailedMoveIsPutBack()
    {
        auto vm = liveOverThreeSavedTiles();
        QVERIFY(vm);
        const QStringList before = ids(*vm);
        QVERIFY(before.size() >= 2);
        s.service->script("api", "PATCH", "/dashboard/config", 500, ordered_json{{"message", "Layout store is down"}});
        QSignalSpy snacks(vm.get(), &DashboardViewModel::snack);
        auto move = vm->onMoveTile(1, 0);
        QCOMPARE(ids(*vm).first(), before[1]);  // shown at once
        wait(std::move(move));
        QTRY_COMPARE(ids(*vm), before);
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().first().toString(), QStringLiteral("Layout store is down"));
    }

    // A second move made while the first is still being saved is neither dropped nor waits: both
    // show at once and both are saved, the later order last.
    void twoMovesAtOnceAreBothSaved()
    {
        auto vm = liveOverThreeSavedTiles();
        QVERIFY(vm);
        QStringList expected = ids(*vm);
        QVERIFY(expected.size() >= 3);
        s.service->clearJournal();
        QSignalSpy snacks(vm.get(), &DashboardViewModel::snack);
        auto first = vm->onMoveTile(2, 0);
        auto second = vm->onMoveTile(2, 0);
        expected.move(2, 0);
        expected.move(2, 0);
        QCOMPARE(ids(*vm), expected);
        wait(std::move(first));
        wait(std::move(second));
        QCOMPARE(s.requests("/dashboard/config").size(), 2);
        QVERIFY(snacks.isEmpty());
        QCOMPARE(ids(*vm), expected);
        auto again = nextVisit(vm);
        QVERIFY(again);
        QCOMPARE(ids(*again), expected);
    }

    // A tile the saved layout does not list yet (most of the seeded ones) moved or resized: the
    // change is saved with an entry for it and the next visit shows it so. A refused resize puts
    // the tile's size back.
    void aTileOutsideTheLayoutKeepsItsMoveAndSize_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("moved to the front") << "move";
        QTest::newRow("resized") << "resize";
        QTest::newRow("resize refused") << "refused";
    }
    void aTileOutsideTheLayoutKeepsItsMoveAndSize()
    {
        QFETCH(QString, change);
        const QString shape = QStringLiteral("news_watch");
        wait(config->load(true));
        QVERIFY(!config->findByShapeId(shape));
        auto vm = make();
        QVERIFY(loadUntilLive(*vm));
        const auto tileSize = [&shape](const DashboardViewModel& page) {
            for (const auto& t : page.tiles())
                if (t.toMap().value("id").toString() == shape)
                    return t.toMap().value("size").toString();
            return QString();
        };
        QCOMPARE(tileSize(*vm), QStringLiteral("medium"));
        QSignalSpy snacks(vm.get(), &DashboardViewModel::snack);
        QStringList shown = ids(*vm);
        if (change == QLatin1String("move")) {
            const int from = int(shown.indexOf(shape));
            QVERIFY(from > 0);
            wait(vm->onMoveTile(from, 0));
            shown.move(from, 0);
            QCOMPARE(ids(*vm), shown);
        } else {
            if (change == QLatin1String("refused"))
                s.service->script("api", "PATCH", "/dashboard/config", 500, ordered_json{{"message", "Layout store is down"}});
            wait(vm->onSetSize(shape, WidgetTileSize::large));
        }
        const QString size = change == QLatin1String("resize") ? QStringLiteral("large") : QStringLiteral("medium");
        QCOMPARE(tileSize(*vm), size);
        QCOMPARE(snacks.size(), change == QLatin1String("refused") ? 1 : 0);

        // The next visit reads the layout again.
        auto again = nextVisit(vm);
        QVERIFY(again);
        QCOMPARE(ids(*again), shown);
        QCOMPARE(tileSize(*again), size);
        QCOMPARE(config->findByShapeId(shape).has_value(), change != QLatin1String("refused"));
    }

    void dismissForNowLeavesTheLayoutAlone()
    {
        auto vm = make();
        QVERIFY(loadUntilLive(*vm));
        s.service->clearJournal();
        wait(vm->onTileDismiss(QStringLiteral("goals"), false));
        QVERIFY(!ids(*vm).contains("goals"));
        QVERIFY(s.requests("/dashboard/config").isEmpty());
        wait(vm->refreshFromCache());
        QVERIFY(!ids(*vm).contains("goals"));
    }

    void resyncPostsAndMarksTheTileWhileItRuns()
    {
        auto vm = make();
        QVERIFY(loadUntilLive(*vm));
        s.service->clearJournal();
        auto task = vm->refreshWidget(QStringLiteral("news/watch"), QStringLiteral("news_watch"));
        QVERIFY(vm->refreshingIds().contains("news_watch"));
        wait(std::move(task));
        QVERIFY(!vm->refreshingIds().contains("news_watch"));
        // The shape id is one path segment, encoded.
        int sent = 0;
        for (const auto& e : s.service->journal())
            sent += Json::qstr(e["target"]) == u"/dashboard/widgets/news%2Fwatch/resync";
        QCOMPARE(sent, 1);
    }

    // A tile read again (after its settings were saved) reads its module once more, asks for no
    // new synthesis (unlike a resync), and shows what the service holds now.
    void aReloadReadsTheTileWithoutAResync()
    {
        auto vm = make();
        QVERIFY(loadUntilLive(*vm));
        const auto shown = [&vm] {
            for (const auto& w : vm->widgets())
                if (w.id == u"news_watch" && w.metadata)
                    return QString::fromStdString(w.metadata->dump());
            return QString();
        };
        QVERIFY(!shown().contains(u"Fresh headline"));
        s.changeModule(QStringLiteral("news_watch"),
                       ordered_json{{"previewItems", ordered_json::array({{{"id", "i0"}, {"title", "Fresh headline"}}})}});
        s.service->clearJournal();
        vm->reloadTile(QStringLiteral("news_watch"));
        QVERIFY(vm->refreshingIds().contains("news_watch"));
        QTRY_VERIFY_WITH_TIMEOUT(!vm->refreshingIds().contains("news_watch"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shown().contains(u"Fresh headline"), 10000);
        int reads = 0;
        for (const auto& e : s.service->journal()) {
            QVERIFY(!Json::qstr(e["target"]).endsWith(u"/resync"));
            reads += Json::qstr(e["target"]).contains(u"news_watch");
        }
        QCOMPARE(reads, 1);
    }

    void routesOpenWhereTheyBelong()
    {
        auto vm = make();
        QSignalSpy pushed(vm.get(), &DashboardViewModel::pushRoute);
        vm->openRoute(QStringLiteral("https://example.org/a"));
        vm->openRoute(QStringLiteral("/tasks"));
        vm->openRoute(QStringLiteral("javascript:alert(1)"));
        vm->openRoute(QString());
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(pushed.first().first().toString(), QStringLiteral("/tasks"));
    }

    void aGoalOpensItsSubjectsLatestReportOnce()
    {
        s.service->insertRecord("reports", {{"subjectId", "sub-1"}, {"period", "daily"}, {"title", "Daily"}}, "mendara",
                                "usr-mendara-owner");
        const auto weekly = s.service->insertRecord(
            "reports", {{"subjectId", "sub-1"}, {"period", "weekly"}, {"title", "Weekly"}}, "mendara", "usr-mendara-owner");
        auto vm = make();
        QSignalSpy pushed(vm.get(), &DashboardViewModel::pushRoute);
        vm->openGoal(QStringLiteral("g1"), QStringLiteral("sub-1"), QStringLiteral("/goals/g1"));
        vm->openGoal(QStringLiteral("g1"), QStringLiteral("sub-1"), QStringLiteral("/goals/g1"));
        QTRY_COMPARE(pushed.size(), 1);
        QCOMPARE(pushed.first().first().toString(), QStringLiteral("/reports/") + Json::qstr(weekly["id"]));
        QVERIFY(apptest::waitUntilQuiet());  // the second tap's lookup, had it gone out, is answered
        QCOMPARE(pushed.size(), 1);
        vm->openGoal(QStringLiteral("g2"), QStringLiteral("sub-none"), QStringLiteral("/goals/g2"));
        QTRY_COMPARE(pushed.size(), 2);
        QCOMPARE(pushed.last().first().toString(), QStringLiteral("/goals/g2"));
    }

    void digestAudio()
    {
        // The service voices only the caller's own digests.
        for (const char* id : {"dg-1", "dg-2"})
            s.service->insertRecord("digests", {{"id", id}, {"digestType", "EVENING"}, {"content", "x"}}, "mendara",
                                    "usr-mendara-owner");
        auto vm = make();
        // Without a digest id nothing is asked for.
        wait(vm->onToggleAudio(QString(), true));
        QVERIFY(s.requests("/digest//audio").isEmpty());
        QVERIFY(vm->activeItemId().isEmpty());
        // A second row tapped while the first fetches its address wins.
        auto first = vm->onToggleAudio(QStringLiteral("dg-1"), true);
        auto second = vm->onToggleAudio(QStringLiteral("dg-2"), true);
        wait(std::move(first));
        wait(std::move(second));
        QVERIFY(player);
        QCOMPARE(player->sources.size(), 1);
        QVERIFY(player->sources.first().endsWith("/media/digest/dg-2.wav"));
        QCOMPARE(vm->activeItemId(), QStringLiteral("dg-2"));
        QVERIFY(vm->audioLoading());
        emit player->sourceReady();
        QVERIFY(!vm->audioLoading());
        QVERIFY(vm->playing());
        // The playing row pauses, then resumes.
        wait(vm->onToggleAudio(QStringLiteral("dg-2"), true));
        QVERIFY(!vm->playing());
        wait(vm->onToggleAudio(QStringLiteral("dg-2"), true));
        QVERIFY(vm->playing());
        vm->seekAudio(1500);
        QCOMPARE(player->seeks, QList<qint64>{1500});
        emit player->durationChanged(3725000);
        QCOMPARE(vm->durationText(), QStringLiteral("1:02:05"));
        emit player->completed();
        QVERIFY(vm->activeItemId().isEmpty());
        // The file the address names is a real WAV.
        const auto media = s.service->request(MicroserviceHost::api, "GET", QStringLiteral("/media/digest/dg-2.wav"));
        QCOMPARE(media.status, 200);
        QVERIFY(media.body.startsWith("RIFF"));
    }

    // The today tile's play button as the seed has it: the owner's tap has the brief voiced and
    // plays it; a member who may view the digests but not make their audio plays one whose audio
    // is ready, and is told why the service refuses to make it; a failed request or playback says
    // so instead of the spinner just stopping.
    void theTodayTilePlaysItsBrief_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("told");
        const QString refused = QStringLiteral("This isn't available on your account. If that seems wrong, let the team know.");
        QTest::newRow("owner, audio made on the tap") << false << false << ""
                                                      << "";
        QTest::newRow("owner, the service fails") << false << false << "500"
                                                  << "Failed to generate audio";
        QTest::newRow("owner, the player fails") << false << false << "player"
                                                 << "Failed to play audio";
        QTest::newRow("digest viewer, audio to make") << true << false << "" << refused;
        QTest::newRow("digest viewer, audio ready") << true << true << ""
                                                    << "";
    }
    void theTodayTilePlaysItsBrief()
    {
        QFETCH(bool, member);
        QFETCH(bool, ready);
        QFETCH(QString, failure);
        QFETCH(QString, told);
        if (ready) {
            const auto made = s.service->request(
                MicroserviceHost::api, "POST", QStringLiteral("/digest/dig-mow-1/audio"), nullptr,
                {{"Authorization", "Bearer " + s.service->issueToken("usr-mendara-owner", "mendara").toUtf8()},
                 {"X-Brand", "mendara"}});
            QCOMPARE(made.status, 200);
        }
        const auto own = apptest::ownAccountAtEnd();
        const auto session = qScopeGuard([] { SessionAccess::clearSessionContext(); });
        if (member)
            QVERIFY(apptest::actAsMemberWith(*s.service, {QStringLiteral("digest_view"), QStringLiteral("calendar_view")}));
        if (failure == QLatin1String("500"))
            s.service->script("api", "POST", "/digest/:id/audio", 500, ordered_json{{"message", "Voice engine down"}});
        auto vm = make();
        QVERIFY(loadUntilLive(*vm));
        QVariantMap playbar;
        for (const auto& t : vm->tiles())
            if (t.toMap().value("id") == QStringLiteral("today_briefing"))
                playbar = t.toMap().value("playbar").toMap();
        QCOMPARE(playbar.value("digestId").toString(), QStringLiteral("dig-mow-1"));
        s.service->clearJournal();
        QSignalSpy snacks(vm.get(), &DashboardViewModel::snack);
        // As the play button asks.
        vm->toggleAudio(QVariantMap{{"id", playbar.value("digestId")},
                                    {"title", playbar.value("title")},
                                    {"audioPlayable", true},
                                    {"audioReady", playbar.value("audioReady")}});
        QTRY_VERIFY((player && !player->sources.isEmpty()) || !snacks.isEmpty());
        if (failure == QLatin1String("player"))
            emit player->failed(QStringLiteral("no decoder for the file"));
        else if (told.isEmpty())
            emit player->sourceReady();
        QCOMPARE(snacks.size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty()) {
            QCOMPARE(snacks.first().first().toString(), told);
            QVERIFY(vm->activeItemId().isEmpty());
            QVERIFY(!vm->audioLoading());
            return;
        }
        QCOMPARE(player->sources.size(), 1);
        QVERIFY(player->sources.first().endsWith(QLatin1String("/media/digest/dig-mow-1.wav")));
        QVERIFY(vm->playing());
        // Audio that is ready is read, not made again.
        QCOMPARE(s.requests(QStringLiteral("/digest/dig-mow-1/audio")).size(), ready ? 0 : 1);
    }

    void aFailedAudioRequestClearsOnlyItsOwnRow()
    {
        auto vm = make();
        s.service->script("api", "POST", "/digest/:id/audio", 200,
                          ordered_json{{"success", true}, {"data", ordered_json::object()}});
        wait(vm->onToggleAudio(QStringLiteral("dg-1"), true));
        QVERIFY(vm->activeItemId().isEmpty());
        QVERIFY(!vm->audioLoading());
    }
};

APP_TEST_CLASS(TestDashboardViewModel)
#include "test_dashboard_view_model.moc"
