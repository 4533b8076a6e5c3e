#pragma once
// The older per-platform trackers (news feeds, Twitter, YouTube, Facebook, Instagram, Reddit):
// one endpoint per type on the API base, for listing, adding and removing. A tracked item is kept
// as the map the backend sent, read with each platform's own keys by the pages. Stateless; every
// request goes through DioClient and a failure throws (DioException, or Json::FormatError for a
// body of the wrong shape).
#include "models/json_reader.h"
#include "models/pagination/pagination_models.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace TrackingService {
// The six types in the order the profile hub lists them, then reddit.
const QStringList& knownTypes();
// The endpoint path of a type ("/tracking/news/feeds" for "news"); nullopt for any other text
// (the comparison is exact: "Twitter" is unknown).
std::optional<QString> endpointOf(const QString& type);
// The argument error's text for an unknown type.
QString unknownTypeMessage(const QString& type);

// One page of a list answer in any of the backend's three forms: {"data": {"items", "pagination"}}
// (paginated); any other object, whose items are "feeds" for news and "data" for twitter
// (legacy wrapped, all on one page); a bare list (legacy list, all on one page). Anything else is
// an empty page of no pages. Throws Json::FormatError for entries that are not objects and for
// "data", "feeds" of the wrong kind.
PaginatedResponse<QVariantMap> pageOf(const ordered_json& body, const QString& type, const PaginationParams& params);

// The item's id: "id", else "_id", as text, else empty.
QString idOf(const QVariantMap& item);

// GET the type's endpoint with "page" and "limit". An unknown type throws std::invalid_argument
// before any request.
QCoro::Task<PaginatedResponse<QVariantMap>> getTrackedItems(PaginationParams params, QString type);
// Removes one tracker: a news feed by DELETE on the endpoint with {"id"}, a YouTube channel by
// DELETE on the endpoint + "/" + id with {"id"}, every other type by DELETE on the endpoint + "/" +
// id without a body. The id enters the path as one encoded segment. The client shows no toast of
// its own for a failed removal or creation: the pages say what failed.
QCoro::Task<void> deleteTrackedItem(QString id, QString type);
// POST the creation body to the type's endpoint (the answer is not read).
QCoro::Task<void> addTracker(QString type, ordered_json body);
}  // namespace TrackingService
