/*
 * Takes the labelled lines out of an item's Markdown and works out what its card shows.
 * extractContentFromText yields the facts found in the text, cardMetadata lays the message's
 * metadata over them, and showsAsCard and facts read a map of that shape. In facts, a value that
 * is missing or of the wrong type gives way to the next source or stays empty. The functions share
 * no changing state, only constant patterns and tables built on first use.
 */
#include "models/content_item.h"

#include "models/month_names.h"

#include "models/json_reader.h"
#include "models/variant_number.h"

#include <QRegularExpression>
#include <QStringTokenizer>
#include <cmath>

namespace {
using RE = QRegularExpression;
constexpr auto insensitive = RE::CaseInsensitiveOption;

// Anchored to the start of the whole text, so only a leading banner is taken, together with the
// blank lines after it. Unlike the label patterns below, it minds case.
const RE& headerPattern()
{
    static const RE re(QStringLiteral(R"(^\*\*(News Article Added|Tweet Added|YouTube Video Added)\*\*\s*\n*)"));
    return re;
}
const RE& sourceLine()
{
    static const RE re(QStringLiteral(R"(^\*\*Source\*\*:?\s*(.+)$)"), insensitive);
    return re;
}
const RE& tweetHeader()
{
    static const RE re(QStringLiteral(R"(^\*\*Tweet from @([\w_.-]+)\*\*)"), insensitive);
    return re;
}
const RE& whyLine()
{
    static const RE re(QStringLiteral(R"(^\*\*Why This Matters\*\*:?\s*(.+)$)"), insensitive);
    return re;
}
const RE& contextLine()
{
    static const RE re(QStringLiteral(R"(^\*\*Context\*\*:?\s*(.+)$)"), insensitive);
    return re;
}
// The reason after the dash is optional: "**Relevance**: 7/10 - Affects ports" captures "Affects
// ports", while "**Relevance**: 7/10" matches with an empty capture. The score itself is not
// captured; facts takes it from the metadata. Other text after the 10 without a dash fails the
// match, and the line is then treated as ordinary text.
const RE& relevanceLine()
{
    static const RE re(QStringLiteral(R"(^\*\*Relevance\*\*:?\s*\d+\s*/\s*10(?:\s*[-\x{2013}\x{2014}]\s*(.+))?$)"), insensitive);
    return re;
}
const RE& urlLine()
{
    static const RE re(QStringLiteral(R"(^\*\*URL\*\*:?\s*(https?:\/\/\S+)$)"), insensitive);
    return re;
}
const RE& bareUrl()
{
    static const RE re(QStringLiteral(R"(^https?:\/\/\S+$)"));
    return re;
}

// The name of a source line. A line with nothing after its colon names no source: the pattern
// alone would take the colon itself as the name.
std::optional<QString> sourceNameOf(const QString& line, const QRegularExpressionMatch& m)
{
    // Cutting by length works because the line comes in trimmed and matched, so the label stands
    // at its start whatever its case. "**Source**:" leaves ":", then nothing, and gives no name.
    QString rest = line.mid(QStringLiteral("**Source**").size()).trimmed();
    if (rest.startsWith(QLatin1Char(':')))
        rest = rest.mid(1).trimmed();
    if (rest.isEmpty())
        return std::nullopt;
    return m.captured(1).trimmed();
}

// Tests the stored type rather than convertibility, so a number such as 7 is not taken for the
// text "7".
bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }

// An empty text is returned as a value, not as none; callers that want blanks to count as absent
// use trimmedOf.
std::optional<QString> textOf(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    if (!isText(v))
        return std::nullopt;
    return v.toString();
}

std::optional<QString> trimmedOf(const QVariantMap& m, const char* key)
{
    auto t = textOf(m, key);
    if (!t)
        return std::nullopt;
    const QString s = t->trimmed();
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

// Both tests are needed: a JSON null held as a nullptr variant is valid, yet null.
bool presentNotNull(const QVariantMap& m, const char* key)
{
    const auto it = m.constFind(QLatin1String(key));
    return it != m.constEnd() && it->isValid() && !it->isNull();
}

bool isMap(const QVariant& v) { return v.typeId() == QMetaType::QVariantMap; }
// A QStringList is a type of its own but converts through toList(), so both kinds can be walked
// the same way.
bool isList(const QVariant& v) { return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList; }

// The first of the keys whose value is present and not null, as text.
std::optional<QString> firstTextOf(const QVariantMap& m, std::initializer_list<const char*> keys)
{
    // Presence decides, not content: an empty "text" still wins over a filled "body".
    for (const char* key : keys)
        if (presentNotNull(m, key))
            return m.value(QLatin1String(key)).toString();
    return std::nullopt;
}

// Prints the clock as given, so callers convert to local time first. Hours 0 and 12 both leave
// remainder 0 and show as 12: 0:05 is "12:05 AM", 12:05 is "12:05 PM", and 21:07 is "9:07 PM".
QString formatClock(const QDateTime& local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1 %2, %3, %4:%5 %6")
        .arg(monthAbbreviation(d.month()))
        .arg(d.day())
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(hour12)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}
}  // namespace

