// The brief history and one brief by id ("/digest/latest" is the home hub's; the audio is the
// dashboard's). Inside a team the "/digest" reads need "digest_view", the audio "content_management".
// The seed gives the demo leader a history of 45 briefs: every type, the legacy "MORNING", an
// unknown type, times with and without a zone, 7 March of two years, audio and none.
#include "internal.h"
#include "service.h"

#include <algorithm>

using namespace ls;

namespace {

const char* const kDigests = "digests";

std::vector<Json> digestsNewestFirst(const Request& req)
{
    auto records = store().all(kDigests, callerScope(req));
    newestFirst(records);
    for (auto& r : records) r = publicRecord(r);
    return records;
}

void seedDigestHistory(Store& s)
{
    const Scope owner{"mendara", "usr-mendara-owner"};
    const char* const types[] = {"EARLY_MORNING", "LATE_MORNING", "AFTERNOON", "EVENING"};
    const char* const hours[] = {"07:15:00", "11:05:00", "15:40:00", "20:30:00"};
    // 43 more beside the two of digests.json: ten days back, four a day, then the special ones.
    int n = 2;
    for (int day = 1; day <= 10 && n < 42; ++day)
        for (int slot = 3; slot >= 0 && n < 42; --slot, ++n) {
            char date[11];
            std::snprintf(date, sizeof date, "2026-12-%02d", 16 - day);
            const bool zoned = (n % 3) != 0;
            // The day the brief speaks of moves with its createdAt.
            const std::string shown = seedDate(std::string(date) + "T12:00:00").substr(0, 10);
            const std::string id = "dig-mow-" + std::to_string(n);
            s.insert(kDigests, owner,
                     Json{{"id", id},
                          {"userId", "usr-mendara-owner"},
                          {"digestType", types[slot]},
                          {"content", "## " + std::string(types[slot]) + " brief\n\nMentions held **steady** on " + shown +
                                          "; see [the thread](https://example.org/t/" + std::to_string(n) + ")."},
                          {"summary", "Brief " + std::to_string(n)},
                          {"audioUrl", n % 4 == 0 ? Json("http://127.0.0.1:9999/media/digest/" + id + ".wav") : Json("")},
                          {"createdAt", seedDate(std::string(date) + "T" + hours[slot] + (zoned ? ".000Z" : ""))},
                          {"updatedAt", seedDate(std::string(date) + "T" + hours[slot] + (zoned ? ".000Z" : ""))}});
        }
    auto special = [&](const std::string& id, const std::string& type, const std::string& createdAt) {
        s.insert(kDigests, owner,
                 Json{{"id", id},
                      {"userId", "usr-mendara-owner"},
                      {"digestType", type},
                      {"content", "A brief of the type " + type + "."},
                      {"summary", nullptr},
                      {"audioUrl", nullptr},
                      {"createdAt", createdAt},
                      {"updatedAt", nullptr}});
    };
    // Fixed days (not moved with the seed): one group per calendar date, the older with its year.
    special("dig-mow-weekly", "WEEKLY_ROUNDUP", "2026-03-07T09:00:00.000Z");
    special("dig-mow-march-2026", "EVENING", "2026-03-07T21:10:00");
    special("dig-mow-march-2025", "AFTERNOON", "2025-03-07T15:00:00.000Z");
    // Another member's brief, never anyone else's to read.
    s.insert(kDigests, Scope{"mendara", "usr-mendara-staff"},
             Json{{"id", "dig-mst-1"},
                  {"userId", "usr-mendara-staff"},
                  {"digestType", "EVENING"},
                  {"content", "The staff member's own brief."},
                  {"audioUrl", ""},
                  {"createdAt", seedDate("2026-12-16T20:00:00.000Z")}});
}

const SeedRegistrar g_seedDigestHistory(&seedDigestHistory);

}  // namespace

LS_ROUTES(digests)
{
    // Newest first, 20 a page unless asked otherwise.
    routes
        .add(Role::api, "GET", "/digest/history",
             [](Request& req, Response& res) {
                 const int page = engine::intQuery(req, "page", 1, 1, 1000000);
                 const int limit = engine::intQuery(req, "limit", 20, 1, 100);
                 const Page p = Page::slice(digestsNewestFirst(req), page, limit);
                 res.json(200,
                          Json{{"success", true},
                               {"data",
                                {{"digests", p.items},
                                 {"pagination",
                                  {{"page", p.page}, {"limit", p.limit}, {"total", p.total}, {"totalPages", p.totalPages}}}}}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/digest/:id",
             [](Request& req, Response& res) {
                 const auto digest = store().get(kDigests, callerScope(req), req.param("id"));
                 if (!digest) return res.error(404, "Digest not found", "not_found");
                 res.json(200, Json{{"success", true}, {"data", publicRecord(*digest)}});
             })
        .auth();
}
