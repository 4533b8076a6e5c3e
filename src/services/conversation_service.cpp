/*
 * Talks to the conversation endpoints and turns their replies into models, accepting several reply
 * shapes. Fetching one conversation is split in two: the request runs first and sorts its errors
 * into outcomes, then the raw body goes to a reader that parses and converts it, in place or on a
 * worker thread depending on size. The parse functions work only on their arguments and keep no
 * state, so the reader can call them from either thread. Listing conversations or artifacts logs
 * and rethrows failures, while fetching or deleting one conversation reports them in the returned
 * value.
 */
#include "services/conversation_service.h"

#include "models/strict_json.h"
#include "utils/debug_print.h"
#include "services/dio_client.h"
#include "services/worker_thread.h"

#include <QCoro/QCoroFuture>

namespace {
// A page past this size (a huge answer, a long page) is read on a worker thread, so the window
// keeps drawing while it is read; a small one is read at once.
constexpr qsizetype parseOffThreadBytes = 512 * 1024;

// Names the reply's JSON type for the debug lines; a discarded value, which is what a failed parse
// leaves, is called "invalid".
QString replyKind(const ordered_json& j)
{
    if (j.is_discarded())
        return QStringLiteral("invalid");
    return QString::fromLatin1(j.type_name());
}

// The id is encoded as a single path segment, so a "/" inside it does not add a level to the path.
QString conversationPath(const QString& id) { return QStringLiteral("/conversations/") + DioClient::encodePathSegment(id); }

// A conversation page's body as the service reads it: the JSON and the conversation made of it.
// Both steps run together, so a long message's text is decoded off the window's thread too.
struct ConversationRead {
    // Empty while `error` is empty too means the reply was read but held no conversation;
    // fetchConversation reports that as notFound.
    std::optional<Conversation> conversation;
    std::optional<QString> error;  // the conversation could not be made of the reply
};

ConversationRead readConversation(const QByteArray& body)
{
    ConversationRead read;
    const ordered_json reply = Json::parse(body);
    debugPrint(QStringLiteral("[ConversationService] Response type: ") + replyKind(reply));
    // The exception is turned into text here, so the result has the same form whether this ran in
    // place or on the worker, and the caller just looks at `error`.
    try {
        read.conversation = ConversationService::parseConversation(reply);
    } catch (const std::exception& e) {
        read.error = QString::fromUtf8(e.what());
    }
    return read;
}

QCoro::Task<ConversationRead> readConversationOffThread(QByteArray body)
{
    // The limit itself still counts as small: 524288 bytes are read at once, 524289 go to the
    // worker.
    if (body.size() <= parseOffThreadBytes)
        co_return readConversation(body);
    // Moving the body into the lambda gives the worker its own hold on the bytes without copying a
    // large buffer, and nothing in this coroutine's frame is touched from the other thread.
    QFuture<ConversationRead> reading = WorkerThread::run([body = std::move(body)] { return readConversation(body); });
    // Suspends instead of blocking, so the calling thread's event loop keeps running until the
    // worker is done.
    co_return co_await reading;
}
}  // namespace

PaginatedResponse<Conversation> ConversationService::parseConversationList(const ordered_json& reply,
                                                                           const PaginationParams& params)
{
    // The items and their paging data both sit inside "data". The field test must come first:
    // `reply` is const, and operator[] on a const object may not be used with a missing key.
    if (reply.is_object() && Json::field(reply, "data")) {
        debugPrint(QStringLiteral("[ConversationService] Processing paginated response"));
        return PaginatedResponse<Conversation>::fromJson(reply["data"],
                                                         [](const ordered_json& item) { return Conversation::fromJson(item); });
    }
    if (reply.is_array()) {
        debugPrint(QStringLiteral("[ConversationService] Processing legacy list response"));
        PaginatedResponse<Conversation> page;
        for (const auto& item : reply)
            page.items << Conversation::fromJson(item);
        // A bare list has no paging data, so it is filled in as one complete page: page and limit
        // repeat the request, the third value is the number of items received and the fourth is 1.
        // Three items for page 1, limit 20 give {1, 20, 3, 1, false, false}.
        page.pagination = {params.page, params.limit, int(page.items.size()), 1, false, false};
        return page;
    }
    // Any other reply becomes an empty page instead of an exception, with 0 in both the third and
    // the fourth place.
    debugPrint(QStringLiteral("[ConversationService] No valid conversation data found"));
    PaginatedResponse<Conversation> empty;
    empty.pagination = {params.page, params.limit, 0, 0, false, false};
    return empty;
}

