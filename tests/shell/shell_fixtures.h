#pragma once
// A local service with a signed-in demo account, shared by the shell's service tests.
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "services/auth_service.h"
#include "services/service_locator.h"
#include "test_env.h"
#include "wait_for.h"

#include <QtTest/QtTest>
#include <memory>

namespace shellfix {

// Signs the demo owner (or another seeded account) in through the real sign-in call.
inline bool signIn(const QString& email = QStringLiteral("demo@mendara.example"),
                   const QString& password = QStringLiteral("Nerio-Demo-2026"))
{
    auto user = apptest::waitForOrThrow(ServiceLocator::instance().authService().signInWithEmail(email, password));
    return user.has_value();
}

// Before a case: a fresh home, the seed again and the app's sign-in forgotten, then the demo
// owner signed in afresh; false when the sign-in failed.
inline bool signInAfresh(LocalServiceFixture& service, std::unique_ptr<TestEnv>& env)
{
    env = std::make_unique<TestEnv>();
    service.reset();
    ServiceLocator::instance().authService().resetForTesting();
    return signIn();
}

// The requests of the journal to one path (and method, when given).
inline QList<ordered_json> requestsTo(LocalServiceFixture& service, const std::string& path, const std::string& method = {})
{
    QList<ordered_json> out;
    for (const auto& e : service.journal())
        if (e.value("path", "") == path && (method.empty() || e.value("method", "") == method))
            out << e;
    return out;
}

}  // namespace shellfix
