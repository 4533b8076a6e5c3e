#include "view_models/chat/conversation_sidebar_view_model.h"

#include "view_models/chat/app_lifecycle_watch.h"
#include "models/markdown/markdown_blocks.h"
#include "utils/app_clock.h"

#include "services/chat_service.h"
#include "services/console_log_service.h"
#include "services/conversation_service.h"
#include "services/user_feedback.h"
#include "core/app_router.h"

#include <QUrl>
#include <QUrlQuery>

#include <QPointer>

namespace {
struct SourceOption {
    const char* source;
    const char* label;
    const char* icon;
};
const SourceOption sourceTable[] = {
    {"USER_INITIATED", "Started by you", "assets/icons/profile.svg"},
    {"NEW_NEWS", "News Updates", "assets/icons/newspaper.svg"},
    {"NEW_TWEET", "Twitter", "assets/icons/x.svg"},
    {"NEW_FACEBOOK_POST", "Facebook", "assets/icons/facebook.svg"},
    {"NEW_YOUTUBE_VIDEO", "YouTube", "assets/icons/youtube.svg"},
    {"NEW_INSTAGRAM_POST", "Instagram", "assets/icons/instagram.svg"},
    {"NEW_REDDIT_POST", "Reddit", "assets/icons/reddit.svg"},
    {"NEW_EVENT", "Events", "assets/icons/calendar.svg"},
};
}  // namespace

ConversationSidebarViewModel::ConversationSidebarViewModel(QObject* parent)
    : QObject(parent), _fetch([](PaginationParams p, std::optional<QString> search, std::optional<QString> source) {
          return ConversationService::getConversations(p, std::move(search), std::move(source));
      }),
      _delete([](QString id) { return ConversationService::deleteConversation(std::move(id)); })
{
    // A conversation made by a turn anywhere in the app shows up at once. One begun on the new
    // chat's page on screen is the open one from then on, though the route still names none: its
    // row is the chosen one, and deleting it leaves the page as for any open conversation.
    connect(&ChatService::newConversationNotifier(), &ConversationIdNotifier::valueChanged, this, [this](const QString& id) {
        if (_activeId.isEmpty() && beginsNewConversation(_lastLocation) && !id.isEmpty()) {
            _activeId = id;
            emit activeConversationIdChanged();
        }
        loadConversations(true);
    });
    connect(this, &ConversationSidebarViewModel::conversationsChanged, this, &ConversationSidebarViewModel::syncRows);
    // One timer owned by the column: it dies with it, so no tick outlives the list.
    _tick.setInterval(tickMs);
    connect(&_tick, &QTimer::timeout, this, &ConversationSidebarViewModel::tick);
    _tick.start();
    if (auto* router = AppRouter::current()) {
        connect(router, &AppRouter::locationChanged, this, [this, router] { locationChanged(router->location()); });
        locationChanged(router->location());
    }
    watchAppLifecycle(
        this, [this] { appBackgrounded(); }, [this] { appResumed(); });
}

QString ConversationSidebarViewModel::conversationIdOf(const QString& location)
{
    const QUrl url(location);
    const QString query = QUrlQuery(url).queryItemValue(QStringLiteral("conversationId"), QUrl::FullyDecoded);
    if (!query.isEmpty())
        return query;
    const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() == 2 && parts.at(0) == QLatin1String("conversation") && parts.at(1) != QLatin1String("new"))
        return parts.at(1);
    return {};
}

bool ConversationSidebarViewModel::beginsNewConversation(const QString& location)
{
    const QString path = QUrl(location).path();
    return path == QLatin1String("/conversation/new") || path == QLatin1String("/chat");
}

void ConversationSidebarViewModel::locationChanged(const QString& location)
{
    const QString active = conversationIdOf(location);
    if (active != _activeId) {
        _activeId = active;
        emit activeConversationIdChanged();
    }
    if (_seenLocation && location != _lastLocation)
        loadConversations();
    _seenLocation = true;
    _lastLocation = location;
}

void ConversationSidebarViewModel::tick()
{
    ++_clock;
    emit clockChanged();
    if (!_backgrounded)
        loadConversations();
}

