/*
 * Turns the JSON of the social analytics endpoints into records, then condenses account snapshots
 * into one entry per account plus overall totals. The account list yields the active platforms and
 * a map from account id to display name; fold() takes such a map together with parsed snapshots.
 * Each snapshot keeps its metrics as raw JSON, and the accessors look up alternative key names
 * only when fold() asks for a figure. Malformed structure is reported by throwing
 * Json::FormatError, while absent figures mostly become zero. The messaging summary is parsed
 * independently and takes no part in the fold.
 */
#include "models/analytics/social_analytics.h"

#include "models/strict_json.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

// ----- connected accounts -----------------------------------------------------------------------

SocialAccountsResult SocialAccountsResult::fromBody(const ordered_json& body)
{
    SocialAccountsResult out;
    // A body that doesn't report success gives an empty result, as does one without "accounts";
    // only an "accounts" value of the wrong type throws.
    if (!body.is_object() || Json::string(body, "status") != u"success")
        return out;
    const ordered_json* list = nullptr;
    if (const auto* data = Json::field(body, "data"))
        list = Json::field(*data, "accounts");
    if (!list)
        return out;
    if (!list->is_array())
        throw Json::FormatError("\"data\".\"accounts\" is not a list");
    // A value that asString can't deliver falls back to its JSON text, so an id of another type
    // still yields a usable key; a missing field gives an empty string.
    const auto textOf = [](const ordered_json& account, const char* key) {
        const auto* f = Json::field(account, key);
        return f ? Json::asString(*f).value_or(Json::qstr(f->dump())) : QString();
    };
    for (const auto& account : *list) {
        if (textOf(account, "accountStatus").toUpper() != u"ACTIVE")
            continue;
        const QString platform = textOf(account, "platform").toLower();
        // Platforms are listed once each, in order of first appearance, even when several active
        // accounts share one.
        if (!platform.isEmpty() && !out.platforms.contains(platform))
            out.platforms << platform;
        const QString id = textOf(account, "platformUserId");
        const QString name = textOf(account, "displayName");
        // The key is the id alone, without the platform; a later account with the same id replaces
        // the earlier name.
        if (!id.isEmpty() && !name.isEmpty())
            out.accountNames.insert(id, name);
    }
    return out;
}

// ----- one snapshot -----------------------------------------------------------------------------

AccountAnalyticsRecord AccountAnalyticsRecord::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw Json::FormatError("an analytics snapshot is not an object");
    AccountAnalyticsRecord r;
    r.platform = StrictJson::string(j, "platform");
    r.accountId = StrictJson::string(j, "accountId");
    r.capturedAt = StrictJson::string(j, "capturedAt");
    // These values are read and dropped: the record keeps none of them, so the calls matter only
    // for the checks StrictJson makes.
    for (const char* key : {"id", "userId", "analyticsType", "status", "createdAt"})
        (void)StrictJson::optString(j, key);
    if (const auto* metrics = StrictJson::optObject(j, "metrics"))
        r.metrics = *metrics;
    return r;
}

