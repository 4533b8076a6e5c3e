#include "models/subject.h"

std::optional<Subject> Subject::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    Subject s;
    s.id = Json::string(j, "id");
    for (const auto& [key, slot] : {std::pair{"name", &s.name}, std::pair{"category", &s.category}}) {
        if (const auto* v = Json::field(j, key)) {
            if (!v->is_string())
                return std::nullopt;
            *slot = Json::qstr(v->get_ref<const std::string&>());
        }
    }
    s.canonicalId = Json::optString(j, "canonicalId");
    if (const auto* m = Json::field(j, "metadata"); m && m->is_object())
        s.metadata = *m;
    for (const auto& a : Json::list(j, "aliases"))
        if (a.is_string())
            s.aliases << Json::qstr(a.get_ref<const std::string&>());
    return s;
}

ordered_json Subject::toJson() const
{
    ordered_json out = ordered_json::object();
    out["id"] = Json::sstr(id);
    out["name"] = Json::sstr(name);
    out["category"] = Json::sstr(category);
    out["canonicalId"] = canonicalId ? ordered_json(Json::sstr(*canonicalId)) : ordered_json(nullptr);
    out["metadata"] = metadata ? *metadata : ordered_json(nullptr);
    ordered_json aliasList = ordered_json::array();
    for (const auto& a : aliases)
        aliasList.push_back(Json::sstr(a));
    out["aliases"] = std::move(aliasList);
    return out;
}
