#include "models/document.h"

QString Document::formattedCreatedAt(const QDateTime& now) const
{
    const qint64 seconds = createdAt.isValid() ? createdAt.secsTo(now) : 0;
    if (seconds >= 86400)
        return QString::number(seconds / 86400) + QStringLiteral("d ago");
    if (seconds >= 3600)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds < 60)
        return QStringLiteral("Just now");
    return QString::number(seconds / 60) + QStringLiteral("m ago");
}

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
