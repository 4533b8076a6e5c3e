#include "pages/messaging/messaging_view_model.h"

#include "core/permission_utils.h"
#include "services/entity_changes.h"
#include "services/error_translator.h"
#include "services/sm_account_service.h"
#include "services/social_messaging_service.h"
#include "services/whatsapp_messaging_service.h"
#include "utils/app_clock.h"
#include "utils/debug_print.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <QTimer>

// One source of a conversation load (an account's inbox or the WhatsApp inbox): how to read a
// page of it, and the cursor of its next page once a page came (none: it has no more).
struct MessagingViewModel::Source {
    QString key;  // its cache key; empty for a source that is never read (an Instagram account without a page)
    std::function<QCoro::Task<SocialConversationsResponse>(std::optional<QString> cursor)> page;
    QString errorPrefix;
    std::optional<QString> after;
    bool loading = false;
    // Its first page failed: what it threw, until it is read again.
    std::exception_ptr failure;
    // Its next page failed: the cursor stays, and the list's foot offers to read it again.
    bool moreFailed = false;
    // The conversations it gave so far, by id: a next page that repeats one lists it once.
    QSet<QString> held;
};

// The sources of one conversation load. When the page moves on (another chip, a refresh, the
// page gone) `show` is cleared, and what the sources bring after that goes nowhere.
struct MessagingViewModel::Batch {
    std::function<void(QList<SocialConversation>, bool done)> show;
    QList<std::shared_ptr<Source>> sources;
    int pending = 0;
    int started = 0;                   // sources asked so far, in order
    bool shown = false;                // a first answer of this load came: what an older load left is gone
    QList<SocialConversation> queued;  // answers not merged yet
    bool done = false;                 // every source has answered its first page
    bool flushQueued = false;
    // A quiet reload every source failed: the rows an earlier load gave stay on screen.
    bool keptRows = false;
    std::shared_ptr<int> dropped;
};

