/*
 * Runs the page of one contact list: its header, one page of members, the selection and the
 * actions on them. A full load goes through the page's own loader and fills header and rows
 * together; paging and searching go through _memberState, so the table loads and fails apart from
 * the page. Actions first note in _pageAfterAction which members' page to show, then run, and
 * reloadAfterAction reads that page back from the service. Public methods that change the list
 * check canChange before starting their coroutine. Each change of state ends in the one changed
 * signal that the properties share.
 */
#include "pages/contacts/contact_list_detail_page/contact_list_detail_view_model.h"

#include "services/contact_list_service.h"
#include "utils/url_path.h"
#include "services/entity_changes.h"
#include "theme/dialog_service.h"
#include "utils/debug_print.h"
#include "services/error_translator.h"
#include "core/permission_utils.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// A member's id for opening, selecting all and telling repeats apart: its contact's, else its own.
QString memberContactId(const ContactListMember& m) { return m.contact ? m.contact->id : m.contactId; }

// The outcome of one read as a value: a failure arrives as ok false with a readable error, so
// _loadMembers can choose between a toast and an error in place of the table.
struct MemberPage {
    bool ok = false;
    QList<ContactListMember> members;
    int totalPages = 0;
    QString error;
};

// The arguments are taken by value because the coroutine keeps using them after it suspends, when
// a caller's references could be gone.
QCoro::Task<MemberPage> readMembers(QString listId, int page, QString query)
{
    MemberPage out;
    try {
        ContactListService service;
        // The search is made before the call and the call's task awaited on its own: GCC 12
        // destroys a conditional's result twice when it stands in the awaited expression, and
        // each read of a searched page then took one reference too many from the search text,
        // freeing it while the page still held it.
        const std::optional<QString> search = query.isEmpty() ? std::nullopt : std::optional<QString>(query);
        auto task = service.getContactListMembers(listId, PaginationParams(page, ContactListDetailViewModel::pageSize), search);
        const auto answer = co_await std::move(task);
        out.ok = true;
        out.members = answer.items;
        out.totalPages = answer.pagination.totalPages;
    } catch (const std::exception& e) {
        out.error = friendlyErrorMessage(e);
    }
    co_return out;
}

}  // namespace

ContactListDetailViewModel::ContactListDetailViewModel(QObject* parent)
    : ContactRecordViewModel(parent), _memberState(new ContactListMembersViewModel(this))
{
    // The page counts as loading from construction on, before start() has given it an id to read.
    setLoading(true);
    connect(this, &AsyncViewModel::busyChanged, this, &ContactListDetailViewModel::changed);
    // noMembersText is built from the table's error message, so a change of that error has to be
    // announced as a change here, or the text shown would be stale.
    connect(_memberState, &AsyncViewModel::errorMessageChanged, this, &ContactListDetailViewModel::changed);
    // Changed elsewhere (a contact page added or removed one of its members): shown again.
    followChanges(
        EntityKind::contactList, [this] { return _id; },
        [this] {
            _pageAfterAction = _page;
            reloadAfterAction();
        });
    // A member's contact edited or deleted on its own page (opened from this one): its row shows
    // the new name, or goes with the membership the service dropped, and the count follows.
    connect(&EntityChanges::instance(), &EntityChanges::changed, this, [this](const QString& kind, const QString& id) {
        // Only the page of members shown is looked through: a contact that sits on another page of
        // the list causes no reload.
        if (kind != EntityKind::contact || busy() || !showsMember(id))
            return;
        _pageAfterAction = _page;
        reloadAfterAction();
    });
}

bool ContactListDetailViewModel::showsMember(const QString& contactId) const
{
    // An empty id would otherwise match a row whose own ids are empty.
    if (contactId.isEmpty())
        return false;
    for (const auto& m : _members) {
        const QVariantMap row = m.toMap();
        if (row.value(QStringLiteral("contactId")).toString() == contactId ||
            row.value(QStringLiteral("openId")).toString() == contactId)
            return true;
    }
    return false;
}

QCoro::Task<void> ContactListDetailViewModel::reloadAfterAction()
{
    // deleteThenClose sets this flag; without the check, a reload after the deletion would ask the
    // service for a list that is gone.
    if (_deleted)
        co_return;
    // What the service now holds: the list's own fields, and the page of members the change leaves.
    _loadListMetadata();
    // Neither read is awaited. QCoro tasks start at once and run on when dropped, so header and
    // members load side by side, may arrive in either order, and this task ends before them.
    _loadMembers(_pageAfterAction);
}

