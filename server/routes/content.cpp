// The updates feed: what the service picked up for the leader, one content type at a time
// ("all", "news", "twitter", "youtube", "instagram", "reddit", "facebook"), 20 a page from page 0,
// optionally one day; and one post by its id on a platform. Each type answers in the list shape
// the backend gives it (a bare list, "items", "data" or "content"), and items keep the backend's
// loose keys: some carry only "_id", some clash on their type keys, some have no platform.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <iterator>

using namespace ls;

namespace {

// Serves the stored feed of the calling account through two GET routes, one for a single post and
// one for a page of a content type. Each stored row wraps an item with a "feedType" of its own, so
// filtering does not depend on the item's loose keys. Both routes start from feedRows, which
// narrows to the caller's scope and sorts by time; they then filter, and the list route cuts a
// page last. The seeding code fills the same collection with items of deliberately uneven shape,
// which the id and time helpers have to cope with.
const char* const kFeed = "content_feed";

// Gives an item's id as text whatever its JSON type, so it can be compared with the id in a URL.
// The first key present and not null wins, in the order listed; an empty string there still ends
// the search.
std::string itemIdText(const Json& item)
{
    for (const char* key : {"id", "_id", "uuid"}) {
        const auto it = item.find(key);
        if (it == item.end() || it->is_null()) continue;
        // dump() on a string would add quotes and break the comparison, so strings are taken as
        // they are. A number goes through dump(): the seeded "_id" of 7 becomes "7".
        return it->is_string() ? it->get<std::string>() : it->dump();
    }
    return {};
}

// The item's time as stored, from the first of these keys that holds a string; a numeric timestamp
// is passed over. Both the sort and the day filter read the time here, so they agree on which key
// counts.
std::string itemWhen(const Json& item)
{
    for (const char* key : {"publishedAt", "published_at", "createdAt", "timestamp", "date"})
        if (item.contains(key) && item[key].is_string()) return item[key].get<std::string>();
    // An item without a time gives an empty text: it stays in the undated lists, but matches no
    // "date" filter.
    return {};
}

// The feed rows of the caller, newest first.
std::vector<Json> feedRows(const Request& req)
{
    auto rows = store().all(kFeed, callerScope(req));
    // Only a result above zero puts a before b, so equal times compare as equivalent, as a sort
    // requires. Being stable, the sort leaves such rows in the order the store gave them, which
    // keeps ties from moving between pages.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json& a, const Json& b) { return compareTimeTexts(itemWhen(a["item"]), itemWhen(b["item"])) > 0; });
    return rows;
}

// The match is exact and case-sensitive, so "News" is refused. A type added here also needs its
// answer shape considered in the list route, where one not named falls to the "data" form.
bool knownFeedType(const std::string& type)
{
    static const char* const types[] = {"all", "news", "twitter", "youtube", "instagram", "reddit", "facebook"};
    return std::any_of(std::begin(types), std::end(types), [&](const char* t) { return type == t; });
}

// Fills the feed for two accounts of one brand. The items cover the shapes the helpers handle: ids
// under three different keys, a missing time, and type or platform keys that disagree with the
// row's feedType.
void seedFeed(Store& s)
{
    const Scope owner{"mendara", "usr-mendara-owner"};
    auto add = [&](const std::string& feedType, Json item) {
        // The feedType sits beside the item, not inside it, so the item's own keys stay exactly as
        // given.
        s.insert(kFeed, owner, Json{{"feedType", feedType}, {"item", std::move(item)}});
    };
    // Ward 4's own news of the last week, each headline once.
    const char* const newsTitles[] = {"Council votes on the transit levy",
                                      "Harbour bridge repairs start Monday",
                                      "Library hours extended for exams",
                                      "Mill Ward turnout figures released",
                                      "Eastgate Housing Trust names new chair",
                                      "River Lune flood barrier passes its winter test",
                                      "Bus route 14 timetable changes from January",
                                      "Mill Lane underpass lighting fixed after complaints",
                                      "Ward 4 hustings draws a full hall",
                                      "Councillor Brennan backs the levy with conditions",
                                      "Market square traders ask for later opening",
                                      "School crossing patrol returns to Station Road",
                                      "Recycling collections move to Tuesdays",
                                      "Eastgate library saved from Saturday closures",
                                      "Harbourside tenants report damp in two blocks",
                                      "Budget consultation opens for three weeks",
                                      "Parking permits go online next month",
                                      "Volunteers clear the canal towpath",
                                      "Youth centre wins lottery grant",
                                      "Transit levy: what it would cost each household",
                                      "Planning committee defers the Delacroix extension",
                                      "Street lights switch to LED across the ward",
                                      "Mill Ward food bank asks for winter donations",
                                      "Council publishes its pothole repair list"};
    // 24 news articles over the last days: a first page of 20 under "all" and "news", and more.
    for (int i = 0; i < int(std::size(newsTitles)); ++i) {
        char when[40];
        // Four stories a day, three hours apart, each older than the one before. For i = 5 the day
        // is 17 - 1 = 16, the hour 16 - 3 = 13 and the minute 35, giving 2026-12-16T13:35; the
        // last, i = 23, falls on 2026-12-12T07:41.
        std::snprintf(when, sizeof when, "2026-12-%02dT%02d:%02d:00.000Z", 17 - i / 4, 16 - (i % 4) * 3, (i * 7) % 60);
        const std::string source = i % 2 ? "Morning Ledger" : "City Wire";
        // The score cycles through five values from 5.5 to 9.1, so neighbouring stories differ.
        Json item{{"id", "news-" + std::to_string(i)},
                  {"title", newsTitles[i]},
                  {"story", std::string(newsTitles[i]) + ": the " + source +
                                " has the details, with what residents and the council said."},
                  {"url", "https://news.example.org/a/" + std::to_string(i)},
                  {"publishedAt", seedDate(when)},
                  {"source", source},
                  {"relevanceScore", 5.5 + (i % 5) * 0.9},
                  {"relevanceReason", "It names the ward you represent."}};
        // No picture: the stand-in has no photos for these stories, and a test card is no news
        // photo; the cards draw their own placeholder.
        add("news", std::move(item));
    }
    // Three tweets: one with its own stored platform, engagement in its order, an id with "/".
    add("twitter", Json{{"id", "tw/1887"},
                        {"title", "Lindqvist on the levy"},
                        {"text", "The levy vote is Thursday. Come and be heard."},
                        {"url", "https://x.com/lindqvist/status/1887"},
                        {"platform", "twitter"},
                        {"publishedAt", seedDate("2026-12-17T08:05:00.000Z")},
                        {"relevanceScore", 7.26},
                        {"relevanceReason", "Your opponent is rallying turnout."},
                        {"engagement", {{"likes", 12}, {"shares", 3}, {"replies", 1}}}});
    // No "platform" here: a lookup with platform=twitter finds it through the row's feedType. Its
    // time also lacks the milliseconds and the "Z" the others carry.
    add("twitter", Json{{"id", "tw-2"},
                        {"title", "Transit thread"},
                        {"text", "Two council members replied to the transit thread."},
                        {"url", ""},
                        {"publishedAt", seedDate("2026-12-16T18:40:00")}});
    add("twitter", Json{{"id", "tw-3"},
                        {"title", "Volunteer drive"},
                        {"text", "Sign-ups doubled overnight."},
                        {"url", "javascript:alert(1)"},
                        {"publishedAt", seedDate("2026-12-15T09:30:00.000Z")}});
    // Loose shapes: only "_id" (a number) and "content"; type keys that clash; a platform as type.
    add("youtube", Json{{"_id", 7}, {"content", "A video about the ward's parks."}});
    // Listed under "youtube" and not under "news", despite its "contentType", because the list
    // route reads only the row's feedType.
    add("youtube", Json{{"id", "yt-2"},
                        {"title", "Budget explainer"},
                        {"contentType", "news"},
                        {"type", "VIDEO"},
                        {"publishedAt", seedDate("2026-12-14T12:00:00.000Z")}});
    add("instagram", Json{{"id", "ig-9"},
                          {"title", "Underpass walk"},
                          {"platform", "VIDEO"},
                          {"caption", "Walking the Mill Lane underpass."},
                          {"publishedAt", seedDate("2026-12-15T09:12:00.000Z")},
                          {"media_url", "http://127.0.0.1:9999/demo-media/post-1.jpg"}});
    // The id is under "uuid", the last key itemIdText tries.
    add("reddit", Json{{"uuid", "rd-41"},
                       {"title", "r/millward: bins again"},
                       {"text", "Collection was missed on three streets."},
                       {"source", "reddit"},
                       {"publishedAt", seedDate("2026-12-16T07:00:00.000Z")}});
    add("facebook", Json{{"id", "fb-5"},
                         {"title", "Surgery hours this week"},
                         {"message", "Thursday 5-7pm at the library."},
                         {"publishedAt", seedDate("2026-12-13T10:00:00.000Z")}});
    // Another leader's item, never in the demo leader's feed.
    s.insert(kFeed, Scope{"mendara", "usr-mendara-staff"},
             Json{{"feedType", "twitter"},
                  {"item",
                   {{"id", "staff-tw-1"},
                    {"title", "The staff member's own feed"},
                    {"text", "Only theirs."},
                    {"publishedAt", seedDate("2026-12-17T07:00:00.000Z")}}}});
}

// Constructing this object at static initialisation hands seedFeed to the registrar; no other code
// here refers to the function.
const SeedRegistrar g_seedFeed(&seedFeed);

}  // namespace

