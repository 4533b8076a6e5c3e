// The dashboard: module data computed from the account's own records and streamed as server-sent
// events, the one-module refresh, the saved layout per user and team, and the widget catalogue.
//
// Modules: "tasks" and "calendar" are computed from the "tasks" and "events" records; every other
// module is a "dashboard_modules" record ({module, shapeId, subjectId?, data}). A stream sends
// each module once, then, while its hold window lasts (a test hook sets it; 0 by default), checks
// the data again every poll interval and sends the modules whose content changed, then
// "complete". A member acting for a leader is sent only the modules made of what it may read there
// (see moduleSources).
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

using namespace ls;

namespace {

int g_holdOpenMs = 0;
int g_pollMs = 100;

const char* const kSizes[] = {"small", "medium", "large"};

// A moment's text as epoch seconds, by the instant it names: "…Z" and an offset ("-08:00") are
// read as written, so a seeded "09:00-08:00" is not taken for nine in the morning UTC; -1 when
// unreadable.
long long parseIso(const std::string& text)
{
    const auto ms = parseInstantMs(text);
    return ms ? *ms / 1000 : -1;
}

// FNV-1a of the data's text: the content hash the client compares dismissals with.
std::string contentHash(const Json& data)
{
    unsigned long long h = 1469598103934665603ULL;
    for (unsigned char c : data.dump()) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", h);
    return out;
}

struct Module {
    std::string id;
    std::string shapeId;
    Json data;
};

// What each module shows, as the routes of the lists its data comes from: a member acting for a
// leader sees a module only when it may read every one of those lists there, so a tile never
// shows what the area's own page keeps from that member. An empty list: the module shows nothing
// of any area (every member of the team sees it). A module not named here is the account's own:
// no member sees it until it is given its area.
const std::map<std::string, std::vector<std::string>>& moduleSources()
{
    static const std::map<std::string, std::vector<std::string>> sources{
        {"tasks", {"/tasks"}},
        {"calendar", {"/events"}},
        {"analytics", {"/analytics"}},
        {"sm_activity", {"/analytics"}},
        // The developments are the feed's news and posts and the decisions waiting on the account.
        {"conversations", {"/content", "/decisions"}},
        {"goals", {"/goals"}},
        {"strategies", {"/strategies"}},
        {"competitors", {"/competitors"}},
        {"mandate_executions", {"/decisions"}},
        // The queues are drafted actions (the inbox's e-mails, its captured memories and the
        // trackers to look at come with it).
        {"inbox_queue", {"/pending-actions"}},
        {"calendar_queue", {"/pending-actions"}},
        {"engagement_queue", {"/pending-actions"}},
        {"messaging_queue", {"/pending-actions"}},
        {"reviews_queue", {"/reviews"}},
        {"vendor_health", {"/connections"}},
        // The day's events and its brief.
        {"today_briefing", {"/events", "/digest/latest"}},
        {"news_watch", {"/content"}},
        // What the voters write, by topic and by ward.
        {"party_voter_concerns_inbox", {"/messaging"}},
        {"party_constituency_heat_map", {"/messaging"}},
        {"mentions_dossier", {"/dossier"}},
        // The organisation's own figures and floors: no area's list holds them.
        {"invoices", {}},
        {"cash_position", {}},
        {"retail_footfall", {}},
        {"poultry_shed_pulse", {}},
        {"restaurant_floor_pulse", {}},
        {"retail_floor_pulse", {}},
    };
    return sources;
}

struct Audience {
    Scope scope;            // the account whose data is read (the leader while acting for one)
    std::string subjectId;  // empty: the whole workspace
    Json subject;           // {"id", "name"} or null
    // While acting for a leader, the modules whose sources the member may read there.
    bool acting = false;
    std::set<std::string> readable;
    bool shows(const std::string& module) const { return !acting || readable.count(module) > 0; }
};

bool matchesSubject(const Json& record, const Audience& a)
{
    if (a.subjectId.empty()) return true;
    return text(record, "subjectId") == a.subjectId;
}

// The calendar day a task's due date names, as the task views read it ("YYYY-MM-DD"): a zoned
// time's UTC day (a day picked in the app is sent as that day's UTC noon), a local time's own
// day; empty when the text is no date.
std::string dueDay(const std::string& text)
{
    const auto at = parseInstantMs(text);
    if (!at) return {};
    const bool zoned = text.size() > 10 && (text.back() == 'Z' || text.find_first_of("+-", 11) != std::string::npos);
    if (!zoned) return text.substr(0, 10);
    using namespace std::chrono;
    const long long dayCount = *at / 86400000 - (*at % 86400000 < 0 ? 1 : 0);
    const year_month_day d{sys_days{days{dayCount}}};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(d.year()), unsigned(d.month()), unsigned(d.day()));
    return buf;
}

