#pragma once
// The one lenient reader of wire JSON. Wire bodies are nlohmann::ordered_json (keeps key order and
// integer vs real); records read their fields through these helpers so that a number may arrive as
// a string, a string as a number, and a missing or mistyped field gives the default.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <limits>
#include "models/nlohmann_json.h"
#include <optional>
#include <stdexcept>
#include <string_view>

using ordered_json = nlohmann::ordered_json;

namespace Json {

// A present value of the wrong kind or range where a record reads strictly (strict_json.h).
// Thrown to the caller, which handles it in its own error path.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline QString qstr(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string sstr(const QString& s) { return s.toUtf8().toStdString(); }

// The one way JSON from outside the process becomes a value: HTTP bodies, event-stream lines,
// WebSocket messages, stored preferences and cache entries. Any new reader of such JSON calls
// this, never ordered_json::parse: a text nested deeper than kMaxNesting levels is refused before
// anything is built (copying or walking a deeper value recurses past the machine stack), and
// invalid JSON, invalid UTF-8 included, gives a discarded value (is_discarded() is true). Never
// throws; `error`, when given, receives why the text was refused.
constexpr int kMaxNesting = 256;
ordered_json parse(std::string_view text, QString* error = nullptr);
inline ordered_json parse(const QByteArray& bytes, QString* error = nullptr)
{
    return parse(std::string_view(bytes.constData(), size_t(bytes.size())), error);
}
inline QByteArray dump(const ordered_json& j) { return QByteArray::fromStdString(j.dump()); }

// The field, or nullptr when `j` is not an object or has no such key (null counts as absent).
inline const ordered_json* field(const ordered_json& j, std::string_view key)
{
    if (!j.is_object())
        return nullptr;
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return nullptr;
    return &*it;
}

// A value as text: strings as they are, numbers and booleans in their JSON form.
inline std::optional<QString> asString(const ordered_json& v)
{
    if (v.is_string())
        return qstr(v.get_ref<const std::string&>());
    if (v.is_number_integer())
        return QString::number(v.get<long long>());
    if (v.is_number_unsigned())
        return QString::number(v.get<unsigned long long>());
    if (v.is_number_float())
        return qstr(v.dump());
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

// A real number truncated toward zero, or nullopt when it does not fit in 64 bits (or is NaN).
inline std::optional<qint64> truncated(double d)
{
    // -2^63 and 2^63 are exact as doubles; NaN fails both comparisons.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return std::nullopt;
    return qint64(d);
}

// An integer from a number or a numeric text; nullopt when it is none or does not fit in 64 bits.
inline std::optional<qint64> asInt(const ordered_json& v)
{
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    if (v.is_number_integer())
        return v.get<long long>();
    if (v.is_number_float())
        return truncated(v.get<double>());
    if (v.is_string()) {
        bool ok = false;
        const QString s = qstr(v.get_ref<const std::string&>()).trimmed();
        const qint64 n = s.toLongLong(&ok);
        if (ok)
            return n;
        const double d = s.toDouble(&ok);
        if (ok)
            return truncated(d);
    }
    return std::nullopt;
}

inline std::optional<double> asDouble(const ordered_json& v)
{
    if (v.is_number())
        return v.get<double>();
    if (v.is_string()) {
        bool ok = false;
        const double d = qstr(v.get_ref<const std::string&>()).trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

inline std::optional<bool> asBool(const ordered_json& v)
{
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number())
        return v.get<double>() != 0;
    if (v.is_string()) {
        const QString s = qstr(v.get_ref<const std::string&>()).trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("0"))
            return false;
    }
    return std::nullopt;
}

inline std::optional<QString> optString(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    return f ? asString(*f) : std::nullopt;
}
inline QString string(const ordered_json& j, std::string_view key, const QString& fallback = {})
{
    return optString(j, key).value_or(fallback);
}
inline std::optional<qint64> optInt(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    return f ? asInt(*f) : std::nullopt;
}
inline qint64 integer(const ordered_json& j, std::string_view key, qint64 fallback = 0)
{
    return optInt(j, key).value_or(fallback);
}
// An integer field clamped into [min, max], for counts, sizes and durations whose meaning has
// bounds; missing or unreadable gives the fallback.
inline qint64 clampedInt(const ordered_json& j, std::string_view key, qint64 fallback, qint64 min, qint64 max)
{
    return std::clamp(optInt(j, key).value_or(fallback), min, max);
}
inline std::optional<double> optDouble(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    return f ? asDouble(*f) : std::nullopt;
}
inline double real(const ordered_json& j, std::string_view key, double fallback = 0)
{
    return optDouble(j, key).value_or(fallback);
}
inline std::optional<bool> optBool(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    return f ? asBool(*f) : std::nullopt;
}
inline bool boolean(const ordered_json& j, std::string_view key, bool fallback = false)
{
    return optBool(j, key).value_or(fallback);
}

// A list field: its elements, or an empty array when missing or not a list.
inline const ordered_json& list(const ordered_json& j, std::string_view key)
{
    static const ordered_json empty = ordered_json::array();
    const auto* f = field(j, key);
    return (f && f->is_array()) ? *f : empty;
}
// An object field, or an empty object when missing or not an object.
inline const ordered_json& object(const ordered_json& j, std::string_view key)
{
    static const ordered_json empty = ordered_json::object();
    const auto* f = field(j, key);
    return (f && f->is_object()) ? *f : empty;
}
inline QStringList stringList(const ordered_json& j, std::string_view key)
{
    QStringList out;
    for (const auto& v : list(j, key))
        if (auto s = asString(v))
            out << *s;
    return out;
}

// Dates that name a day, such as a rule's first or last valid day: the text's zone offset is
// kept, so the date part is the day the text names wherever the reader is, not that instant's UTC
// day ("2027-01-10T00:00:00+05:30" is the 10th, not the 9th). The instant is the one
// parseDateTime gives; a text without a zone is local time there as here.
inline std::optional<QDateTime> parseNamedDay(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}
// Dates: a text with a zone marker (Z or ±hh:mm) becomes UTC; one without stays local time.
inline std::optional<QDateTime> parseDateTime(const QString& text)
{
    auto dt = parseNamedDay(text);
    if (dt && (dt->timeSpec() == Qt::UTC || dt->timeSpec() == Qt::OffsetFromUTC))
        return dt->toUTC();
    return dt;
}
inline std::optional<QDateTime> optDateTime(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    if (!f)
        return std::nullopt;
    if (f->is_number()) {
        // Epoch numbers: milliseconds when large, else seconds. Beyond a few hundred thousand
        // years either way is no date.
        constexpr qint64 maxMsecs = 8640000000000000LL;
        const auto n = asInt(*f);
        if (!n || *n > maxMsecs || *n < -maxMsecs / 1000)
            return std::nullopt;
        return *n > 100000000000LL ? QDateTime::fromMSecsSinceEpoch(*n, Qt::UTC) : QDateTime::fromSecsSinceEpoch(*n, Qt::UTC);
    }
    if (auto s = asString(*f))
        return parseDateTime(*s);
    return std::nullopt;
}

}  // namespace Json
