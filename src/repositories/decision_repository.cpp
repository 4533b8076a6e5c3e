#include "repositories/decision_repository.h"

#include "utils/debug_print.h"

QCoro::Task<PaginatedResponse<Decision>> DecisionRepository::getDecisions(PaginationParams params, std::optional<QString> status)
{
    RequestOptions options;
    options.query = params.toQueryParams();
    if (status)
        options.query.append({QStringLiteral("status"), *status});
    try {
        const auto response = co_await _client.get(QStringLiteral("/decisions"), options);
        const ordered_json body = response.json();
        const ordered_json* data = Json::field(body, "data");
        QList<Decision> items;
        if (data)
            if (const auto* list = Json::field(*data, "items"); list && list->is_array())
                for (const auto& v : *list)
                    if (auto d = Decision::fromJson(v))
                        items << *d;
        PaginationMeta meta;
        if (data)
            if (const auto* p = Json::field(*data, "pagination"); p && p->is_object())
                meta = PaginationMeta::fromJson(*p);
        co_return PaginatedResponse<Decision>(items, meta);
    } catch (const DioException& e) {
        if (e.response) {
            debugPrint(QStringLiteral("[DecisionRepository] Failed to fetch decisions: ") + e.message);
            co_return PaginatedResponse<Decision>();
        }
        debugPrint(QStringLiteral("[DecisionRepository] Failed to fetch decisions: ") + e.message);
        throw;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DecisionRepository] Failed to fetch decisions: ") + QString::fromUtf8(e.what()));
        throw;
    }
}
