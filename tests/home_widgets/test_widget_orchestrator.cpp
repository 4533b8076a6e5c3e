// The orchestrator over the real cache and the local service's event stream: cache first, then
// live; dismissals by content hash; scope, team switch and sign-out; coalesced notifications.
#include "settle_requests.h"
#include "queued_work.h"
#include "home_widget_fixture.h"
#include "services/auth_service.h"
#include "services/widget_orchestrator.h"
#include "test_main.h"
#include "utils/app_clock.h"

#include <QElapsedTimer>

using namespace homewidgets;

namespace {
// Builds one widget "<module>_card" from its module's "n", straight from the orchestrator it is
// given; fails when the data holds "fail".
class ProbeProvider : public WidgetProvider {
public:
    ProbeProvider(WidgetOrchestrator* o, QString module, int priority) : o(o), module(std::move(module)), prio(priority) {}
    QString moduleId() const override { return module; }
    int priority() const override { return prio; }
    // True exactly while the orchestrator holds data for the module in memory, so the probe keeps
    // no state of its own that could go stale.
    QCoro::Task<bool> hasWidgets() override { co_return o->getModuleData(module) != nullptr; }
    QCoro::Task<QList<HomeWidget>> getWidgets() override
    {
        // The pointer belongs to the orchestrator. No co_await lies between taking it and its last
        // use, so nothing else on this thread can replace the data in the meantime.
        const ordered_json* data = o->getModuleData(module);
        if (!data)
            co_return {};
        // Thrown inside a coroutine, the exception is kept in the task and rethrown to whoever
        // awaits it, which here is the orchestrator.
        if (data->contains("fail"))
            throw std::runtime_error("probe failed");
        HomeWidget w;
        w.id = module + QStringLiteral("_card");
        w.title = module;
        // The subtitle carries n, so a test can tell from the widget alone which version of the
        // data it was built from.
        w.subtitle = QString::number(Json::integer(*data, "n"));
        w.createdAt = AppClock::now();
        co_return QList<HomeWidget>{w};
    }
    QCoro::Task<void> onWidgetTapped(QString id) override
    {
        taps << id;
        co_return;
    }
    QCoro::Task<void> onWidgetDismissed(QString id) override
    {
        dismissals << id;
        co_return;
    }
    // Not owned. Ownership runs the other way: the orchestrator receives the probe as a unique_ptr
    // in registerProvider().
    WidgetOrchestrator* o;
    QString module;
    int prio;
    QStringList taps;
    QStringList dismissals;
};

// Payload of one module update, shared by the text frames of updateEvent() and the structured
// events of the held-event case. computedAt is the same for all; the cases tell updates apart by n
// and hash.
ordered_json updateData(const QString& module, int n, const QString& hash, const QString& shape = {})
{
    ordered_json u{
        {"module", Json::sstr(module)}, {"data", {{"n", n}}}, {"hash", Json::sstr(hash)}, {"computedAt", "2026-12-15T09:00:00Z"}};
    if (!shape.isEmpty())
        u["shapeId"] = Json::sstr(shape);
    return u;
}

// One frame in event-stream form: an event line, a data line and the blank line that ends it.
// dump() without an indent writes no line breaks, so one data line holds the whole object, and
// several frames can simply be concatenated.
QString updateEvent(const QString& module, int n, const QString& hash, const QString& shape = {})
{
    const ordered_json u = updateData(module, n, hash, shape);
    return QStringLiteral("event: module-update\ndata: ") + Json::qstr(u.dump()) + QStringLiteral("\n\n");
}

// Packs id, subtitle and freshness into one string per widget, in the order given: a live goals
// widget with n = 2 becomes "goals_card=2*", the same one from the cache "goals_card=2". One list
// comparison thus checks content, order and freshness together.
QStringList ids(const QList<HomeWidget>& widgets)
{
    QStringList out;
    for (const auto& w : widgets)
        out << w.id + QLatin1Char('=') + w.subtitle.value_or(QString()) + (w.isFresh ? QStringLiteral("*") : QString());
    return out;
}
}  // namespace

