/*
 * Turns toast requests into rows of a list model and carries each row through its life: show
 * appends it, markDrawn starts its timer, dismiss flags it as leaving, and _remove drops it once
 * the slide-out time is over. The later steps find a toast by id, not by row, because rows shift
 * as older toasts go. Timers are kept apart from the items, keyed by the same id.
 */
#include "theme/elegant_toast.h"

#include "utils/debug_print.h"

#include <QJSEngine>

QString toastVariantName(ToastVariant variant)
{
    switch (variant) {
    case ToastVariant::success: return QStringLiteral("success");
    case ToastVariant::error: return QStringLiteral("error");
    case ToastVariant::info: return QStringLiteral("info");
    case ToastVariant::warning: return QStringLiteral("warning");
    }
    // Reached only by a value outside the four enumerators; with no default case, compilers can
    // warn when a new enumerator is left out.
    return QStringLiteral("success");
}

ToastVariant toastVariantFromName(const QString& name)
{
    // The match is exact and case-sensitive: "Error" falls through to success.
    if (name == QLatin1String("error"))
        return ToastVariant::error;
    if (name == QLatin1String("info"))
        return ToastVariant::info;
    if (name == QLatin1String("warning"))
        return ToastVariant::warning;
    return ToastVariant::success;
}

QColor toastVariantColor(ToastVariant variant)
{
    switch (variant) {
    case ToastVariant::success: return QColor(0x0F, 0x7B, 0x0F);
    case ToastVariant::error: return QColor(0xE5, 0x3E, 0x3E);
    case ToastVariant::info: return QColor(0x00, 0x78, 0xD4);
    case ToastVariant::warning: return QColor(0xCA, 0x5D, 0x00);
    }
    return QColor(0x0F, 0x7B, 0x0F);
}

ToastQueue& ToastQueue::instance()
{
    // Never deleted, so no destructor runs during static teardown, when the application object may
    // already be gone.
    static ToastQueue* queue = new ToastQueue();
    return *queue;
}

ToastQueue* ToastQueue::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine would own the singleton it gets from create() and delete it
    // along with itself, while C++ callers still use it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void ToastQueue::show(const QString& title, const QString& message, ToastVariant variant, int durationMs,
                      QList<ToastAction> actions, const QString& iconAsset)
{
    if (!_clock.isValid())
        _clock.start();
    // An id is used up even when the toast is not shown, so shown ids can have gaps. A negative
    // duration becomes 0.
    ToastItem item{_nextId++, title, message, variant, std::move(actions), std::max(0, durationMs), iconAsset};
    item.askedAtMs = _clock.elapsed();
    debugPrint(QStringLiteral("[Toast] ") + title + (message.isEmpty() ? QString() : QStringLiteral(": ") + message));
    // Recorded before the early returns below, so requests that are not shown are kept too.
    _history.append(item);
    if (_history.size() > 50)
        _history.removeFirst();
    if (_hosts == 0)
        return;
    // Checked before the append; afterwards the item would match itself.
    if (_repeatsShown(item)) {
        debugPrint(QStringLiteral("[Toast] (shown already)"));
        return;
    }
    beginInsertRows({}, _items.size(), _items.size());
    _items.append(item);
    endInsertRows();
    emit toastShown(item.id);
    emit itemsChanged();
}

void ToastQueue::showToast(const QString& title, const QString& message, const QString& variant, int durationMs,
                           const QString& iconAsset)
{
    show(title, message, toastVariantFromName(variant), durationMs, {}, iconAsset);
}

void ToastQueue::attachHost()
{
    ++_hosts;
    emit hostChanged();
}

void ToastQueue::detachHost()
{
    if (_hosts == 0)
        return;
    if (--_hosts == 0)
        clear();
    emit hostChanged();
}

int ToastQueue::_indexOf(int id) const
{
    for (int i = 0; i < _items.size(); ++i)
        if (_items[i].id == id)
            return i;
    return -1;
}

