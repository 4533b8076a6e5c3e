// The account's input streams (trackers) as the tracker check-in on a dashboard tile works them:
// pausing one, and reporting one as broken. Both are refused for a stream of another account.
#include "service.h"

#include <algorithm>

using namespace ls;

namespace {
const char* const kStatuses[] = {"ACTIVE", "PAUSED"};
}

LS_ROUTES(input_streams)
{
    routes
        .add(Role::api, "PATCH", "/bios/input-streams/:id",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const std::string id = req.param("id");
                 if (!store().get("input_streams", scope, id)) return res.error(404, "Input stream not found", "not_found");
                 if (!req.hasJson || !req.json.is_object() || !req.json.contains("status") || !req.json["status"].is_string())
                     return res.error(400, "The body needs a \"status\"", "validation_error");
                 const std::string status = req.json["status"].get<std::string>();
                 if (std::find(std::begin(kStatuses), std::end(kStatuses), status) == std::end(kStatuses))
                     return res.error(400, "\"status\" must be ACTIVE or PAUSED", "validation_error");
                 auto stored = store().patch("input_streams", scope, id, Json{{"status", status}});
                 stored->erase("_brand");
                 stored->erase("_owner");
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