void ConversationSidebarViewModel::appBackgrounded()
{
    _backgrounded = true;
    _lifecycleMark = AppClock::now();
}

void ConversationSidebarViewModel::appResumed()
{
    _backgrounded = false;
    const QDateTime now = AppClock::now();
    if (_lifecycleMark.secsTo(now) > backgroundReloadSeconds)
        loadConversations();
    _lifecycleMark = now;
}

ConversationSidebarViewModel::~ConversationSidebarViewModel() = default;

QVariantMap ConversationSidebarViewModel::rowOf(const Conversation& c)
{
    // The row's second line shows what the last message says, not its Markdown.
    QString last;
    if (c.messages && !c.messages->isEmpty())
        last = Markdown::plainText(c.messages->last().content);
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("title"), c.title},
            {QStringLiteral("updatedAt"), c.updatedAt},
            {QStringLiteral("lastMessage"), last}};
}

QVariantList ConversationSidebarViewModel::conversations() const
{
    QVariantList out;
    for (const auto& c : _items)
        out << rowOf(c);
    return out;
}

void ConversationSidebarViewModel::syncRows()
{
    QStringList ids;
    QSet<QString> wanted;
    QVariantList target;
    for (const auto& c : _items)
        if (!wanted.contains(c.id)) {
            wanted.insert(c.id);
            ids << c.id;
            target << rowOf(c);
        }
    for (int i = _rows.count() - 1; i >= 0; --i)
        if (const QString id = _rows.idAt(i); !wanted.contains(id))
            _rows.remove(id);
    for (int i = 0; i < ids.size(); ++i) {
        const QString& id = ids.at(i);
        if (_rows.idAt(i) == id) {
            _rows.upsert(id, target.at(i));
            continue;
        }
        _rows.remove(id);  // when it stood further down: it moved up
        _rows.insertRuns({{i, {target.at(i)}}});
    }
}

QVariantList ConversationSidebarViewModel::sourceOptions() const
{
    QVariantList out;
    for (const auto& o : sourceTable)
        out << QVariantMap{{QStringLiteral("source"), QString::fromLatin1(o.source)},
                           {QStringLiteral("label"), QString::fromUtf8(o.label)},
                           {QStringLiteral("icon"), QString::fromLatin1(o.icon)}};
    return out;
}

std::optional<QString> ConversationSidebarViewModel::searchParameter() const
{
    return _query.isEmpty() ? std::nullopt : std::optional(_query);
}

std::optional<QString> ConversationSidebarViewModel::sourceParameter() const
{
    if (_sources.isEmpty())
        return std::nullopt;
    return _sources.join(QLatin1Char(','));
}

QCoro::Task<void> ConversationSidebarViewModel::loadConversations(bool force)
{
    const QDateTime now = AppClock::now();
    if (!force && _lastLoad.msecsTo(now) < reloadThrottleMs)
        co_return;
    _lastLoad = now;
    const quint64 generation = ++_generation;
    QPointer<ConversationSidebarViewModel> self(this);
    try {
        auto fetch = _fetch(PaginationParams(1, pageSize), searchParameter(), sourceParameter());
        auto page = co_await std::move(fetch);
        if (!self || generation != _generation)
            co_return;  // released, or a newer load owns the list
        _items = page.items;
        _page = 1;
        _hasMore = page.pagination.hasNext;
        _loading = false;
        _loadFailed = false;
        emit conversationsChanged();
        emit stateChanged();
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        debugPrint(QStringLiteral("[AppSidebar] Failed to load conversations: ") + QString::fromUtf8(e.what()));
        if (generation == _generation) {
            _loading = false;
            _loadFailed = true;
            emit stateChanged();
        }
    }
}

