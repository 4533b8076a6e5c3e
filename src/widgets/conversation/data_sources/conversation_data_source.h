#pragma once
// Where a transcript's rows come from. The conversation view reads one of these and does not know
// whether it shows an assistant chat (ChatServiceConversationDataSource) or a messaging thread
// with its reply drafts (MessagingThreadConversationDataSource): it reads the rows, the states it
// shows instead of them, and, for a chat, the chat's extra rows from the service itself.
#include "models/conversation.h"
#include "models/pending_action_snapshot.h"
// Complete here: the chat property reaches QML, whose meta-types need the full type.
#include "services/chat_service.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

enum class HitlAction { approve, reject };

// One message row of the transcript.
struct ConversationMessage {
    QDateTime createdAt;
    QString text;
    QVariantMap metadata;            // a thread's: "fromId", "fromName" (when the sender is known), "outgoing"
    std::optional<Message> message;  // the chat's record the row was made from; none for a thread
};

// One approval row: the draft and whether it is drawn dimmed.
struct HitlInterruptCell {
    QString id;
    QDateTime createdAt;
    PendingActionSnapshot snapshot;
    bool dimmed = false;
};

// One row of the merged transcript: a message (its index in the messages) or an approval cell
// (its index among the cells).
struct TranscriptEntry {
    bool hitl = false;
    int index = 0;
    QDateTime createdAt;
    int sequence = 0;
    int messageIndex() const { return hitl ? -1 : index; }
};

// Messages and cells by time; at equal times messages before cells, each kind in its own order.
QList<TranscriptEntry> interleaveTranscript(const QList<ConversationMessage>& messages, const QList<HitlInterruptCell>& cells);

class ConversationDataSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a chat or a messaging thread source")
    // What the view shows instead of the rows: the first load, an error, nothing to list.
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // The merged rows, oldest first.
    Q_PROPERTY(QAbstractItemModel* rows READ rows NOTIFY rowsChanged)
    // The chat behind a chat source (its paging, snapshot, setup and polling rows); null otherwise.
    Q_PROPERTY(ChatService* chat READ chat NOTIFY rowsChanged)
public:
    using QObject::QObject;

    virtual QList<ConversationMessage> messages() const = 0;
    virtual QList<HitlInterruptCell> hitlCells() const = 0;
    virtual bool showsLoading() const = 0;
    virtual std::optional<QString> errorMessage() const = 0;
    virtual QAbstractItemModel* rows() const = 0;
    virtual ChatService* chat() const { return nullptr; }
    virtual bool empty() const { return messages().isEmpty() && hitlCells().isEmpty(); }
    QString errorMessageText() const { return errorMessage().value_or(QString()); }

    // Started once, after the view's first frame.
    virtual QCoro::Task<void> initialLoad() = 0;
    virtual QCoro::Task<void> refresh() = 0;
    virtual QCoro::Task<void> handleHitlAction(QString id, HitlAction action) = 0;
    Q_INVOKABLE void start() { initialLoad(); }
    Q_INVOKABLE void reload() { refresh(); }
    // A cell's answer from the view: "approve" or "reject".
    Q_INVOKABLE virtual void act(const QString& id, const QString& action);

signals:
    void changed();
    void rowsChanged();
};
