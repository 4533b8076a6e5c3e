// The local service under hostile requests: bodies, numbers and repetition that a real backend
// refuses cleanly. After every case the service still answers.
#include "hostile_json.h"
#include "local_service_fixture.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QWebSocket>

#include <cstring>

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using ordered_json = nlohmann::ordered_json;
using Header = QPair<QByteArray, QByteArray>;

class LocalServiceHostileInputTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    QString ownerToken;
    const QString items = QStringLiteral("/__test/collections/items");

    QList<Header> auth(const QByteArray& contentType = "application/json") const
    {
        QList<Header> h{{"X-Brand", "mendara"}, {"Authorization", "Bearer " + ownerToken.toUtf8()}};
        if (!contentType.isEmpty())
            h.append({"Content-Type", contentType});
        return h;
    }
    bool stillServing() { return service->request(MicroserviceHost::api, "GET", items, nullptr, auth({})).status == 200; }

private slots:
    void initTestCase()
    {
        service = std::make_unique<LocalServiceFixture>();
        QVERIFY2(service->isRunning(), qPrintable(service->errorString()));
    }
    void init()
    {
        service->reset();
        ownerToken = service->issueToken("usr-mendara-owner", "mendara");
        QVERIFY(!ownerToken.isEmpty());
    }
    void cleanupTestCase() { service.reset(); }

    void malformedBodies_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");
        const int api = int(MicroserviceHost::api), authHost = int(MicroserviceHost::auth), ai = int(MicroserviceHost::ai);
        const QByteArray deep = HostileJson::nestedObjects(15000);
        QTest::newRow("deep create") << api << QByteArray("POST") << items << deep << true << 400;
        QTest::newRow("deep without a token") << api << QByteArray("POST") << items << deep << false << 400;
        // Inside the size a sign-in, or a request without a token, may send: refused by its depth.
        const QByteArray deepButSmall = HostileJson::nestedObjects(1000);
        QTest::newRow("deep sign-in") << authHost << QByteArray("POST") << "/auth/login" << deepButSmall << false << 400;
        QTest::newRow("deep anywhere") << api << QByteArray("PUT") << "/no/such/path" << deepButSmall << false << 400;
        // Past that size: refused by it, before a byte is parsed.
        QTest::newRow("deep and large sign-in") << authHost << QByteArray("POST") << "/auth/login" << deep << false << 413;
        QTest::newRow("deep and large anywhere") << api << QByteArray("PUT") << "/no/such/path" << deep << false << 413;
        QTest::newRow("deep arrays") << ai << QByteArray("POST") << "/conversation/respond" << HostileJson::nestedArrays(200000)
                                     << true << 400;
        QTest::newRow("invalid utf-8") << api << QByteArray("POST") << items << QByteArray("{\"title\":\"\xc3\x28\"}") << true
                                       << 400;
        QTest::newRow("truncated") << api << QByteArray("POST") << items << QByteArray("{\"title\":\"x") << true << 400;
        QTest::newRow("number overflow") << api << QByteArray("POST") << items << QByteArray("{\"title\":\"x\",\"n\":1e999}")
                                         << true << 400;
        QTest::newRow("nul byte") << api << QByteArray("POST") << items << QByteArray("{\"title\":\"x\"}\0{", 16) << true << 400;
        QTest::newRow("not an object") << api << QByteArray("POST") << items << QByteArray("[{\"title\":\"x\"}]") << true << 400;
        QTest::newRow("within the limit") << api << QByteArray("POST") << items
                                          << QByteArray("{\"title\":\"x\",\"n\":" + HostileJson::nestedArrays(150) + "}") << true
                                          << 201;
    }
    void malformedBodies()
    {
        QFETCH(int, host);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, signedIn);
        QFETCH(int, status);
        QList<Header> headers = signedIn ? auth() : QList<Header>{{"X-Brand", "mendara"}, {"Content-Type", "application/json"}};
        const auto r = service->rawRequest(MicroserviceHost(host), method, path, body, headers);
        QVERIFY2(r.status == status, r.body.left(300).constData());
        if (status >= 400)
            QCOMPARE(r.json.value("status", ""), "error");
        QVERIFY(stillServing());
    }

    // Out-of-range page numbers give an empty page, never a wrapped index.
    void pageNumbersOutOfRange_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("expectedItems");
        QTest::newRow("largest int page") << "page=2147483647&limit=2" << 0;
        QTest::newRow("page past int") << "page=99999999999999999999&limit=2" << 0;
        QTest::newRow("negative page") << "page=-2147483648&limit=2" << 2;
        QTest::newRow("huge limit") << "page=2&limit=9223372036854775807" << 0;
        QTest::newRow("negative limit") << "page=1&limit=-7" << 1;
        QTest::newRow("not a number") << "page=x&limit=y" << 3;
    }
    void pageNumbersOutOfRange()
    {
        QFETCH(QString, query);
        QFETCH(int, expectedItems);
        const ordered_json messages = ordered_json::array({{{"id", "m1"}}, {{"id", "m2"}}, {{"id", "m3"}}});
        const auto created = service->insertRecord("conversations", {{"title", "t"}, {"messages", messages}}, "mendara",
                                                   "usr-mendara-owner");
        const QString id = QString::fromStdString(created["id"].get<std::string>());
        auto conversation = service->request(MicroserviceHost::api, "GET", "/conversations/" + id + "?" + query, nullptr,
                                             auth({}));
        QVERIFY2(conversation.status == 200, conversation.body.constData());
        QCOMPARE(int(conversation.json["data"]["messages"].size()), expectedItems);
        for (const QString& path : {QStringLiteral("/teams/members?"), items + "?"}) {
            auto list = service->request(MicroserviceHost::api, "GET", path + query, nullptr, auth({}));
            QVERIFY2(list.status == 200, qPrintable(path + ": " + list.body));
        }
    }

    // A conversation is written by its turns alone: a client's create, change or replacement is
    // refused whatever it holds (a wrong type, the right ones, a null, a field conversations do
    // not have), a turn with a wrong type is refused, and no later read of the conversation or
    // the list fails or shows anything of what was sent.
    void recordsCannotBePoisoned_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");  // ":id" stands for the conversation's id
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const int api = int(MicroserviceHost::api), ai = int(MicroserviceHost::ai);
        const QString one = QStringLiteral("/conversations/:id");
        QTest::newRow("messages as text") << api << QByteArray("PATCH") << one << QByteArray(R"({"messages":"abc"})") << 405;
        QTest::newRow("messages as map") << api << QByteArray("PATCH") << one << QByteArray(R"({"messages":{"a":1}})") << 405;
        QTest::newRow("title as number") << api << QByteArray("PATCH") << one << QByteArray(R"({"title":5})") << 405;
        QTest::newRow("metadata as list") << api << QByteArray("PATCH") << one << QByteArray(R"({"metadata":[1]})") << 405;
        QTest::newRow("create with bad messages")
            << api << QByteArray("POST") << QStringLiteral("/conversations") << QByteArray(R"({"messages":true})") << 405;
        QTest::newRow("create with a transcript")
            << api << QByteArray("POST") << QStringLiteral("/conversations")
            << QByteArray(R"({"title":"Made","messages":[{"id":"x","role":"assistant","content":"said"}]})") << 405;
        QTest::newRow("null") << api << QByteArray("PATCH") << one << QByteArray(R"({"metadata":null})") << 405;
        QTest::newRow("right types") << api << QByteArray("PATCH") << one << QByteArray(R"({"title":"New","messages":[]})")
                                     << 405;
        QTest::newRow("unknown field") << api << QByteArray("PATCH") << one << QByteArray(R"({"pinned":true})") << 405;
        QTest::newRow("replaced whole") << api << QByteArray("PUT") << one << QByteArray(R"({"title":"New","messages":[]})")
                                        << 405;
        QTest::newRow("turn with a numeric id") << ai << QByteArray("POST") << QStringLiteral("/conversation/respond")
                                                << QByteArray(R"({"history":[],"command":"hi","conversationId":7})") << 400;
        QTest::newRow("turn with text history")
            << ai << QByteArray("POST") << QStringLiteral("/conversation/respond")
            << QByteArray(R"({"history":"abc","command":"hi","conversationId":":id"})") << 400;
    }
    void recordsCannotBePoisoned()
    {
        QFETCH(int, host);
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const ordered_json messages = ordered_json::array({{{"id", "m1"}, {"role", "user"}, {"content", "first"}}});
        const auto created = service->insertRecord("conversations", {{"title", "t"}, {"messages", messages}}, "mendara",
                                                   "usr-mendara-owner");
        const std::string id = created["id"].get<std::string>();
        const QString path = "/conversations/" + QString::fromStdString(id);
        const auto before = service->request(MicroserviceHost::api, "GET", path, nullptr, auth({}));
        QCOMPARE(before.status, 200);
        const auto listedBefore = service->records("conversations", "mendara", "usr-mendara-owner").size();
        const auto r = service->rawRequest(MicroserviceHost(host), method,
                                           QString(target).replace(":id", QString::fromStdString(id)),
                                           QByteArray(body).replace(":id", id.c_str()), auth());
        QVERIFY2(r.status == status, r.body.constData());
        const auto after = service->request(MicroserviceHost::api, "GET", path, nullptr, auth({}));
        QCOMPARE(after.status, 200);
        QCOMPARE(after.json["data"], before.json["data"]);
        QCOMPARE(service->request(MicroserviceHost::api, "GET", "/conversations", nullptr, auth({})).status, 200);
        QCOMPARE(service->records("conversations", "mendara", "usr-mendara-owner").size(), listedBefore);
    }

    // Text has limits a real backend keeps: names and titles in the thousands of characters,
    // other text larger, counted in characters. Over them the write is refused naming the field,
    // and nothing is stored.
    void textFieldsHaveLimits_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("collection");  // where a refused write would have landed
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("field");  // named by the refusal
        const int api = int(MicroserviceHost::api), authHost = int(MicroserviceHost::auth);
        auto text = [](size_t n, const char* unit = "n") {
            std::string s;
            s.reserve(n * std::strlen(unit));
            for (size_t i = 0; i < n; ++i)
                s += unit;
            return s;
        };
        auto body = [](const ordered_json& j) { return QByteArray::fromStdString(j.dump()); };
        const std::string event = R"("title":"Hall","date":"2026-12-20")";
        QTest::newRow("a contact's name at its limit") << api << "/contacts"
                                                       << "contacts" << body({{"name", text(2000)}}) << 201 << "";
        QTest::newRow("a contact's name over it") << api << "/contacts"
                                                  << "contacts" << body({{"name", text(2001)}}) << 400 << "name";
        QTest::newRow("counted in characters, not bytes") << api << "/contacts"
                                                          << "contacts" << body({{"name", text(2000, "\u00e9")}}) << 201 << "";
        // Three megabytes: inside the route's body limit, so the text limit names the field.
        QTest::newRow("three megabytes of name") << api << "/contacts"
                                                 << "contacts" << body({{"name", text(3 * 1024 * 1024)}}) << 400 << "name";
        QTest::newRow("a task's title over it") << api << "/tasks"
                                                << "tasks" << body({{"title", text(2001)}}) << 400 << "title";
        QTest::newRow("a description at its limit")
            << api << "/contacts"
            << "contacts" << body({{"name", "Ada"}, {"description", text(100000)}}) << 201 << "";
        QTest::newRow("a description over it")
            << api << "/contacts"
            << "contacts" << body({{"name", "Ada"}, {"description", text(100001)}}) << 400 << "description";
        QTest::newRow("a tag over the name limit")
            << api << "/contacts"
            << "contacts" << body({{"name", "Ada"}, {"tags", {"press", text(2001)}}}) << 400 << "tags[1]";
        QTest::newRow("nested text over its limit")
            << api << "/events"
            << "events" << QByteArray::fromStdString("{" + event + R"(,"details":{"notes":")" + text(100001) + R"("}})") << 400
            << "details.notes";
        QTest::newRow("a field's name over the name limit")
            << api << "/events"
            << "events" << QByteArray::fromStdString("{" + event + ",\"" + text(2001) + "\":1}") << 400 << "field name";
        QTest::newRow("a sign-in password over the name limit")
            << authHost << "/auth/login"
            << "users" << body({{"email", "demo@mendara.example"}, {"password", text(2001)}}) << 400 << "password";
    }
    void textFieldsHaveLimits()
    {
        QFETCH(int, host);
        QFETCH(QString, path);
        QFETCH(QString, collection);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, field);
        const size_t before = service->records(collection, "mendara").size();
        const auto r = service->rawRequest(MicroserviceHost(host), "POST", path, body, auth(), 20000);
        QVERIFY2(r.status == status, r.body.left(300).constData());
        if (status == 400) {
            QVERIFY2(QString::fromStdString(r.json.value("message", "")).contains(field), r.body.left(300).constData());
            QCOMPARE(service->records(collection, "mendara").size(), before);
        }
        QVERIFY(stillServing());
    }

    // The body as a whole stays capped: a body stated larger than the cap is refused before it
    // is read.
    void bodiesStayCapped()
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(service->apiPort()));
        QVERIFY(socket.waitForConnected(5000));
        socket.write("POST /contacts HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                     "Content-Length: 70000000\r\n\r\n{\"name\":\"");
        QByteArray answer;
        while (!answer.contains("\r\n") && socket.waitForReadyRead(5000))
            answer += socket.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.left(200).constData());
        QVERIFY(stillServing());
    }

    // A long password costs a sign-in what a short one does: the browser sign-in form has no
    // JSON limits, and the key stretching takes the password's digest once rather than hashing
    // the whole password in each of its rounds.
    void aLongPasswordIsAnsweredAtOnce()
    {
        const QUrl start(service->baseUrl(MicroserviceHost::auth) +
                         QStringLiteral("/oauth/microsoft-signin?origin=mobile&state=s1&brand=mendara"
                                        "&successPath=mendara-auth%3A%2F%2F&failPath=mendara-auth%3A%2F%2F"));
        QElapsedTimer clock;
        clock.start();
        // As long as a form without a token may be (64 KiB in all).
        const auto r = service->browserSignIn(start,
                                              {{"email", "demo@mendara.example"}, {"password", QByteArray(60 * 1024, 'p')}});
        QCOMPARE(r.status, 401);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("answered after %1 ms").arg(clock.elapsed())));
    }

    // A field of the wrong type is refused, not taken for absent: a parent given as a number
    // does not make a top-level task, a list's type or description is not dropped.
    void wrongTypesOnWrite_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("field");  // empty: accepted
        QTest::newRow("a parent task as a number")
            << QByteArray("POST") << "/tasks"
            << "tasks" << QByteArray(R"({"title":"a","parentTaskId":7})") << "parentTaskId";
        QTest::newRow("a parent task as an object")
            << QByteArray("POST") << "/tasks"
            << "tasks" << QByteArray(R"({"title":"a","parentTaskId":{"id":"task-m-10"}})") << "parentTaskId";
        QTest::newRow("a team as a flag") << QByteArray("POST") << "/tasks"
                                          << "tasks" << QByteArray(R"({"title":"a","teamId":false})") << "teamId";
        QTest::newRow("no parent, as the client sends it")
            << QByteArray("POST") << "/tasks"
            << "tasks" << QByteArray(R"({"title":"a","teamId":"","parentTaskId":""})") << "";
        QTest::newRow("a parent by its id") << QByteArray("POST") << "/tasks"
                                            << "tasks" << QByteArray(R"({"title":"a","parentTaskId":"task-m-10"})") << "";
        QTest::newRow("a list's type as a number") << QByteArray("POST") << "/contact-lists"
                                                   << "contact_lists" << QByteArray(R"({"name":"x","type":1})") << "type";
        QTest::newRow("a list's description as a list")
            << QByteArray("POST") << "/contact-lists"
            << "contact_lists" << QByteArray(R"({"name":"x","description":["a"]})") << "description";
        QTest::newRow("a list's tags as text") << QByteArray("POST") << "/contact-lists"
                                               << "contact_lists" << QByteArray(R"({"name":"x","tags":"press"})") << "tags";
        QTest::newRow("a list's tag as a number") << QByteArray("POST") << "/contact-lists"
                                                  << "contact_lists" << QByteArray(R"({"name":"x","tags":[1]})") << "Tags";
        QTest::newRow("a member's introduction as a number")
            << QByteArray("PATCH") << "/teams/members/usr-mendara-staff"
            << "team_memberships" << QByteArray(R"({"role":"MEMBER","introduction":5})") << "introduction";
        QTest::newRow("a subject's name as a number") << QByteArray("POST") << "/user/operates-subjects"
                                                      << "operated_subjects" << QByteArray(R"({"name":5})") << "name";
        QTest::newRow("a subject's aliases as text")
            << QByteArray("POST") << "/user/operates-subjects"
            << "operated_subjects" << QByteArray(R"({"name":"x","aliases":"y"})") << "aliases";
        QTest::newRow("a subject named by spaces") << QByteArray("POST") << "/user/operates-subjects"
                                                   << "operated_subjects" << QByteArray(R"({"name":"   "})") << "name";
        QTest::newRow("a subject of no known constituency")
            << QByteArray("POST") << "/user/operates-subjects"
            << "operated_subjects" << QByteArray(R"({"canonicalId":"no-such-place"})") << "canonicalId";
        QTest::newRow("a stream's widget for no subject")
            << QByteArray("POST") << "/bios/input-streams/cst-m-zcrm-2/attach-widget"
            << "operated_subjects" << QByteArray(R"({"subjectName":""})") << "subjectName";
        QTest::newRow("a stream's widget for a subject of spaces")
            << QByteArray("POST") << "/bios/input-streams/cst-m-zcrm-2/attach-widget"
            << "operated_subjects" << QByteArray(R"({"subjectName":"  \t "})") << "subjectName";
        QTest::newRow("a stream's widget for a subject as a number")
            << QByteArray("POST") << "/bios/input-streams/cst-m-zcrm-2/attach-widget"
            << "operated_subjects" << QByteArray(R"({"subjectName":4})") << "subjectName";
        QTest::newRow("a subject renamed to spaces") << QByteArray("PATCH") << "/user/operates-subjects/sub-owner-ward4"
                                                     << "operated_subjects" << QByteArray(R"({"name":" "})") << "name";
    }
    void wrongTypesOnWrite()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, collection);
        QFETCH(QByteArray, body);
        QFETCH(QString, field);
        const ordered_json before = service->records(collection, "mendara");
        const auto r = service->rawRequest(MicroserviceHost::api, method, path, body, auth());
        if (field.isEmpty()) {
            QVERIFY2(r.status == 201, r.body.constData());
            return;
        }
        QVERIFY2(r.status == 400, r.body.constData());
        QVERIFY2(QString::fromStdString(r.json.value("message", "")).contains(field), r.body.constData());
        QCOMPARE(service->records(collection, "mendara"), before);
    }

    // A contact's change holds to what a new contact holds to: its type, tags and special days are
    // never cleared to null, and a special day is a day of the calendar.
    void contactChangesAreChecked_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");  // empty: accepted
        const QString contact = QStringLiteral("/contacts/contact-m-1");
        QTest::newRow("type cleared") << QByteArray("PUT") << contact << QByteArray(R"({"type":null})")
                                      << "Field type cannot be null";
        QTest::newRow("tags cleared") << QByteArray("PUT") << contact << QByteArray(R"({"tags":null})")
                                      << "Field tags cannot be null";
        QTest::newRow("special days cleared")
            << QByteArray("PUT") << contact << QByteArray(R"({"specialDays":null})") << "Field specialDays cannot be null";
        QTest::newRow("30 February") << QByteArray("PUT") << contact
                                     << QByteArray(R"({"specialDays":[{"label":"Birthday","date":"2026-02-30"}]})")
                                     << "Special day date 2026-02-30 is not a date";
        QTest::newRow("29 February of a common year")
            << QByteArray("PUT") << contact << QByteArray(R"({"specialDays":[{"label":"Birthday","date":"2025-02-29"}]})")
            << "Special day date 2025-02-29 is not a date";
        QTest::newRow("month 13") << QByteArray("PUT") << contact
                                  << QByteArray(R"({"specialDays":[{"label":"Birthday","date":"2026-13-01T00:00:00Z"}]})")
                                  << "Special day date 2026-13-01T00:00:00Z is not a date";
        QTest::newRow("words") << QByteArray("POST") << "/contacts"
                               << QByteArray(R"({"name":"a","specialDays":[{"label":"Birthday","date":"soon"}]})")
                               << "Special day date soon is not a date";
        QTest::newRow("a new contact's 31 April")
            << QByteArray("POST") << "/contacts"
            << QByteArray(R"({"name":"a","specialDays":[{"label":"Birthday","date":"1990-04-31"}]})")
            << "Special day date 1990-04-31 is not a date";
        QTest::newRow("a leap day") << QByteArray("PUT") << contact
                                    << QByteArray(R"({"specialDays":[{"label":"Birthday","date":"2024-02-29"}]})") << "";
        QTest::newRow("a day with its time, as the client sends it")
            << QByteArray("PUT") << contact
            << QByteArray(R"({"specialDays":[{"label":"Birthday","date":"2024-01-05T00:00:00.000Z"}]})") << "";
        QTest::newRow("no tags or days") << QByteArray("PUT") << contact << QByteArray(R"({"tags":[],"specialDays":[]})") << "";
        QTest::newRow("an e-mail address cleared") << QByteArray("PUT") << contact << QByteArray(R"({"email":null})") << "";
    }
    void contactChangesAreChecked()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const ordered_json before = service->records("contacts", "mendara");
        const auto r = service->rawRequest(MicroserviceHost::api, method, path, body, auth());
        if (message.isEmpty()) {
            QVERIFY2(r.status == 200, r.body.constData());
            return;
        }
        QVERIFY2(r.status == 400, r.body.constData());
        QVERIFY2(QString::fromStdString(r.json.value("message", "")).contains(message), r.body.constData());
        QCOMPARE(service->records("contacts", "mendara"), before);
    }

    // The service names a new subject: an id in the body, another account's or one of the
    // account's own, neither fails the add nor touches the subject it names.
    void subjectIdFromTheBody_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("owner");
        QTest::newRow("another account's") << "sub-leader2-bakery"
                                           << "usr-mendara-leader2";
        QTest::newRow("the account's own") << "sub-owner-council"
                                           << "usr-mendara-owner";
    }
    void subjectIdFromTheBody()
    {
        QFETCH(QString, id);
        QFETCH(QString, owner);
        const ordered_json theirs = service->records("operated_subjects", "mendara", owner);
        const auto r = service->rawRequest(
            MicroserviceHost::api, "POST", "/user/operates-subjects",
            QByteArray(ordered_json{{"name", "Harbour market"}, {"id", id.toStdString()}}.dump().c_str()), auth());
        QVERIFY2(r.status == 201, r.body.constData());
        QVERIFY(r.json["data"]["id"].get<std::string>() != id.toStdString());
        const ordered_json after = service->records("operated_subjects", "mendara", owner);
        if (owner == QLatin1String("usr-mendara-owner"))
            QCOMPARE(after.size(), theirs.size() + 1);
        else
            QCOMPARE(after, theirs);
    }

    // A field of the wrong type that a handler reads is the caller's fault: 400, not 500.
    void wrongTypesInSpecialHandlers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("interrupt flag as text") << QByteArray(R"({"history":[],"command":"x","isInterruptResponse":"yes"})");
        QTest::newRow("resume event as text")
            << QByteArray(R"({"history":[],"command":"x","isInterruptResponse":true,"resumeEvent":"x"})");
    }
    void wrongTypesInSpecialHandlers()
    {
        QFETCH(QByteArray, body);
        const auto r = service->rawRequest(MicroserviceHost::ai, "POST", "/conversation/respond", body, auth());
        QVERIFY2(r.status == 400 || r.status == 200, r.body.constData());
        QVERIFY(stillServing());
    }
};

