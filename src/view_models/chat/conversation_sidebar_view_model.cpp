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

QVariantMap rowOf(const Conversation& c)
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

// One page of the list under the search and sources it was asked with; the fetch is held by the
// frame, so the page may come after the column is gone.
QCoro::Task<ListPage> fetchConversationPage(ConversationSidebarViewModel::Fetch fetch, int page, int limit,
                                            std::optional<QString> search, std::optional<QString> source)
{
    try {
        auto task = fetch(PaginationParams(page, limit), std::move(search), std::move(source));
        const auto answer = co_await std::move(task);
        co_return ListPage::of(page, limit, answer, &rowOf);
    } catch (const std::exception& e) {
        debugPrint((page == 1 ? QStringLiteral("[AppSidebar] Failed to load conversations: ")
                              : QStringLiteral("[AppSidebar] Failed to load more conversations: ")) +
                   QString::fromUtf8(e.what()));
        throw;
    }
}
}  // namespace

ConversationSidebarViewModel::ConversationSidebarViewModel(QObject* parent)
    : QObject(parent), _fetch([](PaginationParams p, std::optional<QString> search, std::optional<QString> source) {
          return ConversationService::getConversations(p, std::move(search), std::move(source));
      }),
      _delete([](QString id) { return ConversationService::deleteConversation(std::move(id)); }),
      _pages(new PaginatedListController(this))
{
    _pages->setPageSize(pageSize);
    // A deleted conversation is gone from what the service pages through: the next page is asked
    // from where the rows still held end, and one already held is not added again.
    _pages->setRowsLeaveThePaging(true);
    _pages->setFetcher(
        [this](int page, int limit) { return fetchConversationPage(_fetch, page, limit, searchParameter(), sourceParameter()); });
    // The rows shown are in step before the view hears of the state (the list loaded, the
    // footer gone), and again after every change of the rows held.
    connect(_pages, &PaginatedListController::stateChanged, this, [this] {
        syncRows();
        emit stateChanged();
    });
    connect(_pages, &PaginatedListController::itemsChanged, this, [this] {
        syncRows();
        emit conversationsChanged();
    });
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

QVariantList ConversationSidebarViewModel::conversations() const { return _pages->rows()->rows(); }

bool ConversationSidebarViewModel::loading() const
{
    using State = PaginatedListController::State;
    const State state = _pages->state();
    return (state == State::initial || state == State::loading) && !_pages->hasFirstPage();
}

bool ConversationSidebarViewModel::loadFailed() const
{
    // Until a first page comes, also while the list is read again after the failure.
    return _pages->failure() != nullptr || _pages->hasError() || _pages->refreshFailed();
}

void ConversationSidebarViewModel::syncRows()
{
    QStringList ids;
    QSet<QString> wanted;
    QVariantList target;
    for (const auto& row : _pages->rows()->rows())
        if (const QString id = row.toMap().value(QStringLiteral("id")).toString(); !wanted.contains(id)) {
            wanted.insert(id);
            ids << id;
            target << row;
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
    co_await _pages->reloadTask();
}

QCoro::Task<void> ConversationSidebarViewModel::loadMoreConversations() { return _pages->loadNextPageTask(); }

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
    _lastLoad = AppClock::now();
    _pages->requery();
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
    // The row goes at once; a throttled reload would leave it clickable for up to 10 s. The list
    // is read again at once too: an answer already under way may still hold the deleted row, and
    // the newer load drops it.
    _pages->rows()->remove(id);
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
