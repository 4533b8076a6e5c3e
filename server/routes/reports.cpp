// Reports of the account: the periodic memos the assistant writes per operated subject and per
// goal (daily, weekly, monthly, lifetime), listed as the latest memo of each period with the older
// ones counted, grouped per subject and per goal, and read one at a time; the special reports
// (mentions dossiers, social-media audits) with the in-app route that opens each; and the mentions
// dossiers: one compiled on the caller (PENDING until the test hook finishes it), an ad-hoc one on
// any subject for administrators, one dossier read, and a signed link to its PDF.
// Inside a team the special reports and the dossiers need "analytics_access".
// In test mode "/__test/dossier/finish" completes (or fails) a dossier and "/__test/dossier/role"
// sets an account's role.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

using namespace ls;

namespace {

// The four collections the seed fills and the routes read. Memos point at the other two by
// "subjectId" and "goalId"; special reports hold audits and dossiers side by side, told apart by
// "capability" alone.
const char* const kReports = "reports";
const char* const kSubjects = "report_subjects";
const char* const kGoals = "report_goals";
const char* const kSpecial = "special_reports";

// ----- dates --------------------------------------------------------------------------------------

// The month's name ("December") or the day and short month ("28 Dec") of an epoch in milliseconds,
// for titles that tell reports of one kind apart.
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// `back` months before the month of `ms`.
std::string reportMonthOf(long long ms, int back = 0)
{
    // The ISO text carries the month at offset 5, made zero-based by the - 1. Adding 12 before the
    // last modulo keeps the index from going negative: January (0) with back 2 gives 10, November,
    // and back 14 gives the same, as 14 % 12 is 2.
    return kMonthNames[(std::stoi(isoFromMillis(ms).substr(5, 2)) - 1 - back % 12 + 12) % 12];
}

// A day like "07" goes through stoi to lose its leading zero, and the month's name is cut to three
// letters, so 2026-12-07 reads "7 Dec".
std::string reportDayOf(long long ms)
{
    const std::string iso = isoFromMillis(ms);
    return std::to_string(std::stoi(iso.substr(8, 2))) + " " + reportMonthOf(ms).substr(0, 3);
}

// The sort key of the newest-first lists: "generatedAt", or "createdAt" where that is absent or
// does not parse. A record with neither counts as 0 and sinks to the end instead of failing the
// request.
long long reportTimeOf(const Json& r)
{
    const auto t = parseInstantMs(text(r, "generatedAt"));
    if (t) return *t;
    const auto c = parseInstantMs(text(r, "createdAt"));
    return c ? *c : 0;
}

// ----- access -------------------------------------------------------------------------------------

// Inside a team, dossiers and audits are the analytics right's.
bool analyticsAllowed(Request& req, Response& res) { return holdsFlag(req, res, "analytics_access"); }

// Reads the role from the stored user on each call, so a role set through the test hook counts
// from the next request. It is upper-cased here, so callers compare with "ADMIN" and "DEBUG" only;
// an account that is not found has the empty role, which matches neither.
std::string callerRole(const Request& req)
{
    // Dereferenced unchecked: call this only from a route that demands a signed-in caller.
    const Principal& p = *req.principal;
    // The scope names the brand and leaves the owner empty, the same scope in which the role hook
    // looks up and patches users.
    const auto user = store().get("users", Scope{p.brand, {}}, p.userId);
    std::string role = user ? text(*user, "role") : std::string();
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(role.begin(), role.end(), role.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return role;
}

// ----- the list ---------------------------------------------------------------------------------

Json slotOf(const Json& r)
{
    // The id is read directly, so the record must have one. The label and the time are left out
    // when empty, so a client tests for the key and not for an empty text.
    Json slot{{"id", r["id"]}, {"summary", text(r, "summary")}};
    if (!text(r, "periodLabel").empty()) slot["periodLabel"] = text(r, "periodLabel");
    if (!text(r, "generatedAt").empty()) slot["generatedAt"] = text(r, "generatedAt");
    return slot;
}

// yesterday, lastWeek and lastMonth: the newest daily, weekly and monthly memo; olderCount: the rest.
void fillSlots(Json& row, std::vector<const Json*> reports)
{
    // The vector came in by value, so sorting it leaves the caller's bucket in store order. The
    // sort is stable: memos of the same instant keep the order the store gave them.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const Json* a, const Json* b) { return reportTimeOf(*a) > reportTimeOf(*b); });
    // Pairs a memo's period with the row's key. "lifetime" has no slot, so such a memo is only
    // ever counted in "olderCount".
    const std::pair<const char*, const char*> slots[] = {
        {"daily", "yesterday"}, {"weekly", "lastWeek"}, {"monthly", "lastMonth"}};
    int used = 0;
    for (const auto& [period, key] : slots) {
        // The list is newest first, so the first match is the newest memo of that period, however
        // old it is: "yesterday" holds the latest daily memo even if it was written a week ago.
        const auto it = std::find_if(reports.begin(), reports.end(),
                                     [p = period](const Json* r) { return lower(text(*r, "period")) == p; });
        // A period without a memo leaves its key out of the row; no null is written.
        if (it == reports.end()) continue;
        row[key] = slotOf(**it);
        ++used;
    }
    // What found no slot. Two daily memos, one weekly and one lifetime fill two slots and leave an
    // "olderCount" of 4 - 2 = 2; a subject without memos gets 0.
    row["olderCount"] = int(reports.size()) - used;
}

// One memo as a line of a group. The kind is worked out from the presence of "goalId" and not
// taken from the stored "kind", which is why the seed writes "goalId" only on memos about a goal.
Json listItemOf(const Json& r)
{
    Json item{{"id", r["id"]},
              {"kind", r.contains("goalId") ? "goal" : "subject"},
              {"itemName", text(r, "title")},
              {"period", text(r, "period")},
              {"summary", text(r, "summary")}};
    if (!text(r, "goalId").empty()) item["goalId"] = text(r, "goalId");
    if (!text(r, "periodLabel").empty()) item["periodLabel"] = text(r, "periodLabel");
    if (!text(r, "generatedAt").empty()) item["generatedAt"] = text(r, "generatedAt");
    return item;
}

// Every member reads the memos on the subjects; those on the goals, and the goals' names, only a
// member who may read the goals (as a report's own page shows its goals).
void reportsList(Request& req, Response& res)
{
    // Builds four lists from one read of the memos: a row with slots per subject and per goal, and
    // the full memos grouped the same two ways. The rows come from the subject and goal
    // collections, so one without memos still shows; the groups come from the memos, so a group is
    // never empty.
    const Scope mine = callerScope(req);
    const bool goalsShown = mayRead(req, "/goals/:id");
    // The buckets below hold pointers into this vector, so it must stay alive and unchanged until
    // the answer is built.
    const auto reports = store().all(kReports, mine);
    std::map<std::string, std::vector<const Json*>> bySubject, byGoal;
    std::vector<std::string> subjectOrder, goalOrder;
    for (const auto& r : reports) {
        const std::string goal = text(r, "goalId");
        // Dropped before it reaches a bucket, so a goal's memo shows neither in the groups nor in
        // a count for a member without the right.
        if (!goal.empty() && !goalsShown) continue;
        auto& buckets = goal.empty() ? bySubject : byGoal;
        auto& order = goal.empty() ? subjectOrder : goalOrder;
        const std::string key = goal.empty() ? text(r, "subjectId") : goal;
        // Noted before the next line creates the bucket, so a key enters the order once, at its
        // first memo. The map itself would list the keys alphabetically, with "rsub-m-10" ahead of
        // "rsub-m-2".
        if (!buckets.count(key)) order.push_back(key);
        buckets[key].push_back(&r);
    }
    Json subjects = Json::array();
    std::map<std::string, Json> subjectById;
    for (const auto& s : store().all(kSubjects, mine)) {
        const std::string id = text(s, "id");
        // Kept for the subject groups further down, which take the name and category from here.
        subjectById[id] = s;
        Json row{{"subjectId", id}, {"subjectName", text(s, "name")}, {"subjectCategory", text(s, "category")}};
        if (s.contains("region") && s["region"].is_object()) row["region"] = s["region"];
        // The count test keeps the lookup from adding an empty bucket for a subject that has no
        // memos.
        fillSlots(row, bySubject.count(id) ? bySubject[id] : std::vector<const Json*>{});
        subjects.push_back(row);
    }
    Json goals = Json::array();
    // Without the right the loop runs over an empty list, so "goals" goes out as an empty array
    // and no goal's name is disclosed.
    for (const auto& g : goalsShown ? store().all(kGoals, mine) : std::vector<Json>{}) {
        const std::string id = text(g, "id");
        Json row{{"goalId", id},
                 {"goalName", text(g, "name")},
                 {"anchorSubjectId", text(g, "anchorSubjectId")},
                 {"anchorSubjectName", text(g, "anchorSubjectName")}};
        fillSlots(row, byGoal.count(id) ? byGoal[id] : std::vector<const Json*>{});
        goals.push_back(row);
    }
    // Turns buckets into groups in the order their keys first appeared. `names` is given for the
    // subjects and null for the goals, whose groups carry no name or category.
    auto groupsOf = [](std::map<std::string, std::vector<const Json*>>& buckets, const std::vector<std::string>& order,
                       const std::map<std::string, Json>* names) {
        Json out = Json::array();
        for (const auto& key : order) {
            // A copy, so the sort does not reorder the bucket.
            auto list = buckets[key];
            std::stable_sort(list.begin(), list.end(),
                             [](const Json* a, const Json* b) { return reportTimeOf(*a) > reportTimeOf(*b); });
            // The bucket's key goes out as "subjectId" in both kinds of group; in "goalGroups" it
            // is the goal's id.
            Json group{{"subjectId", key}, {"reports", Json::array()}};
            if (names) {
                const auto it = names->find(key);
                // A memo can name a subject that is not among the stored ones; the group then
                // takes the name written on its newest memo and an empty category. front() is
                // valid because a key is in the order only once it has a memo.
                group["subjectName"] = it != names->end() ? text(it->second, "name") : text(*list.front(), "subjectName");
                group["subjectCategory"] = it != names->end() ? text(it->second, "category") : std::string();
            }
            for (const Json* r : list) group["reports"].push_back(listItemOf(*r));
            out.push_back(group);
        }
        return out;
    };
    res.success(Json{{"subjects", subjects},
                     {"goals", goals},
                     {"subjectGroups", groupsOf(bySubject, subjectOrder, &subjectById)},
                     {"goalGroups", groupsOf(byGoal, goalOrder, nullptr)}});
}

// ----- special reports ------------------------------------------------------------------------------

std::string detailRouteOf(const Json& row)
{
    // The id is encoded because it becomes a path segment of the app's route. Whatever is not
    // "sm_audit" opens on the mentions page, so a third capability would need its own case here.
    const std::string id = percentEncode(text(row, "id"));
    return text(row, "capability") == "sm_audit" ? "/audit/" + id : "/mentions/reports/" + id;
}

// The row as the list shows it. A dossier's "content" is left behind on purpose of size and shape:
// a list row needs only the heading fields and the route that opens the rest.
Json specialRowOf(const Json& row)
{
    Json out{{"id", row["id"]},
             {"capability", text(row, "capability")},
             {"capabilityLabel", text(row, "capabilityLabel")},
             {"title", text(row, "title")}};
    if (!text(row, "subtitle").empty()) out["subtitle"] = text(row, "subtitle");
    out["status"] = text(row, "status");
    out["generatedAt"] = text(row, "generatedAt");
    out["detailRoute"] = detailRouteOf(row);
    return out;
}

// ----- dossiers -----------------------------------------------------------------------------------

const std::set<std::string>& selfPeriods()
{
    // The periods a caller may ask for on themselves. The ad-hoc dossier has its own, shorter
    // check without "1y"; a period added here needs words in periodWords too.
    static const std::set<std::string> periods{"1d", "7d", "30d", "1y"};
    return periods;
}

// Any value not tested for falls through to "the past year", so check the period against
// selfPeriods before calling this.
std::string periodWords(const std::string& period)
{
    if (period == "1d") return "the last 24 hours";
    if (period == "7d") return "the last 7 days";
    if (period == "30d") return "the last 30 days";
    return "the past year";
}

// A finished dossier as its report page reads it: totals, counters, the split by platform, the
// summary and the mentions (one without author, platform or link; a link that is no web address).
Json dossierContent(const std::string& subject, const std::string& period)
{
    // Goes into the dossier twice, as the analysis's significant mentions and as
    // "enrichedMentions", so both lists always agree.
    const Json mentions = Json::array(
        {Json{{"platform", "news"},
              {"author", "Harbour Gazette"},
              {"content", "Council candidate backs library petition"},
              {"url", "https://news.example.com/library-petition"},
              {"sentiment", "positive"},
              {"mentionCharacter",
               {{"sentiment", "positive"},
                {"type", "featured"},
                {"relevanceScore", 8.6},
                {"rationale", "Named in the headline."}}}},
         Json{{"platform", "x"},
              {"author", "@eastgate_watch"},
              {"content", "Still no answer about the route 12 bus."},
              {"url", "https://x.com/eastgate_watch/status/7"},
              {"sentiment", "negative"},
              {"mentionCharacter", {{"sentiment", "negative"}, {"type", "quoted"}, {"relevanceScore", 6}}}},
         Json{{"content", "Mentioned in passing at the ward meeting."},
              {"url", "javascript:alert(1)"},
              {"sentiment", "neutral"}}});
    // Only the subject and the period vary; the rest is fixed, and its numbers must keep adding up
    // when edited. The total of 14 is 6 news + 8 x, and also 5 + 4 + 3 + 2 over the types.
    // "platforms" repeats the split as a list and leaves out the zero for tv. The sentiments count
    // only 9, since neither positive nor negative covers the rest.
    return Json{{"subjectName", subject},
                {"period", period},
                {"totalMentions", 14},
                {"byPlatform", {{"news", 6}, {"x", 8}, {"tv", 0}}},
                {"completedAt", "2026-12-14T23:30:00.000Z"},
                {"pdfFileName", "dossier.pdf"},
                {"platforms", Json::array({Json{{"platform", "news"}, {"count", 6}}, Json{{"platform", "x"}, {"count", 8}}})},
                {"executiveSummary", "Coverage held steady; two local outlets picked up the library petition."},
                {"aiAnalysis",
                 {{"executiveSummary", "Coverage held steady; two local outlets picked up the library petition."},
                  {"counters",
                   {{"byType", {{"casual", 5}, {"quoted", 4}, {"featured", 3}, {"developmental", 2}}},
                    {"bySentiment", {{"positive", 6}, {"negative", 3}}},
                    {"urgent", 2}}},
                  {"significantMentions", mentions}}},
                {"enrichedMentions", mentions},
                {"mentions", Json::array({Json{{"title", "Council candidate backs library petition"},
                                               {"source", "Harbour Gazette"},
                                               {"sentiment", "positive"}}})}};
}

// A text of 1 to `max` characters, counted as characters and not bytes: a name in Devanagari
// takes three bytes a letter.
bool plainText(const Json& v, size_t max)
{
    // The type comes first because get_ref throws on anything but a string. A text of spaces
    // passes this test, so a caller that needs a real name must check for blanks itself.
    if (!v.is_string()) return false;
    const size_t n = characterCount(v.get_ref<const std::string&>());
    return n >= 1 && n <= max;
}

// "<field> must be 1–<max> characters".
std::string lengthRule(const std::string& field, size_t max)
{
    // For example "subjectName must be 1–200 characters". Pass the same limit as the plainText
    // call it explains, or the message misstates the rule.
    return field + " must be 1–" + std::to_string(max) + " characters";
}

// An absent or null list passes; else at most 50 texts of 1 to 200 characters each.
bool textList(const Json& body, const char* key, Response& res)
{
    // On false the error has already been written to the response, so the caller must return at
    // once and answer nothing more.
    if (!body.contains(key) || body[key].is_null()) return true;
    const Json& v = body[key];
    // all_of is true for an empty array, so an empty list passes this and the later tests.
    if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const Json& t) { return t.is_string(); })) {
        res.error(400, std::string("\"") + key + "\" must be a list of short texts", "validation_error");
        return false;
    }
    // The count is settled before the entries are measured, so at most 50 texts are counted
    // through.
    if (v.size() > 50) {
        res.error(400, std::string(key) + " must hold at most 50 entries", "validation_error");
        return false;
    }
    // Reads, for example, "each entry of aliases must be 1–200 characters". One empty entry is
    // enough to refuse the list.
    if (!std::all_of(v.begin(), v.end(), [](const Json& t) { return plainText(t, 200); })) {
        res.error(400, "each entry of " + lengthRule(key, 200), "validation_error");
        return false;
    }
    return true;
}

