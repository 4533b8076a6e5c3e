/*
 * Maps a tracker type to its endpoint and runs the list, delete and create requests against it.
 * The three requests first resolve the type, so an unknown one throws before anything is sent. A
 * list answer is then sorted by its shape into a paginated, wrapped or bare form and becomes one
 * page of variant maps. No state is kept between calls; the coroutines take their arguments by
 * value, since a reference could dangle once they suspend.
 */
#include "services/tracking_service.h"

#include "models/json_variant.h"
#include "services/dio_client.h"
#include "utils/debug_print.h"

#include <stdexcept>

namespace {
// Strict on purpose of the page as a whole: a single entry that is not an object throws, and no
// partial list comes back.
QVariantMap trackedItemOf(const ordered_json& entry)
{
    if (!entry.is_object())
        throw Json::FormatError("a tracked item is not an object");
    return Json::toVariant(entry).toMap();
}

QList<QVariantMap> trackedItemsOf(const ordered_json& list)
{
    if (!list.is_array())
        throw Json::FormatError("the tracked items are not a list");
    QList<QVariantMap> items;
    for (const auto& entry : list)
        items << trackedItemOf(entry);
    return items;
}

// For answers without paging figures: page and limit repeat the request, while total is the number
// of items received. Five items for page 2, limit 20 give total 5 and one page.
PaginatedResponse<QVariantMap> allOnOnePage(QList<QVariantMap> items, const PaginationParams& params)
{
    PaginationMeta meta;
    meta.page = params.page;
    meta.limit = params.limit;
    meta.total = int(items.size());
    meta.totalPages = 1;
    return PaginatedResponse<QVariantMap>(std::move(items), meta);
}
}  // namespace

