#pragma once
// The direct-message inbox ("/messaging"): the messaging accounts (a load of the kit: skeleton,
// "Failed to load accounts" with Retry), then the conversations of the selected platform merged
// from every source as each arrives, newest first. Sources are read in parallel; each list stays
// usable for 60 s, so going back to a chip within that time asks nothing; a refresh empties that
// cache first. A new selection drops whatever the previous one still had in flight.
#include "core/qml_properties.h"
#include "models/sm_account/sm_account.h"
#include "models/social_dm_message.h"
#include "pages/messaging/messaging_inbox.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class MessagingViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, selection, selectionChanged, _selection)
    // The platform chips, key, label and icon each, made once: a chip's delegate (and the keyboard
    // focus on it) stays when the chosen one changes, which `selection` tells.
    CONSTANT_PROPERTY(QVariantList, chips, platformChipRows())
    READ_PROPERTY(QVariantList, accountChips, accountsChanged, MessagingInbox::accountChips(_accounts, _selection))
    // The same chips as rows, `chipSlice` at first and as many more a turn of the event loop, so
    // a few hundred accounts never make their chips in one turn.
    CONSTANT_PROPERTY(RecordListModel*, accountRows, _accountRows)
    CONSTANT_PROPERTY(RecordListModel*, rows, _rows)
    READ_PROPERTY(bool, conversationsLoading, conversationsChanged, _conversationsLoading)
    // "skeleton", "comingSoon", "list", "empty" or "error" (every inbox failed: `listError` with
    // Retry under the chips, which stay so another platform can be picked)
    COMPUTED_PROPERTY(QString, listState, conversationsChanged)
    // Why no inbox of the selection loaded (empty while one did, or none was read yet).
    READ_PROPERTY(QString, listError, conversationsChanged, _listError)
    READ_PROPERTY(QString, comingSoonText, selectionChanged, MessagingInbox::comingSoonText(_selection))
    // Kept beside the rows, run by run: handing it out copies nothing.
    READ_PROPERTY(QVariantList, snapshotItems, snapshotChanged, _snapshot)
    READ_PROPERTY(QString, snapshotSummary, conversationsChanged, MessagingInbox::snapshotSummary(_conversations))
    // Some source has a page after the ones shown.
    COMPUTED_PROPERTY(bool, hasMore, conversationsChanged)
    // A next page of some source is being read.
    COMPUTED_PROPERTY(bool, isLoadingMore, conversationsChanged)
    // A next page of some source failed: the list's foot says so, and its Retry is loadMore().
    COMPUTED_PROPERTY(bool, loadMoreFailed, conversationsChanged)
public:
    using Clock = std::function<QDateTime()>;
    explicit MessagingViewModel(QObject* parent = nullptr);
    ~MessagingViewModel() override;

    // The clock the cache and the relative times read (the app's by default).
    void setClock(Clock clock);

    const QList<SocialConversation>& conversations() const { return _conversations; }
    const QList<SMAccount>& accounts() const { return _accounts; }

    // The first load of the accounts.
    Q_INVOKABLE void start();
    // Pull-to-refresh and Retry: the cache emptied, the accounts read again.
    Q_INVOKABLE void refresh();
    // The notice's Retry: the inboxes that did not load read again, the rows shown staying (every
    // inbox again when none loaded); without such inboxes, a refresh.
    Q_INVOKABLE void retry();
    // The notice over the rows when some inboxes did not load (the others' rows shown).
    static inline const QString someInboxesFailedNotice = QStringLiteral("Some inboxes didn't load.");
    // A chip tapped (the selected one too): its conversations.
    Q_INVOKABLE void select(const QString& key);
    // Every source that has a next page and is not reading one already reads it; its rows are
    // merged in where they belong.
    Q_INVOKABLE void loadMore();
    // The list's last visible row: within `nearEndRows` of the end, the next pages are asked for.
    Q_INVOKABLE void nearEnd(int lastVisible);
    static constexpr int nearEndRows = 10;
    // The most conversations merged into the list in one turn of the event loop.
    static constexpr int mergeSlice = 500;
    // The most account chips added to `accountRows` in one turn.
    static constexpr int chipSlice = 12;
    // The most sources whose first page is asked for in one turn: the rest follow turn by turn.
    static constexpr int requestSlice = 10;

    // How many source answers came after their load was superseded, and went nowhere.
    int droppedAnswers() const { return *_dropped; }
    // The loads themselves, for a test to await.
    QCoro::Task<bool> loadAccounts(bool refresh);
    // `quietly`: the rows shown stay until every source has answered, then the new list replaces
    // them (a reply sent from a thread, read back from the service).
    QCoro::Task<void> loadConversations(bool quietly = false);

signals:
    void selectionChanged();
    void accountsChanged();
    void conversationsChanged();
    void snapshotChanged();

public:
    // The sources of one conversation load (see the .cpp).
    struct Source;
    struct Batch;

private:
    // A source's rows (a first or a next page) merged into the rows shown; `done` once every
    // source of the load has answered its first page.
    void show(QList<SocialConversation> incoming, bool done, const std::shared_ptr<Batch>& batch);
    // The answers queued so far merged, at most `mergeSlice` conversations a turn.
    void flush(const std::shared_ptr<Batch>& batch);
    void merge(QList<SocialConversation> incoming, bool done, const std::shared_ptr<Batch>& batch);
    void clearRows();
    // The account chips of the selection into `accountRows`, the first slice at once.
    void showAccountChips();
    void addAccountChips();
    // The next `requestSlice` sources of the load not asked yet.
    void startSources(const std::shared_ptr<Batch>& batch);
    // The sources of a load that are read, and those of them whose first page failed.
    static int readableSources(const Batch& batch);
    // Whether a source of the current load holds `holds` (none without a load).
    bool anySource(bool (*holds)(const Source&)) const;
    static int failedSources(const Batch& batch);
    // Once every source has answered: the error when all failed, the notice when some did.
    void tellFailures(const Batch& batch);
    // The notice over the rows of what the inboxes did not give (empty: the one it showed goes).
    void showSourcesNotice(const QString& notice);
    static QVariantList platformChipRows();
    QString rowKeyOf(const SocialConversation& c);
    QVariantMap tileOf(const SocialConversation& c, const QDateTime& now);

    Clock _clock;
    std::shared_ptr<ConversationCache> _cache;
    std::shared_ptr<Batch> _batch;
    // The next slice of a large burst, in a later turn of the event loop than the one before (a
    // timer of its own: a posted call would run in the same pass of posted events).
    QTimer* _nextSlice = nullptr;
    QTimer* _nextChips = nullptr;
    QTimer* _nextSources = nullptr;
    QVariantList _chipsToAdd;
    std::shared_ptr<int> _dropped = std::make_shared<int>(0);
    QList<SMAccount> _accounts;
    QString _selection = QStringLiteral("ALL");
    QList<SocialConversation> _conversations;
    QVariantList _snapshot;        // serialize() of each conversation, in the same order
    QHash<QString, int> _keyUses;  // row keys given out, to tell a thread listed twice apart
    bool _conversationsLoading = false;
    QString _listError;      // every inbox failed: why, as the list says it
    QString _sourcesNotice;  // the notice it showed of the inboxes, while it stands
    RecordListModel* _rows = nullptr;
    RecordListModel* _accountRows = nullptr;
};
