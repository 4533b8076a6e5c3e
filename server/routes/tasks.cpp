// Tasks: the owner's tasks with their steps (child tasks), dependencies between them, progress
// notes, files and the history of every change. Records live in "tasks" (history and files kept
// inside each task) and "task_dependencies" (one link a record); what a read answers is computed:
// step counts and completion, depth, inherited tags, the tasks waited on and blocked.
// In test mode "/__test/tasks/delete-status" makes deletes answer 204 instead of 200.
#include "internal.h"
#include "project_links.h"
#include "service.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

using namespace ls;

namespace {

// Collection names for the store calls below. Links are records of their own, so removing a task
// does not take them along; the delete route clears them itself.
const char* const kTasks = "tasks";
const char* const kLinks = "task_dependencies";

// One value for the whole process, not one per account: the test route sets it to 200 or 204, and
// answerDeleted reads it for tasks, dependencies and files alike.
int g_deleteStatus = 200;  // the scripted answer of a delete (test hook)
// A scripted delete answer ends with every reseed.
void resetTaskScripts() { g_deleteStatus = 200; }
const ResetRegistrar g_resetTasks(&resetTaskScripts);

// The statuses a request may set, compared after upper-casing, so "in_progress" passes. The seed
// writes straight to the store and does not go through this set, which is why reads also have to
// cope with mixed case, "DONE" and unknown values.
const std::set<std::string> kStatuses{"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED"};
// Checked on create and on change only. Seeded priorities such as "URGENT" and "NORMAL" lie
// outside the set and are still read back as stored.
const std::set<std::string> kPriorities{"HIGH", "MEDIUM", "LOW"};

std::string upper(std::string s)
{
    // The unsigned char parameter matters: toupper is undefined for negative values, and bytes of
    // non-ASCII text are negative where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}
// "DONE" counts as finished although no request can set it, because stored records carry it. Step
// counts and the percentage of a task without steps both rest on this test.
bool isCompleted(const std::string& status)
{
    const std::string s = taskStatusKey(status);
    return s == "COMPLETED" || s == "DONE";
}

// "YYYY-MM-DDThh:mm:ss[.fff](Z|±hh:mm)" or a bare "YYYY-MM-DD".
bool isIsoDate(const std::string& s)
{
    // sscanf returns how many conversions succeeded. "2026-12-20" gives 3 and leaves tail
    // untouched, hence its starting value of 0; "2026-12-20T12:00:00Z" gives 4 with tail 'T'. A
    // month of 13 passes the scan and is refused by the range test after it.
    int y, mo, d;
    char tail = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &mo, &d, &tail) < 3) return false;
    return mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && (tail == 0 || tail == 'T');
}

// Users are looked up under the brand alone, with no account in the scope. An unknown id and a
// user without a name both give an empty text, which the assignment code treats as no such user.
std::string userName(const std::string& brand, const std::string& id)
{
    const auto u = store().get("users", Scope{brand, {}}, id);
    return u ? u->value("name", std::string()) : std::string();
}

// Names the person acting, by userId, and not the account whose tasks are touched (scopeUserId),
// so the history tells team members apart.
std::string actorName(const Request& req) { return userName(req.principal->brand, req.principal->userId); }

// The name of someone a task of the caller's account may be handed to: the account itself or a
// member of its team. Anyone else, of another team or none, is answered as no user at all (empty),
// so an id from elsewhere is neither stored nor named back.
std::string assigneeName(const Request& req, const std::string& id)
{
    // The account's own id passes without a team lookup; any other id must be a member of its
    // team. Membership is tested before the name is read, so a stranger's name is never fetched.
    const Principal& p = *req.principal;
    if (id != p.scopeUserId() && !isTeamMember(p.brand, p.scopeUserId(), id)) return {};
    return userName(p.brand, id);
}

// Only builds the entry; appendHistory stores it. Values are null where there is nothing to tell,
// a small object such as {"status": "PENDING"}, or a plain text for priorities. present() later
// reads changeType, comment, createdAt and userName, so those keys must keep their names.
Json historyEntry(const Request& req, const std::string& taskId, const std::string& type, Json oldValue, Json newValue,
                  Json comment = nullptr)
{
    return Json{{"id", newId()},
                {"taskId", taskId},
                {"userId", req.principal->userId},
                {"userName", actorName(req)},
                {"changeType", type},
                {"oldValue", std::move(oldValue)},
                {"newValue", std::move(newValue)},
                {"comment", std::move(comment)},
                {"createdAt", nowIso()}};
}

// Every task of the caller's scope, by id.
std::map<std::string, Json> tasksById(const Scope& scope)
{
    std::map<std::string, Json> out;
    // std::move is only a cast here: the record is moved inside emplace, after text() has read the
    // id from it, whatever order the arguments are evaluated in.
    for (auto& t : store().all(kTasks, scope)) out.emplace(text(t, "id"), std::move(t));
    return out;
}

// A snapshot of one scope, built for one request. present() and its helpers read it instead of the
// store, so an index taken before a write does not show that write.
struct Index {
    std::map<std::string, Json> tasks;
    // Every id listed here is also a key of tasks, which lets readers use at() without a check. A
    // task without steps has no entry.
    std::map<std::string, std::vector<std::string>> children;  // parent -> ids, in creation order
    std::vector<Json> links;
    std::string base;  // this service's address as the caller reached it, for the seeded files
};

std::string baseUrl(const Request& req)
{
    // The Host header carries the address and port the caller used; the loopback address stands in
    // when the header is empty.
    const std::string host = req.header("Host");
    return "http://" + (host.empty() ? std::string("127.0.0.1") : host);
}

