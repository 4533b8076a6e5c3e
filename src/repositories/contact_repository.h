#pragma once
// The requests behind ContactService: each builds its path and query, sends it through DioClient
// to the API base and turns the answer into contact records. Keeps nothing between calls.
#include "models/contact/contact.h"
#include "models/pagination/pagination_models.h"

#include <QCoro/QCoroTask>
#include <optional>

class ContactRepository {
public:
    QCoro::Task<PaginatedResponse<Contact>> getMyContacts(PaginationParams params, std::optional<QString> search);
    QCoro::Task<PaginatedResponse<Contact>> getPublicContacts(PaginationParams params, std::optional<QString> search);
    QCoro::Task<PaginatedResponse<Contact>> getCombinedContacts(PaginationParams params, std::optional<QString> search);
    QCoro::Task<Contact> getContact(QString id);
    QCoro::Task<Contact> createContact(ordered_json body);
    QCoro::Task<Contact> updateContact(QString id, ordered_json body);
    QCoro::Task<void> deleteContact(QString id);

    // The record of an answer: its "data" object, the body itself when it has none, or an empty
    // object when the body is no object (whose parse then fails for want of an "id").
    static ordered_json _extractPayload(const ordered_json& body);
    // A paged read's answer: the page when "status" is "success", else an empty page echoing the
    // request. A body that is neither empty nor an object throws.
    template <typename T>
    static PaginatedResponse<T> pageOf(const ordered_json& body, const PaginationParams& params);
    // "page", "limit" and "search" when there is search text.
    static QList<QPair<QString, QString>> pageQuery(const PaginationParams& params, const std::optional<QString>& search);
    // The page of records at `path` (contacts, contact lists, a list's members) as pageOf reads
    // it; a failure to fetch or read it is logged after `logText` and thrown on.
    template <typename T>
    static QCoro::Task<PaginatedResponse<T>> fetchPage(QString path, PaginationParams params, std::optional<QString> search,
                                                       const char* logText);

private:
    // The answer's body (null when empty) of the page request at `path`.
    static QCoro::Task<ordered_json> _pageBody(QString path, PaginationParams params, std::optional<QString> search);
    static void _logFailure(const char* text, const std::exception& e);
};

template <typename T>
PaginatedResponse<T> ContactRepository::pageOf(const ordered_json& body, const PaginationParams& params)
{
    if (!body.is_discarded() && !body.is_null() && !body.is_object())
        throw Json::FormatError("list answer is not an object");
    const auto* status = Json::field(body, "status");
    if (!status || !status->is_string() || status->get<std::string>() != "success") {
        PaginationMeta meta;
        meta.page = params.page;
        meta.limit = params.limit;
        return PaginatedResponse<T>({}, meta);
    }
    return PaginatedResponse<T>::fromJson(PaginatedResponse<T>::extractData(body));
}

template <typename T>
QCoro::Task<PaginatedResponse<T>> ContactRepository::fetchPage(QString path, PaginationParams params,
                                                               std::optional<QString> search, const char* logText)
{
    try {
        auto read = _pageBody(path, params, search);
        const ordered_json body = co_await std::move(read);
        co_return pageOf<T>(body, params);
    } catch (const std::exception& e) {
        _logFailure(logText, e);
        throw;
    }
}
