#pragma once
// Finding what a user sees in a window's visual tree. Pages a StackView made have no QObject
// parent to search, so the walk follows the visual children.
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QtTest>

namespace apptest {
// The visible item with that object name under `item`; items that are hidden, and pages still
// fading in or out, are skipped with everything below them.
inline QQuickItem* findVisibleItem(QQuickItem* item, const QString& name)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    if (item->opacity() < 0.99)
        return nullptr;
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = findVisibleItem(child, name))
            return found;
    return nullptr;
}

inline QQuickItem* findVisibleItem(QQuickWindow* window, const QString& name)
{
    return window ? findVisibleItem(window->contentItem(), name) : nullptr;
}

// Where an item's top and bottom edges fall in another item's coordinates.
inline double topIn(QQuickItem* item, QQuickItem* in) { return item->mapToItem(in, QPointF(0, 0)).y(); }
inline double bottomIn(QQuickItem* item, QQuickItem* in) { return item->mapToItem(in, QPointF(0, item->height())).y(); }

// Every visible item with that object name under `item`, in the tree's order; hidden items are
// skipped with everything below them.
inline QList<QQuickItem*> visibleItemsNamed(QQuickItem* item, const QString& name)
{
    QList<QQuickItem*> found;
    if (!item || !item->isVisible())
        return found;
    if (item->objectName() == name)
        found.append(item);
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        found.append(visibleItemsNamed(child, name));
    return found;
}

// Every visible item of a kind (a class name as QObject::inherits takes it, "QQuickText") under
// `item`, `item` included, in the tree's order; hidden items are skipped with everything below them.
inline QList<QQuickItem*> visibleItemsOfKind(QQuickItem* item, const char* className)
{
    QList<QQuickItem*> found;
    if (!item || !item->isVisible())
        return found;
    if (item->inherits(className))
        found.append(item);
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        found.append(visibleItemsOfKind(child, className));
    return found;
}

// The first object of type T (an item or a non-visual object an item holds, such as a model)
// under `item` that `accept` takes, hidden items included. Delegates a view made have no QObject
// parent to search, so the walk follows the visual children and looks at each one's own objects.
template <typename T, typename Accept>
T* findInVisualTree(QQuickItem* item, const Accept& accept)
{
    if (!item)
        return nullptr;
    for (T* candidate : item->findChildren<T*>(Qt::FindDirectChildrenOnly))
        if (accept(candidate))
            return candidate;
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        if (T* found = findInVisualTree<T>(child, accept))
            return found;
    return nullptr;
}

// Spins the event loop until the item is shown, for at most `ms`.
inline QQuickItem* waitForVisibleItem(QQuickWindow* window, const QString& name, int ms = 10000)
{
    QTest::qWaitFor([&] { return findVisibleItem(window, name) != nullptr; }, ms);
    return findVisibleItem(window, name);
}

// Lets the window lay out and draw one frame: a polish runs before every frame, so afterwards the
// scene has caught up with what was just changed. False when no frame came (a hidden window).
inline bool waitForFrame(QQuickWindow* window, int ms = 10000)
{
    int frames = 0;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
    window->update();
    const bool drawn = QTest::qWaitFor([&frames] { return frames > 0; }, ms);
    QObject::disconnect(connection);
    return drawn;
}

// Whether the item's page has finished arriving: every StackView above it has no transition
// running and holds the item's page as its current one.
inline bool pageSettled(QQuickItem* item)
{
    if (!item)
        return false;
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->inherits("QQuickStackView"))
            continue;
        if (up->property("busy").toBool())
            return false;
        auto* current = up->property("currentItem").value<QQuickItem*>();
        if (!current || (current != item && !current->isAncestorOf(item)))
            return false;
    }
    return true;
}

// Spins the event loop until the item is shown on a page that has finished arriving (see
// pageSettled), for at most `ms`: what a test does before it reads a page's layout, focus or fonts.
inline QQuickItem* waitForSettledItem(QQuickWindow* window, const QString& name, int ms = 10000)
{
    auto settled = [&] {
        QQuickItem* item = findVisibleItem(window, name);
        return pageSettled(item) ? item : nullptr;
    };
    QTest::qWaitFor([&] { return settled() != nullptr; }, ms);
    return settled();
}
}  // namespace apptest
