#include "pages/goals/goals_page_view_model.h"

#include "core/app_router.h"
#include "models/json_variant.h"
#include "services/authoring_service.h"
#include "utils/label_counts.h"
#include "utils/url_path.h"
#include "services/goal_service.h"
#include "state/entity_refresh_bus.h"
#include "theme/dialog_service.h"
#include "core/context_utils.h"
#include "core/permission_utils.h"
#include "widgets/chat/screen_context_deeplink.h"

#include <stdexcept>

namespace {
QVariantMap strategyRow(const Strategy& s)
{
    return {{QStringLiteral("id"), s.id},
            {QStringLiteral("name"), s.name.isEmpty() ? QStringLiteral("(Untitled strategy)") : s.name},
            {QStringLiteral("statusLabel"), StrategyStatuses::label(s.status)},
            {QStringLiteral("statusTone"),
             s.status == StrategyStatus::pending ? QStringLiteral("neutral") : StrategyStatuses::tone(s.status)}};
}

// One page of goals for the list, the goals themselves riding along for the snapshot.
QCoro::Task<ListPage> fetchGoals(GoalsPageViewModel::ListGoals list, int page, int limit)
{
    auto task = list(PaginationParams(page, limit));
    const PaginatedResponse<Goal> result = co_await std::move(task);
    ListPage out;
    out.page = result.pagination.page;
    out.limit = result.pagination.limit;
    out.total = result.pagination.total;
    out.hasNext = result.pagination.hasNext;
    for (const auto& g : result.items) {
        const QString anchor = g.anchorSubjectName.value_or(QString()).trimmed();
        out.items << QVariantMap{{QStringLiteral("id"), g.id},
                                 {QStringLiteral("name"), g.name.isEmpty() ? QStringLiteral("(Untitled goal)") : g.name},
                                 {QStringLiteral("statusLabel"), GoalStatuses::label(g.status)},
                                 {QStringLiteral("statusTone"), GoalStatuses::tone(g.status)},
                                 {QStringLiteral("anchorLine"), anchor.isEmpty() ? QString() : QStringLiteral("On ") + anchor},
                                 {QStringLiteral("targetLine"), g.targetLabel() + QStringLiteral(" · ") + g.horizonLabel()},
                                 {QStringLiteral("record"), Json::qstr(g.toJson().dump())}};
    }
    co_return out;
}
}  // namespace

GoalsPageViewModel::GoalsPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _pages(new PaginatedListController(this)), _strategies(new GoalStrategiesIndex(this))
{
    _listGoals = [](PaginationParams params) -> QCoro::Task<PaginatedResponse<Goal>> {
        GoalService service;
        co_return co_await service.listGoalsPaginated(params);
    };
    _deleteGoal = [](QString id) -> QCoro::Task<bool> {
        GoalService service;
        co_return co_await service.deleteGoal(std::move(id));
    };
    _confirm = []() -> QCoro::Task<std::optional<bool>> {
        return showElegantConfirm(QStringLiteral("Delete this goal?"), QStringLiteral("Delete"),
                                  QStringLiteral("I'll remove it from your goals. Strategies that served it are untouched."));
    };
    _permission = [](const QString& permission) { return PermissionUtils::hasPermission(permission); };
    _openSession = RestrategizeFlow::defaultOpenSession();
    _pages->setPageSize(pageSize);
    _pages->setScrollThreshold(scrollThreshold);
    _pages->setFetcher([this](int page, int limit) { return fetchGoals(_listGoals, page, limit); });
    followList(_pages, QStringLiteral("I had trouble loading your goals"));
    connect(_pages, &PaginatedListController::itemsChanged, this, [this] {
        // Every loaded goal, kept for the snapshot.
        _goals.clear();
        for (const auto& item : _pages->rows()->rows())
            _goals << Goal::fromJson(Json::parse(item.toMap().value(QStringLiteral("record")).toString().toUtf8()));
        emit changed();
    });
    connect(_pages, &PaginatedListController::stateChanged, this, &GoalsPageViewModel::changed);
    const auto strategiesMoved = [this] {
        ++_strategiesRevision;
        emit changed();
    };
    connect(_strategies, &GoalStrategiesIndex::indexChanged, this, strategiesMoved);
    connect(_strategies, &AsyncViewModel::errorMessageChanged, this, strategiesMoved);
    connect(&EntityRefreshBus::instance(), &EntityRefreshBus::changed, this, &GoalsPageViewModel::_onBusChanged);
}

void GoalsPageViewModel::start()
{
    _started = true;
    _seenTick = EntityRefreshBus::instance().goals();
    emit changed();
    _strategies->reload();
    _pages->reload();
}

void GoalsPageViewModel::refresh() { _pages->reload(); }

void GoalsPageViewModel::_onBusChanged()
{
    const int tick = EntityRefreshBus::instance().goals();
    if (!_started || tick == _seenTick)
        return;
    _seenTick = tick;
    emit changed();
    // A new tick discards the loaded pages: the latest reload's answers alone are shown. This
    // page's own delete has dropped its row already: reading page 1 again would put the list
    // back at its top, away from where the reader was.
    if (!_placingOwnDelete)
        _pages->reload();
    _strategies->reload();
}

QVariantList GoalsPageViewModel::rows() const
{
    QVariantList out;
    for (const auto& item : _pages->rows()->rows())
        out << rowOf(item.toMap());
    return out;
}

