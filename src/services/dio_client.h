#pragma once
// The one HTTP client of the process. Every backend REST call goes through DioClient::instance().
#include "config/env_config.h"
#include "models/json_reader.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <optional>

// Per-request options. `extra` carries the request's extra options ("skipAuthInterceptor",
// "suppressErrorToast", and any other key a caller or handler reads).
struct RequestOptions {
    MicroserviceHost host = MicroserviceHost::api;
    QList<QPair<QString, QString>> query;   // appended as ?k=v&..., each value percent-encoded
    QHash<QByteArray, QByteArray> headers;  // caller headers; the client's own headers replace same-named ones
    int sendTimeoutMs = 120000;
    int receiveTimeoutMs = 120000;
    QVariantMap extra;

    bool skipAuth() const { return extra.value(QStringLiteral("skipAuthInterceptor")).toBool(); }
    bool suppressToast() const { return extra.value(QStringLiteral("suppressErrorToast")).toBool(); }
    static RequestOptions on(MicroserviceHost h) { RequestOptions o; o.host = h; return o; }
};

struct DioResponse {
    int statusCode = 0;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QUrl url;
    QByteArray method;
    // The body parsed as JSON; a discarded value when it is not JSON.
    ordered_json json() const { return Json::parse(body); }
};

enum class DioExceptionType { connectionTimeout, sendTimeout, receiveTimeout, badResponse, cancel, connectionError, unknown };

// Every failure of a request: a transport failure, or a status outside 200..299 (with its response).
class DioException : public std::exception {
public:
    DioException(DioExceptionType type, QString message, std::optional<DioResponse> response = std::nullopt,
                 QString path = {})
        : type(type), message(std::move(message)), response(std::move(response)), path(std::move(path)),
          _what(this->message.toStdString()) {}
    const char* what() const noexcept override { return _what.c_str(); }
    int statusCode() const { return response ? response->statusCode : 0; }

    DioExceptionType type;
    QString message;
    std::optional<DioResponse> response;
    QString path;

private:
    std::string _what;
};

// One part of a multipart form: a text field, or a file (from a path or from bytes).
struct MultipartField {
    QString name;
    QString value;         // text fields
    QString filePath;      // file from disk
    QByteArray fileBytes;  // or file from memory
    QString fileName;      // the file's name in the form
    QString contentType;   // optional MIME type of the file
    bool isFile() const { return !filePath.isEmpty() || !fileName.isEmpty(); }
};

using ProgressCallback = std::function<void(qint64 done, qint64 total)>;

class DioClient : public QObject {
    Q_OBJECT
public:
    static DioClient& instance();

    QCoro::Task<void> init();
    bool isInitialized() const { return _initialized; }

    static constexpr MicroserviceHost defaultHost = MicroserviceHost::api;
    static QString baseUrlFor(MicroserviceHost host) { return EnvConfig::baseUrlFor(host); }
    // The URL of a request: absolute URLs unchanged, else the path (with a leading "/") on the host's base.
    static QString url(const QString& path, MicroserviceHost host = defaultHost);
    // Percent-encodes one path segment so that outside text (ids, names) never changes the path.
    static QString encodePathSegment(const QString& segment);

    QCoro::Task<DioResponse> get(const QString& path, RequestOptions options = {});
    QCoro::Task<DioResponse> post(const QString& path, std::optional<ordered_json> body = std::nullopt, RequestOptions options = {});
    QCoro::Task<DioResponse> put(const QString& path, std::optional<ordered_json> body = std::nullopt, RequestOptions options = {});
    QCoro::Task<DioResponse> patch(const QString& path, std::optional<ordered_json> body = std::nullopt, RequestOptions options = {});
    QCoro::Task<DioResponse> del(const QString& path, std::optional<ordered_json> body = std::nullopt, RequestOptions options = {});
    QCoro::Task<DioResponse> request(const QByteArray& method, const QString& path, std::optional<ordered_json> body,
                                     RequestOptions options);
    QCoro::Task<DioResponse> upload(const QString& path, QList<MultipartField> fields, RequestOptions options = {},
                                    ProgressCallback onProgress = {});
    QCoro::Task<DioResponse> download(const QString& urlOrPath, const QString& savePath, RequestOptions options = {},
                                      ProgressCallback onProgress = {});

    QNetworkAccessManager& network() { return _nam; }

    // The UI context of the root view (its window), published on every build of the app shell;
    // toasts, dialogs and navigation from outside the view tree act only while it is alive.
    static inline QPointer<QObject> appContext;

private:
    DioClient();
    QNetworkAccessManager _nam;
    bool _initialized = false;
};
