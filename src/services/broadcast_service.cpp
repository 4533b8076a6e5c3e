/*
 * Fetches broadcast history, single sagas and pending requests through the shared DioClient and
 * turns each answer into a checked result. The get coroutines send the request and pass the JSON
 * body to a read function, which can also be called without a network. Each read function goes
 * through broadcastData first, so a body without the success marker is rejected before its data is
 * looked at. List elements that are not objects are dropped silently, while a malformed page count
 * or saga throws.
 */
#include "services/broadcast_service.h"

#include "services/answer_status.h"
#include "services/dio_client.h"
#include "utils/debug_print.h"
#include "utils/url_path.h"

namespace {

const ordered_json& broadcastData(const ordered_json& body)
{
    if (!BroadcastService::isSuccess(body))
        throw BroadcastFormatError("the answer carries no success marker");
    // Static, so that the reference returned for an absent "data" stays valid after the call.
    // Callers then see null, which reads as an empty page or as no saga.
    static const ordered_json none;
    const auto* data = Json::field(body, "data");
    return data ? *data : none;
}

QList<ordered_json> broadcastObjects(const ordered_json& list)
{
    QList<ordered_json> out;
    if (!list.is_array())
        return out;
    for (const auto& item : list)
        if (item.is_object())
            out << item;
    return out;
}

int broadcastTotalPages(const ordered_json& data)
{
    const auto* pagination = Json::field(data, "pagination");
    const auto* total = pagination ? Json::field(*pagination, "totalPages") : nullptr;
    if (!total)
        return 1;
    // The JSON type decides, not the value: 3.0 is a floating-point number and "3" a string, so
    // both throw.
    if (!total->is_number_integer() && !total->is_number_unsigned())
        throw BroadcastFormatError("the page count is not a whole number");
    const auto n = Json::asInt(*total);
    // The upper limit is tested before the value is narrowed to int. 1000000 passes, 1000001
    // throws, and a negative count such as -3 becomes 0 below.
    if (!n || *n > 1000000)
        throw BroadcastFormatError("the page count is out of range");
    return int(std::max<qint64>(*n, 0));
}

}  // namespace

bool BroadcastService::isSuccess(const ordered_json& body) { return ServiceAnswer::succeeded(body); }

BroadcastService::Page BroadcastService::readActivityPage(const ordered_json& body)
{
    const ordered_json& data = broadcastData(body);
    Page page;
    if (!data.is_object())
        return page;
    if (const auto* items = Json::field(data, "items"))
        page.items = broadcastObjects(*items);
    page.totalPages = broadcastTotalPages(data);
    return page;
}

BroadcastService::Page BroadcastService::readRequestsPage(const ordered_json& body)
{
    const ordered_json& data = broadcastData(body);
    // A bare list has no pagination beside it, so totalPages keeps its default of 1.
    if (data.is_array()) {
        Page page;
        page.items = broadcastObjects(data);
        return page;
    }
    return readActivityPage(body);
}

std::optional<ordered_json> BroadcastService::readSaga(const ordered_json& body)
{
    const ordered_json& data = broadcastData(body);
    if (data.is_null())
        return std::nullopt;
    if (!data.is_object())
        throw BroadcastFormatError("the saga is not an object");
    return data;
}

QCoro::Task<BroadcastService::Page> BroadcastService::getActivity(int page, QString status)
{
    RequestOptions options;
    options.query = {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(pageSize)}};
    // An empty status also means no filter; the match on "ALL" is case-sensitive.
    if (!status.isEmpty() && status != u"ALL")
        options.query.append({QStringLiteral("status"), status});
    const auto response = co_await DioClient::instance().get(QStringLiteral("/broadcast/activity"), options);
    Page result = readActivityPage(response.json());
    // The count only: the sagas carry names and post texts, and logs can be uploaded.
    debugPrint(QStringLiteral("[BroadcastActivity] Extracted %1 items").arg(result.items.size()));
    co_return result;
}

QCoro::Task<std::optional<ordered_json>> BroadcastService::getSaga(QString sagaId)
{
    // Without an id the path would end at "/broadcast/saga/" and name no saga.
    if (sagaId.isEmpty())
        throw BroadcastFormatError("no saga id");
    const auto response = co_await DioClient::instance().get(QStringLiteral("/broadcast/saga/") + UrlPath::encodeSegment(sagaId));
    co_return readSaga(response.json());
}

QCoro::Task<BroadcastService::Page> BroadcastService::getPendingActions(int page)
{
    RequestOptions options;
    options.query = {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(pageSize)}};
    const auto response = co_await DioClient::instance().get(QStringLiteral("/broadcast/pending-actions"), options);
    co_return readRequestsPage(response.json());
}
