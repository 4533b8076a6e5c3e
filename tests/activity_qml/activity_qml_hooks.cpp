// What the social activity page suite adds to the shared set-up: the local service with the demo
// owner signed in and its session context read (the account list names the user), what the
// cases may do to the service ("activityService"), and recorders of the links handed to the
// platform ("linkOpener") and of the insights opened ("insightsOpened").
#include "pages/activity/social_post_list_view_model.h"
#include "quick_test_setup.h"
#include "services/external_link_opener.h"
#include "services/user_feedback.h"
#include "services/session_access.h"
#include "support/quick_service_control.h"
#include "support/signed_in_quick_hooks.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class ActivityQmlService : public apptest::QuickJsonServiceControl {
    Q_OBJECT
public:
    using QuickJsonServiceControl::QuickJsonServiceControl;
    // The same as answerNext on one host of the service ("api", "sm", ...).
    Q_INVOKABLE void answerNextOn(const QString& role, const QString& method, const QString& path, int status,
                                  const QVariant& body, int times = 1)
    {
        answerNextWithJson(role, method, path, status, body, times);
    }
    // The next answer of `path` on one host is `status` with `body`, held until releaseAnswers().
    Q_INVOKABLE void holdAnswerOn(const QString& role, const QString& method, const QString& path, int status,
                                  const QVariant& body)
    {
        apptest::holdScripted(*_service, role, method, path, status, jsonOf(body));
    }
};

// Records what would have gone to the platform's applications, to the insights sheet and to the
// toast queue (the notices' titles).
class ActivityRecorders : public QObject, public ExternalLinkOpener, public UserFeedback {
    Q_OBJECT
    Q_PROPERTY(QStringList links READ links NOTIFY changed)
    Q_PROPERTY(QStringList toasts READ toasts NOTIFY changed)
    Q_PROPERTY(QVariantList insights READ insights NOTIFY changed)
public:
    ActivityRecorders()
    {
        ExternalLinkOpener::install(this);
        UserFeedback::install(this);
        PostInsightsEntry::install([this](const PostInsightsRequest& r) {
            _insights << QVariantMap{{QStringLiteral("platform"), r.platform},
                                     {QStringLiteral("accountId"), r.accountId.value_or(QString())},
                                     {QStringLiteral("postId"), r.postId},
                                     {QStringLiteral("likeCount"), r.likeCount},
                                     {QStringLiteral("hasMetrics"), r.metrics.has_value()}};
            emit changed();
        });
    }
    ~ActivityRecorders() override
    {
        ExternalLinkOpener::install(nullptr);
        UserFeedback::install(nullptr);
        PostInsightsEntry::install({});
    }
    bool open(const QUrl& url) override
    {
        _links << url.toString();
        emit changed();
        return true;
    }
    void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override
    {
        _toasts << title;
        emit changed();
    }
    bool navigate(const QString&) override { return false; }
    QStringList links() const { return _links; }
    QStringList toasts() const { return _toasts; }
    QVariantList insights() const { return _insights; }
    Q_INVOKABLE void clear()
    {
        _links.clear();
        _insights.clear();
        _toasts.clear();
        emit changed();
    }
signals:
    void changed();

private:
    QStringList _links, _toasts;
    QVariantList _insights;
};

namespace {
class ActivityQmlHooks : public apptest::SignedInQuickHooks<ActivityQmlService> {
public:
    explicit ActivityQmlHooks(TestEnv& env) : SignedInQuickHooks(env, QStringLiteral("activityService"), true) {}
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        SignedInQuickHooks::qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("linkOpener"), &_recorders);
        engine->rootContext()->setContextProperty(QStringLiteral("insightsOpened"), &_recorders);
    }

private:
    ActivityRecorders _recorders;
};
}  // namespace

APP_QUICK_TEST_HOOKS(ActivityQmlHooks)

#include "activity_qml_hooks.moc"