namespace {

void inboxLog(const QString& line) { debugPrint(QStringLiteral("[Messaging] ") + line); }

QString listed(const QList<SMAccount>& accounts)
{
    QStringList items;
    for (const auto& a : accounts)
        items << a.platform + QLatin1Char('(') + a.platformUserId.value_or(QString()) + QLatin1Char(')');
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

using Batch = MessagingViewModel::Batch;
using Source = MessagingViewModel::Source;

void hold(Source& source, const QList<SocialConversation>& conversations)
{
    for (const auto& c : conversations)
        source.held.insert(c.id);
}

// A source's first page (from the cache or the network) into the view, then a merge.
QCoro::Task<void> runSource(std::shared_ptr<Batch> batch, std::shared_ptr<Source> source,
                            std::shared_ptr<ConversationCache> cache)
{
    try {
        QList<SocialConversation> list;
        if (auto cached = source->key.isEmpty() ? std::nullopt : cache->fresh(source->key)) {
            list = std::move(*cached);
            source->after = cache->nextCursor(source->key);
        } else if (source->page) {
            auto task = source->page(std::nullopt);
            SocialConversationsResponse answer = co_await std::move(task);
            cache->put(source->key, answer.data, answer.after);
            source->after = answer.after;
            list = std::move(answer.data);
        }
        source->failure = nullptr;
        hold(*source, list);
        if (batch->show)
            batch->show(std::move(list), false);
        else if (batch->dropped)
            ++*batch->dropped;
    } catch (const std::exception& e) {
        source->failure = std::current_exception();
        inboxLog(source->errorPrefix + QString::fromUtf8(e.what()));
    }
    if (--batch->pending == 0 && batch->show)
        batch->show({}, true);
}

// The page after the one a source gave last, merged in where its rows belong.
QCoro::Task<void> runNextPage(std::shared_ptr<Batch> batch, std::shared_ptr<Source> source,
                              std::shared_ptr<ConversationCache> cache)
{
    source->loading = true;
    source->moreFailed = false;
    try {
        auto task = source->page(source->after);
        SocialConversationsResponse answer = co_await std::move(task);
        source->loading = false;
        if (!batch->show) {
            if (batch->dropped)
                ++*batch->dropped;
            co_return;
        }
        // A source that pages by place starts its next page again at a conversation already
        // listed once a new message moved one up in between.
        answer.data.removeIf([&source](const SocialConversation& c) { return source->held.contains(c.id); });
        hold(*source, answer.data);
        cache->append(source->key, answer.data, answer.after);
        source->after = answer.after;
        batch->show(std::move(answer.data), false);
    } catch (const std::exception& e) {
        // The cursor stays, and the list's foot says the page did not come, with Retry.
        source->loading = false;
        source->moreFailed = true;
        inboxLog(source->errorPrefix + QString::fromUtf8(e.what()));
        if (batch->show)
            batch->show({}, false);
    }
}

std::shared_ptr<Source> accountSource(const SMAccount& account)
{
    auto source = std::make_shared<Source>();
    source->errorPrefix = QStringLiteral("Error loading conversations for ") + account.platform + QStringLiteral(": ");
    const QString platform = account.platform.toLower();
    const QString userId = account.platformUserId.value_or(QString());
    if (account.platform.toUpper() == QLatin1String("INSTAGRAM")) {
        const auto page = MessagingInbox::linkedPage(account);
        if (!page) {
            debugPrint(QStringLiteral("[MessagingPage] IG account ") + userId +
                       QStringLiteral(" has no linkedFacebookPageId — skipping"));
            return source;
        }
        const std::optional<QString> ig = userId;
        source->page = [page = *page, platform, ig](std::optional<QString> cursor) {
            return SocialMessagingService::getConversationsPage(page, platform, ig, std::move(cursor));
        };
    } else {
        source->page = [userId, platform](std::optional<QString> cursor) {
            return SocialMessagingService::getConversationsPage(userId, platform, std::nullopt, std::move(cursor));
        };
    }
    source->key = MessagingInbox::cacheKey(account);
    return source;
}

std::shared_ptr<Source> whatsappSource()
{
    auto source = std::make_shared<Source>();
    source->key = MessagingInbox::whatsappKey;
    source->errorPrefix = QStringLiteral("Error loading WhatsApp conversations: ");
    source->page = [](std::optional<QString> cursor) {
        return WhatsAppMessagingService::getConversationsPage(std::move(cursor));
    };
    return source;
}

}  // namespace

MessagingViewModel::MessagingViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _clock = [] { return AppClock::now(); };
    _cache = std::make_shared<ConversationCache>(_clock);
    _nextSlice = new QTimer(this);
    _nextSlice->setSingleShot(true);
    _nextSlice->setInterval(0);
    connect(_nextSlice, &QTimer::timeout, this, [this] {
        if (_batch && _batch->flushQueued)
            flush(_batch);
    });
    _nextChips = new QTimer(this);
    _nextChips->setSingleShot(true);
    _nextChips->setInterval(0);
    connect(_nextChips, &QTimer::timeout, this, &MessagingViewModel::addAccountChips);
    _nextSources = new QTimer(this);
    _nextSources->setSingleShot(true);
    _nextSources->setInterval(0);
    connect(_nextSources, &QTimer::timeout, this, [this] {
        if (_batch && _batch->show)
            startSources(_batch);
    });
    _accountRows = new RecordListModel(QStringLiteral("key"),
                                       {QStringLiteral("key"), QStringLiteral("icon"), QStringLiteral("label")}, this);
    connect(this, &MessagingViewModel::accountsChanged, this, &MessagingViewModel::showAccountChips);
    _rows = new RecordListModel(QStringLiteral("rowKey"),
                                {QStringLiteral("rowKey"), QStringLiteral("name"), QStringLiteral("letter"),
                                 QStringLiteral("platformIcon"), QStringLiteral("time"), QStringLiteral("account"),
                                 QStringLiteral("snippet"), QStringLiteral("unread"), QStringLiteral("path")},
                                this);
    setLoading(true);
    // A reply sent from one of the listed threads: the lists are read again for its last message,
    // time and unread count, the rows staying as they are until the answer is in.
    connect(&EntityChanges::instance(), &EntityChanges::changed, this, [this](const QString& kind, const QString& id) {
        if (kind != EntityKind::dmThread || loading())
            return;
        const bool listed = id.isEmpty() || std::any_of(_conversations.cbegin(), _conversations.cend(),
                                                        [&id](const SocialConversation& c) { return c.id == id; });
        if (!listed)
            return;
        _cache->clear();
        loadConversations(true);
    });
}

