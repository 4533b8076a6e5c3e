// A list asked again before any write is answered as it was built the first time (so a thousand
// callers asking for it at once cost one build); what follows must still hold: a write, a reset
// or another caller is never answered with what was built before or for someone else.
#include "local_service_fixture.h"
#include "test_main.h"

#include <QUrl>
#include <QUrlQuery>

using ordered_json = nlohmann::ordered_json;
using Header = QPair<QByteArray, QByteArray>;

namespace answer_reuse {
constexpr const char* kOwner = "usr-mendara-owner";
constexpr const char* kStaff = "usr-mendara-staff";

QStringList idsOf(const LocalServiceFixture::Reply& reply)
{
    QStringList ids;
    if (!reply.json.is_object() || !reply.json.contains("data"))
        return ids;
    const auto& data = reply.json["data"];
    // A page in the service's envelope ("items") or in the platforms' ("data").
    const auto& items = data.is_object() && data.contains("items")  ? data["items"]
                        : data.is_object() && data.contains("data") ? data["data"]
                                                                    : data;
    if (items.is_array())
        for (const auto& item : items)
            if (item.is_object() && item.contains("id") && item["id"].is_string())
                ids << QString::fromStdString(item["id"].get<std::string>());
    return ids;
}
}  // namespace answer_reuse

class LocalServiceAnswerReuseTest : public QObject {
    Q_OBJECT
    static constexpr const char* kOwner = answer_reuse::kOwner;
    static constexpr const char* kStaff = answer_reuse::kStaff;
    static QStringList idsOf(const LocalServiceFixture::Reply& r) { return answer_reuse::idsOf(r); }
    std::unique_ptr<LocalServiceFixture> service;

    QList<Header> as(const char* userId, const char* actingFor = nullptr)
    {
        QList<Header> h{{"Authorization", "Bearer " + service->issueToken(QString::fromLatin1(userId), "mendara").toUtf8()},
                        {"X-Brand", "mendara"}};
        if (actingFor)
            h.append(Header("X-Quorvel-Effected-Id", actingFor));
        return h;
    }
    LocalServiceFixture::Reply get(const QString& target, const QList<Header>& headers)
    {
        return service->request(MicroserviceHost::api, "GET", target, nullptr, headers);
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void init() { service->reset(); }

    // Each list read twice by one caller, with a change between the reads made as the case says
    // ("insert": the row's record put into the row's collection by the test hook): the second read
    // shows the change.
    void aChangeBetweenTwoReadsIsSeen_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("notes: a note written") << "/notes?limit=500"
                                               << "write" << QString() << QByteArray();
        QTest::newRow("notes: a note inserted by the test hook")
            << "/notes?limit=500"
            << "insert"
            << "notes"
            << QByteArray(R"({"id":"note-reuse","title":"Inserted","content":"x","updatedAt":"2099-01-01T00:00:00.000Z"})");
        QTest::newRow("conversations: one inserted")
            << "/conversations?limit=100"
            << "insert"
            << "conversations" << QByteArray(R"({"id":"conv-reuse","title":"Inserted","createdAt":"2099-01-01T00:00:00.000Z"})");
        QTest::newRow("pending actions: one inserted")
            << "/pending-actions?limit=20"
            << "insert"
            << "pending_actions"
            << QByteArray(
                   R"({"id":"pa-reuse","actionType":"BROADCAST_POST","status":"PENDING","createdAt":"2099-01-01T00:00:00.000Z"})");
        QTest::newRow("supporters: one inserted")
            << "/supporters?limit=20"
            << "insert"
            << "supporters"
            << QByteArray(R"({"id":"sup-reuse","operatorId":"usr-mendara-owner","supporterUserId":"usr-reuse-supporter",)"
                          R"("status":"ACTIVE","supportLevel":"REGULAR","createdAt":"2099-01-01T00:00:00.000Z"})");
        QTest::newRow("whatsapp conversations: one inserted")
            << "/whatsapp/messaging/conversations?limit=25"
            << "insert"
            << "messaging_threads"
            << QByteArray(R"({"id":"wa-reuse","platform":"whatsapp","contact":{"id":"wa-reuse-contact","name":"Reuse"},)"
                          R"("messages":[{"message":"hi","created_time":"2099-01-01T00:00:00+0000",)"
                          R"("from":{"id":"wa-reuse-contact","name":"Reuse"}}]})");
        QTest::newRow("notes: the service reset") << "/notes?limit=500"
                                                  << "reset" << QString() << QByteArray();
    }
    void aChangeBetweenTwoReadsIsSeen()
    {
        QFETCH(QString, target);
        QFETCH(QString, change);
        QFETCH(QString, collection);
        QFETCH(QByteArray, record);
        const auto owner = as(kOwner);
        const auto first = get(target, owner);
        QCOMPARE(first.status, 200);
        QCOMPARE(get(target, owner).body, first.body);  // the same answer while nothing changed
        QString added;
        if (change == QLatin1String("write")) {
            const auto made = service->request(MicroserviceHost::api, "POST", "/notes",
                                               ordered_json{{"title", "Reused answers"}, {"content", "Seen at once"}}, owner);
            QCOMPARE(made.status, 201);
            added = QString::fromStdString(made.json["data"]["id"].get<std::string>());
        } else if (change == QLatin1String("insert")) {
            const ordered_json inserted = ordered_json::parse(record.toStdString());
            service->insertRecord(collection, inserted, "mendara", kOwner);
            added = QString::fromStdString(inserted["id"].get<std::string>());
        } else {
            // A note written, read, then the service reset: the note is gone from the list.
            const auto made = service->request(MicroserviceHost::api, "POST", "/notes",
                                               ordered_json{{"title", "Gone after a reset"}, {"content", "x"}}, owner);
            QCOMPARE(made.status, 201);
            const QString id = QString::fromStdString(made.json["data"]["id"].get<std::string>());
            QVERIFY(idsOf(get(target, owner)).contains(id));
            service->reset();
            QVERIFY(!idsOf(get(target, as(kOwner))).contains(id));
            return;
        }
        const auto second = get(target, owner);
        QCOMPARE(second.status, 200);
        QVERIFY2(idsOf(second).contains(added), second.body.left(300).constData());
        QVERIFY(!idsOf(first).contains(added));
        // A page with room left holds one more (a full page drops its last one instead).
        const int pageLimit = QUrlQuery(QUrl(target).query()).queryItemValue(QStringLiteral("limit")).toInt();
        if (idsOf(first).size() < pageLimit)
            QCOMPARE(idsOf(second).size(), idsOf(first).size() + 1);
    }

