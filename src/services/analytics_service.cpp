/*
 * Sends the analytics and ads requests through the shared client and turns the replies into model
 * values. An ads read goes from request to adsAnswers, which gets its rows from adsDataOf and
 * hands each to the row type's fromJson with the platform asked for. A campaign change builds its
 * JSON with one of the body helpers and passes it to adsMutation, where exceptions become a
 * result. Reads differ in how they fail: some log and give an empty value, others let the
 * exception through. The client reference is the only member, so calls depend on no earlier call.
 */
#include "services/analytics_service.h"

#include "utils/debug_print.h"

// The shapes are tried in a fixed order and the first list found wins: under "data" a list, then
// "items", then "accounts". A "data" that fits none of these gives an empty set instead of an
// error.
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
        // A bare list is looked at only when there is no "data" field at all.
        list = &body;
    }
    if (!list)
        return out;
    for (const auto& account : *list)
        if (Json::string(account, "accountStatus").toUpper() == u"ACTIVE") {
            // Lower-casing before the insert lets the set fold duplicates: two active accounts
            // sent as "META" and "Meta" leave the single entry "meta". An account without a
            // platform name is dropped.
            const QString platform = Json::string(account, "platform").toLower();
            if (!platform.isEmpty())
                out.insert(platform);
        }
    return out;
}

// ----- social analytics -------------------------------------------------------------------------

QCoro::Task<QSet<QString>> AnalyticsService::getConnectedPlatforms()
{
    // Kept in a named local because the set is built from two iterators, which must come from one
    // and the same object.
    const SocialAccountsResult accounts = co_await getConnectedAccounts();
    co_return QSet<QString>(accounts.platforms.begin(), accounts.platforms.end());
}

// An empty body counts as having no accounts, not as a failure, so a caller can get the empty
// result here without anything having gone wrong.
QCoro::Task<SocialAccountsResult> AnalyticsService::readConnectedAccounts()
{
    RequestOptions options;
    options.query = {{QStringLiteral("category"), QStringLiteral("SOCIAL")}};
    const auto response = co_await _client.get(QStringLiteral("/user/social-media-accounts"), options);
    if (response.body.isEmpty())
        co_return SocialAccountsResult::empty();
    co_return SocialAccountsResult::fromBody(response.json());
}

QCoro::Task<SocialAccountsResult> AnalyticsService::getConnectedAccounts()
{
    try {
        // The read's exception surfaces where the task is awaited, so the co_await has to stay
        // inside the try; handing the task on without awaiting it here would carry the failure
        // past the catch.
        auto task = readConnectedAccounts();
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AnalyticsService] getConnectedAccounts error: ") + QString::fromUtf8(e.what()));
    }
    co_return SocialAccountsResult::empty();
}

QList<QPair<QString, QString>> AnalyticsService::analyticsQuery(const QDateTime& start, const QDateTime& end)
{
    // Formatted in whatever zone each value already carries, unlike adsDay: 23:30 UTC on the 1st
    // goes out as the 1st, even where the local calendar already shows the 2nd.
    const QString pattern = QStringLiteral("yyyy-MM-dd");
    return {{QStringLiteral("analyticsType"), QStringLiteral("ACCOUNT")},
            {QStringLiteral("startDate"), start.toString(pattern)},
            {QStringLiteral("endDate"), end.toString(pattern)}};
}

// No "data" field means an empty range, while a "data" that is something other than a list throws.
// An exception from a single snapshot's fromJson likewise ends the whole read, so no partial list
// is returned.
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
    // The parser reports bad JSON through a discarded value, not an exception. It is turned into
    // one here, before recordsIn, where a missing "data" would pass for a range without snapshots.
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
        // Parsed inside the try, so an exception from fromJson also ends as none, just like a
        // failed request.
        co_return MessagingSummary::fromJson(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AnalyticsService] getMessagingSummary error: ") + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

// ----- ad campaigns -----------------------------------------------------------------------------

#include "models/strict_json.h"
#include "services/ads_mutation_error_translator.h"

