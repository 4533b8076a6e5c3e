#include "services/contact_list_service.h"

#include "models/json_fields.h"
#include "repositories/contact_list_repository.h"
#include "services/console_log_service.h"
#include "services/contact_service.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"

#include <functional>
#include <type_traits>
#include <stdexcept>

namespace {

void logFailure(const char* text, const std::exception& e)
{
    ConsoleLogService::instance().error(QString::fromUtf8(text) + QString::fromUtf8(e.what()));
}

QString listIdOf(const QString& id)
{
    const QString t = id.trimmed();
    if (t.isEmpty())
        throw std::invalid_argument("Contact list ID cannot be empty");
    return t;
}

QString contactIdOf(const QString& id)
{
    const QString t = id.trimmed();
    if (t.isEmpty())
        throw std::invalid_argument("Contact ID cannot be empty");
    return t;
}

std::optional<QString> trimmed(std::optional<QString> s)
{
    if (s)
        s = s->trimmed();
    return s;
}

// The status of a failure that means the service has no bulk request, else 0: a 405, or a 404
// without the service's error body. A 404 carrying the service's message is the service refusing
// the change as a whole (the list or a contact not found), which one-by-one requests would only
// half do.
int bulkMissingStatus(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DioException& e) {
        const int status = e.statusCode();
        if (!e.response || (status != 404 && status != 405))
            return 0;
        if (status == 405)
            return status;
        const ordered_json body = e.response->json();
        const auto* message = body.is_object() ? Json::field(body, "message") : nullptr;
        return message && message->is_string() ? 0 : status;
    } catch (...) {
    }
    return 0;
}

// Sends one bulk request; when the service has none (see bulkMissingStatus), sends `one` for each
// id in turn.
// `what` names the change in the log: "add" or "remove".
QCoro::Task<void> bulkOrEach(std::function<QCoro::Task<void>()> bulk, std::function<QCoro::Task<void>(QString)> one,
                             QStringList ids, QString what)
{
    std::exception_ptr failure;
    try {
        auto task = bulk();
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    const int status = bulkMissingStatus(failure);
    if (!status)
        std::rethrow_exception(failure);
    ConsoleLogService::instance().info(QStringLiteral("[ContactListService] Bulk ") + what +
                                       QStringLiteral(" not available (status ") + QString::number(status) +
                                       QStringLiteral("). Falling back to sequential ") + what + QStringLiteral("s."));
    for (const auto& id : ids) {
        auto task = one(id);
        co_await std::move(task);
    }
}

// The bulk calls' ids: cleaned, and at least one.
QStringList requiredIds(const QStringList& ids)
{
    QStringList out = ContactListService::cleanIds(ids);
    if (out.isEmpty())
        throw std::invalid_argument("At least one contact ID is required");
    return out;
}

// Runs `call` (which may throw before it hands back its task), logging a failure under `what`
// before passing it on.
template <typename Call>
auto logged(const char* what, Call call) -> decltype(call())
{
    try {
        auto task = call();
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        logFailure(what, e);
        throw;
    }
}

// Awaits `task`, then tells the open pages that the list changed.
template <typename T>
QCoro::Task<T> announced(QString listId, QCoro::Task<T> task)
{
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        EntityChanges::instance().announce(EntityKind::contactList, listId);
    } else {
        T result = co_await std::move(task);
        EntityChanges::instance().announce(EntityKind::contactList, listId);
        co_return result;
    }
}

}  // namespace

ContactListService::ContactListService() : _repository(std::make_shared<ContactListRepository>()) {}

ContactListService::ContactListService(std::shared_ptr<ContactListRepository> repository) : _repository(std::move(repository)) {}

QStringList ContactListService::cleanIds(const QStringList& ids)
{
    QStringList out;
    for (const auto& id : ids)
        if (!id.trimmed().isEmpty())
            out << id.trimmed();
    return out;
}

