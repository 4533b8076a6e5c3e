#pragma once
// The latest social-media audit.
#include "models/audit_report.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <optional>

class AuditService {
public:
    explicit AuditService(DioClient& client = DioClient::instance()) : _client(client) {}
    // GET "/sm-audit/latest": the report under "data" of a "success" answer; none otherwise and
    // on any failure (logged).
    QCoro::Task<std::optional<AuditReport>> getLatestReport();

private:
    DioClient& _client;
};
