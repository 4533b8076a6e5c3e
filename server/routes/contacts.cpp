// The address book: contacts and contact lists with their members. A contact or list belongs to
// the account that made it; "mine" reads the caller's own, "public" every public one of the
// brand, "combined" both. Only the owner changes or deletes a record. Paged with "page" and
// "limit", searched case-insensitively with "search".
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

using namespace ls;

namespace {

constexpr const char* kContacts = "contacts";
constexpr const char* kLists = "contact_lists";
constexpr const char* kMembers = "contact_list_members";

Scope brandScope(const Request& req) { return Scope{req.principal->brand, {}}; }
Scope ownScope(const Request& req) { return Scope{req.principal->brand, req.principal->scopeUserId()}; }

bool isPublic(const Json& record) { return lower(text(record, "type")) == "public"; }

std::string folded(const Json& v)
{
    if (v.is_string()) return lower(v.get<std::string>());
    if (v.is_number()) return v.dump();
    return {};
}

bool matches(const Json& record, const std::string& needle, const std::vector<std::string>& fields)
{
    if (needle.empty()) return true;
    for (const auto& f : fields) {
        auto it = record.find(f);
        if (it == record.end()) continue;
        if (it->is_array()) {
            for (const auto& e : *it)
                if (folded(e).find(needle) != std::string::npos) return true;
        } else if (folded(*it).find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// One page of `records` (already chosen), searched and sorted by name.
void answerPage(Request& req, Response& res, std::vector<Json> records, const std::vector<std::string>& searchFields,
                const std::function<void(Json&)>& shape)
{
    const std::string needle = lower(req.queryValue("search"));
    std::vector<Json> chosen;
    for (auto& r : records)
        if (matches(r, needle, searchFields)) chosen.push_back(std::move(r));
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Json& a, const Json& b) { return lower(text(a, "name")) < lower(text(b, "name")); });
    const int page = engine::intQuery(req, "page", 1, 1, 1000000);
    const int limit = engine::intQuery(req, "limit", 25, 1, 100);
    Page p = Page::slice(std::move(chosen), page, limit);
    for (auto& item : p.items) {
        item = publicRecord(item);
        if (shape) shape(item);
    }
    res.success(p.toJson());
}

// The records of a collection the caller may read: its own, the brand's public ones, or both;
// with a search, only those the store finds holding it (checked again by answerPage).
std::vector<Json> visible(const Request& req, const char* collection, const std::string& which,
                          const std::vector<std::string>& searchFields)
{
    const std::string needle = lower(req.queryValue("search"));
    auto read = [&](const Scope& scope) {
        return needle.empty() ? store().all(collection, scope) : store().allContaining(collection, scope, searchFields, needle);
    };
    std::vector<Json> out;
    std::set<std::string> seen;
    auto add = [&](Json r) {
        const std::string id = text(r, "id");
        if (seen.insert(id).second) out.push_back(std::move(r));
    };
    if (which != "public")
        for (auto& r : read(ownScope(req))) add(std::move(r));
    if (which != "mine")
        for (auto& r : read(brandScope(req)))
            if (isPublic(r)) add(std::move(r));
    return out;
}

// A record the caller may read: its own, or a public one of the brand.
std::optional<Json> readable(const Request& req, const char* collection, const std::string& id)
{
    if (auto own = store().get(collection, ownScope(req), id)) return own;
    auto any = store().get(collection, brandScope(req), id);
    if (any && isPublic(*any)) return any;
    return std::nullopt;
}

const std::vector<std::string> kContactSearch = {"name", "email", "phone", "organization", "title", "description", "tags"};
const std::vector<std::string> kListSearch = {"name", "description", "tags"};

// What the caller may read of the address book, worked out once a request. A list shows only the
// member contacts the caller may read, and a contact names only the lists the caller may read:
// its own and the brand's public ones, and none of a domain a member acting for a leader has no
// right to read. Memberships are looked up by list and by contact, so what a page costs follows
// the records it shows, not every membership of the brand.
class Reader {
public:
    explicit Reader(const Request& req)
        : _req(req), _contacts(mayRead(req, "/contacts/:id")), _lists(mayRead(req, "/contact-lists/:id"))
    {}

    // Which of `ids` the caller may read: its own without reading them, the rest read for their type.
    std::set<std::string> readableIds(const char* collection, const std::vector<std::string>& ids) const
    {
        std::set<std::string> out;
        if (ids.empty() || !(collection == std::string(kContacts) ? _contacts : _lists)) return out;
        out = store().existing(collection, ownScope(_req), ids);
        std::vector<std::string> rest;
        for (const auto& id : ids)
            if (!out.count(id)) rest.push_back(id);
        for (const auto& r : store().getMany(collection, brandScope(_req), rest))
            if (isPublic(r)) out.insert(text(r, "id"));
        return out;
    }

    // The records of `ids` the caller may read, by id.
    std::map<std::string, Json> readable(const char* collection, const std::vector<std::string>& ids) const
    {
        std::map<std::string, Json> out;
        if (ids.empty() || !(collection == std::string(kContacts) ? _contacts : _lists)) return out;
        for (auto& r : store().getMany(collection, ownScope(_req), ids)) {
            std::string id = text(r, "id");
            out.emplace(std::move(id), std::move(r));
        }
        std::vector<std::string> rest;
        for (const auto& id : ids)
            if (!out.count(id)) rest.push_back(id);
        for (auto& r : store().getMany(collection, brandScope(_req), rest))
            if (isPublic(r)) {
                std::string id = text(r, "id");
                out.emplace(std::move(id), std::move(r));
            }
        return out;
    }

    // A list's memberships whose contact the caller may read, each with that contact.
    std::vector<std::pair<Json, Json>> members(const std::string& listId) const
    {
        auto memberships = store().allWhere(kMembers, brandScope(_req), "contactListId", listId);
        std::vector<std::string> ids;
        for (const auto& m : memberships) ids.push_back(text(m, "contactId"));
        auto contacts = readable(kContacts, ids);
        std::vector<std::pair<Json, Json>> out;
        for (auto& m : memberships) {
            auto c = contacts.find(text(m, "contactId"));
            if (c != contacts.end()) out.emplace_back(std::move(m), c->second);
        }
        return out;
    }

    // The lists a contact belongs to that the caller may read, as {"id", "name", "ownerId"}
    // summaries: only the owner of a list takes a contact out of it.
    Json listsOf(const std::string& contactId) const
    {
        std::vector<std::string> ids;
        for (const auto& m : store().allWhere(kMembers, brandScope(_req), "contactId", contactId))
            ids.push_back(text(m, "contactListId"));
        const auto lists = readable(kLists, ids);
        Json out = Json::array();
        std::set<std::string> named;
        for (const auto& id : ids) {
            const auto l = lists.find(id);
            if (l != lists.end() && named.insert(id).second)
                out.push_back(Json{{"id", id}, {"name", text(l->second, "name")}, {"ownerId", text(l->second, "ownerId")}});
        }
        return out;
    }

    Json shownContact(Json c) const
    {
        c = publicRecord(std::move(c));
        c["lists"] = listsOf(text(c, "id"));
        return c;
    }

    // How many members of a list the caller sees in it.
    size_t memberCount(const std::string& listId) const
    {
        const auto memberships = store().allWhere(kMembers, brandScope(_req), "contactListId", listId);
        std::vector<std::string> ids;
        for (const auto& m : memberships) ids.push_back(text(m, "contactId"));
        const auto shown = readableIds(kContacts, ids);
        return size_t(std::count_if(ids.begin(), ids.end(), [&](const std::string& id) { return shown.count(id) > 0; }));
    }

    Json shownList(Json l) const
    {
        l = publicRecord(std::move(l));
        l["memberCount"] = memberCount(text(l, "id"));
        return l;
    }

private:
    const Request& _req;
    bool _contacts, _lists;
};

// Fields a contact body may carry, with their JSON types; the service keeps the rest as they are.
// A change may clear a text field with null, never the contact's type, tags or special days: a
// contact always has a type, and no tags or days is an empty list.
bool checkContactBody(const Json& body, Response& res, bool change = false)
{
    if (change)
        for (const char* key : {"type", "tags", "specialDays"})
            if (auto it = body.find(key); it != body.end() && it->is_null()) {
                res.error(400, std::string("Field ") + key + " cannot be null", "validation_error");
                return false;
            }
    static const std::vector<std::pair<const char*, const char*>> kinds = {
        {"type", "string"},         {"name", "string"},  {"description", "string"}, {"email", "string"},     {"phone", "string"},
        {"organization", "string"}, {"title", "string"}, {"tags", "array"},         {"specialDays", "array"}};
    for (const auto& [key, kind] : kinds) {
        auto it = body.find(key);
        if (it == body.end() || it->is_null()) continue;
        const bool ok = std::string(kind) == "string" ? it->is_string() : it->is_array();
        if (!ok) {
            res.error(400, std::string("Field ") + key + " must be a " + (std::string(kind) == "string" ? "string" : "list"),
                      "validation_error");
            return false;
        }
    }
    if (auto it = body.find("tags"); it != body.end() && it->is_array())
        for (const auto& t : *it)
            if (!t.is_string()) {
                res.error(400, "Tags must be strings", "validation_error");
                return false;
            }
    if (auto it = body.find("specialDays"); it != body.end() && it->is_array())
        for (const auto& d : *it) {
            if (!d.is_object() || !d.contains("date") || !d["date"].is_string()) {
                res.error(400, "Each special day needs a date", "validation_error");
                return false;
            }
            // A day of the calendar, alone or with a time: "2026-02-30" names no day.
            if (!parseInstantMs(d["date"].get<std::string>())) {
                res.error(400, "Special day date " + d["date"].get<std::string>() + " is not a date (YYYY-MM-DD)",
                          "validation_error");
                return false;
            }
        }
    if (auto it = body.find("type"); it != body.end() && it->is_string()) {
        const std::string t = lower(it->get<std::string>());
        if (t != "public" && t != "private") {
            res.error(400, "Field type must be PUBLIC or PRIVATE", "validation_error");
            return false;
        }
    }
    return true;
}

Json idsOf(const Json& body)
{
    auto it = body.find("contactIds");
    if (it == body.end() || !it->is_array()) return nullptr;
    for (const auto& id : *it)
        if (!id.is_string() || id.get<std::string>().empty()) return nullptr;
    return *it;
}

// Adds a contact the caller may read to a list the caller owns; the existing membership when
// it is there already.
std::optional<Json> addMember(const Request& req, const std::string& listId, const std::string& contactId, int& status,
                              std::string& message)
{
    if (!readable(req, kContacts, contactId)) {
        status = 404;
        message = "Contact not found";
        return std::nullopt;
    }
    const Scope owner = ownScope(req);
    for (const auto& m : store().allWhere(kMembers, owner, "contactListId", listId))
        if (text(m, "contactId") == contactId) return publicRecord(m);
    Json record = {
        {"contactListId", listId}, {"contactId", contactId}, {"addedAt", nowIso()}, {"addedBy", req.principal->userId}};
    return publicRecord(store().insert(kMembers, owner, std::move(record)));
}

bool removeMember(const Request& req, const std::string& listId, const std::string& contactId)
{
    bool removed = false;
    for (const auto& m : store().allWhere(kMembers, ownScope(req), "contactListId", listId))
        if (text(m, "contactId") == contactId) removed = store().remove(kMembers, ownScope(req), text(m, "id")) || removed;
    return removed;
}

// Whether the list is the caller's own to change (404 "Contact list not found" when not).
bool ownList(const Request& req, Response& res, const std::string& listId)
{
    if (store().get(kLists, ownScope(req), listId)) return true;
    res.error(404, "Contact list not found", "not_found");
    return false;
}

// The ids of a bulk change of the members of a list the caller owns.
bool bulkOfOwnList(Request& req, Response& res, const std::string& listId, Json& ids)
{
    Json body;
    if (!bodyObject(req, res, body)) return false;
    ids = idsOf(body);
    if (ids.is_null() || ids.empty()) {
        res.error(400, "contactIds must be a list of ids", "validation_error");
        return false;
    }
    return ownList(req, res, listId);
}

// Every membership of a contact or a list that goes.
void removeMemberships(const Request& req, const char* field, const std::string& id)
{
    for (const auto& m : store().allWhere(kMembers, brandScope(req), field, id))
        store().remove(kMembers, brandScope(req), text(m, "id"));
}

// The contacts and the lists answer their three views, a read by id and a delete (which takes the
// memberships with it) alike: a row is one of them.
struct SharedKind {
    const char* path;
    const char* collection;
    const std::vector<std::string>* search;
    const char* notFound;
    const char* membershipField;
    void (*annotate)(const Reader&, Json&);  // what a row of a view carries beside the record
    Json (Reader::*shown)(Json) const;       // the record as a read by id answers it
};
const SharedKind kSharedKinds[] = {
    {"/contacts", kContacts, &kContactSearch, "Contact not found", "contactId",
     [](const Reader& reader, Json& c) { c["lists"] = reader.listsOf(text(c, "id")); }, &Reader::shownContact},
    {"/contact-lists", kLists, &kListSearch, "Contact list not found", "contactListId",
     [](const Reader& reader, Json& l) { l["memberCount"] = reader.memberCount(text(l, "id")); }, &Reader::shownList},
};

}  // namespace

int ls::contactsShownTo(const Request& req) { return int(visible(req, kContacts, "combined", {}).size()); }

LS_ROUTES(contacts)
{
    store().indexField(kMembers, "contactId");
    store().indexField(kMembers, "contactListId");

    // ----- what contacts and lists answer alike ---------------------------------------------------
    for (const SharedKind& kind : kSharedKinds) {
        const std::string base = kind.path;
        for (const char* which : {"mine", "public", "combined"}) {
            const std::string w = which;
            routes
                .add(Role::api, "GET", base + "/" + which,
                     [&kind, w](Request& req, Response& res) {
                         const Reader reader(req);
                         answerPage(req, res, visible(req, kind.collection, w, *kind.search), *kind.search,
                                    [&reader, &kind](Json& r) { kind.annotate(reader, r); });
                     })
                .auth();
        }
        routes
            .add(Role::api, "GET", base + "/:id",
                 [&kind](Request& req, Response& res) {
                     auto r = readable(req, kind.collection, req.param("id"));
                     if (!r) return res.error(404, kind.notFound, "not_found");
                     res.success((Reader(req).*kind.shown)(std::move(*r)));
                 })
            .auth();
        routes
            .add(Role::api, "DELETE", base + "/:id",
                 [&kind](Request& req, Response& res) {
                     const std::string id = req.param("id");
                     if (!store().remove(kind.collection, ownScope(req), id)) return res.error(404, kind.notFound, "not_found");
                     removeMemberships(req, kind.membershipField, id);
                     res.success(Json{{"id", id}});
                 })
            .auth();
    }

    // ----- contacts ----------------------------------------------------------------------------
    routes
        .add(Role::api, "POST", "/contacts",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!engine::checkRequired(body, {"name"}, res) || !checkContactBody(body, res)) return;
                 Json record = Json::object();
                 for (const char* key :
                      {"type", "name", "description", "email", "phone", "organization", "title", "tags", "specialDays"})
                     if (body.contains(key) && !body[key].is_null()) record[key] = body[key];
                 if (!record.contains("type")) record["type"] = "PUBLIC";
                 if (!record.contains("description")) record["description"] = "";
                 record["ownerId"] = req.principal->scopeUserId();
                 record["createdBy"] = req.principal->userId;
                 record["recordStatus"] = "active";
                 Json created = store().insert(kContacts, ownScope(req), std::move(record));
                 res.success(Reader(req).shownContact(std::move(created)), 201);
             })
        .auth();
    routes
        .add(Role::api, "PUT", "/contacts/:id",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!checkContactBody(body, res, true)) return;
                 if (auto it = body.find("name"); it != body.end() && (!it->is_string() || it->get<std::string>().empty()))
                     return res.error(400, "Missing required fields: name", "validation_error");
                 // Only what the client may change; the WhatsApp fields, metadata and ownership stay.
                 Json changes = Json::object();
                 for (const char* key :
                      {"type", "name", "description", "email", "phone", "organization", "title", "tags", "specialDays"})
                     if (body.contains(key)) changes[key] = body[key];
                 auto updated = store().patch(kContacts, ownScope(req), req.param("id"), changes);
                 if (!updated) return res.error(404, "Contact not found", "not_found");
                 res.success(Reader(req).shownContact(std::move(*updated)));
             })
        .auth();

    // ----- contact lists -----------------------------------------------------------------------
    routes
        .add(Role::api, "POST", "/contact-lists",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!engine::checkRequired(body, {"name"}, res)) return;
                 if (!engine::checkFieldTypes(
                         body, {{"name", "string"}, {"type", "string"}, {"description", "string"}, {"tags", "array"}}, res))
                     return;
                 if (auto t = body.find("tags"); t != body.end() && t->is_array())
                     for (const auto& tag : *t)
                         if (!tag.is_string()) return res.error(400, "Tags must be strings", "validation_error");
                 Json record = {{"name", body["name"]}, {"type", "PRIVATE"}, {"tags", Json::array()}};
                 if (auto t = body.find("type"); t != body.end() && t->is_string()) {
                     const std::string type = lower(t->get<std::string>());
                     if (type != "public" && type != "private")
                         return res.error(400, "Field type must be PUBLIC or PRIVATE", "validation_error");
                     record["type"] = type == "public" ? "PUBLIC" : "PRIVATE";
                 }
                 if (auto d = body.find("description"); d != body.end() && d->is_string()) record["description"] = *d;
                 if (auto t = body.find("tags"); t != body.end() && t->is_array()) record["tags"] = *t;
                 record["ownerId"] = req.principal->scopeUserId();
                 record["createdBy"] = req.principal->userId;
                 record["recordStatus"] = "active";
                 Json created = store().insert(kLists, ownScope(req), std::move(record));
                 res.success(Reader(req).shownList(std::move(created)), 201);
             })
        .auth();

    // ----- members -----------------------------------------------------------------------------
    routes
        .add(Role::api, "GET", "/contact-lists/:id/members",
             [](Request& req, Response& res) {
                 const std::string listId = req.param("id");
                 if (!readable(req, kLists, listId)) return res.error(404, "Contact list not found", "not_found");
                 std::vector<Json> rows;
                 for (auto& [m, c] : Reader(req).members(listId)) {
                     m["contact"] = publicRecord(c);
                     m["name"] = text(c, "name");  // sorted and searched by the contact's name
                     rows.push_back(std::move(m));
                 }
                 const std::string needle = lower(req.queryValue("search"));
                 std::vector<Json> chosen;
                 for (auto& r : rows)
                     if (needle.empty() || matches(r["contact"], needle, kContactSearch)) chosen.push_back(std::move(r));
                 std::stable_sort(chosen.begin(), chosen.end(),
                                  [](const Json& a, const Json& b) { return lower(text(a, "name")) < lower(text(b, "name")); });
                 Page p = Page::slice(std::move(chosen), engine::intQuery(req, "page", 1, 1, 1000000),
                                      engine::intQuery(req, "limit", 25, 1, 100));
                 for (auto& item : p.items) {
                     item.erase("name");
                     item = publicRecord(item);
                 }
                 res.success(p.toJson());
             })
        .auth();
    routes
        .add(Role::api, "POST", "/contact-lists/:id/members",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 auto id = body.find("contactId");
                 if (id == body.end() || !id->is_string() || id->get<std::string>().empty())
                     return res.error(400, "Missing required fields: contactId", "validation_error");
                 const std::string listId = req.param("id");
                 if (!ownList(req, res, listId)) return;
                 int status = 0;
                 std::string message;
                 auto member = addMember(req, listId, id->get<std::string>(), status, message);
                 if (!member) return res.error(status, message, "not_found");
                 res.json(201, *member);
             })
        .auth();
    routes
        .add(Role::api, "DELETE", "/contact-lists/:id/members/:contactId",
             [](Request& req, Response& res) {
                 const std::string listId = req.param("id");
                 if (!ownList(req, res, listId)) return;
                 if (!removeMember(req, listId, req.param("contactId")))
                     return res.error(404, "Contact is not in this list", "not_found");
                 res.success(Json{{"contactId", req.param("contactId")}});
             })
        .auth();
    routes
        .add(Role::api, "POST", "/contact-lists/:id/members/bulk",
             [](Request& req, Response& res) {
                 Json ids;
                 const std::string listId = req.param("id");
                 if (!bulkOfOwnList(req, res, listId, ids)) return;
                 for (const auto& id : ids)
                     if (!readable(req, kContacts, id.get<std::string>()))
                         return res.error(404, "Contact not found: " + id.get<std::string>(), "not_found");
                 int added = 0;
                 for (const auto& id : ids) {
                     int status = 0;
                     std::string message;
                     if (addMember(req, listId, id.get<std::string>(), status, message)) ++added;
                 }
                 res.success(Json{{"added", added}});
             })
        .auth();
    routes
        .add(Role::api, "POST", "/contact-lists/:id/members/bulk/remove",
             [](Request& req, Response& res) {
                 Json ids;
                 const std::string listId = req.param("id");
                 if (!bulkOfOwnList(req, res, listId, ids)) return;
                 int removed = 0;
                 for (const auto& id : ids)
                     if (removeMember(req, listId, id.get<std::string>())) ++removed;
                 res.success(Json{{"removed", removed}});
             })
        .auth();
}

