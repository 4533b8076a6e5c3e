// A transfer that trickles ends: against a small server in the test that answers at the pace a
// case asks for (and holds its head or body until the case releases it), the client ends an answer whose body brings too little per window (a receive
// time-out), takes a steady one and one that is slow to start, and the contacts page shows its
// error instead of its placeholder rows; an answer whose connection drops half-way fails.
#include "config/brand_config.h"
#include "pages/contacts/contacts_page/contacts_tab_view_model.h"
#include "services/dio_client.h"
#include "test_env.h"
#include "test_main.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

// Answers every request with a 200 whose body of `bodyBytes` comes `chunk` bytes every
// `intervalMs`. With `holdHead` the head waits for releaseHead(), with `holdBody` the body waits
// for releaseBody() once the head is out.
class PacedServer : public QTcpServer {
public:
    bool holdHead = false;
    bool holdBody = false;
    int intervalMs = 50;
    int chunk = 1;
    int bodyBytes = 100000;
    int dropAfter = -1;  // when set: the connection closes once this many body bytes are out

    bool requested() const { return !_waiting.isNull(); }
    void releaseHead()
    {
        holdHead = false;
        if (_waiting)
            sendHead(_waiting);
    }
    void releaseBody()
    {
        holdBody = false;
        if (_waiting)
            sendBody(_waiting);
    }

    PacedServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                serve(socket);
        });
    }

private:
    void serve(QTcpSocket* socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            const bool started = request->contains("\r\n\r\n");
            *request += socket->readAll();
            if (started || !request->contains("\r\n\r\n"))
                return;
            _waiting = socket;
            if (!holdHead)
                sendHead(socket);
        });
    }
    void sendHead(QTcpSocket* socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(bodyBytes) +
                      "\r\nConnection: close\r\n\r\n");
        if (!holdBody)
            sendBody(socket);
    }
    void sendBody(QTcpSocket* socket)
    {
        _waiting.clear();
        auto left = std::make_shared<int>(bodyBytes);
        auto* timer = new QTimer(socket);
        auto send = [socket, left, timer, chunk = chunk, bodyBytes = bodyBytes, dropAfter = dropAfter] {
            const int n = std::min(*left, chunk);
            socket->write(QByteArray(n, ' '));
            *left -= n;
            if (*left == 0 || (dropAfter >= 0 && bodyBytes - *left >= dropAfter)) {
                timer->stop();
                socket->disconnectFromHost();
            }
        };
        connect(timer, &QTimer::timeout, socket, send);
        send();
        timer->start(intervalMs);
    }

    QPointer<QTcpSocket> _waiting;  // the connection whose head or body is yet to go out
};

// How a request ended, kept apart from the test's frame: a request the client never ends
// outlives the case that started it.
struct Outcome {
    bool done = false;
    std::optional<DioExceptionType> failure;
    QString message;
    qsizetype bodyBytes = -1;
};

QCoro::Task<void> fetchInto(QString url, RequestOptions options, std::shared_ptr<Outcome> outcome)
{
    try {
        auto call = DioClient::instance().get(url, options);
        const DioResponse r = co_await std::move(call);
        outcome->bodyBytes = r.body.size();
    } catch (const DioException& e) {
        outcome->failure = e.type;
        outcome->message = e.message;
    }
    outcome->done = true;
}

QCoro::Task<void> downloadInto(QString path, QString target, std::shared_ptr<Outcome> outcome)
{
    try {
        auto call = DioClient::instance().download(path, target);
        co_await std::move(call);
    } catch (const DioException& e) {
        outcome->failure = e.type;
        outcome->message = e.message;
    }
    outcome->done = true;
}

}  // namespace

class StalledTransferTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<PacedServer> server;
    int ports[4] = {0, 0, 0, 0};  // the local ports in force before this suite

