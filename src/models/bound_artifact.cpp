#include "models/bound_artifact.h"

#include "models/strict_json.h"

QString BoundArtifact::roleWire(BoundArtifactRole role)
{
    switch (role) {
    case BoundArtifactRole::created: return QStringLiteral("CREATED");
    case BoundArtifactRole::derived: return QStringLiteral("DERIVED");
    case BoundArtifactRole::referenced: break;
    }
    return QStringLiteral("REFERENCED");
}

BoundArtifact BoundArtifact::fromJson(const ordered_json& j)
{
    BoundArtifact a;
    a.artifactId = StrictJson::optString(j, "artifactId").value_or(StrictJson::string(j, "id"));
    a.kind = StrictJson::string(j, "kind");
    a.fileName = StrictJson::string(j, "fileName");
    a.summary = StrictJson::optString(j, "summary");
    const QString role = StrictJson::string(j, "role").toUpper();
    a.role = role == QLatin1String("CREATED")   ? BoundArtifactRole::created
             : role == QLatin1String("DERIVED") ? BoundArtifactRole::derived
                                                : BoundArtifactRole::referenced;
    a.downloadUrl = StrictJson::optString(j, "downloadUrl");
    if (!a.downloadUrl)
        a.downloadUrl = StrictJson::optString(j, "url");
    if (const auto bound = StrictJson::optString(j, "boundAt"))
        a.boundAt = Json::parseDateTime(*bound);  // text that is no date gives none
    return a;
}

ordered_json BoundArtifact::toJson() const
{
    ordered_json j = ordered_json::object();
    j["artifactId"] = Json::sstr(artifactId);
    j["kind"] = Json::sstr(kind);
    j["fileName"] = Json::sstr(fileName);
    j["role"] = Json::sstr(roleWire(role));
    if (summary)
        j["summary"] = Json::sstr(*summary);
    if (downloadUrl)
        j["downloadUrl"] = Json::sstr(*downloadUrl);
    if (boundAt)
        j["boundAt"] = Json::sstr(StrictJson::isoString(*boundAt));
    return j;
}