ordered_json ContactListService::createBody(const QString& name, const std::optional<QString>& description,
                                            const std::optional<QStringList>& tags, ContactListType type)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        throw std::invalid_argument("Contact list name cannot be empty");
    ordered_json body = ordered_json::object();
    body["type"] = Json::sstr(ContactListTypeExtension::name(type));
    body["name"] = Json::sstr(n);
    if (description && !description->trimmed().isEmpty())
        body["description"] = Json::sstr(description->trimmed());
    if (tags) {
        const QStringList cleaned = ContactService::cleanTags(*tags);
        if (!cleaned.isEmpty()) {
            ordered_json list = JsonFields::wireValue(cleaned);
            body["tags"] = std::move(list);
        }
    }
    return body;
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListService::getMyContactLists(PaginationParams params,
                                                                                  std::optional<QString> search)
{
    return logged("[ContactListService] Error getting my contact lists: ",
                  [this, params, search] { return _repository->getMyContactLists(params, trimmed(search)); });
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListService::getPublicContactLists(PaginationParams params,
                                                                                      std::optional<QString> search)
{
    return logged("[ContactListService] Error getting public contact lists: ",
                  [this, params, search] { return _repository->getPublicContactLists(params, trimmed(search)); });
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListService::getCombinedContactLists(PaginationParams params,
                                                                                        std::optional<QString> search)
{
    return logged("[ContactListService] Error getting combined contact lists: ",
                  [this, params, search] { return _repository->getCombinedContactLists(params, trimmed(search)); });
}

QCoro::Task<ContactList> ContactListService::getContactList(QString listId)
{
    return logged("[ContactListService] Error getting contact list: ",
                  [this, listId] { return _repository->getContactList(listIdOf(listId)); });
}

QCoro::Task<ContactList> ContactListService::createContactList(QString name, std::optional<QString> description,
                                                               std::optional<QStringList> tags, ContactListType type)
{
    return logged("[ContactListService] Error creating contact list: ",
                  [this, name, description, tags, type]() -> QCoro::Task<ContactList> {
                      auto task = _repository->createContactList(createBody(name, description, tags, type));
                      ContactList created = co_await std::move(task);
                      EntityChanges::instance().announce(EntityKind::contactList, created.id);
                      co_return created;
                  });
}

QCoro::Task<void> ContactListService::deleteContactList(QString listId)
{
    return logged("[ContactListService] Error deleting contact list: ", [this, listId] {
        const QString id = listIdOf(listId);
        return announced(id, _repository->deleteContactList(id));
    });
}

QCoro::Task<PaginatedResponse<ContactListMember>>
ContactListService::getContactListMembers(QString listId, PaginationParams params, std::optional<QString> search)
{
    return logged("[ContactListService] Error getting contact list members: ", [this, listId, params, search] {
        return _repository->getContactListMembers(listIdOf(listId), params, trimmed(search));
    });
}

QCoro::Task<ContactListMember> ContactListService::addContactToList(QString listId, QString contactId)
{
    return logged("[ContactListService] Error adding contact to list: ", [this, listId, contactId] {
        const QString list = listIdOf(listId);
        const QString contact = contactIdOf(contactId);
        return announced(list, _repository->addContactToList(list, contact));
    });
}

QCoro::Task<void> ContactListService::removeContactFromList(QString listId, QString contactId)
{
    return logged("[ContactListService] Error removing contact from list: ", [this, listId, contactId] {
        const QString list = listIdOf(listId);
        const QString contact = contactIdOf(contactId);
        return announced(list, _repository->removeContactFromList(list, contact));
    });
}

QCoro::Task<void> ContactListService::addContactsToListBulk(QString listId, QStringList contactIds)
{
    return logged("[ContactListService] Error bulk adding contacts to list: ", [this, listId, contactIds] {
        const QString list = listIdOf(listId);
        const QStringList ids = requiredIds(contactIds);
        auto repository = _repository;
        auto bulk = [repository, list, ids]() { return repository->addContactsToListBulk(list, ids); };
        auto one = [repository, list](QString id) -> QCoro::Task<void> {
            auto task = repository->addContactToList(list, id);
            co_await std::move(task);
        };
        return announced(list, bulkOrEach(std::move(bulk), std::move(one), ids, QStringLiteral("add")));
    });
}

QCoro::Task<void> ContactListService::removeContactsFromListBulk(QString listId, QStringList contactIds)
{
    return logged("[ContactListService] Error bulk removing contacts from list: ", [this, listId, contactIds] {
        const QString list = listIdOf(listId);
        const QStringList ids = requiredIds(contactIds);
        auto repository = _repository;
        auto bulk = [repository, list, ids]() { return repository->removeContactsFromListBulk(list, ids); };
        auto one = [repository, list](QString id) { return repository->removeContactFromList(list, id); };
        return announced(list, bulkOrEach(std::move(bulk), std::move(one), ids, QStringLiteral("remove")));
    });
}
