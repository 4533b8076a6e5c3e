#pragma once
#include <QCoro/QCoroTask>
#include <stdexcept>

class AuthService;
class NotificationService;
class WidgetOrchestrator;
class ConnectivityService;

class WidgetOrchestratorNotInitialized : public std::runtime_error {
public:
    WidgetOrchestratorNotInitialized()
        : std::runtime_error("WidgetOrchestrator not initialized. Call AppModules.initialize() first.")
    {}
};

// The process-wide holder of the long-lived services.
class ServiceLocator {
public:
    static ServiceLocator& instance();

    AuthService& authService();
    NotificationService& notificationService();
    ConnectivityService& connectivityService();
    bool hasNotificationService() const { return _notification != nullptr; }

    // The registered orchestrator; throws WidgetOrchestratorNotInitialized while none is.
    WidgetOrchestrator& widgetOrchestrator();
    bool hasWidgetOrchestrator() const { return _orchestrator != nullptr; }
    // Waits (checking every 50 ms) until an orchestrator is registered, for at most `timeoutMs`;
    // gives nullptr when none was registered in time, and at once once the module start is known
    // to have failed (nothing will be registered: a page's refresh then says so straight away).
    QCoro::Task<WidgetOrchestrator*> widgetOrchestratorAsync(int timeoutMs = 30000);
    void registerWidgetOrchestrator(WidgetOrchestrator* orchestrator);
    // The module start failed: no orchestrator is coming. Registering one clears it.
    void markWidgetOrchestratorFailed() { _orchestratorFailed = true; }
    // Forgets `orchestrator` if it is the registered one (it is being destroyed).
    void unregisterWidgetOrchestrator(WidgetOrchestrator* orchestrator);

    void resetForTeamSwitch();

private:
    ServiceLocator() = default;
    AuthService* _auth = nullptr;
    NotificationService* _notification = nullptr;
    WidgetOrchestrator* _orchestrator = nullptr;
    bool _orchestratorFailed = false;
    ConnectivityService* _connectivity = nullptr;
};
