#pragma once
// "/contacts/:id": one contact with its channels, addresses, links, special days (with the days
// until the next one), tags and lists; edit, delete, add to lists and remove from one. Loads and
// actions go through the page kit; a failed reload keeps the contact shown before. The contact
// saved elsewhere (the edit page) is read again when the service says it changed.
#include "core/qml_properties.h"
#include "models/contact/contact.h"
#include "pages/contacts/contact_detail_page/add_to_lists_view_model.h"
#include "pages/contacts/contact_record_view_model.h"

#include <QDate>
#include <QPointer>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class ContactDetailViewModel : public ContactRecordViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, hasContact, changed, _contact.has_value())
    COMPUTED_PROPERTY(QVariantMap, contact, changed)
    // Inside a team: editing and deleting the contact need the right to manage contacts, adding
    // it to lists and taking it out of one the right to manage lists. Editing and deleting are
    // for the account's own contacts only (another account's public one is there to read), and
    // the contact is taken out of the account's own lists only (each list's "mayRemove"). A
    // control the member may not use is not offered.
    COMPUTED_PROPERTY(bool, canEdit, changed)
    COMPUTED_PROPERTY(bool, canChangeLists, changed)
    // What the LISTS section says when it shows no list: a member without the right to view
    // lists is told so, since the service then names none of the contact's lists.
    COMPUTED_PROPERTY(QString, noListsText, changed)
public:
    explicit ContactDetailViewModel(QObject* parent = nullptr);
    void setTodayForTesting(std::function<QDate()> today) { _today = std::move(today); }

    // The lists to offer: the account's own, page by page (AddToListsViewModel), each with whether
    // the contact is in it. Once the first page is in, `listsOffered` hands them to the sheet; a
    // toast says why when it failed or there are none.
    Q_INVOKABLE void offerLists();
    // The sheet's choice: the ids of new lists, added one after another.
    Q_INVOKABLE void addToLists(const QStringList& listIds);
    Q_INVOKABLE void removeFromList(const QString& listId, const QString& listName);
    Q_INVOKABLE void edit();
    Q_INVOKABLE void remove();

    // Pure rules, public for the tests.
    static QString initials(const QString& name);
    // Days from `today` to the next occurrence of `date`'s month and day (29 February falls on
    // 1 March in other years).
    static int daysUntilNextOccurrence(const QDate& date, const QDate& today);
    // "Today!", "Tomorrow", "In N days" up to 30 days, else empty.
    static QString countdownText(int days);
    static QString socialGlyph(const QString& label);
    static QString socialTint(const QString& label);
    static QString addressLine(const ordered_json& address);
    // The "contacts.detail" snapshot's envelope.
    static ordered_json serialize(const Contact& contact);

signals:
    void changed();
    void listsOffered(AddToListsViewModel* lists);

protected:
    QCoro::Task<void> reloadAfterAction() override;
    QCoro::Task<void> loadRecord() override;
    std::optional<ordered_json> snapshot() const override;

private:
    QCoro::Task<void> _offerLists();
    QCoro::Task<void> _addToLists(QStringList ids);
    QCoro::Task<void> _removeFromList(QString listId, QString listName);
    QCoro::Task<void> _remove();

    std::optional<Contact> _contact;
    std::function<QDate()> _today;
    QPointer<AddToListsViewModel> _listsPicker;  // the lists the sheet shows now
};