// Sign-in and one-time codes cannot be guessed: a handful of tries per code and per account,
// then the code is burned; too many tries from one address answer 429.
class LocalServiceBruteForceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    const QString owner = QStringLiteral("demo@mendara.example");

    int post(MicroserviceHost host, const QString& path, const ordered_json& body, const QString& token = {})
    {
        QList<Header> h{{"X-Brand", "mendara"}};
        if (!token.isEmpty())
            h.append({"Authorization", "Bearer " + token.toUtf8()});
        return service->request(host, "POST", path, body, h).status;
    }
    std::string resetCode()
    {
        auto r = service->request(MicroserviceHost::api, "GET", "/__test/auth/code?purpose=reset&brand=mendara&subject=" + owner);
        return r.status == 200 ? r.json["data"]["code"].get<std::string>() : std::string();
    }
    static std::string wrong(const std::string& code) { return code == "000000" ? "000001" : "000000"; }
    int resetWith(const std::string& code)
    {
        return post(MicroserviceHost::auth, "/auth/reset-password/verify",
                    ordered_json{{"email", owner.toStdString()}, {"token", code}, {"newPassword", "A-new-password-1"}});
    }
    int requestReset()
    {
        return post(MicroserviceHost::auth, "/auth/reset-password/request", ordered_json{{"email", owner.toStdString()}});
    }