MessagingViewModel::~MessagingViewModel()
{
    if (_batch)
        _batch->show = nullptr;
}

void MessagingViewModel::setClock(Clock clock)
{
    _clock = std::move(clock);
    // Sources still reading may outlive the page: the cache holds a copy of the clock, not the page.
    _cache = std::make_shared<ConversationCache>(_clock);
}

QVariantList MessagingViewModel::platformChipRows()
{
    QVariantList out;
    for (const auto& c : MessagingInbox::platformChips())
        out << QVariantMap{{QStringLiteral("key"), c.key}, {QStringLiteral("label"), c.label}, {QStringLiteral("icon"), c.icon}};
    return out;
}

QString MessagingViewModel::listState() const
{
    if (_conversationsLoading && _conversations.isEmpty())
        return QStringLiteral("skeleton");
    if (MessagingInbox::isUnsupportedSelection(_selection))
        return QStringLiteral("comingSoon");
    if (!_listError.isEmpty())
        return QStringLiteral("error");
    if (!_conversations.isEmpty() || _conversationsLoading)
        return QStringLiteral("list");
    return QStringLiteral("empty");
}

void MessagingViewModel::start() { loadAccounts(false); }

void MessagingViewModel::refresh() { loadAccounts(true); }

void MessagingViewModel::retry()
{
    QList<std::shared_ptr<Source>> failed;
    int readable = 0;
    // The notice shown is the inboxes' own (not that of the accounts' refresh, which reads all).
    const bool ours = !_sourcesNotice.isEmpty() && refreshNotice() == _sourcesNotice;
    if (ours && _batch && _batch->show && _batch->done && _batch->pending == 0)
        for (const auto& source : _batch->sources)
            if (source->page) {
                ++readable;
                if (source->failure)
                    failed << source;
            }
    if (failed.isEmpty()) {
        refresh();
        return;
    }
    // Every inbox failed while the rows of an earlier load stayed: all are read again, quietly.
    if (failed.size() == readable) {
        loadConversations(!_conversations.isEmpty());
        return;
    }
    // Only the inboxes that did not load are asked again; the rows shown stay, theirs merge in.
    showSourcesNotice({});
    _batch->pending += int(failed.size());
    for (const auto& source : failed) {
        source->failure = nullptr;
        runSource(_batch, source, _cache);
    }
}

void MessagingViewModel::select(const QString& key)
{
    inboxLog(QStringLiteral("Chip selected: ") + key + QStringLiteral(", isUnsupported: ") +
             (MessagingInbox::isUnsupportedSelection(key) ? QStringLiteral("true") : QStringLiteral("false")));
    _selection = key;
    emit selectionChanged();
    emit accountsChanged();
    loadConversations();
}

QCoro::Task<bool> MessagingViewModel::loadAccounts(bool refresh)
{
    if (refresh)
        _cache->clear();
    // The load clears the error shown; the inboxes are read again once the accounts are in.
    if (!std::exchange(_listError, QString()).isEmpty())
        emit conversationsChanged();
    // A member without the messaging right is answered as an account with no inboxes, which
    // would read as "No conversations yet": the page says the member may not see them instead.
    const bool maySee = PermissionUtils::hasPermission(QStringLiteral("messaging_view"));
    auto fetch = [maySee]() -> QCoro::Task<QList<SMAccount>> {
        if (!maySee)
            throw LoadRefused();
        auto social = SMAccountService::getAccounts(QStringLiteral("SOCIAL"));
        auto whatsapp = SMAccountService::getAccounts(QStringLiteral("WHATSAPP"));
        // Both asked at once; either failing fails the load.
        QList<SMAccount> socialAccounts = co_await std::move(social);
        QList<SMAccount> whatsappAccounts = co_await std::move(whatsapp);
        inboxLog(QStringLiteral("All accounts: ") + listed(socialAccounts + whatsappAccounts));
        co_return MessagingInbox::messagingAccounts(socialAccounts, whatsappAccounts);
    };
    auto apply = [this](QList<SMAccount> accounts) {
        inboxLog(QStringLiteral("Filtered messaging accounts: ") + listed(accounts));
        _accounts = std::move(accounts);
        emit accountsChanged();
    };
    auto task = load(fetch, apply, LoadFailure::orRefusal(QStringLiteral("Failed to load accounts")));
    const bool loaded = co_await std::move(task);
    // Started, not awaited: the refresh ends once the accounts are in.
    if (loaded)
        loadConversations();
    co_return loaded;
}

