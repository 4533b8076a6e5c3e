#pragma once
// The one strict reader of wire JSON, for the records whose fields must not be guessed: lenient
// about missing keys (null counts as missing), strict about types and ranges. A present key of
// the wrong type, or a number outside what the field can hold, throws ModelParseError
// (Json::FormatError), which fails the parse of the record that reads it. The lenient reader is
// json_reader.h.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

using ModelParseError = Json::FormatError;

namespace StrictJson {

[[noreturn]] inline void typeError(std::string_view key, const char* expected, const ordered_json& v)
{
    throw ModelParseError("type error: \"" + std::string(key) + "\" must be " + expected + ", got " + v.type_name());
}
[[noreturn]] inline void rangeError(std::string_view key, const ordered_json& v)
{
    throw ModelParseError("range error: \"" + std::string(key) + "\" is out of range: " + v.dump());
}

// ----- one value (`key` names it in the error) ---------------------------------------------

inline QString stringOf(const ordered_json& v, std::string_view key)
{
    if (!v.is_string())
        typeError(key, "a string", v);
    return Json::qstr(v.get_ref<const std::string&>());
}
// An integer (a real number fails) within [min, max].
inline qint64 integerOf(const ordered_json& v, std::string_view key, qint64 min = std::numeric_limits<qint64>::min(),
                        qint64 max = std::numeric_limits<qint64>::max())
{
    qint64 n = 0;
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<qint64>::max()))
            rangeError(key, v);
        n = qint64(u);
    } else if (v.is_number_integer()) {
        n = v.get<long long>();
    } else {
        typeError(key, "an integer", v);
    }
    if (n < min || n > max)
        rangeError(key, v);
    return n;
}
// Any number, truncated toward zero; one beyond the 64-bit range fails.
inline qint64 truncatedOf(const ordered_json& v, std::string_view key)
{
    if (v.is_number_integer())
        return integerOf(v, key);
    if (!v.is_number_float())
        typeError(key, "a number", v);
    const auto n = Json::truncated(v.get<double>());
    if (!n)
        rangeError(key, v);
    return *n;
}
inline double numberOf(const ordered_json& v, std::string_view key)
{
    if (!v.is_number())
        typeError(key, "a number", v);
    return v.get<double>();
}
inline bool boolOf(const ordered_json& v, std::string_view key)
{
    if (!v.is_boolean())
        typeError(key, "a boolean", v);
    return v.get<bool>();
}

// ----- a field of an object: nullopt (or the fallback) when absent or null ------------------

inline std::optional<QString> optString(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    return f ? std::optional(stringOf(*f, key)) : std::nullopt;
}
inline QString string(const ordered_json& j, std::string_view key, const QString& fallback = {})
{
    return optString(j, key).value_or(fallback);
}
inline std::optional<qint64> optInteger(const ordered_json& j, std::string_view key,
                                        qint64 min = std::numeric_limits<qint64>::min(),
                                        qint64 max = std::numeric_limits<qint64>::max())
{
    const auto* f = Json::field(j, key);
    return f ? std::optional(integerOf(*f, key, min, max)) : std::nullopt;
}
inline std::optional<qint64> optTruncated(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    return f ? std::optional(truncatedOf(*f, key)) : std::nullopt;
}
inline std::optional<double> optNumber(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    return f ? std::optional(numberOf(*f, key)) : std::nullopt;
}
inline std::optional<bool> optBool(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    return f ? std::optional(boolOf(*f, key)) : std::nullopt;
}
inline bool boolean(const ordered_json& j, std::string_view key, bool fallback = false)
{
    return optBool(j, key).value_or(fallback);
}
// A list or object field: nullptr when absent, ModelParseError when of another kind.
inline const ordered_json* optList(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (f && !f->is_array())
        typeError(key, "a list", *f);
    return f;
}
inline const ordered_json* optObject(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (f && !f->is_object())
        typeError(key, "a map", *f);
    return f;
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

// What `read` makes of an object, for the records that give none rather than throw: none when `j`
// is no object or one of its fields fails to read (ModelParseError).
template <typename T, typename Read>
std::optional<T> objectOrNone(const ordered_json& j, Read read)
{
    if (!j.is_object())
        return std::nullopt;
    try {
        return read();
    } catch (const ModelParseError&) {
        return std::nullopt;
    }
}

}  // namespace StrictJson
