/*
 * Keeps the list of tiles the narrow home shows and carries out taps and dismissals on them. Each
 * load runs through _load, which fetches from the orchestrator, filters by permission and hidden
 * shapes, and replaces the list through _setWidgets. The first load that gets hold of an
 * orchestrator also subscribes to it, and from then on its updates start reloads from memory.
 * Dismissals run beside the loads: an id is marked as leaving, a timer takes the tile out, and the
 * orchestrator or the saved layout is told meanwhile. Since both paths change the same list, code
 * that waits or signals must not hold on to pointers into it.
 */
#include "pages/unified_home_page/mobile_home_view_model.h"

#include "services/auth_service.h"
#include "services/logging_http_client.h"
#include "services/service_locator.h"
#include "services/widget_permission_filter.h"
#include "state/app_scope.h"
#include "theme/elegant_toast.h"
#include "utils/debug_print.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/team_context_view_model.h"
#include "widgets/home_v2/action_queue_card_model.h"
#include "widgets/home_v2/carousel_rules.h"
#include "widgets/home_v2/tile_logic.h"
#include "widgets/home_v2/tile_presenter.h"

#include <QDesktopServices>
#include <QTimer>

namespace {

// What the signed-in user may see: the session's workspace and memberships, the current team.
std::optional<HomeContextBridge> appBridge()
{
    const auto& context = ServiceLocator::instance().authService().sessionContext();
    if (!context)
        return std::nullopt;
    HomeContextBridge b;
    b.hasOwnWorkspace = context->hasOwnWorkspace;
    b.isTeamMember = !context->teamMemberships.isEmpty();
    b.memberships = context->teamMemberships;
    // Without a current team the bridge still carries the workspace flag and the memberships; the
    // current membership and the permissions keep their defaults.
    if (auto* team = AppScope::instance().teamContext(); team && team->currentTeam()) {
        b.currentMembership = team->currentTeam();
        b.permissions = std::make_shared<const TeamMemberPermissions>(team->currentTeam()->permissions);
    }
    return b;
}

}  // namespace

MobileHomeViewModel::MobileHomeViewModel(QObject* parent) : AsyncViewModel(parent)
{
    Dependencies d;
    d.orchestrator = [] { return ServiceLocator::instance().widgetOrchestratorAsync(); };
    // Asks whether an orchestrator exists before fetching it, so callers that can't wait get
    // nullptr instead.
    d.orchestratorNow = []() -> WidgetOrchestrator* {
        auto& locator = ServiceLocator::instance();
        return locator.hasWidgetOrchestrator() ? &locator.widgetOrchestrator() : nullptr;
    };
    d.config = AppScope::instance().dashboardConfig();
    d.bridge = appBridge;
    d.openExternal = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    d.log = [](const QString& line) { FileLogger::log(line); };
    _deps = std::move(d);
    // The name and avatar are read from the auth service on each call, so passing the signal on is
    // enough to keep them current.
    connect(&ServiceLocator::instance().authService(), &AuthService::currentUserChanged, this, &MobileHomeViewModel::userChanged);
}

QString MobileHomeViewModel::userName() const
{
    const auto& user = ServiceLocator::instance().authService().currentUser();
    return user && user->name ? *user->name : QString();
}

QString MobileHomeViewModel::userAvatar() const
{
    const auto& user = ServiceLocator::instance().authService().currentUser();
    return user && user->avatar ? *user->avatar : QString();
}

MobileHomeViewModel::~MobileHomeViewModel()
{
    // The listener captures this object, so it must be removed before the object goes. The
    // QPointer is null if the orchestrator was destroyed first, and then there is nothing to
    // leave.
    if (_following) {
        _following->removeUpdateListener(this);
        debugPrint(QStringLiteral("[ChatHomePage] \U0001F4E1 Unsubscribed from widget updates"));
    }
}

void MobileHomeViewModel::_log(const QString& line) const
{
    if (_deps.log)
        _deps.log(line);
}

WidgetOrchestrator* MobileHomeViewModel::_now() const
{
    // The orchestrator already subscribed to comes first; the lookup serves calls made before the
    // first load has found one. The result may be nullptr.
    if (_following)
        return _following.data();
    return _deps.orchestratorNow ? _deps.orchestratorNow() : nullptr;
}

