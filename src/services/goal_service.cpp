#include "services/goal_service.h"

#include "services/answer_status.h"
#include "services/dio_client.h"
#include "utils/debug_print.h"

namespace {
QString goalPath(const QString& id) { return DioClient::path({QStringLiteral("goals"), id}); }

std::optional<Goal> goalOf(const ordered_json& body)
{
    const auto* data = Json::field(body, "data");
    if (!body.is_object() || !data || !data->is_object())
        return std::nullopt;
    return Goal::fromJson(*data);
}

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }
}  // namespace

QCoro::Task<PaginatedResponse<Goal>> GoalService::listGoalsPaginated(PaginationParams params)
{
    try {
        RequestOptions options;
        options.query = params.toQueryParams();
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/goals"), options);
        co_return PaginatedResponse<Goal>::fromJson(PaginatedResponse<Goal>::extractData(response.json()));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[GoalService] listGoalsPaginated failed: ") + errorText(e));
        throw;
    }
}

QCoro::Task<std::optional<Goal>> GoalService::getGoal(QString id)
{
    if (id.trimmed().isEmpty())
        co_return std::nullopt;
    try {
        const DioResponse response = co_await DioClient::instance().get(goalPath(id));
        co_return goalOf(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[GoalService] getGoal(") + id + QStringLiteral(") failed: ") + errorText(e));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Goal>> GoalService::updateGoal(QString id, ordered_json fields, bool quiet)
{
    try {
        const DioResponse response = co_await DioClient::instance().patch(goalPath(id), fields, RequestOptions::quiet(quiet));
        co_return goalOf(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[GoalService] updateGoal(") + id + QStringLiteral(") failed: ") + errorText(e));
        throw;
    }
}

QCoro::Task<bool> GoalService::deleteGoal(QString id)
{
    try {
        const DioResponse response = co_await DioClient::instance().del(goalPath(id));
        // A 204 carries no body by definition: the delete is done.
        if (response.statusCode == 204 && response.body.trimmed().isEmpty())
            co_return true;
        co_return ServiceAnswer::succeeded(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[GoalService] deleteGoal(") + id + QStringLiteral(") failed: ") + errorText(e));
    }
    co_return false;
}
