#include "pages/dashboard/dashboard_view_model.h"

#include "repositories/digest_repository.h"
#include "services/audio_player.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/preferences.h"
#include "services/reports_service.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"
#include "services/widget_permission_filter.h"
#include "state/app_scope.h"
#include "state/screen_context_registry.h"
#include "theme/dialog_service.h"
#include "view_models/async_view_model.h"
#include "view_models/dashboard_config_view_model.h"
#include "widgets/dashboard/briefing_presenter.h"
#include "widgets/home_v2/tile_logic.h"
#include "widgets/home_v2/tile_presenter.h"
#include "utils/debug_print.h"
#include "utils/app_clock.h"

#include <QDesktopServices>
#include <algorithm>

namespace {

const QString kViewModeKey = QStringLiteral("dashboard.view_mode");

QString modeName(DashboardViewMode m)
{
    switch (m) {
    case DashboardViewMode::briefing: return QStringLiteral("briefing");
    case DashboardViewMode::grid: return QStringLiteral("grid");
    case DashboardViewMode::list: return QStringLiteral("list");
    }
    return QStringLiteral("briefing");
}
std::optional<DashboardViewMode> modeFromName(const QString& name)
{
    if (name == u"briefing")
        return DashboardViewMode::briefing;
    if (name == u"grid")
        return DashboardViewMode::grid;
    if (name == u"list")
        return DashboardViewMode::list;
    return std::nullopt;
}
DashboardViewMode nextMode(DashboardViewMode m)
{
    switch (m) {
    case DashboardViewMode::briefing: return DashboardViewMode::grid;
    case DashboardViewMode::grid: return DashboardViewMode::list;
    case DashboardViewMode::list: return DashboardViewMode::briefing;
    }
    return DashboardViewMode::briefing;
}
QString modeTitle(DashboardViewMode m)
{
    switch (m) {
    case DashboardViewMode::briefing: return QStringLiteral("Briefing");
    case DashboardViewMode::grid: return QStringLiteral("Grid");
    case DashboardViewMode::list: return QStringLiteral("List");
    }
    return {};
}

// Built outside the coroutines' awaits (GCC 12 mis-compiles a string literal list there).
QString resyncPath(const QString& shapeId)
{
    return DioClient::path({QStringLiteral("dashboard"), QStringLiteral("widgets"), shapeId, QStringLiteral("resync")});
}
QString reportPath(const QString& id) { return DioClient::path({QStringLiteral("reports"), id}); }

ScreenSnapshotModule moduleOf(const HomeWidget& w, const QString& moduleId)
{
    ScreenSnapshotModule m;
    m.moduleId = moduleId;
    m.title = w.title;
    qint64 objects = 0;
    if (w.metadata && w.metadata->is_object())
        if (const auto* items = WidgetJson::list(*w.metadata, "previewItems"))
            for (const auto& v : *items)
                objects += v.is_object() ? 1 : 0;
    m.itemCount = objects + SafePreview::previewRemainder(w);
    m.summary = w.subtitle;
    m.envelope = (w.metadata && w.metadata->is_object()) ? *w.metadata : ordered_json::object();
    return m;
}

}  // namespace

DashboardViewModel::DashboardViewModel(QObject* parent) : AsyncViewModel(parent)
{
    connect(this, &DashboardViewModel::tilesChanged, this, [this] { _tileRows.sync(tiles()); });
    // A load's error is the error body's; one that failed leaves the page loaded, not streaming.
    connect(this, &AsyncViewModel::errorMessageChanged, this, [this] {
        if (hasError())
            _showFailed();
        else
            emit stateChanged();
    });
    Dependencies d;
    d.orchestrator = [] { return ServiceLocator::instance().widgetOrchestratorAsync(); };
    d.config = AppScope::instance().dashboardConfig();
    d.registry = &ScreenContextRegistry::dashboard();
    d.sessionContext = []() -> QCoro::Task<std::optional<SessionContext>> {
        auto& auth = ServiceLocator::instance().authService();
        if (auth.sessionContext())
            co_return auth.sessionContext();
        co_return co_await auth.fetchSessionContext();
    };
    d.openExternal = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    d.player = [](QObject* p) { return AudioPlayer::create(p); };
    setDependencies(std::move(d));
    if (auto* scope = AppScope::instance().scopeContext())
        connect(scope, &ScopeContextViewModel::changed, this, &DashboardViewModel::focusChanged);
}

