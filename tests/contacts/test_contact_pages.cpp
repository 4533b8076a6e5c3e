// The contact pages' own rules and their walk against the local service: countdowns, initials,
// social links, the unsaved-changes test, the list page's paging after a removal, the contacts
// page's search and its reload when a contact changes elsewhere.
#include "answered_questions.h"
#include "act_for_team.h"
#include "pages/contacts/contact_detail_page/contact_detail_view_model.h"
#include "pages/contacts/contact_form_page/contact_editor_view_model.h"
#include "pages/contacts/contact_list_detail_page/add_members_view_model.h"
#include "pages/contacts/contact_list_detail_page/contact_list_detail_view_model.h"
#include "pages/contacts/contacts_page/contacts_page_view_model.h"
#include "pages/contacts/contacts_page/contacts_tab_view_model.h"
#include "pages/contacts/new_contact_list_page/new_contact_list_view_model.h"
#include "services/contact_service.h"
#include "services/entity_changes.h"
#include "services/user_questions.h"
#include "wait_for.h"
#include "signed_in_service.h"
#include "test_main.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {
// The ids of the lists an "Add to Lists" sheet shows, in its order.
QStringList rowIds(const AddToListsViewModel* picker)
{
    QStringList ids;
    for (const auto& row : picker->list()->rows()->rows())
        ids << row.toMap().value(QStringLiteral("id")).toString();
    return ids;
}

int requestsTo(LocalServiceFixture& service, const QString& path)
{
    int n = 0;
    for (const auto& e : service.journal())
        if (QString::fromStdString(e["path"].get<std::string>()) == path)
            ++n;
    return n;
}
}  // namespace

class ContactPagesTest : public QObject {
    Q_OBJECT
    SignedInService s;

