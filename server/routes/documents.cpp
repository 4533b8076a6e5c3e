// The documents library as the conversation's document picker reads it: the caller's documents of
// the asked format families ("documents" for text and office files, "data" for tables), newest
// first, one page at a time. A document's text is served at "/documents/:id/content", the address
// the list gives as its "documentUrl".
#include "service.h"

#include <algorithm>
#include <set>
#include <sstream>

using namespace ls;

namespace {
std::string origin(const Request& req)
{
    return "http://" + (req.header("Host").empty() ? std::string("127.0.0.1") : req.header("Host"));
}
}  // namespace

LS_ROUTES(documents)
{
    routes
        .add(Role::api, "GET", "/documents/available",
             [](Request& req, Response& res) {
                 const Scope scope{req.principal->brand, req.principal->scopeUserId()};
                 std::set<std::string> formats;
                 std::stringstream asked(req.query.count("formats") ? req.query.at("formats") : std::string());
                 for (std::string f; std::getline(asked, f, ',');)
                     if (!f.empty()) formats.insert(f);
                 const int page = engine::intQuery(req, "page", 1, 1, 100000);
                 const int limit = engine::intQuery(req, "limit", 20, 1, 100);
                 std::vector<Json> chosen;
                 for (Json& d : store().all("documents", scope)) {
                     if (!formats.empty() &&
                         (!d.contains("format") || !d["format"].is_string() || !formats.count(d["format"].get<std::string>())))
                         continue;
                     d.erase("_brand");
                     d.erase("_owner");
                     if (d.contains("content")) {
                         d["documentUrl"] = origin(req) + "/documents/" + d.value("id", std::string()) + "/content";
                         d.erase("content");
                     }
                     chosen.push_back(std::move(d));
                 }
                 std::stable_sort(chosen.begin(), chosen.end(), [](const Json& a, const Json& b) {
                     return a.value("createdAt", std::string()) > b.value("createdAt", std::string());
                 });
                 Page out;
                 out.page = page;
                 out.limit = limit;
                 out.total = int(chosen.size());
                 out.totalPages = (out.total + limit - 1) / limit;
                 out.hasPrevious = page > 1;
                 out.hasNext = page < out.totalPages;
                 const size_t first = size_t(page - 1) * size_t(limit);
                 for (size_t i = first; i < chosen.size() && i < first + size_t(limit); ++i) out.items.push_back(chosen[i]);
                 res.success(out.toJson());
             })
        .auth();

    routes
        .add(Role::api, "GET", "/documents/:id/content",
             [](Request& req, Response& res) {
                 const Scope scope{req.principal->brand, req.principal->scopeUserId()};
                 const auto doc = store().get("documents", scope, req.param("id"));
                 if (!doc || !doc->contains("content") || !(*doc)["content"].is_string())
                     return res.error(404, "Document not found", "not_found");
                 res.text(200, (*doc)["content"].get<std::string>(), doc->value("mimeType", std::string("text/plain")));
             })
        .auth();
}
