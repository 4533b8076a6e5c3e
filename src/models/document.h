#pragma once
// A document of the user's library: what the service processed it into (status, error), what
// describes it (description, summary, tags) and where its content is (documentUrl, contentHash).
// Read strictly: a present field of the wrong type, a missing or unreadable "createdAt", a size
// that is not an integer, or a tag that is not a text fails the document (and the page it came in).
#include "models/json_reader.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

enum class DocumentStatus { queued, processing, ready, failed };

namespace DocumentStatuses {
// Any letter case; missing or unknown is `queued`.
DocumentStatus parse(const QString& wire);
// "QUEUED", "PROCESSING", "READY", "FAILED": the wire value and the badge text.
QString wireName(DocumentStatus status);
}  // namespace DocumentStatuses

struct Document {
    QString id;
    QString fileName;
    std::optional<QString> documentUrl;
    std::optional<QString> description;
    std::optional<QString> summary;
    QStringList tags;
    std::optional<QString> mimeType;
    std::optional<qint64> size;
    DocumentStatus status = DocumentStatus::queued;
    std::optional<QString> error;
    QDateTime createdAt;
    bool canSave = false;
    std::optional<QString> contentHash;

    // "3d ago", "5h ago", "12m ago", "Just now", measured from `now`.
    QString formattedCreatedAt(const QDateTime& now = AppClock::now()) const;
    // "Unknown size", else kilobytes, megabytes or gigabytes with one decimal ("1.5 KB").
    QString formattedSize() const;
    // The description (its first 100 characters and "..." when longer), else the summary, else
    // "No description available".
    QString descriptionPreview() const;
    static Document fromJson(const ordered_json& j);
};
