#pragma once
// The requests behind ContactListService: lists, their members, and bulk membership changes, each
// sent through DioClient to the API base. Keeps nothing between calls.
#include "models/contact_list/contact_list.h"
#include "models/pagination/pagination_models.h"

#include <QCoro/QCoroTask>
#include <optional>

class ContactListRepository {
public:
    QCoro::Task<PaginatedResponse<ContactList>> getMyContactLists(PaginationParams params, std::optional<QString> search);
    QCoro::Task<PaginatedResponse<ContactList>> getPublicContactLists(PaginationParams params, std::optional<QString> search);
    QCoro::Task<PaginatedResponse<ContactList>> getCombinedContactLists(PaginationParams params, std::optional<QString> search);
    QCoro::Task<ContactList> getContactList(QString listId);
    QCoro::Task<ContactList> createContactList(ordered_json body);
    QCoro::Task<void> deleteContactList(QString listId);
    QCoro::Task<PaginatedResponse<ContactListMember>> getContactListMembers(QString listId, PaginationParams params,
                                                                            std::optional<QString> search);
    QCoro::Task<ContactListMember> addContactToList(QString listId, QString contactId);
    QCoro::Task<void> removeContactFromList(QString listId, QString contactId);
    // The bulk requests answer 404 or 405 where the service does not offer them, which the caller
    // follows with single requests: they raise no error toast of the shared client.
    QCoro::Task<void> addContactsToListBulk(QString listId, QStringList contactIds);
    QCoro::Task<void> removeContactsFromListBulk(QString listId, QStringList contactIds);
};
