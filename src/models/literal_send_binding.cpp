/*
 * Builds reply targets for WhatsApp, Instagram and Messenger threads and answers lookups on them
 * from kind and params alone. The factories write the kind strings and param names that the
 * lookups search for, so a change to either must be made on both sides.
 */
#include "models/literal_send_binding.h"

QString LiteralSendBinding::threadId() const
{
    // Presence decides, not content: a contactPhone that is there but empty is returned as it is,
    // without falling back to conversationId. With neither key the result is an empty string.
    const auto phone = params.constFind(QStringLiteral("contactPhone"));
    if (phone != params.constEnd())
        return *phone;
    return params.value(QStringLiteral("conversationId"));
}

QString LiteralSendBinding::platform() const
{
    if (kind == QLatin1String("ig_dm"))
        return QStringLiteral("INSTAGRAM");
    if (kind == QLatin1String("fb_dm"))
        return QStringLiteral("FACEBOOK");
    return QStringLiteral("WHATSAPP");
}

std::optional<QString> LiteralSendBinding::platformAccountId() const
{
    const char* key = kind == QLatin1String("fb_dm") ? "pageId" : kind == QLatin1String("ig_dm") ? "igAccountId" : nullptr;
    if (!key)
        return std::nullopt;
    // A missing key gives no value, but a key stored with an empty string gives a present, empty
    // one; callers that need an id must test for both.
    const auto it = params.constFind(QLatin1String(key));
    return it == params.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

LiteralSendBinding LiteralSendBinding::whatsappDm(const QString& recipientName, const QString& contactPhone,
                                                  std::function<void(const QString&)> onSent)
{
    // The values fill the struct by position, so their order must follow its fields: kind, label,
    // recipientName, params, onSent.
    return {QStringLiteral("whatsapp_dm"),
            QStringLiteral("WhatsApp"),
            recipientName,
            {{QStringLiteral("contactPhone"), contactPhone}},
            std::move(onSent)};
}

LiteralSendBinding LiteralSendBinding::igDm(const QString& recipientName, const QString& conversationId, const QString& pageId,
                                            const QString& igAccountId, const QString& recipientId,
                                            std::function<void(const QString&)> onSent)
{
    return {QStringLiteral("ig_dm"),
            QStringLiteral("Instagram DM"),
            recipientName,
            {{QStringLiteral("conversationId"), conversationId},
             {QStringLiteral("pageId"), pageId},
             {QStringLiteral("igAccountId"), igAccountId},
             {QStringLiteral("recipientId"), recipientId}},
            std::move(onSent)};
}

LiteralSendBinding LiteralSendBinding::fbDm(const QString& recipientName, const QString& conversationId, const QString& pageId,
                                            const QString& recipientId, std::function<void(const QString&)> onSent)
{
    return {QStringLiteral("fb_dm"),
            QStringLiteral("Messenger"),
            recipientName,
            {{QStringLiteral("conversationId"), conversationId},
             {QStringLiteral("pageId"), pageId},
             {QStringLiteral("recipientId"), recipientId}},
            std::move(onSent)};
}
