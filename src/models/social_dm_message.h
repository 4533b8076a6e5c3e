#pragma once
// One message of a direct-message thread (WhatsApp, Instagram, Messenger) as the messaging
// endpoints send it, and the list answer that carries a thread's messages.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct SocialParticipant {
    QString id;
    QString name;
    static SocialParticipant fromJson(const ordered_json& j);
};

struct SocialDMMessage {
    QString id;
    std::optional<QString> message;  // none for a message without text
    QString createdTime;             // "created_time" as sent
    std::optional<SocialParticipant> from;

    static SocialDMMessage fromJson(const ordered_json& j);
    // createdTime read leniently ("2024-05-01T12:34:56+0000" too); now when it cannot be read.
    QDateTime createdAt() const;
};

namespace SocialMessages {
// The messages of a list answer: the payload is the body's "data" when present, else the body
// itself; an object payload carries its items under its own "data"; any other payload has none.
QList<SocialDMMessage> fromResponse(const ordered_json& body);
// The platforms' date-times: ISO-8601 with the separators optional, a blank for the "T", a point
// or comma before fractions, and a zone of Z or ±hh, ±hhmm or ±hh:mm.
std::optional<QDateTime> parseLenientDateTime(const QString& text);
}  // namespace SocialMessages
