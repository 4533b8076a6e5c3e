#include "models/document.h"

#include "utils/created_ago.h"

QString Document::formattedCreatedAt(const QDateTime& now) const { return createdAgo(createdAt, now); }

Document Document::fromJson(const ordered_json& j)
{
    Document d;
    d.id = Json::string(j, "id");
    d.fileName = Json::optString(j, "fileName").value_or(Json::string(j, "name"));
    d.documentUrl = Json::optString(j, "documentUrl");
    if (!d.documentUrl)
        d.documentUrl = Json::optString(j, "url");
    d.summary = Json::optString(j, "summary");
    d.mimeType = Json::optString(j, "mimeType");
    const auto created = Json::optString(j, "createdAt");
    d.createdAt = created ? Json::parseDateTime(*created).value_or(QDateTime()) : QDateTime();
    return d;
}
