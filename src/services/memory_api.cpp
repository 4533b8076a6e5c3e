/*
 * Reads the memory inventory and edits or deletes notes, each with one request through the shared
 * HTTP client. The read goes through inventoryOf, which checks the envelope before the model
 * parses it. The two writes ignore the answer's body, so they complete whenever the request does
 * not throw.
 */
#include "services/memory_api.h"

#include "services/dio_client.h"

namespace {
// Gives a malformed answer the client's own exception type, so one handler can catch it together
// with failed requests.
DioException memoryShapeError(const QString& message, const QString& path)
{
    return DioException(DioExceptionType::unknown, message, std::nullopt, path);
}
}  // namespace

MemoryInventory MemoryApi::inventoryOf(const ordered_json& body)
{
    const QString path = QStringLiteral("/notes/memory");
    if (!body.is_object())
        throw memoryShapeError(QStringLiteral("Unexpected memory inventory response shape"), path);
    const auto* data = Json::field(body, "data");
    if (!data || !data->is_object())
        throw memoryShapeError(QStringLiteral("Memory inventory missing data field"), path);
    return MemoryInventory::fromJson(*data);
}

QCoro::Task<MemoryInventory> MemoryApi::getInventory(std::optional<QString> search) const
{
    RequestOptions options = RequestOptions::quiet();
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        options.query.append({QStringLiteral("search"), trimmed});
    const QString path = QStringLiteral("/notes/memory");
    const DioResponse res = co_await DioClient::instance().get(path, options);
    co_return inventoryOf(res.json());
}

QCoro::Task<void> MemoryApi::updatePlaybook(QString id, QString title, QString content) const
{
    // Built from segments rather than joined text, so an id holding a slash stays one part of the
    // path.
    const QString path = DioClient::path({QStringLiteral("notes"), id});
    ordered_json body = ordered_json::object();
    body["title"] = Json::sstr(title);
    body["content"] = Json::sstr(content);
    co_await DioClient::instance().put(path, std::move(body), RequestOptions::quiet());
}

QCoro::Task<void> MemoryApi::deleteNote(QString id) const
{
    const QString path = DioClient::path({QStringLiteral("notes"), id});
    co_await DioClient::instance().del(path, std::nullopt, RequestOptions::quiet());
}
