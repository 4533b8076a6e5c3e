// The dashboard layout and catalogue against the local service (which keeps a layout per user and
// team), the optimistic changes of the layout view model, the permission filter and the
// tracking-health actions.
#include "queued_work.h"
#include "settle_requests.h"
#include "home_widget_fixture.h"
#include "services/widget_permission_filter.h"
#include "test_main.h"
#include "utils/home_context_bridge.h"
#include "view_models/dashboard_config_view_model.h"

using namespace homewidgets;

namespace {
// Writes each entry as id:order:size, with :hidden added for hidden ones, so a whole layout
// compares as a list of readable texts. An entry c with order 2, large and hidden gives
// "c:2:large:hidden".
QStringList layoutText(const QList<WidgetCustomization>& layout)
{
    QStringList out;
    for (const auto& c : layout)
        out << QStringLiteral("%1:%2:%3%4")
                   .arg(c.shapeId)
                   .arg(c.order)
                   .arg(WidgetEnums::name(c.size), c.hidden ? QStringLiteral(":hidden") : QString());
    return out;
}
// The reverse of layoutText(). Each entry needs at least three parts, and a fourth of any wording
// means hidden: "a:0:medium" splits into three and is visible, "c:2:large:hidden" into four and is
// not. An id must not hold a colon.
QList<WidgetCustomization> layoutOf(const QStringList& entries)
{
    QList<WidgetCustomization> out;
    for (const auto& e : entries) {
        const QStringList p = e.split(QLatin1Char(':'));
        out << WidgetCustomization{p[0], WidgetEnums::sizeOptionFromName(p[2]), p[1].toLongLong(), p.size() > 3};
    }
    return out;
}
HomeWidget widget(const QString& id)
{
    HomeWidget w;
    w.id = id;
    return w;
}
}  // namespace

// init() puts the service back to its seed and signs the owner in before each case and data row,
// so a case may change the stored layout freely. Checks look from two sides: the view model shows
// what the screen holds, storedLayout() and the journal what reached the service.
class DashboardConfigTest : public QObject {
    Q_OBJECT
    SignedInService s;

    // Filters the journal to saves. Reads of the layout, among them those of storedLayout(), go to
    // the same path and would spoil the counts.
    QList<ordered_json> patches()
    {
        QList<ordered_json> out;
        for (const auto& e : s.requests(QStringLiteral("/dashboard/config")))
            if (Json::qstr(e["method"]) == QLatin1String("PATCH"))
                out << e;
        return out;
    }
    // Asks the service afresh as whoever is signed in at that moment, past any view model. Each
    // call adds a GET to the journal and can use up a scripted GET answer.
    QStringList storedLayout() { return layoutText(wait(DashboardConfigService().getConfig()).customizations); }

private slots:
    void initTestCase() { QVERIFY2(s.start(), qPrintable(s.service->errorString())); }
    void init() { s.reset(); }
    void cleanupTestCase() { s.stop(); }

    // One load emits changed twice, and a second load on a loaded model neither emits nor asks the
    // service. Forcing it sends the second request.
    void loadsTheSeedOnceUnlessForced()
    {
        DashboardConfigViewModel vm;
        int changes = 0;
        connect(&vm, &DashboardConfigViewModel::changed, this, [&] { ++changes; });
        wait(vm.load());
        QVERIFY(vm.isLoaded());
        QCOMPARE(changes, 2);
        QCOMPARE(vm.visibleCustomizations().first().shapeId, QStringLiteral("tasks"));
        QCOMPARE(vm.findByShapeId(QStringLiteral("party_voter_concerns_inbox"))->size, WidgetSizeOption::large);
        wait(vm.load());
        QCOMPARE(changes, 2);
        QCOMPARE(s.requests(QStringLiteral("/dashboard/config")).size(), 1);
        wait(vm.load(true));
        QCOMPARE(s.requests(QStringLiteral("/dashboard/config")).size(), 2);
    }

