#include "services/plan_service.h"

#include "services/dio_client.h"

QList<ordered_json> PlanService::plansOf(const ordered_json& body)
{
    const ordered_json* list = nullptr;
    if (body.is_array())
        list = &body;
    else if (const auto* data = Json::field(body, "data"); data && data->is_array())
        list = data;
    QList<ordered_json> out;
    if (list)
        for (const auto& plan : *list)
            out << plan;
    return out;
}

QCoro::Task<QList<ordered_json>> PlanService::fetchPlans()
{
    const DioResponse reply = co_await DioClient::instance().get(QStringLiteral("/subscription/plans"), RequestOptions::quiet());
    co_return plansOf(reply.json());
}
