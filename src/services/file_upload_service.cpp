#include "services/file_upload_service.h"

#include "config/env_config.h"
#include "services/connection_failure.h"
#include "services/console_log_service.h"
#include "services/dio_client.h"
#include "services/error_translator.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {
const char* kTag = "[FileUploadService] ";

void log(const QString& line) { debugPrint(QLatin1String(kTag) + line); }

const ordered_json* nonEmptyList(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    return f && f->is_array() && !f->empty() ? f : nullptr;
}

// A MIME type must be "type/subtype" made of token characters to go into a part header.
bool isMediaType(const QString& mime)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+$"));
    return re.match(mime).hasMatch();
}
}  // namespace

namespace {
// The copies the upload answers with.
Attachment failedCopy(const Attachment& a, const QString& message)
{
    return a.copyWith(UploadStatus::error, {}, {}, {}, message);
}
Attachment uploadedCopy(const Attachment& a, const QString& id, const QString& url)
{
    return a.copyWith(UploadStatus::success, id, url, 100);
}
}  // namespace

FileUploadService& FileUploadService::instance()
{
    static FileUploadService service;
    return service;
}

std::optional<ordered_json> FileUploadService::fileRecordOf(const ordered_json& body)
{
    if (body.is_array())
        return body.empty() ? std::nullopt : std::optional<ordered_json>(body.front());
    if (!body.is_object())
        return std::nullopt;
    if (const auto* files = nonEmptyList(body, "files"))
        return files->front();
    if (const auto* data = nonEmptyList(body, "data"))
        return data->front();
    const auto* data = Json::field(body, "data");
    if (data && data->is_object()) {
        if (const auto* ok = nonEmptyList(*data, "successful"))
            return ok->front();
        return *data;
    }
    return std::nullopt;
}

std::optional<QString> FileUploadService::fileUrlOf(const ordered_json& record)
{
    if (const auto url = Json::optString(record, "url"))
        return url;
    const auto bucket = Json::optString(record, "bucketName");
    const auto path = Json::optString(record, "path");
    if (bucket && path)
        return EnvConfig::storageBaseUrl() + *bucket + QLatin1Char('/') + *path;
    return std::nullopt;
}

QList<Attachment> FileUploadService::getFailedUploads(const QList<Attachment>& attachments)
{
    QList<Attachment> out;
    for (const auto& a : attachments)
        if (a.status == UploadStatus::error)
            out << a;
    return out;
}

bool FileUploadService::hasActiveUploads(const QList<Attachment>& attachments)
{
    for (const auto& a : attachments)
        if (a.status == UploadStatus::uploading)
            return true;
    return false;
}

QCoro::Task<Attachment> FileUploadService::uploadFile(Attachment attachment, std::function<void(int)> onProgress)
{
    if (!attachment.path || attachment.path->isEmpty())
        co_return failedCopy(attachment, QString::fromUtf8("No local file path provided"));
    const QFileInfo info(*attachment.path);
    if (!info.exists() || !info.isFile())
        co_return failedCopy(attachment, QString::fromUtf8("File not found"));
    if (info.size() > maxFileBytes)
        co_return failedCopy(attachment, QString::fromUtf8("File exceeds 25MB limit"));

    try {
        if (onProgress)
            onProgress(0);
        if (!isMediaType(attachment.mimeType))
            throw std::invalid_argument(("Invalid media type: " + attachment.mimeType).toStdString());
        MultipartField file;
        file.name = QStringLiteral("files");
        file.filePath = *attachment.path;
        file.fileName = attachment.fileName;
        file.contentType = attachment.mimeType;
        MultipartField type;
        type.name = QStringLiteral("fileType");
        type.value = AttachmentFileTypes::name(attachment.fileType);
        MultipartField meta;
        meta.name = QStringLiteral("metadata");
        meta.value = QStringLiteral("{\"tags\":[]}");

        auto progress = [onProgress](qint64 sent, qint64 total) {
            if (onProgress && total > 0)
                onProgress(int(std::lround(double(sent) / double(total) * 100.0)));
        };
        const QString target = EnvConfig::apiBaseUrl() + QStringLiteral("/upload/multiple");
        QList<MultipartField> fields;  // no braced list in the co_await: GCC 12 miscompiles it
        fields << file << type << meta;
        const RequestOptions options;
        const DioResponse res = co_await DioClient::instance().upload(target, fields, options, progress);

        const ordered_json body = res.json();
        if (body.is_array() && !body.empty()) {
            log(QStringLiteral("   Format: Direct array"));
            QStringList keys;
            if (body.front().is_object())
                for (auto it = body.front().begin(); it != body.front().end(); ++it)
                    keys << Json::qstr(it.key());
            log(QStringLiteral("   First item keys: ") +
                (body.front().is_object() ? keys.join(QStringLiteral(", ")) : QStringLiteral("N/A")));
        }
        const auto record = fileRecordOf(body);
        const auto url = record ? fileUrlOf(*record) : std::nullopt;
        if (!url) {
            log(QStringLiteral("❌ Upload failed: No URL in response"));
            log(QStringLiteral("   Response data: ") + QString::fromUtf8(res.body.left(DioClient::errorBodyLimit)));
            co_return failedCopy(attachment, QString::fromUtf8("Upload failed: No URL returned"));
        }
        const auto* id = Json::field(*record, "id");
        if (id && !id->is_string())
            throw std::invalid_argument(std::string("type error: \"id\" must be a string, got ") + id->type_name());
        const QString newId = id ? Json::qstr(id->get_ref<const std::string&>()) : attachment.id;
        co_return uploadedCopy(attachment, newId, *url);
    } catch (const DioException& e) {
        log(QStringLiteral("❌ DioException during upload"));
        log(QStringLiteral("   Type: ") + dioExceptionTypeName(e.type));
        log(QStringLiteral("   Message: ") + e.message);
        log(QStringLiteral("   Status code: ") + QString::number(e.statusCode()));
        if (e.response && !e.response->body.isEmpty())
            log(QStringLiteral("   Response data: ") + QString::fromUtf8(e.response->body.left(DioClient::errorBodyLimit)));
        // No answer at all carries only the socket's words ("Connection refused"): the app's own
        // words for an unreachable service instead.
        if (isConnectionFailure(e))
            co_return failedCopy(attachment, translateError(e).message);
        co_return failedCopy(attachment, e.message.isEmpty() ? QString::fromUtf8("Upload failed") : e.message);
    } catch (const std::exception& e) {
        log(QStringLiteral("❌ Unexpected error during upload:"));
        log(QStringLiteral("   Error: ") + QString::fromUtf8(e.what()));
        log(QStringLiteral("   Type: std::exception"));
        co_return failedCopy(attachment, QString::fromUtf8("Upload failed: ") + QString::fromUtf8(e.what()));
    }
}
