// Account analytics: one ACCOUNT snapshot per social account and day, over the dates asked. The
// seed says where each account starts 400 days back and how it moves per day (analytics_accounts);
// the snapshots are made from that when asked, so the last 400 days are always there without
// thousands of stored records. Delegated callers need "analytics_access" (the delegation check).
#include "service.h"

#include <cmath>
#include <cstdio>

using namespace ls;

namespace {

constexpr int kKeptDays = 400;

std::string keyOr(const Json& account, const char* key, const char* fallback)
{
    const std::string k = text(account, key);
    return k.empty() ? fallback : k;
}

// The snapshot of `account` on the day `back` days before today (0 = today).
Json snapshotOf(const Json& account, const std::string& userId, const std::string& day, int back)
{
    const int age = kKeptDays - 1 - back;  // days since the first kept day
    const long long followers = account.value("followers", 0LL) + account.value("growth", 0LL) * age + (age % 7 == 3 ? -2 : 0);
    const long long posts = account.value("posts", 0LL) + account.value("postsPerDay", 0LL) * age + age / 9;
    const long long impressions = account.value("impressions", 0LL) + (age % 11) * 37;
    const double base = account.value("rate", 0.0);
    const double rate = base > 0 ? std::round((base + ((age % 5) - 2) * 0.1) * 100.0) / 100.0 : 0.0;

    Json metrics = Json::object();
    metrics[keyOr(account, "followersKey", "followers")] = followers;
    metrics[keyOr(account, "postsKey", "posts_count")] = posts;
    metrics[keyOr(account, "impressionsKey", "impressions")] = impressions;
    if (account.value("rateAsText", false)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", rate);
        metrics["engagementRate"] = buf;
    } else {
        metrics["engagementRate"] = rate;
    }
    if (!text(account, "url").empty()) metrics["url"] = text(account, "url");

    const std::string capturedAt = day + "T12:00:00.000Z";
    return Json{{"id", text(account, "id") + "-" + day},
                {"userId", userId},
                {"analyticsType", "ACCOUNT"},
                {"status", "ACTIVE"},
                {"platform", text(account, "platform")},
                {"accountId", text(account, "accountId")},
                {"capturedAt", capturedAt},
                {"createdAt", capturedAt},
                {"metrics", metrics}};
}

void accountAnalytics(Request& req, Response& res)
{
    const std::string type = req.queryValue("analyticsType");
    if (type != "ACCOUNT") return res.error(400, "analyticsType must be ACCOUNT", "validation_error");
    const std::string start = req.queryValue("startDate");
    const std::string end = req.queryValue("endDate");
    if (start.empty() || end.empty()) return res.error(400, "Missing required fields: startDate, endDate", "validation_error");
    if (!isCalendarDay(start) || !isCalendarDay(end))
        return res.error(400, "startDate and endDate must be dates as yyyy-MM-dd", "validation_error");
    if (start > end) return res.error(400, "startDate must not be after endDate", "validation_error");

    const Scope scope = callerScope(req);
    const auto accounts = store().all("analytics_accounts", scope);
    Json out = Json::array();
    // Oldest first, account by account within a day, as the collector stores them.
    for (int back = kKeptDays - 1; back >= 0; --back) {
        const std::string day = localDayFromToday(-back);
        if (day < start || day > end) continue;
        for (const auto& account : accounts) out.push_back(snapshotOf(account, scope.owner, day, back));
    }
    res.success(out);
}

}  // namespace

LS_ROUTES(analytics) { routes.add(Role::api, "GET", "/analytics", accountAnalytics).auth(); }
