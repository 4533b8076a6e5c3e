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

// ----- social analytics -------------------------------------------------------------------------

QCoro::Task<QSet<QString>> AnalyticsService::getConnectedPlatforms()
{
    const SocialAccountsResult accounts = co_await getConnectedAccounts();
    co_return QSet<QString>(accounts.platforms.begin(), accounts.platforms.end());
}

QCoro::Task<SocialAccountsResult> AnalyticsService::getConnectedAccounts()
{
    RequestOptions options;
    options.query = {{QStringLiteral("category"), QStringLiteral("SOCIAL")}};
    try {
        const auto response = co_await _client.get(QStringLiteral("/user/social-media-accounts"), options);
        if (response.body.isEmpty())
            co_return SocialAccountsResult::empty();
        co_return SocialAccountsResult::fromBody(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AnalyticsService] getConnectedAccounts error: ") + QString::fromUtf8(e.what()));
    }
    co_return SocialAccountsResult::empty();
}

QList<QPair<QString, QString>> AnalyticsService::analyticsQuery(const QDateTime& start, const QDateTime& end)
{
    const QString pattern = QStringLiteral("yyyy-MM-dd");
    return {{QStringLiteral("analyticsType"), QStringLiteral("ACCOUNT")},
            {QStringLiteral("startDate"), start.toString(pattern)},
            {QStringLiteral("endDate"), end.toString(pattern)}};
}

QList<AccountAnalyticsRecord> AnalyticsService::recordsIn(const ordered_json& body)
{
    QList<AccountAnalyticsRecord> out;
    const auto* data = Json::field(body, "data");
    if (!data)
        return out;
    if (!data->is_array())
        throw Json::FormatError("\"data\" is not a list");
    for (const auto& snapshot : *data)
        out << AccountAnalyticsRecord::fromJson(snapshot);
    return out;
}

QCoro::Task<QList<AccountAnalyticsRecord>> AnalyticsService::getAccountAnalytics(QDateTime start, QDateTime end)
{
    RequestOptions options;
    options.query = analyticsQuery(start, end);
    const auto response = co_await _client.get(QStringLiteral("/analytics"), options);
    if (response.body.isEmpty())
        co_return {};
    const auto body = response.json();
    if (body.is_discarded())
        throw Json::FormatError("the analytics answer is not JSON");
    co_return recordsIn(body);
}

QCoro::Task<std::optional<MessagingSummary>> AnalyticsService::getMessagingSummary()
{
    try {
        const auto response = co_await _client.get(QStringLiteral("/broadcast/messaging-summary"));
        if (response.body.isEmpty())
            co_return std::nullopt;
        co_return MessagingSummary::fromJson(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AnalyticsService] getMessagingSummary error: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}
