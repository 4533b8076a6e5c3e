#pragma once
// A record's fields listed once, in wire order: each row names the JSON key, the member and how
// its value is read and written, and one reader and one writer walk the table. A record whose
// reader and writer used to repeat the same field list now keeps a single table, so a key, its
// default and its place in the written object change in one place.
//
// Readers take the whole object and the key (the lenient Json:: helpers, the strict ones, or a
// record's own); writers add the key or leave it out. Reading never reorders anything: only the
// writer's walk decides the key order of what goes on the wire.
#include "models/json_reader.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace JsonFields {

template <typename R>
struct Field {
    const char* key;
    std::function<void(R&, const ordered_json&)> read;   // from the record's object; empty: not read
    std::function<void(const R&, ordered_json&)> write;  // into the written object; empty: not written
};

template <typename R>
using Table = std::vector<Field<R>>;

template <typename R>
void readInto(const Table<R>& table, R& record, const ordered_json& j)
{
    for (const auto& f : table)
        if (f.read)
            f.read(record, j);
}

template <typename R>
R read(const Table<R>& table, const ordered_json& j)
{
    R record;
    readInto(table, record, j);
    return record;
}

template <typename R>
void writeInto(const Table<R>& table, const R& record, ordered_json& j)
{
    for (const auto& f : table)
        if (f.write)
            f.write(record, j);
}

template <typename R>
ordered_json write(const Table<R>& table, const R& record)
{
    ordered_json j = ordered_json::object();
    writeInto(table, record, j);
    return j;
}

// ----- values as they go on the wire ------------------------------------------------------------

inline ordered_json wireValue(const QString& v) { return Json::sstr(v); }
inline ordered_json wireValue(const QStringList& v)
{
    ordered_json a = ordered_json::array();
    for (const auto& s : v)
        a.push_back(Json::sstr(s));
    return a;
}
inline ordered_json wireValue(qint64 v) { return v; }
inline ordered_json wireValue(double v) { return v; }
inline ordered_json wireValue(bool v) { return v; }
inline ordered_json wireValue(const ordered_json& v) { return v; }

// ----- readers: (object, key) -> value ------------------------------------------------------------

// A text only when the value is a JSON string; any other type counts as absent.
inline std::optional<QString> stringOnly(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || !f->is_string())
        return std::nullopt;
    return Json::qstr(f->get_ref<const std::string&>());
}
inline QString lenientText(const ordered_json& j, std::string_view key) { return Json::string(j, key); }
inline qint64 lenientInteger(const ordered_json& j, std::string_view key) { return Json::integer(j, key); }
inline bool lenientFlag(const ordered_json& j, std::string_view key) { return Json::boolean(j, key); }
inline double lenientReal(const ordered_json& j, std::string_view key) { return Json::real(j, key); }

// ----- rows ---------------------------------------------------------------------------------------

// The general row: `read(j, key)` gives the member's value, `write(j, key, value)` puts it (or not).
template <typename R, typename T, typename Read, typename Write>
Field<R> field(const char* key, T R::*member, Read read, Write write)
{
    return {key, [=](R& r, const ordered_json& j) { r.*member = read(j, std::string_view(key)); },
            [=](const R& r, ordered_json& j) { write(j, key, r.*member); }};
}

// Always written, as its wire value.
template <typename R, typename T, typename Read>
Field<R> always(const char* key, T R::*member, Read read)
{
    return field(key, member, read, [](ordered_json& j, const char* k, const T& v) { j[k] = wireValue(v); });
}

// An optional member: written only when set.
template <typename R, typename T, typename Read>
Field<R> whenSet(const char* key, std::optional<T> R::*member, Read read)
{
    return field(key, member, read, [](ordered_json& j, const char* k, const std::optional<T>& v) {
        if (v)
            j[k] = wireValue(*v);
    });
}

// An optional member written as its value, or as null when unset: the key is always there.
template <typename R, typename T, typename Read>
Field<R> orNull(const char* key, std::optional<T> R::*member, Read read)
{
    return field(key, member, read, [](ordered_json& j, const char* k, const std::optional<T>& v) {
        j[k] = v ? wireValue(*v) : ordered_json(nullptr);
    });
}

// Written always, read by the record itself (a key it checks before the rest, say).
template <typename R, typename T>
Field<R> writeOnly(const char* key, T R::*member)
{
    return {key, {}, [=](const R& r, ordered_json& j) { j[key] = wireValue(r.*member); }};
}

// An optional text written only when set and not empty.
template <typename R, typename Read>
Field<R> whenNonEmpty(const char* key, std::optional<QString> R::*member, Read read)
{
    return field(key, member, read, [](ordered_json& j, const char* k, const std::optional<QString>& v) {
        if (v && !v->isEmpty())
            j[k] = wireValue(*v);
    });
}

// An enumeration read from its text (`fromWire` takes the optional text) and written as
// `toWire(value)` always.
template <typename R, typename E, typename Text, typename FromWire, typename ToWire>
Field<R> choice(const char* key, E R::*member, Text text, FromWire fromWire, ToWire toWire)
{
    return field(
        key, member, [=](const ordered_json& j, std::string_view k) { return fromWire(text(j, k)); },
        [=](ordered_json& j, const char* k, const E& v) { j[k] = wireValue(toWire(v)); });
}

// The lenient text row, always written: the common case.
template <typename R>
Field<R> text(const char* key, QString R::*member)
{
    return always(key, member, &lenientText);
}
// The lenient list of texts, always written (an empty list included).
template <typename R>
Field<R> textList(const char* key, QStringList R::*member)
{
    return always(key, member, &Json::stringList);
}

}  // namespace JsonFields
