// The goal and strategy REST clients against the local service: what each call asks for, how the
// answers read (a 204 delete is done), and the service's own rules: the lifecycle's 409, the
// flags a member acting for a leader needs, a bad body's 400.
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "services/goal_service.h"
#include "services/strategy_service.h"
#include "test_env.h"
#include "quick_service_hooks.h"
#include "api_as.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"
#include "utils/app_clock.h"

namespace {
// Task<T>&& is a plain rvalue reference here, so only a fresh or moved task binds to it. Errors of
// the call come out as exceptions at the call site, which the refused transitions below rely on.
template <typename T>
T waitCall(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}
}  // namespace

namespace {
// A member of the owner's team with neither the goals' nor the strategies' view.
const char* const kNoGoalsMember = "usr-mendara-no-goals";
}  // namespace

// One local service is shared by all the tests, while QtTest calls init() before each data row.
// The tests depend on that: goal-m-1 is deleted by one and expected by the next, and the journal
// checks expect only the requests of their own row.
class GoalServicesTest : public QObject {
    Q_OBJECT
    SignedInService fx;

private slots:
    void initTestCase() { fx.startForSuite(); }
    void cleanupTestCase() { fx.stop(); }
    void init() { fx.signInAfresh(); }

    // The delete's answer as the goals page reads it.
    void deleteGoal_data()
    {
        QTest::addColumn<int>("status");  // 0: the service's own answer
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("done");
        QTest::newRow("service's own") << 0 << "" << true;
        // The service's own delete answers 200, as the manager's row in flagsOfDelegatedCalls
        // shows, so a 204 has to be scripted.
        QTest::newRow("204 without a body") << 204 << "" << true;
        QTest::newRow("200 success flag") << 200 << R"({"success":true})" << true;
        // A 200 alone is not success: a body that reports an error, or one that is not an object,
        // reads as not done.
        QTest::newRow("200 status error") << 200 << R"({"status":"error"})" << false;
        QTest::newRow("200 not an object") << 200 << R"([1])" << false;
        QTest::newRow("404") << 404 << R"({"message":"gone"})" << false;
    }
    void deleteGoal()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, done);
        // With status 0 nothing is scripted and the request works on the seeded records; otherwise
        // the scripted answer takes the place of the service's.
        if (status) {
            ordered_json entry{{"role", "api"}, {"method", "DELETE"}, {"path", "/goals/:id"}, {"status", status}};
            // Empty text is not valid JSON and parse would throw on it, so an empty body is
            // scripted as plain text.
            if (body.isEmpty())
                entry["text"] = "";
            else
                entry["body"] = ordered_json::parse(body.toStdString());
            fx.service->script(entry);
        }
        // The temporary GoalService lives until the end of the full expression, and waitCall
        // finishes within it, so the client outlasts its own task. Storing the task first and
        // waiting in a later statement would destroy the client too early.
        QCOMPARE(waitCall(GoalService().deleteGoal(QStringLiteral("goal-m-2"))), done);
        // One request even in the failed rows: a refused delete is not repeated.
        QCOMPARE(fx.service->requests("DELETE", "/goals/goal-m-2").size(), 1);
        // Only the service's own answer can remove the record, so only that row looks for it in
        // the store.
        if (!status) {
            for (const auto& g : fx.service->records(QStringLiteral("goals"), QStringLiteral("mendara")))
                QVERIFY(Json::string(g, "id") != QStringLiteral("goal-m-2"));
        }
    }

    // A goal that goes leaves the strategies that served it: read again through the strategies'
    // client, they name the goals left and no other; the other account's stay as they were.
    void deletedGoalLeavesItsStrategies()
    {
        // Taken before the delete, so that the last comparison covers whole records and not only
        // their goal ids.
        const ordered_json theirs = fx.service->records(QStringLiteral("strategies"), QStringLiteral("quorvel"));
        QVERIFY(waitCall(GoalService().deleteGoal(QStringLiteral("goal-m-1"))));
        // strat-m-2 served two goals and keeps goal-m-2. Strategies left with no goal must still
        // be found, with an empty list.
        const QList<QPair<QString, QStringList>> expected{
            {"strat-m-1", {}}, {"strat-m-2", {"goal-m-2"}}, {"strat-m-3", {}}, {"strat-m-4", {"goal-m-3"}}};
        for (const auto& [id, goals] : expected) {
            const auto strategy = waitCall(StrategyService().getStrategy(id));
            QVERIFY2(strategy, qPrintable(id));
            QCOMPARE(strategy->goalIds, goals);
        }
        QCOMPARE(fx.service->records(QStringLiteral("strategies"), QStringLiteral("quorvel")), theirs);
    }

    // A change of a goal holds to what a goal is, through the goals' client as the walker sends
    // it: what it refuses leaves the goal as it was.
    void goalChangesAreChecked_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a category of the list") << R"({"category":"VIGILANCE"})" << true;
        QTest::newRow("its words and figures")
            << R"({"name":"Grow to 6,000","metricUnit":"readers","targetValue":6000.5,"horizonEnd":"2027-06-30",)"
               R"("metricDirection":"lower_is_better","targetKind":"qualitative","horizonKind":"ongoing","status":"active"})"
            << true;
        QTest::newRow("an unknown category") << R"({"category":"growth-ish"})" << false;
        QTest::newRow("a category as a number") << R"({"category":3})" << false;
        QTest::newRow("an unknown direction") << R"({"metricDirection":"sideways"})" << false;
        QTest::newRow("an unknown target kind") << R"({"targetKind":"vague"})" << false;
        QTest::newRow("an unknown horizon") << R"({"horizonKind":"someday"})" << false;
        QTest::newRow("a target as text") << R"({"targetValue":"5000"})" << false;
        // The text has the form of a date, but February has no 30th day, so checking the pattern
        // alone would let it through.
        QTest::newRow("a horizon of no day") << R"({"horizonEnd":"2027-02-30"})" << false;
        QTest::newRow("a name of spaces") << R"({"name":"   "})" << false;
        QTest::newRow("a name cleared") << R"({"name":null})" << false;
        QTest::newRow("a new id") << R"({"id":"goal-m-99"})" << false;
        QTest::newRow("its history") << R"({"createdAt":"2020-01-01T00:00:00.000Z"})" << false;
        // Refused whole: the category beside the unknown field must not be stored either.
        QTest::newRow("a field goals do not have") << R"({"category":"GROWTH","strategyIds":["strat-m-1"]})" << false;
    }
    void goalChangesAreChecked()
    {
        QFETCH(QString, body);
        QFETCH(bool, taken);
        // Reads the record from the service's store and not through the client, so that fields the
        // Goal model does not write, such as category, are compared too. A goal that is not found
        // gives null.
        const auto before = [&] {
            for (const auto& g : fx.service->records(QStringLiteral("goals"), QStringLiteral("mendara")))
                if (Json::string(g, "id") == QStringLiteral("goal-m-1"))
                    return g;
            return ordered_json();
        };
        const ordered_json was = before();
        // Without this, a goal absent both before and after would compare equal, null to null.
        QVERIFY(!was.is_null());
        const ordered_json fields = ordered_json::parse(body.toStdString());
        // The client may refuse by throwing or by returning nothing; both leave done false.
        bool done = false;
        try {
            done = waitCall(GoalService().updateGoal(QStringLiteral("goal-m-1"), fields)).has_value();
        } catch (const std::exception&) {
        }
        QCOMPARE(done, taken);
        if (!taken) {
            QCOMPARE(before(), was);
            // The client's result does not show the status, so the same change is sent again
            // directly to check for a 400 with a message. The unchanged record is compared before
            // that.
            const auto answer = apptest::apiAsOwner(*fx.service, "PATCH", "/goals/goal-m-1", fields);
            QCOMPARE(answer.status, 400);
            QVERIFY(!Json::string(answer.json, "message").isEmpty());
            return;
        }
        // Values must be stored as sent: 6000.5 stays 6000.5 and the date stays the same text.
        // Only the sent keys are compared, so the service may update others along with them.
        const ordered_json now = before();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            QCOMPARE(now[it.key()], it.value());
    }

    void idsEnterPathsEscaped()
    {
        // Unescaped, the slash would start another path segment and the question mark a query, so
        // the request would ask for something else. As %2F and %3F they stay inside one segment;
        // no goal has that id, and the result is empty.
        QVERIFY(!waitCall(GoalService().getGoal(QStringLiteral("a/b?c"))));
        QVERIFY(!waitCall(StrategyService().getStrategy(QStringLiteral("x/y"))));
        QStringList targets;
        for (const auto& e : fx.service->journal())
            targets << Json::string(e, "target");
        // The whole journal is compared, so this also shows that each call sent a single request.
        QCOMPARE(targets, QStringList({"/goals/a%2Fb%3Fc", "/strategies/x%2Fy?expand=goals%2Csubjects%2Cplaybooks"}));
        // Blank ids ask nothing.
        fx.service->clearJournal();
        QVERIFY(!waitCall(GoalService().getGoal(QStringLiteral("  "))));
        QVERIFY(!waitCall(StrategyService().getStrategy(QStringLiteral("   "))));
        // The empty results alone would not prove it, since an unknown id gives one too; the empty
        // journal does.
        QCOMPARE(fx.service->journal().size(), size_t(0));
    }

    void listsByStatusAndGoal()
    {
        const QList<Strategy> active = waitCall(StrategyService().listStrategies(QStringLiteral("ACTIVE")));
        // On an empty list the loop below would pass without checking anything.
        QVERIFY(!active.isEmpty());
        for (const auto& s : active)
            QCOMPARE(s.status, StrategyStatus::active);
        const auto asked = fx.service->requests("GET", "/strategies");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(Json::string(asked.at(0), "target"), QStringLiteral("/strategies?status=ACTIVE&limit=500"));

        // Cleared so that at(0) below is the paginated request and not the earlier list.
        fx.service->clearJournal();
        const auto page = waitCall(StrategyService().listStrategiesPaginated(QStringLiteral("goal-m-1"), PaginationParams(1, 25),
                                                                             QStringLiteral("PENDING")));
        QCOMPARE(Json::string(fx.service->requests("GET", "/strategies").at(0), "target"),
                 QStringLiteral("/strategies?page=1&limit=25&status=PENDING&goalId=goal-m-1"));
        QStringList ids;
        for (const auto& s : page.items)
            ids << s.id;
        QCOMPARE(ids, QStringList{QStringLiteral("strat-m-3")});

        // The seed's newest drafts are setup placeholders that fill the first page (one padded
        // with blanks, which the page still hides).
        const auto first = waitCall(
            StrategyService().listStrategiesPaginated(std::nullopt, PaginationParams(1, 25), std::nullopt));
        QCOMPARE(first.items.size(), 25);
        QVERIFY(first.pagination.hasNext);
        for (const auto& s : first.items) {
            QCOMPARE(s.status, StrategyStatus::pending);
            QCOMPARE(s.name.trimmed(), QStringLiteral("(draft — Setup Session)"));
        }
    }

    void readsExpanded()
    {
        const auto s = waitCall(StrategyService().getStrategy(QStringLiteral("strat-m-2")));
        QVERIFY(s);
        // goals can be unset, so it is checked before being dereferenced. It holds the goals
        // themselves, where goalIds holds only their ids.
        QVERIFY(s->goals);
        QCOMPARE(s->goals->size(), 2);
        QCOMPARE(s->goals->at(0).name, QStringLiteral("Grow the newsletter to 5,000 readers"));
    }

    // The service decides a transition from the status it holds; the client takes the answer.
    void transitions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("action");
        // An int column rather than the enum, so that -1 can mark a refusal beside the real
        // statuses.
        QTest::addColumn<int>("status");  // -1: refused
        QTest::newRow("activate a draft") << "strat-m-3"
                                          << "activate" << int(StrategyStatus::active);
        QTest::newRow("pause running") << "strat-m-1"
                                       << "pause" << int(StrategyStatus::paused);
        QTest::newRow("resume paused") << "strat-m-2"
                                       << "resume" << int(StrategyStatus::active);
        // This row needs strat-m-2 to be paused again, although the row before it resumes the same
        // strategy.
        QTest::newRow("achieve paused") << "strat-m-2"
                                        << "mark-achieved" << int(StrategyStatus::achieved);
        QTest::newRow("abandon running") << "strat-m-1"
                                         << "abandon" << int(StrategyStatus::abandoned);
        QTest::newRow("activate running") << "strat-m-1"
                                          << "activate" << -1;
        QTest::newRow("pause stopped") << "strat-m-5"
                                       << "pause" << -1;
    }
    void transitions()
    {
        QFETCH(QString, id);
        QFETCH(QString, action);
        QFETCH(int, status);
        // Declared outside the lambda because run() returns a task that may still be running; a
        // client made inside the lambda would be destroyed at the return.
        StrategyService strategies;
        auto run = [&]() -> QCoro::Task<std::optional<Strategy>> {
            if (action == QLatin1String("activate"))
                return strategies.activateStrategy(id);
            if (action == QLatin1String("pause"))
                return strategies.pauseStrategy(id);
            if (action == QLatin1String("resume"))
                return strategies.resumeStrategy(id);
            if (action == QLatin1String("abandon"))
                return strategies.abandonStrategy(id);
            return strategies.markAchieved(id);
        };
        if (status < 0) {
            QVERIFY_THROWS_EXCEPTION(std::exception, waitCall(run()));
            return;
        }
        const auto out = waitCall(run());
        QVERIFY(out);
        QCOMPARE(int(out->status), status);
        // The action is the last path segment as well as the choice of method, so markAchieved
        // must post to /strategies/strat-m-2/mark-achieved.
        QCOMPARE(fx.service->requests("POST", "/strategies/" + id + '/' + action).size(), 1);
    }

    void deletesStrategy()
    {
        QVERIFY(waitCall(StrategyService().deleteStrategy(QStringLiteral("strat-m-5"))));
        // A strategy that is gone reads as an empty optional; an exception here would fail the
        // test.
        QVERIFY(!waitCall(StrategyService().getStrategy(QStringLiteral("strat-m-5"))));
    }

    // A member acting for the owner: reads need the view flag, changes the management flag.
    void flagsOfDelegatedCalls_data()
    {
        QTest::addColumn<QString>("member");
        // The rows spell out QByteArray because a bare literal is stored as QString, which does
        // not match this column and would trip an assertion.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("viewer reads goals") << "usr-mendara-multi" << QByteArray("GET") << "/goals" << 200;
        // goal-m-6 is the target for viewer and manager alike, so the difference between 403 and
        // 200 comes from who is asking.
        QTest::newRow("viewer deletes a goal") << "usr-mendara-multi" << QByteArray("DELETE") << "/goals/goal-m-6" << 403;
        QTest::newRow("viewer edits a goal") << "usr-mendara-multi" << QByteArray("PATCH") << "/goals/goal-m-6" << 403;
        QTest::newRow("manager deletes a goal") << "usr-mendara-staff" << QByteArray("DELETE") << "/goals/goal-m-6" << 200;
        // The strategies page opens under the goals' guard: their view reads the strategies too.
        QTest::newRow("strategies under the goals' view") << "usr-mendara-staff" << QByteArray("GET") << "/strategies" << 200;
        QTest::newRow("a strategy under the goals' view")
            << "usr-mendara-staff" << QByteArray("GET") << "/strategies/strat-m-1" << 200;
        QTest::newRow("neither view") << QString::fromLatin1(kNoGoalsMember) << QByteArray("GET") << "/strategies" << 403;
        QTest::newRow("no strategy management")
            << "usr-mendara-staff" << QByteArray("POST") << "/strategies/strat-m-1/pause" << 403;
        QTest::newRow("no session commit") << "usr-mendara-staff" << QByteArray("POST") << "/setup/sessions/conv-x/commit" << 403;
    }
    void flagsOfDelegatedCalls()
    {
        QFETCH(QString, member);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        // The membership is written here with only ai_chat set, so that the 403 comes from the
        // flags and not from there being no membership. The test route for records takes it as an
        // array of one, and 201 confirms that it was stored before the real call is made.
        if (member == QLatin1String(kNoGoalsMember)) {
            const ordered_json record{{"id", "tm-no-goals"},
                                      {"leaderId", "usr-mendara-owner"},
                                      {"memberUserId", kNoGoalsMember},
                                      {"role", "MEMBER"},
                                      {"status", "ACTIVE"},
                                      {"permissions", {{"ai_chat", true}}},
                                      {"_brand", "mendara"}};
            QCOMPARE(
                fx.service
                    ->request(MicroserviceHost::api, "POST", "/__test/records/team_memberships", ordered_json::array({record}))
                    .status,
                201);
        }
        // GET and DELETE go without a body; the other methods send {}, so no field value can be
        // the reason for a refusal.
        const ordered_json body = method == "GET" || method == "DELETE" ? ordered_json(nullptr) : ordered_json::object();
        QCOMPARE(apptest::apiAsOwnersTeamMember(*fx.service, member, method, path, body).status, status);
    }

    // A strategy set up on a goal serves it only when the goal is the account's own: another
    // account's goal id, or an id of no goal, leaves the committed strategy without a goal.
    void setupServesOwnGoalsOnly_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("goalId");
        QTest::addColumn<QStringList>("served");
        QTest::newRow("own goal") << "usr-mendara-owner"
                                  << "goal-m-1" << QStringList{"goal-m-1"};
        // goal-m-1 exists and has the same brand but belongs to another account, so this row turns
        // on ownership alone; goal-q-1 below crosses the brand as well.
        QTest::newRow("another account's goal") << "usr-mendara-leader2"
                                                << "goal-m-1" << QStringList{};
        QTest::newRow("the other brand's goal") << "usr-mendara-owner"
                                                << "goal-q-1" << QStringList{};
        QTest::newRow("no such goal") << "usr-mendara-owner"
                                      << "goal-none" << QStringList{};
    }
    void setupServesOwnGoalsOnly()
    {
        QFETCH(QString, account);
        QFETCH(QString, goalId);
        const QString token = fx.service->issueToken(account, QStringLiteral("mendara"));
        // The same token and brand header go with all three requests, so one account opens the
        // session, commits it and reads the strategy.
        const QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}};
        const auto opened = fx.service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/setup/sessions"),
            ordered_json{{"kind", "strategy"}, {"originHint", "new"}, {"context", {{"goalId", goalId.toStdString()}}}}, headers);
        // An unusable goal is no error: opening and committing still give 201, and only the
        // goalIds read at the end show that it was dropped.
        QCOMPARE(opened.status, 201);
        const QString conversationId = Json::string(opened.json.value("data", ordered_json()), "conversationId");
        const auto committed = fx.service->request(MicroserviceHost::api, "POST",
                                                   QStringLiteral("/setup/sessions/%1/commit").arg(conversationId),
                                                   ordered_json{{"name", "Set up on a goal"}}, headers);
        QCOMPARE(committed.status, 201);
        const QString strategyId = Json::string(committed.json.value("data", ordered_json()), "strategyId");
        const auto strategy = fx.service->request(MicroserviceHost::api, "GET", QStringLiteral("/strategies/") + strategyId,
                                                  nullptr, headers);
        QCOMPARE(strategy.status, 200);
        QStringList served;
        for (const auto& g : strategy.json.value("data", ordered_json()).value("goalIds", ordered_json::array()))
            served << QString::fromStdString(g.get<std::string>());
        // QTEST compares with the current row's column by name, so served needs no QFETCH and the
        // local list can carry the same name.
        QTEST(served, "served");
    }

    void badBodies_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("goal name not text") << QByteArray("PATCH") << "/goals/goal-m-1"
                                            << R"({"name":5})";
        QTest::newRow("goal status unknown") << QByteArray("PATCH") << "/goals/goal-m-1"
                                             << R"({"status":"sideways"})";
        QTest::newRow("commit name not text") << QByteArray("POST") << "/setup/sessions/conv-x/commit"
                                              << R"({"name":[1]})";
    }
    void badBodies()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        // The owner needs no delegated flags, so a refusal here is due to the body, and the direct
        // call shows the status itself.
        QCOMPARE(apptest::apiAsOwner(*fx.service, method, path, ordered_json::parse(body.toStdString())).status, 400);
    }
};

APP_TEST_CLASS(GoalServicesTest)
#include "test_goal_services.moc"
