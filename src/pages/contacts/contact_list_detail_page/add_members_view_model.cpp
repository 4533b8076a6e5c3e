/*
 * Feeds a paged, searchable contact picker and keeps the ids ticked in it. The list controller
 * takes its pages from fetchPage, which reads the query in force at that moment. A settled search
 * announces the change and requeries the list, while toggle touches only the selection, so ticks
 * outlive the rows they were made on.
 */
#include "pages/contacts/contact_list_detail_page/add_members_view_model.h"

#include "services/contact_service.h"

#include <QVariantMap>

AddMembersViewModel::AddMembersViewModel(QObject* parent) : PageSource(parent), _list(new PaginatedListController(this))
{
    _list->setPageSize(pageSize);
    _list->setScrollThreshold(0.8);
    _list->setSource(this);
}

QString AddMembersViewModel::addLabel() const
{
    return _selected.isEmpty() ? QStringLiteral("Add")
                               : QStringLiteral("Add (") + QString::number(_selected.size()) + QLatin1Char(')');
}

QString AddMembersViewModel::emptyText() const
{
    return _search.query().isEmpty() ? QStringLiteral("No contacts") : QStringLiteral("No matching people");
}

QCoro::Task<ListPage> AddMembersViewModel::fetchPage(int page, int limit)
{
    // An empty query is sent as no search at all, not as a search for empty text.
    const std::optional<QString> search = _search.query().isEmpty() ? std::nullopt : std::optional<QString>(_search.query());
    const auto answer = co_await ContactService::getCombinedContacts(PaginationParams(page, limit), search);
    ListPage out = ListPage::headOf(page, limit, answer.pagination);
    for (const auto& c : answer.items) {
        const QString line = c.displayTitle().isEmpty() ? c.contactInfo() : c.displayTitle();
        out.items << QVariantMap{{QStringLiteral("id"), c.id}, {QStringLiteral("name"), c.name}, {QStringLiteral("line"), line}};
    }
    co_return out;
}

void AddMembersViewModel::start() { _list->reload(); }

void AddMembersViewModel::searchEdited(const QString& text) { _search.edited(text); }

void AddMembersViewModel::searchCleared() { _search.cleared(); }

void AddMembersViewModel::toggle(const QString& contactId)
{
    // removeOne tells whether the id was there, so one call both tests and unticks; a new id goes
    // last.
    if (!_selected.removeOne(contactId))
        _selected << contactId;
    emit changed();
}