HomeContextBridge DashboardViewModel::bridgeFor(const SessionContext& context,
                                                const std::optional<SessionTeamMembership>& current,
                                                const std::optional<Subject>& subject)
{
    HomeContextBridge b;
    b.hasOwnWorkspace = context.hasOwnWorkspace;
    b.isTeamMember = !context.teamMemberships.isEmpty();
    b.memberships = context.teamMemberships;
    b.currentMembership = current;
    if (current)
        b.permissions = std::make_shared<const TeamMemberPermissions>(current->permissions);
    b.currentSubject = subject;
    return b;
}

QString DashboardViewModel::focusedSubjectName() const
{
    auto* scope = AppScope::instance().scopeContext();
    const auto subject = scope ? scope->currentSubject() : std::nullopt;
    return subject ? subject->name : QString();
}

void DashboardViewModel::clearFocus()
{
    if (auto* scope = AppScope::instance().scopeContext())
        scope->setCurrent(std::nullopt);
}

void DashboardViewModel::openGoal(const QString& goalId, const QString& anchorSubjectId, const QString& route)
{
    onOpenGoal(goalId, anchorSubjectId, route);
}

QCoro::Task<void> DashboardViewModel::onOpenGoal(QString goalId, QString anchorSubjectId, QString route)
{
    if (_openingGoals.contains(goalId))
        co_return;
    _openingGoals.insert(goalId);
    const auto open = [this, goalId, route](std::optional<QString> reportId) {
        _openingGoals.remove(goalId);
        if (reportId)
            openRoute(reportPath(*reportId));
        else
            openRoute(route);
    };
    if (anchorSubjectId.isEmpty()) {
        open(std::nullopt);
        co_return;
    }
    // The subject's weekly report, else the first of its group; none on any failure (logged).
    auto lookup = [anchorSubjectId]() -> QCoro::Task<std::optional<QString>> {
        ReportsService reports;
        auto latest = reports.getLatestReportIdForSubject(anchorSubjectId);
        co_return co_await std::move(latest);
    };
    auto task = step(std::move(lookup), open);
    co_await std::move(task);
}

DashboardViewModel::~DashboardViewModel()
{
    if (_listening)
        if (auto* o = _orchestratorNow())
            o->removeUpdateListener(this);
    if (_deps.registry)
        _deps.registry->clearAll();
}

void DashboardViewModel::setDependencies(Dependencies deps)
{
    if (_deps.config)
        disconnect(_deps.config, nullptr, this, nullptr);
    _deps = std::move(deps);
    // Sizes follow the layout at once; order and hidden shapes at the next read of the widgets.
    // Widgets shown before the layout had loaded stand in the fallback order: they are read again
    // as soon as it is there, so the page does not show one order now and the saved one on the
    // next visit, depending on which answer came first.
    if (_deps.config)
        connect(_deps.config, &DashboardConfigViewModel::changed, this, [this] {
            emit tilesChanged();
            if (_loaded && !_orderedByLayout && _deps.config->isLoaded())
                refreshFromCache();
        });
}

WidgetOrchestrator* DashboardViewModel::_orchestratorNow() const
{
    if (_lastOrchestrator)
        return _lastOrchestrator.data();
    auto& locator = ServiceLocator::instance();
    return locator.hasWidgetOrchestrator() ? &locator.widgetOrchestrator() : nullptr;
}

QString DashboardViewModel::body() const
{
    if (_sessionLoading)
        return QStringLiteral("compiling");
    if (!sessionReady())
        return QStringLiteral("error");
    if (hasError())
        return QStringLiteral("error");
    if (_widgets.isEmpty() && (!_loaded || _streaming))
        return QStringLiteral("compiling");
    if (_widgets.isEmpty() && _streamFailed)
        return QStringLiteral("error");
    if (!_widgets.isEmpty())
        return QStringLiteral("widgets");
    return QStringLiteral("empty");
}

QVariantList DashboardViewModel::tiles() const
{
    QVariantList out;
    const QDateTime now = AppClock::now();
    for (const auto& w : _widgets) {
        TilePresenter::Options o;
        o.size = sizeFor(w);
        o.now = now;
        _tileState.fill(o, w.id);
        QVariantMap tile = TilePresenter::present(w, o);
        const auto shape = shapeIdFor(w);
        tile.insert(QStringLiteral("shapeId"), shape.value_or(QString()));
        tile.insert(QStringLiteral("canResize"), shape.has_value());
        tile.insert(QStringLiteral("canTune"), TilePresenter::mayTune(shape.value_or(w.id)));
        tile.insert(QStringLiteral("canResync"), w.supportsResync());
        tile.insert(QStringLiteral("refreshing"), _refreshing.contains(w.id));
        out << tile;
    }
    return out;
}

