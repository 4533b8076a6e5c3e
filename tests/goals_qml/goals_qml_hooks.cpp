// What the goals suite adds to the shared set-up: the local service with its seeded goals and
// strategies, a signed-in owner, and "localService" for the cases that need an answer to fail.
#include "support/signed_in_quick_hooks.h"

namespace {
class GoalsQmlHooks : public apptest::SignedInQuickHooks<apptest::QuickReseedControl> {
public:
    explicit GoalsQmlHooks(TestEnv& env) : SignedInQuickHooks(env, QStringLiteral("localService")) {}
};
}  // namespace

APP_QUICK_TEST_HOOKS(GoalsQmlHooks)
