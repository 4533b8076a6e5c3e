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

// One generated note of an owner: its title, what it says and its tags (up to three).
struct SeedNote {
    const char* title;
    const char* content;
    const char* tags[3];
};

// clang-format off
// The council candidate's notes: the Ward 4 campaign in Eastgate.
const SeedNote kCandidateNotes[] = {
    {"Rally remarks", "Open with the Mill Lane crossing: three near misses since September, and the petition at 1,240 names.", {"work", "ideas", nullptr}},
    {"Library hours", "The Eastgate library closes on Saturdays from March unless the motion passes; ask the branch manager for the visitor counts.", {"library", nullptr, nullptr}},
    {"Call with the printer", "The printer can do the leaflets by Thursday if the copy is final by Monday noon.", {"prep", "work", "urgent"}},
    {"Ideas for the newsletter", "Lead with the library petition, then the bus timetable, then the volunteer call-out.", {nullptr, nullptr, nullptr}},
    {"Budget questions", "Ask whether the winter budget covers the gritting routes and the extra staff hours for December.", {"budget", nullptr, nullptr}},
    {"Venue options", "The community hall holds 120; the school gym holds 300 but needs a caretaker on site.", {"events", "venues", nullptr}},
    {"Volunteer feedback", "Volunteers want shorter shifts and a clearer rota; several asked for a group chat.", {"volunteers", "feedback", "ideas"}},
    {"Leaflet paper", "Maria at the paper supplier is the one who answers; the main line goes to voicemail.", {"prep", nullptr, nullptr}},
    {"Campaign goals", "Three goals: grow the mailing list, hold two town halls, answer every message within a day.", {"work", nullptr, nullptr}},
    {"Hustings answers", "Practise the answer on housing; keep it under a minute; bring the figures on waiting lists.", {"prep", "events", nullptr}},
};
// The tenants' union organiser's notes: Harbourside's blocks, repairs and rents.
const SeedNote kOrganiserNotes[] = {
    {"Rally remarks", "Start with the lifts: Block C has been without one for five weeks, and the repair log shows eleven reports.", {"work", "ideas", nullptr}},
    {"Damp survey", "Forty-two flats answered the damp survey; the worst are on the north side of Block A.", {"repairs", nullptr, nullptr}},
    {"Call with the printer", "The printer can do the rent-rise flyers by Thursday if the copy is final by Monday noon.", {"prep", "work", "urgent"}},
    {"Ideas for the bulletin", "Lead with the rent freeze petition, then the repairs log, then the call for building reps.", {nullptr, nullptr, nullptr}},
    {"Rent rise questions", "Ask the landlord how the 7% rise was worked out and whether the service charge is part of it.", {"rents", nullptr, nullptr}},
    {"Meeting rooms", "The community room holds 60; the church hall holds 150 but needs booking a fortnight ahead.", {"events", "venues", nullptr}},
    {"Building rep feedback", "Reps want a shared repairs sheet and a shorter monthly meeting; several asked for a group chat.", {"volunteers", "feedback", "ideas"}},
    {"Legal advice line", "The housing law centre takes calls on Tuesday mornings; ask for Dina, who knows the case.", {"prep", nullptr, nullptr}},
    {"Union goals", "Three goals: a rep in every block, the lift fixed by February, and no rise above inflation.", {"work", nullptr, nullptr}},
    {"Council meeting prep", "Bring the repair figures and the tenants' letters; keep the statement under two minutes.", {"prep", "events", nullptr}},
};
// clang-format on

// The playbook rules among an owner's notes, and the subject they are about.
struct SeedRules {
    SeedNote about;     // "playbook:business"
    SeedNote outreach;  // a tag outside the page's table: listed under "Other"
    const char* subjectId;
    const char* subjectName;
};
const SeedRules kCandidateRules{
    {"About the campaign",
     "Avery stands for Eastgate Ward 4: keep the library open, a safe crossing on Mill Lane, cleaner streets.",
     {}},
    {"Door-knocking hours", "Knock on doors between ten and seven; never on Sunday mornings.", {}},
    "sub-owner-ward4",
    "Ward 4"};
const SeedRules kOrganiserRules{
    {"About the union", "The Harbourside Tenants Union speaks for the tenants of four blocks on repairs, rents and safety.", {}},
    {"Doorstep visits", "Visit the blocks in pairs after six on weekdays; leave a card where nobody answers.", {}},
    "sub-quorvel-union",
    "Harbourside Tenants Union"};

// A note kept again in a later week carries that week, as one kept weekly does: "Venue options,
// week of 9 November". The first round is the plain title; the weeks go back from mid-December.
std::string noteTitle(const char* title, int round)
{
    if (round == 0) return title;
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    // Mondays back from 14 December 2026, a week a round.
    int day = 14 - 7 * (round - 1), month = 12;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (day < 1) {
        --month;
        day += kDays[month - 1];
    }
    return std::string(title) + ", week of " + std::to_string(day) + " " + kMonths[month - 1];
}

// A scripted refusal of deletes ends with every reseed.
void resetNoteScripts() { g_deleteStatus = 200; }
const ResetRegistrar g_resetNotes(&resetNoteScripts);

void seedNotes(Store& s)
{
    constexpr int kPerOwner = 260;
    for (const auto& [brand, owner, prefix, notes, rules] :
         {std::tuple{"mendara", "usr-mendara-owner", "m", kCandidateNotes, &kCandidateRules},
          std::tuple{"quorvel", "usr-quorvel-owner", "q", kOrganiserNotes, &kOrganiserRules}}) {
        const Scope scope{brand, owner};
        const int already = int(s.all(kCollection, scope).size());
        constexpr int kKinds = int(std::size(kCandidateNotes));
        static_assert(std::size(kCandidateNotes) == std::size(kOrganiserNotes));
        // Numbered from 1 whatever the seed files hold, so that ids name the same note every time.
        for (int n = 1; already + n <= kPerOwner; ++n) {
            const bool playbook = n % 13 == 5;
            const SeedNote& note = playbook ? (n % 2 ? rules->about : rules->outreach) : notes[n % kKinds];
            Json tags = Json::array();
            for (const char* t : note.tags)
                if (t) tags.push_back(t);
            if (playbook) tags.push_back(n % 2 ? "playbook:business" : "playbook:outreach");
            const int minute = n % 60;
            Json record{{"id", std::string("note-") + prefix + "-g" + std::to_string(n)},
                        {"title", noteTitle(note.title, n / kKinds)},
                        {"content", note.content},
                        {"ownerId", owner},
                        {"userId", owner},
                        {"tags", std::move(tags)},
                        {"isPrivate", n % 7 == 3},
                        {"createdAt", seedDate("2026-12-" + std::string(n % 16 + 1 < 10 ? "0" : "") + std::to_string(n % 16 + 1) +
                                               "T10:" + (minute < 10 ? "0" : "") + std::to_string(minute) + ":00.000Z")}};
            record["updatedAt"] = record["createdAt"];
            if (playbook) {
                record["metadata"] = Json{{"subjectName", rules->subjectName},
                                          {"validity",
                                           {{"from", seedCalendarDay("2026-12-01T00:00:00.000Z")},
                                            {"until", n % 4 == 1 ? Json(seedCalendarDay("2027-03-31T00:00:00.000Z")) : Json()}}}};
                record["subjectId"] = rules->subjectId;
            }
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
                 std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
                     return compareTimeTexts(text(a, "updatedAt"), text(b, "updatedAt")) > 0;
                 });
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