QCoro::Task<void> MessagingViewModel::loadConversations(bool quietly)
{
    if (_batch)
        _batch->show = nullptr;
    auto batch = std::make_shared<Batch>();
    batch->dropped = _dropped;
    _batch = batch;
    // What the last load said of its inboxes that failed no longer stands.
    _listError.clear();
    showSourcesNotice({});
    const bool unsupported = MessagingInbox::isUnsupportedSelection(_selection);
    inboxLog(QStringLiteral("Loading conversations for platform: ") + _selection + QStringLiteral(", isUnsupported: ") +
             (unsupported ? QStringLiteral("true") : QStringLiteral("false")));
    const auto empty = [this] {
        clearRows();
        _conversationsLoading = false;
        emit conversationsChanged();
    };
    if (unsupported) {
        inboxLog(QStringLiteral("Platform ") + _selection + QStringLiteral(" is unsupported, showing coming soon"));
        empty();
        co_return;
    }
    const QList<SMAccount> accounts = MessagingInbox::accountsOf(_accounts, _selection);
    const bool whatsapp = MessagingInbox::includesWhatsApp(_selection);
    if (accounts.isEmpty() && !whatsapp) {
        empty();
        co_return;
    }
    bool needsNetwork = whatsapp && !_cache->fresh(MessagingInbox::whatsappKey);
    QList<SMAccount> fetched;
    for (const auto& a : accounts) {
        const bool readable = a.platformUserId && !a.platformUserId->isEmpty() &&
                              a.platform.toUpper() != QLatin1String("WHATSAPP");
        // WhatsApp accounts, accounts without an id and skipped Instagram accounts never have an entry.
        if (!readable || !_cache->fresh(MessagingInbox::cacheKey(a)))
            needsNetwork = true;
        if (readable)
            fetched << a;
    }
    if (needsNetwork && !quietly) {
        _conversationsLoading = true;
        clearRows();
        batch->shown = true;
        emit conversationsChanged();
    }
    // A quiet reload keeps the rows shown until every source has answered, then the new list
    // takes their place at once; pages asked for after that merge in as they come.
    auto held = std::make_shared<QList<SocialConversation>>();
    auto settled = std::make_shared<bool>(!quietly);
    batch->show = [this, batch, held, settled](QList<SocialConversation> incoming, bool done) {
        if (!*settled) {
            *held += std::move(incoming);
            if (!done)
                return;
            *settled = true;
            incoming = std::exchange(*held, {});
            // Not one inbox answered: the rows shown stay, under the notice that they could not
            // be read again, rather than give way to an error over them.
            const int readable = readableSources(*batch);
            if (readable > 0 && failedSources(*batch) == readable && !_conversations.isEmpty()) {
                batch->keptRows = true;
                batch->shown = true;
            }
        }
        show(std::move(incoming), done, batch);
    };
    for (const auto& a : fetched)
        batch->sources << accountSource(a);
    if (whatsapp)
        batch->sources << whatsappSource();
    batch->pending = int(batch->sources.size());
    if (batch->pending == 0) {
        show({}, true, batch);
        co_return;
    }
    startSources(batch);
}

void MessagingViewModel::startSources(const std::shared_ptr<Batch>& batch)
{
    // Each request's set-up (token, log lines, the network stack's own) is small, but a few
    // hundred of them in one turn hold the window for tens of milliseconds.
    const int end = std::min(int(batch->sources.size()), batch->started + requestSlice);
    while (batch->started < end && batch == _batch && batch->show)
        runSource(batch, batch->sources.at(batch->started++), _cache);
    if (batch == _batch && batch->show && batch->started < batch->sources.size())
        _nextSources->start();
}

void MessagingViewModel::showAccountChips()
{
    _nextChips->stop();
    _chipsToAdd = accountChips();
    for (int i = 0; i < _chipsToAdd.size(); ++i) {
        QVariantMap chip = _chipsToAdd.at(i).toMap();
        // Two accounts can carry the same label: a chip is known by its place.
        chip.insert(QStringLiteral("key"), QString::number(i));
        _chipsToAdd[i] = chip;
    }
    const QVariantList first = _chipsToAdd.mid(0, chipSlice);
    _chipsToAdd.remove(0, first.size());
    _accountRows->reset(first);
    if (!_chipsToAdd.isEmpty())
        _nextChips->start();
}

