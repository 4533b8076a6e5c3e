// What the templates suite adds to the shared set-up: the local service with the demo owner
// signed in, and what the cases may do to it, to the sync clock and to the toasts and dialogs
// ("templatesService").
#include "pages/messaging_templates/whatsapp_templates_view_model.h"
#include "quick_router_driver.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "support/quick_service_control.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class TemplatesQmlService : public apptest::QuickServiceControl {
    Q_OBJECT
public:
    explicit TemplatesQmlService(LocalServiceFixture* service) : QuickServiceControl(service)
    {
        WhatsAppTemplatesViewModel::setClockForTesting([this] { return _now; });
    }
    ~TemplatesQmlService() override { WhatsAppTemplatesViewModel::setClockForTesting({}); }
    // The sync clock, in milliseconds; `forgetSync` as if no page had synced in this process.
    Q_INVOKABLE void advanceClock(int ms) { _now += ms; }
    Q_INVOKABLE void forgetSync() { WhatsAppTemplatesViewModel::forgetLastSyncForTesting(); }
    Q_INVOKABLE void syncedJustNow() { WhatsAppTemplatesViewModel::setLastSyncForTesting(_now); }
    Q_INVOKABLE void holdSyncMessage(QObject* viewModel, int ms)
    {
        if (auto* vm = qobject_cast<WhatsAppTemplatesViewModel*>(viewModel))
            vm->setMessageHoldForTesting(ms);
    }
    // The sync's message goes now, as when its hold ends.
    Q_INVOKABLE void endSyncMessage(QObject* viewModel)
    {
        if (auto* vm = qobject_cast<WhatsAppTemplatesViewModel*>(viewModel))
            vm->endMessageHoldForTesting();
    }
    // What the next sync does: templates moved to a status, and templates brought in.
    // (`moves` and `imported` as JSON texts.)
    Q_INVOKABLE void planSync(const QString& moves, const QString& imported)
    {
        _service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/messaging/templates/sync-plan"),
                          {{"brand", "mendara"},
                           {"owner", "usr-mendara-owner"},
                           {"moves", ordered_json::parse(moves.toStdString(), nullptr, false)},
                           {"imported", ordered_json::parse(imported.toStdString(), nullptr, false)}});
    }
    // The next answer to `method` `path` is `status` with `body` (a JSON text; an error body when
    // empty).
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, const QString& body = {})
    {
        const ordered_json json = !body.isEmpty() ? ordered_json::parse(body.toStdString(), nullptr, false)
                                                  : ordered_json{{"status", "error"}, {"message", "Server error"}};
        _service->script(QStringLiteral("api"), method, path, status, json);
    }
    // What a paste brings.
    Q_INVOKABLE void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    Q_INVOKABLE void reset() { reseedSignedIn(false); }

private:
    qint64 _now = 10'000'000;
};

namespace {
class TemplatesQmlHooks : public apptest::ServiceControlHooks<TemplatesQmlService> {
public:
    explicit TemplatesQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("templatesService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(TemplatesQmlHooks)

#include "messaging_templates_qml_hooks.moc"
