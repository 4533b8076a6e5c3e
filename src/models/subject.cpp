/*
 * Reads a subject from JSON and writes it back. fromJson stops with nullopt at the first field
 * whose wrong kind it does not convert, while ids and aliases go through subjectValueText and so
 * do not fail the record by their kind.
 */
#include "models/subject.h"

#include "models/json_fields.h"
namespace {
// Any JSON value as text: strings as they are, other scalars in their JSON form, lists and maps
// as their JSON text.
QString subjectValueText(const ordered_json& v)
{
    if (auto s = Json::asString(v))
        return *s;
    // A null can arrive here from inside the alias list, where it becomes an empty text.
    return v.is_null() ? QString() : Json::qstr(v.dump());
}
}  // namespace

std::optional<Subject> Subject::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    Subject s;
    if (const auto* id = Json::field(j, "id"))
        s.id = subjectValueText(*id);
    // Pairs each key with the member it fills. An absent or null key leaves the member's default,
    // so category stays "OTHER".
    for (const auto& [key, slot] : {std::pair{"name", &s.name}, std::pair{"category", &s.category}}) {
        if (const auto* v = Json::field(j, key)) {
            if (!v->is_string())
                return std::nullopt;
            *slot = Json::qstr(v->get_ref<const std::string&>());
        }
    }
    if (const auto* c = Json::field(j, "canonicalId")) {
        if (!c->is_string())
            return std::nullopt;
        s.canonicalId = Json::qstr(c->get_ref<const std::string&>());
    }
    if (const auto* m = Json::field(j, "metadata")) {
        if (!m->is_object())
            return std::nullopt;
        s.metadata = *m;
    }
    if (const auto* a = Json::field(j, "aliases"); a && a->is_array())
        for (const auto& alias : *a)
            s.aliases << subjectValueText(alias);
    return s;
}

ordered_json Subject::toJson() const
{
    ordered_json out = ordered_json::object();
    out["id"] = Json::sstr(id);
    out["name"] = Json::sstr(name);
    out["category"] = Json::sstr(category);
    // Both arms are ordered_json, so an absent id is written as null and the key is kept.
    out["canonicalId"] = canonicalId ? ordered_json(Json::sstr(*canonicalId)) : ordered_json(nullptr);
    out["metadata"] = metadata ? *metadata : ordered_json(nullptr);
    ordered_json aliasList = JsonFields::wireValue(aliases);
    out["aliases"] = std::move(aliasList);
    return out;
}
