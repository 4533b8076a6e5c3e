#pragma once
// A standing decision: IF `condition` THEN `action`, with a short name, a status, a priority, how
// often it fired and its ranked response options. Text fields are strict (a present value of
// another type fails the parse); the options are lenient and come sorted by their sort order.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class DecisionStatus { ACTIVE, PAUSED, COMPLETED, ARCHIVED };
enum class DecisionPriority { LOW, MEDIUM, HIGH, CRITICAL };
enum class DecisionOrigin { relevancePrompt, veskaAuthoring, manual, migration };

namespace DecisionEnums {
// Upper-cased and compared with the wire names; no match gives ACTIVE, MEDIUM ("URGENT" reads as
// CRITICAL) and manual.
DecisionStatus statusFromString(const std::optional<QString>& text);
DecisionPriority priorityFromString(const std::optional<QString>& text);
DecisionOrigin originFromString(const std::optional<QString>& text);
QString statusName(DecisionStatus s);
QString priorityName(DecisionPriority p);
QString originName(DecisionOrigin o);
}  // namespace DecisionEnums

// One ranked response option.
struct DecisionAction {
    std::optional<QString> id;  // none until the service has stored it
    QString prose;              // trimmed
    int relevanceScore = 5;     // 1..10
    int sortOrder = 0;

    static DecisionAction fromJson(const ordered_json& j);
    // "id" (only when set), "prose", "relevanceScore", "sortOrder".
    ordered_json toJson() const;
    bool operator==(const DecisionAction&) const = default;
};

struct Decision {
    QString id;
    QString userId;
    QString condition;
    QString action;
    QString description;
    DecisionStatus status = DecisionStatus::ACTIVE;
    DecisionPriority priority = DecisionPriority::MEDIUM;
    qint64 triggerCount = 0;
    std::optional<QDateTime> lastTriggeredAt;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    QList<DecisionAction> actions;
    DecisionOrigin origin = DecisionOrigin::manual;

    // Throws ModelParseError for a malformed record (a text of another type, a trigger count that
    // is no integer, a date that is no ISO-8601 text).
    static Decision parse(const ordered_json& j);
    // The same, none for a malformed record or one that is no object.
    static std::optional<Decision> fromJson(const ordered_json& j);
    ordered_json toJson() const;
    Decision copyWith(QList<DecisionAction> newActions) const;

    // The text cut to its first 80 characters and "..." when longer.
    QString conditionPreview() const { return preview(condition); }
    QString actionPreview() const { return preview(action); }
    static QString preview(const QString& text);
    static QString statusLabel(DecisionStatus s);
    static QString priorityLabel(DecisionPriority p);
};