    void layoutChanges()
    {
        const auto base = layoutOf({"a:0:medium", "b:1:small", "c:2:large:hidden"});
        // Unknown ids are skipped without taking a number: x is dropped, so b gets 0 and a gets 1.
        // The entry c is not in the list and follows with 2, still hidden.
        QCOMPARE(layoutText(DashboardConfigViewModel::reordered(base, {"b", "x", "a"})),
                 (QStringList{"b:0:small", "a:1:medium", "c:2:large:hidden"}));
        QCOMPARE(layoutText(DashboardConfigViewModel::addedTo({}, QStringLiteral("n"))), QStringList{"n:0:medium"});
        // Adding a hidden widget brings it back with its old size and places it behind the highest
        // order: that is 5 here, so h moves from 2 to 6. One that was not there starts as medium.
        QCOMPARE(layoutText(DashboardConfigViewModel::addedTo(layoutOf({"a:5:small", "h:2:small:hidden"}), QStringLiteral("h"))),
                 (QStringList{"a:5:small", "h:6:small"}));
        QCOMPARE(layoutText(DashboardConfigViewModel::hiddenIn(base, QStringLiteral("b"))),
                 (QStringList{"a:0:medium", "b:1:small:hidden", "c:2:large:hidden"}));
        // The id a occurs twice. One entry remains, with the size of the later one, so the result
        // is a:1:large and not a:1:small.
        QCOMPARE(layoutText(DashboardConfigViewModel::reordered(layoutOf({"a:0:small", "b:1:small", "a:2:large"}), {"b"})),
                 (QStringList{"b:0:small", "a:1:large"}));
    }

    void changesAreSavedAndKeptPerUserAndTeam()
    {
        DashboardConfigViewModel vm;
        wait(vm.load());
        QVERIFY(!wait(vm.hide(QStringLiteral("no_such_shape"))));
        QVERIFY(patches().isEmpty());
        QVERIFY(wait(vm.hide(QStringLiteral("analytics"))));
        QVERIFY(wait(vm.setSize(QStringLiteral("tasks"), WidgetSizeOption::large)));
        QVERIFY(wait(vm.add(QStringLiteral("goals"))));
        QVERIFY(wait(vm.reorderVisible({QStringLiteral("goals"), QStringLiteral("tasks")})));
        // The listed goals and tasks take 0 and 1, the other visible widgets follow, and the
        // hidden analytics goes last with 5. The new goals is medium by default; tasks keeps the
        // large size set before the reorder.
        const QStringList expected{"goals:0:medium",         "tasks:1:large",
                                   "calendar:2:medium",      "party_voter_concerns_inbox:3:large",
                                   "conversations:4:medium", "analytics:5:small:hidden"};
        QCOMPARE(layoutText(vm.customizations()), expected);
        QCOMPARE(storedLayout(), expected);

        // A team member acting for this owner keeps a layout of their own for that team.
        s.signInAs(QStringLiteral("usr-mendara-staff"));
        // Read after the sign-in, since signInAs() replaces the token in the store. The requests
        // below are made directly on the fixture, so token, brand and the owner acted for are
        // given as headers by hand.
        const QString staffToken = s.env->secureStore->values.value(QStringLiteral("access_token"));
        const QList<QPair<QByteArray, QByteArray>> asStaffForOwner{{"Authorization", "Bearer " + staffToken.toUtf8()},
                                                                   {"X-Brand", "mendara"},
                                                                   {"X-Quorvel-Effected-Id", "usr-mendara-owner"}};
        auto staff = s.service->request(MicroserviceHost::api, "GET", QStringLiteral("/dashboard/config"), nullptr,
                                        asStaffForOwner);
        QCOMPARE(staff.status, 200);
        QCOMPARE(staff.json["customizations"][0]["shapeId"].get<std::string>(), "tasks");  // the seed
        staff = s.service->request(
            MicroserviceHost::api, "PATCH", QStringLiteral("/dashboard/config"),
            ordered_json{{"customizations", ordered_json::array({{{"shapeId", "calendar"}, {"order", 0}}})}}, asStaffForOwner);
        QCOMPARE(staff.status, 200);
        QCOMPARE(staff.json.dump(), R"({"customizations":[{"shapeId":"calendar","size":"medium","order":0,"hidden":false}]})");
        QCOMPARE(s.service->request(MicroserviceHost::api, "GET", QStringLiteral("/dashboard/config"), nullptr, asStaffForOwner)
                     .json["customizations"]
                     .size(),
                 size_t(1));
        // Asked without the owner's id, the same user gets five entries and not the one just
        // saved, so that save stayed with the team.
        QCOMPARE(layoutText(wait(DashboardConfigService().getConfig()).customizations).size(),
                 5);  // the staff's own workspace: the seed
        s.signInAs(QStringLiteral("usr-mendara-owner"));
        QCOMPARE(storedLayout(), expected);

        const auto bad = s.service->request(
            MicroserviceHost::api, "PATCH", QStringLiteral("/dashboard/config"),
            ordered_json{{"customizations", ordered_json::array({{{"order", 0}}})}},
            {{"Authorization", "Bearer " + s.env->secureStore->values.value(QStringLiteral("access_token")).toUtf8()},
             {"X-Brand", "mendara"}});
        QCOMPARE(bad.status, 400);

        QVERIFY(wait(vm.resetToSeed()));
        QVERIFY(vm.isLoaded());
        QCOMPARE(vm.visibleCustomizations().size(), 5);
        // Five were visible before the reset as well, six less the hidden analytics, so the first
        // entry tells the difference: tasks at its seeded medium size instead of goals.
        QCOMPARE(storedLayout().first(), QStringLiteral("tasks:0:medium"));
    }

