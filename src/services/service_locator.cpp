/*
 * Hands out long-lived services as references to objects owned elsewhere. Authentication and
 * connectivity are looked up on first use and their addresses kept. The orchestrator has to be
 * registered from outside first: until then widgetOrchestrator throws, while
 * widgetOrchestratorAsync polls for it.
 */
#include "services/service_locator.h"

#include "services/auth_service.h"
#include "services/connectivity_service.h"
#include "utils/debug_print.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QTimer>

ServiceLocator& ServiceLocator::instance()
{
    static ServiceLocator locator;
    return locator;
}

AuthService& ServiceLocator::authService()
{
    if (!_auth)
        _auth = &AuthService::instance();
    return *_auth;
}

ConnectivityService& ServiceLocator::connectivityService()
{
    if (!_connectivity)
        _connectivity = &ConnectivityService::instance();
    return *_connectivity;
}

WidgetOrchestrator& ServiceLocator::widgetOrchestrator()
{
    if (!_orchestrator)
        throw WidgetOrchestratorNotInitialized();
    return *_orchestrator;
}

void ServiceLocator::registerWidgetOrchestrator(WidgetOrchestrator* orchestrator)
{
    // The first registration holds: a second orchestrator does not replace it until the first is
    // unregistered. The failed mark is cleared in both cases.
    if (!_orchestrator)
        _orchestrator = orchestrator;
    _orchestratorFailed = false;
}

void ServiceLocator::unregisterWidgetOrchestrator(WidgetOrchestrator* orchestrator)
{
    if (_orchestrator == orchestrator)
        _orchestrator = nullptr;
}

QCoro::Task<WidgetOrchestrator*> ServiceLocator::widgetOrchestratorAsync(int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!_orchestrator) {
        // Tested after the pointer, so a registered orchestrator is returned even with a timeout
        // of 0. With 120, the checks near 0, 50 and 100 ms go on waiting and the one near 150 ms
        // gives up.
        if (_orchestratorFailed || elapsed.elapsed() >= timeoutMs)
            co_return nullptr;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(50);
        co_await timer;
    }
    WidgetOrchestrator* found = _orchestrator;
    co_return found;
}

void ServiceLocator::resetForTeamSwitch() { debugPrint(QStringLiteral("[ServiceLocator] Reset for team switch")); }
