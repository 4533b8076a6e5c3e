#include "services/oauth_connection_service.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "services/dio_client.h"

#include <QUrlQuery>
#include <stdexcept>

QHash<QString, QString> OAuthConnectionService::resultFromCallback(const QUrl& callback, const QString& provider)
{
    QHash<QString, QString> result;
    const QUrlQuery query(callback);
    for (const auto& [k, v] : query.queryItems(QUrl::FullyDecoded))
        result.insert(k, v);
    const auto pick = [&](const QString& key) {
        return query.hasQueryItem(key) ? query.queryItemValue(key, QUrl::FullyDecoded) : QString();
    };
    result.insert(QStringLiteral("status"),
                  query.hasQueryItem(QStringLiteral("status")) ? pick(QStringLiteral("status")) : QStringLiteral("error"));
    result.insert(QStringLiteral("message"), query.hasQueryItem(QStringLiteral("message")) ? pick(QStringLiteral("message"))
                                                                                           : QStringLiteral("Unknown result"));
    result.insert(QStringLiteral("provider"),
                  query.hasQueryItem(QStringLiteral("provider")) ? pick(QStringLiteral("provider")) : provider);
    return result;
}

QCoro::Task<QHash<QString, QString>> OAuthConnectionService::connect(const QString& provider, std::optional<QString> product)
{
    ordered_json body = {{"provider", Json::sstr(provider)}, {"origin", "APP"}, {"brand", Json::sstr(BrandConfig::brand())}};
    if (product)
        body["product"] = Json::sstr(*product);
    const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/oauth/initiate-connection"), body,
                                                                     RequestOptions::on(MicroserviceHost::auth));
    const ordered_json j = response.json();
    const ordered_json& data = j.is_object() ? j : Json::object(j, "data");
    const auto token = Json::optString(data, "connectionToken");
    const auto redirect = Json::optString(data, "redirectUrl");
    if (!token || !redirect)
        throw std::runtime_error("Failed to get connection token");
    const QString address = EnvConfig::authBaseUrl() + *redirect +
                            (redirect->contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) +
                            QStringLiteral("origin=APP&brand=") + BrandConfig::brand();
    if (!webAuthenticate)
        throw std::runtime_error("CANCELED: no web-authentication window on this platform");
    const QUrl callback = co_await webAuthenticate(QUrl(address), BrandConfig::callbackUrlScheme());
    co_return resultFromCallback(callback, provider);
}
