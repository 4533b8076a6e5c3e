#pragma once
// A tooltip waiting out its delay is closed when the item it explains leaves the window. A list row
// taken out (a search narrows the list) is torn down before it is unhooked from the window: its
// QML bindings and handlers are gone by then, so the tooltip's own `visible` binding cannot follow,
// and the delay's timer would open the tooltip with no window to open in. This watch is C++ and
// outlives that tear-down; it closes the tooltip through its setter, which keeps the caller's
// binding, so a row put back in a window shows its tooltip again.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

class TipWindowWatch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The tooltip (a Popup) to close; it follows the tooltip's parent item.
    Q_PROPERTY(QObject* popup READ popup WRITE setPopup NOTIFY popupChanged)
public:
    using QObject::QObject;
    QObject* popup() const { return _popup; }
    void setPopup(QObject* popup);

signals:
    void popupChanged();

private slots:
    void followParent();

private:
    void windowChanged(QQuickWindow* window);

    QPointer<QObject> _popup;
    QMetaObject::Connection _parentConnection;
    QMetaObject::Connection _windowConnection;
};