Index indexOf(const Request& req, const Scope& scope)
{
    Index ix;
    ix.base = baseUrl(req);
    ix.tasks = tasksById(scope);
    std::vector<std::pair<std::string, std::string>> byCreated;
    // The sort key is the creation time followed by the id, so steps created at the same moment
    // still come out in a fixed order. "2026-12-01T09:01:00.000Z|task-m-11" sorts before
    // "2026-12-01T09:02:00.000Z|task-m-12"; comparing as text works because the timestamps share
    // one format.
    for (const auto& [id, t] : ix.tasks) byCreated.emplace_back(text(t, "createdAt") + "|" + id, id);
    std::sort(byCreated.begin(), byCreated.end());
    for (const auto& [key, id] : byCreated) {
        // The id comes from this same map, so operator[] finds the task and does not insert an
        // empty one.
        const std::string parent = text(ix.tasks[id], "parentTaskId");
        if (!parent.empty()) ix.children[parent].push_back(id);
    }
    ix.links = store().all(kLinks, scope);
    return ix;
}

Json tagsOf(const Json& t)
{
    // A missing or malformed "tags" becomes an empty array, so callers can loop over the result
    // without testing it.
    auto it = t.find("tags");
    return (it != t.end() && it->is_array()) ? *it : Json::array();
}

// The own tags, then those of every ancestor not already among them.
Json effectiveTags(const Index& ix, const Json& t)
{
    // Walks from the task up through its parents, keeping the first sighting of each tag. For
    // task-m-11, with its own "budget" under a parent tagged "Council" and "admin", the result is
    // budget, Council, admin.
    Json out = Json::array();
    std::set<std::string> seen;
    const Json* cur = &t;
    // The limit of 64 levels ends the walk even if parent ids formed a loop. It also ends at a
    // task without a parent, or one whose parent is not in the index.
    for (int guard = 0; cur && guard < 64; ++guard) {
        for (const auto& tag : tagsOf(*cur))
            if (tag.is_string() && seen.insert(tag.get<std::string>()).second) out.push_back(tag);
        const auto parent = ix.tasks.find(text(*cur, "parentTaskId"));
        cur = parent == ix.tasks.end() ? nullptr : &parent->second;
    }
    return out;
}

int depthOf(const Index& ix, const Json& t)
{
    // Counts the ancestors found, so a top-level task is 0. task-m-14 sits under 13, 13 under 12
    // and 12 under 10, which gives 3. A parent missing from the index is not counted, and the 64
    // limit stops a loop.
    int depth = 0;
    std::string parent = text(t, "parentTaskId");
    while (!parent.empty() && depth < 64) {
        const auto it = ix.tasks.find(parent);
        if (it == ix.tasks.end()) break;
        ++depth;
        parent = text(it->second, "parentTaskId");
    }
    return depth;
}

// The short form of a task at the other end of a link. dependencyId is the link's own id, the one
// the route for removing a dependency takes. Null means the task is not in the index, and the
// caller leaves that link out.
Json refOf(const Index& ix, const std::string& linkId, const std::string& taskId)
{
    const auto it = ix.tasks.find(taskId);
    if (it == ix.tasks.end()) return nullptr;
    const Json& t = it->second;
    // The contains test must come before t["dueDate"]: t is const, and operator[] on a const Json
    // needs the key to exist.
    return Json{{"dependencyId", linkId},
                {"id", taskId},
                {"title", text(t, "title")},
                {"status", t.value("status", std::string("PENDING"))},
                {"dueDate", t.contains("dueDate") ? t["dueDate"] : Json(nullptr)}};
}

// A task as a read answers it. `detail`: with history and one level of embedded steps.
Json present(const Index& ix, const Json& t, bool embedSteps, bool withHistory)
{
    // Changes go into this copy of the record; the index stays as read. Nothing computed below is
    // stored, so it cannot go stale, but each call scans every link of the scope.
    Json out = publicRecord(t);
    const std::string id = text(t, "id");
    const auto kids = ix.children.find(id);
    const size_t count = kids == ix.children.end() ? 0 : kids->second.size();
    size_t done = 0;
    Json steps = Json::array();
    if (kids != ix.children.end())
        for (const auto& childId : kids->second) {
            // Finished steps are counted even when steps are not embedded, so a step shown inside
            // its parent still carries its own counts. The nested call passes false for embedding,
            // which stops the recursion after one level.
            const Json& child = ix.tasks.at(childId);
            if (isCompleted(text(child, "status"))) ++done;
            if (embedSteps) steps.push_back(present(ix, child, false, false));
        }
    out["childCount"] = count;
    // With steps, only the direct ones decide and the task's own status is ignored: task-m-10 has
    // one of two finished, so 1 * 100 / 2 = 50, and one of three would give 33 by integer
    // division. Without steps it is 100 or 0 by the task's own status, which also avoids dividing
    // by zero.
    out["completionPercent"] = count == 0 ? (isCompleted(text(t, "status")) ? 100 : 0) : int(done * 100 / count);
    out["depth"] = depthOf(ix, t);
    out["tags"] = tagsOf(t);
    out["effectiveTags"] = effectiveTags(ix, t);
    out["childTasks"] = steps;
    // Guarantees an array for the loop below. The full address is written into the answer only;
    // the stored url keeps its bare path, so it stays right when the service runs on another port.
    if (!out.contains("attachments") || !out["attachments"].is_array()) out["attachments"] = Json::array();
    // Seeded files name their path only: the service answers on the port the caller used.
    for (auto& f : out["attachments"])
        if (f.is_object() && text(f, "url").rfind("/", 0) == 0) f["url"] = ix.base + text(f, "url");
    // Each link is read from both ends: taskId waits, dependsOnTaskId is waited on. The seeded
    // dep-1 therefore shows task-m-15 under dependsOn of task-m-10, and task-m-10 under blocking
    // of task-m-15.
    Json dependsOn = Json::array(), blocking = Json::array();
    for (const auto& link : ix.links) {
        if (text(link, "taskId") == id) {
            Json r = refOf(ix, text(link, "id"), text(link, "dependsOnTaskId"));
            if (!r.is_null()) dependsOn.push_back(std::move(r));
        } else if (text(link, "dependsOnTaskId") == id) {
            Json r = refOf(ix, text(link, "id"), text(link, "taskId"));
            if (!r.is_null()) blocking.push_back(std::move(r));
        }
    }
    out["dependsOn"] = dependsOn;
    out["blocking"] = blocking;
    // A copy, because the field may be erased from the answer further down while the latest note
    // is still needed from it. Entries are appended in time order, so the first note met from the
    // end is the newest; with no note, lastProgressNote is not set here.
    const Json history = out.contains("history") && out["history"].is_array() ? out["history"] : Json::array();
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        if (it->value("changeType", std::string()) == "progress_note") {
            out["lastProgressNote"] = Json{{"comment", it->value("comment", std::string())},
                                           {"createdAt", it->value("createdAt", nowIso())},
                                           {"authorName", it->value("userName", std::string())}};
            break;
        }
    // Lists leave the history out, yet still carry lastProgressNote taken from it.
    if (withHistory)
        out["history"] = history;
    else
        out.erase("history");
    return out;
}

