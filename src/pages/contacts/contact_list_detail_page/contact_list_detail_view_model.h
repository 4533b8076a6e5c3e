#pragma once
// "/contact-lists/:id": the list's header and a searchable table of its members, 25 a page;
// removing one member or a selection (by long press or "Select all"), adding members from the
// add-members sheet, deleting the list. The full load and the member reloads go through the page
// kit, so an answer that a newer load superseded is dropped.
#include "core/qml_properties.h"
#include "models/contact_list/contact_list.h"
#include "pages/contacts/contact_record_view_model.h"
#include "view_models/async_view_model.h"
#include "view_models/search_debounce.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The member table: its own loading state, apart from the page's.
class ContactListMembersViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the list page")
public:
    using AsyncViewModel::AsyncViewModel;
    using AsyncViewModel::dropPendingLoads;
    using AsyncViewModel::load;
    using AsyncViewModel::requery;
};

class ContactListDetailViewModel : public ContactRecordViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QVariantMap, list, changed)
    READ_PROPERTY(QVariantList, members, changed, _members)
    CONSTANT_PROPERTY(ContactListMembersViewModel*, memberState, _memberState)
    READ_PROPERTY(int, page, changed, _page)
    READ_PROPERTY(int, totalPages, changed, _totalPages)
    READ_PROPERTY(bool, selecting, changed, _selecting)
    READ_PROPERTY(QStringList, selected, changed, _selected)
    COMPUTED_PROPERTY(QString, title, changed)
    COMPUTED_PROPERTY(QString, noMembersText, changed)
    // The members search as typed: the field is made again with the table after each full load,
    // and shows the search the table still answers.
    COMPUTED_PROPERTY(QString, searchText, changed)
    // Inside a team, changing the list (its members, the list itself) needs the right to manage
    // lists, and only the account's own list changes (another account's public one is there to
    // read): otherwise the page offers no add, remove, selection or delete.
    COMPUTED_PROPERTY(bool, canChange, changed)
public:
    static constexpr int pageSize = 25;
    explicit ContactListDetailViewModel(QObject* parent = nullptr);

    Q_INVOKABLE void showPage(int page);
    Q_INVOKABLE void searchEdited(const QString& text);
    Q_INVOKABLE void searchCleared();
    Q_INVOKABLE void startSelection(const QString& contactId);
    Q_INVOKABLE void toggleSelection(const QString& contactId);
    Q_INVOKABLE void selectAllOnPage();
    Q_INVOKABLE void exitSelection();
    // A back request: ends selection mode and answers true when it did (the page stays).
    Q_INVOKABLE bool interceptBack();
    Q_INVOKABLE void removeMember(const QString& contactId);
    Q_INVOKABLE void removeSelected();
    Q_INVOKABLE void addMembers(const QStringList& contactIds);
    Q_INVOKABLE void deleteList();
    Q_INVOKABLE void openMember(const QString& contactId);

    // The page to show after removing `removed` of the `shown` members of page `page`.
    static int pageAfterRemoval(int page, int shown, int removed);
    static ordered_json serialize(const ContactList& list);

    void fireSearchForTesting() { _search.fire(); }

signals:
    void changed();

protected:
    // After an action (and a change elsewhere): the list's fields and the members of _pageAfterAction.
    QCoro::Task<void> reloadAfterAction() override;
    // The start and the reload action: the list and page 1 of its members.
    QCoro::Task<void> loadRecord() override;
    std::optional<ordered_json> snapshot() const override;

private:
    // Members of `page` under the applied search; `anotherSearch`: the rows shown answered another
    // search, and go as it is read (a failure shows the error, not them).
    QCoro::Task<void> _loadMembers(int page, bool anotherSearch = false);
    QCoro::Task<void> _loadListMetadata();
    QCoro::Task<void> _removeMember(QString contactId);
    QCoro::Task<void> _removeSelected();
    QCoro::Task<void> _addMembers(QStringList ids);
    QCoro::Task<void> _deleteList();
    void _setMembers(const QList<ContactListMember>& members);
    // Whether a row of the page shown is the contact `contactId`.
    bool showsMember(const QString& contactId) const;

    std::optional<ContactList> _list;
    QVariantList _members;
    ContactListMembersViewModel* _memberState;
    int _page = 1;
    int _totalPages = 1;
    SearchDebounce _search{[this] {
        emit changed();
        _loadMembers(1, true);
    }};
    bool _selecting = false;
    QStringList _selected;
    int _pageAfterAction = 1;  // the members' page an action leaves (the reload shows it)
};
