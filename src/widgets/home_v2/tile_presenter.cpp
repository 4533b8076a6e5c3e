/*
 * Turns a dashboard widget into nested variant maps that a view reads by key, leaving the
 * decisions to TileLogic and the payload reads to SafePreview. present() builds the whole tile: it
 * asks for the body choice first, stops early for a plain tile, and otherwise adds rows, visual,
 * playbar, review lists, analysis, next step and summaries in that order. The summaries come last
 * because they read values worked out before them. Rows of each sort pass through presentRow(),
 * and the review lists add their own keys to its result. No state is kept between calls; what the
 * user has already decided arrives in the options.
 */
#include "widgets/home_v2/tile_presenter.h"

#include "core/permission_utils.h"
#include "models/json_variant.h"
#include "services/widget_permission_filter.h"
#include "widgets/home_v2/action_queue_card_model.h"
#include "widgets/home_v2/tile_logic.h"
#include "widgets/dashboard/briefing_logic.h"
#include "utils/app_clock.h"
#include "utils/web_address.h"

#include <QColor>
#include <QVariantList>

using namespace TileLogic;

namespace TilePresenter {
// Declared ahead because the helpers below call it before its definition further down.
QVariant colorValue(quint32 argb);
}

namespace {

// Keeps absent apart from empty: no value becomes an invalid QVariant, while an empty string stays
// a valid one.
QVariant opt(const std::optional<QString>& s) { return s ? QVariant(*s) : QVariant(); }

// These names are the values the view compares against, so renaming one here needs the same change
// there. The switch has no default, which lets a compiler warn when an enumerator is added; the
// last return only serves a value outside the enumeration.
QString leadingKindName(LeadingKind k)
{
    switch (k) {
    case LeadingKind::dot: return QStringLiteral("dot");
    case LeadingKind::audio: return QStringLiteral("audio");
    case LeadingKind::sourceIcon: return QStringLiteral("sourceIcon");
    case LeadingKind::dateChip: return QStringLiteral("dateChip");
    case LeadingKind::fileIcon: return QStringLiteral("fileIcon");
    }
    return QStringLiteral("dot");
}

// A neutral tone has no colour of its own: toneColor() answers 0 and colorValue() makes that an
// invalid variant. The useAccent flag then tells apart a neutral dot drawn in the accent from one
// left to the theme's secondary text colour. For other tones the flag is false, whatever the
// caller passes.
QVariantMap dotMap(PreviewTone tone, bool neutralAsAccent)
{
    return {{QStringLiteral("kind"), QStringLiteral("dot")},
            {QStringLiteral("useAccent"), tone == PreviewTone::neutral && neutralAsAccent},
            {QStringLiteral("color"), TilePresenter::colorValue(toneColor(tone))}};
}

// Starts from the dot's map so that marks of other kinds also carry useAccent and color; the
// insert of "kind" then overwrites "dot".
QVariantMap leadingMap(const LeadingMark& m)
{
    QVariantMap out = dotMap(m.tone, m.neutralAsAccent);
    out.insert(QStringLiteral("kind"), leadingKindName(m.kind));
    out.insert(QStringLiteral("asset"), m.assetPath);
    out.insert(QStringLiteral("extension"), m.extension);
    // Other kinds leave the date unset, and its day would read as 0. The three chip keys therefore
    // exist only for a date chip, and a reader has to check the kind first.
    if (m.kind == LeadingKind::dateChip) {
        out.insert(QStringLiteral("month"), monthAbbreviation(m.date));
        out.insert(QStringLiteral("day"), m.date.date().day());
        out.insert(QStringLiteral("chipColor"), TilePresenter::colorValue(m.chipColour));
    }
    return out;
}

// The glyph at a row's end: an "svg:" asset, a provider's icon, or a font glyph by name.
QVariantMap trailingGlyph(const HomeWidgetPreviewItem& item)
{
    // Both are needed: an icon without the marker flag draws nothing at the row's end. An empty
    // map means no glyph.
    if (!item.marker || !item.icon)
        return {};
    // An "svg:" icon that does not resolve ends here with no glyph. Falling through would hand the
    // whole "svg:" text to the view as the name of a font glyph.
    if (item.icon->startsWith(QStringLiteral("svg:"))) {
        const auto asset = svgIconAsset(item.icon);
        if (!asset)
            return {};
        return {{QStringLiteral("kind"), QStringLiteral("svg")}, {QStringLiteral("asset"), *asset}, {QStringLiteral("size"), 14}};
    }
    return {{QStringLiteral("kind"), QStringLiteral("named")}, {QStringLiteral("name"), *item.icon}};
}

// Blocks keep their order, and each carries the "kind" that tells which other keys to expect. An
// empty result makes presentRow() report the row as not expandable.
QVariantList blocksOf(const WidgetItemExpansion& expansion)
{
    QVariantList out;
    for (const auto& block : expansion.blocks) {
        if (const auto* t = std::get_if<TextDetailBlock>(&block)) {
            out << QVariantMap{{QStringLiteral("kind"), QStringLiteral("text")},
                               {QStringLiteral("label"), t->label ? t->label->toUpper() : QString()},
                               {QStringLiteral("value"), t->value}};
        } else if (const auto* m = std::get_if<MeterDetailBlock>(&block)) {
            // Fraction and percent text come from the same clamped value, so the bar and its label
            // agree: 0.456 gives the fraction 0.456 and the text "46%".
            const double v = m->clampedValue();
            out << QVariantMap{{QStringLiteral("kind"), QStringLiteral("meter")},
                               {QStringLiteral("label"), m->label.toUpper()},
                               {QStringLiteral("fraction"), v},
                               {QStringLiteral("percent"), QString::number(qRound(v * 100)) + u'%'},
                               {QStringLiteral("color"), TilePresenter::colorValue(toneColor(m->tone))}};
        } else if (const auto* r = std::get_if<RowsDetailBlock>(&block)) {
            QVariantList rows;
            for (const auto& row : r->items) {
                // A marker wins over an icon, and an icon over the default. A neutral marker stays
                // neutral (false), while a row with neither a marker nor a usable icon gets the
                // accent dot (true).
                QVariantMap leading;
                if (row.marker)
                    leading = dotMap(row.marker->tone, false);
                else if (const auto asset = svgIconAsset(row.icon))
                    leading = {{QStringLiteral("kind"), QStringLiteral("svg")}, {QStringLiteral("asset"), *asset}};
                else
                    leading = dotMap(PreviewTone::neutral, true);
                rows << QVariantMap{{QStringLiteral("title"), row.title},
                                    {QStringLiteral("subtitle"), opt(row.subtitle)},
                                    {QStringLiteral("leading"), leading}};
            }
            out << QVariantMap{{QStringLiteral("kind"), QStringLiteral("rows")}, {QStringLiteral("rows"), rows}};
        }
    }
    return out;
}

// A visual that lacks what its kind needs comes back as kind "none" instead of a half-filled map.
// present() relies on this when it decides whether the tile has data.
QVariantMap visualMap(const HomeWidgetPreviewVisual& v)
{
    QVariantMap out{{QStringLiteral("kind"), QStringLiteral("none")}};
    switch (v.kind) {
    case WidgetVisualKind::sparkline: {
        const auto range = sparklineRange(v.series);
        if (!range)
            return out;
        QVariantList points;
        for (double d : v.series)
            points << d;
        return {{QStringLiteral("kind"), QStringLiteral("sparkline")},
                {QStringLiteral("points"), points},
                {QStringLiteral("yMin"), range->min},
                {QStringLiteral("yMax"), range->max}};
    }
    case WidgetVisualKind::multiLine: {
        // With fewer than two labels on the x axis no trend is drawn, however many series there
        // are.
        if (v.multiSeries.isEmpty() || !v.xAxisLabels || v.xAxisLabels->size() < 2)
            return out;
        const auto series = normalizeTrend(v.multiSeries);
        QVariantList list;
        // raw, rawText and normalized run in parallel: the same index means the same point in all
        // three. normalizeTrend() drops series without a positive point, so this list can be
        // shorter than the payload's.
        for (const auto& s : series) {
            QVariantList raw, norm, formatted;
            for (double d : s.raw) {
                raw << d;
                formatted << formatCompactNumber(d);
            }
            for (double d : s.normalized)
                norm << d;
            list << QVariantMap{{QStringLiteral("label"), s.label},
                                {QStringLiteral("color"), TilePresenter::colorValue(s.colour)},
                                {QStringLiteral("raw"), raw},
                                {QStringLiteral("rawText"), formatted},
                                {QStringLiteral("normalized"), norm}};
        }
        const auto scale = trendScale(series, int(v.xAxisLabels->size()));
        return {{QStringLiteral("kind"), QStringLiteral("trend")},
                {QStringLiteral("series"), list},
                {QStringLiteral("labels"), *v.xAxisLabels},
                {QStringLiteral("yMin"), scale.y.min},
                {QStringLiteral("yMax"), scale.y.max},
                {QStringLiteral("interval"), scale.interval},
                {QStringLiteral("labelStep"), scale.labelStep}};
    }
    case WidgetVisualKind::stream: {
        // Only a missing or empty address drops the visual. One that is present but not a web
        // address keeps the kind "stream" with an empty embedUrl, so poster, caption and overlays
        // still reach the view.
        if (!v.embedUrl || v.embedUrl->isEmpty())
            return out;
        QVariantList overlays;
        for (const auto& m : v.overlayMetrics)
            overlays << QVariantMap{{QStringLiteral("text"), m.label + QStringLiteral(": ") + m.value},
                                    {QStringLiteral("tone"), WidgetEnums::name(m.tone)}};
        return {{QStringLiteral("kind"), QStringLiteral("stream")},
                // Only web addresses are opened or loaded; anything else reads as absent.
                {QStringLiteral("embedUrl"), isWebAddress(*v.embedUrl) ? *v.embedUrl : QString()},
                {QStringLiteral("posterUrl"), (v.posterUrl && isWebAddress(*v.posterUrl)) ? *v.posterUrl : QString()},
                {QStringLiteral("caption"), v.caption.value_or(QString())},
                {QStringLiteral("overlays"), overlays}};
    }
    case WidgetVisualKind::statGrid: {
        if (v.stats.isEmpty())
            return out;
        QVariantList rows;
        // The inner lists hold indices into v.stats, not the stats themselves. statGridRows()
        // places at most four, so further stats are left out.
        for (const auto& row : statGridRows(int(v.stats.size()))) {
            QVariantList cells;
            for (int i : row) {
                const auto& s = v.stats[i];
                cells << QVariantMap{{QStringLiteral("label"), s.label},
                                     {QStringLiteral("value"), s.value},
                                     {QStringLiteral("delta"), s.delta.value_or(QString())},
                                     {QStringLiteral("tone"), WidgetEnums::name(s.tone)}};
            }
            // The explicit QVariant keeps the nesting. Streaming one QVariantList into another
            // appends its elements, so two rows of two cells would end up as one flat list of
            // four.
            rows << QVariant(cells);
        }
        return {{QStringLiteral("kind"), QStringLiteral("statGrid")}, {QStringLiteral("rows"), rows}};
    }
    // These kinds have no map here and read as "none", like a visual without data.
    case WidgetVisualKind::donut:
    case WidgetVisualKind::bars: return out;
    }
    return out;
}

// Passes on the full list, in order. The label beside it in present() counts those after the
// first: three actions give a label for 2 further ones.
QVariantList suggestionsList(const QList<SuggestedAction>& actions)
{
    QVariantList out;
    for (const auto& a : actions)
        out << QVariantMap{{QStringLiteral("title"), a.title},
                           {QStringLiteral("description"), opt(a.description)},
                           {QStringLiteral("toneColor"), TilePresenter::colorValue(toneColor(a.tone))},
                           {QStringLiteral("actionLabel"), a.actionLabel},
                           {QStringLiteral("route"), a.route}};
    return out;
}

QVariantList rowsOf(const QList<HomeWidgetPreviewItem>& items, bool audio, const QDateTime& now)
{
    QVariantList out;
    for (const auto& item : items)
        out << TilePresenter::presentRow(item, audio, now);
    return out;
}

// Filters by id and keeps the order. present() takes the review lists, the rows' caption and the
// item count from the filtered result, so a decided row leaves all of them together.
QList<HomeWidgetPreviewItem> undecided(const QList<HomeWidgetPreviewItem>& rows, const QSet<QString>& decided)
{
    QList<HomeWidgetPreviewItem> out;
    for (const auto& r : rows)
        if (!decided.contains(r.id))
            out << r;
    return out;
}

// Gives "" for missing metadata, metadata that is not an object, a missing key and a value that is
// not text. A caller that must tell these from a text that is really empty has to check the entry
// itself, as the two functions below do.
QString metaText(const HomeWidgetPreviewItem& item, const char* key)
{
    if (!item.meta || !item.meta->is_object())
        return {};
    const auto* v = WidgetJson::at(*item.meta, key);
    return (v && v->is_string()) ? Json::qstr(v->get_ref<const std::string&>()) : QString();
}

// A captured memory's row with what its review sheet shows: the full captured text (the row's
// subtitle, else its title, when the capture carries none) and the subject it concerns.
QVariantList memoryRows(const QList<HomeWidgetPreviewItem>& items, bool audio, const QDateTime& now)
{
    QVariantList out;
    for (const auto& item : items) {
        QVariantMap row = TilePresenter::presentRow(item, audio, now);
        QString captured = metaText(item, "content");
        // An empty text still counts as content. With content "" the captured text stays empty;
        // with content missing, or a number such as 5, the subtitle or title takes its place.
        const bool hasContent = item.meta && item.meta->is_object() && WidgetJson::at(*item.meta, "content") &&
                                WidgetJson::at(*item.meta, "content")->is_string();
        if (!hasContent)
            captured = item.subtitle.value_or(item.title);
        row.insert(QStringLiteral("capturedText"), captured);
        row.insert(QStringLiteral("subjectName"), metaText(item, "subjectName"));
        out << row;
    }
    return out;
}

// A tracker's row with what its check-in sheet shows: the severity ("quiet" unless the service
// says otherwise) and the last error.
QVariantList trackerRows(const QList<HomeWidgetPreviewItem>& items, bool audio, const QDateTime& now)
{
    QVariantList out;
    for (const auto& item : items) {
        QVariantMap row = TilePresenter::presentRow(item, audio, now);
        const QString severity = metaText(item, "severity");
        // Tested apart from the text, so an empty severity sent by the service stays empty and
        // only a missing or non-text one becomes "quiet".
        const bool hasSeverity = item.meta && item.meta->is_object() && WidgetJson::at(*item.meta, "severity") &&
                                 WidgetJson::at(*item.meta, "severity")->is_string();
        row.insert(QStringLiteral("severity"), hasSeverity ? severity : QStringLiteral("quiet"));
        row.insert(QStringLiteral("lastError"), metaText(item, "lastError"));
        out << row;
    }
    return out;
}

}  // namespace

