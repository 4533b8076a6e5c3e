#include "theme/painted_items.h"
#include "theme/bundled_images.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include "state/modal_presence.h"
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Divides a box sum by the box's width without a division per pixel: with m = 2^32 / width + 1
// (whole numbers), (sum * m) >> 32 is the floor of sum / width exactly while sum < 2^32 / width, and
// a sum of alpha bytes is at most 255 * width, so it holds for boxes narrower than 4,104 pixels;
// wider ones divide.
struct BoxDivide {
    explicit BoxDivide(int width) : width(uint32_t(width)), m(width < 4096 ? (uint64_t(1) << 32) / uint64_t(width) + 1 : 0) {}
    uint8_t operator()(uint32_t sum) const { return uint8_t(m ? (uint64_t(sum) * m) >> 32 : sum / width); }
    uint32_t width;
    uint64_t m;
};

// One box pass along a row of `n` alpha bytes, edges clamped.
void boxRow(const uint8_t* src, uint8_t* dst, int n, int radius, BoxDivide divide)
{
    const auto at = [&](int i) { return uint32_t(src[std::clamp(i, 0, n - 1)]); };
    uint32_t sum = 0;
    for (int k = -radius; k <= radius; ++k)
        sum += at(k);
    for (int i = 0; i < n; ++i) {
        dst[i] = divide(sum);
        sum += at(i + radius + 1) - at(i - radius);
    }
}

// One box pass down the columns of a w x h alpha buffer, a row at a time (the columns' running sums
// side by side), edges clamped: the same sums as a pass down each column, read in memory order.
void boxColumns(const uint8_t* src, uint8_t* dst, int w, int h, int radius, BoxDivide divide, std::vector<uint32_t>& sums)
{
    const auto row = [&](int y) { return src + size_t(std::clamp(y, 0, h - 1)) * size_t(w); };
    sums.assign(size_t(w), 0);
    for (int k = -radius; k <= radius; ++k) {
        const uint8_t* r = row(k);
        for (int x = 0; x < w; ++x)
            sums[size_t(x)] += r[x];
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* out = dst + size_t(y) * size_t(w);
        const uint8_t* entering = row(y + radius + 1);
        const uint8_t* leaving = row(y - radius);
        for (int x = 0; x < w; ++x) {
            out[x] = divide(sums[size_t(x)]);
            sums[size_t(x)] += uint32_t(entering[x]) - uint32_t(leaving[x]);
        }
    }
}

// A bundled file never changes while the app runs: whether it is there is asked of the resource
// system once per path, not once per icon made (a list of a few hundred rows asked it for each).
bool iconFileExists(const QString& path)
{
    if (!path.startsWith(QLatin1Char(':')))
        return QFile::exists(path);
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QMutexLocker lock(&mutex);
    const auto hit = known.constFind(path);
    if (hit != known.constEnd())
        return *hit;
    const bool exists = QFile::exists(path);
    known.insert(path, exists);
    return exists;
}

QImage renderIcon(const QString& path, QSize size, const QColor& color)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        renderer.render(&p, QRectF(0, 0, img.width(), img.height()));
    } else {
        // A raster asset (the brands' PNG marks), scaled smoothly to the item's size.
        const QImage raster = readBundledImage(path);
        if (raster.isNull())
            return {};
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, img.width(), img.height()), raster);
    }
    if (color.alpha() > 0) {
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(img.rect(), color);
    }
    return img;
}

// An icon drawn at one size in one tint, kept for the next item that shows the same (the rows
// of a list show the same few icons): each is parsed and drawn once, not once per item painted.
// Bundled files only; a file on disk may change under the app and is drawn afresh.
QImage tintedIcon(const QString& path, QSize size, const QColor& color, qreal dpr)
{
    const bool bundled = path.startsWith(QLatin1Char(':'));
    const QString key = path + QLatin1Char('|') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height()) + QLatin1Char('|') + QString::number(color.rgba(), 16) + QLatin1Char('|') +
                        QString::number(dpr);
    static QMutex mutex;
    // Costed in KiB: a 16 px icon is 1 KiB, so a few hundred kinds fit.
    static QCache<QString, QImage> cache(1024);
    if (bundled) {
        const QMutexLocker lock(&mutex);
        if (const QImage* hit = cache.object(key))
            return *hit;
    }
    QImage img = renderIcon(path, size, color);
    if (img.isNull())
        return img;
    img.setDevicePixelRatio(dpr);
    if (bundled) {
        const QMutexLocker lock(&mutex);
        cache.insert(key, new QImage(img), std::max<qsizetype>(1, img.sizeInBytes() / 1024));
    }
    return img;
}
}  // namespace

