// The notifications inbox ("notifications", owned by the account they were sent to): the list as
// a bare array, newest first, and the read state marked one id at a time or all at once. Some
// seeded rows keep an exact wire shape of their own ("wire"): the inbox's several read and time
// keys, a null title, an empty payload, and one id shared by two rows.
#include "notification_inbox.h"

#include <algorithm>

using namespace ls;

namespace ls::inbox {

Scope ownInbox(const Request& req)
{
    const Principal& p = *req.principal;
    return Scope{p.brand, p.userId};
}

Json wireOf(const Json& record)
{
    if (const auto it = record.find("wire"); it != record.end() && it->is_object()) return *it;
    Json out = Json::object();
    for (const char* key : {"id", "title", "body", "read", "timestamp", "createdAt", "data"})
        if (const auto f = record.find(key); f != record.end()) out[key] = *f;
    return out;
}

bool isRead(const Json& wire)
{
    for (const char* key : {"read", "isRead"})
        if (const auto f = wire.find(key); f != wire.end() && !f->is_null()) return f->is_boolean() && f->get<bool>();
    const auto readAt = wire.find("readAt");
    return readAt != wire.end() && !readAt->is_null();
}

int unreadCount(const Scope& scope)
{
    int unread = 0;
    for (const auto& n : store().all("notifications", scope))
        if (!isRead(wireOf(n))) ++unread;
    return unread;
}

}  // namespace ls::inbox

namespace {

const char* kInbox = "notifications";

// The id a row answers under (two seeded rows share one).
std::string wireIdOf(const Json& record)
{
    const Json wire = inbox::wireOf(record);
    if (const auto f = wire.find("id"); f != wire.end()) return f->is_string() ? f->get<std::string>() : f->dump();
    return text(record, "id");
}

// Marks a row read the way its wire shape says it, so the inbox's rule reads it as read.
void markRead(const Scope& scope, const Json& record)
{
    Json changes{{"read", true}};
    if (record.contains("wire")) changes["wire"] = Json{{"read", true}, {"isRead", nullptr}};
    store().patch(kInbox, scope, text(record, "id"), changes);
}

// When a row happened: "timestamp", else "createdAt"; rows without either sort last.
long long momentOf(const Json& wire)
{
    for (const char* key : {"timestamp", "createdAt"})
        if (const auto f = wire.find(key); f != wire.end() && f->is_string())
            if (const auto ms = parseInstantMs(f->get<std::string>())) return *ms;
    return -1;
}

void listInbox(Request& req, Response& res)
{
    std::vector<Json> rows;
    for (const auto& record : store().all(kInbox, inbox::ownInbox(req))) rows.push_back(inbox::wireOf(record));
    std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) { return momentOf(a) > momentOf(b); });
    Json out = Json::array();
    for (auto& r : rows) out.push_back(std::move(r));
    res.json(200, out);
}

// ----- seed -------------------------------------------------------------------------------------

