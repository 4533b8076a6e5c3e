#include "models/oauth_connection.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace StrictJson {

namespace {
[[noreturn]] void wrongType(const char* key, const char* expected)
{
    throw std::runtime_error(std::string("\"") + key + "\" is not " + expected);
}
}  // namespace

std::optional<QString> optText(const ordered_json& j, const char* key)
{
    const ordered_json* v = Json::field(j, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string())
        wrongType(key, "a text");
    return Json::qstr(v->get<std::string>());
}

QString text(const ordered_json& j, const char* key) { return optText(j, key).value_or(QString()); }

bool literalTrue(const ordered_json& j, const char* key)
{
    const ordered_json* v = Json::field(j, key);
    return v && v->is_boolean() && v->get<bool>();
}

std::optional<int> optInt(const ordered_json& j, const char* key)
{
    const ordered_json* v = Json::field(j, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_number())
        wrongType(key, "a number");
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v->is_number_unsigned()) {
        if (v->get<unsigned long long>() > static_cast<unsigned long long>(hi))
            wrongType(key, "a number in range");
        return int(v->get<unsigned long long>());
    }
    if (v->is_number_integer()) {
        const long long i = v->get<long long>();
        if (double(i) < lo || double(i) > hi)
            wrongType(key, "a number in range");
        return int(i);
    }
    const double d = std::trunc(v->get<double>());
    if (!std::isfinite(d) || d < lo || d > hi)
        wrongType(key, "a number in range");
    return int(d);
}

std::optional<QDateTime> optTime(const ordered_json& j, const char* key)
{
    const auto t = optText(j, key);
    if (!t)
        return std::nullopt;
    return Json::parseDateTime(*t);
}

}  // namespace StrictJson

namespace {
void requireObject(const ordered_json& j, const char* what)
{
    if (!j.is_object())
        throw std::runtime_error(std::string(what) + " is not an object");
}
}  // namespace

OAuthConnection OAuthConnection::fromJson(const ordered_json& j)
{
    requireObject(j, "a connection");
    OAuthConnection c;
    c.provider = StrictJson::text(j, "provider");
    c.connected = StrictJson::literalTrue(j, "connected");
    c.scope = StrictJson::optText(j, "scope");
    c.expiresAt = StrictJson::optTime(j, "expiresAt");
    c.lastUpdated = StrictJson::optTime(j, "lastUpdated");
    return c;
}

ProductConnectionAccount ProductConnectionAccount::fromJson(const ordered_json& j)
{
    requireObject(j, "an account");
    ProductConnectionAccount a;
    a.id = StrictJson::text(j, "id");
    a.providerAccountId = StrictJson::text(j, "providerAccountId");
    a.accountLabel = StrictJson::optText(j, "accountLabel");
    return a;
}

QVariantMap ProductConnectionAccount::toVariant() const
{
    QVariantMap m{{QStringLiteral("id"), id}, {QStringLiteral("providerAccountId"), providerAccountId}};
    if (accountLabel)
        m.insert(QStringLiteral("accountLabel"), *accountLabel);
    return m;
}

ProductConnectionAccount ProductConnectionAccount::fromVariant(const QVariantMap& m)
{
    ProductConnectionAccount a;
    a.id = m.value(QStringLiteral("id")).toString();
    a.providerAccountId = m.value(QStringLiteral("providerAccountId")).toString();
    if (m.contains(QStringLiteral("accountLabel")))
        a.accountLabel = m.value(QStringLiteral("accountLabel")).toString();
    return a;
}

ProductConnection ProductConnection::fromJson(const ordered_json& j)
{
    requireObject(j, "a product connection");
    ProductConnection p;
    p.product = StrictJson::text(j, "product");
    p.provider = StrictJson::text(j, "provider");
    p.label = StrictJson::text(j, "label");
    p.connected = StrictJson::literalTrue(j, "connected");
    p.accountCount = StrictJson::optInt(j, "accountCount").value_or(0);
    if (const ordered_json* list = Json::field(j, "connections"); list && list->is_array())
        for (const auto& e : *list)
            if (e.is_object())
                p.connections << ProductConnectionAccount::fromJson(e);
    return p;
}
