#pragma once
// A file that travels with a chat message, a composer turn or a task: picked on this machine and
// still to be uploaded, or already stored by the server. Immutable; changes make copies.
#include "models/json_reader.h"

#include <QString>
#include <optional>

enum class AttachmentFileType { IMAGE, VIDEO, DOCUMENT, AUDIO };
// Local only, never sent.
enum class UploadStatus { pending, uploading, success, error };

namespace AttachmentFileTypes {
QString name(AttachmentFileType t);
// The member whose name equals the text, ignoring case; DOCUMENT for anything else or none.
AttachmentFileType fromJson(const std::optional<QString>& text);
// By the MIME type's prefix as written: "image/", "video/", "audio/", else DOCUMENT.
AttachmentFileType fromMimeType(const QString& mimeType);
}  // namespace AttachmentFileTypes

struct Attachment {
    QString id;                  // a local id until an upload gives the server's
    std::optional<QString> url;  // none until uploaded
    QString fileName;
    AttachmentFileType fileType = AttachmentFileType::DOCUMENT;
    QString mimeType = QStringLiteral("application/octet-stream");
    qint64 size = 0;
    std::optional<QString> path;  // the local file of a picked file
    UploadStatus status = UploadStatus::pending;
    int uploadProgress = 0;  // whole percent, 0..100
    std::optional<QString> errorMessage;

    bool isUploaded() const { return status == UploadStatus::success && url && !url->isEmpty(); }
    // The lower-cased text after the last "."; empty when the name has none.
    QString extension() const;
    QString formattedSize() const;

    // A copy with a new status; each optional value replaces the old one only when given (so an
    // error message cannot be cleared by a copy).
    Attachment copyWith(UploadStatus newStatus, std::optional<QString> newId = std::nullopt,
                        std::optional<QString> newUrl = std::nullopt, std::optional<int> newProgress = std::nullopt,
                        std::optional<QString> newErrorMessage = std::nullopt) const;

    static Attachment fromLocalFile(const QString& fileName, const QString& id, const QString& path, const QString& mimeType,
                                    qint64 size);
    // prefix "-" epoch milliseconds "-" the sub-millisecond part of now times 1000.
    static QString generateId(const QString& prefix);

    static QString uploadStatusName(UploadStatus s);
    // A file the server stores. "id" must be text when present (ModelParseError otherwise).
    static Attachment fromJson(const ordered_json& j);
    // {"id", "url", "fileName", "fileType", "mimeType", "size"}: nothing local is written.
    ordered_json toJson() const;
};
