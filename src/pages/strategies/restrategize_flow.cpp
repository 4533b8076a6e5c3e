/*
 * Opens a session through a replaceable function and turns the conversation id it yields into a
 * location to go to. The result is empty when opening throws or when the caller is gone by the end
 * of the wait.
 */
#include "pages/strategies/restrategize_flow.h"

#include "services/authoring_service.h"
#include "core/context_utils.h"

namespace RestrategizeFlow {

OpenSession defaultOpenSession()
{
    // The service is a local of the coroutine, so it lives in its frame until the awaited call has
    // finished.
    return [](ordered_json context, QString originHint) -> QCoro::Task<QString> {
        AuthoringService authoring;
        co_return co_await authoring.openSession(std::move(context), std::move(originHint));
    };
}

ordered_json contextFor(const QString& goalId, const std::optional<QString>& existingStrategyId)
{
    ordered_json context{{"goalId", Json::sstr(goalId)}};
    if (existingStrategyId)
        context["existingStrategyId"] = Json::sstr(*existingStrategyId);
    return context;
}

QCoro::Task<std::optional<QString>> showRestrategizeDialog(QPointer<QObject> caller, QString goalId,
                                                           std::optional<QString> existingStrategyId,
                                                           std::optional<QString> goalLabel, OpenSession open)
{
    // Calling an empty `std::function` would throw, so an empty `open` means the real service.
    if (!open)
        open = defaultOpenSession();
    QString conversationId;
    try {
        auto task = open(contextFor(goalId, existingStrategyId), QStringLiteral("restrategize"));
        conversationId = co_await std::move(task);
    } catch (const std::exception&) {
        // The session service has logged the failure.
        ContextUtils::safeShowSnackBar(caller, failureText);
        co_return std::nullopt;
    }
    // `caller` is a QPointer and turns null when its object is destroyed; the session has been
    // opened by then all the same.
    if (!caller)
        co_return std::nullopt;
    co_return AuthoringService::conversationLocation(conversationId,
                                                     AuthoringService::restrategizePrompt(goalLabel.value_or(QString())));
}

}  // namespace RestrategizeFlow
