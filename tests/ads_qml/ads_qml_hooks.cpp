// What the ads suite adds to the shared set-up: the local service with the demo owner signed in,
// and what the cases may do to it ("adsService"): the ads test hooks, the journal, the toasts and
// dialogs; and a router whose pushes the cases read ("testRouter").
#include "models/json_reader.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "support/quick_service_control.h"

#include <QQmlContext>
#include <QLocale>
#include <QQmlEngine>

#include <memory>

class AdsQmlService : public apptest::QuickServiceControl {
    Q_OBJECT
public:
    using QuickServiceControl::QuickServiceControl;
    Q_INVOKABLE void reset() { reseedSignedIn(true); }
    // One of the service's "/__test/ads/…" hooks with a JSON body.
    Q_INVOKABLE int hook(const QString& name, const QString& body)
    {
        return _service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/ads/") + name, Json::parse(body.toUtf8()))
            .status;
    }
    // The default locale (what Qt.locale() gives a view made afterwards), and the one before it back.
    Q_INVOKABLE void pinLocale(const QString& name)
    {
        _before = QLocale();
        QLocale::setDefault(QLocale(name));
    }
    Q_INVOKABLE void unpinLocale() { QLocale::setDefault(_before); }

private:
    QLocale _before;
};

namespace {
class AdsQmlHooks : public apptest::ServiceControlHooks<AdsQmlService> {
public:
    explicit AdsQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("adsService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(AdsQmlHooks)

#include "ads_qml_hooks.moc"