QVariantMap ContactListDetailViewModel::list() const
{
    // Until the first load is in, the page gets an empty map, so its keys are missing rather than
    // blank.
    if (!_list)
        return {};
    return {{QStringLiteral("id"), _list->id},
            {QStringLiteral("name"), _list->name},
            {QStringLiteral("count"), _list->memberCountText()},
            {QStringLiteral("isPublic"), _list->type == ContactListType::PUBLIC},
            {QStringLiteral("description"), _list->description.value_or(QString())},
            {QStringLiteral("tags"), QVariant(_list->tags)}};
}

QString ContactListDetailViewModel::title() const
{
    return _selecting ? QString::number(_selected.size()) + QStringLiteral(" selected") : QStringLiteral("List");
}

QString ContactListDetailViewModel::noMembersText() const
{
    // The error comes first: after a failed search the table is empty too, and "No matching
    // members" would pass the failure off as a result.
    if (!_memberState->errorMessage().isEmpty())
        return _memberState->errorMessage();
    return _search.query().isEmpty() ? QStringLiteral("No members yet") : QStringLiteral("No matching members");
}

QString ContactListDetailViewModel::searchText() const { return _search.typed(); }

int ContactListDetailViewModel::pageAfterRemoval(int page, int shown, int removed)
{
    // With 4 rows on page 3, removing 4 empties it and gives page 2, while removing 3 stays on
    // page 3. Page 1 has nothing before it and stays 1 even when emptied.
    return (removed >= shown && page > 1) ? page - 1 : page;
}

ordered_json ContactListDetailViewModel::serialize(const ContactList& l)
{
    ordered_json out = snapshotHead(l.id, l.name, ContactListTypeExtension::name(l.type));
    out["memberCount"] = l.memberCount;
    // A description of nothing but whitespace is left out; any other goes in as it stands,
    // untrimmed.
    if (l.description && !l.description->trimmed().isEmpty())
        out["description"] = Json::sstr(*l.description);
    addTags(out, l.tags);
    return out;
}

std::optional<ordered_json> ContactListDetailViewModel::snapshot() const
{
    if (!_list)
        return std::nullopt;
    return serialize(*_list);
}

// Turns members into the rows the table shows. Each row carries two ids: contactId, which
// selecting all collects for a removal, and openId, by which repeats are told apart. As repeats
// are dropped, 25 members read with one repeat make 24 rows, and 24 is the count pageAfterRemoval
// then works with. A member without its contact shows its contactId as the name.
void ContactListDetailViewModel::_setMembers(const QList<ContactListMember>& members)
{
    _members.clear();
    QSet<QString> seen;
    for (const auto& m : members) {
        const QString key = memberContactId(m);
        if (seen.contains(key))
            continue;  // the same contact twice on one page shows once
        seen.insert(key);
        const bool has = m.contact.has_value();
        _members << QVariantMap{{QStringLiteral("contactId"), m.contactId},
                                {QStringLiteral("openId"), key},
                                {QStringLiteral("name"), has ? m.contact->name : m.contactId},
                                {QStringLiteral("displayTitle"), has ? m.contact->displayTitle() : QString()},
                                {QStringLiteral("email"), has ? m.contact->email.value_or(QString()) : QString()},
                                {QStringLiteral("phone"), has ? m.contact->phone.value_or(QString()) : QString()}};
    }
}

QCoro::Task<void> ContactListDetailViewModel::loadRecord()
{
    // Id and query are copied before the first wait, so both requests of this load speak of the
    // same list and search even if the members change meanwhile.
    const QString id = _id;
    const QString query = _search.query();
    struct Full {
        ContactList list;
        PaginatedResponse<ContactListMember> members;
    };
    // The table has a loader of its own, so starting a page load does not supersede a member read
    // still under way; its late answer would replace the rows of page 1.
    _memberState->dropPendingLoads();
    auto task = load(
        [id, query]() -> QCoro::Task<Full> {
            ContactListService service;
            Full full;
            auto listTask = service.getContactList(id);
            // List and members are read one after the other and handed over as one value: if
            // either read throws, neither is applied, and header and rows never come from
            // different loads.
            full.list = co_await std::move(listTask);
            // Made apart from the co_await, as in readMembers: a conditional inside its operand
            // is destroyed twice.
            const std::optional<QString> search = query.isEmpty() ? std::nullopt : std::optional<QString>(query);
            auto membersTask = service.getContactListMembers(id, PaginationParams(1, pageSize), search);
            full.members = co_await std::move(membersTask);
            co_return full;
        },
        [this](Full full) {
            _list = std::move(full.list);
            _setMembers(full.members.items);
            _page = 1;
            _totalPages = full.members.pagination.totalPages;
            emit changed();
        },
        QStringLiteral("Failed to load list"));
    co_await std::move(task);
}

void ContactListDetailViewModel::showPage(int page) { _loadMembers(page); }

