// What the templates suite adds to the shared set-up: the local service with the demo owner
// signed in, and what the cases may do to it, to the sync clock and to the toasts and dialogs
// ("templatesService").
#include "pages/messaging_templates/whatsapp_templates_view_model.h"
#include "quick_test_setup.h"
#include "services/user_feedback.h"
#include "support/quick_service_hooks.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include <utility>

class RecordingTemplateFeedback : public UserFeedback {
public:
    void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { toasts.append(title); }
    bool navigate(const QString&) override { return true; }
    QStringList toasts;
};

class TemplatesQmlService : public QObject {
    Q_OBJECT
public:
    explicit TemplatesQmlService(LocalServiceFixture* service) : _service(service)
    {
        UserFeedback::install(&_feedback);
        WhatsAppTemplatesViewModel::setClockForTesting([this] { return _now; });
    }
    ~TemplatesQmlService() override
    {
        WhatsAppTemplatesViewModel::setClockForTesting({});
        UserFeedback::install(nullptr);
    }
    // The sync clock, in milliseconds; `forgetSync` as if no page had synced in this process.
    Q_INVOKABLE void advanceClock(int ms) { _now += ms; }
    Q_INVOKABLE void forgetSync() { WhatsAppTemplatesViewModel::forgetLastSyncForTesting(); }
    Q_INVOKABLE void syncedJustNow() { WhatsAppTemplatesViewModel::setLastSyncForTesting(_now); }
    Q_INVOKABLE void holdSyncMessage(QObject* viewModel, int ms)
    {
        if (auto* vm = qobject_cast<WhatsAppTemplatesViewModel*>(viewModel))
            vm->setMessageHoldForTesting(ms);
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
    Q_INVOKABLE void clearScripts() { _service->clearScripts(); }
    // What a paste brings.
    Q_INVOKABLE void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    Q_INVOKABLE void reset()
    {
        _service->reset();
        apptest::signInAgain(*_service);
    }
    // The journal's requests whose path starts with `prefix`: {method, path, query, body}.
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
    RecordingTemplateFeedback _feedback;
    qint64 _now = 10'000'000;
};

namespace {
class TemplatesQmlHooks : public apptest::QuickTestHooks {
public:
    explicit TemplatesQmlHooks(TestEnv& /*env*/)
    {
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        _control = std::make_unique<TemplatesQmlService>(_service.get());
        _control->reset();
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("templatesService"), _control.get());
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<TemplatesQmlService> _control;
};
}  // namespace

APP_QUICK_TEST_HOOKS(TemplatesQmlHooks)

#include "messaging_templates_qml_hooks.moc"
