#pragma once
// The analytics endpoints of the main API. An ordinary object over the process-wide client: each
// user (the analytics page's view model, the command center, the ads view model) makes its own;
// it keeps no state between calls.
#include "models/analytics/social_analytics.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>

class AnalyticsService {
public:
    explicit AnalyticsService(DioClient& client = DioClient::instance()) : _client(client) {}

    // The same set read from an answer's body ("data" a list, or a map holding "items" or
    // "accounts"), for the command center's rows.
    static QSet<QString> connectedIn(const ordered_json& body);

    // ----- social analytics ---------------------------------------------------------------------

    // The lower-case platform names of the active social accounts; empty on any failure (logged).
    QCoro::Task<QSet<QString>> getConnectedPlatforms();
    // GET "/user/social-media-accounts?category=SOCIAL": the active accounts' platforms and names.
    // Never fails: any failure, a malformed answer too, is logged and gives the empty result.
    QCoro::Task<SocialAccountsResult> getConnectedAccounts();
    // GET "/analytics?analyticsType=ACCOUNT&startDate&endDate": the snapshots of the range, in the
    // order sent. Each date is sent as its own calendar day ("yyyy-MM-dd", no zone conversion).
    // Every failure reaches the caller.
    QCoro::Task<QList<AccountAnalyticsRecord>> getAccountAnalytics(QDateTime start, QDateTime end);
    // GET "/broadcast/messaging-summary": none when the body is empty or on any failure (logged).
    QCoro::Task<std::optional<MessagingSummary>> getMessagingSummary();

    // The parts of the answers above, for tests.
    static QList<AccountAnalyticsRecord> recordsIn(const ordered_json& body);
    static QList<QPair<QString, QString>> analyticsQuery(const QDateTime& start, const QDateTime& end);

    // ----- ad campaigns ---------------------------------------------------------------------------

private:
    DioClient& _client;
};
