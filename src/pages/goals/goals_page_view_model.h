#pragma once
// "/goals": the operator's goals 25 a page, each with the running and paused strategies serving
// it; Strategize / Restrategize per goal, delete with a confirmation, and "Add a goal", which
// opens a new conversation carrying what the page shows. The list starts again from page 1
// whenever the goals counter of the refresh bus moves (a delete here, a goal changed in a
// conversation). Delete needs "goals_management", the strategy actions "strategies_management".
#include "core/app_router.h"
#include "core/qml_properties.h"
#include "models/goal/goal.h"
#include "models/pagination/pagination_models.h"
#include "models/screen_snapshot.h"
#include "pages/goals/goal_strategies_index.h"
#include "pages/strategies/restrategize_flow.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class GoalsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    COMPUTED_PROPERTY(QVariantList, rows, changed)
    READ_PROPERTY(bool, canDelete, changed, _permission(QStringLiteral("goals_management")))
    READ_PROPERTY(bool, canStrategize, changed, _permission(QStringLiteral("strategies_management")))
    READ_PROPERTY(QString, deletingId, changed, _deletingId)
    // The read of the strategies failed (true) and may be tried again (`retryStrategies`); a
    // refused one is not. Each row's "strategiesNote" then says it instead of "no strategies".
    READ_PROPERTY(bool, canRetryStrategies, changed, !_strategies->known() && !_strategies->refused())
    READ_PROPERTY(int, seenGoalsTick, changed, _seenTick)
    // Moves whenever the strategies shown under the goals change: a card reads its row again.
    READ_PROPERTY(int, strategiesRevision, changed, _strategiesRevision)
    VALUE_PROPERTY(AppRouter*, router, setRouter, changed, _router)
public:
    static constexpr int pageSize = 25;
    static constexpr double scrollThreshold = 0.85;
    static inline const QString strategizeFailure = QStringLiteral(
        "Couldn't start a Strategize session — try again in a moment.");

    explicit GoalsPageViewModel(QObject* parent = nullptr);

    using ListGoals = std::function<QCoro::Task<PaginatedResponse<Goal>>(PaginationParams params)>;
    using DeleteGoal = std::function<QCoro::Task<bool>(QString id)>;
    using Confirm = std::function<QCoro::Task<std::optional<bool>>()>;
    using Permission = std::function<bool(const QString& permission)>;
    void setListForTesting(ListGoals list) { _listGoals = std::move(list); }
    void setDeleteForTesting(DeleteGoal del) { _deleteGoal = std::move(del); }
    void setConfirmForTesting(Confirm confirm) { _confirm = std::move(confirm); }
    void setPermissionForTesting(Permission permission) { _permission = std::move(permission); }
    void setOpenSessionForTesting(RestrategizeFlow::OpenSession open) { _openSession = std::move(open); }
    GoalStrategiesIndex* strategiesIndex() const { return _strategies; }

    // Every goal loaded so far, all pages.
    const QList<Goal>& goals() const { return _goals; }

    Q_INVOKABLE void start();
    // The error view's retry and pull to refresh: page 1 again.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retryStrategies() { _strategies->reload(); }
    Q_INVOKABLE void onScroll(double position, double maxExtent) { _pages->onScroll(position, maxExtent); }
    Q_INVOKABLE void openStrategies();
    Q_INVOKABLE void openStrategy(const QString& strategyId);
    // Strategize for a goal without strategies, Restrategize for one with them.
    Q_INVOKABLE void strategize(const QString& goalId) { strategizeTask(goalId); }
    Q_INVOKABLE void deleteGoal(const QString& goalId) { deleteGoalTask(goalId); }
    Q_INVOKABLE void addGoal();
    // A row of `list.rows` as its card shows it: the goal with the strategies serving it. A card
    // passes `strategiesRevision` so that its binding reads the row again when they change.
    Q_INVOKABLE QVariantMap rowOf(const QVariantMap& row, int revision = 0) const;
    // The page's snapshot for the screen context (the shell asks without arguments).
    Q_INVOKABLE QVariantMap buildScreenSnapshot() const;
    ScreenSnapshot snapshot(std::optional<ScreenIntent> intent = std::nullopt,
                            std::optional<QString> targetEntityId = std::nullopt) const;

    QCoro::Task<void> strategizeTask(QString goalId);
    QCoro::Task<void> deleteGoalTask(QString goalId);

    // Status counts in order of first appearance: "2 Active, 1 Off pace".
    static QString statusSummary(const QList<Goal>& goals);

signals:
    void changed();
    void pushRoute(const QString& location);

private:
    void _onBusChanged();
    std::optional<Goal> _goal(const QString& id) const;

    ListGoals _listGoals;
    DeleteGoal _deleteGoal;
    Confirm _confirm;
    Permission _permission;
    RestrategizeFlow::OpenSession _openSession;
    PaginatedListController* _pages;
    GoalStrategiesIndex* _strategies;
    QList<Goal> _goals;
    AppRouter* _router = nullptr;
    QString _deletingId;
    int _seenTick = 0;
    int _strategiesRevision = 0;
    bool _placingOwnDelete = false;  // this page's delete moves the goals tick: it drops its row itself
    bool _started = false;
};
