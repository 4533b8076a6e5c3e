#include "theme/list_focus_keeper.h"

#include "theme/focus_arrival.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QJSValue>
#include <QQuickWindow>

namespace {

bool isItemView(const QQuickItem* item) { return item && item->inherits("QQuickItemView"); }

// A view's records, read from its model once: a row model's roles, or a list's entries.
struct Records {
    QAbstractItemModel* items = nullptr;
    QVariantList rows;
};

Records recordsOf(QQuickItem* view)
{
    QVariant model = view->property("model");
    if (model.userType() == qMetaTypeId<QJSValue>())
        model = model.value<QJSValue>().toVariant();
    if (auto* items = qobject_cast<QAbstractItemModel*>(model.value<QObject*>()))
        return {items, {}};
    return {nullptr, model.toList()};
}

// The record a row stands for, as a QVariant (a map, or an object with properties).
QVariant recordAt(const Records& records, int index)
{
    if (QAbstractItemModel* items = records.items) {
        if (index < 0 || index >= items->rowCount())
            return {};
        const QHash<int, QByteArray> roles = items->roleNames();
        for (const char* name : {"modelData", "id"}) {
            const int role = roles.key(name, -1);
            if (role < 0)
                continue;
            const QVariant value = items->data(items->index(index, 0), role);
            return qstrcmp(name, "id") == 0 ? QVariantMap{{QStringLiteral("id"), value}} : value;
        }
        return {};
    }
    return index >= 0 && index < records.rows.size() ? records.rows.at(index) : QVariant();
}

QString recordId(const Records& records, int index)
{
    const QVariant record = recordAt(records, index);
    if (auto* object = record.value<QObject*>())
        return object->property("id").toString();
    return record.toMap().value(QStringLiteral("id")).toString();
}

// The model is read once for the whole search: a list model handed to QML as a list is copied
// each time it is read.
int indexOfRecord(QQuickItem* view, const QString& id, int count)
{
    if (id.isEmpty())
        return -1;
    const Records records = recordsOf(view);
    for (int i = 0; i < count; ++i)
        if (recordId(records, i) == id)
            return i;
    return -1;
}

QQuickItem* rowAt(QQuickItem* view, int index)
{
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    return row;
}

// The first shown item under `item` (depth first) that `wanted` accepts.
template <typename Wanted>
QQuickItem* firstShown(QQuickItem* item, const Wanted& wanted)
{
    for (QQuickItem* kid : item->childItems()) {
        if (!kid->isVisible())
            continue;
        if (wanted(kid))
            return kid;
        if (QQuickItem* hit = firstShown(kid, wanted))
            return hit;
    }
    return nullptr;
}

QQuickItem* shownNamed(QQuickItem* item, const QString& name)
{
    return firstShown(item, [&name](const QQuickItem* kid) { return kid->objectName() == name; });
}

QQuickItem* viewNamed(QQuickItem* item, const QString& name)
{
    return firstShown(item, [&name](const QQuickItem* kid) { return isItemView(kid) && kid->objectName() == name; });
}

// The control of `row` named `name` (empty: the row itself), or the row's first stop of the
// keys when it has none of that name.
QQuickItem* controlIn(QQuickItem* row, const QString& name)
{
    if (name.isEmpty() && row->activeFocusOnTab())
        return row;
    if (QQuickItem* named = name.isEmpty() ? nullptr : shownNamed(row, name))
        return named;
    if (row->activeFocusOnTab())
        return row;
    QQuickItem* next = row->nextItemInFocusChain(true);
    return next && row->isAncestorOf(next) ? next : nullptr;
}

// Whether the focus ring of `item` shows now: a control tells (visualFocus), a plain item shows it
// unless a click gave it the keys.
bool ringShows(const QQuickItem* item)
{
    const QVariant visual = item->property("visualFocus");
    if (visual.isValid())
        return visual.toBool();
    const auto* arrivals = FocusArrivals::instance();
    return !(arrivals && arrivals->byPointer(item));
}

// Whether `item` is drawn in the window's overlay (a popup, a menu, a dialog).
bool inOverlay(const QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (item->inherits("QQuickOverlay"))
            return true;
    return false;
}

}  // namespace

ListFocusKeeper::ListFocusKeeper(QObject* parent) : QObject(parent) {}

void ListFocusKeeper::setArea(QQuickItem* area)
{
    if (_area == area)
        return;
    if (_area)
        disconnect(_area, nullptr, this, nullptr);
    _area = area;
    forget();
    if (_area)
        connect(_area, &QQuickItem::windowChanged, this, &ListFocusKeeper::followWindow);
    followWindow();
    emit areaChanged();
}

void ListFocusKeeper::followWindow()
{
    QQuickWindow* window = _area ? _area->window() : nullptr;
    if (window == _window)
        return;
    if (_window) {
        disconnect(_windowFocus);
        _window->removeEventFilter(this);
    }
    _window = window;
    forget();
    if (!_window)
        return;
    _windowFocus = connect(_window, &QQuickWindow::activeFocusItemChanged, this, &ListFocusKeeper::focusMoved);
    _window->installEventFilter(this);
}

