#pragma once
// The one lenient reader of wire JSON. Wire bodies are nlohmann::ordered_json (keeps key order and
// integer vs real); records read their fields through these helpers so that a number may arrive as
// a string, a string as a number, and a missing or mistyped field gives the default.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

using ordered_json = nlohmann::ordered_json;

namespace Json {

// A present value of the wrong kind where a record reads strictly (the few fields that must not
// be guessed). Thrown to the caller, which handles it in its own error path.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline QString qstr(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string sstr(const QString& s) { return s.toUtf8().toStdString(); }

// Parses a body; invalid JSON gives a discarded value (is_discarded() is true), never throws.
inline ordered_json parse(const QByteArray& bytes)
{
    return ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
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

inline std::optional<qint64> asInt(const ordered_json& v)
{
    if (v.is_number_integer())
        return v.get<long long>();
    if (v.is_number_unsigned())
        return qint64(v.get<unsigned long long>());
    if (v.is_number_float())
        return qint64(v.get<double>());
    if (v.is_string()) {
        bool ok = false;
        const QString s = qstr(v.get_ref<const std::string&>()).trimmed();
        const qint64 n = s.toLongLong(&ok);
        if (ok)
            return n;
        const double d = s.toDouble(&ok);
        if (ok)
            return qint64(d);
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

// Strict reads: absent (or null) gives nullopt, a present value of another kind throws FormatError.
inline std::optional<qint64> strictInt(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_number_integer())
        throw FormatError("\"" + std::string(key) + "\" is not an integer: " + f->dump());
    return f->is_number_unsigned() ? qint64(f->get<unsigned long long>()) : qint64(f->get<long long>());
}
inline std::optional<bool> strictBool(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_boolean())
        throw FormatError("\"" + std::string(key) + "\" is not a boolean: " + f->dump());
    return f->get<bool>();
}
// A list or object field read strictly: nullptr when absent, FormatError when of another kind.
inline const ordered_json* strictList(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    if (f && !f->is_array())
        throw FormatError("\"" + std::string(key) + "\" is not a list");
    return f;
}
inline const ordered_json* strictObject(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    if (f && !f->is_object())
        throw FormatError("\"" + std::string(key) + "\" is not a map");
    return f;
}

// Dates: a text with a zone marker (Z or ±hh:mm) becomes UTC; one without stays local time.
inline std::optional<QDateTime> parseDateTime(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    if (dt.timeSpec() == Qt::UTC || dt.timeSpec() == Qt::OffsetFromUTC)
        return dt.toUTC();
    return dt;
}
inline std::optional<QDateTime> optDateTime(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    if (!f)
        return std::nullopt;
    if (f->is_number()) {
        // Epoch numbers: milliseconds when large, else seconds.
        const qint64 n = asInt(*f).value_or(0);
        return n > 100000000000LL ? QDateTime::fromMSecsSinceEpoch(n, Qt::UTC) : QDateTime::fromSecsSinceEpoch(n, Qt::UTC);
    }
    if (auto s = asString(*f))
        return parseDateTime(*s);
    return std::nullopt;
}

}  // namespace Json
