// What the audits suite adds to the shared set-up: the local service with the demo owner signed
// in, and what the cases may do to it and read of it ("auditsService"): scripted answers, the
// journal, the toasts shown, an audit moved on, the links opened outside; the signed-in user the
// pages read (effective user, role) and the day they think it is; and a router ("testRouter").
#include "recording_link_opener.h"
#include "models/json_variant.h"
#include "pages/audit/audit_page_view_model.h"
#include "pages/mentions/mentions_dossier_page_view_model.h"
#include "quick_router_driver.h"
#include "quick_test_setup.h"
#include "services/external_link_opener.h"
#include "support/quick_service_control.h"

#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class AuditsQmlService : public apptest::QuickServiceControl {
    Q_OBJECT
public:
    explicit AuditsQmlService(LocalServiceFixture* service, apptest::RecordingLinkOpener* opener)
        : QuickServiceControl(service), _opener(opener)
    {}
    // The next answer to `method` `path` is `status` with `body` (JSON text).
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, const QString& body)
    {
        _service->script(QStringLiteral("api"), method, path, status, Json::parse(body.toUtf8()));
    }
    // The next answer to `method` `path` is `status` with `body` (JSON text), held until
    // releaseAnswers().
    Q_INVOKABLE void holdAnswerOf(const QString& method, const QString& path, int status, const QString& body)
    {
        apptest::holdScripted(*_service, QStringLiteral("api"), method, path, status, Json::parse(body.toUtf8()));
    }
    Q_INVOKABLE void reset()
    {
        reseedSignedIn(true);
        _opener->links.clear();
    }
    // Moves an audit on (COMPLETED fills its analysis).
    Q_INVOKABLE void advanceAudit(const QString& id, const QString& status)
    {
        _service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/audit/advance"),
                          {{"reportId", Json::sstr(id)}, {"status", Json::sstr(status)}});
    }
    Q_INVOKABLE QStringList openedLinks() const { return _opener->links; }
    // The signed-in user as the audit page reads it, and the local day and time it thinks it is.
    Q_INVOKABLE void arrangeAuditPage(QObject* viewModel, const QString& userId, const QString& localNow)
    {
        auto* vm = qobject_cast<AuditPageViewModel*>(viewModel);
        if (!vm)
            return;
        const QDateTime now = QDateTime::fromString(localNow, Qt::ISODate);
        vm->setDependencies(
            {[userId] { return userId.isEmpty() ? std::nullopt : std::optional<QString>(userId); }, [now] { return now; }});
    }
    // The signed-in user's role as the dossier form reads it.
    Q_INVOKABLE void arrangeRole(QObject* viewModel, const QString& role)
    {
        if (auto* vm = qobject_cast<MentionsDossierPageViewModel*>(viewModel))
            vm->setDependencies({[role] { return role.isEmpty() ? std::nullopt : std::optional<QString>(role); }});
        _service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/dossier/role"),
                          {{"brand", "mendara"}, {"userId", "usr-mendara-owner"}, {"role", Json::sstr(role)}});
    }
    QString toastText(const QString& title, const QString& message) const override
    {
        return message.isEmpty() ? title : title + QStringLiteral(" / ") + message;
    }

private:
    apptest::RecordingLinkOpener* _opener;
};

namespace {
class AuditsQmlHooks : public apptest::QuickTestHooks {
public:
    explicit AuditsQmlHooks(TestEnv& /*env*/)
    {
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        ExternalLinkOpener::install(&_opener);
        _control = std::make_unique<AuditsQmlService>(_service.get(), &_opener);
        _control->reset();
    }
    ~AuditsQmlHooks() override { ExternalLinkOpener::install(nullptr); }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("auditsService"), _control.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testRouter"), &_router);
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    apptest::RecordingLinkOpener _opener;
    std::unique_ptr<AuditsQmlService> _control;
    apptest::QuickRouterDriver _router;
};
}  // namespace

APP_QUICK_TEST_HOOKS(AuditsQmlHooks)

#include "audits_qml_hooks.moc"
