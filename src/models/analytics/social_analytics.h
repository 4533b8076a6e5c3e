#pragma once
// The social side of the analytics records: the connected accounts as the analytics need them,
// one account's metrics snapshot, the messaging summary of the campaign channels, and the fold of
// a range's snapshots into one entry per account and one summary over all of them.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The active social accounts: their platforms (lower case, in the order first met) and the display
// names by platform user id.
struct SocialAccountsResult {
    QStringList platforms;
    QMap<QString, QString> accountNames;

    static SocialAccountsResult empty() { return {}; }
    // The accounts of an answer's body: "status" must be "success", the list is "data"."accounts"
    // (camelCase keys only). A list of another kind throws.
    static SocialAccountsResult fromBody(const ordered_json& body);
};

// One snapshot of one account's metrics. The text members must be text when present and
// "metrics" an object: anything else fails the parse (Json::FormatError).
struct AccountAnalyticsRecord {
    QString platform;
    QString accountId;
    QString capturedAt;
    ordered_json metrics = ordered_json::object();

    static AccountAnalyticsRecord fromJson(const ordered_json& j);

    qint64 followers() const;
    qint64 postsCount() const;
    qint64 impressions() const;
    // The "engagementRate" metric as a real number (0 when absent); a text that is no number
    // throws Json::FormatError.
    double engagementRate() const;
    // The metric "url" as text (empty when absent).
    QString url() const;

    // A metric as a whole number: integers as they are, reals truncated, anything else read from
    // its text as a decimal integer (none when it is not one, so "12.5" gives none).
    std::optional<qint64> numMetric(const char* key) const;
    // A metric as a real number: reals and integers as they are, anything else read from its text;
    // a text that is no number throws.
    std::optional<double> doubleMetric(const char* key) const;
};

struct MessagingPlatformStats {
    qint64 campaigns = 0, sent = 0, delivered = 0, failed = 0;
    static MessagingPlatformStats fromJson(const ordered_json& j);
};

struct RecentCampaign {
    QString id, platform;
    qint64 totalPosts = 0, successfulPosts = 0, failedPosts = 0;
    QString status, createdAt;
    std::optional<QString> completedAt;
    static RecentCampaign fromJson(const ordered_json& j);
};

// Whole-body record of the messaging summary. Every integer must be a JSON integer: 10.0 or "10"
// fails the parse.
struct MessagingSummary {
    qint64 totalCampaigns = 0, totalSent = 0, totalDelivered = 0, totalFailed = 0;
    // Exactly "sms", "whatsapp", "email", "ivrs", in this order.
    QList<QPair<QString, MessagingPlatformStats>> byPlatform;
    QList<RecentCampaign> recentCampaigns;
    static MessagingSummary fromJson(const ordered_json& body);
};

// ----- the fold ---------------------------------------------------------------------------------

struct FollowerDataPoint {
    QDateTime date;
    qint64 followers = 0;
};

struct PlatformMetricData {
    QString platform;
    QString accountName;
    QList<FollowerDataPoint> followerHistory;
    qint64 followers = 0;
    qint64 posts = 0;
    qint64 impressions = 0;
    double engagementRate = 0;
    QString displayName() const { return accountName.isEmpty() ? platform : accountName; }
};

struct SocialMediaSummary {
    qint64 totalFollowers = 0;
    double avgEngagementRate = 0;
    qint64 totalPosts = 0;
    qint64 totalImpressions = 0;
};

struct SocialFold {
    SocialMediaSummary summary;
    QList<PlatformMetricData> platforms;  // by followers, highest first
};

namespace SocialAnalytics {
// An account's name: the connected account's display name for its id; else the last path
// segment of its "url" metric unless that is only digits; else the account id.
QString resolveAccountName(const AccountAnalyticsRecord& record, const QMap<QString, QString>& accountNames);
// One entry per account ("platform:accountId", in the order first met) and the summary over all.
// `now` dates a snapshot whose capture time does not parse. Throws what a metric's reader throws.
SocialFold fold(const QList<AccountAnalyticsRecord>& records, const QMap<QString, QString>& accountNames, const QDateTime& now);
// Half away from zero at `places` decimals.
double roundTo(double value, int places);
}  // namespace SocialAnalytics
