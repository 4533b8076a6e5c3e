// The ads backend: campaign statistics and daily rows per ad account for a date window, the ad
// sets and ads of a campaign, and the campaign changes (pause or resume, budget, schedule,
// time-of-day windows, delete). Every answer is {"success": true, "data": [...]}; a refusal is an
// error status with a message, as the ad platforms word them. Figures are made from each
// campaign's daily rates, so a window shows its own days. A member acting for a leader reads with
// "ads_view" and changes with "ads_management".
// In test mode: "/__test/ads/fail-stats" makes a platform's stats (and daily rows) fail,
// "/__test/ads/delay" holds answers back, "/__test/ads/fail-next-mutation" refuses the next
// change with a status and a message, "/__test/ads/bulk" adds that many made-up campaigns to the
// first account of each platform's stats (for the benchmark).
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace ls;

namespace {

const char* const kAdAccounts = "ad_accounts";
const char* const kAdCampaigns = "ad_campaigns";
const char* const kAdSets = "ad_sets";
const char* const kAdCreatives = "ad_creatives";

// Test hooks (cleared with every reseed).
std::map<std::string, int> g_adsFailStats;  // platform -> status
std::map<std::string, int> g_adsDelays;     // "stats", "daily", "adsets", "ads", "mutation" -> ms
struct AdsScriptedFailure {
    int status = 0;
    std::string message;
};
std::optional<AdsScriptedFailure> g_adsNextMutation;
int g_adsBulk = 0;  // made-up campaigns per platform

bool adsLivePlatform(const std::string& p) { return p == "meta" || p == "google" || p == "linkedin"; }

bool adsMayRead(Request& req, Response& res) { return holdsFlag(req, res, "ads_view"); }
bool adsMayChange(Request& req, Response& res) { return holdsFlag(req, res, "ads_management"); }

// A day the calendar has: 30 February is no date to run a campaign to.
bool adsIsDay(const std::string& s) { return isCalendarDay(s); }

// A stable number in [0, 1) for a campaign and a day, so figures wobble but never change.
double adsWobble(const std::string& id, const std::string& day)
{
    unsigned h = 2166136261u;
    for (char c : id + day) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return double(h % 1000) / 1000.0;
}

struct AdsDayFigures {
    long long impressions = 0, clicks = 0;
    double spend = 0;

