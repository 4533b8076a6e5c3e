// The local service over the wire: streaming proofs, the collection engine, scoping and the test hooks.
#include "config/brand_config.h"
#include "config/env_config.h"
#include "local_service_fixture.h"
#include "pages/office/team_member_edit_page/member_permissions.h"
#include "services/dio_client.h"
#include "test_env.h"
#include "test_main.h"
#include "wait_for.h"

#include <QCoro/QCoroTask>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebSocket>
#include <algorithm>
#include <map>
#include <set>

using ordered_json = nlohmann::ordered_json;
using Header = QPair<QByteArray, QByteArray>;

namespace {
// Puts X-Brand in the list unconditionally and Authorization only for a non-empty token, so
// authHeaders({}, "mendara") gives a request that names a brand but carries no credentials. Tests
// that need X-Brand itself left out have to build their headers by hand.
QList<Header> authHeaders(const QString& token, const QByteArray& brand = "mendara")
{
    QList<Header> h{{"X-Brand", brand}};
    if (!token.isEmpty())
        h.append({"Authorization", "Bearer " + token.toUtf8()});
    return h;
}
}  // namespace

// One fixture is shared by the tests of this class and is not reset between them. That works
// because they read, stream and echo but store no records; a test that writes belongs in a class
// whose init() resets the service.
class LocalServiceStreamingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

