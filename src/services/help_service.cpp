#include "services/help_service.h"

#include "config/env_config.h"
#include "services/dio_client.h"

#include <stdexcept>

namespace {
QString helpInviteUrl() { return EnvConfig::apiBaseUrl() + QStringLiteral("/supporters/onboarding-pdf"); }
QString helpSignedUrl(const ordered_json& body)
{
    const auto* data = Json::field(body, "data");
    const auto* url = data ? Json::field(*data, "signedUrl") : nullptr;
    if (!url)
        return {};
    if (!url->is_string())
        throw std::runtime_error("signedUrl is not text");
    return Json::qstr(url->get<std::string>());
}
}  // namespace

namespace HelpService {
QCoro::Task<QString> supporterInvitePdf()
{
    const auto response = co_await DioClient::instance().post(helpInviteUrl(), std::nullopt, RequestOptions::quiet());
    co_return helpSignedUrl(response.json());
}
}  // namespace HelpService
