// What the address book suite adds to the shared set-up: the local service with the demo owner
// signed in, one contact whose occasions sit at fixed dates (for a pinned "today"), and what the
// cases may do to the service, the clock and the toasts ("contactsService"), and a router for the
// cases that leave a page ("testRouter").
#include "act_for_team.h"
#include "pages/contacts/contact_detail_page/contact_detail_view_model.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/session_access.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "support/quick_service_hooks.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "view_models/team_context_view_model.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include <utility>

namespace {
// Occasions around 10 March 2026: today, tomorrow, in 5 (warning), 30 and 31 days.
nlohmann::ordered_json clockContact()
{
    using nlohmann::ordered_json;
    return {{"id", "contact-m-clock"},
            {"ownerId", "usr-mendara-owner"},
            {"createdBy", "usr-mendara-owner"},
            {"type", "PUBLIC"},
            {"name", "Clara de la Cruz"},
            {"description", "Keeps the calendar."},
            {"email", "clara@example.org"},
            {"phone", "+1 555 0142"},
            {"organization", "Riverside Gazette"},
            {"title", "Editor"},
            {"recordStatus", "active"},
            {"tags", ordered_json::array({"press", "vip"})},
            {"specialDays", ordered_json::array({{{"label", "Birthday"}, {"date", "1988-03-10"}},
                                                 {{"label", "Work Anniversary"}, {"date", "2019-03-11"}},
                                                 {{"label", "Founding day"}, {"date", "2010-03-15"}},
                                                 {{"label", "Wedding Anniversary"}, {"date", "2012-04-09"}},
                                                 {{"label", "Graduation"}, {"date", "2016-04-10"}}})}};
}
}  // namespace

// Keeps what the pages tell the user and where they send the root navigator, for the cases to read.
class RecordingFeedback : public UserFeedback {
public:
    void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { toasts.append(title); }
    bool navigate(const QString& location) override
    {
        locations.append(location);
        return true;
    }
    QStringList toasts;
    QStringList locations;
};

class ContactsQmlService : public QObject {
    Q_OBJECT
public:
    explicit ContactsQmlService(LocalServiceFixture* service) : _service(service) { UserFeedback::install(&_feedback); }
    ~ContactsQmlService() override { UserFeedback::install(nullptr); }
    // The date the contact page counts its occasions from.
    Q_INVOKABLE void pinToday(QObject* viewModel, const QString& isoDate)
    {
        const QDate day = QDate::fromString(isoDate, Qt::ISODate);
        if (auto* detail = qobject_cast<ContactDetailViewModel*>(viewModel))
            detail->setTodayForTesting([day] { return day; });
        else
            qWarning("pinToday: not a contact page's view model");
    }
    // The next answer to `method` `path` (":param" segments allowed) is `status`, after `delayMs`.
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, int delayMs = 0, int times = 1)
    {
        _service->script(QStringLiteral("api"), method, path, status, {{"status", "error"}, {"message", "Server error"}}, times,
                         delayMs);
    }
    Q_INVOKABLE void clearScripts() { _service->clearScripts(); }
    // `userId` signs in and acts for `leaderId`'s team with the flags its membership holds; true
    // when the session holds that membership.
    Q_INVOKABLE bool actForTeam(const QString& userId, const QString& leaderId)
    {
        return apptest::actForTeam(*_service, userId, leaderId);
    }
    // Back to the demo owner on the own account.
    Q_INVOKABLE void actAsOwner()
    {
        apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
        SessionAccess::clearSessionContext();
        apptest::signInAgain(*_service);
    }
    Q_INVOKABLE void reset()
    {
        apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
        SessionAccess::clearSessionContext();
        _service->reset();
        _service->insertRecord(QStringLiteral("contacts"), clockContact(), QStringLiteral("mendara"),
                               QStringLiteral("usr-mendara-owner"));
        // The reseed drops every issued token: the owner signs in anew.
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
    // The toasts asked for since the last call, as titles, oldest first.
    Q_INVOKABLE QStringList takeToasts()
    {
        QStringList titles = std::exchange(_feedback.toasts, {});
        for (const auto& t : ToastQueue::instance().history())
            titles.append(t.title);
        ToastQueue::instance().clearHistory();
        return titles;
    }
    // Where the pages sent the root navigator since the last call.
    Q_INVOKABLE QStringList takeLocations() { return std::exchange(_feedback.locations, {}); }

    // The bodies of the dialogs now open, oldest first.
    Q_INVOKABLE QStringList dialogs()
    {
        QStringList bodies;
        for (auto* r : DialogService::instance().openRequests())
            bodies.append(r->body());
        return bodies;
    }
    // Answers the newest open dialog (true: its confirm button).
    Q_INVOKABLE void answerDialog(const QVariant& result)
    {
        const auto open = DialogService::instance().openRequests();
        if (!open.isEmpty())
            open.last()->finish(result);
    }

private:
    LocalServiceFixture* _service;
    RecordingFeedback _feedback;
};

namespace {
class ContactsQmlHooks : public apptest::ServiceControlHooks<ContactsQmlService> {
public:
    explicit ContactsQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("contactsService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(ContactsQmlHooks)

#include "contacts_qml_hooks.moc"