void BoxShadowRaster::blurAlpha(QImage& img, int radius)
{
    if (radius < 1)
        return;
    const int w = img.width();
    const int h = img.height();
    // The shadow is black with a varying alpha: blur the alpha bytes alone, in a buffer of their own
    // (every tile repaints its shadow when it is laid out, so this runs for each one).
    std::vector<uint8_t> alpha(size_t(w) * size_t(h));
    std::vector<uint8_t> scratch(alpha.size());
    std::vector<uint32_t> sums;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        uint8_t* out = alpha.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = uint8_t(qAlpha(row[x]));
    }
    const BoxDivide divide(2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxRow(alpha.data() + size_t(y) * size_t(w), scratch.data() + size_t(y) * size_t(w), w, radius, divide);
        boxColumns(scratch.data(), alpha.data(), w, h, radius, divide, sums);
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const uint8_t* in = alpha.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            row[x] = qRgba(0, 0, 0, in[x]);
    }
}

namespace {
QPainterPath roundedPath(const QRectF& r, qreal top, qreal bottom)
{
    QPainterPath path;
    top = std::min({top, r.width() / 2, r.height() / 2});
    bottom = std::min({bottom, r.width() / 2, r.height() / 2});
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    path.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(r.right(), r.bottom() - bottom);
    path.arcTo(QRectF(r.right() - 2 * bottom, r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
    path.lineTo(r.left() + bottom, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.lineTo(r.left(), r.top() + top);
    path.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
    path.closeSubpath();
    return path;
}
}  // namespace

int BoxShadowRaster::margin(int blurRadius) { return 3 * std::max(0, blurRadius) + 2; }

QImage BoxShadowRaster::blurred(QSizeF shape, qreal top, qreal bottom, int blurRadius, const QColor& color)
{
    const int pad = margin(blurRadius);
    QImage img(QSize(int(std::ceil(shape.width())) + 2 * pad, int(std::ceil(shape.height())) + 2 * pad),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(roundedPath(QRectF(pad, pad, shape.width(), shape.height()), top, bottom), Qt::black);
    }
    blurAlpha(img, blurRadius);
    {
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(img.rect(), color);
    }
    return img;
}

namespace {
// Blurred boxes already made: cards of one kind share their corners whatever their size, and an
// item repaints its shadow whenever it is laid out. Painting may run on the render thread.
QImage cachedBlur(QSizeF shape, qreal top, qreal bottom, int blurRadius, const QColor& color)
{
    static QMutex mutex;
    // At most 2 MB of shadows (a card's is 50 to 200 KB), the least recently used going first.
    static QCache<QString, QImage> cache(2 * 1024);
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(shape.width(), 0, 'g', 17)
                            .arg(shape.height(), 0, 'g', 17)
                            .arg(top, 0, 'g', 17)
                            .arg(bottom, 0, 'g', 17)
                            .arg(blurRadius)
                            .arg(color.rgba(), 0, 16);
    const QMutexLocker lock(&mutex);
    if (const QImage* hit = cache.object(key))
        return *hit;
    QImage image = BoxShadowRaster::blurred(shape, top, bottom, blurRadius, color);
    cache.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}
}  // namespace

BoxShadowRaster::Pieces BoxShadowRaster::pieces(const QRectF& shape, qreal top, qreal bottom, int blurRadius, const QColor& color)
{
    const int pad = margin(blurRadius);
    // How far in from an edge of the box the blurred image stops changing along that edge: past
    // the corners' curve and the blur's reach (three passes of the radius), with a pixel to spare
    // for the antialiased edge.
    const int corner = int(std::ceil(std::max({top, bottom, 0.0}))) + 3 * std::max(0, blurRadius) + 2;
    const int keep = 2 * corner + 1;
    // Whole pixels taken out of the middle (and stretched back when drawn); the box keeps its
    // fraction of a pixel, so its far edges fall as in the whole image.
    const int cutX = std::max(0, int(std::floor(shape.width() - keep)));
    const int cutY = std::max(0, int(std::floor(shape.height() - keep)));
    Pieces out;
    out.image = cachedBlur(QSizeF(shape.width() - cutX, shape.height() - cutY), top, bottom, blurRadius, color);
    const QPointF origin(shape.left() - pad, shape.top() - pad);
    // Pieces along each axis: {source start, source length, target length}; the middle row and
    // column are one pixel stretched over what was taken out.
    struct Span {
        int from, length, drawn;
    };
    const auto spans = [pad, corner](int size, int cut) -> std::vector<Span> {
        if (cut == 0)
            return {{0, size, size}};
        const int head = pad + corner;
        return {{0, head, head}, {head, 1, cut + 1}, {head + 1, size - head - 1, size - head - 1}};
    };
    int y = 0;
    for (const Span& row : spans(out.image.height(), cutY)) {
        int x = 0;
        for (const Span& column : spans(out.image.width(), cutX)) {
            out.pieces.push_back({QRect(column.from, row.from, column.length, row.length),
                                  QRectF(origin + QPointF(x, y), QSizeF(column.drawn, row.drawn))});
            x += column.drawn;
        }
        y += row.drawn;
    }
    return out;
}

void BoxShadowRaster::draw(QPainter* painter, const QRectF& shape, qreal top, qreal bottom, int blurRadius, const QColor& color)
{
    const Pieces shadow = pieces(shape, top, bottom, blurRadius, color);
    if (shadow.pieces.size() == 1) {
        painter->drawImage(shadow.pieces.front().target.topLeft(), shadow.image);
        return;
    }
    painter->save();
    // The stretched pieces must repeat their pixels, not blend them with their neighbours.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Piece& piece : shadow.pieces)
        painter->drawImage(piece.target, shadow.image, piece.source);
    painter->restore();
}

SvgIcon::SvgIcon(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setImplicitSize(16, 16);
}

QImage SvgIcon::drawnIcon(const QString& path, QSize pixelSize, const QColor& color, qreal dpr)
{
    return tintedIcon(path, pixelSize, color, dpr);
}

QString SvgIcon::resolvePath(const QString& source)
{
    if (source.startsWith(QLatin1String("qrc:")))
        return source.mid(3);
    if (source.startsWith(QLatin1String("file:")))
        return QUrl(source).toLocalFile();
    if (source.startsWith(QLatin1Char(':')) || source.startsWith(QLatin1Char('/')))
        return source;
    return QStringLiteral(":/") + source;
}

void SvgIcon::setSource(const QString& source)
{
    if (source == _source)
        return;
    _source = source;
    const bool valid = !source.isEmpty() && iconFileExists(resolvePath(source));
    if (valid != _valid) {
        _valid = valid;
        emit validChanged();
    }
    emit sourceChanged();
    update();
}

void SvgIcon::setColor(const QColor& color)
{
    if (color == _color)
        return;
    _color = color;
    emit colorChanged();
    update();
}

QImage SvgIcon::_drawn() const
{
    if (!_valid || width() <= 0 || height() <= 0)
        return {};
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return tintedIcon(resolvePath(_source), QSize(qCeil(width() * dpr), qCeil(height() * dpr)), _color, dpr);
}

void SvgIcon::paint(QPainter* painter)
{
    const QImage img = _drawn();
    if (!img.isNull())
        painter->drawImage(QRectF(0, 0, width(), height()), img);
}

QSGNode* SvgIcon::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    const QImage img = window() ? _drawn() : QImage();
    if (img.isNull()) {
        delete node;
        _shownKey = 0;
        return nullptr;
    }
    // A new look (source, tint, size) is a new texture; a move or a repaint keeps the one there.
    if (!node || img.cacheKey() != _shownKey) {
        delete node;
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(img));
        node->setFiltering(QSGTexture::Linear);
        _shownKey = img.cacheKey();
    }
    node->setRect(QRectF(0, 0, width(), height()));
    return node;
}

void SvgIcon::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void SvgIcon::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}

