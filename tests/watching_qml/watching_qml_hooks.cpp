// What the watching suite adds to the shared set-up: the local service with the demo owner signed
// in, and what the cases may do to it and read of it ("watchingService"): scripted failures, the
// journal, the toasts, the open dialogs, the links opened outside.
#include "recording_link_opener.h"
#include "act_for_team.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/external_link_opener.h"
#include "services/session_access.h"
#include "support/quick_service_control.h"
#include "support/quick_service_hooks.h"
#include "state/app_scope.h"
#include "view_models/team_context_view_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class WatchingQmlService : public apptest::QuickServiceControl {
    Q_OBJECT
public:
    explicit WatchingQmlService(LocalServiceFixture* service) : QuickServiceControl(service)
    {
        ExternalLinkOpener::install(&_links);
    }
    ~WatchingQmlService() override { ExternalLinkOpener::install(nullptr); }
    // The next `times` answers to `method` `path` (":param" segments allowed) are `status`.
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, int times = 1)
    {
        answerNextWithError(method, path, status, times);
    }
    Q_INVOKABLE void reset()
    {
        _withMessages = false;
        apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
        reseedSignedIn(true);
        _links.links.clear();
    }
    // From now on (until the next reset) takeToasts() words each toast as "title / message", for a
    // case about what a toast says under its title.
    Q_INVOKABLE void wordToastsWithMessages() { _withMessages = true; }
    QString toastText(const QString& title, const QString& message) const override
    {
        return _withMessages && !message.isEmpty() ? title + QStringLiteral(" / ") + message : title;
    }
    // Dialogs read "title | body".
    QString dialogText(const QString& title, const QString& body) const override { return title + QStringLiteral(" | ") + body; }
    Q_INVOKABLE QStringList linksOpened() const { return _links.links; }
    // One more operated subject of the demo owner.
    Q_INVOKABLE void addOperated(const QString& id, const QString& name, const QString& category)
    {
        _service->insertRecord(QStringLiteral("operated_subjects"),
                               {{"id", id.toStdString()},
                                {"name", name.toStdString()},
                                {"category", category.toStdString()},
                                {"aliases", nlohmann::ordered_json::array()},
                                {"createdAt", "2026-10-01T09:00:00.000Z"}},
                               QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
    }
    // What the user has copied, for a paste into a field.
    Q_INVOKABLE void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

private:
    apptest::RecordingLinkOpener _links;
    bool _withMessages = false;
};

namespace {
class WatchingQmlHooks : public apptest::ServiceControlHooks<WatchingQmlService> {
public:
    explicit WatchingQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("watchingService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(WatchingQmlHooks)

#include "watching_qml_hooks.moc"
