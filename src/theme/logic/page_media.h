#pragma once
// What a page learns from the items around it: the media width a zoom scope gives it, and the
// scroll view that encloses it (a page body that does not scroll hands the wheel to that one).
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

private:
    PageMedia() = default;
};