void MessagingViewModel::addAccountChips()
{
    const QVariantList next = _chipsToAdd.mid(0, chipSlice);
    _chipsToAdd.remove(0, next.size());
    _accountRows->appendPage(next);
    if (!_chipsToAdd.isEmpty())
        _nextChips->start();
}

bool MessagingViewModel::anySource(bool (*holds)(const Source&)) const
{
    return _batch && std::any_of(_batch->sources.cbegin(), _batch->sources.cend(),
                                 [holds](const std::shared_ptr<Source>& source) { return holds(*source); });
}

bool MessagingViewModel::hasMore() const
{
    return anySource([](const Source& s) { return s.after.has_value(); });
}

bool MessagingViewModel::loadMoreFailed() const
{
    return anySource([](const Source& s) { return s.moreFailed && !s.loading; });
}

bool MessagingViewModel::isLoadingMore() const
{
    return anySource([](const Source& s) { return s.loading; });
}

void MessagingViewModel::loadMore()
{
    if (!_batch || !_batch->show)
        return;
    bool asked = false;
    for (const auto& source : _batch->sources)
        if (source->after && !source->loading && source->page) {
            runNextPage(_batch, source, _cache);
            asked = true;
        }
    // Told after the current event: a tile asks as the list makes it, inside the list's own
    // binding of its rows, which the change would set about again half-way.
    if (asked)
        QMetaObject::invokeMethod(
            this, [this] { emit conversationsChanged(); }, Qt::QueuedConnection);
}

void MessagingViewModel::nearEnd(int lastVisible)
{
    // Within a screenful of the end: the next pages come before the reader gets there.
    if (lastVisible >= _rows->count() - nearEndRows)
        loadMore();
}

void MessagingViewModel::clearRows()
{
    _conversations.clear();
    _snapshot.clear();
    _keyUses.clear();
    _rows->reset({});
    emit snapshotChanged();
}

void MessagingViewModel::show(QList<SocialConversation> incoming, bool done, const std::shared_ptr<Batch>& batch)
{
    if (batch != _batch)
        return;
    // Answers that come together (the sources' replies land in one burst) are merged together,
    // once, after the burst: each merge costs the whole list once, not once per source.
    batch->queued += std::move(incoming);
    batch->done = batch->done || done;
    if (batch->flushQueued)
        return;
    batch->flushQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, batch] {
            if (batch->flushQueued)
                flush(batch);
        },
        Qt::QueuedConnection);
}

void MessagingViewModel::flush(const std::shared_ptr<Batch>& batch)
{
    batch->flushQueued = false;
    if (batch != _batch)
        return;
    if (batch->queued.size() <= mergeSlice) {
        merge(std::exchange(batch->queued, {}), batch->done, batch);
        return;
    }
    // A burst of thousands merges a slice a turn of the event loop, the window drawing between:
    // no one merge holds the main thread for the whole burst.
    QList<SocialConversation> slice = batch->queued.first(mergeSlice);
    batch->queued.remove(0, mergeSlice);
    merge(std::move(slice), false, batch);
    batch->flushQueued = true;
    _nextSlice->start();
}

void MessagingViewModel::merge(QList<SocialConversation> incoming, bool done, const std::shared_ptr<Batch>& batch)
{
    // The first answer of a load that kept the older list on screen (every source cached) takes its place.
    if (!batch->shown) {
        batch->shown = true;
        clearRows();
    }
    if (!incoming.isEmpty()) {
        const QDateTime now = _clock();
        const QList<MessagingInbox::MergeRun> runs = MessagingInbox::mergeNewestFirst(_conversations, incoming);
        QList<RecordListModel::Run> rowRuns;
        rowRuns.reserve(runs.size());
        // The snapshot follows the same runs, from the last so the earlier places hold.
        for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
            QVariantList serialized;
            serialized.reserve(run->count);
            for (int k = run->from; k < run->from + run->count; ++k)
                serialized << MessagingInbox::serialize(incoming.at(k));
            _snapshot.insert(run->at, run->count, QVariant());
            std::copy(serialized.cbegin(), serialized.cend(), _snapshot.begin() + run->at);
        }
        for (const auto& run : runs) {
            RecordListModel::Run rows{run.at, {}};
            rows.rows.reserve(run.count);
            for (int k = run.from; k < run.from + run.count; ++k)
                rows.rows << tileOf(incoming.at(k), now);
            rowRuns << std::move(rows);
        }
        _rows->insertRuns(rowRuns);
    }
    // A source that brought nothing (an Instagram account without a page) does not end the wait
    // for the others: "No conversations yet" shows only once every source has answered.
    _conversationsLoading = !done && _conversations.isEmpty();
    if (done)
        tellFailures(*batch);
    emit conversationsChanged();
    // The assistant's copy changes once every first page is in, then with each next page: a view
    // takes the whole list each time, which 200 sources merging one by one made 200 times.
    if ((done || batch->pending == 0) && batch->queued.isEmpty())
        emit snapshotChanged();
}

