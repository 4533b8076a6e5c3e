// No request body holds the service's one thread: an object of very many keys is refused while it
// is read, each route takes a body of the size it needs (a sign-in a few kilobytes, a request
// without a token little more) and refuses a larger one before reading it, and another client is
// answered meanwhile.
#include "local_service_fixture.h"
#include "test_main.h"

#include "broken_pipe_scope.h"
#include "build_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>

using Header = QPair<QByteArray, QByteArray>;

namespace {
// {"k0":0,"k1":0,...}: an object of `keys` members.
QByteArray manyKeys(int keys)
{
    QByteArray out = "{";
    for (int i = 0; i < keys; ++i)
        out += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":0";
    return out + "}";
}

// The request written on its own connection (the service reads it as it arrives); its answer is
// read later. With `stated` the header states that length and only the body given is sent: a
// limit checked before the body is read answers without the rest. Null when the service could not
// be reached; a socket the service has already answered and closed mid-write is returned as it is,
// its answer still in its buffer.
std::unique_ptr<QTcpSocket> sendWhole(int port, const QByteArray& method, const QByteArray& target, const QList<Header>& headers,
                                      const QByteArray& body, qint64 stated = -1)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!socket->waitForConnected(30000))
        return nullptr;
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    request += "Content-Length: " + QByteArray::number(stated >= 0 ? stated : body.size()) + "\r\n\r\n" + body;
    // A body refused by its header is answered and closed while the rest is still on its way.
    const apptest::BrokenPipeScope refusedMidWrite;
    socket->write(request);
    while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(10000)) {
    }
    return socket;
}

int statusOf(QTcpSocket& socket)
{
    QByteArray answer;
    while (!answer.contains("\r\n") && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(20000)))
        answer += socket.readAll();
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

struct BigBody {
    const char* name;
    MicroserviceHost host;
    const char* method;
    const char* target;
    bool token;
    int keys;    // an object of this many keys, or
    int bytes;   // a text of this many bytes
    int status;  // what the service answers
};
const BigBody kBigBodies[] = {
    {"a note of 100,000 keys", MicroserviceHost::api, "POST", "/notes", true, 100000, 0, 400},
    {"a sign-in of 60,000 keys", MicroserviceHost::auth, "POST", "/auth/login", false, 60000, 0, 413},
    {"a token refresh of 64 KiB", MicroserviceHost::auth, "POST", "/auth/refresh", false, 0, 64 * 1024, 413},
    {"a request without a token of 1 MiB", MicroserviceHost::api, "POST", "/notes", false, 0, 1024 * 1024, 413},
    {"a note of 8 MiB", MicroserviceHost::api, "POST", "/notes", true, 0, 8 * 1024 * 1024, 413},
    {"a contact of 1,000 keys", MicroserviceHost::api, "POST", "/contacts", true, 1000, 0, 201},
};
}  // namespace

class LocalServiceBodyLimitTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }

    // While the big body is read, parsed or refused, a second client's sign-in check is answered
    // at once: well before a parse that looks every key up among the ones before it would end.
    void aBigBodyHoldsNoOtherClient_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("stated");
        for (const auto& b : kBigBodies) {
            QByteArray body = b.keys ? manyKeys(b.keys) : "{\"title\":\"" + QByteArray(1024, 'x');
            if (b.keys && b.status == 201)
                body = "{\"name\":\"Wide\",\"metadata\":" + body + "}";
            QTest::addRow("%s", b.name) << int(b.host) << QByteArray(b.method) << QByteArray(b.target) << b.token << body
                                        << b.status << qint64(b.keys ? -1 : b.bytes);
        }
    }
    void aBigBodyHoldsNoOtherClient()
    {
        QFETCH(int, host);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(bool, token);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(qint64, stated);
        const QByteArray bearer = "Bearer " + service->issueToken("usr-mendara-owner", "mendara").toUtf8();
        QList<Header> headers{{"X-Brand", "mendara"}};
        if (token)
            headers.append(Header("Authorization", bearer));
        QElapsedTimer sent;
        sent.start();
        auto big = sendWhole(service->port(MicroserviceHost(host)), method, target, headers, body, stated);
        QVERIFY2(big, "the service could not be reached");
        QElapsedTimer clock;
        clock.start();
        const auto me = service->request(MicroserviceHost::api, "GET", QStringLiteral("/auth/me"), nullptr,
                                         {{"Authorization", bearer}, {"X-Brand", "mendara"}}, 20000);
        const qint64 waited = clock.elapsed();
        QCOMPARE(me.status, 200);
        // A generous bound: the fault it catches held the second client for many seconds.
        QVERIFY2(waited < 3000, qPrintable(QStringLiteral("GET /auth/me answered after %1 ms").arg(waited)));
        QCOMPARE(statusOf(*big), status);
        // And the big body itself is read, parsed or refused in about the time its bytes take.
        QVERIFY2(sent.elapsed() < 5000, qPrintable(QStringLiteral("answered after %1 ms").arg(sent.elapsed())));
    }
};