Json presentOne(const Request& req, const Scope& scope, const std::string& id)
{
    // Builds a new index on each call. Routes that change a task call this after their last write,
    // so the answer shows the change together with its history entry.
    const Index ix = indexOf(req, scope);
    const auto it = ix.tasks.find(id);
    return it == ix.tasks.end() ? Json(nullptr) : present(ix, it->second, true, true);
}

void appendHistory(const Scope& scope, const std::string& id, Json entry)
{
    // Reads the record again on each call, because the whole array is written back: a request that
    // adds several entries in a row would lose all but the last if it worked from one old copy. If
    // the task is gone, the entry is dropped silently.
    const auto t = store().get(kTasks, scope, id);
    if (!t) return;
    Json history = t->contains("history") && (*t)["history"].is_array() ? (*t)["history"] : Json::array();
    history.push_back(std::move(entry));
    store().patch(kTasks, scope, id, Json{{"history", history}});
}

// Whether `from` already waits, directly or through others, on `to`.
bool waitsOn(const std::vector<Json>& links, const std::string& from, const std::string& to)
{
    // Depth-first walk along the links. With the seeded links task-m-16 waits on 10 and 10 on 15,
    // so asking from 16 to 15 visits 16, 10, 15 and answers true. The seen set keeps shared or
    // looping paths from being walked twice.
    std::vector<std::string> stack{from};
    std::set<std::string> seen;
    while (!stack.empty()) {
        const std::string cur = stack.back();
        stack.pop_back();
        if (cur == to) return true;
        if (!seen.insert(cur).second) continue;
        for (const auto& l : links)
            if (text(l, "taskId") == cur) stack.push_back(text(l, "dependsOnTaskId"));
    }
    return false;
}

std::string fileTypeOf(const std::string& mime)
{
    // rfind(prefix, 0) == 0 means "starts with". Everything that is not an image, video or audio
    // is a DOCUMENT, such as "text/csv"; the seeded "ASSET" type is not produced here.
    if (mime.rfind("image/", 0) == 0) return "IMAGE";
    if (mime.rfind("video/", 0) == 0) return "VIDEO";
    if (mime.rfind("audio/", 0) == 0) return "AUDIO";
    return "DOCUMENT";
}

void answerDeleted(Response& res)
{
    // A 204 has no body, so the scripted answer goes out as empty text instead of the usual
    // success object.
    if (g_deleteStatus == 204) return res.text(204, "", "text/plain");
    res.success(Json{{"deleted", true}});
}

// ----- seed -------------------------------------------------------------------------------------

// Noon UTC of the day `days` from the user's today, as the app stores a picked day. The service
// runs beside the client, so its local day is the user's: a UTC day would be yesterday for a user
// east of UTC+12 at noon.
std::string dayFromToday(int days) { return localDayFromToday(days) + "T12:00:00.000Z"; }
// Days from the user's today to the coming Sunday; 0 on a Sunday.
int daysToSunday() { return (7 - localWeekday()) % 7; }

