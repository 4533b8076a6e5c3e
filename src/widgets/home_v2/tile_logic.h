#pragma once
// The decisions a dashboard tile makes from its widget's payload, as pure functions: which body to
// draw, which rows fit, the mark at each end of a row, trailing texts, relative times, the chart
// scales, number and duration formats, the accordion's open section and the summaries of the
// sectioned layout. The views only draw what these answer.
//
// Payload reads go through the Safe* readers: an entry of the wrong JSON type is skipped (a row)
// or read as absent (a visual, an analysis, a queue), so one bad entry never breaks a tile.
#include "models/home_widget.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace SafePreview {
QList<HomeWidgetPreviewItem> previewItems(const HomeWidget& w);
QList<HomeWidgetPreviewItem> pendingMemoryCaptures(const HomeWidget& w);
QList<HomeWidgetPreviewItem> trackingHealth(const HomeWidget& w);
QList<SuggestedAction> suggestedActions(const HomeWidget& w);
std::optional<HomeWidgetPreviewVisual> previewVisual(const HomeWidget& w);
std::optional<HomeWidgetAnalysis> analysis(const HomeWidget& w);
std::optional<ActionQueue> actionQueue(const HomeWidget& w);
std::optional<HomeWidgetPlaybar> playbar(const HomeWidget& w);
qint64 previewRemainder(const HomeWidget& w);
// The metadata entry is a JSON object (any object, empty or not).
bool hasObject(const HomeWidget& w, const char* key);
}  // namespace SafePreview

namespace TileLogic {

// ---- body choice ----
struct BodyChoice {
    bool rich = false;
    bool showVisual = false;
    int rowCap = 3;
};
BodyChoice chooseBody(const HomeWidget& widget, WidgetTileSize size, std::optional<int> maxItems = std::nullopt);

// ---- rows ----
struct RowSelection {
    QList<HomeWidgetPreviewItem> shown;
    qint64 hiddenCount = 0;  // the remainder plus the unique rows that did not fit
};
// First row of each id kept, in order; the first `cap` shown.
RowSelection selectRows(const QList<HomeWidgetPreviewItem>& items, int cap, qint64 remainder);

// ---- marks ----
enum class LeadingKind { dot, audio, sourceIcon, dateChip, fileIcon };
struct LeadingMark {
    LeadingKind kind = LeadingKind::dot;
    PreviewTone tone = PreviewTone::neutral;
    bool neutralAsAccent = false;
    QString assetPath;       // sourceIcon
    QDateTime date;          // dateChip, local time
    quint32 chipColour = 0;  // dateChip
    QString extension;       // fileIcon, upper case
};
LeadingMark resolveLeading(const HomeWidgetPreviewItem& item, bool hasAudioState);
PreviewTone toneForPriority(const QString& priority);
std::optional<QString> sourceSvgPath(const QString& source);
std::optional<QString> platformSvgPath(const QString& platform);
quint32 dateChipAccent(const QString& eventType);
std::optional<QString> fileExtension(const QString& title);
// The tone colour as ARGB; neutral answers 0, meaning the theme's secondary text colour.
quint32 toneColor(PreviewTone tone);

// A timestamp the service writes: an ISO 8601 date, optionally a time after "T" or a blank with
// optional fraction and zone ("Z" or ±hh:mm / ±hhmm). Zoned values are instants (UTC), others
// local wall-clock time.
std::optional<QDateTime> parseTimestamp(const QString& text);
QString relativeTime(const QDateTime& at, const QDateTime& now);
QString formatTrailing(const PreviewItemTrailing& trailing, const QDateTime& now);
// A JSON value as plain text: integers in digits, reals in their shortest round-trip form with one
// decimal kept for whole reals, booleans as true/false, texts as they are, absent as "".
QString plainValueText(const ordered_json& value);
// "MAR", the day of month: of the local date.
QString monthAbbreviation(const QDateTime& local);

// Where a mark asset named by the service may come from: a relative path inside the bundled
// "assets/" tree (no scheme, no absolute path, no ".."). Anything else gives none.
std::optional<QString> bundledAssetPath(const QString& path);
// The "svg:" prefixed icon of a detail row or trailing glyph, resolved as above.
std::optional<QString> svgIconAsset(const std::optional<QString>& icon);

// ---- glyphs ----
// A glyph named by its Material Design Icons code point as that set numbers icons today (0xF0140
// for chevron-down) in the bundled icon font, which is of the older numbering, one hex digit
// shorter for the same glyphs (0xF140). 0 for no glyph.
char32_t iconFontCodePoint(int mdiCodePoint);

// ---- durations ----
// m:ss, and h:mm:ss from an hour on.
QString formatDuration(qint64 milliseconds);

// ---- visuals ----
struct AxisRange {
    double min = 0;
    double max = 0;
};
// Sparkline: 10 % margin of the span; a flat series 5 % of its value, at least 1.
std::optional<AxisRange> sparklineRange(const QList<double>& series);
struct NormalizedSeries {
    QString label;   // display name
    quint32 colour;  // ARGB
    QList<double> raw;
    QList<double> normalized;
};
// Each series against its first positive point (×100). Leading zeros before that point read as
// the base; later points, zeros included, are scaled as they are. Series without a positive
// point are dropped.
QList<NormalizedSeries> normalizeTrend(const QList<HomeWidgetMultiSeries>& series);
QString platformLabel(const QString& label);
quint32 platformColor(const QString& label);
struct TrendScale {
    AxisRange y;
    double interval = 1;
    int labelStep = 1;
};
TrendScale trendScale(const QList<NormalizedSeries>& series, int labelCount);
QString formatCompactNumber(double x);
// Rows of the stat grid: at most four stats, one or two per row.
QList<QList<int>> statGridRows(int statCount);

// ---- accordion and summaries ----
int accordionOpenAfterTap(int openIndex, int tapped);
int accordionOpenForSections(int openIndex, int sectionCount);
double accordionBodyBudget(double offered, int sectionCount);
QString countSummary(qsizetype n);  // "3 items", "1 item"; none for 0 gives ""
QString nextStepSummary(const std::optional<ActionQueue>& queue, const QList<SuggestedAction>& actions);
QString moreSuggestionsLabel(int further);

// ---- route opening ----
enum class RouteTarget { none, external, inApp };
RouteTarget classifyRoute(const QString& route);
// Opens a tile's route as classifyRoute() reads it: a web address by `openExternal` (when there
// is one), an app location by `push`, anything else not at all.
void openRoute(const QString& route, const std::function<void(const QUrl&)>& openExternal,
               const std::function<void(const QString&)>& push);

}  // namespace TileLogic
