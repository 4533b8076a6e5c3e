#pragma once
// What the device keeps of the vertical-onboarding choices: the vertical, the answers by question
// key and when the flow was completed. Stored as JSON text in the preferences store; a stored value
// that cannot be read counts as the empty state.
#include "models/json_reader.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>

struct VerticalOnboardingState {
    std::optional<QString> verticalId;
    QMap<QString, QString> selections;
    std::optional<QDateTime> completedAt;  // local time

    // Omitted arguments keep the current values: nothing is cleared through it (clearing is
    // replacing the whole state by the empty one).
    VerticalOnboardingState copyWith(std::optional<QString> vertical,
                                     std::optional<QMap<QString, QString>> answers = std::nullopt,
                                     std::optional<QDateTime> completed = std::nullopt) const;
    bool isEmpty() const { return !verticalId && selections.isEmpty() && !completedAt; }
    bool operator==(const VerticalOnboardingState& other) const = default;

    // {"verticalId": id or null, "selections": {...}, "completedAt": local ISO-8601 without a zone, or null}
    ordered_json toJson() const;
    // Lenient but for "verticalId": a present value that is neither a string nor null makes the whole
    // value unreadable (nullopt). Selections keep only string members; a "completedAt" that is no
    // parsable string gives none (a text with a zone is read and turned into local time).
    static std::optional<VerticalOnboardingState> fromJson(const ordered_json& j);
};
