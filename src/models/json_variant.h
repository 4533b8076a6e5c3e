/*
 * Converts between parsed JSON and QVariant, one recursive function for each direction. Both
 * choose a branch by the value's runtime type and call themselves for the members of objects and
 * arrays, so deep nesting means deep recursion. A JSON null becomes an invalid QVariant and turns
 * back into null, while object keys come back sorted: {"b":1,"a":2} returns as a, then b.
 */
#pragma once
// Wire JSON to QVariant, at the QML boundary only.
#include "models/json_reader.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace Json {
inline QVariant toVariant(const ordered_json& v)
{
    switch (v.type()) {
    case ordered_json::value_t::object: {
        QVariantMap m;
        for (auto it = v.begin(); it != v.end(); ++it)
            m.insert(qstr(it.key()), toVariant(it.value()));
        return m;
    }
    case ordered_json::value_t::array: {
        QVariantList l;
        l.reserve(qsizetype(v.size()));
        for (const auto& e : v)
            l << toVariant(e);
        return l;
    }
    case ordered_json::value_t::string: return qstr(v.get_ref<const std::string&>());
    case ordered_json::value_t::boolean: return v.get<bool>();
    case ordered_json::value_t::number_integer: return qint64(v.get<long long>());
    // Separate from the signed case so that a value above the qint64 maximum, such as
    // 18446744073709551615, is not forced into a signed type.
    case ordered_json::value_t::number_unsigned: return quint64(v.get<unsigned long long>());
    case ordered_json::value_t::number_float: return v.get<double>();
    default: return {};
    }
}
}  // namespace Json

namespace Json {
// QML values back to wire JSON (maps keep their keys' order of iteration, which QVariantMap sorts).
inline ordered_json fromVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: return nullptr;
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QString: return sstr(v.toString());
    case QMetaType::QVariantMap: {
        ordered_json o = ordered_json::object();
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            o[sstr(it.key())] = fromVariant(it.value());
        return o;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        ordered_json a = ordered_json::array();
        for (const auto& e : v.toList())
            a.push_back(fromVariant(e));
        return a;
    }
    default:
        // Other types that convert to a map or list, but not to a string, are first turned into
        // exactly that type. The second call then matches a case above, so the recursion ends.
        if (v.canConvert<QVariantMap>() && !v.canConvert<QString>())
            return fromVariant(QVariant(v.toMap()));
        if (v.canConvert<QVariantList>() && !v.canConvert<QString>())
            return fromVariant(QVariant(v.toList()));
        return sstr(v.toString());
    }
}
}  // namespace Json
