#pragma once
// Instagram and Messenger direct-message threads of the account's pages, under "/social-messaging".
// Stateless: every call goes through the shared client; each failure prints one console line and
// reaches the caller unchanged. Ids go into the path as one percent-encoded segment each, and an
// empty conversation id fails before any request.
#include "models/social_dm_message.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace SocialMessagingService {
// GET "/social-messaging/conversations" with "platform", "pageId", "igAccountId" (only when
// given) and "limit" 25; every conversation carries the page, platform and account asked for.
QCoro::Task<QList<SocialConversation>> getConversations(QString pageId, QString platform,
                                                        std::optional<QString> igAccountId = std::nullopt);
// The same list a page at a time: `cursor` (the "after" of the previous page's answer) asks for
// the page after it; the answer carries the next page's cursor, none at the end. A failure shows
// no client toast: the inbox tells it (its error, notice or the list's foot).
QCoro::Task<SocialConversationsResponse> getConversationsPage(QString pageId, QString platform,
                                                              std::optional<QString> igAccountId, std::optional<QString> cursor);
// GET "/social-messaging/conversations/<id>/messages" with "platform" ("facebook" or
// "instagram"), "pageId", "igAccountId" (only when given) and "limit" 25: newest first.
QCoro::Task<QList<SocialDMMessage>> getMessages(QString conversationId, std::optional<QString> igAccountId, QString pageId,
                                                QString platform);
// A thread a page at a time, newest first: `cursor` asks for the older page after it. `quiet`:
// the caller tells a failure itself, and the client's toast stays away.
QCoro::Task<SocialMessagesResponse> getMessagesPage(QString conversationId, std::optional<QString> igAccountId, QString pageId,
                                                    QString platform, std::optional<QString> cursor, bool quiet = false);
// POST "/social-messaging/conversations/<id>/reply" with {"platform", "pageId", "igAccountId"
// (only when given), "recipientId", "message"}; the answer's body is not read.
QCoro::Task<void> sendReply(QString conversationId, QString message, QString pageId, QString platform, QString recipientId,
                            std::optional<QString> igAccountId = std::nullopt);
}  // namespace SocialMessagingService
