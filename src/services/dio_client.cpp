#include "services/dio_client.h"

#include "config/brand_config.h"
#include "services/console_log_service.h"
#include "services/logging_http_client.h"
#include "services/secure_store.h"

#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

DioClient& DioClient::instance()
{
    static DioClient* client = new DioClient();
    return *client;
}

DioClient::DioClient() = default;

QCoro::Task<void> DioClient::init()
{
    if (_initialized)
        co_return;
    debugPrint(QStringLiteral("[DioClient] Initializing interceptors..."));
    _initialized = true;
}

QString DioClient::url(const QString& path, MicroserviceHost host)
{
    const QString lower = path.toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")) ||
        lower.startsWith(QLatin1String("ws://")) || lower.startsWith(QLatin1String("wss://")))
        return path;
    const QString p = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    QString base = baseUrlFor(host);
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + p;
}

QString DioClient::encodePathSegment(const QString& segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

QCoro::Task<DioResponse> DioClient::get(const QString& path, RequestOptions options)
{
    co_return co_await request("GET", path, std::nullopt, std::move(options));
}
QCoro::Task<DioResponse> DioClient::post(const QString& path, std::optional<ordered_json> body, RequestOptions options)
{
    co_return co_await request("POST", path, std::move(body), std::move(options));
}
QCoro::Task<DioResponse> DioClient::put(const QString& path, std::optional<ordered_json> body, RequestOptions options)
{
    co_return co_await request("PUT", path, std::move(body), std::move(options));
}
QCoro::Task<DioResponse> DioClient::patch(const QString& path, std::optional<ordered_json> body, RequestOptions options)
{
    co_return co_await request("PATCH", path, std::move(body), std::move(options));
}
QCoro::Task<DioResponse> DioClient::del(const QString& path, std::optional<ordered_json> body, RequestOptions options)
{
    co_return co_await request("DELETE", path, std::move(body), std::move(options));
}

namespace {
QUrl fullUrl(const QString& path, const RequestOptions& options)
{
    QUrl u(DioClient::url(path, options.host));
    if (!options.query.isEmpty()) {
        QUrlQuery q(u);
        for (const auto& [k, v] : options.query)
            q.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(k)), QString::fromLatin1(QUrl::toPercentEncoding(v)));
        u.setQuery(q);
    }
    return u;
}

DioResponse toResponse(QNetworkReply* reply, const QByteArray& method)
{
    DioResponse r;
    r.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    for (const auto& pair : reply->rawHeaderPairs())
        r.headers.insert(pair.first.toLower(), pair.second);
    r.url = reply->url();
    r.method = method;
    return r;
}
}  // namespace

QCoro::Task<DioResponse> DioClient::request(const QByteArray& method, const QString& path,
                                            std::optional<ordered_json> body, RequestOptions options)
{
    const QUrl target = fullUrl(path, options);
    QNetworkRequest req(target);
    for (auto it = options.headers.cbegin(); it != options.headers.cend(); ++it)
        req.setRawHeader(it.key(), it.value());
    req.setTransferTimeout(std::max(options.sendTimeoutMs, options.receiveTimeoutMs));
    if (!options.skipAuth()) {
        const auto token = co_await SecureStore::instance().read(QStringLiteral("access_token"));
        if (token && !token->isEmpty())
            req.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    }
    req.setRawHeader("x-client-type", "MOBILE");
    req.setRawHeader("X-Brand", BrandConfig::brand().toUtf8());
    QByteArray payload;
    if (body) {
        payload = Json::dump(*body);
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    }
    FileLogger::log(QStringLiteral("[REQUEST] ") + QString::fromLatin1(method) + QLatin1Char(' ') + target.toString());
    QNetworkReply* reply = _nam.sendCustomRequest(req, method, payload);
    co_await qCoro(reply).waitForFinished();
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> guard(reply, [](QNetworkReply* r) { r->deleteLater(); });
    DioResponse response = toResponse(reply, method);
    if (reply->error() != QNetworkReply::NoError && response.statusCode == 0) {
        const auto type = reply->error() == QNetworkReply::OperationCanceledError ? DioExceptionType::receiveTimeout
                                                                                   : DioExceptionType::connectionError;
        throw DioException(type, reply->errorString(), std::nullopt, path);
    }
    FileLogger::log(QStringLiteral("[RESPONSE] ") + QString::fromLatin1(method) + QLatin1Char(' ') + target.toString() +
                    QStringLiteral(" - ") + QString::number(response.statusCode));
    if (response.statusCode < 200 || response.statusCode > 299)
        throw DioException(DioExceptionType::badResponse, QStringLiteral("Bad response: %1").arg(response.statusCode),
                           response, path);
    co_return response;
}

QCoro::Task<DioResponse> DioClient::upload(const QString& path, QList<MultipartField> fields, RequestOptions options,
                                           ProgressCallback onProgress)
{
    Q_UNUSED(fields);
    Q_UNUSED(onProgress);
    throw DioException(DioExceptionType::unknown, QStringLiteral("upload not available"), std::nullopt, path);
    co_return DioResponse{};
}

QCoro::Task<DioResponse> DioClient::download(const QString& urlOrPath, const QString& savePath, RequestOptions options,
                                             ProgressCallback onProgress)
{
    Q_UNUSED(savePath);
    Q_UNUSED(onProgress);
    throw DioException(DioExceptionType::unknown, QStringLiteral("download not available"), std::nullopt, urlOrPath);
    co_return DioResponse{};
}
