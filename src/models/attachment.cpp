#include "models/attachment.h"

#include <QStringList>

QString Attachment::extension() const
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

QString Attachment::formattedSize() const
{
    if (size < 1024)
        return QString::number(size) + QStringLiteral(" B");
    if (size < 1048576)
        return QString::number(double(size) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(size) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

QString Attachment::fileTypeName(AttachmentFileType t)
{
    static const QStringList n{"IMAGE", "VIDEO", "DOCUMENT", "AUDIO"};
    return n.value(int(t));
}

QString Attachment::uploadStatusName(UploadStatus s)
{
    static const QStringList n{"pending", "uploading", "success", "failed"};
    return n.value(int(s));
}

Attachment Attachment::fromJson(const ordered_json& j)
{
    Attachment a;
    a.id = Json::string(j, "id");
    a.url = Json::optString(j, "url");
    a.fileName = Json::optString(j, "fileName").value_or(Json::string(j, "name"));
    static const QStringList types{"IMAGE", "VIDEO", "DOCUMENT", "AUDIO"};
    const int t = types.indexOf(Json::string(j, "fileType"));
    a.fileType = t < 0 ? AttachmentFileType::DOCUMENT : AttachmentFileType(t);
    a.mimeType = Json::optString(j, "mimeType")
                     .value_or(Json::optString(j, "contentType").value_or(QStringLiteral("application/octet-stream")));
    a.size = Json::integer(j, "size");
    a.uploadStatus = UploadStatus::success;  // what the service sends back is uploaded
    return a;
}

ordered_json Attachment::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["url"] = url ? ordered_json(Json::sstr(*url)) : ordered_json(nullptr);
    j["fileName"] = Json::sstr(fileName);
    j["fileType"] = Json::sstr(fileTypeName(fileType));
    j["mimeType"] = Json::sstr(mimeType);
    j["size"] = size;
    return j;
}
