#pragma once
// The preview vocabulary of a home widget's metadata: rows with trailing chips, markers and
// expandable detail blocks, the chart or stat-grid visual, the analysis zone, the audio bar and
// suggested actions. Plain immutable values; fromJson reads a string-keyed map by JSON type and
// throws WidgetPayloadError for a record that breaks a required type.
#include "models/widget_json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <variant>

enum class PreviewTone { neutral, warning, critical, success, info };
enum class PreviewTrailingKind { badge, time, count, status, delta };
enum class WidgetVisualKind { sparkline, multiLine, donut, bars, stream, statGrid };
enum class WidgetTileSize { small, medium, large };

namespace WidgetEnums {
// Exact (case-sensitive) value names; none or an unknown name gives the first value.
PreviewTone toneFromName(const std::optional<QString>& name);
PreviewTrailingKind trailingKindFromName(const std::optional<QString>& name);
WidgetVisualKind visualKindFromName(const std::optional<QString>& name);
WidgetTileSize tileSizeFromName(const std::optional<QString>& name);
QString name(PreviewTone v);
QString name(PreviewTrailingKind v);
QString name(WidgetVisualKind v);
QString name(WidgetTileSize v);
}  // namespace WidgetEnums

struct PreviewItemTrailing {
    PreviewTrailingKind kind = PreviewTrailingKind::badge;
    ordered_json value;  // carried as sent: text, number or none
    PreviewTone tone = PreviewTone::neutral;
    static PreviewItemTrailing fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct WidgetItemMarker {
    PreviewTone tone = PreviewTone::neutral;
    static WidgetItemMarker fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct WidgetDetailRow {
    std::optional<QString> icon;
    std::optional<WidgetItemMarker> marker;
    QString title;
    std::optional<QString> subtitle;
    static WidgetDetailRow fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct TextDetailBlock {
    std::optional<QString> label;
    QString value;
    ordered_json toJson() const;
};
struct MeterDetailBlock {
    QString label;
    double value = 0;  // the filled fraction; views clamp it to 0..1
    PreviewTone tone = PreviewTone::neutral;
    double clampedValue() const { return value < 0 ? 0 : (value > 1 ? 1 : value); }
    ordered_json toJson() const;
};
struct RowsDetailBlock {
    QList<WidgetDetailRow> items;
    ordered_json toJson() const;
};
using WidgetDetailBlock = std::variant<TextDetailBlock, MeterDetailBlock, RowsDetailBlock>;
namespace WidgetDetailBlocks {
// The block of a map, or none for an unknown kind or a block whose own condition fails.
std::optional<WidgetDetailBlock> fromJson(const ordered_json& j);
ordered_json toJson(const WidgetDetailBlock& block);
}  // namespace WidgetDetailBlocks

struct WidgetItemExpansion {
    QList<WidgetDetailBlock> blocks;
    bool isEmpty() const { return blocks.isEmpty(); }
    static WidgetItemExpansion fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct HomeWidgetPreviewItem {
    QString id;
    QString title;
    std::optional<QString> subtitle;
    std::optional<PreviewItemTrailing> trailing;
    std::optional<WidgetItemMarker> marker;
    std::optional<QString> icon;
    std::optional<QString> accent;
    std::optional<QString> route;
    std::optional<WidgetItemExpansion> expansion;
    std::optional<ordered_json> meta;  // an object
    static HomeWidgetPreviewItem fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct HomeWidgetStat {
    QString label;
    QString value;
    std::optional<QString> delta;
    PreviewTone tone = PreviewTone::neutral;
    static HomeWidgetStat fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct HomeWidgetStreamOverlayMetric {
    QString label;
    QString value;
    PreviewTone tone = PreviewTone::neutral;
    static HomeWidgetStreamOverlayMetric fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct HomeWidgetMultiSeries {
    QString label;
    QList<double> points;
    static HomeWidgetMultiSeries fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct HomeWidgetPreviewVisual {
    WidgetVisualKind kind = WidgetVisualKind::sparkline;
    QList<double> series;
    QList<HomeWidgetMultiSeries> multiSeries;
    std::optional<QStringList> xAxisLabels;
    std::optional<QStringList> labels;
    PreviewTone tone = PreviewTone::neutral;
    std::optional<QString> embedUrl;
    std::optional<QString> posterUrl;
    std::optional<QString> caption;
    QList<HomeWidgetStreamOverlayMetric> overlayMetrics;
    QList<HomeWidgetStat> stats;
    static HomeWidgetPreviewVisual fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct HomeWidgetAnalysis {
    std::optional<QString> headline;
    QStringList bullets;
    static HomeWidgetAnalysis fromJson(const ordered_json& j);
};

struct HomeWidgetPlaybar {
    QString digestId;
    QString title = QStringLiteral("Audio summary");
    bool audioReady = false;
    static HomeWidgetPlaybar fromJson(const ordered_json& j);
};

struct SuggestedAction {
    QString title;
    std::optional<QString> description;
    PreviewTone tone = PreviewTone::neutral;
    QString actionLabel = QStringLiteral("Open");
    QString route;
    static SuggestedAction fromJson(const ordered_json& j);
    ordered_json toJson() const;
};
