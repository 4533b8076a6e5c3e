#pragma once
// The analytics endpoints of the main API. An ordinary object over the process-wide client: each
// user (the analytics page's view model, the command center, the ads view model) makes its own;
// it keeps no state between calls.
#include "models/analytics/ads_analytics.h"
#include "models/analytics/social_analytics.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>

// One ad account's part of a stats answer. Its campaigns carry the account object's "platform",
// else the platform asked for.
struct AdsAccountStatsResult {
    QString adAccountId;
    std::optional<QString> displayName;
    std::optional<AdMetrics> totalStats;
    QList<AdCampaignMetrics> campaigns;
    std::optional<QString> error;
    std::optional<bool> accountLocked;
    std::optional<QString> accountLockReason;
    static AdsAccountStatsResult fromJson(const ordered_json& j, const QString& platform);
};
// One ad account's daily rows.
struct AdsAccountDailyResult {
    QList<AdDailyMetric> daily;
    std::optional<QString> error;
    static AdsAccountDailyResult fromJson(const ordered_json& j, const QString& platform);
};
struct AdSetsForAccount {
    std::optional<QString> displayName;
    QList<AdSet> adSets;
    std::optional<QString> error;
    static AdSetsForAccount fromJson(const ordered_json& j, const QString& platform);
};
struct AdsForAccount {
    std::optional<QString> displayName;
    QList<Ad> ads;
    std::optional<QString> error;
    static AdsForAccount fromJson(const ordered_json& j, const QString& platform);
};
// What a campaign change answers: whether the platform took it, and a sentence for the user when
// it did not and the failure is one the translation knows.
struct AdsMutationResult {
    bool ok = false;
    std::optional<QString> reason;
};
// A time-of-day window of a dayparting change: weekdays (0 = Sunday) ascending, minutes after
// local midnight, start before end.
struct AdsDaypartWindow {
    QList<int> days;
    int startMinute = 0;
    int endMinute = 0;
};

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
    // The same read for a caller that tells a failure apart from no accounts: every failure, a
    // malformed answer too, is thrown.
    QCoro::Task<SocialAccountsResult> readConnectedAccounts();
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
    // Dates go as local calendar days ("yyyy-MM-dd"); every call passes "suppressErrorToast": the
    // ads pages say what failed themselves (a banner for reads, a toast for changes).

    // POST "/ads-analytics/stats?platform=…" {"startDate","endDate"}. Raises on any failure and on
    // an element that is not an object.
    QCoro::Task<QList<AdsAccountStatsResult>> getAdsStats(QDateTime start, QDateTime end, QString platform);
    // POST "/ads-analytics/daily?platform=…" {"startDate","endDate"}. Raises like getAdsStats.
    QCoro::Task<QList<AdsAccountDailyResult>> getAdsDailyBreakdown(QDateTime start, QDateTime end, QString platform);
    // GET "/ads-management/adsets"; elements that are not objects are skipped.
    QCoro::Task<QList<AdSetsForAccount>> listAdSetsForCampaign(QString campaignId, QDateTime start, QDateTime end,
                                                               QString platform);
    // GET "/ads-management/ads"; "campaignId" only when not empty.
    QCoro::Task<QList<AdsForAccount>> listAdsForAudience(QString adSetId, QString campaignId, QDateTime start, QDateTime end,
                                                         QString platform);

    // The campaign changes. None raises: a failure is logged and answers not ok with the
    // translated reason, when there is one.
    QCoro::Task<AdsMutationResult> setCampaignStatus(bool active, QString adAccountId, QString campaignId, QString platform);
    QCoro::Task<AdsMutationResult> setCampaignBudget(QString adAccountId, QString campaignId, std::optional<QString> currency,
                                                     QString platform, QString type, double amount);
    QCoro::Task<AdsMutationResult> setCampaignSchedule(QString adAccountId, QString campaignId, std::optional<QDate> startDate,
                                                       std::optional<QDate> endDate, QString platform);
    QCoro::Task<AdsMutationResult> deleteCampaign(QString adAccountId, QString campaignId, QString platform);
    QCoro::Task<AdsMutationResult> setDayparting(QString adAccountId, QString audienceId, QString platform,
                                                 QList<AdsDaypartWindow> windows);

    // The pieces of the calls above, for tests.
    static ordered_json adsRangeBody(const QDateTime& start, const QDateTime& end);
    static ordered_json budgetBody(const QString& adAccountId, const std::optional<QString>& currency, const QString& platform,
                                   const QString& type, double amount);
    static ordered_json scheduleBody(const QString& adAccountId, const std::optional<QDate>& startDate,
                                     const std::optional<QDate>& endDate, const QString& platform);
    static ordered_json daypartingBody(const QString& adAccountId, const QString& platform,
                                       const QList<AdsDaypartWindow>& windows);
    // The "data" list of an ads answer: empty without a body or without "success" exactly true;
    // a body that is not an object raises, as does "data" that is not a list.
    static const ordered_json* adsDataOf(const ordered_json& body);

private:
    QCoro::Task<AdsMutationResult> adsMutation(const char* operation, QByteArray method, QString path, ordered_json body,
                                               QList<QPair<QString, QString>> query, QString platform);
    DioClient& _client;
};
