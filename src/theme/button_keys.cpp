#include "theme/button_keys.h"

#include "theme/app_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

ButtonKeys::ButtonKeys(QObject* parent) : QObject(parent) {}

void ButtonKeys::install() { installAppFilterOnce<ButtonKeys>(); }

bool ButtonKeys::pressesButton(const QKeyEvent& event, const QQuickItem* item)
{
    if (event.type() != QEvent::KeyPress || (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter))
        return false;
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;  // Shift+Return and the like belong to whatever handles them
    if (!item || !item->isEnabled() || !item->isVisible() || !item->inherits("QQuickAbstractButton"))
        return false;
    // A check box is ticked by Space alone: a Return on it is meant for the default button of the
    // dialog or sheet it stands in (Add, Save), not for another tick.
    return !item->inherits("QQuickCheckBox");
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the window first, then the items the window hands it to (the button below
    // among them); only the window's delivery is looked at.
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* window = qobject_cast<QQuickWindow*>(watched);
    if (!window)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QPointer<QQuickItem> item = window->activeFocusItem();
    if (!pressesButton(*key, item))
        return QObject::eventFilter(watched, event);
    // The button's own handlers see the key first (a field's button submits);
    // one that none of them takes presses the button, before any item above it: a popup takes
    // every key that reaches it, and the focused button is what the key is meant for.
    key->accept();
    QCoreApplication::sendEvent(item.data(), key);
    // The button is pressed as Space presses it (pressed, released, clicked; a checkable one
    // toggles), by the two keys posted to it: they come after this handler has returned, and die
    // with the button.
    if (!key->isAccepted() && item && !key->isAutoRepeat()) {
        QCoreApplication::postEvent(item.data(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
        QCoreApplication::postEvent(item.data(),
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    }
    key->accept();
    return true;
}
