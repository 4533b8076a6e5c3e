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
