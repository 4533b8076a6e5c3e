#include "core/app_modules.h"
#include "providers/widget_providers.h"
#include "services/auth_service.h"
#include "providers/widget_providers.h"
#include "services/box_store.h"
#include "services/connectivity_service.h"
#include "services/notification_service.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"
#include "test_main.h"
#include "utils/app_scale.h"
#include "wait_for.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

namespace {
// The flag is separate from the pointer because a null orchestrator is also a valid answer, the
// one given after a failed start.
struct Awaited {
    bool done = false;
    WidgetOrchestrator* orchestrator = nullptr;
};
// Holds its state by value so that it outlives the test function if that returns early.
QCoro::Task<void> awaitOrchestrator(std::shared_ptr<Awaited> state)
{
    // A QCoro task starts running when it is called, so if the answer is already known both fields
    // are set before the caller's next statement. Dropping the returned task does not stop the
    // coroutine, which goes on when the wait ends.
    state->orchestrator = co_await ServiceLocator::instance().widgetOrchestratorAsync();
    state->done = true;
}
}  // namespace

// Qt Test runs the slots in the order they are declared. The failure test needs a locator without
// an orchestrator, so it has to stay ahead of the test that registers one through the app modules.
class ServiceLocatorTest : public QObject {
    Q_OBJECT
private slots:
    void servicesAreTakenOnceAndKept()
    {
        auto& locator = ServiceLocator::instance();
        // Addresses are compared, so a locator that handed out a separate instance would fail
        // here.
        QCOMPARE(&locator.authService(), &AuthService::instance());
        QCOMPARE(&locator.authService(), &locator.authService());
        QCOMPARE(&locator.notificationService(), &NotificationService::instance());
        QCOMPARE(&locator.connectivityService(), &ConnectivityService::instance());
    }

    // The module start failed: a page asking for the orchestrator hears at once that none is
    // coming, instead of after the whole wait; one registered later clears that.
    void aFailedModuleStartAnswersAtOnce()
    {
        auto& locator = ServiceLocator::instance();
        QVERIFY(!locator.hasWidgetOrchestrator());
        locator.markWidgetOrchestratorFailed();
        auto asked = std::make_shared<Awaited>();
        awaitOrchestrator(asked);
        QVERIFY(asked->done);  // answered before any of the locator's 50 ms looks
        QCOMPARE(asked->orchestrator, nullptr);

        WidgetOrchestrator later;
        // Registering clears the failure mark and unregistering leaves the locator empty again.
        // The unregister call is also needed because this orchestrator is a local that dies with
        // the function, while the locator lives on.
        locator.registerWidgetOrchestrator(&later);
        locator.unregisterWidgetOrchestrator(&later);
        auto again = std::make_shared<Awaited>();
        awaitOrchestrator(again);
        QVERIFY(!again->done);  // waiting again, as before any failure
    }

    // One process, one module registration: the order of the steps is the point of the test.
    void orchestratorIsRegisteredOnceByAppModules()
    {
        auto& locator = ServiceLocator::instance();
        QVERIFY(!AppModules::isInitialized());
        try {
            // The synchronous getter throws when nothing is registered, whereas the asynchronous
            // one waits.
            locator.widgetOrchestrator();
            QFAIL("widgetOrchestrator() did not throw before registration");
        } catch (const std::exception& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("WidgetOrchestrator not initialized. Call AppModules.initialize() first."));
        }

        // Asked for early: completes once the modules have registered it.
        auto early = std::make_shared<Awaited>();
        awaitOrchestrator(early);
        QTest::qWait(120);  // two of the locator's 50 ms looks: they run on its own timer, not on an event
        QVERIFY(!early->done);

