#include "theme/focus_arrival.h"

#include "theme/app_filter.h"

#include <QCoreApplication>
#include <QFocusEvent>

FocusArrivals::FocusArrivals(QObject* parent) : QObject(parent) {}

void FocusArrivals::install() { installAppFilterOnce<FocusArrivals>(); }

FocusArrivals* FocusArrivals::instance()
{
    install();
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<FocusArrivals*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool FocusArrivals::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn || !qobject_cast<QQuickItem*>(watched))
        return QObject::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    bool changed = false;
    if (reason == Qt::MouseFocusReason && !_byPointer.contains(watched)) {
        _byPointer.insert(watched);
        // The set holds addresses only: a destroyed item leaves it before another can take its place.
        connect(watched, &QObject::destroyed, this, [this](QObject* gone) { _byPointer.remove(gone); });
        changed = true;
    } else if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) &&
               _byPointer.remove(watched)) {
        disconnect(watched, &QObject::destroyed, this, nullptr);
        changed = true;
    }
    if (changed)
        emit arrived(watched);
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
