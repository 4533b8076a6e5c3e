// An account's notification preferences with the brand's category catalogue, and the plans a
// brand offers. The preferences are one record per account; a PUT carries only the top-level
// sections that changed and is merged into what is stored ("categories" per category, the other
// sections whole), after the checks a real backend makes on each value's type and range.
#include "service.h"

#include <algorithm>

using namespace ls;

namespace {
const char* const kPrefsCollection = "notification_preferences";

// Both times are minutes of the day: 1380 is 23:00 (23 * 60) and 420 is 07:00, so the default
// window starts late in the evening and ends the next morning, with the end the smaller number.
Json defaultNotificationPrefs()
{
    return Json{
        {"version", 1},
        {"categories", Json::object()},
        {"quietHours", {{"enabled", false}, {"startMinutes", 1380}, {"endMinutes", 420}, {"suppressedChannels", {"push"}}}},
        {"digest", {{"emailEnabled", true}, {"morningHour", 8}, {"middayHour", 13}, {"eveningHour", 19}}}};
}

// The records of a brand-wide collection in their "order".
std::vector<Json> orderedForBrand(const char* collection, const std::string& brand)
{
    std::vector<Json> rows = store().all(collection, Scope{brand, {}});
    // A row without "order" counts as 0 and sorts ahead of the positive ones. Rows with equal
    // values keep the sequence the store gave them, because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json& a, const Json& b) { return a.value("order", 0) < b.value("order", 0); });
    // This has to follow the sort, which reads "order". The rows are this function's own copies,
    // so the stored records keep these fields.
    for (Json& row : rows)
        for (const char* internal : {"order", "id", "createdAt", "updatedAt"}) row.erase(internal);
    return rows;
}

// Goes by userId, not scopeUserId(): a member acting for a leader reads and changes their own
// preferences, not the leader's.
Scope ownPrefsScope(const Request& req) { return Scope{req.principal->brand, req.principal->userId}; }

Json storedPrefs(const Request& req)
{
    // Stored sections are laid over the defaults one top-level key at a time. A record holding
    // only "digest" still answers the default quiet hours, but a stored section replaces its
    // default whole, with no filling in of single fields. Nothing is written here, so reading
    // creates no record.
    Json prefs = defaultNotificationPrefs();
    if (auto record = store().findOne(kPrefsCollection, ownPrefsScope(req), "userId", req.principal->userId))
        if (record->contains("prefs") && (*record)["prefs"].is_object())
            for (const auto& [key, value] : (*record)["prefs"].items()) prefs[key] = value;
    return prefs;
}

// Goes by the JSON number's type, not its value: 8 passes, while 8.0 is a floating-point number
// and is refused.
bool isWhole(const Json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// Why a value of the patch is refused, or "" when it is acceptable.
std::string categoryProblem(const std::string& key, const Json& value, const std::vector<Json>& catalog)
{
    const auto entry = std::find_if(catalog.begin(), catalog.end(), [&](const Json& c) { return c.value("key", "") == key; });
    if (entry == catalog.end()) return "Unknown notification category \"" + key + "\"";
    // A catalogue entry that doesn't say whether it is configurable counts as changeable.
    if (!entry->value("userConfigurable", true)) return "The category \"" + key + "\" cannot be changed";
    if (!value.is_object()) return "\"categories." + key + "\" must be an object";
    // All three channels are required because the entry later replaces the stored one whole; a
    // channel left out would otherwise be lost.
    for (const char* channel : {"push", "email", "inApp"})
        if (!value.contains(channel) || !value[channel].is_boolean())
            return "\"categories." + key + "." + channel + "\" must be true or false";
    if (value.contains("minRelevanceScore") && !value["minRelevanceScore"].is_null()) {
        const Json& score = value["minRelevanceScore"];
        // isWhole must come first, since get<long long>() throws on a string or an object. 0 and
        // 10 pass, 11 and 7.5 are refused. An absent or null score skips this check.
        if (!isWhole(score) || score.get<long long>() < 0 || score.get<long long>() > 10)
            return "\"categories." + key + ".minRelevanceScore\" must be a whole number from 0 to 10";
    }
    return {};
}

// Every field is required, since the section is stored whole. Start and end are not compared, so a
// window across midnight such as 1380 to 420 passes.
std::string quietHoursProblem(const Json& v)
{
    if (!v.is_object()) return "\"quietHours\" must be an object";
    if (!v.contains("enabled") || !v["enabled"].is_boolean()) return "\"quietHours.enabled\" must be true or false";
    // Older clients wrote times past midnight as minutes of the next day (up to 2879): kept as sent.
    for (const char* field : {"startMinutes", "endMinutes"})
        if (!v.contains(field) || !isWhole(v[field]) || v[field].get<long long>() < 0 || v[field].get<long long>() >= 2880)
            return std::string("\"quietHours.") + field + "\" must be a whole number of minutes from 0 to 2879";
    if (!v.contains("suppressedChannels") || !v["suppressedChannels"].is_array())
        return "\"quietHours.suppressedChannels\" must be a list";
    // An empty list passes and suppresses no channel. "inApp" is refused here although it is a
    // valid channel of a category.
    for (const Json& channel : v["suppressedChannels"])
        if (!channel.is_string() || (channel != "push" && channel != "email"))
            return "\"quietHours.suppressedChannels\" may hold only \"push\" and \"email\"";
    return {};
}

std::string digestProblem(const Json& v)
{
    if (!v.is_object()) return "\"digest\" must be an object";
    if (!v.contains("emailEnabled") || !v["emailEnabled"].is_boolean()) return "\"digest.emailEnabled\" must be true or false";
    // Each hour is checked by itself; no order between morning, midday and evening is demanded.
    for (const char* field : {"morningHour", "middayHour", "eveningHour"})
        if (!v.contains(field) || !isWhole(v[field]) || v[field].get<long long>() < 0 || v[field].get<long long>() > 23)
            return std::string("\"digest.") + field + "\" must be an hour from 0 to 23";
    return {};
}
}  // namespace

LS_ROUTES(notification_preferences)
{
    // The preferences record is both looked up and removed by this field.
    store().indexField(kPrefsCollection, "userId");

    routes
        .add(Role::api, "GET", "/user/notification-preferences",
             [](Request& req, Response& res) {
                 Json catalog = Json::array();
                 for (Json& entry : orderedForBrand("notification_catalog", req.principal->brand))
                     catalog.push_back(std::move(entry));
                 res.success(Json{{"prefs", storedPrefs(req)}, {"catalog", catalog}});
             })
        .auth();

    routes
        .add(Role::api, "PUT", "/user/notification-preferences",
             [](Request& req, Response& res) {
                 Json patch;
                 if (!bodyObject(req, res, patch)) return;
                 if (patch.empty()) return res.error(400, "Nothing to change");
                 const std::vector<Json> catalog = orderedForBrand("notification_catalog", req.principal->brand);
                 // The whole patch is checked before anything is stored, so one bad section
                 // refuses the request and leaves the record as it was.
                 for (const auto& [key, value] : patch.items()) {
                     std::string problem;
                     if (key == "categories") {
                         if (!value.is_object())
                             problem = "\"categories\" must be an object";
                         else
                             for (const auto& [category, prefs] : value.items())
                                 if (problem.empty()) problem = categoryProblem(category, prefs, catalog);
                     } else if (key == "quietHours") {
                         problem = quietHoursProblem(value);
                     } else if (key == "digest") {
                         problem = digestProblem(value);
                     } else {
                         // This also refuses "version", which the answer carries: a client can't
                         // send back the whole "prefs" object it received.
                         problem = "\"" + key + "\" cannot be changed";
                     }
                     if (!problem.empty()) return res.error(400, problem);
                 }
                 // The merge starts from the defaults overlaid with the stored record, so a first
                 // PUT stores the default sections too. Later changes to the defaults don't reach
                 // those saved sections.
                 Json prefs = storedPrefs(req);
                 for (const auto& [key, value] : patch.items()) {
                     if (key == "categories") {
                         // A stored "categories" of another type would make the keyed assignment
                         // below throw.
                         if (!prefs["categories"].is_object()) prefs["categories"] = Json::object();
                         // Only the categories named in the patch are replaced; the others stay as
                         // stored.
                         for (const auto& [category, entry] : value.items()) prefs["categories"][category] = entry;
                     } else {
                         prefs[key] = value;
                     }
                 }
                 const Scope scope = ownPrefsScope(req);
                 // Stored whole: a merge patch of the record would keep a score the new category left out.
                 store().removeWhere(kPrefsCollection, scope, "userId", req.principal->userId);
                 // Must follow the removal, which matches on userId and would delete the new
                 // record as well.
                 store().insert(kPrefsCollection, scope, Json{{"userId", req.principal->userId}, {"prefs", prefs}});
                 res.success(Json{{"prefs", prefs}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/subscription/plans",
             [](Request& req, Response& res) {
                 // Starting from an array makes a brand without plans answer [] rather than null.
                 Json plans = Json::array();
                 for (Json& plan : orderedForBrand("subscription_plans", req.principal->brand)) plans.push_back(std::move(plan));
                 res.success(plans);
             })
        .auth();
}