QStringList DashboardViewModel::shownShapeIds() const
{
    QStringList out;
    for (const auto& w : _widgets)
        if (const auto shape = shapeIdFor(w))
            out << *shape;
    return out;
}

QVariantMap DashboardViewModel::briefing() const { return BriefingPresenter::present(_widgets, AppClock::now()); }

QString DashboardViewModel::viewModeName() const { return modeName(_viewMode); }
QString DashboardViewModel::nextViewModeTitle() const { return modeTitle(nextMode(_viewMode)); }
QString DashboardViewModel::positionText() const { return TileLogic::formatDuration(_positionMs); }
QString DashboardViewModel::durationText() const { return TileLogic::formatDuration(_durationMs); }

std::optional<QString> DashboardViewModel::shapeIdFor(const HomeWidget& widget) const
{
    if (auto shape = widget.shapeId())
        return shape;
    if (auto* o = _orchestratorNow())
        return o->getShapeIdForModule(widget.id);
    return std::nullopt;
}

WidgetTileSize DashboardViewModel::sizeFor(const HomeWidget& widget) const
{
    const auto supported = HomeWidgetPreview::supportedSizes(widget);
    if (_deps.config)
        if (const auto shape = shapeIdFor(widget))
            if (const auto c = _deps.config->findByShapeId(*shape)) {
                const auto wanted = WidgetEnums::tileSizeFromName(WidgetEnums::name(c->size));
                if (supported.count(wanted))
                    return wanted;
            }
    return supported.count(WidgetTileSize::medium) ? WidgetTileSize::medium : WidgetTileSize::small;
}

QList<HomeWidget> DashboardViewModel::pinAnalytics(const QList<HomeWidget>& widgets)
{
    std::optional<HomeWidget> analytics, conversations;
    QList<HomeWidget> rest;
    for (const auto& w : widgets) {
        if (!analytics && w.id.startsWith(QStringLiteral("analytics"))) {
            analytics = w;
            continue;
        }
        if (!conversations && w.id.startsWith(QStringLiteral("conversations"))) {
            conversations = w;
            continue;
        }
        rest << w;
    }
    QList<HomeWidget> out;
    if (analytics)
        out << *analytics;
    if (conversations)
        out << *conversations;
    return out + rest;
}

