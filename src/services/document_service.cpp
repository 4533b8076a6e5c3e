/*
 * Fetches library documents over HTTP in two layers and reads the JSON replies into models. The
 * repository builds each request, tells an unsuccessful answer from a malformed one, and logs and
 * rethrows failures. The service sits on top: its list call hands on just the items and rethrows,
 * while its single-document call turns a failure into no document. The toast setting lives in the
 * repository and is read at every request, so it has to be set before the call it should affect.
 */
#include "services/document_service.h"

#include "services/console_log_service.h"
#include "services/dio_client.h"

namespace {
RequestOptions documentRequestOptions(bool ownToasts) { return RequestOptions::quiet(ownToasts); }

bool documentAnswerSucceeded(const ordered_json& body)
{
    if (Json::string(body, "status") == QLatin1String("success"))
        return true;
    // Only a JSON boolean counts here. The type is tested before the read because get<bool>()
    // throws on another type, so the string "true" is taken as no success.
    const auto* success = Json::field(body, "success");
    return success && success->is_boolean() && success->get<bool>();
}
}  // namespace

QString DocumentRepository::contentPathOf(const QString& id)
{
    return DioClient::path({QStringLiteral("documents"), id, QStringLiteral("content")});
}

QCoro::Task<PaginatedResponse<Document>> DocumentRepository::getAvailableDocuments(QStringList formats, PaginationParams params)
{
    try {
        RequestOptions options = documentRequestOptions(_ownToasts);
        options.query = params.toQueryParams();
        if (!formats.isEmpty())
            options.query.append({QStringLiteral("formats"), formats.join(QLatin1Char(','))});
        const DioResponse res = co_await DioClient::instance().get(QStringLiteral("/documents/available"), options);
        const ordered_json j = res.json();
        PaginationMeta empty;
        empty.page = params.page;
        empty.limit = params.limit;
        // A null body has to be caught before the object test below, which would turn it into a
        // failure instead of an empty page.
        if (j.is_null())
            co_return PaginatedResponse<Document>({}, empty);
        if (!j.is_object())
            throw Json::FormatError("the documents answer is not an object");
        // Only "status" is looked at here; a list reply with just "success": true gives the empty
        // page, although the same reply would do for a single document.
        if (Json::string(j, "status") != QLatin1String("success"))
            co_return PaginatedResponse<Document>({}, empty);
        const auto* data = Json::field(j, "data");
        if (!data || !data->is_object())
            throw Json::FormatError("the documents answer has no data object");
        co_return PaginatedResponse<Document>::fromJson(*data);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DocumentRepository] Failed to fetch documents: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

QCoro::Task<std::optional<Document>> DocumentRepository::getDocumentById(QString id)
{
    const QString path = DioClient::path({QStringLiteral("documents"), id});
    try {
        const DioResponse res = co_await DioClient::instance().get(path, documentRequestOptions(_ownToasts));
        const ordered_json j = res.json();
        if (!j.is_object() || !documentAnswerSucceeded(j))
            co_return std::nullopt;
        const auto* data = Json::field(j, "data");
        if (!data || !data->is_object())
            co_return std::nullopt;
        co_return Document::fromJson(*data);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DocumentRepository] Failed to fetch document ") + id + QStringLiteral(": ") +
                   QString::fromUtf8(e.what()));
        throw;
    }
}

QCoro::Task<QList<Document>> DocumentRepository::getWholeLibrary(QStringList formats, int pageSize, int maxPages)
{
    QList<Document> all;
    // Pages count from 1. With 250 documents, a page size of 100 and a correct hasNext, this asks
    // for pages 1, 2 and 3. An unsuccessful reply arrives as an empty page and ends the loop with
    // what was gathered so far; a thrown failure loses the gathered pages.
    for (int page = 1; page <= maxPages; ++page) {
        auto task = getAvailableDocuments(formats, PaginationParams(page, pageSize));
        const auto answer = co_await std::move(task);
        all << answer.items;
        if (!answer.pagination.hasNext || answer.items.isEmpty())
            break;
    }
    co_return all;
}

QCoro::Task<QList<Document>> DocumentService::getAvailableDocuments(QStringList formats, PaginationParams params)
{
    try {
        auto task = _repository->getAvailableDocuments(std::move(formats), params);
        co_return (co_await std::move(task)).items;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DocumentService] Failed to get documents: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

bool DocumentService::isGone(const std::exception& failure)
{
    const auto* request = dynamic_cast<const DioException*>(&failure);
    return request && request->statusCode() == 404;
}

QCoro::Task<std::optional<Document>> DocumentService::getDocumentById(QString id)
{
    try {
        // The id is copied, not moved, because the catch block below still prints it.
        auto task = _repository->getDocumentById(id);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DocumentService] Failed to fetch document ") + id + QStringLiteral(": ") +
                   QString::fromUtf8(e.what()));
    }
    // None therefore stands for a failed request as well as for a document the repository did not
    // find. A caller that must tell them apart asks the repository and passes the exception to
    // isGone.
    co_return std::nullopt;
}
