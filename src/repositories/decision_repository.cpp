/*
 * Reads and changes decisions through the client held by the repository, and announces confirmed
 * changes so that open views can refresh. Both updates end in putDecision, and a status change
 * first reads the decision and then goes through updateDecision. Failures take two routes: the
 * paged list logs and rethrows, while the writes log and answer with no decision or false. A
 * caller of a write must therefore check the result instead of waiting for an exception.
 */
#include "repositories/decision_repository.h"

#include "services/answer_status.h"
#include "services/record_read.h"
#include "services/entity_changes.h"
#include "utils/debug_print.h"

namespace {
void decisionLog(const QString& line) { debugPrint(QStringLiteral("[DecisionRepository] ") + line); }
// A decision the service changed or deleted: open lists and pages of it read it again.
void announceDecision(const QString& id) { EntityChanges::instance().announce(EntityKind::decision, id); }
}  // namespace

// Each request of this class takes its options from here, so `_ownToasts` applies to reads and
// writes alike.
RequestOptions DecisionRepository::options() const { return RequestOptions::quiet(_ownToasts); }

// Reads the answer of both a fetch and a change. A status other than success, or a success without
// "data", gives none without throwing, so callers must tell that case from a failed request
// themselves.
std::optional<Decision> DecisionRepository::decisionOf(const DioResponse& response)
{
    const ordered_json body = response.json();
    if (!ServiceAnswer::statusIsSuccess(body))
        return std::nullopt;
    const auto* data = Json::field(body, "data");
    if (!data)
        return std::nullopt;
    return Decision::parse(*data);
}

QCoro::Task<PaginatedResponse<Decision>> DecisionRepository::getDecisions(PaginationParams params, std::optional<QString> status)
{
    RequestOptions o = options();
    o.query = params.toQueryParams();
    // Without a status the key is left out of the query altogether, not sent empty.
    if (status)
        o.query.append({QStringLiteral("status"), *status});
    try {
        const auto response = co_await _client.get(QStringLiteral("/decisions"), o);
        const ordered_json body = response.json();
        const auto* data = Json::field(body, "data");
        // The pointer is checked before it is used below. A refused or incomplete answer becomes
        // an empty page that repeats the request: asking for page 3 with limit 20 gives no items,
        // page 3 and limit 20.
        if (!ServiceAnswer::statusIsSuccess(body) || !data || !data->is_object()) {
            PaginationMeta empty;
            empty.page = params.page;
            empty.limit = params.limit;
            co_return PaginatedResponse<Decision>({}, empty);
        }
        co_return PaginatedResponse<Decision>::fromJson(*data, [](const ordered_json& j) { return Decision::parse(j); });
    } catch (const std::exception& e) {
        decisionLog(QStringLiteral("Failed to fetch decisions: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

// A plain function, not a coroutine: it passes on the task made by readRecordOrNone. The log text
// carries the class prefix itself because it does not go through decisionLog.
QCoro::Task<std::optional<Decision>> DecisionRepository::getDecision(QString id)
{
    return readRecordOrNone(_client, pathOf(id), options(), &DecisionRepository::decisionOf,
                            QStringLiteral("[DecisionRepository] Failed to fetch decision ") + id + QStringLiteral(": "));
}

QCoro::Task<std::optional<Decision>> DecisionRepository::updateDecision(QString id, QString condition, QString action,
                                                                        QString description, DecisionPriority priority,
                                                                        DecisionStatus status)
{
    // All five fields go out on each call, so a caller changing one must pass the present values
    // of the others, as toggleDecisionStatus does. The actions are not among them and have their
    // own request.
    ordered_json body = ordered_json::object();
    body["condition"] = Json::sstr(condition);
    body["action"] = Json::sstr(action);
    body["description"] = Json::sstr(description);
    body["status"] = Json::sstr(DecisionEnums::statusName(status));
    body["priority"] = Json::sstr(DecisionEnums::priorityName(priority));
    auto task = putDecision(id, std::move(body), QStringLiteral("Failed to update decision "));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Decision>> DecisionRepository::updateDecisionActions(QList<DecisionAction> actions, QString id)
{
    // Starting from an explicit array makes an empty `actions` go out as [], where a default JSON
    // value would be null.
    ordered_json list = ordered_json::array();
    for (const auto& a : actions)
        list.push_back(a.toJson());
    ordered_json body = ordered_json::object();
    body["actions"] = std::move(list);
    auto task = putDecision(id, std::move(body), QStringLiteral("Failed to update actions on "));
    co_return co_await std::move(task);
}

// `failure` ends with a space because the id follows directly: with id 42 the log reads "Failed to
// update decision 42: " and then the reason.
QCoro::Task<std::optional<Decision>> DecisionRepository::putDecision(QString id, ordered_json body, QString failure)
{
    try {
        const auto response = co_await _client.put(pathOf(id), body, options());
        auto stored = decisionOf(response);
        // Announced only when the answer held a decision. A reply without success or without
        // "data" returns none and leaves open views alone, although nothing was thrown.
        if (stored)
            announceDecision(id);
        co_return stored;
    } catch (const std::exception& e) {
        decisionLog(failure + id + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

// Sets the status it is given; it does not flip the current one. The update needs every field, so
// the decision is read first and its texts and priority are sent back as read.
QCoro::Task<std::optional<Decision>> DecisionRepository::toggleDecisionStatus(QString id, DecisionStatus status)
{
    try {
        auto read = getDecision(id);
        const auto current = co_await std::move(read);
        // Without a decision there are no values to send back, so no write is made.
        if (!current)
            co_return std::nullopt;
        // The announcement is made by putDecision further down, so none is made here.
        auto write = updateDecision(id, current->condition, current->action, current->description, current->priority, status);
        co_return co_await std::move(write);
    } catch (const std::exception& e) {
        decisionLog(QStringLiteral("Failed to toggle decision status ") + id + QStringLiteral(": ") +
                    QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> DecisionRepository::deleteDecision(QString id)
{
    try {
        const auto response = co_await _client.del(pathOf(id), std::nullopt, options());
        // A completed request is not enough: the reply's own status must say success before the
        // deletion is announced and true is returned.
        const bool deleted = ServiceAnswer::statusIsSuccess(response.json());
        if (deleted)
            announceDecision(id);
        co_return deleted;
    } catch (const std::exception& e) {
        decisionLog(QStringLiteral("Failed to delete decision ") + id + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}
