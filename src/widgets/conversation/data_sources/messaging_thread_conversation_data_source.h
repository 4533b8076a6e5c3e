#pragma once
// One WhatsApp, Instagram or Messenger thread as a transcript: its messages (oldest first) and
// its reply drafts, merged by time into one list the thread page shows. A draft row answers
// through the thread's drafts service and turns a refusal into one toast. A failed fetch keeps
// the messages already shown; its error shows only while there is nothing else to show.
#include "models/pending_action_snapshot.h"
#include "models/session_context.h"
#include "models/social_dm_message.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class PendingActionsForThreadService;

enum class HitlAction { approve, reject };

// One message row of the transcript.
struct ConversationMessage {
    QDateTime createdAt;
    QString text;
    QVariantMap metadata;  // "fromId", "fromName" (when the sender is known), "outgoing"
};

// One draft row: the draft and whether it is drawn dimmed.
struct HitlInterruptCell {
    QString id;
    QDateTime createdAt;
    PendingActionSnapshot snapshot;
    bool dimmed = false;
};

class MessagingThreadConversationDataSource : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the messaging thread page")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool mayDecide READ mayDecide NOTIFY changed)
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        RowIdRole,
        TextRole,
        OutgoingRole,
        FromNameRole,
        CreatedAtRole,
        SnapshotRole,
        DimmedRole
    };
    // Who decides a draft: the current team membership's flags (none: the user's own account).
    using PermissionsLookup = std::function<std::optional<TeamMemberPermissions>()>;

    MessagingThreadConversationDataSource(QString conversationId, std::optional<QString> igAccountId, QString pageId,
                                          PendingActionsForThreadService* pendingActions, QString platform,
                                          QObject* parent = nullptr);
    ~MessagingThreadConversationDataSource() override;

    void setPermissionsLookup(PermissionsLookup lookup);

    QList<ConversationMessage> messages() const;
    QList<HitlInterruptCell> hitlCells() const;
    bool isLoading() const { return _loading; }
    bool loaded() const { return _loaded; }
    // The last fetch's error, only while no message is held.
    std::optional<QString> errorMessage() const;
    QString errorMessageText() const { return errorMessage().value_or(QString()); }
    int count() const { return int(_rows.size()); }
    // Whether the acting member may approve and decline this thread's drafts.
    bool mayDecide() const;
    bool dimmed() const { return _dimmed; }

    // Refreshes the drafts (not awaited) and fetches the thread unless it is loaded or loading.
    QCoro::Task<void> initialLoad();
    // Fetches the thread again and refreshes its drafts (the app came back to the foreground).
    QCoro::Task<void> refresh();
    Q_INVOKABLE void start() { initialLoad(); }
    Q_INVOKABLE void reload() { refresh(); }
    // While set, pending draft rows are dimmed: the composer is rewriting that draft.
    void setActivePaDimmed(bool flag);
    // A reply of the operator's own shows at once at the end of the thread, sent by the page as
    // "You"; the next fetch replaces it with what the platform holds.
    Q_INVOKABLE void appendOptimisticOutgoing(const QString& text);
    // Lets a refusal (PendingActionApiError) through to the caller.
    QCoro::Task<void> handleHitlAction(QString id, HitlAction action);
    // A draft row's answer: waits for it and shows the one toast of a failure, unless the
    // source is gone by then.
    QCoro::Task<void> invoke(QString id, HitlAction action);
    // QML: "approve" or "reject".
    Q_INVOKABLE void act(const QString& id, const QString& action);
    void dispose();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void changed();

private:
    struct Row {
        bool draft = false;
        QString id;
        QDateTime createdAt;
        ConversationMessage message;
        HitlInterruptCell cell;
    };
    QCoro::Task<void> _fetch();
    bool _isOutgoing(const SocialDMMessage& message) const;
    void _rebuild();

    QString _conversationId;
    std::optional<QString> _igAccountId;
    QString _pageId;
    QPointer<PendingActionsForThreadService> _pendingActions;
    QString _platform;
    PermissionsLookup _permissions;
    bool _dimmed = false;
    QList<SocialDMMessage> _messages;
    bool _loading = false;
    bool _loaded = false;
    std::optional<QString> _error;
    bool _disposed = false;
    int _generation = 0;
    QList<Row> _rows;
};
