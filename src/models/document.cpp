/*
 * Reads one library document strictly from JSON and derives the short texts shown for it.
 * Document::fromJson lets the first bad field throw, so a caller gets either a complete record or
 * none. Status words go through one table in both directions, with `queued` as the fallback each
 * way.
 */
#include "models/document.h"

#include "models/strict_json.h"
#include "models/wire_words.h"
#include "utils/created_ago.h"

namespace {
constexpr WireWords::Word<DocumentStatus> kDocumentWords[]{{DocumentStatus::queued, "QUEUED"},
                                                           {DocumentStatus::processing, "PROCESSING"},
                                                           {DocumentStatus::ready, "READY"},
                                                           {DocumentStatus::failed, "FAILED"}};
}  // namespace

namespace DocumentStatuses {

// Upper-casing first lets "ready" match the table's "READY"; an empty text matches nothing and
// becomes `queued`.
DocumentStatus parse(const QString& wire) { return WireWords::valueOf(kDocumentWords, wire.toUpper(), DocumentStatus::queued); }

QString wireName(DocumentStatus status) { return WireWords::wordOf(kDocumentWords, status, "QUEUED"); }

}  // namespace DocumentStatuses

QString Document::formattedCreatedAt(const QDateTime& now) const { return createdAgo(createdAt, now); }

QString Document::formattedSize() const
{
    if (!size)
        return QStringLiteral("Unknown size");
    // Steps of 1024 with one decimal: 1536 bytes give "1.5 KB", and 1048576 give 1024 KB, which
    // moves on to "1.0 MB". A size of 0 is a known size and shows "0.0 KB".
    const double kb = double(*size) / 1024.0;
    if (kb < 1024)
        return QString::number(kb, 'f', 1) + QStringLiteral(" KB");
    const double mb = kb / 1024.0;
    if (mb < 1024)
        return QString::number(mb, 'f', 1) + QStringLiteral(" MB");
    return QString::number(mb / 1024.0, 'f', 1) + QStringLiteral(" GB");
}

QString Document::descriptionPreview() const
{
    // An empty description counts as absent and falls through to the summary.
    if (description && !description->isEmpty())
        return description->size() > 100 ? description->left(100) + QStringLiteral("...") : *description;
    if (summary)
        return *summary;
    return QStringLiteral("No description available");
}

Document Document::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw ModelParseError("a document must be an object");
    Document d;
    // value_or takes an already computed argument, so "documentId" is read through
    // StrictJson::string even when "id" is present and wins.
    d.id = StrictJson::optString(j, "id").value_or(StrictJson::string(j, "documentId"));
    d.fileName = StrictJson::string(j, "fileName");
    d.documentUrl = StrictJson::optString(j, "documentUrl");
    // "url" is consulted only when "documentUrl" gave nothing, so its type is not checked
    // otherwise.
    if (!d.documentUrl)
        d.documentUrl = StrictJson::optString(j, "url");
    d.description = StrictJson::optString(j, "description");
    d.summary = StrictJson::optString(j, "summary");
    if (const auto* tags = StrictJson::optList(j, "tags"))
        for (const auto& t : *tags)
            d.tags << StrictJson::stringOf(t, "tags");
    d.mimeType = StrictJson::optString(j, "mimeType");
    d.size = StrictJson::optInteger(j, "size", 0);
    d.status = DocumentStatuses::parse(StrictJson::string(j, "status"));
    d.error = StrictJson::optString(j, "error");
    const auto created = StrictJson::optDateTime(j, "createdAt");
    // formattedCreatedAt measures from this time, so a document without it is refused instead of
    // getting a made-up one.
    if (!created)
        throw ModelParseError("a document needs its \"createdAt\"");
    d.createdAt = *created;
    // Only the JSON true: a text "true" is no permission to write.
    const auto* canSave = Json::field(j, "canSave");
    d.canSave = canSave && canSave->is_boolean() && canSave->get<bool>();
    d.contentHash = StrictJson::optString(j, "contentHash");
    // Read for their types only.
    for (const char* key : {"jobId", "fileType"})
        StrictJson::optString(j, key);
    for (const char* key : {"updatedAt", "completedAt", "lastAccessedAt"})
        StrictJson::optDateTime(j, key);
    for (const char* key : {"metadata", "analysis"})
        StrictJson::optObject(j, key);
    for (const char* key : {"totalEntries", "totalColumns"})
        StrictJson::optInteger(j, key);
    // The uploader's fields are looked at only when the object is there; none of them reaches the
    // record.
    if (const auto* by = StrictJson::optObject(j, "uploadedBy")) {
        StrictJson::optString(*by, "userId");
        StrictJson::optString(*by, "name");
        StrictJson::optString(*by, "email");
    }
    return d;
}
