// Who may call each route: one table, read once at start-up against every registered route. A
// route the table does not name stops the service there, so a new handler is never served to any
// member of a team by default.
#include "internal.h"

#include <algorithm>

namespace ls {
namespace {

struct AccessRow {
    const char* method;  // nullptr: every method
    const char* prefix;  // a route pattern or the start of one, segment by segment
    Access kind;
    const char* read = "";   // the right a delegated GET needs ("a|b": either)
    const char* write = "";  // the right any other delegated method needs
    const char* raisingField = "";
    const char* raisingRight = "";
};

constexpr Access kOpen = Access::open;
constexpr Access kOwn = Access::own;
constexpr Access kMember = Access::member;
constexpr Access kRight = Access::right;

// Deciding a pending action: the kind of action says which of these the handler asks.
constexpr const char* kDecide =
    "content_approval|reviews_manage|ads_management|engagement_management|calendar_management|messaging_management|"
    "memory_management";

// Longest prefix wins; a row naming the method wins over one that does not at the same length.
const AccessRow kRows[] = {
    // ----- no sign-in: sign-in itself, signed links, public pages and files -------------------
    {nullptr, "/__test", kOpen},
    {"POST", "/auth/login", kOpen},
    {"POST", "/auth/refresh", kOpen},
    {"POST", "/auth/reset-password/request", kOpen},
    {"POST", "/auth/reset-password/verify", kOpen},
    {"POST", "/auth/logout", kOpen},
    {"POST", "/oauth/verify-email", kOpen},
    {"POST", "/oauth/verify-otp", kOpen},
    {nullptr, "/oauth/connect/consent", kOpen},
    // The voice sockets read their token from the upgrade's query themselves.
    {"GET", "/quorvel/ws", kOpen},
    {nullptr, "/oauth/:provider", kOpen},
    {nullptr, "/storage", kOpen},
    {"GET", "/demo-media", kOpen},
    {"GET", "/demo-files", kOpen},
    {"GET", "/downloads", kOpen},
    {"GET", "/mendara/latest.json", kOpen},
    {"GET", "/quorvel/latest.json", kOpen},
    {"POST", "/lead/submit", kOpen},
    {"GET", "/media/digest", kOpen},
    {"GET", "/task-files", kOpen},

    // ----- the signed-in account's own: the member's session, profile of its own, devices ------
    {nullptr, "/auth", kOwn},
    {nullptr, "/oauth/apple/revoke", kOwn},
    {nullptr, "/user/notification-preferences", kOwn},
    {nullptr, "/push-notification", kOwn},
    {nullptr, "/upload/system-logs", kOwn},
    {nullptr, "/subscription", kOwn},
    {nullptr, "/catalog", kOwn},
    {nullptr, "/supporters/my-leaders", kOwn},
    {nullptr, "/supporters/:leaderId/relationship", kOwn},
    {nullptr, "/supporters/confirm", kOwn},
    {nullptr, "/supporters/by-slug", kOwn},
    {nullptr, "/supporters/card/:cardId", kOwn},
    {nullptr, "/__test/collections", kOwn},

    // ----- any member of the team: the workspace's home, which shows each area by its right ----
    {nullptr, "/dashboard", kMember},
    {nullptr, "/dashboard/menu-counts", kMember},
    {nullptr, "/upload", kMember},

    // ----- a member acting for the account needs the area's right -----------------------------
    {nullptr, "/tasks", kRight, "task_view", "task_view", "assignedTo", "task_management"},
    // Deleting the account's task (with its steps), a link between its tasks or a file of one is
    // managing them: viewing the tasks is not enough.
    {"DELETE", "/tasks/:id", kRight, "task_view", "task_management"},
    {nullptr, "/projects", kRight, "task_view", "task_management"},
    {nullptr, "/teams", kRight, "team_view", "team_management"},
    // Inviting takes the team's right; the handler asks the onboarding's too (the invites answer a
    // step of the walk).
    {nullptr, "/onboarding/team-invites", kRight, "team_management", "team_management"},
    {nullptr, "/calendar", kRight, "calendar_view", "calendar_management"},
    {nullptr, "/events", kRight, "calendar_view", "calendar_management"},
    {nullptr, "/notes", kRight, "notes_management", "notes_management"},
    // The playbooks page lists the rules among the notes: a member who may view playbooks reads
    // the list, which then holds only the notes tagged as rules (the handler filters it).
    {"GET", "/notes", kRight, "notes_management|playbook_view", "notes_management"},
    {"GET", "/notes/:id", kRight, "notes_management", "notes_management"},
    // The memory page is shown by its own right; it reads notes.
    {"GET", "/notes/memory", kRight, "memory_view|notes_management", "notes_management"},
    {nullptr, "/contacts", kRight, "contacts_view", "contacts_management"},
    {nullptr, "/contact-lists", kRight, "contact_lists_view", "contact_lists_management"},
    {nullptr, "/goals", kRight, "goals_view", "goals_management"},
    // The strategies page opens under the goals' guard (and its menu entry asks the same), so a
    // member who may view goals reads the strategies too.
    {nullptr, "/strategies", kRight, "strategies_view|goals_view", "strategies_management"},
    {nullptr, "/decisions", kRight, "mandates_view", "mandates_management"},
    {nullptr, "/documents", kRight, "files_management", "files_management"},
    {nullptr, "/analytics", kRight, "analytics_access", "analytics_access"},
    // The ad campaigns and their spend are read with the ads' own right (the stats are asked by
    // POST, a read all the same); the analytics right alone does not show them.
    {nullptr, "/ads-analytics", kRight, "ads_view", "ads_view"},
    {nullptr, "/ads-management", kRight, "ads_view", "ads_management"},
    {nullptr, "/sm-audit", kRight, "analytics_access", "analytics_access"},
    // The periodic reports are every member's (the menu's report pages ask no right); the special
    // reports and the dossiers are analytics.
    {nullptr, "/reports", kRight, "", "analytics_access"},
    {nullptr, "/reports/special", kRight, "analytics_access", "analytics_access"},
    {nullptr, "/dossier", kRight, "analytics_access", "analytics_access"},
    // The digests are read with their viewing right; making their audio changes content.
    {nullptr, "/digests", kRight, "digest_view", "content_management"},
    {nullptr, "/digest", kRight, "digest_view", "content_management"},
    {nullptr, "/content", kRight, "social_media_view", "social_media_view"},
    {nullptr, "/reviews", kRight, "reviews_view", "reviews_manage"},
    // The competitors are read with the social data; adding or removing one is its own right.
    {nullptr, "/competitors", kRight, "social_media_view", "competitors_management"},
    {nullptr, "/tracking", kRight, "social_media_view", "social_media_management"},
    {nullptr, "/subjects", kRight, "subjects_view", "subjects_management"},
    // Check-ins, follow-up plans and what the account runs are in every member's menu: reading them
    // takes membership (what they embed of other areas shows by those areas' rights), changing
    // them the area's right.
    {nullptr, "/user/operates-subjects", kRight, "", "subjects_management"},
    {nullptr, "/conversation", kRight, "ai_chat", "ai_chat"},
    {nullptr, "/conversations", kRight, "ai_chat", "ai_chat"},
    {nullptr, "/chat", kRight, "ai_chat", "ai_chat"},
    {nullptr, "/dummy", kRight, "ai_chat", "ai_chat"},
    {nullptr, "/whatsapp/messaging", kRight, "messaging_view", "messaging_management"},
    {nullptr, "/social-messaging", kRight, "messaging_view", "messaging_management"},
    {nullptr, "/messaging", kRight, "messaging_view", "messaging_management"},
    // Syncing the templates reads them again from the provider: a viewer may.
    {"POST", "/messaging/templates/sync", kRight, "messaging_view", "messaging_view"},
    {nullptr, "/supporters", kRight, "supporters_view", "supporters_management"},
    {nullptr, "/broadcast", kRight, "content_approval", kDecide},
    // The inbox shows what waits for a decision: a member who may decide some kind of action.
    {nullptr, "/pending-actions", kRight, kDecide, kDecide},
    // One of the inbox's actions opens with the same right.
    {"GET", "/broadcast/pending-actions/:id", kRight, kDecide, kDecide},
    {nullptr, "/pending-actions/threads", kRight, "messaging_view", "messaging_management"},
    {nullptr, "/oauth", kRight, "social_media_view", "social_media_accounts_management"},
    {nullptr, "/user-connections", kRight, "social_media_view", "social_media_accounts_management"},
    {nullptr, "/connections", kRight, "social_media_view", "social_media_accounts_management"},
    {nullptr, "/bios/input-streams", kRight, "social_media_view", "social_media_accounts_management"},
    // The connected accounts name the platforms of the messaging inbox too.
    {nullptr, "/sm-accounts", kRight, "social_media_view|messaging_view", "social_media_view"},
    // The analytics (its page and the command center's section) read the connected accounts for
    // the accounts' names and which platforms have analytics: the analytics right reads them too.
    {nullptr, "/user/social-media-accounts", kRight, "social_media_view|analytics_access", "social_media_accounts_management"},
    {nullptr, "/facebook", kRight, "social_media_view", "social_media_management"},
    {nullptr, "/instagram", kRight, "social_media_view", "social_media_management"},
    {nullptr, "/linkedin", kRight, "social_media_view", "social_media_management"},
    // The social host takes these reads by POST: a member who may view the social data reads them.
    {"POST", "/instagram/media", kRight, "social_media_view", "social_media_view"},
    {"POST", "/instagram/profiles", kRight, "social_media_view", "social_media_view"},
    {"POST", "/instagram/get-comments", kRight, "social_media_view", "social_media_view"},
    {"POST", "/instagram/get-post-insights", kRight, "social_media_view", "social_media_view"},
    {"POST", "/instagram/public-posts", kRight, "social_media_view", "social_media_view"},
    {"POST", "/linkedin/post-analytics", kRight, "social_media_view", "social_media_view"},
    {nullptr, "/brand-kits", kRight, "brand_kit_view", "brand_kit_management"},
    {nullptr, "/skills", kRight, "skill_usage", "skill_management"},
    // A setup conversation opens on the account's goals or strategies; its end makes a strategy.
    {nullptr, "/setup/sessions", kRight, "goals_view|strategies_view",
     "goals_management|strategies_management|mandates_management|task_management|subjects_management|playbook_management"},
    {nullptr, "/setup/sessions/:conversationId/commit", kRight, "strategies_view", "strategies_management"},
    {nullptr, "/routines", kRight, "", "task_management"},
    {nullptr, "/sequences", kRight, "", "contacts_management"},
    // The profile read is the caller's own. A change while acting writes the leader's profile: its
    // research context takes the research right, its other fields (name, picture, introduction,
    // persona) the profile right; the handler asks each key's right when both kinds are sent.
    {"GET", "/user/profile", kOwn},
    {"PUT", "/user/profile", kRight, "", "profile_manage", "researchContext", "research_management"},
    // The leader's profile page shows every member whom it works for.
    {nullptr, "/user/context-for-llm", kRight, "", "research_management"},
    {nullptr, "/user/prompts", kRight, "prompts_view|content_management", "prompts_management|content_management"},
    {nullptr, "/onboarding", kRight, "profile_manage", "profile_manage"},
};

// The lists of pages every member opens whatever their rights (messaging, the broadcasts, the
// connected accounts, the activity of those accounts, the sources and subjects watched): a member
// without the list's read right meets an empty list, not a refusal.
const char* const kEveryMembersLists[] = {
    "/sm-accounts/:userId",
    "/whatsapp/messaging/conversations",
    "/social-messaging/conversations",
    "/broadcast/activity",
    "/broadcast/pending-actions",
    "/oauth/connections",
    "/oauth/product-connections",
    "/bios/input-streams",
    "/subjects",
};

// "/a/:x/b" as its segments; a parameter matches a parameter whatever its name.
bool startsWith(const std::vector<std::string>& pattern, const std::vector<std::string>& prefix)
{
    if (prefix.size() > pattern.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const bool pParam = !pattern[i].empty() && pattern[i][0] == ':';
        const bool rParam = !prefix[i].empty() && prefix[i][0] == ':';
        if (pParam != rParam || (!pParam && pattern[i] != prefix[i])) return false;
    }
    return true;
}

std::vector<std::string> split(const std::string& flags)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= flags.size() && !flags.empty()) {
        const size_t bar = flags.find('|', start);
        out.push_back(flags.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

}  // namespace

const char* accessKindName(Access kind)
{
    switch (kind) {
    case Access::open: return "open";
    case Access::own: return "own";
    case Access::member: return "member";
    case Access::right: return "right";
    }
    return "right";
}

std::optional<AccessRule> accessRuleFor(const std::string& method, const std::string& pattern)
{
    const auto segments = splitPath(pattern);
    const AccessRow* best = nullptr;
    size_t bestLength = 0;
    bool bestNamesMethod = false;
    for (const auto& row : kRows) {
        if (row.method && method != row.method) continue;
        const auto prefix = splitPath(row.prefix);
        if (!startsWith(segments, prefix)) continue;
        const bool namesMethod = row.method != nullptr;
        if (!best || prefix.size() > bestLength || (prefix.size() == bestLength && namesMethod && !bestNamesMethod)) {
            best = &row;
            bestLength = prefix.size();
            bestNamesMethod = namesMethod;
        }
    }
    if (!best) return std::nullopt;
    AccessRule rule;
    rule.kind = best->kind;
    rule.read = split(best->read);
    rule.write = split(best->write);
    rule.raisingField = best->raisingField;
    if (*best->raisingRight) rule.raisingRight = split(best->raisingRight);
    if (method == "GET")
        for (const char* list : kEveryMembersLists)
            if (splitPath(list) == segments) rule.noneWithoutRight = true;
    rule.row = std::string(best->method ? std::string(best->method) + " " : std::string()) + best->prefix;
    return rule;
}

std::vector<std::string> AccessRule::rightsFor(const std::string& method, const Json& body) const
{
    if (kind != Access::right) return {};
    if (method != "GET" && !raisingField.empty() && body.is_object() && body.contains(raisingField)) return raisingRight;
    return method == "GET" ? read : write;
}

unsigned long long bodyLimitFor(const Routes::Route* route, bool carriesToken)
{
    if (!route) return kAnonymousBodyLimit;
    // The test hooks arrange whole data sets in one request.
    if (route->options.testOnly) return kLargeBodyLimit;
    const std::string pattern = routePattern(*route);
    const auto under = [&](const char* prefix) { return startsWith(splitPath(pattern), splitPath(prefix)); };
    if (under("/auth") || under("/oauth/verify-email") || under("/oauth/verify-otp") || under("/oauth/apple/revoke"))
        return kSignInBodyLimit;
    if (!carriesToken) return kAnonymousBodyLimit;
    if (under("/upload") || under("/documents/convert") || (under("/documents/:id/content") && route->method == "PUT") ||
        under("/tasks/:id/attachments"))
        return kLargeBodyLimit;
    return kBodyLimit;
}

void applyAccessRules(Routes& table)
{
    std::string problems;
    for (auto& route : table.routes) {
        const std::string pattern = routePattern(route);
        const std::string name = route.method + " " + pattern + " (domain \"" + route.domain + "\")";
        auto rule = accessRuleFor(route.method, pattern);
        if (!rule) {
            problems += "\n  " + name + " has no access rule";
            continue;
        }
        // The table and the registration agree: a route without sign-in is open, one with it is not.
        if ((rule->kind == Access::open) == route.options.requireAuth)
            problems += "\n  " + name +
                        (route.options.requireAuth
                             ? " signs in but its rule (" + rule->row + ") is open"
                             : " takes no sign-in but its rule (" + rule->row + ") is " + accessKindName(rule->kind));
        route.access = std::move(*rule);
    }
    if (!problems.empty()) throw std::logic_error("routes without a fitting access rule:" + problems);
}

}  // namespace ls
