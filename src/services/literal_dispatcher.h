#pragma once
// Sends the user's own text verbatim to a messaging thread through the sender registered for the
// thread's kind ("whatsapp_dm", "ig_dm", "fb_dm").
#include "models/attachment.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

struct LiteralSendBinding;

class LiteralDispatcher {
public:
    using Sender = std::function<QCoro::Task<void>(const LiteralSendBinding& binding, QString text,
                                                   std::optional<QList<Attachment>> attachments)>;
    // The messaging area registers one sender per kind; an empty sender removes it.
    static void registerSender(const QString& kind, Sender sender);
    // Sends, then calls the binding's sent callback with the text. A kind without a sender fails
    // with "No literal-send route for kind=<kind>".
    static QCoro::Task<void> send(LiteralSendBinding binding, QString text, std::optional<QList<Attachment>> attachments);

private:
    static QHash<QString, Sender>& senders();
};
