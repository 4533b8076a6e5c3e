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

    // nullopt when "name" or "category" is present with another type than text.
    static std::optional<Subject> fromJson(const ordered_json& j);
    ordered_json toJson() const;
};
