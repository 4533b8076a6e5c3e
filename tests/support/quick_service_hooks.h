#pragma once
// What the Quick suites that run against the local service share: the service started for the
// Mendara brand before the first case with a user signed in, and that sign-in again after a
// reseed (which drops every issued token) or to switch users.
#include "local_service_fixture.h"
#include "services/secure_store.h"
#include "test_env.h"
#include "wait_for.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <memory>

namespace apptest {

inline QString tokenExpiryInAnHour() { return QString::number(AppClock::msecsSinceEpoch() + 3600000); }

// A valid token of `userId` of the Mendara brand in a fresh throwaway home's secure store, as a
// signed-in start finds it.
inline void holdToken(TestEnv& env, LocalServiceFixture& service, const QString& userId = QStringLiteral("usr-mendara-owner"))
{
    env.secureStore->values.insert(QStringLiteral("access_token"), service.issueToken(userId, QStringLiteral("mendara")));
    env.secureStore->values.insert(QStringLiteral("token_expires_at"), tokenExpiryInAnHour());
}

// Before a case: the seeds again (which drops every issued token) and a fresh throwaway home
// holding a valid token of `userId`.
inline void reseedSignedIn(LocalServiceFixture& service, std::unique_ptr<TestEnv>& env,
                           const QString& userId = QStringLiteral("usr-mendara-owner"))
{
    service.reset();
    env = std::make_unique<TestEnv>();
    holdToken(*env, service, userId);
}

// The local service of a Quick suite, with `userId` signed in through the suite's secure store;
// the suite stops when the service does not start.
inline std::unique_ptr<LocalServiceFixture> startServiceSignedIn(TestEnv& env,
                                                                 const QString& userId = QStringLiteral("usr-mendara-owner"))
{
    auto service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
    if (!service->isRunning())
        qFatal("local service: %s", qPrintable(service->errorString()));
    holdToken(env, *service, userId);
    return service;
}

// Signs `userId` in again through the app's secure store.
inline void signInAgain(LocalServiceFixture& service, const QString& userId = QStringLiteral("usr-mendara-owner"))
{
    auto& store = SecureStore::instance();
    waitForOrThrow(store.write(QStringLiteral("access_token"), service.issueToken(userId, QStringLiteral("mendara"))));
    waitForOrThrow(store.write(QStringLiteral("token_expires_at"), tokenExpiryInAnHour()));
}

}  // namespace apptest
