/*
 * Turns each request about a thread into a path, a query or a body, and one awaited call on the
 * shared client, then lets the SocialMessages readers interpret a list answer. The two list
 * functions without a cursor ask for the first page and keep only its data. Nothing is stored
 * between calls, so the cursor a caller passes is the whole paging state. Paths and options are
 * built inside the try blocks, so an empty conversation id is logged and rethrown just like a
 * failed request.
 */
#include "services/social_messaging_service.h"

#include "services/dio_client.h"
#include "utils/debug_print.h"

#include <stdexcept>

namespace {
// Built outside the coroutines (GCC 12 mishandles braced lists in coroutine bodies). The id is one
// percent-encoded path segment whatever it holds; an empty one would name the collection instead.
QString socialConversationPath(const QString& conversationId, const QString& leaf)
{
    // Both callers run this inside their try block before the request, so the exception is logged
    // there and reaches whoever awaits the task, with nothing sent.
    if (conversationId.isEmpty())
        throw std::invalid_argument("the conversation id is empty");
    return DioClient::path({QStringLiteral("social-messaging"), QStringLiteral("conversations"), conversationId, leaf});
}
RequestOptions socialQuery(const std::optional<QString>& igAccountId, const QString& pageId, const QString& platform,
                           const std::optional<QString>& cursor = std::nullopt, bool quiet = false)
{
    RequestOptions o = RequestOptions::quiet(quiet);
    o.query = {{QStringLiteral("platform"), platform}, {QStringLiteral("pageId"), pageId}};
    if (igAccountId && !igAccountId->isEmpty())
        o.query.append({QStringLiteral("igAccountId"), *igAccountId});
    // Without an account id and a cursor the query is platform, pageId, limit=25; the cursor, when
    // there is one, comes last.
    o.query.append({QStringLiteral("limit"), QStringLiteral("25")});
    // The next page: the cursor the previous page's answer gave.
    if (cursor && !cursor->isEmpty())
        o.query.append({QStringLiteral("cursor"), *cursor});
    return o;
}
ordered_json socialReplyBody(const QString& message, const QString& pageId, const QString& platform, const QString& recipientId,
                             const std::optional<QString>& igAccountId)
{
    ordered_json body = ordered_json::object();
    body["platform"] = platform.toStdString();
    body["pageId"] = pageId.toStdString();
    // Only an absent id leaves the key out here. The query helper also leaves out an empty one.
    if (igAccountId)
        body["igAccountId"] = igAccountId->toStdString();
    body["recipientId"] = recipientId.toStdString();
    body["message"] = message.toStdString();
    return body;
}
void logSocialError(const char* prefix, const std::exception& e)
{
    debugPrint(QLatin1String(prefix) + QString::fromUtf8(e.what()));
}
}  // namespace

namespace SocialMessagingService {

// The parameters are taken by value so that the coroutine frame owns them. References could dangle
// while the request is in flight and the caller's arguments are already gone.
QCoro::Task<SocialConversationsResponse> getConversationsPage(QString pageId, QString platform,
                                                              std::optional<QString> igAccountId, std::optional<QString> cursor)
{
    try {
        const RequestOptions o = socialQuery(igAccountId, pageId, platform, cursor, true);
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/social-messaging/conversations"), o);
        co_return SocialMessages::conversationsPage(response.json(), pageId, platform, igAccountId);
    } catch (const std::exception& e) {
        logSocialError("[SocialMessagingService] getConversations error: ", e);
        // A bare throw passes on the original exception object, so callers can still catch its
        // concrete type and not just std::exception.
        throw;
    }
}

QCoro::Task<QList<SocialConversation>> getConversations(QString pageId, QString platform, std::optional<QString> igAccountId)
{
    // The next page's cursor is discarded here, so a caller that needs more than the first 25
    // conversations has to use getConversationsPage().
    auto task = getConversationsPage(std::move(pageId), std::move(platform), std::move(igAccountId), std::nullopt);
    co_return (co_await std::move(task)).data;
}

QCoro::Task<SocialMessagesResponse> getMessagesPage(QString conversationId, std::optional<QString> igAccountId, QString pageId,
                                                    QString platform, std::optional<QString> cursor, bool quiet)
{
    try {
        const QString path = socialConversationPath(conversationId, QStringLiteral("messages"));
        const RequestOptions o = socialQuery(igAccountId, pageId, platform, cursor, quiet);
        const DioResponse response = co_await DioClient::instance().get(path, o);
        co_return SocialMessages::messagesPage(response.json());
    } catch (const std::exception& e) {
        logSocialError("[SocialMessagingService] getMessages error: ", e);
        throw;
    }
}

QCoro::Task<QList<SocialDMMessage>> getMessages(QString conversationId, std::optional<QString> igAccountId, QString pageId,
                                                QString platform)
{
    // The quiet argument stays at its default of false, so the client may show its own toast for a
    // failure here.
    auto task = getMessagesPage(std::move(conversationId), std::move(igAccountId), std::move(pageId), std::move(platform),
                                std::nullopt);
    co_return (co_await std::move(task)).data;
}

QCoro::Task<void> sendReply(QString conversationId, QString message, QString pageId, QString platform, QString recipientId,
                            std::optional<QString> igAccountId)
{
    try {
        const QString path = socialConversationPath(conversationId, QStringLiteral("reply"));
        const ordered_json body = socialReplyBody(message, pageId, platform, recipientId, igAccountId);
        // The composer that sent the reply tells a failure itself ("Failed to send"): the request
        // shows no toast of its own beside it.
        co_await DioClient::instance().post(path, body, RequestOptions::quiet());
    } catch (const std::exception& e) {
        logSocialError("[SocialMessagingService] sendReply error: ", e);
        throw;
    }
}

}  // namespace SocialMessagingService
