// What the memory and documents suite adds to the shared set-up: the local service with the demo
// owner signed in, and what the cases may do to it and read of it ("memoryService"): scripted
// failures, the journal, the toasts, the open dialogs; and a router for the back paths
// ("testRouter").
#include "quick_router_driver.h"
#include "quick_test_setup.h"
#include "state/app_scope.h"
#include "support/quick_service_control.h"
#include "view_models/team_context_view_model.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {
class MemoryQmlHooks : public apptest::QuickTestHooks {
public:
    explicit MemoryQmlHooks(TestEnv& /*env*/)
    {
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        _control = std::make_unique<apptest::QuickFailureServiceControl>(_service.get());
        _control->reset();
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("memoryService"), _control.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testRouter"), &_router);
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<apptest::QuickFailureServiceControl> _control;
    apptest::QuickRouterDriver _router;
};
}  // namespace

APP_QUICK_TEST_HOOKS(MemoryQmlHooks)