bool ToastQueue::_repeatsShown(const ToastItem& item) const
{
    if (!item.actions.isEmpty())
        return false;  // each carries its own callbacks
    // The window counts from the toast on screen, and a suppressed repeat does not extend it: with
    // one asked for at 1000 ms, a repeat at 3999 is dropped and one at 4000 is shown.
    for (const ToastItem& shown : _items)
        if (!shown.leaving && shown.actions.isEmpty() && shown.title == item.title && shown.message == item.message &&
            shown.variant == item.variant && item.askedAtMs - shown.askedAtMs < kRepeatWindowMs)
            return true;
    return false;
}

bool ToastQueue::isLeaving(int id) const
{
    const int i = _indexOf(id);
    return i >= 0 && _items[i].leaving;
}

void ToastQueue::markDrawn(int id)
{
    const int i = _indexOf(id);
    // The drawn flag keeps a toast from getting a second timer when it is reported again.
    if (i < 0 || _items[i].drawn)
        return;
    _items[i].drawn = true;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(_items[i].durationMs);
    connect(timer, &QTimer::timeout, this, [this, id] { dismiss(id); });
    _timers.insert(id, timer);
    timer->start();
}

void ToastQueue::dismiss(int id)
{
    // deleteLater, because this may run inside that timer's own timeout signal.
    if (QTimer* timer = _timers.take(id))
        timer->deleteLater();
    const int i = _indexOf(id);
    if (i < 0 || _items[i].leaving)
        return;
    _items[i].leaving = true;
    const QModelIndex index = createIndex(i, 0);
    emit dataChanged(index, index, {LeavingRole});
    // If clear() empties the queue first, _remove finds no such id and does nothing.
    QTimer::singleShot(kAnimationMs, this, [this, id] { _remove(id); });
}

void ToastQueue::pressAction(int id, int index)
{
    const int i = _indexOf(id);
    if (i < 0 || _items[i].leaving || index < 0 || index >= _items[i].actions.size())
        return;
    // A copy, since the callback may itself change _items; dismiss then looks the id up afresh.
    const auto callback = _items[i].actions[index].onPressed;
    if (callback)
        callback();
    dismiss(id);
}

void ToastQueue::_remove(int id)
{
    const int i = _indexOf(id);
    if (i < 0)
        return;
    beginRemoveRows({}, i, i);
    _items.removeAt(i);
    endRemoveRows();
    emit toastDismissed(id);
    emit itemsChanged();
}

void ToastQueue::clear()
{
    for (QTimer* timer : std::as_const(_timers))
        timer->deleteLater();
    _timers.clear();
    if (_items.isEmpty())
        return;
    // The copy lets the signals go out after the model is empty, and a handler that queues a new
    // toast cannot disturb the loop.
    const QList<ToastItem> removed = _items;
    beginResetModel();
    _items.clear();
    endResetModel();
    for (const ToastItem& item : removed)
        emit toastDismissed(item.id);
    emit itemsChanged();
}

int ToastQueue::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_items.size()); }

QVariant ToastQueue::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _items.size())
        return {};
    const ToastItem& item = _items[index.row()];
    switch (role) {
    case IdRole: return item.id;
    case TitleRole: return item.title;
    case MessageRole: return item.message;
    case VariantRole: return toastVariantName(item.variant);
    case VariantColorRole: return toastVariantColor(item.variant);
    case ActionLabelsRole: {
        QStringList labels;
        for (const ToastAction& a : item.actions)
            labels.append(a.label);
        // A label's position here is the index pressAction expects.
        return labels;
    }
    case IconAssetRole: return item.iconAsset;
    case LeavingRole: return item.leaving;
    case DurationRole: return item.durationMs;
    }
    return {};
}

QHash<int, QByteArray> ToastQueue::roleNames() const
{
    return {{IdRole, "toastId"},
            {TitleRole, "title"},
            {MessageRole, "message"},
            {VariantRole, "variant"},
            {VariantColorRole, "variantColor"},
            {ActionLabelsRole, "actionLabels"},
            {IconAssetRole, "iconAsset"},
            {LeavingRole, "leaving"},
            {DurationRole, "durationMs"}};
}