QList<HomeWidget> DashboardViewModel::orderForRender(const QList<HomeWidget>& widgets) const
{
    if (!_deps.config || !_deps.config->isLoaded())
        return pinAnalytics(widgets);
    QHash<QString, qint64> order;
    for (const auto& c : _deps.config->visibleCustomizations())
        if (!order.contains(c.shapeId))
            order.insert(c.shapeId, c.order);
    QSet<QString> hidden;
    for (const auto& c : _deps.config->customizations())
        if (c.hidden)
            hidden.insert(c.shapeId);
    QList<std::pair<qint64, HomeWidget>> kept;
    for (const auto& w : widgets) {
        const auto shape = shapeIdFor(w);
        if (shape && hidden.contains(*shape))
            continue;
        kept.append({shape ? order.value(*shape, 999999) : 999999, w});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<HomeWidget> out;
    for (auto& k : kept)
        out << k.second;
    return out;
}

int DashboardViewModel::columnsFor(DashboardViewMode mode, double width)
{
    if (mode == DashboardViewMode::list)
        return 1;
    if (width >= 1000)
        return 3;
    if (width >= 640)
        return 2;
    return 1;
}

QList<int> DashboardViewModel::movedOrder(int count, int from, int to)
{
    QList<int> order;
    for (int i = 0; i < count; ++i)
        order << i;
    if (from == to || from < 0 || from >= count || to < 0 || to >= count)
        return order;
    const int moved = order.takeAt(from);
    const int at = std::clamp(from > to ? to : to - 1, 0, int(order.size()));
    order.insert(at, moved);
    return order;
}

QList<HomeWidget> DashboardViewModel::_filter(const QList<HomeWidget>& widgets) const
{
    std::optional<HomeContextBridge> bridge;
    if (_deps.bridge) {
        bridge = _deps.bridge();
    } else if (_sessionContext) {
        std::optional<SessionTeamMembership> current;
        if (auto* team = AppScope::instance().teamContext(); team && team->currentTeam())
            current = team->currentTeam();
        std::optional<Subject> subject;
        if (auto* scope = AppScope::instance().scopeContext())
            subject = scope->currentSubject();
        bridge = bridgeFor(*_sessionContext, current, subject);
    }
    return WidgetPermissionFilter::filter(widgets, bridge ? &*bridge : nullptr);
}

QList<HomeWidget> DashboardViewModel::_ordered(const QList<HomeWidget>& widgets)
{
    _orderedByLayout = _deps.config && _deps.config->isLoaded();
    return orderForRender(widgets);
}

void DashboardViewModel::_setWidgets(QList<HomeWidget> widgets)
{
    _widgets = std::move(widgets);
    _tileState.keepQueuesOf(_widgets);
    emit tilesChanged();
    _syncRegistry();
}

void DashboardViewModel::_syncRegistry()
{
    if (!_deps.registry)
        return;
    _deps.registry->clearAll();
    for (const auto& w : _widgets) {
        const QString id = shapeIdFor(w).value_or(w.id);
        if (!id.isEmpty())
            _deps.registry->registerModule(id, moduleOf(w, id));
    }
}

const HomeWidget* DashboardViewModel::_find(const QString& id) const
{
    for (const auto& w : _widgets)
        if (w.id == id)
            return &w;
    return nullptr;
}

QString DashboardViewModel::_configError(const char* fallback) const
{
    const QString e = _deps.config ? _deps.config->errorText() : QString();
    return e.isEmpty() ? QString::fromUtf8(fallback) : e;
}

void DashboardViewModel::start() { startBody(); }

QCoro::Task<void> DashboardViewModel::startBody()
{
    // The session stage guards its own answer; the dashboard starts once it is there.
    auto task = step([this] { return loadSessionContext(); },
                     [this] {
                         if (!sessionReady())
                             return;
                         loadWidgets();
                         _loadViewMode();
                         if (_deps.config)
                             _deps.config->load(false);
                     });
    co_await std::move(task);
}

QCoro::Task<void> DashboardViewModel::loadSessionContext()
{
    _sessionLoading = true;
    _sessionError.reset();
    auto fetch = [get = _deps.sessionContext]() -> QCoro::Task<std::optional<SessionContext>> {
        if (!get)
            co_return std::nullopt;
        // Awaited in a statement of its own: GCC 12 destroys the temporaries of a co_await inside
        // a conditional expression twice.
        auto task = get();
        std::optional<SessionContext> context = co_await std::move(task);
        co_return context;
    };
    auto obtained = [this](std::optional<SessionContext> context) {
        _sessionContext = std::move(context);
        if (!_sessionContext)
            _sessionError = QStringLiteral("Unable to load session");
        _sessionLoading = false;
        emit stateChanged();
    };
    auto failed = [this](const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        _sessionError = text.isEmpty() ? QStringLiteral("Unable to load session") : text;
        _sessionLoading = false;
        emit stateChanged();
    };
    auto task = step(std::move(fetch), std::move(obtained), std::move(failed));
    co_await std::move(task);
}

void DashboardViewModel::_loadViewMode()
{
    const auto stored = Preferences::instance().getString(kViewModeKey);
    if (!stored)
        return;
    const auto mode = modeFromName(*stored);
    if (mode && *mode != _viewMode) {
        _viewMode = *mode;
        emit viewModeChanged();
    }
}

void DashboardViewModel::setViewMode(const QString& name)
{
    const auto mode = modeFromName(name);
    if (!mode || *mode == _viewMode)
        return;
    _viewMode = *mode;
    emit viewModeChanged();
    Preferences::instance().setString(kViewModeKey, name);
}

void DashboardViewModel::cycleViewMode() { setViewMode(modeName(nextMode(_viewMode))); }

int DashboardViewModel::columns(double width, const QString& mode) const
{
    return columnsFor(modeFromName(mode).value_or(_viewMode), width);
}

QString DashboardViewModel::shownFailureText(const std::exception& error)
{
    // The home modules never started (a full disk at start-up, say): the exception's words are
    // for the log, and the user is told the dashboard could not load, with Refresh to try again.
    if (dynamic_cast<const WidgetOrchestratorNotInitialized*>(&error))
        return streamFailedText;
    return QString::fromUtf8(error.what());
}

std::function<QCoro::Task<DashboardViewModel::Read>()> DashboardViewModel::_reader(QString failedLog, bool fullRefresh) const
{
    return [orchestrator = _deps.orchestrator, failedLog, fullRefresh]() -> QCoro::Task<Read> {
        try {
            auto found = orchestrator();
            WidgetOrchestrator* o = co_await std::move(found);
            if (!o)
                throw WidgetOrchestratorNotInitialized();
            Read read;
            read.orchestrator = o;
            GetAllWidgetsOptions options;
            options.fullRefresh = fullRefresh;
            auto widgets = o->getAllWidgets(options);
            read.widgets = co_await std::move(widgets);
            co_return read;
        } catch (const std::exception& e) {
            debugPrint(failedLog + QString::fromUtf8(e.what()));
            throw;
        }
    };
}

AsyncViewModel::LoadFailure DashboardViewModel::_loadFailure()
{
    return LoadFailure::wordedBy(&DashboardViewModel::shownFailureText, streamFailedText);
}

void DashboardViewModel::_showLoaded(const Read& read)
{
    WidgetOrchestrator* o = read.orchestrator;
    if (!o)
        return;
    _lastOrchestrator = o;
    // The listener goes with this view model: the destructor removes it.
    o->addUpdateListener(this, [this] { refreshFromCache(); });
    _listening = true;
    _loaded = true;
    _streaming = o->isStreaming();
    _streamFailed = o->lastFetchFailure().has_value();
    _setWidgets(_ordered(_filter(read.widgets)));
    emit stateChanged();
}

void DashboardViewModel::_showFailed()
{
    _loaded = true;
    _streaming = false;
    emit stateChanged();
}

QCoro::Task<void> DashboardViewModel::loadWidgets()
{
    auto task = load(
        _reader(QStringLiteral("[V2Dashboard] first load failed: "), false), [this](Read read) { _showLoaded(read); },
        _loadFailure());
    co_await std::move(task);
}

void DashboardViewModel::refresh() { refreshWidgets(); }

QCoro::Task<void> DashboardViewModel::refreshWidgets()
{
    _streaming = true;
    // A refresh that fails says so in the error body, also over widgets shown before: the page
    // draws no notice over what it shows.
    forgetShown();
    auto task = load(
        _reader(QStringLiteral("[V2Dashboard] manual refresh failed: "), true), [this](Read read) { _showLoaded(read); },
        _loadFailure());
    emit stateChanged();
    co_await std::move(task);
}

QCoro::Task<void> DashboardViewModel::refreshFromCache()
{
    // With no orchestrator there is nothing to read: a load still waiting keeps its answer.
    WidgetOrchestrator* found = _orchestratorNow();
    if (!found) {
        debugPrint(QStringLiteral("[V2Dashboard] refresh failed: ") +
                   QString::fromUtf8(WidgetOrchestratorNotInitialized().what()));
        co_return;
    }
    const QPointer<WidgetOrchestrator> orchestrator(found);
    // Called at once, while the orchestrator is there.
    auto read = [orchestrator]() -> QCoro::Task<QList<HomeWidget>> {
        try {
            GetAllWidgetsOptions options;
            options.skipBackgroundFetch = true;
            auto widgets = orchestrator->getAllWidgets(options);
            co_return co_await std::move(widgets);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[V2Dashboard] getAllWidgets in refresh failed: ") + QString::fromUtf8(e.what()));
            throw;
        }
    };
    auto show = [this, orchestrator](QList<HomeWidget> widgets) {
        const auto kept = _filter(widgets);
        const bool streaming = orchestrator && orchestrator->isStreaming();
        debugPrint(QStringLiteral("[V2Dashboard] refresh: %1 from orchestrator, %2 after filter, streaming=%3")
                       .arg(widgets.size())
                       .arg(kept.size())
                       .arg(streaming ? QStringLiteral("true") : QStringLiteral("false")));
        _streaming = streaming;
        _streamFailed = orchestrator && orchestrator->lastFetchFailure().has_value();
        _setWidgets(_ordered(kept));
        emit stateChanged();
    };
    auto task = load(std::move(read), std::move(show), LoadFailure::quiet());
    co_await std::move(task);
}

void DashboardViewModel::tapTile(const QString& widgetId)
{
    const HomeWidget* w = _find(widgetId);
    if (!w)
        return;
    const auto route = w->actionRoute;
    if (auto* o = _orchestratorNow())
        o->handleWidgetTap(widgetId);
    if (route && !route->isEmpty())
        openRoute(*route);
}

void DashboardViewModel::tapItem(const QVariantMap& row)
{
    const QString route = row.value(QStringLiteral("route")).toString();
    if (!route.isEmpty())
        openRoute(route);
}

void DashboardViewModel::openRoute(const QString& route)
{
    TileLogic::openRoute(route, _deps.openExternal, [this](const QString& location) { emit pushRoute(location); });
}

void DashboardViewModel::dismissTile(const QString& widgetId, bool persistent) { onTileDismiss(widgetId, persistent); }

QCoro::Task<void> DashboardViewModel::onTileDismiss(QString widgetId, bool persistent)
{
    const HomeWidget* found = _find(widgetId);
    if (!found)
        co_return;
    const HomeWidget widget = *found;
    WidgetOrchestrator* o = _orchestratorNow();
    if (!o)
        co_return;
    QList<HomeWidget> rest;
    for (const auto& w : _widgets)
        if (w.id != widgetId)
            rest << w;
    _setWidgets(rest);
    if (!persistent) {
        co_await o->dismissWidget(widgetId);
        co_return;
    }
    const auto shape = shapeIdFor(widget);
    if (!shape) {
        emit snack(QStringLiteral("Widget metadata not loaded yet \u2014 try again in a moment."));
        co_await refreshFromCache();
        co_return;
    }
    // A shape the layout does not hold is refused without a save, so the view model's error text
    // would be an older one: that case gets the operation's own message.
    const bool inLayout = _deps.config && _deps.config->findByShapeId(*shape).has_value();
    auto hide = [config = QPointer<DashboardConfigViewModel>(_deps.config), shape = *shape]() -> QCoro::Task<bool> {
        if (!config)
            co_return false;
        const bool hidden = co_await config->hide(shape);
        co_return hidden;
    };
    auto task = step(std::move(hide), [this, inLayout](bool ok) {
        return _putBackUnless(ok, inLayout ? _configError("Couldn't remove widget") : QStringLiteral("Couldn't remove widget"));
    });
    co_await std::move(task);
}

void DashboardViewModel::moveTile(int from, int to) { onMoveTile(from, to); }

QCoro::Task<void> DashboardViewModel::onMoveTile(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= _widgets.size() || to >= _widgets.size())
        co_return;
    QList<HomeWidget> moved;
    for (int i : movedOrder(int(_widgets.size()), from, to))
        moved << _widgets[i];
    _setWidgets(moved);
    QStringList shapes;
    for (const auto& w : _widgets)
        if (auto s = shapeIdFor(w))
            shapes << *s;
    if (shapes.isEmpty() || !_deps.config)
        co_return;
    auto save = [config = QPointer<DashboardConfigViewModel>(_deps.config), shapes]() -> QCoro::Task<bool> {
        if (!config)
            co_return false;
        const bool saved = co_await config->reorderVisible(shapes);
        co_return saved;
    };
    auto task = step(std::move(save), [this](bool ok) { return _putBackUnless(ok, _configError("Couldn't save new order")); });
    co_await std::move(task);
}

