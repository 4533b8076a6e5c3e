#pragma once
// A local or uploaded file attached to a message.
#include "models/json_reader.h"

#include <QString>
#include <optional>

enum class AttachmentFileType { IMAGE, VIDEO, DOCUMENT, AUDIO };
enum class UploadStatus { pending, uploading, success, failed };

struct Attachment {
    QString id;
    QString fileName;
    QString localPath;  // set for files attached on this machine
    qint64 size = 0;
    QString mimeType = QStringLiteral("application/octet-stream");
    AttachmentFileType fileType = AttachmentFileType::DOCUMENT;
    UploadStatus uploadStatus = UploadStatus::pending;
    std::optional<QString> url;  // none until uploaded

    bool isUploaded() const { return uploadStatus == UploadStatus::success && url && !url->isEmpty(); }
    QString extension() const;
    QString formattedSize() const;

    static QString fileTypeName(AttachmentFileType t);
    static QString uploadStatusName(UploadStatus s);
    static Attachment fromJson(const ordered_json& j);
    ordered_json toJson() const;
};