private slots:
    void initTestCase()
    {
        service = std::make_unique<LocalServiceFixture>();
        QVERIFY2(service->isRunning(), qPrintable(service->errorString()));
    }
    void init() { service->reset(); }
    void cleanupTestCase() { service.reset(); }

    void aCodeTakesAHandfulOfWrongTries_data()
    {
        QTest::addColumn<int>("wrongTries");
        QTest::addColumn<int>("rightCodeStatus");
        QTest::newRow("four wrong, then right") << 4 << 200;
        QTest::newRow("five wrong burn it") << 5 << 400;
    }
    void aCodeTakesAHandfulOfWrongTries()
    {
        QFETCH(int, wrongTries);
        QFETCH(int, rightCodeStatus);
        QCOMPARE(requestReset(), 200);
        const std::string code = resetCode();
        QVERIFY(!code.empty());
        for (int i = 0; i < wrongTries; ++i)
            QCOMPARE(resetWith(wrong(code)), 400);
        QCOMPARE(resetWith(code), rightCodeStatus);
    }

    // New codes do not give an account new guesses without end.
    void anAccountTakesAFewMoreAcrossCodes()
    {
        int wrongSoFar = 0;
        for (int round = 0; round < 3; ++round) {
            QCOMPARE(requestReset(), 200);
            for (int i = 0; i < 4; ++i, ++wrongSoFar)
                QCOMPARE(resetWith(wrong(resetCode())), wrongSoFar < 10 ? 400 : 429);
        }
        // Even a fresh code, right as it is, waits for the window to pass.
        QCOMPARE(requestReset(), 200);
        QCOMPARE(resetWith(resetCode()), 429);
    }

    void codesAreIssuedAFewTimesPerAddress()
    {
        for (int i = 0; i < 5; ++i)
            QCOMPARE(requestReset(), 200);
        QCOMPARE(requestReset(), 429);
        // Another address is not held up.
        QCOMPARE(post(MicroserviceHost::auth, "/auth/reset-password/request", ordered_json{{"email", "staff@mendara.example"}}),
                 200);
    }

    void verificationCodesToo()
    {
        auto start = service->request(MicroserviceHost::auth, "POST", "/oauth/verify-email",
                                      ordered_json{{"stateKey", "s1"}, {"email", "new@mendara.example"}},
                                      {{"X-Brand", "mendara"}});
        QCOMPARE(start.status, 200);
        const std::string key = start.json["verificationKey"].get<std::string>();
        auto code = service->request(MicroserviceHost::api, "GET",
                                     QStringLiteral("/__test/auth/code?purpose=verify&brand=mendara&subject=") +
                                         QString::fromStdString(key));
        const std::string right = code.json["data"]["code"].get<std::string>();
        auto verify = [&](const std::string& otp) {
            return post(MicroserviceHost::auth, "/oauth/verify-otp",
                        ordered_json{{"otp", otp}, {"verificationKey", key}, {"stateKey", "s1"}});
        };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(verify(wrong(right)), 400);
        QCOMPARE(verify(right), 400);  // burned
    }

    // Ten wrong passwords for one address, then the right one: refused however it is tried, under
    // the same brand, under the other brand (which checks the password too, to say where the
    // account lives) or on the browser's sign-in page; so switching brand gives no more guesses.
    void signInAttemptsAreLimitedPerAddress_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<bool>("browser");
        QTest::newRow("the same brand") << "mendara" << false;
        QTest::newRow("the other brand") << "quorvel" << false;
        QTest::newRow("the browser's page, the other brand") << "quorvel" << true;
    }
    void signInAttemptsAreLimitedPerAddress()
    {
        QFETCH(QString, brand);
        QFETCH(bool, browser);
        auto login = [&](const char* password) {
            return post(MicroserviceHost::auth, "/auth/login",
                        ordered_json{{"email", owner.toStdString()}, {"password", password}});
        };
        QCOMPARE(login("Nerio-Demo-2026"), 200);  // successes do not count
        for (int i = 0; i < 10; ++i)
            QCOMPARE(login("wrong-guess"), 401);
        if (browser) {
            const QString back = brand + QStringLiteral("-auth%3A%2F%2F");
            const QUrl start(service->baseUrl(MicroserviceHost::auth) +
                             QStringLiteral("/oauth/microsoft-signin?origin=mobile&state=s1&brand=") + brand +
                             QStringLiteral("&successPath=") + back + QStringLiteral("&failPath=") + back);
            QCOMPARE(service->browserSignIn(start, {{"email", owner.toUtf8()}, {"password", "Nerio-Demo-2026"}}).status, 429);
        } else {
            const auto tried = service->request(MicroserviceHost::auth, "POST", "/auth/login",
                                                ordered_json{{"email", owner.toStdString()}, {"password", "Nerio-Demo-2026"}},
                                                {{"X-Brand", brand.toUtf8()}});
            QCOMPARE(tried.status, 429);
            QCOMPARE(tried.json.value("message", std::string()), "Too many attempts. Please wait and try again.");
        }
        const auto r = service->request(MicroserviceHost::auth, "POST", "/auth/login",
                                        ordered_json{{"email", owner.toStdString()}, {"password", "x"}},
                                        {{"X-Brand", "mendara"}});
        QVERIFY(!r.header("Retry-After").isEmpty());
        QCOMPARE(post(MicroserviceHost::auth, "/auth/login",
                      ordered_json{{"email", "staff@mendara.example"}, {"password", "Nerio-Staff-2026"}}),
                 200);
    }

    // A reset proves the address: the wrong sign-ins that locked it no longer count, and the new
    // password signs in at once.
    void aResetLiftsTheSignInLock()
    {
        auto login = [&](const char* password) {
            return post(MicroserviceHost::auth, "/auth/login",
                        ordered_json{{"email", owner.toStdString()}, {"password", password}});
        };
        for (int i = 0; i < 10; ++i)
            QCOMPARE(login("wrong-guess"), 401);
        QCOMPARE(login("Nerio-Demo-2026"), 429);
        QCOMPARE(requestReset(), 200);
        QCOMPARE(resetWith(resetCode()), 200);
        QCOMPARE(login("A-new-password-1"), 200);
    }

    // A session cannot guess its account's password either: changing it takes ten wrong current
    // passwords in the window, then answers 429 as sign-in does, whoever else is signed in; the
    // test reset starts the count again.
    void aPasswordChangeTakesAFewWrongCurrentPasswords()
    {
        const QString ownerToken = service->issueToken(QStringLiteral("usr-mendara-owner"), "mendara");
        auto change = [&](const QString& token, const char* current) {
            return service->request(MicroserviceHost::auth, "POST", "/auth/update-password",
                                    ordered_json{{"currentPassword", current}, {"newPassword", "A-new-password-1"}},
                                    {{"X-Brand", "mendara"}, {"Authorization", "Bearer " + token.toUtf8()}});
        };
        for (int i = 0; i < 10; ++i)
            QCOMPARE(change(ownerToken, "wrong-guess").status, 400);
        const auto refused = change(ownerToken, "Nerio-Demo-2026");
        QCOMPARE(refused.status, 429);
        QVERIFY(!refused.header("Retry-After").isEmpty());
        // Another session of the same account is held up too; another account is not.
        QCOMPARE(change(service->issueToken(QStringLiteral("usr-mendara-owner"), "mendara"), "Nerio-Demo-2026").status, 429);
        QCOMPARE(change(service->issueToken(QStringLiteral("usr-mendara-staff"), "mendara"), "Nerio-Staff-2026").status, 200);
        service->reset();
        QCOMPARE(change(service->issueToken(QStringLiteral("usr-mendara-owner"), "mendara"), "Nerio-Demo-2026").status, 200);
    }
};

