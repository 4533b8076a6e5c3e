// Menu counts: parsing the reply, the single-flight refresh on entity changes, and clearing on
// sign-out, against the local service.
#include "core/team_switch.h"
#include "repositories/input_stream_repository.h"
#include "services/competitor_service.h"
#include "services/menu_counts_bus.h"
#include "services/notification_service.h"
#include "services/scope/scope_service.h"
#include "shell_fixtures.h"
#include "state/entity_refresh_bus.h"
#include "test_main.h"
#include "wait_for.h"

class MenuCountsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    MenuCountsBus& bus() { return MenuCountsBus::instance(); }
    int fetches() { return int(shellfix::requestsTo(*service, "/dashboard/menu-counts").size()); }
    bool waitIdle()
    {
        return QTest::qWaitFor([&] { return !bus().inFlight(); }, 10000);
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        env = std::make_unique<TestEnv>();
        service->reset();
        ServiceLocator::instance().authService().resetForTesting();
        bus().clear();
        QVERIFY(shellfix::signIn());
        service->clearJournal();
    }

    void parse_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::newRow("mandates stand in for decisions") << R"({"mandates":3})"
                                                         << "decisions" << 3;
        QTest::newRow("decisions win over mandates") << R"({"decisions":0,"mandates":3})"
                                                     << "decisions" << 0;
        QTest::newRow("mandates key reads decisions") << R"({"decisions":4})"
                                                      << "mandates" << 4;
        QTest::newRow("real cut toward zero") << R"({"tasks":2.9})"
                                              << "tasks" << 2;
        QTest::newRow("huge number kept in range") << R"({"tasks":1e30})"
                                                   << "tasks" << 2147483647;
        QTest::newRow("unknown key") << R"({"tasks":2})"
                                     << "strategies" << 0;
        QTest::newRow("absent") << R"({})"
                                << "notificationsUnread" << 0;
    }
    void parse()
    {
        QFETCH(QString, data);
        QFETCH(QString, key);
        QFETCH(int, count);
        QCOMPARE(MenuCounts::fromJson(ordered_json::parse(data.toStdString())).byKey(key), count);
    }

    void providersSkipWhatIsNotANumber()
    {
        const auto c = MenuCounts::fromJson(ordered_json::parse(R"({"inputStreamsByProvider":{"twitter":2,"youtube":"3"}})"));
        QCOMPARE(c.inputStreamsByProvider, (QMap<QString, int>{{QStringLiteral("twitter"), 2}}));
        QVERIFY_THROWS_EXCEPTION(Json::FormatError, MenuCounts::fromJson(ordered_json::parse(R"({"tasks":"2"})")));
    }

    // The service counts the account's own records: ten notifications unread as the inbox reads
    // them (the seed's rows by every read rule), four streams.
    void countsFromTheService()
    {
        apptest::waitForOrThrow(bus().refresh());
        QVERIFY(bus().loaded());
        QCOMPARE(bus().counts().notificationsUnread, 10);
        QCOMPARE(bus().counts().inputStreamsByProvider.value(QStringLiteral("twitter")), 2);
        QCOMPARE(bus().counts().operatesSubjects,
                 int(service->records("operated_subjects", "mendara", "usr-mendara-owner").size()));
    }

    // Each provider's entry opens its streams page: its count is what that page lists (the running
    // and paused streams), so a stopped stream or a failing one (which the list leaves out) makes
    // no entry, and stopping a provider's last stream takes its entry away.
    void providerCountsAreTheStreamsListed()
    {
        apptest::waitForOrThrow(bus().refresh());
        const auto counts = bus().counts().inputStreamsByProvider;
        QVERIFY(!counts.isEmpty());
        QCOMPARE(counts.value(QStringLiteral("webhook_generic")), 0);  // the seed's stopped one
        QCOMPARE(counts.value(QStringLiteral("linkedin")), 0);         // the seed's failing one
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            QCOMPARE(apptest::waitForOrThrow(InputStreamRepository::listStreams(it.key())).total, it.value());
        QCOMPARE(counts.value(QStringLiteral("reddit")), 1);
        QVERIFY(apptest::waitForOrThrow(InputStreamRepository::archiveStream(QStringLiteral("ins-mendara-5"))));
        // The stop itself may have the counts read again; a read asked meanwhile would be dropped.
        QVERIFY(waitIdle());
        apptest::waitForOrThrow(bus().refresh());
        QVERIFY(waitIdle());
        QCOMPARE(bus().counts().inputStreamsByProvider.value(QStringLiteral("reddit")), 0);
    }

    void onlyTheOkEnvelopeCounts()
    {
        service->script("api", "GET", QStringLiteral("/dashboard/menu-counts"), 200,
                        ordered_json::parse(R"({"status":"success","data":{"tasks":5}})"));
        apptest::waitForOrThrow(bus().refresh());
        QVERIFY(!bus().loaded());
        QCOMPARE(bus().counts().tasks, 0);
    }

    // A first failure lets the menus stop waiting; ensureLoaded then does nothing until an
    // entity changes.
    void failedFirstFetch()
    {
        service->script("api", "GET", QStringLiteral("/dashboard/menu-counts"), 200,
                        ordered_json::parse(R"({"status":"ok","data":{"tasks":"many"}})"));
        apptest::waitForOrThrow(bus().refresh());
        QVERIFY(bus().loaded());
        QCOMPARE(bus().counts(), MenuCounts{});
        bus().ensureLoaded();
        QVERIFY(waitIdle());
        QCOMPARE(fetches(), 1);
        EntityRefreshBus::instance().notifyGoalsChanged();
        QVERIFY(waitIdle());
        QCOMPARE(fetches(), 2);
        QCOMPARE(bus().counts().notificationsUnread, 10);
    }

    // Two entity notifications in quick succession start one fetch: the second is dropped.
    void refreshWhileInFlightIsDropped()
    {
        service->script("api", "GET", QStringLiteral("/dashboard/menu-counts"), 200,
                        ordered_json::parse(R"({"status":"ok","data":{"tasks":7}})"), 1, 300);
        EntityRefreshBus::instance().notifySubjectsChanged();
        QVERIFY(bus().inFlight());
        EntityRefreshBus::instance().notifyGoalsChanged();
        bus().ensureLoaded();
        QVERIFY(waitIdle());
        QCOMPARE(fetches(), 1);
        QCOMPARE(bus().counts().tasks, 7);
    }

    // Every action that changes a count the menus show reads the counts again at once: a read
    // mark ("Notifications 10" stayed), a competitor added, a branch added to "What you run" or
    // removed from it.
    void actionsRefreshTheBadges_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("read mark") << "read";
        QTest::newRow("read all") << "readAll";
        QTest::newRow("competitor added") << "addCompetitor";
        QTest::newRow("branch added") << "addBranch";
        QTest::newRow("branch removed") << "removeBranch";
    }
    void actionsRefreshTheBadges()
    {
        QFETCH(QString, action);
        apptest::waitForOrThrow(bus().refresh());
        QVERIFY(bus().loaded());
        const int branches = bus().counts().operatesSubjects;
        auto& notifications = ServiceLocator::instance().notificationService();
        QString id;
        if (action == "read") {
            const auto inbox = apptest::waitForOrThrow(notifications.fetchNotifications());
            QVERIFY(!inbox.isEmpty());
            id = inbox.first().id;
        }
        service->clearJournal();
        bool done = false;
        if (action == "read")
            done = apptest::waitForOrThrow(notifications.markNotificationAsRead(id)).succeeded;
        else if (action == "readAll")
            done = apptest::waitForOrThrow(notifications.markAllAsRead()).succeeded;
        else if (action == "addCompetitor")
            done = apptest::waitForOrThrow(
                CompetitorService::addCompetitor(QStringLiteral("TWITTER"), QStringLiteral("rival_council")));
        else if (action == "addBranch") {
            ScopeService scopes;
            done = !apptest::waitForOrThrow(
                        scopes.addOperates(std::nullopt, QStringLiteral("BRANCH"), QStringLiteral("Harbour Road branch")))
                        .id.isEmpty();
        } else if (action == "removeBranch") {
            ScopeService scopes;
            const auto mine = apptest::waitForOrThrow(scopes.fetchOperatesSubjects());
            QVERIFY(!mine.isEmpty());
            service->clearJournal();
            apptest::waitForOrThrow(scopes.removeOperates(mine.first().id));
            done = true;
        }
        QVERIFY2(done, qPrintable(action + QStringLiteral(" did not go through")));
        QTRY_VERIFY_WITH_TIMEOUT(fetches() >= 1, 10000);
        QVERIFY(waitIdle());
        if (action == "addBranch")
            QCOMPARE(bus().counts().operatesSubjects, branches + 1);
        else if (action == "removeBranch")
            QCOMPARE(bus().counts().operatesSubjects, branches - 1);
    }

    // A move to another team reads the badges again for it: the team left's never stay, not even
    // from a reply still on its way when the switch flushed the old team's state.
    void teamSwitchReadsTheCountsAgain()
    {
        apptest::waitForOrThrow(bus().refresh());
        const int notes = bus().counts().notes;
        QVERIFY(notes != 1);
        service->script("api", "GET", QStringLiteral("/dashboard/menu-counts"), 200,
                        ordered_json::parse(R"({"status":"ok","data":{"notes":1}})"), 1, 300);
        auto late = bus().refresh();
        QVERIFY(bus().inFlight());
        // The held reply is the one asked first: the service has it before the switch asks again.
        QTRY_COMPARE_WITH_TIMEOUT(fetches(), 2, 10000);
        apptest::waitForOrThrow(TeamSwitch::flushTeamCaches());
        QVERIFY(QTest::qWaitFor([&] { return late.isReady(); }, 10000));
        QVERIFY(waitIdle());
        QVERIFY(bus().loaded());
        QCOMPARE(fetches(), 3);
        QCOMPARE(bus().counts().notes, notes);
    }

    // The next account never sees the previous account's badges, not even from a reply that
    // was still on its way when the first account signed out.
    void signOutClearsTheCounts()
    {
        apptest::waitForOrThrow(bus().refresh());
        QCOMPARE(bus().counts().notificationsUnread, 10);
        service->script("api", "GET", QStringLiteral("/dashboard/menu-counts"), 200,
                        ordered_json::parse(R"({"status":"ok","data":{"notificationsUnread":9}})"), 1, 300);
        auto late = bus().refresh();
        QVERIFY(bus().inFlight());
        apptest::waitForOrThrow(ServiceLocator::instance().authService().signOut(QStringLiteral("test")));
        QCOMPARE(bus().counts(), MenuCounts{});
        QVERIFY(!bus().loaded());
        // The refresh ends only once its reply is in: it arrived, and was dropped.
        QVERIFY(QTest::qWaitFor([&] { return late.isReady(); }, 10000));
        QCOMPARE(bus().counts().notificationsUnread, 0);
        QVERIFY(!bus().loaded());
    }
};

APP_TEST_CLASS(MenuCountsTest)
#include "test_menu_counts.moc"
