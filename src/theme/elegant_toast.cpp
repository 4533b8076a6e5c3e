#include "theme/elegant_toast.h"

#include "services/console_log_service.h"

ToastQueue& ToastQueue::instance()
{
    static ToastQueue* queue = new ToastQueue();
    return *queue;
}

void ToastQueue::show(const QString& title, const QString& message, ToastVariant variant, int durationMs,
                      QList<ToastAction> actions, const QString& iconAsset)
{
    ToastItem item{_nextId++, title, message, variant, std::move(actions), durationMs, iconAsset};
    _items.append(item);
    debugPrint(QStringLiteral("[Toast] ") + title + (message.isEmpty() ? QString() : QStringLiteral(": ") + message));
    emit toastShown(item.id);
    emit itemsChanged();
}

void ToastQueue::dismiss(int id)
{
    for (int i = 0; i < _items.size(); ++i) {
        if (_items[i].id == id) {
            _items.removeAt(i);
            emit toastDismissed(id);
            emit itemsChanged();
            return;
        }
    }
}