private slots:
    void initTestCase()
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
        const MicroserviceHost hosts[] = {MicroserviceHost::api, MicroserviceHost::auth, MicroserviceHost::sm,
                                          MicroserviceHost::ai};
        for (int i = 0; i < 4; ++i)
            ports[i] = QUrl(EnvConfig::baseUrlFor(hosts[i])).port();
    }
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->secureStore->values.insert(QStringLiteral("access_token"), QStringLiteral("token"));
        env->secureStore->values.insert(QStringLiteral("token_expires_at"),
                                        QString::number(AppClock::msecsSinceEpoch() + 3600000));
        server = std::make_unique<PacedServer>();
        QVERIFY(server->listen(QHostAddress::LocalHost));
        EnvConfig::overrideLocalPortsForTesting(server->serverPort(), ports[1], ports[2], ports[3]);
    }
    void cleanup()
    {
        RequestOptions::defaultStallWindowMs = 20000;
        RequestOptions::defaultStallMinBytes = 1024;
        EnvConfig::overrideLocalPortsForTesting(ports[0], ports[1], ports[2], ports[3]);
        server.reset();
        env.reset();
    }

    // With a bound of 64 bytes per 400 ms once the head is in. The case ends each window itself,
    // as the client's timer would: a steady answer's once the client has read the bound's bytes in
    // it, a stalled one's once the client has what the server sends in 400 ms at its pace
    // (`windowBytes`); a busy machine that runs the test late changes neither.
    void tricklingAnswerEnds_data()
    {
        QTest::addColumn<int>("windowsBeforeHead");  // windows ended while the head is held
        QTest::addColumn<bool>("holdBody");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<qint64>("windowBytes");
        QTest::addColumn<bool>("stalled");
        // At one byte each 50 ms the body would take more than an hour.
        QTest::newRow("one byte each 50 ms") << 0 << false << 50 << 1 << 200000 << qint64(8) << true;
        QTest::newRow("the head, then nothing past the window") << 0 << true << 50 << 4096 << 8192 << qint64(0) << true;
        QTest::newRow("steady") << 0 << false << 50 << 256 << 4096 << qint64(64) << false;
        QTest::newRow("a long wait for the head, then steady") << 2 << false << 50 << 256 << 2048 << qint64(64) << false;
        QTest::newRow("a short answer, one byte each 50 ms") << 0 << false << 50 << 1 << 6 << qint64(64) << false;
    }
    void tricklingAnswerEnds()
    {
        QFETCH(int, windowsBeforeHead);
        QFETCH(bool, holdBody);
        QFETCH(int, intervalMs);
        QFETCH(int, chunk);
        QFETCH(int, bodyBytes);
        QFETCH(qint64, windowBytes);
        QFETCH(bool, stalled);
        server->holdHead = windowsBeforeHead > 0;
        server->holdBody = holdBody;
        server->intervalMs = intervalMs;
        server->chunk = chunk;
        server->bodyBytes = bodyBytes;
        RequestOptions options;
        options.stallWindowMs = 400;
        options.stallMinBytes = 64;
        options.receiveTimeoutMs = 60000;
        auto windows = std::make_shared<StallWindowsForTesting>();
        options.stallWindowsForTesting = windows;
        auto outcome = std::make_shared<Outcome>();
        fetchInto(QStringLiteral("/contacts"), options, outcome);
        if (windowsBeforeHead > 0) {
            // The wait for the head is the receive time-out's: no window runs yet to end.
            QTRY_VERIFY_WITH_TIMEOUT(server->requested() && windows->endWindow, 15000);
            for (int i = 0; i < windowsBeforeHead; ++i)
                windows->endWindow();
            server->releaseHead();
        }
        // The window in force has brought `windowBytes` of the body (or the request is over).
        const auto windowDone = [&] {
            return outcome->done || (windows->endWindow && windows->bytesAtWindowStart >= 0 &&
                                     windows->bodyBytes - windows->bytesAtWindowStart >= windowBytes);
        };
        if (stalled) {
            QTRY_VERIFY_WITH_TIMEOUT(windowDone(), 15000);
            if (windows->endWindow)
                windows->endWindow();
            // Whatever the server still has comes now: only the verdict on that window ends the call.
            server->releaseBody();
        } else {
            while (!outcome->done) {
                QTRY_VERIFY_WITH_TIMEOUT(windowDone(), 15000);
                if (outcome->done || !windows->endWindow)
                    continue;
                const qint64 read = windows->bodyBytes;
                windows->endWindow();
                // The verdict: the next window begins where this one ended, or the call ends.
                QTRY_VERIFY_WITH_TIMEOUT(outcome->done || windows->bytesAtWindowStart == read, 15000);
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 15000);
        QCOMPARE(outcome->failure.has_value(), stalled);
        if (stalled) {
            QCOMPARE(*outcome->failure, DioExceptionType::receiveTimeout);
            QVERIFY2(outcome->message.contains(QLatin1String("stalled")), qPrintable(outcome->message));
        } else {
            QCOMPARE(outcome->bodyBytes, qsizetype(bodyBytes));
        }
    }

    // A connection that drops after the head and part of the body fails the request as a
    // connection error: a read gets no shortened answer to show as the list, a download leaves
    // neither the file nor its side file behind.
    void droppedAnswerFails_data()
    {
        QTest::addColumn<bool>("download");
        QTest::newRow("read") << false;
        QTest::newRow("download") << true;
    }
    void droppedAnswerFails()
    {
        QFETCH(bool, download);
        server->chunk = 100;
        server->bodyBytes = 1000;
        server->dropAfter = 300;
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("report.pdf"));
        auto outcome = std::make_shared<Outcome>();
        if (download)
            downloadInto(QStringLiteral("/documents/d1/content"), target, outcome);
        else
            fetchInto(QStringLiteral("/contacts"), RequestOptions{}, outcome);
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 15000);
        QCOMPARE(outcome->failure, std::optional(DioExceptionType::connectionError));
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
    }

    // Every request has the bound unless its caller sets another: the contacts page's read,
    // trickled a byte each 50 ms, ends and the page shows its error with its retry.
    void contactsPageShowsItsErrorWhenItsAnswerTrickles()
    {
        RequestOptions::defaultStallWindowMs = 400;
        RequestOptions::defaultStallMinBytes = 64;
        ContactsTabViewModel tab(ContactsTabViewModel::Kind::people);
        tab.showPage(1);
        QVERIFY(tab.loading());
        QTRY_VERIFY_WITH_TIMEOUT(!tab.errorMessage().isEmpty(), 15000);
        QVERIFY(!tab.loading());
        QVERIFY(tab.rows().isEmpty());
    }
};

APP_TEST_CLASS(StalledTransferTest)
#include "test_stalled_transfer.moc"
