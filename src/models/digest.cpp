#include "models/digest.h"

std::optional<Digest> Digest::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    Digest d;
    d.id = Json::string(j, "id");
    d.userId = Json::string(j, "userId");
    d.digestType = Json::string(j, "digestType");
    d.content = Json::string(j, "content");
    d.audioUrl = Json::optString(j, "audioUrl");
    d.summary = Json::optString(j, "summary");
    d.createdAt = Json::optString(j, "createdAt");
    d.updatedAt = Json::optString(j, "updatedAt");
    return d;
}

ordered_json Digest::toJson() const
{
    auto opt = [](const std::optional<QString>& v) { return v ? ordered_json(Json::sstr(*v)) : ordered_json(nullptr); };
    return ordered_json{{"id", Json::sstr(id)},           {"userId", Json::sstr(userId)}, {"digestType", Json::sstr(digestType)},
                        {"content", Json::sstr(content)}, {"audioUrl", opt(audioUrl)},    {"summary", opt(summary)},
                        {"createdAt", opt(createdAt)},    {"updatedAt", opt(updatedAt)}};
}
