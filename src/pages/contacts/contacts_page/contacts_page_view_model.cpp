/*
 * Drives a page with two tabs, people and lists, that share one search but keep their own filter
 * and page number. A change of either kind of record, or a refresh, passes the applied query to
 * both tabs and reads their current pages again; a filter goes only to the tab in front. The page
 * also guards its sheet against opening twice and turns taps into routes, checking permission
 * before those that create something.
 */
#include "pages/contacts/contacts_page/contacts_page_view_model.h"

#include "utils/url_path.h"
#include "services/entity_changes.h"
#include "services/user_feedback.h"
#include "core/permission_utils.h"

ContactsPageViewModel::ContactsPageViewModel(QObject* parent)
    : QObject(parent), _people(new ContactsTabViewModel(ContactsTabViewModel::Kind::people, this)),
      _lists(new ContactsTabViewModel(ContactsTabViewModel::Kind::lists, this))
{
    // A contact or a list changed (on a page this one opened, or anywhere): both tabs read their
    // pages again, so a deleted contact goes and a new one shows.
    connect(&EntityChanges::instance(), &EntityChanges::changed, this, [this](const QString& kind) {
        // Both kinds reload both tabs, whichever one is in front, so switching tabs later shows no
        // outdated rows.
        if (kind == EntityKind::contact || kind == EntityKind::contactList)
            _reloadBoth(false);
    });
}

void ContactsPageViewModel::setCurrentTab(int tab)
{
    // Only 0 (people) and 1 (lists) are accepted; other values and the current tab change nothing
    // and emit nothing.
    if (tab == _currentTab || tab < 0 || tab > 1)
        return;
    _currentTab = tab;
    emit changed();
}

bool ContactsPageViewModel::canAddContacts() const
{
    return PermissionUtils::hasPermission(QStringLiteral("contacts_management"));
}

bool ContactsPageViewModel::canAddLists() const
{
    return PermissionUtils::hasPermission(QStringLiteral("contact_lists_management"));
}

QString ContactsPageViewModel::searchHint() const
{
    return _currentTab == 0 ? QStringLiteral("Search contacts...") : QStringLiteral("Search lists...");
}

void ContactsPageViewModel::start()
{
    _people->loadPage(1);
    _lists->loadPage(1);
}

void ContactsPageViewModel::searchEdited(const QString& text) { _search.edited(text); }

void ContactsPageViewModel::searchCleared() { _search.cleared(); }

void ContactsPageViewModel::_reloadBoth(bool firstPage)
{
    // Cancelled first, so a search still waiting cannot fire after these loads and start them
    // over.
    _search.cancel();
    _people->setQuery(_search.query());
    _lists->setQuery(_search.query());
    // Without firstPage each tab stays on its own page: people on 3 and lists on 1 are read again
    // as 3 and 1.
    _people->loadPage(firstPage ? 1 : _people->page());
    _lists->loadPage(firstPage ? 1 : _lists->page());
}

void ContactsPageViewModel::applyFilter(const QString& filter)
{
    _search.cancel();  // a pending search waits for the next edit
    ContactsTabViewModel* tab = _currentTab == 0 ? _people : _lists;
    // Anything but the two known values becomes an empty filter, so an unknown string never
    // reaches the tab.
    tab->setFilter(filter == QLatin1String("PUBLIC") || filter == QLatin1String("PRIVATE") ? filter : QString());
    tab->setQuery(_search.query());
    tab->loadPage(1);
}

void ContactsPageViewModel::refresh() { _reloadBoth(false); }

bool ContactsPageViewModel::openSheet()
{
    // The answer tells the caller whether it may open the sheet: of two quick taps the first gets
    // true, the second false, until sheetClosed resets the flag.
    if (_sheetOpen)
        return false;
    _sheetOpen = true;
    emit changed();
    return true;
}

void ContactsPageViewModel::sheetClosed()
{
    if (!_sheetOpen)
        return;
    _sheetOpen = false;
    emit changed();
}

void ContactsPageViewModel::openContact(const QString& id) { emit pushRoute(UrlPath::join({QStringLiteral("contacts"), id})); }

void ContactsPageViewModel::openList(const QString& id) { emit pushRoute(UrlPath::join({QStringLiteral("contact-lists"), id})); }

void ContactsPageViewModel::newContact()
{
    if (canAddContacts())
        emit pushRoute(QStringLiteral("/contacts/new"));
}

void ContactsPageViewModel::newContactList()
{
    if (canAddLists())
        emit pushRoute(QStringLiteral("/contact-lists/new"));
}

void ContactsPageViewModel::importFromPhone()
{
    if (!canAddContacts())
        return;
    notifyUser(QStringLiteral("Not available on desktop"), QStringLiteral("Phone contacts import is mobile-only."),
               ToastVariant::info);
}