private slots:
    void initTestCase()
    {
        service = std::make_unique<LocalServiceFixture>();
        // A failure here stops the whole class: QtTest runs no test function after a failed
        // initTestCase(), so the tests may use the service without checking that it started.
        QVERIFY2(service->isRunning(), qPrintable(service->errorString()));
    }
    // The dot matters: service.reset() is the unique_ptr's own reset and destroys the fixture,
    // whereas service->reset() elsewhere asks the running service to go back to its seeded state.
    void cleanupTestCase() { service.reset(); }

    void fixturePointsTheClientAtTheService()
    {
        QCOMPARE(EnvConfig::apiBaseUrl(), service->baseUrl(MicroserviceHost::api));
        QCOMPARE(EnvConfig::authBaseUrl(), service->baseUrl(MicroserviceHost::auth));
        QCOMPARE(EnvConfig::smBaseUrl(), service->baseUrl(MicroserviceHost::sm));
        QCOMPARE(EnvConfig::aiBaseUrl(), service->baseUrl(MicroserviceHost::ai));
        // A set drops duplicates, so a size of 4 proves that the four roles listen on four
        // different ports. Two roles sharing a port would leave 3.
        QSet<int> ports{service->apiPort(), service->authPort(), service->smPort(), service->aiPort()};
        QCOMPARE(ports.size(), 4);
    }

    // The demo conversation's artifact links reach seeded files without a sign-in; a user's own
    // library record and an unknown id are not served.
    void demoFilesServeSeededFilesOnly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // A row with an empty prefix checks the status alone, because startsWith() is true for an
        // empty argument. The first row is the one that looks into the body.
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("seeded pdf") << "/demo-files/doc-brief-pdf/q3-plan.pdf?sig=demo" << 200 << QByteArray("%PDF");
        QTest::newRow("name does not pick the file") << "/demo-files/doc-pipeline-csv/other-name.pdf" << 200 << QByteArray();
        QTest::newRow("a user's own record") << "/demo-files/doc-plan-mendara/plan.md" << 404 << QByteArray();
        QTest::newRow("unknown id") << "/demo-files/nothing-here/x.pdf" << 404 << QByteArray();
    }
    void demoFilesServeSeededFilesOnly()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, prefix);
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(service->baseUrl(MicroserviceHost::api) + path)));
        // Attaching the spy after get() loses nothing: the reply emits finished from the event
        // loop, and that loop first runs inside wait().
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        // The status is read from the reply's attribute and not from reply->error(), since a 404
        // also counts as an error to QNetworkReply while still finishing normally with a status
        // and a body.
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        QVERIFY(reply->readAll().startsWith(prefix));
        reply->deleteLater();
    }

    // The parts of an event stream reach a Qt client as they are sent, not at the end.
    void eventStreamArrivesInParts()
    {
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(service->baseUrl(MicroserviceHost::ai) + "/__test/stream?count=4&delayMs=200"));
        QElapsedTimer clock;
        clock.start();
        QNetworkReply* reply = nam.get(request);
        QList<qint64> arrivals;
        QByteArray body;
        // The handler runs while finished.wait() below spins the event loop. Draining the reply on
        // each readyRead gives one timestamp per delivery, which is what shows whether the service
        // sent the parts one by one or held them back.
        connect(reply, &QNetworkReply::readyRead, reply, [&] {
            const QByteArray part = reply->readAll();
            if (!part.isEmpty()) {
                arrivals.append(clock.elapsed());
                body += part;
            }
        });
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        // Takes whatever was still buffered when the reply finished; with nothing left it appends
        // nothing. Without it the content check below could miss the tail of the stream.
        body += reply->readAll();
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QVERIFY(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith("text/event-stream"));
        reply->deleteLater();

        // Four events 200 ms apart and [DONE] 200 ms after the last: the parts arrive spread out.
        QVERIFY2(arrivals.size() >= 3, qPrintable(QString::number(arrivals.size())));
        // Five parts 200 ms apart span about 4 x 200 = 800 ms from first to last. Asking for 500
        // ms and three arrivals leaves room for parts that the network merges, while a stream
        // delivered in one piece would show a single arrival and a span of 0. The size check comes
        // first because first() and last() need a non-empty list.
        QVERIFY2(arrivals.last() - arrivals.first() >= 500,
                 qPrintable(QStringLiteral("first %1 ms, last %2 ms").arg(arrivals.first()).arg(arrivals.last())));

        QStringList dataLines;
        // "data: " is six characters long, so mid(6) leaves the bare payload: the line data:
        // {"i":0} becomes {"i":0}. The blank lines between events do not match the prefix and drop
        // out.
        for (const QByteArray& line : body.split('\n'))
            if (line.startsWith("data: "))
                dataLines << QString::fromUtf8(line.mid(6));
        QCOMPARE(dataLines, (QStringList{R"({"i":0})", R"({"i":1})", R"({"i":2})", R"({"i":3})", "[DONE]"}));
        // The loop above ignores blank lines, so the separator that ends an event in the
        // event-stream format is checked here on the raw body.
        QVERIFY(body.contains("\n\n"));
    }

    // A stream ends cleanly and the connection serves the next request (keep-alive after chunked).
    void connectionIsReusedAfterAStream()
    {
        // The manager is made outside the loop on purpose: it keeps its connections open for later
        // requests to the same host. A new manager in each round would open a new connection and
        // show nothing about the state the first stream left behind.
        QNetworkAccessManager nam;
        for (int round = 0; round < 2; ++round) {
            QNetworkReply* reply = nam.get(
                QNetworkRequest(QUrl(service->baseUrl(MicroserviceHost::api) + "/__test/stream?count=2&delayMs=10")));
            QSignalSpy finished(reply, &QNetworkReply::finished);
            QVERIFY(finished.wait(5000));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QVERIFY(reply->readAll().contains("data: [DONE]"));
            reply->deleteLater();
        }
    }

    // Text and binary messages are collected apart, so the order is checked between the two text
    // messages, while the binary one is only checked for its content.
    void webSocketEchoesInOrder()
    {
        QWebSocket socket;
        // Both the spy and the two handlers are in place before open(), so no signal of the
        // connection can be missed.
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QStringList received;
        connect(&socket, &QWebSocket::textMessageReceived, this, [&](const QString& m) { received << m; });
        QByteArray binary;
        connect(&socket, &QWebSocket::binaryMessageReceived, this, [&](const QByteArray& m) { binary = m; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/__test/ws/echo").arg(service->smPort())));
        QVERIFY(connected.wait(5000));
        socket.sendTextMessage(QStringLiteral("hello"));
        // Characters outside ASCII show that text frames keep their UTF-8 through the service and
        // back.
        socket.sendTextMessage(QStringLiteral("{\"i\":2} – ünïcödé"));
        // The length has to be given: the data starts with a zero byte, and a QByteArray built
        // from the pointer alone would stop there and be empty.
        socket.sendBinaryMessage(QByteArray("\x00\x01\x02", 3));
        // Waits for the count first and compares the contents afterwards, so a slow echo is not
        // taken for a wrong one. Replies come in through the event loop, which this macro keeps
        // running for up to five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 5000);
        QCOMPARE(received, (QStringList{"hello", QStringLiteral("{\"i\":2} – ünïcödé")}));
        QTRY_COMPARE_WITH_TIMEOUT(binary, QByteArray("\x00\x01\x02", 3), 5000);
        QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
        socket.close();
        // The signal may already have been emitted by the time this line is reached, and wait()
        // only notices later ones, so the count is looked at first. Calling wait() alone could
        // time out after a perfectly good close.
        QVERIFY(disconnected.count() == 1 || disconnected.wait(5000));
    }

    void webSocketRouteRefusesPlainRequests()
    {
        auto r = service->request(MicroserviceHost::api, "GET", "/__test/ws/echo");
        // 426 is HTTP's "Upgrade Required": the route exists but answers a GET without the
        // WebSocket handshake by asking for one, which tells it apart from an unknown path's 404.
        QCOMPARE(r.status, 426);
    }
};

// The service process is shared by the tests, but init() takes it back to the seed and issues new
// tokens before each test and each data row. Tests can therefore write freely and count on exact
// totals, such as an empty items collection at the start.
class LocalServiceEngineTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    QString ownerToken, staffToken, quorvelToken;
    // The collection most of these tests work on. The tests below pin down its rules: title is
    // required, status and priority can be used as filters, search reads the body too, and records
    // belong to the account that wrote them.
    const QString items = QStringLiteral("/__test/collections/items");

    // Sends a request to the api role as the owner unless told otherwise. The choice rests on
    // isNull(), not isEmpty(): a default-constructed token means "the owner", while an empty but
    // non-null one is passed on and sends no Authorization header. The brand has to fit the token,
    // so quorvelToken goes with "quorvel"; a mismatch is answered 401.
    LocalServiceFixture::Reply call(const QByteArray& method, const QString& target, const ordered_json& body = nullptr,
                                    const QString& token = {}, const QByteArray& brand = "mendara")
    {
        return service->request(MicroserviceHost::api, method, target, body,
                                authHeaders(token.isNull() ? ownerToken : token, brand));
    }
    // Returns the stored record, with the id and timestamps the service gave it. A refused create
    // does not fail the test here: it logs the answer and returns what data there is, or null, so
    // the caller's next check is the one that fails.
    ordered_json create(const ordered_json& body, const QString& token = {})
    {
        auto r = call("POST", items, body, token);
        if (r.status != 201)
            qWarning("create answered %d: %s", r.status, r.body.constData());
        return r.json.value("data", ordered_json());
    }

private slots:
    void initTestCase()
    {
        service = std::make_unique<LocalServiceFixture>();
        QVERIFY2(service->isRunning(), qPrintable(service->errorString()));
    }
    void init()
    {
        // The reset has to come before the tokens are issued, because it drops the ones that
        // exist. For the same reason a test that resets again in its body must issue its own token
        // and cannot go on with these three.
        service->reset();
        ownerToken = service->issueToken("usr-mendara-owner", "mendara");
        staffToken = service->issueToken("usr-mendara-staff", "mendara");
        quorvelToken = service->issueToken("usr-quorvel-owner", "quorvel");
        QVERIFY(!ownerToken.isEmpty() && !staffToken.isEmpty() && !quorvelToken.isEmpty());
    }
    void cleanupTestCase() { service.reset(); }

    // The contacts badge numbers what the contacts list holds (the brand's public contacts among
    // them), for the owner and for a member acting for the owner.
    void contactsBadgeCountsTheListsContacts()
    {
        for (const QString& token : {ownerToken, staffToken}) {
            // One row per page is enough: pagination.total counts the whole list, not the page, so
            // the badge can be compared without fetching the contacts.
            const auto list = call("GET", "/contacts/combined?page=1&limit=1", nullptr, token);
            QCOMPARE(list.status, 200);
            const int listed = list.json["data"]["pagination"]["total"].get<int>();
            const auto counts = call("GET", "/dashboard/menu-counts", nullptr, token);
            QCOMPARE(counts.status, 200);
            QCOMPARE(counts.json["data"]["contacts"].get<int>(), listed);
        }
    }

    // The leaders badge numbers the leaders the "/my-leaders" list shows: for an owner who works
    // in another leader's team but backs nobody, none; for a supporter, each leader backed.
    void leadersBadgeCountsTheLeadersBacked()
    {
        const QString supporterToken = service->issueToken("usr-mendara-supporter", "mendara");
        // The two accounts cover both sides: the owner is expected to back nobody and the
        // supporter at least one leader. The badge must equal the list's length in either case.
        for (const QString& token : {ownerToken, supporterToken}) {
            const auto list = call("GET", "/supporters/my-leaders", nullptr, token);
            QCOMPARE(list.status, 200);
            const int listed = int(list.json["data"]["leaders"].size());
            const auto counts = call("GET", "/dashboard/menu-counts", nullptr, token);
            QCOMPARE(counts.status, 200);
            QCOMPARE(counts.json["data"]["leaders"].get<int>(), listed);
        }
        // Keeps the comparison above from passing as 0 == 0 for both accounts: the supporter's
        // list must hold someone.
        QVERIFY(call("GET", "/supporters/my-leaders", nullptr, supporterToken).json["data"]["leaders"].size() > 0);
    }

    // A test that scripts a bodiless 204 for a domain's deletes leaves it to that test: the next
    // reseed puts the plain answer back, even when the test ended before taking its script away.
    void scriptedDeleteAnswersEndWithAReseed_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("record");
        QTest::newRow("notes") << "notes"
                               << "/notes/note-m-1";
        QTest::newRow("tasks") << "tasks"
                               << "/tasks/task-m-10";
    }
    // Scripts the 204, resets without taking the script back, then deletes a seeded record. If the
    // script outlived the reset the answer would still be a 204 without a body; the plain answer
    // is a 200 whose data says deleted.
    void scriptedDeleteAnswersEndWithAReseed()
    {
        QFETCH(QString, domain);
        QFETCH(QString, record);
        const auto scripted = service->request(MicroserviceHost::api, "POST", "/__test/" + domain + "/delete-status",
                                               {{"status", 204}});
        QCOMPARE(scripted.status, 200);
        service->reset();
        // A new token is needed here because the reset above dropped the one init() stored in
        // ownerToken.
        const auto r = call("DELETE", record, nullptr, service->issueToken("usr-mendara-owner", "mendara"));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json["data"]["deleted"], true);
    }

    // The tasks badge numbers the open tasks the tasks page lists: top-level tasks only (a step is
    // shown inside its task), and no task finished or cancelled, whatever the letter case.
    void tasksBadgeCountsTheListsOpenTasks()
    {
        // Of these four records t-open alone should raise the badge: t-lower and t-cancel are
        // finished or cancelled in other letter cases, and t-step is the child of t-open. The
        // fields _brand and _owner place each record in the owner's scope, since this hook is
        // called without a token.
        const ordered_json arranged = ordered_json::array({
            {{"_brand", "mendara"}, {"_owner", "usr-mendara-owner"}, {"id", "t-open"}, {"title", "Open"}, {"status", "BLOCKED"}},
            {{"_brand", "mendara"},
             {"_owner", "usr-mendara-owner"},
             {"id", "t-lower"},
             {"title", "Done"},
             {"status", "completed"}},
            {{"_brand", "mendara"},
             {"_owner", "usr-mendara-owner"},
             {"id", "t-cancel"},
             {"title", "Off"},
             {"status", "Cancelled"}},
            {{"_brand", "mendara"},
             {"_owner", "usr-mendara-owner"},
             {"id", "t-step"},
             {"title", "A step"},
             {"status", "PENDING"},
             {"parentTaskId", "t-open"}},
        });
        QCOMPARE(service->request(MicroserviceHost::api, "POST", "/__test/records/tasks", arranged).status, 201);
        // The owner, and a member acting for the owner.
        QList<Header> actingForOwner = authHeaders(staffToken);
        // The staff member signs in with their own token and names the owner in this header. List
        // and badge must then both speak of the owner's tasks, not of the member's.
        actingForOwner.append(Header("X-Quorvel-Effected-Id", "usr-mendara-owner"));
        for (const QList<Header>& headers : {authHeaders(ownerToken), actingForOwner}) {
            const auto list = service->request(MicroserviceHost::api, "GET", "/tasks", nullptr, headers);
            QCOMPARE(list.status, 200);
            int open = 0;
            for (const auto& t : list.json["data"]) {
                // Upper-casing first makes "completed" and "Cancelled" count as closed, the same
                // as the spellings in capitals. The loop does not look at parentTaskId, so a step
                // that slipped into the list would be counted here and show up as a difference
                // from the badge.
                const QString status = QString::fromStdString(t.value("status", "")).toUpper();
                if (status != "COMPLETED" && status != "DONE" && status != "CANCELLED")
                    ++open;
            }
            QVERIFY(open > 0);
            const auto counts = service->request(MicroserviceHost::api, "GET", "/dashboard/menu-counts", nullptr, headers);
            QCOMPARE(counts.status, 200);
            QCOMPARE(counts.json["data"]["tasks"].get<int>(), open);
        }
    }

    void createAssignsIdAndTimestamps()
    {
        // The id in the body is a trap: the service must replace "mine" with one of its own.
        // Contrast the records hook, which keeps the id it is given.
        auto r = call("POST", items, ordered_json{{"title", "Call the printer"}, {"status", "OPEN"}, {"id", "mine"}});
        QCOMPARE(r.status, 201);
        QCOMPARE(r.json["status"], "success");
        const auto& data = r.json["data"];
        QVERIFY(data["id"].is_string() && data["id"] != "mine");
        QVERIFY(data["createdAt"].get<std::string>().ends_with("Z"));
        QCOMPARE(data["updatedAt"], data["createdAt"]);
        QCOMPARE(data["title"], "Call the printer");

        auto got = call("GET", items + "/" + QString::fromStdString(data["id"].get<std::string>()));
        QCOMPARE(got.status, 200);
        // The record read back must equal the create's answer field for field, so what the POST
        // returns is what was stored and not just an echo of the request.
        QCOMPARE(got.json["data"], data);
    }

    // A conversation's messages are read a page at a time: page 1 is the newest `limit`, each page
    // in chronological order; the wire shape is the record with the page and its counts.
    void conversationPages_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        // Pages are cut from the newest end. With seven messages and a limit of 3, page 1 is m5 to
        // m7, page 2 is m2 to m4, and page 3 has just m1 left. Inside a page the order stays
        // oldest first.
        QTest::newRow("newest page") << "page=1&limit=3" << QStringList{"m5", "m6", "m7"};
        QTest::newRow("middle page") << "page=2&limit=3" << QStringList{"m2", "m3", "m4"};
        QTest::newRow("short oldest page") << "page=3&limit=3" << QStringList{"m1"};
        QTest::newRow("past the end") << "page=4&limit=3" << QStringList{};
        QTest::newRow("default limit") << "" << QStringList{"m1", "m2", "m3", "m4", "m5", "m6", "m7"};
    }
    void conversationPages()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        ordered_json messages = ordered_json::array();
        for (int i = 1; i <= 7; ++i)
            messages.push_back({{"id", "m" + std::to_string(i)}, {"content", "text " + std::to_string(i)}, {"role", "user"}});
        // Goes in through the records hook, which stores the messages with their own ids, so the
        // rows can name them. The brand and owner given here must be those of the token call()
        // uses, or the GET below would not find the conversation.
        const auto created = service->insertRecord("conversations", {{"title", "Paged"}, {"messages", messages}}, "mendara",
                                                   "usr-mendara-owner");
        QCOMPARE(created["messages"], messages);
        const QString path = "/conversations/" + QString::fromStdString(created["id"].get<std::string>());
        auto got = call("GET", path + "?" + query);
        QCOMPARE(got.status, 200);
        const ordered_json& data = got.json["data"];
        QStringList seen;
        for (const auto& m : data["messages"])
            seen << QString::fromStdString(m["id"].get<std::string>());
        QCOMPARE(seen, ids);
        // The total is that of the whole conversation, so it stays 7 on a short page and even on
        // the empty page past the end.
        QCOMPARE(data["totalMessages"], 7);
        // Checks that contents travel with their ids: for the first page ids.first() is "m5",
        // mid(1) makes it "5", and the first message must read "text 5". The page past the end has
        // no first message, so it is skipped.
        if (!ids.isEmpty())
            QCOMPARE(data["messages"][0]["content"], "text " + ids.first().mid(1).toStdString());
        // The record keeps its own fields and their order around the page.
        auto keysOf = [](const ordered_json& j) {
            QStringList keys;
            for (auto it = j.begin(); it != j.end(); ++it)
                keys << QString::fromStdString(it.key());
            return keys;
        };
        const QStringList pageFields{"totalMessages", "page", "limit"};
        // The expected order is the record's own keys followed by the three page fields. A rebuilt
        // record with messages moved to the end would hold the same data and still fail.
        QCOMPARE(keysOf(data), keysOf(created) + pageFields);
    }

    // Every write of a conversation (the service's own: a turn, a card's answer) keeps its messages
    // right: a change of another field keeps them, a change of the list replaces it.
    void conversationMessagesSurviveEveryWrite()
    {
        const ordered_json two = ordered_json::array({{{"id", "a"}}, {{"id", "b"}}});
        const auto created = service->insertRecord("conversations", {{"title", "Kept"}, {"messages", two}}, "mendara",
                                                   "usr-mendara-owner");
        const std::string id = created["id"].get<std::string>();
        const QString path = "/conversations/" + QString::fromStdString(id);
        auto messagesOf = [&](const QString& target) { return call("GET", target).json["data"]["messages"]; };
        // Writes through the records hook and returns the record after the change, so a test can
        // check both the write's own answer and what a later GET reads.
        auto change = [&](const ordered_json& fields) {
            return service->patchRecord("conversations", QString::fromStdString(id), fields, "mendara", "usr-mendara-owner");
        };

        const auto renamed = change({{"title", "Renamed"}});
        // Only the title was sent, yet the write's answer must carry the full message list; the
        // next line checks the same on what was stored.
        QCOMPARE(renamed["messages"], two);
        QCOMPARE(messagesOf(path), two);

        const ordered_json three = ordered_json::array({{{"id", "a"}}, {{"id", "b"}}, {{"id", "c"}}});
        QVERIFY(!change({{"messages", three}}).is_null());
        QCOMPARE(messagesOf(path), three);
        QCOMPARE(call("GET", path + "?page=1&limit=1").json["data"]["messages"], ordered_json::array({{{"id", "c"}}}));

        // The list carries each conversation's last message only (the sidebar's preview line).
        bool listed = false;
        // The reply is kept in a variable for the length of the loop. Looping straight over
        // call(...).json["data"]["items"] would, before C++23, leave a reference into a reply that
        // is already destroyed.
        const auto listing = call("GET", "/conversations?limit=all");
        for (const auto& c : listing.json["data"]["items"])
            if (c["id"] == id) {
                listed = true;
                QCOMPARE(c["messages"], ordered_json::array({{{"id", "c"}}}));
            }
        // Without this the check inside the loop could be skipped altogether if the conversation
        // were absent from the list.
        QVERIFY(listed);

        // An empty array is a real new value and must clear the list; it may not be mistaken for
        // "messages not mentioned", which keeps them.
        QVERIFY(!change({{"messages", ordered_json::array()}}).is_null());
        QCOMPARE(messagesOf(path), ordered_json::array());
        // Dividing by 100 accepts any success status, so a 200 with a body and a bare 204 both
        // pass here.
        QCOMPARE(call("DELETE", path).status / 100, 2);
        QCOMPARE(call("GET", path).status, 404);
    }

    void badBodiesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The rows fall into two groups: objects whose title is missing, empty or null, where the
        // message must name the field, and values that are not objects at all, where it must ask
        // for a JSON object.
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("missing") << QByteArray(R"({"status":"OPEN"})") << "title";
        QTest::newRow("empty") << QByteArray(R"({"title":""})") << "title";
        QTest::newRow("null") << QByteArray(R"({"title":null})") << "title";
        QTest::newRow("array") << QByteArray(R"([1,2])") << "JSON object";
        QTest::newRow("text") << QByteArray(R"("title=x")") << "JSON object";
    }
    void badBodiesAreRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, messagePart);
        // The body is parsed before it is sent, so it must be valid JSON or this line throws. The
        // rows are thus about the shape of a body, not about broken syntax.
        auto r = call("POST", items, ordered_json::parse(body.toStdString()));
        QCOMPARE(r.status, 400);
        QCOMPARE(r.json["status"], "error");
        QVERIFY2(QString::fromStdString(r.json["message"].get<std::string>()).contains(messagePart), r.body.constData());
    }

    void listPagesFiltersAndSearches()
    {
        // The fields are set so that each later query has one known answer: items 1, 3 and 5 are
        // OPEN, 2 and 4 are DONE, item 3 alone mentions the Harbour, and the priority equals the
        // item's number.
        for (int i = 1; i <= 5; ++i)
            create(ordered_json{{"title", "Item " + std::to_string(i)},
                                {"status", i % 2 ? "OPEN" : "DONE"},
                                {"body", i == 3 ? "mentions the Harbour" : "plain"},
                                {"priority", i}});

        // Newest first, the five items fall into pages 5,4 then 3,2 then 1. So page 2 has
        // neighbours on both sides, and totalPages is 5 / 2 rounded up, which is 3.
        auto page2 = call("GET", items + "?page=2&limit=2");
        QCOMPARE(page2.status, 200);
        const auto& data = page2.json["data"];
        QCOMPARE(data["items"].size(), size_t(2));
        QCOMPARE(
            data["pagination"],
            (ordered_json{{"page", 2}, {"limit", 2}, {"total", 5}, {"totalPages", 3}, {"hasNext", true}, {"hasPrevious", true}}));
        // Newest first: page 2 of 2 holds items 3 and 2.
        QCOMPARE(data["items"][0]["title"], "Item 3");
        QCOMPARE(data["items"][1]["title"], "Item 2");

        auto last = call("GET", items + "?page=3&limit=2");
        QCOMPARE(last.json["data"]["items"].size(), size_t(1));
        QCOMPARE(last.json["data"]["pagination"]["hasNext"], false);

        auto open = call("GET", items + "?status=OPEN&limit=all");
        QCOMPARE(open.json["data"]["pagination"]["total"], 3);
        // A query value arrives as text while the stored priority is a number, so the filter must
        // match "4" with 4.
        auto numeric = call("GET", items + "?priority=4");
        QCOMPARE(numeric.json["data"]["items"].size(), size_t(1));
        QCOMPARE(numeric.json["data"]["items"][0]["title"], "Item 4");

        // The lower-case word must find "Harbour", and it stands in item 3's body, not in its
        // title.
        auto found = call("GET", items + "?search=harbour");
        QCOMPARE(found.json["data"]["items"].size(), size_t(1));
        QCOMPARE(found.json["data"]["items"][0]["title"], "Item 3");

        // Undeclared keys are not filters; an empty list still carries its pagination.
        QCOMPARE(call("GET", items + "?title=nothing").json["data"]["pagination"]["total"], 5);
        // No item has this status, so the answer shows the defaults: page 1, a limit of 20 when
        // none is given, and 0 total pages rather than 1 for an empty list.
        auto none = call("GET", items + "?status=ARCHIVED");
        QCOMPARE(none.json["data"]["pagination"],
                 (ordered_json{
                     {"page", 1}, {"limit", 20}, {"total", 0}, {"totalPages", 0}, {"hasNext", false}, {"hasPrevious", false}}));
    }

    void patchMergesAndDeleteRemoves()
    {
        auto item = create(ordered_json{{"title", "Draft"}, {"tags", {"a"}}, {"meta", {{"x", 1}, {"y", 2}}}});
        const QString path = items + "/" + QString::fromStdString(item["id"].get<std::string>());
        // The patch is merged into the record at depth. A null removes its key, so meta goes from
        // x and y to x alone; title is not mentioned and stays; the value sent for createdAt is
        // ignored.
        auto patched = call("PATCH", path, ordered_json{{"status", "DONE"}, {"meta", {{"y", nullptr}}}, {"createdAt", "x"}});
        QCOMPARE(patched.status, 200);
        const auto& d = patched.json["data"];
        QCOMPARE(d["title"], "Draft");
        QCOMPARE(d["status"], "DONE");
        QCOMPARE(d["meta"], (ordered_json{{"x", 1}}));
        QCOMPARE(d["createdAt"], item["createdAt"]);
        // The rule for title holds on a change as it does on a create.
        QCOMPARE(call("PATCH", path, ordered_json{{"title", ""}}).status, 400);  // required stays present

        QCOMPARE(call("DELETE", path).status, 200);
        QCOMPARE(call("GET", path).status, 404);
        // A repeated delete is answered 404, not as a second success, and a PATCH cannot bring the
        // record back.
        QCOMPARE(call("DELETE", path).status, 404);
        QCOMPARE(call("PATCH", path, ordered_json{{"title", "x"}}).status, 404);
    }

    void unknownIdAndUnknownPathAre404()
    {
        auto r = call("GET", items + "/no-such-id");
        QCOMPARE(r.status, 404);
        QCOMPARE(r.json["status"], "error");
        QVERIFY(r.json["message"].is_string());
        // Two different misses: a path that no route serves is a 404, while a path that exists but
        // not for this method is a 405.
        QCOMPARE(call("GET", "/no/such/route").status, 404);
        QCOMPARE(call("POST", "/__test/journal", ordered_json::object()).status, 405);
    }

    // A name in the PDFs the service writes keeps its letters: the invite's "Support <name>" and a
    // converted document's line show Latin-1 letters and the font's curly quotes and dashes by
    // their codes in its WinAnsi encoding, escape the characters that end or escape a string, and
    // mark what the font has not with "?"; an invite with nothing to show for the name reads
    // "Support me".
    void pdfTextKeepsTheLetters_data()
    {
        // invite and document differ in the one row where no letter of the name can be shown: the
        // invite then falls back to "me", while the converted document keeps one "?" per
        // character.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("invite");
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("ascii") << "Ada Lovelace" << QByteArray("Ada Lovelace") << QByteArray("Ada Lovelace");
        // é has the code 0xE9, which is 351 in octal, so the PDF holds the four characters \351.
        // The backslash is doubled here because this is a C++ literal.
        QTest::newRow("acute") << "José" << QByteArray("Jos\\351") << QByteArray("Jos\\351");
        QTest::newRow("umlauts") << "Zoë Müller" << QByteArray("Zo\\353 M\\374ller") << QByteArray("Zo\\353 M\\374ller");
        QTest::newRow("brackets and backslash") << "Seán O'Brien (Jr.) \\ co" << QByteArray("Se\\341n O'Brien \\(Jr.\\) \\\\ co")
                                                << QByteArray("Se\\341n O'Brien \\(Jr.\\) \\\\ co");
        // These signs lie in the range where WinAnsi departs from Latin-1: the curly apostrophe is
        // 0x92, octal 222, the euro is 0x80, octal 200, and the ellipsis is 0x85, octal 205.
        QTest::newRow("quotes, dashes, ellipsis, euro")
            << "Ann’s “A–Z” — 5 € …" << QByteArray("Ann\\222s \\223A\\226Z\\224 \\227 5 \\200 \\205")
            << QByteArray("Ann\\222s \\223A\\226Z\\224 \\227 5 \\200 \\205");
        // WinAnsi has Œ (0x8C, octal 214), Š (0x8A, octal 212) and Ÿ (0x9F, octal 237) although
        // Latin-1 lacks them, but it has no ť, so that one letter becomes "?" and the rest of the
        // word is kept.
        QTest::newRow("letters beyond Latin-1") << "Œdipe Šťastný Ÿves" << QByteArray("\\214dipe \\212?astn\\375 \\237ves")
                                                << QByteArray("\\214dipe \\212?astn\\375 \\237ves");
        QTest::newRow("another script") << "李雷" << QByteArray("me") << QByteArray("??");
        QTest::newRow("partly another script") << "Li 李雷" << QByteArray("Li ??") << QByteArray("Li ??");
        // The tab becomes a "?" while the DEL at the end leaves no mark, so the expected text
        // closes right after "here".
        QTest::newRow("a control and DEL") << "Tab\there\x7f" << QByteArray("Tab?here") << QByteArray("Tab?here");
    }
    void pdfTextKeepsTheLetters()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, invite);
        QFETCH(QByteArray, document);
        const std::string utf8 = name.toStdString();

        // The same id is inserted for each row. That works because init() resets the service
        // before each row; a second insert of an existing id would be answered 409.
        service->insertRecord("users", ordered_json{{"id", "usr-pdf-name"}, {"email", "pdf@mendara.example"}, {"name", utf8}},
                              "mendara");
        const QString token = service->issueToken("usr-pdf-name", "mendara");
        const auto made = call("POST", "/supporters/onboarding-pdf", ordered_json::object(), token);
        QCOMPARE(made.status, 200);
        const QUrl link(QString::fromStdString(made.json["data"]["signedUrl"].get<std::string>()));
        // The link's path and query are sent to the fixture without sign-in headers, so the query
        // is what lets the download through. FullyEncoded keeps its escapes as they are on the
        // wire.
        const auto pdf = service->request(MicroserviceHost::api, "GET", link.path() + "?" + link.query(QUrl::FullyEncoded));
        QCOMPARE(pdf.status, 200);
        // Tj is the PDF operator that shows a string. Searching the raw bytes works only while the
        // service writes its page content uncompressed. The closing bracket in the search text
        // makes sure nothing follows the name.
        QVERIFY2(pdf.body.contains("(Support " + invite + ") Tj"), pdf.body.constData());
        // The octal codes mean the right letters only if the font declares this encoding, so the
        // declaration is checked together with the text.
        QVERIFY2(pdf.body.contains("/BaseFont /Helvetica /Encoding /WinAnsiEncoding"), pdf.body.constData());

        const auto converted = call("POST", "/documents/convert",
                                    ordered_json{{"markdown", "# " + utf8 + "\n"}, {"target", "pdf"}});
        QCOMPARE(converted.status, 200);
        QVERIFY2(converted.body.contains("(" + document + ") Tj T*"), converted.body.constData());
        QVERIFY2(converted.body.contains("/BaseFont /Helvetica /Encoding /WinAnsiEncoding"), converted.body.constData());
    }

    // One account never sees another's records, within a brand or across brands.
    void recordsAreScopedToTheirOwner()
    {
        // The owner and the staff member each write one record, so a list that leaked would show
        // two where one is expected.
        auto mine = create(ordered_json{{"title", "Owner's"}});
        create(ordered_json{{"title", "Staff's"}}, staffToken);
        const QString minePath = items + "/" + QString::fromStdString(mine["id"].get<std::string>());

        auto staffList = call("GET", items, nullptr, staffToken);
        QCOMPARE(staffList.json["data"]["items"].size(), size_t(1));
        QCOMPARE(staffList.json["data"]["items"][0]["title"], "Staff's");
        // Another account's record is answered 404, exactly as an id that does not exist, for
        // reading, changing and deleting alike. A 403 would tell the caller that the id is real.
        QCOMPARE(call("GET", minePath, nullptr, staffToken).status, 404);
        QCOMPARE(call("PATCH", minePath, ordered_json{{"title", "taken"}}, staffToken).status, 404);
        QCOMPARE(call("DELETE", minePath, nullptr, staffToken).status, 404);
        // The token's own brand has to be sent along; with "mendara" this would be refused as a
        // brand mismatch before scoping came into play.
        QCOMPARE(call("GET", minePath, nullptr, quorvelToken, "quorvel").status, 404);
        QCOMPARE(call("GET", items, nullptr, quorvelToken, "quorvel").json["data"]["pagination"]["total"], 0);
        // Closes the test by showing that the refused PATCH and DELETE left no trace on the
        // record.
        QCOMPARE(call("GET", minePath).json["data"]["title"], "Owner's");
    }

    void nestedRoutesTieRecordsToTheirParent()
    {
        const QString partsA = items + "/item-a/parts", partsB = items + "/item-b/parts";
        // The parent named in the path wins over the one in the body, so a part cannot be filed
        // under another item by sending its id. The test creates no item-a beforehand: the path
        // alone supplies the parent.
        auto part = call("POST", partsA, ordered_json{{"name", "wheel"}, {"itemId", "forged"}});
        QCOMPARE(part.status, 201);
        QCOMPARE(part.json["data"]["itemId"], "item-a");
        const std::string id = part.json["data"]["id"];
        QCOMPARE(call("GET", partsA).json["data"]["pagination"]["total"], 1);
        QCOMPARE(call("GET", partsB).json["data"]["pagination"]["total"], 0);
        // The id is real but stands under the wrong parent, so a nested lookup must check both
        // parts of the path and not just the last one.
        QCOMPARE(call("GET", partsB + "/" + QString::fromStdString(id)).status, 404);
        QCOMPARE(call("GET", partsA + "/" + QString::fromStdString(id)).status, 200);
    }

    void authenticationAndBrandAreChecked_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("brand");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("no token") << QString("") << QByteArray("mendara") << 401 << "unauthorized";
        QTest::newRow("unknown token") << QString("abc") << QByteArray("mendara") << 401 << "invalid_token";
        QTest::newRow("other brand's token") << QString("quorvel") << QByteArray("mendara") << 401 << "token_brand_mismatch";
        // A bad or absent brand is answered 400 even with a good token, whereas token trouble
        // under a known brand is a 401.
        QTest::newRow("unknown brand") << QString("owner") << QByteArray("acme") << 400 << "invalid_brand";
        QTest::newRow("no brand") << QString("owner") << QByteArray() << 400 << "invalid_brand";
    }
    void authenticationAndBrandAreChecked()
    {
        QFETCH(QString, token);
        QFETCH(QByteArray, brand);
        QFETCH(int, status);
        QFETCH(QString, error);
        if (token == "owner")
            token = ownerToken;
        if (token == "quorvel")
            token = quorvelToken;
        // The list is built by hand because authHeaders() puts X-Brand in unconditionally, and one
        // row needs the header to be absent.
        QList<Header> headers;
        if (!brand.isEmpty())
            headers.append({"X-Brand", brand});
        if (!token.isEmpty())
            headers.append({"Authorization", "Bearer " + token.toUtf8()});
        auto r = service->request(MicroserviceHost::api, "GET", items, nullptr, headers);
        QCOMPARE(r.status, status);
        QCOMPARE(QString::fromStdString(r.json.value("error", "")), error);
        QVERIFY(r.json["message"].is_string());
    }

    void expiredTokenIsRefused()
    {
        // The third argument is the token's lifetime; a negative one makes it expired from the
        // moment it is issued, so the test need not wait.
        const QString expired = service->issueToken("usr-mendara-owner", "mendara", -1);
        QCOMPARE(call("GET", items, nullptr, expired).status, 401);
    }

    // Deleting an account takes its team with it (a member no longer finds it in the session nor
    // acts for it) and ends every session of it: another device's access and refresh tokens are
    // refused as well as the one that asked.
    void deletingAnAccountEndsItsTeamAndEverySession()
    {
        const QList<Header> brand{{"X-Brand", "mendara"}};
        // Signs in through the real login, not with issueToken(), because the test needs refresh
        // tokens as well as access tokens. Calling it twice gives two separate sessions of the
        // same account.
        const auto signIn = [&] {
            return service
                ->request(MicroserviceHost::auth, "POST", "/auth/login",
                          ordered_json{{"email", "demo@mendara.example"}, {"password", "Nerio-Demo-2026"}}, brand)
                .json;
        };
        const ordered_json here = signIn();
        const ordered_json other = signIn();
        const QString hereToken = QString::fromStdString(here.value("access_token", ""));
        const QString otherToken = QString::fromStdString(other.value("access_token", ""));
        QVERIFY(!hereToken.isEmpty() && !otherToken.isEmpty());
        // Reads the staff member's own session and returns the leaders of the teams it lists. It
        // is called before and after the deletion, so the disappearance can be seen and not just
        // assumed.
        const auto staffLeaders = [&] {
            QStringList ids;
            const auto me = call("GET", "/auth/me", nullptr, staffToken);
            for (const auto& m : me.json["data"]["teamMemberships"])
                ids << QString::fromStdString(m.value("leaderId", ""));
            return ids;
        };
        auto actingForOwner = authHeaders(staffToken);
        actingForOwner.append(Header("X-Quorvel-Effected-Id", "usr-mendara-owner"));
        // These three checks show that the team, the delegation and the second session work
        // beforehand; otherwise the refusals after the deletion would prove nothing.
        QVERIFY(staffLeaders().contains("usr-mendara-owner"));
        QCOMPARE(service->request(MicroserviceHost::api, "GET", items, nullptr, actingForOwner).status, 200);
        QCOMPARE(call("GET", items, nullptr, otherToken).status, 200);

        QCOMPARE(service
                     ->request(MicroserviceHost::auth, "POST", "/auth/delete-account/request", ordered_json::object(),
                               authHeaders(hereToken))
                     .status,
                 200);
        // The confirmation code would normally go out to the user, so the test fetches it from a
        // hook. For a deletion it is filed under the user's id; for a password reset it is filed
        // under the e-mail address.
        const auto code = service->request(MicroserviceHost::api, "GET",
                                           "/__test/auth/code?purpose=delete&brand=mendara&subject=usr-mendara-owner");
        QCOMPARE(code.status, 200);
        QCOMPARE(service
                     ->request(MicroserviceHost::auth, "POST", "/auth/delete-account/confirm",
                               ordered_json{{"token", code.json["data"]["code"]}}, authHeaders(hereToken))
                     .status,
                 200);

        QVERIFY(!staffLeaders().contains("usr-mendara-owner"));
        // The staff member's own token is still good, hence 403 and not 401: what has gone is the
        // right to act for the owner. The owner's two tokens below are refused as tokens, with
        // 401.
        QCOMPARE(service->request(MicroserviceHost::api, "GET", items, nullptr, actingForOwner).status, 403);
        QCOMPARE(call("GET", items, nullptr, hereToken).status, 401);
        QCOMPARE(call("GET", items, nullptr, otherToken).status, 401);
        // An ended session must not be revived, so the refresh token of the device that did not
        // ask for the deletion is tried as well.
        const auto refreshed = service->request(MicroserviceHost::auth, "POST", "/auth/refresh",
                                                ordered_json{{"refresh_token", other["refresh_token"]}}, brand);
        QCOMPARE(refreshed.status, 401);
        QVERIFY(!refreshed.json.contains("access_token"));
    }

    // A new password ends the sessions signed in with the old one: a change keeps only the session
    // that made it (its access token reads the session, its refresh token refreshes), a reset by
    // e-mailed code keeps none. The new password signs in.
    void aNewPasswordEndsTheOtherSessions_data()
    {
        QTest::addColumn<bool>("byReset");
        QTest::newRow("changed while signed in") << false;
        QTest::newRow("reset by code") << true;
    }
    void aNewPasswordEndsTheOtherSessions()
    {
        QFETCH(bool, byReset);
        const QList<Header> brand{{"X-Brand", "mendara"}};
        // Returns the whole reply and not just its JSON, as the last two lines of the test need
        // the status of a failed and of a good sign-in.
        const auto signIn = [&](const char* password) {
            return service->request(MicroserviceHost::auth, "POST", "/auth/login",
                                    ordered_json{{"email", "demo@mendara.example"}, {"password", password}}, brand);
        };
        const auto me = [&](const ordered_json& session) {
            return call("GET", "/auth/me", nullptr, QString::fromStdString(session.value("access_token", ""))).status;
        };
        const auto refresh = [&](const ordered_json& session) {
            return service->request(MicroserviceHost::auth, "POST", "/auth/refresh",
                                    ordered_json{{"refresh_token", session.value("refresh_token", "")}}, brand);
        };
        // The two sessions have different parts: "here" makes the change and "other" stands for
        // another device. Both are shown to work before the password changes.
        const ordered_json here = signIn("Nerio-Demo-2026").json;
        const ordered_json other = signIn("Nerio-Demo-2026").json;
        QCOMPARE(me(here), 200);
        QCOMPARE(me(other), 200);

        if (byReset) {
            QCOMPARE(service
                         ->request(MicroserviceHost::auth, "POST", "/auth/reset-password/request",
                                   ordered_json{{"email", "demo@mendara.example"}}, brand)
                         .status,
                     200);
            // The reset request answers without the code, so the hook supplies it. The subject is
            // the e-mail address, since nobody is signed in during a reset.
            const auto code = service->request(MicroserviceHost::api, "GET",
                                               "/__test/auth/code?purpose=reset&brand=mendara&subject=demo@mendara.example");
            QCOMPARE(service
                         ->request(MicroserviceHost::auth, "POST", "/auth/reset-password/verify",
                                   ordered_json{{"email", "demo@mendara.example"},
                                                {"token", code.json["data"]["code"]},
                                                {"newPassword", "Nerio-Fresh-2027"}},
                                   brand)
                         .status,
                     200);
        } else {
            // Made with the access token of "here", which is how the service knows which one
            // session to keep.
            const auto changed = service->request(
                MicroserviceHost::auth, "POST", "/auth/update-password",
                ordered_json{{"currentPassword", "Nerio-Demo-2026"}, {"newPassword", "Nerio-Fresh-2027"}},
                authHeaders(QString::fromStdString(here.value("access_token", ""))));
            QCOMPARE(changed.status, 200);
            // dump() keeps the key order of the answer, so this pins the exact body: no extra
            // field and no other order passes.
            QCOMPARE(changed.json.dump(), std::string(R"({"success":true,"message":"Password updated"})"));
        }

        QCOMPARE(me(other), 401);
        QCOMPARE(refresh(other).status, 401);
        // This is where the two ways part. After a change the session that asked for it goes on;
        // after a reset by code no session did the asking, so this one ends too.
        QCOMPARE(me(here), byReset ? 401 : 200);
        const auto refreshed = refresh(here);
        QCOMPARE(refreshed.status, byReset ? 401 : 200);
        if (!byReset) {
            // The refresh answer is used as a session in its own right, so it must carry both a
            // new access token and a refresh token that works again.
            QCOMPARE(me(refreshed.json), 200);
            QCOMPARE(refresh(refreshed.json).status, 200);  // the session goes on from refresh to refresh
        }
        QCOMPARE(signIn("Nerio-Demo-2026").status, 401);
        QCOMPARE(signIn("Nerio-Fresh-2027").status, 200);
    }

    // An account signed up through a provider has no password to give: it sets its first one with
    // the current password blank, and signs in with it. An account with a password must give it.
    void aFirstPasswordNeedsNoCurrentOne_data()
    {
        QTest::addColumn<bool>("providerSignUp");
        QTest::addColumn<int>("status");
        QTest::newRow("provider sign-up") << true << 200;
        QTest::newRow("account with a password") << false << 400;
    }
    void aFirstPasswordNeedsNoCurrentOne()
    {
        QFETCH(bool, providerSignUp);
        QFETCH(int, status);
        const QList<Header> brand{{"X-Brand", "mendara"}};
        // Starts out as the demo account, which has a password; the provider row replaces both the
        // address and the token. The rest of the test is then the same for either account.
        std::string email = "demo@mendara.example";
        QString token = ownerToken;
        if (providerSignUp) {
            email = "first.password@mendara.example";
            // The provider sign-up takes three steps: the address is sent with a state key, the
            // answer's verificationKey is used to look up the code, and code and both keys
            // together are exchanged for a session.
            const auto started = service->request(MicroserviceHost::auth, "POST", "/oauth/verify-email",
                                                  ordered_json{{"stateKey", "st"}, {"email", email}}, brand);
            const std::string key = started.json.value("verificationKey", "");
            const auto code = service->request(MicroserviceHost::api, "GET",
                                               "/__test/auth/code?purpose=verify&brand=mendara&subject=" +
                                                   QString::fromStdString(key));
            const auto signedUp = service->request(
                MicroserviceHost::auth, "POST", "/oauth/verify-otp",
                ordered_json{{"otp", code.json["data"]["code"]}, {"verificationKey", key}, {"stateKey", "st"}}, brand);
            QCOMPARE(signedUp.status, 200);
            token = QString::fromStdString(signedUp.json.value("access_token", ""));
        }
        // Captures by reference, so it sends the token chosen above. It is called a second time
        // for the provider account, after the first call has given that account a password.
        const auto change = [&] {
            return service->request(MicroserviceHost::auth, "POST", "/auth/update-password",
                                    ordered_json{{"currentPassword", ""}, {"newPassword", "Own-Password-2027"}},
                                    authHeaders(token));
        };
        const auto first = change();
        QCOMPARE(first.status, status);
        const auto signIn = service->request(MicroserviceHost::auth, "POST", "/auth/login",
                                             ordered_json{{"email", email}, {"password", "Own-Password-2027"}}, brand);
        // For the demo account the attempt was refused, so the password it tried to set must not
        // work: the 401 shows the refusal changed nothing.
        QCOMPARE(signIn.status, providerSignUp ? 200 : 401);
        // Once it has a password, a blank current one is refused as the wrong one.
        const auto refused = providerSignUp ? change() : first;
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.json.value("error", ""), std::string("invalid_password"));
    }

    void actingForAnotherAccountNeedsPermission()
    {
        // The supporter is in no team of the owner's (the seeded memberships decide who may).
        auto headers = authHeaders(service->issueToken("usr-mendara-supporter", "mendara"));
        headers.append(Header("X-Quorvel-Effected-Id", "usr-mendara-owner"));
        QCOMPARE(service->request(MicroserviceHost::api, "GET", items, nullptr, headers).status, 403);
        // Naming oneself in the header is not acting for another, so it needs no membership and is
        // let through.
        auto self = authHeaders(staffToken);
        self.append(Header("X-Quorvel-Effected-Id", "usr-mendara-staff"));
        QCOMPARE(service->request(MicroserviceHost::api, "GET", items, nullptr, self).status, 200);
    }

    // A write names the team it is for; the service takes it only from an active member of that
    // team, whose token is the effector it names, and then writes it into that team alone.
    void aWriteForATeamTakesAMembershipOfTheSender_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("effector");  // "" = the sender
        QTest::addColumn<bool>("removed");      // the sender's membership in the team is removed first
        QTest::addColumn<int>("status");
        // The first row is the one accepted case, and the others each take something away from it:
        // the right team, any team, the matching effector, or a membership still in force.
        QTest::newRow("a member of the team") << "usr-mendara-multi"
                                              << "" << false << 201;
        QTest::newRow("a member of another team only") << "usr-mendara-staff"
                                                       << "" << false << 403;
        QTest::newRow("in no team") << "usr-mendara-supporter"
                                    << "" << false << 403;
        QTest::newRow("naming another user as the effector") << "usr-mendara-multi"
                                                             << "usr-mendara-staff" << false << 403;
        // The same sender as in the accepted row, so the removed membership is the sole difference
        // between 201 and 403.
        QTest::newRow("a membership removed") << "usr-mendara-multi"
                                              << "" << true << 403;
    }
    void aWriteForATeamTakesAMembershipOfTheSender()
    {
        QFETCH(QString, sender);
        QFETCH(QString, effector);
        QFETCH(bool, removed);
        QFETCH(int, status);
        const QString leader = QStringLiteral("usr-mendara-leader2");
        // The membership record stays and just changes its status, so the service has to look at
        // the status and not merely find a record that links the two accounts.
        if (removed)
            QCOMPARE(service
                         ->request(MicroserviceHost::api, "PATCH",
                                   "/__test/records/team_memberships/tm-multi-leader2?brand=mendara",
                                   ordered_json{{"status", "REMOVED"}})
                         .status,
                     200);
        auto headers = authHeaders(service->issueToken(sender, "mendara"));
        // The two headers play different parts: Effected names the team's leader, for whom the
        // note is written, and Effector names who is writing it, which must match the token.
        headers.append(Header("X-Quorvel-Effected-Id", leader.toUtf8()));
        headers.append(Header("X-Quorvel-Effector-Id", (effector.isEmpty() ? sender : effector).toUtf8()));
        const ordered_json note = {{"title", "For the second team"}, {"content", "Written by a delegate"}};
        QCOMPARE(service->request(MicroserviceHost::api, "POST", "/notes", note, headers).status, status);
        // The team's own list holds it only when it was taken; the sender's own never does.
        auto titles = [&](const QString& userId) {
            QStringList out;
            const auto list = service->request(MicroserviceHost::api, "GET", "/notes?search=second%20team", nullptr,
                                               authHeaders(service->issueToken(userId, "mendara")));
            const ordered_json& data = list.json["data"];
            // Accepts both list shapes, a bare array or an object that holds its rows under items,
            // so the check is about ownership and not about the envelope.
            const ordered_json& rows = data.is_object() && data.contains("items") ? data["items"] : data;
            for (const auto& n : rows)
                if (n.is_object())
                    out << QString::fromStdString(n.value("title", ""));
            return out;
        };
        QCOMPARE(titles(leader).contains(QStringLiteral("For the second team")), status == 201);
        QVERIFY(!titles(sender).contains(QStringLiteral("For the second team")));
    }

    void resetDropsStateAndKeepsTheSeed()
    {
        // Three rounds: the first reset seeds, the later ones copy back the seeded state it kept;
        // each must undo what the round before it wrote, however it was reached.
        for (int round = 0; round < 3; ++round) {
            // Issued anew in each round, since the reset of the round before dropped the earlier
            // tokens.
            const QString before = service->issueToken("usr-mendara-owner", "mendara");
            create(ordered_json{{"title", "gone after reset"}}, before);
            // The seeded owner's password changed, to see the seed's own come back.
            QCOMPARE(service
                         ->request(MicroserviceHost::auth, "POST", "/auth/update-password",
                                   ordered_json{{"currentPassword", "Nerio-Demo-2026"}, {"newPassword", "Changed-2026"}},
                                   authHeaders(before, "mendara"))
                         .status,
                     200);
            service->reset();
            QCOMPARE(call("GET", items, nullptr, before).status, 401);  // tokens issued before it are gone
            const QString token = service->issueToken("usr-mendara-owner", "mendara");
            QCOMPARE(call("GET", items, nullptr, token).json["data"]["pagination"]["total"], 0);
            // Checked before the sign-in below on purpose: the requests made since the reset went
            // to the hooks' own paths, which the journal leaves out, but a login is recorded.
            QVERIFY(service->journal().empty());
            const auto signIn = service->request(MicroserviceHost::auth, "POST", "/auth/login",
                                                 ordered_json{{"email", "demo@mendara.example"}, {"password", "Nerio-Demo-2026"}},
                                                 authHeaders({}, "mendara"));
            QCOMPARE(signIn.status, 200);
        }
    }
};

