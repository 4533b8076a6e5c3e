#pragma once
// The set-up the composer's service-backed tests share: the Mendara brand, the local service on
// free ports, and before each case a fresh test environment signed in as the demo owner with an
// empty toast history.
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "models/json_reader.h"
#include "quick_service_hooks.h"
#include "services/auth_service.h"
#include "settle_requests.h"
#include "test_env.h"
#include "theme/elegant_toast.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QStringList>
#include <QTest>
#include <memory>

struct SignedInService {
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;

    // initTestCase: false (with the service's own error in `why`) when the service did not start.
    bool start(QString* why)
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
        service = std::make_unique<LocalServiceFixture>();
        if (!service->isRunning() && why)
            *why = service->errorString();
        return service->isRunning();
    }
    // init: a new environment holding a valid token of the demo owner.
    void signIn()
    {
        apptest::settleRequests();
        env = std::make_unique<TestEnv>();
        apptest::holdToken(*env, *service);
        ToastQueue::instance().clearHistory();
    }
    // init of a case whose requests name the user: the seeds again, a fresh environment signed in
    // and the session context read; false when it could not be read.
    bool signInAfreshWithSession()
    {
        service->reset();
        signIn();
        return apptest::waitForOrThrow(AuthService::instance().fetchSessionContext()).has_value();
    }
    QString ownerToken() const { return service->issueToken("usr-mendara-owner", "mendara"); }
    // A request the test sends itself to the API as `userId` of Mendara, a JSON body sent as it is.
    LocalServiceFixture::Reply apiRequestAs(const QString& userId, const QByteArray& method, const QString& target,
                                            const QByteArray& body = {}) const
    {
        QList<QPair<QByteArray, QByteArray>> headers{
            {"Authorization", "Bearer " + service->issueToken(userId, "mendara").toUtf8()}, {"X-Brand", "mendara"}};
        if (!body.isEmpty())
            headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        return service->rawRequest(MicroserviceHost::api, method, target, body, headers);
    }
    // A change the app never makes, sent as `userId`: answered `status` with a message in words,
    // the brand's `collection` left as it was. The caller checks QTest::currentTestFailed().
    void expectRefused(const QString& collection, const QString& userId, const QByteArray& method, const QString& target,
                       const QByteArray& body, int status) const
    {
        const auto before = service->records(collection, QStringLiteral("mendara"));
        const auto reply = apiRequestAs(userId, method, target, body);
        QCOMPARE(reply.status, status);
        QVERIFY(reply.json.is_object() && !Json::string(reply.json, "message").isEmpty());
        QVERIFY(service->records(collection, QStringLiteral("mendara")) == before);
    }
    void stop()
    {
        env.reset();
        service.reset();
    }

    // Toasts shown so far, each as "title" or "title / message".
    static QStringList toastTitles()
    {
        QStringList out;
        for (const auto& t : ToastQueue::instance().history())
            out << t.title + (t.message.isEmpty() ? QString() : QStringLiteral(" / ") + t.message);
        return out;
    }
};
