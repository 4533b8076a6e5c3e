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
        service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!service->isRunning() && why)
            *why = service->errorString();
        return service->isRunning();
    }
    // initTestCase: the service started, or the suite failed (or, with `NoService::Skips`,
    // skipped) with the service's own error when it did not start.
    enum class NoService { Fails, Skips };
    void startForSuite(NoService without = NoService::Fails)
    {
        QString why;
        if (start(&why))
            return;
        if (without == NoService::Skips)
            QSKIP(qPrintable(why));
        QFAIL(qPrintable(why));
    }
    // init: a new environment holding a valid token of the demo owner.
    void signIn()
    {
        apptest::settleRequests();
        env = std::make_unique<TestEnv>();
        apptest::holdToken(*env, *service);
        ToastQueue::instance().clearHistory();
    }
    // init: the seeds again and a fresh environment signed in as the demo owner.
    void signInAfresh()
    {
        service->reset();
        signIn();
    }
    // init of a case whose requests name the user: the seeds again, a fresh environment signed in
    // and the session context read; false when it could not be read.
    bool signInAfreshWithSession()
    {
        signInAfresh();
        return apptest::waitForOrThrow(AuthService::instance().fetchSessionContext()).has_value();
    }
    // init of a case that reads what it sent: signed in afresh with the session read and the
    // journal emptied; true without a service (initTestCase has failed the suite already).
    bool signInAfreshWithEmptyJournal()
    {
        if (!service)
            return true;
        if (!signInAfreshWithSession())
            return false;
        service->clearJournal();
        return true;
    }
    // The requests to exactly `path` (any method) since the journal was cleared, oldest first.
    QList<nlohmann::ordered_json> requestsTo(const QString& path) const
    {
        QList<nlohmann::ordered_json> out;
        for (const auto& e : service->journal())
            if (Json::string(e, "path") == path)
                out << e;
        return out;
    }
    // The bodies of the `method` requests to exactly `path` since the journal was cleared, oldest first.
    QList<nlohmann::ordered_json> bodiesSent(const QString& method, const QString& path) const
    {
        QList<nlohmann::ordered_json> out;
        for (const auto& e : requestsTo(path))
            if (Json::string(e, "method") == method)
                out << e["body"];
        return out;
    }
    // The value of `key` in a journaled request's query; empty when it was not sent.
    static QString queryOf(const nlohmann::ordered_json& request, const char* key)
    {
        const auto* q = Json::field(request, "query");
        return q ? Json::string(*q, key) : QString();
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
