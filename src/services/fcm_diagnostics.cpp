#include "services/fcm_diagnostics.h"

#include "services/dio_client.h"
#include "utils/app_clock.h"

namespace {
ordered_json valueOr(const ordered_json& report, const char* key)
{
    return report.contains(key) ? report[key] : ordered_json(nullptr);
}

QCoro::Task<ordered_json> post(QString path, ordered_json body, ordered_json report)
{
    try {
        const DioResponse response = co_await DioClient::instance().post(path, body);
        ordered_json decoded = response.json();
        if (decoded.is_discarded())
            decoded = Json::sstr(QString::fromUtf8(response.body));
        co_return ordered_json{{"success", true}, {"serverResponse", decoded}, {"diagnostics", report}};
    } catch (const std::exception& e) {
        co_return ordered_json{{"success", false},
                               {"error", Json::sstr(FCMDiagnostics::errorText(e))},
                               {"diagnostics", FCMDiagnostics::getTokenDiagnostics()}};
    }
}
}  // namespace

ordered_json FCMDiagnostics::getTokenDiagnostics()
{
    return {{"timestamp", Json::sstr(AppClock::now().toString(Qt::ISODateWithMs))},
            {"platform", "desktop"},
            {"firebase", "not_supported"}};
}

QCoro::Task<ordered_json> FCMDiagnostics::sendTestNotification()
{
    const ordered_json report = getTokenDiagnostics();
    const ordered_json body{{"deviceToken", valueOr(report, "fcmToken")},
                            {"platform", "ANDROID"},
                            {"environment", valueOr(report, "apnsEnvironment")}};
    auto task = post(QStringLiteral("/push-notification/send-test"), body, report);
    co_return co_await std::move(task);
}

QCoro::Task<ordered_json> FCMDiagnostics::verifyServerCredentials()
{
    const ordered_json report = getTokenDiagnostics();
    auto task = post(QStringLiteral("/push-notification/verify-credentials"), report, report);
    co_return co_await std::move(task);
}

QString FCMDiagnostics::errorText(const std::exception& error)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    if (!dio)
        return QString::fromUtf8(error.what());
    QString text = dio->message;
    if (dio->response) {
        const ordered_json body = dio->response->json();
        if (body.is_object() && body.contains("message") && body["message"].is_string())
            text += QStringLiteral(" (") + Json::qstr(body["message"].get<std::string>()) + QLatin1Char(')');
    }
    return text;
}
