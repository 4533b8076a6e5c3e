#include "services/literal_dispatcher.h"

#include "models/literal_send_binding.h"

QHash<QString, LiteralDispatcher::Sender>& LiteralDispatcher::senders()
{
    static QHash<QString, Sender> table;
    return table;
}

void LiteralDispatcher::registerSender(const QString& kind, Sender sender)
{
    if (sender)
        senders().insert(kind, std::move(sender));
    else
        senders().remove(kind);
}

QCoro::Task<void> LiteralDispatcher::send(LiteralSendBinding binding, QString text, std::optional<QList<Attachment>> attachments)
{
    const Sender sender = senders().value(binding.kind);
    if (!sender)
        throw std::logic_error(("No literal-send route for kind=" + binding.kind).toStdString());
    co_await sender(binding, text, std::move(attachments));
    if (binding.onSent)
        binding.onSent(text);
}
