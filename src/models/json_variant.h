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
    case ordered_json::value_t::number_unsigned: return quint64(v.get<unsigned long long>());
    case ordered_json::value_t::number_float: return v.get<double>();
    default: return {};
    }
}
}  // namespace Json