// Each case starts from init(): a reset service, a new orchestrator with the goals and tasks
// probes, and one listener that counts notices in calls. A case typically fills the cache or
// scripts a stream, acts, and then reads back through widgets() or the service's request log.
class WidgetOrchestratorTest : public QObject {
    Q_OBJECT
    SignedInService s;
    std::unique_ptr<WidgetOrchestrator> o;
    // Borrowed from o, which owns both probes. The two pointers are valid until cleanup() resets
    // o, and the next init() sets them again.
    ProbeProvider* goals = nullptr;
    ProbeProvider* tasks = nullptr;
    int calls = 0;

    // The script has to be in place before the call that opens the stream; with none set, the
    // service gives its own answer, as in fetchFlags().
    void scriptStream(const QString& body, int times = 1)
    {
        s.service->script(ordered_json{{"path", "/dashboard/stream"}, {"text", Json::sstr(body)}, {"times", times}});
    }
    // The macro runs the event loop while it polls, which the stream needs to advance. On a
    // timeout it records the failure and returns from this helper only, so the calling case runs
    // on to its next line.
    void waitIdle() { QTRY_VERIFY_WITH_TIMEOUT(!o->isFetching(), 8000); }
    // Reads the present state without opening a stream, so looking neither adds a request to the
    // log nor brings in new data.
    QList<HomeWidget> widgets() { return wait(o->getAllWidgets({.skipBackgroundFetch = true})); }

private slots:
    void initTestCase() { QVERIFY2(s.start(), qPrintable(s.service->errorString())); }
    void init()
    {
        s.reset();
        o = std::make_unique<WidgetOrchestrator>();
        auto g = std::make_unique<ProbeProvider>(o.get(), QStringLiteral("goals"), 10);
        // 12 against 10: the higher number sorts first, so the cases that expect both widgets list
        // tasks before goals.
        auto t = std::make_unique<ProbeProvider>(o.get(), QStringLiteral("tasks"), 12);
        // Taken before the moves below, which leave g and t empty.
        goals = g.get();
        tasks = t.get();
        o->registerProvider(std::move(g));
        o->registerProvider(std::move(t));
        calls = 0;
        // The first argument is the listener's key: removeUpdateListener(this) takes it away
        // again.
        o->addUpdateListener(this, [this] { ++calls; });
    }
    // A stream still open when the service is reset for the next case would be answered 401 and
    // sign the next case out: every case lets its last stream finish.
    void cleanup()
    {
        QTest::qWaitFor([this] { return !o->isFetching(); }, 10000);
        o.reset();
    }
    void cleanupTestCase() { s.stop(); }

    void registrationKeepsTheFirstOfAModuleAndSortsByPriority()
    {
        // Priority 99 would put this probe first if it replaced the one from init(). The expected
        // order is 12, 11, 10, and the pointer check on the last entry shows that the original
        // goals probe was kept.
        o->registerProvider(std::make_unique<ProbeProvider>(o.get(), QStringLiteral("goals"), 99));
        o->registerProvider(std::make_unique<ProbeProvider>(o.get(), QStringLiteral("calendar"), 11));
        QCOMPARE(o->registeredProviderModuleIds(), (QStringList{"tasks", "calendar", "goals"}));
        QCOMPARE(o->providers().back().get(), goals);
    }

    // Cached modules show at once (not fresh); the stream then brings live ones.
    void cacheFirstThenLive()
    {
        wait(o->cache().saveModuleData(QStringLiteral("goals"), ordered_json{{"n", 1}}, AppClock::now(), QStringLiteral("h1")));
        scriptStream(updateEvent(QStringLiteral("goals"), 2, QStringLiteral("h2")) +
                     QStringLiteral("event: complete\ndata: {}\n\n"));
        // The call returns without waiting for the stream: n is still 1 and there is no star,
        // while isFetching() is already true.
        QCOMPARE(ids(wait(o->getAllWidgets())), QStringList{"goals_card=1"});
        QVERIFY(o->isFetching());
        QVERIFY(o->property("isStreaming").toBool());
        waitIdle();
        QCOMPARE(ids(widgets()), QStringList{"goals_card=2*"});
        QCOMPARE(wait(o->cache().getModuleHash(QStringLiteral("goals"))).value_or(QString()), QStringLiteral("h2"));
        QVERIFY(calls >= 1);
        QVERIFY(!o->property("isStreaming").toBool());
    }

