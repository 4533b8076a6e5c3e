#pragma once
// A small table of words kept by a key the wire or a page uses (a type, a role, a status): the
// entry whose key reads `name`, or none when no entry does.
#include <QLatin1String>
#include <QString>
#include <cstddef>

template <typename Entry, std::size_t N>
const Entry* entryKeyed(const Entry (&table)[N], const char* Entry::*key, const QString& name)
{
    for (const auto& entry : table)
        if (name == QLatin1String(entry.*key))
            return &entry;
    return nullptr;
}
