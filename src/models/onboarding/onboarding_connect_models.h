#pragma once
// The records the walker's connect steps carry in their substep configuration: the connections the
// picked outcomes still lack ("gaps") and the outcomes the walker proposes ("proposals"). Strict
// about types: a member present with another JSON type fails the record, and with it the page's
// load, except a proposal's confidence, which any value reads (a non-number as 0).
#include "models/json_reader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ConditionalConnectionGap {
    QString provider;
    QStringList achievementTypes;  // string elements only
    QString rationale;
    QString mode = QStringLiteral("native");
    std::optional<QString> category;
    std::optional<QString> satisfyGroup;
    bool requested = false;
    std::optional<QString> displayName;

    bool isAssisted() const { return mode == QLatin1String("assisted"); }
    static ConditionalConnectionGap fromJson(const ordered_json& j);
    // The object elements of "gaps" in a substep configuration; no key gives none, a value that is
    // no list fails.
    static QList<ConditionalConnectionGap> listFromConfig(const ordered_json& config);
};

struct AchievementProposalEntry {
    QString title;
    QString type;
    double confidence = 0;  // 0..1
    QString rationale;

    static AchievementProposalEntry fromJson(const ordered_json& j);
    // The object elements of "proposals" when it is a list; anything else gives none.
    static QList<AchievementProposalEntry> listFromConfig(const ordered_json& config);
};
