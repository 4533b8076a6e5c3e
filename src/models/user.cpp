#include "models/user.h"

namespace {
QString requiredString(const ordered_json& j, const char* key)
{
    if (!j.is_object())
        throw std::invalid_argument("user is not an object");
    auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        throw std::invalid_argument(std::string("user field '") + key + "' is missing or not a string");
    return Json::qstr(it->get_ref<const std::string&>());
}

ordered_json opt(const std::optional<QString>& v) { return v ? ordered_json(Json::sstr(*v)) : ordered_json(nullptr); }
ordered_json opt(const std::optional<bool>& v) { return v ? ordered_json(*v) : ordered_json(nullptr); }
ordered_json opt(const std::optional<QDateTime>& v)
{
    return v ? ordered_json(Json::sstr(v->toString(Qt::ISODateWithMs))) : ordered_json(nullptr);
}
}  // namespace

User User::fromJson(const ordered_json& j)
{
    User u;
    u.id = requiredString(j, "id");
    u.email = requiredString(j, "email");
    u.name = Json::optString(j, "name");
    u.phone = Json::optString(j, "phone");
    u.avatar = Json::optString(j, "avatar");
    u.role = Json::optString(j, "role");
    u.status = Json::optString(j, "status");
    u.subscription = Json::optString(j, "subscription");
    u.emailVerified = Json::optBool(j, "emailVerified");
    u.phoneVerified = Json::optBool(j, "phoneVerified");
    u.onboardingStatus = Json::optString(j, "onboardingStatus");
    if (auto s = Json::optString(j, "createdAt"))
        u.createdAt = Json::parseDateTime(*s);
    if (auto s = Json::optString(j, "updatedAt"))
        u.updatedAt = Json::parseDateTime(*s);
    return u;
}

ordered_json User::toJson() const
{
    return ordered_json{
        {"id", Json::sstr(id)},
        {"email", Json::sstr(email)},
        {"name", opt(name)},
        {"phone", opt(phone)},
        {"avatar", opt(avatar)},
        {"role", opt(role)},
        {"status", opt(status)},
        {"subscription", opt(subscription)},
        {"emailVerified", opt(emailVerified)},
        {"phoneVerified", opt(phoneVerified)},
        {"onboardingStatus", opt(onboardingStatus)},
        {"createdAt", opt(createdAt)},
        {"updatedAt", opt(updatedAt)},
    };
}
