/*
 * Listens for one button's `pressed` changes and gives that button active focus on a press.
 * setButton moves the listener, componentComplete falls back to the parent, and pressedChanged
 * decides.
 */
#include "theme/press_takes_keys.h"

#include "theme/signal_of_class.h"
#include "theme/typing_places.h"

#include <QQuickWindow>

PressTakesKeys::PressTakesKeys(QObject* parent) : QObject(parent) {}

void PressTakesKeys::setButton(QQuickItem* button)
{
    if (_button == button)
        return;
    // Only one connection is remembered, so the former button's must go before it is replaced.
    disconnect(_watch);
    _button = button;
    if (button) {
        static SignalOfClass pressed{"QQuickAbstractButton", "pressedChanged()"};
        _watch = pressed.connect(button, this, "pressedChanged()");
    }
    emit buttonChanged();
}

void PressTakesKeys::componentComplete()
{
    if (!_button)
        setButton(qobject_cast<QQuickItem*>(parent()));
}

void PressTakesKeys::pressedChanged()
{
    // The signal comes on release too; `pressed` then reads false and the focus stays put.
    QQuickItem* b = _button;
    if (!b || !b->property("pressed").toBool() || b->hasActiveFocus() || !b->isEnabled() || !b->isVisible())
        return;
    const QQuickWindow* window = b->window();
    if (window && TypingPlaces::isTextField(window->activeFocusItem()))
        return;
    b->forceActiveFocus(Qt::MouseFocusReason);
}