    // Either force or full asks for full=true. Skip beats both: no request is made at all, which
    // its row states as a blank target.
    void fetchFlags_data()
    {
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QString>("target");
        QTest::newRow("plain") << false << false << false << "/dashboard/stream";
        QTest::newRow("force") << true << false << false << "/dashboard/stream?full=true";
        QTest::newRow("full refresh") << false << true << false << "/dashboard/stream?full=true";
        QTest::newRow("skip wins") << true << true << true << "";
    }
    void fetchFlags()
    {
        QFETCH(bool, force);
        QFETCH(bool, full);
        QFETCH(bool, skip);
        QFETCH(QString, target);
        wait(o->getAllWidgets({.forceRefresh = force, .fullRefresh = full, .skipBackgroundFetch = skip}));
        waitIdle();
        const auto streams = s.requests(QStringLiteral("/dashboard/stream"));
        QCOMPARE(streams.isEmpty() ? QString() : Json::qstr(streams.last()["target"]), target);
    }

    void memoryWinsOverTheCache()
    {
        // After this stream, memory holds goals alone. Tasks is then written to the cache only and
        // stays unseen for as long as memory has anything.
        scriptStream(updateEvent(QStringLiteral("goals"), 5, QStringLiteral("h5")));
        wait(o->getAllWidgets());
        waitIdle();
        wait(o->cache().saveModuleData(QStringLiteral("tasks"), ordered_json{{"n", 7}}, AppClock::now(), QStringLiteral("t")));
        QCOMPARE(ids(widgets()), QStringList{"goals_card=5*"});
        o->clearModuleDataInMemory();
        // With memory empty the cache is read again: both modules appear, tasks first by priority,
        // and goals has lost its star because cached data does not count as fresh.
        QCOMPARE(ids(widgets()), (QStringList{"tasks_card=7", "goals_card=5"}));
    }

    void dismissalsFollowTheContentHash()
    {
        wait(o->cache().saveModuleData(QStringLiteral("goals"), ordered_json{{"n", 1}}, AppClock::now(), QStringLiteral("h1")));
        QCOMPARE(widgets().size(), 1);
        // Ties the dismissal to h1, the hash goals has at this moment.
        wait(o->dismissWidget(QStringLiteral("goals_card")));
        QCOMPARE(goals->dismissals, QStringList{"goals_card"});
        QCOMPARE(o->dismissedCount(), 1);
        QVERIFY(widgets().isEmpty());
        // Same hash: still hidden, also for a new orchestrator that reads the stored dismissals.
        wait(o->cache().saveModuleData(QStringLiteral("goals"), ordered_json{{"n", 2}}, AppClock::now(), QStringLiteral("h1")));
        // Memory wins over the cache, so it has to be emptied for the rewritten entry to be read
        // at all.
        o->clearModuleDataInMemory();
        QVERIFY(widgets().isEmpty());
        // Another hash: back, and the dismissal is forgotten.
        wait(o->cache().saveModuleData(QStringLiteral("goals"), ordered_json{{"n", 3}}, AppClock::now(), QStringLiteral("h2")));
        o->clearModuleDataInMemory();
        QCOMPARE(ids(widgets()), QStringList{"goals_card=3"});
        QCOMPARE(o->dismissedCount(), 0);
        QVERIFY(wait(o->cache().getDismissedWidgetsWithHashes()).isEmpty());

        // Dismissed while no hash was known: back as soon as the module has any hash.
        wait(o->dismissWidget(QStringLiteral("tasks_card")));
        // The fallback "x" tells a missing entry from one that was stored without a hash.
        QCOMPARE(wait(o->cache().getDismissedWidgetsWithHashes()).value(QStringLiteral("tasks_card"), QStringLiteral("x")),
                 QString());
        wait(o->cache().saveModuleData(QStringLiteral("tasks"), ordered_json{{"n", 1}}, AppClock::now(), QStringLiteral("t1")));
        o->clearModuleDataInMemory();
        // Checked with contains because goals, visible again since its hash became h2, is in the
        // list too.
        QVERIFY(ids(widgets()).contains(QStringLiteral("tasks_card=1")));
    }

    // Ten updates in one chunk reach each listener once, not ten times.
    void notificationsAreCoalesced()
    {
        QString body;
        for (int i = 0; i < 10; ++i)
            body += updateEvent(QStringLiteral("goals"), i, QStringLiteral("h%1").arg(i));
        scriptStream(body + QStringLiteral("event: complete\ndata: {}\n\n"));
        int other = 0;
        o->addUpdateListener(&other, [&] { ++other; });
        o->addUpdateListener(this, [this] { calls += 100; });  // already there: not added again
        wait(o->getAllWidgets());
        waitIdle();
        QVERIFY(apptest::waitForQueuedWork());  // the coalesced notice is a queued step
        QCOMPARE(calls, 2);                     // the fetch's start, then everything of the one chunk
        QCOMPARE(other, 2);
        o->removeUpdateListener(&other);
        // Only the listener from init() is left, so the second add under the same key made no new
        // entry.
        QCOMPARE(o->listenerCount(), 1);
    }

