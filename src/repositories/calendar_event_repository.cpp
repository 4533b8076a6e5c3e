#include "repositories/calendar_event_repository.h"

#include "services/dio_client.h"

QCoro::Task<PaginatedResponse<TrackedEvent>> CalendarEventRepository::getEvents()
{
    RequestOptions options;
    options.query = {{QStringLiteral("limit"), QStringLiteral("all")}, {QStringLiteral("status"), QStringLiteral("ACTIVE")}};
    const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/events"), options);
    const ordered_json body = response.json();
    if (Json::string(body, "status") != QLatin1String("success"))
        co_return PaginatedResponse<TrackedEvent>::fromJson(
            ordered_json{{"items", ordered_json::array()}, {"pagination", ordered_json::object()}});
    co_return PaginatedResponse<TrackedEvent>::fromJson(Json::object(body, "data"));
}