QCoro::Task<void> ContactListDetailViewModel::_loadMembers(int page, bool anotherSearch)
{
    // A search still waiting for its delay would otherwise fire later and put page 1 over the page
    // asked for here. The query read below is thus the one already applied, not text still being
    // typed.
    _search.cancel();
    const QString id = _id;
    const QString query = _search.query();
    auto fetch = [id, page, query]() { return readMembers(id, page, query); };
    auto apply = [this, page](MemberPage result) {
        // Returning before anything is set keeps the former rows, page number and page count
        // together, so the pager still matches the table after a failed page change.
        if (!result.ok) {
            notifyUser(QStringLiteral("Failed to load members"), result.error, ToastVariant::error);
            return;
        }
        _setMembers(result.members);
        _page = page;
        _totalPages = result.totalPages;
        emit changed();
    };
    if (anotherSearch) {
        // The members shown matched the former search: they go, and a failure shows in their
        // place rather than a toast over a table that reads "No matching members".
        auto fetchOrThrow = [fetch]() -> QCoro::Task<MemberPage> {
            auto task = fetch();
            MemberPage result = co_await std::move(task);
            // readMembers reports failures as a value, which requery would take for an answer;
            // throwing makes it a failure again, so the error lands in _memberState and from there
            // in noMembersText.
            if (!result.ok)
                throw std::runtime_error(result.error.toStdString());
            co_return result;
        };
        auto task = _memberState->requery(
            fetchOrThrow, apply,
            [this] {
                // Rows, page and page count are reset together, so no pages of the former search
                // can be asked for while the table is empty.
                _members.clear();
                _page = 1;
                _totalPages = 1;
                emit changed();
            },
            QStringLiteral("Failed to load members"));
        co_await std::move(task);
        co_return;
    }
    auto task = _memberState->load(fetch, apply);
    co_await std::move(task);
}

QCoro::Task<void> ContactListDetailViewModel::_loadListMetadata()
{
    // The view model may be destroyed while the request runs. The token is taken before the wait
    // and checked after it, before any member is touched; the failure path uses no member at all.
    const Alive alive = lifetime();
    const QString id = _id;
    try {
        ContactListService service;
        ContactList l = co_await service.getContactList(id);
        if (!alive)
            co_return;
        _list = std::move(l);
        emit changed();
    } catch (const std::exception& e) {
        // A failure here is only logged: the header keeps its former values, and the member read
        // reports its own errors.
        debugPrint(QStringLiteral("Error reloading list metadata: ") + QString::fromUtf8(e.what()));
    }
}

void ContactListDetailViewModel::searchEdited(const QString& text) { _search.edited(text); }

void ContactListDetailViewModel::searchCleared() { _search.cleared(); }

bool ContactListDetailViewModel::canChange() const
{
    // Both conditions must hold, the permission and the ownership. Before the list is loaded there
    // is no owner id, and the check is given none.
    return PermissionUtils::hasPermission(QStringLiteral("contact_lists_management")) &&
           PermissionUtils::isOwnRecord(_list ? _list->ownerId : std::nullopt);
}

void ContactListDetailViewModel::startSelection(const QString& contactId)
{
    if (!canChange())
        return;  // a selection is only there to be removed
    _selecting = true;
    // An id may stand in the selection only once: toggleSelection removes a single occurrence, so
    // a second one would leave the row selected after it was unticked.
    if (!_selected.contains(contactId))
        _selected << contactId;
    emit changed();
}

void ContactListDetailViewModel::toggleSelection(const QString& contactId)
{
    // Unticking the last id also ends selection mode. With two ids ticked, the first untick gives
    // the title "1 selected" and the second gives "List".
    if (_selected.removeOne(contactId)) {
        if (_selected.isEmpty())
            _selecting = false;
    } else {
        _selected << contactId;
    }
    emit changed();
}

void ContactListDetailViewModel::selectAllOnPage()
{
    // The ids a row's tap toggles and a removal sends: each member's contactId.
    _selected.clear();
    for (const auto& m : _members) {
        const QString id = m.toMap().value(QStringLiteral("contactId")).toString();
        // Rows are told apart by openId, so two of them can still share a contactId; it is taken
        // once.
        if (!_selected.contains(id))
            _selected << id;
    }
    _selecting = true;
    emit changed();
}

void ContactListDetailViewModel::exitSelection()
{
    _selecting = false;
    _selected.clear();
    emit changed();
}

bool ContactListDetailViewModel::interceptBack()
{
    if (!_selecting)
        return false;
    exitSelection();
    return true;
}

void ContactListDetailViewModel::openMember(const QString& contactId)
{
    emit pushRoute(UrlPath::join({QStringLiteral("contacts"), contactId}));
}

