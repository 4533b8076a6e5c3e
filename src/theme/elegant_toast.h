#pragma once
// The one toast queue of the process. Services and pages raise toasts here without holding a view;
// the QML toast host (ToastHost in App.Theme) in the window's top overlay shows them. The queue
// owns the order, the timers and the dismissal: the host only draws the items and reports back
// when a toast is first drawn and when the user closes it or presses one of its actions.
#include <QAbstractListModel>
#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "core/qml_properties.h"
#include "services/user_feedback.h"

class QQmlEngine;
class QJSEngine;

QString toastVariantName(ToastVariant variant);
ToastVariant toastVariantFromName(const QString& name);  // unknown: success
QColor toastVariantColor(ToastVariant variant);          // the same in both themes

struct ToastItem {
    int id = 0;
    QString title;
    QString message;  // empty: none
    ToastVariant variant = ToastVariant::success;
    QList<ToastAction> actions;
    int durationMs = 4000;
    QString iconAsset;     // empty: the variant's icon
    bool drawn = false;    // the host has drawn it: its duration timer runs
    qint64 askedAtMs = 0;  // on the queue's monotonic clock
    bool leaving = false;  // the slide-out runs; removed when it ends
};

class ToastQueue : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ rowCount NOTIFY itemsChanged)
    READ_PROPERTY(bool, hasHost, hostChanged, _hosts > 0)
    CONSTANT_PROPERTY(int, animationMs, kAnimationMs)
public:
    // The slide-in and slide-out time of one toast.
    static constexpr int kAnimationMs = 220;
    static constexpr int kRepeatWindowMs = 3000;
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        MessageRole,
        VariantRole,
        VariantColorRole,
        ActionLabelsRole,
        IconAssetRole,
        LeavingRole,
        DurationRole
    };

    static ToastQueue& instance();
    static ToastQueue* create(QQmlEngine*, QJSEngine*);

    // Queues a toast. Without a toast host on screen nothing is queued (there is nowhere to show
    // it); the request is still logged and kept in history() so that it can be checked. A toast
    // identical to one still shown (title, message and variant, neither with actions) and asked
    // for within kRepeatWindowMs of it is not shown again: one failure that several requests meet
    // says so once.
    void show(const QString& title, const QString& message = {}, ToastVariant variant = ToastVariant::success,
              int durationMs = 4000, QList<ToastAction> actions = {}, const QString& iconAsset = {});
    // The toasts now shown, oldest first.
    QList<ToastItem> items() const { return _items; }
    // The last requested toasts (at most 50), shown or not; for checks in tests.
    QList<ToastItem> history() const { return _history; }
    void clearHistory() { _history.clear(); }

    // QML side.
    Q_INVOKABLE void showToast(const QString& title, const QString& message = {},
                               const QString& variant = QStringLiteral("success"), int durationMs = 4000,
                               const QString& iconAsset = {});
    Q_INVOKABLE void attachHost();
    Q_INVOKABLE void detachHost();
    // The host drew the toast for the first time: its duration counts from now.
    Q_INVOKABLE void markDrawn(int id);
    // Starts the slide-out (close button, timer); the toast is removed when it ends. Once only.
    Q_INVOKABLE void dismiss(int id);
    // Runs the action's callback once, then dismisses the toast.
    Q_INVOKABLE void pressAction(int id, int index);
    // Removes every toast at once (no animation).
    Q_INVOKABLE void clear();
    Q_INVOKABLE bool isLeaving(int id) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void toastShown(int id);
    void toastDismissed(int id);  // removed from the queue
    void itemsChanged();
    void hostChanged();

private:
    ToastQueue() = default;
    int _indexOf(int id) const;
    // Whether a toast like `item` is shown and was asked for within the repeat window.
    bool _repeatsShown(const ToastItem& item) const;
    void _remove(int id);

    QList<ToastItem> _items;
    QList<ToastItem> _history;
    QHash<int, QTimer*> _timers;
    QElapsedTimer _clock;
    int _nextId = 1;
    int _hosts = 0;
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
