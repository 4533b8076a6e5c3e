// Social-media audits of the account: the recent ones newest first, one audit, a signed link to
// its PDF (a finished audit only), and a new audit over a range, for the caller (or the leader it
// acts for) with or without chosen competitors. A new audit is PENDING until the test hook moves
// it on. Inside a team every audit route needs "analytics_access", and an audit with competitors
// also the right that reads them.
// In test mode "/__test/audit/advance" moves an audit to a status (COMPLETED fills its analysis).
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <regex>
#include <set>

using namespace ls;

namespace {

// Serves audits from one store collection: handlers list, fetch, create and link to them, and a
// test hook moves them on. Creation checks the body, settles who is audited and stores a PENDING
// record; the hook later patches that same record, and its status decides whether a PDF link is
// given out. The user-facing report routes check the access flag before reading the request and
// look records up under callerScope. The storage route stands apart, going by the signature in the
// link instead of a signed-in caller. The helpers before the routes validate input, order the list
// and build the canned analysis.
const char* const kAudits = "sm_audits";

// On false the handlers return at once without writing an answer, so the refusal is left to
// holdsFlag, which is given the response for that.
bool auditAccessAllowed(Request& req, Response& res) { return holdsFlag(req, res, "analytics_access"); }

// Sort key for the report list. A createdAt that does not parse counts as 0, so with newest first
// such a record goes to the end and the comparison stays consistent.
long long auditCreatedMs(const Json& r)
{
    const auto t = parseInstantMs(text(r, "createdAt"));
    return t ? *t : 0;
}

// A calendar day "yyyy-MM-dd" that exists; its number for ordering (yyyymmdd).
std::optional<int> auditDay(const Json& v)
{
    // regex_match needs the whole string to fit, so "2024-1-5" or a date with a time after it is
    // refused. It also means the stoi calls below see only digits, and that accepted dates have a
    // fixed width and order correctly as plain strings.
    static const std::regex shape(R"((\d{4})-(\d{2})-(\d{2}))");
    if (!v.is_string()) return std::nullopt;
    std::smatch m;
    const std::string s = v.get<std::string>();
    if (!std::regex_match(s, m, shape)) return std::nullopt;
    const int y = std::stoi(m[1]), mo = std::stoi(m[2]), d = std::stoi(m[3]);
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it is used as an index into lengths.
    if (mo < 1 || mo > 12 || d < 1) return std::nullopt;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // February gets its extra day here: 2024-02-29 passes (28 + 1) and becomes 20240229, while
    // 2023-02-29 is over 28 and gives nullopt.
    if (d > lengths[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
    return y * 10000 + mo * 100 + d;
}

// True for a list of at most maxItems non-empty strings. An empty list passes too, so a caller
// that needs at least one entry must check that itself. After a true result, get<std::string>() on
// the items cannot throw.
bool auditTextList(const Json& v, size_t maxItems)
{
    return v.is_array() && v.size() <= maxItems &&
           std::all_of(v.begin(), v.end(), [](const Json& t) { return t.is_string() && !t.get<std::string>().empty(); });
}

// What a finished audit says about each audited user.
Json auditAnalysisFor(const Json& userIds)
{
    Json a{{"dashboardTeaser", "Video carries the account; your rivals post more often."},
           {"executiveBriefing", "Engagement rose on video while text posts held steady."},
           {"narratives", Json::object()},
           {"recommendations", Json::object()}};
    // Both maps are keyed by user id and filled together, so an id found in one is also in the
    // other. Entries that are not strings are skipped because get would throw on them; an empty
    // list leaves both maps empty.
    for (const auto& id : userIds) {
        if (!id.is_string()) continue;
        const std::string u = id.get<std::string>();
        a["narratives"][u] = Json::array({Json{{"narrative", "Local transport"}, {"engagementTrend", "rising"}}});
        a["recommendations"][u] = Json::array({Json{{"priority", "high"}, {"action", "Post the bus timetable"}}});
    }
    return a;
}

}  // namespace

LS_ROUTES(audits)
{
    routes
        .add(Role::api, "GET", "/sm-audit/reports",
             [](Request& req, Response& res) {
                 if (!auditAccessAllowed(req, res)) return;
                 int page = 1, limit = 10;
                 try {
                     // A missing or empty parameter keeps its default. stoi throws both for text
                     // without a leading number and for a number too large for int, and the catch
                     // turns either into a 400.
                     if (!req.queryValue("page").empty()) page = std::stoi(req.queryValue("page"));
                     if (!req.queryValue("limit").empty()) limit = std::stoi(req.queryValue("limit"));
                 } catch (...) {
                     return res.error(400, "page and limit must be numbers", "validation_error");
                 }
                 if (page < 1 || limit < 1 || limit > 50)
                     return res.error(400, "page must be 1 or more and limit 1 to 50", "validation_error");
                 auto rows = store().all(kAudits, callerScope(req));
                 // The sort is stable, so audits with the same creation time keep the order the
                 // store returned them in and do not swap places because of the sort.
                 std::stable_sort(rows.begin(), rows.end(),
                                  [](const Json& a, const Json& b) { return auditCreatedMs(a) > auditCreatedMs(b); });
                 Json out = Json::array();
                 // Pages count from 1: page 2 with limit 10 starts at index 10 and ends at 19. A
                 // page past the end gives an empty list, not an error.
                 const size_t from = size_t(page - 1) * size_t(limit);
                 for (size_t i = from; i < rows.size() && i < from + size_t(limit); ++i) out.push_back(publicRecord(rows[i]));
                 res.success(out);
             })
        .auth();

    routes
        .add(Role::api, "GET", "/sm-audit/reports/:id",
             [](Request& req, Response& res) {
                 if (!auditAccessAllowed(req, res)) return;
                 const auto row = store().get(kAudits, callerScope(req), req.param("id"));
                 if (!row) return res.error(404, "Audit not found", "not_found");
                 res.success(publicRecord(*row));
             })
        .auth();

    // A link to the audit's PDF that works without the bearer for ten minutes, signed as the
    // documents' download links are.
    routes
        .add(Role::api, "GET", "/sm-audit/reports/:id/pdf",
             [](Request& req, Response& res) {
                 if (!auditAccessAllowed(req, res)) return;
                 const std::string id = req.param("id");
                 const auto row = store().get(kAudits, callerScope(req), id);
                 if (!row) return res.error(404, "Audit not found", "not_found");
                 // A known audit that is unfinished answers 409, which a client can tell from the
                 // 404 of an unknown id and try again later.
                 if (text(*row, "status") != "COMPLETED") return res.error(409, "The audit is not ready yet", "not_ready");
                 // The signature covers the kind "audit" and the raw id, while the path carries
                 // the encoded id. The storage route below takes the id back out of the file name
                 // and checks it under the same kind, so the two must change together. The 600
                 // seconds are the ten minutes of the link's life.
                 const std::string url = requestBaseUrl(req) + "/storage/audits/" + percentEncode(id) + ".pdf?" +
                                         signedLinkQuery("audit", id, nowSeconds() + 600, req.principal->userId);
                 res.success(Json{{"signedUrl", url}});
             })
        .auth();

    // Registered without auth(), since the link has to open without a bearer; checkSignedLink
    // decides instead, and it answers the request itself when it refuses.
    routes.add(Role::api, "GET", "/storage/audits/:file", [](Request& req, Response& res) {
        const auto id = pdfFileId(req.param("file"));
        if (!id) return res.error(404, "Not found", "not_found");
        if (!checkSignedLink(req, res, "audit", *id)) return;
        res.text(200, placeholderPdf(), "application/pdf");
    });

    routes
        .add(Role::api, "POST", "/sm-audit",
             [](Request& req, Response& res) {
                 if (!auditAccessAllowed(req, res)) return;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const Json users = body.value("userIds", Json());
                 // The empty list is tested separately because auditTextList accepts one. An
                 // absent userIds becomes null, which is not an array and fails here as well.
                 if (!auditTextList(users, 10) || users.empty())
                     return res.error(400, "userIds must be a list of user ids", "validation_error");
                 const Principal& p = *req.principal;
                 // A caller may name itself or the account it acts for. The ids are only checked
                 // here: the audited list below starts from scopeUserId().
                 for (const auto& u : users) {
                     const std::string id = u.get<std::string>();
                     if (id != p.userId && id != p.scopeUserId())
                         return res.error(400, "An audit covers only your own account", "validation_error");
                 }
                 const auto start = auditDay(body.value("startDate", Json()));
                 const auto end = auditDay(body.value("endDate", Json()));
                 if (!start || !end)
                     return res.error(400, "startDate and endDate must be dates (yyyy-MM-dd)", "validation_error");
                 if (*start > *end) return res.error(400, "startDate must not be after endDate", "validation_error");
                 // The days audited have happened; a day of grace for a caller whose zone is ahead.
                 if (text(body, "endDate") > localDayFromToday(1))
                     return res.error(400, "endDate must not be in the future", "validation_error");
                 // Leaving the field out means false, but an explicit null is not a boolean and is
                 // refused.
                 const Json include = body.value("includeCompetitors", Json(false));
                 if (!include.is_boolean()) return res.error(400, "includeCompetitors must be true or false", "validation_error");
                 // Auditing the competitors reads them: a member who may not see the account's
                 // competitors does not get them audited either.
                 if (include.get<bool>() && !mayRead(req, "/competitors"))
                     return res.json(403,
                                     Json{{"status", "error"},
                                          {"error", "forbidden"},
                                          {"message", "This needs the social_media_view permission of the account you act for"},
                                          {"permission", "social_media_view"}});
                 const Scope scope = callerScope(req);
                 Json audited = Json::array({p.scopeUserId()});
                 // Null counts as no list. An empty list does not: with includeCompetitors true it
                 // audits the account alone, whereas a missing list brings in the competitors. Ids
                 // in a list are checked against the account's competitors even when
                 // includeCompetitors is false, but are then not added.
                 if (body.contains("competitorUserIds") && !body["competitorUserIds"].is_null()) {
                     const Json& chosen = body["competitorUserIds"];
                     if (!auditTextList(chosen, 50))
                         return res.error(400, "competitorUserIds must be a list of competitor ids", "validation_error");
                     for (const auto& c : chosen) {
                         if (!store().findOne("competitors", scope, "competitorUserId", c.get<std::string>()))
                             return res.error(400, "Unknown competitor: " + c.get<std::string>(), "validation_error");
                         // A person named twice (one chip per tracked account) is audited once.
                         if (include.get<bool>() && std::find(audited.begin(), audited.end(), c) == audited.end())
                             audited.push_back(c);
                     }
                 } else if (include.get<bool>()) {
                     // No list: every active competitor takes part.
                     for (const auto& person : store().all("competitors", scope))
                         if (!text(person, "competitorUserId").empty()) audited.push_back(text(person, "competitorUserId"));
                 }
                 // Stored only after every check has passed, so a refused request leaves no
                 // record. The dates are kept as the strings sent, and userCount includes the
                 // account itself as well as the competitors.
                 const Json row = store().insert(kAudits, scope,
                                                 Json{{"status", "PENDING"},
                                                      {"startDate", body["startDate"]},
                                                      {"endDate", body["endDate"]},
                                                      {"platforms", Json::array()},
                                                      {"includeCompetitors", include},
                                                      {"auditedUserIds", audited},
                                                      {"userCount", audited.size()},
                                                      {"createdAt", nowIso()}});
                 res.success(Json{{"id", row["id"]}, {"status", "PENDING"}});
             })
        .auth();

    routes
        .add(Role::any, "POST", "/__test/audit/advance",
             [](Request& req, Response& res) {
                 const std::string id = req.hasJson ? text(req.json, "reportId") : std::string();
                 const std::string status = req.hasJson && !text(req.json, "status").empty() ? text(req.json, "status")
                                                                                             : "COMPLETED";
                 // The hook has no signed-in caller to take a scope from, so it tries these two
                 // owners in turn and stops at the first that has the audit. Audits stored under
                 // another owner are answered with 404.
                 for (const auto& owner : {Scope{"mendara", "usr-mendara-owner"}, Scope{"quorvel", "usr-quorvel-owner"}}) {
                     const auto row = store().get(kAudits, owner, id);
                     if (!row) continue;
                     Json changes{{"status", status}};
                     // COMPLETED is the status the PDF route waits for. The analysis is built from
                     // the auditedUserIds saved at creation, so it covers exactly the users that
                     // audit was opened on. Other statuses are stored as given, and FAILED adds an
                     // error message.
                     if (status == "COMPLETED") {
                         changes["aiAnalysis"] = auditAnalysisFor(row->value("auditedUserIds", Json::array()));
                         changes["completedAt"] = nowIso();
                         changes["pdfFileName"] = "audit-" + id + ".pdf";
                     }
                     if (status == "FAILED") changes["errorMessage"] = "The audit could not be finished.";
                     return res.success(*store().patch(kAudits, owner, id, changes));
                 }
                 res.error(404, "Audit not found", "not_found");
             })
        .testOnly();
}
