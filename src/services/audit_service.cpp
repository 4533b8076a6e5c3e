#include "services/audit_service.h"

#include "utils/debug_print.h"

QCoro::Task<std::optional<AuditReport>> AuditService::getLatestReport()
{
    try {
        const auto response = co_await _client.get(QStringLiteral("/sm-audit/latest"));
        const ordered_json body = response.json();
        if (Json::string(body, "status") != u"success")
            co_return std::nullopt;
        if (const auto* data = Json::field(body, "data"))
            co_return AuditReport::fromJson(*data);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AuditService] Failed to fetch latest report: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}