namespace ContentItem {

// Walks the text once, line by line. Each line is tried against the labels in a fixed order; a
// match is consumed with continue, and what is left over becomes the body. inReason carries a
// reason across lines. For example, "**Context**: Tariffs rise", "for importers.", a blank line
// and "Body" give the reason "Tariffs rise for importers." and the content "Body".
ExtractedContentData extractContentFromText(const QString& text)
{
    QString rest = text;
    const auto head = headerPattern().match(rest);
    if (head.hasMatch())
        rest = rest.mid(head.capturedLength(0));

    const QStringList lines = rest.split(QLatin1Char('\n'));
    const int n = int(lines.size());
    QStringList body;
    QStringList reasons;
    ExtractedContentData out;
    bool inReason = false;
    for (int i = 0; i < n; ++i) {
        const QString& line = lines.at(i);
        // The patterns see the trimmed line, so indentation or a carriage return at the end does
        // not stop a match; the body keeps the untrimmed one.
        const QString t = line.trimmed();
        // A later source line replaces an earlier name, and also a handle taken from a tweet
        // header. One without a name leaves the earlier value alone but is still dropped from the
        // body.
        if (const auto m = sourceLine().match(t); m.hasMatch()) {
            if (auto name = sourceNameOf(t, m))
                out.sourceName = name;
            inReason = false;
            continue;
        }
        if (const auto m = tweetHeader().match(t); m.hasMatch()) {
            if (!out.sourceName)
                out.sourceName = QStringLiteral("@") + m.captured(1);
            inReason = false;
            continue;
        }
        auto why = whyLine().match(t);
        if (!why.hasMatch())
            why = contextLine().match(t);
        if (why.hasMatch()) {
            reasons << why.captured(1).trimmed();
            inReason = true;
            continue;
        }
        // Its reason is used only while no other has been collected. The line leaves the body
        // either way.
        if (const auto m = relevanceLine().match(t); m.hasMatch()) {
            const QString reason = m.captured(1).trimmed();
            if (!reason.isEmpty() && reasons.isEmpty())
                reasons << reason;
            inReason = false;
            continue;
        }
        // Worked out before the reason check because a URL also ends a running reason.
        const auto url = urlLine().match(t);
        const bool bare = bareUrl().match(t).hasMatch();
        // A reason runs on until a blank line, another label or a URL. The blank line is
        // swallowed; a URL falls through to the handling below, so it is still recorded as the
        // source.
        if (inReason) {
            if (t.isEmpty()) {
                inReason = false;
                continue;
            }
            if (!url.hasMatch() && !bare) {
                reasons << t;
                continue;
            }
            inReason = false;
        }
        // A labelled URL counts anywhere in the text and replaces one found before.
        if (url.hasMatch()) {
            out.sourceUrl = url.captured(1).trimmed();
            continue;
        }
        if (bare && i >= n - 2) {
            if (!out.sourceUrl)
                out.sourceUrl = t;
            continue;
        }
        body << line;
    }
    if (!reasons.isEmpty())
        out.relevanceReason = reasons.join(QLatin1Char(' '));
    while (!body.isEmpty() && body.last().trimmed().isEmpty())
        body.removeLast();
    out.content = body.join(QLatin1Char('\n')).trimmed();
    return out;
}

// Needs the text as it was before extractContentFromText, which removes the very lines looked for
// here. It shares that function's patterns, so a change to one of them affects both. A relevance
// line without a reason is passed over and the scan goes on.
std::optional<QString> reasonLabel(const QString& text)
{
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        const QString t = line.trimmed().toString();
        if (whyLine().match(t).hasMatch())
            return QStringLiteral("Why This Matters");
        if (contextLine().match(t).hasMatch())
            return QStringLiteral("Context");
        // A relevance line's reason counts only when no labelled reason follows it.
        if (relevanceLine().match(t).hasMatch() && !relevanceLine().match(t).captured(1).trimmed().isEmpty())
            return std::nullopt;
    }
    return std::nullopt;
}