    // A 2xx alone does not make a save good: the last row answers 200 with a list and must fail
    // like the others. For the 500, whose body is no map with a message, the client's own text is
    // shown.
    void failedSaveShowsTheMessageAndTakesTheChangeBack_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("message of the body") << 409 << R"({"message": "Layout is locked"})"
                                             << "Layout is locked";
        QTest::newRow("client's message") << 500 << R"("")"
                                          << "Bad response: status code 500";
        QTest::newRow("answer not a map") << 200 << R"([1])"
                                          << "Unexpected response (200)";
    }
    void failedSaveShowsTheMessageAndTakesTheChangeBack()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, error);
        DashboardConfigViewModel vm;
        wait(vm.load());
        // Taken after the load and before the change, because hide() alters the layout on screen
        // at once and a failed save has to bring back this state.
        const QStringList before = layoutText(vm.customizations());
        s.service->script(QStringLiteral("api"), QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"), status,
                          ordered_json::parse(body.toStdString()));
        QVERIFY(!wait(vm.hide(QStringLiteral("tasks"))));
        QCOMPARE(vm.errorText(), error);
        QCOMPARE(layoutText(vm.customizations()), before);
    }

    // Saves go one at a time: a change that fails is never sent inside a later one, and taking it
    // back keeps the later change on screen and on the service.
    void savesRunOneAtATime()
    {
        DashboardConfigViewModel vm;
        wait(vm.load());
        // Applies to one PATCH: the first save gets the 503, the second goes through to the
        // service.
        s.service->script(ordered_json{{"method", "PATCH"},
                                       {"path", "/dashboard/config"},
                                       {"status", 503},
                                       {"body", {{"message", "Try again"}}},
                                       {"held", true}});  // held while the case looks
        std::optional<bool> first, second;
        // The coroutines reach their captures through the lambda objects, so run and run2 are
        // named and must live until both tasks are done; a lambda called as a temporary would
        // leave its coroutine with dangling captures.
        auto run = [&]() -> QCoro::Task<void> { first = co_await vm.hide(QStringLiteral("tasks")); };
        auto run2 = [&]() -> QCoro::Task<void> { second = co_await vm.hide(QStringLiteral("calendar")); };
        auto t1 = run();
        auto t2 = run2();
        // Both changes show at once.
        QVERIFY(vm.findByShapeId(QStringLiteral("tasks"))->hidden);
        QVERIFY(vm.findByShapeId(QStringLiteral("calendar"))->hidden);
        // The first is at the service, which holds its answer; the second waits for it.
        QTRY_COMPARE_WITH_TIMEOUT(patches().size(), 1, 10000);
        // Gives a second save that is sent too early time to go out. Without this wait, a count of
        // one could just mean that it had not been sent yet.
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(apptest::unfinishedRequests().size(), 1);
        QCOMPARE(patches().size(), 1);
        QCOMPARE(s.service->releaseHeld(), 1);
        // Asks whether both optionals hold a value, not whether the saves succeeded; that is
        // checked next.
        QTRY_VERIFY_WITH_TIMEOUT(first && second, 20000);
        QVERIFY(!*first);
        QVERIFY(*second);
        QVERIFY(!vm.findByShapeId(QStringLiteral("tasks"))->hidden);
        QVERIFY(vm.findByShapeId(QStringLiteral("calendar"))->hidden);
        const auto sent = patches();
        QCOMPARE(sent.size(), 2);
        // The later save sends the whole layout, so it must carry tasks as visible again. With the
        // failed change inside, it would have stored what the service refused.
        for (const auto& c : sent[1]["body"]["customizations"])
            if (c["shapeId"] == "tasks")
                QVERIFY(!c["hidden"].get<bool>());
        QCOMPARE(storedLayout()[0], QStringLiteral("tasks:0:medium"));
        QCOMPARE(storedLayout()[1], QStringLiteral("calendar:1:medium:hidden"));
        QVERIFY(vm.errorText().isEmpty() || vm.errorText() == QStringLiteral("Try again"));
    }

    // A reset (a team switch, a sign-out) while the layout loads: the dashboard that asks next is
    // given its own layout, not the forgotten load's silence.
    void resetWhileLoadingLoadsAgain()
    {
        // Read before the script is set, or this request would be the one held. The journal is
        // then cleared so that the count of two below covers the two loads alone.
        const QStringList stored = storedLayout();
        s.service->clearJournal();
        s.service->script(ordered_json{{"method", "GET"}, {"path", "/dashboard/config"}, {"passThrough", true}, {"held", true}});
        DashboardConfigViewModel vm;
        auto before = vm.load();
        // The reset must fall while the request is out, so the case waits until the service holds
        // it.
        QTRY_COMPARE_WITH_TIMEOUT(s.service->heldCount(), 1, 10000);
        vm.reset();
        auto after = vm.load();
        QTRY_COMPARE_WITH_TIMEOUT(s.requests(QStringLiteral("/dashboard/config")).size(), 2, 10000);
        s.service->releaseHeld();
        // The forgotten load is waited for too: it was started on vm, and its late answer must not
        // disturb the layout of the second.
        wait(std::move(before));
        wait(std::move(after));
        QVERIFY(vm.isLoaded());
        QVERIFY(!vm.loading());
        QCOMPARE(layoutText(vm.customizations()), stored);
    }

    // Every save sends the whole layout, so a change made while no layout could be read is
    // refused: saved, it would have replaced the stored order, sizes and hidden widgets with
    // the change alone. With the service back, the next change is made on the stored layout.
    void changeWithoutALayoutIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("add") << "add";
        QTest::newRow("reorder") << "reorder";
    }
    void changeWithoutALayoutIsRefused()
    {
        QFETCH(QString, change);
        const QStringList stored = storedLayout();
        DashboardConfigViewModel vm;
        auto act = [&]() {
            return change == QLatin1String("add") ? vm.add(QStringLiteral("conversations"))
                                                  : vm.reorderVisible({QStringLiteral("calendar"), QStringLiteral("tasks")});
        };
        // Two 503 answers: load() takes the first, and the change takes the second when it tries
        // to load the layout itself. The storedLayout() call after it then gets a real answer.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/dashboard/config"), 503,
                          ordered_json{{"message", "Layout offline"}}, 2);
        wait(vm.load());
        QVERIFY(!vm.isLoaded());
        QVERIFY(!wait(act()));
        QCOMPARE(vm.errorText(), QStringLiteral("Layout offline"));
        QVERIFY(patches().isEmpty());
        QCOMPARE(storedLayout(), stored);
        // The service answers again: the change loads the layout first and is made on it.
        QVERIFY(wait(act()));
        QVERIFY(vm.isLoaded());
        QCOMPARE(patches().size(), 1);
        // At least as many, not more: a reorder adds nothing, and conversations is in the seeded
        // layout already. A layout replaced by the change alone would hold one or two entries.
        QVERIFY(storedLayout().size() >= stored.size());
    }

    // The loaded flag has to go with the entries; left set, it would make the next load() skip its
    // request.
    void resetForgetsTheLayout()
    {
        DashboardConfigViewModel vm;
        wait(vm.load());
        vm.reset();
        QVERIFY(!vm.isLoaded());
        QVERIFY(vm.customizations().isEmpty());
    }

    void catalogue()
    {
        const auto entries = wait(DashboardConfigService().getWidgetCatalog());
        QVERIFY(entries.size() > 10);
        // Without the flag the case would pass when the entry is absent, as the checks inside the
        // loop would not run.
        bool found = false;
        for (const auto& e : entries)
            if (e.shapeId == QLatin1String("party_voter_concerns_inbox")) {
                found = true;
                QCOMPARE(e.group, CatalogGroup::watching);
                QCOMPARE(e.moduleId.value_or(QString()), QStringLiteral("party_voter_concerns_inbox"));
            }
        QVERIFY(found);
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/dashboard/widget-catalog"), 500,
                          ordered_json{{"message", "Catalogue offline"}});
        // Caught by hand because the exception's text is compared, with the status and the
        // service's message in it.
        try {
            wait(DashboardConfigService().getWidgetCatalog());
            QFAIL("no failure");
        } catch (const DashboardConfigException& e) {
            QCOMPARE(e.toString(), QStringLiteral("DashboardConfigException(500): Catalogue offline"));
        }
    }

    // An empty permission means that none is needed. In these rows the part before the first
    // underscore decides, whatever its case: calendar_upcoming and calendar_queue both need
    // calendar_view, and documents, without an underscore, counts as a whole.
    void permissions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("permission");
        QTest::newRow("tasks") << "tasks_overdue"
                               << "task_view";
        QTest::newRow("capitalised") << "Tasks_overdue"
                                     << "task_view";
        QTest::newRow("calendar") << "calendar_upcoming"
                                  << "calendar_view";
        QTest::newRow("calendar queue") << "calendar_queue"
                                        << "calendar_view";
        QTest::newRow("analytics") << "analytics_engagement"
                                   << "analytics_access";
        QTest::newRow("no underscore") << "documents"
                                       << "files_management";
        QTest::newRow("social activity") << "sm_activity_recent"
                                         << "";
        QTest::newRow("goals") << "goals_active"
                               << "";
        QTest::newRow("reviews") << "reviews_queue"
                                 << "";
        QTest::newRow("generic") << "retail_footfall"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void permissions()
    {
        QFETCH(QString, id);
        QFETCH(QString, permission);
        QCOMPARE(WidgetPermissionFilter::getRequiredPermission(id).value_or(QString()), permission);
    }

    void filter()
    {
        const QList<HomeWidget> all{widget(QStringLiteral("tasks_overdue")), widget(QStringLiteral("goals_active")),
                                    widget(QStringLiteral("analytics_engagement")), widget(QStringLiteral("Tasks_other"))};
        // Without a context nothing is hidden, and neither is it for an owner whose context has no
        // permissions set.
        QCOMPARE(WidgetPermissionFilter::filter(all, nullptr).size(), 4);
        HomeContextBridge owner;
        owner.hasOwnWorkspace = true;
        QCOMPARE(WidgetPermissionFilter::filter(all, &owner).size(), 4);
        HomeContextBridge member;
        member.isTeamMember = true;
        // Goals need no permission and analytics_access is granted. The false task_view drops
        // tasks_overdue and also Tasks_other, whose capital makes no difference, so two of four
        // stay, in their old order.
        member.permissions = std::make_shared<TeamMemberPermissions>(
            *TeamMemberPermissions::fromJson(ordered_json{{"analytics_access", true}, {"task_view", false}}));
        const auto kept = WidgetPermissionFilter::filter(all, &member);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].id, QStringLiteral("goals_active"));
        QCOMPARE(kept[1].id, QStringLiteral("analytics_engagement"));
    }

    void trackingHealthActions()
    {
        s.service->script(QStringLiteral("api"), QStringLiteral("PATCH"), QStringLiteral("/bios/input-streams/:id"), 200,
                          ordered_json::object());
        s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/bios/input-streams/:id/report-broken"),
                          200, ordered_json::object());
        // The id holds a blank, which has to be encoded in the URL: the journal keeps the decoded
        // path with "is 1" and the raw target with "is%201".
        wait(TrackingHealthApi::pause(QStringLiteral("is 1")));
        wait(TrackingHealthApi::reportBroken(QStringLiteral("is-2")));
        const auto paused = s.requests(QStringLiteral("/bios/input-streams/is 1"));
        QCOMPARE(paused.size(), 1);
        QCOMPARE(Json::qstr(paused[0]["target"]), QStringLiteral("/bios/input-streams/is%201"));
        QCOMPARE(paused[0]["body"].dump(), R"({"status":"PAUSED"})");
        const auto broken = s.requests(QStringLiteral("/bios/input-streams/is-2/report-broken"));
        QCOMPARE(broken.size(), 1);
        QCOMPARE(Json::qstr(broken[0]["method"]), QStringLiteral("POST"));
        // A failed report has to reach the caller as a DioException and not be swallowed.
        s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/bios/input-streams/:id/report-broken"),
                          500, ordered_json::object());
        QVERIFY_THROWS_EXCEPTION(DioException, wait(TrackingHealthApi::reportBroken(QStringLiteral("is-3"))));
    }
};

APP_TEST_CLASS(DashboardConfigTest)
#include "test_dashboard_config.moc"
