#pragma once
// Typed reads shared by the home widget records. The widget payload is read by JSON type, not
// leniently: a key of another type is either skipped (where the record names a default) or makes
// the record malformed (WidgetPayloadError), so a view never shows a guessed value.
#include "models/json_reader.h"

#include <QString>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

class WidgetPayloadError : public Json::FormatError {
public:
    using Json::FormatError::FormatError;
};

namespace WidgetJson {

// The value under `key`, or nullptr when absent or null.
inline const ordered_json* at(const ordered_json& j, std::string_view key) { return Json::field(j, key); }

[[noreturn]] inline void malformed(std::string_view key, const char* what)
{
    throw WidgetPayloadError("\"" + std::string(key) + "\" " + what);
}

// A text key: none when absent or null, the text when it is one, malformed otherwise.
inline std::optional<QString> text(const ordered_json& j, std::string_view key)
{
    const auto* v = at(j, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        malformed(key, "is not a text");
    return Json::qstr(v->get_ref<const std::string&>());
}
inline QString textOr(const ordered_json& j, std::string_view key, const QString& fallback)
{
    return text(j, key).value_or(fallback);
}
// A text the record cannot do without.
inline QString requiredText(const ordered_json& j, std::string_view key)
{
    const auto* v = at(j, key);
    if (!v || !v->is_string())
        malformed(key, "is required and must be a text");
    return Json::qstr(v->get_ref<const std::string&>());
}

// A real cut towards zero into the 64-bit range (NaN gives 0); outside numbers are never
// converted unchecked.
inline qint64 truncate(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double maxValue = 9.2e18;
    if (value >= maxValue)
        return qint64(maxValue);
    if (value <= -maxValue)
        return qint64(-maxValue);
    return qint64(std::trunc(value));
}
// Any JSON number as a 64-bit integer, a real cut towards zero.
inline qint64 numberToInt(const ordered_json& v)
{
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        return u > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(u);
    }
    if (v.is_number_integer())
        return v.get<long long>();
    return truncate(v.get<double>());
}
// A number key as an integer (a real cut towards zero); `fallback` when absent or not a number.
inline qint64 intOr(const ordered_json& j, std::string_view key, qint64 fallback = 0)
{
    const auto* v = at(j, key);
    return (v && v->is_number()) ? numberToInt(*v) : fallback;
}
inline std::optional<double> number(const ordered_json& j, std::string_view key)
{
    const auto* v = at(j, key);
    if (!v || !v->is_number())
        return std::nullopt;
    return v->get<double>();
}
inline bool boolOr(const ordered_json& j, std::string_view key, bool fallback)
{
    const auto* v = at(j, key);
    return (v && v->is_boolean()) ? v->get<bool>() : fallback;
}
// A list key: the list, or nullptr when absent or of another type.
inline const ordered_json* list(const ordered_json& j, std::string_view key)
{
    const auto* v = at(j, key);
    return (v && v->is_array()) ? v : nullptr;
}
inline const ordered_json* object(const ordered_json& j, std::string_view key)
{
    const auto* v = at(j, key);
    return (v && v->is_object()) ? v : nullptr;
}
// Any value in its text form: texts as they are, numbers and flags as JSON writes them, none as
// the empty text.
inline QString anyAsText(const ordered_json* v)
{
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return Json::qstr(v->get_ref<const std::string&>());
    return Json::qstr(v->dump());
}

}  // namespace WidgetJson