// Overdue as the task views count it: open, not blocked, due on a day before the user's today
// (the service's local day); a task due today is not overdue yet. Blocked tasks are counted as
// blocked whatever their due date.
Module tasksModule(const Audience& a)
{
    const long long now = nowSeconds();
    const std::string today = localDayFromToday(0);
    long long overdue = 0, upcoming = 0, blocked = 0, stale = 0;
    Json overdueTasks = Json::array(), blockedTasks = Json::array(), staleTasks = Json::array();
    auto line = [](const Json& t) { return Json{{"title", text(t, "title")}, {"priority", text(t, "priority")}}; };
    for (const auto& t : store().all("tasks", a.scope)) {
        if (!matchesSubject(t, a)) continue;
        const std::string status = taskStatusKey(text(t, "status"));
        if (status == "DONE" || status == "COMPLETED" || status == "CANCELLED") continue;
        const std::string due = dueDay(text(t, "dueDate"));
        const long long updated = parseIso(text(t, "updatedAt"));
        if (status == "BLOCKED") {
            ++blocked;
            blockedTasks.push_back(line(t));
        } else if (!due.empty() && due < today) {
            ++overdue;
            overdueTasks.push_back(line(t));
        } else if (status == "IN_PROGRESS" && updated >= 0 && now - updated > 3 * 86400) {
            ++stale;
            staleTasks.push_back(line(t));
        } else {
            ++upcoming;
        }
    }
    Json data{{"shapeId", "tasks"},           {"overdueCount", overdue},  {"upcomingCount", upcoming},
              {"blockedCount", blocked},      {"staleCount", stale},      {"overdueTasks", overdueTasks},
              {"blockedTasks", blockedTasks}, {"staleTasks", staleTasks}, {"supportedSizes", Json::array({"small", "medium"})}};
    return {"tasks", "tasks", std::move(data)};
}

// When an event begins, in epoch seconds, as the calendar reads it; -1 when unreadable. An
// all-day event (its time written as midnight, in any zone, or a bare day) is of the day written
// on the user's calendar and begins at the user's midnight: read as midnight UTC, tomorrow's had
// begun the evening before west of UTC and left the upcoming events.
long long eventStart(const std::string& date)
{
    bool allDay = date.size() == 10;
    if (date.size() >= 16 && date.compare(10, 6, "T00:00") == 0) {
        size_t i = 16;
        if (i < date.size() && date[i] == ':') i = date.compare(17, 2, "00") == 0 ? 19 : std::string::npos;
        if (i != std::string::npos && i < date.size() && date[i] == '.') {
            ++i;
            while (i < date.size() && date[i] == '0') ++i;
        }
        // Past the seconds and fraction only the zone is left (or nothing): a fraction digit
        // other than 0 is a moment after midnight.
        allDay = i != std::string::npos && (i == date.size() || !std::isdigit(static_cast<unsigned char>(date[i])));
    }
    if (allDay && parseInstantMs(date)) {
        const auto midnight = parseInstantMs(date.substr(0, 10) + "T00:00:00");
        return midnight ? *midnight / 1000 : -1;
    }
    return parseIso(date);
}

