// The goals page's view model with its calls stood in for: who may delete and strategize, what a
// Strategize opens and where it leads, the delete's confirmation, the reload a changed goal
// brings, and reloads that overlap (the last one started is shown).
#include "core/route_table.h"
#include "pages/goals/goals_page_view_model.h"
#include "state/entity_refresh_bus.h"
#include "test_env.h"
#include "test_main.h"
#include "wait_for.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>

namespace {
Goal goal(const QString& id, const QString& name)
{
    return Goal::fromJson(ordered_json{{"id", Json::sstr(id)}, {"name", Json::sstr(name)}, {"status", "active"}});
}

PaginatedResponse<Goal> pageOf(QList<Goal> goals)
{
    PaginationMeta meta;
    meta.page = 1;
    meta.limit = 25;
    meta.total = int(goals.size());
    meta.totalPages = 1;
    return PaginatedResponse<Goal>(std::move(goals), meta);
}

Strategy running(const QString& id, const QString& goalId)
{
    Strategy s;
    s.id = id;
    s.name = QStringLiteral("Spring push");
    s.status = StrategyStatus::active;
    s.goalIds = {goalId};
    return s;
}
}  // namespace

class GoalsPageTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<GoalsPageViewModel> vm;
    QStringList granted;
    QList<QPair<QString, QString>> opened;  // context dump, origin
    bool openFails = false;
    int confirms = 0;
    std::optional<bool> confirmAnswer;
    QStringList deleted;
    int listCalls = 0;

    void makeModel()
    {
        vm = std::make_unique<GoalsPageViewModel>();
        vm->setPermissionForTesting([this](const QString& p) { return granted.contains(p); });
        vm->setListForTesting([this](PaginationParams) -> QCoro::Task<PaginatedResponse<Goal>> {
            ++listCalls;
            co_return pageOf({goal(QStringLiteral("g1"), QStringLiteral("Win big")),
                              goal(QStringLiteral("g2"), QStringLiteral("Grow: 5,000 & more"))});
        });
        vm->strategiesIndex()->setListForTesting([](QString status) -> QCoro::Task<QList<Strategy>> {
            co_return status == QLatin1String("ACTIVE") ? QList<Strategy>{running(QStringLiteral("s1"), QStringLiteral("g1"))}
                                                        : QList<Strategy>{};
        });
        vm->setOpenSessionForTesting([this](ordered_json context, QString origin) -> QCoro::Task<QString> {
            opened << qMakePair(Json::qstr(context.dump()), origin);
            if (openFails)
                throw std::runtime_error("no session");
            co_return QStringLiteral("c-9");
        });
        vm->setConfirmForTesting([this]() -> QCoro::Task<std::optional<bool>> {
            ++confirms;
            co_return confirmAnswer;
        });
        vm->setDeleteForTesting([this](QString id) -> QCoro::Task<bool> {
            deleted << id;
            co_return true;
        });
        vm->start();
        QVERIFY(QTest::qWaitFor([&] { return vm->rows().size() == 2; }, 5000));
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        granted = {QStringLiteral("goals_management"), QStringLiteral("strategies_management")};
        opened.clear();
        openFails = false;
        confirms = 0;
        confirmAnswer = true;
        deleted.clear();
        listCalls = 0;
    }
    void cleanup() { vm.reset(); }

    void rowsCarryTheirStrategies()
    {
        makeModel();
        const QVariantList rows = vm->rows();
        QCOMPARE(rows.at(0).toMap().value("hasStrategies").toBool(), true);
        QCOMPARE(rows.at(0).toMap().value("strategies").toList().at(0).toMap().value("statusLabel").toString(),
                 QStringLiteral("Running"));
        QCOMPARE(rows.at(1).toMap().value("hasStrategies").toBool(), false);
    }

    // Delete needs goals_management, Strategize and Restrategize strategies_management; without
    // them the actions are hidden and calling them does nothing.
    void rightsGateTheActions_data()
    {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<bool>("canDelete");
        QTest::addColumn<bool>("canStrategize");
        QTest::newRow("both") << QStringList{"goals_management", "strategies_management"} << true << true;
        QTest::newRow("goals only") << QStringList{"goals_management"} << true << false;
        QTest::newRow("strategies only") << QStringList{"strategies_management"} << false << true;
        QTest::newRow("view only") << QStringList{"goals_view", "strategies_view"} << false << false;
    }
    void rightsGateTheActions()
    {
        QFETCH(QStringList, permissions);
        QFETCH(bool, canDelete);
        QFETCH(bool, canStrategize);
        makeModel();
        granted = permissions;
        QCOMPARE(vm->canDelete(), canDelete);
        QCOMPARE(vm->canStrategize(), canStrategize);
        apptest::waitForOrThrow(vm->strategizeTask(QStringLiteral("g2")));
        apptest::waitForOrThrow(vm->deleteGoalTask(QStringLiteral("g2")));
        QCOMPARE(confirms, canDelete ? 1 : 0);
        QCOMPARE(deleted.size(), canDelete ? 1 : 0);
        QCOMPARE(opened.size(), canStrategize ? 1 : 0);
    }

    // A goal without strategies starts a new session, one with them a restrategize session; the
    // pushed location carries the first message as a query component.
    void strategizeOpensTheSession_data()
    {
        QTest::addColumn<QString>("goalId");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("firstMessage");
        QTest::newRow("no strategies") << "g2"
                                       << "new"
                                       << "/conversation/c-9?query=Help+me+build+a+strategy+for%3A+Grow%3A+5%2C000+%26+more."
                                       << "Help me build a strategy for: Grow: 5,000 & more.";
        QTest::newRow("with strategies") << "g1"
                                         << "restrategize"
                                         << "/conversation/c-9?query=I+want+to+restrategize+my+plan+for%3A+Win+big."
                                         << "I want to restrategize my plan for: Win big.";
    }
    void strategizeOpensTheSession()
    {
        QFETCH(QString, goalId);
        QFETCH(QString, origin);
        QFETCH(QString, location);
        QFETCH(QString, firstMessage);
        makeModel();
        QSignalSpy pushed(vm.get(), &GoalsPageViewModel::pushRoute);
        apptest::waitForOrThrow(vm->strategizeTask(goalId));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).first, QStringLiteral(R"({"goalId":"%1"})").arg(goalId));
        QCOMPARE(opened.at(0).second, origin);
        QCOMPARE(pushed.size(), 1);
        QCOMPARE(pushed.at(0).at(0).toString(), location);
        // The conversation page is built with the decoded prompt: blanks, not "+".
        RouteContext ctx;
        ctx.authenticated = true;
        ctx.homeRoute = [] { return QStringLiteral("/unified-home"); };
        ctx.checkRoutePermission = [](const QString&) { return std::optional<QString>(); };
        const ResolvedRoute route = resolveLocation(RouteTable::app(), location, {}, ctx);
        QVERIFY(!route.chain.empty());
        QCOMPARE(route.chain.back().pageId, QStringLiteral("ConversationDetailPage"));
        QCOMPARE(route.chain.back().inputs.value(QStringLiteral("query")).toString(), firstMessage);
    }

    void failedOpenStaysOnThePage()
    {
        makeModel();
        openFails = true;
        QSignalSpy pushed(vm.get(), &GoalsPageViewModel::pushRoute);
        apptest::waitForOrThrow(vm->strategizeTask(QStringLiteral("g2")));
        apptest::waitForOrThrow(vm->strategizeTask(QStringLiteral("g1")));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(pushed.size(), 0);
    }

    // A declined confirmation sends nothing; a delete done drops the goal's row where it is and
    // moves the goals counter for the other pages; this list is not read again (which would put
    // it back at its top), its strategies are.
    void deleteAsksFirst()
    {
        makeModel();
        confirmAnswer = false;
        apptest::waitForOrThrow(vm->deleteGoalTask(QStringLiteral("g2")));
        confirmAnswer = std::nullopt;  // dismissed
        apptest::waitForOrThrow(vm->deleteGoalTask(QStringLiteral("g2")));
        QCOMPARE(confirms, 2);
        QVERIFY(deleted.isEmpty());

        const int tick = EntityRefreshBus::instance().goals();
        const int callsBefore = listCalls;
        confirmAnswer = true;
        apptest::waitForOrThrow(vm->deleteGoalTask(QStringLiteral("g2")));
        QCOMPARE(deleted, QStringList{QStringLiteral("g2")});
        QCOMPARE(EntityRefreshBus::instance().goals(), tick + 1);
        QCOMPARE(vm->seenGoalsTick(), tick + 1);
        QVERIFY(vm->deletingId().isEmpty());
        for (const QVariant& row : vm->rows())
            QVERIFY(row.toMap().value(QStringLiteral("id")).toString() != QLatin1String("g2"));
        QCOMPARE(listCalls, callsBefore);
        // A goal changed elsewhere still reads the list again.
        EntityRefreshBus::instance().notifyGoalsChanged();
        QVERIFY(QTest::qWaitFor([&] { return listCalls > callsBefore; }, 5000));
    }

    // Two reloads in flight: the answer of the one started last is shown, whichever lands first.
    void overlappingReloadsShowTheLast()
    {
        makeModel();
        int call = 0;
        QList<int> answered;  // the reloads' answers, in the order they were handed back
        vm->setListForTesting([&call, &answered](PaginationParams) -> QCoro::Task<PaginatedResponse<Goal>> {
            const int mine = ++call;
            if (mine == 1)
                co_await QCoro::sleepFor(std::chrono::milliseconds(300));
            answered << mine;
            co_return pageOf({goal(QStringLiteral("g-%1").arg(mine), QStringLiteral("Answer %1").arg(mine))});
        });
        EntityRefreshBus::instance().notifyGoalsChanged();  // first reload (slow)
        QVERIFY(QTest::qWaitFor([&] { return call == 1; }, 10000));
        EntityRefreshBus::instance().notifyGoalsChanged();  // second reload (fast)
        QVERIFY(QTest::qWaitFor([&] { return call == 2; }, 10000));
        // The slow answer has been handed back too (the list takes it in on the same turn).
        QVERIFY(QTest::qWaitFor([&] { return answered.size() == 2; }, 10000));
        QCOMPARE(vm->rows().size(), 1);
        QCOMPARE(vm->rows().at(0).toMap().value("id").toString(), QStringLiteral("g-2"));
    }

    void snapshotSummary()
    {
        QList<Goal> goals{goal(QStringLiteral("a"), QStringLiteral("A")), goal(QStringLiteral("b"), QStringLiteral("B"))};
        goals[1].status = GoalStatus::offPace;
        goals << goal(QStringLiteral("c"), QStringLiteral("C"));
        QCOMPARE(GoalsPageViewModel::statusSummary(goals), QStringLiteral("2 Active, 1 Off pace"));
        QCOMPARE(GoalsPageViewModel::statusSummary({}), QString());
    }
};

APP_TEST_CLASS(GoalsPageTest)
#include "test_goals_page.moc"
