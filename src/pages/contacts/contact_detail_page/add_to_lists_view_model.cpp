/*
 * Supplies the sheet's lists page by page and keeps the ticks apart from the rows. The controller
 * asks fetchPage() for rows, toggle() changes _selected, and chosen() combines the two, leaving
 * out _memberships, which stays as it was given.
 */
#include "pages/contacts/contact_detail_page/add_to_lists_view_model.h"

#include "core/permission_utils.h"
#include "services/contact_list_service.h"

#include <QVariantMap>

AddToListsViewModel::AddToListsViewModel(const QSet<QString>& memberships, QObject* parent)
    : PageSource(parent), _list(new PaginatedListController(this)), _memberships(memberships),
      _selected(memberships.begin(), memberships.end())
{
    _list->setPageSize(pageSize);
    _list->setScrollThreshold(0.8);
    _list->setSource(this);
}

QString AddToListsViewModel::addLabel() const
{
    // Counts ticks outside the memberships: in a and b with a, b and c ticked gives "Add (1)", and
    // unticking a leaves it at 1.
    int fresh = 0;
    for (const auto& id : _selected)
        if (!_memberships.contains(id))
            ++fresh;
    return QStringLiteral("Add ") + (fresh > 0 ? QLatin1Char('(') + QString::number(fresh) + QLatin1Char(')') : QString());
}

QCoro::Task<ListPage> AddToListsViewModel::fetchPage(int page, int limit)
{
    // The sheet may be gone by the time the page comes: only what is copied here is read after.
    const QSet<QString> memberships = _memberships;
    ContactListService service;
    const auto answer = co_await service.getMyContactLists(PaginationParams(page, limit));
    // Paging follows the service's answer, not the rows kept, since the owner filter below can
    // leave a page with fewer rows than limit.
    ListPage out = ListPage::headOf(page, limit, answer.pagination);
    for (const auto& l : answer.items)
        // Only the account's own lists take members.
        if (PermissionUtils::isOwnRecord(l.ownerId))
            out.items << QVariantMap{{QStringLiteral("id"), l.id},
                                     {QStringLiteral("name"), l.name},
                                     {QStringLiteral("count"), l.memberCountText()},
                                     {QStringLiteral("already"), memberships.contains(l.id)}};
    co_return out;
}

void AddToListsViewModel::toggle(const QString& listId)
{
    // removeOne() returns false when the id was not ticked, and only then is it added.
    if (!_selected.removeOne(listId))
        _selected << listId;
    emit changed();
}

QStringList AddToListsViewModel::chosen() const
{
    QStringList out;
    // Walks the loaded rows because _selected is in no display order, its start coming from a set.
    for (const auto& row : _list->rows()->rows()) {
        const QString id = row.toMap().value(QStringLiteral("id")).toString();
        if (_selected.contains(id) && !_memberships.contains(id))
            out << id;
    }
    return out;
}
