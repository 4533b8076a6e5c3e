#pragma once
// The standing decisions on the service: listed a page at a time, read, changed (their five
// fields, or their whole option list at once) and deleted. No state, no cache: each user makes
// its own. The list and the read of one decision rethrow what fails so a page can show its error
// view; every other call answers none or false and logs why.
#include "models/decision.h"
#include "models/pagination/pagination_models.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <optional>

class DecisionRepository {
public:
    explicit DecisionRepository(DioClient& client = DioClient::instance()) : _client(client) {}

    // A caller that tells the user about its own failures (a page with its own error toast)
    // keeps the shared client from toasting the same failure again.
    void setOwnErrorToasts(bool own) { _ownToasts = own; }

    // GET "/decisions" with page and limit (and the status when given). A non-success answer
    // gives an empty page; other failures (a malformed decision too) are logged and rethrown.
    QCoro::Task<PaginatedResponse<Decision>> getDecisions(PaginationParams params, std::optional<QString> status = std::nullopt);
    // None when the service has no such decision (404, or a non-success answer); other failures
    // (a malformed decision too) are logged and rethrown.
    QCoro::Task<std::optional<Decision>> getDecision(QString id);
    // PUT {"condition", "action", "description", "status", "priority"}, in that order.
    QCoro::Task<std::optional<Decision>> updateDecision(QString id, QString condition, QString action, QString description,
                                                        DecisionPriority priority, DecisionStatus status);
    // PUT {"actions": [...]}: the whole list, in the order given.
    QCoro::Task<std::optional<Decision>> updateDecisionActions(QList<DecisionAction> actions, QString id);
    // Reads the decision and writes it back with the new status; no PUT when the read fails.
    QCoro::Task<std::optional<Decision>> toggleDecisionStatus(QString id, DecisionStatus status);
    QCoro::Task<bool> deleteDecision(QString id);

    static QString pathOf(const QString& id) { return QStringLiteral("/decisions/") + DioClient::encodePathSegment(id); }

private:
    RequestOptions options() const;
    // Writes `body` over the decision and announces it when the service answered the stored one;
    // a failure is logged after `failure` and the id.
    QCoro::Task<std::optional<Decision>> putDecision(QString id, ordered_json body, QString failure);
    // The stored decision of a success envelope; none for any other answer.
    static std::optional<Decision> decisionOf(const DioResponse& response);
    DioClient& _client;
    bool _ownToasts = false;
};
