// Identity: team memberships and the delegation check every authenticated route goes through,
// team members and their permissions, operated subjects, the constituency catalogue, and the
// browser sign-in path that redirects back to the app's callback scheme.
#include "internal.h"

#include <algorithm>
#include <cctype>

using namespace ls;

namespace {

const char* const kMemberships = "team_memberships";

std::optional<Json> membershipOf(const std::string& brand, const std::string& leaderId, const std::string& memberId)
{
    for (auto& m : store().all(kMemberships, Scope{brand, {}}))
        if (m.value("leaderId", "") == leaderId && m.value("memberUserId", "") == memberId &&
            m.value("status", "ACTIVE") != "REMOVED")
            return m;
    return std::nullopt;
}

bool flagGranted(const Json& membership, const std::string& flag)
{
    const auto it = membership.find("permissions");
    if (it == membership.end() || !it->is_object()) return false;
    const auto f = it->find(flag);
    return f != it->end() && f->is_boolean() && f->get<bool>();
}

// A delegated call: the effector (the signed-in user, also named by "X-Quorvel-Effector-Id") must
// be an active member of the effected leader's team and hold one of the rights the route's access
// rule names for the call ("requiredRights"; none: membership is the rule).
bool allowDelegation(const Principal& p, const std::string& leaderId)
{
    const std::string effector = p.claims.value("effectorId", "");
    if (!effector.empty() && effector != p.userId) return false;
    const auto membership = membershipOf(p.brand, leaderId, p.userId);
    if (!membership) return false;
    const auto rights = p.claims.find("requiredRights");
    if (rights == p.claims.end() || !rights->is_array() || rights->empty()) return true;
    for (const auto& right : *rights)
        if (right.is_string() && flagGranted(*membership, right.get<std::string>())) return true;
    return false;
}

}  // namespace

bool ls::isTeamMember(const std::string& brand, const std::string& leaderId, const std::string& memberId)
{
    return membershipOf(brand, leaderId, memberId).has_value();
}

bool ls::memberHoldsFlag(const std::string& brand, const std::string& leaderId, const std::string& memberId,
                         const std::string& flag)
{
    const auto membership = membershipOf(brand, leaderId, memberId);
    return membership && flagGranted(*membership, flag);
}

bool ls::holdsFlag(const Request& req, Response& res, const std::string& flag)
{
    const Principal& p = *req.principal;
    if (!p.actingFor.empty() && !memberHoldsFlag(p.brand, p.actingFor, p.userId, flag)) {
        // As the access table refuses: the words and the right they name.
        res.json(403, Json{{"status", "error"},
                           {"error", "forbidden"},
                           {"message", "This needs the " + flag + " permission of the account you act for"},
                           {"permission", flag}});
        return false;
    }
    return true;
}

