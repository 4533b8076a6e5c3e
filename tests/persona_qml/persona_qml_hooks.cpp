// What the persona suite adds to the shared set-up: the local service with the demo owner signed
// in, and what the cases may do to it and read of it ("personaService"): scripted failures and
// slow answers, the walk's connected sources, the journal, the toasts, the device's stored
// onboarding state and a fresh app scope; and a router for the pages' ways out ("testRouter").
#include "services/dio_client.h"
#include "services/user_feedback.h"
#include "theme/elegant_toast.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "support/quick_service_control.h"
#include "vertical_state_control.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {
class PersonaServiceControl : public apptest::VerticalStateServiceControl {
    Q_OBJECT
public:
    using VerticalStateServiceControl::VerticalStateServiceControl;

    // The next answer to `method` `path` is `status` with `body`.
    Q_INVOKABLE void answerNextWith(const QString& method, const QString& path, int status, const QVariant& body)
    {
        answerNextWithJson(QStringLiteral("api"), method, path, status, body, 1);
    }
    // The owner's walk reads these connected sources ([{connector, label}]) from its next poll on.
    Q_INVOKABLE void setIngestion(const QVariant& sources) { changeOwnerWalk({{"ingestion", jsonOf(sources)}}); }
    // A new walk of these substeps ([{moduleId, substepId, kind, title}]) for the owner, the first
    // `completed` of them done.
    Q_INVOKABLE void setWalk(const QVariant& substeps, int completed = 0) { setOwnerWalk(substeps, completed); }
    // With `on`, the pages' toasts go to the app's toast queue, so a ToastHost shows them where
    // they stand in the window (takeToasts() still reads them); off, they are only recorded.
    Q_INVOKABLE void showToasts(bool on) { UserFeedback::install(on ? static_cast<UserFeedback*>(&_shown) : &_feedback); }

private:
    struct ShownFeedback : UserFeedback {
        void toast(const QString& title, const QString& message, ToastVariant variant, int durationMs,
                   QList<ToastAction> actions) override
        {
            ToastQueue::instance().show(title, message, variant, durationMs, std::move(actions));
        }
        bool navigate(const QString&) override { return false; }
    } _shown;
};

class PersonaQmlHooks : public apptest::ServiceControlHooks<PersonaServiceControl> {
public:
    explicit PersonaQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("personaService"))
    {
        control().reset();
        // The app's root is up, so the client's own toasts show as they do in the app: a case
        // sees every message a failure brings.
        DioClient::appContext = &control();
    }
    ~PersonaQmlHooks() override { DioClient::appContext = nullptr; }
};
}  // namespace

APP_QUICK_TEST_HOOKS(PersonaQmlHooks)
#include "persona_qml_hooks.moc"
