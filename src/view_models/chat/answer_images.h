#pragma once
// Images inside answers come from anywhere the assistant links to. The user's bearer token goes
// only to the API's own origin (same scheme, host and port); every other host gets a plain request.
#include <QQuickAsyncImageProvider>
#include <QString>
#include <QUrl>

namespace AnswerImages {
// The provider's name in "image://answer/...".
inline constexpr const char* kProviderId = "answer";
// An image larger than this is refused rather than fetched and decoded.
inline constexpr qint64 kMaxImageBytes = 20 * 1024 * 1024;
// True when a request for `url` carries the bearer token: scheme, host and port equal the base's
// (a missing port counts as the scheme's default).
bool sendsBearer(const QUrl& url, const QUrl& apiBase);
// The Image source for an answer's image URL: http and https go through the provider, anything
// else (files, data, custom schemes) shows nothing.
QString imageSource(const QString& url);
// The size to decode a `source`-sized picture at for an Image that asks for `requested`: both
// sides given, the largest that fits keeping the aspect; one side given (the other 0, as an Image
// with only its width or height set asks), that side with the other in proportion; neither, or a
// picture of unknown size, `source` as it is.
QSize decodeSize(const QSize& source, const QSize& requested);
}  // namespace AnswerImages

// Fetches answer images on the main thread, where the secure store and the network live, and
// decodes them at the size the Image asks for. An image over `maxBytes` fails with "image too
// large": refused by its Content-Length, or as it streams once past the limit.
class AnswerImageProvider : public QQuickAsyncImageProvider {
public:
    explicit AnswerImageProvider(qint64 maxBytes = AnswerImages::kMaxImageBytes) : _maxBytes(maxBytes) {}
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    qint64 _maxBytes;
};
