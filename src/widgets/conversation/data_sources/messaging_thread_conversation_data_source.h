#pragma once
// One WhatsApp, Instagram or Messenger thread as a transcript: its messages (oldest first) and
// its reply drafts, merged by time into one list the thread page shows. A draft row answers
// through the thread's drafts service and turns a refusal into one toast. A failed fetch keeps
// the messages already shown; its error shows only while there is nothing else to show.
#include "core/qml_properties.h"
#include "models/session_context.h"
#include "models/social_dm_message.h"
#include "view_models/async_view_model.h"
#include "widgets/conversation/data_sources/conversation_data_source.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class PendingActionsForThreadService;

// The thread's merged rows as the view lists them: kind ("message" or "draft"), the message's
// text, side and sender, the draft's card facts and whether it is dimmed.
class MessagingThreadRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the rows of a messaging thread source")
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        RowIdRole,
        TextRole,
        OutgoingRole,
        FromNameRole,
        CreatedAtRole,
        SnapshotRole,
        DimmedRole,
        TimeTextRole
    };
    struct Row {
        bool draft = false;
        QString id;
        QDateTime createdAt;
        ConversationMessage message;
        HitlInterruptCell cell;
    };
    using QAbstractListModel::QAbstractListModel;
    // Rows in the same places keep the view where the reader is: only their contents change.
    void setRows(QList<Row> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> _rows;
};

// A message's time as a bubble shows it: hour and minute in the local zone, in the locale's short form.
QString threadTimeText(const QDateTime& at, const QLocale& locale = QLocale());

class MessagingThreadConversationDataSource : public ConversationDataSource {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the messaging thread page")
    READ_PROPERTY(bool, isLoading, changed, _loading)
    READ_PROPERTY(bool, loaded, changed, _loaded)
    READ_PROPERTY(int, count, changed, _rows->rowCount())
    READ_PROPERTY(int, messageCount, changed, int(_messages.size()))
    // Whether the acting member may approve and decline this thread's drafts.
    COMPUTED_PROPERTY(bool, mayDecide, changed)
    // The platform has messages older than the ones held; one page of them is being read.
    READ_PROPERTY(bool, hasOlder, changed, _after.has_value())
    READ_PROPERTY(bool, isLoadingOlder, changed, _loadingOlder)
    // The shown error is a refusal (the member may not read this thread): it says so under
    // `errorTitle`, and offers no retry, which would only be refused again.
    READ_PROPERTY(bool, refused, changed, _refused&& errorMessage().has_value())
    READ_PROPERTY(QString, errorTitle, changed, refused() ? AsyncViewModel::refusedTitle : QString())
public:
    using Role = MessagingThreadRows::Role;
    static constexpr Role KindRole = MessagingThreadRows::KindRole;
    static constexpr Role TextRole = MessagingThreadRows::TextRole;
    static constexpr Role OutgoingRole = MessagingThreadRows::OutgoingRole;
    static constexpr Role CreatedAtRole = MessagingThreadRows::CreatedAtRole;
    // Who decides a draft: the current team membership's flags (none: the user's own account).
    using PermissionsLookup = std::function<std::optional<TeamMemberPermissions>()>;

    MessagingThreadConversationDataSource(QString conversationId, std::optional<QString> igAccountId, QString pageId,
                                          PendingActionsForThreadService* pendingActions, QString platform,
                                          QObject* parent = nullptr);
    ~MessagingThreadConversationDataSource() override;

    void setPermissionsLookup(PermissionsLookup lookup);

    QList<ConversationMessage> messages() const override;
    QList<HitlInterruptCell> hitlCells() const override;
    // Until the first fetch has ended: nothing has been loaded yet, and no fetch has failed.
    bool showsLoading() const override { return !_loaded && (_loading || !_error); }
    // The last fetch's error, only while no message is held.
    std::optional<QString> errorMessage() const override;
    MessagingThreadRows* rows() const override { return _rows; }
    bool dimmed() const { return _dimmed; }
    // The reader scrolled up near the oldest message: the page before it, placed above the rows
    // held (inserted, so the rows on screen stay where they are). Nothing while a page is read.
    Q_INVOKABLE void loadOlder();
    QCoro::Task<void> loadOlderTask();

    // Refreshes the drafts (not awaited) and fetches the thread unless it is loaded or loading.
    QCoro::Task<void> initialLoad() override;
    // Fetches the thread's newest page again and refreshes its drafts (the app came back to the
    // foreground, a draft was approved): the older pages the reader loaded stay.
    QCoro::Task<void> refresh() override;
    // The error view's Retry: the messages again, not the drafts.
    Q_INVOKABLE void retryMessages() { _fetch(); }
    // While set, pending draft rows are dimmed: the composer is rewriting that draft.
    void setActivePaDimmed(bool flag);
    // A reply of the operator's own shows at once at the end of the thread, sent by the page as
    // "You"; the next fetch replaces it with what the platform holds.
    Q_INVOKABLE void appendOptimisticOutgoing(const QString& text);
    // Lets a refusal (PendingActionApiError) through to the caller. A confirmed approval reads
    // the thread again, which then holds the reply that went out.
    QCoro::Task<void> handleHitlAction(QString id, HitlAction action) override;
    // A draft row's answer: waits for it and shows the one toast of a failure, unless the
    // source is gone by then.
    QCoro::Task<void> invoke(QString id, HitlAction action);
    // QML: "approve" or "reject".
    void act(const QString& id, const QString& action) override;
    void dispose();

signals:
    // A reply of the operator's own was appended (appendOptimisticOutgoing), or an approved
    // draft went out and the thread was read again with it.
    void outgoingAppended();

private:
    QCoro::Task<void> _fetch();
    // The newest page (oldest first) over the messages held, keeping the older pages loaded.
    void _placeNewest(QList<SocialDMMessage> newest, std::optional<QString> after);
    // `quiet`: a failure is the page's to tell (its error shows), not the client's toast too.
    QCoro::Task<SocialMessagesResponse> _page(std::optional<QString> cursor, bool quiet = false) const;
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
    std::optional<QString> _after;  // the cursor of the next older page
    bool _loadingOlder = false;
    bool _loading = false;
    bool _loaded = false;
    std::optional<QString> _error;
    bool _refused = false;
    bool _disposed = false;
    int _generation = 0;
    MessagingThreadRows* _rows = nullptr;
};
