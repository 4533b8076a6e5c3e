#pragma once
// The REST client of the goals: list (paged), read, patch and delete. Goals are created only by
// approving a goal proposal in a conversation. Stateless: each page or card makes its own. The
// service announces nothing; callers that change goals bump the refresh bus themselves.
#include "models/goal/goal.h"
#include "models/pagination/pagination_models.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class GoalService {
public:
    // GET "/goals" with page and limit; any failure (a malformed goal included) is logged and
    // thrown on.
    QCoro::Task<PaginatedResponse<Goal>> listGoalsPaginated(PaginationParams params);
    // None for a blank id (no request), a body without an object "data", or any failure.
    QCoro::Task<std::optional<Goal>> getGoal(QString id);
    // PATCH with `fields` as they are; none for a body without an object "data"; a failed request
    // is logged and thrown on.
    // `quiet`: the caller tells a failure itself, so the client's failure toast stays away.
    QCoro::Task<std::optional<Goal>> updateGoal(QString id, ordered_json fields, bool quiet = false);
    // True for a success object ({"status": "success"} or {"success": true}) and for a 204 without
    // a body; false for anything else, failures included.
    QCoro::Task<bool> deleteGoal(QString id);
};
