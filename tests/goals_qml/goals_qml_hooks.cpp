// What the goals suite adds to the shared set-up: the local service with its seeded goals and
// strategies, a signed-in owner, and "localService" for the cases that need an answer to fail.
#include "quick_test_setup.h"
#include "support/quick_service_hooks.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class GoalsQmlService : public QObject {
    Q_OBJECT
public:
    explicit GoalsQmlService(LocalServiceFixture* service) : _service(service) {}
    // The next answer of the api role to `method` `path` is `status` with an error body.
    Q_INVOKABLE void failNext(const QString& method, const QString& path, int status)
    {
        _service->script(QStringLiteral("api"), method, path, status, {{"message", "Not now"}});
    }
    // The seeds again; the reseed drops every issued token, so the owner signs in anew.
    Q_INVOKABLE void reset()
    {
        _service->reset();
        apptest::signInAgain(*_service);
    }

private:
    LocalServiceFixture* _service;
};

namespace {
class GoalsQmlHooks : public apptest::QuickTestHooks {
public:
    explicit GoalsQmlHooks(TestEnv& env)
    {
        _service = apptest::startServiceSignedIn(env);
        _control = std::make_unique<GoalsQmlService>(_service.get());
    }

    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("localService"), _control.get());
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<GoalsQmlService> _control;  // declared after the service: it goes first
};
}  // namespace

APP_QUICK_TEST_HOOKS(GoalsQmlHooks)

#include "goals_qml_hooks.moc"
