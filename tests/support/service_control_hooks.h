#pragma once
// The hooks of a Quick suite whose pages run against the local service: the service started for
// the Mendara brand (the suite stops when it does not start), the suite's own `Control` made on
// it, and that control and a router driver put in QML under the suite's name and "testRouter".
// A suite's hooks derive from this and reset the control (and sign in) in their constructor.
#include "local_service_fixture.h"
#include "quick_router_driver.h"
#include "quick_test_setup.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <memory>

namespace apptest {

template <class Control>
class ServiceControlHooks : public QuickTestHooks {
public:
    explicit ServiceControlHooks(QString controlName) : _controlName(std::move(controlName))
    {
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        _control = std::make_unique<Control>(_service.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(_controlName, _control.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testRouter"), &_router);
    }

protected:
    Control& control() { return *_control; }

private:
    QString _controlName;
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<Control> _control;
    QuickRouterDriver _router;
};

}  // namespace apptest
