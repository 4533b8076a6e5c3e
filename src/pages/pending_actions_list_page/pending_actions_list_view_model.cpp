#include "pages/pending_actions_list_page/pending_actions_list_view_model.h"

#include "services/dio_client.h"

#include <QPointer>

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

}  // namespace

PendingActionsListViewModel::PendingActionsListViewModel(QObject* parent) : QObject(parent)
{
    _list = [](PendingActionApi::ListQuery q) { return PendingActionApi::list(std::move(q)); };
    _clock = [] { return QDateTime::currentDateTime(); };
}

QString PendingActionsListViewModel::filter() const { return filterKey(_filter); }

QVariantList PendingActionsListViewModel::filters() const
{
    QVariantList out;
    for (const auto f : allFilters())
        out << QVariantMap{{QStringLiteral("key"), filterKey(f)},
                           {QStringLiteral("label"), filterLabel(f)},
                           {QStringLiteral("active"), f == _filter}};
    return out;
}

QString PendingActionsListViewModel::state() const
{
    if (_loading)
        return QStringLiteral("loading");
    if (!_error.isEmpty())
        return QStringLiteral("error");
    if (_items.isEmpty())
        return QStringLiteral("empty");
    return QStringLiteral("list");
}

QVariantList PendingActionsListViewModel::cards() const
{
    QVariantList out;
    const QDateTime now = _clock();
    for (const auto& record : _items) {
        const auto row = project(record);
        const QString status = statusOf(record).toUpper();
        const QString shown = status.isEmpty() ? QStringLiteral("PENDING") : status;
        const QString id = Json::string(record, "id");
        out << QVariantMap{{QStringLiteral("id"), id},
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
    return out;
}

void PendingActionsListViewModel::start(const QString& routeFilter)
{
    _filter = parseFilter(routeFilter);
    load(false);
}

void PendingActionsListViewModel::setFilter(const QString& key)
{
    const auto next = parseFilter(key);
    if (next == _filter)
        return;
    _filter = next;
    _items.clear();
    _page = 1;
    emit changed();
    load(true);
}

void PendingActionsListViewModel::refresh() { load(true); }

void PendingActionsListViewModel::loadMore()
{
    if (_loadingMore || _loading || _page >= _totalPages)
        return;
    _loadingMore = true;
    ++_page;
    emit changed();
    load(false);
}

void PendingActionsListViewModel::open(const QString& id)
{
    if (!id.isEmpty())
        emit pushRoute(QStringLiteral("/pending-action/") + DioClient::encodePathSegment(id));
}

void PendingActionsListViewModel::openStrategy(const QString& strategyId)
{
    if (!strategyId.isEmpty())
        emit pushRoute(QStringLiteral("/strategies/") + DioClient::encodePathSegment(strategyId));
}

QCoro::Task<void> PendingActionsListViewModel::load(bool refresh)
{
    const QPointer<PendingActionsListViewModel> alive(this);
    if (refresh) {
        _page = 1;
        _loading = true;
        _loadingMore = false;
        _error.clear();
        emit changed();
    }
    const int generation = ++_generation;
    PendingActionApi::ListQuery query;
    query.page = _page;
    query.limit = pageSize;
    query.actionType = filterActionType(_filter);
    const int page = _page;
    std::optional<PendingActionApi::ListPage> result;
    try {
        auto task = _list(query);
        result = co_await std::move(task);
    } catch (const std::exception&) {
    }
    if (!alive || generation != _generation)
        co_return;
    if (result) {
        if (page == 1)
            _items = result->items;
        else
            _items += result->items;
        _totalPages = result->totalPages;
        _error.clear();
    } else {
        _error = loadFailedText;
    }
    _loading = false;
    _loadingMore = false;
    emit changed();
}
