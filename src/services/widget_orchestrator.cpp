/*
 * Builds the dashboard's widget list from registered providers and keeps the module data behind it
 * current. getAllWidgets() loads dismissals and cached modules if needed, collects widgets from
 * what is in memory, then starts a background stream whose updates go to memory, to the cache and
 * on to the listeners. Work that awaits can outlive this object or the session it began in: a
 * QPointer detects the first, and _generation, raised on scope change, team switch and sign-out,
 * the second. New awaiting code needs both checks before it touches members.
 */
#include "services/widget_orchestrator.h"
#include "services/service_locator.h"

#include "services/auth_service.h"
#include "services/console_log_service.h"
#include "services/entity_changes.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {
QString orNull(const std::optional<QString>& v) { return v.value_or(QStringLiteral("null")); }
}  // namespace

WidgetOrchestrator::WidgetOrchestrator(QObject* parent) : QObject(parent)
{
    // The next person on this machine never sees this account's widgets.
    connect(&AuthService::instance(), &AuthService::signedOut, this, [this] { resetForSignOut(); });
    connect(&EntityChanges::instance(), &EntityChanges::changed, this, [this](const QString& kind, const QString& id) {
        if (kind == EntityKind::pendingAction)
            _followPendingAction(id);
    });
}

// Searches nested values but not object keys, and compares text only. For id "42", "42" and
// "actions/42" match, while "142", "42/edit" and the number 42 do not.
bool WidgetOrchestrator::_mentions(const ordered_json& data, const QString& id)
{
    if (data.is_string()) {
        const QString text = Json::qstr(data.get_ref<const std::string&>());
        return text == id || text.endsWith(QLatin1Char('/') + id);
    }
    if (data.is_object() || data.is_array())
        for (const auto& value : data)
            if (_mentions(value, id))
                return true;
    return false;
}

QCoro::Task<void> WidgetOrchestrator::_followPendingAction(QString id)
{
    if (!_initialized)
        co_return;
    // Without an id there is no telling which modules are affected, so everything is fetched
    // again.
    if (id.isEmpty()) {
        _fetchInBackground(true);
        co_return;
    }
    // Collected before the first refresh, because refreshModule() inserts into _moduleData and the
    // walk could not continue across that.
    QStringList named;
    for (auto it = _moduleData.cbegin(); it != _moduleData.cend(); ++it)
        if (_mentions(it.value(), id))
            named << it.key();
    if (named.isEmpty())
        co_return;
    QPointer<WidgetOrchestrator> self(this);
    const int generation = _generation;
    for (const QString& module : named) {
        auto refresh = refreshModule(module);
        co_await std::move(refresh);
        if (!self || _generation != generation)
            co_return;
    }
    // refreshModule() does not notify, so a single notification covers all the modules refreshed
    // here.
    _notifyListeners();
}

WidgetOrchestrator::~WidgetOrchestrator() { ServiceLocator::instance().unregisterWidgetOrchestrator(this); }

QCoro::Task<void> WidgetOrchestrator::initialize()
{
    if (_initialized)
        co_return;
    QPointer<WidgetOrchestrator> self(this);
    co_await _cache.initialize();
    const auto dismissed = co_await _cache.getDismissedWidgetsWithHashes();
    if (!self)
        co_return;
    for (auto it = dismissed.cbegin(); it != dismissed.cend(); ++it)
        _dismissed.insert(it.key(), it.value());
    // Set last, so whoever sees it true also finds the dismissals loaded.
    _initialized = true;
}

void WidgetOrchestrator::registerProvider(std::unique_ptr<WidgetProvider> provider)
{
    // The first provider of a module id wins; a later one is destroyed on return.
    for (const auto& held : _providers)
        if (held->moduleId() == provider->moduleId())
            return;
    _providers.push_back(std::move(provider));
    // Highest priority first. The stable sort keeps registration order among equals, and both the
    // widget order and _findProviderForWidget() follow this list.
    std::stable_sort(_providers.begin(), _providers.end(),
                     [](const auto& a, const auto& b) { return a->priority() > b->priority(); });
}

QStringList WidgetOrchestrator::registeredProviderModuleIds() const
{
    QStringList ids;
    for (const auto& p : _providers)
        ids << p->moduleId();
    return ids;
}

