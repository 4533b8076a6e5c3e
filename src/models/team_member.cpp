#include "models/team_member.h"

#include "utils/app_clock.h"

namespace {
struct Bad {};
std::optional<QString> text(const ordered_json& j, const char* key)
{
    const auto* v = Json::field(j, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        throw Bad{};
    return Json::qstr(v->get_ref<const std::string&>());
}
std::optional<QDateTime> date(const ordered_json& j, const char* key)
{
    const auto t = text(j, key);
    if (!t)
        return std::nullopt;
    auto d = Json::parseDateTime(*t);
    if (!d)
        throw Bad{};
    return d;
}
ordered_json opt(const std::optional<QString>& s) { return s ? ordered_json(Json::sstr(*s)) : ordered_json(nullptr); }
}  // namespace

std::optional<TeamMember> TeamMember::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    try {
        TeamMember m;
        m.id = text(j, "id").value_or(QString());
        m.userId = text(j, "userId").value_or(QString());
        m.name = text(j, "name").value_or(QString());
        m.email = text(j, "email").value_or(QString());
        m.phone = text(j, "phone");
        m.avatar = text(j, "avatar");
        m.introduction = text(j, "introduction");
        if (const auto* v = Json::field(j, "smLinks")) {
            if (!v->is_object())
                throw Bad{};
            m.smLinks = *v;
        }
        if (const auto* v = Json::field(j, "languages")) {
            if (!v->is_array())
                throw Bad{};
            m.languages = *v;
        }
        m.onboardingStatus = text(j, "onboardingStatus").value_or(QStringLiteral("PENDING"));
        m.twitterId = text(j, "twitterId");
        m.role = text(j, "role").value_or(QStringLiteral("MEMBER"));
        if (const auto* v = Json::field(j, "isPrimary")) {
            if (!v->is_boolean())
                throw Bad{};
            m.isPrimary = v->get<bool>();
        }
        m.joinedAt = date(j, "joinedAt");
        m.status = text(j, "status").value_or(QStringLiteral("ACTIVE"));
        m.createdAt = date(j, "createdAt").value_or(AppClock::now());
        m.updatedAt = date(j, "updatedAt").value_or(AppClock::now());
        return m;
    } catch (const Bad&) {
        return std::nullopt;
    }
}

ordered_json TeamMember::toJson() const
{
    ordered_json o = ordered_json::object();
    o["id"] = Json::sstr(id);
    o["userId"] = Json::sstr(userId);
    o["name"] = Json::sstr(name);
    o["email"] = Json::sstr(email);
    o["phone"] = opt(phone);
    o["avatar"] = opt(avatar);
    o["introduction"] = opt(introduction);
    o["smLinks"] = smLinks ? *smLinks : ordered_json(nullptr);
    o["languages"] = languages ? *languages : ordered_json(nullptr);
    o["onboardingStatus"] = Json::sstr(onboardingStatus);
    o["twitterId"] = opt(twitterId);
    o["role"] = Json::sstr(role);
    o["isPrimary"] = isPrimary;
    o["joinedAt"] = joinedAt ? ordered_json(Json::sstr(joinedAt->toString(Qt::ISODateWithMs))) : ordered_json(nullptr);
    o["status"] = Json::sstr(status);
    o["createdAt"] = Json::sstr(createdAt.toString(Qt::ISODateWithMs));
    o["updatedAt"] = Json::sstr(updatedAt.toString(Qt::ISODateWithMs));
    return o;
}