Module calendarModule(const Audience& a)
{
    const long long now = nowSeconds();
    std::vector<Json> upcoming;
    long long overdue = 0;
    for (const auto& e : store().all("events", a.scope)) {
        if (!matchesSubject(e, a)) continue;
        const long long when = eventStart(text(e, "date"));
        if (when < 0) continue;
        if (when >= now)
            upcoming.push_back(e);
        else if (text(e, "status") == "PENDING")
            ++overdue;
    }
    std::sort(upcoming.begin(), upcoming.end(),
              [](const Json& x, const Json& y) { return eventStart(text(x, "date")) < eventStart(text(y, "date")); });
    Json events = Json::array();
    Json previews = Json::array();
    for (const auto& e : upcoming) {
        events.push_back(Json{{"title", text(e, "title")}, {"startDate", text(e, "date")}, {"eventType", text(e, "type")}});
        if (previews.size() < 3)
            previews.push_back(Json{{"id", text(e, "id")},
                                    {"title", text(e, "title")},
                                    // The row's trailing mark carries the time; the subtitle says what it is.
                                    {"subtitle", text(e, "description")},
                                    {"trailing", {{"kind", "time"}, {"value", text(e, "date")}, {"tone", "info"}}}});
    }
    Json data{{"shapeId", "calendar"},    {"upcomingEventsCount", static_cast<long long>(upcoming.size())},
              {"overdueCount", overdue},  {"upcomingEvents", events},
              {"previewItems", previews}, {"supportedSizes", Json::array({"small", "medium", "large"})}};
    return {"calendar", "calendar", std::move(data)};
}

// A bulk operator's count is what it would still send: every item left for "all" (an item whose
// messaging window has closed cannot be sent), else the items with enough context that may be
// written freely. Counted again once sent items have left, so a link never offers replies that
// are gone.
void recountBulkOperators(Json& queue)
{
    if (!queue["bulkOperators"].is_array()) return;
    long long all = 0, ready = 0;
    for (const auto& item : queue["items"]) {
        if (!item.is_object()) continue;
        const Json payload = item.contains("payload") && item["payload"].is_object() ? item["payload"] : Json::object();
        const std::string mode = text(payload, "messageMode");
        if (mode == "window-closed") continue;
        ++all;
        if (text(item, "contextStatus") == "sufficient" && (mode.empty() || mode == "freeform")) ++ready;
    }
    for (auto& op : queue["bulkOperators"])
        if (op.is_object()) op["count"] = text(op, "appliesTo") == "all" ? all : ready;
}

// What was decided on a tile leaves its data: queued replies and captured memories whose pending
// action is no longer pending, rows leading to such an action (the inbox's drafted e-mails), and
// trackers paused or reported broken. The next data of a widget is the lasting state of those
// decisions; the inbox's headline counts the e-mails left.
void dropDecided(const std::string& module, Json& data, const Scope& scope)
{
    auto idOf = [](const Json& item) { return item.is_object() ? text(item, "id") : std::string(); };
    auto decidedAction = [&](const Json& item) {
        const std::string id = idOf(item);
        if (id.empty()) return false;
        const auto action = store().get("pending_actions", scope, id);
        return action && text(*action, "status") != "PENDING";
    };
    auto settledTracker = [&](const Json& item) {
        const std::string id = idOf(item);
        if (id.empty()) return false;
        const auto stream = store().get("input_streams", scope, id);
        return stream && (text(*stream, "status") == "PAUSED" || !text(*stream, "brokenReportedAt").empty());
    };
    auto drop = [](Json& list, const auto& gone) {
        if (!list.is_array()) return;
        Json kept = Json::array();
        for (auto& e : list)
            if (!gone(e)) kept.push_back(std::move(e));
        list = std::move(kept);
    };
    if (data.contains("actionQueue") && data["actionQueue"].is_object() && data["actionQueue"].contains("items")) {
        Json& queue = data["actionQueue"];
        const size_t before = queue["items"].is_array() ? queue["items"].size() : 0;
        drop(queue["items"], decidedAction);
        if (queue["items"].size() < before && queue.contains("bulkOperators")) recountBulkOperators(queue);
    }
    const std::string actionRoute = "/pending-action/";
    auto leadsToDecided = [&](const Json& row) {
        const std::string route = row.is_object() ? text(row, "route") : std::string();
        if (route.rfind(actionRoute, 0) != 0) return false;
        const auto action = store().get("pending_actions", scope, route.substr(actionRoute.size()));
        return action && text(*action, "status") != "PENDING";
    };
    if (data.contains("previewItems") && data["previewItems"].is_array()) {
        const size_t before = data["previewItems"].size();
        drop(data["previewItems"], leadsToDecided);
        const size_t left = data["previewItems"].size();
        if (module == "inbox_queue" && left < before) {
            // What the analysis said was about the e-mails as they were. With none left the tile
            // stays (its review sections are still to decide) and says the inbox is clear.
            const std::string headline = left == 0 ? std::string("Inbox is clear")
                                                   : std::to_string(left) + (left == 1 ? " email" : " emails") +
                                                         " ready for your decision";
            data["analysis"] = Json{{"headline", headline}, {"bullets", Json::array()}};
        }
    }
    if (data.contains("pendingMemoryCaptures")) drop(data["pendingMemoryCaptures"], decidedAction);
    if (data.contains("trackingHealth")) drop(data["trackingHealth"], settledTracker);
}

