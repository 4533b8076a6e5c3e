#include "theme/row_arrow_keys.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>

namespace {

// Every control under `item` the keys reach by Tab, shown and enabled, in the tree's order.
void collectRows(QQuickItem* item, QList<QQuickItem*>& rows)
{
    for (QQuickItem* kid : item->childItems()) {
        if (!kid->isVisible() || !kid->isEnabled())
            continue;
        if (kid->activeFocusOnTab())
            rows.append(kid);
        collectRows(kid, rows);
    }
}

// A popup opened this same turn places its rows at the next frame: the columns and lists under
// `item` are laid out now, innermost first, so that the rows are measured where they will stand.
void layOut(QQuickItem* item)
{
    for (QQuickItem* kid : item->childItems())
        if (kid->isVisible())
            layOut(kid);
    item->ensurePolished();
}

// Where a row stands in the scene: its middle, top to bottom.
qreal middleOf(const QQuickItem* row) { return row->mapToScene(QPointF(0, row->height() / 2)).y(); }

}  // namespace

RowArrowKeys::RowArrowKeys(QObject* parent) : QObject(parent) {}

void RowArrowKeys::setArea(QQuickItem* area)
{
    if (_area == area)
        return;
    if (_area)
        _area->removeEventFilter(this);
    _area = area;
    if (_area)
        _area->installEventFilter(this);
    emit areaChanged();
}

void RowArrowKeys::begin()
{
    if (!_area)
        return;
    // Each scope on the way down forgets the child it gave the keys to last.
    for (QQuickItem* scope = _area; scope;) {
        QQuickItem* held = scope->scopedFocusItem();
        if (held)
            held->setFocus(false);
        scope = held;
    }
    _area->forceActiveFocus(Qt::PopupFocusReason);
}

QQuickItem* RowArrowKeys::rowBeside(QQuickItem* area, QQuickItem* held, bool forward)
{
    layOut(area);
    QList<QQuickItem*> rows;
    collectRows(area, rows);
    if (rows.isEmpty())
        return nullptr;
    // A list makes its rows in the order they came into sight, not the order they show in: the
    // rows are taken as they stand on the screen.
    QList<qreal> middles;
    for (const QQuickItem* row : rows)
        middles.append(middleOf(row));
    QList<int> order(rows.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&middles](int a, int b) { return middles[a] < middles[b]; });
    // The row holding the keys: the control itself, or the row around the part that has them.
    int at = -1;
    for (int i = 0; i < rows.size() && at < 0; ++i)
        if (rows[i] == held || rows[i]->isAncestorOf(held))
            at = i;
    if (at < 0)
        return rows[forward ? order.first() : order.last()];
    const qreal from = middles[at];
    if (forward) {
        for (int i : order)
            if (middles[i] > from + 0.5)
                return rows[i];
    } else {
        for (auto i = order.crbegin(); i != order.crend(); ++i)
            if (middles[*i] < from - 0.5)
                return rows[*i];
    }
    return nullptr;
}

bool RowArrowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || watched != _area)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    QQuickWindow* window = _area->window();
    QQuickItem* held = window ? window->activeFocusItem() : nullptr;
    if (!held || (held != _area && !_area->isAncestorOf(held)))
        return QObject::eventFilter(watched, event);
    if (QQuickItem* next = rowBeside(_area, held, key->key() == Qt::Key_Down))
        next->forceActiveFocus(Qt::TabFocusReason);
    // At the first or last row the keys stay; nothing behind the popup is meant by the arrow.
    key->accept();
    return true;
}
