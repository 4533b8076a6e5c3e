#include "services/analytics_service.h"

#include "utils/debug_print.h"

QSet<QString> AnalyticsService::connectedIn(const ordered_json& body)
{
    QSet<QString> out;
    const ordered_json* list = nullptr;
    if (const auto* data = Json::field(body, "data")) {
        if (data->is_array())
            list = data;
        else if (const auto* items = Json::field(*data, "items"); items && items->is_array())
            list = items;
        else if (const auto* accounts = Json::field(*data, "accounts"); accounts && accounts->is_array())
            list = accounts;
    } else if (body.is_array()) {
        list = &body;
    }
    if (!list)
        return out;
    for (const auto& account : *list)
        if (Json::string(account, "accountStatus").toUpper() == u"ACTIVE") {
            const QString platform = Json::string(account, "platform").toLower();
            if (!platform.isEmpty())
                out.insert(platform);
        }
    return out;
}

QCoro::Task<QSet<QString>> AnalyticsService::getConnectedPlatforms()
{
    RequestOptions options;
    options.query = {{QStringLiteral("category"), QStringLiteral("SOCIAL")}};
    try {
        const auto response = co_await _client.get(QStringLiteral("/user/social-media-accounts"), options);
        co_return connectedIn(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AnalyticsService] Failed to fetch connected platforms: ") + QString::fromUtf8(e.what()));
    }
    co_return QSet<QString>();
}
