// Notes of the account: free-form records with tags and a private flag, searched page by page
// (title, content and tags, any letter case), written one at a time and deleted one at a time or
// several at once. Playbook rules are notes too, told apart by a tag beginning "playbook:" and
// carrying their subject and validity in "metadata". A member acting for a leader needs
// "notes_management" (or, for the list, "playbook_view", which shows it the rules only); another
// account's note is not found.
// In test mode "/__test/notes/delete-status" makes single deletes answer 204 instead of 200.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <set>

using namespace ls;

namespace {

const char* const kCollection = "notes";

int g_deleteStatus = 200;

bool blank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A playbook rule: a note with a tag beginning "playbook:".
bool isRule(const Json& note)
{
    if (const auto tags = note.find("tags"); tags != note.end() && tags->is_array())
        for (const auto& t : *tags)
            if (t.is_string() && t.get<std::string>().rfind("playbook:", 0) == 0) return true;
    return false;
}

bool matches(const Json& note, const std::string& needle)
{
    auto has = [&](const std::string& hay) { return lower(hay).find(needle) != std::string::npos; };
    if (has(text(note, "title")) || has(text(note, "content"))) return true;
    if (const auto tags = note.find("tags"); tags != note.end() && tags->is_array())
        for (const auto& t : *tags)
            if (t.is_string() && has(t.get<std::string>())) return true;
    return false;
}

// The fields a create or update writes, checked: texts for title and content, a list of texts for
// tags, a boolean for isPrivate. `strict` (create) also refuses a blank title or content.
bool checkedNote(const Json& body, Json& out, bool create, Response& res)
{
    for (const char* key : {"title", "content"}) {
        const auto it = body.find(key);
        if (it == body.end() || it->is_null()) {
            if (create) {
                res.error(400, std::string("Field ") + key + " is required", "validation_error");
                return false;
            }
            continue;
        }
        if (!it->is_string()) {
            res.error(400, std::string("Field ") + key + " must be a string", "validation_error");
            return false;
        }
        // A blank title on update is stored as sent (the memory page saves one so).
        if (blank(it->get<std::string>()) && (create || std::string(key) == "content")) {
            res.error(400, std::string("Field ") + key + " must not be blank", "validation_error");
            return false;
        }
        out[key] = *it;
    }
    if (const auto it = body.find("tags"); it != body.end() && !it->is_null()) {
        if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const Json& t) { return t.is_string(); })) {
            res.error(400, "Field tags must be a list of strings", "validation_error");
            return false;
        }
        out["tags"] = *it;
    } else if (create) {
        out["tags"] = Json::array();
    }
    if (const auto it = body.find("isPrivate"); it != body.end() && !it->is_null()) {
        if (!it->is_boolean()) {
            res.error(400, "Field isPrivate must be a boolean", "validation_error");
            return false;
        }
        out["isPrivate"] = *it;
    } else if (create) {
        out["isPrivate"] = false;
    }
    return true;
}

// ----- seed: the demo owners' notes --------------------------------------------------------------

// clang-format off
const char* const kTitles[] = {
    "Rally remarks", "Egg yield in shed 3", "Call with the printer", "Ideas for the newsletter", "Budget questions",
    "Venue options", "Volunteer feedback", "Supplier contacts", "Quarterly goals", "Interview prep",
    "Reading list", "Things to ask the council",
};
const char* const kContents[] = {
    "Tom said at the rally that his union has grown to four thousand members this year.",
    "The daily egg yield in shed 3 is dropping. Watch it for a week before calling the vet.",
    "The printer can do the leaflets by Thursday if the copy is final by Monday noon.",
    "Lead with the library petition, then the bus timetable, then the volunteer call-out.",
    "Ask whether the winter budget covers the gritting routes and the extra staff hours for December.",
    "The community hall holds 120; the school gym holds 300 but needs a caretaker on site.",
    "Volunteers want shorter shifts and a clearer rota; several asked for a group chat.",
    "Maria at the paper supplier is the one who answers; the main line goes to voicemail.",
    "Three goals: grow the mailing list, hold two town halls, answer every message within a day.",
    "Practise the answer on housing; keep it under a minute; bring the figures on waiting lists.",
};
const char* const kTagSets[][3] = {
    {"work", "ideas", nullptr}, {"farm", nullptr, nullptr}, {"prep", "work", "urgent"}, {nullptr, nullptr, nullptr},
    {"budget", nullptr, nullptr}, {"events", "venues", nullptr}, {"volunteers", "feedback", "ideas"},
};
// clang-format on

// A scripted refusal of deletes ends with every reseed.
void resetNoteScripts() { g_deleteStatus = 200; }
const ResetRegistrar g_resetNotes(&resetNoteScripts);

