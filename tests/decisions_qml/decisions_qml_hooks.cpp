// What the decision and note suite adds to the shared set-up: the local service with the demo
// owner signed in, and what the cases may do to it and read of it ("decisionsService"): scripted
// failures, the journal, the toasts, the open dialogs; and a router for the back paths
// ("testRouter").
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "state/app_scope.h"
#include "support/quick_service_control.h"
#include "view_models/team_context_view_model.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {
class DecisionsQmlHooks : public apptest::ServiceControlHooks<apptest::QuickFailureServiceControl> {
public:
    explicit DecisionsQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("decisionsService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(DecisionsQmlHooks)
