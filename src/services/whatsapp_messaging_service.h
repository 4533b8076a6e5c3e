#pragma once
// WhatsApp threads of the account's business number, under "/whatsapp/messaging".
#include "models/social_dm_message.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace WhatsAppMessagingService {
// GET "/whatsapp/messaging/conversations/<id>/messages" with "limit" 50: newest first. Throws the
// client's failure after one console line.
QCoro::Task<QList<SocialDMMessage>> getMessages(QString conversationId);
}  // namespace WhatsAppMessagingService
