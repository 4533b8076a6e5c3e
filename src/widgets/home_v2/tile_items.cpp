/*
 * Paints the tiles' line charts and lays out the dashboard's columns. In the chart each setter
 * emits changed, which schedules a repaint, and paint maps the values to pixels through yFor,
 * drawing the grid first and then each series over it. The masonry layout never places children
 * directly from a setter or an event: it asks for a polish, and updatePolish does the whole
 * placement in one pass and reports the height reached as the implicit height.
 */
#include "widgets/home_v2/tile_items.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

LineChartItem::LineChartItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The one link from properties to painting: a setter that didn't emit changed would leave the
    // old picture standing.
    connect(this, &LineChartItem::changed, this, [this] { update(); });
}

// Stamps out the plain setters. An equal value returns early, so a binding that yields the same
// number again costs no repaint.
#define APP_SETTER(name, field)                 \
    void LineChartItem::name(decltype(field) v) \
    {                                           \
        if (field == v)                         \
            return;                             \
        field = v;                              \
        emit changed();                         \
    }
APP_SETTER(setYMin, _yMin)
APP_SETTER(setYMax, _yMax)
APP_SETTER(setLineWidth, _lineWidth)
APP_SETTER(setSmoothness, _smoothness)
APP_SETTER(setFillArea, _fill)
APP_SETTER(setGridInterval, _grid)
#undef APP_SETTER
void LineChartItem::setSeries(const QVariantList& s)
{
    // Without an equality test, unlike the setters above: assigning an equal list repaints too.
    _series = s;
    emit changed();
}
double LineChartItem::yFor(double value) const
{
    const double span = _yMax - _yMin;
    // An empty or inverted range has no scale to map with, so the value sits at half height
    // instead of dividing by zero.
    if (span <= 0)
        return height() / 2;
    const double pad = _lineWidth;
    // One line width is kept free at the top and bottom so the stroke isn't cut off. At height
    // 100, line width 2 and range 0 to 10, the value 10 lands at y 2, 5 at 50 and 0 at 98.
    return pad + (1.0 - (value - _yMin) / span) * std::max(0.0, height() - 2 * pad);
}