QCoro::Task<void> ConversationSidebarViewModel::loadMoreConversations()
{
    if (_loadingMore || !_hasMore)
        co_return;
    _loadingMore = true;
    emit stateChanged();
    const quint64 generation = _generation;
    const int asked = _page + 1;
    QPointer<ConversationSidebarViewModel> self(this);
    try {
        auto fetch = _fetch(PaginationParams(asked, pageSize), searchParameter(), sourceParameter());
        auto page = co_await std::move(fetch);
        if (!self)
            co_return;
        _loadingMore = false;
        // A first page that landed meanwhile (a tick, Refresh, a new conversation) set the list
        // back to page 1: the page asked for on the longer list would follow it with a gap.
        if (generation == _generation && asked == _page + 1) {
            QSet<QString> shown;
            for (const auto& c : _items)
                shown.insert(c.id);
            for (const auto& c : page.items)
                if (!shown.contains(c.id))
                    _items << c;
            _hasMore = page.pagination.hasNext;
            ++_page;
            emit conversationsChanged();
        }
        emit stateChanged();
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        debugPrint(QStringLiteral("[AppSidebar] Failed to load more conversations: ") + QString::fromUtf8(e.what()));
        _loadingMore = false;
        emit stateChanged();
    }
}

QCoro::Task<void> ConversationSidebarViewModel::manualRefresh()
{
    if (_refreshing)
        co_return;
    _refreshing = true;
    emit stateChanged();
    QPointer<ConversationSidebarViewModel> self(this);
    co_await loadConversations(true);
    if (!self)
        co_return;
    _refreshing = false;
    emit stateChanged();
}

void ConversationSidebarViewModel::submitSearch(const QString& text)
{
    const QString q = text.trimmed();
    if (q == _query)
        return;
    _query = q;
    reloadForFilters();
}

void ConversationSidebarViewModel::reloadForFilters()
{
    _loading = true;
    emit stateChanged();
    loadConversations(true);
}

void ConversationSidebarViewModel::clearSearch()
{
    if (_query.isEmpty())
        return;
    _query.clear();
    reloadForFilters();
}

void ConversationSidebarViewModel::toggleSource(const QString& source)
{
    if (!_sources.removeOne(source))
        _sources << source;
    reloadForFilters();
}

void ConversationSidebarViewModel::clearSources()
{
    if (_sources.isEmpty())
        return;
    _sources.clear();
    reloadForFilters();
}

QCoro::Task<bool> ConversationSidebarViewModel::deleteConversation(QString id)
{
    QPointer<ConversationSidebarViewModel> self(this);
    auto task = _delete(id);
    const bool deleted = co_await std::move(task);
    if (!self)
        co_return deleted;
    if (!deleted) {
        notifyUser(QStringLiteral("Failed to delete conversation"), {}, ToastVariant::error);
        emit deleteFailed();
        co_return false;
    }
    // The row goes at once; a throttled reload would leave it clickable for up to 10 s.
    for (int i = 0; i < _items.size(); ++i)
        if (_items.at(i).id == id) {
            _items.removeAt(i);
            emit conversationsChanged();
            break;
        }
    ++_generation;  // an answer already under way may still hold the deleted row
    loadConversations(true);
    if (id == _activeId)
        UserFeedback::current().navigate(QStringLiteral("/dashboard"));
    co_return true;
}

QString ConversationSidebarViewModel::deleteMessage(const QString& title)
{
    return QStringLiteral("Delete \"%1\"? This cannot be undone.").arg(title);
}

QString ConversationSidebarViewModel::relativeTime(const QDateTime& time) { return relativeTime(time, AppClock::now()); }

QString ConversationSidebarViewModel::relativeTime(const QDateTime& time, const QDateTime& now)
{
    if (!time.isValid())
        return QStringLiteral("now");
    const qint64 seconds = time.secsTo(now);
    const qint64 minutes = seconds / 60;
    if (minutes < 1)
        return QStringLiteral("now");
    if (minutes < 60)
        return QString::number(minutes) + QLatin1Char('m');
    const qint64 hours = seconds / 3600;
    if (hours < 24)
        return QString::number(hours) + QLatin1Char('h');
    const qint64 days = seconds / 86400;
    if (days >= 7)
        return QString::number(days / 7) + QLatin1Char('w');
    return QString::number(days) + QLatin1Char('d');
}
