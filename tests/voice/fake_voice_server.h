#pragma once
// A WebSocket server in the test process standing in for the AI role when a case needs the server
// to misbehave (never answer, hang up early). It records what it receives and lets the case answer.
#include <QPointer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QEventLoop>
#include <QTimer>

class FakeVoiceServer : public QObject {
    Q_OBJECT
public:
    FakeVoiceServer() : _server(QStringLiteral("fake"), QWebSocketServer::NonSecureMode)
    {
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QWebSocketServer::newConnection, this, [this] {
            client = _server.nextPendingConnection();
            path = client->requestUrl().path();
            query = client->requestUrl().query();
            connect(client, &QWebSocket::textMessageReceived, this, [this](const QString& m) {
                texts << m;
                emit received();
            });
            connect(client, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& m) {
                binaries << m;
                emit received();
            });
            connect(client, &QWebSocket::disconnected, this, [this] { ++disconnects; });
            if (!onConnect.isEmpty())
                client->sendTextMessage(onConnect);
            emit connected();
        });
    }
    int port() const { return _server.serverPort(); }
    // A client's opening handshake waits, unanswered, until released (its connection stays in the
    // listen queue meanwhile).
    void holdHandshakes() { _server.pauseAccepting(); }
    void releaseHandshakes() { _server.resumeAccepting(); }
    void send(const QString& text) { client->sendTextMessage(text); }
    void sendBinary(const QByteArray& b) { client->sendBinaryMessage(b); }
    // A ping to the client and its pong back: frames go in order both ways, so once the pong is
    // here the client has handled everything sent to it before, and everything it sent before
    // the pong has arrived. A client that hangs up instead has handled all it ever will. The wait
    // for "nothing more came of it".
    bool roundTrip(int ms = 10000)
    {
        if (!client)
            return false;
        bool answered = false;
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        const auto done = [&answered, &loop] {
            answered = true;
            loop.quit();
        };
        connect(client, &QWebSocket::pong, &loop, done);
        connect(client, &QWebSocket::disconnected, &loop, done);
        connect(client, &QObject::destroyed, &loop, done);
        client->ping();
        limit.start(ms);
        if (!answered)
            loop.exec();
        return answered;
    }

    QString onConnect;  // sent to every new client at once
    QPointer<QWebSocket> client;
    QString path, query;
    QStringList texts;
    QList<QByteArray> binaries;
    int disconnects = 0;

signals:
    void connected();
    void received();

private:
    QWebSocketServer _server;
};
