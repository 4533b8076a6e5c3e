#pragma once
// Guards for work that touches the UI after an await: each acts only while its context (the page
// or view that asked) is still alive, so a page closed during a request neither navigates nor
// shows a toast.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

class ContextUtils {
public:
    using Context = QPointer<QObject>;

    // A context is mounted while the object it names is alive.
    static bool isMounted(const Context& context) { return !context.isNull(); }

    // Replaces the current location (nothing is pushed) when mounted. Completes at once.
    static QCoro::Task<void> safeNavigate(Context context, QString path);
    // An error toast with the message, 4 s, no actions, when mounted.
    static void safeShowSnackBar(const Context& context, const QString& message);
    // Calls `callback` with the context when mounted.
    static void safeExecute(const Context& context, const std::function<void(QObject*)>& callback);

    // Awaits `operation`; on failure reports the error to `onError` when still mounted and gives
    // nullopt. The error never reaches the caller.
    template <typename T>
    static QCoro::Task<std::optional<T>> safeAsyncOperation(Context context, std::function<QCoro::Task<T>()> operation,
                                                            std::function<void(const std::exception&)> onError = {})
    {
        try {
            co_return co_await operation();
        } catch (const std::exception& e) {
            if (onError && isMounted(context))
                onError(e);
        } catch (...) {
            if (onError && isMounted(context))
                onError(std::runtime_error("unknown error"));
        }
        co_return std::nullopt;
    }
};
