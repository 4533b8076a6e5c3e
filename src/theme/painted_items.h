#pragma once
// Small items the QML controls draw with: a tinted SVG icon (painted with QPainter) and a box
// shadow (image nodes over a small shared image); both work on every scene-graph backend (also
// the software one).
#include "core/qml_properties.h"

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

// A property of a painted item whose setter repaints it through repaintWith (its listeners hear
// `changed`). Leaves the class in its private section, as Q_OBJECT does.
#define REPAINTING_PROPERTY(Type, name, setter, member)                  \
    Q_PROPERTY(Type name MEMBER member WRITE setter NOTIFY changed)      \
public:                                                                  \
    void setter(const Type& value) { repaintWith(this, member, value); } \
                                                                         \
private:

// An SVG (or a raster image such as a PNG) drawn at the item's size and tinted (source-in) with
// `color`; a transparent `color` keeps the image's own colours. `source` takes "assets/icons/x.svg", ":/..." or "qrc:/...".
// A bundled icon in one tint. Shown as a texture of the drawn icon, which the icons' cache holds
// once for every item of the same look: a painted item would keep a picture of its own (two, on
// the software renderer) on top of it.
class SvgIcon : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, source, setSource, sourceChanged, _source)
    WRITE_PROPERTY(QColor, color, setColor, colorChanged, _color)
    READ_PROPERTY(bool, valid, validChanged, _valid)
public:
    explicit SvgIcon(QQuickItem* parent = nullptr);
    void setSource(const QString& source);
    void setColor(const QColor& color);
    // Draws the icon over (0, 0, width, height), as the item shows it.
    void paint(QPainter* painter);
    static QString resolvePath(const QString& source);
    // The icon at `path` drawn `pixelSize` device pixels large in `color`, as an item of that look
    // shows it at `dpr`: a bundled one is drawn once and kept for every item showing the same (and
    // for the splash, whose mark is the sign-in page's logo).
    static QImage drawnIcon(const QString& path, QSize pixelSize, const QColor& color, qreal dpr);

signals:
    void sourceChanged();
    void colorChanged();
    void validChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // The icon drawn at the item's size in device pixels, tinted; null when there is nothing to show.
    QImage _drawn() const;

    QString _source;
    QColor _color = Qt::transparent;
    bool _valid = false;
    // The drawn icon the current texture was made from.
    qint64 _shownKey = 0;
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
    WRITE_PROPERTY(QVariantList, shadows, setShadows, shadowsChanged, _shadows)
    WRITE_PROPERTY(qreal, radius, setRadius, radiusChanged, _radius)
    WRITE_PROPERTY(qreal, topRadius, setTopRadius, radiusChanged, _top < 0 ? _radius : _top)
    WRITE_PROPERTY(qreal, bottomRadius, setBottomRadius, radiusChanged, _bottom < 0 ? _radius : _bottom)
    WRITE_PROPERTY(qreal, extent, setExtent, extentChanged, _extent)
    WRITE_PROPERTY(bool, boxOpaque, setBoxOpaque, boxOpaqueChanged, _boxOpaque)
public:
    explicit BoxShadowItem(QQuickItem* parent = nullptr);
    void setShadows(const QVariantList& shadows);
    void setRadius(qreal r);
    void setTopRadius(qreal r);
    void setBottomRadius(qreal r);
    void setExtent(qreal e);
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
    REPAINTING_PROPERTY(QColor, baseColor, setBaseColor, _base)
    REPAINTING_PROPERTY(QColor, highlightColor, setHighlightColor, _highlight)
    Q_PROPERTY(qreal v MEMBER _v WRITE setV NOTIFY changed)
    REPAINTING_PROPERTY(qreal, radius, setRadius, _radius)
    REPAINTING_PROPERTY(bool, circle, setCircle, _circle)
public:
    explicit ShimmerPainter(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}
    void setV(qreal v)
    {
        if (qFuzzyCompare(v, _v))
            return;
        repaintWith(this, _v, v);
    }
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
    REPAINTING_PROPERTY(QColor, color, setColor, _color)
    REPAINTING_PROPERTY(QColor, trackColor, setTrackColor, _track)
    REPAINTING_PROPERTY(qreal, strokeWidth, setStrokeWidth, _stroke)
    Q_PROPERTY(qreal v MEMBER _v WRITE setV NOTIFY changed)
    // The fraction of a turn per cycle.
    REPAINTING_PROPERTY(qreal, turn, setTurn, _turn)
    REPAINTING_PROPERTY(qreal, sweepDegrees, setSweep, _sweep)
public:
    explicit ArcSpinner(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}
    void setV(qreal v)
    {
        if (qFuzzyCompare(v + 1, _v + 1))
            return;
        repaintWith(this, _v, v);
    }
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
// (rotate the item for a slanted hatch). Shown as a texture of the drawn lines, made again only
// when the look or the size changes: a painted item would keep two pictures of them on the
// software renderer.
class HatchLines : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER _color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal lineWidth MEMBER _lineWidth NOTIFY changed)
    Q_PROPERTY(qreal spacing MEMBER _spacing NOTIFY changed)
public:
    explicit HatchLines(QQuickItem* parent = nullptr);
    void setColor(const QColor& c)
    {
        if (c == _color)
            return;
        _color = c;
        emit changed();
    }
    // Draws the lines over (0, 0, width, height), as the item shows them.
    void paint(QPainter* painter);
signals:
    void changed();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QColor _color = Qt::transparent;
    qreal _lineWidth = 0.8;
    qreal _spacing = 8;
    // The look the current texture was drawn in; cleared when it must be drawn again.
    bool _drawnCurrent = false;
};

// Counts one open modal surface in ModalPresence while `active`: entering once when it turns
// true, leaving once when it turns false or the token goes away, whichever comes first. With
// `menu` set it counts an open popup menu instead (set it before `active`).
class ModalPresenceToken : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(bool, active, setActive, activeChanged, _active)
    WRITE_PROPERTY(bool, menu, setMenu, menuChanged, _menu)
public:
    explicit ModalPresenceToken(QObject* parent = nullptr) : QObject(parent) {}
    ~ModalPresenceToken() override;
    void setActive(bool active);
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