// The app's own HTTP client against the fixture: its headers pass the service's checks.
class LocalServiceDioClientTest : public QObject {
    Q_OBJECT
private slots:
    // The brand is set process-wide by BrandConfig::initialize(), so it is cleared after the test
    // to keep it from leaking into the next class.
    void cleanup() { BrandConfig::resetForTesting(); }

    void dioClientTalksToTheFixture()
    {
        TestEnv env;
        BrandConfig::initialize(QStringLiteral("mendara"));
        // The fixture is declared after env and therefore destroyed before it. Starting it also
        // points EnvConfig at its ports, which is how DioClient finds it without being given an
        // address.
        LocalServiceFixture service;
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        // The client takes its bearer token from the secure store, so the token is put there and
        // not passed with a request. The Authorization header in the journal further down shows
        // that it was picked up.
        env.secureStore->values.insert(QStringLiteral("access_token"), service.issueToken("usr-mendara-owner", "mendara"));

        auto created = apptest::waitForOrThrow(
            DioClient::instance().post(QStringLiteral("/__test/collections/items"), ordered_json{{"title", "From the client"}}));
        QCOMPARE(created.statusCode, 201);
        auto listed = apptest::waitForOrThrow(DioClient::instance().get(QStringLiteral("/__test/collections/items")));
        const auto body = listed.json();
        QCOMPARE(body["data"]["items"][0]["title"], "From the client");
        QCOMPARE(body["data"]["pagination"]["total"], 1);

        // The hooks' own paths stay out of the journal; a scripted domain path shows the headers.
        QVERIFY(service.journal().empty());
        // Replaces the answer of a real route with a body that is easy to recognise. Getting "u"
        // back as the id shows that the script answered and not the route.
        service.script("auth", "GET", "/auth/me", 200, ordered_json{{"status", "success"}, {"data", {{"id", "u"}}}});
        auto me = apptest::waitForOrThrow(
            DioClient::instance().get(QStringLiteral("/auth/me"), RequestOptions::on(MicroserviceHost::auth)));
        QCOMPARE(me.json()["data"]["id"], "u");
        const auto journal = service.journal();
        // Exactly one entry: the POST and GET on the items collection left none, and the scripted
        // call left its own.
        QCOMPARE(journal.size(), size_t(1));
        QCOMPARE(journal[0]["role"], "auth");
        QCOMPARE(journal[0]["headers"]["X-Brand"], "mendara");
        QCOMPARE(journal[0]["headers"]["x-client-type"], "MOBILE");
        QVERIFY(journal[0]["headers"]["Authorization"].get<std::string>().starts_with("Bearer "));

        RequestOptions quiet;
        quiet.extra.insert(QStringLiteral("suppressErrorToast"), true);
        // Caught inside a coroutine: QCoro 0.8's waitFor does not return when the task throws.
        auto statusOf = [](QString path, RequestOptions options) -> QCoro::Task<int> {
            try {
                co_return (co_await DioClient::instance().get(path, options)).statusCode;
            } catch (const DioException& e) {
                // The client reports a 404 by throwing, so the status is taken from the exception
                // and returned as an ordinary value.
                co_return e.statusCode();
            }
        };
        QCOMPARE(apptest::waitForOrThrow(statusOf(QStringLiteral("/__test/collections/items/missing"), quiet)), 404);
    }
};

