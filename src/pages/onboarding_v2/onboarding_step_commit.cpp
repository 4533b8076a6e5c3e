#include "pages/onboarding_v2/onboarding_step_commit.h"

#include "services/onboarding/onboarding_walker_api.h"
#include "services/user_feedback.h"
#include "utils/debug_print.h"
#include "services/error_translator.h"

#include <exception>

namespace StepCommit {

bool cancelledText(const QString& text)
{
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}

void snackBar(const QString& message) { notifyUser(message, {}, ToastVariant::error, 4000); }

QCoro::Task<QString> commitFailure(std::function<QCoro::Task<void>(OnboardingWalkerApi&)> call, QString page)
{
    QString failure;
    try {
        OnboardingWalkerApi api;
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

}  // namespace StepCommit
