// Accounts and sessions: sign-in, token refresh and sign-out, the session context ("/auth/me"),
// plan information, the user profile, one-time codes, password reset and change, account
// deletion, setup sessions and the log upload.
//
// Tokens are random, stored only as digests, and expire: access tokens after
// `g_accessTtlSeconds` (tests shorten it through POST /__test/auth/config), refresh tokens after
// 30 days. A token is bound to the brand it was issued for.
#include "internal.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>

using namespace ls;

namespace {
int g_accessTtlSeconds = 3600;
int g_refreshTtlSeconds = 30 * 24 * 3600;
constexpr int kCodeTtlSeconds = 15 * 60;

std::string otherBrand(const std::string& brand) { return brand == "mendara" ? "quorvel" : "mendara"; }

void errorWith(Response& res, int status, const std::string& code, const std::string& message, Json extra = Json::object())
{
    Json body{{"status", "error"}, {"error", code}, {"message", message}};
    for (auto& [k, v] : extra.items()) body[k] = v;
    res.json(status, body);
}

// The answer of a sign-in or refresh: a fresh token pair of the brand, of the session a refresh
// goes on with (a sign-in starts one).
Json tokenPair(const std::string& userId, const std::string& brand, std::string session = {})
{
    if (session.empty()) session = randomToken(16);
    return Json{{"access_token", store().issueToken(userId, brand, "access", g_accessTtlSeconds, session)},
                {"refresh_token", store().issueToken(userId, brand, "refresh", g_refreshTtlSeconds, session)},
                {"token_type", "Bearer"},
                {"expires_in", g_accessTtlSeconds}};
}

std::optional<Json> userOf(const Principal& p) { return store().get("users", Scope{p.brand, {}}, p.userId); }

// One-time codes (password reset, account deletion, e-mail verification), six digits.
std::string newCode()
{
    static std::random_device rd;
    std::uniform_int_distribution<int> digits(0, 999999);
    std::string code = std::to_string(digits(rd));
    return std::string(6 - code.size(), '0') + code;
}

std::string issueCode(const std::string& brand, const std::string& purpose, const std::string& subject,
                      Json extra = Json::object())
{
    store().removeWhere("auth_codes", Scope{brand, {}}, "subject", purpose + ":" + subject);
    const std::string code = newCode();
    Json record{{"subject", purpose + ":" + subject},
                {"purpose", purpose},
                {"code", code},
                {"expiresAt", nowSeconds() + kCodeTtlSeconds}};
    for (auto& [k, v] : extra.items()) record[k] = v;
    store().insert("auth_codes", Scope{brand, {}}, record);
    return code;
}

// Limits a real backend puts on sign-in and one-time codes. Six digits are a million guesses:
// a code takes a handful of wrong tries before it is burned, an account a few more across its
// codes before every code of it is burned and checks answer 429 for the rest of the window.
constexpr int kWrongTriesPerCode = 5;
constexpr int kWrongTriesPerAccount = 10;
constexpr int kCodeWindowSeconds = 15 * 60;
constexpr int kCodesIssuedPerAddress = 5;     // new codes per address and window
constexpr int kFailedSignInsPerAddress = 10;  // wrong passwords per address before 429
constexpr int kSignInWindowSeconds = 15 * 60;

struct CodeCheck {
    std::optional<Json> record;  // set when the code matched (it is used up)
    bool throttled = false;      // the account is over its limit: answer 429
};

// Whose codes a check guesses at: the e-mail a verification code was sent to, else the subject.
std::string codeAccount(const std::string& brand, const std::string& purpose, const std::string& subject,
                        const std::optional<Json>& record)
{
    const std::string email = record ? text(*record, "email") : std::string();
    return "code:" + brand + ":" + purpose + ":" + (email.empty() ? subject : email);
}

void burnCodes(const std::string& brand, const std::string& purpose, const std::string& account)
{
    for (const auto& r : store().all("auth_codes", Scope{brand, {}}))
        if (text(r, "purpose") == purpose &&
            codeAccount(brand, purpose, text(r, "subject").substr(purpose.size() + 1), r) == account)
            store().remove("auth_codes", Scope{brand, {}}, text(r, "id"));
}

// Checks `code` against the live code of the subject; a match uses it up, a miss counts against
// the code and its account.
CodeCheck takeCode(const std::string& brand, const std::string& purpose, const std::string& subject, const std::string& code)
{
    auto record = store().findOne("auth_codes", Scope{brand, {}}, "subject", purpose + ":" + subject);
    const std::string account = codeAccount(brand, purpose, subject, record);
    if (attempts::recent(account, kCodeWindowSeconds) >= kWrongTriesPerAccount) {
        burnCodes(brand, purpose, account);
        return {std::nullopt, true};
    }
    const bool live = record && record->value("expiresAt", 0LL) > nowSeconds();
    if (live && text(*record, "code") == code) {
        store().remove("auth_codes", Scope{brand, {}}, text(*record, "id"));
        attempts::forget("tries:" + text(*record, "id"));
        return {record, false};
    }
    attempts::record(account);
    if (record && attempts::over("tries:" + text(*record, "id"), kWrongTriesPerCode - 1, kCodeWindowSeconds))
        store().remove("auth_codes", Scope{brand, {}}, text(*record, "id"));  // burned
    return {std::nullopt, false};
}

// A new code for an address, unless it asked for too many lately.
bool codeIssueAllowed(const std::string& brand, const std::string& purpose, const std::string& address, Response& res)
{
    if (!attempts::over("issue:" + brand + ":" + purpose + ":" + lower(address), kCodesIssuedPerAddress, kCodeWindowSeconds))
        return true;
    tooManyAttempts(res, kCodeWindowSeconds);
    return false;
}

Json sessionContextFor(const Json& user, const std::string& brand)
{
    const std::string userId = text(user, "id");
    const std::string role = text(user, "role");
    const bool ownWorkspace = user.contains("hasOwnWorkspace") && user["hasOwnWorkspace"].is_boolean()
                                  ? user["hasOwnWorkspace"].get<bool>()
                                  : role != "MEMBER";
    Json context{{"userId", userId},
                 {"subscription", {{"status", "ACTIVE"}, {"features", "ALL"}, {"isComp", false}}},
                 {"hasOwnWorkspace", ownWorkspace}};
    if (ownWorkspace) {
        Json ws{{"onboardingComplete", user.contains("onboardingComplete") && user["onboardingComplete"].is_boolean()
                                           ? user["onboardingComplete"].get<bool>()
                                           : true}};
        ws["onboardingStep"] = user.contains("onboardingStep") ? user["onboardingStep"] : Json(nullptr);
        context["ownWorkspace"] = ws;
    } else {
        context["ownWorkspace"] = nullptr;
    }
    Json supporterOf = Json::array();
    for (const auto& s : store().all("supporters", Scope{brand, {}}))
        if (text(s, "supporterUserId") == userId && text(s, "status") != "TERMINATED" && text(s, "status") != "DECLINED")
            supporterOf.push_back({{"operatorId", text(s, "operatorId")}});
    context["supporterOf"] = supporterOf;
    Json memberships = Json::array();
    for (const auto& m : store().all("team_memberships", Scope{brand, {}})) {
        if (text(m, "memberUserId") != userId) continue;
        const std::string leaderId = text(m, "leaderId");
        auto leader = store().get("users", Scope{brand, {}}, leaderId);
        memberships.push_back(
            {{"operatorId", leaderId},
             {"leaderId", leaderId},
             {"leaderName", leader ? text(*leader, "name") : std::string()},
             {"leaderEmail", leader ? text(*leader, "email") : std::string()},
             {"role", m.contains("role") && m["role"].is_string() ? m["role"] : Json("MEMBER")},
             {"isPrimary", m.contains("isPrimary") && m["isPrimary"].is_boolean() ? m["isPrimary"] : Json(false)},
             {"permissions", m.contains("permissions") && m["permissions"].is_object() ? m["permissions"] : Json::object()},
             {"joinedAt", m.contains("joinedAt") ? m["joinedAt"] : m.value("createdAt", Json(nowIso()))}});
    }
    context["teamMemberships"] = memberships;
    return context;
}

// A multipart/form-data body: its text fields and its files (name, file name, size).
struct FormPart {
    std::string name, fileName, content;
};
std::vector<FormPart> parseMultipart(const Request& req)
{
    std::vector<FormPart> parts;
    const std::string type = req.header("Content-Type");
    auto at = type.find("boundary=");
    if (at == std::string::npos) return parts;
    std::string boundary = type.substr(at + 9);
    if (!boundary.empty() && boundary.front() == '"') boundary = boundary.substr(1, boundary.find('"', 1) - 1);
    boundary = boundary.substr(0, boundary.find(';'));
    const std::string delimiter = "--" + boundary;
    const std::string& body = req.body;
    size_t pos = body.find(delimiter);
    while (pos != std::string::npos) {
        pos += delimiter.size();
        if (body.compare(pos, 2, "--") == 0) break;
        if (body.compare(pos, 2, "\r\n") == 0) pos += 2;
        const size_t headerEnd = body.find("\r\n\r\n", pos);
        if (headerEnd == std::string::npos) break;
        const std::string headers = body.substr(pos, headerEnd - pos);
        const size_t next = body.find("\r\n" + delimiter, headerEnd + 4);
        if (next == std::string::npos) break;
        FormPart part;
        part.content = body.substr(headerEnd + 4, next - headerEnd - 4);
        auto field = [&](const std::string& key) {
            const std::string needle = key + "=\"";
            auto f = headers.find(needle);
            if (f == std::string::npos) return std::string();
            auto e = headers.find('"', f + needle.size());
            return headers.substr(f + needle.size(), e - f - needle.size());
        };
        part.name = field(" name");
        if (part.name.empty()) part.name = field(";name");
        part.fileName = field("filename");
        parts.push_back(std::move(part));
        pos = next + 2;
    }
    return parts;
}

const std::vector<std::string> kSetupKinds = {"strategy", "goal", "mandate", "routine", "subject", "playbook"};
const std::vector<std::string> kOriginHints = {"new", "restrategize", "edit", "dashboard-typed"};
bool oneOf(const std::vector<std::string>& list, const std::string& v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

Json ls::openSetupSession(const Scope& scope, const std::string& conversationId, const std::string& kind,
                          const std::string& originHint, const Json& context)
{
    const bool withContext = context.is_object() && !context.empty();
    if (auto conversation = store().get("conversations", scope, conversationId)) {
        Json metadata = conversation->contains("metadata") && (*conversation)["metadata"].is_object()
                            ? (*conversation)["metadata"]
                            : Json::object();
        metadata["kind"] = kind;
        metadata["originHint"] = originHint;
        if (withContext) metadata["context"] = context;
        store().patch("conversations", scope, conversationId, Json{{"source", "SETUP_SESSION"}, {"metadata", metadata}});
    }
    Json session{{"kind", kind}, {"originHint", originHint}, {"conversationId", conversationId}, {"draftEntityId", newId()}};
    if (withContext) session["context"] = context;
    return store().insert("setup_sessions", scope, session);
}

LS_ROUTES(auth)
{
    // ----- sign-in, refresh, sign-out (auth base) -----
    routes
        .add(Role::auth, "POST", "/auth/login",
             [](Request& req, Response& res) {
                 if (!engine::checkRequired(req.json, {"email", "password"}, res)) return;
                 const std::string brand = req.header("X-Brand");
                 const std::string email = text(req.json, "email");
                 const std::string password = text(req.json, "password");
                 const std::string address = attempts::signInKey(email);
                 if (attempts::recent(address, kSignInWindowSeconds) >= kFailedSignInsPerAddress)
                     return tooManyAttempts(res, kSignInWindowSeconds);
                 auto user = store().verifyPassword(brand, email, password);
                 if (!user) {
                     attempts::record(address);
                     // The same account on the other brand: tell the client where it lives.
                     if (store().verifyPassword(otherBrand(brand), email, password))
                         return errorWith(res, 403, "brand_mismatch", "Your account is registered on a different app.",
                                          Json{{"registrationBrand", otherBrand(brand)}});
                     return errorWith(res, 401, "invalid_credentials", "Invalid email or password");
                 }
                 Json answer = tokenPair(text(*user, "id"), brand);
                 answer["user"] = publicRecord(*user);
                 res.json(200, answer);
             })
        .brand();

    routes
        .add(Role::auth, "POST", "/auth/refresh",
             [](Request& req, Response& res) {
                 const std::string refresh = text(req.json, "refresh_token");
                 auto info = store().lookupToken(refresh);
                 if (!info || info->kind != "refresh")
                     return errorWith(res, 401, "invalid_refresh_token", "Refresh token is invalid or expired");
                 if (info->brand != req.header("X-Brand"))
                     return errorWith(res, 401, "token_brand_mismatch", "Token was issued for a different brand");
                 store().revokeToken(refresh);  // rotated: each refresh token is good for one refresh
                 if (!store().get("users", Scope{info->brand, {}}, info->userId))
                     return errorWith(res, 401, "invalid_refresh_token", "User no longer exists");
                 res.json(200, tokenPair(info->userId, info->brand, info->session));
             })
        .brand();

    routes.add(Role::auth, "POST", "/auth/logout", [](Request& req, Response& res) {
        const std::string refresh = text(req.json, "refresh_token");
        if (!refresh.empty()) store().revokeToken(refresh);
        if (!req.bearerToken().empty()) store().revokeToken(req.bearerToken());
        res.json(200, Json{{"success", true}, {"message", "Logged out"}});
    });

    // ----- session context, plan, profile (API base) -----
    routes
        .add(Role::api, "GET", "/auth/me",
             [](Request& req, Response& res) {
                 auto user = userOf(*req.principal);
                 if (!user) return errorWith(res, 401, "unauthorized", "User no longer exists");
                 res.success(sessionContextFor(*user, req.principal->brand));
             })
        .auth();

    routes
        .add(Role::api, "GET", "/subscription/current",
             [](Request& req, Response& res) {
                 const Scope scope{req.principal->brand, req.principal->userId};
                 if (auto plan = store().findOne("subscriptions", scope, "userId", req.principal->userId))
                     return res.success(*plan);
                 res.success(Json{{"id", "sub-" + req.principal->userId},
                                  // The plan the session's "ALL" features name (the shell's "Concierge plan").
                                  {"tier", "CONCIERGE"},
                                  {"status", "ACTIVE"},
                                  {"planName", "Concierge"},
                                  {"features",
                                   {{"newsFeeds", 10},
                                    {"smAccounts", true},
                                    {"tracking", true},
                                    {"proposals", true},
                                    {"emailBroadcast", true},
                                    {"autoEngage", true},
                                    {"cronJobs", true},
                                    {"digestsPerDay", 3}}},
                                  {"creditBalance", 4200},
                                  {"purchasedCreditBalance", 0},
                                  {"monthlyCredits", 6000},
                                  {"currentPeriodStart", seedDate("2026-12-01T00:00:00.000Z")},
                                  {"currentPeriodEnd", seedDate("2027-01-01T00:00:00.000Z")},
                                  {"creditResetDate", seedDate("2027-01-01T00:00:00.000Z")}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/user/profile",
             [](Request& req, Response& res) {
                 auto user = userOf(*req.principal);
                 if (!user) return errorWith(res, 404, "not_found", "User not found");
                 const Json record = publicRecord(*user);
                 // "user" is the signed-in account's own (sign-in and the session read it). The
                 // profile ("data" and its members at the top level, which the profile pages read)
                 // is the account acted for, the one `PUT /user/profile` writes: a member editing
                 // "About You" for a leader reads the leader's text, never saves its own over it.
                 Json profile = record;
                 if (const std::string& actedFor = req.principal->workingFor; !actedFor.empty()) {
                     auto acted = store().get("users", Scope{req.principal->brand, {}}, actedFor);
                     if (!acted) return errorWith(res, 404, "not_found", "User not found");
                     profile = publicRecord(*acted);
                 }
                 // The account's research data ("About You") only to a member who may view it.
                 if (const std::string& actedFor = req.principal->workingFor;
                     !actedFor.empty() &&
                     !memberHoldsFlag(req.principal->brand, actedFor, req.principal->userId, "research_view"))
                     profile.erase("researchContext");
                 Json body{{"status", "success"}, {"data", profile}, {"user", record}};
                 for (const char* key : {"name", "email", "avatar", "introduction", "researchContext"})
                     if (profile.contains(key)) body[key] = profile[key];
                 res.json(200, body);
             })
        .auth();

    // ----- e-mail verification of a temporary account (auth base) -----
    routes
        .add(Role::auth, "POST", "/oauth/verify-email",
             [](Request& req, Response& res) {
                 if (!engine::checkRequired(req.json, {"stateKey", "email"}, res)) return;
                 const std::string brand = req.header("X-Brand");
                 if (!codeIssueAllowed(brand, "verify", text(req.json, "email"), res)) return;
                 const std::string verificationKey = randomToken(16);
                 issueCode(brand, "verify", verificationKey,
                           Json{{"email", lower(text(req.json, "email"))}, {"stateKey", text(req.json, "stateKey")}});
                 res.json(200, Json{{"verificationKey", verificationKey}, {"message", "We sent a code to your e-mail address."}});
             })
        .brand();

    routes
        .add(Role::auth, "POST", "/oauth/verify-otp",
             [](Request& req, Response& res) {
                 if (!engine::checkRequired(req.json, {"otp", "verificationKey", "stateKey"}, res)) return;
                 const std::string brand = req.header("X-Brand");
                 auto check = takeCode(brand, "verify", text(req.json, "verificationKey"), text(req.json, "otp"));
                 if (check.throttled) return tooManyAttempts(res, kCodeWindowSeconds);
                 auto& record = check.record;
                 if (!record || text(*record, "stateKey") != text(req.json, "stateKey"))
                     return errorWith(res, 400, "invalid_otp", "The code is wrong or has expired");
                 const std::string email = text(*record, "email");
                 auto user = store().findOne("users", Scope{brand, {}}, "email", email);
                 if (!user) {
                     const std::string id = newId();
                     user = store().insert("users", Scope{brand, id},
                                           Json{{"id", id},
                                                {"email", email},
                                                {"role", "OWNER"},
                                                {"brand", brand},
                                                {"emailVerified", true},
                                                {"onboardingStatus", "PENDING"},
                                                {"onboardingComplete", false}});
                 }
                 Json answer = tokenPair(text(*user, "id"), brand);
                 answer["user"] = publicRecord(*user);
                 res.json(200, answer);
             })
        .brand();

    // ----- password (auth base) -----
    routes
        .add(
            Role::auth, "POST", "/auth/reset-password/request",
            [](Request& req, Response& res) {
                if (!engine::checkRequired(req.json, {"email"}, res)) return;
                const std::string brand = req.header("X-Brand");
                const std::string email = lower(text(req.json, "email"));
                if (!codeIssueAllowed(brand, "reset", email, res)) return;
                // The same answer whether or not the address has an account.
                if (store().findOne("users", Scope{brand, {}}, "email", email)) issueCode(brand, "reset", email);
                res.json(200, Json{{"success", true}, {"message", "If the address has an account, a reset code is on its way."}});
            })
        .brand();

    routes
        .add(Role::auth, "POST", "/auth/reset-password/verify",
             [](Request& req, Response& res) {
                 if (!engine::checkRequired(req.json, {"email", "token", "newPassword"}, res)) return;
                 const std::string brand = req.header("X-Brand");
                 const std::string email = lower(text(req.json, "email"));
                 auto user = store().findOne("users", Scope{brand, {}}, "email", email);
                 const auto check = takeCode(brand, "reset", email, text(req.json, "token"));
                 if (check.throttled) return tooManyAttempts(res, kCodeWindowSeconds);
                 if (!user || !check.record)
                     return errorWith(res, 400, "invalid_token", "The reset code is wrong or has expired");
                 if (text(req.json, "newPassword").size() < 8)
                     return errorWith(res, 400, "weak_password", "The new password needs at least 8 characters");
                 store().setPassword(brand, text(*user, "id"), text(req.json, "newPassword"));
                 // Whoever knew the old password is signed out everywhere, and the owner, who just
                 // proved the address, may sign in at once however many wrong passwords came before.
                 store().revokeTokensOf(brand, text(*user, "id"));
                 attempts::forget(attempts::signInKey(email));
                 res.json(200, Json{{"success", true}, {"message", "Password updated"}});
             })
        .brand();

    routes
        .add(Role::auth, "POST", "/auth/update-password",
             [](Request& req, Response& res) {
                 if (!engine::checkRequired(req.json, {"newPassword"}, res)) return;
                 const Principal& p = *req.principal;
                 // A stolen session must not guess its way to the password: wrong current passwords
                 // are limited as wrong sign-ins are.
                 const std::string account = "password-change:" + p.brand + ":" + p.userId;
                 if (attempts::recent(account, kSignInWindowSeconds) >= kFailedSignInsPerAddress)
                     return tooManyAttempts(res, kSignInWindowSeconds);
                 // An account signed up through a provider has no password of its own to give: it
                 // sets its first one with the current password left blank. Any other must give its own.
                 const std::string current = text(req.json, "currentPassword");
                 const auto user = store().get("users", Scope{p.brand, {}}, p.userId);
                 const bool hasPassword = !user || user->contains("passwordHash");
                 if (hasPassword && current.empty()) return errorWith(res, 400, "invalid_password", "Enter the current password");
                 if (!current.empty() && !store().verifyPassword(p.brand, p.email, current)) {
                     attempts::record(account);
                     return errorWith(res, 400, "invalid_password", "The current password is not right");
                 }
                 if (text(req.json, "newPassword").size() < 8)
                     return errorWith(res, 400, "weak_password", "The new password needs at least 8 characters");
                 store().setPassword(p.brand, p.userId, text(req.json, "newPassword"));
                 // The other devices signed in with the old password are signed out; this one stays.
                 store().revokeOtherSessionsOf(p.brand, p.userId, req.bearerToken());
                 res.json(200, Json{{"success", true}, {"message", "Password updated"}});
             })
        .auth();

    // ----- account deletion (auth base) -----
    routes
        .add(Role::auth, "POST", "/auth/delete-account/request",
             [](Request& req, Response& res) {
                 if (!codeIssueAllowed(req.principal->brand, "delete", req.principal->userId, res)) return;
                 issueCode(req.principal->brand, "delete", req.principal->userId);
                 res.json(200, Json{{"success", true}, {"message", "We sent a deletion code to your e-mail address."}});
             })
        .auth();

    routes
        .add(Role::auth, "POST", "/auth/delete-account/confirm",
             [](Request& req, Response& res) {
                 if (!engine::checkRequired(req.json, {"token"}, res)) return;
                 const Principal& p = *req.principal;
                 const auto check = takeCode(p.brand, "delete", p.userId, text(req.json, "token"));
                 if (check.throttled) return tooManyAttempts(res, kCodeWindowSeconds);
                 if (!check.record) return errorWith(res, 400, "invalid_token", "The deletion code is wrong or has expired");
                 store().remove("users", Scope{p.brand, {}}, p.userId);
                 // The account's team goes with it (its members no longer act for it), and so does
                 // every session of it, on every device.
                 store().removeWhere("team_memberships", Scope{p.brand, {}}, "memberUserId", p.userId);
                 store().removeWhere("team_memberships", Scope{p.brand, {}}, "leaderId", p.userId);
                 store().revokeTokensOf(p.brand, p.userId);
                 res.json(200, Json{{"success", true}, {"message", "Account deleted"}});
             })
        .auth();

    routes.add(Role::auth, "POST", "/oauth/apple/revoke",
               [](Request&, Response& res) {
                   res.json(200, Json{{"success", true}});
               })
        .auth();

    // ----- setup sessions (API base) -----
    routes
        .add(Role::api, "POST", "/setup/sessions",
             [](Request& req, Response& res) {
                 if (!engine::checkRequired(req.json, {"kind", "originHint"}, res)) return;
                 if (!oneOf(kSetupKinds, text(req.json, "kind"))) return res.error(400, "Unknown setup kind");
                 if (!oneOf(kOriginHints, text(req.json, "originHint"))) return res.error(400, "Unknown origin hint");
                 const Scope scope = callerScope(req);
                 const Json conversation = store().insert("conversations", scope,
                                                          Json{{"source", "SETUP_SESSION"},
                                                               {"title", "Setting up a " + text(req.json, "kind")},
                                                               {"status", "ACTIVE"}});
                 const Json session = openSetupSession(
                     scope, text(conversation, "id"), text(req.json, "kind"), text(req.json, "originHint"),
                     req.json.contains("context") && req.json["context"].is_object() ? req.json["context"] : Json::object());
                 res.success(Json{{"conversationId", session["conversationId"]}, {"draftEntityId", session["draftEntityId"]}},
                             201);
             })
        .auth();

    // The end of a strategy setup conversation: the draft becomes a running strategy of the
    // session's goal. A restrategize session replaces the strategy it names. A session commits
    // once; a second commit answers 409.
    routes
        .add(Role::api, "POST", "/setup/sessions/:conversationId/commit",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "strategies_management")) return;
                 Json body = Json::object();
                 if (req.hasJson) {
                     if (!req.json.is_object())
                         return res.error(400, "The request body must be a JSON object", "validation_error");
                     body = req.json;
                 } else if (!req.body.empty()) {
                     return res.error(400, "The request body must be JSON", "validation_error");
                 }
                 for (const char* key : {"name", "narrative"})
                     if (body.contains(key) && !body[key].is_string())
                         return res.error(400, std::string("Field ") + key + " must be a string", "validation_error");
                 const Scope scope = callerScope(req);
                 auto session = store().findOne("setup_sessions", scope, "conversationId", req.param("conversationId"));
                 if (!session) return res.error(404, "Setup session not found", "not_found");
                 if (text(*session, "kind") != "strategy")
                     return res.error(400, "Only strategy sessions commit here", "validation_error");
                 if (session->contains("committedAt"))
                     return res.error(409, "This setup session is already committed", "conflict");
                 const Json context = session->contains("context") && (*session)["context"].is_object() ? (*session)["context"]
                                                                                                        : Json::object();
                 // The goal the session was opened on is served only when it is one of the account's
                 // goals, as the strategy it replaces is only one of the account's: another account's
                 // goal, or none, leaves the strategy without a goal, as a session opened on no goal.
                 std::string goalId = text(context, "goalId");
                 if (!goalId.empty() && !store().get("goals", scope, goalId)) goalId.clear();
                 const std::string replaces = text(context, "existingStrategyId");
                 const std::string now = nowIso();
                 // What the lock-in leaves unnamed is the draft's own, as the conversation offered it.
                 const Json draft = session->contains("draft") && (*session)["draft"].is_object() ? (*session)["draft"]
                                                                                                  : Json::object();
                 auto chosen = [&](const char* key) { return text(body, key).empty() ? text(draft, key) : text(body, key); };
                 Json strategy{{"name", chosen("name").empty() ? std::string("New strategy") : chosen("name")},
                               {"narrative", chosen("narrative")},
                               {"status", "ACTIVE"},
                               {"goalIds", goalId.empty() ? Json::array() : Json::array({goalId})},
                               {"subjectIds", Json::array()},
                               {"playbookIds", Json::array()},
                               {"proposedAt", now},
                               {"activatedAt", now},
                               {"setupConversationId", req.param("conversationId")}};
                 if (!replaces.empty() && text(*session, "originHint") == "restrategize") {
                     if (auto old = store().get("strategies", scope, replaces)) {
                         strategy["parentStrategyId"] = replaces;
                         if (strategy["goalIds"].empty() && (*old).contains("goalIds")) strategy["goalIds"] = (*old)["goalIds"];
                         store().patch("strategies", scope, replaces, Json{{"status", "SUPERSEDED"}, {"supersededAt", now}});
                     }
                 }
                 strategy = store().insert("strategies", scope, strategy);
                 store().patch("setup_sessions", scope, text(*session, "id"),
                               Json{{"committedAt", now}, {"strategyId", strategy["id"]}});
                 res.success(Json{{"strategyId", strategy["id"]}, {"conversationId", req.param("conversationId")}}, 201);
             })
        .auth(false);  // sent beside the conversation stream: the bearer names the brand, no X-Brand comes

    // ----- log upload (API base) -----
    routes
        .add(Role::api, "POST", "/upload/system-logs",
             [](Request& req, Response& res) {
                 Json fields = Json::object();
                 const FormPart* file = nullptr;
                 const auto parts = parseMultipart(req);
                 for (const auto& part : parts) {
                     if (part.name == "file" && !part.fileName.empty())
                         file = &part;
                     else
                         fields[part.name] = part.content;
                 }
                 if (!file) return res.error(400, "Missing required fields: file");
                 for (const char* key : {"source", "userId", "logType"})
                     if (!fields.contains(key)) return res.error(400, std::string("Missing required fields: ") + key);
                 Json record = store().insert("system_logs", Scope{req.principal->brand, req.principal->userId},
                                              Json{{"fileName", file->fileName},
                                                   {"size", file->content.size()},
                                                   {"source", fields["source"]},
                                                   {"userId", fields["userId"]},
                                                   {"logType", fields["logType"]},
                                                   {"content", file->content}});
                 res.success(Json{{"id", record["id"]}, {"fileName", file->fileName}, {"size", file->content.size()}});
             })
        .auth();

    // ----- test hooks -----
    // Token lifetimes for the next sign-ins and refreshes.
    routes
        .add(
            Role::any, "POST", "/__test/auth/config",
            [](Request& req, Response& res) {
                if (req.json.contains("accessTokenTtlSeconds")) g_accessTtlSeconds = req.json["accessTokenTtlSeconds"].get<int>();
                if (req.json.contains("refreshTokenTtlSeconds"))
                    g_refreshTtlSeconds = req.json["refreshTokenTtlSeconds"].get<int>();
                res.success(Json{{"accessTokenTtlSeconds", g_accessTtlSeconds}, {"refreshTokenTtlSeconds", g_refreshTtlSeconds}});
            })
        .testOnly();
    // The last one-time code of a purpose ("reset", "delete", "verify") for a subject (e-mail,
    // user id or verification key), as the e-mail would have carried it.
    routes
        .add(Role::any, "GET", "/__test/auth/code",
             [](Request& req, Response& res) {
                 const std::string subject = req.queryValue("purpose") + ":" + lower(req.queryValue("subject"));
                 auto record = store().findOne("auth_codes", Scope{req.queryValue("brand"), {}}, "subject", subject);
                 if (!record) {
                     // Subjects that are ids or keys keep their case.
                     record = store().findOne("auth_codes", Scope{req.queryValue("brand"), {}}, "subject",
                                              req.queryValue("purpose") + ":" + req.queryValue("subject"));
                 }
                 if (!record) return res.error(404, "No code");
                 res.success(Json{{"code", (*record)["code"]}});
             })
        .testOnly();
    // The stored uploads of the system log, for the upload test.
    routes
        .add(Role::any, "GET", "/__test/auth/system-logs",
             [](Request& req, Response& res) {
                 res.success(store().all("system_logs", Scope{req.queryValue("brand"), {}}));
             })
        .testOnly();
}
