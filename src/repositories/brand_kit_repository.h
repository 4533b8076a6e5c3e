#pragma once
// The user's brand kits on the service: listed, created, changed (set as the default too) and
// removed, and their files uploaded to the file store one at a time. No state of its own. Kit ids
// enter paths as one percent-encoded segment. The shared client's own error toast is kept off:
// every caller says what failed in its own words, once.
#include "models/brand_kit/brand_kit.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// An upload the user is told about: `message` is the toast's title.
class BrandKitUploadException : public std::runtime_error {
public:
    explicit BrandKitUploadException(QString message) : std::runtime_error(message.toStdString()), message(std::move(message)) {}
    QString message;
};

// What a create or change sends. Keys whose value is none are left out, except those named in
// `cleared`, which go as null so that the service drops what it holds under them (a change only).
struct BrandKitValues {
    std::optional<QString> name;  // required for a create
    bool isDefault = false;
    std::optional<QString> logoFileId;
    std::optional<QString> monogramFileId;
    std::optional<QString> letterheadTemplateFileId;
    std::optional<QString> deckTemplateFileId;
    std::optional<QString> watermarkFileId;
    std::optional<QStringList> fontFileIds;
    std::optional<ordered_json> brandColors;
    std::optional<QString> bodyFont;
    std::optional<QString> headingFont;
    std::optional<QString> legalFooter;
    std::optional<QString> houseTone;
    std::optional<bool> fontLicenseAttested;
    QStringList cleared;

    // The request body, keys in the service's order ("name" first when given, "isDefault" always).
    ordered_json body() const;
};

class BrandKitRepository {
public:
    explicit BrandKitRepository(DioClient& client = DioClient::instance()) : _client(client) {}

    // In the order of the reply. Throws when the request fails or the reply is no object.
    QCoro::Task<QList<BrandKit>> list();
    QCoro::Task<BrandKit> create(BrandKitValues values);
    QCoro::Task<BrandKit> update(QString id, BrandKitValues values);
    // True only when the service confirms; a failure is logged and answers false.
    QCoro::Task<bool> remove(QString id);
    // The stored file's id. BrandKitUploadException for a refused upload or a reply without an
    // id; a file that cannot be read or a malformed MIME type throws before anything is sent.
    QCoro::Task<QString> uploadFile(QString fileName, QString localPath, QString mimeType);

    static QString pathOf(const QString& id) { return QStringLiteral("/brand-kits/") + DioClient::encodePathSegment(id); }
    // The user's text of a failed upload's body: its "message", "error" or "detail", else the
    // generic text.
    static QString extractErrorMessage(const ordered_json* body);
    // The stored file's id in an upload reply, by the shapes the file store answers in.
    static std::optional<QString> uploadedId(const ordered_json& reply);
    static inline const QString uploadFailedText = QStringLiteral("Upload failed. Please try again.");

private:
    static RequestOptions options();
    static BrandKit kitOf(const DioResponse& response);
    DioClient& _client;
};
