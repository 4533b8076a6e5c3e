/*
 * Restacks a list view's child items so that their sibling order matches their row indexes.
 * setView() listens for new children of the view's content item, orderSoon() folds a burst of such
 * changes into one queued pass, and order() sorts the rows and stacks each one after the last.
 */
#include "theme/list_row_order.h"

#include <QQmlProperty>
#include <QTimer>

#include <algorithm>

ListRowOrder::ListRowOrder(QObject* parent) : QObject(parent) {}

void ListRowOrder::setView(QQuickItem* view)
{
    if (_view == view)
        return;
    // The old view's content item must stop triggering passes before the new connection overwrites
    // the handle.
    QObject::disconnect(_children);
    _view = view;
    auto* content = view ? view->property("contentItem").value<QQuickItem*>() : nullptr;
    if (content)
        _children = connect(content, &QQuickItem::childrenChanged, this, &ListRowOrder::orderSoon);
    emit viewChanged();
    orderSoon();
}

// A row's index is set as it is made, after it joins the list's items: the order is taken once
// the rows made in this turn are all in.
void ListRowOrder::orderSoon()
{
    if (_queued)
        return;
    _queued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before ordering, so that a child change raised during the pass can queue
        // another.
        _queued = false;
        order();
    });
}

void ListRowOrder::order()
{
    if (!_view)
        return;
    auto* content = _view->property("contentItem").value<QQuickItem*>();
    if (!content)
        return;
    auto* head = _view->property("headerItem").value<QQuickItem*>();
    auto* foot = _view->property("footerItem").value<QQuickItem*>();
    struct Row {
        QQuickItem* item;
        int index;
    };
    QList<Row> rows;
    for (QQuickItem* item : content->childItems()) {
        if (item == head || item == foot)
            continue;
        bool ok = false;
        // Items without a whole-number `index`, or with a negative one, are left out of the
        // restacking.
        const int index = item->property("index").toInt(&ok);
        if (ok && index >= 0)
            rows.append({item, index});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.index < b.index; });
    // stackAfter() works only between siblings, so the header counts only while it is a child of
    // the content item.
    QQuickItem* previous = head && head->parentItem() == content ? head : nullptr;
    for (const Row& row : rows) {
        if (previous)
            row.item->stackAfter(previous);
        previous = row.item;
    }
    if (foot && previous && foot->parentItem() == content)
        foot->stackAfter(previous);
}
