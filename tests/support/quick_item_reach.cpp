#include "quick_item_reach.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>

bool apptest::QuickItemReach::reachable(QQuickItem* item)
{
    const auto no = [this](const QString& why) {
        _reason = why;
        return false;
    };
    if (!item)
        return no(QStringLiteral("no item"));
    QQuickWindow* window = item->window();
    if (!window || !window->isVisible())
        return no(QStringLiteral("not in a shown window"));
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return no(QStringLiteral("hidden or without a size"));
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QPointF centre = scene.center();
    const auto where = [&] {
        return QStringLiteral(" (centre %1,%2 in a %3x%4 window)")
            .arg(centre.x())
            .arg(centre.y())
            .arg(window->width())
            .arg(window->height());
    };
    if (!QRectF(0, 0, window->width(), window->height()).contains(centre))
        return no(QStringLiteral("centre outside the window") + where());
    // An item whose positioner or layout is still to place it stands where it stood before (a
    // delegate just made stands at its parent's origin): two looks between which no frame came
    // would see it still and call it settled, and the click would land on whatever is there.
    for (QQuickItem* up = item; up; up = up->parentItem()) {
        if (QQuickTest::qIsPolishScheduled(up))
            return no(QStringLiteral("still to be laid out") + where());
    }
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->opacity() <= 0)
            return no(QStringLiteral("an ancestor is transparent"));
        if (up->clip() && !up->mapRectToScene(QRectF(0, 0, up->width(), up->height())).contains(centre))
            return no(QStringLiteral("centre clipped by ") +
                      (up->objectName().isEmpty() ? QString::fromLatin1(up->metaObject()->className()) : up->objectName()) +
                      where());
    }
    const auto last = _seen.constFind(item);
    const bool settled = last != _seen.constEnd() && *last == scene;
    _seen.insert(item, scene);
    if (!settled) {
        // Keep the table to the items being waited on.
        if (_seen.size() > 256)
            _seen.clear();
        return no(QStringLiteral("still moving") + where());
    }
    _reason.clear();
    return true;
}
