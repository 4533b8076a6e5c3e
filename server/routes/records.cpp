// Single records of the app's own domains that answers link to (tasks, goals, decisions, notes,
// strategies, reports, contacts), owner-scoped and served from the seed, so a link card in a
// transcript can fetch the record's live title and status. Team members are in identity.cpp.
#include "service.h"

#include <fstream>
#include <sstream>

using namespace ls;

LS_ROUTES(records)
{
    // Only the single-record reads: the lists of these domains belong to their own pages.
    static const std::pair<const char*, const char*> kinds[] = {
        {"/tasks/:id", "tasks"},           {"/goals/:id", "goals"},     {"/decisions/:id", "decisions"}, {"/notes/:id", "notes"},
        {"/strategies/:id", "strategies"}, {"/reports/:id", "reports"}, {"/contacts/:id", "contacts"},
    };
    for (const auto& [pattern, collection] : kinds) {
        const std::string name = collection;
        routes
            .add(Role::api, "GET", pattern,
                 [name](Request& req, Response& res) {
                     const auto record = store().get(name, Scope{req.principal->brand, req.principal->scopeUserId()},
                                                     req.param("id"));
                     if (!record) return res.error(404, "Record not found", "not_found");
                     res.success(publicRecord(*record));
                 })
            .auth();
    }

    // The pictures the demo conversation links to, from a fixed list (no name from a request
    // reaches the file system).
    routes.add(Role::api, "GET", "/demo-media/:name", [](Request& req, Response& res) {
        static const std::map<std::string, std::string> files = {{"rally.png", "image/png"}};
        const auto it = files.find(req.param("name"));
        if (it == files.end()) return res.error(404, "File not found", "not_found");
        std::ifstream in(std::string(LOCAL_SERVICE_SEED_DIR) + "/media/" + it->first, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.text(200, bytes.str(), it->second);
    });
}
