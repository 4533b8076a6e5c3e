// Broadcasts: the history of the sagas started on the caller's behalf (one record per broadcast,
// its posts inside), one saga with its posts, the pending broadcast requests of other leaders (the
// broadcast posts among the pending actions, which the menu badge counts too), and the messaging
// summary of the campaign channels. The sagas are made by code at every seeding: forty-odd
// regular records, each dated from the service's now.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <vector>

using namespace ls;

namespace {

const char* const kSagas = "broadcast_sagas";

std::string upperText(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// "2026-12-19T09:07:00.000Z" for a moment `minutesAgo` before the service's now.
std::string isoMinutesAgo(long long minutesAgo) { return isoFromMillis((nowMillis() - minutesAgo * 60 * 1000) / 1000 * 1000); }

// One post of a saga: who posts where, with what, and how it went.
Json sagaPost(int n, const char* platform, const char* status, const char* user, const std::string& text)
{
    Json content = Json::object();
    if (!text.empty()) content["text"] = text;
    return Json{{"id", "post-" + std::to_string(n)}, {"platform", platform}, {"action", "post"},
                {"user", {{"name", user}}},          {"status", status},     {"content", content}};
}

// What one brand's broadcasts say and who sends them: each demo organisation speaks of its own
// affairs, so a brand's history never shows the other's campaign.
struct SagaVoice {
    std::vector<const char*> titles;
    std::vector<const char*> initiators;
    std::vector<const char*> supporters;
    const char* detailsWhere;  // where a post sends its readers for the rest
    // The showcase saga, still going.
    const char* showcaseTitle;
    const char* showcaseMessage;
    const char* showcasePosts[6];
    const char* firstPostUrl;
    const char* facebookPostUrl;
};

// A council candidate's ward campaign.
const SagaVoice kMendaraVoice{
    {"Rally invite for Saturday", "Winter surgeries moved", "Clean streets thank-you", "Library hours petition",
     "Bus route 14 consultation", "Ward 4 newsletter", "Flood defence update", "Youth football funding", "Council tax explainer",
     "Market day road closures", "Volunteer drive", "Planning meeting reminder", "Food bank collection point",
     "Street lighting survey", "Polling day reminder"},
    {"Avery Lindqvist", "Jonah Whitcombe", "Mara Osei"},
    {"Dana Fields", "Tomas Whitfield", "Ines Marlow", "Kofi Mensah", "Lena Brandt", "Omar Aziz"},
    ": details on the ward page.",
    "Rally invite",
    "Join us at Mill Lane on Saturday at 11.",
    {"Join us at Mill Lane on Saturday at 11 — bring a friend!", "Saturday, Mill Lane, 11 am. See you there.",
     "Our ward rally is this Saturday at Mill Lane.", "Rally day!", "", "Rally at Mill Lane, Saturday 11:00."},
    "https://x.com/danafields/status/1870000000000000001",
    "https://facebook.example/lindqvistforcouncil/posts/42"};

// A tenants' union: its members, their repairs, rents and assemblies.
const SagaVoice kQuorvelVoice{{"Tenants' assembly invite", "Rent freeze petition", "Repairs survey reminder",
                               "Damp and mould drop-in", "Quay House repairs update", "Members' newsletter",
                               "Deposit rights explainer", "Know your rights evening"},
                              {"Priya Okonkwo-Hale", "Tomasz Reyes", "Amara Lawson"},
                              {"Bilal Hassan", "Chen Murray", "Dalia Mansour", "Emeka Obi", "Farah Siddiqui", "Goran Petrovic"},
                              ": details on the union's page.",
                              "Assembly invite",
                              "Join us at the Harbourside community hall on Thursday at 7.",
                              {"Tenants' assembly on Thursday at 7 at the Harbourside community hall — bring a neighbour!",
                               "Thursday, 7 pm, Harbourside community hall. See you there.",
                               "Our quarterly tenants' assembly is this Thursday at the community hall.", "Assembly night!", "",
                               "Tenants' assembly at the community hall, Thursday 19:00."},
                              "https://x.com/bilalberg/status/1870000000000000002",
                              "https://facebook.example/harboursidetenants/posts/42"};

// A saga's status as its posts tell it: running while a post is still posting, queued or waiting
// for approval; once every post is through, completed when all succeeded, failed when none did,
// and partially completed in between.
std::string statusOfPosts(int total, int successful, int failed)
{
    if (successful + failed < total) return "IN_PROGRESS";
    if (failed == 0) return "COMPLETED";
    return successful == 0 ? "FAILED" : "PARTIALLY_COMPLETED";
}

// A platform as the assistant names it.
std::string platformName(const std::string& platform)
{
    static const std::pair<const char*, const char*> names[] = {{"twitter", "Twitter"},   {"x", "X"},
                                                                {"linkedin", "LinkedIn"}, {"instagram", "Instagram"},
                                                                {"facebook", "Facebook"}, {"mastodon", "Mastodon"}};
    for (const auto& [key, name] : names)
        if (platform == key) return name;
    return platform;
}

// "Twitter, LinkedIn and Facebook": each platform the posts go to, once, in the order of the posts.
std::string platformList(const Json& posts)
{
    std::vector<std::string> names;
    for (const auto& p : posts) {
        const std::string name = platformName(text(p, "platform"));
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::string list;
    for (size_t k = 0; k < names.size(); ++k) list += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    return list;
}

// The conversation a saga was started from: the user asks for the broadcast a minute before the
// saga starts, and the assistant answers as it queues the posts.
Json sagaConversation(const Json& saga, const std::string& message, long long minutesAgo)
{
    const std::string id = text(saga, "conversationId");
    const std::string asked = isoMinutesAgo(minutesAgo + 1);
    const std::string queued = text(saga, "createdAt");
    const auto& posts = saga["posts"];
    const std::string count = std::to_string(posts.size());
    Json messages = Json::array({{{"id", id + "-m-1"},
                                  {"content", "Please broadcast this to our supporters: \"" + message + "\""},
                                  {"role", "user"},
                                  {"createdAt", asked},
                                  {"metadata", {{"role", "user"}}}},
                                 {{"id", id + "-m-2"},
                                  {"content", "I've queued " + count + " posts on " + platformList(posts) +
                                                  ". You can follow how each one goes under My Broadcasts."},
                                  {"role", "assistant"},
                                  {"createdAt", queued},
                                  {"metadata", {{"role", "assistant"}}}}});
    return Json{{"id", id},
                {"title", text(saga, "conversationTitle")},
                {"source", "USER_INITIATED"},
                {"status", "ACTIVE"},
                {"createdAt", asked},
                {"updatedAt", queued},
                {"lastMessageAt", queued},
                {"messages", std::move(messages)}};
}

// The caller's sagas: 45 for the demo owner, in every status (one written in lower case, one of a
// status this client does not name), one without a saga id; a few for the second brand's owner.
// Each saga's status and counts are worked out from its posts, so the two never disagree.
// Most name the conversation they were started from, which is seeded with them.
void seedSagas(Store& s)
{
    static const char* const statuses[] = {"COMPLETED", "IN_PROGRESS", "FAILED", "COMPLETED", "PARTIALLY_COMPLETED"};
    const auto add = [&s](const Scope& scope, int count, const std::string& prefix, const std::string& conversationPrefix,
                          const SagaVoice& voice) {
        const auto title = [&voice](int i) { return std::string(voice.titles[size_t(i) % voice.titles.size()]); };
        for (int i = 0; i < count; ++i) {
            Json saga = Json::object();
            const std::string sagaId = prefix + std::to_string(i + 1);
            saga["id"] = sagaId;
            if (i != 7) saga["sagaId"] = sagaId;  // an older record written before sagas had ids
            saga["conversationTitle"] = title(i);
            saga["invokingUser"] = {{"name", voice.initiators[size_t(i) % voice.initiators.size()]}};
            // Newest first: minutes, hours, days, then weeks back.
            const long long minutesAgo = i == 0 ? 0 : i == 1 ? 59 : i == 2 ? 23 * 60 : i == 3 ? 6 * 1440 : i * 2 * 1440 + 90;
            saga["createdAt"] = isoMinutesAgo(minutesAgo);
            // Sagas are kept apart by brand, conversations by id alone: the second brand's have ids of their own.
            saga["conversationId"] = i % 4 == 3 ? "" : conversationPrefix + std::to_string(i + 1);
            if (i == 0) saga["title"] = voice.showcaseTitle;
            if (i == 0) saga["message"] = voice.showcaseMessage;
            if (i == 0) saga["platform"] = "multi";

            Json posts = Json::array();
            if (i == 0) {
                // The showcase, still going: every post status, every kind of body.
                const auto& said = voice.showcasePosts;
                const auto& who = voice.supporters;
                Json p1 = sagaPost(1, "twitter", "SUCCESS", who[0], said[0]);
                p1["postUrl"] = voice.firstPostUrl;
                Json p2 = sagaPost(2, "x", "EXECUTING", who[1], said[1]);
                Json p3 = sagaPost(3, "linkedin", "FAILED", who[2], said[2]);
                p3["error"] = "The LinkedIn token has expired; reconnect the account.";
                Json p4 = sagaPost(4, "instagram", "pending_approval", who[3], said[3]);
                p4["content"]["media"] = Json::array(
                    {{{"url", "http://127.0.0.1:9999/demo-media/litter-pick-1.jpg"}, {"type", "image"}},
                     {{"url", "http://127.0.0.1:9999/demo-media/litter-pick.mp4"}, {"type", "video"}}});
                p4["content"]["mediaUrl"] = "http://127.0.0.1:9999/demo-media/litter-pick-2.jpg";
                Json p5 = sagaPost(5, "facebook", "SUCCESS", who[4], said[4]);
                p5["content"]["mediaUrl"] = "http://127.0.0.1:9999/demo-media/litter-pick-2.jpg";
                p5["postUrl"] = voice.facebookPostUrl;
                Json p6 = sagaPost(6, "mastodon", "QUEUED", who[5], said[5]);
                posts = Json::array({p1, p2, p3, p4, p5, p6});
            } else {
                // The posts of a saga meant to end in `intended`: a running one has posted some and is
                // posting or waiting on the rest, a partial one lost its first post, a failed one all.
                const std::string intended = statuses[i % 5];
                const char* const platforms[] = {"twitter", "linkedin", "facebook", "instagram"};
                const int n = 2 + i % 4;
                for (int k = 0; k < n; ++k) {
                    const char* postStatus = "SUCCESS";
                    if (intended == "FAILED" || (intended == "PARTIALLY_COMPLETED" && k == 0)) postStatus = "FAILED";
                    if (intended == "IN_PROGRESS" && k > 0) postStatus = k == n - 1 && i % 2 ? "PENDING_APPROVAL" : "EXECUTING";
                    Json post = sagaPost(k + 1, platforms[(i + k) % 4], postStatus,
                                         voice.supporters[size_t(i + k) % voice.supporters.size()],
                                         title(i) + voice.detailsWhere);
                    if (std::string(postStatus) == "FAILED") post["error"] = "The platform refused the post.";
                    posts.push_back(post);
                }
            }
            int completed = 0, successful = 0, failed = 0, pending = 0;
            for (const auto& p : posts) {
                const std::string st = upperText(text(p, "status"));
                if (st == "SUCCESS") ++completed, ++successful;
                if (st == "FAILED") ++completed, ++failed;
                if (st == "PENDING_APPROVAL") ++pending;
            }
            std::string status = statusOfPosts(int(posts.size()), successful, failed);
            if (i == 1) status = "in_progress";  // as an older service wrote it
            saga["status"] = status;
            // A finished saga ended after it started and before now: the last post went out up to
            // 45 minutes after the start.
            if (status != "in_progress" && status != "IN_PROGRESS")
                saga["completedAt"] = isoMinutesAgo(minutesAgo - std::min(45LL, minutesAgo));
            saga["posts"] = posts;
            saga["totalPosts"] = int(posts.size());
            saga["completedPosts"] = completed;
            saga["successfulPosts"] = successful;
            saga["failedPosts"] = failed;
            saga["pendingApprovalPosts"] = pending;
            // The conversation the saga was started from, which "View Conversation" opens.
            if (!text(saga, "conversationId").empty())
                s.insert("conversations", scope,
                         sagaConversation(saga, i == 0 ? std::string(voice.showcaseMessage) : title(i) + voice.detailsWhere,
                                          minutesAgo));
            s.insert(kSagas, scope, std::move(saga));
        }
    };
    add(Scope{"mendara", "usr-mendara-owner"}, 45, "saga-m-", "conv-broadcast-", kMendaraVoice);
    add(Scope{"quorvel", "usr-quorvel-owner"}, 4, "saga-q-", "conv-broadcast-q-", kQuorvelVoice);
}
const SeedRegistrar g_seedBroadcastSagas(&seedSagas);

// The summary of a saga as the history lists it: everything but its posts.
Json sagaSummary(Json saga)
{
    saga.erase("posts");
    saga.erase("id");
    return saga;
}

// A page of a list, newest first (20 to a page unless the query says).
void answerNewestFirst(Request& req, Response& res, std::vector<Json> chosen)
{
    newestFirst(chosen);
    Page p = Page::slice(std::move(chosen), engine::intQuery(req, "page", 1, 1, 1000000),
                         engine::intQuery(req, "limit", 20, 1, 100));
    res.success(p.toJson());
}

void listActivity(Request& req, Response& res)
{
    const std::string status = upperText(req.queryValue("status"));
    static const char* const known[] = {"IN_PROGRESS", "COMPLETED", "FAILED"};
    if (!status.empty() && std::find(std::begin(known), std::end(known), status) == std::end(known))
        return res.error(400, "status must be one of IN_PROGRESS, COMPLETED, FAILED", "validation_error");
    std::vector<Json> chosen;
    for (auto& saga : store().all(kSagas, callerScope(req)))
        if (status.empty() || upperText(text(saga, "status")) == status) chosen.push_back(sagaSummary(std::move(saga)));
    answerNewestFirst(req, res, std::move(chosen));
}

void getSaga(Request& req, Response& res)
{
    const std::string id = req.param("sagaId");
    auto saga = store().findOne(kSagas, callerScope(req), "sagaId", id);
    if (!saga) return res.error(404, "Broadcast not found", "not_found");
    saga->erase("id");
    res.success(*saga);
}

// A pending broadcast request: a broadcast post among the pending actions, still undecided, that
// another leader asked the account to post or share. A send of the account's own to several
// recipients (payload.recipients, decided through approve-all) is no such request: it waits in the
// pending actions' inbox with its list of recipients.
bool isPendingRequest(const Json& action)
{
    const std::string type = upperText(text(action, "actionType"));
    if (!(type.empty() || type == "BROADCAST_POST") || text(action, "status") != "PENDING") return false;
    const auto payload = action.find("payload");
    if (payload == action.end() || !payload->is_object()) return true;
    const auto recipients = payload->find("recipients");
    return recipients == payload->end() || !recipients->is_array() || recipients->empty();
}

void listRequests(Request& req, Response& res)
{
    std::vector<Json> chosen;
    for (auto& a : store().all("pending_actions", callerScope(req)))
        if (isPendingRequest(a)) chosen.push_back(publicRecord(std::move(a)));
    answerNewestFirst(req, res, std::move(chosen));
}

// The campaign channels' figures, as the backend answers them: no envelope, whole numbers.
void messagingSummary(Request& req, Response& res)
{
    int campaigns = 0, sent = 0, delivered = 0, failedCount = 0;
    Json recent = Json::array();
    for (const auto& saga : store().all(kSagas, callerScope(req))) {
        ++campaigns;
        const int total = saga.value("totalPosts", 0);
        const int failedPosts = saga.value("failedPosts", 0);
        sent += total;
        failedCount += failedPosts;
        delivered += saga.value("successfulPosts", 0);
        if (recent.size() < 5)
            recent.push_back(Json{{"id", saga.value("sagaId", text(saga, "id"))},
                                  {"platform", "whatsapp"},
                                  {"totalPosts", total},
                                  {"successfulPosts", saga.value("successfulPosts", 0)},
                                  {"failedPosts", failedPosts},
                                  {"status", text(saga, "status")},
                                  {"createdAt", text(saga, "createdAt")},
                                  {"completedAt", saga.contains("completedAt") ? saga["completedAt"] : Json(nullptr)}});
    }
    const auto channel = [](int c, int s, int d, int f) {
        return Json{{"campaigns", c}, {"sent", s}, {"delivered", d}, {"failed", f}};
    };
    res.json(
        200,
        Json{{"totals",
              {{"totalCampaigns", campaigns}, {"totalSent", sent}, {"totalDelivered", delivered}, {"totalFailed", failedCount}}},
             {"byPlatform",
              {{"whatsapp", channel(campaigns, sent, delivered, failedCount)},
               {"sms", channel(0, 0, 0, 0)},
               {"email", channel(0, 0, 0, 0)}}},
             {"recentCampaigns", recent}});
}

}  // namespace

int ls::pendingBroadcastRequests(const Scope& scope)
{
    int n = 0;
    for (const auto& a : store().all("pending_actions", scope))
        if (isPendingRequest(a)) ++n;
    return n;
}

LS_ROUTES(broadcasts)
{
    store().indexField(kSagas, "sagaId");
    routes.add(Role::api, "GET", "/broadcast/activity", listActivity).auth();
    routes.add(Role::api, "GET", "/broadcast/saga/:sagaId", getSaga).auth();
    routes.add(Role::api, "GET", "/broadcast/pending-actions", listRequests).auth();
    routes.add(Role::api, "GET", "/broadcast/messaging-summary", messagingSummary).auth();
}
