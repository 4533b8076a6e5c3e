#pragma once
// The dashboard page's state: the permitted widgets in render order, the first load, full
// refreshes and the orchestrator's updates (loads of the page kit: a late answer of an older one
// is dropped), the view mode, the tile actions (open, dismiss, remove, move, resize,
// resync, reset) with optimistic changes put back on failure, the one digest audio player, and
// the dashboard's screen context, kept in step with the widget list (never with what happens to
// be scrolled into view).
#include "core/qml_properties.h"
#include "models/dashboard_config.h"
#include "models/home_widget.h"
#include "utils/home_context_bridge.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"
#include "widgets/home_v2/action_queue_card_model.h"
#include "widgets/home_v2/tile_local_state.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AudioPlayer;
class DashboardConfigViewModel;
class ScreenContextRegistry;
class WidgetOrchestrator;

enum class DashboardViewMode { briefing, grid, list };

class DashboardViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, loaded, stateChanged, _loaded)
    READ_PROPERTY(bool, streaming, stateChanged, _streaming)
    Q_PROPERTY(QString error READ errorText NOTIFY stateChanged)
    READ_PROPERTY(bool, hasError, stateChanged, !errorMessage().isEmpty())
    // "compiling", "error", "empty" or "widgets"
    COMPUTED_PROPERTY(QString, body, stateChanged)
    COMPUTED_PROPERTY(QVariantList, tiles, tilesChanged)
    // The same tiles as rows that change one at a time: the grid and the list keep each tile (and
    // the control the keys are on, and where the page is scrolled) while a tile refreshes, is
    // tuned, resized or decided on, or another tile leaves; only a new order draws them anew.
    Q_PROPERTY(RecordListModel* tileRows READ tileRows CONSTANT)
    COMPUTED_PROPERTY(QVariantMap, briefing, tilesChanged)
    // The briefing shows nothing (no hero, rail row or goals): the page shows its empty state.
    READ_PROPERTY(bool, briefingEmpty, tilesChanged, briefing().value(QStringLiteral("empty")).toBool())
    Q_PROPERTY(QString viewMode READ viewModeName NOTIFY viewModeChanged)
    COMPUTED_PROPERTY(QString, nextViewModeTitle, viewModeChanged)
    READ_PROPERTY(QStringList, refreshingIds, tilesChanged, QStringList(_refreshing.begin(), _refreshing.end()))
    READ_PROPERTY(QString, activeItemId, audioChanged, _playingItemId.value_or(QString()))
    READ_PROPERTY(qint64, positionMs, audioChanged, _positionMs)
    READ_PROPERTY(qint64, durationMs, audioChanged, _durationMs)
    READ_PROPERTY(bool, audioLoading, audioChanged, _audioLoading)
    READ_PROPERTY(bool, playing, audioChanged, _playing)
    COMPUTED_PROPERTY(QString, positionText, audioChanged)
    COMPUTED_PROPERTY(QString, durationText, audioChanged)
    COMPUTED_PROPERTY(QString, focusedSubjectName, focusChanged)
    // The session context has been obtained: the dashboard itself (its body and top-bar controls)
    // shows only from then on.
    READ_PROPERTY(bool, sessionReady, stateChanged, !_sessionLoading && !_sessionError && _sessionContext.has_value())
    // The shape ids of the widgets shown, in render order (the catalogue drawer lists them).
    COMPUTED_PROPERTY(QStringList, shownShapeIds, tilesChanged)