// Tolerant lookup: whatever can't be read as a whole number gives none, so the caller can try
// another key. Text must be a plain integer once trimmed: " 42 " gives 42, but "12.5" and "1,200"
// give none.
std::optional<qint64> AccountAnalyticsRecord::numMetric(const char* key) const
{
    const auto* v = Json::field(metrics, key);
    if (!v)
        return std::nullopt;
    if (v->is_number_integer() || v->is_number_unsigned())
        return Json::asInt(*v);
    if (v->is_number_float())
        return Json::truncated(v->get<double>());
    const QString text = v->is_string() ? Json::qstr(v->get_ref<const std::string&>()) : Json::qstr(v->dump());
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

// Stricter than numMetric: a missing key gives none, but a value that is present and unreadable
// throws, and the exception passes through engagementRate() and fold() to their caller.
std::optional<double> AccountAnalyticsRecord::doubleMetric(const char* key) const
{
    const auto* v = Json::field(metrics, key);
    if (!v)
        return std::nullopt;
    if (v->is_number())
        return v->get<double>();
    const QString text = v->is_string() ? Json::qstr(v->get_ref<const std::string&>()) : Json::qstr(v->dump());
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw Json::FormatError(std::string("metric \"") + key + "\" is not a number: " + text.left(40).toStdString());
    return d;
}

namespace {
// Sums of counts from outside stop at the largest value instead of wrapping.
qint64 socialAddCapped(qint64 total, qint64 n)
{
    // Besides ignoring negative counts, this keeps n positive, so that the subtraction below can't
    // overflow.
    if (n <= 0)
        return total;
    return total > std::numeric_limits<qint64>::max() - n ? std::numeric_limits<qint64>::max() : total + n;
}

// The first key with a readable number wins, even if that number is 0. With "followers_count" 0
// and "followers" 50 the result is 0; with "followers_count" "n/a" it is 50. The order of the keys
// is therefore their priority.
qint64 socialFirstMetric(const AccountAnalyticsRecord& r, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (auto n = r.numMetric(key))
            return *n;
    return 0;
}
}  // namespace

qint64 AccountAnalyticsRecord::followers() const
{
    return socialFirstMetric(*this, {"followers_count", "followers", "subscriber_count", "subscriberCount", "followerCount"});
}

qint64 AccountAnalyticsRecord::postsCount() const
{
    return socialFirstMetric(*this,
                             {"posts_count", "post_count", "postsCount", "video_count", "videoCount", "posts", "tweet_count"});
}

qint64 AccountAnalyticsRecord::impressions() const { return socialFirstMetric(*this, {"impressions", "viewCount"}); }

// A missing rate reads as 0, which fold() leaves out of its averages.
double AccountAnalyticsRecord::engagementRate() const { return doubleMetric("engagementRate").value_or(0.0); }

QString AccountAnalyticsRecord::url() const
{
    const auto* v = Json::field(metrics, "url");
    return v ? Json::asString(*v).value_or(QString()) : QString();
}

// ----- the messaging summary --------------------------------------------------------------------

MessagingPlatformStats MessagingPlatformStats::fromJson(const ordered_json& j)
{
    MessagingPlatformStats stats;
    stats.campaigns = StrictJson::optInteger(j, "campaigns").value_or(0);
    stats.sent = StrictJson::optInteger(j, "sent").value_or(0);
    stats.delivered = StrictJson::optInteger(j, "delivered").value_or(0);
    stats.failed = StrictJson::optInteger(j, "failed").value_or(0);
    return stats;
}

RecentCampaign RecentCampaign::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw Json::FormatError("a recent campaign is not an object");
    RecentCampaign c;
    c.id = StrictJson::string(j, "id");
    c.platform = StrictJson::string(j, "platform");
    c.totalPosts = StrictJson::optInteger(j, "totalPosts").value_or(0);
    c.successfulPosts = StrictJson::optInteger(j, "successfulPosts").value_or(0);
    c.failedPosts = StrictJson::optInteger(j, "failedPosts").value_or(0);
    c.status = StrictJson::string(j, "status");
    c.createdAt = StrictJson::string(j, "createdAt");
    c.completedAt = StrictJson::optString(j, "completedAt");
    return c;
}

MessagingSummary MessagingSummary::fromJson(const ordered_json& body)
{
    if (!body.is_object())
        throw Json::FormatError("the messaging summary is not an object");
    MessagingSummary m;
    if (const auto* totals = StrictJson::optObject(body, "totals")) {
        m.totalCampaigns = StrictJson::optInteger(*totals, "totalCampaigns").value_or(0);
        m.totalSent = StrictJson::optInteger(*totals, "totalSent").value_or(0);
        m.totalDelivered = StrictJson::optInteger(*totals, "totalDelivered").value_or(0);
        m.totalFailed = StrictJson::optInteger(*totals, "totalFailed").value_or(0);
    }
    const auto* byPlatform = StrictJson::optObject(body, "byPlatform");
    // All four channels are appended in this fixed order, with zero counts for a channel the body
    // lacks, so the list has the same shape for every summary.
    for (const char* channel : {"sms", "whatsapp", "email", "ivrs"}) {
        const ordered_json* stats = byPlatform ? StrictJson::optObject(*byPlatform, channel) : nullptr;
        m.byPlatform.append(
            {QString::fromLatin1(channel), stats ? MessagingPlatformStats::fromJson(*stats) : MessagingPlatformStats{}});
    }
    if (const auto* recent = StrictJson::optList(body, "recentCampaigns"))
        for (const auto& c : *recent)
            m.recentCampaigns << RecentCampaign::fromJson(c);
    return m;
}

// ----- the fold ---------------------------------------------------------------------------------

double SocialAnalytics::roundTo(double value, int places)
{
    const double scale = std::pow(10.0, places);
    // A nudge past the representation error, so that 3.165 (stored as 3.16499…) rounds up.
    const double scaled = value * scale;
    // std::round takes halves away from zero, so the nudge follows the sign: 3.165 becomes 3.17
    // and -3.165 becomes -3.17.
    return std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9)) / scale;
}

