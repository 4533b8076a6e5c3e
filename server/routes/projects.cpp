// The user's projects: the list, one project, a status change and removal through the collection
// engine; a project's linked items ("/members") and its context with files ("/context"). A member
// acting for the account reads the linked items, and their counts, of the kinds it may read, and
// the files with the right to view them. Projects are created by approving a project proposal in
// a conversation.
#include "internal.h"
#include "project_links.h"
#include "service.h"

#include <algorithm>
#include <map>
#include <set>

using namespace ls;

namespace {
const char* const kStatuses[] = {"active", "done", "abandoned"};

// The route that reads an item of each kind a project links: a member acting for a leader sees
// the linked items of the kinds it may read there, and the project's other items not.
const std::map<std::string, std::string>& kindRoutes()
{
    static const std::map<std::string, std::string> routes = {{"task", "/tasks/:id"},
                                                              {"note", "/notes/:id"},
                                                              {"routine", "/routines/:id"},
                                                              {"sequence", "/sequences/:id"},
                                                              {"subject", "/user/operates-subjects"},
                                                              {"goal", "/goals/:id"},
                                                              {"strategy", "/strategies/:id"},
                                                              {"decision", "/decisions/:id"},
                                                              {"document", "/documents/:id"},
                                                              {"contact", "/contacts/:id"},
                                                              {"event", "/events/:id"}};
    return routes;
}

// Whether the caller may read linked items of each kind, asked once a kind per request.
class ReadableKinds {
public:
    explicit ReadableKinds(const Request& req) : _req(req) {}
    bool operator()(const std::string& kind)
    {
        const auto known = _known.find(kind);
        if (known != _known.end()) return known->second;
        const auto route = kindRoutes().find(kind);
        return _known[kind] = route == kindRoutes().end() || mayRead(_req, route->second);
    }

private:
    const Request& _req;
    std::map<std::string, bool> _known;
};

// A project's counts of its linked items, of the kinds the caller may read alone: the count a
// project shows is of the items its page lists.
void countReadableOnly(Json& project, ReadableKinds& readable)
{
    const auto counts = project.find("memberCounts");
    if (counts == project.end() || !counts->is_object()) return;
    Json kept = Json::object();
    for (const auto& [kind, count] : counts->items())
        if (readable(kind)) kept[kind] = count;
    *counts = std::move(kept);
}

// The answer a collection route gave, its project (or each listed one) counted for the caller.
void countForCaller(Request& req, Response& res, bool listed)
{
    if (!req.principal || req.principal->actingFor.empty() || res.status != 200 || res.kind != Response::Kind::body) return;
    Json body = parseJson(res.body);
    if (!body.is_object() || !body.contains("data")) return;
    ReadableKinds readable(req);
    Json& data = body["data"];
    if (!listed) {
        if (data.is_object()) countReadableOnly(data, readable);
    } else if (data.is_object() && data.contains("items") && data["items"].is_array()) {
        for (auto& project : data["items"])
            if (project.is_object()) countReadableOnly(project, readable);
    }
    res.json(200, body);
}

bool projectExists(Request& req, Response& res)
{
    if (store().get("projects", callerScope(req), req.param("id"))) return true;
    res.error(404, "Project not found", "not_found");
    return false;
}
}  // namespace

namespace ls::projects {
void unlinkItems(const Scope& scope, const std::string& kind, const std::vector<std::string>& ids)
{
    const std::set<std::string> gone(ids.begin(), ids.end());
    std::map<std::string, int> removedPerProject;
    for (const auto& link : store().all("project_members", scope)) {
        if (text(link, "memberKind") != kind || !gone.count(text(link, "memberId"))) continue;
        if (store().remove("project_members", scope, text(link, "id"))) ++removedPerProject[text(link, "projectId")];
    }
    for (const auto& [projectId, removed] : removedPerProject) {
        const auto project = store().get("projects", scope, projectId);
        if (!project) continue;
        const auto counts = project->find("memberCounts");
        if (counts == project->end() || !counts->is_object()) continue;
        const auto count = counts->find(kind);
        if (count == counts->end() || !count->is_number()) continue;
        const long long left = std::max(0LL, count->get<long long>() - removed);
        store().patch("projects", scope, projectId, Json{{"memberCounts", Json{{kind, left}}}});
    }
}
}  // namespace ls::projects

LS_ROUTES(projects)
{
    auto projects = routes.collection(Role::api, "/projects", "projects").required({"name"}).filters({"status"});
    projects.handle("GET", "/projects", [spec = projects.spec()](Request& req, Response& res) {
        engine::list(spec, req, res);
        countForCaller(req, res, true);
    });
    projects.handle("GET", "/projects/:id", [spec = projects.spec()](Request& req, Response& res) {
        engine::get(spec, req, res);
        countForCaller(req, res, false);
    });
    // A project's name, brief and linked items come from its approved proposal and its counts are
    // the service's: a client changes only its status, by either method.
    const Handler patchStatus = [spec = projects.spec()](Request& req, Response& res) {
        Json body;
        if (!bodyObject(req, res, body)) return;
        if (!body.contains("status")) return res.error(400, "The body needs a \"status\"", "validation_error");
        for (const auto& field : body.items())
            if (field.key() != "status")
                return res.error(400, "A project changes only by its \"status\", not " + field.key(), "validation_error");
        const std::string status = body["status"].is_string() ? lower(body["status"].get<std::string>()) : "";
        if (std::find(std::begin(kStatuses), std::end(kStatuses), status) == std::end(kStatuses))
            return res.error(400, "\"status\" must be active, done or abandoned", "validation_error");
        engine::patch(spec, req, res);
    };
    projects.handle("PATCH", "/projects/:id", patchStatus)
        .handle("PUT", "/projects/:id", patchStatus)
        .handle("POST", "/projects",
                [](Request&, Response& res) {
                    res.error(405, "Projects are created by approving a project proposal", "method_not_allowed");
                })
        // A removed project takes its links to items and its context with it; the items stay.
        .handle("DELETE", "/projects/:id", [spec = projects.spec()](Request& req, Response& res) {
            engine::remove(spec, req, res);
            if (res.status != 200) return;
            const Scope scope = callerScope(req);
            store().removeWhere("project_members", scope, "projectId", req.param("id"));
            store().remove("project_contexts", scope, req.param("id"));
        });

    routes
        .add(Role::api, "GET", "/projects/:id/members",
             [](Request& req, Response& res) {
                 if (!projectExists(req, res)) return;
                 ReadableKinds mayReadKind(req);
                 Json items = Json::array();
                 for (auto& m : store().all("project_members", callerScope(req)))
                     if (text(m, "projectId") == req.param("id") && mayReadKind(text(m, "memberKind")))
                         items.push_back(publicRecord(m));
                 res.success(Json{{"items", items}});
             })
        .auth();
    routes
        .add(Role::api, "GET", "/projects/:id/context",
             [](Request& req, Response& res) {
                 if (!projectExists(req, res)) return;
                 const auto context = store().get("project_contexts", callerScope(req), req.param("id"));
                 Json answer = context ? publicRecord(*context) : Json{{"files", Json::array()}};
                 // The files are shown to a member acting for the account only with a right to
                 // view its files; the summary stays every reader's.
                 const Principal& p = *req.principal;
                 const bool seesFiles = p.actingFor.empty() || memberHoldsFlag(p.brand, p.actingFor, p.userId, "files_view") ||
                                        memberHoldsFlag(p.brand, p.actingFor, p.userId, "files_management");
                 if (!seesFiles) answer["files"] = Json::array();
                 res.success(answer);
             })
        .auth();
}
