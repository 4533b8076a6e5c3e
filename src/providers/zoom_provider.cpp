#include "providers/zoom_provider.h"

#include "services/preferences.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {
const QString kKey = QStringLiteral("desktop_zoom_v1");
}

ZoomProvider::ZoomProvider(QObject* parent) : QObject(parent)
{
    _load();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

ZoomProvider::~ZoomProvider()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void ZoomProvider::_load()
{
    const auto stored = Preferences::instance().getDouble(kKey);
    // A hand-edited "nan" or "inf" reads as a number: nan slips through the clamp (it compares
    // false with everything) and neither is a zoom anyone chose, so the pane keeps the default.
    if (!stored || !std::isfinite(*stored))
        return;
    const double v = std::clamp(*stored, kMin, kMax);  // not rounded, not written back
    if (v != _zoom) {
        _zoom = v;
        emit zoomChanged();
    }
}

void ZoomProvider::_set(double value)
{
    const double v = QString::number(std::clamp(value, kMin, kMax), 'f', 2).toDouble();
    if (v == _zoom)
        return;
    _zoom = v;
    emit zoomChanged();
    Preferences::instance().setDouble(kKey, v);
}

void ZoomProvider::zoomIn() { _set(_zoom + kStep); }
void ZoomProvider::zoomOut() { _set(_zoom - kStep); }
void ZoomProvider::reset() { _set(1.0); }

bool ZoomProvider::_handleKey(const QKeyEvent* event)
{
    if (event->type() != QEvent::KeyPress || !(event->modifiers() & Qt::ControlModifier))
        return false;  // key-down and repeats (which arrive as presses) only, with Control held
    switch (event->key()) {
    case Qt::Key_Equal:
    case Qt::Key_Plus: zoomIn(); return true;
    case Qt::Key_Minus: zoomOut(); return true;
    case Qt::Key_0: reset(); return true;
    default: return false;
    }
}

bool ZoomProvider::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the window first; only that delivery is looked at, so one press zooms once.
    if (event->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched))
        return _handleKey(static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}
