#include "view_models/chat/answer_images.h"

#include "config/env_config.h"
#include "services/secure_store.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickTextureFactory>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotask.h>

namespace AnswerImages {

namespace {
int effectivePort(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}
}  // namespace

bool sendsBearer(const QUrl& url, const QUrl& apiBase)
{
    // Without the empty-host check, two URLs that both lack a host could compare as the same
    // origin.
    if (!url.isValid() || !apiBase.isValid() || url.host().isEmpty())
        return false;
    return url.scheme().compare(apiBase.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(apiBase.host(), Qt::CaseInsensitive) == 0 && effectivePort(url) == effectivePort(apiBase);
}

QString imageSource(const QString& url)
{
    const QUrl parsed(url.trimmed());
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    // The whole URL is escaped, percent signs included, so its slashes and query stay inside the
    // id: "%20" travels as "%2520", and one decoding gives back "%20".
    return QStringLiteral("image://") + QLatin1String(kProviderId) + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(parsed.toString(QUrl::FullyEncoded)));
}

QSize decodeSize(const QSize& source, const QSize& requested)
{
    if (source.isEmpty())
        return source;
    const int w = requested.width();
    const int h = requested.height();
    // Scaling can round a side down to 0, which expandedTo lifts to 1: 10000x1 into 100x100 gives
    // 100x0, then 100x1.
    if (w > 0 && h > 0)
        return source.scaled(requested, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // 4000x3000 asked for at width 800 gives 3000 * 800 / 4000 = 600, so 800x600. The double keeps
    // the product from overflowing int.
    if (w > 0)
        return QSize(w, std::max(1, int(std::lround(double(source.height()) * w / source.width()))));
    if (h > 0)
        return QSize(std::max(1, int(std::lround(double(source.width()) * h / source.height()))), h);
    return source;
}

}  // namespace AnswerImages

namespace {

QNetworkAccessManager& imageNetwork()
{
    static auto* nam = new QNetworkAccessManager(QCoreApplication::instance());
    return *nam;
}

class AnswerImageResponse : public QQuickImageResponse {
public:
    AnswerImageResponse(QUrl url, QSize requestedSize, qint64 maxBytes)
        : _url(std::move(url)), _requested(requestedSize), _maxBytes(maxBytes)
    {}

    QQuickTextureFactory* textureFactory() const override { return QQuickTextureFactory::textureFactoryForImage(_image); }
    QString errorString() const override { return _error; }
    void cancel() override { _cancelled = true; }

    QCoro::Task<void> run()
    {
        // The response may be deleted while the coroutine is suspended, so self is tested after
        // each co_await before a member is touched.
        QPointer<AnswerImageResponse> self(this);
        QNetworkRequest request(_url);
        // A redirect to another origin ends in an error, so the Authorization header set below is
        // not carried to a different host.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        if (AnswerImages::sendsBearer(_url, QUrl(EnvConfig::apiBaseUrl()))) {
            std::optional<QString> token;
            try {
                auto read = SecureStore::instance().read(QStringLiteral("access_token"));
                token = co_await std::move(read);
            } catch (const std::exception&) {
                token.reset();
            }
            if (!self)
                co_return;
            if (token && !token->isEmpty())
                request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        }
        QNetworkReply* reply = imageNetwork().get(request);
        // The reply keeps its body until it ends: a stated length over the limit, or a body
        // growing past it, ends it at once instead.
        const auto refuse = [this, reply] {
            if (_tooLarge)
                return;
            // Set before abort(), which emits finished() itself and can resume the coroutine at
            // once; the checks after the wait must already see the flag.
            _tooLarge = true;
            reply->abort();
        };
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, refuse] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > _maxBytes)
                refuse();
        });
        connect(reply, &QNetworkReply::readyRead, this, [this, reply, refuse] {
            if (reply->bytesAvailable() > _maxBytes)
                refuse();
        });
        if (!reply->isFinished())
            co_await qCoro(reply).waitForFinished();
        // Comes before the self check so the reply is freed even if the response is gone. Deletion
        // waits for the event loop, so the reply can still be read below.
        reply->deleteLater();
        if (!self)
            co_return;
        if (_cancelled) {
            _error = QStringLiteral("cancelled");
        } else if (_tooLarge) {
            _error = QStringLiteral("image too large");
        } else if (reply->error() != QNetworkReply::NoError) {
            _error = reply->errorString();
        } else {
            // One byte past the limit is enough to tell a body that fits exactly from one that is
            // too long.
            const QByteArray data = reply->read(_maxBytes + 1);
            if (data.size() > _maxBytes) {
                _error = QStringLiteral("image too large");
            } else {
                QBuffer buffer;
                buffer.setData(data);
                QImageReader reader(&buffer);
                const QSize decoded = AnswerImages::decodeSize(reader.size(), _requested);
                if (decoded.isValid() && decoded != reader.size())
                    reader.setScaledSize(decoded);
                _image = reader.read();
                if (_image.isNull())
                    _error = reader.errorString();
            }
        }
        // Emitted for errors and cancellation as well, since the engine waits for it before it
        // lets go of the response.
        emit finished();
    }

private:
    QUrl _url;
    QSize _requested;
    qint64 _maxBytes;
    QImage _image;
    QString _error;
    bool _cancelled = false;
    bool _tooLarge = false;
};
}  // namespace

QQuickImageResponse* AnswerImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    const QUrl url = QUrl::fromEncoded(QUrl::fromPercentEncoding(id.toLatin1()).toUtf8(), QUrl::StrictMode);
    auto* response = new AnswerImageResponse(url, requestedSize, _maxBytes);
    // The request runs on the main thread, which owns the store and the network manager.
    response->moveToThread(QCoreApplication::instance()->thread());
    // Queued, so run() starts from the event loop of the response's new thread and not on the
    // calling one.
    QMetaObject::invokeMethod(
        response, [response] { response->run(); }, Qt::QueuedConnection);
    return response;
}
