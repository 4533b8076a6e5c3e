#pragma once
// Two small painted items the QML controls draw with: a tinted SVG icon and a box shadow. Both
// paint with QPainter, so they work on every scene-graph backend (also the software one).
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// An SVG drawn at the item's size and tinted (source-in) with `color`; a transparent `color`
// keeps the SVG's own colours. `source` takes "assets/icons/x.svg", ":/..." or "qrc:/...".
class SvgIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
public:
    explicit SvgIcon(QQuickItem* parent = nullptr);
    QString source() const { return _source; }
    void setSource(const QString& source);
    QColor color() const { return _color; }
    void setColor(const QColor& color);
    bool valid() const { return _valid; }
    void paint(QPainter* painter) override;
    static QString resolvePath(const QString& source);

signals:
    void sourceChanged();
    void colorChanged();
    void validChanged();

private:
    QString _source;
    QColor _color = Qt::transparent;
    bool _valid = false;
};

// The shadows of a rounded box. The item is laid out `extent` pixels larger than the box on every
// side (shadows reach beyond it); the box sits inset by `extent`. `shadows` is a list of maps with
// color, dx, dy, blur, spread, as AppTheme's shadow lists give them.
class BoxShadowItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList shadows READ shadows WRITE setShadows NOTIFY shadowsChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal topRadius READ topRadius WRITE setTopRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal extent READ extent WRITE setExtent NOTIFY extentChanged)
public:
    explicit BoxShadowItem(QQuickItem* parent = nullptr);
    QVariantList shadows() const { return _shadows; }
    void setShadows(const QVariantList& shadows);
    qreal radius() const { return _radius; }
    void setRadius(qreal r);
    qreal topRadius() const { return _top < 0 ? _radius : _top; }
    void setTopRadius(qreal r);
    qreal bottomRadius() const { return _bottom < 0 ? _radius : _bottom; }
    void setBottomRadius(qreal r);
    qreal extent() const { return _extent; }
    void setExtent(qreal e);
    void paint(QPainter* painter) override;

signals:
    void shadowsChanged();
    void radiusChanged();
    void extentChanged();

private:
    QVariantList _shadows;
    qreal _radius = 0;
    qreal _top = -1;
    qreal _bottom = -1;
    qreal _extent = 48;
};