// ----- seed ---------------------------------------------------------------------------------------

// clang-format off
// The demo town both brands' accounts work in (a ward councillor, a tenants' union): its wards,
// their neighbourhoods, and the people, bodies and questions a local memo is about.
const char* const kStates[] = {"Ward 4", "Mill Ward", "Eastgate", "Harbourside"};
// Row i holds the neighbourhoods of kStates[i], since the seed picks both with the same index.
// Reordering one table alone would put neighbourhoods in the wrong ward.
const char* const kDistricts[][3] = {
    {"Station Road", "Lune Bank", "Castle Hill"}, {"Mill Lane", "Canal Side", "Weavers Row"},
    {"Eastgate Centre", "Library Quarter", "Priory Park"}, {"Dockside", "Harbour Bridge", "Fish Quay"},
};
// Mixed letter case is part of the data, so readers of a category meet more than one spelling
// style. The seed takes these in turn with a fixed % 8: change the count and the modulo together.
const char* const kCategories[] = {"PERSON", "ORGANIZATION", "REGION", "self", "EVENT", "PHENOMENON", "TOPIC", "CAMPAIGN"};
// The seed reads exactly thirty names by index without a bound check, and anchors the goals on
// positions 0, 4, 8, 12, 16 and 20, so inserting a name moves the goals' anchors.
const char* const kSubjectNames[] = {
    "Station Road Residents", "Councillor Ada Brennan", "Lune Water Board", "Mill Lane Traders", "Canal Side Allotments",
    "Priya Kapoor", "Weavers Row Mill", "Eastgate Bus Interchange", "Castle Hill Dairy", "Priory Park Trust",
    "Eastgate Commuters", "Lune College", "Dockside Workers", "Harbour Festival", "Fish Quay Traders",
    "Harbour Bridge Repairs", "Flood Relief Drive", "Youth Employment Scheme", "Helen Okafor", "Tom Ashworth",
    "Coast Road Upgrade", "Weavers Guild", "Transit Levy Board", "Old Town Traders", "Tech Park Residents",
    "Parish Council", "Green Belt Campaign", "Avery Lindqvist", "Ward Health Partnership", "Teachers Forum",
};
// Nine values, picked by n % 9 in reportBody. The last is empty, so some mentions carry no
// sentiment.
const char* const kSentiments[] = {"positive", "supportive", "negative", "critical", "hostile", "mixed", "concerned", "curious", ""};
const char* const kRelationships[] = {"RIVAL", "vendor", "DEPENDENCY", "PARTNER"};
const char* const kFramings[] = {"who-else-moved", "what-your-dependencies-did", "who-else-mattered"};
const char* const kTones[] = {"critical", "warning", "info", "success", "neutral", "urgent"};
// The order matters: reportBody derives the label from the same index, with 0 on pace, 1 off pace
// and 2 achieved. The last two statuses go out with an empty label.
const char* const kGoalStatuses[] = {"on_pace", "OFF_PACE", "achieved", "active", "stalled"};
// The index into this table is the `period` number used through the seed; kPeriodLabels and
// periodSummary follow the same order, 0 daily to 3 lifetime.
const char* const kPeriods[] = {"daily", "weekly", "monthly", "lifetime"};
const char* const kPeriodLabels[] = {"Yesterday", "Last week", "Last month", "All time"};
// The tenants' union's watched subjects: the waterfront's estates, landlords and the people and
// bodies its rents and repairs depend on, grouped by neighbourhood and estate.
const char* const kUnionAreas[] = {"Harbourside", "Dockside", "Marina Quarter", "Old Quay"};
// Parallel to kUnionAreas, row for row, as kDistricts is to kStates.
const char* const kUnionEstates[][3] = {
    {"Block A", "Block B", "Block C"}, {"Dockside Walk", "Ropery Court", "Chandlers Row"},
    {"Marina Court", "Harbour View", "Pier Terrace"}, {"Old Quay Terrace", "Customs House Flats", "Wharf Lane"},
};
// Also thirty, under the same index rules as kSubjectNames.
const char* const kUnionSubjects[] = {
    "Quayside Homes", "Cllr Brendan Oyelaran", "City Housing Committee", "Harbour View Lettings", "Block C lift", "Dina Varga",
    "Waterfront Law Centre", "Harbourside Gazette", "Damp in Block A", "Marina Court heating", "Dockside Residents' Association",
    "Rent cap review", "Ropery Court repairs", "Harbour Advice Bureau", "Old Quay redevelopment", "Service charge dispute",
    "Winter hardship fund", "Fire door survey", "Cllr Ruth Abernethy", "Pier Terrace owners", "Waterfront plan", "Bin store works",
    "Landlord licensing scheme", "Customs House sale", "Tenants' helpline", "Student lettings on Wharf Lane", "Rent freeze petition",
    "Priya Okonkwo-Hale", "Housing ombudsman", "Eviction hearings",
};
// What each demo owner's reports are about: the names they watch, where those sit, the goals the
// reports follow, and the words of a report's own sections.
struct ReportWorld {
    // Only a pointer, so the length is not checked anywhere: a shorter table would be read past
    // its end.
    const char* const* subjects;    // thirty
    const char* const* states;      // four
    // Points at rows of three; a row's index is that of its entry in `states`.
    const char* const (*districts)[3];
    const char* looseDistrict;      // a subject with a district and no state
    const char* looseState;         // one with a state and no district
    // The first two also name the goals inside the report bodies, linked there by the ids ending
    // in 1 and 2, so their places must not change.
    const char* goals[6];
    // Set into the middle of a sentence, as in "steady movement on the water question this week.",
    // so it is a lower-case noun phrase without a full stop.
    const char* question;           // what the weeks' movement is about
    const char* bullets[2];
    const char* touched;            // another subject the week moved
    const char* touchedHeadline;
    const char* touchedBullet;
    // Shown on the card that links to the note whose id ends in "1"; the title repeats that
    // record's and has to be kept equal by hand.
    const char* note;               // the title of the owner's first seeded note
    const char* noteSnippet;
    const char* paper;
    const char* group;
    const char* actions[3];
};
// Filled by position. Most members are plain text pointers, so two values swapped or one left out
// may still compile and only show as wrong words in the reports.
const ReportWorld kCampaignWorld{
    kSubjectNames, kStates, kDistricts, "Riverside", "Ward 4",
    {"Grow the volunteer list", "Hold two town halls", "Win the Ward 4 seat", "Recruit three street captains",
     "Answer every message within a day", "Raise the campaign fund"},
    "the water question",
    {"Two ward meetings asked about the canal repairs.", "Local press ran the tanker story twice this week."},
    "Mill Lane Traders", "Shut their shutters for an hour on Thursday.", "Forty shops along the lane.",
    "Hustings prep", "  Bring the transport figures and the petition count.  ",
    "Harbour Gazette", "Ward 4 WhatsApp group",
    {"Visit the canal site", "Call the traders", "Draft the newsletter"}};
