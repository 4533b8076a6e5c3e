/*
 * Reads a widget's loosely typed metadata and decides what its tile shows. SafePreview turns
 * metadata entries into typed values and drops what doesn't parse; TileLogic works on those values
 * and returns plain results such as a body choice, row selection, leading mark, text, colour or
 * chart scale. Most functions stand alone, but some feed each other: normalizeTrend's series go to
 * trendScale, resolveLeading draws on the icon, date and tone helpers, and openRoute acts on
 * classifyRoute. No function keeps state between calls beyond constant tables and patterns.
 */
#include "widgets/home_v2/tile_logic.h"
#include "utils/web_address.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

const ordered_json& metadataOf(const HomeWidget& w)
{
    // Static, so the reference returned stays valid for a widget without metadata; metadata that
    // isn't an object reads as empty too.
    static const ordered_json empty = ordered_json::object();
    return (w.metadata && w.metadata->is_object()) ? *w.metadata : empty;
}

// Reads a list entry by entry, with the try inside the loop, so one bad entry doesn't cost the
// rest. A missing list gives an empty one.
template <typename T>
QList<T> objectsSkippingBad(const HomeWidget& w, const char* key)
{
    QList<T> out;
    if (const auto* l = WidgetJson::list(metadataOf(w), key))
        for (const auto& v : *l) {
            if (!v.is_object())
                continue;
            try {
                out << T::fromJson(v);
            } catch (const std::exception&) {
                // a malformed entry leaves only its own row out
            }
        }
    return out;
}