// Every module of the audience, in a stable order: computed ones first, then stored ones.
std::vector<Module> modulesFor(const Audience& a)
{
    std::vector<Module> out;
    if (a.shows("tasks")) out.push_back(tasksModule(a));
    if (a.shows("calendar")) out.push_back(calendarModule(a));
    std::map<std::string, Json> stored;  // a subject's own record wins over the workspace one
    for (const auto& r : store().all("dashboard_modules", a.scope)) {
        const std::string id = text(r, "module");
        if (id.empty() || !r.contains("data") || !r["data"].is_object() || !a.shows(id)) continue;
        const std::string subject = text(r, "subjectId");
        if (!subject.empty() && subject != a.subjectId) continue;
        if (stored.count(id) && subject.empty()) continue;
        stored[id] = r;
    }
    for (auto& [id, r] : stored) {
        Json data = r["data"];
        const std::string shape = text(r, "shapeId").empty() ? id : text(r, "shapeId");
        if (!data.contains("shapeId")) data["shapeId"] = shape;
        dropDecided(id, data, a.scope);
        out.push_back({id, shape, std::move(data)});
    }
    if (!a.subject.is_null())
        for (auto& m : out) m.data["subject"] = a.subject;
    return out;
}

Json updateOf(const Module& m)
{
    return Json{
        {"module", m.id}, {"shapeId", m.shapeId}, {"data", m.data}, {"hash", contentHash(m.data)}, {"computedAt", nowIso()}};
}

// The audience of a request, or an error answered: an unknown subject is 404.
std::optional<Audience> audienceOf(Request& req, Response& res)
{
    Audience a;
    a.scope = callerScope(req);
    a.subjectId = req.queryValue("subject_id");
    a.subject = nullptr;
    a.acting = !req.principal->actingFor.empty();
    if (a.acting)
        for (const auto& [module, routes] : moduleSources())
            if (std::all_of(routes.begin(), routes.end(), [&](const std::string& route) { return mayRead(req, route); }))
                a.readable.insert(module);
    if (!a.subjectId.empty()) {
        auto subject = store().get("operated_subjects", a.scope, a.subjectId);
        if (!subject) {
            res.error(404, "Subject not found", "not_found");
            return std::nullopt;
        }
        a.subject = Json{{"id", a.subjectId}, {"name", text(*subject, "name")}};
    }
    return a;
}

void watch(const std::shared_ptr<Stream>& stream, Audience audience, std::shared_ptr<std::map<std::string, std::string>> sent,
           long long deadlineMs)
{
    if (!stream->isOpen()) return;
    const long long nowMs = nowMillis();
    if (nowMs >= deadlineMs) {
        stream->event(std::string("{}"), "complete");
        return stream->end();
    }
    stream->after(g_pollMs, [stream, audience, sent, deadlineMs] {
        if (!stream->isOpen()) return;
        for (const auto& m : modulesFor(audience)) {
            const std::string hash = contentHash(m.data);
            auto it = sent->find(m.id);
            if (it != sent->end() && it->second == hash) continue;
            (*sent)[m.id] = hash;
            stream->event(updateOf(m), "module-update");
        }
        stream->write(": keep-alive\n\n");
        watch(stream, audience, sent, deadlineMs);
    });
}

// The layout a user keeps for one team (the leader acted for; empty for the own workspace).
std::optional<Json> storedLayout(const Request& req)
{
    for (auto& r : store().all("dashboard_layouts", Scope{req.principal->brand, req.principal->userId}))
        if (text(r, "team") == req.principal->actingFor) return r;
    return std::nullopt;
}

Json seedLayout(const std::string& brand)
{
    for (auto& r : store().all("dashboard_seed_layouts", Scope{brand, ""})) return r;
    return Json{{"seedLayoutId", "default"}, {"customizations", Json::array()}};
}

