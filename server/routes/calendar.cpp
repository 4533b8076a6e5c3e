// The user's tracked calendar events: the calendar page reads every active one at once
// ("limit=all"); the store's generic engine answers, with the owner's scope.
#include "service.h"

using namespace ls;

LS_ROUTES(calendar)
{
    routes.collection(Role::api, "/events", "events").filters({"status", "type"}).sort("date", false).required({"title", "date"});
}
