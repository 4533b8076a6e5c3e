#include "theme/focus_arrival.h"

#include "theme/app_filter.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QQuickWindow>

FocusArrivals::FocusArrivals(QObject* parent) : QObject(parent) {}

void FocusArrivals::install() { installAppFilterOnce<FocusArrivals>(); }

FocusArrivals* FocusArrivals::instance()
{
    install();
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<FocusArrivals*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void FocusArrivals::markByPointer(QObject* item)
{
    if (_byPointer.contains(item))
        return;
    _byPointer.insert(item);
    // The set holds addresses only: a destroyed item leaves it before another can take its place.
    connect(item, &QObject::destroyed, this, [this](QObject* gone) { _byPointer.remove(gone); });
    emit arrived(item);
}

namespace {
// A plain item holding the keys: one whose ring this record decides. A control tells its own
// (visualFocus), and a field being typed in keeps its mark wherever the pointer goes.
bool isPlainItem(const QQuickItem* item)
{
    return item && item->metaObject()->indexOfProperty("visualFocus") < 0 && !item->inherits("QQuickTextInput") &&
           !item->inherits("QQuickTextEdit");
}
}  // namespace

bool FocusArrivals::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        _lastPressByPointer = false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
        _lastPressByPointer = true;
        // The user has gone over to the pointer: a ring the keyboard put on a row goes, even when the
        // press lands on that row (which keeps the keys, so no focus event says so) or on nothing
        // that takes the keys; the next Tab brings it back where the keys then are.
        if (auto* window = qobject_cast<QQuickWindow*>(watched); window && isPlainItem(window->activeFocusItem()))
            markByPointer(window->activeFocusItem());
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::FocusIn || !qobject_cast<QQuickItem*>(watched))
        return QObject::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::MouseFocusReason) {
        markByPointer(watched);
    } else if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) &&
               _byPointer.remove(watched)) {
        disconnect(watched, &QObject::destroyed, this, nullptr);
        emit arrived(watched);
    }
    return QObject::eventFilter(watched, event);
}

FocusArrival::FocusArrival(QObject* parent) : QObject(parent)
{
    if (auto* arrivals = FocusArrivals::instance())
        connect(arrivals, &FocusArrivals::arrived, this, [this](QObject* item) {
            if (item == _item)
                read();
        });
}

void FocusArrival::setItem(QQuickItem* item)
{
    if (_item == item)
        return;
    _item = item;
    emit itemChanged();
    read();
}

void FocusArrival::read()
{
    const auto* arrivals = FocusArrivals::instance();
    const bool byPointer = _item && arrivals && arrivals->byPointer(_item);
    if (byPointer == _byPointer)
        return;
    _byPointer = byPointer;
    emit byPointerChanged();
}
