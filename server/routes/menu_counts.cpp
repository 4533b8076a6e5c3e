// The menus' badge counts, counted from the caller's own records (or the leader's while acting
// for one). Answers with the "ok" envelope this endpoint has always used. A member acting for a
// leader is counted only what the area's own list would show it: a badge never numbers records
// its page keeps from that member (nor brings up a menu entry whose page is empty to it).
#include "internal.h"
#include "notification_inbox.h"
#include "service.h"

#include <algorithm>
#include <cctype>

using namespace ls;

namespace {
int count(const char* collection, const Scope& scope) { return int(store().all(collection, scope).size()); }

// The records of `collection` the caller reads on the area's list `route`: none without its right.
int countReadable(const Request& req, const char* route, const char* collection, const Scope& scope)
{
    return mayRead(req, route) ? count(collection, scope) : 0;
}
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
                 // As the tasks page shows them: the top-level tasks still to be done. A step is
                 // counted with its task, not beside it; a finished or cancelled task in any letter
                 // case is done with.
                 int openTasks = 0;
                 if (mayRead(req, "/tasks"))
                     for (const auto& t : store().all("tasks", scope)) {
                         if (!text(t, "parentTaskId").empty()) continue;
                         const std::string status = taskStatusKey(text(t, "status"));
                         if (status != "DONE" && status != "COMPLETED" && status != "CANCELLED") ++openTasks;
                     }
                 const int pendingBroadcasts = mayRead(req, "/broadcast/pending-actions") ? pendingBroadcastRequests(scope) : 0;
                 Json providers = Json::object();
                 // Each provider's entry opens the streams page on that provider, which lists the
                 // running and paused streams: a stopped one (or a failing one, which the list leaves
                 // out) counted here would lead to a page that shows nothing.
                 if (mayRead(req, "/bios/input-streams"))
                     for (const auto& s : store().all("input_streams", scope)) {
                         const std::string provider = s.value("provider", "");
                         const std::string status = s.value("status", "ACTIVE");
                         if (provider.empty() || (status != "ACTIVE" && status != "PAUSED")) continue;
                         providers[provider] = providers.value(provider, 0) + 1;
                     }
                 // An archived plan nudges nobody: the badge counts the plans still at work.
                 int livePlans = 0;
                 if (mayRead(req, "/sequences"))
                     for (const auto& s : store().all("sequences", scope))
                         if (s.value("status", "") != "ARCHIVED") ++livePlans;
                 int team = 0, leaders = 0;
                 const bool seesTeam = mayRead(req, "/teams/members");
                 for (const auto& m : store().all("team_memberships", Scope{p.brand, {}})) {
                     if (m.value("status", "ACTIVE") == "REMOVED") continue;
                     if (seesTeam && m.value("leaderId", "") == p.scopeUserId()) ++team;
                 }
                 // The leaders the caller backs, as "/supporters/my-leaders" lists them: relations
                 // not ended (a team the caller works in is no leader it supports).
                 for (const auto& r : store().allWhere("supporters", Scope{p.brand, {}}, "supporterUserId", p.scopeUserId()))
                     if (!supportRelationEnded(r)) ++leaders;
                 const Json data{
                     {"playbooks", countReadable(req, "/notes", "playbooks", scope)},
                     {"operatesSubjects", countReadable(req, "/user/operates-subjects", "operated_subjects", scope)},
                     {"inputStreamsByProvider", providers},
                     {"goals", countReadable(req, "/goals", "goals", scope)},
                     {"decisions", countReadable(req, "/decisions", "decisions", scope)},
                     {"competitors", countReadable(req, "/competitors", "competitors", scope)},
                     {"routines", countReadable(req, "/routines", "routines", scope)},
                     {"sequences", livePlans},
                     {"projects", countReadable(req, "/projects", "projects", scope)},
                     {"notificationsUnread", unread},
                     {"broadcastsPending", pendingBroadcasts},
                     {"tasks", openTasks},
                     // The notes page lists every note only to a member who may manage them.
                     {"notes", countReadable(req, "/notes/:id", "notes", scope)},
                     {"documents", countReadable(req, "/documents", "documents", scope)},
                     {"team", team},
                     // As the contacts list shows them: the brand's public contacts too.
                     {"contacts", mayRead(req, "/contacts") ? contactsShownTo(req) : 0},
                     {"supporters", countReadable(req, "/supporters", "supporters", scope)},
                     {"leaders", leaders},
                 };
                 res.json(200, Json{{"status", "ok"}, {"data", data}});
             })
        .auth();
}
