#pragma once
// The one road from the client to contact lists and their members: checks and cleans arguments
// (a failed check throws std::invalid_argument and sends nothing), logs every failure before
// passing it on, and falls back to one request per contact where the service answers a bulk
// membership change with 404 or 405.
#include "models/contact_list/contact_list.h"
#include "models/pagination/pagination_models.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class ContactListRepository;

class ContactListService {
public:
    ContactListService();
    explicit ContactListService(std::shared_ptr<ContactListRepository> repository);

    QCoro::Task<PaginatedResponse<ContactList>> getMyContactLists(PaginationParams params,
                                                                  std::optional<QString> search = std::nullopt);
    QCoro::Task<PaginatedResponse<ContactList>> getPublicContactLists(PaginationParams params,
                                                                      std::optional<QString> search = std::nullopt);
    QCoro::Task<PaginatedResponse<ContactList>> getCombinedContactLists(PaginationParams params,
                                                                        std::optional<QString> search = std::nullopt);
    QCoro::Task<ContactList> getContactList(QString listId);
    QCoro::Task<ContactList> createContactList(QString name, std::optional<QString> description = std::nullopt,
                                               std::optional<QStringList> tags = std::nullopt,
                                               ContactListType type = ContactListType::PRIVATE);
    QCoro::Task<void> deleteContactList(QString listId);
    QCoro::Task<PaginatedResponse<ContactListMember>> getContactListMembers(QString listId, PaginationParams params,
                                                                            std::optional<QString> search = std::nullopt);
    QCoro::Task<ContactListMember> addContactToList(QString listId, QString contactId);
    QCoro::Task<void> removeContactFromList(QString listId, QString contactId);
    QCoro::Task<void> addContactsToListBulk(QString listId, QStringList contactIds);
    QCoro::Task<void> removeContactsFromListBulk(QString listId, QStringList contactIds);

    // The create body: "type", "name", then "description" and "tags" when not empty.
    static ordered_json createBody(const QString& name, const std::optional<QString>& description,
                                   const std::optional<QStringList>& tags, ContactListType type);
    // Ids trimmed, the empty ones dropped; order and repeats stay.
    static QStringList cleanIds(const QStringList& ids);

private:
    std::shared_ptr<ContactListRepository> _repository;
};
