#pragma once
// What the "Personalize" hub shows and how it words it: the six prompt keys with their rows and
// editor titles, the tracker types it offers, the prompt map made from an answer, the cuts of the
// research and relevance texts, and the decisions preview's size and footer.
#include "models/decision.h"
#include "models/json_reader.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace ProfileHub {
struct PromptRow {
    const char* key;
    const char* title;     // the hub's row ("" for the relevance prompt, shown as a card)
    const char* subtitle;  // the row's second line
    const char* icon;      // asset name under assets/icons/
    const char* editorTitle;
};
// "relevancePrompt" first, then the five content-creation prompts, in the hub's order.
const QList<PromptRow>& promptRows();
// The editor's title of a key: the table's, else the key itself.
QString editorTitleOf(const QString& key);

struct TrackerRow {
    const char* type;
    const char* title;
    const char* subtitle;
    const char* icon;
};
// News, Twitter / X, YouTube, Facebook, Instagram (the hub offers no Reddit row).
const QList<TrackerRow>& trackerRows();

// The six keys, each with the answer's value as text: a missing or null value (or an answer that
// is no object) gives an empty text, a number its decimal text.
QVariantMap promptMapOf(const ordered_json& answer);
// `text` cut to its first `limit` characters and "..." when longer, else whole.
QString cut(const QString& text, int limit);
// The research card's text: cut at 800 characters at expanded widths, at 200 below.
QString researchShown(const QString& text, bool expanded);
// The relevance card's text: cut at 300 characters at every width.
QString relevanceShown(const QString& text);

// How many decision previews show: 3 at expanded widths, 2 below.
int decisionPreviewCount(bool expanded);
// The footer link under the previews: "View all decisions" when more were loaded than show.
QString decisionFooter(int loaded, bool expanded);
// One preview: id, description, status and priority chips, the IF and THEN previews.
QVariantMap decisionPreview(const Decision& d);
// The chip colour of a status: green for Active, orange for the others.
QString statusColor(DecisionStatus s);
}  // namespace ProfileHub
