#pragma once
// One card of the home surfaces, produced by a widget provider from one dashboard module's data.
// `metadata` holds the preview keys copied from the module data; the typed getters of
// HomeWidgetPreview parse it anew on every call and keep nothing, so the raw map stays the only
// stored form.
#include "models/widget_action_queue.h"
#include "models/widget_preview.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <set>

enum class WidgetType { alert, info };
enum class WidgetPriority { low, medium, high };
namespace WidgetEnums {
QString name(WidgetType v);
QString name(WidgetPriority v);
}  // namespace WidgetEnums

struct HomeWidget {
    QString id;  // begins with the module id of its provider
    WidgetType type = WidgetType::info;
    WidgetPriority priority = WidgetPriority::medium;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> description;
    int icon = 0;  // code point of a glyph of the app's icon font
    std::optional<QString> iconAsset;
    quint32 color = 0xFFD97548;  // ARGB
    std::optional<QString> actionLabel;
    std::optional<QString> actionRoute;
    bool isDismissible = true;
    QDateTime createdAt;
    std::optional<ordered_json> metadata;  // a string-keyed map
    bool isFresh = true;

    HomeWidget withFresh(bool fresh) const
    {
        HomeWidget copy = *this;
        copy.isFresh = fresh;
        return copy;
    }
    // True only when the metadata holds the boolean true under "supportsResync".
    bool supportsResync() const;
    // The metadata's "shapeId" when it is a non-empty text.
    std::optional<QString> shapeId() const;
    ordered_json toJson() const;
    // The QML boundary: the toJson form with the icon asset added.
    QVariantMap toVariantMap() const;
};

// Typed readers over a widget's metadata. Synchronous, side-effect free, nothing cached.
namespace HomeWidgetPreview {
QList<HomeWidgetPreviewItem> previewItems(const HomeWidget& widget);
qint64 previewRemainder(const HomeWidget& widget);
QList<HomeWidgetPreviewItem> pendingMemoryCaptures(const HomeWidget& widget);
QList<HomeWidgetPreviewItem> trackingHealth(const HomeWidget& widget);
std::set<WidgetTileSize> supportedSizes(const HomeWidget& widget);
std::optional<HomeWidgetPreviewVisual> previewVisual(const HomeWidget& widget);
QList<SuggestedAction> suggestedActions(const HomeWidget& widget);
std::optional<ActionQueue> actionQueue(const HomeWidget& widget);
std::optional<HomeWidgetPlaybar> playbar(const HomeWidget& widget);
std::optional<HomeWidgetAnalysis> analysis(const HomeWidget& widget);
}  // namespace HomeWidgetPreview
