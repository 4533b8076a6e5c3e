// The address-book records as the service writes them: what parses, what fails, what is written
// back and in which key order.
#include "models/contact/contact.h"
#include "models/contact_list/contact_list.h"
#include "test_main.h"

#include <QtTest/QtTest>

namespace {
// Throws on malformed JSON text, so a typo in a body is an error of the test itself and not a
// record under test.
ordered_json j(const char* text) { return ordered_json::parse(text); }

// ordered_json keeps its keys in insertion order, so comparing the returned list checks the order
// of the keys as well as which ones exist. A plain sorted JSON object would lose that.
QStringList keysOf(const ordered_json& o)
{
    QStringList out;
    for (auto it = o.begin(); it != o.end(); ++it)
        out << QString::fromStdString(it.key());
    return out;
}

// Just Json::FormatError counts as a refusal. Another exception type passes through and fails the
// test, so a row expecting false can't be satisfied by an unrelated error.
bool parses(const std::function<void()>& parse)
{
    try {
        parse();
        return true;
    } catch (const Json::FormatError&) {
        return false;
    }
}
}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name without the suffix then runs once per row. The names and types given to
// QFETCH must match the columns added there.
class ContactRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // With just id and name given, the remaining fields take their defaults, and writing the
    // contact still yields the full set of keys.
    void minimalContactWritesEveryKey()
    {
        const Contact c = Contact::fromJson(j(R"({"id":"c1","name":"Ann"})"));
        QCOMPARE(c.type, ContactType::PUBLIC);
        QCOMPARE(c.recordStatus, RecordStatus::active);
        QVERIFY(c.description.isEmpty());
        QVERIFY(!c.email && !c.metadata && c.tags.isEmpty() && c.lists.isEmpty() && c.specialDays.isEmpty());
        const ordered_json out = c.toJson();
        // Comes before the lookups below because out is const: operator[] on a const JSON object
        // needs the key to exist. QCOMPARE leaves the slot on a mismatch, so a missing key stops
        // the test here. The list has no "lists" key.
        QCOMPARE(keysOf(out), (QStringList{"id", "ownerId", "createdBy", "type", "name", "description", "email", "phone",
                                           "whatsappCc", "whatsapp", "organization", "title", "tags", "metadata", "recordStatus",
                                           "createdAt", "updatedAt", "specialDays"}));
        // Unset optional fields are written as null, not left out, while an absent description
        // becomes an empty string.
        QVERIFY(out["email"].is_null() && out["createdAt"].is_null() && out["metadata"].is_null());
        QCOMPARE(out["description"], ordered_json(""));
        QCOMPARE(out["type"], ordered_json("PUBLIC"));
    }

    // Each row gives a body, whether it must parse and the type expected. In rows that must fail,
    // the type is a filler that is not compared.
    void contactParsing_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("type");  // 0 PUBLIC, 1 PRIVATE
        QTest::newRow("upper private") << R"({"id":"c","name":"n","type":"PRIVATE"})" << true << 1;
        // Stored in lower case by older clients: still private, so an edit keeps it private.
        QTest::newRow("lower private") << R"({"id":"c","name":"n","type":"private"})" << true << 1;
        // A null type counts as absent and gives PUBLIC; so does an unknown word in the next row.
        // Contact lists fall back to PRIVATE instead.
        QTest::newRow("null type") << R"({"id":"c","name":"n","type":null})" << true << 0;
        QTest::newRow("other type") << R"({"id":"c","name":"n","type":"SECRET"})" << true << 0;
        // A number is refused and not turned into the text "5".
        QTest::newRow("numeric id") << R"({"id":5,"name":"n"})" << false << 0;
        // A wrong type is refused even in an optional field, whereas null in the next row just
        // means unset.
        QTest::newRow("numeric phone") << R"({"id":"c","name":"n","phone":5550123})" << false << 0;
        QTest::newRow("null phone") << R"({"id":"c","name":"n","phone":null})" << true << 0;
        QTest::newRow("no name") << R"({"id":"c"})" << false << 0;
        QTest::newRow("bad createdAt") << R"({"id":"c","name":"n","createdAt":"yesterday"})" << false << 0;
        // One bad special day refuses the whole contact.
        QTest::newRow("day without date") << R"({"id":"c","name":"n","specialDays":[{"label":"Birthday"}]})" << false << 0;
        // An odd element in tags doesn't refuse the contact, unlike an odd special day above.
        QTest::newRow("odd tag passed over") << R"({"id":"c","name":"n","tags":["a",3,"b"]})" << true << 0;
        QTest::newRow("lists as object") << R"({"id":"c","name":"n","lists":{}})" << false << 0;
    }
    // The optional stays empty when fromJson throws, so the type is read only in rows that must
    // parse. The int comparison ties the 0 and 1 of the table to the order of the ContactType
    // values.
    void contactParsing()
    {
        QFETCH(QString, body);
        QFETCH(bool, ok);
        QFETCH(int, type);
        std::optional<Contact> c;
        QCOMPARE(parses([&] { c = Contact::fromJson(j(body.toUtf8().constData())); }), ok);
        if (ok)
            QCOMPARE(int(c->type), type);
    }

    void specialDays_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("type");
        // The dash lets a row tell an unset custom label from one that is set, which an empty
        // string would not show.
        QTest::addColumn<QString>("custom");  // "-" for none
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("written");
        // The blanks around the label are trimmed before matching, and a recognised day keeps no
        // custom label: its display name comes from the type.
        QTest::newRow("padded birthday") << R"({"label":"  Birthday ","date":"2024-01-05"})" << int(SpecialDayType::BIRTHDAY)
                                         << "-"
                                         << "Birthday"
                                         << R"({"label":"Birthday","date":"2024-01-05"})";
        // An unrecognised label becomes OTHER and is kept as the custom label; the time part of
        // the date is dropped on writing.
        QTest::newRow("own occasion") << R"({"label":"Graduation","date":"2024-06-01T00:00:00Z"})" << int(SpecialDayType::OTHER)
                                      << "Graduation"
                                      << "Graduation"
                                      << R"({"label":"Graduation","date":"2024-06-01"})";
        QTest::newRow("no label") << R"({"date":"2024-01-05"})" << int(SpecialDayType::OTHER) << "-"
                                  << "Other"
                                  << R"({"label":"Other","date":"2024-01-05"})";
        // Blanks inside a label are kept as they are, both in the display name and in the written
        // form.
        QTest::newRow("double blank") << R"({"label":"work  anniversary","date":"2024-01-05"})" << int(SpecialDayType::OTHER)
                                      << "work  anniversary"
                                      << "work  anniversary"
                                      << R"({"label":"work  anniversary","date":"2024-01-05"})";
        // The day as written, whatever the zone: a UTC midnight and an offset both stay on the 5th.
        QTest::newRow("utc midnight") << R"({"label":"birthday","date":"2024-01-05T00:00:00.000Z"})"
                                      << int(SpecialDayType::BIRTHDAY) << "-"
                                      << "Birthday"
                                      << R"({"label":"Birthday","date":"2024-01-05"})";
        // In UTC this moment is 19:00 on 4 January, so converting the zone would write the wrong
        // day. The extra id is not written back.
        QTest::newRow("offset") << R"({"label":"Birthday","date":"2024-01-05T00:30:00+05:30","id":"x"})"
                                << int(SpecialDayType::BIRTHDAY) << "-"
                                << "Birthday"
                                << R"({"label":"Birthday","date":"2024-01-05"})";
        // The year is written with four digits, so 987 keeps its leading zero.
        QTest::newRow("year 987") << R"({"label":"Founding","date":"0987-03-05"})" << int(SpecialDayType::OTHER) << "Founding"
                                  << "Founding"
                                  << R"({"label":"Founding","date":"0987-03-05"})";
    }
    void specialDays()
    {
        QFETCH(QString, day);
        QFETCH(int, type);
        QFETCH(QString, custom);
        QFETCH(QString, display);
        QFETCH(QString, written);
        const SpecialDay d = SpecialDay::fromJson(j(day.toUtf8().constData()));
        QCOMPARE(int(d.type), type);
        QCOMPARE(d.customLabel.value_or(QStringLiteral("-")), custom);
        QCOMPARE(d.displayName(), display);
        // Compares the dumped text, so key order counts too: label first, then date.
        QCOMPARE(QString::fromStdString(d.toJson().dump()), written);
    }

    // The first read leaves the custom label unset, but writing puts "Other" in the label, and the
    // second read keeps that as a custom label. The stored state differs after the round trip
    // while the display name must not.
    void otherWrittenAndReadBackDisplaysTheSame()
    {
        const SpecialDay first = SpecialDay::fromJson(j(R"({"date":"2024-01-05"})"));
        const SpecialDay again = SpecialDay::fromJson(first.toJson());
        QCOMPARE(again.customLabel.value_or(QString()), QStringLiteral("Other"));
        QCOMPARE(again.displayName(), first.displayName());
    }

    void accessors_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("whatsapp");  // "-" for none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("info");
        // Code and number are joined by a blank, title and organization by " at ", email and phone
        // by a bullet.
        QTest::newRow("everything") << R"({"id":"c","name":"n","whatsappCc":"+44","whatsapp":"7700 900","title":"Editor",
                                           "organization":"Gazette","email":"a@b.c","phone":"555"})"
                                    << "+44 7700 900"
                                    << "Editor at Gazette" << QString::fromUtf8("a@b.c \u2022 555");
        // An empty code adds no leading blank, and an organization without a title stands alone.
        QTest::newRow("empty code") << R"({"id":"c","name":"n","whatsappCc":"","whatsapp":"7700","organization":"Org"})"
                                    << "7700"
                                    << "Org"
                                    << "";
        // A code without a number gives no WhatsApp value at all, not a bare "+1".
        QTest::newRow("empty number") << R"({"id":"c","name":"n","whatsappCc":"+1","whatsapp":"","title":"Lead"})"
                                      << "-"
                                      << "Lead"
                                      << "";
        QTest::newRow("phone only") << R"({"id":"c","name":"n","phone":"555","title":"","organization":""})"
                                    << "-"
                                    << ""
                                    << "555";
    }
    void accessors()
    {
        QFETCH(QString, body);
        QFETCH(QString, whatsapp);
        QFETCH(QString, title);
        QFETCH(QString, info);
        const Contact c = Contact::fromJson(j(body.toUtf8().constData()));
        QCOMPARE(c.fullWhatsapp().value_or(QStringLiteral("-")), whatsapp);
        QCOMPARE(c.displayTitle(), title);
        QCOMPARE(c.contactInfo(), info);
    }

    // Covers null, a string and a missing key where a list is expected: each gives an empty list
    // without an error. In socialProfiles the 7 is skipped and the two objects remain.
    void metadataListsAreCopiesAndSkipOddValues()
    {
        const Contact c = Contact::fromJson(j(R"({"id":"c","name":"n","metadata":{"websites":null,"addresses":"x",
            "socialProfiles":[{"label":"LinkedIn"},7,{"label":"x"}],"source":"import"}})"));
        QVERIFY(c.websites().isEmpty());
        QVERIFY(c.addresses().isEmpty());
        QVERIFY(c.additionalEmails().isEmpty());
        QCOMPARE(c.socialProfiles().size(), 2);
        // Changing the returned list must not reach the contact, so the accessor is called again
        // to look at the stored label.
        auto copy = c.socialProfiles();
        copy[0]["label"] = "changed";
        QCOMPARE(c.socialProfiles()[0]["label"], ordered_json("LinkedIn"));
        // Other metadata is written back untouched, and the list summaries never are.
        const Contact withLists = Contact::fromJson(
            j(R"({"id":"c","name":"n","metadata":{"source":"import"},"lists":[{"id":"l1","name":"Press","description":"d"}]})"));
        QCOMPARE(withLists.lists.size(), 1);
        QCOMPARE(withLists.toJson()["metadata"], j(R"({"source":"import"})"));
        QVERIFY(!withLists.toJson().contains("lists"));
    }

    // The zone mark is written as it was read: a trailing Z stays, and a time without a zone gets
    // none. Milliseconds are filled in, so 10:20:30 becomes 10:20:30.000.
    void datesWrittenInTheServiceForm()
    {
        const Contact c = Contact::fromJson(j(R"({"id":"c","name":"n","createdAt":"2024-03-05T10:20:30.456Z",
                                                   "updatedAt":"2024-03-05T10:20:30"})"));
        QCOMPARE(c.toJson()["createdAt"], ordered_json("2024-03-05T10:20:30.456Z"));
        QCOMPARE(c.toJson()["updatedAt"], ordered_json("2024-03-05T10:20:30.000"));
    }

    void lists_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("count");
        // The record may come wrapped in a status and data envelope, which fromJson unwraps.
        // Lower-case "public" is recognised.
        QTest::newRow("envelope, lower public") << R"({"status":"success","data":{"id":"l","name":"P","type":"public",
                                                    "memberCount":3}})"
                                                << true << int(ContactListType::PUBLIC) << "3 contacts";
        QTest::newRow("no type") << R"({"id":"l","name":"P"})" << true << int(ContactListType::PRIVATE) << "No contacts";
        QTest::newRow("other type") << R"({"id":"l","name":"P","type":"shared","memberCount":1})" << true
                                    << int(ContactListType::PRIVATE) << "1 contact";
        // Unlike a contact, a list parses without id and name.
        QTest::newRow("no id or name") << R"({"memberCount":25})" << true << int(ContactListType::PRIVATE) << "25 contacts";
        // 3.0 is a floating-point value in JSON and is refused, although it is a whole number.
        QTest::newRow("real count") << R"({"id":"l","memberCount":3.0})" << false << 0 << "";
        QTest::newRow("null count") << R"({"id":"l","memberCount":null})" << true << int(ContactListType::PRIVATE)
                                    << "No contacts";
        QTest::newRow("numeric type") << R"({"id":"l","type":1})" << false << 0 << "";
    }
    void lists()
    {
        QFETCH(QString, body);
        QFETCH(bool, ok);
        QFETCH(int, type);
        QFETCH(QString, count);
        std::optional<ContactList> l;
        QCOMPARE(parses([&] { l = ContactList::fromJson(j(body.toUtf8().constData())); }), ok);
        // A refused body leaves l empty, so nothing below may run.
        if (!ok)
            return;
        QCOMPARE(int(l->type), type);
        QCOMPARE(l->memberCountText(), count);
        const ordered_json out = l->toJson();
        QCOMPARE(keysOf(out), (QStringList{"id", "ownerId", "createdBy", "type", "name", "description", "tags", "metadata",
                                           "memberCount", "recordStatus", "createdAt", "updatedAt"}));
        // What is written must be readable again, nulls for unset fields included, and must give
        // the same output a second time.
        const ContactList again = ContactList::fromJson(out);
        QCOMPARE(again.toJson(), out);
    }

    void members()
    {
        // A null id reads as an empty string, and a missing contact leaves the optional unset.
        const ContactListMember bare = ContactListMember::fromJson(j(R"({"id":null,"contactId":"c"})"));
        QVERIFY(bare.id.isEmpty());
        QVERIFY(!bare.contact);
        const ContactListMember full = ContactListMember::fromJson(j(
            R"({"id":"m","contactListId":"l","contactId":"c","contact":{"id":"c","name":"Ann"},"addedAt":"2024-01-01T00:00:00Z"})"));
        QCOMPARE(full.contact->name, QStringLiteral("Ann"));
        // addedBy was not in the input but its key is still written.
        QCOMPARE(keysOf(full.toJson()), (QStringList{"id", "contactListId", "contactId", "contact", "addedAt", "addedBy"}));
        // The nested contact follows the rules of Contact, so its missing name refuses the whole
        // member.
        QVERIFY(!parses([] { ContactListMember::fromJson(j(R"({"contact":{"id":"c"}})")); }));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would not be linked.
APP_TEST_CLASS(ContactRecordsTest)
#include "test_contact_records.moc"
