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
    QImage image = readBundledImage(QStringLiteral(":/") + id);
    if (!image.isNull() && requestedSize.isValid() && !requestedSize.isEmpty())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
