#pragma once
// What services and state objects tell the user without holding a view: toasts, and moving the
// root navigator (the navigation to sign-in when a session ends). They call this interface; the
// start-up wiring in src/main/ installs the implementation that reaches the theme's toast queue
// and the router. Until one is installed nothing is shown and no navigation happens.
#include <QList>
#include <QString>
#include <functional>

enum class ToastVariant { success, error, info, warning };

// An action button of a toast: the toast is dismissed after `onPressed` runs.
struct ToastAction {
    QString label;
    std::function<void()> onPressed;
};

class UserFeedback {
public:
    virtual ~UserFeedback() = default;
    virtual void toast(const QString& title, const QString& message, ToastVariant variant, int durationMs,
                       QList<ToastAction> actions) = 0;
    // Moves the root navigator to `location`; false when there is no navigator to move.
    virtual bool navigate(const QString& location) = 0;

    static UserFeedback& current();
    // Installs the implementation in use (not owned); nullptr goes back to showing nothing.
    static void install(UserFeedback* feedback);
};

// The shorthand services and state objects use for a toast.
inline void notifyUser(const QString& title, const QString& message = {}, ToastVariant variant = ToastVariant::success,
                       int durationMs = 4000, QList<ToastAction> actions = {})
{
    UserFeedback::current().toast(title, message, variant, durationMs, std::move(actions));
}
