#pragma once
// Turns a home widget into the plain map a tile's QML draws: the body chosen for its size, the
// header, the rows with their marks and trailing texts, the visual with its scales, the analysis,
// the next-step zone, the audio bar and the review sections. Everything the tile decides is
// decided here; colours travel as QColor, and a colour left out means the theme's neutral one.
#include "models/home_widget.h"

#include <QDateTime>
#include <QSet>
#include <QVariantMap>
#include <optional>

namespace TilePresenter {

struct Options {
    WidgetTileSize size = WidgetTileSize::medium;
    std::optional<int> maxItems;
    bool hasAudioState = true;
    QDateTime now;  // relative times; the current time when invalid
    // Rows of the tile's decision sections already decided on this page: left out.
    QSet<QString> decidedMemory;
    QSet<QString> decidedTracking;
};

QVariantMap present(const HomeWidget& widget, const Options& options);
QVariantMap presentRow(const HomeWidgetPreviewItem& item, bool hasAudioState, const QDateTime& now);
// The item the dashboard's audio toggle receives for a row or an audio bar.
QVariantMap audioItem(const QString& id, const QString& title);
// The key of the tile's action queue: the widget and the number of its items. A queue whose key
// changes starts afresh (no sends remembered, nothing expanded).
QString actionQueueKey(const QString& widgetId, qsizetype itemCount);
// The settings the tile's settings sheet edits, or an empty map when the widget has none.
QVariantMap settingsOf(const HomeWidget& widget);
// Whether the user may change the settings of a widget showing `module` ("canTune" of the tile):
// in the own account always, while acting for a leader with the right to change each area the
// widget reads (WidgetPermissionFilter::settingsRights), as the service asks of the save.
bool mayTune(const QString& module);
// An ARGB colour for QML; 0 (the neutral tone) gives no value.
QVariant colorValue(quint32 argb);

}  // namespace TilePresenter
