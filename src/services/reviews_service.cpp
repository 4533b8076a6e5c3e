/*
 * Reads customer reviews and sends the decisions on their reply drafts through the shared HTTP
 * client. The reads turn exceptions into values: a failed list becomes nullopt, a failed single
 * review sets a flag. The decisions share one helper that posts and then announces the change, and
 * their exceptions reach the caller. Paging works by passing the cursor of one answer into the
 * next query.
 */
#include "services/reviews_service.h"

#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "utils/debug_print.h"

#include <climits>

namespace ReviewsService {

// The state goes out even when empty, and a rating is tested for presence alone, so 0 is sent as
// "0".
QList<QPair<QString, QString>> listParameters(const ListQuery& query)
{
    QList<QPair<QString, QString>> out{{QStringLiteral("state"), query.state}, {QStringLiteral("limit"), QStringLiteral("20")}};
    if (query.provider && !query.provider->isEmpty())
        out.append({QStringLiteral("provider"), *query.provider});
    if (query.rating)
        out.append({QStringLiteral("rating"), QString::number(*query.rating)});
    if (query.subjectId && !query.subjectId->isEmpty())
        out.append({QStringLiteral("subjectId"), *query.subjectId});
    if (query.cursor && !query.cursor->isEmpty())
        out.append({QStringLiteral("cursor"), *query.cursor});
    return out;
}

ReviewList readList(const ordered_json& body)
{
    ReviewList list;
    if (!body.is_object())
        return list;
    // Elements that are not objects are skipped, while an object that Review::fromJson rejects
    // throws out of the whole read.
    if (const auto* items = Json::field(body, "items"); items && items->is_array())
        for (const auto& item : *items)
            if (item.is_object())
                list.items.append(Review::fromJson(item));
    if (const auto* cursor = Json::field(body, "nextCursor")) {
        const QString text = Json::asString(*cursor).value_or(QString());
        // An empty cursor counts as none. Otherwise a caller would see a next page and get the
        // first one again, because listParameters drops empty cursors.
        if (!text.isEmpty())
            list.nextCursor = text;
    }
    const auto* total = Json::field(body, "totalApprox");
    bool ok = false;
    int n = 0;
    if (total && total->is_number_integer()) {
        const auto v = Json::asInt(*total);
        // The range is checked before the cast to int. With 3 items, a total of 57 or "57" gives
        // 57, while 3000000000 or a text that is no number leaves ok false, and the item count 3
        // is used below.
        ok = v && *v >= INT_MIN && *v <= INT_MAX;
        n = ok ? int(*v) : 0;
    } else if (total) {
        n = Json::asString(*total).value_or(QString()).toInt(&ok);
    }
    list.totalApprox = ok ? n : int(list.items.size());
    return list;
}

QCoro::Task<std::optional<ReviewList>> listReviews(ListQuery query)
{
    RequestOptions o;
    o.query = listParameters(query);
    try {
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/reviews"), o);
        // readList runs inside the try, so an answer that does not parse ends as nullopt like a
        // failed request.
        co_return readList(response.json());
    } catch (const DioException& e) {
        debugPrint(QStringLiteral("[ReviewsService] listReviews failed: ") + e.message);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ReviewsService] listReviews error: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QString reviewPath(const QString& provider, const QString& reviewId)
{
    return QStringLiteral("/reviews/") + DioClient::encodePathSegment(provider) + QLatin1Char('/') +
           DioClient::encodePathSegment(reviewId);
}

QCoro::Task<ReviewRead> getReview(QString provider, QString reviewId)
{
    const QString who = QStringLiteral("[ReviewsService] getReview(") + provider + QStringLiteral(", ") + reviewId;
    // A review is named by both parts: without one there is nothing to ask for.
    if (provider.isEmpty() || reviewId.isEmpty())
        co_return ReviewRead{std::nullopt, false};
    try {
        const DioResponse response = co_await DioClient::instance().get(reviewPath(provider, reviewId));
        const ordered_json body = response.json();
        if (!body.is_object())
            co_return ReviewRead{};
        co_return ReviewRead{Review::fromJson(body), false};
    } catch (const DioException& e) {
        debugPrint(who + QStringLiteral(") failed: ") + e.message);
        // A 404 is an answer and gives no review with failed false; a 500 gives failed true.
        co_return ReviewRead{std::nullopt, e.statusCode() != 404};
    } catch (const std::exception& e) {
        debugPrint(who + QStringLiteral(") error: ") + QString::fromUtf8(e.what()));
    }
    // Reached only from the second handler, for instance when the body does not parse as a review.
    co_return ReviewRead{std::nullopt, true};
}

namespace {
QCoro::Task<void> decide(QString pendingActionId, QString verb, ordered_json body, QString rowId)
{
    const RequestOptions o = RequestOptions::quiet();
    const QStringList segments{QStringLiteral("pending-actions"), pendingActionId, verb};
    const QString path = DioClient::path(segments);
    co_await DioClient::instance().post(path, std::move(body), o);
    // Runs only when the post did not throw, so a refused decision announces nothing. The list
    // row's id is announced, not the pending action's, because listeners know the review by it.
    EntityChanges::instance().announce(EntityKind::review, rowId);
}
}  // namespace

// Not a coroutine itself: it builds the body and returns decide's task, moving the arguments into
// that coroutine's own parameters so that they outlive this call.
QCoro::Task<void> approveDraft(QString pendingActionId, QString draftText, QString rowId)
{
    ordered_json body = ordered_json::object();
    body["draftText"] = draftText.toStdString();
    return decide(std::move(pendingActionId), QStringLiteral("approve"), std::move(body), std::move(rowId));
}

QCoro::Task<void> regenerateDraft(QString pendingActionId, QString rowId)
{
    return decide(std::move(pendingActionId), QStringLiteral("regenerate-draft"), ordered_json::object(), std::move(rowId));
}

QCoro::Task<void> skipDraft(QString pendingActionId, QString rowId)
{
    ordered_json body = ordered_json::object();
    body["rejectionReason"] = "operator_skip";
    return decide(std::move(pendingActionId), QStringLiteral("reject"), std::move(body), std::move(rowId));
}

}  // namespace ReviewsService
