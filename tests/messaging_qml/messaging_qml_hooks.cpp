// What the direct-message page suite adds to the shared set-up: the local service with the demo
// owner signed in and its session context read (the account list names the user), and what the
// cases may do to the service ("messagingService": its toasts read with their message, a
// refusal held back until released, and the assistant's answer scripted), and a router to leave a
// page by ("testRouter").
#include "quick_test_setup.h"
#include "services/session_access.h"
#include "support/quick_router_driver.h"
#include "support/quick_service_control.h"
#include "support/quick_service_hooks.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class MessagingQmlService : public apptest::QuickJsonServiceControl {
    Q_OBJECT
public:
    // The page's toasts are recorded for takeToasts().
    explicit MessagingQmlService(LocalServiceFixture* service) : QuickJsonServiceControl(service, Feedback::Record) {}
    // A toast reads "title / message" (its title alone when it has none).
    QString toastText(const QString& title, const QString& message) const override
    {
        return message.isEmpty() ? title : title + QStringLiteral(" / ") + message;
    }
    // The assistant's next answer to `method` `path` is `status` with `body`.
    Q_INVOKABLE void answerAssistantNext(const QString& method, const QString& path, int status, const QVariant& body)
    {
        answerNextWithJson(QStringLiteral("ai"), method, path, status, body, 1);
    }
};

namespace {
class MessagingQmlHooks : public apptest::QuickTestHooks {
public:
    explicit MessagingQmlHooks(TestEnv& env)
    {
        _service = apptest::startServiceSignedIn(env);
        _control = std::make_unique<MessagingQmlService>(_service.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        apptest::waitForOrThrow(SessionAccess::fetchSessionContext());
        engine->rootContext()->setContextProperty(QStringLiteral("messagingService"), _control.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testRouter"), &_router);
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<MessagingQmlService> _control;  // declared after the service: it goes first
    apptest::QuickRouterDriver _router;
};
}  // namespace

APP_QUICK_TEST_HOOKS(MessagingQmlHooks)

#include "messaging_qml_hooks.moc"
