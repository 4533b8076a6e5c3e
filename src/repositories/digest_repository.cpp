/*
 * Sends the digest requests and turns their answers into records in two layers. The read functions
 * and requestAudio send a request, unwrap the body and let failures escape; the get functions and
 * generateAudio await them inside a try, log what went wrong and give a fallback value. The three
 * reads share bodyOf, which tells an empty body from a malformed one, while requestAudio parses
 * its answer directly. The options member is read as each request is made, so it has to be set
 * before the call it is meant for.
 */
#include "repositories/digest_repository.h"

#include "utils/debug_print.h"

namespace {
QString digestAudioRequestPath(const QString& id)
{
    return DioClient::path({QStringLiteral("digest"), id, QStringLiteral("audio")});
}

// An empty or all-whitespace body becomes JSON null, so an answer without content can count as no
// digest; text that does not parse throws instead.
ordered_json bodyOf(const DioResponse& response)
{
    if (response.body.trimmed().isEmpty())
        return nullptr;
    ordered_json body = response.json();
    if (body.is_discarded())
        throw Json::FormatError("digest answer is not JSON");
    return body;
}
}  // namespace

QString DigestRepository::digestPath(const QString& id) { return DioClient::path({QStringLiteral("digest"), id}); }

QCoro::Task<std::optional<Digest>> DigestRepository::readLatestDigest()
{
    const auto response = co_await _client.get(QStringLiteral("/digest/latest"), options);
    const ordered_json body = bodyOf(response);
    // The lookup comes first because operator[] on a const JSON object needs the key to exist.
    // Comparing with true also turns down 1 and "true", which are other JSON kinds.
    if (Json::field(body, "success") && body["success"] == true)
        if (const auto* data = Json::field(body, "data"))
            co_return Digest::fromJson(*data);
    co_return std::nullopt;
}

QCoro::Task<std::optional<Digest>> DigestRepository::getLatestDigest()
{
    try {
        // The co_await has to stay inside the try: the read's exception surfaces at this point.
        co_return co_await readLatestDigest();
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DigestRepository] Error fetching latest digest: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<DigestListResponse> DigestRepository::readDigests(int page)
{
    // A copy, so the page query stays with this request and does not reach later calls through the
    // shared member.
    RequestOptions o = options;
    o.query = {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QStringLiteral("20")}};
    const auto response = co_await _client.get(QStringLiteral("/digest/history"), o);
    const ordered_json body = bodyOf(response);
    co_return DigestListResponse::fromJson(body.is_null() ? ordered_json::object() : body);
}

QCoro::Task<DigestListResponse> DigestRepository::getDigests(int page)
{
    try {
        co_return co_await readDigests(page);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DigestRepository] Error fetching digests: ") + QString::fromUtf8(e.what()));
    }
    DigestListResponse failed;
    failed.pagination.page = page;
    failed.pagination.totalPages = 0;
    co_return failed;
}

QCoro::Task<std::optional<Digest>> DigestRepository::readDigest(QString id)
{
    DioResponse response;
    try {
        // This try covers the request alone, so the 404 test never sees a parsing failure from
        // below.
        response = co_await _client.get(digestPath(id), options);
    } catch (const DioException& e) {
        // No such digest (or another account's) is an answer: there is none.
        if (e.statusCode() == 404)
            co_return std::nullopt;
        throw;
    }
    const ordered_json body = bodyOf(response);
    if (body.is_null())
        co_return std::nullopt;
    const auto* data = Json::field(body, "data");
    const auto digest = Digest::fromJson(data ? *data : body);
    // A body that is present but gives no digest is a failure; none is kept for a 404 or a null
    // body.
    if (!digest)
        throw Json::FormatError("digest is not an object");
    co_return digest;
}

QCoro::Task<std::optional<Digest>> DigestRepository::getDigest(QString id)
{
    try {
        co_return co_await readDigest(id);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DigestRepository] Error fetching digest ") + id + QStringLiteral(": ") +
                   QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<ordered_json> DigestRepository::requestAudio(QString digestId)
{
    const QString path = digestAudioRequestPath(digestId);
    RequestOptions o = options;
    // Set on the copy: the other digest calls keep their own time limit.
    o.receiveTimeoutMs = 30000;
    const auto response = co_await _client.post(path, std::nullopt, o);
    const ordered_json body = response.json();
    if (Json::field(body, "success") && body["success"] == true)
        if (const auto* data = Json::field(body, "data"); data && data->is_object())
            co_return *data;
    // Reached when "success" is not true or "data" is not an object; generateAudio logs this and
    // answers none.
    throw Json::FormatError("the audio answer holds no data");
}

QCoro::Task<std::optional<ordered_json>> DigestRepository::generateAudio(QString digestId)
{
    try {
        auto request = requestAudio(digestId);
        co_return co_await std::move(request);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DigestRepository] Error generating audio for ") + digestId + QStringLiteral(": ") +
                   QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}
