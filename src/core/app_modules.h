#pragma once
#include <QCoro/QCoroTask>

class WidgetOrchestrator;

// Creates the widget orchestrator and registers the dashboard widget providers, once per process,
// after the first frame.
class AppModules {
public:
    static QCoro::Task<void> initialize();
    static bool isInitialized() { return _initialized; }
    // The demo names used by the floor-pulse modules.
    static constexpr const char* demoRestaurantName = "Saffron Table";
    static constexpr const char* demoMallName = "Riverside Mall";

private:
    static QCoro::Task<void> _registerProviders(WidgetOrchestrator& orchestrator);
    static inline bool _initialized = false;
};