    // A list the owner has just been answered, asked by a member acting for the owner without
    // the list's right: refused or answered empty as the member's own call, never the owner's
    // kept answer.
    void aMemberWithoutTheRightIsNotServedTheOwnersAnswer_data()
    {
        QTest::addColumn<QString>("target");
        for (const char* target : {"/pending-actions?limit=20", "/supporters?limit=20", "/reviews?state=all&limit=20",
                                   "/whatsapp/messaging/conversations?limit=25"})
            QTest::newRow(target) << QString::fromLatin1(target);
    }
    void aMemberWithoutTheRightIsNotServedTheOwnersAnswer()
    {
        QFETCH(QString, target);
        // Both signed in first: issuing a token writes the store, which would drop the kept answer.
        const auto ownerHeaders = as(kOwner);
        const auto memberHeaders = as("usr-mendara-multi", kOwner);
        const auto own = get(target, ownerHeaders);
        QCOMPARE(own.status, 200);
        QVERIFY2(own.body.size() > 80, own.body.constData());  // the seed gives the owner something to show
        // The seed's viewer holds none of these lists' rights for the owner.
        const auto member = get(target, memberHeaders);
        QVERIFY2(member.body != own.body, member.body.left(300).constData());
        QVERIFY2(member.status == 403 || idsOf(member).isEmpty(), member.body.left(300).constData());
    }

    // One target asked by different callers in turn: each is answered its own.
    void eachCallerIsAnsweredItsOwn()
    {
        service->insertRecord("notes", ordered_json{{"id", "note-staff-own"}, {"title", "Staff's own"}, {"content", "x"}},
                              "mendara", kStaff);
        const QString target = QStringLiteral("/notes?limit=500");
        const QStringList owners = idsOf(get(target, as(kOwner)));
        QVERIFY(!owners.isEmpty());
        QVERIFY(!owners.contains(QStringLiteral("note-staff-own")));
        const QStringList staffOwn = idsOf(get(target, as(kStaff)));
        QCOMPARE(staffOwn, QStringList{QStringLiteral("note-staff-own")});
        // Acting for the owner the staff member reads the owner's notes, not its own.
        QCOMPARE(idsOf(get(target, as(kStaff, kOwner))), owners);
        // The viewer acting for the owner holds neither notes right: refused, not served the owner's.
        QCOMPARE(get(target, as("usr-mendara-multi", kOwner)).status, 403);
        // The quorvel brand's demo account under the same target.
        QCOMPARE(get(target,
                     {{"Authorization", "Bearer " + service->issueToken(QStringLiteral("usr-quorvel-owner"), "quorvel").toUtf8()},
                      {"X-Brand", "quorvel"}})
                     .body.contains("note-staff-own"),
                 false);
    }
};

APP_TEST_CLASS(LocalServiceAnswerReuseTest)
#include "test_answer_reuse.moc"
