#include "pages/pending_actions_list_page/pending_actions_list_view_model.h"

#include "services/entity_changes.h"
#include "utils/app_clock.h"
#include "utils/url_path.h"

using namespace PendingActionFormat;

namespace {

// The badge of a card: the record's own status, and the tone it is drawn in.
QString statusTone(const QString& status)
{
    if (status == QLatin1String("APPROVED"))
        return QStringLiteral("success");
    if (status == QLatin1String("REJECTED"))
        return QStringLiteral("warning");
    if (status == QLatin1String("EXPIRED") || status == QLatin1String("SUPERSEDED"))
        return QStringLiteral("neutral");
    return QStringLiteral("info");
}

// The card of one record.
QVariantMap cardOf(const ordered_json& record, const QDateTime& now)
{
    const auto row = project(record);
    const QString status = statusOf(record).toUpper();
    const QString shown = status.isEmpty() ? QStringLiteral("PENDING") : status;
    const QString id = Json::string(record, "id");
    return QVariantMap{{QStringLiteral("id"), id},
                       {QStringLiteral("tappable"), !id.isEmpty()},
                       {QStringLiteral("icon"), row.icon},
                       {QStringLiteral("label"), row.label},
                       {QStringLiteral("subtitle"), row.subtitle},
                       {QStringLiteral("platform"), Json::string(record, "platform").toUpper()},
                       {QStringLiteral("status"), shown},
                       {QStringLiteral("statusTone"), statusTone(shown)},
                       {QStringLiteral("strategyId"), Json::string(record, "strategyId")},
                       {QStringLiteral("date"), inboxDate(Json::string(record, "createdAt"), now)}};
}

// The cards of one page of the inbox. It runs apart from the view model: everything it needs is
// given by value.
QCoro::Task<ListPage> fetchCards(PendingActionsListViewModel::List list, std::function<QDateTime()> clock,
                                 PendingActionApi::ListQuery query)
{
    auto task = list(query);
    const PendingActionApi::ListPage result = co_await std::move(task);
    ListPage page;
    page.page = query.page;
    page.limit = query.limit;
    page.hasNext = query.page < result.totalPages;
    const QDateTime now = clock();
    for (const auto& record : result.items)
        page.items << cardOf(record, now);
    page.total = int(page.items.size());
    co_return page;
}

}  // namespace

PendingActionsListViewModel::PendingActionsListViewModel(QObject* parent)
    : AsyncViewModel(parent), _pages(new PaginatedListController(this))
{
    _list = [](PendingActionApi::ListQuery q) { return PendingActionApi::list(std::move(q)); };
    _clock = [] { return AppClock::now(); };
    _pages->setPageSize(pageSize);
    // The query is read when a page is asked for; the fetch itself holds only copies.
    _pages->setFetcher([this](int page, int limit) {
        PendingActionApi::ListQuery query;
        query.page = page;
        query.limit = limit;
        query.actionType = filterActionType(_filter);
        return fetchCards(_list, _clock, std::move(query));
    });
    // Until the route's first load, the page shows as loading.
    followList(_pages, loadFailedText);
    // An action decided on its own page (or anywhere else) shows its new status here at once:
    // back on the list, an approved reply no longer reads as waiting.
    followChanges(EntityKind::pendingAction, _pages->rows());
    connect(_pages, &PaginatedListController::stateChanged, this, &PendingActionsListViewModel::changed);
    connect(_pages, &PaginatedListController::itemsChanged, this, &PendingActionsListViewModel::changed);
}

QString PendingActionsListViewModel::filter() const { return filterKey(_filter); }

QVariantList PendingActionsListViewModel::filterChips()
{
    QVariantList out;
    for (const auto f : allFilters())
        out << QVariantMap{{QStringLiteral("key"), filterKey(f)}, {QStringLiteral("label"), filterLabel(f)}};
    return out;
}

QString PendingActionsListViewModel::state() const
{
    if (loading())
        return QStringLiteral("loading");
    if (!errorMessage().isEmpty())
        return QStringLiteral("error");
    if (empty())
        return QStringLiteral("empty");
    return QStringLiteral("list");
}

bool PendingActionsListViewModel::hasMore() const
{
    return _pages->state() == PaginatedListController::State::loaded && !_pages->hasReachedEnd();
}

void PendingActionsListViewModel::start(const QString& routeFilter)
{
    // Another filter's cards are not this one's: they go at once. The same filter again keeps
    // them while they are read anew.
    const auto next = parseFilter(routeFilter);
    const bool anotherFilter = next != _filter;
    _filter = next;
    emit changed();
    if (anotherFilter)
        _pages->requery();
    else
        _pages->reload();
}

void PendingActionsListViewModel::setFilter(const QString& key)
{
    const auto next = parseFilter(key);
    if (next == _filter)
        return;
    _filter = next;
    emit changed();
    _pages->requery();
}

void PendingActionsListViewModel::refresh() { _pages->refresh(); }

QCoro::Task<std::optional<QVariant>> PendingActionsListViewModel::fetchRow(RecordListModel* list, QString id)
{
    if (list != _pages->rows())
        co_return std::nullopt;
    const QDateTime now = _clock();
    auto reading = PendingActionApi::load(id);
    const ordered_json record = co_await std::move(reading);
    co_return QVariant(cardOf(record, now));
}

QCoro::Task<void> PendingActionsListViewModel::reloadAfterAction()
{
    _pages->reload();
    co_return;
}

void PendingActionsListViewModel::loadMore() { _pages->loadNextPage(); }

void PendingActionsListViewModel::open(const QString& id)
{
    if (!id.isEmpty())
        emit pushRoute(QStringLiteral("/pending-action/") + UrlPath::encodeSegment(id));
}

void PendingActionsListViewModel::openStrategy(const QString& strategyId)
{
    if (!strategyId.isEmpty())
        emit pushRoute(QStringLiteral("/strategies/") + UrlPath::encodeSegment(strategyId));
}