// Tries the known display name first, then the last path segment of the profile URL, and falls
// back to the account id. A path "/company/acme/" gives "acme"; empty parts are skipped, so the
// trailing slash does no harm.
QString SocialAnalytics::resolveAccountName(const AccountAnalyticsRecord& record, const QMap<QString, QString>& accountNames)
{
    const auto known = accountNames.constFind(record.accountId);
    if (known != accountNames.constEnd())
        return *known;
    const QString url = record.url();
    if (url.isEmpty())
        return record.accountId;
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return record.accountId;
    const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    // A segment of digits alone is no readable name, so the account id is used instead.
    if (segments.isEmpty() || digitsOnly.match(segments.last()).hasMatch())
        return record.accountId;
    return segments.last();
}

SocialFold SocialAnalytics::fold(const QList<AccountAnalyticsRecord>& records, const QMap<QString, QString>& accountNames,
                                 const QDateTime& now)
{
    SocialFold out;
    if (records.isEmpty())
        return out;
    // Groups by account, in the order their keys first appear.
    QStringList order;
    // The hash has no dependable order, hence the separate key list. The groups hold pointers into
    // `records`, which must stay unchanged until the fold ends.
    QHash<QString, QList<const AccountAnalyticsRecord*>> groups;
    for (const auto& r : records) {
        // The platform is part of the key, so equal ids on two platforms remain separate accounts.
        const QString key = r.platform + QLatin1Char(':') + r.accountId;
        auto it = groups.find(key);
        if (it == groups.end()) {
            order << key;
            it = groups.insert(key, {});
        }
        it->append(&r);
    }
    double rateSum = 0;
    qint64 rateCount = 0;
    for (const auto& key : order) {
        auto group = groups.value(key);
        // Oldest first, because the loop below lets later snapshots overwrite earlier ones. The
        // times are compared as text, which relies on timestamps of one format that sorts
        // chronologically; equal times keep their input order.
        std::stable_sort(group.begin(), group.end(), [](const AccountAnalyticsRecord* a, const AccountAnalyticsRecord* b) {
            return a->capturedAt < b->capturedAt;
        });
        PlatformMetricData entry;
        entry.platform = group.first()->platform;
        entry.accountName = resolveAccountName(*group.first(), accountNames);
        double sum = 0;
        qint64 count = 0;
        for (const auto* r : group) {
            const qint64 followers = r->followers();
            // A snapshot without a positive count neither adds a history point nor resets the
            // figure: 100, 0, 120 leaves two points and 120 followers, and 100, 0 leaves 100.
            if (followers > 0) {
                // An unparsable capture time is plotted at `now` rather than losing the point.
                entry.followerHistory.append({Json::parseDateTime(r->capturedAt).value_or(now), followers});
                entry.followers = followers;
            }
            if (const qint64 posts = r->postsCount(); posts > 0)
                entry.posts = posts;
            // Impressions add up over all snapshots of the account, whereas followers and posts
            // keep the latest positive value.
            entry.impressions = socialAddCapped(entry.impressions, r->impressions());
            if (const double rate = r->engagementRate(); rate > 0) {
                sum += rate;
                ++count;
            }
        }
        entry.engagementRate = count > 0 ? sum / double(count) : 0.0;
        out.summary.totalFollowers = socialAddCapped(out.summary.totalFollowers, entry.followers);
        out.summary.totalPosts = socialAddCapped(out.summary.totalPosts, entry.posts);
        out.summary.totalImpressions = socialAddCapped(out.summary.totalImpressions, entry.impressions);
        // The overall average weighs every positive rate equally, not every account: rates 2 and 4
        // for one account and 9 for another give 15 / 3 = 5, not the 6 that averaging 3 and 9
        // would give.
        rateSum += sum;
        rateCount += count;
        // The entry is moved from here, so the totals above have to be taken first.
        out.platforms << std::move(entry);
    }
    // Largest following first; accounts with equal counts stay in order of first appearance.
    std::stable_sort(out.platforms.begin(), out.platforms.end(),
                     [](const PlatformMetricData& a, const PlatformMetricData& b) { return a.followers > b.followers; });
    out.summary.avgEngagementRate = rateCount > 0 ? roundTo(rateSum / double(rateCount), 2) : 0.0;
    return out;
}
