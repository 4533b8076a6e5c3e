// What the connections suite adds to the shared set-up: the local service with the demo owner
// signed in, the system browser played by a fake that consents on the service's page, the pages
// those pages open recorded instead of pushed, and what the cases may do ("connectionService").
#include "act_for_team.h"
#include "config/brand_config.h"
#include "fake_connection_browser.h"
#include "pages/settings/connection_routes.h"
#include "quick_router_driver.h"
#include "quick_test_setup.h"
#include "services/session_access.h"
#include "support/signed_in_quick_hooks.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "view_models/team_context_view_model.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include <utility>

class ConnectionQmlService : public QObject, public UserFeedback {
    Q_OBJECT
    Q_PROPERTY(QVariantList openedRoutes READ openedRoutes NOTIFY openedRoutesChanged)
    Q_PROPERTY(int wizardCloses MEMBER _wizardCloses NOTIFY openedRoutesChanged)
public:
    explicit ConnectionQmlService(LocalServiceFixture* service) : _service(service), _browser(service)
    {
        UserFeedback::install(this);
        ConnectionRoutes::install([this](QString location, QString name, QVariantMap args) -> QCoro::Task<QVariant> {
            _routes << QVariantMap{{"location", location}, {"name", name}, {"arguments", args}};
            emit openedRoutesChanged();
            co_return QVariant();
        });
        ConnectionRoutes::installCloser([this] {
            ++_wizardCloses;
            emit openedRoutesChanged();
        });
    }
    ~ConnectionQmlService() override
    {
        UserFeedback::install(nullptr);
        ConnectionRoutes::install({});
        ConnectionRoutes::installCloser({});
    }
    QVariantList openedRoutes() const { return _routes; }

    // `userId` signs in and acts for `leaderId`'s team with the flags its membership holds; true
    // when the session holds that membership. `reset` goes back to the owner's own account.
    Q_INVOKABLE bool actForTeam(const QString& userId, const QString& leaderId)
    {
        return apptest::actForTeam(*_service, userId, leaderId);
    }
    // `userId` signs in on the own account, as the sign-in leaves a member of several teams.
    Q_INVOKABLE void signInAs(const QString& userId)
    {
        apptest::signInAgain(*_service, userId);
        apptest::waitForOrThrow(SessionAccess::fetchSessionContext());
    }
    Q_INVOKABLE void reset()
    {
        apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
        _service->reset();
        apptest::signInAgain(*_service);
        _routes.clear();
        _wizardCloses = 0;
        _browser.decision = QStringLiteral("allow");
        _browser.opened.clear();
        _toasts.clear();
        _lastActions.clear();
        emit openedRoutesChanged();
    }
    // "allow", "decline", "bare" or "none" (the window stays open).
    Q_INVOKABLE void setBrowserDecision(const QString& decision) { _browser.decision = decision; }
    Q_INVOKABLE int browserOpens() const { return int(_browser.opened.size()); }
    Q_INVOKABLE void answerNextOn(const QString& role, const QString& method, const QString& path, int status,
                                  const QVariant& body, int times = 1)
    {
        QVariant value = body;
        if (value.userType() == qMetaTypeId<QJSValue>())
            value = value.value<QJSValue>().toVariant();
        const auto json = nlohmann::ordered_json::parse(QJsonDocument::fromVariant(value).toJson().toStdString());
        _service->script(role, method, path, status, json, times);
    }
    // The brand the app runs as, for a case that reads the texts naming it (no requests meanwhile:
    // the signed-in token is the demo brand's).
    Q_INVOKABLE void runAsBrand(const QString& brand)
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(brand);
    }
    Q_INVOKABLE void clearScripts() { _service->clearScripts(); }
    // The next answer to `method` `path` on the `role` host (the API's by default) waits until
    // releaseAnswers(): the service's own, or `status` with `body` when a status is given.
    // heldAnswers(): how many requests wait on one.
    Q_INVOKABLE void holdAnswer(const QString& method, const QString& path, int status = 0, const QVariant& body = {},
                                const QString& role = QStringLiteral("api"))
    {
        nlohmann::ordered_json entry{
            {"role", role.toStdString()}, {"method", method.toStdString()}, {"path", path.toStdString()}, {"held", true}};
        if (status == 0) {
            entry["passThrough"] = true;
        } else {
            QVariant value = body;
            if (value.userType() == qMetaTypeId<QJSValue>())
                value = value.value<QJSValue>().toVariant();
            entry["status"] = status;
            entry["body"] = nlohmann::ordered_json::parse(QJsonDocument::fromVariant(value).toJson().toStdString());
        }
        _service->script(entry);
    }
    Q_INVOKABLE int heldAnswers() const { return _service->heldCount(); }
    Q_INVOKABLE int releaseAnswers() { return _service->releaseHeld(); }
    // The bodies of the requests of `method` to `path`, as JSON text, oldest first.
    Q_INVOKABLE QStringList bodiesOf(const QString& method, const QString& path)
    {
        QStringList out;
        for (const auto& e : _service->journal())
            if (QString::fromStdString(e.value("method", std::string())) == method &&
                QString::fromStdString(e.value("path", std::string())) == path)
                out << QString::fromStdString(e["body"].dump());
        return out;
    }
    Q_INVOKABLE void clearJournal() { _service->clearJournal(); }
    // The toasts shown so far, each as "title" or "title / message".
    Q_INVOKABLE QStringList toasts() const { return _toasts; }
    // The latest toast's actions' labels; pressAction(label) presses one, as its button does.
    Q_INVOKABLE QStringList lastToastActions() const
    {
        QStringList labels;
        for (const auto& a : _lastActions)
            labels << a.label;
        return labels;
    }
    Q_INVOKABLE bool pressAction(const QString& label)
    {
        const QList<ToastAction> actions = std::exchange(_lastActions, {});
        for (const auto& a : actions)
            if (a.label == label && a.onPressed) {
                a.onPressed();
                return true;
            }
        return false;
    }
    void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction> actions) override
    {
        _toasts << title + (message.isEmpty() ? QString() : QStringLiteral(" / ") + message);
        _lastActions = std::move(actions);
    }
    bool navigate(const QString&) override { return false; }

signals:
    void openedRoutesChanged();

private:
    LocalServiceFixture* _service;
    FakeConnectionBrowser _browser;
    QVariantList _routes;
    int _wizardCloses = 0;
    QStringList _toasts;
    QList<ToastAction> _lastActions;
};

namespace {
class ConnectionQmlHooks : public apptest::SignedInQuickHooks<ConnectionQmlService> {
public:
    explicit ConnectionQmlHooks(TestEnv& env) : SignedInQuickHooks(env, QStringLiteral("connectionService"), true) {}
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        SignedInQuickHooks::qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testRouter"), &_router);
    }

private:
    apptest::QuickRouterDriver _router;  // the account settings pages leave through it
};
}  // namespace

APP_QUICK_TEST_HOOKS(ConnectionQmlHooks)

#include "settings_qml_hooks.moc"
