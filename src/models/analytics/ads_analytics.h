#pragma once
// The ads backend's records: metrics, campaigns, daily rows, ad sets, ads and rejections, the
// platforms, statuses and time ranges, and the money and count formats every ads view shares.
// Numbers are read leniently (a number may come as text); a key that should hold text but holds
// something else fails the whole record (Json::FormatError).
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

enum class AdsPlatform { meta, google, linkedin, snapchat, youtube, reddit };

namespace AdsPlatforms {
const QList<AdsPlatform>& all();
// The platforms whose data is requested: meta, google, linkedin, in that order.
const QList<AdsPlatform>& live();
QString wireName(AdsPlatform p);
QString label(AdsPlatform p);
bool isLive(AdsPlatform p);
// The platform of a wire name; meta when none matches.
AdsPlatform fromWire(const QString& wire);
// The platform of a wire name only when one matches exactly.
std::optional<AdsPlatform> exactly(const QString& wire);
}  // namespace AdsPlatforms

enum class AdsTimeRange { last7Days, last30Days, last90Days };
namespace AdsTimeRanges {
int days(AdsTimeRange r);
QString key(AdsTimeRange r);  // "7d", "30d", "90d"
std::optional<AdsTimeRange> fromKey(const QString& key);
// `now` less the range's days of 24 hours.
QDateTime startDate(AdsTimeRange r, const QDateTime& now);
}  // namespace AdsTimeRanges

enum class CampaignStatus {
    active,
    paused,
    draft,
    archived,
    inReview,
    rejected,
    deleted,
    other,
    metaPendingBillingInfo,
    metaCampaignPaused,
    metaAdSetPaused,
    metaInProcess,
    metaPreapproved,
    metaWithIssues,
    linkedInCompleted,
    linkedInCanceled,
    linkedInPendingDeletion
};
enum class CampaignStatusBucket { active, paused, draft, archived, inReview, rejected, other, deleted };

namespace CampaignStatuses {
// None for absent or empty text; the upper-cased text against the wire texts; no match: other.
std::optional<CampaignStatus> parse(const std::optional<QString>& text);
CampaignStatusBucket bucket(CampaignStatus s);
// The enumeration name ("inReview"), as snapshots and Ad::toJson write it.
QString name(CampaignStatus s);
// The display text ("Running", "Billing info missing", ...).
QString label(CampaignStatus s);
// The chip tone of a status: "success", "warning", "critical" or "neutral".
QString tone(CampaignStatus s);
QString bucketName(CampaignStatusBucket b);
}  // namespace CampaignStatuses

// Display formats shared by the ads views.
namespace AdsFormat {
// Lenient number reading of the metric records.
qint64 toInt(const ordered_json* v);
double toDouble(const ordered_json* v);
// An ad set's optional reals: a number, or a text that parses; anything else is none.
std::optional<double> toOptionalDouble(const ordered_json* v);

// "—" for zero (compact) or "0"; else the compact or two-decimal number after the currency's
// symbol ("$" without a currency; a symbol over three characters, or an unknown code, then a blank).
QString formatMoney(double amount, bool compact = true, const std::optional<QString>& currency = std::nullopt);
QString compactNum(double value);
// A count: "0", "999", "1.0K", "1.3M".
QString compact(qint64 count);
// A rate between 0 and 1 as a percentage: "0%" or two decimals and "%".
QString pct(double rate);
// A value that already is a percent: "0%" or two decimals and "%".
QString formatPct(double percent);
// The tone of a click-through figure from the server's percent value.
QString ctrTone(double ctrPercent);
// The prefix of a money field for a currency code: "$" without one, a short symbol as it is, a
// longer one (or an unknown code) with a trailing blank.
QString currencyHint(const std::optional<QString>& currency);
// "Mar 5, 2025" from an ISO-8601 timestamp, in local time; none when absent or unparsable.
std::optional<QString> formatCreated(const std::optional<QString>& createdAt);
}  // namespace AdsFormat

struct AdMetrics {
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0;
    double ctr = 0;  // percent, as sent
    double cpc = 0;
    double cpm = 0;
    std::optional<qint64> reach;
    std::optional<qint64> conversions;
    std::optional<QString> currency;

    static AdMetrics fromJson(const ordered_json& j);
    QVariantMap toVariant() const;
    // What toVariant wrote, read back.
    static AdMetrics fromVariant(const QVariantMap& m);
};

struct AdRejection {
    QString platformReason;
    QString plainEnglish;
    std::optional<QString> suggestedAction;

    static AdRejection fromJson(const ordered_json& j);
    QVariantMap toVariant() const;
    static AdRejection fromVariant(const QVariantMap& m);
};

struct AdCampaignMetrics {
    QString id;
    QString name;
    QString platform;
    AdMetrics metrics;
    std::optional<QString> adAccountId;
    std::optional<QString> adAccountName;
    std::optional<CampaignStatus> status;
    std::optional<QString> objective;
    std::optional<QString> createdAt;
    std::optional<AdRejection> rejection;
    std::optional<bool> accountLocked;
    std::optional<QString> accountLockReason;

    static AdCampaignMetrics fromJson(const ordered_json& j, const QString& platform);
    bool locked() const { return accountLocked.value_or(false); }
    CampaignStatusBucket bucket() const;
    // No impressions, no clicks, no spend, and neither running nor in review.
    bool isDormant() const;
    // The row the views bind to (every field, and the display texts of the table).
    QVariantMap toVariant() const;
    static AdCampaignMetrics fromVariant(const QVariantMap& m);
};

struct AdDailyMetric {
    QString date;
    QString platform;
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0;

    static AdDailyMetric fromJson(const ordered_json& j, const QString& platform);
};

struct AdSet {
    QString id;
    QString name;
    std::optional<CampaignStatus> status;
    std::optional<double> dailyBudget;
    std::optional<double> lifetimeBudget;
    std::optional<QString> optimizationGoal;
    std::optional<AdMetrics> metrics;
    std::optional<AdRejection> rejection;

    static AdSet fromJson(const ordered_json& j);
    // "€500 total", "$25/day", or none.
    std::optional<QString> budgetLabel() const;
    QVariantMap toVariant() const;
};

struct Ad {
    QString id;
    QString audienceId;
    QString campaignId;
    QString platform;
    QString name;
    std::optional<CampaignStatus> status;
    std::optional<QString> creativeType;
    std::optional<QString> creativePreviewUrl;
    // Each {"type": "image" | "video", "url", "thumbnailUrl"?, "aspectRatio"?}: the media views' form.
    std::optional<QVariantList> assets;
    std::optional<QString> destinationUrl;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<AdMetrics> metrics;
    std::optional<AdRejection> rejection;

    static Ad fromJson(const ordered_json& j, const QString& platform);
    CampaignStatusBucket statusBucket() const;
    ordered_json toJson() const;
    QVariantMap toVariant() const;
};

// The record a campaign row hands to its page through the router (the route names the type).
Q_DECLARE_METATYPE(AdCampaignMetrics)
