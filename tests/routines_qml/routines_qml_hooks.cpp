// What the check-in and plan page suite adds to the shared set-up: the local service started for
// the cases, with a signed-in token of the Mendara demo owner, and "localService" for a case that
// changes the seeds to put them back.
#include "quick_test_setup.h"
#include "support/quick_service_hooks.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class RoutinesQmlService : public QObject {
    Q_OBJECT
public:
    explicit RoutinesQmlService(LocalServiceFixture* service) : _service(service) {}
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
class RoutinesQmlHooks : public apptest::QuickTestHooks {
public:
    explicit RoutinesQmlHooks(TestEnv& env)
    {
        _service = apptest::startServiceSignedIn(env);
        _control = std::make_unique<RoutinesQmlService>(_service.get());
    }

    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("localService"), _control.get());
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<RoutinesQmlService> _control;  // declared after the service: it goes first
};
}  // namespace

APP_QUICK_TEST_HOOKS(RoutinesQmlHooks)

#include "routines_qml_hooks.moc"
