/*
 * Talks to the service about pending actions: small synchronous helpers build paths and request
 * bodies and check replies, and the coroutines around them each await one request. Reads go
 * through readListPage or readRecord, which refuse a reply without the success marker before
 * touching its data; recipientsSummary and requestNewCopy skip that check. Decisions do not look
 * at the reply body: once the POST returns without throwing, decided announces the id so that
 * views reload. A failed POST leaves by exception before that announcement. No state is kept here
 * between calls.
 */
#include "services/pending_action_api.h"

#include "models/json_fields.h"
#include "services/answer_status.h"
#include "services/entity_changes.h"

#include "services/dio_client.h"

namespace PendingActionApi {

namespace {

// Paths are built outside the coroutines' awaits (GCC 12 mis-compiles a string literal list
// there); each id is one percent-encoded segment, so an id never changes the path.
QString actionPath(const QString& id, const QString& leaf)
{
    return DioClient::path({QStringLiteral("pending-actions"), id, leaf});
}
QString broadcastPath(const QString& id, const QString& leaf = {})
{
    // Without a leaf the path ends at the id, which is the record load reads; "approve" or
    // "reject" becomes a fourth segment.
    QStringList segments{QStringLiteral("broadcast"), QStringLiteral("pending-actions"), id};
    if (!leaf.isEmpty())
        segments << leaf;
    return DioClient::path(segments);
}

ordered_json reasonBody(const std::optional<QString>& reason)
{
    ordered_json body = ordered_json::object();
    // Only an absent reason is left out. An empty but present one is still sent, as {"reason":
    // ""}.
    if (reason)
        body["reason"] = Json::sstr(*reason);
    return body;
}

// A decision the service took: whatever shows the action (a dashboard tile, a list) reads it again.
void decided(const QString& id) { EntityChanges::instance().announce(EntityKind::pendingAction, id); }
}  // namespace

bool isSuccess(const ordered_json& body) { return ServiceAnswer::succeeded(body); }

// Unset filters are left out instead of being sent empty, and a page or limit of zero or below
// counts as unset. A query with platform "X", limit 10 and page 0 gives platform=X and limit=10,
// with no page.
QList<QPair<QString, QString>> listParameters(const ListQuery& q)
{
    QList<QPair<QString, QString>> out;
    if (!q.actionType.isEmpty())
        out.append({QStringLiteral("actionType"), q.actionType});
    if (!q.threadId.isEmpty())
        out.append({QStringLiteral("threadId"), q.threadId});
    if (!q.platform.isEmpty())
        out.append({QStringLiteral("platform"), q.platform});
    if (!q.status.isEmpty())
        out.append({QStringLiteral("status"), q.status});
    if (q.page > 0)
        out.append({QStringLiteral("page"), QString::number(q.page)});
    if (q.limit > 0)
        out.append({QStringLiteral("limit"), QString::number(q.limit)});
    return out;
}

ListPage readListPage(const ordered_json& body)
{
    if (!isSuccess(body))
        throw PendingActionFormatError("pending-actions list: no success marker");
    ListPage page;
    const auto& data = Json::object(body, "data");
    // Entries that are not objects are dropped silently, so a page can hold fewer items than the
    // service sent.
    for (const auto& item : Json::list(data, "items"))
        if (item.is_object())
            page.items << item;
    const auto* pagination = Json::field(data, "pagination");
    const auto* total = pagination ? Json::field(*pagination, "totalPages") : nullptr;
    if (total) {
        // A fractional type is refused even for a whole value: 3.0 throws, and so does the text
        // "3".
        if (!total->is_number_integer() && !total->is_number_unsigned())
            throw PendingActionFormatError("pending-actions list: totalPages is not an integer");
        const auto n = Json::asInt(*total);
        // The clamp runs on the 64-bit value before the cast, so the narrowing to int cannot
        // overflow: -2 becomes 0 and 250000 becomes 100000. A number asInt cannot deliver counts
        // as one page.
        page.totalPages = n ? int(std::clamp<qint64>(*n, 0, 100000)) : 1;
    }
    return page;
}

QCoro::Task<ListPage> list(ListQuery query)
{
    RequestOptions o;
    o.query = listParameters(query);
    const QString path = QStringLiteral("/pending-actions");
    const DioResponse response = co_await DioClient::instance().get(path, o);
    co_return readListPage(response.json());
}

ordered_json readRecord(const ordered_json& body)
{
    if (!isSuccess(body))
        throw PendingActionFormatError("pending action: no success marker");
    const auto* data = Json::field(body, "data");
    if (data && data->is_object())
        return *data;
    // Callers get an object in either case: a data of [1, 2] comes back as {"data": [1, 2]}, and a
    // missing one as {"data": null}.
    return ordered_json{{"data", data ? *data : ordered_json()}};
}

QCoro::Task<ordered_json> load(QString id)
{
    const QString path = broadcastPath(id);
    const DioResponse response = co_await DioClient::instance().get(path);
    co_return readRecord(response.json());
}

QCoro::Task<void> approve(QString id, std::optional<ordered_json> body, bool quiet)
{
    const QString path = actionPath(id, QStringLiteral("approve"));
    co_await DioClient::instance().post(path, std::move(body), RequestOptions::quiet(quiet));
    // Must stay after the await: announced earlier, the views would reload a record the service
    // has not decided yet, or announce a decision it then refused.
    decided(id);
}

QCoro::Task<void> reject(QString id, std::optional<QString> reason, bool quiet)
{
    const QString path = actionPath(id, QStringLiteral("reject"));
    ordered_json body = reasonBody(reason);
    co_await DioClient::instance().post(path, std::move(body), RequestOptions::quiet(quiet));
    decided(id);
}

QCoro::Task<void> approveRecipients(QString id, QStringList recipientIds)
{
    const QString path = actionPath(id, QStringLiteral("approve-recipients"));
    ordered_json ids = JsonFields::wireValue(recipientIds);
    ordered_json body = ordered_json::object();
    body["recipientIds"] = std::move(ids);
    co_await DioClient::instance().post(path, std::move(body), RequestOptions::quiet());
    decided(id);
}

QCoro::Task<ordered_json> recipientsSummary(QString id)
{
    const QString path = actionPath(id, QStringLiteral("recipients-summary"));
    const DioResponse response = co_await DioClient::instance().get(path, RequestOptions::quiet());
    // The reply is handed over whole, envelope included and without the success check that load
    // makes, so judging it is up to the caller.
    co_return response.json();
}

QCoro::Task<void> approveAll(QString id, QString recipientsHash)
{
    const QString path = actionPath(id, QStringLiteral("approve-all"));
    ordered_json body = ordered_json::object();
    body["recipientsHash"] = Json::sstr(recipientsHash);
    co_await DioClient::instance().post(path, std::move(body), RequestOptions::quiet());
    decided(id);
}

QCoro::Task<void> approvePost(QString id)
{
    const QString path = broadcastPath(id, QStringLiteral("approve"));
    co_await DioClient::instance().post(path, std::nullopt, RequestOptions::quiet());
    decided(id);
}

ordered_json manualPostBody(const QDateTime& localNow)
{
    // Local wall-clock time with milliseconds and no zone or offset: three milliseconds past
    // 9:05:07 ends in T09:05:07.003. The caller must therefore pass a local time, as nothing here
    // converts it.
    const QString stamp = localNow.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return ordered_json{{"manuallyPosted", true}, {"postedAt", Json::sstr(stamp)}};
}

QCoro::Task<void> markPosted(QString id, QDateTime localNow)
{
    // The same endpoint as approvePost; only the body tells the service that the post was made by
    // hand.
    const QString path = broadcastPath(id, QStringLiteral("approve"));
    ordered_json body = manualPostBody(localNow);
    co_await DioClient::instance().post(path, std::move(body), RequestOptions::quiet());
    decided(id);
}

QCoro::Task<void> rejectPost(QString id, std::optional<QString> reason)
{
    const QString path = broadcastPath(id, QStringLiteral("reject"));
    ordered_json body = reasonBody(reason);
    co_await DioClient::instance().post(path, std::move(body), RequestOptions::quiet());
    decided(id);
}

std::optional<QString> readNewCopy(const ordered_json& body)
{
    if (!body.is_object())
        return std::nullopt;
    // The order is the precedence: {"message": "B", "content": "A"} gives "A". A key whose value
    // does not read as a string is passed over for the next one.
    for (const char* key : {"text", "content", "message"})
        if (const auto* v = Json::field(body, key))
            if (auto s = Json::asString(*v))
                return *s;
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> requestNewCopy(QString id, QString prompt)
{
    const ordered_json body{{"pendingActionId", Json::sstr(id)}, {"prompt", Json::sstr(prompt)}};
    const QString path = QStringLiteral("/dummy/regenerate-pending-action");
    // Nothing is announced afterwards, because new wording is only returned to the caller and
    // decides nothing.
    const DioResponse response = co_await DioClient::instance().post(path, body,
                                                                     RequestOptions::quiet(true, MicroserviceHost::ai));
    co_return readNewCopy(response.json());
}

}  // namespace PendingActionApi

namespace MemoryReviewApi {

ordered_json approveBody(const std::optional<QString>& editedText)
{
    ordered_json body = ordered_json::object();
    const QString trimmed = editedText.value_or(QString()).trimmed();
    // The trimmed text is what gets sent: "  Hi " goes out as "Hi", while blanks alone count as no
    // edit. The explicit array call keeps captures a list; plain braces around the single entry
    // would turn it into an object.
    if (!trimmed.isEmpty())
        body["editedPayload"] = {{"captures", ordered_json::array({{{"content", Json::sstr(trimmed)}}})}};
    return body;
}

// The review sheet says a failure under its buttons: the client's own error toast stays quiet.
QCoro::Task<void> approve(QString id, std::optional<QString> editedText)
{
    // The shared approve also makes the announcement, so none is added here.
    auto task = PendingActionApi::approve(std::move(id), approveBody(editedText), true);
    co_await std::move(task);
}

// A rejection of a capture carries no body at all.
QCoro::Task<void> reject(QString id)
{
    const QString path = PendingActionApi::actionPath(id, QStringLiteral("reject"));
    // Posted directly because PendingActionApi::reject would send {} even without a reason; the
    // announcement it makes is therefore repeated below.
    co_await DioClient::instance().post(path, std::nullopt, RequestOptions::quiet());
    PendingActionApi::decided(id);
}

}  // namespace MemoryReviewApi