namespace {

// "YYYY-MM-DD" of the user's day `days` from today in the year `year`: the occasions of the demo
// address book fall today, tomorrow and a month out whenever the service is seeded. A 29 February
// in a year without one is the 28th.
std::string occasion(int year, int days)
{
    const std::string day = localDayFromToday(days);
    const int month = std::stoi(day.substr(5, 2));
    int dayOfMonth = std::stoi(day.substr(8, 2));
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && dayOfMonth == 29 && !leap) dayOfMonth = 28;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, dayOfMonth);
    return buf;
}

// The people of one demo address book: whose book it is, and what its contacts work at.
struct People {
    const char* const* names;   // one full name a contact, or null: the owner's generated names
    const char* const* orgs;    // eight
    const char* const* titles;  // six
    const char* const* tags;    // six
    const char* const* cities;  // five
    const char* country;
    const char* otherCountry;
    const char* phone;       // a phone is this and three digits, one number to one person
    const char* whatsappCc;  // the country code of the book's WhatsApp numbers
    const char* street;
    const char* postalCode;  // a postal code is this and the contact's number
};

// The demo address books: the owners' contacts (public and private), a team member's and the
// other brand's, each with a believable mix of channels, links and occasions, and their lists.
// Each book has people of its own: the staff member sees the owner's public contacts beside their
// own, and no one in the demo is two contacts at once.
void seedAddressBooks(Store& s)
{
    static const char* first[] = {"Amara", "Ben",   "Chloe", "Diego", "Elena", "Farah",  "Gabriel", "Hana",
                                  "Ivan",  "Jonas", "Keiko", "Liam",  "Maya",  "Noah",   "Olivia",  "Pedro",
                                  "Quinn", "Rosa",  "Sami",  "Tariq", "Uma",   "Victor", "Wen",     "Yusuf"};
    static const char* last[] = {"Adeyemi", "Brooks", "Castillo", "Dubois", "Eriksen", "Fontaine", "Gupta", "Haddad",
                                 "Ito",     "Jensen", "Kowalski", "Larsen", "Moreau",  "Nakamura", "Okafor"};
    static const char* const ownerOrgs[] = {"Riverside Gazette", "Northwind Foods", "Harbour Credit Union", "City Arts Council",
                                            "Blue Fern Studio",  "Westgate Clinic", "Old Mill Bakery",      "Summit Outfitters"};
    static const char* const ownerTitles[] = {"Editor", "Owner", "Head of Marketing", "Volunteer lead", "Producer", "Buyer"};
    static const char* const ownerTags[] = {"press", "supplier", "customer", "partner", "volunteer", "vip"};
    static const char* const ownerCities[] = {"Eastgate", "Leeds", "London", "Manchester", "Riverside"};

    // The staff member's own: the field team's volunteers, venues and printers.
    static const char* const staffNames[] = {
        "Harriet Cole", "Marcus Fenwick", "Leila Rahman",  "Owen Pritchard", "Sunita Mehta",   "Callum Reid",     "Bethany Shaw",
        "Kwame Asante", "Imogen Hart",    "Declan Murphy", "Nadia Sokolova", "Rhys Llewellyn", "Grace Whitfield", "Tom Ashworth",
        "Aisha Bello",  "Joe Marsden",    "Freya Lund",    "Danny Kavanagh", "Priti Shah",     "Alfie Turner"};
    static const char* const staffOrgs[] = {
        "Eastgate Community Centre",        "Mill Lane Print Shop", "St Anne's Church Hall", "Friends of Eastgate Library",
        "Riverside Residents' Association", "Ward 4 Youth Club",    "Greenway Cycling Club", "Eastgate Market Traders"};
    static const char* const staffTitles[] = {"Canvassing lead",   "Venue manager",  "Print manager",
                                              "Phone bank caller", "Street captain", "Event steward"};
    static const char* const staffTags[] = {"canvasser", "venue", "supplier", "volunteer", "driver", "steward"};
    static const char* const staffCities[] = {"Eastgate", "Riverside", "Westgate", "Millbrook", "Eastgate"};

    // The tenants' union's: tenants, building reps, reporters, caseworkers and landlords' agents.
    static const char* const unionNames[] = {"Siobhan Gallagher", "Kofi Boateng",   "Agnes Nowak",    "Ruth Abernethy",
                                             "Delroy Campbell",   "Meera Iyer",     "Gareth Hughes",  "Fatima Hussain",
                                             "Pat Doherty",       "Helen Marsh",    "Samir Khalil",   "Joan Whitaker",
                                             "Ade Ogunleye",      "Lucy Fairbanks", "Tibor Horvath",  "Bridget Nolan",
                                             "Yasmin Ali",        "Neil Forsyth",   "Comfort Mensah", "Stuart Lam"};
    static const char* const unionOrgs[] = {
        "Harbourside Gazette",    "Waterfront Law Centre",           "Quayside Homes Ltd",   "Harbour View Lettings",
        "City Housing Committee", "Dockside Residents' Association", "Marina Court Tenants", "Harbourside Advice Bureau"};
    static const char* const unionTitles[] = {"Building rep", "Housing reporter", "Solicitor",
                                              "Caseworker",   "Block secretary",  "Letting agent"};
    static const char* const unionTags[] = {"member", "press", "legal", "landlord", "rep", "council"};
    static const char* const unionCities[] = {"Harbourside", "Dockside", "Marina Quarter", "Old Quay", "Harbourside"};

    const People ownerPeople{nullptr,          ownerOrgs,       ownerTitles, ownerTags,       ownerCities, "United Kingdom",
                             "United Kingdom", "+44 7700 900 ", "+44",       "Market Street", "EG4 "};
    const People staffPeople{staffNames,       staffOrgs,       staffTitles, staffTags,      staffCities, "United Kingdom",
                             "United Kingdom", "+44 7700 900 ", "+44",       "Station Road", "EG4 "};
    const People unionPeople{unionNames,       unionOrgs,       unionTitles, unionTags,     unionCities, "United Kingdom",
                             "United Kingdom", "+44 7700 900 ", "+44",       "Quay Street", "HS1 "};

    struct Book {
        const char* brand;
        const char* owner;
        const char* prefix;
        int count;
        const People* people;
        int phoneBase;  // where the book's phone numbers start: each contact's own, its mobile 250 on
    };
    const Book books[] = {{"mendara", "usr-mendara-owner", "contact-m-g-", 200, &ownerPeople, 100},
                          {"mendara", "usr-mendara-staff", "contact-ms-g-", 20, &staffPeople, 300},
                          {"quorvel", "usr-quorvel-owner", "contact-q-g-", 20, &unionPeople, 600}};
    for (const auto& book : books) {
        const Scope scope{book.brand, book.owner};
        const People& p = *book.people;
        for (int i = 1; i <= book.count; ++i) {
            std::string firstName, lastName;
            if (p.names) {
                const std::string full = p.names[i - 1];
                firstName = full.substr(0, full.find(' '));
                lastName = full.substr(full.find(' ') + 1);
            } else {
                // Every first name comes back each 24 contacts; the last name moves on each round,
                // so no two contacts of a book share a name.
                firstName = first[(i * 7) % 24];
                lastName = last[(i * 5 + i / 24) % 15];
            }
            const std::string name = firstName + " " + lastName;
            char id[40];
            std::snprintf(id, sizeof id, "%s%03d", book.prefix, i);
            const std::string handle = lower(firstName) + "." + lower(lastName);
            Json c = {{"id", id},
                      {"ownerId", book.owner},
                      {"createdBy", book.owner},
                      {"type", i % 3 == 0 ? "PRIVATE" : "PUBLIC"},
                      {"name", name},
                      {"description", std::string("Met through ") + p.orgs[(i * 3) % 8] + "."},
                      {"recordStatus", "active"},
                      {"tags", Json::array({p.tags[i % 6]})}};
            if (i % 2 == 0) c["email"] = handle + "@example.org";
            char phone[48];
            std::snprintf(phone, sizeof phone, "%s%03d", p.phone, book.phoneBase + i);
            if (i % 4 != 1) c["phone"] = phone;
            // The round moves the organisation on too: one first name does not mean one employer.
            if (i % 5 != 0) c["organization"] = p.orgs[(i + i / 24) % 8];
            if (i % 5 != 0 && i % 2 == 1) c["title"] = p.titles[i % 6];
            if (i % 6 == 0) {
                c["whatsappCc"] = p.whatsappCc;
                c["whatsapp"] = "7700 9" + std::to_string(10000 + book.phoneBase + i);
            }
            if (i % 7 == 0) c["tags"].push_back(p.tags[(i + 2) % 6]);
            Json days = Json::array();
            switch (i) {
            case 1: days.push_back({{"label", "Birthday"}, {"date", occasion(1988, 0)}}); break;
            case 2: days.push_back({{"label", "Work Anniversary"}, {"date", occasion(2019, 1)}}); break;
            case 3: days.push_back({{"label", "Wedding Anniversary"}, {"date", occasion(2012, 30)}}); break;
            case 4: days.push_back({{"label", "Graduation"}, {"date", occasion(2016, 31)}}); break;
            case 5: days.push_back({{"label", "Birthday"}, {"date", "1992-02-29"}}); break;
            case 6:
                days.push_back({{"label", "Birthday"}, {"date", occasion(1990, 5)}});
                days.push_back({{"label", "Founding day"}, {"date", occasion(2010, 12)}});
                break;
            default:
                if (i % 9 == 0) days.push_back({{"label", "Birthday"}, {"date", occasion(1980 + i % 20, 40 + i)}});
            }
            if (!days.empty()) c["specialDays"] = days;
            if (i <= 8) {
                char mobile[48];
                std::snprintf(mobile, sizeof mobile, "%s%03d", p.phone, book.phoneBase + 250 + i);
                c["metadata"] = {
                    {"socialProfiles", Json::array({{{"label", "LinkedIn"}, {"userName", handle}},
                                                    {{"label", "x"}, {"userName", "@" + handle}},
                                                    {{"label", "Box"}, {"userName", handle + "-files"}}})},
                    {"websites", Json::array({{{"label", "Portfolio"}, {"url", "https://" + handle + ".example.org"}}})},
                    {"addresses", Json::array({{{"label", "Office"},
                                                {"street", std::to_string(10 + i) + " " + p.street},
                                                {"city", p.cities[i % 5]},
                                                {"postalCode", p.postalCode + std::to_string(i) + "QT"},
                                                {"country", p.country}},
                                               {{"city", p.cities[(i + 1) % 5]}, {"country", p.otherCountry}}})},
                    {"additionalEmails", Json::array({{{"label", "Work"}, {"address", handle + "@work.example"}}})},
                    {"additionalPhones", Json::array({{{"label", "Mobile"}, {"number", mobile}}})},
                    {"source", "import"}};
            }
            s.insert(kContacts, scope, std::move(c));
        }
    }
    // Stored the way older clients wrote them: a lower-case type, and a phone kept as a number.
    s.insert(kContacts, Scope{"mendara", "usr-mendara-owner"},
             {{"id", "contact-m-lowercase-private"},
              {"ownerId", "usr-mendara-owner"},
              {"type", "private"},
              {"name", "Zoe Lindqvist"},
              {"description", "Private mentor."},
              {"email", "zoe@lindqvist.example"}});
    s.insert(kContacts, Scope{"quorvel", "usr-quorvel-staff"},
             {{"id", "contact-qs-numeric-phone"},
              {"ownerId", "usr-quorvel-staff"},
              {"type", "PRIVATE"},
              {"name", "Marion Pike"},
              {"description", "Block B caretaker; imported from the repairs spreadsheet."},
              {"phone", 5550123}});

    // Lists: the owner's thirty (a third public), one with sixty members; the staff member's and
    // the other brand's few. Each named as its account's work has them (the candidate's campaign,
    // the staff member's field teams, the tenants' union), no two alike, so public lists read apart.
    // Each list with what it is for, in the words of the one who keeps it.
    struct NamedList {
        const char* name;
        const char* description;
    };
    static const NamedList ownerLists[] = {
        {"Newsletter subscribers", "Residents who get the fortnightly ward newsletter by e-mail."},
        {"Press contacts", "Reporters and editors who cover Eastgate and the council."},
        {"Polling day volunteers", "Tellers, knockers-up and drivers for polling day."},
        {"Door-knocking team", "Regulars on the Saturday morning canvass."},
        {"Residents' associations", "Chairs and secretaries of the ward's tenants' and residents' groups."},
        {"Library petition signers", "Signed the petition to keep Eastgate library open on Saturdays."},
        {"Mill Lane crossing campaign", "Parents and neighbours asking for a safe crossing on Mill Lane."},
        {"Local business owners", "Shops and firms on the high street and the trading estate."},
        {"Faith and community leaders", "Clergy, imams and centre managers to invite to ward events."},
        {"School governors", "Governors of the ward's three primary schools."},
        {"Hustings guests", "Asked to the hustings at St Anne's hall."},
        {"Donors", "Gave to the campaign this year; thank them by hand."},
        {"Leaflet deliverers", "Take a round of the ward newsletter each month."},
        {"Street captains", "One per street: they hear about problems first."},
        {"Youth football parents", "Parents from the Sunday league who asked about the pitches."},
        {"Allotment society", "Plot holders worried about the allotment lease."},
        {"Food bank helpers", "Volunteer at the Thursday food bank at the community centre."},
        {"Bus route 14 riders", "Wrote in about the cuts to the number 14."},
        {"Council officers", "Officers who handle casework for the ward."},
        {"Neighbouring ward candidates", "Candidates in Wards 3 and 5, for joint leaflets."},
        {"Parent-teacher associations", "PTA chairs at the ward's schools."},
        {"Market traders", "Stallholders at the Saturday market."},
        {"Litter pickers", "Came to a litter pick in Riverside Park."},
        {"Surgery visitors", "Raised a case at a ward surgery; follow up within a week."},
        {"Flood defence group", "Neighbours along the river who meet about the flood wall."},
        {"Pensioners' forum", "Older residents who meet on Tuesday mornings at the community centre."},
        {"Cycle lane supporters", "Backed the Station Road cycle lane consultation."},
        {"Planning objectors", "Objected to the depot site plans; keep them told of hearings."},
        {"Postal vote helpers", "Help neighbours apply for postal votes."},
        {"Campaign steering group", "Meets on Monday evenings to plan the week."}};
    static const NamedList staffLists[] = {
        {"Canvassing shift leads", "Lead a canvassing shift; text them the week's route on Friday."},
        {"Phone bank callers", "Call residents from the office on Wednesday evenings."},
        {"Event set-up crew", "Put out chairs and banners before ward events."},
        {"Leaflet rounds", "Each takes a round of around two hundred doors."},
        {"Social media helpers", "Share the campaign's posts and answer comments."}};
    static const NamedList unionLists[] = {
        {"Union members", "Paid-up members of the union across the waterfront estates."},
        {"Building reps", "One rep per block: they gather repair orders and chase landlords."},
        {"Block C lift petition", "Signed for the Block C lift to be repaired within a month."},
        {"Rent freeze supporters", "Backed the call for a rent freeze at the housing committee."},
        {"Housing press contacts", "Reporters who cover housing and the waterfront."}};
    struct ListBook {
        const char* brand;
        const char* owner;
        const char* prefix;
        const char* contactPrefix;
        const NamedList* names;
        int count;
        int contacts;
    };
    const ListBook lists[] = {
        {"mendara", "usr-mendara-owner", "list-m-", "contact-m-g-", ownerLists, int(std::size(ownerLists)), 200},
        {"mendara", "usr-mendara-staff", "list-ms-", "contact-ms-g-", staffLists, int(std::size(staffLists)), 20},
        {"quorvel", "usr-quorvel-owner", "list-q-", "contact-q-g-", unionLists, int(std::size(unionLists)), 20}};
    for (const auto& book : lists) {
        const Scope scope{book.brand, book.owner};
        for (int i = 1; i <= book.count; ++i) {
            char id[32];
            std::snprintf(id, sizeof id, "%s%02d", book.prefix, i);
            const std::string name = book.names[i - 1].name;
            s.insert(kLists, scope,
                     {{"id", id},
                      {"ownerId", book.owner},
                      {"createdBy", book.owner},
                      {"type", i % 3 == 1 ? "PUBLIC" : "PRIVATE"},
                      {"name", name},
                      {"description", book.names[i - 1].description},
                      {"tags", Json::array()},
                      {"recordStatus", "active"}});
            const int members = i == 1 ? 60 : (i * 3) % 11;
            for (int m = 0; m < members && m < book.contacts; ++m) {
                char contactId[40];
                std::snprintf(contactId, sizeof contactId, "%s%03d", book.contactPrefix, (m * 7 + i) % book.contacts + 1);
                s.insert(kMembers, scope,
                         {{"contactListId", id}, {"contactId", contactId}, {"addedAt", nowIso()}, {"addedBy", book.owner}});
            }
        }
    }
}

const SeedRegistrar addressBookSeed(seedAddressBooks);

}  // namespace
