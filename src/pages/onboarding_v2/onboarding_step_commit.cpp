/*
 * Turns the outcome of a step's request into user text: a commit's std::exception comes back as a
 * string for the caller to show, while a connection outcome goes straight to a toast.
 */
#include "pages/onboarding_v2/onboarding_step_commit.h"

#include "services/onboarding/onboarding_walker_api.h"
#include "services/user_feedback.h"
#include "utils/debug_print.h"
#include "services/error_translator.h"

#include <exception>

namespace StepCommit {

void snackBar(const QString& message) { notifyUser(message, {}, ToastVariant::error, 4000); }

// Both parameters are taken by value so the coroutine frame owns them across suspension;
// references could dangle.
QCoro::Task<QString> commitFailure(std::function<QCoro::Task<void>(OnboardingWalkerApi&)> call, QString page)
{
    QString failure;
    try {
        OnboardingWalkerApi api;
        // `api` is declared before the task, so it outlives the coroutine that holds a reference
        // to it.
        auto task = call(api);
        co_await std::move(task);
    } catch (const std::exception& e) {
        failure = friendlyErrorMessage(e);
        if (failure.isEmpty())
            failure = QString::fromUtf8(e.what());
        debugPrint(QLatin1Char('[') + page + QStringLiteral("] commit failed: ") + QString::fromUtf8(e.what()));
    }
    co_return failure;
}

void reportConnectFailure(const OAuthConnectionService::Attempt& outcome, const QString& page, const QString& failureText)
{
    if (outcome.failed()) {
        // A cancellation is not logged either.
        if (!OAuthConnectionService::isCancellation(outcome.failure)) {
            debugPrint(QLatin1Char('[') + page + QStringLiteral("] connect failed: ") + outcome.failure);
            snackBar(failureText);
        }
    } else if (!outcome.succeeded()) {
        // Neither failed nor succeeded: toast only, no log line.
        const QString message = outcome.message();
        snackBar(message.isEmpty() ? failureText : message);
    }
}

}  // namespace StepCommit
