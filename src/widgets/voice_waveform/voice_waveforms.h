#pragma once
// The two voice decorations. `VoiceDictationWaveform`: the input bars' level meter, 32 bars from
// the dictation's level history. `ElegantWaveform`: the voice page's ring of turning stars, which
// runs while the conversation is active and freezes where it is otherwise; the page draws the
// brand monogram over it at `pulseScale`.
#include "core/qml_properties.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace waveform {
constexpr int bars = 32;
// Bar rectangles for a level history in an area of `width` x `height`: the last 32 levels, zeros
// in front when fewer; each 3 px wide, 6 px apart, centred; height sqrt(level / 0.08) of the area,
// at least 2 px.
QList<QRectF> barRects(const QList<qreal>& levels, qreal width, qreal height);
// The monogram's breathing scale at a point (0..1) of its 5 s cycle.
qreal pulseScale(qreal cycle);

struct Star {
    QPointF centre;
    qreal size;
    qreal opacity;
};
// The 12 rings of 80 stars for the ring animation's value (0..1) in an area.
QList<Star> ringStars(qreal value, qreal width, qreal height);
}  // namespace waveform

class VoiceDictationWaveform : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QList<qreal>, levels, setLevels, levelsChanged, _levels)
    WRITE_PROPERTY(QColor, color, setColor, colorChanged, _color)
public:
    explicit VoiceDictationWaveform(QQuickItem* parent = nullptr);
    void setLevels(const QList<qreal>& l);
    void setColor(const QColor& c);
    void paint(QPainter* painter) override;

signals:
    void levelsChanged();
    void colorChanged();

private:
    QList<qreal> _levels;
    QColor _color = QColor(0xFF6A3D94u);
};

class ElegantWaveform : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(bool, isActive, setActive, activeChanged, _active)
    COMPUTED_PROPERTY(qreal, ringValue, frame)
    COMPUTED_PROPERTY(qreal, pulseScale, frame)
public:
    static constexpr int ringCycleMs = 8000;
    static constexpr int pulseCycleMs = 5000;

    explicit ElegantWaveform(QQuickItem* parent = nullptr);
    void setActive(bool a);
    // Advances both animations by `ms` as if that time had passed while active (tests).
    void advance(qint64 ms);
    void paint(QPainter* painter) override;

signals:
    void activeChanged();
    void frame();

private:
    void tick();

    bool _active = false;
    qint64 _ringMs = 0;  // time run so far, within the cycles
    qint64 _pulseMs = 0;
    QElapsedTimer _clock;
    QTimer _ticker;
};