namespace {

Json userOf(const std::string& brand, const std::string& id)
{
    auto u = store().get("users", Scope{brand, {}}, id);
    return u ? publicRecord(*u) : Json::object();
}

// The member's tasks in the leader's records, counted by status.
Json tasksByStatus(const std::string& brand, const Json& m)
{
    long long total = 0, pending = 0, inProgress = 0, completed = 0;
    const std::string member = m.value("memberUserId", "");
    for (const auto& t : store().all("tasks", Scope{brand, m.value("leaderId", "")})) {
        if (text(t, "assignedTo") != member) continue;
        ++total;
        const std::string status = taskStatusKey(text(t, "status"));
        if (status == "IN_PROGRESS")
            ++inProgress;
        else if (status == "COMPLETED" || status == "DONE")
            ++completed;
        else if (status == "PENDING" || status == "TODO")
            ++pending;
    }
    return Json{{"total", total}, {"pending", pending}, {"inProgress", inProgress}, {"completed", completed}};
}

// A member's row; its counts of the leader's tasks only for a caller who may read those tasks.
Json memberRow(const std::string& brand, const Json& m, bool withTasks)
{
    const Json user = userOf(brand, m.value("memberUserId", ""));
    auto text = [&](const Json& j, const char* key) -> Json {
        auto it = j.find(key);
        return (it != j.end() && it->is_string()) ? *it : Json(nullptr);
    };
    // A member without an account of its own (seeded people) carries its name, address and
    // picture on the membership.
    auto userText = [&](const char* key, const char* fallbackKey) -> Json {
        const Json own = text(user, key);
        return own.is_null() ? text(m, fallbackKey) : own;
    };
    const Json name = userText("name", "memberName");
    const Json email = userText("email", "memberEmail");
    Json row{{"id", m.value("id", "")},
             {"userId", m.value("memberUserId", "")},
             {"name", name.is_null() ? Json("") : name},
             {"email", email.is_null() ? Json("") : email},
             {"phone", text(user, "phone")},
             {"avatar", userText("avatar", "memberAvatar")},
             {"introduction", text(m, "introduction")},
             {"onboardingStatus", user.value("onboardingStatus", "COMPLETED")},
             {"role", m.value("role", "MEMBER")},
             {"isPrimary", m.value("isPrimary", false)},
             {"joinedAt", text(m, "joinedAt")},
             {"status", m.value("status", "ACTIVE")},
             {"createdAt", m.value("createdAt", nowIso())},
             {"updatedAt", m.value("updatedAt", nowIso())},
             {"permissions", m.contains("permissions") ? m["permissions"] : Json::object()}};
    if (withTasks) row["tasksByStatus"] = tasksByStatus(brand, m);
    return row;
}

Json memberRow(const Request& req, const Json& m) { return memberRow(req.principal->brand, m, mayRead(req, "/tasks")); }

// The members of the team of the account the call is scoped to (the leader acted for, or the own).
std::vector<Json> teamOf(const Request& req)
{
    std::vector<Json> out;
    const std::string leader = req.principal->scopeUserId();
    for (auto& m : store().all(kMemberships, Scope{req.principal->brand, {}}))
        if (m.value("leaderId", "") == leader && m.value("status", "ACTIVE") != "REMOVED") out.push_back(m);
    std::sort(out.begin(), out.end(), [](const Json& a, const Json& b) {
        return compareTimeTexts(a.value("joinedAt", std::string()), b.value("joinedAt", std::string())) < 0;
    });
    return out;
}

std::optional<Json> teamMember(const Request& req)
{
    for (auto& m : teamOf(req))
        if (m.value("memberUserId", "") == req.param("userId")) return m;
    return std::nullopt;
}

// A member acting for the team's leader may manage the others in the team, never its own place in
// it, and gives no more than it holds: a right it lacks, or the ADMIN role when it is not one,
// stays the leader's to give. The words of the refusal, or empty when the change is allowed (the
// leader's own calls change anything). `role` and `permissions` are what the call would write (neither
// for a removal).
std::string delegatedTeamChangeRefusal(const Request& req, const Json& target, const Json* role, const Json* permissions)
{
    const Principal& p = *req.principal;
    if (p.actingFor.empty()) return {};
    if (target.value("memberUserId", "") == p.userId)
        return "A team member cannot change their own role or permissions; ask the account owner";
    const auto own = membershipOf(p.brand, p.actingFor, p.userId);
    if (!own) return "Only the account owner can change this member";
    // An admin is made by the owner or an admin, and only they may undo it: a member below
    // could otherwise take the role, the rights or the place in the team away from one.
    if (target.value("role", "MEMBER") == "ADMIN" && own->value("role", "MEMBER") != "ADMIN")
        return "Only the account owner or an admin can change an admin";
    if (role && role->is_string() && *role == "ADMIN" && target.value("role", "MEMBER") != "ADMIN" &&
        own->value("role", "MEMBER") != "ADMIN")
        return "Only the account owner or an admin can make a member an admin";
    if (permissions && permissions->is_object())
        for (auto it = permissions->begin(); it != permissions->end(); ++it)
            if (it->is_boolean() && it->get<bool>() && !flagGranted(target, it.key()) && !flagGranted(*own, it.key()))
                return "You can only give a member permissions you hold yourself";
    return {};
}

// ----- browser sign-in pages ----------------------------------------------------------------------

std::string demoOwnerEmail(const std::string& brand)
{
    return brand == "quorvel" ? "demo@quorvel.example" : "demo@mendara.example";
}

// What one browser sign-in carries from the app's URL through the page's form.
struct BrowserFlow {
    std::string provider, brand, state, back, origin;
};

std::optional<BrowserFlow> browserFlow(const std::map<std::string, std::string>& values, const std::string& provider,
                                       Response& res)
{
    auto value = [&](const char* key) {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    BrowserFlow flow{provider, value("brand"), value("state"), value("successPath"), value("origin")};
    if (provider != "microsoft-signin" && provider != "twitter") {
        res.error(404, "Unknown provider", "unknown_provider");
        return std::nullopt;
    }
    if (!isKnownBrand(flow.brand)) {
        res.error(400, "Unknown brand", "invalid_brand");
        return std::nullopt;
    }
    if (flow.back != flow.brand + "-auth://" || value("failPath") != flow.back) {
        res.error(400, "successPath and failPath must be the brand's callback scheme", "invalid_redirect");
        return std::nullopt;
    }
    if (flow.state.empty()) {
        res.error(400, "Missing required fields: state", "invalid_query");
        return std::nullopt;
    }
    return flow;
}

void showSignInPage(Response& res, const BrowserFlow& flow, const std::string& email, const std::string& problem, int status)
{
    const bool microsoft = flow.provider == "microsoft-signin";
    const std::string title = microsoft ? "Sign in with Microsoft" : "Sign in with X";
    std::string hidden;
    for (const auto& [k, v] : {std::pair<const char*, const std::string&>{"origin", flow.origin},
                               {"state", flow.state},
                               {"brand", flow.brand},
                               {"successPath", flow.back},
                               {"failPath", flow.back}})
        hidden += "<input type=\"hidden\" name=\"" + std::string(k) + "\" value=\"" + htmlEscape(v) + "\">";
    const std::string action = "/oauth/" + flow.provider;
    std::string html = "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + title +
                       "</title><style>body{font-family:sans-serif;max-width:26rem;margin:3rem auto;padding:0 1rem}"
                       "label,input,button{display:block;width:100%;margin:.4rem 0;font-size:1rem}"
                       ".problem{color:#b00020}</style></head><body><h1>" +
                       title + "</h1><p>Local stand-in for the " + (microsoft ? "Microsoft" : "X") + " sign-in page (" +
                       htmlEscape(flow.brand) + ").</p>";
    if (!problem.empty()) html += "<p class=\"problem\" role=\"alert\">" + htmlEscape(problem) + "</p>";
    if (microsoft) {
        html += "<form method=\"post\" action=\"" + action + "\">" + hidden +
                "<label for=\"email\">E-mail address</label><input id=\"email\" name=\"email\" type=\"email\" "
                "autocomplete=\"username\" value=\"" +
                htmlEscape(email) +
                "\" required>"
                "<label for=\"password\">Password</label><input id=\"password\" name=\"password\" type=\"password\" "
                "autocomplete=\"current-password\" required><button type=\"submit\">Sign in</button></form>";
        html += "<form method=\"post\" action=\"" + action + "\">" + hidden +
                "<input type=\"hidden\" name=\"consent\" value=\"1\"><button type=\"submit\">Continue as the demo owner (" +
                htmlEscape(demoOwnerEmail(flow.brand)) + ")</button></form>";
    } else {
        html += "<form method=\"post\" action=\"" + action + "\">" + hidden +
                "<input type=\"hidden\" name=\"consent\" value=\"1\"><button type=\"submit\">Continue</button></form>";
    }
    html += "</body></html>";
    res.text(status, std::move(html), "text/html; charset=utf-8");
    res.header("Cache-Control", "no-store");
    res.header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self' " + flow.brand +
                                              "-auth:; frame-ancestors 'none'");
}

// A subject the account runs is listed, picked and spoken of by its name: one of spaces only names
// nothing. False, with the 400 written, when the body's name is such.
bool operatedNameGiven(const Json& body, Response& res)
{
    const std::string name = text(body, "name");
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
        res.error(400, "Field name must not be blank", "invalid_body");
        return false;
    }
    return true;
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
                 const int page = engine::intQuery(req, "page", 1, 1, 1000000);
                 const int limit = paged ? engine::intQuery(req, "limit", 20, 1, 1000) : std::max<int>(1, int(team.size()));
                 Page p = Page::slice(team, page, limit);
                 const bool withTasks = mayRead(req, "/tasks");
                 for (auto& member : p.items) member = memberRow(req.principal->brand, member, withTasks);
                 res.success(p.toJson());
             })
        .auth();
    routes
        .add(Role::api, "GET", "/teams/members/:userId",
             [](Request& req, Response& res) {
                 const auto m = teamMember(req);
                 if (!m) return res.error(404, "Team member not found", "not_found");
                 res.success(memberRow(req, *m));
             })
        .auth();
    routes
        .add(Role::api, "PATCH", "/teams/members/:userId",
             [](Request& req, Response& res) {
                 const auto m = teamMember(req);
                 if (!m) return res.error(404, "Team member not found", "not_found");
                 if (!engine::checkRequired(req.json, {"role"}, res)) return;
                 if (!engine::checkFieldTypes(req.json, {{"introduction", "string"}}, res)) return;
                 const std::string role = req.json["role"].is_string() ? req.json["role"].get<std::string>() : "";
                 // A role is given only as one of the three; the role a member already holds (an
                 // older or imported one) is sent back as it stands when only the introduction
                 // changes, and is kept.
                 const bool kept = role == m->value("role", std::string());
                 if (!kept && role != "ADMIN" && role != "MEMBER" && role != "VIEWER")
                     return res.error(400, "role must be ADMIN, MEMBER or VIEWER", "invalid_role");
                 if (const auto refusal = delegatedTeamChangeRefusal(req, *m, &req.json["role"], nullptr); !refusal.empty())
                     return res.error(403, refusal, "forbidden");
                 Json changes{{"role", role}};
                 if (req.json.contains("introduction")) changes["introduction"] = req.json["introduction"];
                 auto updated = store().patch(kMemberships, Scope{req.principal->brand, {}}, (*m)["id"], changes);
                 res.success(memberRow(req, *updated));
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
                 if (const auto refusal = delegatedTeamChangeRefusal(req, *m, nullptr, &req.json["permissions"]);
                     !refusal.empty())
                     return res.error(403, refusal, "forbidden");
                 auto updated = store().patch(kMemberships, Scope{req.principal->brand, {}}, (*m)["id"],
                                              Json{{"permissions", req.json["permissions"]}});
                 res.success(memberRow(req, *updated));
             })
        .auth();
    routes
        .add(Role::api, "DELETE", "/teams/members/:userId",
             [](Request& req, Response& res) {
                 const auto m = teamMember(req);
                 if (!m) return res.error(404, "Team member not found", "not_found");
                 // Leaving the team acting for its leader would end the very access the call rides on.
                 if (!req.principal->actingFor.empty() && m->value("memberUserId", "") == req.principal->userId)
                     return res.error(403, "A team member cannot remove themselves from the team; ask the account owner",
                                      "forbidden");
                 if (const auto refusal = delegatedTeamChangeRefusal(req, *m, nullptr, nullptr); !refusal.empty())
                     return res.error(403, refusal, "forbidden");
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
                 std::sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
                     return compareTimeTexts(a.value("createdAt", std::string()), b.value("createdAt", std::string())) < 0;
                 });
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
                 if (!engine::checkFieldTypes(
                         req.json, {{"name", "string"}, {"canonicalId", "string"}, {"category", "string"}, {"aliases", "array"}},
                         res) ||
                     !engine::checkTypes(*subjects, req.json, res))
                     return;
                 Json body = req.json;
                 // The service names the record and stamps its times: an id from the body could
                 // name another account's subject.
                 for (const char* key : {"id", "createdAt", "updatedAt"}) body.erase(key);
                 if (!body.contains("category")) body["category"] = "OTHER";
                 if (!body.contains("aliases")) body["aliases"] = Json::array();
                 if (!body.contains("name") && body.contains("canonicalId")) {
                     auto c = store().get("constituencies", Scope{},
                                          body["canonicalId"].is_string() ? body["canonicalId"].get<std::string>() : "");
                     if (!c) return res.error(400, "Field canonicalId names no known constituency", "invalid_body");
                     body["name"] = (*c).value("name", "");
                 }
                 if (!operatedNameGiven(body, res)) return;
                 // A subject operated already (the same canonical id, or the same name and
                 // category) is refused, as the backend refuses a repeat.
                 const Scope scope = engine::scopeFor(*subjects, req);
                 for (const auto& existing : store().all("operated_subjects", scope)) {
                     const bool sameCanonical = body.contains("canonicalId") && !text(body, "canonicalId").empty() &&
                                                text(existing, "canonicalId") == text(body, "canonicalId");
                     const bool sameName = !body.contains("canonicalId") &&
                                           lower(text(existing, "name")) == lower(text(body, "name")) &&
                                           text(existing, "category") == text(body, "category");
                     if (sameCanonical || sameName)
                         return res.error(409, "This subject is operated already", "duplicate_subject");
                 }
                 res.success(store().insert("operated_subjects", scope, body), 201);
             })
        .auth();
    routes
        .add(Role::api, "PATCH", "/user/operates-subjects/:id",
             [](Request& req, Response& res) {
                 if (req.json.is_object() && req.json.contains("name") && !operatedNameGiven(req.json, res)) return;
                 engine::patch(*subjects, req, res);
             })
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
                 const int limit = engine::intQuery(req, "limit", 50, 1, 200);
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
    // Stands in for the provider's pages. GET shows a sign-in page in the browser; its form posts
    // back here and only then does the browser go to the brand's callback scheme. "microsoft-signin"
    // takes the e-mail and password of a seeded account, or a consent button for the brand's demo
    // owner; an address with no account comes back as "error=account_not_found". "twitter" asks
    // for consent and comes back as a temporary account that still needs an e-mail address. Only
    // the brand's own callback scheme is a valid way back.
    routes.add(Role::auth, "GET", "/oauth/:provider", [](Request& req, Response& res) {
        auto flow = browserFlow(req.query, req.param("provider"), res);
        if (!flow) return;
        showSignInPage(res, *flow, req.queryValue("login_hint"), {}, 200);
    });
    routes.add(Role::auth, "POST", "/oauth/:provider", [](Request& req, Response& res) {
        const auto form = formFields(req.body);
        auto flow = browserFlow(form, req.param("provider"), res);
        if (!flow) return;
        auto field = [&](const char* key) {
            auto it = form.find(key);
            return it == form.end() ? std::string() : it->second;
        };
        std::string target = flow->back + "?state=" + percentEncode(flow->state);
        if (flow->provider == "twitter") {
            if (field("consent") != "1") return showSignInPage(res, *flow, {}, "Choose Continue to sign in.", 400);
            target += "&isTemporary=true";
        } else {
            std::optional<Json> user;
            if (field("consent") == "1") {
                user = store().findOne("users", Scope{flow->brand, {}}, "email", demoOwnerEmail(flow->brand));
            } else {
                const std::string email = field("email");
                if (email.empty() || field("password").empty())
                    return showSignInPage(res, *flow, email, "Enter your e-mail address and password.", 400);
                const std::string address = attempts::signInKey(email);
                if (attempts::recent(address, 15 * 60) >= 10) {
                    showSignInPage(res, *flow, email, "Too many attempts. Please wait and try again.", 429);
                    res.header("Retry-After", std::to_string(15 * 60));
                    return;
                }
                if (store().findOne("users", Scope{flow->brand, {}}, "email", lower(email))) {
                    user = store().verifyPassword(flow->brand, email, field("password"));
                    if (!user) {
                        attempts::record(address);
                        return showSignInPage(res, *flow, email, "Wrong e-mail address or password.", 401);
                    }
                }
            }
            if (!user) {
                target += "&error=account_not_found";
            } else {
                const std::string id = (*user)["id"];
                const std::string session = randomToken(16);
                target += "&access_token=" + store().issueToken(id, flow->brand, "access", 86400, session) +
                          "&refresh_token=" + store().issueToken(id, flow->brand, "refresh", 30 * 86400, session);
            }
        }
        res.header("Location", target);
        res.header("Cache-Control", "no-store");
        res.text(303, "Redirecting to the app\n");
    });
}