QCoro::Task<void> DashboardViewModel::_putBackUnless(bool saved, QString told)
{
    if (saved)
        co_return;
    emit snack(told);
    auto task = refreshFromCache();
    co_await std::move(task);
}

void DashboardViewModel::setTileSize(const QString& widgetId, const QString& size)
{
    const HomeWidget* w = _find(widgetId);
    if (!w)
        return;
    if (const auto shape = shapeIdFor(*w))
        onSetSize(*shape, WidgetEnums::tileSizeFromName(size));
}

QCoro::Task<void> DashboardViewModel::onSetSize(QString shapeId, WidgetTileSize size)
{
    if (!_deps.config)
        co_return;
    const WidgetSizeOption option = WidgetEnums::sizeOptionFromName(WidgetEnums::name(size));
    auto save = [config = QPointer<DashboardConfigViewModel>(_deps.config), shapeId, option]() -> QCoro::Task<bool> {
        if (!config)
            co_return false;
        const bool saved = co_await config->setSize(shapeId, option);
        co_return saved;
    };
    auto task = step(std::move(save), [this](bool ok) {
        if (ok)
            emit tilesChanged();
        else
            emit snack(_configError("Couldn't resize widget"));
    });
    co_await std::move(task);
}

ActionQueueCardModel* DashboardViewModel::actionQueueCard(const QString& key) { return _tileState.actionQueueCard(key); }

