#pragma once
// Set-up shared by the suites that talk to the local service: a fresh home signed in as the
// seeded owner.
#include "local_service_fixture.h"
#include "services/artifact_panel/document_edit_session.h"
#include "test_env.h"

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
    env->secureStore->values.insert(QStringLiteral("token_expires_at"),
                                    QString::number(QDateTime::currentMSecsSinceEpoch() + 3600000));
    return token;
}

// Sessions give their leases back after they are gone: let those requests land before the next
// case resets the service, or a late release would meet the next case's session and journal.
inline bool leasesGivenBack()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QTest::qWaitFor([] { return DocumentEditSession::releasesInFlight() == 0; }, 5000);
}
}  // namespace paneltest
