// The user's connected social and messaging accounts ("social_accounts", one store also read by
// GET /user/social-media-accounts) at "/sm-accounts/:userId", and the social-media host's view of
// the Instagram accounts and Facebook pages among them: posts, profiles, comments and their
// moderation, post insights, and public posts of pages the user does not own ("sm_content":
// one record per account with its profile and its posts, each post with its comments).
// Whose accounts are read is the token's business (and the delegation headers'): the "userId" a
// request names, in its path or its body, decides nothing. An account the caller does not hold
// answers 404, as does a post or comment that is not on it.
#include "internal.h"

#include <algorithm>

using namespace ls;

namespace social_accounts {

const char* const kAccounts = "social_accounts";
const char* const kContent = "sm_content";

std::string either(const Json& j, const char* a, const char* b) { return text(j, a).empty() ? text(j, b) : text(j, a); }

void answerAccounts(Request& req, Response& res)
{
    const std::string category = req.queryValue("category");
    Json accounts = Json::array();
    for (auto& r : store().all(kAccounts, callerScope(req)))
        if (category.empty() || text(r, "category") == category) accounts.push_back(publicRecord(r));
    res.success(Json{{"accounts", accounts}});
}

// The content record of the caller's account `id` on `platform` ("instagram" or "facebook").
std::optional<Json> contentOf(const Request& req, const std::string& platform, const std::string& id)
{
    if (id.empty()) return std::nullopt;
    bool held = false;
    for (auto& a : store().all(kAccounts, callerScope(req)))
        if (lower(text(a, "platform")) == platform && either(a, "platformUserId", "platform_user_id") == id) held = true;
    if (!held) return std::nullopt;
    for (auto& c : store().all(kContent, callerScope(req)))
        if (text(c, "platform") == platform && text(c, "accountId") == id) return c;
    return Json{{"platform", platform}, {"accountId", id}, {"posts", Json::array()}, {"profile", Json::object()}};
}

// The request's named fields, from the body (POST) or the query (GET).
std::string field(const Request& req, const Json& body, const char* key)
{
    return req.method == "GET" ? req.queryValue(key) : text(body, key);
}

bool readBody(Request& req, Response& res, Json& body) { return req.method == "GET" || bodyObject(req, res, body); }

Json postsOf(const Json& content, int limit)
{
    Json out = Json::array();
    if (content.contains("posts") && content["posts"].is_array())
        for (const auto& p : content["posts"]) {
            if (static_cast<int>(out.size()) >= limit) break;
            Json post = p;
            post.erase("comments");
            post.erase("insights");
            out.push_back(post);
        }
    return out;
}

int limitOf(const Request& req, const Json& body)
{
    const Json* v = body.contains("limit") ? &body["limit"] : nullptr;
    if (v && v->is_number_integer()) return std::clamp(v->get<int>(), 1, 100);
    const std::string q = req.queryValue("limit");
    return !q.empty() && q.size() < 4 && std::all_of(q.begin(), q.end(), ::isdigit) ? std::clamp(std::stoi(q), 1, 100) : 25;
}

// The post `postId` of the content, or none.
Json* postIn(Json& content, const std::string& postId)
{
    if (!content.contains("posts") || !content["posts"].is_array()) return nullptr;
    for (auto& p : content["posts"])
        if (text(p, "id") == postId) return &p;
    return nullptr;
}

// The comment `id` anywhere in the content (replies too), with the list that holds it.
Json* commentIn(Json& list, const std::string& id, Json** holder)
{
    if (!list.is_array()) return nullptr;
    for (auto& c : list) {
        if (text(c, "id") == id) {
            *holder = &list;
            return &c;
        }
        if (c.contains("comments") && c["comments"].is_object() && c["comments"].contains("data"))
            if (Json* found = commentIn(c["comments"]["data"], id, holder)) return found;
    }
    return nullptr;
}

void save(const Request& req, const Json& content)
{
    if (content.contains("id")) store().patch(kContent, callerScope(req), text(content, "id"), Json{{"posts", content["posts"]}});
}

// The caller's account a read names by `idKey`, with the read's body (empty on a GET); none, with
// the refusal answered, when the body is not an object or the caller holds no such account.
std::optional<Json> requestedAccount(Request& req, Response& res, const std::string& platform, const char* idKey, Json& body)
{
    body = Json::object();
    if (!readBody(req, res, body)) return std::nullopt;
    auto content = contentOf(req, platform, field(req, body, idKey));
    if (!content) res.error(404, "Account not found", "not_found");
    return content;
}

// The post of the caller's account a read names by `postKey`; none, answered 404, when it is not there.
std::optional<Json> requestedPost(Request& req, Response& res, const std::string& platform, const char* idKey,
                                  const char* postKey)
{
    Json body;
    auto content = requestedAccount(req, res, platform, idKey, body);
    if (!content) return std::nullopt;
    const Json* post = postIn(*content, field(req, body, postKey));
    if (!post) {
        res.error(404, "Post not found", "not_found");
        return std::nullopt;
    }
    return *post;
}

// POST /instagram/media, GET /facebook/get-user-posts (with "pageId"; with "url" alone the public posts).
void posts(Request& req, Response& res, const std::string& platform, const char* idKey)
{
    if (platform == "facebook" && req.queryValue("pageId").empty() && !req.queryValue("url").empty()) {
        Json posts = Json::array();
        for (auto& c : store().all(kContent, Scope{callerScope(req).brand, {}}))
            if (text(c, "platform") == "facebook" && text(c, "publicUrl") == req.queryValue("url")) posts = postsOf(c, 25);
        return res.json(200, Json{{"success", true}, {"data", Json{{"posts", posts}}}});
    }
    Json body;
    const auto content = requestedAccount(req, res, platform, idKey, body);
    if (!content) return;
    const Json list = postsOf(*content, limitOf(req, body));
    res.json(200, Json{{"success", true}, {"data", platform == "instagram" ? Json{{"data", list}} : list}});
}

void profile(Request& req, Response& res, const std::string& platform, const char* idKey)
{
    Json body;
    const auto content = requestedAccount(req, res, platform, idKey, body);
    if (!content) return;
    const Json p = content->contains("profile") ? (*content)["profile"] : Json::object();
    // An Instagram account the host has no profile of answers an empty list, as the platform does.
    const bool none = !p.is_object() || p.empty();
    res.json(200, Json{{"success", true}, {"data", platform == "instagram" ? (none ? Json::array() : Json::array({p})) : p}});
}

void comments(Request& req, Response& res, const std::string& platform, const char* idKey, const char* postKey)
{
    const auto post = requestedPost(req, res, platform, idKey, postKey);
    if (!post) return;
    const Json list = post->contains("comments") && (*post)["comments"].is_array() ? (*post)["comments"] : Json::array();
    res.json(200, Json{{"success", true}, {"data", Json{{"data", list}}}});
}

// Hide, delete or reply: the comment must be on one of the caller's posts.
void moderate(Request& req, Response& res, const std::string& platform, const char* idKey, const std::string& action)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    const std::string commentId = text(body, "commentId");
    if (commentId.empty()) return res.error(400, "\"commentId\" is required", "validation_error");
    if (action == "hide" && (!body.contains("hidden") || !body["hidden"].is_boolean()))
        return res.error(400, "\"hidden\" must be true or false", "validation_error");
    std::string message = text(body, "message");
    if (action == "reply" && message.find_first_not_of(" \t\r\n") == std::string::npos)
        return res.error(400, "\"message\" must not be blank", "validation_error");
    auto content = contentOf(req, platform, text(body, idKey));
    if (!content) return res.error(404, "Account not found", "not_found");
    Json* holder = nullptr;
    Json* comment = nullptr;
    if (content->contains("posts") && (*content)["posts"].is_array())
        for (auto& p : (*content)["posts"])
            if (!comment && p.contains("comments")) comment = commentIn(p["comments"], commentId, &holder);
    if (!comment) return res.error(404, "Comment not found", "not_found");
    if (action == "hide") {
        (*comment)[platform == "instagram" ? "hidden" : "is_hidden"] = body["hidden"].get<bool>();
    } else if (action == "delete") {
        holder->erase(std::remove_if(holder->begin(), holder->end(), [&](const Json& c) { return text(c, "id") == commentId; }),
                      holder->end());
    } else {
        Json reply{{"id", "reply-" + newId()}, {"created_time", nowIso()}};
        reply[platform == "instagram" ? "text" : "message"] = message;
        if (platform == "instagram") {
            reply["username"] = "you";
            reply["timestamp"] = nowIso();
        } else {
            reply["from"] = Json{{"name", "You"}};
        }
        if (!comment->contains("comments") || !(*comment)["comments"].is_object())
            (*comment)["comments"] = Json{{"data", Json::array()}};
        (*comment)["comments"]["data"].push_back(reply);
    }
    save(req, *content);
    res.json(200, Json{{"success", true}});
}

