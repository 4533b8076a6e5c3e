#pragma once
// The local service's journal keeps each request's headers as sent, under the sender's spelling of
// their names; HTTP names are case-blind, so the tests look them up the same way.
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace apptest {

inline std::optional<QString> journalHeader(const nlohmann::ordered_json& entry, const QString& name)
{
    const auto headers = entry.find("headers");
    if (headers == entry.end() || !headers->is_object())
        return std::nullopt;
    for (const auto& [key, value] : headers->items())
        if (QString::fromStdString(key).compare(name, Qt::CaseInsensitive) == 0)
            return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
    return std::nullopt;
}

}  // namespace apptest
