#include "pages/messaging/messaging_view_model.h"

#include "services/entity_changes.h"
#include "services/sm_account_service.h"
#include "services/social_messaging_service.h"
#include "services/whatsapp_messaging_service.h"
#include "utils/app_clock.h"
#include "utils/debug_print.h"

#include <QStringList>

// The sources of one conversation load. When the page moves on (another chip, a refresh, the
// page gone) `show` is cleared, and what the sources bring after that goes nowhere.
struct MessagingViewModel::Batch {
    std::function<void(QList<SocialConversation>, bool done)> show;
    QList<SocialConversation> results;
    int pending = 0;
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

using Fetch = std::function<QCoro::Task<QList<SocialConversation>>()>;

// One source: its list (from the cache or the network) into the batch, then a merge.
QCoro::Task<void> runSource(std::shared_ptr<MessagingViewModel::Batch> batch, Fetch fetch, QString errorPrefix)
{
    try {
        auto task = fetch();
        QList<SocialConversation> list = co_await std::move(task);
        if (batch->show) {
            batch->results += list;
            batch->show(batch->results, false);
        } else if (batch->dropped) {
            ++*batch->dropped;
        }
    } catch (const std::exception& e) {
        inboxLog(errorPrefix + QString::fromUtf8(e.what()));
    }
    if (--batch->pending == 0 && batch->show)
        batch->show(batch->results, true);
}

Fetch accountFetch(const SMAccount& account, std::shared_ptr<ConversationCache> cache)
{
    return [account, cache]() -> QCoro::Task<QList<SocialConversation>> {
        const QString key = MessagingInbox::cacheKey(account);
        if (auto cached = cache->fresh(key))
            co_return *cached;
        const QString platform = account.platform.toLower();
        const QString userId = account.platformUserId.value_or(QString());
        QList<SocialConversation> list;
        if (account.platform.toUpper() == QLatin1String("INSTAGRAM")) {
            const auto page = MessagingInbox::linkedPage(account);
            if (!page) {
                debugPrint(QStringLiteral("[MessagingPage] IG account ") + userId +
                           QStringLiteral(" has no linkedFacebookPageId — skipping"));
                co_return list;
            }
            const std::optional<QString> ig = userId;
            list = co_await SocialMessagingService::getConversations(*page, platform, ig);
        } else {
            list = co_await SocialMessagingService::getConversations(userId, platform);
        }
        cache->put(key, list);
        co_return list;
    };
}

Fetch whatsappFetch(std::shared_ptr<ConversationCache> cache)
{
    return [cache]() -> QCoro::Task<QList<SocialConversation>> {
        if (auto cached = cache->fresh(MessagingInbox::whatsappKey))
            co_return *cached;
        QList<SocialConversation> list = co_await WhatsAppMessagingService::getConversations();
        cache->put(MessagingInbox::whatsappKey, list);
        co_return list;
    };
}

}  // namespace

MessagingViewModel::MessagingViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _clock = [] { return AppClock::now(); };
    _cache = std::make_shared<ConversationCache>(_clock);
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

QVariantList MessagingViewModel::chips() const
{
    QVariantList out;
    for (const auto& c : MessagingInbox::platformChips())
        out << QVariantMap{{QStringLiteral("key"), c.key},
                           {QStringLiteral("label"), c.label},
                           {QStringLiteral("icon"), c.icon},
                           {QStringLiteral("selected"), c.key == _selection}};
    return out;
}

QString MessagingViewModel::listState() const
{
    if (_conversationsLoading && _conversations.isEmpty())
        return QStringLiteral("skeleton");
    if (MessagingInbox::isUnsupportedSelection(_selection))
        return QStringLiteral("comingSoon");
    if (!_conversations.isEmpty() || _conversationsLoading)
        return QStringLiteral("list");
    return QStringLiteral("empty");
}

QVariantList MessagingViewModel::snapshotItems() const
{
    QVariantList out;
    for (const auto& c : _conversations)
        out << MessagingInbox::serialize(c);
    return out;
}

void MessagingViewModel::start() { loadAccounts(false); }

void MessagingViewModel::refresh() { loadAccounts(true); }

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
    auto fetch = []() -> QCoro::Task<QList<SMAccount>> {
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
    auto task = load(fetch, apply, LoadFailure(QStringLiteral("Failed to load accounts")));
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
    const bool unsupported = MessagingInbox::isUnsupportedSelection(_selection);
    inboxLog(QStringLiteral("Loading conversations for platform: ") + _selection + QStringLiteral(", isUnsupported: ") +
             (unsupported ? QStringLiteral("true") : QStringLiteral("false")));
    const auto empty = [this] {
        _conversations.clear();
        _rows->reset({});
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
        _conversations.clear();
        _rows->reset({});
        emit conversationsChanged();
    }
    batch->show = [this, batch, quietly](QList<SocialConversation> merged, bool done) {
        if (done || !quietly)
            show(std::move(merged), done, batch);
    };
    batch->pending = int(fetched.size()) + (whatsapp ? 1 : 0);
    if (batch->pending == 0) {
        show({}, true, batch);
        co_return;
    }
    for (const auto& a : fetched)
        runSource(batch, accountFetch(a, _cache),
                  QStringLiteral("Error loading conversations for ") + a.platform + QStringLiteral(": "));
    if (whatsapp)
        runSource(batch, whatsappFetch(_cache), QStringLiteral("Error loading WhatsApp conversations: "));
}

void MessagingViewModel::show(QList<SocialConversation> merged, bool done, const std::shared_ptr<Batch>& batch)
{
    if (batch != _batch)
        return;
    MessagingInbox::sortNewestFirst(merged);
    _conversations = std::move(merged);
    QVariantList tiles;
    for (int i = 0; i < _conversations.size(); ++i)
        tiles << tileOf(_conversations.at(i), i);
    _rows->reset(tiles);
    // A source that brought nothing (an Instagram account without a page) does not end the wait
    // for the others: "No conversations yet" shows only once every source has answered.
    _conversationsLoading = !done && _conversations.isEmpty();
    emit conversationsChanged();
}

QVariantMap MessagingViewModel::tileOf(const SocialConversation& c, int n) const
{
    const QString name = c.displayName();
    const QString platformKey = c.platform.toUpper();
    const QString icon = _selection == QLatin1String("ALL") ? MessagingInbox::iconOf(platformKey) : QString();
    const auto account = MessagingInbox::accountLabel(c, _accounts);
    return {{QStringLiteral("rowKey"),
             QString::number(n) + QLatin1Char(':') + c.platform + QLatin1Char(':') + c.ownId + QLatin1Char(':') + c.id},
            {QStringLiteral("id"), c.id},
            {QStringLiteral("name"), name},
            {QStringLiteral("letter"), name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper()},
            {QStringLiteral("platformIcon"), icon},
            {QStringLiteral("time"), MessagingInbox::relativeTime(c.updatedAt(), _clock()).value_or(QString())},
            {QStringLiteral("account"), account ? QStringLiteral("on ") + *account : QString()},
            {QStringLiteral("snippet"), c.snippet.value_or(QStringLiteral("No messages yet"))},
            {QStringLiteral("hasSnippet"), c.snippet.has_value()},
            {QStringLiteral("unread"), c.unreadCount},
            {QStringLiteral("path"), MessagingInbox::threadPath(c)}};
}