namespace TilePresenter {

// 0 stands for "no colour" and gives an invalid variant, so the view can fall back to its theme.
// fromRgba() keeps the alpha byte, which QColor's plain constructor from an RGB value would
// ignore.
QVariant colorValue(quint32 argb) { return argb == 0 ? QVariant() : QVariant(QColor::fromRgba(argb)); }

// Built from the id and the count alone: widget "w1" with 3 items gives "action-queue-w1-3". The
// key changes when the number of items does, not when an item's content changes.
QString actionQueueKey(const QString& widgetId, qsizetype itemCount)
{
    return QStringLiteral("action-queue-%1-%2").arg(widgetId).arg(itemCount);
}

// Marks the item as playable without checking; the caller answers for that.
QVariantMap audioItem(const QString& id, const QString& title)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("audioPlayable"), true}};
}

// Apart from what the nested maps hold, each row has the same keys, with empty or invalid values
// where the item has nothing. hasSubtitle is needed because subtitle alone cannot tell an absent
// text from an empty one. The caller passes the time, so relative texts within one tile are
// measured from the same moment.
QVariantMap presentRow(const HomeWidgetPreviewItem& item, bool hasAudioState, const QDateTime& now)
{
    QVariantMap row{{QStringLiteral("id"), item.id},
                    {QStringLiteral("title"), item.title},
                    {QStringLiteral("hasSubtitle"), item.subtitle.has_value()},
                    {QStringLiteral("subtitle"), item.subtitle.value_or(QString())},
                    {QStringLiteral("route"), item.route.value_or(QString())},
                    {QStringLiteral("leading"), leadingMap(resolveLeading(item, hasAudioState))},
                    {QStringLiteral("glyph"), trailingGlyph(item)}};
    if (item.trailing) {
        row.insert(QStringLiteral("trailingText"), formatTrailing(*item.trailing, now));
        row.insert(QStringLiteral("trailingColor"), colorValue(toneColor(item.trailing->tone)));
    } else {
        row.insert(QStringLiteral("trailingText"), QString());
        row.insert(QStringLiteral("trailingColor"), QVariant());
    }
    const QVariantList blocks = item.expansion ? blocksOf(*item.expansion) : QVariantList();
    // Follows the blocks actually built, not the presence of an expansion: an expansion without
    // blocks must not offer to open onto nothing.
    row.insert(QStringLiteral("expandable"), !blocks.isEmpty());
    row.insert(QStringLiteral("blocks"), blocks);
    row.insert(QStringLiteral("meta"), item.meta ? Json::toVariant(*item.meta) : QVariant(QVariantMap()));
    return row;
}

