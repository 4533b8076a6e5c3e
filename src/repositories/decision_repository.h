#pragma once
// The standing decisions, a page at a time.
#include "models/decision.h"
#include "models/pagination/pagination_models.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <optional>

class DecisionRepository {
public:
    explicit DecisionRepository(DioClient& client = DioClient::instance()) : _client(client) {}
    // GET "/decisions" with page and limit (and the status when given). A non-success answer
    // gives an empty page; other failures are logged and rethrown.
    QCoro::Task<PaginatedResponse<Decision>> getDecisions(PaginationParams params, std::optional<QString> status = std::nullopt);

private:
    DioClient& _client;
};
