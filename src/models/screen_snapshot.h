#pragma once
// What the assistant is told about the screen a question was asked from: one module per thing on
// screen (a list, a detail record, a dashboard tile), sent with the first turn of a conversation.
#include "models/json_reader.h"
#include "utils/app_clock.h"

#include <QDateTime>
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

    // Absent and null keys take their defaults; a present value of the wrong type throws
    // ModelParseError instead of being guessed.
    static ScreenSnapshotModule fromJson(const ordered_json& j);
    ordered_json toJson() const;

    // The module of a list on screen: its count, and, when it has items, each one as `describe`
    // writes it, in list order, under `envelopeKey`.
    template <class Items, class Describe>
    static ScreenSnapshotModule listOf(QString moduleId, QString title, std::optional<QString> summary,
                                       const std::string& envelopeKey, const Items& items, Describe describe)
    {
        ScreenSnapshotModule module;
        module.moduleId = std::move(moduleId);
        module.title = std::move(title);
        module.itemCount = items.size();
        module.summary = std::move(summary);
        if (!items.isEmpty()) {
            ordered_json list = ordered_json::array();
            for (const auto& item : items)
                list.push_back(describe(item));
            module.envelope[envelopeKey] = std::move(list);
        }
        return module;
    }
};

struct ScreenSnapshot {
    QString source = QStringLiteral("dashboard");
    QString capturedAt;
    QList<ScreenSnapshotModule> modules;
    std::optional<ScreenIntent> intent;
    std::optional<QString> targetEntityId;

    static ScreenSnapshot fromJson(const ordered_json& j);
    ordered_json toJson() const;

    // The capture time as the wire wants it: UTC, milliseconds, "Z".
    static QString capturedAtText(const QDateTime& moment);
    static QString capturedNow() { return capturedAtText(AppClock::nowUtc()); }
    // A snapshot of `modules` taken now, from the screen `source`.
    static ScreenSnapshot takenNow(QString source, QList<ScreenSnapshotModule> modules)
    {
        ScreenSnapshot snapshot;
        snapshot.source = std::move(source);
        snapshot.capturedAt = capturedNow();
        snapshot.modules = std::move(modules);
        return snapshot;
    }
};