QCoro::Task<PaginatedResponse<Conversation>>
ConversationService::getConversations(PaginationParams params, std::optional<QString> search, std::optional<QString> source)
{
    debugPrint(QStringLiteral("[ConversationService] Getting conversations: page=%1, limit=%2, search=%3")
                   .arg(params.page)
                   .arg(params.limit)
                   .arg(search && !search->isEmpty() ? *search : QStringLiteral("-")));
    try {
        RequestOptions options;
        options.query = params.toQueryParams();
        // A given source is sent unchanged, even when empty, whereas a search is trimmed and left
        // out when only blanks remain.
        if (source)
            options.query.append({QStringLiteral("source"), *source});
        if (search && !search->trimmed().isEmpty())
            options.query.append({QStringLiteral("search"), search->trimmed()});
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/conversations"), options);
        const ordered_json reply = response.json();
        debugPrint(QStringLiteral("[ConversationService] Response type: ") + replyKind(reply));
        // The inner handler marks the failure as one of reading the reply. Its rethrow is then
        // caught by the outer handler, so such a failure is logged by both before it reaches the
        // caller.
        try {
            co_return parseConversationList(reply, params);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[ConversationService] Error parsing conversations: ") + QString::fromUtf8(e.what()));
            debugPrint(QStringLiteral("[ConversationService] Stack trace: <not available>"));
            throw;
        }
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ConversationService] Failed to fetch conversations: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

std::optional<Conversation> ConversationService::parseConversation(const ordered_json& reply)
{
    // Tested before "data", so an object with an "id" of its own is taken as the conversation even
    // if it also has a "data" field.
    if (reply.is_object() && reply.contains("id")) {
        debugPrint(QStringLiteral("[ConversationService] Processing direct conversation response"));
        return Conversation::fromJson(reply);
    }
    if (reply.is_object() && Json::field(reply, "data")) {
        debugPrint(QStringLiteral("[ConversationService] Processing wrapped conversation response"));
        // Whatever "data" holds is handed to fromJson; if that throws, readConversation turns it
        // into an error text and the fetch ends as failed.
        return Conversation::fromJson(reply["data"]);
    }
    debugPrint(QStringLiteral("[ConversationService] No valid conversation data found"));
    return std::nullopt;
}

QCoro::Task<ConversationFetch> ConversationService::fetchConversation(QString id, std::optional<int> page,
                                                                      std::optional<int> limit)
{
    debugPrint(QStringLiteral("[ConversationService] Getting conversation by ID: %1 (page=%2, limit=%3)")
                   .arg(id, page ? QString::number(*page) : QStringLiteral("null"),
                        limit ? QString::number(*limit) : QStringLiteral("null")));
    // Starts with the outcome `failed`, so an exit that sets only the error text still reports a
    // failure.
    ConversationFetch result;
    // Declared outside the try because the body is read after it; request errors and reading
    // errors are thereby sorted separately.
    DioResponse response;
    try {
        RequestOptions options;
        // A page of long answers may be large; it is read off the window's thread.
        options.maxResponseBytes = RequestOptions::kOffThreadMaxResponseBytes;
        // A page or limit that was not given is left out of the query, not replaced by a number
        // chosen here.
        if (page)
            options.query.append({QStringLiteral("page"), QString::number(*page)});
        if (limit)
            options.query.append({QStringLiteral("limit"), QString::number(*limit)});
        response = co_await DioClient::instance().get(conversationPath(id), options);
    } catch (const DioException& e) {
        debugPrint(QStringLiteral("[ConversationService] Failed to fetch conversation: ") + e.message);
        // Only 404 means absent; a DioException with another status, or from a request that got no
        // reply, counts as failed. The error text is set in both cases, so callers must go by
        // `outcome` and not by whether `error` is empty.
        result.outcome = e.statusCode() == 404 ? ConversationFetch::notFound : ConversationFetch::failed;
        result.error = e.message;
        co_return result;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ConversationService] Failed to fetch conversation: ") + QString::fromUtf8(e.what()));
        result.error = QString::fromUtf8(e.what());
        co_return result;
    }
    // The body is moved out, so `response.body` must not be used after this line.
    ConversationRead read = co_await readConversationOffThread(std::move(response.body));
    if (read.error) {
        debugPrint(QStringLiteral("[ConversationService] Error parsing conversation: ") + *read.error);
        debugPrint(QStringLiteral("[ConversationService] Stack trace: <not available>"));
        result.outcome = ConversationFetch::failed;
        result.error = *read.error;
        co_return result;
    }
    result.conversation = std::move(read.conversation);
    // Reached only without an error, so a missing conversation here means the reply did not
    // contain one.
    result.outcome = result.conversation ? ConversationFetch::found : ConversationFetch::notFound;
    co_return result;
}

