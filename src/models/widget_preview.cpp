#include "models/widget_preview.h"

#include "models/json_fields.h"
using namespace WidgetJson;

namespace {
template <typename E, size_t N>
E byName(const std::optional<QString>& name, const char* const (&names)[N])
{
    if (name)
        for (size_t i = 0; i < N; ++i)
            if (*name == QLatin1String(names[i]))
                return E(i);
    return E(0);
}
const char* const kTones[] = {"neutral", "warning", "critical", "success", "info"};
const char* const kTrailingKinds[] = {"badge", "time", "count", "status", "delta"};
const char* const kVisualKinds[] = {"sparkline", "multiLine", "donut", "bars", "stream", "statGrid"};
const char* const kTileSizes[] = {"small", "medium", "large"};

PreviewTone toneOf(const ordered_json& j) { return WidgetEnums::toneFromName(text(j, "tone")); }

void putWhenSet(ordered_json& out, const char* key, const std::optional<QString>& value)
{
    if (value)
        out[key] = Json::sstr(*value);
}

// Every entry must be of the list's type; none when the key holds no list.
std::optional<QStringList> textList(const ordered_json& j, const char* key)
{
    const auto* l = list(j, key);
    if (!l)
        return std::nullopt;
    QStringList out;
    for (const auto& v : *l) {
        if (!v.is_string())
            malformed(key, "holds an entry that is not a text");
        out << Json::qstr(v.get_ref<const std::string&>());
    }
    return out;
}
QList<double> numberList(const ordered_json& l, const char* key)
{
    QList<double> out;
    for (const auto& v : l) {
        if (!v.is_number())
            malformed(key, "holds an entry that is not a number");
        out << v.get<double>();
    }
    return out;
}
ordered_json numbers(const QList<double>& values)
{
    ordered_json out = ordered_json::array();
    for (double v : values)
        out.push_back(v);
    return out;
}
template <typename T>
QList<T> objectEntries(const ordered_json& j, const char* key)
{
    QList<T> out;
    if (const auto* l = list(j, key))
        for (const auto& v : *l)
            if (v.is_object())
                out << T::fromJson(v);
    return out;
}
template <typename T>
ordered_json toJsonList(const QList<T>& values)
{
    ordered_json out = ordered_json::array();
    for (const auto& v : values)
        out.push_back(v.toJson());
    return out;
}
}  // namespace

PreviewTone WidgetEnums::toneFromName(const std::optional<QString>& n) { return byName<PreviewTone>(n, kTones); }
PreviewTrailingKind WidgetEnums::trailingKindFromName(const std::optional<QString>& n)
{
    return byName<PreviewTrailingKind>(n, kTrailingKinds);
}
WidgetVisualKind WidgetEnums::visualKindFromName(const std::optional<QString>& n)
{
    return byName<WidgetVisualKind>(n, kVisualKinds);
}
WidgetTileSize WidgetEnums::tileSizeFromName(const std::optional<QString>& n) { return byName<WidgetTileSize>(n, kTileSizes); }
QString WidgetEnums::name(PreviewTone v) { return QString::fromLatin1(kTones[int(v)]); }
QString WidgetEnums::name(PreviewTrailingKind v) { return QString::fromLatin1(kTrailingKinds[int(v)]); }
QString WidgetEnums::name(WidgetVisualKind v) { return QString::fromLatin1(kVisualKinds[int(v)]); }
QString WidgetEnums::name(WidgetTileSize v) { return QString::fromLatin1(kTileSizes[int(v)]); }

// ---- rows ----

PreviewItemTrailing PreviewItemTrailing::fromJson(const ordered_json& j)
{
    PreviewItemTrailing t;
    t.kind = WidgetEnums::trailingKindFromName(text(j, "kind"));
    if (auto it = j.find("value"); it != j.end())
        t.value = *it;
    t.tone = toneOf(j);
    return t;
}
ordered_json PreviewItemTrailing::toJson() const
{
    return ordered_json{
        {"kind", Json::sstr(WidgetEnums::name(kind))}, {"value", value}, {"tone", Json::sstr(WidgetEnums::name(tone))}};
}

WidgetItemMarker WidgetItemMarker::fromJson(const ordered_json& j) { return WidgetItemMarker{toneOf(j)}; }
ordered_json WidgetItemMarker::toJson() const { return ordered_json{{"tone", Json::sstr(WidgetEnums::name(tone))}}; }