QString MobileHomeViewModel::emptyTitle() const
{
    // emptyText makes the same test, so title and text switch together; change both or neither.
    const auto* o = _now();
    return o && o->dismissedCount() > 0 ? QStringLiteral("All caught up.") : QStringLiteral("Nothing on your radar yet.");
}

QString MobileHomeViewModel::emptyText() const
{
    const auto* o = _now();
    return o && o->dismissedCount() > 0
               ? QStringLiteral("Anything else you want me to keep an eye on? Tell me what's on your mind.")
               : QStringLiteral("Tell me what you're chasing \u2014 goals, competitors, signals to watch \u2014 and I'll start "
                                "surfacing things worth your time.");
}

std::optional<QString> MobileHomeViewModel::shapeIdFor(const HomeWidget& widget) const
{
    // The widget's own shape wins, and the orchestrator's mapping by widget id is the fallback.
    // Without either, callers get nullopt and must cope with a widget that has no shape.
    if (auto shape = widget.shapeId())
        return shape;
    if (const auto* o = _now())
        return o->getShapeIdForModule(widget.id);
    return std::nullopt;
}

QList<HomeWidget> MobileHomeViewModel::_visible(const QList<HomeWidget>& widgets) const
{
    // Asked for anew on each pass rather than kept, so a changed team or membership takes effect
    // with the next load. The filter gets nullptr when there is no session context.
    const auto bridge = _deps.bridge ? _deps.bridge() : std::nullopt;
    const QList<HomeWidget> permitted = WidgetPermissionFilter::filter(widgets, bridge ? &*bridge : nullptr);
    // A widget removed from the dashboard stays away: the saved layout marks its shape hidden.
    // The order stays the orchestrator's.
    QSet<QString> hidden;
    if (_deps.config)
        for (const auto& c : _deps.config->customizations())
            if (c.hidden)
                hidden.insert(c.shapeId);
    if (hidden.isEmpty())
        return permitted;
    QList<HomeWidget> out;
    for (const auto& w : permitted) {
        const auto shape = shapeIdFor(w);
        // The layout hides by shape, so a widget without one can't be matched and stays.
        if (!shape || !hidden.contains(*shape))
            out << w;
    }
    return out;
}

void MobileHomeViewModel::_setWidgets(QList<HomeWidget> widgets)
{
    _widgets = std::move(widgets);
    _tileState.keepQueuesOf(_widgets);
    // Raised before the signal, so that listeners reading the revision already see the new number.
    ++_revision;
    emit tilesChanged();
}

const HomeWidget* MobileHomeViewModel::_find(const QString& id) const
{
    // The pointer leads into _widgets and is good only until the list is next replaced.
    for (const auto& w : _widgets)
        if (w.id == id)
            return &w;
    return nullptr;
}

// The last argument is ignored here. A QML binding that passes the revision property is evaluated
// again whenever tilesChanged announces a new one, which is how a tile gets refreshed.
QVariantMap MobileHomeViewModel::tileAt(int index, double height, int) const
{
    // A stale index, such as 3 after the list has shrunk to three widgets, gives an empty map.
    if (index < 0 || index >= _widgets.size())
        return {};
    const HomeWidget& w = _widgets[index];
    TilePresenter::Options o;
    o.size = WidgetTileSize::large;
    o.hasAudioState = false;
    // Besides the height, the row cap takes into account whether the widget has a preview visual
    // and suggested actions.
    o.maxItems = CarouselRules::capForHeight(height, SafePreview::previewVisual(w).has_value(),
                                             !SafePreview::suggestedActions(w).isEmpty());
    _tileState.fill(o, w.id);
    QVariantMap tile = TilePresenter::present(w, o);
    // The entries below are written after present(), so they replace any of the same name it set.
    // A widget without a shape gets an empty shapeId, and its own id is used to decide whether it
    // may be tuned.
    const auto shape = shapeIdFor(w);
    tile.insert(QStringLiteral("shapeId"), shape.value_or(QString()));
    tile.insert(QStringLiteral("canResize"), false);
    tile.insert(QStringLiteral("canTune"), TilePresenter::mayTune(shape.value_or(w.id)));
    tile.insert(QStringLiteral("canResync"), false);
    tile.insert(QStringLiteral("canReorder"), true);
    tile.insert(QStringLiteral("refreshing"), false);
    tile.insert(QStringLiteral("dismissing"), _dismissing.contains(w.id));
    return tile;
}

