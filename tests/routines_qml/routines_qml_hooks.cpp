// What the check-in and plan page suite adds to the shared set-up: the local service started for
// the cases, with a signed-in token of the Mendara demo owner, and "localService" for a case that
// changes the seeds to put them back, scripts a failure, holds an answer or answers a question.
#include "support/quick_service_control.h"
#include "support/signed_in_quick_hooks.h"

namespace {
class RoutinesQmlHooks : public apptest::SignedInQuickHooks<apptest::QuickFailureServiceControl> {
public:
    explicit RoutinesQmlHooks(TestEnv& env) : SignedInQuickHooks(env, QStringLiteral("localService")) {}
};
}  // namespace

APP_QUICK_TEST_HOOKS(RoutinesQmlHooks)
