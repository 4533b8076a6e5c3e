#pragma once
// Sends the user's own text verbatim to a messaging thread: a fixed table maps the binding's kind
// ("whatsapp_dm", "fb_dm", "ig_dm") to the reply call of its channel; any other kind is refused
// before a request. A reply carries text only: attachments are not sent, and the caller, which
// holds them, says so and keeps them (sentWithoutAttachments tells it).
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
    // Sends, then calls the binding's sent callback with the text. A kind without a sender fails
    // with unsupportedMessage(kind); a binding missing a required key fails before any request.
    static QCoro::Task<void> send(LiteralSendBinding binding, QString text, std::optional<QList<Attachment>> attachments);
    static QString unsupportedMessage(const QString& kind);
    // True when a send with these attachments leaves them behind (every channel here is text only).
    static bool sentWithoutAttachments(const std::optional<QList<Attachment>>& attachments);
    // Replaces the sender of a kind (a test's stand-in); an empty sender puts the built-in back.
    static void registerSender(const QString& kind, Sender sender);

private:
    static const QHash<QString, Sender>& table();
    static QHash<QString, Sender>& overrides();
};