QVariantList MobileHomeViewModel::reorderTitles() const
{
    QStringList order;
    QHash<QString, QString> titles;
    for (const auto& w : _widgets) {
        const auto shape = shapeIdFor(w);
        if (!shape)
            continue;
        // Tested before the insert below, which would make every shape look known. Shapes A "One",
        // B "Two", A "Three" give A "Three", then B "Two".
        if (!titles.contains(*shape))
            order << *shape;
        titles.insert(*shape, w.title);
    }
    QVariantList out;
    for (const auto& s : order)
        out << QVariantMap{{QStringLiteral("shapeId"), s}, {QStringLiteral("title"), titles.value(s)}};
    return out;
}

void MobileHomeViewModel::_follow(WidgetOrchestrator* o)
{
    // Every load that has an orchestrator comes through here, so this check keeps the same one
    // from being subscribed to twice.
    if (!o || _following == o)
        return;
    if (_following)
        _following->removeUpdateListener(this);
    _following = o;
    o->addUpdateListener(this, [this] {
        // A notification reloads from memory; the streaming flag follows the orchestrator's.
        auto task = reloadFromCache();
        // Compares the flags at once instead of leaving them to the reload, whose result may come
        // later, and signals only when one of them differs.
        if (_following &&
            (_following->isStreaming() != _isStreaming || _following->lastFetchFailure().has_value() != _fetchFailed)) {
            _isStreaming = _following->isStreaming();
            _fetchFailed = _following->lastFetchFailure().has_value();
            emit stateChanged();
        }
    });
    debugPrint(QStringLiteral("[ChatHomePage] \U0001F4E1 Subscribed to widget updates"));
}

void MobileHomeViewModel::start()
{
    // A page that calls start() again doesn't load a second time.
    if (_started)
        return;
    _started = true;
    // The saved layout: removing a widget and the reorder sheet need it, and a narrow-only session
    // never opens the dashboard that would otherwise have loaded it.
    if (_deps.config && !_deps.config->isLoaded() && !_deps.config->loading()) {
        auto layout = _deps.config->load(false);
    }
    // A QCoro task starts running when called and carries on after its handle is dropped, so
    // leaving this function doesn't cancel the load.
    auto task = loadWidgets();
}

QCoro::Task<void> MobileHomeViewModel::loadWidgets()
{
    auto task = _load(Kind::first);
    co_await std::move(task);
}

QCoro::Task<void> MobileHomeViewModel::reloadFromCache()
{
    auto task = _load(Kind::cache);
    co_await std::move(task);
}

void MobileHomeViewModel::refresh() { auto task = refreshWidgets(); }

QCoro::Task<void> MobileHomeViewModel::refreshWidgets()
{
    // The view model may be destroyed while the load is awaited; the token lives in the coroutine
    // and is checked before any member is touched again.
    const Alive alive = lifetime();
    _refreshing = true;
    emit stateChanged();
    auto task = _load(Kind::refresh);
    co_await std::move(task);
    if (!alive)
        co_return;
    _refreshing = false;
    emit stateChanged();
}