    void aThrowingListenerDoesNotStopTheOthers()
    {
        // Taken away so that the listener that throws comes first and the counting one after it.
        o->removeUpdateListener(this);
        int after = 0;
        o->addUpdateListener(&calls, [] { throw std::runtime_error("listener broke"); });
        o->addUpdateListener(&after, [&] { ++after; });
        // Has to be set before the notice goes out; the case fails if this exact message never
        // arrives.
        QTest::ignoreMessage(QtInfoMsg, "[WidgetOrchestrator] Listener error: listener broke");
        wait(o->setScope(QStringLiteral("sub-owner-ward4")));
        QTRY_VERIFY(after >= 1);
    }

    // A listener that takes another away (its page closed, say) in the same notice: the one taken
    // away is not called, for its owner may be gone; one added meanwhile waits for the next notice.
    void aListenerTakenAwayDuringANoticeIsNotCalled()
    {
        o->removeUpdateListener(this);
        int removed = 0;
        int added = 0;
        int first = 0;
        o->addUpdateListener(&first, [&] {
            // Only the first notice changes the listener list; a later one merely counts.
            if (++first == 1) {
                o->removeUpdateListener(&removed);
                o->addUpdateListener(&added, [&] { ++added; });
            }
        });
        o->addUpdateListener(&removed, [&] { ++removed; });
        wait(o->setScope(QStringLiteral("sub-owner-ward4")));
        QTRY_VERIFY(first >= 1);
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(removed, 0);
        // The two left are first and added: the change made during the notice did take effect on
        // the list.
        QCOMPARE(o->listenerCount(), 2);
    }

    void aFailingProviderLosesOnlyItsWidgets()
    {
        // The "fail" key makes the tasks probe throw. Tasks sorts ahead of goals, so its failure
        // must not end the collection before goals has had its turn.
        wait(o->cache().saveModuleData(QStringLiteral("tasks"), ordered_json{{"fail", true}}, AppClock::now(),
                                       QStringLiteral("t")));
        wait(o->cache().saveModuleData(QStringLiteral("goals"), ordered_json{{"n", 4}}, AppClock::now(), QStringLiteral("g")));
        QTest::ignoreMessage(QtInfoMsg, "[WidgetOrchestrator] tasks error: probe failed");
        QCOMPARE(ids(widgets()), QStringList{"goals_card=4"});
    }

    void scopeChanges()
    {
        // No scope was set before, so this changes nothing and must cause neither a notice nor a
        // request.
        wait(o->setScope(std::nullopt));
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(calls, 0);
        QVERIFY(s.requests(QStringLiteral("/dashboard/stream")).isEmpty());

        wait(o->setScope(QStringLiteral("sub-owner-ward4")));
        waitIdle();
        QCOMPARE(Json::qstr(s.requests(QStringLiteral("/dashboard/stream")).last()["target"]),
                 QStringLiteral("/dashboard/stream?full=true&subject_id=sub-owner-ward4"));
        // No stream is scripted here, so the service's own answer fills both modules. n reads as 0
        // in it, and the star marks the data as live.
        QCOMPARE(ids(widgets()), (QStringList{"tasks_card=0*", "goals_card=0*"}));

        const int before = calls;
        wait(o->setScope(std::nullopt));
        // Depending on timing, the new stream may still be running or already be over, so either
        // state is accepted here.
        QVERIFY(o->freshModules().isEmpty() || o->isFetching());
        waitIdle();
        QVERIFY(calls > before);
        QCOMPARE(Json::qstr(s.requests(QStringLiteral("/dashboard/stream")).last()["target"]),
                 QStringLiteral("/dashboard/stream?full=true"));
    }

