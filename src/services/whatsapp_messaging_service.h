#pragma once
// WhatsApp threads of the account's business number, under "/whatsapp/messaging". Stateless, as
// the social inbox's client is: one console line per failure, which reaches the caller; the
// thread id (the contact's phone) is one percent-encoded path segment and an empty one fails
// before any request.
#include "models/social_dm_message.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace WhatsAppMessagingService {
// GET "/whatsapp/messaging/conversations" with "limit" 25; each conversation's own side is "self".
QCoro::Task<QList<SocialConversation>> getConversations();
// The same list a page at a time: `cursor` (the "after" of the previous answer) asks for the next.
// A failure shows no client toast: the inbox tells it (its error, notice or the list's foot).
QCoro::Task<SocialConversationsResponse> getConversationsPage(std::optional<QString> cursor);
// GET "/whatsapp/messaging/conversations/<id>/messages" with "limit" 50: newest first.
QCoro::Task<QList<SocialDMMessage>> getMessages(QString conversationId);
// A thread a page at a time, newest first: `cursor` asks for the older page after it. `quiet`:
// the caller tells a failure itself, and the client's toast stays away.
QCoro::Task<SocialMessagesResponse> getMessagesPage(QString conversationId, std::optional<QString> cursor, bool quiet = false);
// POST "/whatsapp/messaging/conversations/<id>/reply" with {"message", "platformAccountId" (only
// when given)}; the answer's body is not read.
QCoro::Task<void> sendReply(QString conversationId, QString message, std::optional<QString> platformAccountId = std::nullopt);
}  // namespace WhatsAppMessagingService
