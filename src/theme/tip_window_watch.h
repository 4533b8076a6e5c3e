#pragma once
// A tooltip waiting out its delay is closed when the item it explains leaves the window. A list row
// taken out (a search narrows the list) is torn down before it is unhooked from the window: its
// QML bindings and handlers are gone by then, so the tooltip's own `visible` binding cannot follow,
// and the delay's timer would open the tooltip with no window to open in. This watch is C++ and
// outlives that tear-down; it closes the tooltip through its setter, which keeps the caller's
// binding, so a row put back in a window shows its tooltip again.
// It also closes the tooltip of an item inside a popup when a modal layer opens above: the item
// keeps its hover under the new layer (Qt takes the hover from the page's items a modal popup
// covers, not from those of a popup it covers), so its tooltip would stay on, over the new layer
// or under it. Closed through the setter, the tooltip comes back on the item's next hover, once
// the layer above has gone.
// And it closes the tooltip when a popup the item it explains opens (a filter button's list) comes
// up, keeping it hidden while that popup is open: the tooltip would lie over the popup's first row.
#include <QList>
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
    // A popup of the explained item's own (declared in it) is open.
    Q_PROPERTY(bool ownPopupOpen READ ownPopupOpen NOTIFY ownPopupOpenChanged)
public:
    explicit TipWindowWatch(QObject* parent = nullptr);
    QObject* popup() const { return _popup; }
    void setPopup(QObject* popup);
    bool ownPopupOpen() const { return _ownPopupOpen; }

signals:
    void popupChanged();
    void ownPopupOpenChanged();

private slots:
    void followParent();
    void layersChanged();
    void ownPopupsChanged();

private:
    void windowChanged(QQuickWindow* window);

    bool insidePopup() const;

    QPointer<QObject> _popup;
    int _layers = 0;
    QMetaObject::Connection _parentConnection;
    QMetaObject::Connection _windowConnection;
    QList<QMetaObject::Connection> _ownPopupConnections;
    QList<QPointer<QObject>> _ownPopups;
    bool _ownPopupOpen = false;
};
