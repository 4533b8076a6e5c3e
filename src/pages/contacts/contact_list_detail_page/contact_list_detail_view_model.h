#pragma once
// "/contact-lists/:id": the list's header and a searchable table of its members, 25 a page;
// removing one member or a selection (by long press or "Select all"), adding members from the
// add-members sheet, deleting the list. The full load and the member reloads go through the page
// kit, so an answer that a newer load superseded is dropped.
#include "models/contact_list/contact_list.h"
#include "view_models/async_view_model.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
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
};

class ContactListDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap list READ list NOTIFY changed)
    Q_PROPERTY(QVariantList members READ members NOTIFY changed)
    Q_PROPERTY(ContactListMembersViewModel* memberState READ memberState CONSTANT)
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(int totalPages READ totalPages NOTIFY changed)
    Q_PROPERTY(bool selecting READ selecting NOTIFY changed)
    Q_PROPERTY(QStringList selected READ selected NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString noMembersText READ noMembersText NOTIFY changed)
    // Inside a team, changing the list (its members, the list itself) needs the right to manage
    // lists: without it the page offers no add, remove, selection or delete.
    Q_PROPERTY(bool canChange READ canChange NOTIFY changed)
public:
    static constexpr int pageSize = 25;
    explicit ContactListDetailViewModel(QObject* parent = nullptr);

    QVariantMap list() const;
    QVariantList members() const { return _members; }
    ContactListMembersViewModel* memberState() const { return _memberState; }
    int page() const { return _page; }
    int totalPages() const { return _totalPages; }
    bool selecting() const { return _selecting; }
    QStringList selected() const { return _selected; }
    QString title() const;
    QString noMembersText() const;
    bool canChange() const;

    Q_INVOKABLE void start(const QString& id);
    // The reload action: the list and page 1 of its members.
    Q_INVOKABLE void reload();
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
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);

    // The page to show after removing `removed` of the `shown` members of page `page`.
    static int pageAfterRemoval(int page, int shown, int removed);
    static ordered_json serialize(const ContactList& list);

    void fireSearchForTesting() { _applySearch(); }

signals:
    void changed();
    void pushRoute(const QString& location);
    void closePage();

protected:
    // After an action (and a change elsewhere): the list's fields and the members of _pageAfterAction.
    QCoro::Task<void> reloadAfterAction() override;

private:
    QCoro::Task<void> _load();
    QCoro::Task<void> _loadMembers(int page);
    QCoro::Task<void> _loadListMetadata();
    QCoro::Task<void> _removeMember(QString contactId);
    QCoro::Task<void> _removeSelected();
    QCoro::Task<void> _addMembers(QStringList ids);
    QCoro::Task<void> _deleteList();
    void _applySearch();
    void _setMembers(const QList<ContactListMember>& members);

    QString _id;
    std::optional<ContactList> _list;
    QVariantList _members;
    ContactListMembersViewModel* _memberState;
    int _page = 1;
    int _totalPages = 1;
    QString _query;
    QString _pendingQuery;
    QTimer _timer;
    bool _selecting = false;
    QStringList _selected;
    int _pageAfterAction = 1;  // the members' page an action leaves (the reload shows it)
    bool _deleted = false;
};
