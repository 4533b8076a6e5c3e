#pragma once
// A supporter card's QR picture from the card's "qrCode" text (PNG in Base64, with or without a
// data-URL prefix), drawn to fit the item. `valid` is false when the text is empty, is not Base64
// or holds no picture: the view then shows its fallback.
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class SupporterQrImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString qrCode READ qrCode WRITE setQrCode NOTIFY qrCodeChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY qrCodeChanged)
public:
    explicit SupporterQrImage(QQuickItem* parent = nullptr);
    QString qrCode() const { return _qrCode; }
    void setQrCode(const QString& text);
    bool valid() const { return !_image.isNull(); }
    void paint(QPainter* painter) override;

signals:
    void qrCodeChanged();

private:
    QString _qrCode;
    QImage _image;
};