WidgetDetailRow WidgetDetailRow::fromJson(const ordered_json& j)
{
    WidgetDetailRow r;
    r.icon = text(j, "icon");
    if (const auto* m = object(j, "marker"))
        r.marker = WidgetItemMarker::fromJson(*m);
    r.title = textOr(j, "title", {});
    r.subtitle = text(j, "subtitle");
    return r;
}
ordered_json WidgetDetailRow::toJson() const
{
    ordered_json out = ordered_json::object();
    putWhenSet(out, "icon", icon);
    if (marker)
        out["marker"] = marker->toJson();
    out["title"] = Json::sstr(title);
    putWhenSet(out, "subtitle", subtitle);
    return out;
}

ordered_json TextDetailBlock::toJson() const
{
    ordered_json out{{"kind", "text"}};
    putWhenSet(out, "label", label);
    out["value"] = Json::sstr(value);
    return out;
}
ordered_json MeterDetailBlock::toJson() const
{
    return ordered_json{
        {"kind", "meter"}, {"label", Json::sstr(label)}, {"value", value}, {"tone", Json::sstr(WidgetEnums::name(tone))}};
}
ordered_json RowsDetailBlock::toJson() const { return ordered_json{{"kind", "rows"}, {"items", toJsonList(items)}}; }

std::optional<WidgetDetailBlock> WidgetDetailBlocks::fromJson(const ordered_json& j)
{
    const auto* kind = at(j, "kind");
    if (!kind || !kind->is_string())
        return std::nullopt;
    const std::string& k = kind->get_ref<const std::string&>();
    if (k == "text") {
        const auto* v = at(j, "value");
        if (!v || !v->is_string())
            return std::nullopt;
        return TextDetailBlock{text(j, "label"), Json::qstr(v->get_ref<const std::string&>())};
    }
    if (k == "meter") {
        const auto value = number(j, "value");
        const auto* label = at(j, "label");
        if (!value || !label || !label->is_string())
            return std::nullopt;
        return MeterDetailBlock{Json::qstr(label->get_ref<const std::string&>()), *value, toneOf(j)};
    }
    if (k == "rows") {
        if (!list(j, "items"))
            return std::nullopt;
        return RowsDetailBlock{objectEntries<WidgetDetailRow>(j, "items")};
    }
    return std::nullopt;
}
ordered_json WidgetDetailBlocks::toJson(const WidgetDetailBlock& block)
{
    return std::visit([](const auto& b) { return b.toJson(); }, block);
}

WidgetItemExpansion WidgetItemExpansion::fromJson(const ordered_json& j)
{
    WidgetItemExpansion e;
    if (const auto* l = list(j, "blocks"))
        for (const auto& v : *l)
            if (v.is_object())
                if (auto block = WidgetDetailBlocks::fromJson(v))
                    e.blocks << *block;
    return e;
}
ordered_json WidgetItemExpansion::toJson() const
{
    ordered_json out = ordered_json::array();
    for (const auto& b : blocks)
        out.push_back(WidgetDetailBlocks::toJson(b));
    return ordered_json{{"blocks", out}};
}

HomeWidgetPreviewItem HomeWidgetPreviewItem::fromJson(const ordered_json& j)
{
    HomeWidgetPreviewItem item;
    item.id = requiredText(j, "id");
    item.title = requiredText(j, "title");
    item.subtitle = text(j, "subtitle");
    if (const auto* t = at(j, "trailing")) {
        if (!t->is_object())
            malformed("trailing", "is not a map");
        item.trailing = PreviewItemTrailing::fromJson(*t);
    }
    if (const auto* m = object(j, "marker"))
        item.marker = WidgetItemMarker::fromJson(*m);
    item.icon = text(j, "icon");
    item.accent = text(j, "accent");
    item.route = text(j, "route");
    if (const auto* e = object(j, "expansion"))
        item.expansion = WidgetItemExpansion::fromJson(*e);
    if (const auto* m = at(j, "meta")) {
        if (!m->is_object())
            malformed("meta", "is not a map");
        item.meta = *m;
    }
    return item;
}
ordered_json HomeWidgetPreviewItem::toJson() const
{
    ordered_json out{{"id", Json::sstr(id)}, {"title", Json::sstr(title)}};
    putWhenSet(out, "subtitle", subtitle);
    if (trailing)
        out["trailing"] = trailing->toJson();
    if (marker)
        out["marker"] = marker->toJson();
    putWhenSet(out, "icon", icon);
    putWhenSet(out, "accent", accent);
    putWhenSet(out, "route", route);
    if (expansion)
        out["expansion"] = expansion->toJson();
    if (meta)
        out["meta"] = *meta;
    return out;
}

// ---- visuals ----

