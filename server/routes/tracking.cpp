// The older per-platform trackers: news feeds, Twitter accounts, YouTube channels, Facebook pages,
// Instagram accounts and Reddit communities, one endpoint per kind under "/tracking/". Each kind
// takes the body its own backend took (a feed's name and address, a profile's address under the
// kind's own key) and removes as that backend did: a news feed by the id in the body, a YouTube
// channel by the id in the path and the body, the others by the id in the path. The backend
// answered lists in three forms over its life; a test hook picks which one the lists use.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <array>
#include <cctype>

using namespace ls;

namespace {
const char* const kTrackedItems = "tracked_items";
const char* const kTrackingShape = "__tracking_shape";

struct TrackerKind {
    const char* type;
    const char* base;
    const char* urlKey;  // the body's key of the address ("" for news: "url" with a name)
};
constexpr std::array<TrackerKind, 6> kTrackerKinds{{{"news", "/tracking/news/feeds", "url"},
                                                    {"twitter", "/tracking/twitter", "username"},
                                                    {"youtube", "/tracking/youtube", "channelUrl"},
                                                    {"facebook", "/tracking/facebook", "pageUrl"},
                                                    {"instagram", "/tracking/instagram", "username"},
                                                    {"reddit", "/tracking/reddit", "communityUrl"}}};

std::string trackerTrimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The last path segment of an address ("https://x.example/@chan/" gives "@chan").
std::string trackerHandleOf(std::string url)
{
    while (!url.empty() && url.back() == '/') url.pop_back();
    const auto slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// "paginated" (the default), "wrapped" or "list".
std::string trackingShape()
{
    if (auto record = store().findOne(kTrackingShape, Scope{}, "kind", "shape")) return text(*record, "shape");
    return "paginated";
}

// The record a creation stores: what was sent, with the fields the lists show filled from it.
Json trackedItemOf(const TrackerKind& kind, const Json& body)
{
    const std::string type = kind.type;
    const std::string address = trackerTrimmed(text(body, kind.urlKey));
    Json item{{"trackerType", type}};
    if (type == "news") {
        item["name"] = trackerTrimmed(text(body, "name"));
        item["url"] = address;
        item["feedUrl"] = address;
        item["feedName"] = item["name"];
        item["description"] = trackerTrimmed(text(body, "description"));
        return item;
    }
    const std::string handle = trackerHandleOf(address);
    item[kind.urlKey] = address;
    if (type == "twitter") {
        item["screen_name"] = handle;
        item["name"] = "";
    } else if (type == "youtube") {
        item["title"] = handle;
        item["channelUrl"] = address;
    } else if (type == "facebook") {
        item["name"] = handle;
        item["url"] = address;
    } else if (type == "instagram") {
        item["username"] = handle;
    } else {
        item["name"] = handle;
    }
    return item;
}

void listTracked(const TrackerKind& kind, Request& req, Response& res)
{
    int page = 1, limit = 20;
    try {
        page = std::max(1, std::stoi(req.queryValue("page", "1")));
        limit = std::clamp(std::stoi(req.queryValue("limit", "20")), 1, 100);
    } catch (...) {
        return res.error(400, "\"page\" and \"limit\" must be numbers", "validation_error");
    }
    std::vector<Json> items;
    for (auto& r : store().allWhere(kTrackedItems, callerScope(req), "trackerType", kind.type)) items.push_back(publicRecord(r));
    const std::string shape = trackingShape();
    if (shape == "list") return res.json(200, Json(items));
    if (shape == "wrapped") {
        const std::string type = kind.type;
        const char* key = type == "news" ? "feeds" : type == "twitter" ? "data" : "results";
        return res.json(200, Json{{"success", true}, {key, Json(items)}});
    }
    res.success(Page::slice(std::move(items), page, limit).toJson());
}

void createTracked(const TrackerKind& kind, Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    const std::string type = kind.type;
    std::vector<std::string> required{kind.urlKey};
    if (type == "news") required.insert(required.begin(), "name");
    std::map<std::string, std::string> types;
    for (const auto& key : required) types[key] = "string";
    if (type == "news") types["description"] = "string";
    if (!engine::checkFieldTypes(body, types, res)) return;
    for (const auto& key : required)
        if (trackerTrimmed(text(body, key.c_str())).empty())
            return res.error(400, "Missing required fields: " + key, "validation_error");
    res.success(publicRecord(store().insert(kTrackedItems, callerScope(req), trackedItemOf(kind, body))), 201);
}

void removeTracked(const std::string& type, const std::string& id, Request& req, Response& res)
{
    if (id.empty()) return res.error(400, "Missing required fields: id", "validation_error");
    const Scope scope = callerScope(req);
    const auto record = store().get(kTrackedItems, scope, id);
    // Another owner's tracker (or another kind's) is not found.
    if (!record || text(*record, "trackerType") != type) return res.error(404, "Tracker not found", "not_found");
    store().remove(kTrackedItems, scope, id);
    res.success(Json{{"id", id}, {"deleted", true}});
}
}  // namespace

LS_ROUTES(tracking)
{
    store().indexField(kTrackedItems, "trackerType");
    for (const auto& kind : kTrackerKinds) {
        const std::string base = kind.base;
        const std::string type = kind.type;
        routes.add(Role::api, "GET", base, [kind](Request& req, Response& res) { listTracked(kind, req, res); }).auth();
        routes.add(Role::api, "POST", base, [kind](Request& req, Response& res) { createTracked(kind, req, res); }).auth();
        if (type == "news") {
            // A feed is removed by the id in the body.
            routes
                .add(Role::api, "DELETE", base,
                     [type](Request& req, Response& res) {
                         Json body;
                         if (!bodyObject(req, res, body)) return;
                         removeTracked(type, text(body, "id"), req, res);
                     })
                .auth();
            continue;
        }
        routes
            .add(Role::api, "DELETE", base + "/:id",
                 [type](Request& req, Response& res) {
                     if (type == "youtube") {
                         // The channel's id in the path and the body, and both the same.
                         Json body;
                         if (!bodyObject(req, res, body)) return;
                         if (text(body, "id") != req.param("id"))
                             return res.error(400, "The body's \"id\" must name the channel of the path", "validation_error");
                     }
                     removeTracked(type, req.param("id"), req, res);
                 })
            .auth();
    }

    // Test hook: which of the three list forms the lists answer in ("paginated", "wrapped", "list").
    routes
        .add(Role::any, "POST", "/__test/tracking/shape",
             [](Request& req, Response& res) {
                 const std::string shape = text(req.json, "shape");
                 if (shape != "paginated" && shape != "wrapped" && shape != "list")
                     return res.error(400, "\"shape\" must be paginated, wrapped or list", "validation_error");
                 store().removeWhere(kTrackingShape, Scope{}, "kind", "shape");
                 store().insert(kTrackingShape, Scope{}, Json{{"kind", "shape"}, {"shape", shape}});
                 res.success(Json{{"shape", shape}});
             })
        .testOnly();
}