    // The cached modules of the subject before a scope change are not shown after it.
    void previousSubjectsCachedModulesAreNotShown()
    {
        wait(o->setScope(QStringLiteral("sub-owner-ward4")));
        waitIdle();
        // Proves that the first subject really had data; without it, the empty list at the end
        // would show nothing.
        QVERIFY(o->getModuleData(QStringLiteral("goals")));
        scriptStream(QStringLiteral("event: error\ndata: slow\n\n"));  // the next stream brings nothing
        wait(o->setScope(QStringLiteral("sub-owner-council")));
        waitIdle();
        QVERIFY(widgets().isEmpty());
    }

    void lateUpdatesAfterASwitchAreDropped_data()
    {
        QTest::addColumn<bool>("teamSwitch");
        QTest::newRow("scope change") << false;
        QTest::newRow("team switch") << true;
    }
    void lateUpdatesAfterASwitchAreDropped()
    {
        QFETCH(bool, teamSwitch);
        // Two events on one stream: goals goes out at once, while tasks is held until
        // releaseHeld(), which lets the case place it exactly after the switch.
        s.service->script(
            ordered_json{{"path", "/dashboard/stream"},
                         {"events", ordered_json::array({
                                        {{"event", "module-update"}, {"data", updateData("goals", 1, "a")}},
                                        {{"event", "module-update"}, {"held", true}, {"data", updateData("tasks", 9, "b")}},
                                    })}});
        if (teamSwitch)
            scriptStream(QString(), 0);  // whatever opens next answers nothing
        wait(o->getAllWidgets());
        QTRY_VERIFY_WITH_TIMEOUT(o->getModuleData(QStringLiteral("goals")), 10000);
        // The first module's listeners are told once its cache write is done, a turn later: let
        // that arrive before counting, or a slow write lands it after the switch.
        QTRY_VERIFY_WITH_TIMEOUT(wait(o->cache().getModuleHash(QStringLiteral("goals"))), 10000);
        QVERIFY(apptest::waitForQueuedWork());
        if (teamSwitch) {
            const int before = calls;
            // Unlike a scope change, a team switch tells no listener and leaves no fetch running.
            wait(o->resetForTeamSwitch());
            QVERIFY(apptest::waitForQueuedWork());
            QCOMPARE(calls, before);
            QVERIFY(!o->isFetching());
        } else {
            // The old stream's script is taken: clearing the scripts here would send its held
            // event before the change.
            scriptStream(QString());
            wait(o->setScope(QStringLiteral("sub-owner-ward4")));
        }
        // A count of 1 confirms that the tasks event was still waiting, so it cannot have slipped
        // through before the switch.
        QCOMPARE(s.service->releaseHeld(), 1);  // the late event goes out only after the switch
        // The late event has come down the old stream, or the stream is gone and it never can.
        QTRY_VERIFY_WITH_TIMEOUT(apptest::unfinishedRequests().isEmpty(), 10000);
        QVERIFY(apptest::waitForQueuedWork());
        // Memory and cache are checked separately, as an update could be kept out of one and still
        // reach the other.
        QVERIFY(!o->getModuleData(QStringLiteral("tasks")));
        QVERIFY(!wait(o->cache().getModuleHash(QStringLiteral("tasks"))));
        s.service->clearScripts();
    }

    void teamSwitchForgetsUntilTheNextInitialisation()
    {
        wait(o->cache().saveModuleData(QStringLiteral("goals"), ordered_json{{"n", 1}}, AppClock::now(), QStringLiteral("h1")));
        // Called for its effect: the read initialises the orchestrator and loads goals, so the
        // reset below has something to drop.
        widgets();
        wait(o->dismissWidget(QStringLiteral("goals_card")));
        wait(o->resetForTeamSwitch());
        QCOMPARE(o->dismissedCount(), 0);
        QVERIFY(!o->isInitialized());
        QVERIFY(widgets().isEmpty());  // module entries cleared; the stored dismissal is read again
        QCOMPARE(o->dismissedCount(), 1);
    }

    // Sign-out leaves nothing of the account on disk or in memory for the next person.
    void signOutClearsTheAccountsWidgets()
    {
        wait(o->cache().saveModuleData(QStringLiteral("goals"), ordered_json{{"n", 1}}, AppClock::now(), QStringLiteral("h1")));
        widgets();
        wait(o->dismissWidget(QStringLiteral("tasks_card")));
        // Emitted directly, without a sign-out request. The clearing finishes some time after the
        // signal, which is why the state is polled.
        emit AuthService::instance().signedOut();
        QTRY_VERIFY(!o->isInitialized());
        // A second cache object, so these checks do not lean on anything the orchestrator's own
        // one may still hold.
        WidgetCacheService fresh;
        QVERIFY(wait(fresh.getAllValidModules()).isEmpty());
        QVERIFY(wait(fresh.getDismissedWidgetsWithHashes()).isEmpty());
        QVERIFY(widgets().isEmpty());
        QCOMPARE(o->dismissedCount(), 0);
    }

