#pragma once
// The two drawn pieces of a dashboard tile and the dashboard's masonry layout:
// - LineChartItem draws one or more smoothed lines over a fixed y range (the sparkline with its
//   gradient fill, the trend chart with its grid), from values the tile logic already scaled;
// - MasonryLayout places its child items in columns, each next one into the shortest column.
#include "core/qml_properties.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LineChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // [{points: [..], color}]
    WRITE_PROPERTY(QVariantList, series, setSeries, changed, _series)
    WRITE_PROPERTY(double, yMin, setYMin, changed, _yMin)
    WRITE_PROPERTY(double, yMax, setYMax, changed, _yMax)
    WRITE_PROPERTY(double, lineWidth, setLineWidth, changed, _lineWidth)
    WRITE_PROPERTY(double, smoothness, setSmoothness, changed, _smoothness)
    WRITE_PROPERTY(bool, fillArea, setFillArea, changed, _fill)
    // Horizontal grid lines every `gridInterval` from yMin (0: none), in gridColor.
    WRITE_PROPERTY(double, gridInterval, setGridInterval, changed, _grid)
    VALUE_PROPERTY(QColor, gridColor, setGridColor, changed, _gridColor)
public:
    explicit LineChartItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    void setSeries(const QVariantList& s);
    void setYMin(double v);
    void setYMax(double v);
    void setLineWidth(double v);
    void setSmoothness(double v);
    void setFillArea(bool v);
    void setGridInterval(double v);

    // The y of a value in this item's coordinates.
    Q_INVOKABLE double yFor(double value) const;

signals:
    void changed();

private:
    QVariantList _series;
    double _yMin = 0, _yMax = 1, _lineWidth = 2, _smoothness = 0.3, _grid = 0;
    bool _fill = false;
    QColor _gridColor = Qt::transparent;
};

class MasonryLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(int, columns, setColumns, columnsChanged, _columns)
    WRITE_PROPERTY(double, columnSpacing, setColumnSpacing, columnsChanged, _columnSpacing)
    WRITE_PROPERTY(double, rowSpacing, setRowSpacing, columnsChanged, _rowSpacing)
    // The width each child is given.
    COMPUTED_PROPERTY(double, columnWidth, columnWidthChanged)
public:
    explicit MasonryLayout(QQuickItem* parent = nullptr);
    void setColumns(int c);
    void setColumnSpacing(double s);
    void setRowSpacing(double s);

signals:
    void columnsChanged();
    void columnWidthChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem* child);
    int _columns = 1;
    double _columnSpacing = 24, _rowSpacing = 24;
};
