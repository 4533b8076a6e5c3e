// Strategies of the account: born out of strategy setup conversations (the commit of a setup
// session, auth.cpp), listed by status or goal, read with their goals, subjects and playbooks
// expanded, moved through their lifecycle and deleted. A member acting for a leader reads with
// "strategies_view" or "goals_view" (the strategies page opens under the goals' guard, as the
// access table says) and acts with "strategies_management".
#include "internal.h"

#include <algorithm>
#include <map>

using namespace ls;

namespace {
// A member reads the strategies with either right their row in the access table names.
bool mayReadStrategies(const Request& req, Response& res)
{
    const Principal& p = *req.principal;
    if (!p.actingFor.empty() && memberHoldsFlag(p.brand, p.actingFor, p.userId, "goals_view")) return true;
    return holdsFlag(req, res, "strategies_view");
}

const char* const kCollection = "strategies";

std::string upper(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool servesGoal(const Json& strategy, const std::string& goalId)
{
    auto it = strategy.find("goalIds");
    if (it == strategy.end() || !it->is_array()) return false;
    return std::any_of(it->begin(), it->end(), [&](const Json& g) { return g.is_string() && g.get<std::string>() == goalId; });
}

// {"id", "name"} of each id, named from its own collection (a missing record keeps an empty name,
// and so does every record of a collection the caller may not read: `collection` null).
Json referencesOf(const Scope& scope, const Json& strategy, const char* idsKey, const char* collection, const char* nameKey)
{
    Json out = Json::array();
    auto it = strategy.find(idsKey);
    if (it == strategy.end() || !it->is_array()) return out;
    for (const auto& id : *it) {
        if (!id.is_string()) continue;
        const auto record = collection ? store().get(collection, scope, id.get<std::string>()) : std::nullopt;
        std::string name = record ? text(*record, nameKey) : std::string();
        if (record && name.empty()) name = text(*record, "name");
        out.push_back(Json{{"id", id}, {"name", name}});
    }
    return out;
}

// Which status each transition starts from, and where it leads.
struct Transition {
    std::vector<std::string> from;
    std::string to;
    const char* stamp;
};
const std::map<std::string, Transition>& transitions()
{
    static const std::map<std::string, Transition> table = {
        {"activate", {{"PENDING"}, "ACTIVE", "activatedAt"}},
        {"pause", {{"ACTIVE"}, "PAUSED", "pausedAt"}},
        {"resume", {{"PAUSED"}, "ACTIVE", nullptr}},
        {"abandon", {{"ACTIVE", "PAUSED"}, "ABANDONED", "abandonedAt"}},
        {"mark-achieved", {{"ACTIVE", "PAUSED"}, "ACHIEVED", "completedAt"}},
    };
    return table;
}
}  // namespace

LS_ROUTES(strategies)
{
    routes
        .add(Role::api, "GET", "/strategies",
             [](Request& req, Response& res) {
                 if (!mayReadStrategies(req, res)) return;
                 const std::string status = upper(req.queryValue("status"));
                 const std::string goalId = req.queryValue("goalId");
                 std::vector<Json> items;
                 for (auto& s : store().all(kCollection, callerScope(req))) {
                     if (!status.empty() && upper(text(s, "status")) != status) continue;
                     if (!goalId.empty() && !servesGoal(s, goalId)) continue;
                     Json shown = publicRecord(s);
                     shown.erase("hydrated");
                     items.push_back(std::move(shown));
                 }
                 newestFirst(items);
                 const int page = engine::intQuery(req, "page", 1, 1, 100000);
                 const int limit = engine::intQuery(req, "limit", 20, 1, 500);
                 res.success(Page::slice(std::move(items), page, limit).toJson());
             })
        .auth();

    routes
        .add(Role::api, "GET", "/strategies/:id",
             [](Request& req, Response& res) {
                 if (!mayReadStrategies(req, res)) return;
                 const Scope scope = callerScope(req);
                 auto record = store().get(kCollection, scope, req.param("id"));
                 if (!record) return res.error(404, "Strategy not found", "not_found");
                 Json shown = publicRecord(*record);
                 const std::string expand = req.queryValue("expand");
                 if (!expand.empty()) {
                     Json hydrated = Json::object();
                     auto wants = [&](const std::string& word) {
                         return ("," + expand + ",").find("," + word + ",") != std::string::npos;
                     };
                     // A member acting for the leader sees the names of what it may read there.
                     auto from = [&](const char* collection, const char* route) {
                         return mayRead(req, route) ? collection : nullptr;
                     };
                     if (wants("goals"))
                         hydrated["goals"] = referencesOf(scope, shown, "goalIds", from("goals", "/goals/:id"), "name");
                     if (wants("subjects"))
                         hydrated["subjects"] = referencesOf(scope, shown, "subjectIds",
                                                             from("operated_subjects", "/user/operates-subjects"), "name");
                     if (wants("playbooks"))
                         hydrated["playbooks"] = referencesOf(scope, shown, "playbookIds", from("notes", "/notes/:id"), "title");
                     shown["hydrated"] = hydrated;
                 }
                 res.success(shown);
             })
        .auth();

    routes
        .add(Role::api, "POST", "/strategies/:id/:action",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "strategies_management")) return;
                 const auto it = transitions().find(req.param("action"));
                 if (it == transitions().end()) return res.error(404, "Unknown strategy action", "not_found");
                 const Scope scope = callerScope(req);
                 auto record = store().get(kCollection, scope, req.param("id"));
                 if (!record) return res.error(404, "Strategy not found", "not_found");
                 const std::string status = upper(text(*record, "status"));
                 const auto& t = it->second;
                 if (std::find(t.from.begin(), t.from.end(), status) == t.from.end())
                     return res.error(409, "A " + lower(status) + " strategy cannot " + it->first, "invalid_transition");
                 Json changes{{"status", t.to}};
                 if (t.stamp) changes[t.stamp] = nowIso();
                 if (it->first == "resume") changes["pausedAt"] = nullptr;
                 const auto updated = store().patch(kCollection, scope, req.param("id"), changes);
                 if (!updated) return res.error(404, "Strategy not found", "not_found");
                 res.success(publicRecord(*updated));
             })
        .auth();

    routes
        .add(Role::api, "DELETE", "/strategies/:id",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "strategies_management")) return;
                 if (!store().remove(kCollection, callerScope(req), req.param("id")))
                     return res.error(404, "Strategy not found", "not_found");
                 res.success(Json{{"deleted", true}});
             })
        .auth();
}
