#pragma once
// "/contacts": the People and Lists tabs, one search for both (applied 300 ms after the last
// edit, trimmed), each tab's visibility filter, the two sheets (one open at a time), and the
// pages it opens. A contact or list changed anywhere (EntityChanges) reloads both tabs at their
// pages, so a deleted contact goes and a new one shows.
#include "core/qml_properties.h"
#include "pages/contacts/contacts_page/contacts_tab_view_model.h"
#include "view_models/search_debounce.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ContactsPageViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(ContactsTabViewModel*, people, _people)
    CONSTANT_PROPERTY(ContactsTabViewModel*, lists, _lists)
    WRITE_PROPERTY(int, currentTab, setCurrentTab, changed, _currentTab)
    COMPUTED_PROPERTY(QString, searchHint, changed)
    READ_PROPERTY(QString, appliedQuery, changed, _search.query())
    READ_PROPERTY(bool, sheetOpen, changed, _sheetOpen)
    // Inside a team, adding contacts and creating lists each need their own right; without both
    // the page offers no create menu.
    COMPUTED_PROPERTY(bool, canAddContacts, changed)
    COMPUTED_PROPERTY(bool, canAddLists, changed)
public:
    static constexpr int searchDelayMs = 300;
    explicit ContactsPageViewModel(QObject* parent = nullptr);

    void setCurrentTab(int tab);

    Q_INVOKABLE void start();
    // Every edit of the search text: the trimmed text is applied after the delay.
    Q_INVOKABLE void searchEdited(const QString& text);
    // The field's clear button: applied at once.
    Q_INVOKABLE void searchCleared();
    // "Public Only" / "Private Only" ("PUBLIC", "PRIVATE") and "Clear Filter" (""), on the tab shown.
    Q_INVOKABLE void applyFilter(const QString& filter);
    // Pull to refresh: both tabs at their pages.
    Q_INVOKABLE void refresh();
    // A sheet may open only while no other is; closed() clears the mark.
    Q_INVOKABLE bool openSheet();
    Q_INVOKABLE void sheetClosed();
    Q_INVOKABLE void openContact(const QString& id);
    Q_INVOKABLE void openList(const QString& id);
    Q_INVOKABLE void newContact();
    Q_INVOKABLE void newContactList();
    Q_INVOKABLE void importFromPhone();

    // The pending search fires now (tests drive time themselves).
    void fireSearchForTesting() { _search.fire(); }
    bool searchPendingForTesting() const { return _search.pending(); }

signals:
    void changed();
    void pushRoute(const QString& location);

private:
    void _reloadBoth(bool firstPage);

    ContactsTabViewModel* _people;
    ContactsTabViewModel* _lists;
    int _currentTab = 0;
    SearchDebounce _search{[this] {
                               emit changed();
                               _reloadBoth(true);
                           },
                           searchDelayMs};
    bool _sheetOpen = false;
};
