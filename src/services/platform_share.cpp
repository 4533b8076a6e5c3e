#include "services/platform_share.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <stdexcept>

namespace PlatformShare {
namespace {

QCoro::Task<Result> noShareSheet(QStringList, QString, QString, QString) { co_return Result::unavailable; }

void applicationClipboard(const QString& text)
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

Sharer& sharer()
{
    static Sharer installed = noShareSheet;
    return installed;
}

ClipboardWriter& clipboard()
{
    static ClipboardWriter installed = applicationClipboard;
    return installed;
}

}  // namespace

Sharer installSharer(Sharer next)
{
    Sharer previous = std::exchange(sharer(), next ? std::move(next) : Sharer(noShareSheet));
    return previous;
}

ClipboardWriter installClipboard(ClipboardWriter next)
{
    ClipboardWriter previous = std::exchange(clipboard(), next ? std::move(next) : ClipboardWriter(applicationClipboard));
    return previous;
}

QCoro::Task<Result> shareFiles(QStringList files, QString mimeType, QString subject, QString text)
{
    auto task = sharer()(std::move(files), std::move(mimeType), std::move(subject), std::move(text));
    co_return co_await std::move(task);
}

void copyText(const QString& text) { clipboard()(text); }

}  // namespace PlatformShare

ImageShareJob* ImageShareJob::create(QObject* owner, Request request) { return new ImageShareJob(owner, std::move(request)); }

ImageShareJob::~ImageShareJob()
{
    if (!_keep)
        _removeFile();
}

void ImageShareJob::_removeFile()
{
    if (_written)
        QFile::remove(_request.path);
    _written = false;
}

QCoro::Task<void> ImageShareJob::_run()
{
    const QPointer<ImageShareJob> self(this);
    PlatformShare::Result result = PlatformShare::Result::unavailable;
    try {
        QFile file(_request.path);
        _written = true;  // from here on the path may hold a part of the picture
        if (!file.open(QIODevice::WriteOnly) || file.write(_request.bytes) != _request.bytes.size())
            throw std::runtime_error("could not write " + _request.path.toStdString());
        file.close();
        auto task = PlatformShare::shareFiles({_request.path}, _request.mimeType, _request.subject, _request.text);
        result = co_await std::move(task);
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        _removeFile();
        emit failed(QString::fromUtf8(e.what()));
        deleteLater();
        co_return;
    }
    if (!self)
        co_return;
    _keep = result == PlatformShare::Result::unavailable;
    if (!_keep)
        _removeFile();
    emit finished(result, _request.path);
    deleteLater();
}