namespace {
// Both kinds of ads call, reads and changes, get their options here, which keeps the quiet setting
// in one place. The query is assigned after quiet() has built the options, so it is the one sent.
RequestOptions adsOptions(QList<QPair<QString, QString>> query = {})
{
    RequestOptions options = RequestOptions::quiet();
    options.query = std::move(query);
    return options;
}
RequestOptions adsPlatformOptions(const QString& platform)
{
    QList<QPair<QString, QString>> query;
    query << qMakePair(QStringLiteral("platform"), platform);
    return adsOptions(query);
}
// Converts to local time before the time of day is cut off. At two hours ahead of UTC, 23:30 UTC
// on the 1st becomes 01:30 on the 2nd, so the 2nd is sent.
QString adsDay(const QDateTime& t) { return t.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

AdsAccountStatsResult AdsAccountStatsResult::fromJson(const ordered_json& j, const QString& platform)
{
    AdsAccountStatsResult r;
    r.adAccountId = StrictJson::string(j, "adAccountId");
    r.displayName = StrictJson::optString(j, "displayName");
    if (const auto* totals = StrictJson::optObject(j, "totalStats"))
        r.totalStats = AdMetrics::fromJson(*totals);
    const QString campaignPlatform = StrictJson::string(j, "platform", platform);
    if (const auto* list = StrictJson::optList(j, "campaigns"))
        for (const auto& c : *list) {
            // One bad campaign refuses the whole reply: the exception passes through adsAnswers to
            // the caller of getAdsStats, so a shortened campaign list never appears beside the
            // account's totals.
            if (!c.is_object())
                throw ModelParseError("a campaign is not an object");
            r.campaigns << AdCampaignMetrics::fromJson(c, campaignPlatform);
        }
    r.error = StrictJson::optString(j, "error");
    r.accountLocked = StrictJson::optBool(j, "accountLocked");
    r.accountLockReason = StrictJson::optString(j, "accountLockReason");
    return r;
}

AdsAccountDailyResult AdsAccountDailyResult::fromJson(const ordered_json& j, const QString& platform)
{
    AdsAccountDailyResult r;
    if (const auto* list = StrictJson::optList(j, "daily"))
        for (const auto& d : *list) {
            // Same rule as for campaigns: a stray row throws instead of leaving a gap in the daily
            // series.
            if (!d.is_object())
                throw ModelParseError("a daily row is not an object");
            r.daily << AdDailyMetric::fromJson(d, platform);
        }
    // The two reads after this one drop their values, so they can affect the result only by
    // throwing.
    r.error = StrictJson::optString(j, "error");
    (void)StrictJson::optString(j, "adAccountId");
    (void)StrictJson::optString(j, "displayName");
    return r;
}

// The platform goes unused because AdSet::fromJson takes none, but the parameter has to stay:
// adsAnswers calls fromJson with the same two arguments for every row type.
AdSetsForAccount AdSetsForAccount::fromJson(const ordered_json& j, const QString&)
{
    AdSetsForAccount r;
    r.displayName = StrictJson::optString(j, "displayName");
    // Looser than the stats and daily parsers: a missing "adSets", or one that is not a list,
    // leaves the account with no ad sets, and entries that are not objects are passed over.
    if (const auto* list = Json::field(j, "adSets"); list && list->is_array())
        for (const auto& s : *list)
            if (s.is_object())
                r.adSets << AdSet::fromJson(s);
    r.error = StrictJson::optString(j, "error");
    return r;
}

AdsForAccount AdsForAccount::fromJson(const ordered_json& j, const QString& platform)
{
    AdsForAccount r;
    r.displayName = StrictJson::optString(j, "displayName");
    // Read as leniently as "adSets" above, except that each ad is given the platform.
    if (const auto* list = Json::field(j, "ads"); list && list->is_array())
        for (const auto& a : *list)
            if (a.is_object())
                r.ads << Ad::fromJson(a, platform);
    r.error = StrictJson::optString(j, "error");
    return r;
}

// The pointer returned points into the body passed in, so that body must outlive every use of it.
// Null means there are no rows to read, which callers treat as an empty answer.
const ordered_json* AnalyticsService::adsDataOf(const ordered_json& body)
{
    // Text that could not be parsed is handled like a null body, so it yields no rows and does not
    // throw.
    if (body.is_discarded() || body.is_null())
        return nullptr;
    if (!body.is_object())
        throw ModelParseError("an ads answer is not an object");
    const auto* success = Json::field(body, "success");
    // The text "true" or the number 1 does not count as success. This test comes before "data" is
    // looked at, so an answer that reports no success gives no rows whatever its "data" holds.
    if (!success || !success->is_boolean() || !success->get<bool>())
        return nullptr;
    return StrictJson::optList(body, "data");
}

namespace {

// What a row of an ads answer that is not an object means: the per-account answers refuse the
// reply, the lists of ad sets and ads pass over the row.
enum class StrayRow { refuse, skip };

// The rows of an ads read, each read with the platform: none for an empty body.
template <typename Row>
QList<Row> adsAnswers(const DioResponse& response, const QString& platform, StrayRow stray)
{
    QList<Row> out;
    // Trimmed first, so a body of only spaces or line breaks is also no rows and never reaches the
    // parser.
    if (response.body.trimmed().isEmpty())
        return out;
    // Must stay a named local: the data pointer below refers into it for the whole loop.
    const ordered_json body = response.json();
    if (const auto* data = AnalyticsService::adsDataOf(body))
        for (const auto& e : *data) {
            // With refuse, a stray element discards the rows already read, since the exception
            // leaves before the list is returned; with skip, the rows around it are kept.
            if (e.is_object())
                out << Row::fromJson(e, platform);
            else if (stray == StrayRow::refuse)
                throw ModelParseError("an account answer is not an object");
        }
    return out;
}

}  // namespace

// Only the day survives, so a start and end at different hours of one local day give the same date
// twice.
ordered_json AnalyticsService::adsRangeBody(const QDateTime& start, const QDateTime& end)
{
    ordered_json body = ordered_json::object();
    body["startDate"] = Json::sstr(adsDay(start));
    body["endDate"] = Json::sstr(adsDay(end));
    return body;
}

// Arguments are taken by value because the coroutine outlives the call that started it: the
// platform is needed again after the await, when a caller's temporary could be gone.
QCoro::Task<QList<AdsAccountStatsResult>> AnalyticsService::getAdsStats(QDateTime start, QDateTime end, QString platform)
{
    const QString path = QStringLiteral("/ads-analytics/stats");
    RequestOptions options = adsPlatformOptions(platform);
    const auto response = co_await _client.post(path, adsRangeBody(start, end), options);
    co_return adsAnswers<AdsAccountStatsResult>(response, platform, StrayRow::refuse);
}

QCoro::Task<QList<AdsAccountDailyResult>> AnalyticsService::getAdsDailyBreakdown(QDateTime start, QDateTime end, QString platform)
{
    const QString path = QStringLiteral("/ads-analytics/daily");
    RequestOptions options = adsPlatformOptions(platform);
    const auto response = co_await _client.post(path, adsRangeBody(start, end), options);
    co_return adsAnswers<AdsAccountDailyResult>(response, platform, StrayRow::refuse);
}

QCoro::Task<QList<AdSetsForAccount>> AnalyticsService::listAdSetsForCampaign(QString campaignId, QDateTime start, QDateTime end,
                                                                             QString platform)
{
    QList<QPair<QString, QString>> query;
    query << qMakePair(QStringLiteral("platform"), platform) << qMakePair(QStringLiteral("campaignId"), campaignId)
          << qMakePair(QStringLiteral("startDate"), adsDay(start)) << qMakePair(QStringLiteral("endDate"), adsDay(end));
    const QString path = QStringLiteral("/ads-management/adsets");
    RequestOptions options = adsOptions(query);
    const auto response = co_await _client.get(path, options);
    // The platform serves twice, in the query and as an argument for reading the rows. Skip
    // applies to the account elements; the ad sets inside them are filtered by
    // AdSetsForAccount::fromJson.
    co_return adsAnswers<AdSetsForAccount>(response, platform, StrayRow::skip);
}

QCoro::Task<QList<AdsForAccount>> AnalyticsService::listAdsForAudience(QString adSetId, QString campaignId, QDateTime start,
                                                                       QDateTime end, QString platform)
{
    QList<QPair<QString, QString>> query;
    query << qMakePair(QStringLiteral("platform"), platform) << qMakePair(QStringLiteral("adSetId"), adSetId);
    if (!campaignId.isEmpty())
        query << qMakePair(QStringLiteral("campaignId"), campaignId);
    query << qMakePair(QStringLiteral("startDate"), adsDay(start)) << qMakePair(QStringLiteral("endDate"), adsDay(end));
    const QString path = QStringLiteral("/ads-management/ads");
    RequestOptions options = adsOptions(query);
    const auto response = co_await _client.get(path, options);
    co_return adsAnswers<AdsForAccount>(response, platform, StrayRow::skip);
}

// The common path of every campaign change. The operation name is a bare pointer read after the
// await, in the log line, so it must outlive the request; the callers pass string literals.
QCoro::Task<AdsMutationResult> AnalyticsService::adsMutation(const char* operation, QByteArray method, QString path,
                                                             ordered_json body, QList<QPair<QString, QString>> query,
                                                             QString platform)
{
    try {
        // A null body means the request carries none; an object, even an empty one, is sent.
        std::optional<ordered_json> sent;
        if (!body.is_null())
            sent = std::move(body);
        RequestOptions options = adsOptions(std::move(query));
        const auto response = co_await _client.request(method, path, std::move(sent), options);
        const ordered_json answer = response.json();
        const auto* success = Json::field(answer, "success");
        // A reply that arrives but lacks "success" as boolean true gives not ok with no reason.
        // Only a caught exception goes through the translator.
        co_return AdsMutationResult{success && success->is_boolean() && success->get<bool>(), std::nullopt};
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[AnalyticsService] ") + QLatin1String(operation) + QStringLiteral(" error: ") +
                   QString::fromUtf8(e.what()));
        // The translation has to be an ordinary call, since C++ forbids co_await inside a catch
        // handler.
        co_return AdsMutationResult{false, translateAdsMutationError(e, platform)};
    }
}

namespace {
QString adsCampaignPath(const QString& campaignId)
{
    return QStringLiteral("/ads-management/campaigns/") + DioClient::encodePathSegment(campaignId);
}
// Shared by the changes that send a body. deleteCampaign sends none and puts the same two values
// in its query.
ordered_json adsBaseBody(const QString& adAccountId, const QString& platform)
{
    ordered_json body = ordered_json::object();
    body["platform"] = Json::sstr(platform);
    body["adAccountId"] = Json::sstr(adAccountId);
    return body;
}
}  // namespace

QCoro::Task<AdsMutationResult> AnalyticsService::setCampaignStatus(bool active, QString adAccountId, QString campaignId,
                                                                   QString platform)
{
    ordered_json body = adsBaseBody(adAccountId, platform);
    body["status"] = active ? "ACTIVE" : "PAUSED";
    auto task = adsMutation("setCampaignStatus", "PUT", adsCampaignPath(campaignId), std::move(body), {}, platform);
    co_return co_await std::move(task);
}

// For 25.5, "daily" and "usd" the budget becomes amount 25.5, type "DAILY", currency "USD". The
// amount is passed on as given, without rounding or a range check.
ordered_json AnalyticsService::budgetBody(const QString& adAccountId, const std::optional<QString>& currency,
                                          const QString& platform, const QString& type, double amount)
{
    ordered_json body = adsBaseBody(adAccountId, platform);
    ordered_json budget = ordered_json::object();
    budget["amount"] = amount;
    budget["type"] = Json::sstr(type.toUpper());
    // Length is the sole test of the currency: an absent or empty one, or one of another length,
    // is left out and the rest of the budget is still sent.
    if (currency && currency->size() == 3)
        budget["currency"] = Json::sstr(currency->toUpper());
    body["budget"] = std::move(budget);
    return body;
}

QCoro::Task<AdsMutationResult> AnalyticsService::setCampaignBudget(QString adAccountId, QString campaignId,
                                                                   std::optional<QString> currency, QString platform,
                                                                   QString type, double amount)
{
    auto task = adsMutation("setCampaignBudget", "PUT", adsCampaignPath(campaignId),
                            budgetBody(adAccountId, currency, platform, type, amount), {}, platform);
    co_return co_await std::move(task);
}

ordered_json AnalyticsService::scheduleBody(const QString& adAccountId, const std::optional<QDate>& startDate,
                                            const std::optional<QDate>& endDate, const QString& platform)
{
    ordered_json body = adsBaseBody(adAccountId, platform);
    // Made an object from the start so that it stays {} when neither date is set; a default value
    // would be null. A missing date leaves its key out, and a QDate has no zone, so nothing is
    // converted.
    ordered_json schedule = ordered_json::object();
    if (startDate)
        schedule["startDate"] = Json::sstr(startDate->toString(QStringLiteral("yyyy-MM-dd")));
    if (endDate)
        schedule["endDate"] = Json::sstr(endDate->toString(QStringLiteral("yyyy-MM-dd")));
    body["schedule"] = std::move(schedule);
    return body;
}

QCoro::Task<AdsMutationResult> AnalyticsService::setCampaignSchedule(QString adAccountId, QString campaignId,
                                                                     std::optional<QDate> startDate, std::optional<QDate> endDate,
                                                                     QString platform)
{
    // Nothing to change: no request is sent, and the default result reads as not ok without a
    // reason.
    if (!startDate && !endDate)
        co_return AdsMutationResult{};
    auto task = adsMutation("setCampaignSchedule", "PUT", adsCampaignPath(campaignId),
                            scheduleBody(adAccountId, startDate, endDate, platform), {}, platform);
    co_return co_await std::move(task);
}

QCoro::Task<AdsMutationResult> AnalyticsService::deleteCampaign(QString adAccountId, QString campaignId, QString platform)
{
    QList<QPair<QString, QString>> query;
    query << qMakePair(QStringLiteral("platform"), platform) << qMakePair(QStringLiteral("adAccountId"), adAccountId);
    // The default-constructed JSON is null, which adsMutation takes as no body;
    // ordered_json::object() here would send an empty object instead.
    auto task = adsMutation("deleteCampaign", "DELETE", adsCampaignPath(campaignId), ordered_json(), query, platform);
    co_return co_await std::move(task);
}

// Windows are copied in the order given, without sorting or checking, so the caller must keep to
// the rules of AdsDaypartWindow. Monday to Friday from 9:00 to 17:30 is days 1 to 5, startMinute
// 540 and endMinute 1050.
ordered_json AnalyticsService::daypartingBody(const QString& adAccountId, const QString& platform,
                                              const QList<AdsDaypartWindow>& windows)
{
    ordered_json body = adsBaseBody(adAccountId, platform);
    ordered_json list = ordered_json::array();
    for (const auto& w : windows) {
        ordered_json window = ordered_json::object();
        // Created as an array so that a window without days sends [] and not null.
        ordered_json days = ordered_json::array();
        for (int d : w.days)
            days.push_back(d);
        window["days"] = std::move(days);
        window["startMinute"] = w.startMinute;
        window["endMinute"] = w.endMinute;
        list.push_back(std::move(window));
    }
    ordered_json dayparting = ordered_json::object();
    // Goes with minutes that are sent exactly as the window holds them, with no conversion to
    // another zone.
    dayparting["timezone"] = "USER";
    dayparting["windows"] = std::move(list);
    body["dayparting"] = std::move(dayparting);
    return body;
}

QCoro::Task<AdsMutationResult> AnalyticsService::setDayparting(QString adAccountId, QString audienceId, QString platform,
                                                               QList<AdsDaypartWindow> windows)
{
    // As with an empty schedule, an empty list sends nothing and answers not ok without a reason,
    // so this call cannot be used to clear the windows.
    if (windows.isEmpty())
        co_return AdsMutationResult{};
    // Builds its own path because the change addresses an audience, where adsCampaignPath covers
    // campaigns only.
    auto task = adsMutation("setDayparting", "PUT",
                            QStringLiteral("/ads-management/audiences/") + DioClient::encodePathSegment(audienceId) +
                                QStringLiteral("/dayparting"),
                            daypartingBody(adAccountId, platform, windows), {}, platform);
    co_return co_await std::move(task);
}
