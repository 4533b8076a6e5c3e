#pragma once
// One digest of the leader's day: its text, its summary and, once generated, the address of its
// audio.
#include "models/json_reader.h"

#include <QString>
#include <optional>

struct Digest {
    QString id;
    QString userId;
    QString digestType;
    QString content;
    std::optional<QString> audioUrl;
    std::optional<QString> summary;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    bool hasAudio() const { return audioUrl && !audioUrl->isEmpty(); }
    // Lenient: a missing text is empty; nullopt only when the value is not an object.
    static std::optional<Digest> fromJson(const ordered_json& j);
    ordered_json toJson() const;
};
