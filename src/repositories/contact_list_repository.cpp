/*
 * Turns contact-list calls into HTTP requests and their answers into typed records. The paged
 * reads go through ContactRepository::fetchPage, which adds paging and search, logs a failure and
 * throws it on; a page whose status is not success comes back empty instead. The other requests
 * send a path through the shared DioClient, and log and rethrow in their own catch. A caller
 * therefore has to be ready for an exception from every method, and finds the reason in the log as
 * well.
 */
#include "repositories/contact_list_repository.h"

#include "models/json_fields.h"
#include "repositories/contact_repository.h"
#include "services/console_log_service.h"
#include "services/dio_client.h"

namespace {

// `text` carries its own closing colon and space, since the exception's message is appended to it
// directly.
void logFailure(const char* text, const std::exception& e)
{
    ConsoleLogService::instance().error(QString::fromUtf8(text) + QString::fromUtf8(e.what()));
}

// Guards the record parsers against an array, a null or a bare value. It is called inside the
// callers' try blocks, so its throw is logged and passed on like a failed request. Unlike
// ContactRepository::_extractPayload it does not unwrap "data": the parser gets the whole body.
ordered_json objectBody(const DioResponse& response)
{
    ordered_json body = response.json();
    if (!body.is_object())
        throw Json::FormatError("answer is not an object");
    return body;
}

// Hands each part to DioClient::path as a segment of its own instead of joining text here. With
// listId "7" and rest {"members", "bulk"} the segments are contact-lists, 7, members, bulk;
// without `rest` the path names the list itself.
QString listPath(const QString& listId, const QStringList& rest = {})
{
    return DioClient::path(QStringList{QStringLiteral("contact-lists"), listId} + rest);
}

}  // namespace

QCoro::Task<PaginatedResponse<ContactList>> ContactListRepository::getMyContactLists(PaginationParams params,
                                                                                     std::optional<QString> search)
{
    // There is no try here because fetchPage already logs: a second catch would write the same
    // failure twice. The log text travels as a bare pointer that is still read after the request
    // has been awaited, so it has to be a string literal or something else that lives as long.
    auto task = ContactRepository::fetchPage<ContactList>(QStringLiteral("/contact-lists/mine"), params, search,
                                                          "[ContactListRepository] Error getting my contact lists: ");
    co_return co_await std::move(task);
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListRepository::getPublicContactLists(PaginationParams params,
                                                                                         std::optional<QString> search)
{
    auto task = ContactRepository::fetchPage<ContactList>(QStringLiteral("/contact-lists/public"), params, search,
                                                          "[ContactListRepository] Error getting public contact lists: ");
    co_return co_await std::move(task);
}

QCoro::Task<PaginatedResponse<ContactList>> ContactListRepository::getCombinedContactLists(PaginationParams params,
                                                                                           std::optional<QString> search)
{
    auto task = ContactRepository::fetchPage<ContactList>(QStringLiteral("/contact-lists/combined"), params, search,
                                                          "[ContactListRepository] Error getting combined contact lists: ");
    co_return co_await std::move(task);
}

QCoro::Task<ContactList> ContactListRepository::getContactList(QString listId)
{
    try {
        const DioResponse response = co_await DioClient::instance().get(listPath(listId));
        // Reading the answer belongs inside the try, so that a malformed list is logged under the
        // same text as a failed request.
        co_return ContactList::fromJson(objectBody(response));
    } catch (const std::exception& e) {
        logFailure("[ContactListRepository] Error getting contact list: ", e);
        throw;
    }
}

QCoro::Task<ContactList> ContactListRepository::createContactList(ordered_json body)
{
    try {
        // The new-list form tells a failed save itself, with the service's reason: the client says nothing.
        const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/contact-lists"), body,
                                                                         RequestOptions::quiet());
        // The result is built from the service's answer, not from the `body` that was sent, so it
        // holds what the service reports as stored.
        co_return ContactList::fromJson(objectBody(response));
    } catch (const std::exception& e) {
        logFailure("[ContactListRepository] Error creating contact list: ", e);
        throw;
    }
}

QCoro::Task<void> ContactListRepository::deleteContactList(QString listId)
{
    try {
        // The answer is not looked at: the list counts as deleted when the request does not throw.
        co_await DioClient::instance().del(listPath(listId));
    } catch (const std::exception& e) {
        logFailure("[ContactListRepository] Error deleting contact list: ", e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<ContactListMember>>
ContactListRepository::getContactListMembers(QString listId, PaginationParams params, std::optional<QString> search)
{
    // The same paged read as for lists, with the members path of one list and ContactListMember as
    // the record type.
    auto task = ContactRepository::fetchPage<ContactListMember>(listPath(listId, {QStringLiteral("members")}), params, search,
                                                                "[ContactListRepository] Error getting contact list members: ");
    co_return co_await std::move(task);
}

// The ids are taken by value, as in the other coroutines here: the frame keeps its own copies, so
// the caller's strings may go away while the request is pending. A reference would not give that.
QCoro::Task<ContactListMember> ContactListRepository::addContactToList(QString listId, QString contactId)
{
    try {
        const QString requestPath = listPath(listId, {QStringLiteral("members")});
        // The outer braces hold one pair that starts with a string, which the JSON library reads
        // as an object with a single key, not as an array.
        const ordered_json body{{"contactId", Json::sstr(contactId)}};
        const DioResponse response = co_await DioClient::instance().post(requestPath, body);
        co_return ContactListMember::fromJson(objectBody(response));
    } catch (const std::exception& e) {
        logFailure("[ContactListRepository] Error adding contact to list: ", e);
        throw;
    }
}

QCoro::Task<void> ContactListRepository::removeContactFromList(QString listId, QString contactId)
{
    try {
        // The list's id comes before "members" and the contact's id after it. This ends the
        // membership only; deleting the contact itself is ContactRepository::deleteContact.
        const QString requestPath = listPath(listId, {QStringLiteral("members"), contactId});
        co_await DioClient::instance().del(requestPath);
    } catch (const std::exception& e) {
        logFailure("[ContactListRepository] Error removing contact from list: ", e);
        throw;
    }
}

// The rethrow is what lets the caller see a 404 or 405 and go over to single requests, and the log
// entry is written in that case too. An empty `contactIds` still makes a request.
QCoro::Task<void> ContactListRepository::addContactsToListBulk(QString listId, QStringList contactIds)
{
    try {
        const QString requestPath = listPath(listId, {QStringLiteral("members"), QStringLiteral("bulk")});
        const ordered_json body{{"contactIds", JsonFields::wireValue(contactIds)}};
        const RequestOptions options = RequestOptions::quiet();
        co_await DioClient::instance().post(requestPath, body, options);
    } catch (const std::exception& e) {
        logFailure("[ContactListRepository] Error bulk-adding contacts to list: ", e);
        throw;
    }
}

QCoro::Task<void> ContactListRepository::removeContactsFromListBulk(QString listId, QStringList contactIds)
{
    try {
        // Bulk removal is a POST with the ids in its body, told apart from bulk adding only by the
        // last segment, "remove".
        const QString requestPath = listPath(listId,
                                             {QStringLiteral("members"), QStringLiteral("bulk"), QStringLiteral("remove")});
        const ordered_json body{{"contactIds", JsonFields::wireValue(contactIds)}};
        const RequestOptions options = RequestOptions::quiet();
        co_await DioClient::instance().post(requestPath, body, options);
    } catch (const std::exception& e) {
        logFailure("[ContactListRepository] Error bulk-removing contacts from list: ", e);
        throw;
    }
}
