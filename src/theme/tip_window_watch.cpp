#include "tip_window_watch.h"
#include "state/modal_presence.h"

#include <QQuickItem>
#include <QQuickWindow>

TipWindowWatch::TipWindowWatch(QObject* parent) : QObject(parent), _layers(ModalPresence::instance().count())
{
    connect(&ModalPresence::instance(), &ModalPresence::countChanged, this, &TipWindowWatch::layersChanged);
}

void TipWindowWatch::setPopup(QObject* popup)
{
    if (_popup == popup)
        return;
    QObject::disconnect(_parentConnection);
    _popup = popup;
    if (_popup)
        _parentConnection = connect(_popup, SIGNAL(parentChanged()), this, SLOT(followParent()));
    followParent();
    emit popupChanged();
}

void TipWindowWatch::followParent()
{
    QObject::disconnect(_windowConnection);
    for (const QMetaObject::Connection& connection : std::as_const(_ownPopupConnections))
        QObject::disconnect(connection);
    _ownPopupConnections.clear();
    _ownPopups.clear();
    auto* item = _popup ? qobject_cast<QQuickItem*>(_popup->property("parent").value<QObject*>()) : nullptr;
    if (item) {
        _windowConnection = connect(item, &QQuickItem::windowChanged, this, &TipWindowWatch::windowChanged);
        // The popups declared in the item: those it opens itself (a button's menu or list).
        for (QObject* child : item->children())
            if (child != _popup && child->inherits("QQuickPopup") && !child->inherits("QQuickToolTip")) {
                _ownPopups << child;
                _ownPopupConnections << connect(child, SIGNAL(visibleChanged()), this, SLOT(ownPopupsChanged()));
            }
    }
    ownPopupsChanged();
}

void TipWindowWatch::ownPopupsChanged()
{
    bool open = false;
    for (const QPointer<QObject>& popup : std::as_const(_ownPopups))
        open = open || (popup && popup->property("visible").toBool());
    if (open == _ownPopupOpen)
        return;
    _ownPopupOpen = open;
    // Closed through the setter, its delay too, so it does not come up over the popup once the
    // delay runs out; it comes back on the item's next hover.
    if (open && _popup)
        _popup->setProperty("visible", false);
    emit ownPopupOpenChanged();
}

void TipWindowWatch::windowChanged(QQuickWindow* window)
{
    // Through the property's setter, not a QML assignment: the caller's binding stays. The setter
    // also stops a delay still running, while the tooltip is not yet shown.
    if (!window && _popup)
        _popup->setProperty("visible", false);
}

void TipWindowWatch::layersChanged()
{
    const int layers = ModalPresence::instance().count();
    const bool opened = layers > _layers;
    _layers = layers;
    // A layer that opens is the topmost, so it lies over every item in the popups already open;
    // the items of its own popup have had no hover or focus yet, so nothing of theirs is closed.
    // Items outside popups lose their hover to the new layer already, and keep their tooltips
    // as they always did (one shown for the keys stays while a layer that takes no keys is up).
    if (opened && _popup && insidePopup())
        _popup->setProperty("visible", false);
}

bool TipWindowWatch::insidePopup() const
{
    auto* item = qobject_cast<QQuickItem*>(_popup->property("parent").value<QObject*>());
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickPopupItem"))
            return true;
    return false;
}
