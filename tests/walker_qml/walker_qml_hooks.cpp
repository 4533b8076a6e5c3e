// What the walker suite adds to the shared set-up: the local service with the demo owner signed
// in, and what the cases may do to it and read of it ("walkerService"): the owner's walk, scripted
// failures, the journal, the app started again with the owner's session kept; and a router for
// the walker's moves ("testRouter").
#include "core/app_router.h"
#include "fake_connection_browser.h"
#include "held_connections.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/oauth_connection_service.h"
#include "services/session_access.h"
#include "services/sign_in_status.h"
#include "services/vertical_onboarding_service.h"
#include "state/app_scope.h"
#include "support/quick_service_control.h"
#include "core/post_auth_navigation.h"
#include "core/role_based_navigation.h"
#include "wait_for.h"

#include <QJSValue>
#include <QJsonDocument>

#include <memory>

namespace {
class WalkerServiceControl : public apptest::QuickFailureServiceControl {
    Q_OBJECT
public:
    using QuickFailureServiceControl::QuickFailureServiceControl;
    // A new walk of these substeps for the owner, `completed` of them done already.
    Q_INVOKABLE void setWalk(const QVariant& substeps, int completed = 0) { setOwnerWalk(substeps, completed); }
    // A new walk from the seed's walks (for instance "cards"), `completed` of its substeps done.
    Q_INVOKABLE void setSeedWalk(const QString& walk, int completed = 0)
    {
        changeOwnerWalk({{"walk", walk.toStdString()}});
        moveWalkTo(completed);
    }
    // The owner's walk moved to `completed` substeps done (the page's skip, in effect).
    Q_INVOKABLE void moveWalkTo(int completed)
    {
        if (completed > 0)
            changeOwnerWalk({{"completed", completed}});
    }
    // The next browser sign-ins come back with this query on the callback (for instance
    // "status=error&message=Access denied"); an empty query gives the system browser back.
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
    // The next browser sign-ins wait, the browser out, until releaseConnectionsWith() answers them
    // with its query on the callback.
    Q_INVOKABLE void holdConnections() { _heldConnections.hold(); }
    Q_INVOKABLE void releaseConnectionsWith(const QString& query) { _heldConnections.releaseWith(query); }
    // The browser connections go through the system browser's window, to a browser that answers
    // the consent page with `decision` ("allow", "decline", "none": the user leaves it open).
    Q_INVOKABLE void browseConnectionsWith(const QString& decision)
    {
        OAuthConnectionService::webAuthenticate = nullptr;
        if (!_browser)
            _browser = std::make_unique<FakeConnectionBrowser>(_service);
        _browser->decision = decision;
    }
    // How many times the browser was opened on a consent page since browsing began.
    Q_INVOKABLE int browserOpened() const { return _browser ? int(_browser->opened.size()) : 0; }
    Q_INVOKABLE void stopBrowsing() { _browser.reset(); }
    Q_INVOKABLE void failNextCommit() { changeOwnerWalk({{"failNextCommit", true}}); }

    // The owner's own workspace not onboarded yet, as for an owner part-way through the walk.
    Q_INVOKABLE void setNotOnboarded()
    {
        _service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/steps"),
                          nlohmann::ordered_json{{"brand", "mendara"}, {"userId", "usr-mendara-owner"}, {"notOnboarded", true}});
    }
    // The persona the persona pick keeps on the device (`roleId`; empty: none picked), as a
    // restart finds it.
    Q_INVOKABLE void pickPersonaOnDevice(const QString& roleId)
    {
        VerticalOnboardingService device;
        VerticalOnboardingState picked;
        if (!roleId.isEmpty())
            picked.selections.insert(QStringLiteral("role"), roleId);
        apptest::waitForOrThrow(roleId.isEmpty() ? device.resetState() : device.saveState(picked));
    }
    // The app started again with the owner's session kept: the session context as the start has
    // it, the start's own preparation, then a router of the app's (its real home and guards)
    // resolving its first route, the app's router until stopApp().
    Q_INVOKABLE void restartApp(double windowWidth)
    {
        stopApp();
        apptest::waitForOrThrow(SessionAccess::fetchSessionContext(1));
        apptest::waitForOrThrow(PostAuthNavigation::prepareSignedInStart());
        _wasSignedIn = SignInStatus::instance().isAuthenticated();
        SignInStatus::instance().setAuthenticated(true);
        AppRouter::setHomeRouteProvider({});
        AppRouter::setPermissionCheck({});
        _router.reset(AppRouter::createRouter(nullptr, windowWidth));
        AppScope::instance().setRouter(_router.get());
    }
    Q_INVOKABLE void stopApp()
    {
        RoleBasedNavigation::setWalkUnderWay(false);
        if (!_router)
            return;
        AppScope::instance().setRouter(nullptr);
        _router.reset();
        SignInStatus::instance().setAuthenticated(_wasSignedIn);
    }

private:
    HeldConnections _heldConnections;
    std::unique_ptr<FakeConnectionBrowser> _browser;
    std::unique_ptr<AppRouter> _router;
    bool _wasSignedIn = false;
};

class WalkerQmlHooks : public apptest::ServiceControlHooks<WalkerServiceControl> {
public:
    explicit WalkerQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("walkerService"))
    {
        control().reset();
        // The app's root is up, so the client's own toasts show as they do in the app: a case
        // sees every message a failure brings.
        DioClient::appContext = &control();
        // The owner's profile, for the progress strip's greeting.
        apptest::waitForOrThrow(AuthService::instance().tryAutoLogin());
    }
    ~WalkerQmlHooks() override { DioClient::appContext = nullptr; }
};
}  // namespace

APP_QUICK_TEST_HOOKS(WalkerQmlHooks)
#include "walker_qml_hooks.moc"