// An empty map means the widget has no settings to offer. That is the answer whenever the instance
// id is missing, not text or empty, even if the other entries are there.
QVariantMap settingsOf(const HomeWidget& widget)
{
    if (!widget.metadata || !widget.metadata->is_object())
        return {};
    const auto& m = *widget.metadata;
    const auto* id = WidgetJson::at(m, "widgetInstanceId");
    if (!id || !id->is_string() || id->get_ref<const std::string&>().empty())
        return {};
    QVariantMap out{{QStringLiteral("widgetInstanceId"), Json::qstr(id->get_ref<const std::string&>())}};
    // Both keys are present in the result, with an invalid variant for a missing or non-text
    // value. The subject differs: its key is left out altogether unless it is complete.
    for (const char* key : {"synthesisFocus", "actionPolicy"}) {
        const auto* v = WidgetJson::at(m, key);
        out.insert(QString::fromLatin1(key),
                   (v && v->is_string()) ? QVariant(Json::qstr(v->get_ref<const std::string&>())) : QVariant());
    }
    const auto* subject = WidgetJson::at(m, "subject");
    if (subject && subject->is_object()) {
        const auto* sid = WidgetJson::at(*subject, "id");
        const auto* name = WidgetJson::at(*subject, "name");
        // The id must be a non-empty text, while the name only has to be text and may be empty.
        if (sid && sid->is_string() && !sid->get_ref<const std::string&>().empty() && name && name->is_string())
            out.insert(QStringLiteral("subject"),
                       QVariantMap{{QStringLiteral("id"), Json::qstr(sid->get_ref<const std::string&>())},
                                   {QStringLiteral("name"), Json::qstr(name->get_ref<const std::string&>())}});
    }
    return out;
}

