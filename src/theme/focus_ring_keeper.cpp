/*
 * Remembers that a control lost its visual focus while disabled, and restores that focus as Tab
 * focus once the control is enabled and active again. Losing visualFocus sets the mark; regaining
 * active focus uses and clears it, and a queued check after enabling clears a mark left unused.
 */
#include "theme/focus_ring_keeper.h"

#include "theme/signal_of_class.h"

FocusRingKeeper::FocusRingKeeper(QObject* parent) : QObject(parent) {}

void FocusRingKeeper::setControl(QQuickItem* control)
{
    if (_control == control)
        return;
    // Without this, signals of the previous control would go on changing the mark kept for the new
    // one.
    for (const auto& connection : std::as_const(_watch))
        disconnect(connection);
    _watch.clear();
    _control = control;
    if (control) {
        static SignalOfClass visualFocus{"QQuickControl", "visualFocusChanged()"};
        _watch << connect(control, &QQuickItem::enabledChanged, this, &FocusRingKeeper::enabledChanged)
               << connect(control, &QQuickItem::activeFocusChanged, this, &FocusRingKeeper::activeFocusChanged)
               << visualFocus.connect(control, this, "visualFocusChanged()");
    }
    emit controlChanged();
}

void FocusRingKeeper::componentComplete()
{
    // Runs once the QML properties are set, so a control given there wins over the parent.
    if (!_control)
        setControl(qobject_cast<QQuickItem*>(parent()));
}

void FocusRingKeeper::setKeysTaken(bool taken)
{
    if (_keysTakenByDisabling == taken)
        return;
    _keysTakenByDisabling = taken;
    emit keysTakenByDisablingChanged();
}

void FocusRingKeeper::enabledChanged()
{
    // Qt hands the keys back after it has told of the enabling, in the same turn; keys that do
    // not come back then went elsewhere, and a later click must not show the ring.
    if (_control && _control->isEnabled())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again because the control may have been disabled or replaced before this
                // queued call runs; while disabled, it keeps its mark.
                if (_control && _control->isEnabled())
                    setKeysTaken(false);
            },
            Qt::QueuedConnection);
}

bool FocusRingKeeper::disabled() const
{
    for (const QQuickItem* p = _control; p; p = p->parentItem())
        if (!p->isEnabled())
            return true;
    return false;
}

void FocusRingKeeper::visualFocusChanged()
{
    // Visual focus lost while everything around is enabled, as when Tab moves on, leaves no mark.
    if (_control && !_control->property("visualFocus").toBool() && disabled())
        setKeysTaken(true);
}

void FocusRingKeeper::activeFocusChanged(bool focused)
{
    if (!_control || !focused)
        return;
    // Must come before the mark is cleared below, since it depends on it.
    if (_control->isEnabled() && _keysTakenByDisabling)
        _control->setProperty("focusReason", QVariant::fromValue(Qt::TabFocusReason));
    setKeysTaken(false);
}