// The marks come off from the outside in, so each step exposes the next: "## **News: Rates rise**"
// becomes "**News: Rates rise**", "News: Rates rise", then "Rates rise". A line with nothing left,
// such as "###" or "Article:", is skipped for the next one.
std::optional<QString> firstMeaningfulLine(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    static const RE headingMarks(QStringLiteral(R"(^#+\s*)"));
    static const RE label(QStringLiteral(R"(^(Article|Video|News)\s*:\s*)"), insensitive);
    for (const QString& raw : text->split(QLatin1Char('\n'))) {
        QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        line.remove(headingMarks);
        if (line.startsWith(QLatin1String("**")))
            line = line.mid(2);
        if (line.endsWith(QLatin1String("**")))
            line.chop(2);
        line.remove(label);
        line = line.trimmed();
        if (!line.isEmpty())
            return line;
    }
    return std::nullopt;
}

// The dot matches newlines here, so a tweet of several lines is captured whole. A bracketed note
// after the handle is skipped: "**Tweet from @sample** (2h)", a blank line and "Hello" give
// "Hello". A header with no text below it gives none.
std::optional<QString> legacyTweetText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    static const RE re(QStringLiteral(R"(^\*\*Tweet from @[\w_.-]+\*\*(?:\s*\([^)]*\))?\s*\n+(.+)$)"),
                       insensitive | RE::DotMatchesEverythingOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString tweet = m.captured(1).trimmed();
    return tweet.isEmpty() ? std::nullopt : std::optional<QString>(tweet);
}

QString formatPublished(const QString& iso)
{
    // A time with a zone marker is the service's instant; the reader sees it on their own clock.
    const auto t = Json::parseDateTime(iso);
    return t ? formatClock(t->toLocalTime()) : QString();
}

// The limits belong to the upper band: 8 is high, 7.9 medium, 5 medium and 4.9 low.
ScoreBand scoreBand(double score)
{
    if (score >= 8)
        return ScoreBand::high;
    if (score >= 5)
        return ScoreBand::medium;
    return ScoreBand::low;
}

ScoreColors scoreColors(ScoreBand band, bool dark)
{
    struct Row {
        QRgb lightText, lightFill, darkText, darkFill;
    };
    // Indexed by the ScoreBand value, so the rows must stay in the order of its enumerators: high,
    // medium, low.
    static const Row rows[] = {
        {0xFFB91C1C, 0xFFFEE2E2, 0xFFFCA5A5, 0xFF450A0A},
        {0xFFB45309, 0xFFFEF3C7, 0xFFFCD34D, 0xFF451A03},
        {0xFF047857, 0xFFD1FAE5, 0xFF6EE7B7, 0xFF052E16},
    };
    const Row& r = rows[int(band)];
    ScoreColors c;
    c.text = QColor::fromRgba(dark ? r.darkText : r.lightText);
    c.fill = QColor::fromRgba(dark ? r.darkFill : r.lightFill);
    // Copied before the alpha is set, so the text colour itself stays opaque.
    c.border = c.text;
    c.border.setAlphaF(0.15f);
    return c;
}

QString scoreLabel(double score)
{
    const bool whole = std::floor(score) == score;
    return QString::number(score, 'f', whole ? 0 : 1) + QStringLiteral(" / 10");
}

