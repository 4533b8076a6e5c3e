// The user's projects: the list, one project, a status change and removal through the collection
// engine; a project's linked items ("/members") and its context with files ("/context").
#include "service.h"

#include <algorithm>

using namespace ls;

namespace {
const char* const kStatuses[] = {"active", "done", "abandoned"};

bool projectExists(Request& req, Response& res)
{
    if (store().get("projects", callerScope(req), req.param("id"))) return true;
    res.error(404, "Project not found", "not_found");
    return false;
}
}  // namespace

LS_ROUTES(projects)
{
    auto projects = routes.collection(Role::api, "/projects", "projects").required({"name"}).filters({"status"});
    projects.handle("PATCH", "/projects/:id", [spec = projects.spec()](Request& req, Response& res) {
        Json body;
        if (!bodyObject(req, res, body)) return;
        if (body.contains("status")) {
            const std::string status = body["status"].is_string() ? lower(body["status"].get<std::string>()) : "";
            if (std::find(std::begin(kStatuses), std::end(kStatuses), status) == std::end(kStatuses))
                return res.error(400, "\"status\" must be active, done or abandoned", "validation_error");
        }
        engine::patch(spec, req, res);
    });

    routes
        .add(Role::api, "GET", "/projects/:id/members",
             [](Request& req, Response& res) {
                 if (!projectExists(req, res)) return;
                 Json items = Json::array();
                 for (auto& m : store().all("project_members", callerScope(req)))
                     if (text(m, "projectId") == req.param("id")) items.push_back(publicRecord(m));
                 res.success(Json{{"items", items}});
             })
        .auth();
    routes
        .add(Role::api, "GET", "/projects/:id/context",
             [](Request& req, Response& res) {
                 if (!projectExists(req, res)) return;
                 const auto context = store().get("project_contexts", callerScope(req), req.param("id"));
                 res.success(context ? publicRecord(*context) : Json{{"files", Json::array()}});
             })
        .auth();
}
