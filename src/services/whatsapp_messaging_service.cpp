/*
 * Sends the WhatsApp inbox requests through the shared HTTP client and converts the answers into
 * the social inbox's models. The page functions build a path and a limit query, await the answer
 * and parse it; the list functions are their first page without the cursor. Errors are logged
 * where the request is made and rethrown, so the list functions add no second log line.
 */
#include "services/whatsapp_messaging_service.h"

#include "services/dio_client.h"
#include "utils/debug_print.h"

#include <stdexcept>

namespace {
// Built outside the coroutines (GCC 12 mishandles braced lists in coroutine bodies).
QString whatsappConversationPath(const QString& conversationId, const QString& leaf)
{
    // Thrown inside the callers' try blocks, so an empty id is logged and rethrown like a failed
    // request.
    if (conversationId.isEmpty())
        throw std::invalid_argument("the conversation id is empty");
    return DioClient::path(
        {QStringLiteral("whatsapp"), QStringLiteral("messaging"), QStringLiteral("conversations"), conversationId, leaf});
}
RequestOptions whatsappLimitQuery(int limit, const std::optional<QString>& cursor = std::nullopt, bool quiet = false)
{
    RequestOptions o = RequestOptions::quiet(quiet);
    o.query = {{QStringLiteral("limit"), QString::number(limit)}};
    // The next page: the cursor the previous page's answer gave.
    if (cursor && !cursor->isEmpty())
        o.query.append({QStringLiteral("cursor"), *cursor});
    return o;
}
ordered_json whatsappReplyBody(const QString& message, const std::optional<QString>& platformAccountId)
{
    ordered_json body = ordered_json::object();
    body["message"] = message.toStdString();
    // Only nullopt leaves the key out; an empty id that was given is still sent.
    if (platformAccountId)
        body["platformAccountId"] = platformAccountId->toStdString();
    return body;
}
void logWhatsAppError(const char* prefix, const std::exception& e)
{
    debugPrint(QLatin1String(prefix) + QString::fromUtf8(e.what()));
}
}  // namespace

namespace WhatsAppMessagingService {

// Parameters are taken by value because the coroutine outlives the call expression: a reference to
// a caller's temporary would dangle after the first suspension.
QCoro::Task<SocialConversationsResponse> getConversationsPage(std::optional<QString> cursor)
{
    try {
        const RequestOptions o = whatsappLimitQuery(25, cursor, true);
        const DioResponse response = co_await DioClient::instance().get(QStringLiteral("/whatsapp/messaging/conversations"), o);
        // Parsed inside the try, so an answer of the wrong shape is reported the same way as a
        // failed request.
        co_return SocialMessages::conversationsPage(response.json(), QStringLiteral("self"), QStringLiteral("whatsapp"),
                                                    std::nullopt);
    } catch (const std::exception& e) {
        logWhatsAppError("[WhatsAppMessagingService] getConversations error: ", e);
        throw;
    }
}

QCoro::Task<QList<SocialConversation>> getConversations()
{
    // At most the 25 requested conversations are asked for; a caller that needs more has to use
    // getConversationsPage(), because the next cursor is discarded here.
    auto task = getConversationsPage(std::nullopt);
    co_return (co_await std::move(task)).data;
}

QCoro::Task<SocialMessagesResponse> getMessagesPage(QString conversationId, std::optional<QString> cursor, bool quiet)
{
    try {
        const QString path = whatsappConversationPath(conversationId, QStringLiteral("messages"));
        const RequestOptions o = whatsappLimitQuery(50, cursor, quiet);
        const DioResponse response = co_await DioClient::instance().get(path, o);
        co_return SocialMessages::messagesPage(response.json());
    } catch (const std::exception& e) {
        logWhatsAppError("[WhatsAppMessagingService] getMessages error: ", e);
        throw;
    }
}

QCoro::Task<QList<SocialDMMessage>> getMessages(QString conversationId)
{
    // Leaves quiet at its default of false, unlike getConversations(), whose page request is
    // quiet.
    auto task = getMessagesPage(std::move(conversationId), std::nullopt);
    co_return (co_await std::move(task)).data;
}

QCoro::Task<void> sendReply(QString conversationId, QString message, std::optional<QString> platformAccountId)
{
    try {
        const QString path = whatsappConversationPath(conversationId, QStringLiteral("reply"));
        const ordered_json body = whatsappReplyBody(message, platformAccountId);
        // The composer that sent the reply tells a failure itself ("Failed to send"): the request
        // shows no toast of its own beside it.
        co_await DioClient::instance().post(path, body, RequestOptions::quiet());
    } catch (const std::exception& e) {
        logWhatsAppError("[WhatsAppMessagingService] sendReply error: ", e);
        throw;
    }
}

}  // namespace WhatsAppMessagingService