void seedNotes(Store& s)
{
    constexpr int kPerOwner = 260;
    for (const auto& [brand, owner, prefix] :
         {std::tuple{"mendara", "usr-mendara-owner", "m"}, std::tuple{"quorvel", "usr-quorvel-owner", "q"}}) {
        const Scope scope{brand, owner};
        const int already = int(s.all(kCollection, scope).size());
        // Numbered from 1 whatever the seed files hold, so that ids name the same note every time.
        for (int n = 1; already + n <= kPerOwner; ++n) {
            Json tags = Json::array();
            const bool playbook = n % 13 == 5;
            for (const char* t : kTagSets[n % std::size(kTagSets)])
                if (t) tags.push_back(t);
            if (playbook) tags.push_back(n % 2 ? "playbook:business" : "playbook:outreach");
            const int minute = n % 60;
            Json record{{"id", std::string("note-") + prefix + "-g" + std::to_string(n)},
                        {"title", std::string(kTitles[n % std::size(kTitles)]) +
                                      (n >= int(std::size(kTitles)) ? " " + std::to_string(n / 12 + 1) : "")},
                        {"content", kContents[n % std::size(kContents)]},
                        {"ownerId", owner},
                        {"userId", owner},
                        {"tags", std::move(tags)},
                        {"isPrivate", n % 7 == 3},
                        {"createdAt", seedDate("2026-12-" + std::string(n % 16 + 1 < 10 ? "0" : "") + std::to_string(n % 16 + 1) +
                                               "T10:" + (minute < 10 ? "0" : "") + std::to_string(minute) + ":00.000Z")}};
            record["updatedAt"] = record["createdAt"];
            if (playbook)
                record["metadata"] = Json{{"subjectName", n % 2 ? "The shop" : "Ward 4 campaign"},
                                          {"validity",
                                           {{"from", seedCalendarDay("2026-12-01T00:00:00.000Z")},
                                            {"until", n % 4 == 1 ? Json(seedCalendarDay("2027-03-31T00:00:00.000Z")) : Json()}}}};
            if (playbook) record["subjectId"] = n % 2 ? "subj-shop" : "subj-ward4";
            s.insert(kCollection, scope, std::move(record));
        }
    }
}
const SeedRegistrar g_seedNotes(&seedNotes);

}  // namespace

LS_ROUTES(notes)
{
    routes
        .add(Role::api, "GET", "/notes",
             [](Request& req, Response& res) {
                 // A member who may view playbooks but not manage notes reads the rules only.
                 const Principal& p = *req.principal;
                 const bool rulesOnly = !p.actingFor.empty() &&
                                        !memberHoldsFlag(p.brand, p.actingFor, p.userId, "notes_management") &&
                                        memberHoldsFlag(p.brand, p.actingFor, p.userId, "playbook_view");
                 if (!rulesOnly && !holdsFlag(req, res, "notes_management")) return;
                 const std::string needle = lower(req.queryValue("search"));
                 std::vector<Json> items;
                 for (auto& n : store().all(kCollection, callerScope(req)))
                     if ((needle.empty() || matches(n, needle)) && (!rulesOnly || isRule(n)))
                         items.push_back(publicRecord(std::move(n)));
                 std::stable_sort(items.begin(), items.end(),
                                  [](const Json& a, const Json& b) { return text(a, "updatedAt") > text(b, "updatedAt"); });
                 const int page = engine::intQuery(req, "page", 1, 1, 100000);
                 const int limit = engine::intQuery(req, "limit", 20, 1, 500);
                 res.success(Page::slice(std::move(items), page, limit).toJson());
             })
        .auth()
        .sameUntilWritten();

    routes
        .add(Role::api, "POST", "/notes",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "notes_management")) return;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 Json note = Json::object();
                 if (!checkedNote(body, note, true, res)) return;
                 note["ownerId"] = req.principal->scopeUserId();
                 note["userId"] = req.principal->userId;
                 res.success(publicRecord(store().insert(kCollection, callerScope(req), std::move(note))), 201);
             })
        .auth();

    // {"noteIds": [...], "action": "delete"}: the notes of the account among the ids are deleted;
    // ids of no note of the account are skipped and counted.
    routes
        .add(Role::api, "POST", "/notes/bulk",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "notes_management")) return;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const auto ids = body.find("noteIds");
                 if (ids == body.end() || !ids->is_array() || ids->empty() ||
                     !std::all_of(ids->begin(), ids->end(), [](const Json& i) { return i.is_string(); }))
                     return res.error(400, "Field noteIds must be a non-empty list of note ids", "validation_error");
                 if (text(body, "action") != "delete")
                     return res.error(400, "Unknown bulk action: " + text(body, "action"), "validation_error");
                 const Scope scope = callerScope(req);
                 int deleted = 0;
                 for (const auto& id : *ids)
                     if (store().remove(kCollection, scope, id.get<std::string>())) ++deleted;
                 const int skipped = int(ids->size()) - deleted;
                 res.json(200, Json{{"status", "success"},
                                    {"message", std::to_string(deleted) + (deleted == 1 ? " note deleted" : " notes deleted")},
                                    {"data", {{"deleted", deleted}, {"skipped", skipped}}}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/notes/:id",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "notes_management")) return;
                 const auto record = store().get(kCollection, callerScope(req), req.param("id"));
                 if (!record) return res.error(404, "Note not found", "not_found");
                 res.success(publicRecord(*record));
             })
        .auth();

    // Title, content, tags and privacy merged: a body without tags keeps the note's tags.
    routes
        .add(Role::api, "PUT", "/notes/:id",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "notes_management")) return;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 Json changes = Json::object();
                 if (!checkedNote(body, changes, false, res)) return;
                 const auto updated = store().patch(kCollection, callerScope(req), req.param("id"), changes);
                 if (!updated) return res.error(404, "Note not found", "not_found");
                 res.success(publicRecord(*updated));
             })
        .auth();

    routes
        .add(Role::api, "DELETE", "/notes/:id",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "notes_management")) return;
                 if (!store().remove(kCollection, callerScope(req), req.param("id")))
                     return res.error(404, "Note not found", "not_found");
                 if (g_deleteStatus == 204) return res.text(204, "");
                 res.success(Json{{"deleted", true}});
             })
        .auth();

    routes
        .add(Role::any, "POST", "/__test/notes/delete-status",
             [](Request& req, Response& res) {
                 const int status = req.hasJson ? req.json.value("status", 200) : 200;
                 g_deleteStatus = status == 204 ? 204 : 200;
                 res.success(Json{{"status", g_deleteStatus}});
             })
        .testOnly();
}
