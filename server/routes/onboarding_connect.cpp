// The onboarding's connect steps: the accounts each persona is asked to connect (required ones,
// "atLeastOneOf" groups, recommended ones; a malformed answer for the test profession
// "TEST_MALFORMED"), the LinkedIn pages the owner can have read once LinkedIn is connected (with
// the page chosen earlier as the "target") and the choice of one. The gaps of the conditional
// connect step and the proposals of the achievement step travel in those substeps' configuration
// (seed/onboarding_walks.json).
//
// Test mode: POST /__test/onboarding/linkedin {"brand", "userId", "target"? (a slug, or null to
// forget it), "options"? [{"slug", "displayName", "isCompany"}]} sets an account's LinkedIn pages.
#include "service.h"

#include <algorithm>
#include <cctype>

using namespace ls;

namespace {

const char* const kChoices = "linkedin_company_choices";

Json entry(const char* provider, bool recommended, const char* rationale, Json requirement = nullptr)
{
    Json e{{"provider", provider}, {"recommended", recommended}};
    if (rationale && *rationale) e["rationale"] = rationale;
    if (!requirement.is_null()) e["requirement"] = std::move(requirement);
    return e;
}
Json group(const char* name) { return Json{{"atLeastOneOf", name}}; }

// The asks of a profession, in the order the page shows them.
Json personaConnections(const std::string& profession)
{
    if (profession == "TEST_MALFORMED")
        return Json::array(
            {entry("linkedin", true, "Where your audience reads you."), Json{{"provider", 42}, {"recommended", "yes"}}});
    if (profession == "TEST_NONE") return Json::array();
    if (profession == "FOUNDER")
        return Json::array({entry("linkedin", true, "Where investors and hires read what you ship.", group("social")),
                            entry("twitter", false, "Your launch notes and the replies they get.", group("social")),
                            entry("google", true, "Your inbox and calendar, so follow-ups never slip.")});
    if (profession == "POLITICIAN")
        return Json::array({entry("twitter", true, "Where the conversation about you starts.", "required"),
                            entry("facebook", false, "Your constituents' comments and messages.", group("community")),
                            entry("instagram", false, "Your visits and rallies, and what people say back.", group("community")),
                            entry("youtube", true, "Your speeches and how they land."),
                            entry("whatsapp", true, "Your volunteer groups.")});
    if (profession == "INFLUENCER" || profession == "CONTENT_CREATOR")
        return Json::array({entry("instagram", true, "Your posts, stories and the comments under them.", group("audience")),
                            entry("tiktok", false, "Your clips and what trends from them.", group("audience")),
                            entry("youtube", true, "Your long-form videos and their comments.", group("audience")),
                            entry("twitter", false, "")});
    if (profession == "RESTAURANT_OWNER" || profession == "MERCHANT" || profession == "BRAND" || profession == "DIGITAL_BRAND")
        return Json::array({entry("whatsapp", true, "Orders and questions from your customers.", "required"),
                            entry("instagram", true, "Your menu posts and what guests tag you in.", group("social")),
                            entry("facebook", false, "Your page's reviews and messages.", group("social")),
                            entry("google", true, "Your listing's reviews and questions.")});
    if (profession == "BUSINESS_LEADER" || profession == "VC_FUND")
        return Json::array({entry("linkedin", true, "Your network and what it says about you.", "required"),
                            entry("twitter", true, "The market's conversation, as it happens.")});
    if (profession == "POULTRY_FARMER")
        return Json::array({entry("whatsapp", true, "Your buyers' orders and messages."),
                            entry("facebook", false, "Your farm's page and its reviews.")});
    // "OTHER" and any profession without its own list.
    return Json::array({entry("linkedin", true, "Where people look you up first."),
                        entry("twitter", true, "What you post and who answers."), entry("facebook", false, "")});
}

std::string slugOf(const std::string& name)
{
    std::string slug;
    for (const unsigned char c : name) {
        if (std::isalnum(c))
            slug += char(std::tolower(c));
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

// The pages an account's LinkedIn manages, as the provider would list them: its organisation's
// company page and its own profile, from the account's own record (never another account's).
Json defaultOptions(const Scope& scope)
{
    Json options = Json::array();
    const auto user = store().get("users", Scope{scope.brand, {}}, scope.owner);
    if (!user) return options;
    const std::string organisation = text(*user, "organisation");
    const std::string name = text(*user, "name");
    if (!slugOf(organisation).empty())
        options.push_back(Json{{"slug", slugOf(organisation)}, {"displayName", organisation}, {"isCompany", true}});
    if (!slugOf(name).empty()) options.push_back(Json{{"slug", slugOf(name)}, {"displayName", name}, {"isCompany", false}});
    return options;
}

bool linkedInConnected(const Request& req)
{
    const Scope scope = callerScope(req);
    return !store().allWhere("connected_accounts", scope, "provider", "linkedin").empty() ||
           !store().allWhere("connected_accounts", scope, "provider", "linkedinCommunity").empty();
}

// An account's one record of its pages, found by its scope: ids are unique across accounts, so
// a record's id cannot stand for "the account's choice" (the demo owner's seeded record keeps
// its id; a new account's record takes one the store assigns).
std::optional<Json> storedChoice(const Scope& scope)
{
    auto records = store().all(kChoices, scope);
    if (records.empty()) return std::nullopt;
    return std::move(records.front());
}

Json choiceOf(const Scope& scope)
{
    auto record = storedChoice(scope);
    return record ? *record : Json{{"options", defaultOptions(scope)}};
}

void saveChoice(const Scope& scope, Json record)
{
    store().inOneWrite([&] {
        record.erase("id");
        if (const auto stored = storedChoice(scope)) {
            record["id"] = (*stored)["id"];
            store().remove(kChoices, scope, text(*stored, "id"));
        }
        store().insert(kChoices, scope, std::move(record));
    });
}

bool isPageList(const Json& options)
{
    return options.is_array() && std::all_of(options.begin(), options.end(), [](const Json& o) {
               return o.is_object() && o.contains("slug") && o["slug"].is_string() && !text(o, "slug").empty() &&
                      o.contains("displayName") && o["displayName"].is_string() && o.contains("isCompany") &&
                      o["isCompany"].is_boolean();
           });
}

}  // namespace

LS_ROUTES(onboarding_connect)
{
    routes
        .add(Role::api, "GET", "/onboarding/persona-connections",
             [](Request& req, Response& res) {
                 const std::string profession = req.queryValue("professionType");
                 if (profession.empty()) return res.error(400, "Missing required fields: professionType", "validation_error");
                 res.json(200, Json{{"professionType", profession}, {"connections", personaConnections(profession)}});
             })
        .auth();

    // Without a LinkedIn connection there is nothing to choose. With one, the owner's pages and
    // the page chosen before ("target"), when there is one.
    routes
        .add(Role::api, "GET", "/onboarding/linkedin/companies",
             [](Request& req, Response& res) {
                 if (!linkedInConnected(req)) return res.json(200, Json{{"needsSelection", false}, {"options", Json::array()}});
                 const Json choice = choiceOf(callerScope(req));
                 Json answer{{"needsSelection", !choice["options"].empty()}, {"options", choice["options"]}};
                 if (choice.contains("target") && choice["target"].is_string()) answer["target"] = choice["target"];
                 res.json(200, answer);
             })
        .auth();

    routes
        .add(Role::api, "POST", "/onboarding/linkedin/select-company",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object() || !req.json.contains("slug") || !req.json["slug"].is_string() ||
                     text(req.json, "slug").empty())
                     return res.error(400, "Missing required fields: slug", "validation_error");
                 if (!linkedInConnected(req)) return res.error(409, "LinkedIn is not connected", "not_connected");
                 const Scope scope = callerScope(req);
                 Json choice = choiceOf(scope);
                 const std::string slug = text(req.json, "slug");
                 const auto& options = choice["options"];
                 if (std::none_of(options.begin(), options.end(), [&](const Json& o) { return text(o, "slug") == slug; }))
                     return res.error(400, "Unknown LinkedIn page: " + slug, "validation_error");
                 choice["target"] = slug;
                 saveChoice(scope, choice);
                 res.json(200, Json{{"status", "ok"}, {"slug", slug}});
             })
        .auth();

    routes
        .add(Role::any, "POST", "/__test/onboarding/linkedin",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object()) return res.error(400, "Expected an object");
                 const std::string brand = text(req.json, "brand");
                 const std::string userId = text(req.json, "userId");
                 if (brand.empty() || userId.empty()) return res.error(400, "Missing required fields: brand, userId");
                 const Scope scope{brand, userId};
                 Json choice = choiceOf(scope);
                 if (req.json.contains("options")) {
                     if (!isPageList(req.json["options"])) return res.error(400, "options must be a list of pages");
                     choice["options"] = req.json["options"];
                 }
                 if (req.json.contains("target")) {
                     if (req.json["target"].is_null())
                         choice.erase("target");
                     else if (req.json["target"].is_string())
                         choice["target"] = req.json["target"];
                     else
                         return res.error(400, "target must be a slug or null");
                 }
                 saveChoice(scope, choice);
                 res.json(200, choice);
             })
        .testOnly();
}
