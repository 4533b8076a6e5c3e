#pragma once
// The entries of a list reply that are objects: "data" itself when it is a list, else the first of
// `keys` that an object "data" holds. A body that is no object, or a "data" of another kind, gives
// none; a key present with something other than a list is a format error.
#include "models/json_reader.h"

#include <QList>
#include <initializer_list>
#include <string>

inline QList<const ordered_json*> listReplyObjects(const ordered_json& body, std::initializer_list<const char*> keys)
{
    QList<const ordered_json*> out;
    const auto* data = Json::field(body, "data");
    const ordered_json* list = nullptr;
    if (data && data->is_array()) {
        list = data;
    } else if (data && data->is_object()) {
        for (const char* key : keys) {
            if (const auto* member = Json::field(*data, key)) {
                if (!member->is_array())
                    throw Json::FormatError(std::string("\"") + key + "\" is not a list");
                list = member;
                break;
            }
        }
    }
    if (list)
        for (const auto& e : *list)
            if (e.is_object())
                out << &e;
    return out;
}
