#pragma once
// Strict field readers for the conversation records: lenient about missing keys (null counts as
// missing), strict about types. A present key of the wrong type throws ModelParseError, which fails
// the parse of the record that reads it.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class ModelParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace StrictJson {

inline const char* typeName(const ordered_json& v) { return v.type_name(); }

[[noreturn]] inline void typeError(std::string_view key, const char* expected, const ordered_json& v)
{
    throw ModelParseError("type error: \"" + std::string(key) + "\" must be " + expected + ", got " + typeName(v));
}

inline std::optional<QString> optString(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_string())
        typeError(key, "a string", *f);
    return Json::qstr(f->get_ref<const std::string&>());
}
inline QString string(const ordered_json& j, std::string_view key, const QString& fallback = {})
{
    return optString(j, key).value_or(fallback);
}
// Integers only (a real number fails).
inline std::optional<qint64> optInteger(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (f->is_number_integer())
        return f->get<long long>();
    if (f->is_number_unsigned())
        return qint64(f->get<unsigned long long>());
    typeError(key, "an integer", *f);
}
// Any number, truncated toward zero.
inline std::optional<qint64> optTruncated(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (f->is_number_integer() || f->is_number_unsigned())
        return optInteger(j, key);
    if (f->is_number_float())
        return qint64(f->get<double>());
    typeError(key, "a number", *f);
}
inline std::optional<double> optNumber(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_number())
        typeError(key, "a number", *f);
    return f->get<double>();
}
inline std::optional<bool> optBool(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_boolean())
        typeError(key, "a boolean", *f);
    return f->get<bool>();
}
// ISO-8601 text; other text or another type fails.
inline std::optional<QDateTime> optDateTime(const ordered_json& j, std::string_view key)
{
    const auto s = optString(j, key);
    if (!s)
        return std::nullopt;
    auto dt = Json::parseDateTime(*s);
    if (!dt)
        throw ModelParseError("format error: \"" + std::string(key) + "\" is not ISO-8601: " + s->toStdString());
    return dt;
}
inline QString isoString(const QDateTime& dt) { return dt.toString(Qt::ISODateWithMs); }

}  // namespace StrictJson