// The seed itself and the hooks that the other tests lean on are checked here. init() resets
// before each test and row, so the exact record counts below hold whatever order the tests run in.
class LocalServiceTestHooksTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

private slots:
    void initTestCase()
    {
        service = std::make_unique<LocalServiceFixture>();
        QVERIFY2(service->isRunning(), qPrintable(service->errorString()));
    }
    void init() { service->reset(); }
    void cleanupTestCase() { service.reset(); }

    void journalRecordsEveryRequestInOrder()
    {
        service->request(MicroserviceHost::auth, "POST", "/auth/login?origin=mobile", ordered_json{{"email", "a@b.c"}},
                         {{"X-Brand", "quorvel"}, {"x-client-type", "MOBILE"}});
        // Path and query are decoded before they are journaled: a%20b becomes "a b", and in the
        // query the plus of x+y becomes a blank.
        service->request(MicroserviceHost::sm, "GET", "/channels/a%20b?limit=5&q=x+y");
        auto journal = service->journal();
        QCOMPARE(journal.size(), size_t(2));  // the hooks' own calls are left out
        const auto& first = journal[0];
        // The role tells which of the service's ports took the request, so calls to auth and sm
        // can be told apart in one shared journal.
        QCOMPARE(first["role"], "auth");
        QCOMPARE(first["method"], "POST");
        QCOMPARE(first["path"], "/auth/login");
        QCOMPARE(first["query"]["origin"], "mobile");
        QCOMPARE(first["body"]["email"], "a@b.c");
        QVERIFY(first["time"].is_string());
        // Header names are kept as sent.
        QCOMPARE(first["headers"]["X-Brand"], "quorvel");
        QCOMPARE(first["headers"]["x-client-type"], "MOBILE");
        const auto& second = journal[1];
        QCOMPARE(second["role"], "sm");
        QCOMPARE(second["path"], "/channels/a b");
        QCOMPARE(second["query"]["q"], "x y");

        service->clearJournal();
        QVERIFY(service->journal().empty());
    }

    void scriptedRepliesAnswerTheirCountThenStop()
    {
        // A path no route serves, so what answers once the script is spent is the plain 404.
        service->script("api", "GET", "/unrouted/:id", 503, ordered_json{{"message", "busy"}}, 2);
        service->script(ordered_json{{"role", "ai"},
                                     {"method", "POST"},
                                     {"path", "/chat"},
                                     {"status", 200},
                                     {"text", "plain words"},
                                     {"headers", {{"X-Trace", "t1"}}}});
        for (int i = 0; i < 2; ++i) {
            auto r = service->request(MicroserviceHost::api, "GET", "/unrouted/g1");
            QCOMPARE(r.status, 503);
            QCOMPARE(r.json["message"], "busy");
        }
        QCOMPARE(service->request(MicroserviceHost::api, "GET", "/unrouted/g1").status, 404);
        // Role and method must match.
        QCOMPARE(service->request(MicroserviceHost::api, "POST", "/chat", ordered_json::object()).status, 404);
        auto chat = service->request(MicroserviceHost::ai, "POST", "/chat", ordered_json::object());
        QCOMPARE(chat.status, 200);
        QCOMPARE(chat.body, QByteArray("plain words"));
        // The five are two scripted 503s, the 404 after them, the unmatched POST on api and the
        // answered one on ai. Unanswered requests count, while the calls that set up the scripts
        // do not.
        QCOMPARE(service->journal().size(), size_t(5));  // scripted answers are journaled too
    }

    void scriptedEventStreamAndEveryTimeScripts()
    {
        // times 0 means the script is never used up, and with no role or method given it matches
        // by path. In events, an object is written out as JSON and a plain string goes out as it
        // is, which the expected bytes below show.
        service->script(ordered_json{{"path", "/stream"},
                                     {"times", 0},
                                     {"events", {{{"data", {{"delta", "Hel"}}}}, {{"data", "[DONE]"}, {"delayMs", 20}}}}});
        for (int i = 0; i < 3; ++i) {
            auto r = service->request(MicroserviceHost::ai, "GET", "/stream");
            QCOMPARE(r.status, 200);
            QCOMPARE(r.body, QByteArray("data: {\"delta\":\"Hel\"}\n\ndata: [DONE]\n\n"));
        }
        // A script without a limit ends only when it is cleared; the 404 after this shows that
        // nothing else serves the path.
        service->clearScripts();
        QCOMPARE(service->request(MicroserviceHost::ai, "GET", "/stream").status, 404);
    }

    // Seed passwords live in the seed file only: the database holds salted hashes, and no
    // record leaves the service with them.
    void seedStoresPasswordsOnlyAsHashes()
    {
        const auto users = service->records("users", "mendara");
        QCOMPARE(users.size(), size_t(6));  // two in users.json, four in identity_users.json
        for (const auto& u : users) {
            QVERIFY(u["email"].is_string());
            QVERIFY(!u.contains("password") && !u.contains("passwordHash") && !u.contains("passwordSalt"));
        }
        QCOMPARE(service->records("users", "quorvel").size(), size_t(3));
        QVERIFY(service->records("events", "mendara", "usr-mendara-owner").size() >= 3);

        service->insertRecord("users",
                              ordered_json{{"id", "usr-test"}, {"email", "t@example.test"}, {"password", "Not-In-The-Clear-42"}},
                              "mendara", "usr-test");
        QByteArray stored;
        // SQLite in write-ahead mode may still hold the newest rows in the -wal file, so both
        // files are searched. One that cannot be opened is passed over.
        for (const char* suffix : {"", "-wal"}) {
            QFile f(service->dataDir() + "/local_service.sqlite3" + suffix);
            if (f.open(QIODevice::ReadOnly))
                stored += f.readAll();
        }
        // This check gives the two after it their worth: it proves that user rows are among the
        // bytes read. Searching an empty buffer would also find no password.
        QVERIFY(stored.contains("passwordHash"));
        QVERIFY(!stored.contains("Nerio-Demo-2026"));
        QVERIFY(!stored.contains("Not-In-The-Clear-42"));
        // The six seeded users of the brand and the one inserted above.
        QCOMPARE(service->records("users", "mendara").size(), size_t(7));
    }

    // The home's review queue shows each review as its approval page does: the same author, the
    // same words answered, the same draft and the same send mode, for both brands' seeds.
    void homeQueueAgreesWithTheActionsItNames_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::newRow("mendara") << "mendara";
        QTest::newRow("quorvel") << "quorvel";
    }
    void homeQueueAgreesWithTheActionsItNames()
    {
        QFETCH(QString, brand);
        // Indexed by id so that each queue item can be matched with the action it names, wherever
        // the two stand in their lists.
        std::map<std::string, ordered_json> actions;
        for (const auto& a : service->records("pending_actions", brand))
            actions[a["id"].get<std::string>()] = a;
        // Reads a field as text and gives an empty string when it is absent or not a string.
        // Comparing two such results therefore treats "missing on both sides" as agreement.
        const auto text = [](const ordered_json& o, const char* key) {
            const auto it = o.find(key);
            return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        int compared = 0;
        for (const auto& module : service->records("dashboard_modules", brand)) {
            const auto& items = module["data"].value("actionQueue", ordered_json::object()).value("items", ordered_json::array());
            for (const auto& item : items) {
                const std::string id = text(item, "id");
                // The check must come before the lookup below, because operator[] on a map would
                // quietly add an empty record for an unknown id.
                QVERIFY2(actions.count(id), id.c_str());
                const ordered_json& action = actions[id];
                const ordered_json& p = action["payload"];
                // The payload may name the person in one of two fields and the draft in one of two
                // as well; the review's own field is preferred and the general one is the
                // fallback.
                const std::string who = text(p, "reviewAuthor").empty() ? text(p, "contactDisplay") : text(p, "reviewAuthor");
                const std::string said = text(p, "reviewBody");
                const std::string draft = text(p, "draftReplyText").empty() ? text(p, "draftText") : text(p, "draftReplyText");
                QVERIFY2(text(item, "source").find(who) != std::string::npos,
                         (id + ": " + text(item, "source") + " for " + who).c_str());
                // An action that quotes no review text has nothing to compare with, so the item's
                // context is checked only when there is some.
                if (!said.empty())
                    QCOMPARE(text(item, "context"), said);
                QCOMPARE(text(item, "draft"), draft);
                QCOMPARE(text(item.value("payload", ordered_json::object()), "messageMode"), text(p, "messageMode"));
                ++compared;
            }
        }
        // Guards against a hollow pass: with an empty queue the loops above would check nothing
        // and still succeed.
        QVERIFY(compared > 0);
    }

    // Each drafted e-mail the home's inbox tile names opens that e-mail's own pending action, in
    // both brands: its row names the e-mail's sender.
    void inboxRowsOpenTheirOwnEmail_data() { homeQueueAgreesWithTheActionsItNames_data(); }
    void inboxRowsOpenTheirOwnEmail()
    {
        QFETCH(QString, brand);
        std::map<std::string, ordered_json> actions;
        for (const auto& a : service->records("pending_actions", brand))
            actions[a["id"].get<std::string>()] = a;
        int rows = 0;
        for (const auto& module : service->records("dashboard_modules", brand)) {
            if (module.value("module", std::string()) != "inbox_queue")
                continue;
            for (const auto& item : module["data"]["previewItems"]) {
                const QString title = QString::fromStdString(item.value("title", std::string()));
                const QString route = QString::fromStdString(item.value("route", std::string()));
                QVERIFY2(route.startsWith("/pending-action/"), qPrintable(brand + ": " + title + " opens " + route));
                // What follows the prefix is the action's id, so the link is proved to lead to a
                // record that exists and not just to have the right form.
                const std::string id = route.mid(int(qstrlen("/pending-action/"))).toStdString();
                QVERIFY2(actions.count(id), qPrintable(route));
                QCOMPARE(actions[id].value("actionType", std::string()), std::string("EMAIL_REPLY"));
                // "Sender: what it is about": the sender is the e-mail's writer or their organisation.
                const ordered_json& p = actions[id]["payload"];
                // Takes what stands before the first colon: from "Ada: the budget" it would take
                // "Ada".
                const QString sender = title.section(':', 0, 0);
                bool same = false;
                // One matching field is enough, as the row may name the person or the
                // organisation. The empty test is needed because contains() is true for an empty
                // text, which would let a title without a sender pass.
                for (const char* key : {"senderDisplayName", "fromName", "senderOrganization"})
                    same = same || (!sender.isEmpty() && QString::fromStdString(p.value(key, std::string())).contains(sender));
                QVERIFY2(same, qPrintable(title + " opens the e-mail of " + QString::fromStdString(p.dump())));
                ++rows;
            }
        }
        QVERIFY(rows > 0);
    }

    // The review queue's bulk links count what they would still send: once replies are sent
    // they leave the queue and the counts follow (a link with nothing left reads 0, which the
    // card shows disabled).
    void bulkCountsFollowWhatWasSent_data()
    {
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("ready");
        QTest::addColumn<int>("all");
        // The seed holds three reviews, of which the first two are ready. Sending a ready one
        // lowers both counts, while sending review 3 leaves ready at 2 and takes just the total
        // down to 2.
        QTest::newRow("nothing sent") << QStringList{} << 2 << 3;
        QTest::newRow("one ready reply") << QStringList{"pa-mendara-review-1"} << 1 << 2;
        QTest::newRow("both ready replies") << QStringList{"pa-mendara-review-1", "pa-mendara-review-2"} << 0 << 1;
        QTest::newRow("the new contact's") << QStringList{"pa-mendara-review-3"} << 2 << 2;
    }
    void bulkCountsFollowWhatWasSent()
    {
        QFETCH(QStringList, sent);
        QFETCH(int, ready);
        QFETCH(int, all);
        const QList<Header> owner = authHeaders(service->issueToken("usr-mendara-owner", "mendara"));
        for (const auto& id : sent)
            QCOMPARE(
                service
                    ->request(MicroserviceHost::api, "POST", "/pending-actions/" + id + "/approve", ordered_json::object(), owner)
                    .status,
                200);
        // The refresh route answers with an event stream, so the body is split into lines and the
        // last data line is kept as the update.
        const auto r = service->request(MicroserviceHost::api, "GET", "/dashboard/refresh/reviews_queue", nullptr, owner);
        QCOMPARE(r.status, 200);
        ordered_json update;
        for (const QByteArray& line : r.body.split('\n'))
            if (line.startsWith("data:"))
                update = ordered_json::parse(line.mid(5).trimmed().toStdString(), nullptr, false);
        const auto& queue = update["data"]["actionQueue"];
        QCOMPARE(int(queue["items"].size()), 3 - int(sent.size()));
        std::map<std::string, int> counts;
        for (const auto& op : queue["bulkOperators"])
            counts[op.value("id", std::string())] = op.value("count", -1);
        QCOMPARE(counts["send-ready"], ready);
        QCOMPARE(counts["send-all"], all);
    }

    // The reviews list comes newest first, by the vendor's last change or else when the review was
    // written, whichever spelling a review's dates come in: the seed writes some in snake_case.
    void reviewsComeNewestFirstWhateverTheSpelling()
    {
        const QList<Header> owner = authHeaders(service->issueToken("usr-mendara-owner", "mendara"));
        const auto r = service->request(MicroserviceHost::api, "GET", "/reviews?state=all&limit=100", nullptr, owner);
        QCOMPARE(r.status, 200);
        const auto dateOf = [](const ordered_json& review) {
            // The order of the keys is the rule being tested: a change date goes before a creation
            // date, and each is tried in both spellings. An empty value is passed over in favour
            // of the next key.
            for (const char* key : {"vendorUpdatedAt", "vendor_updated_at", "vendorCreatedAt", "vendor_created_at"})
                if (review.contains(key) && review[key].is_string() && !review[key].get<std::string>().empty())
                    return review[key].get<std::string>();
            return std::string();
        };
        int snake = 0;
        // The dates are compared as text, which follows time for ISO dates written alike. "9999"
        // sorts after the dates of the list, so the first review passes; equal dates are accepted.
        std::string last = "9999";
        for (const auto& review : r.json["items"]) {
            const std::string date = dateOf(review);
            // Counts the reviews in the snake_case spelling. The check at the end uses it to make
            // sure the seed really exercises both spellings.
            snake += review.contains("vendor_created_at");
            QVERIFY2(!date.empty() && date <= last, (date + " after " + last).c_str());
            last = date;
        }
        QVERIFY(snake > 0);
    }

    // The review the Quorvel home offers a reply to is on that owner's Reviews page with the same
    // draft, so opening Reviews from the home never shows an empty list.
    void quorvelHomeReviewIsOnTheReviewsPage()
    {
        const QList<Header> owner = authHeaders(service->issueToken("usr-quorvel-owner", "quorvel"), "quorvel");
        const auto r = service->request(MicroserviceHost::api, "GET", "/reviews?state=drafted&limit=100", nullptr, owner);
        QCOMPARE(r.status, 200);
        // Collects the ids of the actions behind the drafted reviews, so each reply the home
        // offers can be looked up among those on the Reviews page.
        std::set<std::string> drafted;
        for (const auto& review : r.json["items"])
            drafted.insert(review["draft"].value("pendingActionId", std::string()));
        int offered = 0;
        for (const auto& module : service->records("dashboard_modules", "quorvel")) {
            if (module.value("module", std::string()) != "reviews_queue")
                continue;
            for (const auto& item : module["data"]["actionQueue"]["items"]) {
                QVERIFY2(drafted.count(item["id"].get<std::string>()), item["id"].get<std::string>().c_str());
                ++offered;
            }
        }
        QVERIFY(offered > 0);
        const auto all = service->request(MicroserviceHost::api, "GET", "/reviews?state=all&limit=100", nullptr, owner);
        // The full list must be longer than the drafted one, which also shows that the state
        // filter above left something out.
        QVERIFY(all.json["items"].size() > drafted.size());  // replied and new ones too
    }

    // The home's "today" card names the seeded day's own events ("09:30 Call with the planning
    // office" is on the calendar at 09:30), in both brands.
    void todayCardNamesTheDaysEvents_data() { homeQueueAgreesWithTheActionsItNames_data(); }
    void todayCardNamesTheDaysEvents()
    {
        QFETCH(QString, brand);
        const ordered_json events = service->records("events", brand);
        int named = 0;
        for (const auto& module : service->records("dashboard_modules", brand)) {
            if (module.value("module", std::string()) != "today_briefing")
                continue;
            for (const auto& item : module["data"]["previewItems"]) {
                const QString title = QString::fromStdString(item.value("title", std::string()));
                // Splits the card's line at the first blank: "09:30 Call with the planning office"
                // gives the time "09:30" and the rest as the event's name.
                const QString time = title.section(' ', 0, 0), what = title.section(' ', 1);
                bool found = false;
                for (const auto& e : events) {
                    const QString date = QString::fromStdString(e.value("date", std::string()));
                    // An event matches when its date starts with the seeded day and this time and
                    // its title contains the card's words in any letter case. Several events may
                    // share the hour, so one match is enough and is kept once found.
                    found = found ||
                            (date.startsWith("2026-12-17T" + time) &&
                             QString::fromStdString(e.value("title", std::string())).contains(what, Qt::CaseInsensitive));
                }
                QVERIFY2(found, qPrintable(brand + ": " + title + " is on no calendar of the day"));
                ++named;
            }
        }
        QVERIFY(named > 0);
    }

    // A seeded member who may manage something may view it too, as the member editor keeps
    // every saved set: "Manage notes" is never shown granted beside "View notes" refused.
    void seededMembershipsViewWhatTheyManage()
    {
        int seen = 0;
        for (const auto& m : service->records("team_memberships", "mendara")) {
            const ordered_json& p = m["permissions"];
            for (const auto& [key, granted] : p.items()) {
                // Uses the member editor's own mapping, so seed and editor are held to one rule.
                // An empty result means that the permission implies no other, and it is skipped.
                const std::string view = MemberPermissions::impliedView(QString::fromStdString(key)).toStdString();
                if (granted == true && !view.empty())
                    QVERIFY2(p.value(view, false), (m.value("id", std::string()) + ": " + key + " without " + view).c_str());
            }
            ++seen;
        }
        QVERIFY(seen > 0);
    }

    // A demo address book reads as people: no two contacts of one owner share a name.
    void seededContactsHaveNamesOfTheirOwn()
    {
        std::map<std::string, std::set<std::string>> names, emails;
        std::map<std::string, std::set<std::string>> organisationsOfFirstName;
        int seen = 0;
        for (const auto& c : service->records("contacts", "mendara")) {
            const std::string owner = c.value("ownerId", std::string());
            const std::string name = c.value("name", std::string());
            // insert() reports through .second whether the value was new, so a repeated name shows
            // up at once. The sets are kept per owner: two owners may know people of the same
            // name.
            QVERIFY2(names[owner].insert(name).second, (owner + " has two " + name).c_str());
            const std::string email = c.value("email", std::string());
            // Contacts without an address are left out, or the second of them would look like a
            // duplicate.
            if (!email.empty())
                QVERIFY2(emails[owner].insert(email).second, (owner + " has two " + email).c_str());
            if (c.contains("organization") && owner == "usr-mendara-owner")
                organisationsOfFirstName[name.substr(0, name.find(' '))].insert(c.value("organization", std::string()));
            ++seen;
        }
        QVERIFY(seen >= 200);
        for (const auto& [firstName, organisations] : organisationsOfFirstName)
            QVERIFY2(organisations.size() > 1, ("every " + firstName + " works at " + *organisations.begin()).c_str());
    }

    // The reports list shows a special report's title and not its date: two of one kind under one
    // title read as one report twice.
    void seededSpecialReportsHaveTitlesOfTheirOwn()
    {
        for (const char* team : {"mendara", "quorvel"}) {
            std::set<std::string> titles;
            int seen = 0;
            for (const auto& r : service->records("special_reports", team)) {
                // The capability is part of the key, so reports of different kinds may share a
                // title, while two of one kind may not.
                const std::string key = r.value("capability", std::string()) + ": " + r.value("title", std::string());
                QVERIFY2(titles.insert(key).second, (std::string(team) + " has two " + key).c_str());
                ++seen;
            }
            QVERIFY(seen >= 9);
        }
    }

    // A review's words agree with its stars, one reviewer does not post the same words twice, and the
    // drafted reply greets the reviewer the review names (or nobody).
    void seededReviewsReadAsWritten()
    {
        std::map<std::string, std::set<int>> starsOfWords;
        std::map<std::string, std::set<std::string>> wordsOfAuthor;
        std::map<std::string, std::string> authorOfAction;
        for (const auto& r : service->records("reviews", "mendara", "usr-mendara-owner")) {
            const std::string body = r.value("body", std::string());
            // The seed writes the author's name in two spellings, as it does with the dates, so
            // both are tried.
            const std::string author = r.contains("authorName") ? r.value("authorName", std::string())
                                                                : r.value("author_name", std::string());
            const auto& rating = r.contains("rating") ? r["rating"] : ordered_json();
            // The rating may be a number or a text such as "4". Anything else gives 0, which the
            // range check below keeps out of the comparison.
            const int stars = rating.is_number()   ? rating.get<int>()
                              : rating.is_string() ? std::stoi(rating.get<std::string>())
                                                   : 0;
            if (!body.empty() && stars >= 1 && stars <= 5)
                starsOfWords[body].insert(stars <= 2 ? 1 : stars >= 4 ? 5 : 3);
            if (!author.empty() && !body.empty())
                QVERIFY2(wordsOfAuthor[author].insert(body).second, (author + " wrote twice: " + body).c_str());
            if (r.contains("pendingActionId"))
                authorOfAction[r.value("pendingActionId", std::string())] = author;
        }
        for (const auto& [words, bands] : starsOfWords)
            QVERIFY2(bands.size() == 1, ("the same words under low and high stars: " + words).c_str());
        QVERIFY(authorOfAction.size() >= 20);
        for (const auto& a : service->records("pending_actions", "mendara", "usr-mendara-owner")) {
            const auto found = authorOfAction.find(a.value("id", std::string()));
            // Actions that no review points to, such as those for e-mails, have no reviewer to
            // greet.
            if (found == authorOfAction.end())
                continue;
            const std::string draft = a["payload"].value("draftReplyText", std::string());
            const std::string greeting = found->second.empty() ? "Thank you for your review."
                                                               : "Thank you for your review, " + found->second + ".";
            // rfind() with position 0 can only match at the start, so this asks whether the draft
            // begins with the greeting. The full stop after the name is part of it, so a longer
            // name does not pass.
            QVERIFY2(draft.rfind(greeting, 0) == 0, (a.value("id", std::string()) + ": " + draft).c_str());
        }
    }

    // A broadcast's status follows its posts: in progress while a post is still posting, queued or
    // waiting for approval; once all are through, completed when every post succeeded, failed when
    // none did, partially completed in between. Its counts are its posts', and a finished one ended
    // after it started and before now. Every status the pages show is seeded, one in lower case.
    void seededBroadcastsAgreeWithTheirPosts()
    {
        // "Now" is the seed's own day and not the clock's, so the result does not depend on when
        // the test is run.
        const QDateTime now = LocalServiceFixture::seedDay();
        const auto when = [](const ordered_json& saga, const char* key) {
            return QDateTime::fromString(QString::fromStdString(saga.value(key, std::string())), Qt::ISODateWithMs);
        };
        std::set<std::string> statuses;
        for (const char* brand : {"mendara", "quorvel"})
            for (const auto& saga : service->records("broadcast_sagas", brand)) {
                const std::string id = saga.value("id", std::string());
                int total = 0, successful = 0, failed = 0, pending = 0;
                for (const auto& post : saga["posts"]) {
                    const QString status = QString::fromStdString(post.value("status", std::string())).toUpper();
                    ++total;
                    successful += status == "SUCCESS";
                    failed += status == "FAILED";
                    pending += status == "PENDING_APPROVAL";
                }
                // Two successes and one failure out of three add up to 3, so the broadcast is
                // finished and partially completed. With one of the three awaiting approval the
                // sum is 2 and it is still in progress. A broadcast without posts would count as
                // completed.
                const bool finished = successful + failed == total;
                const QString expected = !finished         ? "IN_PROGRESS"
                                         : failed == 0     ? "COMPLETED"
                                         : successful == 0 ? "FAILED"
                                                           : "PARTIALLY_COMPLETED";
                const std::string status = saga.value("status", std::string());
                // The status is collected as it was written, before upper-casing, because the list
                // at the end looks for "in_progress" as an entry of its own.
                statuses.insert(status);
                QVERIFY2(QString::fromStdString(status).toUpper() == expected,
                         qPrintable(QString::fromStdString(id + " is " + status) + " with its posts " + expected));
                // The default of -1 makes a missing count fail, even where the true number is 0.
                QCOMPARE(saga.value("totalPosts", -1), total);
                QCOMPARE(saga.value("completedPosts", -1), successful + failed);
                QCOMPARE(saga.value("successfulPosts", -1), successful);
                QCOMPARE(saga.value("failedPosts", -1), failed);
                QCOMPARE(saga.value("pendingApprovalPosts", -1), pending);
                // Works both ways: a finished broadcast must have an end date, and one still
                // running must not.
                QVERIFY2(saga.contains("completedAt") == finished, (id + ": completedAt").c_str());
                if (finished) {
                    QVERIFY2(when(saga, "completedAt") <= now && when(saga, "completedAt") >= when(saga, "createdAt"),
                             (id + " completed at " + saga.value("completedAt", std::string())).c_str());
                }
            }
        for (const char* shown : {"IN_PROGRESS", "in_progress", "COMPLETED", "FAILED", "PARTIALLY_COMPLETED"})
            QVERIFY2(statuses.count(shown), shown);
    }

    // Each brand's broadcast history is its own organisation's: no title, message or post text and
    // no sender or poster of one brand's broadcasts turns up in the other's.
    void seededBroadcastsAreTheirBrandsOwn()
    {
        // Gathers one brand's titles, messages, post texts and people's names into a single set,
        // so an overlap is noticed even if the words stand in different fields in the two brands.
        const auto said = [this](const char* brand) {
            std::set<std::string> out;
            for (const auto& saga : service->records("broadcast_sagas", brand)) {
                for (const char* key : {"conversationTitle", "title", "message"})
                    if (saga.contains(key))
                        out.insert(saga.value(key, std::string()));
                out.insert(saga["invokingUser"].value("name", std::string()));
                for (const auto& post : saga["posts"]) {
                    out.insert(post["user"].value("name", std::string()));
                    out.insert(post["content"].value("text", std::string()));
                }
            }
            // Absent fields were read as empty strings. Left in, that entry would turn up in both
            // brands and be reported as shared words.
            out.erase(std::string());
            return out;
        };
        const auto mendara = said("mendara");
        const auto quorvel = said("quorvel");
        QVERIFY(mendara.size() >= 20 && quorvel.size() >= 10);
        for (const auto& words : quorvel)
            QVERIFY2(!mendara.count(words), ("both brands' broadcasts say " + words).c_str());
    }

    // A civic campaign's lists and WhatsApp templates: no two lists of a brand share a name (the
    // public lists of its accounts show side by side), none is a numbered copy, and no template
    // is named for a shop's trade.
    void seededListsAndTemplatesAreACampaigns()
    {
        // The words are matched whole and in lower case against the parts of a template's name
        // between underscores, so "order_update" is caught while "reorder_update" is not.
        static const std::set<std::string> tradeWords{"sale",  "menu",     "order", "deal",     "shop",
                                                      "store", "customer", "loja",  "discount", "offer"};
        for (const char* brand : {"mendara", "quorvel"}) {
            std::set<std::string> names;
            for (const auto& list : service->records("contact_lists", brand)) {
                const std::string name = list.value("name", std::string());
                QVERIFY2(names.insert(name).second, (std::string(brand) + " has two lists called " + name).c_str());
                // A name that ends in a digit is taken for a numbered copy. The empty test must
                // come first, as back() needs at least one character, and the cast keeps isdigit()
                // away from negative values, for which it is undefined.
                QVERIFY2(!name.empty() && !std::isdigit(static_cast<unsigned char>(name.back())), name.c_str());
            }
            QVERIFY(names.size() >= 5);
            int templates = 0;
            for (const auto& t : service->records("message_templates", brand)) {
                const QString name = QString::fromStdString(t.value("templateName", std::string()));
                for (const QString& word : name.split('_'))
                    QVERIFY2(!tradeWords.count(word.toStdString()), qPrintable(name));
                ++templates;
            }
            QVERIFY(templates > 0);
        }
    }

    // A note's title names what it says (one title, one text), and a playbook rule is about a
    // subject its owner operates.
    void seededNotesSayWhatTheirTitlesSay()
    {
        for (const char* brand : {"mendara", "quorvel"}) {
            std::map<std::string, std::set<std::string>> contentsOfTitle;
            std::vector<std::string> subjects;
            for (const auto& subject : service->records("operated_subjects", brand))
                subjects.push_back(subject.value("name", std::string()));
            for (const auto& note : service->records("notes", brand)) {
                QString title = QString::fromStdString(note.value("title", std::string())).trimmed();
                // Cuts a number off the end, so "Minutes 1" and "Minutes 2" count as one title and
                // then have to share one text. It stops numbering from hiding that one title
                // stands for different contents.
                title.remove(QRegularExpression(" \\d+$"));
                contentsOfTitle[note.value("ownerId", std::string()) + ": " + title.toStdString()].insert(
                    note.value("content", std::string()));
                const QString subject = QString::fromStdString(
                                            note.value("metadata", ordered_json::object()).value("subjectName", std::string()))
                                            .trimmed();
                // A note that names no subject is an ordinary note and not a rule, so the second
                // check does not concern it.
                if (subject.isEmpty())
                    continue;
                const bool operated = std::any_of(subjects.begin(), subjects.end(), [&](const std::string& s) {
                    // A prefix is enough, so a rule may add words after the name of the subject it
                    // is about.
                    return subject.startsWith(QString::fromStdString(s));
                });
                QVERIFY2(operated, qPrintable(QString::fromStdString(brand + std::string(": a rule about ")) + subject));
            }
            for (const auto& [title, contents] : contentsOfTitle)
                QVERIFY2(contents.size() == 1, (title + " says " + std::to_string(contents.size()) + " things").c_str());
        }
    }

    // The analytics' accounts are the campaign's own pages: each address names its owner's
    // campaign, not a stock company's.
    void seededAnalyticsAccountsAreTheOwnersOwn()
    {
        for (const auto& account : service->records("analytics_accounts", "mendara")) {
            const QString url = QString::fromStdString(account.value("url", std::string()));
            // Accounts whose address has no /company/ part are passed over; the others must
            // contain at least one of the three words.
            if (url.contains("/company/"))
                QVERIFY2(url.contains("lindqvist") || url.contains("ward4") || url.contains("eastgate"), qPrintable(url));
        }
    }

    // A drafted reply to a message answers what the message says: the draft shares a word of the
    // words it answers. A suggested "Draft ..." opens a new conversation that asks for the draft.
    void seededDraftsAnswerWhatTheyReplyTo()
    {
        // Reduces a text to its telling words: lower case, split at anything but a to z, and at
        // least five letters long. "Could you move the meeting?" leaves "could" and "meeting", so
        // short words cannot make two texts look related.
        const auto words = [](const std::string& s) {
            QSet<QString> out;
            for (const QString& w : QString::fromStdString(s).toLower().split(QRegularExpression("[^a-z]+")))
                if (w.size() >= 5)
                    out.insert(w);
            return out;
        };
        int replies = 0, drafts = 0;
        for (const char* brand : {"mendara", "quorvel"}) {
            std::map<std::string, ordered_json> actions;
            for (const auto& a : service->records("pending_actions", brand))
                actions[a.value("id", std::string())] = a;
            for (const auto& module : service->records("dashboard_modules", brand)) {
                const auto& data = module["data"];
                for (const auto& item : data.value("actionQueue", ordered_json::object()).value("items", ordered_json::array())) {
                    const auto& payload = actions[item.value("id", std::string())].value("payload", ordered_json::object());
                    if (!payload.contains("threadId"))
                        continue;  // a review's reply: seededReviewsReadAsWritten
                    const std::string context = item.value("context", std::string());
                    const std::string draft = item.value("draft", std::string());
                    QVERIFY2(words(context).intersects(words(draft)), (context + " answered by " + draft).c_str());
                    ++replies;
                }
                for (const auto& action : data.value("suggestedActions", ordered_json::array())) {
                    const QString label = QString::fromStdString(action.value("actionLabel", std::string()));
                    const QString route = QString::fromStdString(action.value("route", std::string()));
                    if (!label.startsWith("Draft"))
                        continue;
                    // The prefix is 24 characters long, so asking for more than 24 makes sure that
                    // the query behind it is not empty.
                    QVERIFY2(route.startsWith("/conversation/new?query=") && route.size() > 24,
                             qPrintable(label + " opens " + route));
                    ++drafts;
                }
            }
        }
        // Both kinds must turn up at least once over the two brands together, or one half of the
        // test would have checked nothing.
        QVERIFY(replies > 0 && drafts > 0);
    }

    // A stored relevance threshold is one the notification settings' slider can stand at (5 to 10).
    void seededRelevanceScoresFitTheSlider()
    {
        int seen = 0;
        for (const char* brand : {"mendara", "quorvel"})
            for (const auto& record : service->records("notification_preferences", brand)) {
                // The copy has a name because items() refers back to the object it is called on;
                // looping over the items() of a temporary would leave that reference dangling.
                const ordered_json categories = record["prefs"].value("categories", ordered_json::object());
                for (const auto& [key, category] : categories.items()) {
                    if (!category.contains("minRelevanceScore"))
                        continue;
                    const int score = category["minRelevanceScore"].get<int>();
                    QVERIFY2(score >= 5 && score <= 10, (key + ": " + std::to_string(score)).c_str());
                    ++seen;
                }
            }
        QVERIFY(seen > 0);
    }

    // A project's linked items are records of the owner's, under their own names, and the counts
    // the projects list adds up are the items the project page shows.
    void seededProjectsLinkRealRecords()
    {
        // Maps a member's kind to the collection that holds such records and to the field that
        // carries their name, as some collections use title and others name. A new kind of member
        // needs an entry here, or the test stops at the lookup.
        static const std::map<std::string, std::pair<const char*, const char*>> collectionOfKind{
            {"task", {"tasks", "title"}},
            {"note", {"notes", "title"}},
            {"routine", {"routines", "name"}},
            {"sequence", {"sequences", "name"}},
            {"subject", {"operated_subjects", "name"}}};
        std::map<std::string, std::map<std::string, int>> linked;
        for (const auto& member : service->records("project_members", "mendara", "usr-mendara-owner")) {
            const std::string kind = member.value("memberKind", std::string());
            const auto collection = collectionOfKind.find(kind);
            QVERIFY2(collection != collectionOfKind.end(), kind.c_str());
            const std::string id = member.value("memberId", std::string());
            std::string name;
            // Searches the owner's own records, so a link to another account's record is treated
            // like one to nothing: the name stays empty and the check below fails.
            for (const auto& r : service->records(collection->second.first, "mendara", "usr-mendara-owner"))
                if (r.value("id", std::string()) == id)
                    name = r.value(collection->second.second, std::string());
            QVERIFY2(!name.empty(), (kind + " " + id + " is no seeded record").c_str());
            QCOMPARE(QString::fromStdString(member.value("memberName", std::string())), QString::fromStdString(name));
            // Tallies the members per project and kind; this is the figure the project's stored
            // counts are held against.
            ++linked[member.value("projectId", std::string())][kind];
        }
        for (const auto& project : service->records("projects", "mendara", "usr-mendara-owner")) {
            const std::string id = project.value("id", std::string());
            std::map<std::string, int> counted;
            const ordered_json counts = project.value("memberCounts", ordered_json::object());
            for (const auto& [kind, n] : counts.items())
                if (n.get<int>() > 0)
                    counted[kind] = n.get<int>();
            QVERIFY2(counted == linked[id], id.c_str());
        }
        QVERIFY(!linked.empty());
    }

    void insertedRecordsKeepTheirIdAndScope()
    {
        // Unlike a create on a collection, this hook keeps the id it is given, which is what lets
        // tests refer to their records by fixed names.
        auto stored = service->insertRecord("widgets", ordered_json{{"id", "w-1"}, {"name", "Gauge"}}, "quorvel", "u1");
        QCOMPARE(stored["id"], "w-1");
        QVERIFY(stored["createdAt"].is_string());
        QCOMPARE(service->records("widgets", "quorvel", "u1").size(), size_t(1));
        QCOMPARE(service->records("widgets", "mendara").size(), size_t(0));
        // The id is taken even though this second call names neither brand nor owner, so a test
        // cannot overwrite a record by inserting it again.
        auto again = service->request(MicroserviceHost::api, "POST", "/__test/records/widgets", ordered_json{{"id", "w-1"}});
        QCOMPARE(again.status, 409);
    }

    void badScriptIsRefused()
    {
        // The first script lacks the path it should answer for, and the second names a role that
        // the service does not have. Each is refused when it is set up and not silently left
        // without effect.
        auto r = service->request(MicroserviceHost::api, "POST", "/__test/script", ordered_json{{"status", 200}});
        QCOMPARE(r.status, 400);
        r = service->request(MicroserviceHost::api, "POST", "/__test/script", ordered_json{{"path", "/x"}, {"role", "web"}});
        QCOMPARE(r.status, 400);
    }
};

