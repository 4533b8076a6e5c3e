/*
 * Builds a map from goal id to the active and paused strategies that serve it. reloadTask()
 * fetches both lists through the replaceable _list function, then index() regroups them and
 * indexChanged tells the readers.
 */
#include "pages/goals/goal_strategies_index.h"

#include "services/strategy_service.h"

namespace {
struct Lists {
    QList<Strategy> active;
    QList<Strategy> paused;
};

QCoro::Task<Lists> fetchBoth(GoalStrategiesIndex::ListByStatus list)
{
    // Both requests are on the wire before either answer is awaited.
    auto active = list(StrategyStatuses::wire(StrategyStatus::active));
    auto paused = list(StrategyStatuses::wire(StrategyStatus::paused));
    Lists out;
    // If either wait throws, the return is not reached, so no half result is indexed.
    out.active = co_await std::move(active);
    out.paused = co_await std::move(paused);
    co_return out;
}
}  // namespace

GoalStrategiesIndex::GoalStrategiesIndex(QObject* parent) : AsyncViewModel(parent)
{
    _list = [](QString status) -> QCoro::Task<QList<Strategy>> {
        // The service lives in the coroutine's frame and so outlasts the request.
        StrategyService service;
        co_return co_await service.listStrategies(std::move(status));
    };
}

GoalStrategiesIndex::Map GoalStrategiesIndex::index(const QList<Strategy>& active, const QList<Strategy>& paused)
{
    Map map;
    // Active strategies come first under each goal. One with goals g1 and g2 is listed under both;
    // one without goals appears nowhere.
    for (const auto* list : {&active, &paused})
        for (const auto& s : *list)
            for (const auto& goalId : s.goalIds)
                if (!goalId.isEmpty())
                    map[goalId] << s;
    return map;
}

QCoro::Task<void> GoalStrategiesIndex::reloadTask()
{
    auto task = load([list = _list] { return fetchBoth(list); },
                     [this](Lists lists) {
                         _byGoal = index(lists.active, lists.paused);
                         emit indexChanged();
                     },
                     // Never "no strategies" for a read that failed or was refused.
                     LoadFailure::orRefusal(QStringLiteral("Failed to load strategies")));
    co_await std::move(task);
}
