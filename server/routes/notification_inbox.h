#pragma once
// The notifications inbox as the client reads it, shared by the inbox's routes and the menu's
// unread badge, so the badge counts exactly the rows the inbox shows unread.
#include "service.h"

namespace ls::inbox {

// The inbox of the signed-in account itself (a member acting for a leader still reads its own).
Scope ownInbox(const Request& req);
// One record as it goes on the wire: a seeded wire shape when the record carries one, else its
// fields under their wire names.
Json wireOf(const Json& record);
// The inbox's read rule: "read", else "isRead" (the first present and not null), else whether
// "readAt" is set.
bool isRead(const Json& wire);
int unreadCount(const Scope& scope);

}  // namespace ls::inbox
