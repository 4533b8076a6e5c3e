#pragma once
// A supporter card's QR picture from the card's "qrCode" text (PNG in Base64, with or without a
// data-URL prefix), drawn to fit the item. `valid` is false when the text is empty, is not Base64
// or holds no picture: the view then shows its fallback.
#include "core/qml_properties.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class SupporterQrImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, qrCode, setQrCode, qrCodeChanged, _qrCode)
    READ_PROPERTY(bool, valid, qrCodeChanged, !_image.isNull())
public:
    explicit SupporterQrImage(QQuickItem* parent = nullptr);
    void setQrCode(const QString& text);
    void paint(QPainter* painter) override;

signals:
    void qrCodeChanged();

private:
    QString _qrCode;
    QImage _image;
};
