/*
 * Feeds a PaginatedListController with pages of broadcast cards and keeps the status filter that
 * narrows them. The fetcher reads _filter and _clock when a page is asked for and passes copies to
 * fetchSagaCards, which queries the service and turns the answer into cards. Changes of the
 * controller's state or items come out as listChanged.
 */
#include "pages/broadcast/broadcast_activity_view_model.h"

#include "pages/broadcast/broadcast_format.h"
#include "services/broadcast_service.h"
#include "utils/app_clock.h"
#include "utils/url_path.h"

namespace {

const QStringList kBroadcastFilters = {QStringLiteral("ALL"), QStringLiteral("IN_PROGRESS"), QStringLiteral("COMPLETED"),
                                       QStringLiteral("FAILED")};

// One page of cards; it runs apart from the view model and holds only copies.
QCoro::Task<ListPage> fetchSagaCards(int page, int limit, QString status, std::function<QDateTime()> clock)
{
    // limit is not sent to the service; the two agree because the constructor gives the controller
    // the service's own page size.
    auto task = BroadcastService::getActivity(page, status);
    const BroadcastService::Page result = co_await std::move(task);
    co_return BroadcastFormat::cardPage(result.items, result.totalPages, page, limit, clock(), BroadcastFormat::sagaCard);
}

}  // namespace

BroadcastActivityViewModel::BroadcastActivityViewModel(QObject* parent)
    : AsyncViewModel(parent), _clock([] { return AppClock::now(); }), _pages(new PaginatedListController(this))
{
    _pages->setPageSize(BroadcastService::pageSize);
    // sagaCard fills "key" for every card, even one without a saga id.
    _pages->setIdKey(QStringLiteral("key"));
    _pages->setFetcher([this](int page, int limit) { return fetchSagaCards(page, limit, _filter, _clock); });
    followList(_pages, loadFailedText);
    connect(_pages, &PaginatedListController::stateChanged, this, &BroadcastActivityViewModel::listChanged);
    connect(_pages, &PaginatedListController::itemsChanged, this, &BroadcastActivityViewModel::listChanged);
}

QVariantList BroadcastActivityViewModel::filters() const
{
    QVariantList out;
    for (const auto& value : kBroadcastFilters)
        out << QVariantMap{{QStringLiteral("value"), value},
                           {QStringLiteral("label"), BroadcastFormat::statusLabel(value)},
                           {QStringLiteral("active"), value == _filter}};
    return out;
}

bool BroadcastActivityViewModel::hasMore() const
{
    // False in any state but loaded, even when more pages exist.
    return _pages->state() == PaginatedListController::State::loaded && !_pages->hasReachedEnd();
}

void BroadcastActivityViewModel::setFilter(const QString& value)
{
    if (value == _filter || !kBroadcastFilters.contains(value))
        return;
    // Must be stored before requery(), since the fetcher reads it for the new request.
    _filter = value;
    emit filterChanged();
    _pages->requery();
}

void BroadcastActivityViewModel::open(const QString& sagaId)
{
    if (!sagaId.isEmpty())
        emit pushRoute(QStringLiteral("/broadcast/saga/") + UrlPath::encodeSegment(sagaId));
}