    AdsDayFigures& operator+=(const AdsDayFigures& d)
    {
        impressions += d.impressions;
        clicks += d.clicks;
        spend += d.spend;
        return *this;
    }
};

// One campaign's figures for each day of [start, end] it ran (it ran from "startedDaysAgo" to
// "stoppedDaysAgo" days ago, rates per day in "rates").
std::map<std::string, AdsDayFigures> adsCampaignDays(const Json& c, const std::string& start, const std::string& end)
{
    std::map<std::string, AdsDayFigures> out;
    const Json rates = c.value("rates", Json::object());
    const long long imp = rates.value("impressions", 0LL), clk = rates.value("clicks", 0LL);
    const double spend = rates.value("spend", 0.0);
    const int from = c.value("startedDaysAgo", 90), to = c.value("stoppedDaysAgo", 0);
    for (int ago = std::min(from, 120); ago >= to; --ago) {
        const std::string day = localDayFromToday(-ago);
        if (day < start || day > end) continue;
        const double f = 0.7 + 0.6 * adsWobble(text(c, "id"), day);
        AdsDayFigures d;
        d.impressions = std::llround(double(imp) * f);
        d.clicks = std::llround(double(clk) * f);
        d.spend = std::round(spend * f * 100) / 100;
        out[day] = d;
    }
    return out;
}

// One campaign's figures over the days of [start, end] it ran.
AdsDayFigures adsCampaignTotal(const Json& c, const std::string& start, const std::string& end)
{
    AdsDayFigures sum;
    for (const auto& [day, d] : adsCampaignDays(c, start, end)) sum += d;
    return sum;
}

Json adsMetrics(long long impressions, long long clicks, double spend, const std::string& currency, bool asText,
                const Json& extra = Json::object())
{
    const double ctr = impressions > 0 ? std::round(double(clicks) * 10000.0 / double(impressions)) / 100 : 0;
    const double cpc = clicks > 0 ? std::round(spend * 100 / double(clicks)) / 100 : 0;
    const double cpm = impressions > 0 ? std::round(spend * 100000 / double(impressions)) / 100 : 0;
    spend = std::round(spend * 100) / 100;
    Json m = Json::object();
    // One account's backend sends its numbers as text, as some platform bridges do.
    if (asText) {
        m["impressions"] = std::to_string(impressions);
        m["clicks"] = std::to_string(clicks);
        m["spend"] = Json(spend).dump();
    } else {
        m["impressions"] = impressions;
        m["clicks"] = clicks;
        m["spend"] = spend;
    }
    m["ctr"] = ctr;
    m["cpc"] = cpc;
    m["cpm"] = cpm;
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    m["currency"] = currency;
    return m;
}

Json adsCampaignMetrics(const Json& c, const std::string& start, const std::string& end, const std::string& currency, bool asText,
                        AdsDayFigures* total = nullptr)
{
    const AdsDayFigures sum = adsCampaignTotal(c, start, end);
    if (total) *total += sum;
    Json extra = Json::object();
    if (c.contains("conversionRate")) extra["conversions"] = std::llround(double(sum.clicks) * c.value("conversionRate", 0.0));
    if (c.contains("reachRate")) extra["reach"] = std::llround(double(sum.impressions) * c.value("reachRate", 0.0));
    return adsMetrics(sum.impressions, sum.clicks, sum.spend, currency, asText, extra);
}

std::vector<Json> adsAccounts(const Scope& scope, const std::string& platform)
{
    std::vector<Json> out;
    for (auto& a : store().all(kAdAccounts, scope))
        if (text(a, "platform") == platform) out.push_back(std::move(a));
    std::sort(out.begin(), out.end(), [](const Json& a, const Json& b) { return text(a, "id") < text(b, "id"); });
    return out;
}

std::vector<Json> adsCampaignsOf(const Scope& scope, const std::string& accountId)
{
    std::vector<Json> out;
    for (auto& c : store().allWhere(kAdCampaigns, scope, "adAccountId", accountId))
        if (!c.value("removed", false)) out.push_back(std::move(c));
    std::sort(out.begin(), out.end(), [](const Json& a, const Json& b) { return text(a, "id") < text(b, "id"); });
    return out;
}

// The window of a read: "startDate" and "endDate" of the body (stats) or the query (lists).
bool adsWindow(const std::string& start, const std::string& end, Response& res)
{
    if (!adsIsDay(start) || !adsIsDay(end)) {
        res.error(400, "startDate and endDate must be dates (YYYY-MM-DD)", "validation_error");
        return false;
    }
    if (end < start) {
        res.error(400, "endDate must not be before startDate", "validation_error");
        return false;
    }
    return true;
}

bool adsPlatformOf(Request& req, Response& res, std::string& platform)
{
    platform = req.queryValue("platform");
    if (!adsLivePlatform(platform)) {
        res.error(400, "Unknown or unsupported platform: " + platform, "validation_error");
        return false;
    }
    return true;
}

// The answer of a read: a row per ad account of the platform, named by its id and display name. An
// account in error says so and nothing more; `fill` completes the others' rows and returns false
// for an account with nothing to show, which the answer leaves out.
template <typename Fill>
void adsAnswerPerAccount(Response& res, const Scope& scope, const std::string& platform, Fill fill)
{
    Json data = Json::array();
    for (const auto& account : adsAccounts(scope, platform)) {
        Json row{{"adAccountId", account["id"]}, {"displayName", account["displayName"]}};
        if (!text(account, "error").empty())
            row["error"] = account["error"];
        else if (!fill(account, row))
            continue;
        data.push_back(std::move(row));
    }
    res.json(200, Json{{"success", true}, {"data", data}});
}

// What the stats and daily reads share: authentication, right, platform, window, test hooks.
bool adsReadPreamble(Request& req, Response& res, const char* what, std::string& platform, std::string& start, std::string& end)
{
    if (!adsMayRead(req, res) || !adsPlatformOf(req, res, platform)) return false;
    Json body;
    if (!bodyObject(req, res, body)) return false;
    start = text(body, "startDate");
    end = text(body, "endDate");
    if (!adsWindow(start, end, res)) return false;
    if (auto d = g_adsDelays.find(what); d != g_adsDelays.end()) res.delay(d->second);
    if (auto f = g_adsFailStats.find(platform); f != g_adsFailStats.end()) {
        res.error(f->second, "The " + platform + " ads API did not answer", "upstream_error");
        return false;
    }
    return true;
}

void adsStats(Request& req, Response& res)
{
    std::string platform, start, end;
    if (!adsReadPreamble(req, res, "stats", platform, start, end)) return;
    const Scope scope = callerScope(req);
    bool bulkPlaced = false;
    adsAnswerPerAccount(res, scope, platform, [&](const Json& account, Json& row) {
        const std::string currency = text(account, "currency");
        const bool asText = account.value("numbersAsText", false);
        AdsDayFigures total;
        Json campaigns = Json::array();
        for (const auto& c : adsCampaignsOf(scope, text(account, "id"))) {
            Json out{{"id", c["id"]}, {"name", c["name"]}};
            if (c.contains("status")) out["status"] = c["status"];
            if (c.contains("objective")) out["objective"] = c["objective"];
            out["createdAt"] = c.value("createdAt", Json());
            out["metrics"] = adsCampaignMetrics(c, start, end, currency, asText, &total);
            if (c.contains("rejection")) out["rejection"] = c["rejection"];
            campaigns.push_back(std::move(out));
        }
        if (g_adsBulk > 0 && !bulkPlaced) {
            bulkPlaced = true;
            static const char* const statuses[] = {"ACTIVE", "PAUSED", "IN_REVIEW", "DRAFT", "META_WITH_ISSUES"};
            for (int i = 0; i < g_adsBulk; ++i) {
                const long long imp = (i * 7919LL) % 50000, clk = imp / (20 + i % 50);
                const double spend = double((i * 37) % 900) + 0.5;
                total.impressions += imp;
                total.clicks += clk;
                total.spend += spend;
                campaigns.push_back(Json{{"id", "bulk-" + platform + "-" + std::to_string(i)},
                                         {"name", "Campaign " + std::to_string(i) + " of " + platform},
                                         {"status", statuses[i % 5]},
                                         {"createdAt", localDayFromToday(-(i % 300)) + "T09:00:00"},
                                         {"metrics", adsMetrics(imp, clk, spend, currency, false)}});
            }
        }
        row["platform"] = platform;
        row["totalStats"] = adsMetrics(total.impressions, total.clicks, total.spend, currency, asText);
        row["campaigns"] = std::move(campaigns);
        if (account.value("locked", false)) {
            row["accountLocked"] = true;
            if (account.contains("lockReason")) row["accountLockReason"] = account["lockReason"];
        }
        return true;
    });
}

void adsDaily(Request& req, Response& res)
{
    std::string platform, start, end;
    if (!adsReadPreamble(req, res, "daily", platform, start, end)) return;
    const Scope scope = callerScope(req);
    adsAnswerPerAccount(res, scope, platform, [&](const Json& account, Json& row) {
        std::map<std::string, AdsDayFigures> days;
        for (const auto& c : adsCampaignsOf(scope, text(account, "id")))
            for (const auto& [day, d] : adsCampaignDays(c, start, end)) days[day] += d;
        Json daily = Json::array();
        for (const auto& [day, d] : days)
            daily.push_back(Json{
                {"date", day}, {"impressions", d.impressions}, {"clicks", d.clicks}, {"spend", std::round(d.spend * 100) / 100}});
        row["daily"] = std::move(daily);
        return true;
    });
}

// The ad sets or ads of one campaign or ad set, per ad account of the platform: the accounts that
// do not hold it answer nothing, an account in error says so.
void adsList(Request& req, Response& res, bool adSets)
{
    std::string platform;
    if (!adsMayRead(req, res) || !adsPlatformOf(req, res, platform)) return;
    const std::string start = req.queryValue("startDate"), end = req.queryValue("endDate");
    if (!adsWindow(start, end, res)) return;
    const std::string parentKey = adSets ? "campaignId" : "adSetId";
    const std::string parent = req.queryValue(parentKey);
    if (parent.empty()) return res.error(400, parentKey + " is required", "validation_error");
    if (auto d = g_adsDelays.find(adSets ? "adsets" : "ads"); d != g_adsDelays.end()) res.delay(d->second);
    const Scope scope = callerScope(req);
    adsAnswerPerAccount(res, scope, platform, [&](const Json& account, Json& row) {
        const std::string currency = text(account, "currency");
        Json list = Json::array();
        for (const auto& item : store().allWhere(adSets ? kAdSets : kAdCreatives, scope, parentKey, parent)) {
            if (text(item, "adAccountId") != text(account, "id")) continue;
            Json out = item;
            out.erase("_brand");
            out.erase("_owner");
            out.erase("adAccountId");
            out.erase("share");
            // Its share of the campaign's figures in the window.
            if (const auto campaign = store().get(kAdCampaigns, scope, text(item, "campaignId"))) {
                const AdsDayFigures sum = adsCampaignTotal(*campaign, start, end);
                const double share = item.value("share", 0.5);
                out["metrics"] = adsMetrics(std::llround(double(sum.impressions) * share),
                                            std::llround(double(sum.clicks) * share), sum.spend * share, currency, false);
            }
            list.push_back(std::move(out));
        }
        if (list.empty()) return false;
        row[adSets ? "adSets" : "ads"] = std::move(list);
        row["hasMore"] = false;
        return true;
    });
}

// The campaign a change names, in the caller's account of that platform; false (answered) when
// the body or the campaign is not right.
bool adsCampaignForChange(Request& req, Response& res, const std::string& platform, const std::string& accountId, Json& account,
                          Json& campaign)
{
    if (!adsLivePlatform(platform)) {
        res.error(400, "Unknown or unsupported platform: " + platform, "validation_error");
        return false;
    }
    if (accountId.empty()) {
        res.error(400, "adAccountId is required", "validation_error");
        return false;
    }
    const Scope scope = callerScope(req);
    const auto a = store().get(kAdAccounts, scope, accountId);
    if (!a || text(*a, "platform") != platform) {
        res.error(404, "Ad account not found", "not_found");
        return false;
    }
    account = *a;
    const auto c = store().get(kAdCampaigns, scope, req.param("id"));
    if (!c || text(*c, "adAccountId") != accountId || c->value("removed", false)) {
        res.error(404, "Campaign not found", "not_found");
        return false;
    }
    campaign = *c;
    return true;
}

bool adsScriptedRefusal(Response& res)
{
    if (auto d = g_adsDelays.find("mutation"); d != g_adsDelays.end()) res.delay(d->second);
    if (!g_adsNextMutation) return false;
    const AdsScriptedFailure f = *g_adsNextMutation;
    g_adsNextMutation.reset();
    g_adsBulk = 0;
    res.json(f.status, Json{{"success", false}, {"message", f.message}});
    return true;
}

bool adsEditable(const Json& account, Response& res)
{
    if (!account.value("locked", false)) return true;
    res.json(400, Json{{"success", false}, {"message", "Ad account status does not allow edits (account_status: DISABLED)"}});
    return false;
}

void adsChangeCampaign(Request& req, Response& res)
{
    if (!adsMayChange(req, res)) return;
    Json body;
    if (!bodyObject(req, res, body)) return;
    Json account, campaign;
    if (!adsCampaignForChange(req, res, text(body, "platform"), text(body, "adAccountId"), account, campaign)) return;
    // One change a call: a second one beside it would be answered as made and never applied.
    const int asked = int(body.contains("status")) + int(body.contains("budget")) + int(body.contains("schedule"));
    if (asked > 1) return res.error(400, "One change at a time: give a status, a budget or a schedule", "validation_error");
    Json changes = Json::object();
    if (body.contains("status")) {
        const std::string status = body["status"].is_string() ? body["status"].get<std::string>() : std::string();
        if (status != "ACTIVE" && status != "PAUSED")
            return res.error(400, "Invalid status: must be ACTIVE or PAUSED", "validation_error");
        changes["status"] = status;
    } else if (body.contains("budget")) {
        const Json& b = body["budget"];
        if (!b.is_object() || !b.contains("amount") || !b["amount"].is_number() || !(b["amount"].get<double>() > 0))
            return res.error(400, "budget.amount must be a number greater than zero", "validation_error");
        const std::string type = text(b, "type");
        if (type != "DAILY" && type != "LIFETIME")
            return res.error(400, "Invalid budget type: must be DAILY or LIFETIME", "validation_error");
        if (b.contains("currency") && text(b, "currency") != text(account, "currency"))
            return res.error(400, "budget.currency must be the ad account's currency (" + text(account, "currency") + ")",
                             "validation_error");
        changes["budget"] = Json{{"amount", b["amount"]}, {"type", type}, {"currency", text(account, "currency")}};
    } else if (body.contains("schedule")) {
        const Json& s = body["schedule"];
        if (!s.is_object()) return res.error(400, "schedule must be an object", "validation_error");
        const std::string start = text(s, "startDate"), end = text(s, "endDate");
        if (start.empty() && end.empty())
            return res.error(400, "schedule needs a startDate, an endDate, or both", "validation_error");
        if ((!start.empty() && !adsIsDay(start)) || (!end.empty() && !adsIsDay(end)))
            return res.error(400, "schedule dates must be dates (YYYY-MM-DD)", "validation_error");
        Json schedule = campaign.value("schedule", Json::object());
        if (!start.empty()) schedule["startDate"] = start;
        if (!end.empty()) schedule["endDate"] = end;
        // The window as it will stand: a new end before the start already set is refused too.
        const std::string runsFrom = text(schedule, "startDate"), runsTo = text(schedule, "endDate");
        if (!runsFrom.empty() && !runsTo.empty() && runsTo < runsFrom)
            return res.error(400, "schedule.endDate must not be before startDate (" + runsFrom + ")", "validation_error");
        changes["schedule"] = schedule;
    } else {
        return res.error(400, "Nothing to change: give a status, a budget or a schedule", "validation_error");
    }
    if (!adsEditable(account, res) || adsScriptedRefusal(res)) return;
    const auto stored = store().patch(kAdCampaigns, callerScope(req), text(campaign, "id"), changes);
    res.json(200, Json{{"success", true}, {"data", Json{{"id", text(campaign, "id")}}}});
    (void)stored;
}

void adsDeleteCampaign(Request& req, Response& res)
{
    if (!adsMayChange(req, res)) return;
    Json account, campaign;
    if (!adsCampaignForChange(req, res, req.queryValue("platform"), req.queryValue("adAccountId"), account, campaign)) return;
    if (!adsEditable(account, res) || adsScriptedRefusal(res)) return;
    // The platforms keep an archived copy; it leaves the lists.
    store().patch(kAdCampaigns, callerScope(req), text(campaign, "id"), Json{{"status", "ARCHIVED"}, {"removed", true}});
    res.json(200, Json{{"success", true}, {"data", Json{{"id", text(campaign, "id")}, {"status", "ARCHIVED"}}}});
}

void adsDayparting(Request& req, Response& res)
{
    if (!adsMayChange(req, res)) return;
    Json body;
    if (!bodyObject(req, res, body)) return;
    const std::string platform = text(body, "platform");
    if (platform == "linkedin")
        return res.json(400, Json{{"success", false},
                                  {"message", "LinkedIn doesn't natively support dayparting: pause and resume the campaign, "
                                              "or set its run dates instead."}});
    Json account, campaign;
    if (!adsCampaignForChange(req, res, platform, text(body, "adAccountId"), account, campaign)) return;
    const Json d = body.value("dayparting", Json());
    if (!d.is_object() || text(d, "timezone") != "USER")
        return res.error(400, "dayparting must be an object with timezone USER", "validation_error");
    const Json windows = d.value("windows", Json());
    if (!windows.is_array() || windows.empty()) return res.error(400, "dayparting.windows must not be empty", "validation_error");
    for (size_t i = 0; i < windows.size(); ++i) {
        const Json& w = windows[i];
        const std::string at = "dayparting.windows[" + std::to_string(i) + "]";
        if (!w.is_object() || !w.value("days", Json()).is_array() || w["days"].empty())
            return res.error(400, at + ".days must list at least one weekday", "validation_error");
        for (const auto& day : w["days"])
            if (!day.is_number_integer() || day.get<int>() < 0 || day.get<int>() > 6)
                return res.error(400, at + ".days must be weekdays 0 to 6", "validation_error");
        const Json s = w.value("startMinute", Json()), e = w.value("endMinute", Json());
        if (!s.is_number_integer() || !e.is_number_integer() || s.get<int>() < 0 || e.get<int>() > 1439 ||
            s.get<int>() >= e.get<int>())
            return res.error(400, at + ": startMinute and endMinute must be 0 to 1439, start before end", "validation_error");
    }
    if (!adsEditable(account, res) || adsScriptedRefusal(res)) return;
    store().patch(kAdCampaigns, callerScope(req), text(campaign, "id"), Json{{"dayparting", d}});
    res.json(200, Json{{"success", true}, {"data", Json{{"id", text(campaign, "id")}}}});
}

// ----- the seed ---------------------------------------------------------------------------------

struct AdsSeedCampaign {
    const char* id;
    const char* account;
    const char* name;
    const char* status;  // nullptr: none sent
    const char* objective;
    long long impressions, clicks;
    double spend;
    int startedDaysAgo, stoppedDaysAgo;
    const char* createdAt;
};

void adsSeedOwner(Store& s, const std::string& brand, const std::string& owner, bool mixedCurrencies)
{
    const Scope scope{brand, owner};
    // Ids are unique across the store: "o-" the Mendara owner's, "s-" its staff's, "qo-"/"qs-" Quorvel's.
    const std::string p = std::string(brand == "quorvel" ? "q" : "") + (mixedCurrencies ? "s" : "o");
    const std::string usd = "USD";
    struct AccountSeed {
        const char* id;
        const char* platform;
        const char* name;
        std::string currency;
        const char* error;
        bool locked;
        bool asText;
    };
    const std::vector<AccountSeed> accounts{
        {"act-meta-main", "meta", "Campaign page", mixedCurrencies ? "EUR" : usd, nullptr, false, false},
        {"act-meta-events", "meta", "Events", mixedCurrencies ? "EUR" : usd, nullptr, false, false},
        {"act-meta-old", "meta", "Old agency account", usd, "Error validating access token: Session has expired", false, false},
        {"act-google-main", "google", "Search", mixedCurrencies ? "INR" : usd, nullptr, false, true},
        {"act-google-held", "google", "Name search (held)", usd, nullptr, true, false},
        {"act-li-main", "linkedin", "Organisation page", mixedCurrencies ? "GBP" : usd, nullptr, false, false},
    };
    for (const auto& a : accounts) {
        Json row{{"id", p + "-" + a.id}, {"platform", a.platform}, {"displayName", a.name}, {"currency", a.currency}};
        if (a.error) row["error"] = a.error;
        if (a.locked) {
            row["locked"] = true;
            if (std::string(a.id) == "act-google-held")
                row["lockReason"] = "Google suspended this account for unpaid billing. Settle it in Google Ads → Billing.";
        }
        if (a.asText) row["numbersAsText"] = true;
        s.insert(kAdAccounts, scope, row);
    }
    // Every status text the platforms send, in mixed letter case; both zero and busy figures.
    const std::vector<AdsSeedCampaign> campaigns{
        {"cmp-spring", "act-meta-main", "Petition drive", "ACTIVE", "OUTCOME_TRAFFIC", 12000, 150, 42.5, 90, 0,
         "2026-09-14T10:00:00Z"},
        {"cmp-retarget", "act-meta-main", "Petition reminders", "active", "OUTCOME_SALES", 4000, 90, 18.0, 60, 0,
         "2026-10-02T08:30:00Z"},
        {"cmp-summer", "act-meta-main", "Summer fete", "Paused", "OUTCOME_SALES", 0, 0, 0, 0, 0, "2026-06-01T09:00:00Z"},
        {"cmp-billing", "act-meta-main", "New Year message", "meta_pending_billing_info", nullptr, 0, 0, 0, 0, 0,
         "2026-11-20T12:00:00Z"},
        {"cmp-parent", "act-meta-main", "Lookalike test", "META_CAMPAIGN_PAUSED", nullptr, 0, 0, 0, 0, 0, "2026-11-01T12:00:00Z"},
        {"cmp-adset", "act-meta-main", "Story placements", "Meta_AdSet_Paused", nullptr, 0, 0, 0, 0, 0, "2026-11-02T12:00:00Z"},
        {"cmp-process", "act-meta-events", "Market day", "META_IN_PROCESS", "OUTCOME_AWARENESS", 0, 0, 0, 0, 0,
         "2026-12-18T15:00:00+05:30"},
        {"cmp-preapproved", "act-meta-events", "Workshop series", "meta_preapproved", nullptr, 0, 0, 0, 0, 0,
         "2026-12-17T09:00:00Z"},
        {"cmp-issues", "act-meta-events", "Giveaway", "META_WITH_ISSUES", nullptr, 0, 0, 0, 0, 0, "2026-12-01T09:00:00Z"},
        {"cmp-events", "act-meta-events", "Doorstep weekend", "ACTIVE", "OUTCOME_ENGAGEMENT", 6000, 45, 30.0, 90, 0,
         "2026-09-20T09:00:00Z"},
        {"cmp-search", "act-google-main", "Search — name terms", "ACTIVE", "SEARCH", 2500, 80, 6.0, 75, 0,
         "2026-09-25T09:00:00Z"},
        {"cmp-shopping", "act-google-main", "Local services listing", "In_Review", "SHOPPING", 0, 0, 0, 0, 0,
         "2026-12-16T09:00:00Z"},
        {"cmp-display", "act-google-main", "Display remarketing", "REJECTED", "DISPLAY", 0, 0, 0, 0, 0, "2026-12-10T09:00:00Z"},
        {"cmp-draft", "act-google-main", "Video pre-roll", "draft", "VIDEO", 0, 0, 0, 0, 0, "2026-12-12T09:00:00Z"},
        {"cmp-new", "act-google-main", "Performance Max", "SOMETHING_NEW", "PERFORMANCE_MAX", 0, 0, 0, 0, 0,
         "2026-12-14T09:00:00Z"},
        {"cmp-held", "act-google-held", "Name defence", "ACTIVE", "SEARCH", 300, 9, 1.2, 30, 0, "2026-08-01T09:00:00Z"},
        {"cmp-li-leads", "act-li-main", "Decision makers", "ACTIVE", "LEAD_GENERATION", 900, 7, 9.0, 45, 0,
         "2026-10-20T09:00:00Z"},
        {"cmp-li-done", "act-li-main", "Autumn webinar", "linkedin_completed", nullptr, 0, 0, 0, 0, 0, "2026-09-01T09:00:00Z"},
        {"cmp-li-cancel", "act-li-main", "Volunteer recruiting", "LinkedIn_Canceled", nullptr, 0, 0, 0, 0, 0,
         "2026-08-15T09:00:00Z"},
        {"cmp-li-pending", "act-li-main", "Old campaign story", "LINKEDIN_PENDING_DELETION", nullptr, 0, 0, 0, 0, 0,
         "2026-07-15T09:00:00Z"},
        {"cmp-li-archived", "act-li-main", "Volunteer fair", "archived", nullptr, 0, 0, 0, 0, 0, "2026-06-15T09:00:00Z"},
        {"cmp-li-deleted", "act-li-main", "Test campaign", "Deleted", nullptr, 0, 0, 0, 0, 0, "2026-05-15T09:00:00Z"},
        {"cmp-li-nostatus", "act-li-main", "", nullptr, nullptr, 0, 0, 0, 0, 0, nullptr},
    };
    for (const auto& c : campaigns) {
        Json row{{"id", p + "-" + c.id}, {"adAccountId", p + "-" + c.account}, {"name", c.name}};
        if (c.status) row["status"] = c.status;
        if (c.objective) row["objective"] = c.objective;
        if (c.createdAt) row["createdAt"] = seedDate(c.createdAt);
        row["rates"] = Json{{"impressions", c.impressions}, {"clicks", c.clicks}, {"spend", c.spend}};
        row["startedDaysAgo"] = c.startedDaysAgo;
        row["stoppedDaysAgo"] = c.stoppedDaysAgo;
        if (std::string(c.id) == "cmp-spring") {
            row["conversionRate"] = 0.08;
            row["reachRate"] = 0.62;
        }
        if (std::string(c.id) == "cmp-issues" || std::string(c.id) == "cmp-display")
            row["rejection"] = Json{{"platformReason", "POLICY_PROHIBITED_CONTENT_2001"},
                                    {"plainEnglish", "The platform thinks the ad promises a prize without the terms."},
                                    {"suggestedAction", "Add the giveaway's terms to the landing page and resubmit."}};
        if (std::string(c.id) == "cmp-li-deleted")
            row["rejection"] = Json{{"platformReason", "LI_AUDIENCE_TOO_SMALL"},
                                    {"plainEnglish", "The audience was too small to serve."}};
        s.insert(kAdCampaigns, scope, row);
    }
    // Ad sets (audiences): both budget kinds, a rejection; ads of each creative kind.
    const std::string acct = p + "-act-meta-main";
    auto adSet = [&](const std::string& id, const std::string& campaign, const std::string& account, const char* name,
                     const char* status, Json budget, const char* goal, double share) {
        Json row{{"id", p + "-" + id}, {"campaignId", p + "-" + campaign}, {"adAccountId", account}, {"name", name},
                 {"status", status},   {"optimizationGoal", goal},         {"share", share},         {"platform", "meta"}};
        for (auto it = budget.begin(); it != budget.end(); ++it) row[it.key()] = it.value();
        s.insert(kAdSets, scope, row);
    };
    adSet("as-spring-young", "cmp-spring", acct, "First-time voters 18–24", "ACTIVE", Json{{"dailyBudget", 25}}, "LINK_CLICKS",
          0.6);
    adSet("as-spring-parents", "cmp-spring", acct, "Parents nearby", "ACTIVE",
          Json{{"dailyBudget", "0"}, {"lifetimeBudget", "500"}}, "LANDING_PAGE_VIEWS", 0.4);
    adSet("as-retarget", "cmp-retarget", acct, "Opened the petition, did not sign", "Paused", Json::object(),
          "OFFSITE_CONVERSIONS", 1.0);
    s.insert(kAdSets, scope,
             Json{{"id", p + "-as-events"},
                  {"campaignId", p + "-cmp-events"},
                  {"adAccountId", p + "-act-meta-events"},
                  {"name", "Within 10 km"},
                  {"status", "META_WITH_ISSUES"},
                  {"lifetimeBudget", 300},
                  {"share", 1.0},
                  {"rejection", Json{{"platformReason", "AD_SET_TARGETING_2446"},
                                     {"plainEnglish", "The location radius is smaller than the platform allows."}}}});
    s.insert(kAdSets, scope,
             Json{{"id", p + "-as-search"},
                  {"campaignId", p + "-cmp-search"},
                  {"adAccountId", p + "-act-google-main"},
                  {"name", "Brand keywords"},
                  {"status", "ACTIVE"},
                  {"dailyBudget", 10},
                  {"share", 1.0}});
    const std::string media = "http://127.0.0.1:9999/demo-media/";
    auto ad = [&](const std::string& id, const std::string& adSetId, const std::string& campaign, const std::string& account,
                  const char* name, const char* status, const char* kind, Json extra, double share) {
        Json row{{"id", p + "-" + id},
                 {"audienceId", p + "-" + adSetId},
                 {"adSetId", p + "-" + adSetId},
                 {"campaignId", p + "-" + campaign},
                 {"adAccountId", account},
                 {"name", name},
                 {"status", status},
                 {"creativeType", kind},
                 {"share", share}};
        for (auto it = extra.begin(); it != extra.end(); ++it) row[it.key()] = it.value();
        s.insert(kAdCreatives, scope, row);
    };
    ad("ad-young-image", "as-spring-young", "cmp-spring", acct, "Sign by Friday — single image", "ACTIVE", "IMAGE",
       Json{{"assets", Json::array({Json{{"type", "image"}, {"url", media + "post-1.jpg"}, {"aspectRatio", 1.0}}})},
            {"destinationUrl", "https://petition.example/sign"}},
       0.35);
    ad("ad-young-carousel", "as-spring-young", "cmp-spring", acct, "Petition carousel", "ACTIVE", "CAROUSEL",
       Json{{"assets", Json::array({Json{{"type", "image"}, {"url", media + "post-2.jpg"}},
                                    Json{{"type", "image"}, {"url", media + "post-3.jpg"}},
                                    Json{{"type", "image"}, {"url", media + "post-4.jpg"}}})}},
       0.15);
    ad("ad-young-video", "as-spring-young", "cmp-spring", acct, "15-second reel", "IN_REVIEW", "VIDEO",
       Json{{"assets",
             Json::array({Json{{"type", "video"}, {"url", media + "clip.mp4"}, {"thumbnailUrl", media + "post-5.jpg"}}})}},
       0.1);
    ad("ad-parents-preview", "as-spring-parents", "cmp-spring", acct, "Safe walk to school", "ACTIVE", "IMAGE",
       Json{{"creativePreviewUrl", media + "post-6.jpg"}}, 0.4);
    ad("ad-retarget-text", "as-retarget", "cmp-retarget", acct, "Still thinking about signing?", "Paused", "TEXT", Json::object(),
       0.0);
}

// A scripted fault or delay for one platform or read; 0 takes it away.
void adsScript(std::map<std::string, int>& scripts, const std::string& key, int value)
{
    if (value == 0)
        scripts.erase(key);
    else
        scripts[key] = value;
}

// The scripted faults and delays end with every reseed.
void resetAdsScripts()
{
    g_adsFailStats.clear();
    g_adsDelays.clear();
    g_adsNextMutation.reset();
}
const ResetRegistrar g_resetAds(&resetAdsScripts);

void seedAds(Store& s)
{
    s.indexField(kAdCampaigns, "adAccountId");
    s.indexField(kAdSets, "campaignId");
    s.indexField(kAdCreatives, "adSetId");
    for (const char* brand : {"mendara", "quorvel"}) {
        adsSeedOwner(s, brand, std::string("usr-") + brand + "-owner", false);
        // The staff account spends in three currencies.
        adsSeedOwner(s, brand, std::string("usr-") + brand + "-staff", true);
    }
}
const SeedRegistrar g_seedAds(&seedAds);

}  // namespace