void LineChartItem::paint(QPainter* p)
{
    p->setRenderHint(QPainter::Antialiasing);
    if (_grid > 0 && _yMax > _yMin && _gridColor.alpha() > 0) {
        p->setPen(QPen(_gridColor, 1));
        const int maxLines = 50;
        int n = 0;
        // The tolerance keeps the line at yMax when repeated adding overshoots: from 0 to 0.3 by
        // 0.1 the last sum is slightly above 0.3. The count bounds the loop when the interval is
        // tiny against the range.
        for (double v = _yMin; v <= _yMax + 1e-9 && n < maxLines; v += _grid, ++n)
            p->drawLine(QPointF(0, yFor(v)), QPointF(width(), yFor(v)));
    }
    for (const auto& entry : _series) {
        const auto map = entry.toMap();
        const auto values = map.value(QStringLiteral("points")).toList();
        // A single point makes no line, and the step below divides by the number of points less
        // one.
        if (values.size() < 2)
            continue;
        const QColor colour = map.value(QStringLiteral("color")).value<QColor>();
        QList<QPointF> pts;
        const double step = width() / double(values.size() - 1);
        for (int i = 0; i < values.size(); ++i)
            pts << QPointF(i * step, yFor(values[i].toDouble()));
        // A monotone-ish cubic: control points along the neighbours' slope, kept inside the
        // segment's own y range so the curve never bulges past a point.
        QPainterPath path(pts.first());
        for (int i = 0; i + 1 < pts.size(); ++i) {
            // At either end the missing neighbour is replaced by the end point itself, so the
            // slope there comes from the one segment.
            const QPointF p0 = pts[std::max(0, i - 1)], p1 = pts[i], p2 = pts[i + 1],
                          p3 = pts[std::min(int(pts.size()) - 1, i + 2)];
            // At a smoothness of 0.3 each control point lies 0.15 of the way along its neighbours'
            // difference; at 0 the segments are straight.
            QPointF c1 = p1 + (p2 - p0) * (_smoothness / 2), c2 = p2 - (p3 - p1) * (_smoothness / 2);
            const double lo = std::min(p1.y(), p2.y()), hi = std::max(p1.y(), p2.y());
            c1.setY(std::clamp(c1.y(), lo, hi));
            c2.setY(std::clamp(c2.y(), lo, hi));
            path.cubicTo(c1, c2, p2);
        }
        if (_fill) {
            // A copy is closed down to the bottom edge for the fill; the line's own path stays
            // open, or its stroke would run around the area too.
            QPainterPath area = path;
            area.lineTo(pts.last().x(), height());
            area.lineTo(pts.first().x(), height());
            area.closeSubpath();
            QLinearGradient g(0, 0, 0, height());
            QColor top = colour;
            top.setAlphaF(0.18);
            // The same colour at alpha 0, so that the fade keeps its hue on the way down.
            QColor bottom = colour;
            bottom.setAlphaF(0);
            g.setColorAt(0, top);
            g.setColorAt(1, bottom);
            p->fillPath(area, g);
        }
        QPen pen(colour, _lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawPath(path);
    }
}

MasonryLayout::MasonryLayout(QQuickItem* parent) : QQuickItem(parent) {}

void MasonryLayout::setColumns(int c)
{
    // At least one column: columnWidth divides by this number and updatePolish needs a column to
    // choose.
    c = std::max(1, c);
    if (c == _columns)
        return;
    _columns = c;
    emit columnsChanged();
    emit columnWidthChanged();
    polish();
}
void MasonryLayout::setColumnSpacing(double s)
{
    if (qFuzzyCompare(s, _columnSpacing))
        return;
    _columnSpacing = s;
    // The spacings share columnsChanged as their notify signal; columnWidth has its own because
    // the item's width changes it as well.
    emit columnsChanged();
    emit columnWidthChanged();
    polish();
}
void MasonryLayout::setRowSpacing(double s)
{
    if (qFuzzyCompare(s, _rowSpacing))
        return;
    _rowSpacing = s;
    emit columnsChanged();
    polish();
}

// A width of 348 in 3 columns with a spacing of 24 gives (348 - 48) / 3 = 100 each. Gaps wider
// than the item give 0.
double MasonryLayout::columnWidth() const { return std::max(0.0, (width() - _columnSpacing * (_columns - 1)) / _columns); }

void MasonryLayout::watch(QQuickItem* child)
{
    // Unique connections, so a child that leaves and comes back isn't connected twice.
    connect(child, &QQuickItem::heightChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
}

void MasonryLayout::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemChildAddedChange && data.item) {
        watch(data.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void MasonryLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only the width matters to the placement. Reacting to height as well would start another pass
    // whenever the implicit height set by updatePolish resizes the item.
    if (newGeometry.width() != oldGeometry.width()) {
        emit columnWidthChanged();
        polish();
    }
}

void MasonryLayout::updatePolish()
{
    QList<double> heights(_columns, 0.0);
    const double w = columnWidth();
    for (QQuickItem* child : childItems()) {
        if (!child->isVisible())
            continue;
        // The first of equally short columns wins, so ties fill from the left and the first row
        // follows the child order.
        const int column = int(std::min_element(heights.begin(), heights.end()) - heights.begin());
        child->setX(column * (w + _columnSpacing));
        child->setY(heights[column]);
        // The width goes in before the height is read, since wrapped content can change its height
        // with it.
        child->setWidth(w);
        const double h = child->height() > 0 ? child->height() : child->implicitHeight();
        heights[column] += h + _rowSpacing;
    }
    double total = 0;
    for (double h : heights)
        total = std::max(total, h);
    // Each column's sum ends with one spacing too many, taken off here; with no visible child the
    // result is 0 rather than negative.
    setImplicitHeight(std::max(0.0, total - _rowSpacing));
}
