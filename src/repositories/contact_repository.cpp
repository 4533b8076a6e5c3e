/*
 * Sends the contact requests and holds the paging steps that contact lists share. A paged read
 * runs fetchPage, which awaits _pageBody for the raw answer and gives it to pageOf; a single
 * record is taken out of its answer by _extractPayload and then parsed. Failures are logged once
 * and thrown on, by fetchPage for pages and by the method's own catch otherwise.
 */
#include "repositories/contact_repository.h"

#include "services/console_log_service.h"
#include "services/dio_client.h"

namespace {
void logFailure(const char* text, const std::exception& e)
{
    ConsoleLogService::instance().error(QString::fromUtf8(text) + QString::fromUtf8(e.what()));
}
}  // namespace

// fetchPage is a template in the header and is also instantiated in other source files, which
// cannot reach the file-local function above. This member is their way to it.
void ContactRepository::_logFailure(const char* text, const std::exception& e) { logFailure(text, e); }

ordered_json ContactRepository::_extractPayload(const ordered_json& body)
{
    if (!body.is_object())
        return ordered_json::object();
    // Only an object under "data" is unwrapped. {"data": {"id": "5"}} gives the inner object,
    // while {"id": "5"} and {"id": "5", "data": null} give the whole body. The pointer leads into
    // `body`, and the return copies what it points to.
    if (const auto* data = Json::field(body, "data"); data && data->is_object())
        return *data;
    return body;
}

QList<QPair<QString, QString>> ContactRepository::pageQuery(const PaginationParams& params, const std::optional<QString>& search)
{
    auto query = params.toQueryParams();
    // No search and an empty search are treated alike, so clearing the search box asks for the
    // unfiltered page. Text made only of spaces is not empty and is sent.
    if (search && !search->isEmpty())
        query.append({QStringLiteral("search"), *search});
    return query;
}

// Does not log: its exceptions surface at the co_await in fetchPage, whose catch does that.
QCoro::Task<ordered_json> ContactRepository::_pageBody(QString path, PaginationParams params, std::optional<QString> search)
{
    RequestOptions options;
    options.query = pageQuery(params, search);
    const DioResponse response = co_await DioClient::instance().get(path, options);
    // An empty body is no valid JSON, so it is turned into null before parsing; pageOf accepts
    // null and answers with an empty page.
    co_return response.body.isEmpty() ? ordered_json(nullptr) : response.json();
}

QCoro::Task<PaginatedResponse<Contact>> ContactRepository::getMyContacts(PaginationParams params, std::optional<QString> search)
{
    // Needs no try of its own, since fetchPage logs the failure under the text given here.
    auto task = fetchPage<Contact>(QStringLiteral("/contacts/mine"), params, search,
                                   "[ContactRepository] Error getting my contacts: ");
    co_return co_await std::move(task);
}

QCoro::Task<PaginatedResponse<Contact>> ContactRepository::getPublicContacts(PaginationParams params,
                                                                             std::optional<QString> search)
{
    auto task = fetchPage<Contact>(QStringLiteral("/contacts/public"), params, search,
                                   "[ContactRepository] Error getting public contacts: ");
    co_return co_await std::move(task);
}

QCoro::Task<PaginatedResponse<Contact>> ContactRepository::getCombinedContacts(PaginationParams params,
                                                                               std::optional<QString> search)
{
    auto task = fetchPage<Contact>(QStringLiteral("/contacts/combined"), params, search,
                                   "[ContactRepository] Error getting combined contacts: ");
    co_return co_await std::move(task);
}

QCoro::Task<Contact> ContactRepository::getContact(QString id)
{
    try {
        const QString requestPath = DioClient::path({QStringLiteral("contacts"), id});
        const DioResponse response = co_await DioClient::instance().get(requestPath);
        // Unwrapping and parsing stay inside the try, so an answer that is no usable contact is
        // logged and thrown like a failed request.
        co_return Contact::fromJson(_extractPayload(response.json()));
    } catch (const std::exception& e) {
        logFailure("[ContactRepository] Error getting contact: ", e);
        throw;
    }
}

QCoro::Task<Contact> ContactRepository::createContact(ordered_json body)
{
    try {
        // The contact form tells a failed save itself, with the service's reason: the client says nothing.
        const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/contacts"), body,
                                                                         RequestOptions::quiet());
        co_return Contact::fromJson(_extractPayload(response.json()));
    } catch (const std::exception& e) {
        logFailure("[ContactRepository] Error creating contact: ", e);
        throw;
    }
}

QCoro::Task<Contact> ContactRepository::updateContact(QString id, ordered_json body)
{
    try {
        const QString requestPath = DioClient::path({QStringLiteral("contacts"), id});
        // The client's toast is kept off as in createContact, so the exception is the only way the
        // caller learns that the save failed.
        const DioResponse response = co_await DioClient::instance().put(requestPath, body, RequestOptions::quiet());
        co_return Contact::fromJson(_extractPayload(response.json()));
    } catch (const std::exception& e) {
        logFailure("[ContactRepository] Error updating contact: ", e);
        throw;
    }
}

QCoro::Task<void> ContactRepository::deleteContact(QString id)
{
    try {
        const QString requestPath = DioClient::path({QStringLiteral("contacts"), id});
        // Success is the absence of an exception; nothing is read from the answer.
        co_await DioClient::instance().del(requestPath);
    } catch (const std::exception& e) {
        logFailure("[ContactRepository] Error deleting contact: ", e);
        throw;
    }
}