        // The orchestrator opens its widget cache: in a folder of this test, not the user's documents.
        QTemporaryDir boxes;
        BoxStore::setRootForTesting(boxes.path());
        // Each expected message must be announced before the call that logs it, and Qt Test fails
        // the test if one does not arrive. These lines therefore also check that the start goes
        // through its steps.
        QTest::ignoreMessage(QtInfoMsg, "[AppModules] Initializing app modules...");
        QTest::ignoreMessage(QtInfoMsg, "[AppModules] Creating WidgetOrchestrator...");
        QTest::ignoreMessage(QtInfoMsg, "[AppModules] ✅ WidgetOrchestrator created and registered");
        QTest::ignoreMessage(QtInfoMsg, "[AppModules] Registering widget providers...");
        QTest::ignoreMessage(QtInfoMsg, "[AppModules] ✅ Registered 41 widget providers");
        QTest::ignoreMessage(QtInfoMsg, "[AppModules] ✅ App modules initialized successfully");
        apptest::waitForOrThrow(AppModules::initialize());
        QVERIFY(AppModules::isInitialized());
        // The early waiter notices the registration at its next timed look, which may come after
        // initialize() has finished, so the result is polled for up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(early->done, 10000);

        WidgetOrchestrator& orchestrator = locator.widgetOrchestrator();
        QCOMPARE(early->orchestrator, &orchestrator);
        QCOMPARE(orchestrator.providerCount(), 41);
        QCOMPARE(orchestrator.providers().front()->moduleId(), QStringLiteral("invoices"));
        QList<int> priorities;
        for (const auto& p : orchestrator.providers())
            priorities << p->priority();
        // One entry per provider, highest priority first, 41 in all. Adding or removing a provider
        // means changing this list, both count checks, the number of distinct ids and the number
        // in the expected log message.
        const QList<int> expected{34, 33, 32, 31, 30, 16, 16, 16, 15, 15, 14, 14, 14, 14, 14, 14, 13, 13, 13, 13, 13,
                                  12, 12, 12, 12, 12, 12, 12, 11, 11, 11, 11, 11, 10, 10, 9,  9,  9,  9,  9,  7};
        QCOMPARE(priorities, expected);
        // Registration order decides among equal priorities: tasks before the calendar queue.
        const QStringList order = orchestrator.registeredProviderModuleIds();
        QVERIFY(order.indexOf(QStringLiteral("tasks")) < order.indexOf(QStringLiteral("calendar_queue")));
        QCOMPARE(order.last(), QStringLiteral("vendor_health"));
        QSet<QString> ids;
        // Starting at INT_MAX lets the first provider pass; from then on a priority may equal the
        // one before it but not exceed it.
        int previousPriority = INT_MAX;
        for (const auto& p : orchestrator.providers()) {
            ids.insert(p->moduleId());
            QVERIFY(p->priority() <= previousPriority);
            previousPriority = p->priority();
        }
        // The set drops repeats, so a size of 41 means that no two providers share an id.
        QCOMPARE(ids.size(), 41);

        // A second call creates nothing.
        QTest::ignoreMessage(QtInfoMsg, "[AppModules] Already initialized, skipping");
        apptest::waitForOrThrow(AppModules::initialize());
        QCOMPARE(&locator.widgetOrchestrator(), &orchestrator);
        QCOMPARE(orchestrator.providerCount(), 41);

