#pragma once
// Small items the QML controls draw with: a tinted SVG icon (painted with QPainter) and a box
// shadow (image nodes over a small shared image); both work on every scene-graph backend (also
// the software one).
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

// Sets one of a painted item's properties and repaints the item, telling its `changed` listeners.
template <class Item, class T, class V>
void repaintWith(Item* item, T& field, const V& value)
{
    field = value;
    emit item->changed();
    item->update();
}

// An SVG (or a raster image such as a PNG) drawn at the item's size and tinted (source-in) with
// `color`; a transparent `color` keeps the image's own colours. `source` takes "assets/icons/x.svg", ":/..." or "qrc:/...".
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

// One blurred shadow of a rounded box, as BoxShadowItem draws it: the box `shape` filled black
// with corner radii `top` and `bottom`, blurred by three box passes of `blurRadius`, tinted with
// `color`, drawn with its blur margin around `shape`.
namespace BoxShadowRaster {
// The margin the blur reaches beyond the box on every side.
int margin(int blurRadius);
// Three box passes of `radius` over the alpha of a black premultiplied image (close to a gaussian),
// edges clamped; the image comes back black with the blurred alpha.
void blurAlpha(QImage& img, int radius);
// The whole shadow blurred in one image, the box at (margin, margin).
QImage blurred(QSizeF shape, qreal top, qreal bottom, int blurRadius, const QColor& color);
// The same shadow drawn from a small blurred image in nine pieces: away from its corners a blurred
// box is the same along each edge, so the middle row and column are stretched. The blur costs the
// same whatever the box's size.
void draw(QPainter* painter, const QRectF& shape, qreal top, qreal bottom, int blurRadius, const QColor& color);
// What draw() draws: the small image and where each of its pieces goes.
struct Piece {
    QRect source;   // in `image`
    QRectF target;  // in the painter's coordinates
};
struct Pieces {
    QImage image;
    std::vector<Piece> pieces;
};
Pieces pieces(const QRectF& shape, qreal top, qreal bottom, int blurRadius, const QColor& color);
}  // namespace BoxShadowRaster

// The shadows of a rounded box. The item is laid out `extent` pixels larger than the box on every
// side (shadows reach beyond it); the box sits inset by `extent`. `shadows` is a list of maps with
// color, dx, dy, blur, spread, as AppTheme's shadow lists give them. Each shadow is drawn as the
// pieces of its small blurred image, shared by every box of its kind, so a large card keeps no
// image of its own size. When the box drawn over the shadows is opaque (`boxOpaque`), the pieces it
// hides whole are not drawn: the stretched middle of a card's shadow is as large as the card, and
// blending it under the card was most of what a frame of sliding cards cost.
class BoxShadowItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList shadows READ shadows WRITE setShadows NOTIFY shadowsChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal topRadius READ topRadius WRITE setTopRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal extent READ extent WRITE setExtent NOTIFY extentChanged)
    Q_PROPERTY(bool boxOpaque READ boxOpaque WRITE setBoxOpaque NOTIFY boxOpaqueChanged)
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
    bool boxOpaque() const { return _boxOpaque; }
    void setBoxOpaque(bool opaque);
    // Each shadow's pieces, in the item's coordinates, as they are drawn.
    std::vector<BoxShadowRaster::Pieces> shadowPieces() const;

signals:
    void shadowsChanged();
    void radiusChanged();
    void extentChanged();
    void boxOpaqueChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QVariantList _shadows;
    qreal _radius = 0;
    qreal _top = -1;
    qreal _bottom = -1;
    qreal _extent = 48;
    bool _boxOpaque = false;
};

