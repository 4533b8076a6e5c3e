// What the social activity page suite adds to the shared set-up: the local service with the demo
// owner signed in and its session context read (the account list names the user), and what the
// cases may do to the service ("activityService").
#include "quick_test_setup.h"
#include "services/session_access.h"
#include "support/quick_service_hooks.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class ActivityQmlService : public QObject {
    Q_OBJECT
public:
    explicit ActivityQmlService(LocalServiceFixture* service) : _service(service) {}
    // The seeds again; the reseed drops every issued token, so the owner signs in anew.
    Q_INVOKABLE void reset()
    {
        _service->reset();
        apptest::signInAgain(*_service);
        apptest::waitForOrThrow(SessionAccess::fetchSessionContext());
    }
    // The next `times` answers to `method` `path` are `status` with `body`, after `delayMs`.
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, const QVariant& body, int delayMs = 0,
                                int times = 1)
    {
        answerNextOn(QStringLiteral("api"), method, path, status, body, delayMs, times);
    }
    // The same on one host of the service ("api", "sm", ...).
    Q_INVOKABLE void answerNextOn(const QString& role, const QString& method, const QString& path, int status,
                                  const QVariant& body, int delayMs = 0, int times = 1)
    {
        QVariant value = body;
        if (value.userType() == qMetaTypeId<QJSValue>())
            value = value.value<QJSValue>().toVariant();
        const auto json = nlohmann::ordered_json::parse(QJsonDocument::fromVariant(value).toJson().toStdString());
        _service->script(role, method, path, status, json, times, delayMs);
    }
    Q_INVOKABLE void clearScripts() { _service->clearScripts(); }
    // How many requests reached a path that starts with `prefix` since the journal was cleared.
    Q_INVOKABLE int requestCount(const QString& method, const QString& prefix)
    {
        int n = 0;
        for (const auto& e : _service->journal())
            if (QString::fromStdString(e.value("method", std::string())) == method &&
                QString::fromStdString(e.value("path", std::string())).startsWith(prefix))
                ++n;
        return n;
    }
    Q_INVOKABLE void clearJournal() { _service->clearJournal(); }

private:
    LocalServiceFixture* _service;
};

namespace {
class ActivityQmlHooks : public apptest::QuickTestHooks {
public:
    explicit ActivityQmlHooks(TestEnv& env)
    {
        _service = apptest::startServiceSignedIn(env);
        _control = std::make_unique<ActivityQmlService>(_service.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        apptest::waitForOrThrow(SessionAccess::fetchSessionContext());
        engine->rootContext()->setContextProperty(QStringLiteral("activityService"), _control.get());
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<ActivityQmlService> _control;  // declared after the service: it goes first
};
}  // namespace

APP_QUICK_TEST_HOOKS(ActivityQmlHooks)

#include "activity_qml_hooks.moc"
