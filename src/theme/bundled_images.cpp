#include "theme/bundled_images.h"

#include <QFileInfo>
#include <QImageReader>

QImage readBundledImage(const QString& path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    // A name that does not give the format: let the plugins tell it.
    if (image.isNull() && reader.error() == QImageReader::UnsupportedFormatError)
        image = QImage(path);
    return image;
}

QImage BundledImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QString path = QStringLiteral(":/") + id;
    QImage image = readBundledImage(path);
    // An Image with a source size asks for it in device pixels: on a high-density screen the
    // "@2x" variant, where one is shipped, is drawn instead of the plain one scaled up.
    if (!image.isNull() && requestedSize.isValid() && requestedSize.width() > image.width()) {
        const QFileInfo info(path);
        const QString doubled = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
        if (QFileInfo::exists(doubled))
            if (QImage sharp = readBundledImage(doubled); !sharp.isNull())
                image = std::move(sharp);
    }
    if (!image.isNull() && requestedSize.isValid() && !requestedSize.isEmpty() && image.size() != requestedSize)
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
