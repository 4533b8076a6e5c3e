// What the step-based onboarding's suite adds to the shared set-up: the local service with the
// demo owner signed in, and what the cases may do to it ("stepsService"): the owner's onboarding
// steps (the service's test hook), scripted answers with a body, how the browser answers a
// connection; and a router for the pages' moves ("testRouter").
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/auth_service.h"
#include "services/oauth_connection_service.h"
#include "support/quick_service_control.h"
#include "wait_for.h"

#include <QJSValue>
#include <QJsonDocument>

#include <memory>

namespace {
nlohmann::ordered_json fromQml(const QVariant& given)
{
    QVariant value = given;
    if (value.userType() == qMetaTypeId<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    return nlohmann::ordered_json::parse(QJsonDocument::fromVariant(value).toJson().toStdString());
}

class StepsServiceControl : public apptest::QuickFailureServiceControl {
    Q_OBJECT
public:
    using QuickFailureServiceControl::QuickFailureServiceControl;
    // The owner's onboarding steps: {"fresh", "readsToComplete", "failStep", "legacy", "badQr", "finished"}.
    Q_INVOKABLE void setSteps(const QVariant& settings)
    {
        auto body = fromQml(settings);
        body["brand"] = "mendara";
        body["userId"] = "usr-mendara-owner";
        _service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/steps"), body);
    }
    // The next `times` answers to `method` `path` are `status` with `body`.
    Q_INVOKABLE void answerJson(const QString& method, const QString& path, int status, const QVariant& body, int times = 1)
    {
        answerNextWithJson(QStringLiteral("api"), method, path, status, body, times);
    }
    // The next browser connections come back with this query ("status=success&provider=linkedin");
    // empty: the system browser again.
    Q_INVOKABLE void answerConnectionsWith(const QString& query)
    {
        if (query.isEmpty()) {
            OAuthConnectionService::webAuthenticate = nullptr;
            return;
        }
        OAuthConnectionService::webAuthenticate = [query](QUrl, QString scheme) -> QCoro::Task<QUrl> {
            co_return QUrl(scheme + QStringLiteral("://oauth/connect?") + query);
        };
    }
};

class StepsQmlHooks : public apptest::ServiceControlHooks<StepsServiceControl> {
public:
    explicit StepsQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("stepsService"))
    {
        control().reset();
        apptest::waitForOrThrow(AuthService::instance().tryAutoLogin());
    }
};
}  // namespace

APP_QUICK_TEST_HOOKS(StepsQmlHooks)
#include "steps_qml_hooks.moc"
