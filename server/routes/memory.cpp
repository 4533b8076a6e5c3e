// The assistant's memory of the account, read as one inventory: the playbook rules (the account's
// notes tagged "playbook:..."), the briefs the assistant writes (daily ones on what the account
// watches, topic ones on its concerns; kept apart from the notes so the notes list stays the
// account's own writing) and the memories captured from chats that still wait for a word (pending
// actions of type MEMORY_CAPTURE). "search" keeps the items whose title or content holds it, in
// any letter case. A member acting for a leader needs "memory_view" (the page's right) or
// "notes_management" (the notes'). Rules are edited and forgotten through "/notes/:id".
#include "internal.h"
#include "service.h"

#include <algorithm>

using namespace ls;

namespace {

const char* const kBriefs = "memory_briefs";

bool memoryMatches(const Json& item, const std::string& needle)
{
    if (needle.empty()) return true;
    return lower(text(item, "title")).find(needle) != std::string::npos ||
           lower(text(item, "content")).find(needle) != std::string::npos;
}

Json stringList(const Json& record, const char* key)
{
    Json out = Json::array();
    if (const auto it = record.find(key); it != record.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v);
    return out;
}

// One item as the inventory lists it: the same keys in every section.
Json memoryItem(const Json& record, const std::string& source)
{
    Json tags = stringList(record, "tags");
    Json playbookTags = Json::array();
    for (const auto& t : tags)
        if (t.get<std::string>().rfind("playbook:", 0) == 0) playbookTags.push_back(t.get<std::string>().substr(9));
    Json item{{"id", text(record, "id")},
              {"title", record.contains("title") && record["title"].is_string() ? record["title"] : Json()},
              {"content", text(record, "content")},
              {"tags", std::move(tags)},
              {"playbookTags", std::move(playbookTags)},
              {"updatedAt", text(record, "updatedAt").empty() ? text(record, "createdAt") : text(record, "updatedAt")},
              {"source", source}};
    if (record.contains("subjectId") && record["subjectId"].is_string()) item["subjectId"] = record["subjectId"];
    return item;
}

Json memorySection(std::vector<Json> items)
{
    std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
        return compareTimeTexts(text(a, "updatedAt"), text(b, "updatedAt")) > 0;
    });
    const auto total = items.size();
    return Json{{"items", std::move(items)}, {"total", total}};
}

bool isPlaybook(const Json& note)
{
    for (const auto& t : stringList(note, "tags"))
        if (t.get<std::string>().rfind("playbook:", 0) == 0) return true;
    return false;
}

// ----- seed: the briefs of the demo owners ---------------------------------------------------------

struct SeedBrief {
    const char* kind;  // "daily" or "topic"
    const char* title;
    const char* content;
};
// clang-format off
const SeedBrief kSeedBriefs[] = {
    {"daily", "Monday's read on your subjects",
     "The council vote on the bus timetable moved to Thursday.\n\nTwo new posts about the library petition,   both positive."},
    {"daily", "Sunday's read on your subjects", "Quiet day. One mention of the town hall in the local paper."},
    {"topic", "Housing waiting lists", "The waiting list grew by 40 households this month; the ward office expects more in January."},
    {"topic", "Winter gritting routes", "Residents on Hill Road asked twice this week why their street is not on the route."},
};
// clang-format on

void seedMemoryBriefs(Store& s)
{
    for (const auto& [brand, owner, prefix] :
         {std::tuple{"mendara", "usr-mendara-owner", "m"}, std::tuple{"quorvel", "usr-quorvel-owner", "q"}}) {
        const Scope scope{brand, owner};
        int n = 0;
        for (const auto& b : kSeedBriefs) {
            ++n;
            const std::string at = seedDate("2026-12-1" + std::to_string(8 - n / 2) + "T06:00:00.000Z");
            s.insert(kBriefs, scope,
                     Json{{"id", std::string("brief-") + prefix + "-" + std::to_string(n)},
                          {"kind", b.kind},
                          {"title", b.title},
                          {"content", b.content},
                          {"tags", Json::array({std::string("brief:") + b.kind})},
                          {"createdAt", at},
                          {"updatedAt", at}});
        }
    }
}
const SeedRegistrar g_seedMemoryBriefs(&seedMemoryBriefs);

}  // namespace

LS_ROUTES(memory)
{
    routes
        .add(Role::api, "GET", "/notes/memory",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 // The memory page's own right, or the notes' it is made of.
                 if (!p.actingFor.empty() && !memberHoldsFlag(p.brand, p.actingFor, p.userId, "memory_view") &&
                     !memberHoldsFlag(p.brand, p.actingFor, p.userId, "notes_management"))
                     return res.json(403, Json{{"status", "error"},
                                               {"error", "forbidden"},
                                               {"message", "This needs the memory_view permission of the account you act for"},
                                               {"permission", "memory_view"}});
                 std::string needle = req.queryValue("search");
                 needle.erase(0, needle.find_first_not_of(" \t\r\n"));
                 needle.erase(needle.find_last_not_of(" \t\r\n") + 1);
                 needle = lower(needle);
                 const Scope scope = callerScope(req);
                 std::vector<Json> playbook, daily, topic, pending;
                 for (const auto& note : store().all("notes", scope))
                     if (isPlaybook(note) && memoryMatches(note, needle)) playbook.push_back(memoryItem(note, "playbook"));
                 for (const auto& brief : store().all(kBriefs, scope)) {
                     if (!memoryMatches(brief, needle)) continue;
                     (text(brief, "kind") == "topic" ? topic : daily).push_back(memoryItem(brief, "brief"));
                 }
                 for (const auto& action : store().all("pending_actions", scope)) {
                     if (text(action, "actionType") != "MEMORY_CAPTURE" || text(action, "status") != "PENDING") continue;
                     if (memoryMatches(action, needle)) pending.push_back(memoryItem(action, "chat"));
                 }
                 res.success(Json{{"playbook", memorySection(std::move(playbook))},
                                  {"dailyBriefs", memorySection(std::move(daily))},
                                  {"topicBriefs", memorySection(std::move(topic))},
                                  {"pendingReview", memorySection(std::move(pending))}});
             })
        .auth();
}
