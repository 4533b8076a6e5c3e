#pragma once
// What the reasoning strip above an answer shows, worked out from the message once per change:
// nothing, the minimal status line, or the full box (capsule text, whether it expands, the live
// timeline with its source chips, and after the turn the steps, bullet lines and sources). The
// QML only draws the result.
#include <QString>
#include <QVariantList>
#include <QVariantMap>

struct ReasoningBoxInput {
    QString reasoning;
    QVariantList steps;    // {"message", "icon"}
    QVariantList sources;  // {"state", "label", "title"}
    QString statusMessage;
    QString durationLabel;
    bool isStreaming = false;
    bool hasContent = false;
    bool expanded = false;
};

namespace ReasoningBoxState {
constexpr int maxChips = 6;
// "none", "minimal" or "full", and for each what it draws:
//   live, capsuleText, expandable, minimalText;
//   timeline [{"index", "message", "icon", "connector"}], chips [{"label", "mark"}], overflow (int);
//   expandedSteps [{"message", "icon", "connector"}], bulletLines [text], sourceRows
//   [{"label", "title", "mark"}], sourcesHeader. A mark is "inFlight", "failed" or "done".
QVariantMap derive(const ReasoningBoxInput& in);
// A source state: in flight while fetching, querying, planning, sending or analyzing, and when it
// has none (the source has only just been named); "failed" fails; anything else is done.
QString markOf(const QVariant& state);
// The icon key of a step; unknown or missing keys show the settings icon.
QString iconOf(const QVariant& key);
QString sourcesHeader(const QVariantList& sources);
}  // namespace ReasoningBoxState
