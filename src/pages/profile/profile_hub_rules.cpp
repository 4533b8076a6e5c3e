/*
 * Holds the fixed tables behind the hub and the small rules that word and shorten what it shows.
 * The prompt table drives the editor titles and the prompt map alike, so a row added there reaches
 * both. The functions keep no state besides the two constant tables, and their results depend only
 * on their arguments.
 */
#include "pages/profile/profile_hub_rules.h"

namespace ProfileHub {
// The relevance row has no title, subtitle or icon because the page's row list skips it. It must
// stay in the table all the same, since the prompt map takes its keys from here.
const QList<PromptRow>& promptRows()
{
    static const QList<PromptRow> rows{
        {"relevancePrompt", "", "", "", "Relevance Prompt"},
        {"tweetCreationPrompt", "Tweet Creation", "Guide how tweets are crafted", "x", "Tweet Creation"},
        {"linkedinPostCreationPrompt", "LinkedIn Post", "Shape your professional posts", "linkedin", "LinkedIn Post Creation"},
        {"posterCreationPrompt", "Poster Creation", "Set poster design guidelines", "media", "Poster Creation"},
        {"videoCreationPrompt", "Video Creation", "Direct video content style", "play", "Video Creation"},
        {"memeCreationPrompt", "Meme Creation", "Tune meme tone and humor", "magic", "Meme Creation"}};
    return rows;
}

QString editorTitleOf(const QString& key)
{
    for (const auto& row : promptRows())
        if (key == QLatin1String(row.key))
            return QString::fromUtf8(row.editorTitle);
    return key;
}

const QList<TrackerRow>& trackerRows()
{
    static const QList<TrackerRow> rows{{"news", "News", "Track news sources", "newspaper"},
                                        {"twitter", "Twitter / X", "Follow accounts", "x"},
                                        {"youtube", "YouTube", "Track channels", "youtube"},
                                        {"facebook", "Facebook", "Monitor pages", "facebook"},
                                        {"instagram", "Instagram", "Follow accounts", "instagram"}};
    return rows;
}

// Walks the table and not the answer, so all six keys are present whatever came back, and unknown
// members are ignored.
QVariantMap promptMapOf(const ordered_json& answer)
{
    QVariantMap out;
    for (const auto& row : promptRows()) {
        const ordered_json* value = answer.is_object() ? Json::field(answer, row.key) : nullptr;
        QString text;
        // Strings are taken by value because dump() would wrap them in quotes and escape them.
        // Other kinds use it: 5 gives "5" and true gives "true".
        if (value && !value->is_null())
            text = value->is_string() ? Json::qstr(value->get<std::string>()) : Json::qstr(value->dump());
        out.insert(QString::fromUtf8(row.key), text);
    }
    return out;
}

// The dots come on top of the limit: a text of 301 with a limit of 300 comes back 303 long, while
// one of exactly 300 is untouched.
QString cut(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(limit) + QStringLiteral("...");
}

QString researchShown(const QString& text, bool expanded) { return cut(text, expanded ? 800 : 200); }
QString relevanceShown(const QString& text) { return cut(text, 300); }

int decisionPreviewCount(bool expanded) { return expanded ? 3 : 2; }

// Compares with the number of previews at the same width, so the link and the list agree: 3 loaded
// gives "Manage decisions" when expanded, but "View all decisions" when not, as only 2 show there.
QString decisionFooter(int loaded, bool expanded)
{
    return loaded > decisionPreviewCount(expanded) ? QStringLiteral("View all decisions") : QStringLiteral("Manage decisions");
}

QString statusColor(DecisionStatus s)
{
    return s == DecisionStatus::ACTIVE ? QStringLiteral("#0F7B0F") : QStringLiteral("#CA5D00");
}

QVariantMap decisionPreview(const Decision& d)
{
    return {{QStringLiteral("id"), d.id},
            {QStringLiteral("description"), d.description},
            {QStringLiteral("status"), Decision::statusLabel(d.status)},
            {QStringLiteral("statusColor"), statusColor(d.status)},
            {QStringLiteral("priority"), Decision::priorityLabel(d.priority)},
            {QStringLiteral("condition"), d.conditionPreview()},
            {QStringLiteral("action"), d.actionPreview()}};
}
}  // namespace ProfileHub
