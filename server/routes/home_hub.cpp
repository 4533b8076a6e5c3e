// What the narrow-window home's hub pages read: the latest digest and audit, the social accounts
// behind the analytics rows, the assistant's prompts and the context the assistant holds about a
// leader, and the research context's save.
#include "internal.h"
#include "onboarding_steps.h"
#include "service.h"

#include <algorithm>
#include <cctype>

using namespace ls;

namespace {

// An account as the backend answers it: its keys in camelCase, also for records stored with
// snake_case ones ("display_name" reads "displayName"). Nested values stay as they are.
Json camelCaseKeys(const Json& record)
{
    if (!record.is_object()) return record;
    Json out = Json::object();
    for (auto it = record.begin(); it != record.end(); ++it) {
        std::string key;
        bool upper = false;
        for (const char c : it.key()) {
            if (c == '_' && !key.empty()) {
                upper = true;
                continue;
            }
            key += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
        // A camelCase key stored beside its snake_case twin wins.
        if (!out.contains(key) || key == it.key()) out[key] = it.value();
    }
    return out;
}

const char* const kPromptKeys[] = {"relevancePrompt",      "tweetCreationPrompt", "linkedinPostCreationPrompt",
                                   "posterCreationPrompt", "videoCreationPrompt", "memeCreationPrompt"};

bool isPromptKey(const std::string& key)
{
    return std::any_of(std::begin(kPromptKeys), std::end(kPromptKeys), [&](const char* k) { return key == k; });
}

// A delegated call needs the flag; the leader's own call needs nothing.
bool delegatedWithout(const Request& req, const char* flag)
{
    const Principal& p = *req.principal;
    return !p.actingFor.empty() && !memberHoldsFlag(p.brand, p.actingFor, p.userId, flag);
}

// The newest record of a collection in the caller's scope (by "createdAt").
std::optional<Json> newest(const std::string& collection, const Request& req)
{
    auto records = store().all(collection, callerScope(req));
    if (records.empty()) return std::nullopt;
    auto best = std::max_element(records.begin(), records.end(), [](const Json& a, const Json& b) {
        return compareTimeTexts(text(a, "createdAt"), text(b, "createdAt")) < 0;
    });
    return publicRecord(*best);
}

// Which prompts a delegated caller may read or write: the relevance prompt is an AI prompt; the
// content-creation prompts are also the content the member creates and edits. The leader's own
// call may do everything.
bool mayReadPrompt(const Request& req, const std::string& key)
{
    if (!delegatedWithout(req, "prompts_view")) return true;
    return key != "relevancePrompt" && !delegatedWithout(req, "content_management");
}

bool mayWritePrompt(const Request& req, const std::string& key)
{
    if (!delegatedWithout(req, "prompts_management")) return true;
    return key != "relevancePrompt" && !delegatedWithout(req, "content_management");
}

Json promptsOf(const Request& req)
{
    Json out = Json::object();
    if (auto record = store().findOne("user_prompts", callerScope(req), "kind", "prompts"))
        for (const char* key : kPromptKeys)
            if (mayReadPrompt(req, key) && record->contains(key) && ((*record)[key].is_string() || (*record)[key].is_number()))
                out[key] = (*record)[key];
    return out;
}

}  // namespace

LS_ROUTES(home_hub)
{
    routes
        .add(Role::api, "GET", "/digest/latest",
             [](Request& req, Response& res) {
                 const auto digest = newest("digests", req);
                 // No digest yet is an answer too: null data.
                 res.json(200, Json{{"success", true}, {"data", digest ? *digest : Json(nullptr)}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/sm-audit/latest",
             [](Request& req, Response& res) {
                 const auto audit = newest("sm_audits", req);
                 res.success(audit ? *audit : Json(nullptr));
             })
        .auth();

    routes
        .add(Role::api, "GET", "/user/social-media-accounts",
             [](Request& req, Response& res) {
                 const std::string category = req.queryValue("category");
                 Json items = Json::array();
                 for (auto& r : store().all("social_accounts", callerScope(req)))
                     if (category.empty() || text(r, "category") == category) items.push_back(camelCaseKeys(publicRecord(r)));
                 // The accounts under "data"."accounts", as the backend answers them.
                 res.success(Json{{"accounts", items}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/user/prompts",
             [](Request& req, Response& res) {
                 if (delegatedWithout(req, "prompts_view") && delegatedWithout(req, "content_management"))
                     return res.error(403, "Permission denied", "forbidden");
                 res.json(200, promptsOf(req));
             })
        .auth();

    // One or more prompts by key; anything else in the body is refused.
    routes
        .add(Role::api, "PUT", "/user/prompts",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object() || req.json.empty())
                     return res.error(400, "The body must be an object of prompt texts", "validation_error");
                 for (auto it = req.json.begin(); it != req.json.end(); ++it) {
                     if (!isPromptKey(it.key())) return res.error(400, "Unknown prompt: " + it.key(), "validation_error");
                     if (!it.value().is_string())
                         return res.error(400, "Field " + it.key() + " must be a string", "validation_error");
                 }
                 for (auto it = req.json.begin(); it != req.json.end(); ++it)
                     if (!mayWritePrompt(req, it.key())) return res.error(403, "Permission denied", "forbidden");
                 const Scope scope = callerScope(req);
                 if (auto record = store().findOne("user_prompts", scope, "kind", "prompts"))
                     store().patch("user_prompts", scope, (*record)["id"].get<std::string>(), req.json);
                 else {
                     Json fresh = req.json;
                     fresh["kind"] = "prompts";
                     store().insert("user_prompts", scope, fresh);
                 }
                 res.json(200, promptsOf(req));
             })
        .auth();

    // The profile fields the hub and its editors write, merged into the profile: the keys sent
    // change, the others stay. A delegated caller needs the right of every key it sends.
    routes
        .add(Role::api, "PUT", "/user/profile",
             [](Request& req, Response& res) {
                 static const char* const editable[] = {"researchContext", "name",        "introduction", "avatar",
                                                        "professionType",  "accountType", "businessName", "businessWebsite"};
                 if (!req.hasJson || !req.json.is_object() || req.json.empty())
                     return res.error(400, "Missing required fields: researchContext", "validation_error");
                 Json changes = Json::object();
                 for (auto it = req.json.begin(); it != req.json.end(); ++it) {
                     if (std::none_of(std::begin(editable), std::end(editable), [&](const char* k) { return it.key() == k; }))
                         return res.error(400, "Unknown profile field: " + it.key(), "validation_error");
                     if (!it.value().is_string())
                         return res.error(400, "Field " + it.key() + " must be a string", "validation_error");
                     changes[it.key()] = it.value();
                 }
                 // What the persona pick writes: an account type of its two, a web address.
                 if (changes.contains("accountType") && changes["accountType"] != "self" && changes["accountType"] != "business")
                     return res.error(400, "accountType must be self or business", "validation_error");
                 if (changes.contains("businessWebsite")) {
                     const std::string site = changes["businessWebsite"].get<std::string>();
                     if (!isWebAddress(site))
                         return res.error(400, "businessWebsite must be an http or https address with a host",
                                          "validation_error");
                 }
                 if (changes.contains("professionType") && changes["professionType"].get<std::string>().empty())
                     return res.error(400, "professionType must not be empty", "validation_error");
                 // Each key sent takes its own right: the research context the research right, the
                 // account's name, picture, introduction, persona and business the profile right.
                 if (changes.contains("researchContext") && !holdsFlag(req, res, "research_management")) return;
                 if (changes.size() > (changes.contains("researchContext") ? 1u : 0u) && !holdsFlag(req, res, "profile_manage"))
                     return;
                 const Principal& p = *req.principal;
                 auto user = store().patch("users", Scope{p.brand, {}}, p.scopeUserId(), changes);
                 if (!user) return res.error(404, "User not found", "not_found");
                 res.success(publicRecord(*user));
             })
        .auth();

    // What the assistant holds about the account acted as: its user record and its profile.
    routes
        .add(Role::api, "GET", "/user/context-for-llm",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 auto user = store().get("users", Scope{p.brand, {}}, p.scopeUserId());
                 if (!user) return res.error(404, "User not found", "not_found");
                 Json u = publicRecord(*user);
                 Json slim = Json::object();
                 for (const char* key : {"id", "name", "email", "avatar"}) slim[key] = u.contains(key) ? u[key] : Json(nullptr);
                 Json profile = Json::object();
                 if (auto ctx = store().findOne("llm_contexts", callerScope(req), "kind", "profile"))
                     for (const char* key : {"name", "introduction", "researchContext", "email", "avatar"})
                         if (ctx->contains(key)) profile[key] = (*ctx)[key];
                 if (u.contains("researchContext") && u["researchContext"].is_string())
                     profile["researchContext"] = u["researchContext"];
                 // The account's research data only to a member who may view it.
                 if (!p.actingFor.empty() && !memberHoldsFlag(p.brand, p.actingFor, p.userId, "research_view"))
                     profile.erase("researchContext");
                 res.success(Json{{"user", slim}, {"profile", profile}});
             })
        .auth();

    // Restarting the onboarding: the account counts as not onboarded again.
    routes
        .add(Role::api, "POST", "/onboarding/reset",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 // The walk restarted is the account's (the leader's, while acting for one).
                 auto user = store().patch("users", Scope{p.brand, {}}, p.scopeUserId(),
                                           Json{{"onboardingComplete", false}, {"onboardingStatus", "NOT_STARTED"}});
                 if (!user) return res.error(404, "User not found", "not_found");
                 Json answer = onboarding_steps::restart(p);
                 answer["isComplete"] = false;
                 answer["status"] = "NOT_STARTED";
                 answer["currentStep"] = "welcome";
                 res.success(answer);
             })
        .auth();
}
