/*
 * Picks a sender by the binding's kind and awaits it, looking at registered overrides before the
 * built-in table. The built-in senders share one shape: log the attachments they leave out, take
 * the channel's keys from the binding's params, then await the messaging service. Once the sender
 * has completed, send runs the binding's callback and then announces the thread as changed; a
 * sender that throws skips both. The override map is shared by the whole process and has no lock.
 */
#include "services/literal_dispatcher.h"

#include "models/literal_send_binding.h"
#include "services/entity_changes.h"
#include "services/social_messaging_service.h"
#include "services/whatsapp_messaging_service.h"
#include "utils/debug_print.h"

namespace {

// A key that is present but empty is treated like a missing one, so an empty "pageId" throws
// std::invalid_argument here.
QString required(const LiteralSendBinding& binding, const char* key)
{
    const auto it = binding.params.constFind(QLatin1String(key));
    if (it == binding.params.constEnd() || it->isEmpty())
        throw std::invalid_argument(std::string("the reply target has no \"") + key + "\"");
    return *it;
}
std::optional<QString> optional(const LiteralSendBinding& binding, const char* key)
{
    const auto it = binding.params.constFind(QLatin1String(key));
    return it == binding.params.constEnd() || it->isEmpty() ? std::nullopt : std::optional<QString>(*it);
}
void noteAttachments(const char* prefix, const std::optional<QList<Attachment>>& attachments)
{
    if (attachments && !attachments->isEmpty())
        debugPrint(QLatin1String(prefix) + QString::number(attachments->size()) + QStringLiteral(" attachment(s) — text only."));
}

// A reference parameter is not copied into the coroutine frame, so the binding must outlive the
// task; send meets this by holding its own copy while it awaits.
QCoro::Task<void> sendWhatsAppDm(const LiteralSendBinding& binding, QString text, std::optional<QList<Attachment>> attachments)
{
    noteAttachments("[LiteralDispatcher] WhatsApp DM not sending ", attachments);
    const QString phone = required(binding, "contactPhone");
    const auto account = optional(binding, "platformAccountId");
    co_await WhatsAppMessagingService::sendReply(phone, text, account);
}

QCoro::Task<void> sendFbDm(const LiteralSendBinding& binding, QString text, std::optional<QList<Attachment>> attachments)
{
    noteAttachments("[LiteralDispatcher] FB DM not sending ", attachments);
    const QString conversationId = required(binding, "conversationId");
    const QString pageId = required(binding, "pageId");
    const QString recipientId = required(binding, "recipientId");
    const QString platform = QStringLiteral("facebook");
    co_await SocialMessagingService::sendReply(conversationId, text, pageId, platform, recipientId);
}

QCoro::Task<void> sendIgDm(const LiteralSendBinding& binding, QString text, std::optional<QList<Attachment>> attachments)
{
    noteAttachments("[LiteralDispatcher] IG DM not sending ", attachments);
    const QString conversationId = required(binding, "conversationId");
    const QString pageId = required(binding, "pageId");
    const QString recipientId = required(binding, "recipientId");
    // Unlike the three keys above, a missing account does not stop the send; the service is then
    // passed nullopt.
    const auto igAccountId = optional(binding, "igAccountId");
    const QString platform = QStringLiteral("instagram");
    co_await SocialMessagingService::sendReply(conversationId, text, pageId, platform, recipientId, igAccountId);
}

}  // namespace

const QHash<QString, LiteralDispatcher::Sender>& LiteralDispatcher::table()
{
    static const QHash<QString, Sender> senders{
        {QStringLiteral("whatsapp_dm"), sendWhatsAppDm},
        {QStringLiteral("fb_dm"), sendFbDm},
        {QStringLiteral("ig_dm"), sendIgDm},
    };
    return senders;
}

QHash<QString, LiteralDispatcher::Sender>& LiteralDispatcher::overrides()
{
    static QHash<QString, Sender> standIns;
    return standIns;
}

// A later call for the same kind replaces the earlier sender, and a kind outside the built-in
// table can be added this way too.
void LiteralDispatcher::registerSender(const QString& kind, Sender sender)
{
    if (sender)
        overrides().insert(kind, std::move(sender));
    else
        overrides().remove(kind);
}

QString LiteralDispatcher::unsupportedMessage(const QString& kind)
{
    return QStringLiteral("No literal-send route for kind=") + kind +
           QStringLiteral(". Phase 2/3 channel — register a sender in LiteralDispatcher._table.");
}

bool LiteralDispatcher::sentWithoutAttachments(const std::optional<QList<Attachment>>& attachments)
{
    return attachments && !attachments->isEmpty();
}

QCoro::Task<void> LiteralDispatcher::send(LiteralSendBinding binding, QString text, std::optional<QList<Attachment>> attachments)
{
    // An unknown key yields an empty std::function, which tests false: "fb_dm" without an override
    // moves on to the table, while "sms" with none ends at the throw. The sender is a copy, so
    // changing the overrides during the await does not destroy the one running.
    Sender sender = overrides().value(binding.kind);
    if (!sender)
        sender = table().value(binding.kind);
    if (!sender)
        throw std::logic_error(unsupportedMessage(binding.kind).toStdString());
    // The text is copied because the callback below still needs it; the attachments are not used
    // again and can be moved.
    co_await sender(binding, text, std::move(attachments));
    if (binding.onSent)
        binding.onSent(text);
    EntityChanges::instance().announce(EntityKind::dmThread, binding.threadId());
}