QCoro::Task<std::optional<Conversation>> ConversationService::getConversationById(QString id, std::optional<int> page,
                                                                                  std::optional<int> limit)
{
    // Drops the outcome and the error text: an absent conversation and a failed request look the
    // same to the caller. Use fetchConversation where the difference matters.
    ConversationFetch fetch = co_await fetchConversation(std::move(id), page, limit);
    co_return fetch.conversation;
}

QCoro::Task<bool> ConversationService::deleteConversation(QString id)
{
    try {
        const DioResponse response = co_await DioClient::instance().del(conversationPath(id));
        // DioClient throws for every status outside 2xx; 204 No Content is a success too.
        co_return response.statusCode >= 200 && response.statusCode <= 299;
    } catch (const std::exception& e) {
        // A 404 lands here as well, so deleting a conversation that is already gone gives false,
        // just like a network failure.
        debugPrint(QStringLiteral("[ConversationService] Failed to delete conversation: ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}

QList<BoundArtifact> ConversationArtifactService::parseArtifacts(const ordered_json& reply)
{
    const ordered_json* list = nullptr;
    // A top-level list wins. If "artifacts" is missing there or is not a list, the wrapped form
    // {"data": {"artifacts": [...]}} is tried. `list` points into `reply` and is valid only as
    // long as that is.
    if (const auto* a = Json::field(reply, "artifacts"); a && a->is_array())
        list = a;
    else if (const auto* d = Json::field(reply, "data"); d && d->is_object())
        if (const auto* a2 = Json::field(*d, "artifacts"); a2 && a2->is_array())
            list = a2;
    QList<BoundArtifact> out;
    // A reply with no such list reads as a conversation without artifacts, not as an error.
    if (!list)
        return out;
    for (const auto& item : *list)
        if (item.is_object())
            out << BoundArtifact::fromJson(item);
    return out;
}

QCoro::Task<QList<BoundArtifact>> ConversationArtifactService::list(QString conversationId)
{
    try {
        const DioResponse response = co_await DioClient::instance().get(conversationPath(conversationId) +
                                                                        QStringLiteral("/artifacts"));
        // Reading happens inside the try, so an artifact that cannot be converted is logged with
        // the conversation's id and rethrown just like a failed request.
        co_return parseArtifacts(response.json());
    } catch (const std::exception& e) {
        debugPrint(
            QStringLiteral("[ConversationArtifactService] list(%1) failed: %2").arg(conversationId, QString::fromUtf8(e.what())));
        throw;
    }
}