// The second owner's set, member for member in the same order, so the same seeding code gives both
// accounts the same shape of data.
const ReportWorld kUnionWorld{
    kUnionSubjects, kUnionAreas, kUnionEstates, "Wharf Lane", "Harbourside",
    {"Sign up a rep in every block", "Get the Block C lift fixed", "Hold rents to the city's cap", "Recruit 200 new members",
     "Answer every repair report within two days", "Fill the hardship fund"},
    "the repairs backlog",
    {"Three blocks logged new damp reports.", "The Gazette ran the lift story twice this week."},
    "Quayside Homes", "Announced a 7% rent rise from April.", "Owns three of the four blocks.",
    "Residents' meeting prep", "  Bring the repair figures and the petition count.  ",
    "Harbourside Gazette", "Block C tenants' WhatsApp group",
    {"Walk Block C with the rep", "Call the law centre", "Draft the bulletin"}};

// The report's summary line for its period: a day's, a week's, a month's, or the whole record.
std::string periodSummary(int period, const ReportWorld& world)
{
    // The texts start in lower case because they follow the subject's name and a colon, both in a
    // memo's summary and in its headline.
    switch (period) {
    case 0: return "a quiet day with one press mention.";
    case 1: return std::string("steady movement on ") + world.question + " this week.";
    case 2: return std::string("a month of slow gains on ") + world.question + ", and two new voices.";
    default: return std::string("the story so far on ") + world.question + ".";
    }
}

