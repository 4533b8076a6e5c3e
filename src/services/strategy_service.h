#pragma once
// The REST client of the strategies: lists (all of one status, or paged), one strategy with its
// goals, subjects and playbooks expanded, the lifecycle transitions and delete. The client never
// creates or edits a strategy; they come out of setup conversations. Stateless.
#include "models/pagination/pagination_models.h"
#include "models/strategy/strategy.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class StrategyService {
public:
    // GET "/strategies?status=…&limit=500": every strategy of one status (all when blank).
    QCoro::Task<QList<Strategy>> listStrategies(QString status);
    QCoro::Task<PaginatedResponse<Strategy>> listStrategiesPaginated(std::optional<QString> goalId, PaginationParams params,
                                                                     std::optional<QString> status = std::nullopt);
    // None for a blank id (no request), an answer without an object "data", or a 404; every other
    // failure is thrown.
    QCoro::Task<std::optional<Strategy>> getStrategy(QString id);
    // True for any 2xx; a failure is logged and thrown on.
    QCoro::Task<bool> deleteStrategy(QString id);

    QCoro::Task<std::optional<Strategy>> activateStrategy(QString id)
    {
        return _transition(std::move(id), QStringLiteral("activate"));
    }
    QCoro::Task<std::optional<Strategy>> pauseStrategy(QString id) { return _transition(std::move(id), QStringLiteral("pause")); }
    QCoro::Task<std::optional<Strategy>> resumeStrategy(QString id)
    {
        return _transition(std::move(id), QStringLiteral("resume"));
    }
    QCoro::Task<std::optional<Strategy>> abandonStrategy(QString id)
    {
        return _transition(std::move(id), QStringLiteral("abandon"));
    }
    QCoro::Task<std::optional<Strategy>> markAchieved(QString id)
    {
        return _transition(std::move(id), QStringLiteral("mark-achieved"));
    }

    // The item list of a list answer (see listStrategies); throws for an "items" or "strategies"
    // member that is present and not a list.
    static QList<Strategy> itemsOf(const ordered_json& body);

    // The caller shows its own message for a failed transition: the client's toast stays away.
    bool quiet = false;

private:
    // POST "/strategies/<id>/<action>" without a body: the strategy as it now stands.
    QCoro::Task<std::optional<Strategy>> _transition(QString id, QString action);
};
