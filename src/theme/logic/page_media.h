#pragma once
// What a page learns from the items around it: the media width a zoom scope gives it, the scroll
// view that encloses it (a page body that does not scroll hands the wheel to that one), and whether
// the navigator showing it covers the whole window (no shell, so no shell top bar, around it).
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class PageMedia : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static PageMedia& instance();
    static PageMedia* create(QQmlEngine*, QJSEngine*);

    // The nearest item around `item` that declares "zoomMediaWidth" (a zoom scope's content), or null.
    Q_INVOKABLE QQuickItem* zoomContentOf(QQuickItem* item) const;
    // Moves the nearest scroll view (an interactive Flickable) around `item` by `deltaY` pixels (positive scrolls the content
    // up, as a wheel turned towards the user does), clamped to its extent; false when there is none.
    Q_INVOKABLE bool scrollEnclosing(QQuickItem* item, qreal deltaY) const;
    // The "coversWindow" of the nearest item around `item` that declares it (a navigator), or false.
    Q_INVOKABLE bool coversWindow(QQuickItem* item) const;

private:
    PageMedia() = default;
};
