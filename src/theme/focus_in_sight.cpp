#include "theme/focus_in_sight.h"

#include "theme/app_filter.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QQuickItem>

#include <algorithm>

namespace {

// The new place of a flickable's one axis: `low`/`high` the item's edges in the content,
// `at` the place now, `view` the flickable's size, `origin` and `size` its content's, `before`
// and `after` the room the flickable keeps around its content (a list's margins), which scrolls
// as the content does: left out, a list's first or last row went to the very edge, its focus
// ring cut off there.
qreal placeFor(qreal low, qreal high, qreal at, qreal view, qreal origin, qreal size, qreal before, qreal after, qreal margin)
{
    const qreal first = origin - before;
    const qreal last = origin + size + after - view;
    if (last <= first)
        return at;
    qreal to = at;
    if (high - low + 2 * margin > view) {
        // Too tall to show whole (a long field scrolled to its cursor): a part in sight stays
        // where it is, one out of sight shows its start.
        if (low < at + view && high > at)
            return at;
        to = low - margin;
    } else if (low - margin < at)
        to = low - margin;
    else if (high + margin > at + view)
        to = high + margin - view;
    else
        return at;
    // A sliver left before the start or after the end (a list's first title) is shown too.
    if (to - first < margin)
        to = first;
    if (last - to < margin)
        to = last;
    return std::clamp(to, first, last);
}

// A list that pages, its current item held in its highlight range (a carousel of cards, a board's
// columns one at a time), places itself by that item along its axis: scrolled there by hand to
// show a control, it stood between two pages, the page's edge out of sight. The page the keys
// went into comes in as the list's current item instead.
bool pagesAlong(const QQuickItem* flickable, Qt::Orientation axis)
{
    if (!flickable->inherits("QQuickListView"))
        return false;
    constexpr int strictlyEnforceRange = 2;
    return flickable->property("highlightRangeMode").toInt() == strictlyEnforceRange &&
           flickable->property("orientation").toInt() == int(axis);
}

}  // namespace

FocusInSight::FocusInSight(QObject* parent) : QObject(parent) {}

void FocusInSight::install() { installAppFilterOnce<FocusInSight>(); }

void FocusInSight::reveal(QQuickItem* item, qreal margin)
{
    if (item)
        revealArea(item, QRectF(0, 0, item->width(), item->height()), margin);
}

void FocusInSight::revealArea(QQuickItem* item, const QRectF& area, qreal margin)
{
    if (!item || !item->isVisible())
        return;
    // The control may stand in rows shown in this same turn and not yet placed: the positioners
    // and layouts around it are placed now, innermost first, so it is measured where it will stand.
    for (QQuickItem* p = item; p; p = p->parentItem())
        p->ensurePolished();
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto* content = p->property("contentItem").value<QQuickItem*>();
        if (!content)
            continue;
        const QRectF shown = item->mapRectToItem(content, area);
        const qreal y = p->property("contentY").toReal();
        const qreal toY = placeFor(shown.top(), shown.bottom(), y, p->height(), p->property("originY").toReal(),
                                   p->property("contentHeight").toReal(), p->property("topMargin").toReal(),
                                   p->property("bottomMargin").toReal(), margin);
        if (!qFuzzyCompare(y, toY) && !pagesAlong(p, Qt::Vertical))
            p->setProperty("contentY", toY);
        const qreal x = p->property("contentX").toReal();
        const qreal toX = placeFor(shown.left(), shown.right(), x, p->width(), p->property("originX").toReal(),
                                   p->property("contentWidth").toReal(), p->property("leftMargin").toReal(),
                                   p->property("rightMargin").toReal(), margin);
        if (!qFuzzyCompare(x, toX) && !pagesAlong(p, Qt::Horizontal))
            p->setProperty("contentX", toX);
    }
}

bool FocusInSight::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return QObject::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return QObject::eventFilter(watched, event);
    if (auto* item = qobject_cast<QQuickItem*>(watched)) {
        // The keys may land on a part of the control Tab stopped at (a field's editor, inside
        // the box, label and count drawn around it): the whole control comes into sight, then
        // the part, should the control be too tall to show whole.
        QQuickItem* stop = item;
        while (stop && !stop->activeFocusOnTab())
            stop = stop->parentItem();
        if (stop && stop != item)
            reveal(stop);
        reveal(item);
    }
    return QObject::eventFilter(watched, event);
}
