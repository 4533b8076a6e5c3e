/*
 * Sends the strategy requests through the shared DioClient and turns the JSON replies into
 * Strategy values. Single-strategy replies are read by strategyOf, the plain list by itemsOf and
 * pages by PaginatedResponse. Exceptions are logged and rethrown to the awaiting caller, except
 * that a 404 while reading one strategy becomes an empty result. A delete or transition that took
 * effect is announced to EntityChanges before the caller gets its result.
 */
#include "services/strategy_service.h"

#include "services/answer_status.h"
#include "models/list_reply.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "utils/debug_print.h"

#include <stdexcept>

namespace {
QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Reads a reply of the shape {"data": {...}}. A "data" that is missing, null or a list, as in
// {"data": []}, gives none, while an exception from fromJson passes through to the caller's
// handler.
std::optional<Strategy> strategyOf(const ordered_json& body)
{
    const auto* data = Json::field(body, "data");
    if (!body.is_object() || !data || !data->is_object())
        return std::nullopt;
    return Strategy::fromJson(*data);
}
}  // namespace

QList<Strategy> StrategyService::itemsOf(const ordered_json& body)
{
    QList<Strategy> out;
    // Nothing is caught per entry: one that makes fromJson throw fails the whole list, so no
    // partial list is returned.
    for (const auto* e : listReplyObjects(body, {"items", "strategies"}))
        out << Strategy::fromJson(*e);
    return out;
}

QCoro::Task<QList<Strategy>> StrategyService::listStrategies(QString status)
{
    try {
        RequestOptions options;
        if (!status.isEmpty())
            options.query << qMakePair(QStringLiteral("status"), status);
        options.query << qMakePair(QStringLiteral("limit"), QStringLiteral("500"));
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/strategies"), options);
        // Reading the reply stays inside the try, so a body that cannot be converted is logged
        // like a failed request.
        co_return itemsOf(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[StrategyService] listStrategies failed: ") + errorText(e));
        throw;
    }
}

QCoro::Task<PaginatedResponse<Strategy>>
StrategyService::listStrategiesPaginated(std::optional<QString> goalId, PaginationParams params, std::optional<QString> status)
{
    try {
        RequestOptions options;
        // This assignment replaces the whole query, so it must come before the filters appended
        // below.
        options.query = params.toQueryParams();
        // A filter that is set but empty counts as not given.
        if (status && !status->isEmpty())
            options.query << qMakePair(QStringLiteral("status"), *status);
        if (goalId && !goalId->isEmpty())
            options.query << qMakePair(QStringLiteral("goalId"), *goalId);
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/strategies"), options);
        co_return PaginatedResponse<Strategy>::fromJson(PaginatedResponse<Strategy>::extractData(response.json()));
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[StrategyService] listStrategiesPaginated failed: ") + errorText(e));
        throw;
    }
}

QCoro::Task<std::optional<Strategy>> StrategyService::getStrategy(QString id)
{
    if (id.trimmed().isEmpty())
        co_return std::nullopt;
    try {
        RequestOptions options;
        options.query << qMakePair(QStringLiteral("expand"), QStringLiteral("goals,subjects,playbooks"));
        const QString path = DioClient::path({QStringLiteral("strategies"), id});
        const DioResponse response = co_await DioClient::instance().get(path, options);
        co_return strategyOf(response.json());
    } catch (const DioException& e) {
        // This handler must stand before the std::exception one, which would otherwise take the
        // 404 too. A 404 is logged, then falls out of the handler to the last co_return.
        debugPrint(QStringLiteral("[StrategyService] getStrategy(") + id + QStringLiteral(") failed: ") + errorText(e));
        // No such strategy is an answer; any other failure is the caller's to show.
        if (e.statusCode() != 404)
            throw;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[StrategyService] getStrategy(") + id + QStringLiteral(") failed: ") + errorText(e));
        throw;
    }
    co_return std::nullopt;
}

QCoro::Task<bool> StrategyService::deleteStrategy(QString id)
{
    try {
        const QString path = DioClient::path({QStringLiteral("strategies"), id});
        const DioResponse response = co_await DioClient::instance().del(path);
        // The body is consulted only when the status is outside 200 to 299: a 204 counts as
        // deleted without its body being read.
        const bool deleted = (response.statusCode >= 200 && response.statusCode <= 299) ||
                             ServiceAnswer::succeeded(response.json());
        if (deleted)
            EntityChanges::instance().announce(EntityKind::strategy, id);
        co_return deleted;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[StrategyService] deleteStrategy(") + id + QStringLiteral(") failed: ") + errorText(e));
        throw;
    }
}

// The id and action are taken by value so that the coroutine owns them across the await; both are
// needed afterwards for the log line, and the id for the announcement.
QCoro::Task<std::optional<Strategy>> StrategyService::_transition(QString id, QString action)
{
    try {
        const QString path = DioClient::path({QStringLiteral("strategies"), id, action});
        const RequestOptions options = RequestOptions::quiet(quiet);
        const DioResponse response = co_await DioClient::instance().post(path, std::nullopt, options);
        std::optional<Strategy> changed = strategyOf(response.json());
        // A reply without a strategy object yields none and announces nothing, even though no
        // exception was thrown.
        if (changed)
            EntityChanges::instance().announce(EntityKind::strategy, id);
        co_return changed;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[StrategyService] ") + action + QStringLiteral("(") + id + QStringLiteral(") failed: ") +
                   errorText(e));
        throw;
    }
}