void DashboardViewModel::reviewDecided(const QString& widgetId, const QString& section, const QString& rowId)
{
    _tileState.decide(widgetId, section, rowId);
    // The tile that asked is still handling its sheet's answer: it is rebuilt on the next turn of
    // the event loop, then asked to recompute.
    QMetaObject::invokeMethod(
        this,
        [this, widgetId] {
            emit tilesChanged();
            if (const HomeWidget* w = _find(widgetId); w && w->supportsResync())
                resyncTile(widgetId);
        },
        Qt::QueuedConnection);
}

void DashboardViewModel::resyncTile(const QString& widgetId)
{
    // The tile's menu stays open to the keys while the tile refreshes: one resync at a time.
    const HomeWidget* w = _find(widgetId);
    if (!w || _refreshing.contains(widgetId))
        return;
    refreshWidget(shapeIdFor(*w), widgetId);
}

void DashboardViewModel::reloadTile(const QString& widgetId)
{
    if (_find(widgetId))
        refreshWidget(std::nullopt, widgetId);
}

QCoro::Task<void> DashboardViewModel::refreshWidget(std::optional<QString> shapeId, QString widgetId)
{
    _refreshing.insert(widgetId);
    emit tilesChanged();
    const auto done = [this, widgetId] {
        _refreshing.remove(widgetId);
        emit tilesChanged();
    };
    WidgetOrchestrator* found = _orchestratorNow();
    if (!found) {
        done();
        co_return;
    }
    const QPointer<WidgetOrchestrator> orchestrator(found);
    if (shapeId && !shapeId->isEmpty()) {
        auto resync = [path = resyncPath(*shapeId), shape = *shapeId]() -> QCoro::Task<void> {
            try {
                co_await DioClient::instance().post(path);
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[V2Dashboard] widget resync failed shapeId=") + shape + QStringLiteral(": ") +
                           QString::fromUtf8(e.what()));
            }
        };
        auto posted = step(std::move(resync), [] {});
        if (!co_await std::move(posted))
            co_return;
    }
    auto module = [orchestrator, widgetId]() -> QCoro::Task<void> {
        if (!orchestrator)
            co_return;
        auto task = orchestrator->refreshModule(widgetId);
        co_await std::move(task);
    };
    // The orchestrator keeps what came without telling anyone: the tiles are read again from it,
    // so the tile shows it (its settings, opened again, what was saved).
    auto read = step(std::move(module), [this] { return refreshFromCache(); });
    if (!co_await std::move(read))
        co_return;
    done();
}

