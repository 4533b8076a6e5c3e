// What the welcome suite adds to the shared set-up: the local service with the demo owner signed
// in, the browser faked (its answer to the consent page chosen by the case), and what the cases
// may do to the service and read of it ("welcomeService"); a router for the pages' ways out
// ("testRouter").
#include "fake_connection_browser.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/browser_connection_window.h"
#include "services/oauth_connection_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "services/user_service.h"
#include "support/quick_service_control.h"
#include "wait_for.h"

#include <memory>

namespace {
class WelcomeServiceControl : public apptest::QuickFailureServiceControl {
    Q_OBJECT
public:
    WelcomeServiceControl(LocalServiceFixture* service) : QuickFailureServiceControl(service), _browser(service) {}

    // The seeds again, the owner signed in, no cached profile, the browser allowing.
    Q_INVOKABLE void resetAll()
    {
        reset();
        UserService::clearUserCaches();
        _browser.decision = QStringLiteral("allow");
        _browser.opened.clear();
    }
    // What the faked browser answers the consent page: "allow", "decline" or "none" (it stays open).
    Q_INVOKABLE void setBrowserDecision(const QString& decision) { _browser.decision = decision; }
    Q_INVOKABLE int browserOpened() const { return int(_browser.opened.size()); }
    // The user gives up on the browser window that waits.
    Q_INVOKABLE void cancelBrowser() { BrowserConnectionWindow::instance().cancel(); }
    Q_INVOKABLE bool browserWaiting() const { return BrowserConnectionWindow::instance().isPending(); }
    // The owner's connection of `provider` ends (as in another window).
    Q_INVOKABLE void disconnect(const QString& provider)
    {
        apptest::waitForOrThrow(OAuthConnectionService::disconnectProvider(provider));
    }
    // The next answer to an auth-host `method` `path` is `status` with the service's error body.
    Q_INVOKABLE void failAuthNext(const QString& method, const QString& path, int status)
    {
        _service->script(QStringLiteral("auth"), method, path, status, nlohmann::ordered_json{{"message", "down"}});
    }
    // An earlier visit stored this introduction (the introduction step keeps it in the profile).
    Q_INVOKABLE void setIntroduction(const QString& text)
    {
        OnboardingWalkerApi api;
        apptest::waitForOrThrow(api.markIntroComplete(nlohmann::ordered_json{{"introduction", text.toStdString()}}));
        UserService::clearUserCaches();
    }

private:
    FakeConnectionBrowser _browser;
};

class WelcomeQmlHooks : public apptest::ServiceControlHooks<WelcomeServiceControl> {
public:
    explicit WelcomeQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("welcomeService")) { control().resetAll(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(WelcomeQmlHooks)
#include "welcome_qml_hooks.moc"