QCoro::Task<bool> MobileHomeViewModel::_load(Kind kind)
{
    if (kind == Kind::first) {
        _log(QStringLiteral("[MobileHomePage] _loadWidgets started"));
        _isLoadingWidgets = true;
        emit stateChanged();
    }
    struct Fetched {
        std::optional<QList<HomeWidget>> widgets;
        WidgetOrchestrator* orchestrator = nullptr;
    };
    // The fetch never throws: a failed load is written down and keeps the list shown.
    auto waitFor = _deps.orchestrator;
    auto now = _deps.orchestratorNow;
    auto log = _deps.log;
    // Captures copies of the functions and not this object, so a fetch still waiting doesn't reach
    // into a view model that is gone. Members are changed only in apply. The captures belong to
    // the closure, which therefore has to outlive the coroutine.
    auto fetch = [kind, waitFor, now, log]() -> QCoro::Task<Fetched> {
        Fetched f;
        try {
            WidgetOrchestrator* o = nullptr;
            if (kind == Kind::refresh) {
                // A refresh doesn't wait for the orchestrator: if there is none yet it fails at
                // once, while the other kinds wait for it.
                o = now ? now() : nullptr;
                if (!o)
                    throw WidgetOrchestratorNotInitialized();
            } else {
                auto wait = waitFor();
                o = co_await std::move(wait);
                if (!o)
                    throw WidgetOrchestratorNotInitialized();
                if (kind == Kind::first && log)
                    log(QStringLiteral("[MobileHomePage] WidgetOrchestrator ready"));
            }
            // Set before the widgets are asked for, so that even if that call throws, apply can
            // subscribe and read the orchestrator's flags.
            f.orchestrator = o;
            GetAllWidgetsOptions options;
            // Each orchestrator update starts a cache reload, so a background fetch from here
            // could set off further updates and reloads in turn.
            options.skipBackgroundFetch = kind == Kind::cache;
            options.forceRefresh = kind == Kind::refresh;
            auto all = o->getAllWidgets(options);
            f.widgets = co_await std::move(all);
            if (kind == Kind::first && log)
                log(QStringLiteral("[MobileHomePage] getAllWidgets returned %1 widgets").arg(f.widgets->size()));
        } catch (const std::exception& e) {
            const QString error = QString::fromUtf8(e.what());
            // All three kinds only write the error down; f.widgets stays unset, and that is how
            // apply recognises the failure. An empty list is different: it counts as a result and
            // clears the tiles.
            if (kind == Kind::first) {
                debugPrint(QStringLiteral("[ChatHomePage] \u274C Error loading widgets: ") + error);
                if (log)
                    log(QStringLiteral("[MobileHomePage] _loadWidgets ERROR: ") + error);
            } else if (kind == Kind::cache) {
                debugPrint(QStringLiteral("[ChatHomePage] \u274C Error loading cached widgets: ") + error);
            } else {
                debugPrint(QStringLiteral("[ChatHomePage] \u274C Refresh failed: ") + error);
            }
        }
        co_return f;
    };
    auto apply = [this, kind](Fetched f) {
        if (f.orchestrator) {
            // Subscribing here, on the first load's result, is what makes later updates arrive.
            _follow(f.orchestrator);
            _isStreaming = f.orchestrator->isStreaming();
            _fetchFailed = f.orchestrator->lastFetchFailure().has_value();
        }
        // No list came at all (the home modules never started, or the fetch threw): that is a
        // failure to say, not an empty radar. A reload from memory that failed changes nothing.
        if (!f.widgets && kind != Kind::cache)
            _fetchFailed = true;
        if (f.widgets) {
            // Filtered when the result is applied, not when it was asked for, so a shape hidden
            // during the fetch is already left out.
            auto shown = _visible(*f.widgets);
            if (kind == Kind::first) {
                QStringList ids;
                for (const auto& w : shown)
                    ids << w.id;
                _log(QStringLiteral("[MobileHomePage] After filter: %1 widgets, ids: %2").arg(shown.size()).arg(ids.join(u", ")));
            }
            _setWidgets(std::move(shown));
        }
        // A refresh leaves the loading flag as it was; a cache reload that failed changes nothing.
        if (kind != Kind::refresh && (f.widgets || kind == Kind::first))
            _isLoadingWidgets = false;
        emit stateChanged();
    };
    auto task = load(std::move(fetch), std::move(apply));
    const bool applied = co_await std::move(task);
    co_return applied;
}

void MobileHomeViewModel::tapTile(const QString& widgetId)
{
    const HomeWidget* w = _find(widgetId);
    if (!w)
        return;
    // The route is copied out of the widget before the tap is handed on, because handling it may
    // replace _widgets and leave w dangling.
    const QString route = w->actionRoute.value_or(QString());
    debugPrint(QStringLiteral("[ChatHomePage] Widget tapped: ") + widgetId + QStringLiteral(", actionRoute=") + route);
    if (auto* o = _now()) {
        auto task = o->handleWidgetTap(widgetId);
    }
    openRoute(route);
}

void MobileHomeViewModel::tapItem(const QVariantMap& row) { openRoute(row.value(QStringLiteral("route")).toString()); }

