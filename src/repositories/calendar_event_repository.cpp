#include "repositories/calendar_event_repository.h"

#include "services/dio_client.h"
#include "services/worker_thread.h"

namespace {
// Every active event comes in one answer: one past this size (a few hundred events) is parsed
// and its events made on a worker thread, so the window keeps drawing; a short one at once.
constexpr qsizetype kReadOffThreadBytes = 256 * 1024;

PaginatedResponse<TrackedEvent> readEvents(const QByteArray& bytes)
{
    const ordered_json body = Json::parse(bytes);
    if (Json::string(body, "status") != QLatin1String("success"))
        return PaginatedResponse<TrackedEvent>::fromJson(
            ordered_json{{"items", ordered_json::array()}, {"pagination", ordered_json::object()}});
    return PaginatedResponse<TrackedEvent>::fromJson(Json::object(body, "data"));
}
}  // namespace

QCoro::Task<PaginatedResponse<TrackedEvent>> CalendarEventRepository::getEvents()
{
    RequestOptions options;
    options.query = {{QStringLiteral("limit"), QStringLiteral("all")}, {QStringLiteral("status"), QStringLiteral("ACTIVE")}};
    const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/events"), options);
    const bool large = response.body.size() > kReadOffThreadBytes;
    auto reading = WorkerThread::call([body = response.body] { return readEvents(body); }, large);
    co_return co_await std::move(reading);
}