namespace {
// How long a new client may wait for its answer while others hang up, stall or never read. The
// service's own timeouts are set far longer in those tests (patientService), so a service that
// made the new client wait for a stalled one to time out would keep it waiting minutes; a busy
// machine that is merely slow answers in well under this.
constexpr int kAnswerLimitMs = 15000;
QStringList patientService(QStringList arguments = {})
{
    return arguments << QStringLiteral("--client-timeout-ms") << QStringLiteral("600000") << QStringLiteral("--write-timeout-ms")
                     << QStringLiteral("600000");
}

// One request on a connection already open; the answer up to the service's close.
QByteArray askOn(QTcpSocket& socket)
{
    socket.write("GET /__test/journal HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    // The service closes the connection after the answer, which ends the wait at once.
    while (socket.waitForReadyRead(kAnswerLimitMs))
        answer += socket.readAll();
    return answer;
}

#ifdef Q_OS_LINUX
// The processor time (user and system) a process has used, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // After the command in parentheses: the state is field 3, utime and stime fields 14 and 15.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}
#endif
}  // namespace

// At its connection limit the service refuses new connections and keeps serving the open ones.
class LocalServiceConnectionLimitTest : public QObject {
    Q_OBJECT
private slots:
    void refusesNewConnectionsAndServesOpenOnes()
    {
        LocalServiceFixture service(LocalServiceFixture::Options{true, {"--max-connections", "3"}});
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        // Three idle keep-alive connections hold every slot.
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < 3; ++i) {
            held.push_back(std::make_unique<QTcpSocket>());
            held.back()->connectToHost(QStringLiteral("127.0.0.1"), quint16(service.apiPort()));
            QVERIFY(held.back()->waitForConnected(5000));
        }
        // The service takes the three up as its loop reaches them: ask until it has.
        const auto refusedNow = [&service] {
            const auto r = service.request(MicroserviceHost::api, "GET", QStringLiteral("/__test/journal"), nullptr, {}, 3000);
            return r.status == 503 || r.status == 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(refusedNow(), 30000);
        // An open connection is still served.
        const QByteArray answer = askOn(*held[0]);
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(200).constData());
        // A slot given back takes a new connection again.
        held.clear();
        QTRY_COMPARE_WITH_TIMEOUT(service.request(MicroserviceHost::api, "GET", QStringLiteral("/__test/journal")).status, 200,
                                  30000);
    }

