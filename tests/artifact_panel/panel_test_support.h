#pragma once
// Set-up shared by the suites that talk to the local service: a fresh home signed in as the
// seeded owner.
#include "local_service_fixture.h"
#include "services/artifact_panel/document_edit_session.h"
#include "test_env.h"
#include "utils/app_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <memory>

namespace paneltest {
// A fresh service state and a home whose stored token is the owner's; returns that token.
inline QString freshOwnerSession(LocalServiceFixture& service, std::unique_ptr<TestEnv>& env)
{
    service.reset();
    env = std::make_unique<TestEnv>();
    const QString token = service.issueToken("usr-mendara-owner", "mendara");
    env->secureStore->values.insert(QStringLiteral("access_token"), token);
    env->secureStore->values.insert(QStringLiteral("token_expires_at"), QString::number(AppClock::msecsSinceEpoch() + 3600000));
    return token;
}

// Sessions give their leases back after they are gone, and an acquire can still be on its way
// when its session closes: let those requests land before the next case resets the service, or
// a late one would meet the next case's session and journal (an acquire carrying the old token
// answers 401 and signs the new session out).
inline bool leasesGivenBack()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QTest::qWaitFor([] { return DocumentEditSession::leaseRequestsInFlight() == 0; }, 5000);
}
}  // namespace paneltest