void DashboardViewModel::confirmReset() { resetToSeed(); }

QCoro::Task<void> DashboardViewModel::resetToSeed()
{
    auto ask = [] {
        return showElegantConfirm(
            QStringLiteral("Reset dashboard?"), QStringLiteral("Reset"),
            QStringLiteral("Resets your layout to the default for this account. Your customizations will be discarded."),
            QStringLiteral("Cancel"));
    };
    bool confirmed = false;
    auto asked = step(std::move(ask),
                      [&confirmed](std::optional<bool> answer) { confirmed = answer == std::optional<bool>(true); });
    if (!co_await std::move(asked) || !confirmed || !_deps.config)
        co_return;
    auto resetLayout = [config = QPointer<DashboardConfigViewModel>(_deps.config)]() -> QCoro::Task<bool> {
        if (!config)
            co_return false;
        const bool reset = co_await config->resetToSeed();
        co_return reset;
    };
    bool reset = false;
    auto saved = step(std::move(resetLayout), [&reset](bool ok) { reset = ok; });
    if (!co_await std::move(saved))
        co_return;
    if (!reset) {
        emit snack(_configError("Couldn't reset dashboard"));
        co_return;
    }
    if (auto* o = _orchestratorNow())
        o->clearModuleDataInMemory();
    auto refreshed = refreshWidgets();
    co_await std::move(refreshed);
}

void DashboardViewModel::_ensurePlayer()
{
    if (_player || !_deps.player)
        return;
    _player = _deps.player(this);
    if (!_player)
        return;
    connect(_player.get(), &AudioPlayer::positionChanged, this, [this](qint64 ms) {
        _positionMs = ms;
        emit audioChanged();
    });
    connect(_player.get(), &AudioPlayer::durationChanged, this, [this](qint64 ms) {
        _durationMs = ms;
        emit audioChanged();
    });
    connect(_player.get(), &AudioPlayer::playingChanged, this, [this](bool playing) {
        _playing = playing;
        emit audioChanged();
    });
    connect(_player.get(), &AudioPlayer::completed, this, [this] {
        _playingItemId.reset();
        _positionMs = 0;
        _playing = false;
        emit audioChanged();
    });
}

