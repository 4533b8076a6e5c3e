/*
 * Turns pages of digests into list rows and collects those rows into date groups. The list
 * controller asks the fetcher for a page, fetchDigestPage maps the answer to rows that already
 * carry their group key and label, and a change of the controller's items runs regroup, which
 * rebuilds the groups from the rows held. The grouping reads only those two row fields, so rowOf
 * has to set them.
 */
#include "pages/digests/digests_list_view_model.h"

#include "repositories/digest_repository.h"
#include "services/digest_service.h"
#include "utils/app_clock.h"

#include <QUrl>

namespace {

QCoro::Task<ListPage> fetchDigestPage(DigestsListViewModel::Fetch fetch, QDate today, int page)
{
    // The function and the date are taken by value, so the coroutine holds its own copies while it
    // waits.
    auto call = fetch(page);
    const DigestListResponse answer = co_await std::move(call);
    ListPage out;
    out.page = page;
    out.limit = 20;
    out.hasNext = answer.pagination.hasMore();
    for (const auto& digest : answer.digests) {
        QVariantMap row = DigestsListViewModel::rowOf(digest, today);
        // The second part is the row's index before it is added: the first two rows of page 2 get
        // "2-0" and "2-1".
        row.insert(QStringLiteral("rowKey"), QString::number(page) + QLatin1Char('-') + QString::number(out.items.size()));
        out.items << row;
    }
    // Counts this page's rows alone; hasNext is what tells that more follow.
    out.total = int(out.items.size());
    co_return out;
}

}  // namespace

DigestsListViewModel::DigestsListViewModel(QObject* parent) : AsyncViewModel(parent), _pages(new PaginatedListController(this))
{
    _fetch = [](int page) -> QCoro::Task<DigestListResponse> {
        DigestRepository repository;
        repository.options.setQuiet();
        auto call = repository.readDigests(page);
        co_return co_await std::move(call);
    };
    _today = [] { return AppClock::today(); };
    _pages->setPageSize(20);
    // Rows are keyed by their place: the history may hold one digest on two pages.
    _pages->setIdKey(QStringLiteral("rowKey"));
    // Both functions are looked up at each load, so one replaced after construction is used from
    // the next load on.
    _pages->setFetcher([this](int page, int) { return fetchDigestPage(_fetch, _today(), page); });
    followList(_pages, loadFailedText);
    connect(_pages, &PaginatedListController::itemsChanged, this, &DigestsListViewModel::regroup);
}

QString DigestsListViewModel::groupLabel(const Digest& digest, const QDate& today)
{
    QString label = digest.formattedDate(today);
    // On January 1 a digest of December 31 stays "Yesterday", without its year.
    if (label != QLatin1String("Today") && label != QLatin1String("Yesterday") && digest.createdAt.date().year() != today.year())
        label += QStringLiteral(", ") + QString::number(digest.createdAt.date().year());
    return label;
}

QVariantMap DigestsListViewModel::rowOf(const Digest& digest, const QDate& today)
{
    // The group key holds the full date, so March 7 of two different years makes two groups.
    return {{QStringLiteral("id"), digest.id},
            {QStringLiteral("name"), DigestService::nameOfType(digest.digestType)},
            {QStringLiteral("time"), digest.timeOfDay()},
            {QStringLiteral("preview"), digest.contentPreview()},
            {QStringLiteral("hasAudio"), digest.hasAudio()},
            {QStringLiteral("groupKey"), digest.createdAt.date().toString(Qt::ISODate)},
            {QStringLiteral("groupLabel"), groupLabel(digest, today)}};
}

void DigestsListViewModel::regroup()
{
    QVariantList groups;
    QHash<QString, int> at;
    const auto& rows = _pages->rows()->rows();
    for (int i = 0; i < rows.size(); ++i) {
        QVariantMap row = rows.at(i).toMap();
        const QString key = row.value(QStringLiteral("groupKey")).toString();
        auto it = at.find(key);
        if (it == at.end()) {
            it = at.insert(key, int(groups.size()));
            groups << QVariantMap{{QStringLiteral("key"), key},
                                  {QStringLiteral("label"), row.value(QStringLiteral("groupLabel"))},
                                  {QStringLiteral("digests"), QVariantList()}};
        }
        // A QVariant hands out copies, so the group and its list are taken out, extended and
        // written back; without the write back the added row would be lost.
        QVariantMap group = groups.at(*it).toMap();
        QVariantList digests = group.value(QStringLiteral("digests")).toList();
        digests << row;
        group.insert(QStringLiteral("digests"), digests);
        groups[*it] = group;
    }
    _groups = groups;
    emit groupsChanged();
}

void DigestsListViewModel::onScroll(double position, double maxExtent)
{
    // With a maxExtent of 1000, position 801 asks for a page and 800 does not.
    if (maxExtent - position < nextPageDistance)
        _pages->loadNextPage();
}

QString DigestsListViewModel::routeOf(const QString& digestId) const
{
    // An id such as "a/b" becomes "a%2Fb" and stays one segment of the route.
    return QStringLiteral("/digest/") + QString::fromLatin1(QUrl::toPercentEncoding(digestId));
}