// Absent and malformed look the same to the caller: no value. A caller that must know whether the
// key was sent at all uses SafePreview::hasObject.
template <typename T>
std::optional<T> objectOrNone(const HomeWidget& w, const char* key)
{
    if (const auto* o = WidgetJson::object(metadataOf(w), key)) {
        try {
            return T::fromJson(*o);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

const ordered_json* metaValue(const HomeWidgetPreviewItem& item, const char* key)
{
    if (!item.meta || !item.meta->is_object())
        return nullptr;
    return WidgetJson::at(*item.meta, key);
}
std::optional<QString> metaText(const HomeWidgetPreviewItem& item, const char* key)
{
    const auto* v = metaValue(item, key);
    // Only a JSON string counts; a number or boolean under the key reads as absent rather than
    // being converted.
    if (v && v->is_string())
        return Json::qstr(v->get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace

namespace SafePreview {
QList<HomeWidgetPreviewItem> previewItems(const HomeWidget& w)
{
    return objectsSkippingBad<HomeWidgetPreviewItem>(w, "previewItems");
}
QList<HomeWidgetPreviewItem> pendingMemoryCaptures(const HomeWidget& w)
{
    return objectsSkippingBad<HomeWidgetPreviewItem>(w, "pendingMemoryCaptures");
}
QList<HomeWidgetPreviewItem> trackingHealth(const HomeWidget& w)
{
    return objectsSkippingBad<HomeWidgetPreviewItem>(w, "trackingHealth");
}
QList<SuggestedAction> suggestedActions(const HomeWidget& w)
{
    return objectsSkippingBad<SuggestedAction>(w, "suggestedActions");
}
std::optional<HomeWidgetPreviewVisual> previewVisual(const HomeWidget& w)
{
    return objectOrNone<HomeWidgetPreviewVisual>(w, "previewVisual");
}
std::optional<HomeWidgetAnalysis> analysis(const HomeWidget& w) { return objectOrNone<HomeWidgetAnalysis>(w, "analysis"); }
std::optional<ActionQueue> actionQueue(const HomeWidget& w) { return objectOrNone<ActionQueue>(w, "actionQueue"); }
std::optional<HomeWidgetPlaybar> playbar(const HomeWidget& w) { return objectOrNone<HomeWidgetPlaybar>(w, "playbar"); }
qint64 previewRemainder(const HomeWidget& w)
{
    // A negative remainder is taken as 0, as a missing one is.
    return std::max<qint64>(0, WidgetJson::intOr(metadataOf(w), "previewRemainder", 0));
}
// Tests the shape only and doesn't parse, so an object that objectOrNone would turn down still
// answers true.
bool hasObject(const HomeWidget& w, const char* key) { return WidgetJson::object(metadataOf(w), key) != nullptr; }
}  // namespace SafePreview

namespace TileLogic {

// Works from the parsed previews, so rows that were all malformed count as no rows. A small tile
// looks at the action queue alone; the larger ones accept any rich content. An explicit maxItems
// overrides the default of 3, or 7 for a large tile.
BodyChoice chooseBody(const HomeWidget& widget, WidgetTileSize size, std::optional<int> maxItems)
{
    const bool hasRows = !SafePreview::previewItems(widget).isEmpty();
    const auto visual = SafePreview::previewVisual(widget);
    const bool hasStatGrid = visual && visual->kind == WidgetVisualKind::statGrid && !visual->stats.isEmpty();
    // Presence is enough here, unlike the visual and the queue, which must parse and hold
    // something to show.
    const bool hasAnalysis = SafePreview::hasObject(widget, "analysis");
    const auto queue = SafePreview::actionQueue(widget);
    const bool hasQueue = queue && queue->hasRenderableContent();
    const bool richContent = hasRows || hasStatGrid || hasAnalysis || hasQueue;
    switch (size) {
    case WidgetTileSize::small:
        return hasQueue ? BodyChoice{true, false, maxItems.value_or(3)} : BodyChoice{false, false, maxItems.value_or(3)};
    case WidgetTileSize::medium: return {richContent, true, maxItems.value_or(3)};
    case WidgetTileSize::large: return {richContent, true, maxItems.value_or(7)};
    }
    return {};
}

// Picks the first rows by unique id and counts the others. Items a, b, a, c with a cap of 2 and a
// remainder of 4 show a and b and hide 4 + (3 - 2) = 5.
RowSelection selectRows(const QList<HomeWidgetPreviewItem>& items, int cap, qint64 remainder)
{
    RowSelection out;
    QSet<QString> seen;
    qint64 unique = 0;
    for (const auto& item : items) {
        // A repeated id is neither shown nor counted as hidden; the first occurrence wins.
        if (seen.contains(item.id))
            continue;
        seen.insert(item.id);
        ++unique;
        // A cap below 0 acts as 0: nothing is shown, yet the unique items still count as hidden.
        if (out.shown.size() < std::max(0, cap))
            out.shown << item;
    }
    out.hiddenCount = std::max<qint64>(0, remainder) + (unique - out.shown.size());
    return out;
}

PreviewTone toneForPriority(const QString& priority)
{
    const QString p = priority.toUpper();
    if (p == u"HIGH" || p == u"URGENT" || p == u"CRITICAL")
        return PreviewTone::critical;
    if (p == u"MEDIUM")
        return PreviewTone::warning;
    if (p == u"LOW")
        return PreviewTone::success;
    return PreviewTone::neutral;
}

std::optional<QString> sourceSvgPath(const QString& source)
{
    // Compared exactly, case included, whereas platformSvgPath ignores case.
    if (source == u"NEW_TWEET")
        return QStringLiteral("assets/icons/x.svg");
    if (source == u"NEW_NEWS")
        return QStringLiteral("assets/icons/newspaper.svg");
    if (source == u"NEW_YOUTUBE_VIDEO")
        return QStringLiteral("assets/icons/youtube.svg");
    return std::nullopt;
}

std::optional<QString> platformSvgPath(const QString& platform)
{
    const QString p = platform.toUpper();
    if (p == u"FACEBOOK")
        return QStringLiteral("assets/icons/facebook.svg");
    if (p == u"INSTAGRAM")
        return QStringLiteral("assets/icons/instagram.svg");
    if (p == u"LINKEDIN")
        return QStringLiteral("assets/icons/linkedin.svg");
    if (p == u"TWITTER" || p == u"X")
        return QStringLiteral("assets/icons/x.svg");
    if (p == u"YOUTUBE")
        return QStringLiteral("assets/icons/youtube.svg");
    return std::nullopt;
}

quint32 dateChipAccent(const QString& eventType)
{
    static const QSet<QString> warm = {QStringLiteral("MEETING"), QStringLiteral("DEADLINE"), QStringLiteral("TASK_DUE"),
                                       QStringLiteral("CONTENT_POST"), QStringLiteral("AUTOMATION")};
    return warm.contains(eventType.toUpper()) ? 0xFFD97548u : 0xFF8B7BB8u;
}

std::optional<QString> fileExtension(const QString& title)
{
    const auto dot = title.lastIndexOf(u'.');
    // No dot, or a dot at the very end, leaves no extension.
    if (dot < 0 || dot == title.size() - 1)
        return std::nullopt;
    const QString ext = title.mid(dot + 1);
    // Longer endings are taken as part of the title: "report.pdf" gives "pdf", while ".gitignore"
    // gives nothing.
    if (ext.size() > 4)
        return std::nullopt;
    return ext;
}

quint32 toneColor(PreviewTone tone)
{
    switch (tone) {
    // 0 means that the tone has no colour of its own; the other values are opaque ARGB.
    case PreviewTone::neutral: return 0;
    case PreviewTone::warning: return 0xFFCA5D00u;
    case PreviewTone::critical: return 0xFFE53E3Eu;
    case PreviewTone::success: return 0xFF0F7B0Fu;
    case PreviewTone::info: return 0xFF0078D4u;
    }
    return 0;
}

std::optional<QDateTime> parseTimestamp(const QString& text)
{
    // Groups 1 to 3 are the date, 4 to 7 hour, minute, second and fraction, 8 the zone. The time
    // is optional as a whole, and within it the seconds, the fraction and the zone; a zone without
    // a time doesn't match.
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?(Z|[+-]\d{2}:?\d{2})?)?$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits only, so a month 13 or a 30 February is turned away here.
    if (!date.isValid())
        return std::nullopt;
    int ms = 0;
    // Padded and cut to three digits to read as milliseconds: "5" becomes "500" and "123456"
    // becomes "123".
    if (!m.captured(7).isEmpty())
        ms = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    // A date alone means midnight. Missing seconds are an empty capture, which toInt reads as 0.
    const QTime time = m.captured(4).isEmpty() ? QTime(0, 0)
                                               : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    // Without a zone the text is wall-clock time here and stays local; with one it is an instant
    // and comes back in UTC.
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    int offset = 0;
    if (zone != u"Z") {
        // Without its colon "+05:30" reads like "+0530": hours from position 1 and minutes from 3
        // give 5 * 3600 + 30 * 60 = 19800 seconds. The sign is applied to the sum, so the minutes
        // follow it as well.
        const QString digits = QString(zone).remove(u':');
        const int hh = digits.mid(1, 2).toInt(), mm = digits.mid(3, 2).toInt();
        if (hh > 23 || mm > 59)
            return std::nullopt;
        offset = (hh * 3600 + mm * 60) * (zone.startsWith(u'-') ? -1 : 1);
    }
    return QDateTime(date, time, QTimeZone(offset)).toUTC();
}

char32_t iconFontCodePoint(int mdiCodePoint)
{
    // Moves this block down into 0xF000 to 0xFFFF, so 0xF0123 becomes 0xF123. Other positive code
    // points pass unchanged, and 0 or less gives 0 for no glyph.
    if (mdiCodePoint >= 0xF0000 && mdiCodePoint <= 0xF0FFF)
        return char32_t(mdiCodePoint - 0xF0000 + 0xF000);
    return mdiCodePoint > 0 ? char32_t(mdiCodePoint) : 0;
}

QString relativeTime(const QDateTime& at, const QDateTime& now)
{
    // Less than a second to either side becomes 0, and so reads "now" rather than "just now".
    const qint64 s = (at.toMSecsSinceEpoch() - now.toMSecsSinceEpoch()) / 1000;  // truncates toward zero
    // A month is a flat 30 days in seconds: 45 days ago gives "1mo ago". Each unit below is cut
    // off, not rounded, so 119 seconds ago is "1m ago".
    constexpr qint64 month = 2592000;
    if (s < 0) {
        const qint64 a = -s;
        if (a < 60)
            return QStringLiteral("just now");
        if (a < 3600)
            return QString::number(a / 60) + QStringLiteral("m ago");
        if (a < 86400)
            return QString::number(a / 3600) + QStringLiteral("h ago");
        if (a < month)
            return QString::number(a / 86400) + QStringLiteral("d ago");
        return QString::number(a / month) + QStringLiteral("mo ago");
    }
    if (s < 60)
        return QStringLiteral("now");
    if (s < 3600)
        return QStringLiteral("in ") + QString::number(s / 60) + u'm';
    if (s < 86400)
        return QStringLiteral("in ") + QString::number(s / 3600) + u'h';
    if (s < month)
        return QStringLiteral("in ") + QString::number(s / 86400) + u'd';
    return QStringLiteral("in ") + QString::number(s / month) + QStringLiteral("mo");
}

QString plainValueText(const ordered_json& value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return Json::qstr(value.get_ref<const std::string&>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Asked before the signed case, because is_number_integer is true for unsigned numbers as well
    // and a value beyond the signed range would not survive that reading.
    if (value.is_number_unsigned())
        return QString::number(value.get<unsigned long long>());
    if (value.is_number_integer())
        return QString::number(value.get<long long>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Infinity and NaN have no text worth showing, so they read as empty, like null.
        if (!std::isfinite(d))
            return {};
        char buffer[64];
        // Writes the shortest digits that read back as the same double, independent of the locale;
        // that fits well within the buffer.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
        QString text = QString::fromLatin1(buffer, int(r.ptr - buffer));
        // A whole float keeps a sign of being one: 3.0 is written "3" and becomes "3.0". Text with
        // an exponent stays as it is.
        if (!text.contains(u'.') && !text.contains(u'e'))
            text += QStringLiteral(".0");
        return text;
    }
    // What is left are arrays and objects, shown as their JSON.
    return Json::qstr(value.dump());
}

QString formatTrailing(const PreviewItemTrailing& trailing, const QDateTime& now)
{
    if (trailing.kind == PreviewTrailingKind::time && trailing.value.is_string()) {
        const QString text = Json::qstr(trailing.value.get_ref<const std::string&>());
        if (const auto at = parseTimestamp(text))
            return relativeTime(*at, now);
        // A time that can't be parsed is shown as it came rather than dropped.
        return text;
    }
    return plainValueText(trailing.value);
}

QString monthAbbreviation(const QDateTime& local)
{
    static const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const int m = local.date().month();
    // An invalid date has month 0 and gives an empty text instead of reading outside the table.
    return (m >= 1 && m <= 12) ? QString::fromLatin1(names[m - 1]) : QString();
}

// Tries the marks from the most to the least specific and returns at the first that fits: explicit
// marker, audio, source icon, platform icon, date chip, file icon, and last the tone alone. A step
// that lacks a piece falls through to the next, so the order decides which mark wins when an item
// qualifies for several.
LeadingMark resolveLeading(const HomeWidgetPreviewItem& item, bool hasAudioState)
{
    LeadingMark mark;
    if (item.marker) {
        mark.tone = item.marker->tone;
        return mark;
    }
    const auto* audio = metaValue(item, "audioPlayable");
    // Needs the caller's audio state as well as a JSON true; the text "true" doesn't count.
    if (hasAudioState && audio && audio->is_boolean() && audio->get<bool>()) {
        mark.kind = LeadingKind::audio;
        return mark;
    }
    if (const auto source = metaText(item, "source"))
        if (const auto path = sourceSvgPath(*source)) {
            mark.kind = LeadingKind::sourceIcon;
            mark.assetPath = *path;
            return mark;
        }
    if (const auto platform = metaText(item, "platform"))
        if (const auto path = platformSvgPath(*platform)) {
            mark.kind = LeadingKind::sourceIcon;
            mark.assetPath = *path;
            return mark;
        }
    // The chip needs an event type and a trailing time that parses; with either missing the item
    // goes on as an ordinary row.
    if (const auto eventType = metaText(item, "eventType"))
        if (item.trailing && item.trailing->kind == PreviewTrailingKind::time && item.trailing->value.is_string())
            if (const auto at = parseTimestamp(Json::qstr(item.trailing->value.get_ref<const std::string&>()))) {
                mark.kind = LeadingKind::dateChip;
                // Zoned values are instants: the chip shows the day they fall on here.
                mark.date = at->toLocalTime();
                mark.chipColour = dateChipAccent(*eventType);
                return mark;
            }
    const auto* processed = metaValue(item, "processed");
    // Being a boolean at all is what marks the item as a file: false counts as much as true.
    if (processed && processed->is_boolean())
        if (const auto ext = fileExtension(item.title)) {
            mark.kind = LeadingKind::fileIcon;
            mark.extension = ext->toUpper();
            return mark;
        }
    // Set only for this last fallback, so a neutral marker above stays distinct from an item that
    // merely has no tone.
    mark.neutralAsAccent = true;
    // A priority that is present settles the tone even when unknown, which gives neutral; the
    // trailing tone is read only without one.
    if (const auto priority = metaText(item, "priority"))
        mark.tone = toneForPriority(*priority);
    else if (item.trailing)
        mark.tone = item.trailing->tone;
    return mark;
}

// Returns the path unchanged when it names something below assets/, and nothing otherwise. It
// looks at the text alone and doesn't check that the asset exists.
std::optional<QString> bundledAssetPath(const QString& path)
{
    if (path.isEmpty() || !path.startsWith(QStringLiteral("assets/")))
        return std::nullopt;
    // These characters could make the path read as something else: a backslash as a separator, a
    // colon as a scheme or drive, the others as URL syntax.
    if (path.contains(u'\\') || path.contains(u':') || path.contains(u'?') || path.contains(u'#') || path.contains(u'%'))
        return std::nullopt;
    // The split keeps empty parts, so a doubled or trailing slash is refused along with the dot
    // segments that could climb out of the folder.
    for (const auto& part : path.split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..")
            return std::nullopt;
    return path;
}

std::optional<QString> svgIconAsset(const std::optional<QString>& icon)
{
    if (!icon || !icon->startsWith(QStringLiteral("svg:")))
        return std::nullopt;
    // Drops the four characters of the prefix: "svg:assets/icons/x.svg" is checked as
    // "assets/icons/x.svg".
    return bundledAssetPath(icon->mid(4));
}

// Cuts to whole seconds and shows hours only when there are some: 65000 gives "1:05" and 3725000
// gives "1:02:05". Negative input reads "0:00".
QString formatDuration(qint64 milliseconds)
{
    const qint64 total = std::max<qint64>(0, milliseconds) / 1000;
    const qint64 h = total / 3600, m = (total / 60) % 60, s = total % 60;
    const QString ss = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    if (h > 0)
        return QString::number(h) + u':' + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + u':' + ss;
    return QString::number(m) + u':' + ss;
}

std::optional<AxisRange> sparklineRange(const QList<double>& series)
{
    if (series.size() < 2)
        return std::nullopt;
    const auto [lo, hi] = std::minmax_element(series.begin(), series.end());
    const double min = *lo, max = *hi;
    // A tenth of the spread on each side: 10 to 20 becomes 9 to 21. A flat series has no spread,
    // so 5 percent of its value, at least 1, opens the range: 100 gives 95 to 105 and 0 gives -1
    // to 1.
    const double margin = max > min ? (max - min) * 0.1 : std::max(1.0, std::abs(max) * 0.05);
    return AxisRange{min - margin, max + margin};
}

QString platformLabel(const QString& label)
{
    const QString l = label.toLower();
    if (l == u"twitter")
        return QStringLiteral("X");
    if (l == u"facebook")
        return QStringLiteral("Facebook");
    if (l == u"instagram")
        return QStringLiteral("Instagram");
    if (l == u"linkedin")
        return QStringLiteral("LinkedIn");
    if (l == u"youtube")
        return QStringLiteral("YouTube");
    // A label that isn't recognised is shown as it came, case included.
    return label;
}

quint32 platformColor(const QString& label)
{
    const QString l = label.toLower();
    if (l == u"twitter")
        return 0xFF1DA1F2u;
    if (l == u"facebook")
        return 0xFF4267B2u;
    if (l == u"instagram")
        return 0xFFE1306Cu;
    if (l == u"linkedin")
        return 0xFF0077B5u;
    if (l == u"youtube")
        return 0xFFFF0000u;
    return 0xFF0078D4u;
}

// Puts series of different size on one scale, with each one's first positive point as 100. The
// points 0, 50, 75 become 100, 100, 150: those before the base are held at 100. The raw points
// travel along beside the normalized ones.
QList<NormalizedSeries> normalizeTrend(const QList<HomeWidgetMultiSeries>& series)
{
    QList<NormalizedSeries> out;
    for (const auto& s : series) {
        qsizetype baseAt = -1;
        for (qsizetype i = 0; i < s.points.size(); ++i)
            if (s.points[i] > 0) {
                baseAt = i;
                break;
            }
        // Without a positive point there is nothing to divide by, so the series is left out and
        // the result can be shorter than the input.
        if (baseAt < 0)
            continue;
        const double base = s.points[baseAt];
        // The colour is looked up by the raw label: platformLabel turns "twitter" into "X", which
        // platformColor doesn't know.
        NormalizedSeries n{platformLabel(s.label), platformColor(s.label), s.points, {}};
        for (qsizetype i = 0; i < s.points.size(); ++i)
            n.normalized << (i < baseAt ? 100.0 : s.points[i] / base * 100.0);
        out << n;
    }
    return out;
}

TrendScale trendScale(const QList<NormalizedSeries>& series, int labelCount)
{
    double min = 0, max = 0;
    bool any = false;
    for (const auto& s : series)
        for (double v : s.normalized) {
            // The first value replaces the initial 0; otherwise values around 100 would get a
            // scale that starts at 0.
            min = any ? std::min(min, v) : v;
            max = any ? std::max(max, v) : v;
            any = true;
        }
    TrendScale scale;
    // Values from 100 to 160 get a margin of 15, a range of 85 to 175 and grid lines every 20; 12
    // labels give a step of 2. The lower bounds serve flat or empty input, which still gets a
    // range 1 high and an interval of 1.
    const double margin = std::max(0.5, (max - min) * 0.25);
    scale.y = {min - margin, max + margin};
    scale.interval = std::max(1.0, (max - min) / 3.0);
    scale.labelStep = std::max(1, labelCount / 5);
    return scale;
}

QString formatCompactNumber(double x)
{
    if (!std::isfinite(x))
        return {};
    if (x >= 1000000)
        return QString::number(x / 1000000, 'f', 1) + u'M';
    if (x >= 1000)
        return QString::number(x / 1000, 'f', 1) + u'K';
    // Numbers below 1000 are rounded to whole ones, and so are all negative ones, which aren't
    // shortened: 1500 gives "1.5K" but -1500 stays "-1500".
    return QString::number(x, 'f', 0);
}

QList<QList<int>> statGridRows(int statCount)
{
    // At most four stats are laid out; further ones get no cell.
    const int n = std::clamp(statCount, 0, 4);
    QList<QList<int>> rows;
    if (n == 0)
        return rows;
    // One or two stats fill a single row. Three give the rows 0, 1 and 2, so the last row can be
    // shorter.
    const int columns = n <= 2 ? n : 2;
    for (int start = 0; start < n; start += columns) {
        QList<int> row;
        for (int i = start; i < std::min(n, start + columns); ++i)
            row << i;
        rows << row;
    }
    return rows;
}

// Tapping the open section opens the first one instead of closing all, and tapping the first while
// it is open changes nothing.
int accordionOpenAfterTap(int openIndex, int tapped) { return tapped == openIndex ? 0 : tapped; }
int accordionOpenForSections(int openIndex, int sectionCount)
{
    if (sectionCount <= 0)
        return -1;
    // An index left over from a longer list goes back to the first section; -1 above means that
    // there is none to open.
    return openIndex >= sectionCount ? 0 : openIndex;
}
double accordionBodyBudget(double offered, int sectionCount)
{
    // Each section takes 56 off the offer: 400 with 3 sections leaves 232 for the open body.
    const double budget = offered - 56.0 * sectionCount;
    // Less than 120 offered: the open body gets what there is rather than overflowing the group.
    if (offered < 120)
        return std::max(0.0, offered);
    // With 200 offered and 3 sections the 32 left is raised to 120. std::clamp needs its lower
    // bound not above the upper, which the early return for less than 120 ensures.
    return std::clamp(budget, 120.0, offered);
}

QString countSummary(qsizetype n)
{
    if (n <= 0)
        return {};
    return QString::number(n) + (n == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

// A queue with something to show takes precedence over the suggestions: its item count, or its
// closing text once it is empty. Only without one do the actions speak, three of them as the first
// title and "+2 more".
QString nextStepSummary(const std::optional<ActionQueue>& queue, const QList<SuggestedAction>& actions)
{
    if (queue && queue->hasRenderableContent()) {
        if (!queue->items.isEmpty())
            return QString::number(queue->items.size()) + QStringLiteral(" to review");
        return queue->synthesisOnEmpty.trimmed();
    }
    if (actions.size() == 1)
        return actions.first().title;
    if (actions.size() >= 2)
        return actions.first().title + QStringLiteral("  \u00B7  +") + QString::number(actions.size() - 1) +
               QStringLiteral(" more");
    return {};
}

QString moreSuggestionsLabel(int further)
{
    return QString::number(further) + QStringLiteral(" more suggestion") + (further == 1 ? QString() : QStringLiteral("s"));
}

RouteTarget classifyRoute(const QString& route)
{
    const QString r = route.trimmed();
    if (r.isEmpty())
        return RouteTarget::none;
    // Must come before the scheme test, which an address starting with https: would match as well.
    if (isWebAddress(r))
        return RouteTarget::external;
    // Another scheme (mailto:, file:, javascript:) is neither a web page nor an app location.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // Looks for a scheme at the very start only, so a path such as "/chat/a:b" still counts as a
    // place in the app.
    if (scheme.match(r).hasMatch())
        return RouteTarget::none;
    return RouteTarget::inApp;
}

void openRoute(const QString& route, const std::function<void(const QUrl&)>& openExternal,
               const std::function<void(const QString&)>& push)
{
    switch (classifyRoute(route)) {
    case RouteTarget::none: return;
    case RouteTarget::external:
        // An external target without a handler is dropped quietly; push isn't tested, so it must
        // be set whenever a route may lead into the app.
        if (openExternal)
            openExternal(QUrl(route.trimmed()));
        return;
    case RouteTarget::inApp: push(route.trimmed()); return;
    }
}

}  // namespace TileLogic