// A placeholder shape with a sheen: the box in `baseColor`, and over it a horizontal gradient
// transparent → `highlightColor` → transparent running from (v − 1) to (v + 1) in the box's
// alignment coordinates (−1 the left edge, +1 the right edge).
class ShimmerPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor baseColor MEMBER _base WRITE setBaseColor NOTIFY changed)
    Q_PROPERTY(QColor highlightColor MEMBER _highlight WRITE setHighlightColor NOTIFY changed)
    Q_PROPERTY(qreal v MEMBER _v WRITE setV NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER _radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(bool circle MEMBER _circle WRITE setCircle NOTIFY changed)
public:
    explicit ShimmerPainter(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}
    void setBaseColor(const QColor& c) { repaintWith(this, _base, c); }
    void setHighlightColor(const QColor& c) { repaintWith(this, _highlight, c); }
    void setV(qreal v)
    {
        if (qFuzzyCompare(v, _v))
            return;
        repaintWith(this, _v, v);
    }
    void setRadius(qreal r) { repaintWith(this, _radius, r); }
    void setCircle(bool c) { repaintWith(this, _circle, c); }
    void paint(QPainter* painter) override;
signals:
    void changed();

private:
    QColor _base;
    QColor _highlight;
    qreal _v = -2;
    qreal _radius = 0;
    bool _circle = false;
};

// A circular progress arc: the whole circle as a track, then an arc of `sweepDegrees` starting
// at v × 288° past the top (the loading dialog's spinner), with round caps.
class ArcSpinner : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER _color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor trackColor MEMBER _track WRITE setTrackColor NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth MEMBER _stroke WRITE setStrokeWidth NOTIFY changed)
    Q_PROPERTY(qreal v MEMBER _v WRITE setV NOTIFY changed)
    Q_PROPERTY(qreal turn MEMBER _turn WRITE setTurn NOTIFY changed)  // fraction of a turn per cycle
    Q_PROPERTY(qreal sweepDegrees MEMBER _sweep WRITE setSweep NOTIFY changed)
public:
    explicit ArcSpinner(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}
    void setColor(const QColor& c) { repaintWith(this, _color, c); }
    void setTrackColor(const QColor& c) { repaintWith(this, _track, c); }
    void setStrokeWidth(qreal w) { repaintWith(this, _stroke, w); }
    void setV(qreal v)
    {
        if (qFuzzyCompare(v + 1, _v + 1))
            return;
        repaintWith(this, _v, v);
    }
    void setTurn(qreal t) { repaintWith(this, _turn, t); }
    void setSweep(qreal s) { repaintWith(this, _sweep, s); }
    void paint(QPainter* painter) override;
signals:
    void changed();

private:
    QColor _color = QColor(0xD9, 0x75, 0x48);
    QColor _track = Qt::transparent;
    qreal _stroke = 2;
    qreal _v = 0;
    qreal _turn = 0.8;
    qreal _sweep = 108;
};

// Horizontal hairlines of `lineWidth` every `spacing` px across the item, from its top edge
// (rotate the item for a slanted hatch).
class HatchLines : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER _color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal lineWidth MEMBER _lineWidth NOTIFY changed)
    Q_PROPERTY(qreal spacing MEMBER _spacing NOTIFY changed)
public:
    explicit HatchLines(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent)
    {
        connect(this, &HatchLines::changed, this, [this] { update(); });
    }
    void setColor(const QColor& c)
    {
        if (c == _color)
            return;
        _color = c;
        emit changed();
    }
    void paint(QPainter* painter) override;
signals:
    void changed();

private:
    QColor _color = Qt::transparent;
    qreal _lineWidth = 0.8;
    qreal _spacing = 8;
};

// Counts one open modal surface in ModalPresence while `active`: entering once when it turns
// true, leaving once when it turns false or the token goes away, whichever comes first. With
// `menu` set it counts an open popup menu instead (set it before `active`).
class ModalPresenceToken : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool menu READ menu WRITE setMenu NOTIFY menuChanged)
public:
    explicit ModalPresenceToken(QObject* parent = nullptr) : QObject(parent) {}
    ~ModalPresenceToken() override;
    bool active() const { return _active; }
    void setActive(bool active);
    bool menu() const { return _menu; }
    void setMenu(bool menu);
signals:
    void activeChanged();
    void menuChanged();

private:
    void count(bool enter);
    bool _active = false;
    bool _menu = false;
    bool _countedAsMenu = false;
};
