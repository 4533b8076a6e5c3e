#include "pages/contacts/contacts_page/contacts_tab_view_model.h"

#include "services/contact_list_service.h"
#include "services/contact_service.h"
#include "utils/debug_print.h"

#include <QVariantMap>

namespace {

QVariantMap personRow(const Contact& c)
{
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("name"), c.name},
            {QStringLiteral("initial"), c.name.isEmpty() ? QStringLiteral("?") : c.name.left(1).toUpper()},
            {QStringLiteral("displayTitle"), c.displayTitle()},
            {QStringLiteral("email"), c.email.value_or(QString())},
            {QStringLiteral("phone"), c.phone.value_or(QString())},
            {QStringLiteral("isPublic"), c.type == ContactType::PUBLIC}};
}

QVariantMap listRow(const ContactList& l)
{
    return {{QStringLiteral("id"), l.id},
            {QStringLiteral("name"), l.name},
            {QStringLiteral("description"), l.description.value_or(QString())},
            {QStringLiteral("memberCountText"), l.memberCountText()},
            {QStringLiteral("isPublic"), l.type == ContactListType::PUBLIC}};
}

}  // namespace

ContactsTabViewModel::ContactsTabViewModel(Kind kind, QObject* parent)
    : AsyncViewModel(parent), _kind(kind), _reader(kind == Kind::people ? peopleReader() : listsReader())
{
    setLoading(true);
}

ContactsTabViewModel::Reader ContactsTabViewModel::peopleReader()
{
    return [](int page, QString filter, std::optional<QString> search) -> QCoro::Task<ContactsTabPage> {
        const PaginationParams params(page, pageSize);
        PaginatedResponse<Contact> answer;
        if (filter == QLatin1String("PUBLIC"))
            answer = co_await ContactService::getPublicContacts(params, search);
        else if (filter == QLatin1String("PRIVATE"))
            answer = co_await ContactService::getMyContacts(params, search);
        else
            answer = co_await ContactService::getCombinedContacts(params, search);
        ContactsTabPage out;
        for (const auto& c : answer.items)
            out.rows.append(personRow(c));
        out.totalPages = answer.pagination.totalPages;
        co_return out;
    };
}

ContactsTabViewModel::Reader ContactsTabViewModel::listsReader()
{
    return [](int page, QString filter, std::optional<QString> search) -> QCoro::Task<ContactsTabPage> {
        ContactListService service;
        const PaginationParams params(page, pageSize);
        PaginatedResponse<ContactList> answer;
        if (filter == QLatin1String("PUBLIC"))
            answer = co_await service.getPublicContactLists(params, search);
        else if (filter == QLatin1String("PRIVATE"))
            answer = co_await service.getMyContactLists(params, search);
        else
            answer = co_await service.getCombinedContactLists(params, search);
        ContactsTabPage out;
        for (const auto& l : answer.items)
            out.rows.append(listRow(l));
        out.totalPages = answer.pagination.totalPages;
        co_return out;
    };
}

QString ContactsTabViewModel::emptyTitle() const
{
    if (_kind == Kind::people)
        return _query.isEmpty() ? QStringLiteral("No contacts yet") : QStringLiteral("No contacts found");
    return _query.isEmpty() ? QStringLiteral("No contact lists yet") : QStringLiteral("No lists found");
}

QString ContactsTabViewModel::emptyText() const
{
    if (!_query.isEmpty())
        return QStringLiteral("Try adjusting your search terms");
    return _kind == Kind::people ? QStringLiteral("Create your first contact to get started")
                                 : QStringLiteral("Create your first contact list to get started");
}

namespace {

// One read of a tab that writes its failure to the debug log with the failure's own text, every
// failure once, also one whose answer comes too late to be shown, then passes it on.
QCoro::Task<ContactsTabPage> readLogged(ContactsTabViewModel::Reader reader, int page, QString filter,
                                        std::optional<QString> search, QString failurePrefix)
{
    try {
        auto task = reader(page, std::move(filter), std::move(search));
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        debugPrint(failurePrefix + QString::fromUtf8(e.what()));
        throw;
    } catch (...) {
        debugPrint(failurePrefix + QStringLiteral("unknown error"));
        throw;
    }
}

}  // namespace

QCoro::Task<void> ContactsTabViewModel::loadPage(int page)
{
    _asked = page;
    const Reader reader = _reader;
    const QString filter = _filter;
    const QString query = _query;
    const std::optional<QString> search = query.isEmpty() ? std::nullopt : std::optional<QString>(query);
    const bool people = _kind == Kind::people;
    const QString prefix = people ? QStringLiteral("Error loading contacts: ") : QStringLiteral("Error loading contact lists: ");
    auto fetch = [reader, page, filter, search, prefix]() { return readLogged(reader, page, filter, search, prefix); };
    auto apply = [this, page, filter, query](ContactsTabPage result) {
        _rows = std::move(result.rows);
        _page = page;
        _totalPages = result.totalPages;
        _shownFilter = filter;
        _shownQuery = query;
        setEmpty(_rows.isEmpty());
        emit changed();
    };
    const LoadFailure failure = LoadFailure::orRefusal(people ? QStringLiteral("Failed to load contacts")
                                                              : QStringLiteral("Failed to load contact lists"));
    // Another filter or search: the rows shown answered the former one, and go as it is read.
    if (filter != _shownFilter || query != _shownQuery) {
        auto task = requery(
            fetch, apply,
            [this] {
                _rows.clear();
                _page = 1;
                _totalPages = 1;
                emit changed();
            },
            failure);
        co_await std::move(task);
        co_return;
    }
    auto task = load(fetch, apply, failure);
    co_await std::move(task);
}

void ContactsTabViewModel::showPage(int page) { loadPage(page); }

void ContactsTabViewModel::setFilter(const QString& filter)
{
    _filter = filter;
    emit changed();
}