// A posted layout entry, normalised; nullopt with the reason when it is not one.
std::optional<Json> layoutEntry(const Json& e, std::string& problem)
{
    if (!e.is_object()) {
        problem = "Each customization must be an object";
        return std::nullopt;
    }
    if (!e.contains("shapeId") || !e["shapeId"].is_string() || e["shapeId"].get<std::string>().empty()) {
        problem = "Each customization needs a shapeId";
        return std::nullopt;
    }
    if (!e.contains("order") || !e["order"].is_number_integer()) {
        problem = "Each customization needs an integer order";
        return std::nullopt;
    }
    std::string size = text(e, "size");
    if (std::find(std::begin(kSizes), std::end(kSizes), size) == std::end(kSizes)) size = "medium";
    bool hidden = e.contains("hidden") && e["hidden"].is_boolean() && e["hidden"].get<bool>();
    return Json{{"shapeId", e["shapeId"]}, {"size", size}, {"order", e["order"]}, {"hidden", hidden}};
}

// A digest's audio: a short spoken-tone WAV made here (16-bit mono, 16 kHz), so the client plays a
// real file. The tone rises with the digest id so that two digests sound apart.
std::string digestWav(const std::string& id)
{
    const int rate = 16000, seconds = 6;
    const int samples = rate * seconds;
    unsigned h = 0;
    for (unsigned char c : id) h = h * 31 + c;
    const double freq = 330.0 + (h % 8) * 40.0;
    std::string wav;
    auto u32 = [&wav](unsigned v) {
        for (int i = 0; i < 4; ++i) wav.push_back(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&wav](unsigned v) {
        for (int i = 0; i < 2; ++i) wav.push_back(char((v >> (8 * i)) & 0xFF));
    };
    wav += "RIFF";
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        const double envelope = 0.25 * (0.6 + 0.4 * std::sin(2 * 3.14159265 * 2 * t));
        u16(unsigned(short(std::lround(envelope * 32767 * std::sin(2 * 3.14159265 * freq * t)))) & 0xFFFF);
    }
    return wav;
}

// Whether the caller may change the settings of a widget showing `module`, else 403 answered. The
// settings steer how the assistant works the module's area for the account (what it sums up,
// whether it drafts or acts), so a member acting for the leader needs the right to change that
// area's records there; a module of no area has its settings changed by the account itself.
bool maySetUp(const Request& req, Response& res, const std::string& module)
{
    const Principal& p = *req.principal;
    if (p.actingFor.empty()) return true;
    const auto sources = moduleSources().find(module);
    const bool ofAnArea = sources != moduleSources().end() && !sources->second.empty();
    for (const auto& route : ofAnArea ? sources->second : std::vector<std::string>{""}) {
        const auto rule = route.empty() ? std::nullopt : accessRuleFor("PATCH", route);
        const auto rights = rule ? rule->rightsFor("PATCH", Json(nullptr)) : std::vector<std::string>{};
        if (std::any_of(rights.begin(), rights.end(),
                        [&](const std::string& right) { return memberHoldsFlag(p.brand, p.actingFor, p.userId, right); }))
            continue;
        if (rights.empty()) {
            res.error(403, "Only the account itself changes this widget", "forbidden");
            return false;
        }
        // Named as the access table's refusals name the right.
        res.json(403, Json{{"status", "error"},
                           {"error", "forbidden"},
                           {"message", "This needs the " + rights.front() + " permission of the account you act for"},
                           {"permission", rights.front()}});
        return false;
    }
    return true;
}

bool plainId(const std::string& id)
{
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

}  // namespace