// Without --test-mode the hooks do not exist.
class LocalServiceNormalModeTest : public QObject {
    Q_OBJECT
private slots:
    void testHooksAreHidden()
    {
        // Options takes the test mode first and extra command-line arguments second. The fixture
        // is local to the test, because the tests of this class each need the service started in a
        // different way.
        LocalServiceFixture service(LocalServiceFixture::Options{false, {}});
        QVERIFY2(service.isRunning(), qPrintable(service.errorString()));
        // The answer is the plain 404 of an unknown path, for reading hooks here and for the
        // writing ones below, so a service in normal mode gives no sign of them.
        for (const char* target : {"/__test/journal", "/__test/stream?count=1&delayMs=0", "/__test/collections/items"})
            QCOMPARE(service.request(MicroserviceHost::api, "GET", target).status, 404);
        QCOMPARE(service.request(MicroserviceHost::api, "POST", "/__test/script", ordered_json{{"path", "/x"}}).status, 404);
        QCOMPARE(service
                     .request(MicroserviceHost::api, "POST", "/__test/token",
                              ordered_json{{"userId", "usr-mendara-owner"}, {"brand", "mendara"}})
                     .status,
                 404);
    }

    void stateSurvivesARestartUnlessReseeded()
    {
        // Declared before the fixtures and outside their blocks, so the directory outlives the
        // three services that use it in turn and is removed at the end of the test.
        QTemporaryDir dir;
        const QStringList args{"--data-dir", dir.path()};
        QString token;
        {
            // Each service lives in a block of its own, so it has shut down before the next one
            // opens the same data directory.
            LocalServiceFixture first(LocalServiceFixture::Options{true, args});
            QVERIFY2(first.isRunning(), qPrintable(first.errorString()));
            token = first.issueToken("usr-mendara-owner", "mendara");
            auto r = first.request(MicroserviceHost::api, "POST", "/__test/collections/items", ordered_json{{"title", "kept"}},
                                   authHeaders(token));
            QCOMPARE(r.status, 201);
        }
        {
            // Started with the same arguments as the first. The token from the first run is used
            // again, so both the session and the record must have been stored on disk.
            LocalServiceFixture second(LocalServiceFixture::Options{true, args});
            QVERIFY2(second.isRunning(), qPrintable(second.errorString()));
            auto r = second.request(MicroserviceHost::api, "GET", "/__test/collections/items", nullptr, authHeaders(token));
            QCOMPARE(r.json["data"]["pagination"]["total"], 1);
        }
        {
            LocalServiceFixture third(LocalServiceFixture::Options{true, args + QStringList{"--reseed"}});
            QVERIFY2(third.isRunning(), qPrintable(third.errorString()));
            auto r = third.request(MicroserviceHost::api, "GET", "/__test/collections/items", nullptr, authHeaders(token));
            QCOMPARE(r.status, 401);  // tokens went with the rest of the state
        }
    }
};

// The moc file is included at the end because the Q_OBJECT classes are defined in this .cpp: moc's
// code needs their full definitions above it, and without the include their signals and slots
// would not link.
APP_TEST_CLASS(LocalServiceStreamingTest)
APP_TEST_CLASS(LocalServiceEngineTest)
APP_TEST_CLASS(LocalServiceDioClientTest)
APP_TEST_CLASS(LocalServiceTestHooksTest)
APP_TEST_CLASS(LocalServiceNormalModeTest)
#include "test_local_service.moc"
