#pragma once
// The narrow home's widgets: the orchestrator's permitted widgets in its own order (shapes the
// saved layout hides left out), the first load, the reloads from memory each orchestrator update
// starts and pull-to-refresh (overlapping loads: the latest one started wins), dismissals that
// fade for 300 ms before the widget leaves the list (a removal the saved layout refused keeps it),
// and the titles the reorder sheet lists. The saved layout is loaded with the page, so removing a
// widget and reordering work on a session that never opened the wide dashboard.
#include "core/qml_properties.h"
#include "models/home_widget.h"
#include "models/session_context.h"
#include "utils/home_context_bridge.h"
#include "view_models/async_view_model.h"
#include "widgets/home_v2/action_queue_card_model.h"
#include "widgets/home_v2/tile_local_state.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "services/widget_orchestrator.h"

class DashboardConfigViewModel;

class MobileHomeViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(int, count, tilesChanged, int(_widgets.size()))
    READ_PROPERTY(int, revision, tilesChanged, _revision)
    READ_PROPERTY(QStringList, dismissingIds, tilesChanged, QStringList(_dismissing.begin(), _dismissing.end()))
    READ_PROPERTY(bool, widgetsLoading, stateChanged, _isLoadingWidgets)
    READ_PROPERTY(bool, streaming, stateChanged, _isStreaming)
    READ_PROPERTY(bool, refreshing, stateChanged, _refreshing)
    READ_PROPERTY(bool, showCarousel, stateChanged, !_widgets.isEmpty() || _isLoadingWidgets)
    READ_PROPERTY(bool, showPrompts, stateChanged, !_isLoadingWidgets && _widgets.isEmpty())
    // Nothing to show because the orchestrator's latest fetch failed: the error with "Try again"
    // in place of the empty card ("Nothing on your radar yet" would read as no news).
    READ_PROPERTY(bool, widgetsFailed, stateChanged, _fetchFailed&& _widgets.isEmpty() && !_isLoadingWidgets && !_isStreaming)
    COMPUTED_PROPERTY(QString, emptyTitle, stateChanged)
    COMPUTED_PROPERTY(QString, emptyText, stateChanged)
    COMPUTED_PROPERTY(QString, userName, userChanged)
    COMPUTED_PROPERTY(QString, userAvatar, userChanged)
    // The tiles here get no audio state: their audio controls stay hidden.
    Q_PROPERTY(QString activeItemId READ noText CONSTANT)
    Q_PROPERTY(bool playing READ noFlag CONSTANT)
    Q_PROPERTY(bool audioLoading READ noFlag CONSTANT)
    Q_PROPERTY(qint64 positionMs READ noTime CONSTANT)
    Q_PROPERTY(qint64 durationMs READ noTime CONSTANT)
    Q_PROPERTY(QString positionText READ noText CONSTANT)
    Q_PROPERTY(QString durationText READ noText CONSTANT)
public:
    explicit MobileHomeViewModel(QObject* parent = nullptr);
    ~MobileHomeViewModel() override;

    struct Dependencies {
        std::function<QCoro::Task<WidgetOrchestrator*>()> orchestrator;  // waits for it
        std::function<WidgetOrchestrator*()> orchestratorNow;            // none yet: nullptr
        DashboardConfigViewModel* config = nullptr;
        std::function<std::optional<HomeContextBridge>()> bridge;
        std::function<void(const QUrl&)> openExternal;
        std::function<void(const QString&)> log;  // the file log
        int dismissFadeMs = 300;
    };
    void setDependencies(Dependencies deps) { _deps = std::move(deps); }

    const QList<HomeWidget>& widgets() const { return _widgets; }

    // The card of widget `index` for a card `height` high (its row cap follows the height).
    Q_INVOKABLE QVariantMap tileAt(int index, double height, int revision = 0) const;
    // Shape id → title over the widgets in display order ({shapeId, title} entries): widgets
    // without a shape are left out; a repeated shape keeps its first place and the later title.
    Q_INVOKABLE QVariantList reorderTitles() const;
    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void tapTile(const QString& widgetId);
    Q_INVOKABLE void tapItem(const QVariantMap& row);
    Q_INVOKABLE void openRoute(const QString& route);
    Q_INVOKABLE void dismissTile(const QString& widgetId, bool persistent);
    // After a tile's settings were saved: the widgets are read again, so the tile (and its
    // settings opened again) show what was saved.
    Q_INVOKABLE void reloadTile(const QString&) { refreshWidgets(); }
    Q_INVOKABLE void reorderTiles() { emit reorderRequested(); }
    Q_INVOKABLE ActionQueueCardModel* actionQueueCard(const QString& key);
    Q_INVOKABLE void reviewDecided(const QString& widgetId, const QString& section, const QString& rowId);
    Q_INVOKABLE void toggleAudio(const QVariantMap&) {}
    Q_INVOKABLE void seekAudio(qint64) {}

    std::optional<QString> shapeIdFor(const HomeWidget& widget) const;
    // The first load (after the page's first frame), a reload from memory and cache, and a full
    // refresh; each completes when its list is in place (or it was superseded or failed).
    QCoro::Task<void> loadWidgets();
    QCoro::Task<void> reloadFromCache();
    QCoro::Task<void> refreshWidgets();
    QCoro::Task<void> onDismiss(QString widgetId, bool persistent);

signals:
    void stateChanged();
    void tilesChanged();
    void pushRoute(const QString& route);
    void reorderRequested();
    void userChanged();

private:
    enum class Kind { first, cache, refresh };
    QCoro::Task<bool> _load(Kind kind);
    QList<HomeWidget> _visible(const QList<HomeWidget>& widgets) const;
    void _setWidgets(QList<HomeWidget> widgets);
    void _follow(WidgetOrchestrator* orchestrator);
    WidgetOrchestrator* _now() const;
    const HomeWidget* _find(const QString& id) const;
    void _log(const QString& line) const;
    static QString noText() { return {}; }
    static bool noFlag() { return false; }
    static qint64 noTime() { return 0; }

    Dependencies _deps;
    QList<HomeWidget> _widgets;
    bool _isLoadingWidgets = true;
    bool _isStreaming = false;
    bool _fetchFailed = false;
    bool _refreshing = false;
    bool _started = false;
    QSet<QString> _dismissing;
    // The fade of each dismissed widget before it leaves the list; a removal that failed stops it.
    QHash<QString, QPointer<QTimer>> _leaving;
    QPointer<WidgetOrchestrator> _following;
    int _revision = 0;
    TileLocalState _tileState{this};
};
