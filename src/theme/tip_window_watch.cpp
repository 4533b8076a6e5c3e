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
    auto* item = _popup ? qobject_cast<QQuickItem*>(_popup->property("parent").value<QObject*>()) : nullptr;
    if (item)
        _windowConnection = connect(item, &QQuickItem::windowChanged, this, &TipWindowWatch::windowChanged);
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