    // The form of contact `id` (a new one when empty), loaded, with `name` and "Friend" typed.
    static bool openedWith(ContactEditorViewModel& form, const QString& id, const QString& name)
    {
        form.start(id);
        if (!QTest::qWaitFor([&form] { return !form.loading(); }))
            return false;
        form.setProperty("name", name);
        form.setProperty("description", QStringLiteral("Friend"));
        return true;
    }

private slots:
    void countdown_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("badge");
        QTest::newRow("today") << QDate(1990, 3, 5) << QDate(2025, 3, 5) << 0 << "Today!";
        QTest::newRow("tomorrow") << QDate(1990, 3, 6) << QDate(2025, 3, 5) << 1 << "Tomorrow";
        QTest::newRow("30 days") << QDate(1990, 4, 4) << QDate(2025, 3, 5) << 30 << "In 30 days";
        QTest::newRow("31 days") << QDate(1990, 4, 5) << QDate(2025, 3, 5) << 31 << "";
        QTest::newRow("yesterday") << QDate(1990, 3, 4) << QDate(2025, 3, 5) << 364 << "";
        QTest::newRow("29 Feb, common year") << QDate(1992, 2, 29) << QDate(2025, 2, 20) << 9 << "In 9 days";
        QTest::newRow("29 Feb, leap year") << QDate(1992, 2, 29) << QDate(2028, 2, 20) << 9 << "In 9 days";
        QTest::newRow("29 Feb on 1 March") << QDate(1992, 2, 29) << QDate(2025, 3, 1) << 0 << "Today!";
        QTest::newRow("new year") << QDate(1990, 1, 2) << QDate(2025, 12, 31) << 2 << "In 2 days";
    }
    void countdown()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, today);
        QFETCH(int, days);
        QFETCH(QString, badge);
        const int got = ContactDetailViewModel::daysUntilNextOccurrence(day, today);
        QCOMPARE(got, days);
        QCOMPARE(ContactDetailViewModel::countdownText(got), badge);
    }

    void initialsAndSocial()
    {
        QCOMPARE(ContactDetailViewModel::initials(QStringLiteral("ada")), QStringLiteral("A"));
        QCOMPARE(ContactDetailViewModel::initials(QStringLiteral("ada b lovelace")), QStringLiteral("AL"));
        QCOMPARE(ContactDetailViewModel::initials(QStringLiteral("   ")), QString());
        QCOMPARE(ContactDetailViewModel::socialGlyph(QStringLiteral("LinkedIn")), QStringLiteral("linkedin"));
        QCOMPARE(ContactDetailViewModel::socialTint(QStringLiteral("LINKEDIN")), QStringLiteral("#0A66C2"));
        QCOMPARE(ContactDetailViewModel::socialGlyph(QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(ContactDetailViewModel::socialGlyph(QStringLiteral("Box")), QString());
        QCOMPARE(ContactDetailViewModel::socialTint(QStringLiteral("Box")), QStringLiteral("#1DA1F2"));
        QCOMPARE(ContactDetailViewModel::addressLine(ordered_json::parse(R"({"city":"Leeds","country":"UK","street":""})")),
                 QStringLiteral("Leeds, UK"));
    }

    void formRules()
    {
        QCOMPARE(ContactEditorViewModel::splitTags(QStringLiteral(" work,, client , work")),
                 (QStringList{"work", "client", "work"}));
        const auto errors = ContactEditorViewModel::validate(QStringLiteral("  "), QStringLiteral(" "), QStringLiteral("a@b"));
        QCOMPARE(errors.value("name").toString(), QStringLiteral("Name is required"));
        QCOMPARE(errors.value("description").toString(), QStringLiteral("Description is required"));
        QCOMPARE(errors.value("email").toString(), QStringLiteral("Invalid email format"));
        QVERIFY(ContactEditorViewModel::validate("Ann", "Friend", " ann@example.org ").isEmpty());
    }

    void pageAfterRemoval()
    {
        QCOMPARE(ContactListDetailViewModel::pageAfterRemoval(3, 1, 1), 2);
        QCOMPARE(ContactListDetailViewModel::pageAfterRemoval(1, 1, 1), 1);
        QCOMPARE(ContactListDetailViewModel::pageAfterRemoval(2, 25, 25), 1);
        QCOMPARE(ContactListDetailViewModel::pageAfterRemoval(2, 25, 3), 2);
    }

    void initTestCase() { s.startForSuite(); }
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    // The screen context's envelope of a contact and of a list: "id", "name" and "type" first,
    // then the fields the record has (blank ones left out), "tags" last and only when there are some.
    void snapshotEnvelopes_data()
    {
        QTest::addColumn<QByteArray>("envelope");
        QTest::addColumn<QByteArray>("expected");
        Contact bare;
        bare.id = QStringLiteral("c1");
        bare.name = QStringLiteral("Ada");
        bare.email = QStringLiteral("  ");
        Contact full = bare;
        full.type = ContactType::PRIVATE;
        full.email = QStringLiteral("ada@example.com");
        full.organization = QStringLiteral("Engines");
        full.tags = {QStringLiteral("vip"), QStringLiteral("maths")};
        ContactList list;
        list.id = QStringLiteral("l1");
        list.name = QStringLiteral("Ward");
        list.memberCount = 3;
        ContactList described = list;
        described.description = QStringLiteral("Night shift");
        described.tags = {QStringLiteral("nurses")};
        const auto dump = [](const ordered_json& j) { return QByteArray::fromStdString(j.dump()); };
        QTest::newRow("contact, no tags") << dump(ContactDetailViewModel::serialize(bare))
                                          << QByteArray(R"({"id":"c1","name":"Ada","type":"PUBLIC"})");
        QTest::newRow("contact, tags")
            << dump(ContactDetailViewModel::serialize(full))
            << QByteArray(
                   R"({"id":"c1","name":"Ada","type":"PRIVATE","email":"ada@example.com","organization":"Engines","tags":["vip","maths"]})");
        QTest::newRow("list, no tags") << dump(ContactListDetailViewModel::serialize(list))
                                       << QByteArray(R"({"id":"l1","name":"Ward","type":"PRIVATE","memberCount":3})");
        QTest::newRow("list, tags")
            << dump(ContactListDetailViewModel::serialize(described))
            << QByteArray(
                   R"({"id":"l1","name":"Ward","type":"PRIVATE","memberCount":3,"description":"Night shift","tags":["nurses"]})");
    }
    void snapshotEnvelopes()
    {
        QFETCH(QByteArray, envelope);
        QFETCH(QByteArray, expected);
        QCOMPARE(envelope, expected);
    }

    // A page's screen context holds nothing before its record is in, then the record shown, and
    // nothing again once the page is gone.
    void screenContextFollowsThePage_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("id");
        QTest::newRow("a contact") << false << "contact-m-g-002";
        QTest::newRow("a list") << true << "list-m-02";
    }
    void screenContextFollowsThePage()
    {
        QFETCH(bool, list);
        QFETCH(QString, id);
        SingleEntityScreenContext context;
        context.setModuleId(list ? QStringLiteral("contact_lists.detail") : QStringLiteral("contacts.detail"));
        std::unique_ptr<ContactRecordViewModel> page;
        if (list)
            page = std::make_unique<ContactListDetailViewModel>();
        else
            page = std::make_unique<ContactDetailViewModel>();
        page->bindScreenContext(&context);
        QVERIFY(!context.buildSnapshot());
        page->start(id);
        QTRY_VERIFY(!page->loading());
        const auto shown = context.buildSnapshot();
        QVERIFY(shown);
        QCOMPARE(Json::string(shown->modules.at(0).envelope, "id"), id);
        page.reset();
        QVERIFY(!context.buildSnapshot());
    }

    // Deleting asks first. A yes deletes the record, says so (a contact only) and closes the
    // page; a no deletes nothing and the page stays.
    void deleteClosesThePage_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("a contact") << false << true << "Delete Contact?" << QStringList{"Contact deleted"};
        QTest::newRow("a contact, kept") << false << false << "Delete Contact?" << QStringList{};
        QTest::newRow("a list") << true << true << "Delete List?" << QStringList{};
        QTest::newRow("a list, kept") << true << false << "Delete List?" << QStringList{};
    }
    void deleteClosesThePage()
    {
        QFETCH(bool, list);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, toasts);
        apptest::AnsweredQuestions questions(answer);
        const QStringList& asked = questions.titles;
        const QString id = list ? QStringLiteral("list-m-02") : QStringLiteral("contact-m-g-002");
        const QString path = (list ? QStringLiteral("/contact-lists/") : QStringLiteral("/contacts/")) + id;
        ContactDetailViewModel contact;
        ContactListDetailViewModel contactList;
        ContactRecordViewModel& page = list ? static_cast<ContactRecordViewModel&>(contactList) : contact;
        page.start(id);
        QTRY_VERIFY(!page.loading());
        QSignalSpy closed(&page, &ContactRecordViewModel::closePage);
        s.service->clearJournal();
        if (list)
            contactList.deleteList();
        else
            contact.remove();
        QTRY_COMPARE(asked, QStringList{question});
        QTRY_VERIFY(!page.busy());
        QCOMPARE(closed.count(), answer ? 1 : 0);
        QCOMPARE(SignedInService::toastTitles(), toasts);
        QCOMPARE(s.service->requestLines(path), answer ? QStringList{QStringLiteral("DELETE ") + path} : QStringList{});
    }

    void editFormComparesSpecialDaysByContent()
    {
        ContactEditorViewModel form;
        form.start(QStringLiteral("contact-m-g-001"));  // one birthday
        QTRY_VERIFY(!form.loading());
        QVERIFY(!form.hasUnsavedChanges());
        // Swapping the birthday for another day keeps the count but is a change.
        form.removeSpecialDay(0);
        form.addSpecialDay(QStringLiteral("Other"), QStringLiteral("Graduation"), QDate(2020, 6, 1));
        QVERIFY(form.hasUnsavedChanges());
    }

    void editFormSendsAnEmptiedFieldAsEmpty()
    {
        ContactEditorViewModel form;
        form.start(QStringLiteral("contact-m-g-002"));  // has an e-mail
        QTRY_VERIFY(!form.loading());
        QVERIFY(!form.property("email").toString().isEmpty());
        form.setProperty("email", QString());
        QSignalSpy closed(&form, &ContactEditorViewModel::closePage);
        form.save();
        QTRY_COMPARE(closed.count(), 1);
        ordered_json body;
        for (const auto& e : s.service->journal())
            if (e["method"] == "PUT")
                body = e["body"];
        QCOMPARE(body["email"], ordered_json(""));
        const auto stored = s.service->records(QStringLiteral("contacts"), QStringLiteral("mendara"));
        for (const auto& r : stored)
            if (r["id"] == "contact-m-g-002")
                QCOMPARE(r["email"], ordered_json(""));
    }

    // A save the service refuses says why in one toast: its own words for a field longer than it
    // takes, plain ones when the service itself failed; the form stays with what was typed.
    void refusedSaveSaysWhy_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("toast");
        QTest::newRow("new, name too long") << ""
                                            << "name" << 2001
                                            << "Failed to create contact / Field name is longer than 2000 characters";
        QTest::newRow("edit, description too long")
            << "contact-m-g-002"
            << "description" << 100001 << "Failed to update contact / Field description is longer than 100000 characters";
        QTest::newRow("new, service down")
            << ""
            << "name" << -1 << "Failed to create contact / Something went wrong on my end. Give it a moment and try again.";
    }
    void refusedSaveSaysWhy()
    {
        QFETCH(QString, id);
        QFETCH(QString, field);
        QFETCH(int, length);
        QFETCH(QString, toast);
        ContactEditorViewModel form;
        QVERIFY(openedWith(form, id, QStringLiteral("Ann")));
        if (length < 0)
            s.service->script("api", "POST", "/contacts", 500, {{"status", "error"}, {"message", "down"}});
        const QString text(std::max(length, 3), QLatin1Char('a'));
        form.setProperty(field.toUtf8().constData(), text);
        ToastQueue::instance().clearHistory();
        QSignalSpy closed(&form, &ContactEditorViewModel::closePage);
        form.save();
        QTRY_VERIFY(!SignedInService::toastTitles().isEmpty());
        QTRY_VERIFY(!form.busy());
        QCOMPARE(SignedInService::toastTitles(), QStringList{toast});
        QCOMPARE(closed.count(), 0);
        QCOMPARE(form.property(field.toUtf8().constData()).toString(), text);
    }

    // Words typed while Save is on its way are not in what it saved: the form stays open with them,
    // unsaved, and the next save writes them to the same contact (a new one is not made twice).
    void typedWhileSavingStays_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("new contact") << "";
        QTest::newRow("edit") << "contact-m-g-002";
    }
    void typedWhileSavingStays()
    {
        QFETCH(QString, id);
        ContactEditorViewModel form;
        QVERIFY(openedWith(form, id, QStringLiteral("Ann Example")));
        const QString method = id.isEmpty() ? QStringLiteral("POST") : QStringLiteral("PUT");
        const QString path = id.isEmpty() ? QStringLiteral("/contacts") : QStringLiteral("/contacts/") + id;
        s.service->script(
            ordered_json{{"method", method.toStdString()}, {"path", path.toStdString()}, {"passThrough", true}, {"held", true}});
        QSignalSpy closed(&form, &ContactEditorViewModel::closePage);
        form.save();
        QTRY_COMPARE(s.service->heldCount(), 1);
        form.setProperty("description", QStringLiteral("Friend from the harbour fair"));
        QCOMPARE(s.service->releaseHeld(), 1);
        QTRY_VERIFY(!form.busy());
        QCOMPARE(closed.count(), 0);
        QCOMPARE(form.property("description").toString(), QStringLiteral("Friend from the harbour fair"));
        QVERIFY(form.hasUnsavedChanges());
        s.service->clearJournal();
        form.save();
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!form.hasUnsavedChanges());
        QCOMPARE(requestsTo(*s.service, QStringLiteral("/contacts")), 0);
        int named = 0;
        for (const auto& r : s.service->records(QStringLiteral("contacts"), QStringLiteral("mendara")))
            if (r["name"] == "Ann Example") {
                ++named;
                QCOMPARE(r["description"], ordered_json("Friend from the harbour fair"));
            }
        QCOMPARE(named, 1);
    }

    // Another account's public contacts and lists are there to read: edit and delete are offered
    // on the acting account's own contact only, a list changes only when it is its own, and the
    // add-to-lists sheet offers only its own lists. Acting for a leader, the leader's records are
    // the own ones.
    void othersRecordsAreReadOnly_data()
    {
        QTest::addColumn<bool>("asMember");  // a member acting for the owner, holding every contacts right
        QTest::newRow("the owner") << false;
        QTest::newRow("a member acting for the owner") << true;
    }
    void othersRecordsAreReadOnly()
    {
        QFETCH(bool, asMember);
        QVERIFY(s.signInAfreshWithSession());
        const auto backToOwn = apptest::ownAccountAtEnd();
        if (asMember)
            apptest::actAsMemberHolding({QStringLiteral("contacts_view"), QStringLiteral("contacts_management"),
                                         QStringLiteral("contact_lists_view"), QStringLiteral("contact_lists_management")});
        for (const auto& [id, own] : {std::pair{"contact-m-g-001", true}, std::pair{"contact-ms-g-001", false}}) {
            ContactDetailViewModel detail;
            detail.start(QString::fromLatin1(id));
            QTRY_VERIFY(!detail.loading());
            QVERIFY(detail.hasContact());
            QCOMPARE(detail.canEdit(), own);
            QVERIFY(detail.canChangeLists());  // any contact read may join an own list
        }
        for (const auto& [id, own] : {std::pair{"list-m-01", true}, std::pair{"list-ms-01", false}}) {
            ContactListDetailViewModel list;
            list.start(QString::fromLatin1(id));
            QTRY_VERIFY(!list.loading());
            QCOMPARE(list.list().value("id").toString(), QString::fromLatin1(id));
            QCOMPARE(list.canChange(), own);
        }
        ContactDetailViewModel other;
        other.start(QStringLiteral("contact-ms-g-001"));
        QTRY_VERIFY(!other.loading());
        QSignalSpy offered(&other, &ContactDetailViewModel::listsOffered);
        other.offerLists();
        QTRY_COMPARE(offered.count(), 1);
        const QStringList ids = rowIds(offered.first().first().value<AddToListsViewModel*>());
        QVERIFY(ids.contains(QStringLiteral("list-m-01")));
        for (const auto& id : ids)
            QVERIFY2(id.startsWith(QLatin1String("list-m-")), qPrintable(id));
    }

    // "Add to Lists" opens on the first page of the account's own lists alone and reads the next
    // as the user nears the end: a next page that fails keeps the rows and is asked again on the
    // next scroll, the ticks stay as pages come, and every own list is offered by the end, none
    // of the team's public lists beside them.
    void addToListsReadsPageByPage()
    {
        const QString owner = QStringLiteral("usr-mendara-owner");
        // More than two pages of a hundred, the most the service answers at once.
        for (int i = 1; i <= 230; ++i) {
            const std::string id = "list-m-more-" + std::to_string(i);
            QVERIFY(!s.service
                         ->insertRecord(QStringLiteral("contact_lists"),
                                        {{"id", id},
                                         {"ownerId", owner.toStdString()},
                                         {"createdBy", owner.toStdString()},
                                         {"type", i % 2 ? "PUBLIC" : "PRIVATE"},
                                         {"name", "Ward round " + std::to_string(i)},
                                         {"description", ""},
                                         {"tags", ordered_json::array()},
                                         {"recordStatus", "active"}},
                                        QStringLiteral("mendara"), owner)
                         .is_null());
        }
        QSet<QString> own;
        for (const auto& l : s.service->records(QStringLiteral("contact_lists"), QStringLiteral("mendara"), owner))
            own.insert(Json::string(l, "id"));
        QVERIFY(own.size() > 230);
        ContactDetailViewModel detail;
        detail.start(QStringLiteral("contact-m-g-002"));
        QTRY_VERIFY(!detail.loading());
        s.service->clearJournal();
        QSignalSpy offered(&detail, &ContactDetailViewModel::listsOffered);
        detail.offerLists();
        QTRY_COMPARE(offered.count(), 1);
        auto* picker = offered.first().first().value<AddToListsViewModel*>();
        QVERIFY(picker);
        PaginatedListController* lists = picker->list();
        const QString mine = QStringLiteral("/contact-lists/mine");
        QCOMPARE(s.service->requestLines(mine), QStringList{QStringLiteral("GET /contact-lists/mine?page=1&limit=100")});
        QCOMPARE(lists->count(), 100);
        QVERIFY(!lists->hasReachedEnd());

        // The contact is in list-m-01 already: ticked, and not chosen again.
        QVERIFY(picker->selected().contains(QStringLiteral("list-m-01")));
        QVERIFY(lists->rows()->record(QStringLiteral("list-m-01")).toMap().value("already").toBool());
        const QString firstPick = rowIds(picker).constLast();
        picker->toggle(firstPick);
        QCOMPARE(picker->addLabel(), QStringLiteral("Add (1)"));

        s.service->script("api", "GET", mine, 503, {{"status", "error"}, {"message", "down"}});
        picker->onScroll(100, 100);
        QTRY_COMPARE(s.service->requestLines(mine).size(), 2);
        QTRY_VERIFY(!lists->isLoadingMore());
        QCOMPARE(lists->count(), 100);
        QCOMPARE(lists->stateName(), QStringLiteral("loaded"));

        while (!lists->hasReachedEnd()) {
            const int before = lists->count();
            picker->onScroll(100, 100);
            QTRY_VERIFY(lists->count() > before);
            QTRY_VERIFY(!lists->isLoadingMore());
        }
        QCOMPARE(s.service->requestLines(mine), (QStringList{QStringLiteral("GET /contact-lists/mine?page=1&limit=100"),
                                                             QStringLiteral("GET /contact-lists/mine?page=2&limit=100"),
                                                             QStringLiteral("GET /contact-lists/mine?page=2&limit=100"),
                                                             QStringLiteral("GET /contact-lists/mine?page=3&limit=100")}));
        const QStringList ids = rowIds(picker);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()), own);
        QCOMPARE(ids.size(), own.size());

        const QString lastPick = ids.constLast();
        picker->toggle(lastPick);
        QCOMPARE(picker->addLabel(), QStringLiteral("Add (2)"));
        QCOMPARE(picker->chosen(), (QStringList{firstPick, lastPick}));
    }

    // A first page of lists that fails, or that holds none, opens no sheet: a toast says why.
    void addToListsWithoutAFirstPage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused")
            << 500 << "Failed to load contact lists / Something went wrong on my end. Give it a moment and try again.";
        QTest::newRow("no lists") << 200 << "No contact lists available / Create a list first.";
    }
    void addToListsWithoutAFirstPage()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        ContactDetailViewModel detail;
        detail.start(QStringLiteral("contact-m-g-002"));
        QTRY_VERIFY(!detail.loading());
        const ordered_json empty = {
            {"status", "success"},
            {"data",
             {{"items", ordered_json::array()},
              {"pagination",
               {{"page", 1}, {"limit", 100}, {"total", 0}, {"totalPages", 0}, {"hasNext", false}, {"hasPrevious", false}}}}}};
        s.service->script("api", "GET", "/contact-lists/mine", status,
                          status == 200 ? empty : ordered_json{{"status", "error"}, {"message", "down"}});
        ToastQueue::instance().clearHistory();
        QSignalSpy offered(&detail, &ContactDetailViewModel::listsOffered);
        detail.offerLists();
        QTRY_VERIFY(!SignedInService::toastTitles().isEmpty());
        QCOMPARE(SignedInService::toastTitles(), QStringList{toast});
        QCOMPARE(offered.count(), 0);
    }

    // A contact on another account's public list names it without offering to take the contact
    // out of it (the service would refuse); on the account's own list it offers it.
    void onlyOwnListsOfferRemoval_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("own");
        QTest::newRow("the owner's list") << "contact-m-g-002"
                                          << "list-m-01" << true;
        QTest::newRow("a team member's public list") << "contact-ms-g-001"
                                                     << "list-ms-01" << false;
    }
    void onlyOwnListsOfferRemoval()
    {
        QFETCH(QString, contact);
        QFETCH(QString, list);
        QFETCH(bool, own);
        QVERIFY(s.signInAfreshWithSession());
        const auto backToOwn = apptest::ownAccountAtEnd();
        ContactDetailViewModel detail;
        detail.start(contact);
        QTRY_VERIFY(detail.hasContact() && !detail.loading());
        QVERIFY(detail.canChangeLists());
        QVariantMap shown;
        for (const auto& l : detail.contact().value(QStringLiteral("lists")).toList())
            if (l.toMap().value(QStringLiteral("id")).toString() == list)
                shown = l.toMap();
        QVERIFY2(!shown.isEmpty(), qPrintable(list));
        QCOMPARE(shown.value(QStringLiteral("mayRemove")).toBool(), own);
        if (own)
            return;
        s.service->clearJournal();
        detail.removeFromList(list, shown.value(QStringLiteral("name")).toString());
        QVERIFY(!detail.busy());
        QCOMPARE(requestsTo(*s.service, QStringLiteral("/contact-lists/") + list + QStringLiteral("/members/") + contact), 0);
    }

    // Lists picked while acting for a team that are still being added when the user goes back to
    // their own account: the rest are not added as that account, and nothing is said there of
    // the team's adds.
    void addToListsStopsWhenTheUserMovesOn()
    {
        QVERIFY(apptest::actAsMemberWith(*s.service, {QStringLiteral("contacts_view"), QStringLiteral("contact_lists_view"),
                                                      QStringLiteral("contact_lists_management")}));
        const auto backToOwn = apptest::ownAccountAtEnd();
        ContactDetailViewModel detail;
        detail.start(QStringLiteral("contact-m-g-001"));
        QTRY_VERIFY(!detail.loading());
        QVERIFY(detail.canChangeLists());
        s.service->clearJournal();
        s.service->script(ordered_json{
            {"method", "POST"}, {"path", "/contact-lists/list-m-01/members"}, {"passThrough", true}, {"held", true}});
        ToastQueue::instance().clearHistory();
        detail.addToLists({QStringLiteral("list-m-01"), QStringLiteral("list-m-02")});
        QTRY_COMPARE(s.service->heldCount(), 1);
        apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
        QCOMPARE(s.service->releaseHeld(), 1);
        QTRY_VERIFY(!detail.busy());
        QCOMPARE(requestsTo(*s.service, QStringLiteral("/contact-lists/list-m-01/members")), 1);
        QCOMPARE(requestsTo(*s.service, QStringLiteral("/contact-lists/list-m-02/members")), 0);
        QCOMPARE(SignedInService::toastTitles(), QStringList{});
    }

    // A new list the service refuses says why in one toast: its own words for a field longer than
    // it takes, plain ones when the service itself failed; the form stays with what was typed.
    void refusedNewListSaysWhy_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("toast");
        QTest::newRow("name too long") << "name" << 2001 << "Failed to create list / Field name is longer than 2000 characters";
        QTest::newRow("description too long")
            << "description" << 100001 << "Failed to create list / Field description is longer than 100000 characters";
        QTest::newRow("service down")
            << "name" << -1 << "Failed to create list / Something went wrong on my end. Give it a moment and try again.";
    }
    void refusedNewListSaysWhy()
    {
        QFETCH(QString, field);
        QFETCH(int, length);
        QFETCH(QString, toast);
        NewContactListViewModel form;
        form.setProperty("name", QStringLiteral("Donors"));
        if (length < 0)
            s.service->script("api", "POST", "/contact-lists", 500, {{"status", "error"}, {"message", "down"}});
        const QString text(std::max(length, 3), QLatin1Char('a'));
        form.setProperty(field.toUtf8().constData(), text);
        ToastQueue::instance().clearHistory();
        QSignalSpy left(&form, &NewContactListViewModel::goTo);
        form.save();
        QTRY_VERIFY(!SignedInService::toastTitles().isEmpty());
        QTRY_VERIFY(!form.busy());
        QCOMPARE(SignedInService::toastTitles(), QStringList{toast});
        QCOMPARE(left.count(), 0);
        QCOMPARE(form.property(field.toUtf8().constData()).toString(), text);
    }

    void contactsPageSearchAndReturn()
    {
        ContactsPageViewModel book;
        book.start();
        QTRY_VERIFY(!book.people()->loading() && !book.lists()->loading());
        QCOMPARE(book.people()->rows().size(), 25);
        s.service->clearJournal();
        // Blanks around the applied query load nothing; a new text reloads both tabs at page 1.
        book.searchEdited(QStringLiteral("   "));
        book.fireSearchForTesting();
        QCOMPARE(s.service->journal().size(), size_t(0));
        book.searchEdited(QStringLiteral(" zoe "));
        book.fireSearchForTesting();
        QTRY_VERIFY(!book.people()->loading() && !book.lists()->loading());
        QCOMPARE(book.people()->rows().size(), 1);
        QCOMPARE(requestsTo(*s.service, QStringLiteral("/contact-lists/combined")), 1);
        QCOMPARE(book.people()->emptyTitle(), QStringLiteral("No contacts found"));
        // A contact changed (on a page it opened, or anywhere) reloads both tabs; a record of
        // another kind reloads nothing.
        s.service->clearJournal();
        EntityChanges::instance().announce(EntityKind::task, QStringLiteral("contact-m-g-001"));
        QCOMPARE(s.service->journal().size(), size_t(0));
        book.openContact(QStringLiteral("contact-m-g-001"));
        EntityChanges::instance().announce(EntityKind::contact, QStringLiteral("contact-m-g-001"));
        QTRY_VERIFY(!book.people()->loading() && !book.lists()->loading());
        QCOMPARE(requestsTo(*s.service, QStringLiteral("/contacts/combined")), 1);
        QCOMPARE(requestsTo(*s.service, QStringLiteral("/contact-lists/combined")), 1);
    }

    // A failed read of a tab writes one debug line with the failure's own text; the rows read
    // before stay.
    void tabFailureLine_data()
    {
        QTest::addColumn<bool>("people");
        QTest::addColumn<QString>("line");
        QTest::newRow("people") << true << "Error loading contacts: Connection refused by the service";
        QTest::newRow("lists") << false << "Error loading contact lists: Connection refused by the service";
    }
    void tabFailureLine()
    {
        QFETCH(bool, people);
        QFETCH(QString, line);
        ContactsTabViewModel tab(people ? ContactsTabViewModel::Kind::people : ContactsTabViewModel::Kind::lists);
        bool fail = false;
        tab.setReaderForTesting([&fail](int, QString, std::optional<QString>) -> QCoro::Task<ContactsTabPage> {
            if (fail)
                throw std::runtime_error("Connection refused by the service");
            ContactsTabPage page;
            page.rows.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("c-1")}});
            page.totalPages = 1;
            co_return page;
        });
        tab.showPage(1);
        QTRY_VERIFY(!tab.loading());
        QCOMPARE(tab.rows().size(), 1);
        fail = true;
        QTest::ignoreMessage(QtInfoMsg, qPrintable(line));
        tab.showPage(2);
        QTRY_VERIFY(!tab.loading());
        QCOMPARE(tab.rows().size(), 1);
        QCOMPARE(tab.page(), 1);
    }

    // Another search or filter whose first page fails shows the error and none of the contacts
    // shown before, which would read as its matches; the same page read again that fails keeps
    // them under the notice.
    void contactsPageFirstPageFails_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another search") << "search";
        QTest::newRow("another filter") << "filter";
        QTest::newRow("refresh") << "refresh";
    }
    void contactsPageFirstPageFails()
    {
        QFETCH(QString, change);
        ContactsPageViewModel book;
        book.start();
        QTRY_VERIFY(!book.people()->loading() && !book.lists()->loading());
        QCOMPARE(book.people()->rows().size(), 25);
        for (const QString path : {QStringLiteral("/contacts/combined"), QStringLiteral("/contacts/mine")})
            s.service->script(QStringLiteral("api"), QStringLiteral("GET"), path, 500,
                              {{"status", "error"}, {"message", "down"}});
        if (change == QLatin1String("search")) {
            book.searchEdited(QStringLiteral("zoe"));
            book.fireSearchForTesting();
        } else if (change == QLatin1String("filter")) {
            book.applyFilter(QStringLiteral("PRIVATE"));
        } else {
            book.refresh();
        }
        const bool another = change != QLatin1String("refresh");
        QVERIFY(book.people()->loading());
        QCOMPARE(book.people()->rows().size(), another ? 0 : 25);  // another query's rows go as it is read
        QTRY_VERIFY(!book.people()->loading() && !book.lists()->loading());
        QCOMPARE(book.people()->errorMessage(), another ? QStringLiteral("Failed to load contacts") : QString());
        QCOMPARE(book.people()->rows().size(), another ? 0 : 25);
        QCOMPARE(book.people()->refreshNotice(), another ? QString() : AsyncViewModel::refreshFailedNotice);
        s.service->clearScripts();
    }

    void privateFilterReadsMine()
    {
        ContactsPageViewModel book;
        book.start();
        QTRY_VERIFY(!book.people()->loading());
        s.service->clearJournal();
        book.applyFilter(QStringLiteral("PRIVATE"));
        QTRY_VERIFY(!book.people()->loading());
        QCOMPARE(requestsTo(*s.service, QStringLiteral("/contacts/mine")), 1);
        QCOMPARE(book.lists()->filter(), QString());
    }

    // An edit saved on the edit page shows on the open detail page as soon as the service has it.
    void detailFollowsItsContact()
    {
        const QString id = QStringLiteral("contact-m-g-003");
        ContactDetailViewModel detail;
        detail.start(id);
        QTRY_VERIFY(detail.hasContact() && !detail.loading());
        ContactEditorViewModel form;
        form.start(id);
        QTRY_VERIFY(!form.loading());
        form.setProperty("description", QStringLiteral("Met at the harbour fair."));
        form.save();
        QTRY_COMPARE(detail.contact().value(QStringLiteral("description")).toString(),
                     QStringLiteral("Met at the harbour fair."));
    }

    void listPageSelectionAndRemoval()
    {
        ContactListDetailViewModel list;
        list.start(QStringLiteral("list-m-01"));  // sixty members
        QTRY_VERIFY(!list.loading());
        QCOMPARE(list.members().size(), 25);
        QCOMPARE(list.totalPages(), 3);
        list.selectAllOnPage();
        QCOMPARE(list.selected().size(), 25);
        QCOMPARE(list.title(), QStringLiteral("25 selected"));
        list.toggleSelection(list.selected().first());
        QCOMPARE(list.selected().size(), 24);
        QVERIFY(list.interceptBack());
        QVERIFY(!list.selecting());
        QVERIFY(!list.interceptBack());
        // Removing the only member shown on the last page goes back a page.
        list.showPage(3);
        QTRY_COMPARE(list.page(), 3);
        QCOMPARE(list.members().size(), 10);
    }

    // A member opened from the list page and edited or deleted there: back on the list, its row
    // shows the new name, or is gone with the count one lower.
    void listPageFollowsItsMembersContacts_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("renamed") << false;
        QTest::newRow("deleted") << true;
    }
    void listPageFollowsItsMembersContacts()
    {
        QFETCH(bool, deleted);
        ContactListDetailViewModel list;
        list.start(QStringLiteral("list-m-01"));  // sixty members
        QTRY_VERIFY(!list.loading());
        const QVariantMap first = list.members().first().toMap();
        const QString id = first.value(QStringLiteral("contactId")).toString();
        const QString count = list.list().value(QStringLiteral("count")).toString();
        auto rowOf = [&list](const QString& contactId) {
            for (const auto& m : list.members())
                if (m.toMap().value(QStringLiteral("contactId")).toString() == contactId)
                    return m.toMap();
            return QVariantMap();
        };
        if (deleted) {
            ContactService service;
            apptest::waitForOrThrow(service.deleteContact(id));
            QTRY_VERIFY(rowOf(id).isEmpty());
            QTRY_VERIFY(list.list().value(QStringLiteral("count")).toString() != count);
            QCOMPARE(list.members().size(), 25);
        } else {
            ContactEditorViewModel form;
            form.start(id);
            QTRY_VERIFY(!form.loading());
            form.setProperty("name", QStringLiteral("Aaron Renamed"));
            QSignalSpy closed(&form, &ContactEditorViewModel::closePage);
            form.save();
            QTRY_COMPARE(closed.count(), 1);
            QTRY_COMPARE(rowOf(id).value(QStringLiteral("name")).toString(), QStringLiteral("Aaron Renamed"));
            QCOMPARE(list.list().value(QStringLiteral("count")).toString(), count);
        }
    }

    // Another members search whose page fails says so in the table's place and shows none of the
    // members shown before, which would read as its matches; the same page read again that fails
    // keeps them (its failure told in a toast).
    void listMembersPageFails_data()
    {
        QTest::addColumn<bool>("anotherSearch");
        QTest::newRow("another search") << true;
        QTest::newRow("the same page again") << false;
    }
    void listMembersPageFails()
    {
        QFETCH(bool, anotherSearch);
        ContactListDetailViewModel list;
        list.start(QStringLiteral("list-m-01"));  // sixty members
        QTRY_VERIFY(!list.loading());
        QCOMPARE(list.members().size(), 25);
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/contact-lists/:id/members"), 500,
                          {{"status", "error"}, {"message", "down"}});
        s.service->clearJournal();
        if (anotherSearch) {
            list.searchEdited(QStringLiteral("aa"));
            list.fireSearchForTesting();
        } else {
            list.showPage(1);
        }
        QVERIFY(list.memberState()->loading());
        QCOMPARE(list.members().size(), anotherSearch ? 0 : 25);
        QTRY_VERIFY(!list.memberState()->loading());
        QCOMPARE(s.service->requestLines(QStringLiteral("/contact-lists/list-m-01/members")).size(), 1);
        QCOMPARE(list.members().size(), anotherSearch ? 0 : 25);
        QCOMPARE(list.memberState()->errorMessage(), anotherSearch ? QStringLiteral("Failed to load members") : QString());
        QCOMPARE(list.noMembersText(),
                 anotherSearch ? QStringLiteral("Failed to load members") : QStringLiteral("No members yet"));
        QCOMPARE(list.memberState()->refreshNotice(), QString());
        s.service->clearScripts();
    }

    // A members search read again and again (the same page, the reload action) keeps its text:
    // every read is asked with it and finds the same members. The text is typed, not a literal, so
    // it lives on the heap as the field's does.
    void listMembersSearchReadAgainKeepsItsText_data()
    {
        QTest::addColumn<bool>("reloadAction");
        QTest::newRow("the same page again") << false;
        QTest::newRow("the reload action") << true;
    }
    void listMembersSearchReadAgainKeepsItsText()
    {
        QFETCH(bool, reloadAction);
        ContactListDetailViewModel list;
        list.start(QStringLiteral("list-m-01"));  // sixty members
        QTRY_VERIFY(!list.loading());
        const QString name = list.members().first().toMap().value(QStringLiteral("name")).toString();
        QVERIFY(!name.isEmpty());
        QString typed;
        for (const QChar c : name)
            typed += c;
        list.searchEdited(typed);
        list.fireSearchForTesting();
        QTRY_VERIFY(!list.memberState()->loading());
        const int found = int(list.members().size());
        QVERIFY(found >= 1);
        s.service->clearJournal();
        const int reads = 6;
        for (int i = 0; i < reads; ++i) {
            if (reloadAction) {
                list.reload();
                QTRY_VERIFY(!list.loading());
            } else {
                list.showPage(1);
                QTRY_VERIFY(!list.memberState()->loading());
            }
            QCOMPARE(int(list.members().size()), found);
        }
        const QStringList asked = s.service->requestLines(QStringLiteral("/contact-lists/list-m-01/members"));
        QCOMPARE(asked.size(), reads);
        for (const QString& line : asked)
            QVERIFY2(line.contains(QStringLiteral("search=")), qPrintable(line));
        QCOMPARE(typed, name);
        QCOMPARE(list.noMembersText(), QStringLiteral("No matching members"));
    }

    // "Select all" takes each member's contactId, the id a row's tap toggles and a removal sends,
    // even where the embedded contact names another id.
    void selectAllTakesEachMembersContactId()
    {
        auto stored = s.service->records(QStringLiteral("contacts"), QStringLiteral("mendara"));
        QVERIFY(stored.size() >= 2);
        ordered_json items = ordered_json::array();
        for (int i = 0; i < 2; ++i) {
            ordered_json contact = stored[size_t(i)];
            const std::string memberId = contact["id"].get<std::string>();
            contact["id"] = memberId + "-embedded";
            items.push_back({{"id", "member-" + std::to_string(i)},
                             {"contactListId", "list-m-01"},
                             {"contactId", memberId},
                             {"contact", contact},
                             {"addedAt", "2026-01-05T10:00:00.000Z"}});
        }
        const ordered_json page = {
            {"status", "success"},
            {"data",
             {{"items", items},
              {"pagination",
               {{"page", 1}, {"limit", 25}, {"total", 2}, {"totalPages", 1}, {"hasNext", false}, {"hasPrevious", false}}}}}};
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/contact-lists/:id/members"), 200, page);
        ContactListDetailViewModel list;
        list.start(QStringLiteral("list-m-01"));
        QTRY_VERIFY(!list.loading());
        QCOMPARE(list.members().size(), 2);
        const QStringList contactIds{QString::fromStdString(items[0]["contactId"].get<std::string>()),
                                     QString::fromStdString(items[1]["contactId"].get<std::string>())};
        list.selectAllOnPage();
        QCOMPARE(list.selected(), contactIds);
        // A tap on a selected row takes it out again.
        list.toggleSelection(contactIds.first());
        QCOMPARE(list.selected(), QStringList{contactIds.last()});
    }

    void addMembersKeepsTheSelectionAcrossSearches()
    {
        AddMembersViewModel picker;
        picker.start();
        QTRY_COMPARE(picker.list()->count(), 25);
        const QString first = picker.list()->rows()->rows().first().toMap().value("id").toString();
        picker.toggle(first);
        picker.searchEdited(QStringLiteral("zoe"));
        picker.fireSearchForTesting();
        QTRY_COMPARE(picker.list()->count(), 1);
        picker.toggle(picker.list()->rows()->rows().first().toMap().value("id").toString());
        QCOMPARE(picker.selected().size(), 2);
        QCOMPARE(picker.selected().first(), first);
        QCOMPARE(picker.addLabel(), QStringLiteral("Add (2)"));
    }

    // Another search whose page fails shows the error and none of the contacts shown before, which
    // would read as its matches; the same list read again that fails keeps them under the notice.
    void addMembersPageOneFails_data()
    {
        QTest::addColumn<bool>("anotherSearch");
        QTest::newRow("another search") << true;
        QTest::newRow("refresh") << false;
    }
    void addMembersPageOneFails()
    {
        QFETCH(bool, anotherSearch);
        AddMembersViewModel picker;
        picker.start();
        QTRY_COMPARE(picker.list()->count(), 25);
        s.service->clearJournal();
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/contacts/combined"), 500,
                          {{"status", "error"}, {"message", "down"}});
        if (anotherSearch) {
            picker.searchEdited(QStringLiteral("zoe"));
            picker.fireSearchForTesting();
        } else {
            picker.list()->refresh();
        }
        QTRY_VERIFY(picker.list()->state() != PaginatedListController::State::loading);
        const QStringList asked = s.service->requestLines(QStringLiteral("/contacts/combined"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().contains(QStringLiteral("search=zoe")), anotherSearch);
        if (anotherSearch) {
            QCOMPARE(picker.list()->stateName(), QStringLiteral("error"));
            QCOMPARE(picker.list()->count(), 0);
            QVERIFY(!picker.list()->refreshFailed());
        } else {
            QCOMPARE(picker.list()->stateName(), QStringLiteral("loaded"));
            QCOMPARE(picker.list()->count(), 25);
            QVERIFY(picker.list()->refreshFailed());
        }
    }
};

APP_TEST_CLASS(ContactPagesTest)
#include "test_contact_pages.moc"