        // A team switch leaves every reference in place.
        AuthService* auth = &locator.authService();
        QTest::ignoreMessage(QtInfoMsg, "[ServiceLocator] Reset for team switch");
        locator.resetForTeamSwitch();
        QCOMPARE(&locator.widgetOrchestrator(), &orchestrator);
        QCOMPARE(&locator.authService(), auth);
        // With an orchestrator already registered, the asynchronous getter hands back the same
        // object as the synchronous one, also after the reset.
        QCOMPARE(apptest::waitForOrThrow(locator.widgetOrchestratorAsync()), &orchestrator);
    }

    void duplicateModuleIdKeepsTheFirst()
    {
        // A separate orchestrator, not registered with the locator, keeps this test off the shared
        // state.
        WidgetOrchestrator orchestrator;
        orchestrator.registerProvider(std::make_unique<GenericListWidgetProvider>(
            QStringLiteral("news_watch"), 9, QStringLiteral("Stories to watch"), 57548, QStringLiteral("stories")));
        orchestrator.registerProvider(std::make_unique<GenericListWidgetProvider>(
            QStringLiteral("news_watch"), 50, QStringLiteral("Other"), 1, QStringLiteral("x")));
        QCOMPARE(orchestrator.providerCount(), 1);
        // The second provider has priority 50 and would have come first had it been accepted or
        // replaced the other; 9 shows that the first was kept.
        QCOMPARE(orchestrator.providers().front()->priority(), 9);
    }
};

class ConnectivityTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs readings() once per row. A reading is disconnected when it holds nothing but
    // "none", the empty list included: "none" with "wifi" gives false, and so does "unknown", so a
    // missing backend does not show the app as offline.
    void readings_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("disconnected");
        QTest::newRow("empty") << QStringList{} << true;
        QTest::newRow("none") << QStringList{"none"} << true;
        QTest::newRow("none twice") << QStringList{"none", "none"} << true;
        QTest::newRow("none and wifi") << QStringList{"none", "wifi"} << false;
        QTest::newRow("ethernet") << QStringList{"ethernet"} << false;
        QTest::newRow("backend unavailable") << QStringList{"unknown"} << false;
    }
    void readings()
    {
        QFETCH(QStringList, kinds);
        QFETCH(bool, disconnected);
        QCOMPARE(ConnectivityService::isDisconnectedReading(kinds), disconnected);
    }

    void changeIsLoggedAndStored()
    {
        auto& service = ConnectivityService::instance();
        QTest::ignoreMessage(QtInfoMsg, "[ConnectivityService] Connectivity changed: [none] (disconnected: true)");
        // The service is a singleton, so the second reading also leaves it connected for whatever
        // runs afterwards.
        service.applyReading({QStringLiteral("none")});
        QVERIFY(service.isDisconnected());
        QTest::ignoreMessage(QtInfoMsg, "[ConnectivityService] Connectivity changed: [none, wifi] (disconnected: false)");
        service.applyReading({QStringLiteral("none"), QStringLiteral("wifi")});
        QVERIFY(!service.isDisconnected());
    }
};

class AppScaleTest : public QObject {
    Q_OBJECT
private slots:
    // The range is 0.9 to 1.05: a system scale of 1.5 is shown as 1.05 and 0.5 as 0.9, while 1.0
    // and the upper limit itself pass unchanged.
    void textScaleIsClamped_data()
    {
        QTest::addColumn<double>("system");
        QTest::addColumn<double>("shown");
        QTest::newRow("large") << 1.5 << 1.05;
        QTest::newRow("small") << 0.5 << 0.9;
        QTest::newRow("inside") << 1.0 << 1.0;
        QTest::newRow("upper edge") << 1.05 << 1.05;
    }
    void textScaleIsClamped()
    {
        QFETCH(double, system);
        QFETCH(double, shown);
        QCOMPARE(AppScale::clampTextScale(system), shown);
    }

    // Pins the shared sizes, so changing one of these constants has to be done here as well.
    void fixedSizes()
    {
        QCOMPARE(AppScale::iconSm, 20.0);
        QCOMPARE(AppScale::iconMd, 24.0);
        QCOMPARE(AppScale::spacing4, 4.0);
        QCOMPARE(AppScale::spacing8, 8.0);
        QCOMPARE(AppScale::spacing12, 12.0);
        QCOMPARE(AppScale::spacing16, 16.0);
    }
};

APP_TEST_CLASS(ServiceLocatorTest)
APP_TEST_CLASS(ConnectivityTest)
APP_TEST_CLASS(AppScaleTest)
#include "test_services.moc"
