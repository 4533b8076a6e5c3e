/*
 * Moves the panel's bytes between the HTTP client, the disk and the save dialog, and turns most
 * failures on the way into ArtifactError, whose message the panel can show. URLs handed in from
 * outside get the user's token only when mayCarryBearer accepts them. A save in place goes out
 * under a lease token and the hash the stored content should have; a 409 means locked when asking
 * for the lease and stale when saving. Writing a chosen file and building a CSV run on a worker
 * thread, and the awaiting coroutine turns their result into a value or an exception.
 */
#include "services/artifact_panel/artifact_io.h"

#include "services/dio_client.h"
#include "services/error_translator.h"
#include "services/file_upload_service.h"
#include "services/worker_thread.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QFile>
#include <QDateTime>
#include <QDir>
#include <QFuture>
#include <QHostAddress>
#include <QSaveFile>

namespace {
// Writes a chosen file on a worker: a large document on a slow or network disk would otherwise
// hold the window's frames for as long as the write takes. Throws when the file was not written.
QCoro::Task<void> writeFileOffThread(QString path, QByteArray bytes)
{
    // The failure, if any.
    QFuture<std::optional<QString>> writing = WorkerThread::run([path, bytes = std::move(bytes)] {
        // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed
        // write leaves a file already at this path as it was.
        QSaveFile file(path);
        std::optional<QString> failure;
        // The steps run in order and stop at the first failure. A short write, such as 10 of 20
        // bytes, is a failure too, and without commit() the temporary file is dropped.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            failure = file.errorString();
        // The failure goes back as a value, so the ArtifactError is thrown in the coroutine and
        // not on the worker.
        return failure;
    });
    const std::optional<QString> failure = co_await writing;
    if (failure)
        throw ArtifactError(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + *failure);
}

QUrl apiBase() { return QUrl(DioClient::baseUrlFor(MicroserviceHost::api)); }

// An https URL without a port and one with :443 both give 443, so they compare equal. Any other
// scheme falls back to 80.
int effectivePort(const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); }

bool isLoopback(const QUrl& url)
{
    // No name is looked up: besides localhost, only a host written as an IP address can count,
    // such as 127.0.0.1. Any other name leaves QHostAddress null and gives false.
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

RequestOptions panelOptions(bool skipAuth, bool suppressToast)
{
    RequestOptions options;
    if (skipAuth)
        options.extra.insert(QStringLiteral("skipAuthInterceptor"), true);
    options.setQuiet(suppressToast);
    return options;
}

bool isTimeout(DioExceptionType t)
{
    return t == DioExceptionType::connectionTimeout || t == DioExceptionType::sendTimeout ||
           t == DioExceptionType::receiveTimeout;
}
}  // namespace

bool ArtifactIO::isOnApiBase(const QString& text)
{
    const QUrl url(text);
    // A path such as /documents/7/content has no host and passes. Text starting with // is
    // relative to QUrl as well, but it names a host, so it goes on to the full comparison, where
    // its missing scheme differs from an http or https base.
    if (url.isRelative() && !text.startsWith(QLatin1String("//")))
        return url.host().isEmpty();
    const QUrl base = apiBase();
    // Scheme, host and port must all agree, since the same host on another port may be another
    // server.
    return url.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(base.host(), Qt::CaseInsensitive) == 0 && effectivePort(url) == effectivePort(base);
}

bool ArtifactIO::mayCarryBearer(const QString& text)
{
    if (!isOnApiBase(text))
        return false;
    // The base's scheme is the one tested, because a path has none of its own and an absolute URL
    // has just been found to share it. Plain http passes only for loopback, where the token does
    // not leave the machine.
    const QUrl base = apiBase();
    return base.scheme() == QLatin1String("https") || (base.scheme() == QLatin1String("http") && isLoopback(base));
}

QString ArtifactIO::documentContentPath(const QString& id)
{
    return DioClient::path({QStringLiteral("documents"), id, QStringLiteral("content")});
}
// Shared by acquireWriteLease and releaseWriteLease, which differ in the HTTP method.
QString ArtifactIO::writeLeasePath(const QString& id)
{
    return DioClient::path({QStringLiteral("documents"), id, QStringLiteral("write-lease")});
}

