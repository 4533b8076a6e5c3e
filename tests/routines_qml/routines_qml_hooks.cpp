// What the check-in and plan page suite adds to the shared set-up: the local service started for
// the cases, with a signed-in token of the Mendara demo owner, and "localService" for a case that
// changes the seeds to put them back.
#include "support/signed_in_quick_hooks.h"

namespace {
class RoutinesQmlHooks : public apptest::SignedInQuickHooks<apptest::QuickReseedControl> {
public:
    explicit RoutinesQmlHooks(TestEnv& env) : SignedInQuickHooks(env, QStringLiteral("localService")) {}
};
}  // namespace

APP_QUICK_TEST_HOOKS(RoutinesQmlHooks)
