#pragma once
// One skill of the catalogue: a kind of output the assistant can make for the user, switched on
// or off. Read strictly: missing keys take their defaults, a present value of the wrong kind fails.
#include "models/json_reader.h"

#include <QString>

struct SkillCatalogItem {
    QString key;
    QString label;
    QString description;
    QString category;
    QString status = QStringLiteral("tbd");
    bool isEnabled = false;

    static SkillCatalogItem fromJson(const ordered_json& j);
    SkillCatalogItem withEnabled(bool value) const
    {
        SkillCatalogItem copy = *this;
        copy.isEnabled = value;
        return copy;
    }
};