// No stored record can take its list past what the client reads of one answer: a list field holds
// a bounded number of items and a record a bounded size, refused with 400 naming the field; what
// the seed stores stays inside the same limits.
class LocalServiceRecordLimitTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

    LocalServiceFixture::Reply post(const QString& target, const QByteArray& body)
    {
        return service->rawRequest(MicroserviceHost::api, "POST", target, body,
                                   {{"Content-Type", "application/json"},
                                    {"X-Brand", "mendara"},
                                    {"Authorization", "Bearer " + service->issueToken("usr-mendara-owner", "mendara").toUtf8()}});
    }
    static QByteArray tags(int count, int chars)
    {
        QByteArray out = "[";
        for (int i = 0; i < count; ++i)
            out += (i ? ",\"" : "\"") + QByteArray::number(i) + QByteArray(chars, 't') + "\"";
        return out + "]";
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }

    void aRecordOverItsLimitsIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("a note of 501 tags") << "/notes"
                                            << "{\"title\":\"T\",\"content\":\"C\",\"tags\":" + tags(501, 3) + "}" << 400
                                            << "Field tags holds more than 500 items";
        QTest::newRow("a note of 500 tags") << "/notes"
                                            << "{\"title\":\"T\",\"content\":\"C\",\"tags\":" + tags(500, 3) + "}" << 201 << "";
        QTest::newRow("a note of 300 long tags") << "/notes"
                                                 << "{\"title\":\"T\",\"content\":\"C\",\"tags\":" + tags(300, 1990) + "}" << 400
                                                 << "Field tags makes the record larger than 393216 bytes";
        QTest::newRow("a list deep in a contact") << "/contacts"
                                                  << "{\"name\":\"N\",\"metadata\":{\"seen\":" + tags(600, 1) + "}}" << 400
                                                  << "Field metadata.seen holds more than 500 items";
    }
    void aRecordOverItsLimitsIsRefused()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        const auto r = post(target, body);
        QCOMPARE(r.status, status);
        if (!message.isEmpty())
            QCOMPARE(QString::fromStdString(r.json.value("message", std::string())), message);
        // The notes list stays readable whatever was tried.
        const auto list = service->request(
            MicroserviceHost::api, "GET", QStringLiteral("/notes?limit=20"), nullptr,
            {{"X-Brand", "mendara"},
             {"Authorization", "Bearer " + service->issueToken("usr-mendara-owner", "mendara").toUtf8()}});
        QCOMPARE(list.status, 200);
        QVERIFY(list.body.size() < 8 * 1024 * 1024);
    }

    // The seed's records fit the limits a client's change is held to.
    void theSeedStaysInsideTheLimits()
    {
        const QDir seed(QString::fromUtf8(build_paths::sourceDir) + QStringLiteral("/server/seed"));
        const auto files = seed.entryList({QStringLiteral("*.json")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        std::function<int(const nlohmann::ordered_json&)> longestList = [&](const nlohmann::ordered_json& v) {
            int longest = v.is_array() ? int(v.size()) : 0;
            if (v.is_structured())
                for (const auto& item : v)
                    longest = std::max(longest, longestList(item));
            return longest;
        };
        for (const auto& file : files) {
            QFile f(seed.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const auto doc = nlohmann::ordered_json::parse(f.readAll().toStdString(), nullptr, false);
            const auto& records = doc.is_object() && doc.contains("records") ? doc["records"] : doc;
            if (!records.is_array())
                continue;
            for (const auto& record : records) {
                const QString where = file + QLatin1Char(' ') + QString::fromStdString(record.value("id", std::string()));
                QVERIFY2(record.dump().size() <= 384 * 1024, qPrintable(where));
                QVERIFY2(longestList(record) <= 500, qPrintable(where));
            }
        }
    }
};

// The test-mode journal keeps what reached the service without its secrets: a key, password,
// token or code keeps its last four characters at most, at any depth; other fields stay as sent.
class LocalServiceJournalMaskTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }

    void secretsAreMasked_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("secrets");  // values that must not be in the journal
        QTest::addColumn<QStringList>("kept");     // values that must be
        QTest::addColumn<QByteArray>("contentType");
        const QByteArray json = "application/json";
        QTest::newRow("a sign-in") << int(MicroserviceHost::auth) << QByteArray("/auth/login")
                                   << QByteArray(R"({"email":"ana@example.com","password":"correct-horse-battery"})")
                                   << QStringList{"correct-horse-battery", "correct-horse-batt"}
                                   << QStringList{"ana@example.com", "****tery"} << json;
        QTest::newRow("a refresh token") << int(MicroserviceHost::auth) << QByteArray("/auth/refresh")
                                         << QByteArray(R"({"refreshToken":"0123456789abcdef0123"})")
                                         << QStringList{"0123456789abcdef0123"} << QStringList{"****0123"} << json;
        QTest::newRow("a one-time code") << int(MicroserviceHost::auth) << QByteArray("/oauth/verify-otp")
                                         << QByteArray(R"({"email":"ana@example.com","otp":"482913","code":"771204"})")
                                         << QStringList{"482913", "771204"} << QStringList{"ana@example.com"} << json;
        QTest::newRow("an API key deep in a body")
            << int(MicroserviceHost::api) << QByteArray("/user-connections")
            << QByteArray(
                   R"({"provider":"razorpay","config":{"apiKey":"rzp_live_ABCDEFGH12345678","keySecret":"s3cr3t-value-99"},"list":[{"token":"tok-abcdefgh-7777"}]})")
            << QStringList{"rzp_live_ABCDEFGH12345678", "s3cr3t-value-99", "tok-abcdefgh-7777"}
            << QStringList{"razorpay", "****5678", "****7777"} << json;
        // A raw body names its secrets only in words; a multipart boundary is random text that may
        // spell one of those words by chance, and does not hide the upload's parts.
        QTest::newRow("a form with a secret")
            << int(MicroserviceHost::api) << QByteArray("/upload/multiple")
            << QByteArray("grant_type=refresh&client_secret=hunter2-hunter2") << QStringList{"hunter2-hunter2"}
            << QStringList{"bytes, masked"} << QByteArray("application/x-www-form-urlencoded");
        const QByteArray part = "--boundary_.oOo._kEyOtpC0de\r\nContent-Disposition: form-data; name=\"files\"; "
                                "filename=\"logo.png\"\r\nContent-Type: image/png\r\n\r\nPNG\r\n"
                                "--boundary_.oOo._kEyOtpC0de--\r\n";
        QTest::newRow("a multipart body whose boundary spells secret words")
            << int(MicroserviceHost::api) << QByteArray("/upload/multiple") << part << QStringList{}
            << QStringList{"image/png", "logo.png"} << QByteArray("multipart/form-data; boundary=\"boundary_.oOo._kEyOtpC0de\"");
        // A secret in the query is masked wherever the journal keeps it: the query and the target.
        QTest::newRow("a token in the query")
            << int(MicroserviceHost::auth) << QByteArray("/oauth/connect/consent?state=s-1&token=tok-consent-abcdef-9911")
            << QByteArray("{}") << QStringList{"tok-consent-abcdef"} << QStringList{"state=s-1", "token=****9911"} << json;
        QTest::newRow("a multipart body with a secret in a part")
            << int(MicroserviceHost::api) << QByteArray("/upload/multiple")
            << QByteArray("--b1\r\nContent-Disposition: form-data; name=\"apiKey\"\r\n\r\nrzp-77\r\n--b1--\r\n")
            << QStringList{"rzp-77"} << QStringList{"bytes, masked"} << QByteArray("multipart/form-data; boundary=b1");
    }
    void secretsAreMasked()
    {
        QFETCH(int, host);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, secrets);
        QFETCH(QStringList, kept);
        QFETCH(QByteArray, contentType);
        service->clearJournal();
        service->rawRequest(MicroserviceHost(host), "POST", QString::fromUtf8(target), body,
                            {{"Content-Type", contentType}, {"X-Brand", "mendara"}});
        auto journal = service->journal();
        QCOMPARE(journal.size(), size_t(1));
        // All of the entry but the headers, which stay as sent.
        journal[0].erase("headers");
        const QString recorded = QString::fromStdString(journal[0].dump());
        for (const auto& secret : secrets)
            QVERIFY2(!recorded.contains(secret), qPrintable(recorded));
        for (const auto& value : kept)
            QVERIFY2(recorded.contains(value), qPrintable(recorded));
    }
};

APP_TEST_CLASS(LocalServiceBodyLimitTest)
APP_TEST_CLASS(LocalServiceJournalMaskTest)
APP_TEST_CLASS(LocalServiceRecordLimitTest)
#include "test_body_limits.moc"
