#pragma once
// A content item the service posts into a conversation (a news article, a tweet, a video, a post
// that matched a watched subject or a standing rule): taking its Markdown text apart, and the
// facts its card shows, derived from the message's metadata. Pure functions; none fails.
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

struct ExtractedContentData {
    QString content;  // the body left after the labelled lines, trimmed
    std::optional<QString> sourceName;
    std::optional<QString> sourceUrl;
    std::optional<QString> relevanceReason;
    bool operator==(const ExtractedContentData&) const = default;
};

// One standing rule the item matched.
struct MandateRow {
    QString title;
    std::optional<QString> detail;
    bool operator==(const MandateRow&) const = default;
};

enum class ScoreBand { high, medium, low };

struct ScoreColors {
    QColor text;
    QColor fill;
    QColor border;  // the text colour at 15 %
};

// How the card draws the item itself.
enum class SourceZone { none, tweet, news, youtube, fallback };

struct ReplyContext {
    QString author;  // "@handle", or empty
    QString text;    // trimmed, never empty
};

// Everything a content card shows, computed from its inputs.
struct ContentCardFacts {
    std::optional<QString> platform;
    QString platformIcon;  // asset path, empty for none
    std::optional<QString> effectivePlatform;
    bool isStoryUpdate = false;
    std::optional<QString> sourceName;
    std::optional<QString> sourceUrl;
    std::optional<double> score;
    QString dateText;
    std::optional<QString> personalSynthesis;
    std::optional<QString> smartBrevitySummary;
    QList<MandateRow> mandateRows;

    SourceZone zone = SourceZone::none;
    std::optional<QString> tweetText;
    std::optional<QString> tweetAuthorHandle;
    QStringList tweetImageUrls;
    std::optional<ReplyContext> replyContext;
    std::optional<QString> articleHeadline;
    std::optional<QString> videoTitle;
    std::optional<QString> videoThumbnailUrl;
    std::optional<QString> fallbackText;
};

namespace ContentItem {
// Takes the labelled lines (source, tweet header, why it matters, context, relevance, URL) out of
// the text and returns the rest as the body with the facts found.
ExtractedContentData extractContentFromText(const QString& text);
// The label of the text's first reason line as the answer wrote it ("Why This Matters" or
// "Context"); none when its reason came from a relevance line or it has none. The card shows the
// reason under that label, as the answer showed it while it was written.
std::optional<QString> reasonLabel(const QString& text);
// A one-line title out of a text: its first non-blank line without heading marks, bold marks and
// a leading "Article:", "Video:" or "News:" label.
std::optional<QString> firstMeaningfulLine(const std::optional<QString>& text);
// The tweet of the older form: a bold "Tweet from @handle" first line, then the tweet.
std::optional<QString> legacyTweetText(const QString& text);

// "Mar 5, 2025, 9:07 PM" in the user's local time (a time with a zone marker is converted);
// empty when the text is not an ISO-8601 date and time.
QString formatPublished(const QString& iso);

ScoreBand scoreBand(double score);
ScoreColors scoreColors(ScoreBand band, bool dark);
// "7 / 10" for a whole score, else one decimal: "7.3 / 10".
QString scoreLabel(double score);

// The metadata the card gets: the extraction's facts with the message's metadata over them.
QVariantMap cardMetadata(const ExtractedContentData& extracted, const QVariantMap& metadata);
// Whether a message is drawn as a content card rather than as plain Markdown.
bool showsAsCard(const ExtractedContentData& extracted, const QVariantMap& cardMetadata);

QList<MandateRow> mandateRows(const QVariantMap& metadata);
// `original` is the message's text before the extraction took its header lines out (empty: the
// same as `content`); a tweet in the older form keeps its text only there.
ContentCardFacts facts(const QString& content, const QVariantMap& metadata, const QDateTime& createdAt,
                       const QString& original = {});
}  // namespace ContentItem