// The order of the inserts sets the precedence: a key in the message's metadata replaces the
// extracted value, even when its own value is null or empty. The extracted body is not carried
// over.
QVariantMap cardMetadata(const ExtractedContentData& extracted, const QVariantMap& metadata)
{
    QVariantMap out;
    if (extracted.sourceName)
        out.insert(QStringLiteral("sourceName"), *extracted.sourceName);
    if (extracted.sourceUrl)
        out.insert(QStringLiteral("sourceUrl"), *extracted.sourceUrl);
    if (extracted.relevanceReason)
        out.insert(QStringLiteral("relevanceReason"), *extracted.relevanceReason);
    for (auto it = metadata.constBegin(); it != metadata.constEnd(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

bool showsAsCard(const ExtractedContentData& extracted, const QVariantMap& meta)
{
    // For these keys being in the map is enough, whatever their value; the summary and the id list
    // below must also hold something. A source URL alone does not make a card.
    for (const char* key : {"sourceName", "relevanceScore", "mandateId", "mandateDescription"})
        if (meta.contains(QLatin1String(key)))
            return true;
    if (trimmedOf(meta, "smartBrevitySummary"))
        return true;
    const QVariant ids = meta.value(QStringLiteral("matchedMandateIds"));
    if (isList(ids) && !ids.toList().isEmpty())
        return true;
    return extracted.sourceName || extracted.relevanceReason;
}

// Reads two shapes: a list of ids with details in separate lists, or else one rule in flat keys.
// With ids "a" and "b" and a condition "Energy" for "a" only, the rows are titled "Energy" and
// "b".
QList<MandateRow> mandateRows(const QVariantMap& m)
{
    QStringList ids;
    const QVariant idList = m.value(QStringLiteral("matchedMandateIds"));
    if (isList(idList))
        for (const QVariant& v : idList.toList())
            if (isText(v))
                ids << v.toString();
    QList<MandateRow> rows;
    if (!ids.isEmpty()) {
        // The details are joined by id, not by position, so their lists may be incomplete or in
        // another order. When an id occurs twice in one of them, the later entry wins.
        QHash<QString, QString> conditions;
        QHash<QString, QString> reasonings;
        const QVariant cs = m.value(QStringLiteral("matchedMandateConditions"));
        if (isList(cs))
            for (const QVariant& v : cs.toList()) {
                if (!isMap(v))
                    continue;
                const QVariantMap item = v.toMap();
                const auto id = textOf(item, "id");
                const auto condition = textOf(item, "condition");
                if (id && condition)
                    conditions.insert(*id, *condition);
            }
        const QVariant rs = m.value(QStringLiteral("mandateReasonings"));
        if (isList(rs))
            for (const QVariant& v : rs.toList()) {
                if (!isMap(v))
                    continue;
                const QVariantMap item = v.toMap();
                const auto id = textOf(item, "id");
                const auto reasoning = trimmedOf(item, "reasoning");
                if (id && reasoning)
                    reasonings.insert(*id, *reasoning);
            }
        // Rows follow the order of the ids, one for each entry, repeated ids included.
        for (const QString& id : ids) {
            MandateRow row;
            row.title = conditions.value(id, id);
            if (reasonings.contains(id))
                row.detail = reasonings.value(id);
            rows << row;
        }
        return rows;
    }
    // Reached only when the list held no text ids; without a usable id here the result is empty.
    const auto mandateId = textOf(m, "mandateId");
    if (!mandateId || mandateId->isEmpty())
        return rows;
    const auto description = textOf(m, "mandateDescription");
    MandateRow row;
    row.title = description && !description->isEmpty() ? *description : *mandateId;
    row.detail = trimmedOf(m, "mandateReasoning");
    rows << row;
    return rows;
}

// The steps build on each other: the effective platform decides isStoryUpdate, the headline needs
// the summary, and the zone at the end needs the tweet text, headline and video title already
// settled.
ContentCardFacts facts(const QString& content, const QVariantMap& m, const QDateTime& createdAt, const QString& original)
{
    ContentCardFacts f;
    f.platform = textOf(m, "platform");
    if (!f.platform)
        f.platform = textOf(m, "consolidatedFrom");
    // The keys do double duty: they pick the icon and also define which platforms count as story
    // updates. Adding an entry changes both. The match minds case.
    static const QHash<QString, QString> icons = {
        {QStringLiteral("news"), QStringLiteral("assets/icons/news.svg")},
        {QStringLiteral("tweet"), QStringLiteral("assets/icons/x.svg")},
        {QStringLiteral("youtube"), QStringLiteral("assets/icons/youtube.svg")},
        {QStringLiteral("linkedin"), QStringLiteral("assets/icons/linkedin.svg")},
    };
    // Only a stated platform gets an icon, not one inferred below; an unknown name yields an empty
    // path.
    if (f.platform)
        f.platformIcon = icons.value(*f.platform);

    if (f.platform)
        f.effectivePlatform = f.platform;
    else if (presentNotNull(m, "tweet") || presentNotNull(m, "tweetText") || presentNotNull(m, "tweetAuthorHandle") ||
             presentNotNull(m, "tweet_author_username"))
        f.effectivePlatform = QStringLiteral("tweet");
    else if (presentNotNull(m, "videoTitle") || presentNotNull(m, "videoThumbnailUrl"))
        f.effectivePlatform = QStringLiteral("youtube");
    // Also true for an inferred platform, so a message with just "videoTitle" is a YouTube story
    // update.
    f.isStoryUpdate = f.effectivePlatform && icons.contains(*f.effectivePlatform);

    // Sources in falling order: the flat key, the nested tweet's "text", its "story", then the
    // older text form.
    f.tweetText = trimmedOf(m, "tweetText");
    if (!f.tweetText) {
        const QVariant tweet = m.value(QStringLiteral("tweet"));
        if (isMap(tweet)) {
            f.tweetText = trimmedOf(tweet.toMap(), "text");
            if (!f.tweetText)
                f.tweetText = trimmedOf(tweet.toMap(), "story");
        }
    }
    if (!f.tweetText)
        f.tweetText = legacyTweetText(original.isEmpty() ? content : original);

    // The second key is read only when the first is missing or null; a blank first handle leaves
    // the card without one.
    QVariant handle = m.value(QStringLiteral("tweetAuthorHandle"));
    if (!handle.isValid() || handle.isNull())
        handle = m.value(QStringLiteral("tweet_author_username"));
    if (isText(handle) && !handle.toString().trimmed().isEmpty()) {
        const QString h = handle.toString().trimmed();
        f.tweetAuthorHandle = h.startsWith(QLatin1Char('@')) ? h : QStringLiteral("@") + h;
    }

    const QVariant media = m.value(QStringLiteral("mediaItems"));
    if (isList(media))
        for (const QVariant& v : media.toList()) {
            if (!isMap(v))
                continue;
            const QVariantMap item = v.toMap();
            // Upper-casing lets "image" and "IMAGE" both pass; an item without a type yields an
            // empty text and is skipped.
            if (item.value(QStringLiteral("type")).toString().toUpper() != QLatin1String("IMAGE"))
                continue;
            const auto url = textOf(item, "url");
            if (url && !url->isEmpty())
                f.tweetImageUrls << *url;
        }

    const QVariant reply = m.value(QStringLiteral("replyContext"));
    if (isMap(reply)) {
        const QVariantMap r = reply.toMap();
        const auto text = firstTextOf(r, {"text", "body"});
        // Blank text drops the whole reply, which keeps ReplyContext::text non-empty; a missing
        // author does not.
        if (text && !text->trimmed().isEmpty()) {
            QString author = firstTextOf(r, {"authorHandle", "author_handle", "author"}).value_or(QString());
            if (!author.isEmpty() && !author.startsWith(QLatin1Char('@')))
                author.prepend(QLatin1Char('@'));
            f.replyContext = ReplyContext{author, text->trimmed()};
        }
    }

    f.smartBrevitySummary = trimmedOf(m, "smartBrevitySummary");
    f.articleHeadline = trimmedOf(m, "articleHeadline");
    if (!f.articleHeadline)
        f.articleHeadline = firstMeaningfulLine(f.smartBrevitySummary);
    f.videoTitle = trimmedOf(m, "videoTitle");
    if (!f.videoTitle)
        f.videoTitle = firstMeaningfulLine(content);
    f.videoThumbnailUrl = trimmedOf(m, "videoThumbnailUrl");

    // Text is accepted when all of it is a number: " 7.5 " gives 7.5, "7/10" gives no score.
    const QVariant score = m.value(QStringLiteral("relevanceScore"));
    if (isNumberVariant(score)) {
        f.score = score.toDouble();
    } else if (isText(score)) {
        bool ok = false;
        const double d = score.toString().trimmed().toDouble(&ok);
        if (ok)
            f.score = d;
    }
    if (f.score && !std::isfinite(*f.score))
        f.score.reset();

    f.personalSynthesis = trimmedOf(m, "personalSynthesis");
    // cardMetadata may have filled this key from the text, so an extracted reason arrives here as
    // well.
    if (!f.personalSynthesis)
        f.personalSynthesis = trimmedOf(m, "relevanceReason");
    f.sourceName = trimmedOf(m, "sourceName");
    f.sourceUrl = trimmedOf(m, "sourceUrl");
    const auto published = textOf(m, "publishedAt");
    // A publishedAt text that cannot be parsed leaves the date empty; createdAt stands in only
    // when there is no such text.
    f.dateText = published ? formatPublished(*published) : createdAt.isValid() ? formatClock(createdAt.toLocalTime()) : QString();
    f.mandateRows = mandateRows(m);

    // Each platform needs its own material, otherwise the summary's first line is shown. LinkedIn
    // has no branch of its own and can only get the fallback. For news the headline already falls
    // back to that same line, so without a headline there is no fallback either and the zone stays
    // none.
    if (f.isStoryUpdate) {
        f.fallbackText = firstMeaningfulLine(f.smartBrevitySummary);
        const QString& p = *f.effectivePlatform;
        if (p == QLatin1String("tweet") && f.tweetText)
            f.zone = SourceZone::tweet;
        else if (p == QLatin1String("news") && f.articleHeadline)
            f.zone = SourceZone::news;
        else if (p == QLatin1String("youtube") && f.videoTitle)
            f.zone = SourceZone::youtube;
        else if (f.fallbackText)
            f.zone = SourceZone::fallback;
    }
    return f;
}

}  // namespace ContentItem
