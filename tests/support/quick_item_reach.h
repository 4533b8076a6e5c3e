#pragma once
// Whether a user could click an item now: made, shown, laid out and inside what the window shows.
// A case that clicks an item the moment it appears races the next frame's layout (the click then
// lands where the item will be, or outside the window), so the Qt Quick suites wait on this first:
//     tryVerify(function() { return userInput.reachable(item) })
// An item is reachable once it is visible with all its ancestors, has a size, its centre lies inside
// the window and inside every clipping ancestor, and its place in the scene was the same at the
// previous look with no layout pending on it or its ancestors (a polish moves it between two looks,
// never within one).
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>

class QQuickItem;

namespace apptest {
class QuickItemReach : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE bool reachable(QQuickItem* item);
    // Why the last reachable() said no, for a failure message.
    Q_INVOKABLE QString lastReason() const { return _reason; }

private:
    QHash<const QQuickItem*, QRectF> _seen;
    QString _reason;
};
}  // namespace apptest
