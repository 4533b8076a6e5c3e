#pragma once
// The latest digest and the generation of a digest's audio.
#include "models/digest.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <optional>

class DigestRepository {
public:
    explicit DigestRepository(DioClient& client = DioClient::instance()) : _client(client) {}
    // GET "/digest/latest": the digest under "data" when "success" is true; none otherwise and on
    // any failure (logged).
    QCoro::Task<std::optional<Digest>> getLatestDigest();
    // POST "/digest/<id>/audio" (30 s to answer): the answer's "data" (holding "audioUrl") when
    // "success" is true; none otherwise and on any failure (logged).
    QCoro::Task<std::optional<ordered_json>> generateAudio(QString digestId);

private:
    DioClient& _client;
};