BoxShadowItem::BoxShadowItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void BoxShadowItem::setShadows(const QVariantList& shadows)
{
    if (shadows == _shadows)
        return;
    _shadows = shadows;
    emit shadowsChanged();
    update();
}

void BoxShadowItem::setRadius(qreal r)
{
    if (qFuzzyCompare(r, _radius))
        return;
    _radius = r;
    emit radiusChanged();
    update();
}

void BoxShadowItem::setTopRadius(qreal r)
{
    _top = r;
    emit radiusChanged();
    update();
}

void BoxShadowItem::setBottomRadius(qreal r)
{
    _bottom = r;
    emit radiusChanged();
    update();
}

void BoxShadowItem::setExtent(qreal e)
{
    if (qFuzzyCompare(e, _extent))
        return;
    _extent = e;
    emit extentChanged();
    update();
}

void BoxShadowItem::setBoxOpaque(bool opaque)
{
    if (opaque == _boxOpaque)
        return;
    _boxOpaque = opaque;
    emit boxOpaqueChanged();
    update();
}

std::vector<BoxShadowRaster::Pieces> BoxShadowItem::shadowPieces() const
{
    std::vector<BoxShadowRaster::Pieces> out;
    const QRectF box(_extent, _extent, width() - 2 * _extent, height() - 2 * _extent);
    if (box.width() <= 0 || box.height() <= 0)
        return out;
    // What lies inside an opaque box clear of its rounded corners is behind the box.
    const qreal corner = std::max({topRadius(), bottomRadius(), 0.0});
    const QRectF hidden = box.adjusted(corner, corner, -corner, -corner);
    for (const QVariant& v : _shadows) {
        const QVariantMap s = v.toMap();
        const QColor color = s.value(QStringLiteral("color")).value<QColor>();
        if (color.alpha() == 0)
            continue;
        const qreal blur = s.value(QStringLiteral("blur")).toReal();
        const qreal spread = s.value(QStringLiteral("spread")).toReal();
        const QRectF shape = box.adjusted(-spread, -spread, spread, spread)
                                 .translated(s.value(QStringLiteral("dx")).toReal(), s.value(QStringLiteral("dy")).toReal());
        if (shape.width() <= 0 || shape.height() <= 0)
            continue;
        // The blur radius of a shadow is about twice its gaussian sigma; three box passes of
        // radius sigma approximate that gaussian.
        const int r = std::max(0, int(std::round(blur * 0.5)));
        out.push_back(BoxShadowRaster::pieces(shape, topRadius() + std::max(0.0, spread), bottomRadius() + std::max(0.0, spread),
                                              r, color));
        if (_boxOpaque) {
            auto& pieces = out.back().pieces;
            pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                        [&](const BoxShadowRaster::Piece& p) { return hidden.contains(p.target); }),
                         pieces.end());
        }
    }
    return out;
}

void BoxShadowItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

namespace {
// One shadow: the texture of its small image, and its pieces as image nodes over it.
class ShadowNode : public QSGNode {
public:
    explicit ShadowNode(QSGTexture* texture) : _texture(texture) {}
    // The pieces go first (with the base class), then the texture they drew.
    ~ShadowNode() override
    {
        removeAllChildNodes();
        qDeleteAll(_pieces);
        delete _texture;
    }
    void add(QSGImageNode* piece)
    {
        _pieces.push_back(piece);
        appendChildNode(piece);
    }

private:
    QSGTexture* _texture;
    std::vector<QSGImageNode*> _pieces;
};
}  // namespace

QSGNode* BoxShadowItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // Made again whenever the shadow changes (its size, radius, colours): the blurred images come
    // from the shared cache, so only the small textures are made.
    delete old;
    const auto shadows = shadowPieces();
    if (shadows.empty() || !window())
        return nullptr;
    auto* root = new QSGNode;
    for (const auto& shadow : shadows) {
        if (shadow.pieces.empty())
            continue;
        QSGTexture* texture = window()->createTextureFromImage(shadow.image);
        if (!texture)
            continue;
        auto* node = new ShadowNode(texture);
        for (const auto& piece : shadow.pieces) {
            QSGImageNode* image = window()->createImageNode();
            image->setTexture(texture);
            image->setSourceRect(piece.source);
            image->setRect(piece.target);
            // The stretched pieces repeat their pixels, as the painted shadow's did.
            image->setFiltering(QSGTexture::Nearest);
            node->add(image);
        }
        root->appendChildNode(node);
    }
    return root;
}

