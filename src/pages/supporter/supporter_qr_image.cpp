/*
 * Decodes the card's QR text into a picture once per change of text, then centres that picture in
 * the item at each paint.
 */
#include "pages/supporter/supporter_qr_image.h"

#include "models/supporter/supporter_format.h"

#include <QPainter>

SupporterQrImage::SupporterQrImage(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void SupporterQrImage::setQrCode(const QString& text)
{
    if (text == _qrCode)
        return;
    _qrCode = text;
    _image = QImage();
    if (const auto bytes = SupporterFormat::qrImageBytes(text)) {
        if (!_image.loadFromData(*bytes, "PNG"))
            _image = QImage();
    }
    emit qrCodeChanged();
    update();
}

void SupporterQrImage::paint(QPainter* painter)
{
    if (_image.isNull())
        return;
    const QSizeF box = size();
    const QSizeF fitted = QSizeF(_image.size()).scaled(box, Qt::KeepAspectRatio);
    // Spare room is split evenly: a 50x50 picture in a 200x100 box becomes 100x100, drawn from x
    // 50, y 0.
    const QRectF target(QPointF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2), fitted);
    // Modules stay sharp: no smoothing between them.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(target, _image);
}
