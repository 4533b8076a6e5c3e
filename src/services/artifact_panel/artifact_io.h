#pragma once
// How the artifact panel talks to the outside: fetching a file's bytes, the write lease of a
// backend document, saving in place under it, conversions and the local save dialog.
#include "models/attachment.h"
#include "services/artifact_panel/artifact_error.h"
#include "services/artifact_panel/artifacts.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class DioException;

struct WriteLease {
    QString leaseToken;
    std::optional<QDateTime> expiresAt;  // none when missing or unparsable
};

class ArtifactIO {
public:
    // True when the URL is a path, or an absolute URL with the API base's scheme, host and port.
    static bool isOnApiBase(const QString& url);
    // The bearer may go with it: on the API base, and over https unless the base is loopback.
    static bool mayCarryBearer(const QString& url);
    // "/documents/<id>/content" with the id percent-encoded.
    static QString documentContentPath(const QString& backendArtifactId);
    static QString writeLeasePath(const QString& backendArtifactId);
    // The hash the service keeps of a document's content (SHA-256, lower-case hex).
    static QString contentHash(const QByteArray& bytes);

    // The largest file the panel fetches: every viewer and download holds the whole file in
    // memory, so a larger one is refused by its length, or as it streams, before it fills it.
    static constexpr qint64 maxFetchBytes = 256ll * 1024 * 1024;

    // Signed storage URLs on other hosts go without the user's token, paths of the service with it.
    // A body over `maxBytes` fails with an ArtifactError saying so.
    static QCoro::Task<QByteArray> fetchUrl(QString url, bool skipAuth = false, bool suppressErrorToast = false,
                                            qint64 maxBytes = maxFetchBytes);
    static QCoro::Task<WriteLease> acquireWriteLease(QString backendArtifactId);
    // A link to a document of the service that works without the bearer until it expires
    // (POST "/documents/<id>/link"), for an application outside the app; failures are thrown,
    // without the shared client's toast.
    static QCoro::Task<QString> signedLink(QString backendArtifactId);
    // Never fails.
    static QCoro::Task<void> releaseWriteLease(QString backendArtifactId, QString leaseToken);
    // The new content hash, or none when the answer carries none. `bytes`: the content already
    // written out (and checked) by the caller; without them the buffer is written here.
    static QCoro::Task<std::optional<QString>> saveToSource(OpenArtifact artifact, std::optional<QString> expectedHash,
                                                            std::optional<QString> leaseToken,
                                                            std::optional<QByteArray> bytes = std::nullopt);
    // A CSV snapshot written on a worker thread, resuming on the caller's: padding a ragged file
    // can make it hundreds of times larger, and the window keeps drawing meanwhile. Output past
    // `maxBytes` is refused (ArtifactError) before any of it is built.
    static QCoro::Task<QByteArray> writeCsv(CsvBuffer::Snapshot snapshot, CsvBuffer::Output output,
                                            qint64 maxBytes = CsvBuffer::maxWrittenBytes);
    // The refusal's text for a CSV that would be `size` bytes written.
    static QString csvTooLargeMessage(qint64 size, qint64 maxBytes, int columns);
    static QCoro::Task<QByteArray> convertMarkdown(QString fileName, QString markdown, QString target);
    // Uploads `bytes` to the user's library as a document named `fileName`, through a temporary
    // file (`tempName`, made safe for a path by the caller) removed once the upload has ended.
    // Throws ArtifactError when the file cannot be written or the upload fails.
    static QCoro::Task<Attachment> uploadToLibrary(QByteArray bytes, QString fileName, QString mimeType, QString tempName);

    // Local copies through the native save dialog; none when cancelled.
    static QCoro::Task<std::optional<QString>> exportLocal(QByteArray bytes, OpenArtifact artifact, DocumentFormat format);
    static QCoro::Task<std::optional<QString>> saveBytesAs(QByteArray bytes, QString fileName, DocumentFormat format);
    static QCoro::Task<std::optional<QString>> saveRawBytesAs(QByteArray bytes, QString extension, QString fileName);

    static QString documentFilename(const QString& title, DocumentFormat format, const QString& suffix = {});
    static QString documentFilenameWithExtension(const QString& title, const QString& extension, const QString& suffix = {});
    // The text under "message" of a JSON error body, or none.
    static std::optional<QString> serverMessage(const DioException& error);

    // Asks where to save (title, suggested name, the one allowed extension); none when cancelled.
    // The start-up wiring sets the native dialog; tests set their own.
    using SaveLocationPicker =
        std::function<QCoro::Task<std::optional<QString>>(QString title, QString suggestedName, QString extension)>;
    static inline SaveLocationPicker saveLocationPicker;
};