void ContactListDetailViewModel::removeMember(const QString& contactId)
{
    // The permission is checked here and not again in the coroutine, so new callers should come
    // through this method.
    if (canChange())
        _removeMember(contactId);
}

QCoro::Task<void> ContactListDetailViewModel::_removeMember(QString contactId)
{
    const QString id = _id;
    // After a success or a failure alike: show what the service now holds.
    _pageAfterAction = pageAfterRemoval(_page, int(_members.size()), 1);
    // The page to show was worked out above from the rows still on screen, since the reload that
    // follows reads it: a lone row removed from page 2 leads to page 1.
    auto task = act(
        [id, contactId]() -> QCoro::Task<void> {
            ContactListService service;
            co_await service.removeContactFromList(id, contactId);
        },
        Outcome{.successTitle = QStringLiteral("Removed"),
                .failTitle = QStringLiteral("Failed to remove"),
                .reloadOnFailure = true,
                .failTextOf = qOverload<const std::exception&>(&friendlyErrorMessage)});
    co_await std::move(task);
}

void ContactListDetailViewModel::removeSelected()
{
    if (canChange())
        _removeSelected();
}

QCoro::Task<void> ContactListDetailViewModel::_removeSelected()
{
    if (_selected.isEmpty() || busy())
        co_return;
    const int count = int(_selected.size());
    const QString id = _id;
    // The ids, like the count, are copied before the dialog opens, so what gets removed is what
    // the question named, even if the selection changes while it is open.
    const QStringList ids = _selected;
    const int target = pageAfterRemoval(_page, int(_members.size()), count);
    // After a failure too: the page stays where it was, as the service now holds it.
    auto task = confirmThenAct(
        {QStringLiteral("Remove Members"), QStringLiteral("Remove"),
         QStringLiteral("Remove ") + QString::number(count) + QStringLiteral(" selected member(s) from this list?")},
        [this, id, ids]() -> QCoro::Task<void> {
            _pageAfterAction = _page;
            ContactListService service;
            co_await service.removeContactsFromListBulk(id, ids);
        },
        Outcome{.successTitle = QStringLiteral("Removed ") + QString::number(count) + QStringLiteral(" member(s)"),
                .failTitle = QStringLiteral("Failed to remove selected members"),
                .reloadOnFailure = true},
        [this, target] {
            // Reached on success only: it replaces the current page noted when the call began, and
            // the selection is given up. After a failure both stay, so the user can try again.
            _pageAfterAction = target;
            exitSelection();
        });
    co_await std::move(task);
}

void ContactListDetailViewModel::addMembers(const QStringList& contactIds)
{
    if (!contactIds.isEmpty() && canChange())
        _addMembers(contactIds);
}

QCoro::Task<void> ContactListDetailViewModel::_addMembers(QStringList ids)
{
    const QString id = _id;
    // The sheet offers contacts already in the list too: the toast counts the members the list
    // gained, read from the service around the call, not the ticks (the ticks when it can't tell).
    auto added = std::make_shared<int>(int(ids.size()));
    _pageAfterAction = _page;
    auto task = act(
        [id, ids, added]() -> QCoro::Task<void> {
            ContactListService service;
            // With 10 members before, 5 ticked and 2 of those already in the list, the count after
            // is 13 and the toast says 3. The number sits behind a shared pointer because the call
            // writes it and the success step reads it.
            std::optional<int> before;
            try {
                before = (co_await service.getContactList(id)).memberCount;
            } catch (const std::exception&) {
            }
            co_await service.addContactsToListBulk(id, ids);
            if (!before)
                co_return;
            // The contacts are already added here, so a failed count must not make the action look
            // failed; the number of ticks stands instead. If others removed members meanwhile, the
            // difference could be negative and is held at 0.
            try {
                *added = std::max(0, (co_await service.getContactList(id)).memberCount - *before);
            } catch (const std::exception&) {
            }
        },
        Outcome{.failTitle = QStringLiteral("Failed to add"),
                .reloadOnFailure = true,
                .failTextOf = qOverload<const std::exception&>(&friendlyErrorMessage)},
        [added] {
            notifyUser(QStringLiteral("Added ") + QString::number(*added) +
                       (*added == 1 ? QStringLiteral(" member") : QStringLiteral(" members")));
        });
    co_await std::move(task);
}

void ContactListDetailViewModel::deleteList()
{
    if (canChange())
        _deleteList();
}

QCoro::Task<void> ContactListDetailViewModel::_deleteList()
{
    const QString id = _id;
    // The call captures only the id, so it needs nothing from this view model while the request
    // runs.
    auto task = deleteThenClose(QStringLiteral("Delete List?"), QString(), [id]() -> QCoro::Task<void> {
        ContactListService service;
        co_await service.deleteContactList(id);
    });
    co_await std::move(task);
}
