#pragma once
// The hooks of a Quick suite whose cases run against the local service as the signed-in demo
// owner: the service started with the owner's token in the suite's store (the suite stops when it
// does not start), the suite's `Control` made on it (from the service, or the service and the
// suite's TestEnv) and put in QML under the suite's name. With `readSession`, every test file's
// engine first reads the session context, for the pages that name the user. A suite with more to
// put in QML overrides qmlEngineAvailable() and calls this one first.
#include "quick_service_hooks.h"
#include "quick_test_setup.h"
#include "services/session_access.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QString>
#include <memory>
#include <type_traits>

namespace apptest {

// What a suite's cases do to the service when they only put the seeds back or make an answer fail.
class QuickReseedControl : public QObject {
    Q_OBJECT
public:
    explicit QuickReseedControl(LocalServiceFixture* service) : _service(service) {}
    // The next answer of the api role to `method` `path` is `status` with an error body.
    Q_INVOKABLE void failNext(const QString& method, const QString& path, int status)
    {
        _service->script(QStringLiteral("api"), method, path, status, {{"message", "Not now"}});
    }
    // The seeds again; the reseed drops every issued token, so the owner signs in anew.
    Q_INVOKABLE void reset()
    {
        _service->reset();
        signInAgain(*_service);
    }

private:
    LocalServiceFixture* _service;
};

template <class Control>
class SignedInQuickHooks : public QuickTestHooks {
public:
    SignedInQuickHooks(TestEnv& env, QString controlName, bool readSession = false)
        : _controlName(std::move(controlName)), _readSession(readSession)
    {
        _service = startServiceSignedIn(env);
        if constexpr (std::is_constructible_v<Control, LocalServiceFixture*, TestEnv&>)
            _control = std::make_unique<Control>(_service.get(), env);
        else
            _control = std::make_unique<Control>(_service.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        if (_readSession)
            waitForOrThrow(SessionAccess::fetchSessionContext());
        engine->rootContext()->setContextProperty(_controlName, _control.get());
    }

protected:
    Control& control() { return *_control; }
    LocalServiceFixture& service() { return *_service; }

private:
    QString _controlName;
    bool _readSession;
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<Control> _control;  // declared after the service: it goes first
};

}  // namespace apptest
