#pragma once
// The reply target a messaging thread page hands to the composer: where the user's own text goes.
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

// The reply target of a messaging thread page.
struct LiteralSendBinding {
    QString kind;   // "whatsapp_dm", "ig_dm", "fb_dm"
    QString label;  // "WhatsApp", "Instagram DM", "Messenger"
    QString recipientName;
    QHash<QString, QString> params;
    std::function<void(const QString& text)> onSent;  // after a literal send succeeded

    // "contactPhone", else "conversationId"; may be empty.
    QString threadId() const;
    // "WHATSAPP", "INSTAGRAM", "FACEBOOK"; "WHATSAPP" for any other kind.
    QString platform() const;
    // "pageId" for Messenger, "igAccountId" for Instagram, none otherwise.
    std::optional<QString> platformAccountId() const;

    static LiteralSendBinding whatsappDm(const QString& recipientName, const QString& contactPhone,
                                         std::function<void(const QString&)> onSent = {});
    static LiteralSendBinding igDm(const QString& recipientName, const QString& conversationId, const QString& pageId,
                                   const QString& igAccountId, const QString& recipientId,
                                   std::function<void(const QString&)> onSent = {});
    static LiteralSendBinding fbDm(const QString& recipientName, const QString& conversationId, const QString& pageId,
                                   const QString& recipientId, std::function<void(const QString&)> onSent = {});
};