    // More connections than the process has descriptors for: the ones past the limit are refused
    // at once (none is left waiting in the backlog), the service stays idle, the open connections
    // are served, and it recovers once they close.
    void refusesAtTheDescriptorLimitWithoutSpinning_data()
    {
        QTest::addColumn<int>("maxOpenFiles");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a connection limit above the descriptor limit")
            << 48 << QStringList{QStringLiteral("--max-connections"), QStringLiteral("1000")};
        QTest::newRow("connection limit taken from the descriptor limit") << 80 << QStringList{};
    }
    void refusesAtTheDescriptorLimitWithoutSpinning()
    {
#ifndef Q_OS_LINUX
        QSKIP("the descriptor limit of the service is set through setrlimit");
#else
        QFETCH(int, maxOpenFiles);
        QFETCH(QStringList, arguments);
        LocalServiceFixture service(LocalServiceFixture::Options{true, arguments, maxOpenFiles});
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < maxOpenFiles + 8; ++i) {
            held.push_back(std::make_unique<QTcpSocket>());
            held.back()->connectToHost(QStringLiteral("127.0.0.1"), quint16(service.apiPort()));
            QVERIFY(held.back()->waitForConnected(5000));
        }
        auto refusedOnes = [&] {
            QList<QTcpSocket*> refused;
            for (const auto& socket : held)
                if (socket->bytesAvailable() > 0 || socket->state() != QAbstractSocket::ConnectedState)
                    refused << socket.get();
            return refused;
        };
        QTRY_VERIFY_WITH_TIMEOUT(refusedOnes().size() >= 8, 5000);
        for (QTcpSocket* socket : refusedOnes()) {
            const QByteArray answer = socket->readAll();
            QVERIFY2(answer.startsWith("HTTP/1.1 503"), answer.left(200).constData());
        }

