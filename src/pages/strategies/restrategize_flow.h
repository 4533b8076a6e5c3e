#pragma once
// What every "Restrategize" control does: opens a strategy setup session with the origin
// "restrategize" for a goal (and the strategy it replaces, when there is one) and gives the
// location of its conversation, which starts with a prompt naming what is restrategized. A
// failure shows its snack bar while the caller still lives and gives none; so does a caller that
// went away during the wait.
#include "models/json_reader.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace RestrategizeFlow {
// Opens a session: (context, origin hint) -> conversation id; throws on failure.
using OpenSession = std::function<QCoro::Task<QString>(ordered_json context, QString originHint)>;
OpenSession defaultOpenSession();

inline const QString failureText = QStringLiteral("Couldn't start a Restrategize session — try again in a moment.");

// {"goalId"} and, when given, "existingStrategyId".
ordered_json contextFor(const QString& goalId, const std::optional<QString>& existingStrategyId);

QCoro::Task<std::optional<QString>> showRestrategizeDialog(QPointer<QObject> caller, QString goalId,
                                                           std::optional<QString> existingStrategyId,
                                                           std::optional<QString> goalLabel, OpenSession open);
}  // namespace RestrategizeFlow
