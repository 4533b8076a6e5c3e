// What the connect pages' suite adds to the shared set-up: the local service with the demo owner
// signed in, a browser that answers the consent page as the user would ("connectService": the
// walk, the owner's LinkedIn pages, scripted answers, failures, the journal) and a router for the
// pages' moves ("testRouter").
#include "fake_connection_browser.h"
#include "held_connections.h"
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
nlohmann::ordered_json toJson(const QVariant& value)
{
    QVariant v = value;
    if (v.userType() == qMetaTypeId<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    return nlohmann::ordered_json::parse(QJsonDocument::fromVariant(v).toJson().toStdString());
}

class ConnectServiceControl : public apptest::QuickFailureServiceControl {
    Q_OBJECT
public:
    explicit ConnectServiceControl(LocalServiceFixture* service)
        : QuickFailureServiceControl(service), _browser(std::make_unique<FakeConnectionBrowser>(service))
    {}
    // A new walk of these substeps for the owner.
    Q_INVOKABLE void setWalk(const QVariant& substeps) { walkHook(nlohmann::ordered_json{{"substeps", toJson(substeps)}}); }
    // The default walk's step of `moduleId` alone, as the seed has it.
    Q_INVOKABLE void setSeedStep(const QString& moduleId)
    {
        nlohmann::ordered_json steps = nlohmann::ordered_json::array();
        for (const auto& w : _service->records(QStringLiteral("onboarding_walks")))
            if (w.value("id", "") == "default")
                for (const auto& step : w["substeps"])
                    if (QString::fromStdString(step.value("moduleId", "")) == moduleId)
                        steps.push_back(step);
        walkHook(nlohmann::ordered_json{{"substeps", steps}});
    }
    Q_INVOKABLE void failNextCommit() { walkHook(nlohmann::ordered_json{{"failNextCommit", true}}); }
    // The next answer to `method` `path` of the API role is `status` with `body`.
    Q_INVOKABLE void answerNextWith(const QString& method, const QString& path, int status, const QVariant& body)
    {
        answerNextWithJson(QStringLiteral("api"), method, path, status, body, 1);
    }
    // The consent page's answer: "allow", "decline" or "none" (the window stays open).
    Q_INVOKABLE void browserAnswers(const QString& decision) { _browser->decision = decision; }
    // The next browser sign-ins wait, the browser out, until releaseConnectionsWith() answers them
    // with its query on the callback.
    Q_INVOKABLE void holdConnections() { _heldConnections.hold(); }
    Q_INVOKABLE void releaseConnectionsWith(const QString& query) { _heldConnections.releaseWith(query); }
    // How many times the app opened the browser on a consent page.
    Q_INVOKABLE int browserOpened() const { return int(_browser->opened.size()); }
    // A connection finished in the browser outside the page (as after a return to the app).
    Q_INVOKABLE void connectElsewhere(const QString& provider)
    {
        _service->insertRecord(QStringLiteral("connected_accounts"),
                               nlohmann::ordered_json{{"provider", provider.toStdString()},
                                                      {"providerAccountId", provider.toStdString() + "-elsewhere"}},
                               QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
    }
    Q_INVOKABLE void resetAll()
    {
        reset();
        _browser->decision = QStringLiteral("allow");
        _browser->opened.clear();
        OAuthConnectionService::webAuthenticate = nullptr;
    }

private:
    void walkHook(nlohmann::ordered_json body)
    {
        body["brand"] = "mendara";
        body["userId"] = "usr-mendara-owner";
        _service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/walk"), body);
    }
    HeldConnections _heldConnections;
    std::unique_ptr<FakeConnectionBrowser> _browser;
};

class ConnectQmlHooks : public apptest::ServiceControlHooks<ConnectServiceControl> {
public:
    explicit ConnectQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("connectService"))
    {
        control().resetAll();
        apptest::waitForOrThrow(AuthService::instance().tryAutoLogin());
    }
};
}  // namespace

APP_QUICK_TEST_HOOKS(ConnectQmlHooks)
#include "connect_qml_hooks.moc"
