#include "models/skill/skill_catalog_item.h"

#include "models/strict_json.h"

SkillCatalogItem SkillCatalogItem::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw Json::FormatError("a skill must be an object");
    SkillCatalogItem s;
    s.key = StrictJson::string(j, "key");
    s.label = StrictJson::string(j, "label");
    s.description = StrictJson::string(j, "description");
    s.category = StrictJson::string(j, "category");
    s.status = StrictJson::string(j, "status", QStringLiteral("tbd"));
    s.isEnabled = StrictJson::boolean(j, "isEnabled");
    return s;
}
