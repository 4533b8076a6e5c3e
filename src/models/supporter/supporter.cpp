#include "models/supporter/supporter.h"

#include "models/strict_json.h"
#include "utils/app_clock.h"

namespace {

std::optional<QStringList> supporterOptTexts(const ordered_json& j, std::string_view key)
{
    const auto* list = StrictJson::optList(j, key);
    if (!list)
        return std::nullopt;
    QStringList out;
    for (const auto& v : *list)
        out << StrictJson::stringOf(v, key);
    return out;
}

QDateTime supporterDateOrNow(const ordered_json& j, std::string_view key)
{
    return StrictJson::optDateTime(j, key).value_or(AppClock::now());
}

ordered_json supporterTextOrNull(const std::optional<QString>& v)
{
    return v ? ordered_json(Json::sstr(*v)) : ordered_json(nullptr);
}

ordered_json supporterTextsOrNull(const std::optional<QStringList>& v)
{
    if (!v)
        return nullptr;
    ordered_json out = ordered_json::array();
    for (const auto& s : *v)
        out.push_back(Json::sstr(s));
    return out;
}

ordered_json supporterDateOrNull(const std::optional<QDateTime>& v)
{
    return v ? ordered_json(Json::sstr(StrictJson::isoString(*v))) : ordered_json(nullptr);
}

}  // namespace

QString SupportLevelExtension::apiValue(SupportLevel level)
{
    switch (level) {
    case SupportLevel::sensitive: return QStringLiteral("SENSITIVE");
    case SupportLevel::full: return QStringLiteral("FULL");
    case SupportLevel::regular: break;
    }
    return QStringLiteral("REGULAR");
}

SupportLevel SupportLevelExtension::fromApiValue(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper == QLatin1String("SENSITIVE"))
        return SupportLevel::sensitive;
    if (upper == QLatin1String("FULL"))
        return SupportLevel::full;
    return SupportLevel::regular;
}

QString SupportLevelExtension::name(SupportLevel level) { return QStringLiteral("SupportLevel.") + apiValue(level).toLower(); }

QString SupporterStatusExtension::apiValue(SupporterStatus status)
{
    switch (status) {
    case SupporterStatus::confirmed: return QStringLiteral("CONFIRMED");
    case SupporterStatus::declined: return QStringLiteral("DECLINED");
    case SupporterStatus::suspended: return QStringLiteral("SUSPENDED");
    case SupporterStatus::terminated: return QStringLiteral("TERMINATED");
    case SupporterStatus::pending: break;
    }
    return QStringLiteral("PENDING");
}

SupporterStatus SupporterStatusExtension::fromApiValue(const QString& text)
{
    const QString upper = text.toUpper();
    for (auto s :
         {SupporterStatus::confirmed, SupporterStatus::declined, SupporterStatus::suspended, SupporterStatus::terminated})
        if (upper == apiValue(s))
            return s;
    return SupporterStatus::pending;
}

QString SupporterStatusExtension::name(SupporterStatus status)
{
    return QStringLiteral("SupporterStatus.") + apiValue(status).toLower();
}

SupporterCardLeaderInfo SupporterCardLeaderInfo::fromJson(const ordered_json& json)
{
    SupporterCardLeaderInfo out;
    out.name = StrictJson::string(json, "name");
    out.avatarUrl = StrictJson::optString(json, "avatarUrl");
    if (!out.avatarUrl)
        out.avatarUrl = StrictJson::optString(json, "avatar");
    out.introduction = StrictJson::optString(json, "introduction");
    return out;
}

SupporterCard SupporterCard::fromJson(const ordered_json& json)
{
    if (!json.is_object())
        throw ModelParseError("type error: a supporter card must be a map");
    SupporterCard out;
    out.id = StrictJson::string(json, "id");
    out.cardId = StrictJson::string(json, "cardId");
    out.leaderId = StrictJson::optString(json, "leaderId");
    out.supportLink = StrictJson::string(json, "supportLink");
    out.qrCode = StrictJson::string(json, "qrCode");
    out.qrCodeDataUrl = StrictJson::optString(json, "qrCodeDataUrl");
    out.isActive = StrictJson::boolean(json, "isActive", true);
    out.createdAt = supporterDateOrNow(json, "createdAt");
    out.updatedAt = supporterDateOrNow(json, "updatedAt");
    if (const auto* leader = StrictJson::optObject(json, "leader"))
        out.leader = SupporterCardLeaderInfo::fromJson(*leader);
    return out;
}

