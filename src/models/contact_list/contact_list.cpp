/*
 * Converts a contact list between the service's JSON and the ContactList struct, and words its
 * member count. Reading fills a local record and returns it only at the end, so a throw part-way
 * leaves nothing half-filled. Unknown type or status text is written back as the name of the value
 * it fell to.
 */
#include "models/contact_list/contact_list.h"

#include "models/json_fields.h"
#include "models/strict_json.h"

#include <limits>

QString ContactListTypeExtension::name(ContactListType type)
{
    return type == ContactListType::PUBLIC ? QStringLiteral("PUBLIC") : QStringLiteral("PRIVATE");
}

// "public" and "Public" match through the upper-casing; "TEAM" would become PRIVATE, the narrower
// of the two.
ContactListType ContactListTypeExtension::fromText(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper == QLatin1String("PUBLIC"))
        return ContactListType::PUBLIC;
    return ContactListType::PRIVATE;
}

ContactList ContactList::fromJson(const ordered_json& raw)
{
    // A pointer, since a reference could not be moved to the wrapped object. When "data" is
    // missing or not an object, raw itself is taken as the list.
    const ordered_json* source = &raw;
    if (const auto* data = Json::field(raw, "data"); data && data->is_object())
        source = data;
    const ordered_json& j = *source;
    if (!j.is_object())
        throw ModelParseError("contact list: not an object");
    ContactList l;
    l.id = StrictJson::string(j, "id");
    l.name = StrictJson::string(j, "name");
    if (const auto type = StrictJson::optString(j, "type"))
        l.type = ContactListTypeExtension::fromText(*type);
    l.ownerId = StrictJson::optString(j, "ownerId");
    l.createdBy = StrictJson::optString(j, "createdBy");
    l.description = StrictJson::optString(j, "description");
    if (const auto* tags = StrictJson::optList(j, "tags"))
        for (const auto& t : *tags)
            if (t.is_string())  // an odd tag is passed over, never failing the list
                l.tags << Json::qstr(t.get_ref<const std::string&>());
    if (const auto* meta = StrictJson::optObject(j, "metadata"))
        l.metadata = *meta;
    // The bounds passed are what lets the cast to int keep the value; an absent count reads as 0.
    l.memberCount = int(StrictJson::optInteger(j, "memberCount", 0, std::numeric_limits<int>::max()).value_or(0));
    l.recordStatus = RecordStatusExtension::fromJson(StrictJson::string(j, "recordStatus", QStringLiteral("active")));
    l.createdAt = StrictJson::optDateTime(j, "createdAt");
    l.updatedAt = StrictJson::optDateTime(j, "updatedAt");
    return l;
}

ordered_json ContactList::toJson() const
{
    // None becomes null while an empty text stays "", so the two remain distinct on the wire.
    auto text = [](const std::optional<QString>& v) { return v ? ordered_json(Json::sstr(*v)) : ordered_json(nullptr); };
    ordered_json tagList = JsonFields::wireValue(tags);
    ordered_json out = ordered_json::object();
    // ordered_json keeps insertion order, so the order of these statements is the order on the
    // wire.
    out["id"] = Json::sstr(id);
    out["ownerId"] = text(ownerId);
    out["createdBy"] = text(createdBy);
    out["type"] = Json::sstr(ContactListTypeExtension::name(type));
    out["name"] = Json::sstr(name);
    out["description"] = text(description);
    out["tags"] = std::move(tagList);
    out["metadata"] = metadata ? *metadata : ordered_json(nullptr);
    out["memberCount"] = memberCount;
    out["recordStatus"] = Json::sstr(RecordStatusExtension::name(recordStatus));
    out["createdAt"] = ContactJson::isoOrNull(createdAt);
    out["updatedAt"] = ContactJson::isoOrNull(updatedAt);
    return out;
}

QString ContactList::memberCountText() const
{
    if (memberCount == 0)
        return QStringLiteral("No contacts");
    if (memberCount == 1)
        return QStringLiteral("1 contact");
    return QString::number(memberCount) + QStringLiteral(" contacts");
}