void MobileHomeViewModel::openRoute(const QString& route)
{
    // Both ways out are handed over: an external address goes to openExternal, a location inside
    // the app leaves as the pushRoute signal.
    TileLogic::openRoute(route, _deps.openExternal, [this](const QString& location) { emit pushRoute(location); });
}

void MobileHomeViewModel::dismissTile(const QString& widgetId, bool persistent) { auto task = onDismiss(widgetId, persistent); }

// The id is taken by value because the coroutine goes on after the caller's string may be gone.
// The fade and the stored dismissal run side by side: the tile leaves when the timer fires,
// whether or not the answer has come by then.
QCoro::Task<void> MobileHomeViewModel::onDismiss(QString widgetId, bool persistent)
{
    const Alive alive = lifetime();
    const HomeWidget* found = _find(widgetId);
    if (!found)
        co_return;
    // A copy, since found points into _widgets and a slot run by the signal below may replace that
    // list.
    const HomeWidget widget = *found;
    _dismissing.insert(widgetId);
    ++_revision;
    emit tilesChanged();
    // Dismissing a tile again while it fades stops the earlier timer and starts the time over, so
    // one widget never has two fades running.
    if (auto* previous = _leaving.take(widgetId).data()) {
        previous->stop();
        previous->deleteLater();
    }
    auto* fade = new QTimer(this);
    fade->setSingleShot(true);
    fade->setInterval(_deps.dismissFadeMs);
    connect(fade, &QTimer::timeout, this, [this, widgetId, fade] {
        _leaving.remove(widgetId);
        // Deleted later, not at once, because the timer is still emitting the signal that runs
        // this code.
        fade->deleteLater();
        QList<HomeWidget> rest;
        // Goes over the list as it is now, since a reload during the fade may have replaced it. If
        // the widget is already missing, nothing more is dropped.
        for (const auto& w : _widgets)
            if (w.id != widgetId)
                rest << w;
        // Cleared before _setWidgets signals, so dismissingIds no longer names a tile that has
        // left.
        _dismissing.remove(widgetId);
        _setWidgets(std::move(rest));
        // showCarousel and showPrompts depend on the list being empty but are announced by
        // stateChanged, so removing the last tile needs this signal as well.
        emit stateChanged();
    });
    _leaving.insert(widgetId, fade);
    fade->start();
    WidgetOrchestrator* o = _now();
    // With no orchestrator there is nobody to tell, and the fade alone takes the tile away.
    if (!o)
        co_return;
    const auto shape = shapeIdFor(widget);
    // A lasting removal needs a shape to hide in the layout; a widget without one is dismissed
    // through the orchestrator below instead.
    if (persistent && shape) {
        const bool ok = _deps.config ? co_await _deps.config->hide(*shape) : false;
        // The token is tested first, since no member may be read once the view model is gone.
        // After a success the running fade finishes the job.
        if (!alive || ok)
            co_return;
        // The layout kept the widget: it stays (or comes back with the refresh below), so the
        // fade still running must not take it away afterwards.
        if (auto* pending = _leaving.take(widgetId).data()) {
            pending->stop();
            pending->deleteLater();
        }
        // False when the fade has already run. If the refusal comes after 100 ms of a 300 ms fade,
        // the tile is still listed and is shown as staying; after 500 ms it has left, and only the
        // refresh below can bring it back.
        if (_dismissing.remove(widgetId)) {
            ++_revision;
            emit tilesChanged();
        }
        const QString error = _deps.config ? _deps.config->errorText() : QString();
        showError(error.isEmpty() ? QStringLiteral("Couldn't remove widget") : error);
        auto again = refreshWidgets();
        co_await std::move(again);
        co_return;
    }
    co_await o->dismissWidget(widgetId);
}

ActionQueueCardModel* MobileHomeViewModel::actionQueueCard(const QString& key) { return _tileState.actionQueueCard(key); }

void MobileHomeViewModel::reviewDecided(const QString& widgetId, const QString& section, const QString& rowId)
{
    _tileState.decide(widgetId, section, rowId);
    // The decision is recorded at once, but the signal waits for the event loop, so the tile isn't
    // rebuilt while the handler that reported the decision is still running. With this object as
    // context, the call is dropped if it is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            ++_revision;
            emit tilesChanged();
        },
        Qt::QueuedConnection);
}
