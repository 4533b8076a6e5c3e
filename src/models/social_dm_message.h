#pragma once
// The direct-message threads of the connected inboxes (WhatsApp, Instagram, Messenger) as the
// messaging endpoints send them: a thread's messages, the conversations of an inbox, and the list
// answers that carry them. Strict about types: a key of the wrong type fails the whole answer
// (ModelParseError), so a changed wire shape shows as a load error, never as a half-read list.
#include "models/strict_json.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

struct SocialParticipant {
    QString id;
    QString name;  // "name", else "username", else "Unknown"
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

// One thread of an inbox. The last three fields are not on the wire: the caller of fromJson gives
// the page (or "self" for WhatsApp), the platform and the Instagram account the list was read for.
struct SocialConversation {
    QString id;  // for WhatsApp also the contact's phone
    std::optional<QString> snippet;
    std::optional<QString> updatedTime;
    qint64 unreadCount = 0;
    QList<SocialParticipant> participants;
    QString ownId;
    QString platform;  // "facebook", "instagram" or "whatsapp"
    std::optional<QString> sourceIgAccountId;

    static SocialConversation fromJson(const ordered_json& j, const QString& ownId, const QString& platform,
                                       const std::optional<QString>& sourceIgAccountId);
    // The other party: with two or more participants the first whose id is not one of the
    // account's own, else the first participant; none without participants.
    std::optional<SocialParticipant> counterpart() const;
    QString displayName() const;                 // the counterpart's name; "Unknown" without one
    std::optional<QString> recipientId() const;  // the counterpart's id
    // updatedTime read leniently, once, when the record was read (fromJson): a list of thousands
    // sorts and shows without parsing a time again.
    std::optional<QDateTime> updatedAt() const { return _updatedAt; }
    // The same instant in milliseconds since the epoch, what an order compares; none without a time.
    std::optional<qint64> updatedMs() const { return _updatedMs; }

private:
    std::optional<QDateTime> _updatedAt;
    std::optional<qint64> _updatedMs;
};

// Moved as memory: an inbox of thousands inserts a source's rows between the others.
Q_DECLARE_TYPEINFO(SocialConversation, Q_RELOCATABLE_TYPE);

struct SocialConversationsResponse {
    QList<SocialConversation> data;
    // The cursor of the next page ("paging"."cursors"."after"); none at the end of the list.
    std::optional<QString> after;
    // {"data": [...], "paging": {"cursors": {"after": ...}}}.
    static SocialConversationsResponse fromJson(const ordered_json& j, const QString& ownId, const QString& platform,
                                                const std::optional<QString>& sourceIgAccountId);
};

struct SocialMessagesResponse {
    QList<SocialDMMessage> data;
    std::optional<QString> after;  // the cursor of the next (older) page
    static SocialMessagesResponse fromJson(const ordered_json& j);
};

namespace SocialMessages {
// The messages of a list answer: the payload is the body's "data" when present, else the body
// itself; an object payload carries its items under its own "data"; any other payload has none.
QList<SocialDMMessage> fromResponse(const ordered_json& body);
SocialMessagesResponse messagesPage(const ordered_json& body);
// The conversations of a list answer, read the same way.
QList<SocialConversation> conversationsFromResponse(const ordered_json& body, const QString& ownId, const QString& platform,
                                                    const std::optional<QString>& sourceIgAccountId);
// Both with the cursor of the next page, when the answer gives one.
SocialConversationsResponse conversationsPage(const ordered_json& body, const QString& ownId, const QString& platform,
                                              const std::optional<QString>& sourceIgAccountId);
// The platforms' date-times: ISO-8601 with the separators optional, a blank for the "T", a point
// or comma before fractions, and a zone of Z or ±hh, ±hhmm or ±hh:mm (optionally after a blank).
// A time with a zone is that instant (in UTC); one without is local time.
std::optional<QDateTime> parseLenientDateTime(const QString& text);
}  // namespace SocialMessages
