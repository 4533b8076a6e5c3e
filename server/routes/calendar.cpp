// The user's tracked calendar events: the calendar page reads every active one at once
// ("limit=all"); the store's generic engine answers, with the owner's scope. The events are the
// ones the service tracks for the user: a client reads them and may remove one, but neither adds
// nor rewrites one, which would leave an event without its user, its stamps or a known status
// that the calendar cannot show.
#include "service.h"

using namespace ls;

LS_ROUTES(calendar)
{
    const Handler tracked = [](Request&, Response& res) {
        res.error(405, "Calendar events are tracked by the service, not written by a client", "method_not_allowed");
    };
    routes.collection(Role::api, "/events", "events")
        .filters({"status", "type"})
        .sort("date", false)
        .handle("POST", "/events", tracked)
        .handle("PATCH", "/events/:id", tracked)
        .handle("PUT", "/events/:id", tracked);
}