QVariantMap GoalsPageViewModel::rowOf(const QVariantMap& goalRow, int /*revision*/) const
{
    // A refusal under its heading with the service's words; a failure in its own words.
    QString strategiesNote;
    if (!_strategies->known())
        strategiesNote = _strategies->refused() ? _strategies->refusalTitle() + QStringLiteral(": ") + _strategies->errorMessage()
                                                : _strategies->errorMessage();
    QVariantMap row = goalRow;
    row.remove(QStringLiteral("record"));
    QVariantList strategies;
    for (const auto& s : _strategies->strategiesFor(row.value(QStringLiteral("id")).toString()))
        strategies << strategyRow(s);
    row.insert(QStringLiteral("strategies"), strategies);
    row.insert(QStringLiteral("hasStrategies"), !strategies.isEmpty());
    row.insert(QStringLiteral("strategiesNote"), strategiesNote);
    return row;
}

std::optional<Goal> GoalsPageViewModel::_goal(const QString& id) const
{
    for (const auto& g : _goals)
        if (g.id == id)
            return g;
    return std::nullopt;
}

void GoalsPageViewModel::openStrategies() { emit pushRoute(QStringLiteral("/strategies")); }

void GoalsPageViewModel::openStrategy(const QString& strategyId)
{
    emit pushRoute(UrlPath::join({QStringLiteral("strategies"), strategyId}));
}

QCoro::Task<void> GoalsPageViewModel::strategizeTask(QString goalId)
{
    if (!canStrategize())
        co_return;
    const auto goal = _goal(goalId);
    if (!goal)
        co_return;
    const Alive alive = lifetime();
    if (!_strategies->strategiesFor(goalId).isEmpty()) {
        auto task = RestrategizeFlow::showRestrategizeDialog(alive, goalId, std::nullopt, goal->name, _openSession);
        const auto location = co_await std::move(task);
        if (alive && location)
            emit pushRoute(*location);
        co_return;
    }
    QString conversationId;
    try {
        auto task = _openSession(ordered_json{{"goalId", Json::sstr(goalId)}}, QStringLiteral("new"));
        conversationId = co_await std::move(task);
    } catch (const std::exception&) {
        ContextUtils::safeShowSnackBar(alive, strategizeFailure);
        co_return;
    }
    if (!alive)
        co_return;
    emit pushRoute(AuthoringService::conversationLocation(conversationId, AuthoringService::strategizePrompt(goal->name)));
}

QCoro::Task<void> GoalsPageViewModel::deleteGoalTask(QString goalId)
{
    if (!canDelete() || busy())
        co_return;
    const Alive alive = lifetime();
    auto ask = _confirm();
    const std::optional<bool> answer = co_await std::move(ask);
    if (!alive || answer != true || busy())
        co_return;
    _deletingId = goalId;
    emit changed();
    Outcome outcome;
    outcome.successTitle = QStringLiteral("Deleted");
    outcome.failTitle = QStringLiteral("Could not delete this goal");
    auto task = act(
        [del = _deleteGoal, goalId]() -> QCoro::Task<void> {
            auto call = del(goalId);
            if (!co_await std::move(call))
                throw std::runtime_error("the goal was not deleted");
        },
        outcome,
        [this, goalId] {
            // The deleted goal's row goes at once, where the reader is.
            _pages->rows()->remove(goalId);
            _placingOwnDelete = true;
            EntityRefreshBus::instance().notifyGoalsChanged();
            _placingOwnDelete = false;
        });
    co_await std::move(task);
    if (!alive)
        co_return;
    _deletingId.clear();
    emit changed();
}

void GoalsPageViewModel::addGoal()
{
    ScreenContextDeeplinkButton::summon(_router, [this](ScreenIntent intent, std::optional<QString> target) {
        return std::optional<ScreenSnapshot>(snapshot(intent, std::move(target)));
    });
}

QString GoalsPageViewModel::statusSummary(const QList<Goal>& goals)
{
    QStringList labels;
    for (const auto& g : goals)
        labels << GoalStatuses::label(g.status);
    return labelCounts(labels);
}

ScreenSnapshot GoalsPageViewModel::snapshot(std::optional<ScreenIntent> intent, std::optional<QString> targetEntityId) const
{
    ScreenSnapshot s;
    s.source = QStringLiteral("goals.list");
    s.capturedAt = ScreenSnapshot::capturedNow();
    s.intent = intent;
    s.targetEntityId = std::move(targetEntityId);
    ScreenSnapshotModule m;
    m.title = QStringLiteral("Goals");
    if (_goals.isEmpty()) {
        m.moduleId = QStringLiteral("goals.empty");
        m.summary = QStringLiteral("No goals declared yet.");
    } else {
        m.moduleId = QStringLiteral("goals.list");
        m.itemCount = _goals.size();
        m.summary = statusSummary(_goals);
        ordered_json list = ordered_json::array();
        for (const auto& g : _goals) {
            ordered_json item{
                {"id", Json::sstr(g.id)}, {"name", Json::sstr(g.name)}, {"status", Json::sstr(GoalStatuses::wire(g.status))}};
            item["anchorSubjectName"] = g.anchorSubjectName ? ordered_json(Json::sstr(*g.anchorSubjectName))
                                                            : ordered_json(nullptr);
            list.push_back(item);
        }
        m.envelope = ordered_json{{"goals", list}};
    }
    s.modules << m;
    return s;
}

QVariantMap GoalsPageViewModel::buildScreenSnapshot() const { return Json::toVariant(snapshot().toJson()).toMap(); }