public:
    explicit DashboardViewModel(QObject* parent = nullptr);
    ~DashboardViewModel() override;
    RecordListModel* tileRows() { return &_tileRows; }

    // What the view model works with; the app's own unless a test hands in others.
    struct Dependencies {
        std::function<QCoro::Task<WidgetOrchestrator*>()> orchestrator;
        // The signed-in user's session context: the one already held, else fetched.
        std::function<QCoro::Task<std::optional<SessionContext>>()> sessionContext;
        DashboardConfigViewModel* config = nullptr;
        ScreenContextRegistry* registry = nullptr;
        // What the permission filter is given; unset, it is built from the obtained session
        // context (bridgeFor).
        std::function<std::optional<HomeContextBridge>()> bridge;
        std::function<void(const QUrl&)> openExternal;
        std::function<std::unique_ptr<AudioPlayer>(QObject*)> player;
    };
    void setDependencies(Dependencies deps);

    const std::optional<SessionContext>& sessionContext() const { return _sessionContext; }
    // What the user may see: the session context's workspace and memberships, the current team's
    // membership and permissions (none without a team), the scope's current subject.
    static HomeContextBridge bridgeFor(const SessionContext& context, const std::optional<SessionTeamMembership>& current,
                                       const std::optional<Subject>& subject);
    // The session stage's failure first, then the dashboard's own.
    QString errorText() const
    {
        if (_sessionError)
            return *_sessionError;
        if (hasError())
            return errorMessage();
        return _widgets.isEmpty() && _streamFailed ? streamFailedText : QString();
    }
    // The error body's text when the dashboard's fetch failed and nothing was there to show, and
    // when the home modules never started.
    static inline const QString streamFailedText = QStringLiteral(
        "I couldn't load your dashboard just now. Refresh to try again.");
    // What the error body says for a load or refresh that failed with `error`: the failure's own
    // text, or streamFailedText when the home modules never started.
    static QString shownFailureText(const std::exception& error);
    QString viewModeName() const;
    DashboardViewMode viewMode() const { return _viewMode; }
    const QList<HomeWidget>& widgets() const { return _widgets; }

    // The render order of a permitted list: by the saved layout when it is loaded (hidden shapes
    // left out, the rest by order, stable), else analytics and conversations first.
    QList<HomeWidget> orderForRender(const QList<HomeWidget>& widgets) const;
    static QList<HomeWidget> pinAnalytics(const QList<HomeWidget>& widgets);
    WidgetTileSize sizeFor(const HomeWidget& widget) const;
    std::optional<QString> shapeIdFor(const HomeWidget& widget) const;
    static int columnsFor(DashboardViewMode mode, double width);
    static QList<int> movedOrder(int count, int from, int to);

    // Obtains the session context, then starts the first load and reads the stored view mode;
    // the page calls it once.
    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setViewMode(const QString& mode);
    Q_INVOKABLE void cycleViewMode();
    // The masonry's columns for a width in the view mode named (the page passes the mode it
    // binds to, so a change of mode lays the tiles out again).
    Q_INVOKABLE int columns(double width, const QString& mode) const;
    Q_INVOKABLE void moveTile(int from, int to);
    Q_INVOKABLE void dismissTile(const QString& widgetId, bool persistent);
    Q_INVOKABLE void setTileSize(const QString& widgetId, const QString& size);
    Q_INVOKABLE void resyncTile(const QString& widgetId);
    // Reads one tile again as the service holds it, asking for no new synthesis: after its
    // settings were saved, the tile (and its settings opened again) shows what was saved.
    Q_INVOKABLE void reloadTile(const QString& widgetId);
    Q_INVOKABLE void confirmReset();
    Q_INVOKABLE void tapTile(const QString& widgetId);
    Q_INVOKABLE void tapItem(const QVariantMap& row);
    Q_INVOKABLE void openRoute(const QString& route);
    Q_INVOKABLE void toggleAudio(const QVariantMap& item);
    Q_INVOKABLE void seekAudio(qint64 positionMs);
    Q_INVOKABLE void clearFocus();
    // A goal of the briefing: the latest report of its subject, else its own route. A second tap
    // while the first is still looking opens nothing more.
    Q_INVOKABLE void openGoal(const QString& goalId, const QString& anchorSubjectId, const QString& route);
    // The state of a tile's action queue, kept by the page so that a rebuilt tile keeps its sends;
    // a new key (another widget, or a queue of another length) starts afresh.
    Q_INVOKABLE ActionQueueCardModel* actionQueueCard(const QString& key);
    // A row of a tile's decision section ("memory" or "tracking") was decided: it stays out of the
    // tile for the page's life, and the tile is resynced when its widget supports it.
    Q_INVOKABLE void reviewDecided(const QString& widgetId, const QString& section, const QString& rowId);

    // The session stage: the held context, else a fetch. A failure, or no context at all, ends
    // in the error body ("Unable to load session" when there is no text). It never retries.
    QCoro::Task<void> loadSessionContext();
    QCoro::Task<void> startBody();
    QCoro::Task<void> loadWidgets();
    QCoro::Task<void> refreshWidgets();
    QCoro::Task<void> refreshFromCache();
    QCoro::Task<void> onTileDismiss(QString widgetId, bool persistent);
    QCoro::Task<void> onMoveTile(int from, int to);
    QCoro::Task<void> onSetSize(QString shapeId, WidgetTileSize size);
    QCoro::Task<void> refreshWidget(std::optional<QString> shapeId, QString widgetId);
    QCoro::Task<void> resetToSeed();
    // A digest whose audio is ready (`audioReady`) plays from the address its read gives, which
    // the right to view the digests allows; another, or one whose read holds no address yet, has
    // its audio made first. A failure is told in the snack.
    QCoro::Task<void> onToggleAudio(QString itemId, bool audioPlayable, bool audioReady = false);
    QCoro::Task<void> onOpenGoal(QString goalId, QString anchorSubjectId, QString route);

