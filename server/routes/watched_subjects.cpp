// The subjects the assistant watches for the account (people, organisations, places, topics...):
// the list as {"data": [...]}, and stopping one. New ones come through approved proposals, not
// here. Another account's subject is not found.
#include "service.h"

#include <algorithm>

using namespace ls;

LS_ROUTES(watched_subjects)
{
    routes
        .add(Role::api, "GET", "/subjects",
             [](Request& req, Response& res) {
                 const int limit = engine::intQuery(req, "limit", 100, 1, 500);
                 auto items = store().all("watched_subjects", callerScope(req));
                 std::sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
                     return compareTimeTexts(a.value("createdAt", std::string()), b.value("createdAt", std::string())) < 0;
                 });
                 Json list = Json::array();
                 for (auto& s : items)
                     if (int(list.size()) < limit) list.push_back(publicRecord(s));
                 res.success(list);
             })
        .auth();
    routes
        .add(Role::api, "DELETE", "/subjects/:id",
             [](Request& req, Response& res) {
                 if (!store().remove("watched_subjects", callerScope(req), req.param("id")))
                     return res.error(404, "Subject not found", "not_found");
                 res.success(Json{{"id", req.param("id")}, {"removed", true}});
             })
        .auth();
}
