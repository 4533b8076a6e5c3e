// What the decision and note suite adds to the shared set-up: the local service with the demo
// owner signed in, and what the cases may do to it and read of it ("decisionsService"): scripted
// failures, the journal, the toasts, the open dialogs; and a router for the back paths
// ("testRouter").
#include "quick_router_driver.h"
#include "quick_test_setup.h"
#include "services/session_access.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "support/quick_service_hooks.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "view_models/team_context_view_model.h"

#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include <utility>

class DecisionsRecordingFeedback : public UserFeedback {
public:
    void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { toasts.append(title); }
    bool navigate(const QString& location) override
    {
        locations.append(location);
        return true;
    }
    QStringList toasts;
    QStringList locations;
};

class DecisionsQmlService : public QObject {
    Q_OBJECT
public:
    explicit DecisionsQmlService(LocalServiceFixture* service) : _service(service) { UserFeedback::install(&_feedback); }
    ~DecisionsQmlService() override { UserFeedback::install(nullptr); }
    // The next answer to `method` `path` (":param" segments allowed) is `status`, after `delayMs`.
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, int delayMs = 0, int times = 1)
    {
        _service->script(QStringLiteral("api"), method, path, status, {{"status", "error"}, {"message", "Server error"}}, times,
                         delayMs);
    }
    Q_INVOKABLE void reset()
    {
        SessionAccess::clearSessionContext();
        _service->reset();
        apptest::signInAgain(*_service);
    }
    // The journal's requests whose path starts with `prefix`: {method, path, target, query, body}.
    Q_INVOKABLE QVariantList requests(const QString& prefix)
    {
        QVariantList out;
        for (const auto& e : _service->journal()) {
            const QString path = QString::fromStdString(e.value("path", std::string()));
            if (path.startsWith(prefix))
                out.append(QJsonDocument::fromJson(QByteArray::fromStdString(e.dump())).toVariant());
        }
        return out;
    }
    Q_INVOKABLE void clearJournal() { _service->clearJournal(); }
    Q_INVOKABLE QStringList takeToasts()
    {
        QStringList titles = std::exchange(_feedback.toasts, {});
        for (const auto& t : ToastQueue::instance().history())
            titles.append(t.title);
        ToastQueue::instance().clearHistory();
        return titles;
    }
    Q_INVOKABLE QStringList dialogs()
    {
        QStringList titles;
        for (auto* r : DialogService::instance().openRequests())
            titles.append(r->title());
        return titles;
    }
    Q_INVOKABLE void answerDialog(const QVariant& result)
    {
        const auto open = DialogService::instance().openRequests();
        if (!open.isEmpty())
            open.last()->finish(result);
    }

private:
    LocalServiceFixture* _service;
    DecisionsRecordingFeedback _feedback;
};

namespace {
class DecisionsQmlHooks : public apptest::QuickTestHooks {
public:
    explicit DecisionsQmlHooks(TestEnv& /*env*/)
    {
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        _control = std::make_unique<DecisionsQmlService>(_service.get());
        _control->reset();
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("decisionsService"), _control.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testRouter"), &_router);
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<DecisionsQmlService> _control;
    apptest::QuickRouterDriver _router;
};
}  // namespace

APP_QUICK_TEST_HOOKS(DecisionsQmlHooks)

#include "decisions_qml_hooks.moc"