QString ArtifactIO::contentHash(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

std::optional<QString> ArtifactIO::serverMessage(const DioException& error)
{
    // Without a response there is no body to read, as after a timeout while connecting.
    if (!error.response)
        return std::nullopt;
    const ordered_json body = error.response->json();
    // The type is tested before the read because get<std::string>() throws on any other type. A
    // missing, null or numeric message gives none.
    if (body.is_object() && body.contains("message") && body["message"].is_string())
        return QString::fromStdString(body["message"].get<std::string>());
    return std::nullopt;
}

// Failures are told apart in a fixed order: too large, timed out, no answer, missing right, then
// any other HTTP status. The later cases read e.response, which the no-answer case has to rule out
// first.
QCoro::Task<QByteArray> ArtifactIO::fetchUrl(QString url, bool skipAuth, bool suppressErrorToast, qint64 maxBytes)
{
    const QUrl parsed(url);
    // Used only in messages. It is empty for a path, which then reads as "url" or "unknown".
    const QString host = parsed.isValid() ? parsed.host() : QString();
    // skipAuth can only take the token away: passing false does not put it on a URL that
    // mayCarryBearer refuses.
    RequestOptions options = panelOptions(skipAuth || !mayCarryBearer(url), suppressErrorToast);
    options.receiveTimeoutMs = 30000;
    options.sendTimeoutMs = 15000;
    options.maxResponseBytes = maxBytes;
    try {
        const DioResponse response = co_await DioClient::instance().get(url, options);
        // A success without content is still a failure for a viewer. This error is no
        // DioException, so it passes the handler below unchanged.
        if (response.body.isEmpty())
            throw ArtifactError(QStringLiteral("Empty response body for ") + url);
        co_return response.body;
    } catch (const DioException& e) {
        // The division rounds down, so the default limit reads 256 MB, and std::max keeps a limit
        // under one megabyte from reading as 0.
        if (e.responseTooLarge)
            throw ArtifactError(QStringLiteral("This file is too large to open here (over %1 MB).")
                                    .arg(std::max<qint64>(1, maxBytes / (1024 * 1024))));
        if (isTimeout(e.type))
            throw ArtifactError(QStringLiteral("Fetch timed out \u2014 the storage URL did not respond. URL host: ") +
                                (host.isEmpty() ? QStringLiteral("unknown") : host));
        const QString where = host.isEmpty() ? QStringLiteral("url") : host;
        if (!e.response || e.response->statusCode == 0)
            throw ArtifactError(QStringLiteral("Fetch failed (") + dioExceptionTypeName(e.type) + QStringLiteral(") for ") +
                                where + QStringLiteral(": ") +
                                (e.message.isEmpty() ? QStringLiteral("unknown error") : e.message));
        // A member without the right reads the refusal as every page words one, not the fetch's
        // technical account of it.
        if (const auto refusal = missingRightText(e))
            throw ArtifactError(*refusal, e.response->statusCode);
        QString message = QStringLiteral("Fetch failed (HTTP %1) for ").arg(e.response->statusCode) + where;
        // A storage host may answer in plain text, which is shown as it came; the service answers
        // in JSON, whose wire form means nothing to the user: only its message is shown.
        const ordered_json json = e.response->json();
        QString detail;
        // JSON without a usable message leaves the detail empty, and then only the status and host
        // are shown.
        if (json.is_object() || json.is_array()) {
            if (const auto said = serverMessage(e))
                detail = *said;
        } else {
            detail = QString::fromUtf8(e.response->body);
        }
        // Detail of whitespace alone counts as none, and longer text is cut to 200 characters so
        // that a whole error page does not fill the panel.
        if (!detail.trimmed().isEmpty())
            message += QStringLiteral(": ") + detail.left(200);
        // The status goes along with the text, so a catcher can tell 404 from 500 without reading
        // the message.
        throw ArtifactError(message, e.response->statusCode);
    }
}

// An answer counts only when data.leaseToken is a non-empty string, since the save and the release
// both have to present it.
QCoro::Task<WriteLease> ArtifactIO::acquireWriteLease(QString id)
{
    // The panel shows a refusal as its lock banner and other failures as its own state: the
    // shared client's toast would say the same thing twice.
    try {
        const DioResponse response = co_await DioClient::instance().post(writeLeasePath(id), std::nullopt,
                                                                         panelOptions(false, true));
        const ordered_json body = response.json();
        // Falls back to a null value when the body is no object or has no data, so the is_object()
        // test below covers those cases too.
        const ordered_json data = body.is_object() && body.contains("data") ? body["data"] : ordered_json();
        if (!data.is_object() || !data.contains("leaseToken") || !data["leaseToken"].is_string() ||
            data["leaseToken"].get<std::string>().empty())
            throw ArtifactError(QStringLiteral("Write-lease response missing leaseToken."));
        WriteLease lease{QString::fromStdString(data["leaseToken"].get<std::string>()), std::nullopt};
        if (data.contains("expiresAt") && data["expiresAt"].is_string()) {
            const QDateTime at = QDateTime::fromString(QString::fromStdString(data["expiresAt"].get<std::string>()),
                                                       Qt::ISODateWithMs);
            // toUTC() changes the form and not the moment: 14:00+02:00 is kept as 12:00 UTC. An
            // unreadable expiry leaves the lease itself valid.
            if (at.isValid())
                lease.expiresAt = at.toUTC();
        }
        co_return lease;
    } catch (const DioException& e) {
        if (e.statusCode() == 409)
            throw WriteLeaseLockedException(
                serverMessage(e).value_or(QStringLiteral("This document is being edited by someone else.")));
        // Rethrown as it came, so the caller still sees the status and the kind of failure.
        throw;
    }
}

// Client failures leave here as DioException; an ArtifactError means that the service answered
// without a usable link.
QCoro::Task<QString> ArtifactIO::signedLink(QString id)
{
    const QString path = DioClient::path({QStringLiteral("documents"), id, QStringLiteral("link")});
    const DioResponse response = co_await DioClient::instance().post(path, std::nullopt, panelOptions(false, true));
    const ordered_json body = response.json();
    const ordered_json data = body.is_object() && body.contains("data") ? body["data"] : ordered_json();
    if (!data.is_object() || !data.contains("url") || !data["url"].is_string() || data["url"].get<std::string>().empty())
        throw ArtifactError(QStringLiteral("The service gave no link to this document."));
    co_return QString::fromStdString(data["url"].get<std::string>());
}

// The token names the lease to give back and travels as a header, the request having no body.
// Every exception from the request is swallowed, so a caller may drop the task.
QCoro::Task<void> ArtifactIO::releaseWriteLease(QString id, QString token)
{
    RequestOptions options = panelOptions(false, true);
    options.headers.insert("X-Lease-Token", token.toUtf8());
    try {
        co_await DioClient::instance().del(writeLeasePath(id), std::nullopt, options);
    } catch (...) {
        // A lease not given back expires on its own.
    }
}

// Nothing is sent until the artifact proves editable, its content can be written out and its save
// URL is allowed. The artifact is taken by value, which keeps its buffer alive for the whole
// request.
QCoro::Task<std::optional<QString>> ArtifactIO::saveToSource(OpenArtifact artifact, std::optional<QString> expectedHash,
                                                             std::optional<QString> leaseToken, std::optional<QByteArray> written)
{
    EditableArtifact* buffer = artifact.editable();
    if (!buffer)
        throw ArtifactError(QStringLiteral("Read-only artifact has no bytes to save."));
    // Bytes handed in were checked by the caller, so the buffer is asked only when it is written
    // here.
    if (!written)
        if (auto problem = buffer->serializeProblem())
            throw ArtifactError(*problem);
    // The caller's bytes come first. Otherwise an xlsx goes back as the bytes it was loaded from,
    // and the other formats are written from the buffer's current content.
    const QByteArray bytes = written                                   ? *written
                             : artifact.format == DocumentFormat::xlsx ? buffer->originalBytes()
                                                                       : buffer->serialize();
    const auto* source = std::get_if<UrlSource>(&artifact.source);
    if (!source)
        throw ArtifactError(QStringLiteral("Source InlineSource is not saveable in place."));
    if (!source->saveUrl || source->saveUrl->isEmpty())
        throw ArtifactError(QStringLiteral("Document has no save URL. Use Save as\u2026 instead."));
    // The user's token and the document go only to the service itself.
    if (!mayCarryBearer(*source->saveUrl))
        throw ArtifactError(QStringLiteral("This document cannot be saved in place from here. Use Save as\u2026 instead."));

    RequestOptions options = panelOptions(false, true);
    if (leaseToken && !leaseToken->isEmpty())
        options.headers.insert("X-Lease-Token", leaseToken->toUtf8());
    // Lets the service answer 409 when the stored content is no longer the one the edit began
    // from. Without a hash the header is left out.
    if (expectedHash && !expectedHash->isEmpty())
        options.headers.insert("X-Expected-Hash", expectedHash->toUtf8());
    try {
        // The body is the document itself under its own MIME type, not JSON.
        const DioResponse response = co_await DioClient::instance().requestRaw(
            "PUT", *source->saveUrl, bytes, DocumentFormats::mimeType(artifact.format).toUtf8(), options);
        const ordered_json body = response.json();
        if (body.is_object() && body.contains("data") && body["data"].is_object() && body["data"].contains("contentHash") &&
            body["data"]["contentHash"].is_string())
            co_return QString::fromStdString(body["data"]["contentHash"].get<std::string>());
        // An answer without a hash still counts as saved.
        co_return std::nullopt;
    } catch (const DioException& e) {
        if (e.statusCode() == 409)
            throw StaleDocumentException(
                serverMessage(e).value_or(QStringLiteral("This document changed elsewhere. Refresh to see the latest.")));
        // The text is picked in order: the one for a missing right, then the service's message,
        // then the fixed one.
        throw ArtifactError(
            missingRightText(e).value_or(serverMessage(e).value_or(QStringLiteral("Could not save the document."))));
    }
}

QString ArtifactIO::csvTooLargeMessage(qint64 size, qint64 maxBytes, int columns)
{
    // Rounds up, so that a size just past the limit does not read as the limit: one byte over 64
    // MB gives 65.
    const auto mb = [](qint64 bytes) { return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)); };
    return QStringLiteral("This table is too large to write out: with every row filled out to its %1 columns it would "
                          "take %2 MB, more than the %3 MB limit. Remove the widest rows or columns and try again.")
        .arg(QString::number(columns), mb(size), mb(maxBytes));
}

