// What a page of the address book costs the local service: the stored records it reads to answer
// follow what the page shows, not how many list memberships the brand holds.
#include "local_service_fixture.h"
#include "test_main.h"

#include <QUrl>

using ordered_json = nlohmann::ordered_json;
using Header = QPair<QByteArray, QByteArray>;

class LocalServiceAddressBookCostTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    QList<Header> owner, staff;
    int bulkContacts = 0;

    long long recordsRead()
    {
        const auto r = service->request(MicroserviceHost::api, "GET", QStringLiteral("/__test/records-read"));
        return r.status == 200 ? r.json["data"]["records"].get<long long>() : -1;
    }
    // The records one request read, and its answer.
    long long costOf(const QString& target, const QList<Header>& who, LocalServiceFixture::Reply* answer = nullptr)
    {
        const long long before = recordsRead();
        const auto r = service->request(MicroserviceHost::api, "GET", target, nullptr, who);
        const long long after = recordsRead();
        if (r.status != 200)
            qWarning("%s answered %d: %s", qPrintable(target), r.status, r.body.left(200).constData());
        if (answer)
            *answer = r;
        return r.status == 200 && before >= 0 ? after - before : -1;
    }
    // Another account's private contacts, each on that account's one large private list.
    void addMembershipsElsewhere(int count)
    {
        ordered_json contacts = ordered_json::array(), members = ordered_json::array();
        for (int i = bulkContacts; i < bulkContacts + count; ++i) {
            const std::string id = "contact-bulk-" + std::to_string(i);
            contacts.push_back({{"_brand", "mendara"},
                                {"_owner", "usr-mendara-staff"},
                                {"id", id},
                                {"ownerId", "usr-mendara-staff"},
                                {"type", "PRIVATE"},
                                {"name", "Bulk " + std::to_string(i)}});
            members.push_back({{"_brand", "mendara"},
                               {"_owner", "usr-mendara-staff"},
                               {"contactListId", "list-bulk"},
                               {"contactId", id},
                               {"addedBy", "usr-mendara-staff"}});
        }
        bulkContacts += count;
        // Ten thousand rows written in one request: a few seconds here, over a minute on a machine
        // whose disk is busy syncing for others, so the bound is minutes (the suite's own limit is longer).
        const int bulkTimeoutMs = 240000;
        QCOMPARE(service->request(MicroserviceHost::api, "POST", "/__test/records/contacts", contacts, {}, bulkTimeoutMs).status,
                 201);
        QCOMPARE(
            service->request(MicroserviceHost::api, "POST", "/__test/records/contact_list_members", members, {}, bulkTimeoutMs)
                .status,
            201);
    }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        owner = {{"Authorization", "Bearer " + service->issueToken("usr-mendara-owner", "mendara").toUtf8()},
                 {"X-Brand", "mendara"}};
        staff = {{"Authorization", "Bearer " + service->issueToken("usr-mendara-staff", "mendara").toUtf8()},
                 {"X-Brand", "mendara"}};
        service->insertRecord("contact_lists",
                              ordered_json{{"id", "list-bulk"},
                                           {"ownerId", "usr-mendara-staff"},
                                           {"type", "PRIVATE"},
                                           {"name", "Everyone"},
                                           {"tags", ordered_json::array()}},
                              "mendara", "usr-mendara-staff");
    }
    void cleanupTestCase() { service.reset(); }

    // The owner's pages read as many records with a hundred memberships elsewhere in the brand
    // as with ten thousand.
    void aPageCostsWhatItShows()
    {
        const QStringList pages{"/contacts/mine?limit=100",        "/contacts/mine?limit=100&page=2",
                                "/contacts/contact-m-g-001",       "/contact-lists/mine?limit=100",
                                "/contact-lists/public?limit=100", "/contact-lists/list-m-01/members?limit=100"};
        addMembershipsElsewhere(100);
        QList<long long> few;
        QList<ordered_json> answers;
        for (const auto& page : pages) {
            LocalServiceFixture::Reply r;
            few << costOf(page, owner, &r);
            QVERIFY2(few.last() > 0, qPrintable(page));
            answers << r.json["data"];
        }
        addMembershipsElsewhere(9900);
        for (int i = 0; i < pages.size(); ++i) {
            LocalServiceFixture::Reply r;
            const long long many = costOf(pages[i], owner, &r);
            QVERIFY2(many == few[i], qPrintable(QStringLiteral("%1 read %2 records over 100 memberships and %3 over 10,000")
                                                    .arg(pages[i])
                                                    .arg(few[i])
                                                    .arg(many)));
            QCOMPARE(r.json["data"], answers[i]);
        }
        QCOMPARE(answers[0]["items"].size(), size_t(100));
    }

    // The large list itself pages its ten thousand members, and a page of its owner's contacts
    // names it.
    void aLargeListPages()
    {
        LocalServiceFixture::Reply r;
        QVERIFY(costOf("/contact-lists/list-bulk/members?limit=100&page=3", staff, &r) > 0);
        QCOMPARE(r.json["data"]["items"].size(), size_t(100));
        QCOMPARE(r.json["data"]["pagination"]["total"], 10000);
        QVERIFY(costOf("/contact-lists/list-bulk", staff, &r) > 0);
        QCOMPARE(r.json["data"]["memberCount"], 10000);
        QVERIFY(costOf("/contacts/mine?limit=100&search=bulk", staff, &r) > 0);
        QCOMPARE(r.json["data"]["items"].size(), size_t(100));
        for (const auto& c : r.json["data"]["items"])
            QCOMPARE(c["lists"],
                     (ordered_json::array({{{"id", "list-bulk"}, {"name", "Everyone"}, {"ownerId", "usr-mendara-staff"}}})));
    }

    // A search reads the contacts that hold its text, not the ten thousand of the address book;
    // a text that a list field would hold escaped reads them all and still finds what it holds.
    void aSearchCostsWhatItFinds_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("found");
        QTest::addColumn<bool>("readsFew");
        QTest::newRow("a name's part") << "bulk 999" << 11 << true;
        QTest::newRow("in another case") << "BuLK 999" << 11 << true;
        QTest::newRow("nothing holds it") << "nobody" << 0 << true;
        QTest::newRow("a quote: every record read") << "bulk 99\"" << 0 << false;
    }
    void aSearchCostsWhatItFinds()
    {
        QFETCH(QString, search);
        QFETCH(int, found);
        QFETCH(bool, readsFew);
        LocalServiceFixture::Reply r;
        const long long cost = costOf("/contacts/mine?limit=100&search=" + QUrl::toPercentEncoding(search), staff, &r);
        QVERIFY(cost >= 0);
        QCOMPARE(int(r.json["data"]["items"].size()), found);
        QCOMPARE(int(r.json["data"]["pagination"]["total"]), found);
        if (readsFew)
            QVERIFY2(cost < 200, qPrintable(QStringLiteral("%1 records read").arg(cost)));
        else
            QVERIFY(cost >= 10000);
    }
};

APP_TEST_CLASS(LocalServiceAddressBookCostTest)
#include "test_address_book_cost.moc"
