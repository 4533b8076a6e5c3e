// What the supporter suite adds to the shared set-up: the local service with the demo owner
// signed in, a share sheet and clipboard the cases decide ("supportersService"), and what the
// cases may do to the service, the clock and the toasts.
#include "support/act_for_team.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "quick_service_control.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/dio_client.h"
#include "services/platform_share.h"
#include "services/session_access.h"
#include "services/user_feedback.h"
#include "support/quick_service_hooks.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "utils/app_clock.h"

#include <QFile>
#include <QJSValue>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include <utility>

class RecordingFeedback : public UserFeedback {
public:
    void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
    {
        toasts.append(title);
        messages.append(message);
    }
    bool navigate(const QString& location) override
    {
        locations.append(location);
        return true;
    }
    QStringList toasts;
    QStringList messages;  // each toast's message, in step with `toasts`
    QStringList locations;
};

class SupportersQmlService : public QObject {
    Q_OBJECT
public:
    explicit SupportersQmlService(LocalServiceFixture* service) : _service(service)
    {
        UserFeedback::install(&_feedback);
        PlatformShare::installClipboard([this](const QString& text) { _copied.append(text); });
        PlatformShare::installSharer([this](QStringList files, QString, QString, QString) -> QCoro::Task<PlatformShare::Result> {
            _sharedFiles.append(files);
            const auto result = _shareResult;
            co_return result;
        });
    }
    ~SupportersQmlService() override
    {
        DioClient::appContext = nullptr;
        UserFeedback::install(nullptr);
        PlatformShare::installClipboard({});
        PlatformShare::installSharer({});
    }
    // "success", "dismissed" or "unavailable": what the share sheet answers next.
    Q_INVOKABLE void shareAnswers(const QString& result)
    {
        _shareResult = result == QLatin1String("success")     ? PlatformShare::Result::success
                       : result == QLatin1String("dismissed") ? PlatformShare::Result::dismissed
                                                              : PlatformShare::Result::unavailable;
    }
    Q_INVOKABLE QStringList sharedFiles() const { return _sharedFiles; }
    Q_INVOKABLE bool fileExists(const QString& path) const { return QFile::exists(path); }
    Q_INVOKABLE void removeFile(const QString& path) { QFile::remove(path); }
    Q_INVOKABLE QStringList takeCopied() { return std::exchange(_copied, {}); }
    // The next answer to `method` `path` is `status` with `body`.
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, const QString& body = {})
    {
        _service->script(QStringLiteral("api"), method, path, status, replyOf(body));
    }
    // The same answer, held until releaseAnswers().
    Q_INVOKABLE void holdAnswerWith(const QString& method, const QString& path, int status, const QString& body)
    {
        apptest::holdScripted(*_service, QStringLiteral("api"), method, path, status, replyOf(body));
    }
    Q_INVOKABLE void clearScripts() { _service->clearScripts(); }
    // The next answer to `method` `path` is the service's own, kept back until releaseAnswers(): a
    // case that acts while a request is out holds it instead of racing a delay.
    Q_INVOKABLE void holdAnswer(const QString& method, const QString& path)
    {
        _service->script(nlohmann::ordered_json{{"role", "api"},
                                                {"method", method.toStdString()},
                                                {"path", path.toStdString()},
                                                {"passThrough", true},
                                                {"held", true}});
    }
    Q_INVOKABLE int heldAnswers() { return _service->heldCount(); }
    Q_INVOKABLE int releaseAnswers() { return _service->releaseHeld(); }
    Q_INVOKABLE void signInAs(const QString& userId)
    {
        SessionAccess::clearSessionContext();
        apptest::signInAgain(*_service, userId);
    }
    // A member of the owner's team whom the service grants only `granted` signs in and acts for
    // it; the app believes the member holds `believed` when given (a list), else `granted`. Once
    // per reset; true when the session holds the membership.
    Q_INVOKABLE bool actAsMemberWith(const QStringList& granted, const QVariant& believed = QVariant())
    {
        return apptest::actAsMemberWithQmlList(*_service, granted, believed);
    }
    // Back on the owner's own account after a case that acted for the team.
    Q_INVOKABLE void actAsOwner()
    {
        apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
        SessionAccess::clearSessionContext();
        apptest::signInAgain(*_service);
    }
    // The brand the app runs as, for a case that reads the texts naming it (it sends no request:
    // the signed-in token is the demo brand's).
    Q_INVOKABLE void runAsBrand(const QString& brand)
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(brand);
    }
    Q_INVOKABLE void reset()
    {
        SessionAccess::clearSessionContext();
        _service->reset();
        apptest::signInAgain(*_service);
    }
    Q_INVOKABLE void pinNow(const QString& iso) { AppClock::setNow(QDateTime::fromString(iso, Qt::ISODate)); }
    Q_INVOKABLE void unpinNow() { AppClock::setNow({}); }
    Q_INVOKABLE QVariantList requests(const QString& prefix) { return apptest::journalRequests(*_service, prefix); }
    Q_INVOKABLE void clearJournal() { _service->clearJournal(); }
    // The app's window is up: the HTTP client tells the failures it meets itself, unless the
    // request is a quiet one (without it, only what the pages tell is seen).
    Q_INVOKABLE void mountClient(bool on) { DioClient::appContext = on ? this : nullptr; }
    // The service out of reach (its ports refuse connections, as a stopped service's), or back.
    Q_INVOKABLE void setReachable(bool on)
    {
        const int refused = LocalServiceFixture::refusingPort();
        if (on)
            EnvConfig::overrideLocalPortsForTesting(_service->apiPort(), _service->authPort(), _service->smPort(),
                                                    _service->aiPort());
        else
            EnvConfig::overrideLocalPortsForTesting(refused, refused, refused, refused);
    }
    Q_INVOKABLE QStringList takeToasts()
    {
        QStringList titles;
        for (const auto& line : takeToastLines())
            titles.append(line.first);
        return titles;
    }
    // The toasts shown since the last take, each as {title, message}.
    Q_INVOKABLE QVariantList takeToastMessages()
    {
        QVariantList out;
        for (const auto& [title, message] : takeToastLines())
            out.append(QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("message"), message}});
        return out;
    }
    QList<std::pair<QString, QString>> takeToastLines()
    {
        QList<std::pair<QString, QString>> lines;
        const QStringList titles = std::exchange(_feedback.toasts, {});
        const QStringList messages = std::exchange(_feedback.messages, {});
        for (qsizetype i = 0; i < titles.size(); ++i)
            lines.append({titles[i], messages.value(i)});
        for (const auto& t : ToastQueue::instance().history())
            lines.append({t.title, t.message});
        ToastQueue::instance().clearHistory();
        return lines;
    }
    Q_INVOKABLE QStringList takeLocations() { return std::exchange(_feedback.locations, {}); }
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
    // `body` as JSON text; the service's error body when empty.
    static nlohmann::ordered_json replyOf(const QString& body)
    {
        return body.isEmpty() ? nlohmann::ordered_json{{"status", "error"}, {"message", "Server error"}}
                              : nlohmann::ordered_json::parse(body.toStdString());
    }

    LocalServiceFixture* _service;
    RecordingFeedback _feedback;
    QStringList _copied;
    QStringList _sharedFiles;
    PlatformShare::Result _shareResult = PlatformShare::Result::unavailable;
};

namespace {
class SupportersQmlHooks : public apptest::ServiceControlHooks<SupportersQmlService> {
public:
    explicit SupportersQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("supportersService"))
    {
        control().reset();
    }
};
}  // namespace

APP_QUICK_TEST_HOOKS(SupportersQmlHooks)

#include "supporters_qml_hooks.moc"