LS_ROUTES(content)
{
    routes
        .add(Role::api, "GET", "/content/post/:id",
             [](Request& req, Response& res) {
                 const std::string id = req.param("id");
                 const std::string platform = lower(req.queryValue("platform"));
                 // Rows come newest first, so if several items share an id, the newest that also
                 // fits the platform is the one answered.
                 for (const auto& row : feedRows(req)) {
                     const Json& item = row["item"];
                     if (itemIdText(item) != id) continue;
                     const std::string own = lower(text(item, "platform"));
                     // The platform may name either the row's feedType or the item's own
                     // "platform". The seeded "ig-9" is therefore found with platform=instagram
                     // and with platform=video; without a platform the id alone decides.
                     if (!platform.empty() && platform != text(row, "feedType") && platform != own) continue;
                     return res.json(200, item);
                 }
                 res.error(404, "Post not found", "not_found");
             })
        .auth();

    routes
        .add(Role::api, "GET", "/content/:type",
             [](Request& req, Response& res) {
                 const std::string type = req.param("type");
                 if (!knownFeedType(type)) return res.error(400, "Unknown content type: " + type, "validation_error");
                 const std::string date = req.queryValue("date");
                 // The length is tested first, so that positions 4 and 7 exist when they are read.
                 // Only the length and the dashes are checked: "2026-13-99" passes and simply
                 // matches no item.
                 if (!date.empty() && (date.size() != 10 || date[4] != '-' || date[7] != '-'))
                     return res.error(400, "date must be YYYY-MM-DD", "validation_error");
                 const int page = engine::intQuery(req, "page", 0, 0, 1000000);
                 const int limit = engine::intQuery(req, "limit", 20, 1, 100);
                 std::vector<Json> items;
                 for (const auto& row : feedRows(req)) {
                     if (type != "all" && text(row, "feedType") != type) continue;
                     // Compares the first ten characters of the stored text, with no time zone
                     // conversion: "2026-12-16T18:40:00" matches 2026-12-16. For an item without a
                     // time, compare works on an empty text and differs, so the item is left out.
                     if (!date.empty() && itemWhen(row["item"]).compare(0, 10, date) != 0) continue;
                     items.push_back(row["item"]);
                 }
                 // Page 0 is the first; the engine's pages count from 1.
                 const Page p = Page::slice(std::move(items), page + 1, limit);
                 Json list = p.items;
                 // From here the type alone picks the envelope, even for an empty page. "twitter"
                 // and "all" give a bare array, so a client gets no total with them.
                 if (type == "twitter" || type == "all") return res.json(200, list);
                 if (type == "news") return res.json(200, Json{{"items", list}, {"total", p.total}});
                 if (type == "instagram") return res.json(200, Json{{"content", list}});
                 // Reached by "youtube", "reddit" and "facebook", the known types not answered
                 // above.
                 res.json(200, Json{{"success", true}, {"data", list}});
             })
        .auth();
}
