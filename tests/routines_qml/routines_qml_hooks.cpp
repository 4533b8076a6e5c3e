// What the check-in and plan page suite adds to the shared set-up: the local service started for
// the cases, with a signed-in token of the Mendara demo owner.
#include "quick_test_setup.h"
#include "support/local_service_fixture.h"

#include <QDateTime>

#include <memory>

namespace {
class RoutinesQmlHooks : public apptest::QuickTestHooks {
public:
    explicit RoutinesQmlHooks(TestEnv& env)
    {
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        env.secureStore->values.insert(QStringLiteral("access_token"), _service->issueToken("usr-mendara-owner", "mendara"));
        env.secureStore->values.insert(QStringLiteral("token_expires_at"),
                                       QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000));
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
};
}  // namespace

APP_QUICK_TEST_HOOKS(RoutinesQmlHooks)
