#pragma once
// The process-wide producer of home widgets. It owns the registered widget providers, the data of
// every dashboard module in memory, the widget cache, the dashboard event stream client, the
// dismissed widgets and the views' update listeners. A request for widgets is answered at once
// from memory or cache while a background fetch over the event stream brings fresh module data
// and tells the listeners when it arrives. A change of the operated subject restarts that cycle
// and a team switch or sign-out resets it; a generation counter drops what arrives for an older
// one.
#include "models/widget_provider.h"
#include "services/dashboard_sse_client.h"
#include "services/widget_cache_service.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct GetAllWidgetsOptions {
    bool forceRefresh = false;
    bool fullRefresh = false;  // the same effect as forceRefresh
    bool skipBackgroundFetch = false;
};

class WidgetOrchestrator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app's module start-up")
    // One flag under two names: the home pages read it as either.
    Q_PROPERTY(bool isFetching READ isFetching NOTIFY isFetchingChanged)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY isFetchingChanged)
    Q_PROPERTY(int dismissedCount READ dismissedCount NOTIFY updated)
public:
    explicit WidgetOrchestrator(QObject* parent = nullptr);
    ~WidgetOrchestrator() override;

    QCoro::Task<void> initialize();
    bool isInitialized() const { return _initialized; }

    // Ignores a provider whose module id is already held; keeps providers sorted by priority,
    // highest first (equal priorities keep their registration order).
    void registerProvider(std::unique_ptr<WidgetProvider> provider);
    int providerCount() const { return int(_providers.size()); }
    const std::vector<std::unique_ptr<WidgetProvider>>& providers() const { return _providers; }
    QStringList registeredProviderModuleIds() const;

    QCoro::Task<QList<HomeWidget>> getAllWidgets(GetAllWidgetsOptions options = {});
    // The module's data held in memory, or nullptr. Valid until the module data next changes;
    // providers read it at once and keep no copy.
    const ordered_json* getModuleData(const QString& moduleId) const;
    std::optional<QString> getShapeIdForModule(const QString& moduleId) const;
    int dismissedCount() const { return int(_dismissed.size()); }
    bool isFetching() const { return _isFetching; }
    bool isStreaming() const { return _isFetching; }
    // Why the latest background fetch failed; none while one runs, after one that ended well, and
    // after a team switch or sign-out.
    const std::optional<QString>& lastFetchFailure() const { return _lastFetchFailure; }

    // Listeners are told, once per frame however many changes came before it, after the frame has
    // been drawn. A key is added once; removing it stops the calls.
    void addUpdateListener(const void* key, std::function<void()> listener);
    void removeUpdateListener(const void* key);
    int listenerCount() const { return int(_listeners.size()); }

    QCoro::Task<void> dismissWidget(QString widgetId);
    QCoro::Task<void> handleWidgetTap(QString widgetId);
    QCoro::Task<void> refreshModule(QString moduleId);
    QCoro::Task<void> setScope(std::optional<QString> subjectId);
    QCoro::Task<void> resetForTeamSwitch();
    // Sign-out: everything of the previous account, on disk too (cached modules and dismissals).
    QCoro::Task<void> resetForSignOut();
    void clearModuleDataInMemory();

    std::optional<QString> currentSubject() const { return _subject; }
    int generation() const { return _generation; }
    QSet<QString> freshModules() const { return _freshModules; }
    WidgetCacheService& cache() { return _cache; }
    DashboardSseClient& streamClient() { return _client; }

    // Runs `callback` once after the next frame has been drawn (and asks for that frame). The
    // start-up wiring points it at the root window; without one it runs on the next loop turn.
    static inline std::function<void(QObject* context, std::function<void()> callback)> afterNextFrame;

signals:
    void isFetchingChanged();
    // After the listeners of a notification were called.
    void updated();

private:
    struct Listener {
        const void* key;
        std::function<void()> callback;
        // Tells this registration apart from a later one under the same key.
        quint64 serial = 0;
    };
    // Whether the registration `serial` still stands.
    bool _listening(quint64 serial) const;
    QCoro::Task<QList<HomeWidget>> _collectWidgetsFromProviders();
    QCoro::Task<void> _fetchInBackground(bool full);
    // A pending action was decided (a reply sent, a capture kept): every module whose data names
    // it (a row leading to it, an item of its queue) is read again from the service, kept and
    // shown, so no tile goes on offering what was done. Without an id, everything is fetched anew.
    QCoro::Task<void> _followPendingAction(QString id);
    static bool _mentions(const ordered_json& data, const QString& id);
    void _notifyListeners();
    void _setFetching(bool fetching);
    void _clearModuleMemory();
    // What a team switch and a sign-out both drop in memory: the fetch under way (its answer is
    // stale), the modules, the subject and the dismissed widgets.
    void _forgetSession();
    WidgetProvider* _findProviderForWidget(const QString& widgetId) const;

    std::vector<std::unique_ptr<WidgetProvider>> _providers;
    DashboardSseClient _client;
    WidgetCacheService _cache;
    bool _initialized = false;
    bool _isFetching = false;
    std::optional<QString> _lastFetchFailure;
    int _generation = 0;
    std::optional<QString> _subject;
    QMap<QString, ordered_json> _moduleData;
    QHash<QString, QString> _shapeIds;
    QHash<QString, QString> _dismissed;
    QList<Listener> _listeners;
    quint64 _nextListenerSerial = 0;
    bool _notificationPending = false;
    QSet<QString> _freshModules;
};