void insights(Request& req, Response& res, const std::string& platform, const char* idKey, const char* postKey)
{
    const auto post = requestedPost(req, res, platform, idKey, postKey);
    if (!post) return;
    res.json(200, Json{{"success", true}, {"data", post->contains("insights") ? (*post)["insights"] : Json::object()}});
}

}  // namespace social_accounts

LS_ROUTES(social_accounts)
{
    using namespace social_accounts;
    routes.add(Role::api, "GET", "/sm-accounts/:userId", answerAccounts).auth();
    routes.add(Role::sm, "POST", "/instagram/media", [](Request& q, Response& s) { posts(q, s, "instagram", "accountId"); })
        .auth();
    routes.add(Role::sm, "GET", "/facebook/get-user-posts", [](Request& q, Response& s) { posts(q, s, "facebook", "pageId"); })
        .auth();
    routes.add(Role::sm, "POST", "/instagram/profiles", [](Request& q, Response& s) { profile(q, s, "instagram", "accountId"); })
        .auth();
    routes
        .add(Role::sm, "GET", "/facebook/get-user-profile", [](Request& q, Response& s) { profile(q, s, "facebook", "pageId"); })
        .auth();
    routes
        .add(Role::sm, "POST", "/instagram/get-comments",
             [](Request& q, Response& s) { comments(q, s, "instagram", "igUserId", "mediaId"); })
        .auth();
    routes
        .add(Role::sm, "GET", "/facebook/get-comments",
             [](Request& q, Response& s) { comments(q, s, "facebook", "pageId", "postId"); })
        .auth();
    for (const auto& [action, path] : std::vector<std::pair<std::string, std::string>>{
             {"hide", "hide-comment"}, {"delete", "delete-comment"}, {"reply", "reply-to-comment"}}) {
        routes
            .add(Role::sm, "POST", "/instagram/" + path,
                 [action = action](Request& q, Response& s) { moderate(q, s, "instagram", "igUserId", action); })
            .auth();
        routes
            .add(Role::sm, "POST", "/facebook/" + path,
                 [action = action](Request& q, Response& s) { moderate(q, s, "facebook", "pageId", action); })
            .auth();
    }
    routes
        .add(Role::sm, "POST", "/instagram/get-post-insights",
             [](Request& q, Response& s) { insights(q, s, "instagram", "igUserId", "mediaId"); })
        .auth();
    routes
        .add(Role::sm, "GET", "/facebook/get-post-insights",
             [](Request& q, Response& s) { insights(q, s, "facebook", "pageId", "postId"); })
        .auth();
    routes
        .add(Role::sm, "POST", "/linkedin/post-analytics",
             [](Request& q, Response& s) {
                 Json body;
                 if (!bodyObject(q, s, body)) return;
                 if (text(body, "postUrn").empty()) return s.error(400, "\"postUrn\" is required", "validation_error");
                 bool held = false;
                 for (auto& a : store().all(kAccounts, callerScope(q)))
                     if (lower(text(a, "platform")) == "linkedin") held = true;
                 if (!held) return s.error(404, "Account not found", "not_found");
                 s.json(200, Json{{"success", true},
                                  {"data", Json{{"postUrn", text(body, "postUrn")}, {"impressions", 0}, {"clicks", 0}}}});
             })
        .auth();
    routes
        .add(Role::sm, "POST", "/instagram/public-posts",
             [](Request& q, Response& s) {
                 Json body;
                 if (!bodyObject(q, s, body)) return;
                 const std::string handle = text(body, "handle");
                 if (handle.empty()) return s.error(400, "\"handle\" is required", "validation_error");
                 Json list = Json::array();
                 for (auto& c : store().all(kContent, Scope{callerScope(q).brand, {}}))
                     if (text(c, "platform") == "instagram" && text(c, "publicHandle") == handle) list = postsOf(c, 25);
                 s.json(200, Json{{"success", true}, {"data", list}});
             })
        .auth();
}
