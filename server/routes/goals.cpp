// Goals of the account: listed a page at a time, read, patched and deleted. A goal is created
// only when a goal proposal is approved in a conversation. A member acting for a leader reads
// with "goals_view" and changes with "goals_management".
#include "internal.h"

#include <algorithm>

using namespace ls;

namespace {
const char* const kStatuses[] = {"pending", "active", "off_pace", "on_pace", "achieved", "abandoned"};
}  // namespace

const std::map<std::string, std::string>& ls::goalFieldTypes()
{
    static const std::map<std::string, std::string> types{
        {"name", "string"},        {"metricName", "string"},        {"metricUnit", "string"},
        {"targetValue", "number"}, {"targetDescription", "string"}, {"status", "string"},
        {"category", "string"}};
    return types;
}

LS_ROUTES(goals)
{
    auto goals = routes.collection(Role::api, "/goals", "goals").filters({"status"}).types(goalFieldTypes());
    const CollectionSpec spec = goals.spec();
    const Handler patch = [spec](Request& req, Response& res) {
        if (!holdsFlag(req, res, "goals_management")) return;
        if (req.hasJson && req.json.is_object() && req.json.contains("status")) {
            const std::string status = text(req.json, "status");
            if (std::find(std::begin(kStatuses), std::end(kStatuses), status) == std::end(kStatuses))
                return res.error(400, "Unknown goal status", "validation_error");
        }
        engine::patch(spec, req, res);
    };
    goals
        .handle("GET", "/goals",
                [spec](Request& req, Response& res) {
                    if (holdsFlag(req, res, "goals_view")) engine::list(spec, req, res);
                })
        .handle("GET", "/goals/:id",
                [spec](Request& req, Response& res) {
                    if (holdsFlag(req, res, "goals_view")) engine::get(spec, req, res);
                })
        .handle("PATCH", "/goals/:id", patch)
        .handle("PUT", "/goals/:id", patch)
        .handle("DELETE", "/goals/:id",
                [spec](Request& req, Response& res) {
                    if (holdsFlag(req, res, "goals_management")) engine::remove(spec, req, res);
                })
        .handle("POST", "/goals", [](Request&, Response& res) {
            // Goals come from approved proposals only.
            res.error(405, "Goals are created by approving a goal proposal", "method_not_allowed");
        });
}