void ShimmerPainter::paint(QPainter* painter)
{
    const QRectF r(0, 0, width(), height());
    if (r.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (_circle)
        path.addEllipse(r);
    else
        path.addRoundedRect(r, std::min(_radius, r.height() / 2), std::min(_radius, r.height() / 2));
    painter->fillPath(path, _base);
    // Alignment x in [−1, 1] maps to [0, width].
    const auto toX = [&](qreal a) { return (a + 1) / 2 * r.width(); };
    QLinearGradient g(QPointF(toX(_v - 1), 0), QPointF(toX(_v + 1), 0));
    QColor clear = QColor::fromRgba(0x00F5F5F2);
    g.setColorAt(0, clear);
    g.setColorAt(0.5, _highlight);
    g.setColorAt(1, clear);
    painter->fillPath(path, g);
}

void ArcSpinner::paint(QPainter* painter)
{
    const qreal d = std::min(width(), height()) - _stroke;
    if (d <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
    if (_track.alpha() > 0) {
        painter->setPen(QPen(_track, _stroke, Qt::SolidLine, Qt::RoundCap));
        painter->drawEllipse(circle);
    }
    painter->setPen(QPen(_color, _stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt measures angles counter-clockwise from 3 o'clock in 1/16 degrees; the arc starts at the
    // top and grows clockwise.
    const qreal startClockwise = _v * 360.0 * _turn - 90.0;
    painter->drawArc(circle, int(-startClockwise * 16), int(-_sweep * 16));
}

ModalPresenceToken::~ModalPresenceToken()
{
    if (_active)
        count(false);
}

void ModalPresenceToken::count(bool enter)
{
    if (enter)
        _countedAsMenu = _menu;
    auto& presence = ModalPresence::instance();
    if (_countedAsMenu)
        enter ? presence.enterMenu() : presence.exitMenu();
    else
        enter ? presence.enter() : presence.exit();
}

void ModalPresenceToken::setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    count(active);
    emit activeChanged();
}

void ModalPresenceToken::setMenu(bool menu)
{
    if (menu == _menu)
        return;
    // An open surface leaves the count it entered and enters the other one.
    if (_active)
        count(false);
    _menu = menu;
    if (_active)
        count(true);
    emit menuChanged();
}

HatchLines::HatchLines(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &HatchLines::changed, this, [this] {
        _drawnCurrent = false;
        update();
    });
}

void HatchLines::paint(QPainter* painter)
{
    if (_spacing <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(_color, _lineWidth));
    for (qreal y = 0; y < height(); y += _spacing)
        painter->drawLine(QPointF(0, y), QPointF(width(), y));
}

QSGNode* HatchLines::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    if (!window() || width() <= 0 || height() <= 0 || _spacing <= 0 || _color.alpha() == 0) {
        delete node;
        _drawnCurrent = false;
        return nullptr;
    }
    if (!node || !_drawnCurrent) {
        const qreal dpr = window()->effectiveDevicePixelRatio();
        QImage img(QSize(qCeil(width() * dpr), qCeil(height() * dpr)), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        {
            QPainter painter(&img);
            paint(&painter);
        }
        delete node;
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(img));
        node->setFiltering(QSGTexture::Linear);
        _drawnCurrent = true;
    }
    node->setRect(QRectF(0, 0, width(), height()));
    return node;
}

void HatchLines::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        _drawnCurrent = false;
        update();
    }
}

void HatchLines::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged) {
        _drawnCurrent = false;
        update();
    }
}