QCoro::Task<QByteArray> ArtifactIO::writeCsv(CsvBuffer::Snapshot snapshot, CsvBuffer::Output output, qint64 maxBytes)
{
    struct Written {
        QByteArray bytes;
        qint64 size = 0;
        bool refused = false;
    };
    // Counted here because the snapshot is moved into the worker on the next line and must not be
    // read after that.
    const int columns = int(snapshot.headers.size());
    QFuture<Written> writing = WorkerThread::run([snapshot = std::move(snapshot), output, maxBytes] {
        Written w;
        w.size = CsvBuffer::writtenSize(snapshot, output);
        // A table of exactly maxBytes still passes.
        w.refused = w.size > maxBytes;
        if (!w.refused)
            w.bytes = CsvBuffer::write(snapshot, output);
        return w;
    });
    const Written w = co_await writing;
    if (w.refused)
        throw ArtifactError(csvTooLargeMessage(w.size, maxBytes, columns));
    co_return w.bytes;
}

QCoro::Task<QByteArray> ArtifactIO::convertMarkdown(QString fileName, QString markdown, QString target)
{
    RequestOptions options = panelOptions(false, true);
    // A conversion may take up to 90 seconds to answer, three times what fetchUrl allows.
    options.receiveTimeoutMs = 90000;
    options.sendTimeoutMs = 15000;
    ordered_json body{
        {"markdown", markdown.toStdString()}, {"target", target.toStdString()}, {"fileName", fileName.toStdString()}};
    try {
        const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/documents/convert"), body, options);
        if (response.body.isEmpty())
            throw ArtifactError(QStringLiteral("Conversion returned an empty file."));
        co_return response.body;
    } catch (const DioException& e) {
        throw ArtifactError(missingRightText(e).value_or(serverMessage(e).value_or(QStringLiteral("Conversion failed."))));
    }
}