void DashboardViewModel::toggleAudio(const QVariantMap& item)
{
    onToggleAudio(item.value(QStringLiteral("id")).toString(), item.value(QStringLiteral("audioPlayable")).toBool(),
                  item.value(QStringLiteral("audioReady")).toBool());
}

void DashboardViewModel::seekAudio(qint64 positionMs)
{
    if (_player)
        _player->seek(positionMs);
}

QCoro::Task<void> DashboardViewModel::onToggleAudio(QString itemId, bool audioPlayable, bool audioReady)
{
    // An empty id would post "/digest//audio".
    if (!audioPlayable || itemId.isEmpty())
        co_return;
    _ensurePlayer();
    if (!_player)
        co_return;
    if (_playingItemId == itemId) {
        if (_player->isPlaying())
            _player->pause();
        else
            _player->play();
        co_return;
    }
    _playingItemId = itemId;
    _audioLoading = true;
    _positionMs = 0;
    _durationMs = 0;
    emit audioChanged();
    // Told in the digest page's words (a refusal in its own); only the row still asked for says so.
    auto fail = [this, itemId](const QString& error, const QString& told) {
        debugPrint(QStringLiteral("[V2Dashboard] Digest audio failed: ") + error);
        if (_playingItemId != itemId)
            return;
        _audioLoading = false;
        _playingItemId.reset();
        emit audioChanged();
        emit snack(told);
    };
    const QString generateFailed = QStringLiteral("Failed to generate audio");
    const QString playFailed = QStringLiteral("Failed to play audio");
    // The digests' own requests (one encoded id segment, the 30 s answer time); the failure is
    // told here, once.
    const auto quietDigests = [] {
        DigestRepository digests;
        digests.options.setQuiet();
        return digests;
    };
    const auto failedWith = [fail](QString otherwise) {
        return [fail, otherwise](const std::exception& e) {
            fail(QString::fromUtf8(e.what()), AsyncViewModel::refusalText(e).value_or(otherwise));
        };
    };
    QString url;
    if (audioReady) {
        auto read = [itemId, quietDigests]() -> QCoro::Task<std::optional<Digest>> {
            DigestRepository digests = quietDigests();
            auto task = digests.readDigest(itemId);
            std::optional<Digest> digest = co_await std::move(task);
            co_return digest;
        };
        auto readOne = step(
            std::move(read),
            [&url](std::optional<Digest> digest) {
                if (digest && digest->hasAudio())
                    url = *digest->audioUrl;
            },
            failedWith(playFailed));
        if (!co_await std::move(readOne))
            co_return;
    }
    if (url.isEmpty()) {
        auto generate = [itemId, quietDigests]() -> QCoro::Task<ordered_json> {
            DigestRepository digests = quietDigests();
            auto task = digests.requestAudio(itemId);
            ordered_json data = co_await std::move(task);
            co_return data;
        };
        auto made = step(
            std::move(generate),
            [&url](ordered_json data) {
                const auto* address = WidgetJson::at(data, "audioUrl");
                url = address && address->is_string() ? Json::qstr(address->get_ref<const std::string&>()) : QString();
            },
            failedWith(generateFailed));
        if (!co_await std::move(made))
            co_return;
    }
    if (url.isEmpty()) {
        fail(QStringLiteral("No audioUrl in response"), generateFailed);
        co_return;
    }
    if (_playingItemId != itemId || !_player)
        co_return;
    // The source is set once the address is known; only a still current request goes on to play.
    auto* player = _player.get();
    auto ready = std::make_shared<QMetaObject::Connection>();
    auto failed = std::make_shared<QMetaObject::Connection>();
    *ready = connect(player, &AudioPlayer::sourceReady, this, [this, itemId, ready, failed] {
        disconnect(*ready);
        disconnect(*failed);
        if (_playingItemId != itemId)
            return;
        _audioLoading = false;
        emit audioChanged();
        _player->play();
    });
    *failed = connect(player, &AudioPlayer::failed, this, [fail, ready, failed, playFailed](const QString& message) {
        disconnect(*ready);
        disconnect(*failed);
        fail(message, playFailed);
    });
    player->setSource(url);
}