ordered_json SupporterCard::toJson() const
{
    return {{"id", Json::sstr(id)},
            {"cardId", Json::sstr(cardId)},
            {"leaderId", supporterTextOrNull(leaderId)},
            {"supportLink", Json::sstr(supportLink)},
            {"qrCode", Json::sstr(qrCode)},
            {"qrCodeDataUrl", supporterTextOrNull(qrCodeDataUrl)},
            {"isActive", isActive},
            {"createdAt", Json::sstr(StrictJson::isoString(createdAt))},
            {"updatedAt", Json::sstr(StrictJson::isoString(updatedAt))}};
}

SupporterUser SupporterUser::fromJson(const ordered_json& json)
{
    SupporterUser out;
    out.id = StrictJson::string(json, "id");
    out.name = StrictJson::string(json, "name");
    out.email = StrictJson::string(json, "email");
    out.phone = StrictJson::optString(json, "phone");
    out.twitterId = StrictJson::optString(json, "twitterId");
    return out;
}

ordered_json SupporterUser::toJson() const
{
    return {{"id", Json::sstr(id)},
            {"name", Json::sstr(name)},
            {"email", Json::sstr(email)},
            {"phone", supporterTextOrNull(phone)},
            {"twitterId", supporterTextOrNull(twitterId)}};
}

void SupporterRelationship::readRelation(const ordered_json& json)
{
    if (!json.is_object())
        throw ModelParseError("type error: a supporter relation must be a map");
    id = StrictJson::string(json, "id");
    leaderId = StrictJson::string(json, "leaderId");
    supporterId = StrictJson::string(json, "supporterId");
    status = SupporterStatusExtension::fromApiValue(StrictJson::string(json, "status"));
    supportLevel = SupportLevelExtension::fromApiValue(StrictJson::string(json, "supportLevel"));
    subcategory = StrictJson::optString(json, "subcategory");
    message = StrictJson::optString(json, "message");
    skills = supporterOptTexts(json, "skills");
    availability = StrictJson::optString(json, "availability");
    confirmedAt = StrictJson::optDateTime(json, "confirmedAt");
    createdAt = supporterDateOrNow(json, "createdAt");
    updatedAt = supporterDateOrNow(json, "updatedAt");
}

void SupporterRelationship::writeRelation(ordered_json& out) const
{
    out["id"] = Json::sstr(id);
    out["leaderId"] = Json::sstr(leaderId);
    out["supporterId"] = Json::sstr(supporterId);
    out["status"] = Json::sstr(SupporterStatusExtension::apiValue(status));
    out["supportLevel"] = Json::sstr(SupportLevelExtension::apiValue(supportLevel));
    out["subcategory"] = supporterTextOrNull(subcategory);
    out["message"] = supporterTextOrNull(message);
    out["skills"] = supporterTextsOrNull(skills);
    out["availability"] = supporterTextOrNull(availability);
    out["confirmedAt"] = supporterDateOrNull(confirmedAt);
    out["createdAt"] = Json::sstr(StrictJson::isoString(createdAt));
    out["updatedAt"] = Json::sstr(StrictJson::isoString(updatedAt));
}

SupporterRelationship SupporterRelationship::fromJson(const ordered_json& json)
{
    SupporterRelationship out;
    out.readRelation(json);
    return out;
}

ordered_json SupporterRelationship::toJson() const
{
    ordered_json out = ordered_json::object();
    writeRelation(out);
    return out;
}

EnrichedSupporter EnrichedSupporter::fromJson(const ordered_json& json)
{
    EnrichedSupporter out;
    out.readRelation(json);
    const auto* person = StrictJson::optObject(json, "supporter");
    out.supporter = SupporterUser::fromJson(person ? *person : ordered_json::object());
    out.tags = supporterOptTexts(json, "tags").value_or(QStringList());
    return out;
}

ordered_json EnrichedSupporter::toJson() const
{
    ordered_json out = ordered_json::object();
    writeRelation(out);
    out["supporter"] = supporter.toJson();
    out["tags"] = supporterTextsOrNull(tags);
    return out;
}

ordered_json ConfirmSupportRequest::toJson() const
{
    return {{"cardId", Json::sstr(cardId)},
            {"supportLevel", Json::sstr(SupportLevelExtension::apiValue(supportLevel))},
            {"subcategory", supporterTextOrNull(subcategory)},
            {"message", supporterTextOrNull(message)},
            {"skills", supporterTextsOrNull(skills)},
            {"availability", supporterTextOrNull(availability)}};
}
