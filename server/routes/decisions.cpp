// Standing decisions of the account: IF a condition THEN an action, with a status, a priority, a
// count of how often the rule fired and its ranked response options. The client never creates
// one (the assistant does): it lists them by status, reads one, changes its five fields or its
// whole option list, and deletes it. A member acting for a leader reads with "mandates_view" and
// changes with "mandates_management"; another account's decision is not found.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <set>

using namespace ls;

namespace {

// Serves an account's standing decisions over four routes and fills two demo accounts with sample
// ones. Each handler checks the caller's flag first, then works on the store within the caller's
// scope, so an id outside that scope ends in the same 404 as an unknown one. A PUT runs its body
// through checkedActions and checkedFields, which collect the accepted values into one set of
// changes, and the store is patched only after both have passed. Stored statuses may be in lower
// case and stored scores may be text, so reading is more lenient than writing.
const char* const kCollection = "decisions";

// Both sets hold upper-case spellings only, so a value has to go through upper() before it is
// looked up; "paused" is then accepted as PAUSED.
const std::set<std::string> kStatuses{"ACTIVE", "PAUSED", "COMPLETED", "ARCHIVED"};
// "URGENT" is an older spelling of CRITICAL that stored decisions still carry.
const std::set<std::string> kPriorities{"LOW", "MEDIUM", "HIGH", "CRITICAL", "URGENT"};

// Takes its argument by value and changes that copy, so the caller's text keeps its case and can
// still be quoted in an error message.
std::string upper(std::string s)
{
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Empty text counts as blank too, since all_of is true for an empty range; the callers rely on
// this and make no separate check for emptiness.
bool blank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The options of a PUT, checked and given ids; false (with the 400 answered) when one is bad.
bool checkedActions(const Json& given, Json& out, Response& res)
{
    // An answer has been sent whenever this function returns false, so the caller must return at
    // once. By then out may hold the options that passed before the bad one, and must not be
    // stored.
    if (!given.is_array()) {
        res.error(400, "Field actions must be a list", "validation_error");
        return false;
    }
    out = Json::array();
    // The index does two jobs: it names the faulty option in the error text, as in
    // "actions[2].prose", and it is the sort order of an option that gives none.
    for (size_t i = 0; i < given.size(); ++i) {
        const Json& a = given[i];
        const std::string at = "actions[" + std::to_string(i) + "]";
        if (!a.is_object()) {
            res.error(400, at + " must be an object", "validation_error");
            return false;
        }
        // The order of the tests matters: operator[] on a const Json needs the key to exist, and
        // get<std::string>() throws on another type, so presence and type come before the blank
        // test.
        if (!a.contains("prose") || !a["prose"].is_string() || blank(a["prose"].get<std::string>())) {
            res.error(400, at + ".prose must be a non-blank text", "validation_error");
            return false;
        }
        // Required, unlike sortOrder and id. Both 1 and 10 are accepted; 7.5, 7.0 and the text "7"
        // are refused, because none of them is held as an integer.
        const auto score = a.find("relevanceScore");
        if (score == a.end() || !score->is_number_integer() || score->get<long long>() < 1 || score->get<long long>() > 10) {
            res.error(400, at + ".relevanceScore must be a whole number from 1 to 10", "validation_error");
            return false;
        }
        // May be left out, but a null is refused here, while a null id is accepted below.
        const auto order = a.find("sortOrder");
        if (order != a.end() && !order->is_number_integer()) {
            res.error(400, at + ".sortOrder must be a whole number", "validation_error");
            return false;
        }
        // A missing, null or empty id marks a new option, which gets a fresh id below; other text
        // is kept, so an existing option can hold on to its identity through an edit.
        const auto id = a.find("id");
        if (id != a.end() && !id->is_null() && !id->is_string()) {
            res.error(400, at + ".id must be a text", "validation_error");
            return false;
        }
        // Built from scratch with these four keys, so anything else the client put in the option
        // is dropped rather than stored. An option without a sortOrder takes its position: if the
        // first gives 5 and the second gives none, the second gets 1 and ends up ahead of the
        // first.
        Json stored{
            {"id", id != a.end() && id->is_string() && !id->get<std::string>().empty() ? id->get<std::string>() : newId()},
            {"prose", a["prose"]},
            {"relevanceScore", *score},
            {"sortOrder", order != a.end() ? order->get<long long>() : static_cast<long long>(i)}};
        out.push_back(std::move(stored));
    }
    // The list is stored already in display order. The sort is stable so that options with equal
    // sortOrder stay as the client sent them.
    std::stable_sort(out.begin(), out.end(), [](const Json& x, const Json& y) {
        return x["sortOrder"].get<long long>() < y["sortOrder"].get<long long>();
    });
    return true;
}

// The five fields a PUT may change, checked; false (with the 400 answered) when one is bad.
bool checkedFields(const Json& body, Json& changes, Response& res)
{
    // A missing key leaves the stored text alone, but a null is refused as not being text, so
    // these fields can't be cleared. Accepted text is stored as sent, with its outer spaces.
    for (const char* key : {"condition", "action", "description"}) {
        const auto it = body.find(key);
        if (it == body.end()) continue;
        if (!it->is_string() || blank(it->get<std::string>())) {
            res.error(400, std::string("Field ") + key + " must be a non-blank text", "validation_error");
            return false;
        }
        changes[key] = *it;
    }
    if (const auto it = body.find("status"); it != body.end()) {
        // The type test comes first because get<std::string>() throws on anything but text.
        if (!it->is_string() || !kStatuses.count(upper(it->get<std::string>()))) {
            // A value that isn't text is shown as its JSON, so a status of 5 is answered with
            // "Unknown status: 5".
            res.error(400, "Unknown status: " + (it->is_string() ? it->get<std::string>() : it->dump()), "validation_error");
            return false;
        }
        // Stored in upper case whatever the client sent, so an edited record no longer carries a
        // lower-case status.
        changes["status"] = upper(it->get<std::string>());
    }
    if (const auto it = body.find("priority"); it != body.end()) {
        if (!it->is_string() || !kPriorities.count(upper(it->get<std::string>()))) {
            res.error(400, "Unknown priority: " + (it->is_string() ? it->get<std::string>() : it->dump()), "validation_error");
            return false;
        }
        // The old spelling is accepted but not written back: "urgent" becomes URGENT here and is
        // stored as CRITICAL.
        const std::string p = upper(it->get<std::string>());
        changes["priority"] = p == "URGENT" ? "CRITICAL" : p;
    }
    return true;
}

// ----- seed: the demo owners' decisions ----------------------------------------------------------

// A kind of rule, with "{}" where its subject goes, and the five subjects one owner has for it:
// sixty rules an owner, no two alike.
struct SeedRule {
    // The description and the condition get the subject put in; the action is copied as it stands,
    // so a "{}" in an action would reach the record unfilled.
    const char* description;
    const char* condition;
    const char* action;
    // All five must be filled in, because the seeder steps through them by index and a shorter
    // list would leave null pointers at its end.
    const char* subjects[5];
};
// clang-format off
// The council candidate's: press, casework and the campaign's channels in Ward 4.
const SeedRule kCandidateRules[] = {
    {"Press questions from {}", "If a reporter from {} asks a question on any channel", "Draft an answer the same day and ask me before sending",
     {"the Riverside Gazette", "the Eastgate Echo", "Radio Eastgate", "the City Times", "the Eastgate Post"}},
    {"Volunteer sign-ups at {}", "If someone signs up to volunteer at {}", "Send the welcome pack and add them to the next briefing",
     {"the library stall", "the Saturday market", "the website", "a ward surgery", "the hustings"}},
    {"Casework about {}", "If a resident writes in about {}", "Open a case, answer within a day and tell me if it is urgent",
     {"potholes on Station Road", "the Mill Lane crossing", "missed bin collections", "street lighting", "the number 14 bus"}},
    {"Invitations from {}", "If {} invites me to speak", "Check the calendar and propose two free slots",
     {"a residents' association", "a school", "a faith group", "the traders' association", "the youth club"}},
    {"Donations by {}", "If a donation above £100 arrives by {}", "Send a personal thank-you note within a day",
     {"the website", "cheque", "bank transfer", "the fundraising supper", "the office collection tin"}},
    {"Talk about {}", "If mentions of {} rise by half within an hour", "Summarise what people are saying and tell me at once",
     {"the library closure", "the depot site", "the Mill Lane crossing", "the bin strike", "the council budget"}},
    {"Questions on the {} post", "If someone asks a question under the {} post", "Answer within two hours from the campaign's fact sheet",
     {"library petition", "crossing petition", "litter pick", "surgery times", "cycle lane"}},
    {"Quiet {}", "If {} has had no post for five days", "Suggest a post from the week's news",
     {"the Facebook page", "the Instagram account", "the X account", "the LinkedIn page", "the WhatsApp channel"}},
    {"Complaints about {}", "If a resident complains about {}", "Acknowledge within the hour and open a task for the right council officer",
     {"fly-tipping", "noise from the depot", "parking on Mill Lane", "the park toilets", "overgrown hedges on the footpath"}},
    {"Warnings of {}", "If a weather warning for {} covers the ward", "Post the council's advice and tell the street captains",
     {"flooding", "snow", "ice", "storms", "extreme heat"}},
    {"Rivals on {}", "If another candidate makes a statement on {}", "Send me the statement and a two-line answer",
     {"housing", "the library", "buses", "council tax", "the depot site"}},
    {"Bills from {}", "If an invoice from {} falls due within a week", "Check it against the order and pass it to the treasurer",
     {"the printer", "the hall hire", "the sign maker", "the leaflet delivery firm", "the web host"}},
};
// The tenants' union organiser's: repairs, rents, members and hearings on the waterfront.
const SeedRule kOrganiserRules[] = {
    {"Press questions from {}", "If a reporter from {} asks a question on any channel", "Draft an answer the same day and ask me before sending",
     {"the Harbourside Gazette", "the Waterfront Weekly", "Radio Harbour", "the City Times", "Housing Today"}},
    {"New members through {}", "If someone joins the union through {}", "Send the welcome letter and tell their building rep",
     {"the website", "a door-knock", "the Saturday stall", "a member's referral", "the advice line"}},
    {"Repair reports of {}", "If a member reports {}", "Log it on the repairs sheet and chase the landlord within two days",
     {"a broken lift", "damp or mould", "no heating", "a broken entry door", "a leak from the flat above"}},
    {"Invitations from {}", "If {} invites the union to speak", "Check the calendar and propose two free slots",
     {"the housing committee", "a residents' association", "the law centre", "a local school", "a church group"}},
    {"Dues paid by {}", "If a member's dues by {} fail twice", "Send a friendly reminder and offer the hardship rate",
     {"direct debit", "card", "standing order", "the payment app", "cash at the office"}},
    {"Talk about {}", "If mentions of {} rise by half within an hour", "Summarise what people are saying and tell me at once",
     {"the rent cap", "Quayside Homes", "the Block C lift", "the housing committee", "evictions on the waterfront"}},
    {"Questions on the {} post", "If someone asks a question under the {} post", "Answer within two hours from the union's fact sheet",
     {"rent freeze petition", "repairs survey", "annual meeting", "lift campaign", "damp survey"}},
    {"Quiet {}", "If {} has had no post for five days", "Suggest a post from the week's repairs log",
     {"the Facebook page", "the Instagram account", "the X account", "the LinkedIn page", "the WhatsApp channel"}},
    {"Landlord notices of {}", "If a landlord sends a member notice of {}", "Tell the building rep and book a call with the law centre",
     {"a rent rise", "eviction", "works in the flat", "a new service charge", "a change of owner"}},
    {"Warnings of {}", "If a weather warning for {} covers the waterfront", "Tell the building reps to check on older tenants",
     {"flooding", "snow", "ice", "storms", "extreme heat"}},
    {"Councillors on {}", "If a councillor makes a statement on {}", "Send me the statement and a two-line answer",
     {"the rent cap", "the waterfront plan", "repair standards", "landlord licensing", "the housing budget"}},
    {"Hearings for {}", "If a hearing date is set for {}", "Add it to the calendar and find a member to go with the tenant",
     {"an eviction", "a rent dispute", "a repairs claim", "a deposit claim", "a disrepair case"}},
};
// clang-format on

std::string withSubject(const char* text, const char* subject)
{
    // Replaces the first "{}" only, and returns a text without one unchanged.
    std::string out = text;
    if (const auto at = out.find("{}"); at != std::string::npos) out.replace(at, 2, subject);
    return out;
}
// The lower-case "active" at the end exercises the list route, which raises stored statuses to
// upper case before comparing. Six entries divide evenly into the twelve kinds of rule, so each
// kind keeps one status for all its subjects.
const char* const kStatusCycle[] = {"ACTIVE", "ACTIVE", "PAUSED", "COMPLETED", "ARCHIVED", "active"};
// "urgent" in lower case, as older records carry it.
const char* const kPriorityCycle[] = {"MEDIUM", "HIGH", "LOW", "urgent", "CRITICAL"};
// The 0 stands for a rule that hasn't fired; the seeder gives such a record a null
// lastTriggeredAt.
const int kTriggerCycle[] = {0, 1, 3, 12};
const char* const kOptionProse[] = {
    "Draft a measured reply and wait for my approval",
    "Tell me by text message first",
    "Open a task for the team with the details",
    "Post a short holding statement",
};

// Depends on n alone, so the same rule number gets the same options and ids on each run.
Json seedOptions(int n)
{
    // Out of order on purpose, some scores as text: the client sorts and reads them leniently.
    const int count = n % 4;  // 0 to 3 options
    Json options = Json::array();
    for (int k = count - 1; k >= 0; --k) {
        // Numeric scores run from 3 to 10; text ones come out as "4" or "7", since n + k is then a
        // multiple of 3. For n = 3 the list holds 10, 8 and "7", with sortOrder 2, 1 and 0.
        Json score = (n + k) % 3 == 0 ? Json(std::to_string(4 + (n + k) % 6)) : Json(3 + (n + 2 * k) % 8);
        options.push_back(Json{{"id", "opt-" + std::to_string(n) + "-" + std::to_string(k)},
                               {"prose", kOptionProse[(n + k) % 4]},
                               {"relevanceScore", std::move(score)},
                               {"sortOrder", k}});
    }
    return options;
}

// Tops each owner up to sixty decisions instead of adding sixty, so an owner who already has that
// many gets none.
void seedDecisions(Store& s)
{
    constexpr int kPerOwner = 60;
    // The rule tables decay to pointers inside the tuples. That gives both tuples one type, as the
    // braced list needs, but loses the table length, which is why the sizes below are taken from
    // the arrays themselves.
    for (const auto& [brand, owner, prefix, rules] : {std::tuple{"mendara", "usr-mendara-owner", "m", kCandidateRules},
                                                      std::tuple{"quorvel", "usr-quorvel-owner", "q", kOrganiserRules}}) {
        const Scope scope{brand, owner};
        // Read once before the loop, so the records inserted there don't move its end. With 4
        // already stored, n runs from 1 to 56.
        const int already = int(s.all(kCollection, scope).size());
        constexpr int kKinds = int(std::size(kCandidateRules));
        // The first half lets one kKinds serve both tables; the second makes sure there are enough
        // pairs of kind and subject, here 12 * 5 = 60, for no rule to repeat. Adding a kind to
        // only one table stops the build.
        static_assert(std::size(kCandidateRules) == std::size(kOrganiserRules) && kKinds * 5 >= kPerOwner);
        // Numbered from 1 whatever the seed files hold, so that ids name the same rule every time.
        for (int n = 1; already + n <= kPerOwner; ++n) {
            // The kinds take turns, each with its next subject.
            const SeedRule& rule = rules[n % kKinds];
            // The subject moves on after each full round of kinds. For n = 14 the kind is 2 and
            // the subject 1, which for the candidate gives "Casework about the Mill Lane
            // crossing". At n = 60 the index wraps to 0, the one subject kind 0 has not yet used,
            // as n starts at 1.
            const char* subject = rule.subjects[(n / kKinds) % 5];
            const int trigger = kTriggerCycle[n % std::size(kTriggerCycle)];
            // The remainders put into the dates are kept to one digit, or padded for the minutes,
            // so that the text stays a valid time. Before seedDate is applied, n = 14 is created
            // on 2026-10-06 at 09:14 and last fired on 2026-12-10; creation falls in October or
            // November, ahead of any firing.
            Json record{
                {"id", std::string("dec-") + prefix + "-g" + std::to_string(n)},
                {"userId", owner},
                {"description", withSubject(rule.description, subject)},
                {"condition", withSubject(rule.condition, subject)},
                {"action", rule.action},
                {"status", kStatusCycle[n % std::size(kStatusCycle)]},
                {"priority", kPriorityCycle[n % std::size(kPriorityCycle)]},
                {"triggerCount", trigger},
                {"lastTriggeredAt", trigger ? Json(seedDate("2026-12-1" + std::to_string(n % 7) + "T08:30:00.000Z")) : Json()},
                {"actions", seedOptions(n)},
                {"origin", n % 3 == 0 ? "RELEVANCE_PROMPT" : (n % 3 == 1 ? "VESKA_AUTHORING" : "MANUAL")},
                {"createdAt", seedDate("2026-1" + std::to_string(n % 2) + "-0" + std::to_string(1 + n % 9) +
                                       "T09:" + std::string(n % 60 < 10 ? "0" : "") + std::to_string(n % 60) + ":00.000Z")}};
            s.insert(kCollection, scope, std::move(record));
        }
    }
}
// Hands the seeder over while static objects are being set up; nothing else here calls it.
const SeedRegistrar g_seedDecisions(&seedDecisions);

}  // namespace

LS_ROUTES(decisions)
{
    routes
        .add(Role::api, "GET", "/decisions",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "mandates_view")) return;
                 // Raised to upper case so that ?status=paused works; an empty status means no
                 // filter.
                 const std::string status = upper(req.queryValue("status"));
                 // A misspelt status is refused, as an empty list would look like an account with
                 // no such decisions. The message quotes the client's own spelling.
                 if (!status.empty() && !kStatuses.count(status))
                     return res.error(400, "Unknown status: " + req.queryValue("status"), "validation_error");
                 std::vector<Json> items;
                 // The stored status is raised as well, or records holding "active" would be
                 // missing from the ACTIVE list. The comparison comes before the move, which may
                 // leave d empty.
                 for (auto& d : store().all(kCollection, callerScope(req)))
                     if (status.empty() || upper(text(d, "status")) == status) items.push_back(publicRecord(std::move(d)));
                 // Filtering and sorting must both come before the slice, or a page would be cut
                 // from the wrong order and hold fewer matches than asked for.
                 newestFirst(items);
                 const int page = engine::intQuery(req, "page", 1, 1, 100000);
                 const int limit = engine::intQuery(req, "limit", 20, 1, 200);
                 res.success(Page::slice(std::move(items), page, limit).toJson());
             })
        .auth();

    routes
        .add(Role::api, "GET", "/decisions/:id",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "mandates_view")) return;
                 // The lookup is by scope and id together, so the reply doesn't reveal whether the
                 // id exists in another account.
                 const auto record = store().get(kCollection, callerScope(req), req.param("id"));
                 if (!record) return res.error(404, "Decision not found", "not_found");
                 res.success(publicRecord(*record));
             })
        .auth();

    // Either the five fields (any of them, merged) or the whole option list {"actions": [...]}.
    routes
        .add(Role::api, "PUT", "/decisions/:id",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "mandates_management")) return;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 Json changes = Json::object();
                 // Options and fields may come in one body. Nothing is stored until both have been
                 // checked, so a bad priority also keeps a good option list from being saved.
                 if (body.contains("actions")) {
                     Json actions;
                     if (!checkedActions(body["actions"], actions, res)) return;
                     // An empty list counts as a change: {"actions": []} passes the check below
                     // and removes all the options.
                     changes["actions"] = std::move(actions);
                 }
                 if (!checkedFields(body, changes, res)) return;
                 // Keys the checks don't know are ignored, so a body with only "triggerCount" ends
                 // here instead of altering the count.
                 if (changes.empty())
                     return res.error(400, "Nothing to change: give condition, action, description, status, priority or actions",
                                      "validation_error");
                 // One patch carries the options and the fields together, and it holds only values
                 // that were checked above, not the client's body.
                 const auto updated = store().patch(kCollection, callerScope(req), req.param("id"), changes);
                 if (!updated) return res.error(404, "Decision not found", "not_found");
                 res.success(publicRecord(*updated));
             })
        .auth();

    routes
        .add(Role::api, "DELETE", "/decisions/:id",
             [](Request& req, Response& res) {
                 if (!holdsFlag(req, res, "mandates_management")) return;
                 // The result of the removal itself decides the answer, so no lookup is needed
                 // beforehand.
                 if (!store().remove(kCollection, callerScope(req), req.param("id")))
                     return res.error(404, "Decision not found", "not_found");
                 res.success(Json{{"deleted", true}});
             })
        .auth();
}