// The goals, the note and the conversations a body links to are the owner's seeded records, so
// each card opens something: `brand` names the owner's brand, `tag` its ids' letter ("m-").
Json reportBody(int n, const std::string& subjectName, const std::string& period, int periodIndex, const ReportWorld& world,
                const std::string& brand, const std::string& tag)
{
    // `n` is the memo's running number, and the remainders of n choose the variants: sections
    // present, statuses, sentiments, tones. The same n always gives the same body, so a given memo
    // looks alike after each start.
    Json body{{"subjectName", subjectName}, {"period", period}};
    // Hits memos 6, 13, 20 and so on, and drops even the name and period set on the line before.
    if (n % 7 == 6) return Json::object();  // every section absent: a quiet period
    // The headline is padded with spaces, and the source alternates with n whatever the memo's
    // real period is, so a reader should trim the one and not infer the period from the other.
    body["whatImSeeing"] = Json{{"source", n % 2 ? "subject-brief-weekly" : "subject-brief-monthly"},
                                {"headline", "  " + subjectName + ": " + periodSummary(periodIndex, world) + "  "},
                                {"bullets", Json::array({world.bullets[0], world.bullets[1]})}};
    Json goals = Json::array();
    for (int g = 0; g < 2; ++g) {
        // Shifting by g gives the two goals neighbouring statuses: for n = 1 the first is off pace
        // (k = 1) and the second achieved (k = 2).
        const int k = n + g;
        Json goal{{"goalId", "rgoal-" + tag + std::to_string(g + 1)},
                  {"name", g ? world.goals[1] : world.goals[0]},
                  {"metricName", g ? "Town halls held" : "Volunteers signed up"},
                  {"status", kGoalStatuses[k % 5]},
                  {"statusLabel", k % 5 == 1   ? "Off pace"
                                  : k % 5 == 2 ? "Achieved"
                                  : k % 5 == 0 ? "On pace"
                                               : ""}};
        // The first goal is measured by a number and a countdown, the second by a description and
        // a fixed date, so a reader meets both forms in one body.
        if (g == 0) {
            // Volunteers are counted whole; an achieved goal is not overdue, it is done.
            goal["targetValue"] = k % 2 ? Json(1500.0) : Json(12);
            // The unit for an even k is a single space, present but blank; a reader has to trim it
            // before deciding whether there is a unit.
            goal["metricUnit"] = k % 2 ? "people" : " ";
            // Ten days left, three days past or due today, by k % 3. With k = 4 the goal is
            // stalled and 4 % 3 = 1 gives -3; with k = 2 or 7 it is achieved and the key is
            // absent.
            if (k % 5 != 2)
                goal["daysToHorizon"] = k % 3 == 0 ? Json(10) : k % 3 == 1 ? Json(-3) : Json(0);
        } else {
            goal["targetDescription"] = "Before the budget vote";
            goal["horizonEnd"] = "2027-01-31";
        }
        goals.push_back(goal);
    }
    body["whereYouStand"] = Json{{"goals", goals}};
    // The two mentions take sentiments four places apart in a list of nine, so they never share
    // one. For n = 8 the first is empty and the second "critical"; for n = 4 the second is the
    // empty one.
    body["whatMoved"] = Json{{"notes", Json::array({Json{{"id", "note-" + tag + "1"},
                                                         {"title", world.note},
                                                         {"snippet", world.noteSnippet}}})},
                             {"mentions", Json::array({Json{{"conversationId", "conv-" + brand + "-cards-demo"},
                                                            {"title", world.paper},
                                                            {"snippet", "Quoted on the tanker shortage."},
                                                            {"sentiment", kSentiments[n % 9]}},
                                                       Json{{"conversationId", "conv-" + brand + "-long-history"},
                                                            {"title", world.group},
                                                            {"snippet", ""},
                                                            {"sentiment", kSentiments[(n + 4) % 9]}}})},
                             {"pendingActionsResolved", n % 3},
                             {"tasksCompleted", n % 2 ? 1 : 4}};
    // Framing, relationship and the untracked mark turn over at different steps (3, 4 and 2), so
    // their combinations repeat only after twelve memos.
    body["whoElseMoved"] = Json{{"framing", kFramings[n % 3]},
                                {"touchedSubjects", Json::array({Json{{"subjectName", world.touched},
                                                                      {"relationship", kRelationships[n % 4]},
                                                                      {"briefHeadline", world.touchedHeadline},
                                                                      {"briefBullets", Json::array({world.touchedBullet})},
                                                                      {"untracked", n % 2 == 0}}})}};
    Json actions = Json::array();
    // Memos 4, 9, 14 and so on keep the section with an empty list of actions, which differs from
    // the quiet period above, where the section itself is missing.
    if (n % 5 != 4)
        for (int a = 0; a < 3; ++a)
            actions.push_back(Json{{"title", world.actions[a]},
                                   {"rationale", "  The story is moving this week.  "},
                                   {"tone", kTones[(n + a) % 6]}});
    body["whatIdDoNextWeek"] = Json{{"actions", actions}};
    return body;
}

