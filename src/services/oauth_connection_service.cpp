#include "services/oauth_connection_service.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "services/browser_connection_window.h"
#include "services/dio_client.h"
#include "utils/debug_print.h"

#include <QUrlQuery>
#include <stdexcept>

namespace {
void logConnectionError(const char* operation, const std::exception& e)
{
    debugPrint(QStringLiteral("[OAuthConnectionService] ") + QLatin1String(operation) + QStringLiteral(" error: ") +
               QString::fromUtf8(e.what()));
}

const ordered_json& listMember(const ordered_json& member)
{
    if (!member.is_array())
        throw std::runtime_error("the connection list is not a list");
    return member;
}

// A bare list, or the first of `keys` an object carries (none of them: no rows); a member that is
// there but not a list is a format error.
template <typename Record>
QList<Record> recordsFromBody(const ordered_json& body, std::initializer_list<const char*> keys)
{
    const ordered_json* list = nullptr;
    if (body.is_object()) {
        for (const char* key : keys)
            if ((list = Json::field(body, key)))
                break;
        if (!list)
            return {};
    } else if (body.is_array()) {
        list = &body;
    } else {
        return {};
    }
    QList<Record> out;
    for (const auto& e : listMember(*list))
        out << Record::fromJson(e);
    return out;
}

// The list the auth service answers at `path`, read by `fromBody`; none (logged) when the call or
// its reading failed.
template <typename Record>
QCoro::Task<std::optional<QList<Record>>> fetchList(const char* operation, QString path,
                                                    QList<Record> (*fromBody)(const ordered_json&))
{
    try {
        const DioResponse r = co_await DioClient::instance().get(path, RequestOptions::on(MicroserviceHost::auth));
        co_return fromBody(r.json());
    } catch (const std::exception& e) {
        logConnectionError(operation, e);
    }
    co_return std::nullopt;
}

QString disconnectPath(const QString& prefix, const QString& key)
{
    return DioClient::path({QStringLiteral("oauth"), prefix, key});  // outside the coroutine: GCC 12 and braced lists
}

QCoro::Task<bool> postDisconnect(const char* operation, QString path)
{
    try {
        co_await DioClient::instance().post(path, std::nullopt, RequestOptions::on(MicroserviceHost::auth));
        co_return true;
    } catch (const std::exception& e) {
        logConnectionError(operation, e);
    }
    co_return false;
}
}  // namespace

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

QString OAuthConnectionService::windowAddress(const QString& redirectPath)
{
    return EnvConfig::authBaseUrl() + redirectPath +
           (redirectPath.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) +
           QStringLiteral("origin=APP&brand=") + BrandConfig::brand();
}

ordered_json OAuthConnectionService::initiateBody(const QString& provider, const std::optional<QString>& product)
{
    ordered_json body = {{"provider", Json::sstr(provider)}, {"origin", "APP"}, {"brand", Json::sstr(BrandConfig::brand())}};
    if (product)
        body["product"] = Json::sstr(*product);
    return body;
}

QCoro::Task<OAuthConnectionService::Attempt> OAuthConnectionService::attempt(QString provider, std::optional<QString> product)
{
    Attempt out;
    try {
        auto connecting = connect(provider, product);
        out.result = co_await std::move(connecting);
    } catch (const std::exception& e) {
        out.failure = QString::fromUtf8(e.what());
        if (out.failure.isEmpty())
            out.failure = QStringLiteral("failed");
    }
    co_return out;
}

bool OAuthConnectionService::isCancellation(const QString& text)
{
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}

QCoro::Task<QHash<QString, QString>> OAuthConnectionService::connect(QString provider, std::optional<QString> product)
{
    BrowserConnectionWindow::instance().beginConnection();
    const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/oauth/initiate-connection"),
                                                                     initiateBody(provider, product),
                                                                     RequestOptions::on(MicroserviceHost::auth));
    const ordered_json j = response.json();
    const ordered_json& data = j.is_object() ? j : Json::object(j, "data");
    const auto token = StrictJson::optText(data, "connectionToken");
    const auto redirect = StrictJson::optText(data, "redirectUrl");
    if (!token || !redirect)
        throw std::runtime_error("Failed to get connection token");
    const QUrl address(windowAddress(*redirect));
    const QString scheme = BrandConfig::callbackUrlScheme();
    QUrl callback;
    if (webAuthenticate) {
        auto window = webAuthenticate(address, scheme);
        callback = co_await std::move(window);
    } else {
        auto window = BrowserConnectionWindow::instance().authenticate(address, scheme, *token);
        callback = co_await std::move(window);
    }
    co_return resultFromCallback(callback, provider);
}

void OAuthConnectionService::cancelConnecting() { BrowserConnectionWindow::instance().cancel(); }

QList<OAuthConnection> OAuthConnectionService::connectionsFromBody(const ordered_json& body)
{
    return recordsFromBody<OAuthConnection>(body, {"data", "connections"});
}

QList<ProductConnection> OAuthConnectionService::productConnectionsFromBody(const ordered_json& body)
{
    return recordsFromBody<ProductConnection>(body, {"data"});
}

QCoro::Task<std::optional<QList<OAuthConnection>>> OAuthConnectionService::fetchConnections()
{
    return fetchList("fetchConnections", QStringLiteral("/oauth/connections"), &connectionsFromBody);
}

QCoro::Task<std::optional<QList<ProductConnection>>> OAuthConnectionService::fetchProductConnections()
{
    return fetchList("fetchProductConnections", QStringLiteral("/oauth/product-connections"), &productConnectionsFromBody);
}

QCoro::Task<bool> OAuthConnectionService::disconnectProvider(QString provider)
{
    return postDisconnect("disconnectProvider", disconnectPath(QStringLiteral("disconnect"), provider));
}

QCoro::Task<bool> OAuthConnectionService::disconnectProduct(QString product)
{
    return postDisconnect("disconnectProduct", disconnectPath(QStringLiteral("disconnect-product"), product));
}

QCoro::Task<bool> OAuthConnectionService::disconnectConnection(QString connectionId)
{
    return postDisconnect("disconnectConnection", disconnectPath(QStringLiteral("disconnect-connection"), connectionId));
}

QString OAuthConnectionService::providerKey(const QString& name)
{
    const QString lower = name.toLower();
    static const QHash<QString, QString> table = {
        {QStringLiteral("twitter"), QStringLiteral("twitter")},
        {QStringLiteral("twitter / x"), QStringLiteral("twitter")},
        {QStringLiteral("google"), QStringLiteral("google")},
        {QStringLiteral("youtube"), QStringLiteral("google")},
        {QStringLiteral("facebook"), QStringLiteral("facebook")},
        {QStringLiteral("linkedin"), QStringLiteral("linkedin")},
        {QStringLiteral("linkedincommunity"), QStringLiteral("linkedinCommunity")},
        {QStringLiteral("linkedin community"), QStringLiteral("linkedinCommunity")},
        {QStringLiteral("whatsapp"), QStringLiteral("whatsapp")},
        {QStringLiteral("tiktok"), QStringLiteral("tiktok")},
        {QStringLiteral("snapchat"), QStringLiteral("snapchat")},
        {QStringLiteral("reddit"), QStringLiteral("reddit")},
    };
    return table.value(lower, lower);
}
