#pragma once
// The two drawn pieces of a dashboard tile and the dashboard's masonry layout:
// - LineChartItem draws one or more smoothed lines over a fixed y range (the sparkline with its
//   gradient fill, the trend chart with its grid), from values the tile logic already scaled;
// - MasonryLayout places its child items in columns, each next one into the shortest column.
#include <QColor>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LineChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // [{points: [..], color}]
    Q_PROPERTY(QVariantList series READ series WRITE setSeries NOTIFY changed)
    Q_PROPERTY(double yMin READ yMin WRITE setYMin NOTIFY changed)
    Q_PROPERTY(double yMax READ yMax WRITE setYMax NOTIFY changed)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY changed)
    Q_PROPERTY(double smoothness READ smoothness WRITE setSmoothness NOTIFY changed)
    Q_PROPERTY(bool fillArea READ fillArea WRITE setFillArea NOTIFY changed)
    // Horizontal grid lines every `gridInterval` from yMin (0: none), in gridColor.
    Q_PROPERTY(double gridInterval READ gridInterval WRITE setGridInterval NOTIFY changed)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY changed)
public:
    explicit LineChartItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QVariantList series() const { return _series; }
    void setSeries(const QVariantList& s);
    double yMin() const { return _yMin; }
    void setYMin(double v);
    double yMax() const { return _yMax; }
    void setYMax(double v);
    double lineWidth() const { return _lineWidth; }
    void setLineWidth(double v);
    double smoothness() const { return _smoothness; }
    void setSmoothness(double v);
    bool fillArea() const { return _fill; }
    void setFillArea(bool v);
    double gridInterval() const { return _grid; }
    void setGridInterval(double v);
    QColor gridColor() const { return _gridColor; }
    void setGridColor(const QColor& c);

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
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(double columnSpacing READ columnSpacing WRITE setColumnSpacing NOTIFY columnsChanged)
    Q_PROPERTY(double rowSpacing READ rowSpacing WRITE setRowSpacing NOTIFY columnsChanged)
    // The width each child is given.
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY columnWidthChanged)
public:
    explicit MasonryLayout(QQuickItem* parent = nullptr);
    int columns() const { return _columns; }
    void setColumns(int c);
    double columnSpacing() const { return _columnSpacing; }
    void setColumnSpacing(double s);
    double rowSpacing() const { return _rowSpacing; }
    void setRowSpacing(double s);
    double columnWidth() const;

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
