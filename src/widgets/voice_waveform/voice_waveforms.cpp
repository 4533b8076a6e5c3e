/*
 * Computes the geometry and timing of two painted items in free functions, apart from the painting
 * itself. The level meter repaints when its levels or colour change. The star ring is driven by a
 * timer: each tick adds the measured time to two separate cycle counters, then signals a frame and
 * asks for a repaint. Painting derives the stars afresh from the ring counter, so no star
 * positions are stored.
 */
#include "widgets/voice_waveform/voice_waveforms.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace waveform {

QList<QRectF> barRects(const QList<qreal>& levels, qreal width, qreal height)
{
    // With 40 levels this starts at index 8; with fewer than 32 it takes them all and the loop
    // pads the front, keeping the newest at the right.
    QList<qreal> last = levels.mid(std::max<qsizetype>(0, levels.size() - bars));
    while (last.size() < bars)
        last.prepend(0.0);
    QList<QRectF> out;
    // The row is 189 px wide: 31 steps of 6 px plus the last 3 px bar. In a width of 200 it starts
    // at 5.5.
    const qreal left = (width - 189.0) / 2.0;
    for (int i = 0; i < bars; ++i) {
        // A level of 0.02 gives 0.25, whose root is half the height; 0.08 and above fill it.
        const qreal e = std::clamp(last[i] / 0.08, 0.0, 1.0);
        // The upper bound is raised to 2 as well, because std::clamp needs its bounds in order
        // even when the area is lower than 2 px.
        const qreal h = std::clamp(std::sqrt(e) * height, 2.0, std::max(2.0, height));
        out << QRectF(left + 6.0 * i, height / 2.0 - h / 2.0, 3.0, h);
    }
    return out;
}

qreal pulseScale(qreal cycle)
{
    static const QEasingCurve easeInOut = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    // The easing spans the whole cycle, so the thresholds below compare eased progress, not raw
    // time. The scale grows from 0.96 to 1.02, holds, shrinks back and rests; halfway through the
    // cycle it is 1.02.
    const qreal t = easeInOut.valueForProgress(std::clamp(cycle, 0.0, 1.0));
    if (t < 0.45)
        return 0.96 + (1.02 - 0.96) * (t / 0.45);
    if (t < 0.55)
        return 1.02;
    if (t < 0.90)
        return 1.02 + (0.96 - 1.02) * ((t - 0.55) / 0.35);
    return 0.96;
}

QList<Star> ringStars(qreal value, qreal width, qreal height)
{
    QList<Star> out;
    out.reserve(12 * 80);
    const qreal s = std::min(width, height);
    const QPointF c(width / 2.0, height / 2.0);
    // Outer and inner ring radius: an area of 200 x 200 gives 80 and 32.
    const qreal R = s / 2.5, r = 0.4 * R;
    for (int i = 0; i < 12; ++i) {
        const qreal t = i / 11.0;
        // Smallest (0.2) on the innermost and outermost ring and largest in the middle, so both
        // size and opacity swell towards the middle rings.
        const qreal b = 0.2 + 0.8 * std::sin(M_PI * t);
        const qreal opacity = std::clamp(0.8 * b, 0.3, 0.8);
        const qreal radius = r + (R - r) * t;
        const qreal size = 2.0 + b;
        const qreal direction = i % 2 == 0 ? 1.0 : -1.0;
        for (int j = 0; j < 80; ++j) {
            // Over one cycle the innermost ring makes 0.3 of a turn and the outermost 0.5, with
            // neighbouring rings turning opposite ways.
            const qreal angle = 2.0 * M_PI * j / 80.0 + 2.0 * M_PI * value * (0.3 + 0.2 * t) * direction;
            out << Star{c + QPointF(radius * std::cos(angle), radius * std::sin(angle)), size, opacity};
        }
    }
    return out;
}

}  // namespace waveform

VoiceDictationWaveform::VoiceDictationWaveform(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void VoiceDictationWaveform::setLevels(const QList<qreal>& l)
{
    _levels = l;
    emit levelsChanged();
    update();
}

void VoiceDictationWaveform::setColor(const QColor& c)
{
    if (c == _color)
        return;
    _color = c;
    emit colorChanged();
    update();
}

void VoiceDictationWaveform::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(_color);
    for (const QRectF& r : waveform::barRects(_levels, width(), height()))
        painter->drawRoundedRect(r, 1.5, 1.5);
}

ElegantWaveform::ElegantWaveform(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    _ticker.setInterval(16);
    connect(&_ticker, &QTimer::timeout, this, &ElegantWaveform::tick);
}

void ElegantWaveform::setActive(bool a)
{
    if (a == _active)
        return;
    if (a) {
        _active = true;
        // Restarted on activation, so the time spent frozen is not added to the animation.
        _clock.start();
        _ticker.start();
    } else {
        // Has to run while the flag is still set, since tick ignores an inactive item.
        tick();  // up to the moment it stops, then frozen there
        _active = false;
        _ticker.stop();
    }
    emit activeChanged();
}

qreal ElegantWaveform::ringValue() const { return qreal(_ringMs % ringCycleMs) / ringCycleMs; }
qreal ElegantWaveform::pulseScale() const { return waveform::pulseScale(qreal(_pulseMs % pulseCycleMs) / pulseCycleMs); }

void ElegantWaveform::advance(qint64 ms)
{
    // Each counter wraps at its own length: 9000 ms from zero leaves the ring at 1000 and the
    // pulse at 4000.
    _ringMs = (_ringMs + ms) % ringCycleMs;
    _pulseMs = (_pulseMs + ms) % pulseCycleMs;
    emit frame();
    update();
}

void ElegantWaveform::tick()
{
    // restart returns the time since the last tick and begins anew, so a delayed tick moves the
    // animation by the full time passed.
    if (_active)
        advance(_clock.restart());
}

void ElegantWaveform::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    QColor base(0xFF6A3D94u);
    base.setAlphaF(0.6);
    for (const auto& star : waveform::ringStars(ringValue(), width(), height())) {
        // Only the eight middle rings pass this; the two innermost and two outermost are too
        // faint.
        if (star.opacity > 0.5) {
            // A soft glow behind the brighter stars.
            QColor glow = base;
            glow.setAlphaF(0.3 * star.opacity);
            QRadialGradient g(star.centre, 1.2 * star.size + 2.0);
            g.setColorAt(0, glow);
            QColor clear = glow;
            clear.setAlphaF(0);
            g.setColorAt(1, clear);
            painter->setBrush(g);
            painter->drawEllipse(star.centre, 1.2 * star.size + 2.0, 1.2 * star.size + 2.0);
        }
        QColor fill = base;
        fill.setAlphaF(star.opacity);
        painter->setBrush(fill);
        QPainterPath path;
        // Eight corners 45 degrees apart, alternating between the full size and 0.4 of it, make a
        // four-pointed star.
        for (int k = 0; k < 8; ++k) {
            const qreal d = k % 2 == 0 ? star.size : 0.4 * star.size;
            const QPointF p = star.centre + QPointF(d * std::cos(k * M_PI / 4), d * std::sin(k * M_PI / 4));
            if (k == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        path.closeSubpath();
        painter->drawPath(path);
    }
}