LS_ROUTES(dashboard)
{
    routes
        .add(Role::api, "GET", "/dashboard/stream",
             [](Request& req, Response& res) {
                 auto audience = audienceOf(req, res);
                 if (!audience) return;
                 const Audience a = *audience;
                 res.stream([a](const std::shared_ptr<Stream>& stream) {
                     auto sent = std::make_shared<std::map<std::string, std::string>>();
                     for (const auto& m : modulesFor(a)) {
                         (*sent)[m.id] = contentHash(m.data);
                         stream->event(updateOf(m), "module-update");
                     }
                     watch(stream, a, sent, nowMillis() + g_holdOpenMs);
                 });
             })
        .auth();

    routes
        .add(Role::api, "GET", "/dashboard/refresh/:module",
             [](Request& req, Response& res) {
                 auto audience = audienceOf(req, res);
                 if (!audience) return;
                 const std::string id = req.param("module");
                 std::optional<Module> found;
                 for (auto& m : modulesFor(*audience))
                     if (m.id == id) found = m;
                 res.stream([found, id](const std::shared_ptr<Stream>& stream) {
                     if (found)
                         stream->event(updateOf(*found), "module-update");
                     else
                         stream->event("Unknown module: " + id, "module-error");
                     stream->end();
                 });
             })
        .auth();

    routes
        .add(Role::api, "GET", "/dashboard/config",
             [](Request& req, Response& res) {
                 const Json seed = seedLayout(req.principal->brand);
                 const auto stored = storedLayout(req);
                 res.json(200, Json{{"seedLayoutId", seed.value("seedLayoutId", std::string("default"))},
                                    {"customizations",
                                     stored ? (*stored)["customizations"] : seed.value("customizations", Json::array())}});
             })
        .auth();

    routes
        .add(
            Role::api, "PATCH", "/dashboard/config",
            [](Request& req, Response& res) {
                if (!req.hasJson || !req.json.is_object() || !req.json.contains("customizations") ||
                    !req.json["customizations"].is_array())
                    return res.error(400, "The body needs a \"customizations\" list", "validation_error");
                Json list = Json::array();
                std::set<std::string> shapes;
                for (const auto& e : req.json["customizations"]) {
                    std::string problem;
                    auto entry = layoutEntry(e, problem);
                    if (!entry) return res.error(400, problem, "validation_error");
                    if (!shapes.insert((*entry)["shapeId"].get<std::string>()).second) continue;  // one entry per shape
                    list.push_back(*entry);
                }
                const Scope mine{req.principal->brand, req.principal->userId};
                if (auto stored = storedLayout(req))
                    store().patch("dashboard_layouts", mine, (*stored)["id"].get<std::string>(), Json{{"customizations", list}});
                else
                    store().insert("dashboard_layouts", mine, Json{{"team", req.principal->actingFor}, {"customizations", list}});
                res.json(200, Json{{"customizations", list}});
            })
        .auth();

    routes
        .add(Role::api, "DELETE", "/dashboard/config/customizations",
             [](Request& req, Response& res) {
                 if (auto stored = storedLayout(req))
                     store().remove("dashboard_layouts", Scope{req.principal->brand, req.principal->userId},
                                    (*stored)["id"].get<std::string>());
                 res.json(200, Json::object());
             })
        .auth();

    routes
        .add(Role::api, "GET", "/dashboard/widget-catalog",
             [](Request& req, Response& res) {
                 Json entries = Json::array();
                 for (auto& r : store().all("dashboard_catalog", Scope{req.principal->brand, ""})) {
                     r.erase("id");
                     r.erase("createdAt");
                     r.erase("updatedAt");
                     entries.push_back(std::move(r));
                 }
                 res.json(200, Json{{"entries", entries}});
             })
        .auth();

    routes
        .add(Role::api, "POST", "/dashboard/widgets/:shape/resync",
             [](Request& req, Response& res) {
                 res.success(Json{{"shapeId", req.param("shape")}, {"queued", true}});
             })
        .auth();

    // The settings of one widget the assistant set up: a text or null per setting; the subject
    // must be one the account operates. The widget's module data follows, so the next refresh
    // shows the change. A member acting for the leader changes the leader's widget, the one its
    // dashboard shows, with the right to change the widget's area (see maySetUp).
    routes
        .add(Role::api, "PATCH", "/dashboard/widget-instance/:id",
             [](Request& req, Response& res) {
                 const Scope mine = callerScope(req);
                 const std::string id = req.param("id");
                 const auto widget = store().get("widget_instances", mine, id);
                 if (!widget) return res.error(404, "Widget not found", "not_found");
                 if (!maySetUp(req, res, text(*widget, "shapeId"))) return;
                 if (!req.hasJson || !req.json.is_object() || req.json.empty())
                     return res.error(400, "Nothing to change", "validation_error");
                 Json changes = Json::object();
                 Json moduleChanges = Json::object();
                 for (const char* key : {"synthesisFocus", "actionPolicy"}) {
                     if (!req.json.contains(key)) continue;
                     const Json& v = req.json[key];
                     if (!v.is_null() && (!v.is_string() || v.get<std::string>().size() > 2000))
                         return res.error(400, std::string("\"") + key + "\" must be a short text or null", "validation_error");
                     changes[key] = v;
                     moduleChanges[key] = v;
                 }
                 if (req.json.contains("subjectId")) {
                     const Json& v = req.json["subjectId"];
                     if (v.is_null()) {
                         moduleChanges["subject"] = nullptr;
                     } else {
                         const auto subject = v.is_string() ? store().get("operated_subjects", mine, v.get<std::string>())
                                                            : std::nullopt;
                         if (!subject) return res.error(400, "Unknown subject", "validation_error");
                         moduleChanges["subject"] = Json{{"id", (*subject)["id"]}, {"name", text(*subject, "name")}};
                     }
                     changes["subjectId"] = v;
                 }
                 if (changes.empty()) return res.error(400, "Nothing to change", "validation_error");
                 auto stored = store().patch("widget_instances", mine, id, changes);
                 for (const auto& m : store().all("dashboard_modules", mine))
                     if (m.contains("data") && m["data"].is_object() && text(m["data"], "widgetInstanceId") == id)
                         store().patch("dashboard_modules", mine, m["id"].get<std::string>(), Json{{"data", moduleChanges}});
                 stored->erase("_brand");
                 stored->erase("_owner");
                 res.json(200, *stored);
             })
        .auth();

    // The audio of a digest: the address of its file, which the player fetches without a token.
    routes
        .add(Role::api, "POST", "/digest/:id/audio",
             [](Request& req, Response& res) {
                 const std::string id = req.param("id");
                 if (!plainId(id)) return res.error(404, "Digest not found", "not_found");
                 const std::string host = req.header("host").empty() ? std::string("127.0.0.1") : req.header("host");
                 const std::string url = "http://" + host + "/media/digest/" + id + ".wav";
                 // Only the caller's own digest is voiced, and keeps its audio from now on.
                 if (!store().patch("digests", callerScope(req), id, Json{{"audioUrl", url}}))
                     return res.error(404, "Digest not found", "not_found");
                 res.json(200, Json{{"success", true}, {"data", {{"audioUrl", url}}}});
             })
        .auth();
    routes.add(Role::api, "GET", "/media/digest/:file", [](Request& req, Response& res) {
        std::string file = req.param("file");
        const std::string suffix = ".wav";
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            return res.error(404, "Not found", "not_found");
        file.resize(file.size() - suffix.size());
        if (!plainId(file)) return res.error(404, "Not found", "not_found");
        res.text(200, digestWav(file), "audio/wav");
    });

    // Test hooks: how long streams stay open watching the data, and a module's data changed.
    routes
        .add(Role::any, "POST", "/__test/dashboard/stream",
             [](Request& req, Response& res) {
                 g_holdOpenMs = std::clamp(req.json.value("holdOpenMs", 0), 0, 600000);
                 g_pollMs = std::clamp(req.json.value("pollMs", 100), 10, 60000);
                 res.success(Json{{"holdOpenMs", g_holdOpenMs}, {"pollMs", g_pollMs}});
             })
        .testOnly();
    routes
        .add(Role::any, "POST", "/__test/dashboard/modules/:module",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object() || !req.json.contains("data") || !req.json["data"].is_object())
                     return res.error(400, "The body needs a \"data\" object", "validation_error");
                 const Scope scope{req.json.value("_brand", std::string()), req.json.value("_owner", std::string())};
                 const std::string module = req.param("module");
                 const std::string subject = req.json.value("subjectId", std::string());
                 for (auto& r : store().all("dashboard_modules", scope))
                     if (text(r, "module") == module && text(r, "subjectId") == subject) {
                         // A merge patch would keep keys the new data drops: clear the data first.
                         store().patch("dashboard_modules", scope, r["id"].get<std::string>(), Json{{"data", nullptr}});
                         auto patched = store().patch("dashboard_modules", scope, r["id"].get<std::string>(),
                                                      Json{{"data", req.json["data"]}});
                         return res.success(*patched);
                     }
                 Json record{{"module", module}, {"shapeId", req.json.value("shapeId", module)}, {"data", req.json["data"]}};
                 if (!subject.empty()) record["subjectId"] = subject;
                 res.success(store().insert("dashboard_modules", scope, record), 201);
             })
        .testOnly();
}