QCoro::Task<QList<HomeWidget>> WidgetOrchestrator::getAllWidgets(GetAllWidgetsOptions options)
{
    QPointer<WidgetOrchestrator> self(this);
    const bool force = options.forceRefresh || options.fullRefresh;
    if (!_initialized)
        co_await initialize();
    if (!self)
        co_return {};
    // The stored entries are needed only while memory is empty, as at start or after a reset.
    if (_moduleData.isEmpty()) {
        auto cached = co_await _cache.getAllValidModules();
        if (!self)
            co_return {};
        // Tested again because a fetch may have delivered data during the wait, and that is newer
        // than the cache.
        if (!cached.isEmpty() && _moduleData.isEmpty())
            _moduleData = std::move(cached);
    }
    // Collected before the fetch starts, so the caller gets widgets from the data at hand without
    // waiting for the network. Later data is announced through _notifyListeners().
    QList<HomeWidget> widgets = co_await _collectWidgetsFromProviders();
    if (self && !options.skipBackgroundFetch)
        _fetchInBackground(force);
    co_return widgets;
}

QCoro::Task<QList<HomeWidget>> WidgetOrchestrator::_collectWidgetsFromProviders()
{
    QPointer<WidgetOrchestrator> self(this);
    QList<HomeWidget> result;
    // Providers may be registered while a collection waits; it walks the list it started with.
    std::vector<WidgetProvider*> providers;
    // Sorting or growing _providers moves the owning pointers, not the providers, so these raw
    // pointers stay valid where iterators would not.
    for (const auto& p : _providers)
        providers.push_back(p.get());
    for (WidgetProvider* provider : providers) {
        const QString moduleId = provider->moduleId();
        // Declared per provider: a failure is logged and the loop goes on with the next one.
        // Widgets already appended for the failing provider remain in the result.
        std::optional<QString> failure;
        try {
            if (!co_await provider->hasWidgets()) {
                if (!self)
                    co_return result;
                continue;
            }
            if (!self)
                co_return result;
            const QList<HomeWidget> widgets = co_await provider->getWidgets();
            if (!self)
                co_return result;
            // True once the stream has delivered the module since memory was last cleared; data
            // from the cache or from refreshModule() does not count.
            const bool fresh = _freshModules.contains(moduleId);
            const std::optional<QString> hash = co_await _cache.getModuleHash(moduleId);
            if (!self)
                co_return result;
            for (const HomeWidget& widget : widgets) {
                const auto dismissed = _dismissed.constFind(widget.id);
                if (dismissed == _dismissed.constEnd()) {
                    result.append(widget.withFresh(fresh));
                } else if (hash && !hash->isEmpty() && *hash != dismissed.value()) {
                    // The content has changed since the dismissal: dismissed under hash "a", now
                    // "b", the widget returns. With the same hash, or with none because the cache
                    // entry is missing or expired, it stays hidden.
                    result.append(widget.withFresh(fresh));
                    // Forgotten in memory and in the box; otherwise the next start would hide the
                    // widget again.
                    _dismissed.remove(widget.id);
                    co_await _cache.removeDismissedWidget(widget.id);
                    if (!self)
                        co_return result;
                }
            }
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        if (failure)
            debugPrint(QStringLiteral("[WidgetOrchestrator] ") + moduleId + QStringLiteral(" error: ") + *failure);
    }
    QStringList ids;
    for (const auto& w : result)
        ids << w.id;
    debugPrint(QStringLiteral("[WidgetOrchestrator] Collected ") + QString::number(result.size()) + QStringLiteral(" widgets: ") +
               ids.join(QStringLiteral(", ")));
    co_return result;
}

// Callers do not await this, so failures end here, in _lastFetchFailure and the log, and never
// reach them as exceptions.
QCoro::Task<void> WidgetOrchestrator::_fetchInBackground(bool full)
{
    QPointer<WidgetOrchestrator> self(this);
    // Remembered at the start: a stream opened for an earlier subject or session must neither
    // write its modules into the current one nor touch its flags.
    const int generation = _generation;
    _lastFetchFailure.reset();
    _setFetching(true);
    _notifyListeners();
    std::optional<QString> failure;
    bool abandoned = false;
    try {
        auto updates = _client.streamAllModules(full, _subject);
        auto it = co_await updates.begin();
        while (it != updates.end()) {
            if (!self)
                co_return;
            if (_generation != generation) {
                debugPrint(QStringLiteral("[WidgetOrchestrator] SSE stream abandoned (team switch)"));
                // An abandoned fetch leaves _isFetching alone, because by then the flag belongs to
                // whatever raised the generation: setScope() has started its own fetch and
                // _forgetSession() has cleared the flag.
                abandoned = true;
                break;
            }
            const DashboardModuleUpdate update = *it;
            _moduleData.insert(update.module, update.data);
            // An update without a shape id keeps the one received earlier.
            if (update.shapeId)
                _shapeIds.insert(update.module, *update.shapeId);
            co_await _cache.saveModuleData(update.module, update.data, update.computedAt, update.hash);
            if (!self)
                co_return;
            // Marked and announced per module, so views can fill in while the rest of the stream
            // is still arriving.
            _freshModules.insert(update.module);
            _notifyListeners();
            co_await ++it;
        }
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Leaving the loop above dropped the stream, which released the response.
    if (!self || abandoned)
        co_return;
    if (failure) {
        debugPrint(QStringLiteral("[WidgetOrchestrator] Background fetch failed: ") + *failure);
        // The failure of an outdated fetch is logged but not stored, since the current one may be
        // going well.
        if (_generation == generation) {
            // Kept for the views: with nothing to show, a failed fetch is not an empty dashboard.
            _lastFetchFailure = failure;
            _setFetching(false);
            _notifyListeners();
        }
        co_return;
    }
    if (_generation == generation) {
        _setFetching(false);
        debugPrint(QStringLiteral("[WidgetOrchestrator] SSE complete: ") + QString::number(_freshModules.size()) +
                   QStringLiteral(" modules"));
        _notifyListeners();
    }
}

void WidgetOrchestrator::_setFetching(bool fetching)
{
    if (_isFetching == fetching)
        return;
    _isFetching = fetching;
    emit isFetchingChanged();
}

void WidgetOrchestrator::addUpdateListener(const void* key, std::function<void()> listener)
{
    for (const auto& l : _listeners)
        if (l.key == key)
            return;
    // The serial identifies this registration, not the key. If a listener is removed and another
    // added under the same key during a notification, the snapshot's old callback is still
    // skipped.
    _listeners.append(Listener{key, std::move(listener), ++_nextListenerSerial});
}

bool WidgetOrchestrator::_listening(quint64 serial) const
{
    return std::any_of(_listeners.cbegin(), _listeners.cend(), [serial](const Listener& l) { return l.serial == serial; });
}

void WidgetOrchestrator::removeUpdateListener(const void* key)
{
    _listeners.removeIf([key](const Listener& l) { return l.key == key; });
}

void WidgetOrchestrator::_notifyListeners()
{
    // Several changes before the callback runs lead to one pass over the listeners.
    if (_notificationPending)
        return;
    _notificationPending = true;
    QPointer<WidgetOrchestrator> self(this);
    auto callback = [self] {
        if (!self)
            return;
        // Cleared before the listeners run, so a change made by one of them schedules another pass
        // instead of being lost.
        self->_notificationPending = false;
        // A listener may add or remove listeners: the ones registered when the frame came are
        // called, but not one an earlier listener removed meanwhile (its owner may be gone).
        const QList<Listener> listeners = self->_listeners;
        for (const auto& l : listeners) {
            // A listener may destroy the orchestrator, so this is tested before each access to its
            // members.
            if (!self)
                return;
            if (!self->_listening(l.serial))
                continue;
            // An exception from one listener is logged and the remaining ones are still called.
            try {
                l.callback();
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("[WidgetOrchestrator] Listener error: ") + QString::fromUtf8(e.what()));
            } catch (...) {
                debugPrint(QStringLiteral("[WidgetOrchestrator] Listener error: unknown"));
            }
        }
        if (self)
            emit self->updated();
    };
    // Without a frame hook a zero timer defers the pass to the event loop, so listeners do not run
    // inside the code that made the change. With this as context, Qt drops the call if the object
    // is destroyed first.
    if (afterNextFrame)
        afterNextFrame(this, callback);
    else
        QTimer::singleShot(0, this, callback);
}

const ordered_json* WidgetOrchestrator::getModuleData(const QString& moduleId) const
{
    // The pointer leads into _moduleData and holds until that map next changes; do not keep it
    // across a co_await.
    const auto it = _moduleData.constFind(moduleId);
    return it == _moduleData.constEnd() ? nullptr : &it.value();
}

std::optional<QString> WidgetOrchestrator::getShapeIdForModule(const QString& moduleId) const
{
    // The id received with an update takes precedence. Modules restored from the cache have none,
    // since saveModuleData() is not given it, so their data is searched for the field.
    if (const auto it = _shapeIds.constFind(moduleId); it != _shapeIds.constEnd())
        return it.value();
    if (const auto* data = getModuleData(moduleId))
        if (const auto* shape = Json::field(*data, "shapeId"); shape && shape->is_string())
            return Json::qstr(shape->get_ref<const std::string&>());
    return std::nullopt;
}

WidgetProvider* WidgetOrchestrator::_findProviderForWidget(const QString& widgetId) const
{
    // Matches by prefix, in list order: "tasks_7" belongs to "tasks". Where one module id begins
    // with another, the provider earlier in the list takes the widget.
    for (const auto& p : _providers)
        if (widgetId.startsWith(p->moduleId()))
            return p.get();
    return nullptr;
}

QCoro::Task<void> WidgetOrchestrator::dismissWidget(QString widgetId)
{
    QPointer<WidgetOrchestrator> self(this);
    WidgetProvider* provider = _findProviderForWidget(widgetId);
    std::optional<QString> hash;
    if (provider)
        hash = co_await _cache.getModuleHash(provider->moduleId());
    if (!self)
        co_return;
    // Hidden in memory before the box is written. The hash stored here is what
    // _collectWidgetsFromProviders() later compares; without a provider or a valid cache entry it
    // is empty. No notification follows.
    _dismissed.insert(widgetId, hash.value_or(QString()));
    co_await _cache.addDismissedWidget(widgetId, hash);
    if (!self)
        co_return;
    // The provider may have gone with a re-registration meanwhile; look it up again.
    if (provider && _findProviderForWidget(widgetId) == provider)
        co_await provider->onWidgetDismissed(widgetId);
    debugPrint(QStringLiteral("[WidgetOrchestrator] Dismissed: ") + widgetId);
}

QCoro::Task<void> WidgetOrchestrator::handleWidgetTap(QString widgetId)
{
    // A widget id that no provider claims is ignored.
    if (WidgetProvider* provider = _findProviderForWidget(widgetId))
        co_await provider->onWidgetTapped(widgetId);
}

QCoro::Task<void> WidgetOrchestrator::refreshModule(QString moduleId)
{
    QPointer<WidgetOrchestrator> self(this);
    const int generation = _generation;
    std::optional<QString> failure;
    try {
        const auto update = co_await _client.refreshModule(moduleId, _subject);
        // An answer for the subject or team before a switch is not this one's data.
        if (!self || _generation != generation)
            co_return;
        // An empty answer leaves the module's present data in place.
        if (update) {
            _moduleData.insert(update->module, update->data);
            if (update->shapeId)
                _shapeIds.insert(update->module, *update->shapeId);
            co_await _cache.saveModuleData(update->module, update->data, update->computedAt, update->hash);
        }
    } catch (const std::exception& e) {
        // Failures are logged and not rethrown, so _followPendingAction() carries on with its
        // remaining modules. Callers cannot tell from the task whether the refresh worked.
        failure = QString::fromUtf8(e.what());
    }
    if (failure)
        debugPrint(QStringLiteral("[WidgetOrchestrator] refreshModule(") + moduleId + QStringLiteral(") failed: ") + *failure);
}

QCoro::Task<void> WidgetOrchestrator::setScope(std::optional<QString> subjectId)
{
    if (subjectId == _subject)
        co_return;
    debugPrint(QStringLiteral("[WidgetOrchestrator] Scope change: ") + orNull(_subject) + QStringLiteral(" → ") +
               orNull(subjectId));
    _subject = subjectId;
    // Changed before the new fetch starts, so that its modules are saved under the new subject.
    // Raising the generation next cuts off the streams and refreshes of the old one.
    _cache.setSubject(subjectId);
    ++_generation;
    // Only module data goes; dismissals are kept per owner, not per subject, and stay loaded.
    _clearModuleMemory();
    _notifyListeners();
    _fetchInBackground(true);
}

void WidgetOrchestrator::_forgetSession()
{
    ++_generation;
    // Makes the next getAllWidgets() read the dismissals again, this time for the owner then
    // current.
    _initialized = false;
    // A running stream ends as abandoned without resetting the flag, so it has to be done here.
    _setFetching(false);
    _lastFetchFailure.reset();
    _clearModuleMemory();
    _subject.reset();
    _cache.setSubject(std::nullopt);
    _dismissed.clear();
}

QCoro::Task<void> WidgetOrchestrator::resetForTeamSwitch()
{
    // Memory is emptied before the await, so nothing of the old team can be collected while the
    // cache is cleared. Stored dismissals survive a team switch.
    _forgetSession();
    co_await _cache.clearAll();
    debugPrint(QStringLiteral("[WidgetOrchestrator] Reset for team switch"));
}

QCoro::Task<void> WidgetOrchestrator::resetForSignOut()
{
    _forgetSession();
    QPointer<WidgetOrchestrator> self(this);
    std::optional<QString> failure;
    // The sign-out handler does not await this task, so a failure is caught and logged here.
    try {
        co_await _cache.clearEverything();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (failure)
        debugPrint(QStringLiteral("[WidgetOrchestrator] Clearing the widget cache failed: ") + *failure);
    else
        debugPrint(QStringLiteral("[WidgetOrchestrator] Reset for sign-out"));
    // Notified even when clearing the boxes failed: memory is already empty and the views must
    // drop the old widgets.
    if (self)
        _notifyListeners();
}

void WidgetOrchestrator::_clearModuleMemory()
{
    // Memory only. With _moduleData empty, the next getAllWidgets() reads the cache again.
    _moduleData.clear();
    _shapeIds.clear();
    _freshModules.clear();
}

void WidgetOrchestrator::clearModuleDataInMemory() { _clearModuleMemory(); }
