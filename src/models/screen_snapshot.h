#pragma once
// What the assistant is told about the screen a question was asked from.
#include "models/json_reader.h"

#include <QList>
#include <QString>
#include <optional>

enum class ScreenIntent { addGoal, editGoalRestructure };

struct ScreenSnapshotModule {
    QString moduleId;
    QString title;
    qint64 itemCount = 0;
    std::optional<QString> summary;
    ordered_json envelope = ordered_json::object();

    static ScreenSnapshotModule fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct ScreenSnapshot {
    QString source = QStringLiteral("dashboard");
    QString capturedAt;
    QList<ScreenSnapshotModule> modules;
    std::optional<ScreenIntent> intent;
    std::optional<QString> targetEntityId;

    // Strict about text keys: a present text key that is not a string throws ModelParseError.
    static ScreenSnapshot fromJson(const ordered_json& j);
    ordered_json toJson() const;
};
