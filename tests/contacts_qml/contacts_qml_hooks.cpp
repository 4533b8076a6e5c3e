// What the address book suite adds to the shared set-up: the local service with the demo owner
// signed in, one contact whose occasions sit at fixed dates (for a pinned "today"), and what the
// cases may do to the service, the clock and the toasts ("contactsService"), and a router for the
// cases that leave a page ("testRouter").
#include "act_for_team.h"
#include "pages/contacts/contact_detail_page/contact_detail_view_model.h"
#include "quick_service_control.h"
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

// What the contacts cases do to the service beside the shared control: a pinned day, failures,
// another account, the seeds again; the open dialogs read by their bodies.
class ContactsQmlService : public apptest::QuickServiceControl {
    Q_OBJECT
public:
    explicit ContactsQmlService(LocalServiceFixture* service) : QuickServiceControl(service) {}
    // The date the contact page counts its occasions from.
    Q_INVOKABLE void pinToday(QObject* viewModel, const QString& isoDate)
    {
        const QDate day = QDate::fromString(isoDate, Qt::ISODate);
        if (auto* detail = qobject_cast<ContactDetailViewModel*>(viewModel))
            detail->setTodayForTesting([day] { return day; });
        else
            qWarning("pinToday: not a contact page's view model");
    }
    // The next `times` answers to `method` `path` (":param" segments allowed) are `status`.
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, int times = 1)
    {
        answerNextWithError(method, path, status, times);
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
    // `count` more lists of the demo owner's own ("Ward round 001" on), so that the lists they may
    // add a contact to run past one page.
    Q_INVOKABLE void addOwnLists(int count)
    {
        const std::string owner = "usr-mendara-owner";
        for (int i = 1; i <= count; ++i) {
            const std::string n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')).toStdString();
            _service->insertRecord(QStringLiteral("contact_lists"),
                                   {{"id", "list-m-round-" + n},
                                    {"ownerId", owner},
                                    {"createdBy", owner},
                                    {"type", "PRIVATE"},
                                    {"name", "Ward round " + n},
                                    {"description", ""},
                                    {"tags", nlohmann::ordered_json::array()},
                                    {"recordStatus", "active"}},
                                   QStringLiteral("mendara"), QString::fromStdString(owner));
        }
    }
    // Where the pages sent the root navigator since the last call.
    Q_INVOKABLE QStringList takeLocations() { return std::exchange(_feedback.locations, {}); }
    // An open dialog reads by its body.
    QString dialogText(const QString&, const QString& body) const override { return body; }
};

namespace {
class ContactsQmlHooks : public apptest::ServiceControlHooks<ContactsQmlService> {
public:
    explicit ContactsQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("contactsService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(ContactsQmlHooks)

#include "contacts_qml_hooks.moc"
