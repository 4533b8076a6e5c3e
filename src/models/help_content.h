#pragma once
// The help topics and which one fits a route of the app, and the compiled-in catalogue of things to
// ask the assistant (prompts) and step-by-step guides (how-tos), each filed under its topics.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// In display order; the names are helpTopicNames() in the same order.
enum class HelpTopic {
    goalsStrategy,
    watching,
    dashboard,
    checkIns,
    messaging,
    office,
    publishing,
    teamSupporters,
    analytics,
    ads,
    personalizing,
    research,
    documents,
    creating,
    accounts
};
enum class HelpItemType { prompt, howTo };
enum class HelpActionKind { supporterPdf };

struct HelpPrompt {
    QString title;
    QStringList examples;     // at least one; placeholders in angle brackets
    QList<HelpTopic> topics;  // at least one
    HelpTopic primaryTopic() const { return topics.first(); }
};
struct HelpStep {
    HelpStep(QString text) : text(std::move(text)) {}  // NOLINT: a step is its text
    QString text;
};
struct HelpAction {
    QString label;
    HelpActionKind kind;
};
struct HelpHowTo {
    QString title;
    QString summary;
    QList<HelpStep> steps;
    QList<HelpTopic> topics;  // at least one
    std::optional<HelpAction> action;
    HelpTopic primaryTopic() const { return topics.first(); }
};

const QList<HelpPrompt>& helpPrompts();
const QList<HelpHowTo>& helpHowTos();
// The topic's name ("goalsStrategy"), its label ("Goals & strategy") and its icon asset.
QString helpTopicName(HelpTopic topic);
QString helpTopicLabel(HelpTopic topic);
QString helpTopicIcon(HelpTopic topic);
// The topic of a name, exactly as helpTopicNames() spells it; none otherwise.
std::optional<HelpTopic> helpTopicFromName(const QString& name);

// The topic names, in their fixed order.
const QStringList& helpTopicNames();
// The topic of the first prefix (in fixed order) that equals the route or is followed in it by "/"
// or "?"; none when nothing matches.
std::optional<QString> routeToHelpTopic(const QString& route);