// The demo owner's tasks of every kind the task views draw: each status in mixed case, an unknown
// one and "DONE"; each priority and two from older senders; due dates past, today, this Sunday,
// later and none; tags; steps of steps; dependencies both ways; history of every change; notes
// and files of every type.
void seedTasks(Store& s)
{
    // All seeded tasks and links belong to this one account. The staff member appears only as
    // assignee and as author of history entries.
    const Scope owner{"mendara", "usr-mendara-owner"};
    const std::string files = "/task-files/";
    // The url starts with "/", which is what makes present() put the caller's address in front.
    // The name must also be a key of seedFiles(), or the file route answers 404.
    auto file = [&](const std::string& id, const std::string& name, const std::string& type, const std::string& mime) {
        return Json{{"id", id}, {"url", files + name}, {"fileName", name}, {"fileType", type}, {"mimeType", mime}, {"size", 0}};
    };
    // The user id follows from the display name: the staff member's name gives the staff id, any
    // other name the owner's.
    auto h = [](const std::string& type, Json oldV, Json newV, const std::string& who, const std::string& at,
                Json comment = nullptr) {
        return Json{{"id", newId()},
                    {"userId", who == "Jonah Whitcombe" ? "usr-mendara-staff" : "usr-mendara-owner"},
                    {"userName", who},
                    {"changeType", type},
                    {"oldValue", std::move(oldV)},
                    {"newValue", std::move(newV)},
                    {"comment", std::move(comment)},
                    {"createdAt", at}};
    };
    const std::string avery = "Avery Lindqvist", jonah = "Jonah Whitcombe";
    // Fills in creation time, owner and assigner only where the record leaves them out. It inserts
    // directly, past the checks of the create route, so odd statuses and priorities reach the
    // store as written.
    auto task = [&](Json t) {
        if (!t.contains("createdAt")) t["createdAt"] = seedDate("2026-12-01T09:00:00.000Z");
        if (!t.contains("ownerId")) t["ownerId"] = "usr-mendara-owner";
        if (!t.contains("assignedBy")) t["assignedBy"] = "usr-mendara-owner";
        s.insert(kTasks, owner, std::move(t));
    };
    // The richest record, at the centre of the others: parent of task-m-11 and task-m-12, waiting
    // on task-m-15 and waited on by task-m-16. Changing its steps or links changes the computed
    // values of those tasks too.
    task({{"id", "task-m-10"},
          {"title", "Prepare the Ward 4 town hall"},
          {"description", "Venue, agenda and the speakers' running order."},
          {"status", "In_Progress"},
          {"priority", "HIGH"},
          {"dueDate", dayFromToday(0)},
          {"assignedTo", "usr-mendara-staff"},
          {"assignedToName", "Jonah Whitcombe"},
          {"tags", {"Council", "admin"}},
          {"attachments",
           {file("att-1", "site_photo.png", "IMAGE", "image/png"), file("att-2", "library_room.png", "IMAGE", "image/png"),
            file("att-3", "walkthrough.mp4", "VIDEO", "video/mp4"), file("att-4", "voice_note.m4a", "AUDIO", "audio/mp4"),
            file("att-5", "route_plan.pdf", "DOCUMENT", "application/pdf"),
            file("att-6", "volunteers.csv", "DOCUMENT", "text/csv"),
            file("att-7", "budget.xlsx", "DOCUMENT", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
            file("att-8", "speaker_deck.key", "ASSET", "application/octet-stream")}},
          {"history",
           {h("created", nullptr, nullptr, avery, seedDate("2026-12-01T09:00:00.000Z")),
            h("status_changed", Json{{"status", "PENDING"}}, Json{{"status", "IN_PROGRESS"}}, jonah,
              seedDate("2026-12-02T10:00:00.000Z")),
            h("assignee_changed", nullptr, Json{{"name", jonah}}, avery, seedDate("2026-12-02T11:00:00.000Z")),
            h("assignee_changed", Json{{"name", avery}}, Json{{"name", jonah}}, avery, seedDate("2026-12-03T11:00:00.000Z")),
            h("assignee_changed", Json{{"name", jonah}}, nullptr, avery, seedDate("2026-12-03T12:00:00.000Z")),
            h("assignee_changed", nullptr, nullptr, avery, seedDate("2026-12-03T12:30:00.000Z")),
            h("due_date_changed", nullptr, Json{{"dueDate", seedCalendarDay("2026-12-20")}}, avery,
              seedDate("2026-12-04T09:00:00.000Z")),
            h("due_date_changed", Json{{"dueDate", seedCalendarDay("2026-12-20T12:00:00.000Z")}},
              Json{{"dueDate", seedCalendarDay("2026-12-22T12:00:00.000Z")}}, jonah, seedDate("2026-12-05T09:00:00.000Z")),
            h("due_date_changed", Json{{"dueDate", seedCalendarDay("2026-12-22T12:00:00.000Z")}}, nullptr, avery,
              seedDate("2026-12-06T09:00:00.000Z")),
            h("attachment_added", nullptr, Json{{"fileName", "site_photo.png"}}, jonah, seedDate("2026-12-06T10:00:00.000Z")),
            h("attachment_removed", Json{{"fileName", "old.png"}}, nullptr, jonah, seedDate("2026-12-06T11:00:00.000Z")),
            h("priority_changed", "MEDIUM", "HIGH", avery, seedDate("2026-12-07T09:00:00.000Z")),
            h("progress_note", nullptr, nullptr, jonah, seedDate("2026-12-08T09:00:00.000Z"), "Venue confirmed for the 19th."),
            h("progress_note", nullptr, nullptr, avery, seedDate("2026-12-09T09:00:00.000Z"),
              "  Agenda draft shared with the ward team.  ")}}});
    // Steps set their own createdAt, one minute apart, so their order under a parent follows from
    // the times: task-m-11 before task-m-12.
    task({{"id", "task-m-11"},
          {"parentTaskId", "task-m-10"},
          {"title", "Book the community hall"},
          {"status", "completed"},
          {"priority", "MEDIUM"},
          {"tags", {"budget"}},
          {"createdAt", seedDate("2026-12-01T09:01:00.000Z")}});
    task({{"id", "task-m-12"},
          {"parentTaskId", "task-m-10"},
          {"title", "Confirm the speakers"},
          {"status", "pending"},
          {"priority", "MEDIUM"},
          {"createdAt", seedDate("2026-12-01T09:02:00.000Z")}});
    // Together with task-m-12 above and task-m-14 below this makes a chain three steps deep. Its
    // single step is "DONE", so it reads 100 percent complete while its own status is still
    // PENDING.
    task({{"id", "task-m-13"},
          {"parentTaskId", "task-m-12"},
          {"title", "Call the library trust"},
          {"status", "PENDING"},
          {"priority", "LOW"},
          {"createdAt", seedDate("2026-12-01T09:03:00.000Z")}});
    task({{"id", "task-m-14"},
          {"parentTaskId", "task-m-13"},
          {"title", "Find the trust's phone number"},
          {"status", "DONE"},
          {"priority", "LOW"},
          {"createdAt", seedDate("2026-12-01T09:04:00.000Z")}});
    task({{"id", "task-m-15"},
          {"title", "Print the ward leaflets"},
          {"status", "blocked"},
          {"priority", "URGENT"},
          {"dueDate", dayFromToday(-3)},
          {"tags", {"Council", "budget"}},
          {"description", "Waiting for the final copy."}});
    // The due day moves with the day of seeding: with a weekday of 3, daysToSunday gives (7 - 3) %
    // 7 = 4, and on a Sunday it gives 0, the same due day as task-m-10.
    task({{"id", "task-m-16"},
          {"title", "Send the volunteer rota"},
          {"status", "Pending"},
          {"priority", "NORMAL"},
          {"dueDate", dayFromToday(daysToSunday())},
          {"assignedTo", "usr-mendara-staff"},
          {"assignedToName", "Jonah Whitcombe"},
          {"tags", {"Council"}}});
    task({{"id", "task-m-17"},
          {"title", "File the expenses claim"},
          {"status", "Completed"},
          {"priority", "LOW"},
          {"dueDate", dayFromToday(-10)}});
    task({{"id", "task-m-18"},
          {"title", "Order the banner"},
          {"status", "DONE"},
          {"priority", "MEDIUM"},
          {"dueDate", dayFromToday(-2)},
          {"tags", {"admin"}}});
    task({{"id", "task-m-19"},
          {"title", "Drop the hustings idea"},
          {"status", "cancelled"},
          {"priority", "LOW"},
          {"dueDate", dayFromToday(-5)}});
    task({{"id", "task-m-20"},
          {"title", "Review the winter gritting routes"},
          {"status", "BLOCKED"},
          {"priority", "MEDIUM"},
          {"dueDate", dayFromToday(30)}});
    // Both ends must name tasks seeded above, since refOf drops a link whose other task it cannot
    // find. The two links form a chain: task-m-16 waits on task-m-10, which waits on task-m-15.
    s.insert(kLinks, owner, Json{{"id", "dep-1"}, {"taskId", "task-m-10"}, {"dependsOnTaskId", "task-m-15"}});
    s.insert(kLinks, owner, Json{{"id", "dep-2"}, {"taskId", "task-m-16"}, {"dependsOnTaskId", "task-m-10"}});
}
SeedRegistrar g_seedTasks(&seedTasks);

// The seeded files, from a fixed list (no name from a request reaches the file system).
const std::map<std::string, std::string>& seedFiles()
{
    // Built once on first use and returned by reference. The file route compares an iterator from
    // one call with end() from another, which is valid only because both refer to the same map.
    static const std::map<std::string, std::string> files = {
        {"site_photo.png", "image/png"},
        {"library_room.png", "image/png"},
        {"walkthrough.mp4", "video/mp4"},
        {"voice_note.m4a", "audio/mp4"},
        {"route_plan.pdf", "application/pdf"},
        {"volunteers.csv", "text/csv"},
        {"budget.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"speaker_deck.key", "application/octet-stream"},
    };
    return files;
}

}  // namespace

// Defined outside the unnamed namespace, so other sources can call it. It changes case only:
// "In_Progress" becomes "IN_PROGRESS", but "DONE" stays "DONE" and is matched separately by
// isCompleted.
std::string ls::taskStatusKey(std::string status) { return upper(std::move(status)); }

// Each task route works in callerScope(req), so an id from another scope is answered like one that
// does not exist. Handlers that use req.principal sit on routes marked auth().
LS_ROUTES(tasks)
{
    // The list: the top-level tasks with their steps one level down, or the steps of one parent.
    routes
        .add(Role::api, "GET", "/tasks",
             [](Request& req, Response& res) {
                 const Index ix = indexOf(req, callerScope(req));
                 const std::string parent = req.queryValue("parentTaskId");
                 // Pointers into ix.tasks, so no record is copied before present(). They hold
                 // because ix outlives them and is not changed.
                 std::vector<const Json*> picked;
                 if (!parent.empty()) {
                     // A parent that is unknown or has no steps gives an empty list, not a 404.
                     const auto kids = ix.children.find(parent);
                     if (kids != ix.children.end())
                         for (const auto& id : kids->second) picked.push_back(&ix.tasks.at(id));
                 } else {
                     for (const auto& [id, t] : ix.tasks)
                         if (text(t, "parentTaskId").empty()) picked.push_back(&t);
                     // Top-level tasks come newest first, while steps of a parent keep their
                     // creation order, oldest first.
                     std::sort(picked.begin(), picked.end(),
                               [](const Json* a, const Json* b) { return text(*a, "createdAt") > text(*b, "createdAt"); });
                 }
                 Json data = Json::array();
                 // Steps are embedded only in the top-level list. When the steps of one parent are
                 // asked for, each still has its childCount and percentage, but childTasks is
                 // empty.
                 for (const Json* t : picked) data.push_back(present(ix, *t, parent.empty(), false));
                 res.success(data);
             })
        .auth();
    routes
        .add(Role::api, "GET", "/tasks/:id",
             [](Request& req, Response& res) {
                 const Json t = presentOne(req, callerScope(req), req.param("id"));
                 if (t.is_null()) return res.error(404, "Task not found", "not_found");
                 res.success(t);
             })
        .auth();
    routes
        .add(Role::api, "POST", "/tasks",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 // A parent given as anything but its id would make a top-level task without a word.
                 if (!engine::checkFieldTypes(body,
                                              {{"title", "string"},
                                               {"status", "string"},
                                               {"priority", "string"},
                                               {"parentTaskId", "string"},
                                               {"teamId", "string"}},
                                              res))
                     return;
                 const std::string title = text(body, "title");
                 if (title.empty()) return res.error(400, "title is required", "validation_error");
                 // The defaults apply when the key is absent. The type check above has to run
                 // first, because value() with a text default throws when the field holds a
                 // number.
                 const std::string status = taskStatusKey(body.value("status", std::string("PENDING")));
                 const std::string priority = upper(body.value("priority", std::string("MEDIUM")));
                 if (!kStatuses.count(status)) return res.error(400, "Unknown status", "validation_error");
                 if (!kPriorities.count(priority)) return res.error(400, "Unknown priority", "validation_error");
                 const Scope scope = callerScope(req);
                 const std::string parent = text(body, "parentTaskId");
                 // The parent is looked up in the caller's own scope, so a task cannot be hung
                 // under another account's.
                 if (!parent.empty() && !store().get(kTasks, scope, parent))
                     return res.error(400, "Parent task not found", "validation_error");
                 // Built field by field, so owner and assigner come from the caller and not from
                 // the body. ownerId is the account; assignedBy is the person acting, who may be a
                 // member of its team.
                 Json record{{"title", title},
                             {"status", status},
                             {"priority", priority},
                             {"ownerId", req.principal->scopeUserId()},
                             {"assignedBy", req.principal->userId},
                             {"tags", Json::array()},
                             {"attachments", Json::array()}};
                 if (!parent.empty()) record["parentTaskId"] = parent;
                 // The history entry needs the id, so the task is inserted first and the "created"
                 // entry appended after; the answer is then read back with both in place.
                 Json stored = store().insert(kTasks, scope, record);
                 const std::string id = text(stored, "id");
                 appendHistory(scope, id, historyEntry(req, id, "created", nullptr, nullptr));
                 res.success(presentOne(req, scope, id), 201);
             })
        .auth();
    routes
        .add(Role::api, "PUT", "/tasks/:id",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const Scope scope = callerScope(req);
                 const std::string id = req.param("id");
                 // The record before the change, kept as the source of the old values in the
                 // history entries.
                 const auto current = store().get(kTasks, scope, id);
                 if (!current) return res.error(404, "Task not found", "not_found");
                 // Changes and entries are only gathered in the loop and written after it. One bad
                 // or unknown key anywhere in the body therefore refuses the whole request with
                 // nothing stored.
                 Json changes = Json::object();
                 std::vector<Json> history;
                 for (const auto& [key, value] : body.items()) {
                     if (key == "title") {
                         if (!value.is_string() || value.get<std::string>().empty())
                             return res.error(400, "title must be a non-empty text", "validation_error");
                         changes[key] = value;
                     } else if (key == "description") {
                         if (!value.is_string() && !value.is_null())
                             return res.error(400, "description must be a text", "validation_error");
                         changes[key] = value;
                     } else if (key == "dueDate") {
                         if (!value.is_null() && (!value.is_string() || !isIsoDate(value.get<std::string>())))
                             return res.error(400, "dueDate must be an ISO-8601 date or null", "validation_error");
                         changes[key] = value;
                         history.push_back(historyEntry(req, id, "due_date_changed",
                                                        Json{{"dueDate", (*current).value("dueDate", Json(nullptr))}},
                                                        value.is_null() ? Json(nullptr) : Json{{"dueDate", value}}));
                     } else if (key == "assignedTo") {
                         if (!value.is_string() && !value.is_null())
                             return res.error(400, "assignedTo must be a user id or null", "validation_error");
                         // The name is stored beside the id, so reads need no user lookup. A null
                         // value leaves it empty, which clears both fields.
                         std::string name;
                         if (value.is_string()) {
                             name = assigneeName(req, value.get<std::string>());
                             if (name.empty()) return res.error(400, "No such user", "validation_error");
                         }
                         const std::string oldName = text(*current, "assignedToName");
                         changes["assignedTo"] = value;
                         changes["assignedToName"] = name.empty() ? Json(nullptr) : Json(name);
                         history.push_back(historyEntry(req, id, "assignee_changed",
                                                        oldName.empty() ? Json(nullptr) : Json{{"name", oldName}},
                                                        name.empty() ? Json(nullptr) : Json{{"name", name}}));
                     } else if (key == "priority") {
                         if (!value.is_string() || !kPriorities.count(upper(value.get<std::string>())))
                             return res.error(400, "priority must be HIGH, MEDIUM or LOW", "validation_error");
                         // Stored in upper case however it was sent, and the history entry takes
                         // this form too: "high" is kept and recorded as "HIGH".
                         changes[key] = upper(value.get<std::string>());
                         history.push_back(historyEntry(req, id, "priority_changed", (*current).value("priority", Json(nullptr)),
                                                        changes[key]));
                     } else if (key == "tags") {
                         if (!value.is_array()) return res.error(400, "tags must be a list of texts", "validation_error");
                         // Each tag is tested before the list is accepted. The new list replaces
                         // the old one whole, an empty list clears it, and no history entry is
                         // made. Duplicates stay in tags and are dropped only in effectiveTags.
                         for (const auto& tag : value)
                             if (!tag.is_string() || tag.get<std::string>().empty())
                                 return res.error(400, "tags must be a list of texts", "validation_error");
                         changes[key] = value;
                     } else {
                         // "status" and "parentTaskId" end here as well: a status is changed
                         // through its own route, and a task keeps the parent it was created with.
                         return res.error(400, "Unknown field: " + key, "validation_error");
                     }
                 }
                 // An empty body object writes nothing, adds no history and answers the task as it
                 // stands.
                 if (!changes.empty()) {
                     if (body.contains("dueDate") && body["dueDate"].is_null()) changes["dueDate"] = nullptr;
                     store().patch(kTasks, scope, id, changes);
                 }
                 for (auto& e : history) appendHistory(scope, id, std::move(e));
                 res.success(presentOne(req, scope, id));
             })
        .auth();
    routes
        .add(Role::api, "PUT", "/tasks/:id/status",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 // A missing status becomes an empty text, which is not in the set, so one test
                 // covers both missing and unknown values.
                 const std::string status = taskStatusKey(text(body, "status"));
                 if (!kStatuses.count(status))
                     return res.error(400, "status must be one of PENDING, IN_PROGRESS, BLOCKED, COMPLETED, CANCELLED",
                                      "validation_error");
                 const Scope scope = callerScope(req);
                 const std::string id = req.param("id");
                 const auto current = store().get(kTasks, scope, id);
                 if (!current) return res.error(404, "Task not found", "not_found");
                 // The old status in the entry comes from the record read before this write and
                 // keeps its stored spelling, for example "In_Progress" to "COMPLETED". Setting
                 // the same status again also adds an entry.
                 store().patch(kTasks, scope, id, Json{{"status", status}});
                 appendHistory(scope, id,
                               historyEntry(req, id, "status_updated", Json{{"status", text(*current, "status")}},
                                            Json{{"status", status}}));
                 res.success(presentOne(req, scope, id));
             })
        .auth();
    routes
        .add(Role::api, "DELETE", "/tasks/:id",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const std::string id = req.param("id");
                 // Taken before anything is removed, as the steps are found through its children
                 // lists.
                 const Index ix = indexOf(req, scope);
                 if (!ix.tasks.count(id)) return res.error(404, "Task not found", "not_found");
                 // The task goes with its steps, and every link to or from any of them.
                 std::vector<std::string> stack{id}, gone;
                 // For task-m-10 this gathers 10, 12, 13, 14, 11. No visited set is kept: the walk
                 // ends because parents form a tree, since a parent is set only when a new task is
                 // created, on a task that already exists. A route that moves tasks would have to
                 // keep that true.
                 while (!stack.empty()) {
                     const std::string cur = stack.back();
                     stack.pop_back();
                     gone.push_back(cur);
                     const auto kids = ix.children.find(cur);
                     if (kids != ix.children.end()) stack.insert(stack.end(), kids->second.begin(), kids->second.end());
                 }
                 // Both ends of the links are cleared for each task. Deleting task-m-10 removes
                 // dep-1, where it waits, and dep-2, where it is waited on.
                 for (const auto& g : gone) {
                     store().remove(kTasks, scope, g);
                     store().removeWhere(kLinks, scope, "taskId", g);
                     store().removeWhere(kLinks, scope, "dependsOnTaskId", g);
                 }
                 // Gets the ids of the steps as well as the task's own, so project links to any of
                 // them are covered.
                 projects::unlinkItems(scope, "task", gone);
                 answerDeleted(res);
             })
        .auth();
    routes
        .add(Role::api, "POST", "/tasks/:id/dependencies",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const std::string on = text(body, "dependsOnTaskId");
                 if (on.empty()) return res.error(400, "dependsOnTaskId is required", "validation_error");
                 const Scope scope = callerScope(req);
                 const std::string id = req.param("id");
                 if (!store().get(kTasks, scope, id)) return res.error(404, "Task not found", "not_found");
                 if (!store().get(kTasks, scope, on))
                     return res.error(400, "The task to wait on was not found", "validation_error");
                 // Comes after the lookups, so an unknown task is answered 404 even when both ids
                 // are the same.
                 if (on == id) return res.error(400, "A task cannot wait on itself", "dependency_cycle");
                 // Read once and used for both the duplicate test and the cycle test. The
                 // duplicate test comes first and matches the same direction only; the reverse
                 // link is caught as a cycle.
                 const auto links = store().all(kLinks, scope);
                 for (const auto& l : links)
                     if (text(l, "taskId") == id && text(l, "dependsOnTaskId") == on)
                         return res.error(409, "This task already waits on that one", "dependency_exists");
                 // The new link makes id wait on the other task, so it closes a loop exactly when
                 // that task already waits on id. With the seeded links, making task-m-15 wait on
                 // task-m-16 is refused, because 16 waits on 10 and 10 on 15.
                 if (waitsOn(links, on, id))
                     return res.error(409, "That would make the tasks wait on each other", "dependency_cycle");
                 Json link = store().insert(kLinks, scope, Json{{"taskId", id}, {"dependsOnTaskId", on}});
                 res.success(publicRecord(link), 201);
             })
        .auth();
    routes
        .add(Role::api, "DELETE", "/tasks/:id/dependencies/:dependencyId",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const auto link = store().get(kLinks, scope, req.param("dependencyId"));
                 // The link may be removed from either end: dep-1 through task-m-10 or through
                 // task-m-15. Through any other task it is answered as not found, though the link
                 // exists.
                 if (!link || (text(*link, "taskId") != req.param("id") && text(*link, "dependsOnTaskId") != req.param("id")))
                     return res.error(404, "Dependency not found", "not_found");
                 store().remove(kLinks, scope, req.param("dependencyId"));
                 answerDeleted(res);
             })
        .auth();
    routes
        .add(Role::api, "POST", "/tasks/:id/updates",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const std::string note = text(body, "note");
                 if (note.empty()) return res.error(400, "note is required", "validation_error");
                 const Scope scope = callerScope(req);
                 const std::string id = req.param("id");
                 if (!store().get(kTasks, scope, id)) return res.error(404, "Task not found", "not_found");
                 // The same entry is stored and answered, so it is passed on by copy and not
                 // moved. The note is kept as sent, and the next read shows it as
                 // lastProgressNote.
                 Json entry = historyEntry(req, id, "progress_note", nullptr, nullptr, note);
                 appendHistory(scope, id, entry);
                 res.success(entry, 201);
             })
        .auth();
    routes
        .add(Role::api, "POST", "/tasks/:id/attachments",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const std::string uploadId = text(body, "fileUploadId");
                 if (uploadId.empty()) return res.error(400, "fileUploadId is required", "validation_error");
                 const Scope scope = callerScope(req);
                 const std::string id = req.param("id");
                 const auto t = store().get(kTasks, scope, id);
                 if (!t) return res.error(404, "Task not found", "not_found");
                 // The upload must lie in the caller's scope. An unknown task gives 404 because it
                 // is in the path; an unknown upload gives 400 because it is in the body.
                 const auto upload = store().get("uploads", scope, uploadId);
                 if (!upload) return res.error(400, "No such upload", "validation_error");
                 const std::string mime = upload->value("mimeType", std::string("application/octet-stream"));
                 // The file gets an id of its own, not the upload's, so the same upload attached
                 // twice can be removed one at a time. Its details are copied into the task, so
                 // reads do not go back to the upload.
                 Json file{{"id", newId()},
                           {"url", upload->value("url", std::string())},
                           {"fileName", upload->value("fileName", std::string("file"))},
                           {"fileType", fileTypeOf(mime)},
                           {"mimeType", mime},
                           {"size", upload->value("size", 0)}};
                 // The list is read, extended and written back whole. appendHistory afterwards
                 // patches the history field alone.
                 Json files = t->contains("attachments") && (*t)["attachments"].is_array() ? (*t)["attachments"] : Json::array();
                 files.push_back(file);
                 store().patch(kTasks, scope, id, Json{{"attachments", files}});
                 appendHistory(scope, id,
                               historyEntry(req, id, "attachment_added", nullptr, Json{{"fileName", file["fileName"]}}));
                 res.success(file, 201);
             })
        .auth();
    routes
        .add(Role::api, "DELETE", "/tasks/:id/attachments/:attachmentId",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const std::string id = req.param("id");
                 const auto t = store().get(kTasks, scope, id);
                 if (!t) return res.error(404, "Task not found", "not_found");
                 Json files = t->contains("attachments") && (*t)["attachments"].is_array() ? (*t)["attachments"] : Json::array();
                 // Copies every file but the matching one and remembers that one's name for the
                 // history. If both lists end up the same size, nothing matched, and the 404 goes
                 // out before any write.
                 Json kept = Json::array();
                 std::string name;
                 for (const auto& f : files) {
                     if (text(f, "id") == req.param("attachmentId"))
                         name = text(f, "fileName");
                     else
                         kept.push_back(f);
                 }
                 if (kept.size() == files.size()) return res.error(404, "File not found", "not_found");
                 // Only the task's list changes; the upload record the file came from is left
                 // alone.
                 store().patch(kTasks, scope, id, Json{{"attachments", kept}});
                 appendHistory(scope, id, historyEntry(req, id, "attachment_removed", Json{{"fileName", name}}, nullptr));
                 answerDeleted(res);
             })
        .auth();

    routes.add(Role::api, "GET", "/task-files/:name", [](Request& req, Response& res) {
        // The requested name serves only as a lookup key. The path below is built from the map's
        // own key, and the content type comes from the same entry.
        const auto it = seedFiles().find(req.param("name"));
        if (it == seedFiles().end()) return res.error(404, "File not found", "not_found");
        // Binary mode keeps the bytes unchanged on platforms that translate line ends in text
        // mode. The whole file is read into memory before it is answered.
        std::ifstream in(std::string(builtInSeedDir()) + "/task_files/" + it->first, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.text(200, bytes.str(), it->second);
    });

    routes
        .add(Role::any, "POST", "/__test/tasks/delete-status",
             [](Request& req, Response& res) {
                 // Without a JSON body or a status key this gives 200, so an empty call puts the
                 // normal answer back. Any value but 204 also becomes 200, for example 500.
                 const int status = req.hasJson ? req.json.value("status", 200) : 200;
                 g_deleteStatus = status == 204 ? 204 : 200;
                 res.success(Json{{"status", g_deleteStatus}});
             })
        .testOnly();
}
