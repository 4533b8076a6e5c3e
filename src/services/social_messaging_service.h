#pragma once
// Instagram and Messenger direct-message threads of the account's pages, under "/social-messaging".
#include "models/social_dm_message.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace SocialMessagingService {
// GET "/social-messaging/conversations/<id>/messages" with "platform" ("facebook" or
// "instagram"), "pageId", "igAccountId" (only when given) and "limit" 25: newest first. Throws
// the client's failure after one console line.
QCoro::Task<QList<SocialDMMessage>> getMessages(QString conversationId, std::optional<QString> igAccountId, QString pageId,
                                                QString platform);
}  // namespace SocialMessagingService