// Fills one owner's subjects, goals, memos and special reports. Both owners go through the same
// steps, so what differs is the world's words and the letter in the ids.
void seedReportsFor(Store& s, const Scope& owner, const ReportWorld& world)
{
    // Ids are unique in a collection across brands.
    const std::string tag = owner.brand.substr(0, 1) + "-";
    // Read once, so the ages below are all measured from the same instant and their order cannot
    // shift while seeding runs.
    const long long now = nowMillis();
    constexpr long long day = 86400000LL;
    int reportNo = 0;
    // Adds one memo. `period` is the index into kPeriods, `ageMs` how long ago it was written, and
    // `bodyKind` selects a full body (0), an empty one (1) or none (2). An empty `goalId` makes it
    // a memo on the subject.
    auto addReport = [&](const std::string& subjectId, const std::string& subjectName, const std::string& goalId, int period,
                         long long ageMs, int bodyKind) {
        // The number goes on to reportBody and picks the variants there, so adding, removing or
        // moving an addReport call changes the bodies of the memos after it.
        ++reportNo;
        Json r{{"title", std::string(kPeriodLabels[period]) + " — " + subjectName},
               {"kind", goalId.empty() ? "subject" : "goal"},
               {"subjectId", subjectId},
               {"subjectName", subjectName},
               {"anchorSubjectName", subjectName},
               {"period", kPeriods[period]},
               {"periodLabel", kPeriodLabels[period]},
               {"summary", subjectName + ": " + periodSummary(period, world)},
               {"generatedAt", isoFromMillis(now - ageMs)}};
        // The key is written only for a goal's memo, since its mere presence marks the kind in
        // listItemOf.
        if (!goalId.empty()) {
            r["goalId"] = goalId;
            r["anchorSubjectId"] = subjectId;
        }
        if (bodyKind == 1)
            r["report"] = Json::object();  // a body with nothing in it
        else if (bodyKind != 2)
            r["report"] = reportBody(reportNo, subjectName, kPeriods[period], period, world, owner.brand, tag);  // 2: no body at all
        s.insert(kReports, owner, r);
    };
    // Ids count from 1 while the tables count from 0: the subject at index 3 is "rsub-m-4" for the
    // first owner.
    for (int i = 0; i < 30; ++i) {
        const std::string id = "rsub-" + tag + std::to_string(i + 1);
        const std::string name = world.subjects[i];
        // The last subject has an empty category, a case the list passes through as it is.
        Json subject{{"id", id}, {"name", name}, {"category", i == 29 ? "" : kCategories[i % 8]}};
        // The state follows i % 4 and the neighbourhood moves on every four subjects: i = 5 gives
        // state 1 and district (5 / 4) % 3 = 1, "Mill Ward" and "Canal Side". The next two
        // subjects have half a region each, and the last two none.
        if (i < 26)
            subject["region"] = Json{{"state", world.states[i % 4]}, {"district", world.districts[i % 4][(i / 4) % 3]}};
        else if (i == 26)
            subject["region"] = Json{{"district", world.looseDistrict}};
        else if (i == 27)
            subject["region"] = Json{{"state", world.looseState}};
        s.insert(kSubjects, owner, subject);
        // Indexes 5, 11, 17, 23 and 29: rows with no slots and an "olderCount" of 0.
        if (i % 6 == 5) continue;  // no memo yet
        // Yesterday's, last week's and last month's memo, and an archive of older ones.
        addReport(id, name, {}, 0, day / 2 + i * 60000LL, i == 3 ? 2 : 0);
        if (i % 4 != 3) addReport(id, name, {}, 1, 3 * day, i == 7 ? 1 : 0);
        // Every third subject goes without this memo, so some rows lack "lastMonth".
        if (i % 3 != 2) addReport(id, name, {}, 2, 20 * day, 0);
        const int older = i == 1 ? 1 : i % 5;
        // Even k adds a weekly memo and odd k a lifetime one, at 40, 70, 100 and 130 days. Index 3
        // has no weekly memo of last week, so its 40-day-old one fills "lastWeek"; the lifetime
        // memo at 70 days and the weekly at 100 remain, an "olderCount" of 2.
        for (int k = 0; k < older; ++k) addReport(id, name, {}, k % 2 ? 3 : 1, (40 + 30 * k) * day, 0);
    }
    // Each goal is anchored on every fourth subject: g = 2 belongs to index 8, "rsub-m-9" for the
    // first owner. The goal ids ending in 1 and 2 are the ones the report bodies link to.
    for (int g = 0; g < 6; ++g) {
        const std::string id = "rgoal-" + tag + std::to_string(g + 1);
        const std::string anchor = world.subjects[g * 4];
        s.insert(kGoals, owner,
                 Json{{"id", id},
                      {"name", world.goals[g]},
                      {"anchorSubjectId", "rsub-" + tag + std::to_string(g * 4 + 1)},
                      {"anchorSubjectName", g == 5 ? "" : anchor}});
        // The fifth goal stays without a memo: it has a row in "goals" but no group in
        // "goalGroups".
        if (g == 4) continue;
        addReport("rsub-" + tag + std::to_string(g * 4 + 1), anchor, id, 1, 2 * day, 0);
        if (g % 2 == 0) addReport("rsub-" + tag + std::to_string(g * 4 + 1), anchor, id, 0, day / 3, 0);
        // Goal g gets g monthly memos a day apart. For g = 3 the one of 35 days ago fills
        // "lastMonth" and the other two are the "olderCount"; for g = 0 there are none.
        for (int k = 0; k < g; ++k) addReport("rsub-" + tag + std::to_string(g * 4 + 1), anchor, id, 2, (35 + k) * day, 0);
    }
    // Special reports of every status.
    // The fifth is written in lower case: the dossier page upper-cases a status before it reads it.
    const char* const statuses[] = {"COMPLETED", "PROCESSING", "PENDING", "FAILED", "processing", "QUEUED"};
    // The day in a title is worked out from the same instant as "generatedAt", so the two agree;
    // ages run from one to six days, giving the list a fixed order.
    for (int k = 0; k < 6; ++k) {
        Json row{{"id", "dos-" + tag + std::to_string(k + 1)},
                 {"capability", "mentions_dossier"},
                 {"capabilityLabel", "Mentions dossier"},
                 {"title", k == 0 ? std::string("Your mentions, last 7 days")
                                  : "Your mentions, 30 days to " + reportDayOf(now - (k + 1) * day)},
                 {"status", statuses[k]},
                 {"period", k == 0 ? "7d" : "30d"},
                 {"subjectName", "You"},
                 {"generatedAt", isoFromMillis(now - (k + 1) * day)}};
        if (k % 2 == 0) row["subtitle"] = std::to_string(12 + k) + " mentions across news and social";
        // Only the completed dossier gets content. The others answer with their heading fields
        // alone until they are finished.
        if (k == 0) {
            // The list row and the dossier page name the same total.
            row["content"] = dossierContent("You", "7d");
            // Replaces the subtitle set just above, which would have said 12, with the content's
            // own total of 14.
            row["subtitle"] = std::to_string(row["content"]["totalMentions"].get<int>()) + " mentions across news and social";
        }
        s.insert(kSpecial, owner, row);
    }
    // The titles step back by calendar month while the ages step by 30 days. Taking the month from
    // the age could name one month twice: 30 days before 31 March is 1 March, where stepping back
    // one month gives February.
    for (int k = 0; k < 3; ++k) {
        Json row{{"id", "aud-rep-" + tag + std::to_string(k + 1)},
                 {"capability", "sm_audit"},
                 {"capabilityLabel", "Social-media audit"},
                 {"title", reportMonthOf(now - 2 * day, k) + " audit"},
                 {"status", statuses[k]},
                 {"generatedAt", isoFromMillis(now - (k * 30 + 2) * day)}};
        if (k == 0) row["subtitle"] = "3 accounts against 2 competitors";
        s.insert(kSpecial, owner, row);
    }
}

