#include "models/pending_action_snapshot.h"

namespace {
std::optional<QString> payloadText(const ordered_json& payload, std::string_view key)
{
    const auto* v = Json::field(payload, key);
    if (!v || !v->is_string())
        return std::nullopt;
    return Json::qstr(v->get_ref<const std::string&>());
}
}  // namespace

PendingActionSnapshot PendingActionSnapshot::fromJson(const ordered_json& j)
{
    PendingActionSnapshot s;
    s.id = Json::string(j, "id");
    s.status = Json::string(j, "status", QStringLiteral("PENDING"));
    const auto* created = Json::field(j, "createdAt");
    if (created && created->is_string())
        if (const auto when = Json::parseDateTime(Json::qstr(created->get_ref<const std::string&>())))
            s.createdAt = when->toLocalTime();
    if (const auto* reason = Json::field(j, "rejectionReason"); reason && reason->is_string())
        s.rejectionReason = Json::qstr(reason->get_ref<const std::string&>());
    if (const auto* payload = Json::field(j, "payload"); payload && payload->is_object())
        s.payload = *payload;
    return s;
}

PendingActionSnapshot PendingActionSnapshot::copyWith(const QString& newStatus) const
{
    PendingActionSnapshot s = *this;
    s.status = newStatus;
    s.isOptimistic = true;
    return s;
}

std::optional<QString> PendingActionSnapshot::draftText() const { return payloadText(payload, "draftText"); }
std::optional<QString> PendingActionSnapshot::contactDisplay() const { return payloadText(payload, "contactDisplay"); }
std::optional<QString> PendingActionSnapshot::contactPhone() const { return payloadText(payload, "contactPhone"); }

QString PendingActionSnapshot::recipientDisplay() const
{
    for (const auto& candidate : {contactDisplay(), contactPhone()})
        if (candidate && !candidate->trimmed().isEmpty())
            return *candidate;
    return QStringLiteral("this contact");
}

std::optional<QString> PendingActionSnapshot::channel() const
{
    if (const auto c = payloadText(payload, "channel"); c && !c->isEmpty())
        return c;
    if (const auto p = payloadText(payload, "platform"); p && !p->isEmpty())
        return p->toLower();
    return std::nullopt;
}

QString PendingActionSnapshot::channelDisplay() const
{
    const QString c = channel().value_or(QString());
    if (c == QLatin1String("whatsapp"))
        return QStringLiteral("WhatsApp");
    if (c == QLatin1String("instagram"))
        return QStringLiteral("Instagram DM");
    if (c == QLatin1String("facebook") || c == QLatin1String("messenger"))
        return QStringLiteral("Messenger");
    return QStringLiteral("this channel");
}
