// Notification read state: the inbox's records ("notifications", owned by the account they were
// sent to) marked read one at a time or all at once.
#include "service.h"

using namespace ls;

LS_ROUTES(notifications)
{
    routes
        .add(Role::api, "PUT", "/push-notification/read-all",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 int marked = 0;
                 for (const auto& n : store().all("notifications", scope)) {
                     if (n.value("read", false)) continue;
                     store().patch("notifications", scope, n.value("id", ""), Json{{"read", true}});
                     ++marked;
                 }
                 res.success(Json{{"marked", marked}});
             })
        .auth();

    routes
        .add(Role::api, "PUT", "/push-notification/:id/read",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 auto n = store().patch("notifications", scope, req.param("id"), Json{{"read", true}});
                 if (!n) return res.error(404, "Notification not found");
                 res.success(*n);
             })
        .auth();
}
