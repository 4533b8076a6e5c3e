// The contact and contact-list services against the local service: what each call sends, which
// failures stop it before a request, and the one-by-one fallback of bulk membership changes.
#include "services/contact_list_service.h"
#include "services/contact_service.h"
#include "services/dio_client.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QtTest/QtTest>

namespace {

// The requests of the journal whose path starts with `prefix`, as "METHOD path".
QStringList requests(LocalServiceFixture& service, const QString& prefix)
{
    QStringList out;
    for (const auto& e : service.journal()) {
        const QString path = QString::fromStdString(e["path"].get<std::string>());
        if (path.startsWith(prefix))
            out << QString::fromStdString(e["method"].get<std::string>()) + QLatin1Char(' ') + path;
    }
    return out;
}

// Gives the body of the latest journal entry under `prefix`, because each match overwrites the one
// before. With no match the result is a null JSON value, which fails a comparison with an expected
// object.
ordered_json lastBody(LocalServiceFixture& service, const QString& prefix)
{
    ordered_json body;
    for (const auto& e : service.journal())
        if (QString::fromStdString(e["path"].get<std::string>()).startsWith(prefix))
            body = e["body"];
    return body;
}

// Turns the outcome of a call into text that a test can compare: the exception's message, or an
// empty string if nothing was thrown. Callers read an empty result as success. Only exceptions
// derived from std::exception are caught here.
QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        // The text is copied into a QString here because what() points into the exception, which
        // is gone once the handler ends.
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

// All cases share the one service in `s`, started once for the suite. Qt Test calls init() before
// every test function and every data row, so each begins with a new sign-in. Cases that count
// requests or index the journal still clear it themselves.
class ContactServicesTest : public QObject {
    Q_OBJECT
    SignedInService s;

private slots:
    void initTestCase() { s.startForSuite(); }
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    // `which` is the case label in the switch of argumentChecksSendNothing(), so a new row needs a
    // matching case there. An unmatched number would run no call and leave the failure text empty.
    void argumentChecksSendNothing_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank contact id") << 0 << "Contact ID cannot be empty";
        QTest::newRow("no name") << 1 << "Contact name cannot be empty";
        QTest::newRow("no description") << 2 << "Contact description cannot be empty";
        QTest::newRow("no dot after @") << 3 << "Invalid email format";
        QTest::newRow("blank e-mail on update") << 4 << "Invalid email format";
        // The row passes a blank list id together with a blank contact id. Expecting the list
        // message pins the order of the checks: the list id comes before the contact ids.
        QTest::newRow("bulk: blank list id first") << 5 << "Contact list ID cannot be empty";
        QTest::newRow("bulk: only blank ids") << 6 << "At least one contact ID is required";
        QTest::newRow("add: both empty") << 7 << "Contact list ID cannot be empty";
        QTest::newRow("list name") << 8 << "Contact list name cannot be empty";
    }
    void argumentChecksSendNothing()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        // Drops what the journal holds so far, so that the emptiness check at the end concerns
        // only the call under test.
        s.service->clearJournal();
        ContactService contacts;
        ContactListService lists;
        ContactService::Fields ok{QStringLiteral("Ann"), QStringLiteral("Friend")};
        // Each call is waited for inside the lambda, so a failure raised while the task runs also
        // reaches failureOf() as an exception.
        const QString failure = failureOf([&] {
            switch (which) {
            case 0: apptest::waitForOrThrow(contacts.getContact(QStringLiteral("   "))); break;
            // Name and description are both empty, and the expected message is the one about the
            // name, so the name is checked first.
            case 1: apptest::waitForOrThrow(contacts.createContact({QString(), QString()})); break;
            case 2: apptest::waitForOrThrow(contacts.createContact({QStringLiteral("Ann"), QStringLiteral("  ")})); break;
            case 3: {
                auto f = ok;
                f.email = QStringLiteral("ann@example");
                apptest::waitForOrThrow(contacts.createContact(f));
                break;
            }
            case 4: {
                auto f = ok;
                // A given e-mail of spaces only is refused on update, while
                // createAndUpdateBodies() shows that a truly empty one is accepted and sent as "".
                f.email = QStringLiteral("   ");
                apptest::waitForOrThrow(contacts.updateContact(QStringLiteral("contact-m-1"), f));
                break;
            }
            case 5: apptest::waitForOrThrow(lists.addContactsToListBulk(QStringLiteral(" "), {QString()})); break;
            case 6: apptest::waitForOrThrow(lists.addContactsToListBulk(QStringLiteral("list-m-02"), {QString(), "  "})); break;
            case 7: apptest::waitForOrThrow(lists.addContactToList(QString(), QString())); break;
            case 8: apptest::waitForOrThrow(lists.createContactList(QStringLiteral("  "))); break;
            }
        });
        QCOMPARE(failure, message);
        // The short prefix is deliberate: "/contact" matches both "/contacts" and
        // "/contact-lists", so one check covers both services.
        QVERIFY(requests(*s.service, QStringLiteral("/contact")).isEmpty());
    }

    // Follows the texts from the fields to the request body. ordered_json compares objects member
    // by member in order, so the order of the keys in the expected bodies matters as well as their
    // values.
    void createAndUpdateBodies()
    {
        ContactService contacts;
        ContactService::Fields f{QStringLiteral(" Ann Lee "), QStringLiteral(" Friend ")};
        f.email = QStringLiteral("  ann@example.org ");
        // A blank phone is left out of the create body altogether, and it does not stop the call
        // as a blank name would.
        f.phone = QStringLiteral("  ");
        // Tags are trimmed and blank ones dropped, but repeats stay: these four become "work",
        // "client", "work".
        f.tags = {QStringLiteral(" work"), QString(), QStringLiteral(" client "), QStringLiteral("work")};
        const Contact created = apptest::waitForOrThrow(contacts.createContact(f));
        QCOMPARE(created.name, QStringLiteral("Ann Lee"));
        QCOMPARE(lastBody(*s.service, QStringLiteral("/contacts")),
                 ordered_json::parse(R"({"type":"PUBLIC","name":"Ann Lee","description":"Friend","email":"ann@example.org",
                                         "tags":["work","client","work"]})"));

        // An update sends every given text (an emptied one as ""), and always tags and days.
        ContactService::Fields u{QStringLiteral("Ann Lee"), QStringLiteral("Friend")};
        // Set but empty, which differs from not set: the e-mail and organization go out as "",
        // while the phone, never assigned here, has no key in the expected body.
        u.email = QString();
        u.organization = QString();
        u.tags = {QStringLiteral("  ")};
        u.type = ContactType::PRIVATE;
        const Contact updated = apptest::waitForOrThrow(contacts.updateContact(created.id, u));
        // The trailing slash limits the search to paths below a contact's id, so the earlier POST
        // to "/contacts" cannot be taken for the update.
        QCOMPARE(lastBody(*s.service, QStringLiteral("/contacts/")),
                 ordered_json::parse(R"({"type":"PRIVATE","name":"Ann Lee","description":"Friend","email":"",
                                         "organization":"","tags":[],"specialDays":[]})"));
        // The "-" stands in for an absent e-mail, so the check passes only if the answer holds an
        // e-mail and that e-mail is empty.
        QCOMPARE(updated.email.value_or(QStringLiteral("-")), QString());
        QCOMPARE(updated.type, ContactType::PRIVATE);
    }

    void updateKeepsWhatTheClientNeverSends()
    {
        // The seeded contact carries WhatsApp fields and metadata this client only reads.
        ContactService contacts;
        const Contact before = apptest::waitForOrThrow(contacts.getContact(QStringLiteral("contact-m-g-006")));
        // These two checks guard the comparisons below, which would prove nothing if the contact
        // had no such data to lose.
        QVERIFY(before.fullWhatsapp());
        QVERIFY(!before.socialProfiles().isEmpty());
        ContactService::Fields u{before.name, QStringLiteral("Updated")};
        const Contact after = apptest::waitForOrThrow(contacts.updateContact(before.id, u));
        QCOMPARE(after.fullWhatsapp(), before.fullWhatsapp());
        QCOMPARE(after.socialProfiles().size(), before.socialProfiles().size());
        QCOMPARE(after.description, QStringLiteral("Updated"));
    }

    // The type must survive reading, copying into the edit and sending, and must go out in
    // capitals. Copying it matters: in createAndUpdateBodies() a create without a type is sent as
    // PUBLIC.
    void lowerCasePrivateStaysPrivateThroughAnEdit()
    {
        ContactService contacts;
        const Contact c = apptest::waitForOrThrow(contacts.getContact(QStringLiteral("contact-m-lowercase-private")));
        QCOMPARE(c.type, ContactType::PRIVATE);
        ContactService::Fields u{c.name, c.description};
        u.type = c.type;
        apptest::waitForOrThrow(contacts.updateContact(c.id, u));
        QCOMPARE(lastBody(*s.service, QStringLiteral("/contacts/"))["type"], ordered_json("PRIVATE"));
    }

    void pagedReadsAndSearch()
    {
        const auto page = apptest::waitForOrThrow(ContactService::getCombinedContacts(PaginationParams(1, 25)));
        QCOMPARE(page.items.size(), 25);
        QVERIFY(page.pagination.total > 200);
        QVERIFY(page.pagination.hasNext);
        // Cleared so that the next two reads sit at journal entries 0 and 1, which the checks
        // address by index.
        s.service->clearJournal();
        apptest::waitForOrThrow(ContactService::getCombinedContacts(PaginationParams(1, 25), QStringLiteral("   ")));
        apptest::waitForOrThrow(ContactService::getMyContacts(PaginationParams(2, 25), QStringLiteral("   ")));
        const auto journal = s.service->journal();
        // The two reads treat a blank search differently: the combined one omits the parameter,
        // the other sends the spaces unchanged. Query values are recorded as text, hence "2" and
        // not the number 2.
        QVERIFY(!journal[0]["query"].contains("search"));
        QCOMPARE(journal[1]["query"]["search"], ordered_json("   "));
        QCOMPARE(journal[1]["query"]["page"], ordered_json("2"));

        // The search is the service's, case-insensitive.
        const auto found = apptest::waitForOrThrow(ContactService::getCombinedContacts(PaginationParams(1, 25), "ZOE"));
        QCOMPARE(found.items.size(), 1);
        QCOMPARE(found.items[0].name, QStringLiteral("Zoe Lindqvist"));

        // A non-success answer is an empty page echoing what was asked.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/contacts/mine"), 200,
                          ordered_json{{"status", "error"}});
        const auto empty = apptest::waitForOrThrow(ContactService::getMyContacts(PaginationParams(3, 25)));
        QVERIFY(empty.items.isEmpty());
        QCOMPARE(empty.pagination.page, 3);
        QCOMPARE(empty.pagination.limit, 25);
        QVERIFY(!empty.pagination.hasNext);
    }

    // `bulkStatus` is an HTTP status, with a sign that picks the body: 404 is answered with plain
    // text, while -404 is sent as 404 with a JSON error. For 200 nothing is scripted and the local
    // service answers by itself. Three single adds are expected because three of the four ids
    // remain once the blank one is dropped.
    void bulkFallback_data()
    {
        QTest::addColumn<int>("bulkStatus");
        QTest::addColumn<int>("failingSingle");  // index of the single add that fails, -1 none
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("fails");
        const QString bulk = QStringLiteral("POST /contact-lists/list-m-02/members/bulk");
        const QString single = QStringLiteral("POST /contact-lists/list-m-02/members");
        QTest::newRow("2xx") << 200 << -1 << QStringList{bulk} << false;
        // A 404 without the service's error body: no such route here.
        QTest::newRow("404 of no route: one by one") << 404 << -1 << QStringList{bulk, single, single, single} << false;
        // The service's own 404 (the list or a contact not found) refuses the whole change.
        QTest::newRow("404 the service refused: no fallback") << -404 << -1 << QStringList{bulk} << true;
        // The fallback stops at the first refused add: the second fails, so the third is never
        // sent. Unlike a 404, a 405 falls back even though its body is a JSON error.
        QTest::newRow("405, second fails") << 405 << 1 << QStringList{bulk, single, single} << true;
        QTest::newRow("500: no fallback") << 500 << -1 << QStringList{bulk} << true;
    }
    void bulkFallback()
    {
        QFETCH(int, bulkStatus);
        QFETCH(int, failingSingle);
        QFETCH(QStringList, expected);
        QFETCH(bool, fails);
        if (bulkStatus == 404)
            s.service->script(ordered_json{{"role", "api"},
                                           {"method", "POST"},
                                           {"path", "/contact-lists/:id/members/bulk"},
                                           {"status", 404},
                                           {"text", "Cannot POST /contact-lists/list-m-02/members/bulk"}});
        else if (bulkStatus != 200)
            s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/contact-lists/:id/members/bulk"),
                              std::abs(bulkStatus), ordered_json{{"status", "error"}, {"message", "Contact list not found"}});
        // The answers are used in the order they are scripted, one for each request. Only index 1
        // is handled here, so another failing position would need its own script.
        if (failingSingle == 1) {
            // The first single add is taken, the second refused.
            s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/contact-lists/:id/members"), 201,
                              ordered_json{{"id", "m1"}, {"contactListId", "list-m-02"}, {"contactId", "contact-m-g-150"}});
            s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/contact-lists/:id/members"), 500,
                              ordered_json{{"status", "error"}, {"message", "broken"}});
        }
        // Clearing comes right before the call, so that entry 0 of the journal is the bulk
        // request.
        s.service->clearJournal();
        ContactListService lists;
        // One padded id, one empty, and one repeated: the body checked below shows that ids are
        // trimmed and blanks dropped, but the repeat is kept.
        const QStringList ids{QStringLiteral(" contact-m-g-150 "), QString(), QStringLiteral("contact-m-g-151"),
                              QStringLiteral("contact-m-g-150")};
        QString failure;
        failure = failureOf([&] { apptest::waitForOrThrow(lists.addContactsToListBulk(QStringLiteral("list-m-02"), ids)); });
        QCOMPARE(!failure.isEmpty(), fails);
        // The bulk path begins with the path of a single add, so this one prefix collects both
        // kinds in the order they were sent.
        QCOMPARE(requests(*s.service, QStringLiteral("/contact-lists/list-m-02/members")), expected);
        const auto journal = s.service->journal();
        QCOMPARE(journal[0]["body"],
                 ordered_json::parse(R"({"contactIds":["contact-m-g-150","contact-m-g-151","contact-m-g-150"]})"));
        // Entry 0 is the bulk request and 1 to 3 are the single adds, so entry 3 is the repeated
        // id: the fallback does not merge repeats either.
        if (bulkStatus == 404)
            QCOMPARE(journal[3]["body"], ordered_json::parse(R"({"contactId":"contact-m-g-150"})"));
    }

    // A bulk add to another account's public list is refused whole by the service (the list is not
    // the caller's): nothing is tried one by one and the list gains no member.
    void bulkAddToAnotherAccountsListStaysUndone()
    {
        s.service->clearJournal();
        ContactListService lists;
        const QString failure = failureOf([&] {
            apptest::waitForOrThrow(lists.addContactsToListBulk(
                QStringLiteral("list-ms-01"), {QStringLiteral("contact-m-g-150"), QStringLiteral("contact-m-g-151")}));
        });
        QVERIFY(!failure.isEmpty());
        QCOMPARE(requests(*s.service, QStringLiteral("/contact-lists/list-ms-01/members")),
                 QStringList{QStringLiteral("POST /contact-lists/list-ms-01/members/bulk")});
        // Looks at the stored records because the journal shows only what was asked, not what was
        // changed. The "" defaults let a record without one of the fields be passed over without
        // an exception.
        for (const auto& m : s.service->records(QStringLiteral("contact_list_members"), QStringLiteral("mendara")))
            QVERIFY(!(m.value("contactListId", "") == "list-ms-01" && m.value("contactId", "") == "contact-m-g-150"));
    }

    // Only the bulk route is scripted to fail. The single deletes reach the local service and
    // really remove members, which the count at the end relies on.
    void bulkRemoveFallsBackToDeletes()
    {
        ContactListService lists;
        const auto members = apptest::waitForOrThrow(lists.getContactListMembers(QStringLiteral("list-m-01"), {1, 3}));
        QCOMPARE(members.items.size(), 3);
        QVERIFY(members.pagination.total == 60);
        // This 404 has an error status but no message, and the removal goes on to single deletes.
        // The refused 404 in bulkFallback() carries a message.
        s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/contact-lists/:id/members/bulk/remove"),
                          404, ordered_json{{"status", "error"}});
        s.service->clearJournal();
        QStringList ids;
        for (const auto& m : members.items)
            ids << m.contactId;
        apptest::waitForOrThrow(lists.removeContactsFromListBulk(QStringLiteral("list-m-01"), ids));
        QStringList expected{QStringLiteral("POST /contact-lists/list-m-01/members/bulk/remove")};
        for (const auto& id : ids)
            expected << QStringLiteral("DELETE /contact-lists/list-m-01/members/") + id;
        // Compared before the list is read again, as that GET would match the prefix too. The
        // deletes must follow the order of the ids.
        QCOMPARE(requests(*s.service, QStringLiteral("/contact-lists/")), expected);
        const auto after = apptest::waitForOrThrow(lists.getContactList(QStringLiteral("list-m-01")));
        // The list had 60 members and three were removed one by one, which leaves 57.
        QCOMPARE(after.memberCount, 57);
        // A bulk change that means to fall back raised no error toast of the shared client.
        QVERIFY(SignedInService::toastTitles().isEmpty());
    }

    // The blank description and the empty list of texts are both left out of the body, and a list
    // created without a type is PRIVATE, whereas a contact is PUBLIC.
    void listsCreateAndEnvelope()
    {
        ContactListService lists;
        const ContactList created = apptest::waitForOrThrow(
            lists.createContactList(QStringLiteral(" Donors "), QStringLiteral("   "), QStringList{}));
        QCOMPARE(created.name, QStringLiteral("Donors"));
        QCOMPARE(created.type, ContactListType::PRIVATE);
        QCOMPARE(lastBody(*s.service, QStringLiteral("/contact-lists")),
                 ordered_json::parse(R"({"type":"PRIVATE","name":"Donors"})"));
        // The answer is a 200 whose body is an array where an object belongs. The read must fail
        // on it and not return a list with empty fields.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/contact-lists/:id"), 200,
                          ordered_json::array({1, 2}));
        QVERIFY(!failureOf([&] { apptest::waitForOrThrow(lists.getContactList(created.id)); }).isEmpty());
    }

    // Deleting an id the service does not know is reported as a failure, not taken as already
    // done.
    void deleteAnsweredWith404Fails()
    {
        ContactService contacts;
        const QString failure = failureOf([&] { apptest::waitForOrThrow(contacts.deleteContact(QStringLiteral("nobody"))); });
        QVERIFY(!failure.isEmpty());
    }
};

APP_TEST_CLASS(ContactServicesTest)
#include "test_contact_services.moc"
