#pragma once
// The control the keyboard moves to is scrolled into sight. Qt Quick moves the focus along its
// chain without looking at the flickables around it, so Tab could reach a control below a page's
// fold, in a list's lower rows or in a board's far column and leave it unseen. One filter on the
// application watches the focus arrive by the keys (Tab, Shift+Tab, and a control given the keys
// back as by Tab) and scrolls each flickable around the control, innermost first, just far
// enough to show it with a margin; a click gives no such focus and scrolls nothing.
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class FocusInSight : public QObject {
    Q_OBJECT
public:
    // Made by install(), as the application's child.
    explicit FocusInSight(QObject* parent);
    // Once per application; later calls do nothing.
    static void install();

    // Scrolls the flickables around `item` so that it stands inside each, `margin` from its edges;
    // within `margin` of a flickable's start or end the flickable goes all the way there.
    static void reveal(QQuickItem* item, qreal margin = 24);
    // The same for `area` of `item` (in its own coordinates), as a field's caret.
    static void revealArea(QQuickItem* item, const QRectF& area, qreal margin = 24);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The same scroll asked for from QML, by a control whose keys move inside it (the calendar's
// arrows move from day to day, a field's caret goes down the lines typed): the focus stays on the
// control, so no focus event comes for the filter to see, yet the part that holds the keys must
// come into sight.
class FocusInSightQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FocusInSight)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE void reveal(QQuickItem* item) const { FocusInSight::reveal(item); }
    Q_INVOKABLE void revealArea(QQuickItem* item, const QRectF& area) const { FocusInSight::revealArea(item, area); }
};
