#pragma once
// An operated or watched subject (a person, place, organisation or topic the workspace follows).
#include "models/json_reader.h"

#include <QString>
#include <QStringList>
#include <optional>

struct Subject {
    QString id;
    QString name;
    QString category = QStringLiteral("OTHER");
    std::optional<QString> canonicalId;
    std::optional<ordered_json> metadata;
    QStringList aliases;

    // Lenient where the record may be: an id of any kind becomes text, alias numbers become text
    // and a non-list "aliases" gives none. Strict where a wrong kind means a broken record: a
    // present "name", "category" or "canonicalId" that is not text, or a "metadata" that is no
    // map, gives nullopt (and fails the body it came in).
    static std::optional<Subject> fromJson(const ordered_json& j);
    // All six keys, nulls for the absent optional ones.
    ordered_json toJson() const;
};
