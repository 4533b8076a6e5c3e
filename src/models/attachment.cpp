#include "models/attachment.h"

#include "models/strict_json.h"

#include <QDateTime>
#include <QStringList>
#include <chrono>

namespace {
const QStringList& typeNames()
{
    static const QStringList n{"IMAGE", "VIDEO", "DOCUMENT", "AUDIO"};
    return n;
}
}  // namespace

QString AttachmentFileTypes::name(AttachmentFileType t) { return typeNames().value(int(t)); }

AttachmentFileType AttachmentFileTypes::fromJson(const std::optional<QString>& text)
{
    if (!text)
        return AttachmentFileType::DOCUMENT;
    const int i = typeNames().indexOf(text->toUpper());
    return i < 0 ? AttachmentFileType::DOCUMENT : AttachmentFileType(i);
}

AttachmentFileType AttachmentFileTypes::fromMimeType(const QString& mimeType)
{
    if (mimeType.startsWith(QLatin1String("image/")))
        return AttachmentFileType::IMAGE;
    if (mimeType.startsWith(QLatin1String("video/")))
        return AttachmentFileType::VIDEO;
    if (mimeType.startsWith(QLatin1String("audio/")))
        return AttachmentFileType::AUDIO;
    return AttachmentFileType::DOCUMENT;
}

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

Attachment Attachment::copyWith(UploadStatus newStatus, std::optional<QString> newId, std::optional<QString> newUrl,
                                std::optional<int> newProgress, std::optional<QString> newErrorMessage) const
{
    Attachment a = *this;
    a.status = newStatus;
    if (newId)
        a.id = *newId;
    if (newUrl)
        a.url = newUrl;
    if (newProgress)
        a.uploadProgress = qBound(0, *newProgress, 100);
    if (newErrorMessage)
        a.errorMessage = newErrorMessage;
    return a;
}

Attachment Attachment::fromLocalFile(const QString& fileName, const QString& id, const QString& path, const QString& mimeType,
                                     qint64 size)
{
    Attachment a;
    a.id = id;
    a.fileName = fileName;
    a.path = path;
    a.mimeType = mimeType;
    a.size = size;
    a.fileType = AttachmentFileTypes::fromMimeType(mimeType);
    a.status = UploadStatus::pending;
    a.uploadProgress = 0;
    return a;
}

QString Attachment::generateId(const QString& prefix)
{
    using namespace std::chrono;
    // An id unique to the microsecond, not a date: the real clock serves.
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();  // wall-clock-ok
    return prefix + QLatin1Char('-') + QString::number(us / 1000) + QLatin1Char('-') + QString::number((us % 1000) * 1000);
}

QString Attachment::uploadStatusName(UploadStatus s)
{
    static const QStringList n{"pending", "uploading", "success", "error"};
    return n.value(int(s));
}

Attachment Attachment::fromJson(const ordered_json& j)
{
    Attachment a;
    a.id = StrictJson::string(j, "id");
    a.url = Json::optString(j, "url");
    a.fileName = Json::optString(j, "fileName").value_or(Json::string(j, "name"));
    a.fileType = AttachmentFileTypes::fromJson(Json::optString(j, "fileType"));
    a.mimeType = Json::optString(j, "mimeType")
                     .value_or(Json::optString(j, "contentType").value_or(QStringLiteral("application/octet-stream")));
    a.size = qMax<qint64>(0, Json::integer(j, "size"));
    a.status = UploadStatus::success;
    a.uploadProgress = 100;
    return a;
}

ordered_json Attachment::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["url"] = url ? ordered_json(Json::sstr(*url)) : ordered_json(nullptr);
    j["fileName"] = Json::sstr(fileName);
    j["fileType"] = Json::sstr(AttachmentFileTypes::name(fileType));
    j["mimeType"] = Json::sstr(mimeType);
    j["size"] = size;
    return j;
}
