// The competitor registry: persons, each tracked through one or more social accounts, with their
// recent activity. A new account joins the person whose name equals its label (any case), else
// starts a person of its own; an account tracked already is refused (409); removing a person's
// last account removes the person. Another account's persons are not found.
#include "service.h"

#include <algorithm>
#include <cctype>

using namespace ls;

namespace {
const char* const kCompetitors = "competitors";
const char* const kCompetitorPlatforms[] = {"TWITTER", "LINKEDIN", "INSTAGRAM", "YOUTUBE", "TIKTOK"};

// A person as the list shows it: its name and accounts, not its activity.
Json competitorListed(Json person)
{
    person = publicRecord(std::move(person));
    person.erase("activity");
    person.erase("activityWindowHours");
    if (!person.contains("accounts") || !person["accounts"].is_array()) person["accounts"] = Json::array();
    return person;
}

std::string competitorTrimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

LS_ROUTES(competitors)
{
    routes
        .add(Role::api, "GET", "/competitors",
             [](Request& req, Response& res) {
                 auto persons = store().all(kCompetitors, callerScope(req));
                 std::sort(persons.begin(), persons.end(), [](const Json& a, const Json& b) {
                     return compareTimeTexts(a.value("createdAt", std::string()), b.value("createdAt", std::string())) < 0;
                 });
                 Json items = Json::array();
                 for (auto& p : persons) items.push_back(competitorListed(std::move(p)));
                 res.success(Json{{"items", items}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/competitors/person/:id",
             [](Request& req, Response& res) {
                 auto person = store().findOne(kCompetitors, callerScope(req), "competitorUserId", req.param("id"));
                 if (!person) return res.error(404, "Competitor not found", "not_found");
                 Json detail = publicRecord(*person);
                 if (!detail.contains("accounts")) detail["accounts"] = Json::array();
                 if (!detail.contains("activity")) detail["activity"] = Json::array();
                 if (!detail.contains("activityWindowHours")) detail["activityWindowHours"] = 720;
                 res.success(detail);
             })
        .auth();

    routes
        .add(Role::api, "POST", "/competitors",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!engine::checkFieldTypes(body, {{"platform", "string"}, {"handle", "string"}, {"label", "string"}}, res))
                     return;
                 const std::string platform = body.value("platform", "");
                 if (std::find(std::begin(kCompetitorPlatforms), std::end(kCompetitorPlatforms), platform) ==
                     std::end(kCompetitorPlatforms))
                     return res.error(400, "\"platform\" must be one of TWITTER, LINKEDIN, INSTAGRAM, YOUTUBE, TIKTOK",
                                      "validation_error");
                 const std::string handle = competitorTrimmed(body.value("handle", ""));
                 if (handle.empty()) return res.error(400, "Missing required fields: handle", "validation_error");
                 const std::string label = competitorTrimmed(body.value("label", ""));
                 const Scope scope = callerScope(req);
                 // One account is tracked once: handles are the same whatever their case.
                 for (const auto& p : store().all(kCompetitors, scope))
                     for (const auto& a : p.value("accounts", Json::array()))
                         if (a.is_object() && text(a, "platform") == platform &&
                             lower(text(a, "platformHandle")) == lower(handle))
                             return res.error(409, handle + " on " + platform + " is tracked already", "duplicate_competitor");
                 Json account{{"id", newId()}, {"platform", platform}, {"platformHandle", handle}};
                 if (!label.empty()) account["label"] = label;
                 std::optional<Json> person;
                 if (!label.empty())
                     for (auto& p : store().all(kCompetitors, scope))
                         if (lower(p.value("name", "")) == lower(label)) {
                             person = p;
                             break;
                         }
                 if (person) {
                     Json accounts = (*person).value("accounts", Json::array());
                     accounts.push_back(account);
                     store().patch(kCompetitors, scope, (*person)["id"], Json{{"accounts", accounts}});
                 } else {
                     const std::string personId = newId();
                     store().insert(kCompetitors, scope,
                                    Json{{"id", personId},
                                         {"competitorUserId", personId},
                                         {"name", label.empty() ? handle : label},
                                         {"accounts", Json::array({account})},
                                         {"activity", Json::array()},
                                         {"createdAt", nowIso()}});
                 }
                 res.success(account, 201);
             })
        .auth();

    routes
        .add(Role::api, "DELETE", "/competitors/:accountId",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const std::string accountId = req.param("accountId");
                 for (auto& p : store().all(kCompetitors, scope)) {
                     Json accounts = p.value("accounts", Json::array());
                     if (!accounts.is_array()) continue;
                     Json kept = Json::array();
                     for (auto& a : accounts)
                         if (!(a.is_object() && a.value("id", "") == accountId)) kept.push_back(a);
                     if (kept.size() == accounts.size()) continue;
                     if (kept.empty())
                         store().remove(kCompetitors, scope, p["id"]);
                     else
                         store().patch(kCompetitors, scope, p["id"], Json{{"accounts", kept}});
                     return res.success(Json{{"id", accountId}, {"removed", true}});
                 }
                 res.error(404, "Competitor account not found", "not_found");
             })
        .auth();
}
