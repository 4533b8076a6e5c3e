#pragma once
// A strategy: the play the assistant runs toward one or more goals, its scope (goals, subjects,
// playbooks), its cadence and where it stands in its lifecycle. Born on the backend out of a
// setup conversation; the client reads it and asks for its transitions. Reading is lenient: no
// value of a strategy fails its parse.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class StrategyStatus { pending, active, paused, achieved, abandoned, superseded };

namespace StrategyStatuses {
// Upper-cased first; anything unknown (or missing) is pending.
StrategyStatus fromWire(const std::optional<QString>& text);
// "PENDING", "ACTIVE", ...
QString wire(StrategyStatus status);
// "Draft", "Running", "Paused", "Reached the goal", "Stopped", "Replaced".
QString label(StrategyStatus status);
// The chip tone: "info", "success", "warning", "critical" or "neutral".
QString tone(StrategyStatus status);
QList<StrategyStatus> all();
}  // namespace StrategyStatuses

// The expanded form of a related goal, subject or playbook.
struct StrategyReference {
    QString id;
    QString name;
    static StrategyReference fromJson(const ordered_json& j);
};

struct Strategy {
    QString id;
    QString name;
    QString narrative;
    StrategyStatus status = StrategyStatus::pending;
    std::optional<QString> parentStrategyId;
    QStringList goalIds;
    QStringList subjectIds;
    QStringList playbookIds;
    std::optional<qint64> expectedTimeToFirstSignalMin;
    std::optional<qint64> expectedTimeToOutcomeMin;
    std::optional<QString> reviewCronSchedule;
    std::optional<QDateTime> proposedAt;
    std::optional<QDateTime> activatedAt;
    std::optional<QDateTime> lastReviewedAt;
    // None (no "hydrated" list) differs from an empty list: the pages then count the ids.
    std::optional<QList<StrategyReference>> goals;
    std::optional<QList<StrategyReference>> subjects;
    std::optional<QList<StrategyReference>> playbooks;
    // Read but shown nowhere.
    QString userId;
    std::optional<qint64> aggregationWindowMinutes;
    QDateTime createdAt;
    std::optional<QDateTime> pausedAt;
    std::optional<QDateTime> completedAt;
    std::optional<QDateTime> abandonedAt;
    std::optional<QDateTime> supersededAt;

    // Proposed and not yet activated, whatever the status says.
    bool isDraft() const { return proposedAt.has_value() && !activatedAt.has_value(); }

    static Strategy fromJson(const ordered_json& j);
};
