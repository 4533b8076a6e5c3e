#pragma once
// The transport of a chat view: the answer streams of the assistant service and the few plain
// requests around them, sent with the chat's own headers.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <optional>

class QNetworkReply;

using ChatHeaders = QList<QPair<QByteArray, QByteArray>>;

class ChatStreamClient : public QObject {
    Q_OBJECT
public:
    struct StreamOpen {
        QNetworkReply* reply = nullptr;  // open, status 200; owned by the caller until attached
        QString failure;                 // empty on success
    };
    struct Reply {
        int status = 0;  // 0: no answer (the description says why)
        QByteArray body;
        QString description;
    };

    explicit ChatStreamClient(QObject* parent = nullptr);
    ~ChatStreamClient() override;

    // The headers of every chat request: a fresh bearer and the delegation headers while acting
    // for a leader.
    static QCoro::Task<ChatHeaders> authHeaders();

    // POSTs a turn and waits for the status. Anything but 200 is a failure whose text starts with
    // "Exception: " and the prefix given, except a request the service refused as it stands (400)
    // with a reason: that failure is the reason, as a sentence (see refusalReason).
    QCoro::Task<StreamOpen> open(QString url, QByteArray body, std::optional<QString> conversationId, QString failurePrefix);
    // Reads an open stream: its bytes come as `bytesArrived`, then `ended` or `failed`.
    void attach(QNetworkReply* reply);
    // Drops the open stream without a further signal.
    void cancel();
    bool isOpen() const { return !_reply.isNull(); }
    // The reason a 400 answer's body gives ("message", without a leading "Exception: "), ending
    // as a sentence; empty when the body gives none.
    static QString refusalReason(const QByteArray& body);
    // A plain JSON POST with the chat's headers.
    QCoro::Task<Reply> postJson(QString url, QByteArray body);

signals:
    void bytesArrived(const QByteArray& bytes);
    void ended();
    void failed(const QString& description);

private:
    void _onReadyRead();
    void _onFinished();

    // Process-wide, so a request outlives a chat view released while it is out.
    static QNetworkAccessManager& network();

    QPointer<QNetworkReply> _reply;
};
