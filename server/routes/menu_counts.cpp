// The menus' badge counts, counted from the caller's own records (or the leader's while acting
// for one). Answers with the "ok" envelope this endpoint has always used.
#include "internal.h"
#include "notification_inbox.h"
#include "service.h"

using namespace ls;

namespace {
int count(const char* collection, const Scope& scope) { return int(store().all(collection, scope).size()); }
}  // namespace

LS_ROUTES(menu_counts)
{
    routes
        .add(Role::api, "GET", "/dashboard/menu-counts",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 const Scope scope = callerScope(req);
                 // Counted as the inbox shows its rows: the account's own inbox, by the inbox's read rule.
                 const int unread = inbox::unreadCount(inbox::ownInbox(req));
                 int openTasks = 0;
                 for (const auto& t : store().all("tasks", scope))
                     if (t.value("status", "") != "DONE" && t.value("status", "") != "COMPLETED") ++openTasks;
                 const int pendingBroadcasts = pendingBroadcastRequests(scope);
                 Json providers = Json::object();
                 for (const auto& s : store().all("input_streams", scope)) {
                     const std::string provider = s.value("provider", "");
                     if (provider.empty()) continue;
                     providers[provider] = providers.value(provider, 0) + 1;
                 }
                 // An archived plan nudges nobody: the badge counts the plans still at work.
                 int livePlans = 0;
                 for (const auto& s : store().all("sequences", scope))
                     if (s.value("status", "") != "ARCHIVED") ++livePlans;
                 int team = 0, leaders = 0;
                 for (const auto& m : store().all("team_memberships", Scope{p.brand, {}})) {
                     if (m.value("status", "ACTIVE") == "REMOVED") continue;
                     if (m.value("leaderId", "") == p.scopeUserId()) ++team;
                     if (m.value("memberUserId", "") == p.userId) ++leaders;
                 }
                 const Json data{
                     {"playbooks", count("playbooks", scope)},
                     {"operatesSubjects", count("operated_subjects", scope)},
                     {"inputStreamsByProvider", providers},
                     {"goals", count("goals", scope)},
                     {"decisions", count("decisions", scope)},
                     {"competitors", count("competitors", scope)},
                     {"routines", count("routines", scope)},
                     {"sequences", livePlans},
                     {"projects", count("projects", scope)},
                     {"notificationsUnread", unread},
                     {"broadcastsPending", pendingBroadcasts},
                     {"tasks", openTasks},
                     {"notes", count("notes", scope)},
                     {"documents", count("documents", scope)},
                     {"team", team},
                     {"contacts", count("contacts", scope)},
                     {"supporters", count("supporters", scope)},
                     {"leaders", leaders},
                 };
                 res.json(200, Json{{"status", "ok"}, {"data", data}});
             })
        .auth();
}
