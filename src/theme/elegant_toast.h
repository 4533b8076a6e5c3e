#pragma once
// The one toast queue of the process. Services and pages raise toasts here without holding a view;
// the QML toast host in the window's top overlay shows them.
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

enum class ToastVariant { success, error, info, warning };

// An action button of a toast: the toast is dismissed after `onPressed` runs.
struct ToastAction {
    QString label;
    std::function<void()> onPressed;
};

struct ToastItem {
    int id = 0;
    QString title;
    QString message;  // empty: none
    ToastVariant variant = ToastVariant::success;
    QList<ToastAction> actions;
    int durationMs = 4000;
    QString iconAsset;
};

class ToastQueue : public QObject {
    Q_OBJECT
public:
    static ToastQueue& instance();

    void show(const QString& title, const QString& message = {}, ToastVariant variant = ToastVariant::success,
              int durationMs = 4000, QList<ToastAction> actions = {}, const QString& iconAsset = {});
    void dismiss(int id);
    QList<ToastItem> items() const { return _items; }

signals:
    void toastShown(int id);
    void toastDismissed(int id);
    void itemsChanged();

private:
    ToastQueue() = default;
    QList<ToastItem> _items;
    int _nextId = 1;
};

// The entry point and its shorthands.
inline void showToast(const QString& title, const QString& message = {}, ToastVariant variant = ToastVariant::success,
                      int durationMs = 4000, QList<ToastAction> actions = {}, const QString& iconAsset = {})
{
    ToastQueue::instance().show(title, message, variant, durationMs, std::move(actions), iconAsset);
}
inline void showSuccess(const QString& title, const QString& message = {}) { showToast(title, message, ToastVariant::success); }
inline void showError(const QString& title, const QString& message = {}) { showToast(title, message, ToastVariant::error); }
inline void showWarning(const QString& title, const QString& message = {}) { showToast(title, message, ToastVariant::warning); }
inline void showInfo(const QString& title, const QString& message = {}) { showToast(title, message, ToastVariant::info); }
