#pragma once
// The four digest endpoints. Each operation comes in two forms: the `get…` form catches every
// failure, logs it and gives its failure result (what the home surfaces read); the `read…` form
// throws on a failed read, so a page tells a failure (an error with Retry) from no digest at all.
// Ids go into paths as one percent-encoded segment.
#include "models/digest.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <optional>

class DigestRepository {
public:
    explicit DigestRepository(DioClient& client = DioClient::instance()) : _client(client) {}

    // GET "/digest/latest": "data" as a digest when "success" is true and "data" is not null;
    // none for any other body. The read form throws on a transport, status or parse failure.
    QCoro::Task<std::optional<Digest>> readLatestDigest();
    QCoro::Task<std::optional<Digest>> getLatestDigest();
    // GET "/digest/history?page=<page>&limit=20". The get form gives, on failure, no digests with
    // page = `page` and totalPages 0.
    QCoro::Task<DigestListResponse> readDigests(int page);
    QCoro::Task<DigestListResponse> getDigests(int page);
    // GET "/digest/<id>": "data" (or the body itself without "data") as a digest; none for a
    // null body.
    QCoro::Task<std::optional<Digest>> readDigest(QString id);
    QCoro::Task<std::optional<Digest>> getDigest(QString id);
    // POST "/digest/<id>/audio" (30 s to answer): the answer's "data" (holding "audioUrl") when
    // "success" is true; none otherwise and on any failure (logged). The request form throws on a
    // failed request and on an answer without that "data".
    QCoro::Task<ordered_json> requestAudio(QString digestId);
    QCoro::Task<std::optional<ordered_json>> generateAudio(QString digestId);

    static QString digestPath(const QString& id);
    // The request options of every digest call; a page that shows its own error view asks for
    // no toast.
    RequestOptions options;

private:
    DioClient& _client;
};
