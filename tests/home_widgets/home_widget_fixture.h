#pragma once
// What the home widget suites share: the local service signed in as a demo owner, a throwaway home
// and box store, and waiting on tasks that may fail.
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "services/box_store.h"
#include "services/dio_client.h"
#include "settle_requests.h"
#include "test_env.h"
#include "wait_for.h"
#include "utils/app_clock.h"

#include <QTest>
#include <memory>

namespace homewidgets {

template <typename T>
T wait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}
inline void wait(QCoro::Task<void>&& task) { apptest::waitForOrThrow(std::move(task)); }

struct SignedInService {
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;

    // Once per suite.
    bool start()
    {
        service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        return service->isRunning();
    }
    // Before every test: a fresh home, the seed, and the owner's token.
    void reset(const QString& userId = QStringLiteral("usr-mendara-owner"))
    {
        apptest::settleRequests();
        env = std::make_unique<TestEnv>();
        BoxStore::setRootForTesting(env->path() + QStringLiteral("/Documents"));
        service->reset();
        service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/dashboard/stream"),
                         nlohmann::ordered_json{{"holdOpenMs", 0}});
        signInAs(userId);
    }
    void signInAs(const QString& userId, const QString& brand = QStringLiteral("mendara"))
    {
        // Through the process store, as a sign-in stores them: a token read before is replaced.
        env->put(QStringLiteral("access_token"), service->issueToken(userId, brand));
        env->put(QStringLiteral("token_expires_at"), QString::number(AppClock::msecsSinceEpoch() + 3600000));
    }
    // The journal's requests to a path.
    QList<nlohmann::ordered_json> requests(const QString& path)
    {
        QList<nlohmann::ordered_json> out;
        for (const auto& e : service->journal())
            if (Json::qstr(e["path"]) == path)
                out << e;
        return out;
    }
    void changeModule(const QString& module, const nlohmann::ordered_json& data,
                      const QString& owner = QStringLiteral("usr-mendara-owner"))
    {
        const auto reply = service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/__test/dashboard/modules/") + module,
            nlohmann::ordered_json{{"_brand", "mendara"}, {"_owner", Json::sstr(owner)}, {"data", data}});
        QVERIFY2(reply.status == 200 || reply.status == 201, reply.body.constData());
    }
    void stop()
    {
        BoxStore::setRootForTesting(QString());
        env.reset();
        service.reset();
    }
};

}  // namespace homewidgets