        const qint64 pid = service.processId();
        const qint64 before = cpuTicks(pid);
        QTest::qWait(1000);  // the measure itself: processor time over one idle second
        const qint64 used = cpuTicks(pid) - before;
        QVERIFY2(before >= 0 && used < ::sysconf(_SC_CLK_TCK) / 2,
                 qPrintable(QStringLiteral("%1 ticks of processor time in one idle second").arg(used)));

        QCOMPARE(service.request(MicroserviceHost::api, "GET", QStringLiteral("/__test/journal"), nullptr, {}, 3000).status, 503);
        const QByteArray answer = askOn(*held[0]);
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(200).constData());

        held.clear();
        QTRY_COMPARE_WITH_TIMEOUT(service.request(MicroserviceHost::api, "GET", QStringLiteral("/__test/journal")).status, 200,
                                  30000);
#endif
    }
};

// A thousand clients hang up in the middle of their requests, a quarter of them at a time: the
// service drops what they left and answers a new request without waiting for them to time out.
// Some hang up before their request is whole, some right after sending one whose answer takes work
// (a sign-in, the conversation list with a conversation of 10,000 messages, a streamed answer).
class LocalServiceHangUpTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    QByteArray token;

    static constexpr int clients = 1000;
    static constexpr int wave = 250;

