// Identity: team memberships and the delegation check every authenticated route goes through,
// team members and their permissions, operated subjects, the constituency catalogue, and the
// browser sign-in path that redirects back to the app's callback scheme.
#include "service.h"

#include <algorithm>
#include <cctype>

using namespace ls;

namespace {

const char* const kMemberships = "team_memberships";

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::optional<Json> membershipOf(const std::string& brand, const std::string& leaderId, const std::string& memberId)
{
    for (auto& m : store().all(kMemberships, Scope{brand, {}}))
        if (m.value("leaderId", "") == leaderId && m.value("memberUserId", "") == memberId &&
            m.value("status", "ACTIVE") != "REMOVED")
            return m;
    return std::nullopt;
}

// The permission flag a delegated call needs, by path and method; empty: membership is enough.
std::string requiredFlag(const std::string& method, const std::string& path)
{
    const bool read = method == "GET";
    struct Row {
        const char* prefix;
        const char* readFlag;
        const char* writeFlag;
    };
    static const Row rows[] = {
        {"/tasks", "task_view", "task_management"},
        {"/projects", "task_view", "task_management"},
        {"/teams", "team_view", "team_management"},
        {"/calendar", "calendar_view", "calendar_management"},
        {"/events", "calendar_view", "calendar_management"},
        {"/notes", "notes_management", "notes_management"},
        {"/contacts", "contacts_view", "contacts_management"},
        {"/contact-lists", "contact_lists_view", "contact_lists_management"},
        {"/goals", "goals_view", "goals_management"},
        {"/strategies", "strategies_view", "strategies_management"},
        {"/decisions", "mandates_view", "mandates_management"},
        {"/documents", "files_management", "files_management"},
        {"/analytics", "analytics_access", "analytics_access"},
        {"/digests", "content_management", "content_management"},
        {"/reviews", "reviews_view", "reviews_manage"},
        {"/competitors", "competitors_view", "competitors_management"},
        {"/user/operates-subjects", "", "subjects_management"},
        {"/conversation", "ai_chat", "ai_chat"},
        {"/chat", "ai_chat", "ai_chat"},
    };
    for (const auto& r : rows)
        if (path == r.prefix || startsWith(path, std::string(r.prefix) + "/")) return read ? r.readFlag : r.writeFlag;
    return {};
}

bool flagGranted(const Json& membership, const std::string& flag)
{
    const auto it = membership.find("permissions");
    if (it == membership.end() || !it->is_object()) return false;
    const auto f = it->find(flag);
    return f != it->end() && f->is_boolean() && f->get<bool>();
}

// A delegated call: the effector (the signed-in user, also named by "X-Quorvel-Effector-Id") must
// be an active member of the effected leader's team and hold the flag the route needs.
bool allowDelegation(const Principal& p, const std::string& leaderId)
{
    const std::string effector = p.claims.value("effectorId", "");
    if (!effector.empty() && effector != p.userId) return false;
    const auto membership = membershipOf(p.brand, leaderId, p.userId);
    if (!membership) return false;
    const std::string flag = requiredFlag(p.claims.value("requestMethod", "GET"), p.claims.value("requestPath", ""));
    return flag.empty() || flagGranted(*membership, flag);
}

Json userOf(const std::string& brand, const std::string& id)
{
    auto u = store().get("users", Scope{brand, {}}, id);
    return u ? publicRecord(*u) : Json::object();
}

Json memberRow(const std::string& brand, const Json& m)
{
    const Json user = userOf(brand, m.value("memberUserId", ""));
    auto text = [&](const Json& j, const char* key) -> Json {
        auto it = j.find(key);
        return (it != j.end() && it->is_string()) ? *it : Json(nullptr);
    };
    return Json{{"id", m.value("id", "")},
                {"userId", m.value("memberUserId", "")},
                {"name", user.value("name", "")},
                {"email", user.value("email", "")},
                {"phone", text(user, "phone")},
                {"avatar", text(user, "avatar")},
                {"introduction", text(m, "introduction")},
                {"onboardingStatus", user.value("onboardingStatus", "COMPLETED")},
                {"role", m.value("role", "MEMBER")},
                {"isPrimary", m.value("isPrimary", false)},
                {"joinedAt", text(m, "joinedAt")},
                {"status", m.value("status", "ACTIVE")},
                {"createdAt", m.value("createdAt", nowIso())},
                {"updatedAt", m.value("updatedAt", nowIso())},
                {"permissions", m.contains("permissions") ? m["permissions"] : Json::object()}};
}

// The members of the team of the account the call is scoped to (the leader acted for, or the own).
std::vector<Json> teamOf(const Request& req)
{
    std::vector<Json> out;
    const std::string leader = req.principal->scopeUserId();
    for (auto& m : store().all(kMemberships, Scope{req.principal->brand, {}}))
        if (m.value("leaderId", "") == leader && m.value("status", "ACTIVE") != "REMOVED") out.push_back(m);
    std::sort(out.begin(), out.end(),
              [](const Json& a, const Json& b) { return a.value("joinedAt", "") < b.value("joinedAt", ""); });
    return out;
}

std::optional<Json> teamMember(const Request& req)
{
    for (auto& m : teamOf(req))
        if (m.value("memberUserId", "") == req.param("userId")) return m;
    return std::nullopt;
}

int intQuery(const Request& req, const char* key, int fallback)
{
    try {
        const std::string v = req.queryValue(key);
        return v.empty() ? fallback : std::max(1, std::stoi(v));
    } catch (...) {
        return fallback;
    }
}

std::string urlEncode(const std::string& s)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

LS_ROUTES(identity)
{
    setDelegationCheck(&allowDelegation);

    // ----- team members ------------------------------------------------------------------------
    routes
        .add(Role::api, "GET", "/teams/members",
             [](Request& req, Response& res) {
                 const auto team = teamOf(req);
                 const bool paged = !req.queryValue("page").empty() || !req.queryValue("limit").empty();
                 const int page = intQuery(req, "page", 1);
                 const int limit = paged ? intQuery(req, "limit", 20) : std::max<int>(1, int(team.size()));
                 Page p;
                 p.page = page;
                 p.limit = limit;
                 p.total = int(team.size());
                 p.totalPages = p.total == 0 ? 0 : (p.total + limit - 1) / limit;
                 for (int i = (page - 1) * limit; i < std::min(p.total, page * limit); ++i)
                     p.items.push_back(memberRow(req.principal->brand, team[size_t(i)]));
                 p.hasNext = page < p.totalPages;
                 p.hasPrevious = page > 1;
                 res.success(p.toJson());
             })
        .auth();
    routes
        .add(Role::api, "GET", "/teams/members/:userId",
             [](Request& req, Response& res) {
                 const auto m = teamMember(req);
                 if (!m) return res.error(404, "Team member not found", "not_found");
                 res.success(memberRow(req.principal->brand, *m));
             })
        .auth();
    routes
        .add(Role::api, "PATCH", "/teams/members/:userId",
             [](Request& req, Response& res) {
                 const auto m = teamMember(req);
                 if (!m) return res.error(404, "Team member not found", "not_found");
                 if (!engine::checkRequired(req.json, {"role"}, res)) return;
                 const std::string role = req.json["role"].is_string() ? req.json["role"].get<std::string>() : "";
                 if (role != "ADMIN" && role != "MEMBER" && role != "VIEWER")
                     return res.error(400, "role must be ADMIN, MEMBER or VIEWER", "invalid_role");
                 Json changes{{"role", role}};
                 if (req.json.contains("introduction")) changes["introduction"] = req.json["introduction"];
                 auto updated = store().patch(kMemberships, Scope{req.principal->brand, {}}, (*m)["id"], changes);
                 res.success(memberRow(req.principal->brand, *updated));
             })
        .auth();
    routes
        .add(Role::api, "PATCH", "/teams/members/:userId/permissions",
             [](Request& req, Response& res) {
                 const auto m = teamMember(req);
                 if (!m) return res.error(404, "Team member not found", "not_found");
                 if (!req.json.is_object() || !req.json.contains("permissions") || !req.json["permissions"].is_object())
                     return res.error(400, "Missing required fields: permissions", "invalid_body");
                 for (auto it = req.json["permissions"].begin(); it != req.json["permissions"].end(); ++it)
                     if (!it->is_boolean()) return res.error(400, "Permission values must be true or false", "invalid_body");
                 auto updated = store().patch(kMemberships, Scope{req.principal->brand, {}}, (*m)["id"],
                                              Json{{"permissions", req.json["permissions"]}});
                 res.success(memberRow(req.principal->brand, *updated));
             })
        .auth();
    routes
        .add(Role::api, "DELETE", "/teams/members/:userId",
             [](Request& req, Response& res) {
                 const auto m = teamMember(req);
                 if (!m) return res.error(404, "Team member not found", "not_found");
                 store().remove(kMemberships, Scope{req.principal->brand, {}}, (*m)["id"]);
                 res.success(Json{{"removed", true}});
             })
        .auth();

    // ----- operated subjects (the list answers a plain "data" list) -----------------------------
    static auto subjects = std::make_shared<CollectionSpec>();
    subjects->collection = "operated_subjects";
    subjects->sortField = "createdAt";
    subjects->descending = false;
    routes
        .add(Role::api, "GET", "/user/operates-subjects",
             [](Request& req, Response& res) {
                 auto items = store().all("operated_subjects", engine::scopeFor(*subjects, req));
                 std::sort(items.begin(), items.end(),
                           [](const Json& a, const Json& b) { return a.value("createdAt", "") < b.value("createdAt", ""); });
                 Json list = Json::array();
                 for (auto& s : items) list.push_back(publicRecord(s));
                 res.success(list);
             })
        .auth();
    routes
        .add(Role::api, "POST", "/user/operates-subjects",
             [](Request& req, Response& res) {
                 if (!req.json.is_object() || (!req.json.contains("name") && !req.json.contains("canonicalId")))
                     return res.error(400, "Missing required fields: name", "invalid_body");
                 Json body = req.json;
                 if (!body.contains("category")) body["category"] = "OTHER";
                 if (!body.contains("aliases")) body["aliases"] = Json::array();
                 if (!body.contains("name") && body.contains("canonicalId")) {
                     auto c = store().get("constituencies", Scope{},
                                          body["canonicalId"].is_string() ? body["canonicalId"].get<std::string>() : "");
                     body["name"] = c ? (*c).value("name", "") : std::string();
                 }
                 res.success(store().insert("operated_subjects", engine::scopeFor(*subjects, req), body), 201);
             })
        .auth();
    routes
        .add(Role::api, "PATCH", "/user/operates-subjects/:id",
             [](Request& req, Response& res) { engine::patch(*subjects, req, res); })
        .auth();
    routes
        .add(Role::api, "DELETE", "/user/operates-subjects/:id",
             [](Request& req, Response& res) { engine::remove(*subjects, req, res); })
        .auth();

    // ----- constituency catalogue -------------------------------------------------------------
    routes
        .add(Role::api, "GET", "/catalog/constituencies",
             [](Request& req, Response& res) {
                 const std::string country = req.queryValue("country");
                 if (country.empty()) return res.error(400, "Missing required fields: country", "invalid_query");
                 const std::string state = req.queryValue("state"), level = req.queryValue("level"),
                                   q = lower(req.queryValue("q"));
                 const int limit = std::min(200, intQuery(req, "limit", 50));
                 Json list = Json::array();
                 for (auto& c : store().all("constituencies", Scope{}))
                     if (c.value("country", "") == country && (state.empty() || c.value("state", "") == state) &&
                         (level.empty() || c.value("level", "") == level) &&
                         (q.empty() || lower(c.value("name", "")).find(q) != std::string::npos) && int(list.size()) < limit)
                         list.push_back(publicRecord(c));
                 res.success(list);
             })
        .auth();

    // ----- browser sign-in -----------------------------------------------------------------------
    // Stands in for the provider's pages: "microsoft-signin" signs in the brand's demo owner (or
    // the seeded account named by "login_hint"), "twitter" comes back as a temporary account that
    // still needs an e-mail address. Only the brand's own callback scheme is a valid way back.
    routes.add(Role::auth, "GET", "/oauth/:provider", [](Request& req, Response& res) {
        const std::string brand = req.queryValue("brand");
        const std::string state = req.queryValue("state");
        const std::string back = req.queryValue("successPath");
        if (!isKnownBrand(brand)) return res.error(400, "Unknown brand", "invalid_brand");
        if (back != brand + "-auth://" || req.queryValue("failPath") != back)
            return res.error(400, "successPath and failPath must be the brand's callback scheme", "invalid_redirect");
        if (state.empty()) return res.error(400, "Missing required fields: state", "invalid_query");
        std::string target = back + "?state=" + urlEncode(state);
        const std::string provider = req.param("provider");
        if (provider == "twitter") {
            target += "&isTemporary=true";
        } else if (provider == "microsoft-signin") {
            const std::string hint = req.queryValue("login_hint",
                                                    brand == "quorvel" ? "demo@quorvel.example" : "demo@mendara.example");
            auto user = store().findOne("users", Scope{brand, {}}, "email", hint);
            if (!user) {
                target += "&error=account_not_found";
            } else {
                const std::string id = (*user)["id"];
                target += "&access_token=" + store().issueToken(id, brand, "access", 86400) +
                          "&refresh_token=" + store().issueToken(id, brand, "refresh", 30 * 86400);
            }
        } else {
            return res.error(404, "Unknown provider", "unknown_provider");
        }
        res.header("Location", target);
        res.header("Cache-Control", "no-store");
        res.text(302, "Redirecting to the app\n");
    });
}
