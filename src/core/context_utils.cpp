/*
 * Each helper tests the context just before it acts, and a failed test ends it silently, with
 * nothing reported to the caller.
 */
#include "core/context_utils.h"

#include "core/app_router.h"
#include "services/user_feedback.h"

QCoro::Task<void> ContextUtils::safeNavigate(Context context, QString path)
{
    if (!isMounted(context))
        co_return;
    if (AppRouter* router = AppRouter::current())
        router->go(path);
    co_return;
}

void ContextUtils::safeShowSnackBar(const Context& context, const QString& message)
{
    if (!isMounted(context))
        return;
    notifyUser(message, {}, ToastVariant::error, 4000);
}

void ContextUtils::safeExecute(const Context& context, const std::function<void(QObject*)>& callback)
{
    // Calling an empty std::function would throw, so one is skipped.
    if (isMounted(context) && callback)
        callback(context.data());
}