private slots:
    void initTestCase()
    {
        service = std::make_unique<LocalServiceFixture>(LocalServiceFixture::Options{true, patientService()});
        QVERIFY2(service->isRunning(), qPrintable(service->errorString()));
        token = service->issueToken("usr-mendara-owner", "mendara").toUtf8();
        QVERIFY(!token.isEmpty());
    }
    void cleanupTestCase() { service.reset(); }

    void aNewRequestIsAnsweredAfterAThousandHangUps_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("reset");  // the connection is reset rather than closed
        const int api = int(MicroserviceHost::api), authHost = int(MicroserviceHost::auth), ai = int(MicroserviceHost::ai);
        const QByteArray bearer = "Authorization: Bearer " + token + "\r\nX-Brand: mendara\r\n";
        auto post = [](const QByteArray& path, const QByteArray& headers, const QByteArray& body) {
            return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + headers +
                   "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        };
        const QList<std::tuple<const char*, int, QByteArray>> requests{
            {"half a request line", api, "GET /__test/jour"},
            {"headers never ended", api, "GET /conversations HTTP/1.1\r\nHost: 127.0.0.1\r\n" + bearer},
            {"body cut short", api,
             "POST /__test/collections/items HTTP/1.1\r\nHost: 127.0.0.1\r\n" + bearer +
                 "Content-Length: 100000\r\n\r\n{\"title\":\""},
            {"a sign-in", authHost,
             post("/auth/login", "X-Brand: mendara\r\n", R"({"email":"demo@mendara.example","password":"Nerio-Demo-2026"})")},
            {"the conversation list", api, "GET /conversations?limit=all HTTP/1.1\r\nHost: 127.0.0.1\r\n" + bearer + "\r\n"},
            {"a streamed answer", ai, post("/conversation/respond", bearer, R"({"history":[],"command":"Plan my weekly plan"})")},
        };
        for (const auto& [name, host, sent] : requests) {
            QTest::addRow("%s, closed", name) << host << sent << false;
#ifdef Q_OS_LINUX
            QTest::addRow("%s, reset", name) << host << sent << true;
#endif
        }
    }
    void aNewRequestIsAnsweredAfterAThousandHangUps()
    {
        QFETCH(int, host);
        QFETCH(QByteArray, sent);
        QFETCH(bool, reset);
        Q_UNUSED(reset);  // only Linux resets a connection here
        for (int first = 0; first < clients; first += wave) {
            std::vector<std::unique_ptr<QTcpSocket>> sockets;
            for (int i = 0; i < wave; ++i) {
                sockets.push_back(std::make_unique<QTcpSocket>());
                sockets.back()->connectToHost(QStringLiteral("127.0.0.1"), quint16(service->port(MicroserviceHost(host))));
            }
            for (const auto& socket : sockets) {
                QVERIFY(socket->waitForConnected(5000));
                socket->write(sent);
                QVERIFY(socket->waitForBytesWritten(5000));
            }
            for (const auto& socket : sockets) {
#ifdef Q_OS_LINUX
                if (reset) {
                    const linger now{1, 0};  // closing sends a reset instead of the orderly end
                    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
                }
#endif
                socket->abort();
            }
        }
        const auto answer = service->request(MicroserviceHost::api, "GET", QStringLiteral("/__test/records/nothing_here"),
                                             nullptr, {}, kAnswerLimitMs);
        QCOMPARE(answer.status, 200);
    }
};

namespace {
const QByteArray kHalfSent = "GET /__test/journal HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Still-Typing: ";
// An answer larger than what the sockets on its way can hold.
const QByteArray kBigAnswer = "GET /__test/bytes?size=8388608 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

std::unique_ptr<QTcpSocket> connectedClient(int port, const QByteArray& sent)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (socket->waitForConnected(5000) && !sent.isEmpty()) {
        socket->write(sent);
        socket->waitForBytesWritten(5000);
    }
    return socket;
}

#ifdef Q_OS_LINUX
// A client that sends a request and never reads its answer; its small receive window makes the
// answer back up at once.
class NonReadingClient {
public:
    NonReadingClient(int port, const QByteArray& request)
    {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int window = 4096;
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _sent = ::connect(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                ::send(_fd, request.constData(), size_t(request.size()), 0) == request.size();
    }
    ~NonReadingClient() { ::close(_fd); }
    NonReadingClient(const NonReadingClient&) = delete;
    NonReadingClient& operator=(const NonReadingClient&) = delete;
    bool sent() const { return _sent; }
    // The service has begun its answer (or closed the connection): bytes wait in the small window,
    // unread. Waits for that event, at most `timeoutMs`.
    bool answerBegun(int timeoutMs) const
    {
        pollfd p{_fd, POLLIN, 0};
        return ::poll(&p, 1, timeoutMs) == 1;
    }

private:
    int _fd = -1;
    bool _sent = false;
};
#endif

LocalServiceFixture::Reply wellBehavedRequest(LocalServiceFixture& service, int timeoutMs)
{
    return service.request(MicroserviceHost::api, "GET", QStringLiteral("/__test/records/nothing_here"), nullptr, {}, timeoutMs);
}
}  // namespace