signals:
    void stateChanged();
    void tilesChanged();
    void viewModeChanged();
    void audioChanged();
    void focusChanged();
    // A short message at the bottom of the page.
    void snack(const QString& message);
    // An in-app location to push.
    void pushRoute(const QString& route);

private:
    // tiles() as rows, brought in step with it at each change (RecordListModel::sync).
    RecordListModel _tileRows;

    // What a load read: the orchestrator it read from, and its widgets.
    struct Read {
        QPointer<WidgetOrchestrator> orchestrator;
        QList<HomeWidget> widgets;
    };
    // A load's fetch: the orchestrator once it is there (it throws when that never came up), then
    // its widgets (all read again from the service for a full refresh); a failure is logged after
    // `failedLog`.
    std::function<QCoro::Task<Read>()> _reader(QString failedLog, bool fullRefresh) const;
    // How a failed load reads in the error body (shownFailureText).
    static LoadFailure _loadFailure();
    // A load's answer shown: this view model listens to the orchestrator's updates, and the page
    // counts as loaded, streaming as the orchestrator is.
    void _showLoaded(const Read& read);
    // A load failed: the page counts as loaded, and streams no more.
    void _showFailed();
    // A tile's change was saved; else `told` in the snack, and the tiles read again as the
    // orchestrator holds them (what the change moved comes back).
    QCoro::Task<void> _putBackUnless(bool saved, QString told);
    WidgetOrchestrator* _orchestratorNow() const;
    QList<HomeWidget> _filter(const QList<HomeWidget>& widgets) const;
    void _setWidgets(QList<HomeWidget> widgets);
    // `orderForRender` of a list read from the orchestrator, noting whether the saved layout was
    // there to order it.
    QList<HomeWidget> _ordered(const QList<HomeWidget>& widgets);
    void _syncRegistry();
    void _loadViewMode();
    void _ensurePlayer();
    const HomeWidget* _find(const QString& id) const;
    QString _configError(const char* fallback) const;

    Dependencies _deps;
    bool _sessionLoading = true;
    std::optional<QString> _sessionError;
    std::optional<SessionContext> _sessionContext;
    QList<HomeWidget> _widgets;
    bool _loaded = false;
    // The shown widgets were ordered by the saved layout (not by the fallback before it came).
    bool _orderedByLayout = false;
    bool _streaming = true;
    // The orchestrator's latest fetch failed: with no widgets that is the error body, not "empty".
    bool _streamFailed = false;
    QSet<QString> _refreshing;
    DashboardViewMode _viewMode = DashboardViewMode::briefing;
    bool _listening = false;
    QPointer<WidgetOrchestrator> _lastOrchestrator;
    std::unique_ptr<AudioPlayer> _player;
    std::optional<QString> _playingItemId;
    qint64 _positionMs = 0;
    qint64 _durationMs = 0;
    bool _audioLoading = false;
    bool _playing = false;
    QSet<QString> _openingGoals;
    TileLocalState _tileState{this};
};
