#pragma once
// A standing decision (a rule the assistant follows) as its previews show it.
#include "models/json_reader.h"

#include <QString>
#include <optional>

enum class DecisionStatus { ACTIVE, PAUSED, COMPLETED, ARCHIVED };
enum class DecisionPriority { LOW, MEDIUM, HIGH, CRITICAL };

struct Decision {
    QString id;
    QString description;
    QString condition;
    QString action;
    DecisionStatus status = DecisionStatus::ACTIVE;
    DecisionPriority priority = DecisionPriority::MEDIUM;

    // Unknown status or priority names read as ACTIVE and MEDIUM.
    static std::optional<Decision> fromJson(const ordered_json& j);
    // The text cut to its first 80 characters and "..." when longer.
    QString conditionPreview() const { return preview(condition); }
    QString actionPreview() const { return preview(action); }
    static QString preview(const QString& text);
    static QString statusLabel(DecisionStatus s);
    static QString priorityLabel(DecisionPriority p);
};