HomeWidgetStat HomeWidgetStat::fromJson(const ordered_json& j)
{
    HomeWidgetStat s;
    s.label = textOr(j, "label", {});
    s.value = anyAsText(at(j, "value"));
    s.delta = text(j, "delta");
    s.tone = toneOf(j);
    return s;
}
ordered_json HomeWidgetStat::toJson() const
{
    ordered_json out{{"label", Json::sstr(label)}, {"value", Json::sstr(value)}};
    putWhenSet(out, "delta", delta);
    out["tone"] = Json::sstr(WidgetEnums::name(tone));
    return out;
}

HomeWidgetStreamOverlayMetric HomeWidgetStreamOverlayMetric::fromJson(const ordered_json& j)
{
    return HomeWidgetStreamOverlayMetric{textOr(j, "label", {}), anyAsText(at(j, "value")), toneOf(j)};
}
ordered_json HomeWidgetStreamOverlayMetric::toJson() const
{
    return ordered_json{
        {"label", Json::sstr(label)}, {"value", Json::sstr(value)}, {"tone", Json::sstr(WidgetEnums::name(tone))}};
}

HomeWidgetMultiSeries HomeWidgetMultiSeries::fromJson(const ordered_json& j)
{
    HomeWidgetMultiSeries s;
    s.label = requiredText(j, "label");
    const auto* points = list(j, "points");
    if (!points)
        malformed("points", "is required and must be a list");
    s.points = numberList(*points, "points");
    return s;
}
ordered_json HomeWidgetMultiSeries::toJson() const
{
    return ordered_json{{"label", Json::sstr(label)}, {"points", numbers(points)}};
}

HomeWidgetPreviewVisual HomeWidgetPreviewVisual::fromJson(const ordered_json& j)
{
    HomeWidgetPreviewVisual v;
    v.kind = WidgetEnums::visualKindFromName(text(j, "kind"));
    if (const auto* s = list(j, "series"))
        v.series = numberList(*s, "series");
    v.multiSeries = objectEntries<HomeWidgetMultiSeries>(j, "multiSeries");
    v.xAxisLabels = textList(j, "xAxisLabels");
    v.labels = textList(j, "labels");
    v.tone = toneOf(j);
    v.embedUrl = text(j, "embedUrl");
    v.posterUrl = text(j, "posterUrl");
    v.caption = text(j, "caption");
    v.overlayMetrics = objectEntries<HomeWidgetStreamOverlayMetric>(j, "overlayMetrics");
    v.stats = objectEntries<HomeWidgetStat>(j, "stats");
    return v;
}
ordered_json HomeWidgetPreviewVisual::toJson() const
{
    ordered_json out{{"kind", Json::sstr(WidgetEnums::name(kind))}};
    if (!series.isEmpty())
        out["series"] = numbers(series);
    if (!multiSeries.isEmpty())
        out["multiSeries"] = toJsonList(multiSeries);
    if (xAxisLabels)
        out["xAxisLabels"] = JsonFields::wireValue(*xAxisLabels);
    if (labels)
        out["labels"] = JsonFields::wireValue(*labels);
    out["tone"] = Json::sstr(WidgetEnums::name(tone));
    putWhenSet(out, "embedUrl", embedUrl);
    putWhenSet(out, "posterUrl", posterUrl);
    putWhenSet(out, "caption", caption);
    if (!overlayMetrics.isEmpty())
        out["overlayMetrics"] = toJsonList(overlayMetrics);
    if (!stats.isEmpty())
        out["stats"] = toJsonList(stats);
    return out;
}

HomeWidgetAnalysis HomeWidgetAnalysis::fromJson(const ordered_json& j)
{
    HomeWidgetAnalysis a;
    a.headline = text(j, "headline");
    if (const auto* l = list(j, "bullets"))
        for (const auto& v : *l)
            if (v.is_string())
                a.bullets << Json::qstr(v.get_ref<const std::string&>());
    return a;
}

HomeWidgetPlaybar HomeWidgetPlaybar::fromJson(const ordered_json& j)
{
    HomeWidgetPlaybar p;
    p.digestId = textOr(j, "digestId", {});
    p.title = textOr(j, "title", QStringLiteral("Audio summary"));
    p.audioReady = boolOr(j, "audioReady", false);
    return p;
}

SuggestedAction SuggestedAction::fromJson(const ordered_json& j)
{
    SuggestedAction a;
    a.title = textOr(j, "title", {});
    a.description = text(j, "description");
    a.tone = toneOf(j);
    a.actionLabel = textOr(j, "actionLabel", QStringLiteral("Open"));
    a.route = textOr(j, "route", {});
    return a;
}
ordered_json SuggestedAction::toJson() const
{
    ordered_json out{{"title", Json::sstr(title)}};
    putWhenSet(out, "description", description);
    out["tone"] = Json::sstr(WidgetEnums::name(tone));
    out["actionLabel"] = Json::sstr(actionLabel);
    out["route"] = Json::sstr(route);
    return out;
}