namespace TrackingService {
// Built once on first use; the returned reference stays valid for later calls.
const QStringList& knownTypes()
{
    static const QStringList types{QStringLiteral("news"),     QStringLiteral("twitter"),   QStringLiteral("youtube"),
                                   QStringLiteral("facebook"), QStringLiteral("instagram"), QStringLiteral("reddit")};
    return types;
}

std::optional<QString> endpointOf(const QString& type)
{
    // This must be tested before the general rule: "news" is also in knownTypes(), which would
    // give "/tracking/news" without the "/feeds" part.
    if (type == QLatin1String("news"))
        return QStringLiteral("/tracking/news/feeds");
    // Only text from the fixed list is joined to the path, so "youtube" gives "/tracking/youtube"
    // and other input never becomes part of a path.
    if (knownTypes().contains(type))
        return QStringLiteral("/tracking/") + type;
    return std::nullopt;
}

QString unknownTypeMessage(const QString& type) { return QStringLiteral("Unknown tracker type: ") + type; }

// Turns the missing endpoint into an exception. Its callers are coroutines, so the exception
// arrives when their task is awaited.
static QString requireEndpoint(const QString& type)
{
    const auto endpoint = endpointOf(type);
    if (!endpoint)
        throw std::invalid_argument(unknownTypeMessage(type).toStdString());
    return *endpoint;
}

PaginatedResponse<QVariantMap> pageOf(const ordered_json& body, const QString& type, const PaginationParams& params)
{
    const ordered_json* data = body.is_object() ? Json::field(body, "data") : nullptr;
    // A list or null under "data" deliberately falls through to the wrapped form, where twitter
    // keeps its items under that same key. What remains here must be an object; a number or a
    // string throws.
    if (data && !data->is_null() && !data->is_array()) {
        debugPrint(QStringLiteral("[TrackingService] Processing paginated response"));
        if (!data->is_object())
            throw Json::FormatError("\"data\" is neither an object nor a list");
        return PaginatedResponse<QVariantMap>::fromJson(*data, trackedItemOf);
    }
    if (body.is_object()) {
        debugPrint(QStringLiteral("[TrackingService] Processing legacy wrapped response"));
        // Types other than news and twitter have no key here, so a wrapped body gives them an
        // empty page. With {"data": [a, b]}, twitter gets two items and reddit none.
        const char* key = type == QLatin1String("news") ? "feeds" : type == QLatin1String("twitter") ? "data" : nullptr;
        const ordered_json* list = key ? Json::field(body, key) : nullptr;
        return allOnOnePage(list && !list->is_null() ? trackedItemsOf(*list) : QList<QVariantMap>{}, params);
    }
    if (body.is_array()) {
        debugPrint(QStringLiteral("[TrackingService] Processing legacy list response"));
        return allOnOnePage(trackedItemsOf(body), params);
    }
    debugPrint(QStringLiteral("[TrackingService] No valid tracking data found"));
    // Reached for a null or scalar body. Only the requested figures are filled in; total and
    // totalPages keep their defaults.
    PaginationMeta meta;
    meta.page = params.page;
    meta.limit = params.limit;
    return PaginatedResponse<QVariantMap>({}, meta);
}

QString idOf(const QVariantMap& item)
{
    // A null "id" counts as missing, so {"id": null, "_id": "7"} gives "7".
    for (const char* key : {"id", "_id"}) {
        const QVariant v = item.value(QLatin1String(key));
        if (v.isValid() && !v.isNull())
            return v.toString();
    }
    return {};
}

QCoro::Task<PaginatedResponse<QVariantMap>> getTrackedItems(PaginationParams params, QString type)
{
    debugPrint(
        QStringLiteral("[TrackingService] Getting %1 items: page=%2, limit=%3").arg(type).arg(params.page).arg(params.limit));
    // Outside the try: an unknown type is the caller's mistake and is not logged as a failed
    // fetch.
    const QString endpoint = requireEndpoint(type);
    try {
        RequestOptions options;
        options.query = params.toQueryParams();
        const DioResponse response = co_await DioClient::instance().get(endpoint, options);
        const ordered_json body = response.json();
        // The inner handler marks failures of shape. Its rethrow also passes the outer handler, so
        // such a failure is logged twice, first as a parsing and then as a fetching error.
        try {
            co_return pageOf(body, type, params);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[TrackingService] Error parsing tracked items: ") + QString::fromUtf8(e.what()));
            throw;
        }
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[TrackingService] Failed to fetch tracked items: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

// The pages that add and remove trackers tell the user about a failure themselves: those
// requests are quiet.

QCoro::Task<void> deleteTrackedItem(QString id, QString type)
{
    debugPrint(QStringLiteral("[TrackingService] Deleting %1 item: %2").arg(type, id));
    const QString endpoint = requireEndpoint(type);
    ordered_json body = ordered_json::object();
    // Used by the news and youtube branches only. For news it is the sole place the id travels, as
    // the path names just the feeds endpoint.
    body["id"] = Json::sstr(id);
    if (type == QLatin1String("news"))
        co_await DioClient::instance().del(endpoint, body, RequestOptions::quiet());
    else if (type == QLatin1String("youtube"))
        co_await DioClient::instance().del(endpoint + QLatin1Char('/') + DioClient::encodePathSegment(id), body,
                                           RequestOptions::quiet());
    else
        co_await DioClient::instance().del(endpoint + QLatin1Char('/') + DioClient::encodePathSegment(id), std::nullopt,
                                           RequestOptions::quiet());
    // Reached only when the request did not throw; the answer itself is not examined.
    debugPrint(QStringLiteral("[TrackingService] Successfully deleted %1 item: %2").arg(type, id));
}

// The body is sent as given, with no check against the type; a failed request reaches the caller
// as an exception.
QCoro::Task<void> addTracker(QString type, ordered_json body)
{
    const QString endpoint = requireEndpoint(type);
    co_await DioClient::instance().post(endpoint, std::move(body), RequestOptions::quiet());
}
}  // namespace TrackingService
