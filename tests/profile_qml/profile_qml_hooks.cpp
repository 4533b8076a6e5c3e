// What the profile suite adds to the shared set-up: the local service with the demo owner signed
// in, and what the cases may do to it and read of it ("profileService"): scripted failures, held
// answers, the journal, files to pick and the paths the brand kit page's file picker answers
// next; and a router for the back paths ("testRouter"). Closing the app is counted, not done.
#include "recording_link_opener.h"
#include "act_for_team.h"
#include "config/brand_config.h"
#include "pages/profile/brand_kit_page_view_model.h"
#include "pages/profile/help_hub_view_model.h"
#include "pages/profile/profile_page_view_model.h"
#include "quick_service_control.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/data_cache.h"
#include "services/external_link_opener.h"
#include "services/session_access.h"
#include "support/quick_service_hooks.h"
#include "services/user_feedback.h"

#include <QFile>
#include <QJSValue>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <memory>

// Toasts are recorded here instead of being drawn, so the cases read what the user was told: by
// title, or as "title / message" once a case asks for the messages too.
class ProfileRecordingFeedback : public UserFeedback {
public:
    void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
    {
        toasts.append(withMessages && !message.isEmpty() ? title + QStringLiteral(" / ") + message : title);
    }
    bool navigate(const QString&) override { return false; }
    QStringList toasts;
    bool withMessages = false;
};

class ProfileQmlService : public QObject {
    Q_OBJECT
public:
    explicit ProfileQmlService(LocalServiceFixture* service) : _service(service)
    {
        UserFeedback::install(&_feedback);
        ExternalLinkOpener::install(&_links);
        HelpHubViewModel::setClipboardForTesting([this](const QString& text) { _copied = text; });
        BrandKitPageViewModel::setFilePickerForTesting([this](const QString&, bool) {
            ++_picks;
            return _nextPick;
        });
        ProfilePageViewModel::setQuitForTesting([this] { ++_quits; });
    }
    ~ProfileQmlService() override
    {
        UserFeedback::install(nullptr);
        ExternalLinkOpener::install(nullptr);
        BrandKitPageViewModel::setFilePickerForTesting({});
        HelpHubViewModel::setClipboardForTesting({});
        ProfilePageViewModel::setQuitForTesting({});
    }

    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, const QVariantMap& body = {})
    {
        const ordered_json reply = body.isEmpty() ? ordered_json{{"status", "error"}, {"message", "Server error"}}
                                                  : Json::parse(QJsonDocument::fromVariant(body).toJson());
        _service->script(QStringLiteral("api"), method, path, status, reply);
    }
    // The next answer to `method` `path` is a refusal `status` saying `message`, held until
    // releaseAnswers().
    Q_INVOKABLE void holdRefusal(const QString& method, const QString& path, int status, const QString& message)
    {
        apptest::holdRefusal(*_service, method, path, status, message);
    }
    // The next answer to `method` `path` is the service's own, kept back until releaseAnswers(),
    // for a case that shows what a page does while a request runs; heldAnswers(): how many wait.
    Q_INVOKABLE void holdAnswer(const QString& method, const QString& path)
    {
        _service->script(ordered_json{{"role", "api"},
                                      {"method", method.toStdString()},
                                      {"path", path.toStdString()},
                                      {"passThrough", true},
                                      {"held", true}});
    }
    Q_INVOKABLE int heldAnswers() const { return _service->heldCount(); }
    Q_INVOKABLE int releaseAnswers() { return _service->releaseHeld(); }
    // `userId` signs in and acts for `leaderId`'s team with the flags its membership holds; true
    // when the session holds that membership. `reset` goes back to the owner's own account.
    Q_INVOKABLE bool actForTeam(const QString& userId, const QString& leaderId)
    {
        return apptest::actForTeam(*_service, userId, leaderId);
    }
    // Acts for the owner's team holding only `granted`, as the session reads it (the service's
    // membership stays what it was).
    Q_INVOKABLE void actAsMemberHolding(const QStringList& granted) { apptest::actAsMemberHolding(granted); }
    // A member of the owner's team whom the service grants only `granted` signs in and acts for
    // it; the app believes the member holds `believed` when given (a list), else `granted`. True
    // when the session holds the membership.
    Q_INVOKABLE bool actAsMemberWith(const QStringList& granted, const QVariant& believed = QVariant())
    {
        return apptest::actAsMemberWithQmlList(*_service, granted, believed);
    }
    // The brand the app runs as, for a case that reads the texts naming it (its requests answered
    // by scripts: the signed-in token is the demo brand's).
    Q_INVOKABLE void runAsBrand(const QString& brand)
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(brand);
    }
    Q_INVOKABLE void reset()
    {
        if (AppScope::instance().teamContext()->currentTeam())
            apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
        SessionAccess::clearSessionContext();
        // The profile and prompts cached by one case are not the next case's.
        apptest::waitForOrThrow(DataCache::clearAll());
        _service->reset();
        apptest::signInAgain(*_service);
        _nextPick.clear();
        _picks = 0;
        _quits = 0;
        _feedback.toasts.clear();
        _feedback.withMessages = false;
        _links.links.clear();
        _copied.clear();
    }
    Q_INVOKABLE QVariantList requests(const QString& prefix) { return apptest::journalRequests(*_service, prefix); }
    Q_INVOKABLE void clearJournal() { _service->clearJournal(); }
    // The toasts shown so far, by title.
    Q_INVOKABLE QStringList toasts() const { return _feedback.toasts; }
    Q_INVOKABLE void clearToasts() { _feedback.toasts.clear(); }
    Q_INVOKABLE QStringList linksOpened() const { return _links.links; }
    // From now on (until the next reset) toasts() words each toast as "title / message", for a case
    // about what a toast says under its title.
    Q_INVOKABLE void wordToastsWithMessages() { _feedback.withMessages = true; }
    // A file of a few bytes in the suite's folder; its local path.
    Q_INVOKABLE QString makeFile(const QString& name)
    {
        const QString path = _files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("file bytes");
        return path;
    }
    Q_INVOKABLE QString missingFile(const QString& name) const { return _files.filePath(name); }
    // What the file picker answers from now on (an empty list: the user cancelled).
    Q_INVOKABLE void pickNext(const QStringList& paths) { _nextPick = paths; }
    Q_INVOKABLE int picks() const { return _picks; }
    // What the help hub last put on the clipboard.
    Q_INVOKABLE QString copied() const { return _copied; }
    // How often the app was asked to close.
    Q_INVOKABLE int quits() const { return _quits; }

private:
    LocalServiceFixture* _service;
    ProfileRecordingFeedback _feedback;
    apptest::RecordingLinkOpener _links;
    QTemporaryDir _files;
    QStringList _nextPick;
    QString _copied;
    int _picks = 0;
    int _quits = 0;
};

namespace {
class ProfileQmlHooks : public apptest::ServiceControlHooks<ProfileQmlService> {
public:
    explicit ProfileQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("profileService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(ProfileQmlHooks)

#include "profile_qml_hooks.moc"