// The decision is made by maySetUp(); this supplies the team membership and a way to look up
// single rights.
bool mayTune(const QString& module)
{
    return WidgetPermissionFilter::maySetUp(module, PermissionUtils::isTeamMember(),
                                            [](const QString& right) { return PermissionUtils::hasPermission(right); });
}

QVariantMap present(const HomeWidget& widget, const Options& options)
{
    // Read once and handed to all rows. A caller can set options.now for a fixed result; an
    // invalid time means the app's clock.
    const QDateTime now = options.now.isValid() ? options.now : AppClock::now();
    const BodyChoice body = chooseBody(widget, options.size, options.maxItems);
    QVariantMap tile{
        {QStringLiteral("id"), widget.id},
        {QStringLiteral("title"), widget.title},
        {QStringLiteral("subtitle"), opt(widget.subtitle)},
        {QStringLiteral("icon"), widget.icon},
        {QStringLiteral("iconAsset"), widget.iconAsset ? bundledAssetPath(*widget.iconAsset).value_or(QString()) : QString()},
        {QStringLiteral("color"), colorValue(widget.color)},
        {QStringLiteral("isDismissible"), widget.isDismissible},
        {QStringLiteral("actionRoute"), widget.actionRoute.value_or(QString())},
        {QStringLiteral("size"), WidgetEnums::name(options.size)},
        {QStringLiteral("rich"), body.rich},
        {QStringLiteral("settings"), settingsOf(widget)}};
    // A plain tile ends with the keys above. Rows, visual, nextStep, hasData and the summaries are
    // then missing, not empty, so "rich" has to be read before them.
    if (!body.rich)
        return tile;

    const auto items = SafePreview::previewItems(widget);
    // With five unique rows, a cap of 3 and a remainder of 4, three rows are shown and footerCount
    // is 2 + 4 = 6.
    const auto selection = selectRows(items, body.rowCap, SafePreview::previewRemainder(widget));
    tile.insert(QStringLiteral("rows"), rowsOf(selection.shown, options.hasAudioState, now));
    tile.insert(QStringLiteral("footerCount"), selection.hiddenCount);

    // Starts as "none" so that the key and its kind exist even when the body shows no visual or
    // the payload has none; hasData below compares this kind.
    QVariantMap visual{{QStringLiteral("kind"), QStringLiteral("none")}};
    if (body.showVisual)
        if (const auto v = SafePreview::previewVisual(widget))
            visual = visualMap(*v);
    tile.insert(QStringLiteral("visual"), visual);

    // audioReady is passed on and does not decide whether the playbar appears. The invalid variant
    // otherwise stored is what hasData tests for with isValid().
    const auto pb = SafePreview::playbar(widget);
    // Without a digest id there is nothing to play or read.
    tile.insert(QStringLiteral("playbar"), (options.hasAudioState && pb && !pb->digestId.isEmpty())
                                               ? QVariant(QVariantMap{{QStringLiteral("digestId"), pb->digestId},
                                                                      {QStringLiteral("title"), pb->title},
                                                                      {QStringLiteral("audioReady"), pb->audioReady}})
                                               : QVariant());

    const auto memory = undecided(SafePreview::pendingMemoryCaptures(widget), options.decidedMemory);
    const auto tracking = undecided(SafePreview::trackingHealth(widget), options.decidedTracking);
    tile.insert(QStringLiteral("memoryCaptures"), memoryRows(memory, options.hasAudioState, now));
    tile.insert(QStringLiteral("trackingHealth"), trackerRows(tracking, options.hasAudioState, now));
    // Below a review section the tile's own rows would read as more of it (the inbox's e-mails
    // as trackers): they get a caption of their own then, the one the briefing gives the module.
    const bool reviewAbove = !memory.isEmpty() || !tracking.isEmpty();
    tile.insert(QStringLiteral("rowsCaption"),
                reviewAbove && !selection.shown.isEmpty()
                    ? BriefingLogic::railCaption(BriefingLogic::moduleIdOf(widget)).value_or(widget.title)
                    : QString());

    const auto analysis = SafePreview::analysis(widget);
    // Trimmed before it is tested, so a headline of blanks counts as none and cannot by itself
    // bring up an analysis.
    const QString headline = analysis ? analysis->headline.value_or(QString()).trimmed() : QString();
    const QStringList bullets = analysis ? analysis->bullets.mid(0, 3) : QStringList();
    const bool hasAnalysis = analysis && (!analysis->bullets.isEmpty() || !headline.isEmpty());
    tile.insert(QStringLiteral("analysis"),
                hasAnalysis ? QVariant(QVariantMap{{QStringLiteral("headline"), headline}, {QStringLiteral("bullets"), bullets}})
                            : QVariant());

    // The queue goes first, and suggestions are offered only when there is no queue with something
    // to render. With neither, nextStep keeps the kind "none".
    const auto queue = SafePreview::actionQueue(widget);
    const auto actions = SafePreview::suggestedActions(widget);
    QVariantMap next{{QStringLiteral("kind"), QStringLiteral("none")}};
    if (queue && queue->hasRenderableContent()) {
        // The card asks the right of the queue's kind of action before it offers a send.
        QVariantMap queueMap = Json::toVariant(queue->toJson()).toMap();
        // Looked up by the widget's id. When no type is known the key is left out rather than set
        // to an empty text.
        if (const QString type = ActionQueueLogic::itemsActionTypeOf(widget.id); !type.isEmpty())
            queueMap.insert(ActionQueueLogic::itemsActionTypeKey, type);
        next = {{QStringLiteral("kind"), QStringLiteral("queue")},
                {QStringLiteral("queue"), queueMap},
                {QStringLiteral("key"), actionQueueKey(widget.id, queue->items.size())}};
    } else if (!actions.isEmpty())
        next = {{QStringLiteral("kind"), QStringLiteral("suggestions")},
                {QStringLiteral("actions"), suggestionsList(actions)},
                {QStringLiteral("moreLabel"), moreSuggestionsLabel(int(actions.size()) - 1)},
                {QStringLiteral("key"), QStringLiteral("suggestions-%1-%2").arg(widget.id).arg(actions.size())}};
    tile.insert(QStringLiteral("nextStep"), next);

    // The summaries of the sectioned layout.
    const bool hasData = !selection.shown.isEmpty() || visual.value(QStringLiteral("kind")) != QStringLiteral("none") ||
                         tile.value(QStringLiteral("playbar")).isValid() || !memory.isEmpty() || !tracking.isEmpty() ||
                         selection.hiddenCount > 0;
    // A remainder alone counts as data, even with no row to show. Analysis and next step do not
    // count, as they have summaries of their own.
    tile.insert(QStringLiteral("hasData"), hasData);
    // Counts what is listed, not what is hidden: 3 rows, 1 memory and no tracker give "4 items". A
    // tile with only a visual has data but an empty summary here.
    tile.insert(QStringLiteral("dataSummary"), countSummary(selection.shown.size() + memory.size() + tracking.size()));
    // The first bullet stands in for a missing headline; without either the text is empty.
    tile.insert(QStringLiteral("seeingSummary"), headline.isEmpty() && !bullets.isEmpty() ? bullets.first() : headline);
    tile.insert(QStringLiteral("nextSummary"), nextStepSummary(queue, actions));
    return tile;
}

}  // namespace TilePresenter
