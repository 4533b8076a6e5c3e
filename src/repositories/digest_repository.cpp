#include "repositories/digest_repository.h"

#include "utils/debug_print.h"

namespace {
QString audioPath(const QString& id) { return DioClient::path({QStringLiteral("digest"), id, QStringLiteral("audio")}); }
}  // namespace

QCoro::Task<std::optional<Digest>> DigestRepository::getLatestDigest()
{
    try {
        const auto response = co_await _client.get(QStringLiteral("/digest/latest"));
        const ordered_json body = response.json();
        if (Json::boolean(body, "success"))
            if (const auto* data = Json::field(body, "data"))
                co_return Digest::fromJson(*data);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DigestRepository] Error fetching latest digest: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<ordered_json>> DigestRepository::generateAudio(QString digestId)
{
    const QString path = audioPath(digestId);
    RequestOptions options;
    options.receiveTimeoutMs = 30000;
    try {
        const auto response = co_await _client.post(path, std::nullopt, options);
        const ordered_json body = response.json();
        if (Json::boolean(body, "success"))
            if (const auto* data = Json::field(body, "data"); data && data->is_object())
                co_return *data;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[DigestRepository] Error generating audio for ") + digestId + QStringLiteral(": ") +
                   QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}
