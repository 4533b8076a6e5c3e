#pragma once
// Uploads a picked file to the backend's upload endpoint and answers with a copy of the attachment
// marked uploaded (the server's id and URL) or failed (a message for the user). Never throws.
#include "models/attachment.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QList>
#include <functional>
#include <optional>

class FileUploadService {
public:
    static constexpr qint64 maxFileBytes = 26214400;  // 25 MiB; exactly that is allowed
    // The toast of a picked file over maxFileBytes, which is never sent: the service refuses it.
    static inline const QString tooLargeTitle = QStringLiteral("File too large");
    static inline const QString tooLargeText = QStringLiteral("Max 25MB.");

    static FileUploadService& instance();

    QCoro::Task<Attachment> uploadFile(Attachment attachment, std::function<void(int percent)> onProgress = {});

    static QList<Attachment> getFailedUploads(const QList<Attachment>& attachments);
    static bool hasActiveUploads(const QList<Attachment>& attachments);

    // The file record of an upload reply in any of the shapes the backend answers with, and its
    // URL (its "url", else the storage base, the bucket name, "/" and the path).
    static std::optional<ordered_json> fileRecordOf(const ordered_json& body);
    static std::optional<QString> fileUrlOf(const ordered_json& record);

private:
    FileUploadService() = default;
};
