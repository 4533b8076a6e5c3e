// The account's input streams (trackers): the streams page's list (by status and provider, paged
// by offset, in the "ok" envelope), and as it and the tracker check-in on a dashboard tile work
// them: pausing, resuming, stopping (archiving) or re-timing one, and reporting one as broken.
// Every change is refused for a stream of another account.
#include "service.h"

#include <algorithm>

using namespace ls;

namespace {
const char* const kStatuses[] = {"ACTIVE", "PAUSED", "ARCHIVED"};

// The delivery and cadence settings a PATCH may carry beside the status, checked as the backend
// does: a known mode, whole minutes from 1 to 1440, the watched surfaces as texts.
bool streamSettingsChanges(const Json& body, Json& changes, Response& res)
{
    if (body.contains("webhookMode") && !body["webhookMode"].is_null()) {
        const Json& mode = body["webhookMode"];
        if (!mode.is_string() || (mode != "REALTIME" && mode != "AGGREGATED"))
            return res.error(400, "\"webhookMode\" must be REALTIME or AGGREGATED", "validation_error"), false;
        changes["webhookMode"] = mode;
    }
    for (const char* key : {"aggregationWindowMinutes", "cadenceMinutes"}) {
        if (!body.contains(key) || body[key].is_null()) continue;
        const Json& v = body[key];
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 1440)
            return res.error(400, std::string("\"") + key + "\" must be a whole number from 1 to 1440", "validation_error"),
                   false;
        changes[key] = v;
    }
    if (body.contains("watchedSurfaces") && !body["watchedSurfaces"].is_null()) {
        const Json& list = body["watchedSurfaces"];
        if (!list.is_array() || !std::all_of(list.begin(), list.end(), [](const Json& e) { return e.is_string(); }))
            return res.error(400, "\"watchedSurfaces\" must be a list of texts", "validation_error"), false;
        changes["watchedSurfaces"] = list;
    }
    return true;
}

// The list's "status" filter: a comma-separated set of statuses (empty: every one).
std::vector<std::string> streamStatusFilter(const std::string& raw)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= raw.size()) {
        const size_t comma = raw.find(',', start);
        const std::string part = raw.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) out.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}
}

LS_ROUTES(input_streams)
{
    // The streams page's list: by status and provider, paged by offset, in the "ok" envelope.
    routes
        .add(Role::api, "GET", "/bios/input-streams",
             [](Request& req, Response& res) {
                 const auto statuses = streamStatusFilter(req.queryValue("status"));
                 const std::string provider = req.queryValue("provider");
                 const int limit = engine::intQuery(req, "limit", 100, 1, 200);
                 const int offset = engine::intQuery(req, "offset", 0, 0, 1000000);
                 auto all = store().all("input_streams", callerScope(req));
                 std::sort(all.begin(), all.end(), [](const Json& a, const Json& b) {
                     return compareTimeTexts(a.value("createdAt", std::string()), b.value("createdAt", std::string())) < 0;
                 });
                 std::vector<Json> kept;
                 for (auto& s : all) {
                     const std::string status = s.value("status", "ACTIVE");
                     if (!statuses.empty() && std::find(statuses.begin(), statuses.end(), status) == statuses.end()) continue;
                     if (!provider.empty() && s.value("provider", "") != provider) continue;
                     kept.push_back(publicRecord(std::move(s)));
                 }
                 Json items = Json::array();
                 for (size_t i = size_t(offset); i < kept.size() && int(items.size()) < limit; ++i) items.push_back(kept[i]);
                 res.json(200, Json{{"status", "ok"}, {"data", {{"items", items}, {"total", kept.size()}}}});
             })
        .auth();

    routes
        .add(Role::api, "PATCH", "/bios/input-streams/:id",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const std::string id = req.param("id");
                 // A connected account's stream lives beside the trackers and takes the same PATCH.
                 const char* collection = "input_streams";
                 auto current = store().get(collection, scope, id);
                 if (!current) current = store().get(collection = "connection_streams", scope, id);
                 if (!current) return res.error(404, "Input stream not found", "not_found");
                 if (!req.hasJson || !req.json.is_object())
                     return res.error(400, "The body needs a \"status\" or a \"cadenceMinutes\"", "validation_error");
                 Json changes = Json::object();
                 if (req.json.contains("status")) {
                     if (!req.json["status"].is_string())
                         return res.error(400, "\"status\" must be ACTIVE, PAUSED or ARCHIVED", "validation_error");
                     const std::string status = req.json["status"].get<std::string>();
                     // The stream's own status may be written back as it is (a settings save sends it).
                     if (std::find(std::begin(kStatuses), std::end(kStatuses), status) == std::end(kStatuses) &&
                         status != text(*current, "status"))
                         return res.error(400, "\"status\" must be ACTIVE, PAUSED or ARCHIVED", "validation_error");
                     changes["status"] = status;
                 }
                 if (!streamSettingsChanges(req.json, changes, res)) return;
                 // The streams page re-times a stream with its cadence alone.
                 if (changes.empty())
                     return res.error(400, "The body needs a \"status\" or a \"cadenceMinutes\"", "validation_error");
                 auto stored = store().patch(collection, scope, id, changes);
                 stored->erase("_brand");
                 stored->erase("_owner");
                 // The settings form reads the stream itself; the tracker check-in its envelope.
                 if (changes.size() > 1) return res.json(200, *stored);
                 res.success(*stored);
             })
        .auth();

    routes
        .add(Role::api, "POST", "/bios/input-streams/:id/report-broken",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const std::string id = req.param("id");
                 if (!store().get("input_streams", scope, id)) return res.error(404, "Input stream not found", "not_found");
                 store().patch("input_streams", scope, id, Json{{"brokenReportedAt", nowIso()}});
                 res.success(Json{{"id", id}, {"reported", true}});
             })
        .auth();
}
