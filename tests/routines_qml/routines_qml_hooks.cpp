// What the check-in and plan page suite adds to the shared set-up: the local service started for
// the cases, with a signed-in token of the Mendara demo owner.
#include "quick_test_setup.h"
#include "support/quick_service_hooks.h"

#include <QDateTime>

#include <memory>

namespace {
class RoutinesQmlHooks : public apptest::QuickTestHooks {
public:
    explicit RoutinesQmlHooks(TestEnv& env) { _service = apptest::startServiceSignedIn(env); }

private:
    std::unique_ptr<LocalServiceFixture> _service;
};
}  // namespace

APP_QUICK_TEST_HOOKS(RoutinesQmlHooks)