void ListFocusKeeper::forget()
{
    _held = nullptr;
    _byKeys = false;
    _inRow = false;
    _inOverlay = false;
    _pending = false;
    for (const auto& wait : std::as_const(_waits))
        disconnect(wait);
    _waits.clear();
}

bool ListFocusKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // The user has gone over to the pointer: nothing comes back by the keyboard's ring.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
        _byKeys = false;
        _pending = false;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        _inputSinceFall = true;
    return QObject::eventFilter(watched, event);
}

bool ListFocusKeeper::placeOf(QQuickItem* item, Place& place) const
{
    if (!item || !_area || !_area->isAncestorOf(item))
        return false;
    for (QQuickItem* row = item; row && row != _area; row = row->parentItem()) {
        QQuickItem* content = row->parentItem();
        QQuickItem* view = content ? content->parentItem() : nullptr;
        if (!isItemView(view) || view->property("contentItem").value<QQuickItem*>() != content)
            continue;
        int index = -1;
        const QPointF middle(row->x() + row->width() / 2, row->y() + row->height() / 2);
        QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, middle.x()), Q_ARG(qreal, middle.y()));
        if (index < 0)
            return false;
        place = {view, view->objectName(), recordId(recordsOf(view), index), index, item == row ? QString() : item->objectName()};
        return true;
    }
    return false;
}

bool ListFocusKeeper::fellToNobody(QQuickItem* now) const
{
    // Taken from a row that went, was hidden or disabled, the keys rest on the scope around it:
    // the window's, the page's, the list's own.
    if (!now || now == _area || now->isAncestorOf(_area))
        return true;
    return _area->isAncestorOf(now) && now->isFocusScope() && !now->activeFocusOnTab();
}

void ListFocusKeeper::focusMoved()
{
    if (!_area || !_window)
        return;
    QQuickItem* now = _window->activeFocusItem();
    Place place;
    if (placeOf(now, place)) {
        // A view made anew hands the keys it holds to its current row by itself, no user asking:
        // the row that had them is still to get them back.
        const bool sameView = place.view == _place.view || (!_place.view && place.viewName == _place.viewName);
        const bool sameRow = sameView && place.id == _place.id;
        if (_pending && !_inputSinceFall && place.view == _place.view && !sameRow)
            return;
        // The same item, or the same row's, given the keys back (a menu or a question closing)
        // keeps how they came to it first, unless a click brought them.
        const auto* arrivals = FocusArrivals::instance();
        const bool back = (now == _held || (_pending && sameRow)) && _byKeys && !(arrivals && arrivals->byPointer(now));
        _byKeys = back || ringShows(now);
        _held = now;
        _place = place;
        _inRow = true;
        _pending = false;
        return;
    }
    const bool fromRow = _inRow || _inOverlay;
    _inRow = false;
    _inOverlay = false;
    if (fellToNobody(now)) {
        if (fromRow && _byKeys) {
            _pending = true;
            _inputSinceFall = false;
            giveBackSoon();
        }
        return;
    }
    // A menu or a question over the page took them from the row: when it closes and leaves them
    // to nobody, they go back to the row as well.
    _inOverlay = fromRow && inOverlay(now);
    // Another item took the keys: they stay there.
    _pending = false;
}

void ListFocusKeeper::contentChanged()
{
    if (_pending)
        giveBackSoon();
}

void ListFocusKeeper::giveBackSoon()
{
    if (_queued)
        return;
    _queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _queued = false;
            giveBack();
        },
        Qt::QueuedConnection);
}

void ListFocusKeeper::giveBack()
{
    for (const auto& wait : std::as_const(_waits))
        disconnect(wait);
    _waits.clear();
    if (!_pending || !_area || !_window)
        return;
    QQuickItem* view = _place.view;
    if (!view || !_area->isAncestorOf(view) || !view->isVisible())
        view = viewNamed(_area, _place.viewName);
    if (!view)
        return;  // the rows are not in yet: the next content brings them
    // Rows made or dropped since the last frame are placed first.
    QMetaObject::invokeMethod(view, "forceLayout");
    const int count = view->property("count").toInt();
    int index = indexOfRecord(view, _place.id, count);
    if (index < 0)
        index = qBound(0, _place.index, count - 1);
    QQuickItem* row = count > 0 ? rowAt(view, index) : nullptr;
    if (!row && count > 0) {
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4 /* Contain */));
        QMetaObject::invokeMethod(view, "forceLayout");
        row = rowAt(view, index);
    }
    QQuickItem* control = row ? controlIn(row, _place.control) : nullptr;
    if (!control || !control->isEnabled() || !control->isVisible()) {
        // Not there yet, or still disabled while the action ends: tried again as that changes.
        _waits << connect(view, SIGNAL(countChanged()), this, SLOT(giveBackSoon()));
        _waits << connect(view, &QQuickItem::heightChanged, this, &ListFocusKeeper::giveBackSoon);
        if (control) {
            _waits << connect(control, &QQuickItem::enabledChanged, this, &ListFocusKeeper::giveBackSoon);
            _waits << connect(control, &QQuickItem::visibleChanged, this, &ListFocusKeeper::giveBackSoon);
        }
        return;
    }
    _pending = false;
    control->forceActiveFocus(Qt::TabFocusReason);
}
