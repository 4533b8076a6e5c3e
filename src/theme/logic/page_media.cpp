/*
 * Answers questions about an item's surroundings by walking up its parents, starting above the
 * item itself, and stopping at the first one that fits. The walks keep no state, and a null item
 * gives the same answer as no match.
 */
#include "theme/logic/page_media.h"

#include <QJSEngine>
#include <QQuickItem>
#include <algorithm>

PageMedia& PageMedia::instance()
{
    static PageMedia media;
    return media;
}

PageMedia* PageMedia::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QQuickItem* PageMedia::zoomContentOf(QQuickItem* item) const
{
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (p->metaObject()->indexOfProperty("zoomMediaWidth") >= 0)
            return p;
    return nullptr;
}

bool PageMedia::coversWindow(QQuickItem* item) const
{
    // The nearest item that declares the property decides, even when its value is false; items
    // further out are not asked.
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (p->metaObject()->indexOfProperty("coversWindow") >= 0)
            return p->property("coversWindow").toBool();
    return false;
}

bool PageMedia::scrollEnclosing(QQuickItem* item, qreal deltaY) const
{
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable") || !p->property("interactive").toBool())
            continue;
        const qreal origin = p->property("originY").toReal();
        const qreal contentHeight = p->property("contentHeight").toReal();
        // A Flickable's content need not start at 0: origin -100, content 500 and height 300 allow
        // -100 to 100. The outer max keeps the upper limit from falling below the origin when the
        // content is shorter than the view, as std::clamp requires.
        const qreal maxY = std::max(origin, origin + contentHeight - p->height());
        const qreal y = p->property("contentY").toReal();
        p->setProperty("contentY", std::clamp(y + deltaY, origin, maxY));
        // True means a view was found, even if it was already at its end and did not move.
        return true;
    }
    return false;
}
