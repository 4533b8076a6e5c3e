#include "tip_window_watch.h"

#include <QQuickItem>
#include <QQuickWindow>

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
