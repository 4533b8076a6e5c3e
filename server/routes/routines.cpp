// Scheduled check-ins: listed whole, paused and resumed by status, run now (which stamps the last
// run and clears the last error) and removed. They are created when the operator approves a
// proposed check-in in a conversation (conversation.cpp).
#include "service.h"

#include <algorithm>

using namespace ls;

namespace {
const char* const kRoutineStatuses[] = {"SCHEDULED", "PAUSED", "COMPLETED", "CANCELLED"};

Json shownRoutine(Json record)
{
    record.erase("_brand");
    record.erase("_owner");
    return publicRecord(std::move(record));
}

// A check-in's status, the one thing about it a client changes.
void patchRoutineStatus(Request& req, Response& res)
{
    const Scope scope = callerScope(req);
    if (!store().get("routines", scope, req.param("id"))) return res.error(404, "Routine not found", "not_found");
    if (!req.hasJson || !req.json.is_object() || !req.json.contains("status") || !req.json["status"].is_string())
        return res.error(400, "The body needs a \"status\"", "validation_error");
    const std::string status = req.json["status"].get<std::string>();
    if (std::find(std::begin(kRoutineStatuses), std::end(kRoutineStatuses), status) == std::end(kRoutineStatuses))
        return res.error(400, "\"status\" must be SCHEDULED, PAUSED, COMPLETED or CANCELLED", "validation_error");
    res.success(shownRoutine(*store().patch("routines", scope, req.param("id"), Json{{"status", status}})));
}
}  // namespace

LS_ROUTES(routines)
{
    routes.collection(Role::api, "/routines", "routines")
        .required({"name"})
        .types({{"name", "string"},
                {"description", "string"},
                {"cronExpression", "string"},
                {"intervalMinutes", "number"},
                {"timezone", "string"},
                {"status", "string"},
                {"routineType", "string"},
                {"lastFiredAt", "string"},
                {"lastErrorMessage", "string"},
                {"fireCount", "number"}})
        // Every routine at once, oldest first: the page shows them all without paging.
        .handle("GET", "/routines",
                [](Request& req, Response& res) {
                    auto items = store().all("routines", callerScope(req));
                    std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
                        return compareTimeTexts(text(a, "createdAt"), text(b, "createdAt")) < 0;
                    });
                    Json out = Json::array();
                    for (auto& r : items) out.push_back(shownRoutine(std::move(r)));
                    res.success(Page::slice(std::vector<Json>(out.begin(), out.end()), 1, 0).toJson());
                })
        .handle("PATCH", "/routines/:id", &patchRoutineStatus)
        // What a check-in asks and when comes from its approved proposal, and its runs are the
        // service's to record: a client changes only its status, by either method.
        .handle("PUT", "/routines/:id", &patchRoutineStatus)
        .handle("POST", "/routines",
                [](Request&, Response& res) {
                    res.error(405, "Check-ins are created by approving a check-in proposal", "method_not_allowed");
                })
        // A remove answers 204 without a body, as the real service does.
        .handle("DELETE", "/routines/:id", [](Request& req, Response& res) {
            if (!store().remove("routines", callerScope(req), req.param("id")))
                return res.error(404, "Routine not found", "not_found");
            res.text(204, "", "");
        });

    routes
        .add(Role::api, "POST", "/routines/:id/trigger",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 auto current = store().get("routines", scope, req.param("id"));
                 if (!current) return res.error(404, "Routine not found", "not_found");
                 const long long fired = (*current).value("fireCount", 0LL) + 1;
                 auto updated = store().patch(
                     "routines", scope, req.param("id"),
                     Json{{"lastFiredAt", nowIso()}, {"lastErrorMessage", nullptr}, {"fireCount", fired}});
                 res.success(shownRoutine(*updated));
             })
        .auth();
}