LS_ROUTES(ads)
{
    routes.add(Role::api, "POST", "/ads-analytics/stats", adsStats).auth();
    routes.add(Role::api, "POST", "/ads-analytics/daily", adsDaily).auth();
    routes.add(Role::api, "GET", "/ads-management/adsets", [](Request& req, Response& res) { adsList(req, res, true); }).auth();
    routes.add(Role::api, "GET", "/ads-management/ads", [](Request& req, Response& res) { adsList(req, res, false); }).auth();
    routes.add(Role::api, "PUT", "/ads-management/campaigns/:id", adsChangeCampaign).auth();
    routes.add(Role::api, "DELETE", "/ads-management/campaigns/:id", adsDeleteCampaign).auth();
    routes.add(Role::api, "PUT", "/ads-management/audiences/:id/dayparting", adsDayparting).auth();

    routes
        .add(Role::any, "POST", "/__test/ads/fail-stats",
             [](Request& req, Response& res) {
                 const std::string platform = req.hasJson ? text(req.json, "platform") : std::string();
                 const int status = req.hasJson ? req.json.value("status", 500) : 500;
                 adsScript(g_adsFailStats, platform, status);
                 res.success(Json{{"platform", platform}, {"status", status}});
             })
        .testOnly();
    routes
        .add(Role::any, "POST", "/__test/ads/delay",
             [](Request& req, Response& res) {
                 const std::string what = req.hasJson ? text(req.json, "what") : std::string();
                 const int ms = req.hasJson ? std::clamp(req.json.value("ms", 0), 0, 60000) : 0;
                 adsScript(g_adsDelays, what, ms);
                 res.success(Json{{"what", what}, {"ms", ms}});
             })
        .testOnly();
    routes
        .add(Role::any, "POST", "/__test/ads/bulk",
             [](Request& req, Response& res) {
                 g_adsBulk = req.hasJson ? std::clamp(req.json.value("count", 0), 0, 20000) : 0;
                 res.success(Json{{"count", g_adsBulk}});
             })
        .testOnly();
    routes
        .add(Role::any, "POST", "/__test/ads/fail-next-mutation",
             [](Request& req, Response& res) {
                 AdsScriptedFailure f;
                 f.status = req.hasJson ? std::clamp(req.json.value("status", 400), 400, 599) : 400;
                 f.message = req.hasJson ? text(req.json, "message") : std::string();
                 g_adsNextMutation = f;
                 res.success(Json{{"status", f.status}});
             })
        .testOnly();
}