    void tapsReachTheOwnerByLongestRegisteredPrefixFirst()
    {
        // "tasks_queue" begins with both "tasks" and "tasks_queue", and the longer match has to
        // win. "tasks_overdue" fits tasks alone, and "nobody" fits no module, so that tap is
        // recorded nowhere.
        auto queue = std::make_unique<ProbeProvider>(o.get(), QStringLiteral("tasks_queue"), 20);
        ProbeProvider* q = queue.get();
        o->registerProvider(std::move(queue));
        wait(o->handleWidgetTap(QStringLiteral("tasks_queue")));
        wait(o->handleWidgetTap(QStringLiteral("tasks_overdue")));
        wait(o->handleWidgetTap(QStringLiteral("nobody")));
        QCOMPARE(q->taps, QStringList{"tasks_queue"});
        QCOMPARE(tasks->taps, QStringList{"tasks_overdue"});
    }

    void refreshModuleStoresButAnnouncesNothing()
    {
        s.service->script(ordered_json{
            {"path", "/dashboard/refresh/goals"},
            {"text", Json::sstr(updateEvent(QStringLiteral("goals"), 8, QStringLiteral("r"), QStringLiteral("goals_shape")))}});
        wait(o->refreshModule(QStringLiteral("goals")));
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(calls, 0);
        // The data is in memory, yet the module does not count as fresh, in contrast to one that
        // came over the dashboard stream.
        QVERIFY(!o->freshModules().contains(QStringLiteral("goals")));
        QCOMPARE(Json::integer(*o->getModuleData(QStringLiteral("goals")), "n"), 8);
        QCOMPARE(wait(o->cache().getModuleHash(QStringLiteral("goals"))).value_or(QString()), QStringLiteral("r"));
        QCOMPARE(o->getShapeIdForModule(QStringLiteral("goals")).value_or(QString()), QStringLiteral("goals_shape"));
        // A failed refresh leaves everything as it was.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/dashboard/refresh/goals"), 500,
                          ordered_json::object());
        wait(o->refreshModule(QStringLiteral("goals")));
        QCOMPARE(Json::integer(*o->getModuleData(QStringLiteral("goals")), "n"), 8);
    }

    void shapeIdOfTheLastUpdateWins()
    {
        // Goals has a shape id on the update and another inside its data: the outer one wins.
        // Tasks has only the inner one, which serves as the fallback.
        scriptStream(QStringLiteral("event: module-update\ndata: {\"module\": \"goals\", \"shapeId\": \"from_update\", "
                                    "\"data\": {\"shapeId\": \"inside\"}, \"computedAt\": \"2026-12-15T09:00:00Z\"}\n\n"
                                    "event: module-update\ndata: {\"module\": \"tasks\", "
                                    "\"data\": {\"shapeId\": \"inside_tasks\"}, \"computedAt\": \"2026-12-15T09:00:00Z\"}\n\n"));
        wait(o->getAllWidgets());
        waitIdle();
        QCOMPARE(o->getShapeIdForModule(QStringLiteral("goals")).value_or(QString()), QStringLiteral("from_update"));
        QCOMPARE(o->getShapeIdForModule(QStringLiteral("tasks")).value_or(QString()), QStringLiteral("inside_tasks"));
        QVERIFY(!o->getShapeIdForModule(QStringLiteral("calendar")));
    }

    void aFailingStreamClearsTheFlag()
    {
        // The request fails before any event arrives. The fetch must still end, or waitIdle()
        // would run into its timeout.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/dashboard/stream"), 503,
                          ordered_json{{"message", "busy"}});
        wait(o->getAllWidgets());
        waitIdle();
        QVERIFY(calls >= 1);
    }
};

// The .moc include below has to follow the class: Q_OBJECT is used in a .cpp file, and the private
// slots are found as cases through the generated meta-object code.
APP_TEST_CLASS(WidgetOrchestratorTest)
#include "test_widget_orchestrator.moc"