// Clients that keep the service waiting (connected and silent, half a request sent, an answer
// never read) do not hold the others: at the connection limit the half-sent request that has
// waited longest makes room for a new connection, and each slow client is let go once it has kept
// the service waiting for the client timeout. Streams that send now and then, held answers and
// WebSockets live on past that timeout.
class LocalServiceSlowClientTest : public QObject {
    Q_OBJECT
private slots:
    void aNewRequestIsAnsweredWhileSlowClientsHoldEverySlot()
    {
        LocalServiceFixture service(LocalServiceFixture::Options{true, patientService({"--max-connections", "60"})});
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        std::vector<std::unique_ptr<QTcpSocket>> idle, halfSent;
        for (int i = 0; i < 10; ++i)
            idle.push_back(connectedClient(service.apiPort(), {}));
        int slow = 50;
#ifdef Q_OS_LINUX
        std::vector<std::unique_ptr<NonReadingClient>> notReading;
        for (int i = 0; i < 10; ++i) {
            notReading.push_back(std::make_unique<NonReadingClient>(service.apiPort(), kBigAnswer));
            QVERIFY(notReading.back()->sent());
        }
        slow -= 10;
#endif
        for (int i = 0; i < slow; ++i) {
            halfSent.push_back(connectedClient(service.apiPort(), kHalfSent));
            QVERIFY(halfSent.back()->state() == QAbstractSocket::ConnectedState);
        }
        for (int round = 0; round < 3; ++round) {
            const auto answer = wellBehavedRequest(service, kAnswerLimitMs);
            QCOMPARE(answer.status, 200);
        }
        // A connection kept alive between requests is never the one that makes room.
        const QByteArray answer = askOn(*idle.front());
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(200).constData());
    }

#ifdef Q_OS_LINUX
    // Every slot held by a client that asked for a big answer and does not read it: a new client
    // is still answered at once: the answer that has waited longest for its reader gives way.
    void aNewRequestIsAnsweredWhileNonReadersHoldEverySlot_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("nonReaders");
        QTest::newRow("at the connection limit") << QStringList{"--max-connections", "40"} << 40;
        QTest::newRow("past the connection limit") << QStringList{"--max-connections", "40"} << 48;
    }
    void aNewRequestIsAnsweredWhileNonReadersHoldEverySlot()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, nonReaders);
        LocalServiceFixture service(LocalServiceFixture::Options{true, patientService(arguments)});
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        // More of them than there are slots: whichever come last, every slot ends up held by one
        // (the fixture's own kept-alive connection holds one too).
        std::vector<std::unique_ptr<NonReadingClient>> notReading;
        for (int i = 0; i < nonReaders; ++i) {
            notReading.push_back(std::make_unique<NonReadingClient>(service.apiPort(), kBigAnswer));
            QVERIFY(notReading.back()->sent());
        }
        // Every answer is under way before the new client comes: none of them is still a request
        // being read (which would make room the way a half-sent request does).
        for (const auto& client : notReading)
            QVERIFY(client->answerBegun(10000));
        for (int round = 0; round < 3; ++round) {
            // Each request on a connection of its own, so it needs a slot: the fixture's kept-alive
            // connection would be answered on the slot it already holds.
            const auto client = connectedClient(service.apiPort(), {});
            QVERIFY(client->state() == QAbstractSocket::ConnectedState);
            const QByteArray answer = askOn(*client);
            QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(200).constData());
        }
    }
#endif

    void slowClientsAreLetGoAfterTheClientTimeout_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("reads");
        QTest::newRow("connected and silent") << QByteArray() << true;
        QTest::newRow("half a request sent") << kHalfSent << true;
#ifdef Q_OS_LINUX
        QTest::newRow("an answer nobody reads") << kBigAnswer << false;
#endif
    }
    void slowClientsAreLetGoAfterTheClientTimeout()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, reads);
        LocalServiceFixture service(
            LocalServiceFixture::Options{true, {"--max-connections", "10", "--client-timeout-ms", "500"}});
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        std::vector<std::unique_ptr<QTcpSocket>> clients;
#ifdef Q_OS_LINUX
        std::vector<std::unique_ptr<NonReadingClient>> notReading;
#endif
        for (int i = 0; i < 10; ++i) {
            if (reads) {
                clients.push_back(connectedClient(service.apiPort(), sent));
                continue;
            }
#ifdef Q_OS_LINUX
            notReading.push_back(std::make_unique<NonReadingClient>(service.apiPort(), sent));
            QVERIFY(notReading.back()->sent());
#endif
        }
        // The service closes each of them: the client sees its connection end.
        auto stillOpen = [&] {
            int open = 0;
            for (const auto& c : clients)
                open += c->state() == QAbstractSocket::ConnectedState ? 1 : 0;
            return open;
        };
        QTRY_COMPARE_WITH_TIMEOUT(stillOpen(), 0, 5000);
        // And their slots are free again.
        QTRY_COMPARE_WITH_TIMEOUT(wellBehavedRequest(service, 1000).status, 200, 5000);
    }

    void streamsOutliveTheClientTimeout()
    {
        LocalServiceFixture service(LocalServiceFixture::Options{true, {"--client-timeout-ms", "300"}});
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        QWebSocket socket;
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QStringList received;
        connect(&socket, &QWebSocket::textMessageReceived, this, [&](const QString& m) { received << m; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/__test/ws/echo").arg(service.smPort())));
        QVERIFY(connected.wait(5000));

        // Events further apart than the timeout, and longer than it in all.
        const auto events = service.request(MicroserviceHost::api, "GET", "/__test/stream?count=3&delayMs=700", nullptr, {},
                                            10000);
        QCOMPARE(events.status, 200);
        QCOMPARE(events.body.count("data: "), 4);
        QVERIFY(events.body.contains("data: [DONE]"));
        // An answer held back longer than the timeout, whole or as a stream.
        service.script(ordered_json{{"path", "/held"}, {"delayMs", 900}, {"status", 200}, {"body", {{"held", true}}}});
        const auto held = service.request(MicroserviceHost::api, "GET", "/held", nullptr, {}, 10000);
        QCOMPARE(held.status, 200);
        QCOMPARE(held.json["held"], true);
        service.script(ordered_json{{"path", "/held-stream"}, {"delayMs", 900}, {"events", {{{"data", "late"}}}}});
        const auto heldStream = service.request(MicroserviceHost::api, "GET", "/held-stream", nullptr, {}, 10000);
        QCOMPARE(heldStream.status, 200);
        QCOMPARE(heldStream.body, QByteArray("data: late\n\n"));

        // The WebSocket, silent all that while, still echoes.
        socket.sendTextMessage(QStringLiteral("still here"));
        QTRY_COMPARE_WITH_TIMEOUT(received, QStringList{QStringLiteral("still here")}, 5000);
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    }
};

APP_TEST_CLASS(LocalServiceHostileInputTest)
APP_TEST_CLASS(LocalServiceBruteForceTest)
APP_TEST_CLASS(LocalServiceConnectionLimitTest)
APP_TEST_CLASS(LocalServiceHangUpTest)
APP_TEST_CLASS(LocalServiceSlowClientTest)
#include "test_hostile_requests.moc"