int MessagingViewModel::readableSources(const Batch& batch)
{
    return int(std::count_if(batch.sources.cbegin(), batch.sources.cend(), [](const auto& s) { return bool(s->page); }));
}

int MessagingViewModel::failedSources(const Batch& batch)
{
    return int(std::count_if(batch.sources.cbegin(), batch.sources.cend(), [](const auto& s) { return s->page && s->failure; }));
}

void MessagingViewModel::tellFailures(const Batch& batch)
{
    const int readable = readableSources(batch);
    const int failed = failedSources(batch);
    // Every inbox failed: the page's error with Retry, never "No conversations yet".
    const bool all = readable > 0 && failed == readable && !batch.keptRows;
    if (all) {
        const auto first = std::find_if(batch.sources.cbegin(), batch.sources.cend(),
                                        [](const auto& s) { return bool(s->failure); });
        // Told in the list, under the chips: the page's own error would take them away with
        // the keys on them, and leave Retry of the same inboxes as the only way on.
        _listError = friendlyErrorMessage((*first)->failure);
    } else {
        _listError.clear();
    }
    // Some failed: the rows that came, under one notice that the others did not load, with Retry.
    if (batch.keptRows)
        showSourcesNotice(refreshFailedNotice);
    else
        showSourcesNotice(failed > 0 && !all ? someInboxesFailedNotice : QString());
}

void MessagingViewModel::showSourcesNotice(const QString& notice)
{
    // A notice of the accounts' own load (a refresh that failed) is not this one's to clear.
    const bool shown = !_sourcesNotice.isEmpty() && refreshNotice() == _sourcesNotice;
    _sourcesNotice = notice;
    if (!notice.isEmpty() || shown)
        setRefreshNotice(notice);
}

QString MessagingViewModel::rowKeyOf(const SocialConversation& c)
{
    QString key = c.platform + QLatin1Char(':') + c.ownId + QLatin1Char(':') + c.sourceIgAccountId.value_or(QString()) +
                  QLatin1Char(':') + c.id;
    // The same thread read through two accounts is listed twice, each row with its own key.
    const int use = _keyUses[key]++;
    if (use > 0)
        key += QLatin1Char('#') + QString::number(use);
    return key;
}

QVariantMap MessagingViewModel::tileOf(const SocialConversation& c, const QDateTime& now)
{
    const QString name = c.displayName();
    const QString platformKey = c.platform.toUpper();
    const QString icon = _selection == QLatin1String("ALL") ? MessagingInbox::iconOf(platformKey) : QString();
    const auto account = MessagingInbox::accountLabel(c, _accounts);
    return {{QStringLiteral("rowKey"), rowKeyOf(c)},
            {QStringLiteral("id"), c.id},
            {QStringLiteral("name"), name},
            {QStringLiteral("letter"), name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper()},
            {QStringLiteral("platformIcon"), icon},
            {QStringLiteral("time"), MessagingInbox::relativeTime(c.updatedAt(), now).value_or(QString())},
            {QStringLiteral("account"), account ? QStringLiteral("on ") + *account : QString()},
            {QStringLiteral("snippet"), c.snippet.value_or(QStringLiteral("No messages yet"))},
            {QStringLiteral("hasSnippet"), c.snippet.has_value()},
            {QStringLiteral("unread"), c.unreadCount},
            {QStringLiteral("path"), MessagingInbox::threadPath(c)}};
}
