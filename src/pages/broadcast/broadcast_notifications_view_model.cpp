/*
 * Backs the request list with a paging controller: each page it asks for goes through a fetcher
 * that calls the service and makes rows of the answer. The controller's state and item signals are
 * both passed on as listChanged, so hasMore is read again after either.
 */
#include "pages/broadcast/broadcast_notifications_view_model.h"

#include "pages/broadcast/broadcast_format.h"
#include "services/broadcast_service.h"
#include "services/entity_changes.h"
#include "utils/app_clock.h"
#include "utils/url_path.h"

namespace {

// The clock comes by value, so the coroutine holds its own copy across the wait. It is read after
// the answer arrives, and the ages count from then.
QCoro::Task<ListPage> fetchRequestCards(int page, int limit, std::function<QDateTime()> clock)
{
    auto task = BroadcastService::getPendingActions(page);
    const BroadcastService::Page result = co_await std::move(task);
    co_return BroadcastFormat::cardPage(result.items, result.totalPages, page, limit, clock(), BroadcastFormat::requestCard);
}

}  // namespace

BroadcastNotificationsViewModel::BroadcastNotificationsViewModel(QObject* parent)
    : AsyncViewModel(parent), _clock([] { return AppClock::now(); }), _pages(new PaginatedListController(this))
{
    _pages->setPageSize(BroadcastService::pageSize);
    _pages->setIdKey(QStringLiteral("key"));
    _pages->setFetcher([this](int page, int limit) { return fetchRequestCards(page, limit, _clock); });
    followList(_pages, loadFailedText);
    followChanges(EntityKind::pendingAction, _pages->rows());
    connect(_pages, &PaginatedListController::stateChanged, this, &BroadcastNotificationsViewModel::listChanged);
    connect(_pages, &PaginatedListController::itemsChanged, this, &BroadcastNotificationsViewModel::listChanged);
}

QCoro::Task<void> BroadcastNotificationsViewModel::reloadAfterAction()
{
    _pages->reload();
    co_return;
}

bool BroadcastNotificationsViewModel::hasMore() const
{
    // False in every state but loaded, even when the end has not been reached.
    return _pages->state() == PaginatedListController::State::loaded && !_pages->hasReachedEnd();
}

void BroadcastNotificationsViewModel::open(const QString& id)
{
    if (!id.isEmpty())
        emit pushRoute(QStringLiteral("/pending-action/") + UrlPath::encodeSegment(id));
}
