#pragma once
// A goal the operator drives toward: a metric with its direction, a target, a horizon and a pace
// status, anchored to one subject. Goals come into being when a goal proposal is approved; the
// client reads, patches and deletes them. The metric, target and horizon enumerations are the
// proposal spec's own (models/approvals/proposal_specs.h).
#include "models/approvals/proposal_specs.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

enum class GoalStatus { pending, active, offPace, onPace, achieved, abandoned };

namespace GoalStatuses {
// Lower-cased first; "off-pace" and "on-pace" also read; anything else is pending.
GoalStatus fromWire(const std::optional<QString>& text);
QString wire(GoalStatus status);
// "Pending", "Active", "Off pace", "On pace", "Achieved", "Abandoned".
QString label(GoalStatus status);
// The chip tone of the goals page: "neutral", "warning", "success" or "critical".
QString tone(GoalStatus status);
}  // namespace GoalStatuses

struct Goal {
    QString id;
    QString userId;
    QString anchorSubjectId;
    std::optional<QString> anchorSubjectName;
    QStringList touches;
    std::optional<QString> parentGoalId;
    QString name;
    QString metricName;
    std::optional<QString> metricUnit;
    GoalMetricDirection metricDirection = GoalMetricDirection::higherIsBetter;
    GoalTargetKind targetKind = GoalTargetKind::numeric;
    std::optional<double> targetValue;
    std::optional<QString> targetDescription;
    GoalHorizonKind horizonKind = GoalHorizonKind::ongoing;
    std::optional<QDateTime> horizonStart;
    std::optional<QDateTime> horizonEnd;
    std::optional<QString> derivationRaw;
    GoalStatus status = GoalStatus::pending;
    std::optional<double> currentValue;
    std::optional<double> projectedAttainment;
    std::optional<QDateTime> lastAttainmentAt;
    std::optional<QDateTime> lastTransitionAt;
    QDateTime authoredAt;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;

    // Throws ModelParseError when a field other than the ids, the touches and the dates holds the
    // wrong JSON type (a number for a text, a text for a number, touches that are not a list).
    static Goal fromJson(const ordered_json& j);
    ordered_json toJson() const;

    // "Lifespan of anchor", "Ongoing", "5 Mar 2026 → 30 Jun 2026" or "Window".
    QString horizonLabel() const;
    // "target outcome: …", "—" or "target 168 eggs".
    QString targetLabel() const;
};
