#include "services/chat/chat_stream_client.h"

#include "services/auth_service.h"
#include "models/json_reader.h"
#include "utils/debug_print.h"
#include "services/delegated_leader.h"
#include "services/dio_client.h"
#include "services/secure_store.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
// Resolves when the reply's headers are in or the reply has ended, whichever comes first.
class ReplyGate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

QCoro::Task<void> waitForHeaders(QNetworkReply* reply)
{
    if (reply->isFinished() || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        co_return;
    ReplyGate gate;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &gate, &ReplyGate::opened);
    QObject::connect(reply, &QNetworkReply::finished, &gate, &ReplyGate::opened);
    co_await qCoro(&gate, &ReplyGate::opened);
}

void dropReply(QNetworkReply* reply)
{
    reply->abort();
    reply->deleteLater();
}
}  // namespace

ChatStreamClient::ChatStreamClient(QObject* parent) : QObject(parent) {}

// Chat requests go out on a network manager of their own, not through DioClient: an answer
// stream must never be replayed by the shared client's retry after a 401 or turned into an error
// toast half-way through; its failures are the chat's own and are shown in the transcript.
QNetworkAccessManager& ChatStreamClient::network()
{
    static QNetworkAccessManager* manager = new QNetworkAccessManager();
    return *manager;
}

ChatStreamClient::~ChatStreamClient() { cancel(); }

QCoro::Task<ChatHeaders> ChatStreamClient::authHeaders()
{
    // Whom the turn acts for is taken before the token is awaited (its check, a refresh): a team
    // switch meanwhile must not send a question or an approval begun for one team in another's
    // name. As for every other request, only a leader one of the session's memberships holds, so
    // a turn never acts for a team the user has left.
    ChatHeaders delegation;
    try {
        if (const auto& context = AuthService::instance().sessionContext())
            delegation = DelegatedLeader::headersFor(*context);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ChatService] ⚠️ Failed to add delegation headers: ") + QString::fromUtf8(e.what()));
    }
    ChatHeaders headers;
    co_await DioClient::instance().ensureValidToken();
    const auto token = co_await SecureStore::instance().read(QStringLiteral("access_token"));
    headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + token.value_or(QString()).toUtf8()));
    headers.append(delegation);
    co_return headers;
}

QCoro::Task<ChatStreamClient::StreamOpen> ChatStreamClient::open(QString url, QByteArray body,
                                                                 std::optional<QString> conversationId, QString failurePrefix)
{
    QPointer<ChatStreamClient> self(this);
    const auto headers = co_await authHeaders();
    if (!self)
        co_return StreamOpen{nullptr, QStringLiteral("released")};
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // The bearer and whom the turn acts for go to the chat service only: a redirect elsewhere
    // fails the turn rather than taking them along.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "text/event-stream");
    if (conversationId)
        request.setRawHeader("x-conversation-id", conversationId->toUtf8());
    QNetworkReply* reply = network().post(request, body);
    co_await waitForHeaders(reply);
    if (!self) {
        dropReply(reply);
        co_return StreamOpen{nullptr, QStringLiteral("released")};
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        const QString description = reply->errorString();
        dropReply(reply);
        co_return StreamOpen{nullptr, description};
    }
    if (status != 200) {
        if (!reply->isFinished())
            co_await qCoro(reply).waitForFinished();
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        // What the user may change (a message too long, a conversation too large), and a card
        // already answered elsewhere, read as the service says them, not as a status and a body
        // of JSON.
        if (status == 400 || status == 409)
            if (QString reason = refusalReason(bytes); !reason.isEmpty())
                co_return StreamOpen{nullptr, std::move(reason)};
        const QString text = QString::fromUtf8(bytes);
        co_return StreamOpen{nullptr, QStringLiteral("Exception: ") + failurePrefix + QString::number(status) +
                                          QStringLiteral(", body: ") + text};
    }
    co_return StreamOpen{reply, {}};
}

void ChatStreamClient::attach(QNetworkReply* reply)
{
    cancel();
    _reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &ChatStreamClient::_onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &ChatStreamClient::_onFinished);
    if (reply->bytesAvailable() > 0)
        _onReadyRead();
    if (_reply == reply && reply->isFinished())
        _onFinished();
}

void ChatStreamClient::cancel()
{
    if (!_reply)
        return;
    QNetworkReply* reply = _reply.data();
    _reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    dropReply(reply);
}

void ChatStreamClient::_onReadyRead()
{
    if (_reply)
        emit bytesArrived(_reply->readAll());
}

void ChatStreamClient::_onFinished()
{
    QNetworkReply* reply = _reply.data();
    if (!reply)
        return;
    const bool failedReply = reply->error() != QNetworkReply::NoError;
    const QString description = failedReply ? reply->errorString() : QString();
    const QByteArray rest = reply->readAll();
    if (!rest.isEmpty())
        emit bytesArrived(rest);
    if (_reply != reply)
        return;  // the bytes ended the turn
    _reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    if (failedReply)
        emit failed(description);
    else
        emit ended();
}

QString ChatStreamClient::refusalReason(const QByteArray& body)
{
    QString reason = Json::string(Json::parse(body), "message").trimmed();
    static const QString exception = QStringLiteral("Exception: ");
    if (reason.startsWith(exception))
        reason = reason.mid(exception.size()).trimmed();
    if (!reason.isEmpty() && !reason.endsWith(u'.') && !reason.endsWith(u'!') && !reason.endsWith(u'?'))
        reason += u'.';
    return reason;
}

QCoro::Task<ChatStreamClient::Reply> ChatStreamClient::postJson(QString url, QByteArray body)
{
    QPointer<ChatStreamClient> self(this);
    const auto headers = co_await authHeaders();
    if (!self)
        co_return Reply{0, {}, QStringLiteral("released")};
    QNetworkRequest request{QUrl(url)};
    for (const auto& [k, v] : headers)
        request.setRawHeader(k, v);
    request.setRawHeader("Content-Type", "application/json");
    QNetworkReply* reply = network().post(request, body);
    co_await qCoro(reply).waitForFinished();
    reply->deleteLater();
    Reply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    if (out.status == 0)
        out.description = reply->errorString();
    co_return out;
}

#include "chat_stream_client.moc"
