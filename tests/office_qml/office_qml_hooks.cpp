// What the office suite adds to the shared set-up: the local service with the demo owner signed
// in, what the cases may do to it ("officeService": the shared control's held answers and team
// moves, and the suite's own scripts and sign-ins), a router for the cases that leave a page
// ("testRouter"), and the pages' toasts in the toast queue, as the app shows them, for the cases
// that put a toast host in the window.
#include "quick_router_driver.h"
#include "quick_service_control.h"
#include "quick_test_setup.h"
#include "services/secure_store.h"
#include "services/user_feedback.h"
#include "support/signed_in_quick_hooks.h"
#include "theme/elegant_toast.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {
// The calendar's seed mixes UTC instants with local times on one busy day, and its cases count
// what falls on that day: they hold in zones near UTC, so this suite states its zone as it states
// its day. Set before the application reads the zone; the local service inherits it.
[[maybe_unused]] const bool g_zoneStated = [] {
    qputenv("TZ", "UTC");
    return true;
}();
}  // namespace

class OfficeQmlService : public apptest::QuickServiceControl, public UserFeedback {
    Q_OBJECT
public:
    OfficeQmlService(LocalServiceFixture* service, TestEnv& env) : QuickServiceControl(service, Feedback::Untouched), _env(env)
    {
        UserFeedback::install(this);
    }
    ~OfficeQmlService() override { UserFeedback::install(nullptr); }
    void toast(const QString& title, const QString& message, ToastVariant variant, int durationMs,
               QList<ToastAction> actions) override
    {
        ToastQueue::instance().show(title, message, variant, durationMs, std::move(actions));
    }
    // No navigator here: the cases that leave a page drive "testRouter".
    bool navigate(const QString&) override { return false; }
    // takeToasts() words a toast as its title, then " / " and its message when it has one.
    QString toastText(const QString& title, const QString& message) const override
    {
        return message.isEmpty() ? title : title + QStringLiteral(" / ") + message;
    }
    // The next answer to `method` `path` (":param" segments allowed) fails with a server error.
    Q_INVOKABLE void failNext(const QString& method, const QString& path, int times = 1)
    {
        _service->script(QStringLiteral("api"), method, path, 500, {{"status", "error"}, {"message", "Server error"}}, times);
    }
    // The next answer to `method` `path` is `body` with status 200.
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, const QVariantMap& body)
    {
        const QByteArray json = QJsonDocument::fromVariant(body).toJson(QJsonDocument::Compact);
        _service->script(QStringLiteral("api"), method, path, 200, nlohmann::ordered_json::parse(json.toStdString()));
    }
    // Later requests carry a token of this seeded user of the brand.
    Q_INVOKABLE void signInAs(const QString& userId)
    {
        _env.secureStore->values.insert(QStringLiteral("access_token"), _service->issueToken(userId, QStringLiteral("mendara")));
        SecureStore::clearCache();  // the process store caches what it read: the next read sees this token
    }
    Q_INVOKABLE void reset() { _service->reset(); }

private:
    TestEnv& _env;
};

namespace {
class OfficeQmlHooks : public apptest::SignedInQuickHooks<OfficeQmlService> {
public:
    explicit OfficeQmlHooks(TestEnv& env) : SignedInQuickHooks(env, QStringLiteral("officeService")) {}
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        SignedInQuickHooks::qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testRouter"), &_router);
    }

private:
    apptest::QuickRouterDriver _router;
};
}  // namespace

APP_QUICK_TEST_HOOKS(OfficeQmlHooks)

#include "office_qml_hooks.moc"
