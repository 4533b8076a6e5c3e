#include "repositories/onboarding_repository.h"

#include "services/console_log_service.h"
#include "services/dio_client.h"
#include "services/session_access.h"

QCoro::Task<ordered_json> OnboardingRepository::completeOnboarding(QString reason)
{
    ordered_json status;
    try {
        const ordered_json body = {{"reason", Json::sstr(reason)}};
        const DioResponse response = co_await DioClient::instance().put(QStringLiteral("/onboarding/complete"), body);
        const ordered_json answer = response.json();
        const auto* data = Json::field(answer, "data");
        status = data ? *data : ordered_json::object();
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[OnboardingRepository] Error completing onboarding: ") + QString::fromUtf8(e.what()));
        throw;
    }
    try {
        co_await SessionAccess::fetchSessionContext();
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[OnboardingRepository] Session refresh after completing onboarding failed: ") +
                   QString::fromUtf8(e.what()));
    }
    co_return status;
}

QCoro::Task<ordered_json> OnboardingRepository::reset()
{
    try {
        const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/onboarding/reset"));
        const ordered_json answer = response.json();
        const auto* data = Json::field(answer, "data");
        co_return data ? *data : ordered_json::object();
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[OnboardingRepository] Error resetting onboarding: ") + QString::fromUtf8(e.what()));
        throw;
    }
}