// The title gives the file name, the format gives the extension, and saveRawBytesAs asks and
// writes. A cancelled dialog comes back through all of these calls as none.
QCoro::Task<std::optional<QString>> ArtifactIO::exportLocal(QByteArray bytes, OpenArtifact artifact, DocumentFormat format)
{
    auto task = saveBytesAs(std::move(bytes), documentFilename(artifact.title, format), format);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QString>> ArtifactIO::saveBytesAs(QByteArray bytes, QString fileName, DocumentFormat format)
{
    auto task = saveRawBytesAs(std::move(bytes), DocumentFormats::saveExtension(format), std::move(fileName));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QString>> ArtifactIO::saveRawBytesAs(QByteArray bytes, QString extension, QString fileName)
{
    // With no picker set, the call ends like a cancelled dialog.
    if (!saveLocationPicker)
        co_return std::nullopt;
    auto pick = saveLocationPicker(QStringLiteral("Save document"), fileName, extension);
    const std::optional<QString> path = co_await std::move(pick);
    if (!path || path->isEmpty())
        co_return std::nullopt;
    // A failed write throws, so a returned path means that the file is in place.
    auto write = writeFileOffThread(*path, std::move(bytes));
    co_await std::move(write);
    co_return *path;
}

QString ArtifactIO::documentFilenameWithExtension(const QString& title, const QString& extension, const QString& suffix)
{
    QString name = title;
    // These are the characters Windows refuses in file names. With both slashes replaced, a title
    // cannot lead into another folder: a/b:c.md becomes a_b_c.md.
    for (QChar c : QStringLiteral("\\/:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Cuts the last extension alone: report.v2.csv saved as md becomes report.v2.md. A dot at
    // index 0 is kept, or .env would lose its whole name.
    if (dot > 0)
        name.truncate(dot);
    return name + suffix + QLatin1Char('.') + extension;
}

QString ArtifactIO::documentFilename(const QString& title, DocumentFormat format, const QString& suffix)
{
    return documentFilenameWithExtension(title, DocumentFormats::saveExtension(format), suffix);
}

QCoro::Task<Attachment> ArtifactIO::uploadToLibrary(QByteArray bytes, QString fileName, QString mimeType, QString tempName)
{
    // The time in front keeps uploads of the same name, made at different moments, on different
    // paths.
    const QString path =
        QDir(QDir::tempPath()).filePath(QString::number(AppClock::msecsSinceEpoch()) + QLatin1Char('_') + tempName);
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw ArtifactError(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + file.errorString());
    }
    Attachment pending;
    pending.id = QStringLiteral("pending");
    pending.fileName = fileName;
    pending.fileType = AttachmentFileType::DOCUMENT;
    pending.mimeType = mimeType;
    pending.size = bytes.size();
    pending.path = path;
    pending.status = UploadStatus::uploading;
    pending.uploadProgress = 0;
    std::optional<Attachment> uploaded;
    std::exception_ptr failure;
    try {
        auto upload = FileUploadService::instance().uploadFile(pending);
        uploaded = co_await std::move(upload);
    } catch (...) {
        // Held back so that the temporary file is removed after a failure as well as after a
        // success.
        failure = std::current_exception();
    }
    QFile::remove(path);
    if (failure)
        std::rethrow_exception(failure);
    // An upload can also end without an exception but with an error status. uploaded has a value
    // here, because a throw would have left just above.
    if (uploaded->status == UploadStatus::error)
        throw ArtifactError(uploaded->errorMessage.value_or(QStringLiteral("Upload failed.")));
    co_return *uploaded;
}