// The demo owner's inbox beside the seed file's rows: each read rule and time rule of the inbox,
// a null title, an empty payload, a digest to open, and one id that two rows share. The mention
// names the conversation it is about: the app has no page of its own for a platform's feed.
void seedInbox(Store& s)
{
    const Scope owner{"mendara", "usr-mendara-owner"};
    auto add = [&](const std::string& storeId, Json wire) {
        s.insert(kInbox, owner, Json{{"id", storeId}, {"wire", std::move(wire)}});
    };
    add("ntf-rule-read-at", Json{{"id", "ntf-rule-read-at"},
                                 {"title", "Weekly brief archived"},
                                 {"body", "Last week's brief is filed with your documents."},
                                 {"readAt", seedDate("2026-12-16T08:30:00.000Z")},
                                 {"timestamp", seedDate("2026-12-16T08:00:00.000Z")},
                                 {"data", {{"notificationType", "ACCOUNT"}}}});
    add("ntf-rule-is-read-false",
        Json{{"id", "ntf-rule-is-read-false"},
             {"title", "A reporter mentioned you on X."},
             {"body", "The Gazette quoted your statement on the Mill Lane crossing."},
             {"isRead", false},
             {"readAt", seedDate("2026-12-16T07:30:00.000Z")},
             {"createdAt", seedDate("2026-12-16T07:00:00.000Z")},
             {"data", {{"notificationType", "NEW_TWEET"}, {"type", "NEWS"}, {"conversationId", "conv-mendara-cards-demo"}}}});
    add("ntf-rule-is-read", Json{{"id", "ntf-rule-is-read"},
                                 {"title", "Onboarding finished"},
                                 {"body", "Your workspace is set up."},
                                 {"isRead", true},
                                 {"createdAt", seedDate("2026-12-15T09:00:00.000Z")},
                                 {"data", {{"type", "ONBOARDING"}}}});
    add("ntf-rule-digest", Json{{"id", "ntf-rule-digest"},
                                {"title", "Your evening brief is ready"},
                                {"body", "Five stories since this morning."},
                                {"timestamp", seedDate("2026-12-17T11:00:00.000Z")},
                                {"createdAt", seedDate("2026-12-10T11:00:00.000Z")},
                                {"data", {{"notificationType", "CONTENT_READY"}, {"digestId", "dig-mow-1"}}}});
    add("ntf-rule-read-null",
        Json{{"id", "ntf-rule-read-null"},
             {"title", "Approval requested"},
             {"body", "Your post of the surgery times on X is waiting for your approval."},
             {"read", nullptr},
             {"createdAt", seedDate("2026-12-15T12:00:00.000Z")},
             {"data", {{"notificationType", "PENDING_APPROVAL"}, {"pendingActionId", "pa-mendara-post-x"}}}});
    add("ntf-rule-empty-data", Json{{"id", "ntf-rule-empty-data"},
                                    {"title", "Account notice"},
                                    {"body", "Your password was changed on 14 December."},
                                    {"createdAt", seedDate("2026-12-14T10:00:00.000Z")},
                                    {"data", Json::object()}});
    add("ntf-rule-no-time",
        Json{{"id", "ntf-rule-no-time"}, {"title", "Welcome"}, {"body", "I'll flag here whatever needs you."}});
    for (const char* copy : {"ntf-shared-a", "ntf-shared-b"})
        add(copy, Json{{"id", "ntf-shared"},
                       {"title", "Broadcast finished"},
                       {"body", "The winter surgeries post went out to both lists."},
                       {"read", false},
                       {"createdAt", seedDate("2026-12-13T09:00:00.000Z")},
                       {"data", {{"notificationType", "BROADCAST_COMPLETE"}}}});
}

const SeedRegistrar inboxSeed(seedInbox);

}  // namespace

LS_ROUTES(notifications)
{
    routes.add(Role::api, "GET", "/push-notification", listInbox).auth();

    routes
        .add(Role::api, "PUT", "/push-notification/read-all",
             [](Request& req, Response& res) {
                 const Scope scope = inbox::ownInbox(req);
                 int marked = 0;
                 for (const auto& n : store().all(kInbox, scope)) {
                     if (inbox::isRead(inbox::wireOf(n))) continue;
                     markRead(scope, n);
                     ++marked;
                 }
                 res.success(Json{{"marked", marked}});
             })
        .auth();

    // Every row under the id is marked: the inbox shows them as one notification.
    routes
        .add(Role::api, "PUT", "/push-notification/:id/read",
             [](Request& req, Response& res) {
                 const Scope scope = inbox::ownInbox(req);
                 const std::string id = req.param("id");
                 int marked = 0;
                 for (const auto& n : store().all(kInbox, scope)) {
                     if (wireIdOf(n) != id) continue;
                     markRead(scope, n);
                     ++marked;
                 }
                 if (marked == 0) return res.error(404, "Notification not found");
                 res.success(Json{{"id", id}, {"read", true}, {"marked", marked}});
             })
        .auth();
}