// The index on "subjectId" is declared before the first memo goes in, and once for both owners,
// since the collection is shared.
void seedReports(Store& s)
{
    s.indexField(kReports, "subjectId");
    // The finish hook searches these same two owners by name; an owner added here has to be added
    // there too.
    seedReportsFor(s, Scope{"mendara", "usr-mendara-owner"}, kCampaignWorld);
    seedReportsFor(s, Scope{"quorvel", "usr-quorvel-owner"}, kUnionWorld);
}

// Constructed during static initialisation, which is what hands seedReports over; no other line
// here calls it.
const SeedRegistrar g_seedReports(&seedReports);

}  // namespace

LS_ROUTES(reports)
{
    // Needs no extra right for the page itself; reportsList leaves out the goals' part for a
    // member who may not read it.
    routes.add(Role::api, "GET", "/reports", [](Request& req, Response& res) { reportsList(req, res); }).auth();

    // The literal path is registered ahead of "/reports/:id", whose pattern would also fit the
    // word "special".
    routes
        .add(Role::api, "GET", "/reports/special",
             [](Request& req, Response& res) {
                 // The check receives the response as well, so on a refusal the route just returns
                 // without writing an answer of its own.
                 if (!analyticsAllowed(req, res)) return;
                 const std::string capability = req.queryValue("capability");
                 // No capability means both kinds; an unknown one is refused, so a misspelt filter
                 // does not look like an empty list.
                 if (!capability.empty() && capability != "mentions_dossier" && capability != "sm_audit")
                     return res.error(400, "capability must be mentions_dossier or sm_audit", "validation_error");
                 auto rows = store().all(kSpecial, callerScope(req));
                 std::stable_sort(rows.begin(), rows.end(),
                                  [](const Json& a, const Json& b) { return reportTimeOf(a) > reportTimeOf(b); });
                 Json out = Json::array();
                 for (const auto& row : rows)
                     if (capability.empty() || text(row, "capability") == capability) out.push_back(specialRowOf(row));
                 res.json(200, Json{{"rows", out}});
             })
        .auth();

    // One report, bare (no envelope). The notes, conversations and goals it names are shown to a
    // member acting for the leader only where that member may read them directly; a memo on a goal
    // is about the goal as a whole, so it takes the right to read the goals (the list offers it on
    // the same terms).
    routes
        .add(Role::api, "GET", "/reports/:id",
             [](Request& req, Response& res) {
                 // Looked up in the caller's own scope, so an id that belongs to another owner
                 // answers 404 like one that does not exist.
                 auto record = store().get(kReports, callerScope(req), req.param("id"));
                 if (!record) return res.error(404, "Report not found", "not_found");
                 // Tested after the lookup because only the record tells whether the memo is about
                 // a goal.
                 if (!text(*record, "goalId").empty() && !holdsFlag(req, res, "goals_view")) return;
                 // The lists are blanked in this separate value, never in the stored record, so
                 // the next reader with more rights still gets them.
                 Json shown = publicRecord(*record);
                 if (shown.contains("report") && shown["report"].is_object()) {
                     Json& body = shown["report"];
                     // Puts an empty list in place of a hidden one and touches only sections that
                     // are there. The client finds the same shape either way, and a quiet period's
                     // empty body stays empty.
                     const auto hide = [&](const char* section, const char* field, const char* route) {
                         if (body.contains(section) && body[section].is_object() && body[section].contains(field) &&
                             !mayRead(req, route))
                             body[section][field] = Json::array();
                     };
                     hide("whatMoved", "notes", "/notes/:id");
                     hide("whatMoved", "mentions", "/conversations/:id");
                     hide("whereYouStand", "goals", "/goals/:id");
                 }
                 res.json(200, shown);
             })
        .auth();

    routes
        .add(Role::api, "POST", "/dossier/mentions/self",
             [](Request& req, Response& res) {
                 if (!analyticsAllowed(req, res)) return;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 // A missing period becomes null here and fails the string test below, so absent,
                 // mistyped and unknown values get one and the same answer.
                 const Json period = body.value("period", Json());
                 if (!period.is_string() || !selfPeriods().count(period.get<std::string>()))
                     return res.error(400, "period must be one of 1d, 7d, 30d or 1y", "validation_error");
                 const std::string p = period.get<std::string>();
                 const Scope mine = callerScope(req);
                 // The row is stored as PENDING and without content, and the PDF route answers 409
                 // for it until it is completed. Its "generatedAt" is the time of the request,
                 // which puts it at the top of the list at once.
                 const Json row = store().insert(kSpecial, mine,
                                                 Json{{"capability", "mentions_dossier"},
                                                      {"capabilityLabel", "Mentions dossier"},
                                                      {"title", "Your mentions, " + periodWords(p)},
                                                      {"status", "PENDING"},
                                                      {"period", p},
                                                      {"subjectName", "You"},
                                                      {"generatedAt", nowIso()}});
                 // The "reportId" is what the finish hook expects and what the dossier's own
                 // routes take as id.
                 res.json(200, Json{{"status", "success"},
                                    {"message",
                                     "I'm compiling your dossier for " + periodWords(p) + ". It lands here when it's ready."},
                                    {"data", {{"dispatched", true}, {"reportId", row["id"]}}}});
             })
        .auth();

    routes
        .add(Role::api, "POST", "/dossier/mentions",
             [](Request& req, Response& res) {
                 if (!analyticsAllowed(req, res)) return;
                 const std::string role = callerRole(req);
                 // Comes after the team right and before the body is read, so a caller who is no
                 // administrator gets 403 whatever was posted.
                 if (role != "ADMIN" && role != "DEBUG")
                     return res.error(403, "Only administrators can request a dossier", "forbidden");
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const Json subjectName = body.value("subjectName", Json());
                 // A name of spaces names nobody: the dossier would search for nothing.
                 if (!subjectName.is_string() ||
                     subjectName.get_ref<const std::string&>().find_first_not_of(" \t\r\n") == std::string::npos)
                     return res.error(400, "subjectName is required", "validation_error");
                 // Follows the blank test so that an empty name is reported as missing; here only
                 // the upper limit can still fail.
                 if (!plainText(subjectName, 200))
                     return res.error(400, lengthRule("subjectName", 200), "validation_error");
                 static const std::regex email(R"([^@\s]+@[^@\s]+\.[^@\s]+)");
                 const Json recipient = body.value("recipientEmail", Json());
                 // The length is tested first, so the pattern is never run over an address of more
                 // than 320 characters; std::regex can use stack in step with its input.
                 if (recipient.is_string() && characterCount(recipient.get_ref<const std::string&>()) > 320)
                     return res.error(400, lengthRule("recipientEmail", 320), "validation_error");
                 if (!recipient.is_string() || !std::regex_match(recipient.get<std::string>(), email))
                     return res.error(400, "recipientEmail must be an e-mail address", "validation_error");
                 // The first list that fails has already written its error, hence the bare return.
                 for (const char* key : {"aliases", "regions", "languages"})
                     if (!textList(body, key, res)) return;
                 if (body.contains("socialHandles") && !body["socialHandles"].is_null()) {
                     const Json& h = body["socialHandles"];
                     if (!h.is_object()) return res.error(400, "socialHandles must be an object", "validation_error");
                     for (auto it = h.begin(); it != h.end(); ++it) {
                         // A null handle is refused, as it is no string; to give no handle, leave
                         // the key out. An empty object passes.
                         if ((it.key() != "twitter" && it.key() != "linkedin") || !it.value().is_string())
                             return res.error(400, "socialHandles holds twitter and linkedin handles only", "validation_error");
                         if (!plainText(it.value(), 200))
                             return res.error(400, lengthRule("socialHandles." + it.key(), 200), "validation_error");
                     }
                 }
                 const Json period = body.value("period", Json());
                 // Optional here: absent or null is accepted and stored as "7d" below. "1y" is
                 // refused, though a dossier on oneself may have it.
                 if (!period.is_null() && (!period.is_string() || (period != "1d" && period != "7d" && period != "30d")))
                     return res.error(400, "period must be one of 1d, 7d or 30d", "validation_error");
                 // Kept as typed: spaces around the name are neither trimmed nor refused, and they
                 // show up in the title.
                 const std::string subject = body["subjectName"].get<std::string>();
                 // Stored under the requesting administrator's scope, so the dossier appears in
                 // that account's own list, whoever it is about.
                 const Json row = store().insert(kSpecial, callerScope(req),
                                                 Json{{"capability", "mentions_dossier"},
                                                      {"capabilityLabel", "Mentions dossier"},
                                                      {"title", "Mentions of " + subject},
                                                      {"subtitle", "Sent to " + recipient.get<std::string>()},
                                                      {"status", "PENDING"},
                                                      {"period", period.is_string() ? period.get<std::string>() : "7d"},
                                                      {"subjectName", subject},
                                                      {"generatedAt", nowIso()}});
                 res.json(200, Json{{"status", "success"},
                                    {"message", "Dossier requested; it goes to " + recipient.get<std::string>() + " when ready."},
                                    {"data", {{"reportId", row["id"]}}}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/dossier/mentions/reports/:id",
             [](Request& req, Response& res) {
                 if (!analyticsAllowed(req, res)) return;
                 const auto row = store().get(kSpecial, callerScope(req), req.param("id"));
                 // Audits live in the same collection, so without the capability test an audit's
                 // id would open as a dossier.
                 if (!row || text(*row, "capability") != "mentions_dossier")
                     return res.error(404, "Dossier not found", "not_found");
                 Json data{{"id", (*row)["id"]},
                           {"title", text(*row, "title")},
                           {"status", text(*row, "status")},
                           {"period", text(*row, "period")},
                           {"subjectName", text(*row, "subjectName")},
                           {"generatedAt", text(*row, "generatedAt")}};
                 // Content is laid over the heading fields, so where both have a key, such as
                 // "subjectName" or "period", the content's value wins. A dossier without content
                 // answers with the heading alone, and the client goes by "status".
                 if (row->contains("content") && (*row)["content"].is_object())
                     for (auto it = (*row)["content"].begin(); it != (*row)["content"].end(); ++it) data[it.key()] = it.value();
                 res.success(data);
             })
        .auth();

    // A link to the dossier's PDF that works without the bearer for ten minutes, signed as the
    // documents' download links are.
    routes
        .add(Role::api, "GET", "/dossier/mentions/reports/:id/pdf",
             [](Request& req, Response& res) {
                 if (!analyticsAllowed(req, res)) return;
                 const std::string id = req.param("id");
                 const auto row = store().get(kSpecial, callerScope(req), id);
                 if (!row || text(*row, "capability") != "mentions_dossier")
                     return res.error(404, "Dossier not found", "not_found");
                 // Compared exactly, in upper case: a status stored as "completed" would still
                 // answer 409.
                 if (text(*row, "status") != "COMPLETED") return res.error(409, "The dossier is not ready yet", "not_ready");
                 // The id is encoded for the path but signed as it is, because the storage route
                 // checks the signature against the id it gets back from the file name. 600
                 // seconds are the ten minutes.
                 const std::string url = requestBaseUrl(req) + "/storage/dossiers/" + percentEncode(id) + ".pdf?" +
                                         signedLinkQuery("dossier", id, nowSeconds() + 600, req.principal->userId);
                 res.success(Json{{"signedUrl", url}});
             })
        .auth();

    // Has no .auth() because a browser opening the link sends no bearer; the signature check is
    // the only gate, so it must stay ahead of the answer.
    routes.add(Role::api, "GET", "/storage/dossiers/:file", [](Request& req, Response& res) {
        const auto id = pdfFileId(req.param("file"));
        if (!id) return res.error(404, "Not found", "not_found");
        // The word "dossier" has to equal the one used in signing. It ties the link to its kind,
        // and the check writes the refusal itself.
        if (!checkSignedLink(req, res, "dossier", *id)) return;
        res.text(200, placeholderPdf(), "application/pdf");
    });

    // Test hooks: a dossier finished (or failed), and an account's role.
    routes
        .add(Role::any, "POST", "/__test/dossier/finish",
             [](Request& req, Response& res) {
                 const std::string id = req.hasJson ? text(req.json, "reportId") : std::string();
                 // Without a status the dossier is completed. Another text is stored as given, so
                 // pass it in upper case, such as "FAILED".
                 const std::string status = req.hasJson && !text(req.json, "status").empty() ? text(req.json, "status")
                                                                                             : "COMPLETED";
                 // The hook has no signed-in caller to take a scope from, so it tries the two
                 // seeded owners in turn; dossiers of other accounts are not found.
                 for (const auto& owner : {Scope{"mendara", "usr-mendara-owner"}, Scope{"quorvel", "usr-quorvel-owner"}}) {
                     const auto row = store().get(kSpecial, owner, id);
                     if (!row) continue;
                     Json changes{{"status", status}, {"generatedAt", nowIso()}};
                     // Only a completed dossier gets content, built from the subject and period
                     // the row was requested with, so the page matches the request.
                     if (status == "COMPLETED")
                         changes["content"] = dossierContent(text(*row, "subjectName"), text(*row, "period"));
                     return res.success(*store().patch(kSpecial, owner, id, changes));
                 }
                 res.error(404, "Dossier not found", "not_found");
             })
        .testOnly();
    routes
        .add(Role::any, "POST", "/__test/dossier/role",
             [](Request& req, Response& res) {
                 if (!req.hasJson) return res.error(400, "userId, brand and role are required", "validation_error");
                 // The same brand-wide scope as in callerRole, so the record patched here is the
                 // one that function reads.
                 const Scope brand{text(req.json, "brand"), {}};
                 const auto user = store().get("users", brand, text(req.json, "userId"));
                 if (!user) return res.error(404, "User not found", "not_found");
                 // Written as given, in either letter case, since callerRole upper-cases it on
                 // reading: "admin" is enough to pass the administrators' check.
                 store().patch("users", brand, text(req.json, "userId"), Json{{"role", text(req.json, "role")}});
                 res.success(Json{{"role", text(req.json, "role")}});
             })
        .testOnly();
}
