// Direct-message threads of the account's connected inboxes: WhatsApp under "/whatsapp/messaging",
// Instagram and Facebook Messenger under "/social-messaging". Each thread is a "messaging_threads"
// record holding its messages oldest first; the messages are answered newest first, as the
// platforms page them. An approved reply draft of a thread (a DM_REPLY pending action) is added to
// the thread as the account's own message (see pending_actions), as is a reply the user sends
// through ".../conversations/:id/reply". Lists are paged by "limit" and "cursor" (the "after"
// cursor of the previous page's answer; null on the last page). A thread the caller does not hold answers 404, whatever
// the request says it is; a blank reply answers 400.
#include "internal.h"

#include <algorithm>
#include <functional>
#include <optional>

using namespace ls;

namespace messaging {

const char* const kCollection = "messaging_threads";
constexpr int kMaxPageSize = 100;

int limitOf(const Request& req, int fallback)
{
    const std::string value = req.queryValue("limit");
    if (value.empty() || value.size() > 4 || !std::all_of(value.begin(), value.end(), ::isdigit)) return fallback;
    const int n = std::stoi(value);
    return n < 1 ? fallback : std::min(n, kMaxPageSize);
}

// Where a page starts: after the item the previous page ended on, which the "cursor" (or, as the
// platforms spell it, "after") of that page's answer names by its key, never by its place: a
// message or a reply between two pages moves every place, and a page asked by place began with an
// item the page before had already given. None is the first page. False (and 400) for a cursor
// this service did not write.
bool cursorKeyOf(const Request& req, Response& res, std::optional<std::string>& key)
{
    std::string cursor = req.queryValue("cursor");
    if (cursor.empty()) cursor = req.queryValue("after");
    key.reset();
    if (cursor.empty()) return true;
    const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    if (cursor.size() < 3 || cursor.size() > 2049 || cursor[0] != 'k' || cursor.size() % 2 == 0)
        return res.error(400, "Unknown cursor", "validation_error"), false;
    std::string decoded;
    for (std::size_t i = 1; i + 1 < cursor.size(); i += 2) {
        const int hi = digit(cursor[i]), lo = digit(cursor[i + 1]);
        if (hi < 0 || lo < 0) return res.error(400, "Unknown cursor", "validation_error"), false;
        decoded += static_cast<char>(hi * 16 + lo);
    }
    key = std::move(decoded);
    return true;
}

// The cursor of the page after the one ending on the item whose key is `key`: opaque to a client.
std::string cursorFor(const std::string& key)
{
    static const char* const kHex = "0123456789abcdef";
    std::string out = "k";
    for (unsigned char c : key) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// One page of a list from its item `start`, in the platforms' list shape: the cursor of the next
// page, naming the last item given by `keyOf`, while there is one.
void answerPage(Response& res, const std::vector<Json>& items, std::size_t start, int limit,
                const std::function<std::string(const Json&)>& keyOf)
{
    Json out = Json::array();
    for (std::size_t i = start; i < items.size() && static_cast<int>(out.size()) < limit; ++i) out.push_back(items[i]);
    const std::size_t next = start + out.size();
    const Json after = next < items.size() && !out.empty() ? Json(cursorFor(keyOf(out.back()))) : Json(nullptr);
    res.success(Json{{"data", out}, {"paging", Json{{"cursors", Json{{"after", after}}}}}});
}

// A page of messages, newest first, as the platforms page them: the next page is older, from the
// message after the one the cursor names.
void answerMessages(Request& req, Response& res, const Json& thread, int limit)
{
    std::optional<std::string> key;
    if (!cursorKeyOf(req, res, key)) return;
    std::vector<Json> newestFirst;
    auto it = thread.find("messages");
    if (it != thread.end() && it->is_array())
        for (auto m = it->rbegin(); m != it->rend(); ++m) newestFirst.push_back(*m);
    std::size_t start = 0;
    if (key) {
        const auto named = std::find_if(newestFirst.begin(), newestFirst.end(),
                                        [&](const Json& m) { return text(m, "id") == *key; });
        if (named == newestFirst.end()) return res.error(400, "Unknown cursor", "validation_error");
        start = static_cast<std::size_t>(named - newestFirst.begin()) + 1;
    }
    answerPage(res, newestFirst, start, limit, [](const Json& m) { return text(m, "id"); });
}

// The account's own id in a thread: the Instagram account on Instagram, else the page ("self").
std::string ownIdOf(const Json& thread)
{
    return text(thread, "platform") == "instagram" && !text(thread, "igAccountId").empty() ? text(thread, "igAccountId")
                                                                                           : text(thread, "pageId");
}

// A thread as the platforms list it: the latest message as its snippet and time, the contact's
// messages since the account last wrote as unread, and both parties.
Json conversationOf(const Json& thread)
{
    const Json messages = thread.contains("messages") && thread["messages"].is_array() ? thread["messages"] : Json::array();
    const std::string own = ownIdOf(thread);
    Json snippet = nullptr, updated = nullptr;
    std::string ownName = "You";
    int unread = 0;
    for (const auto& m : messages) {
        if (!m.is_object()) continue;
        const bool mine = m.contains("from") && text(m["from"], "id") == own;
        if (mine && !text(m["from"], "name").empty()) ownName = text(m["from"], "name");
        unread = mine ? 0 : unread + 1;
        snippet = m.contains("message") ? m["message"] : Json(nullptr);
        if (!text(m, "created_time").empty()) updated = text(m, "created_time");
    }
    const Json contact = thread.contains("contact") && thread["contact"].is_object() ? thread["contact"] : Json::object();
    Json participants = Json::array();
    participants.push_back(Json{{"id", text(contact, "id")}, {"name", text(contact, "name")}});
    participants.push_back(Json{{"id", own}, {"name", ownName}});
    Json c{{"id", text(thread, "id")}};
    if (!snippet.is_null()) c["snippet"] = snippet;
    if (!updated.is_null()) c["updated_time"] = updated;
    c["unread_count"] = unread;
    c["message_count"] = static_cast<int>(messages.size());
    c["participants"] = Json{{"data", participants}};
    return c;
}

// A page of the threads of one inbox, newest first, in the platforms' list shape. The cursor names
// the last thread given by its time and id: the next page holds the threads listed after it, so a
// thread that a new message moved to the top meanwhile is not given again (a refresh reads it).
void answerConversations(Request& req, Response& res, std::vector<Json> threads, int limit)
{
    std::optional<std::string> key;
    if (!cursorKeyOf(req, res, key)) return;
    std::vector<Json> listed;
    for (const auto& t : threads) listed.push_back(conversationOf(t));
    // Ties by id: a page boundary falls in the same place on every request.
    const auto before = [](const std::string& ta, const std::string& ida, const std::string& tb, const std::string& idb) {
        return ta != tb ? ta > tb : ida < idb;
    };
    std::stable_sort(listed.begin(), listed.end(), [&](const Json& a, const Json& b) {
        return before(text(a, "updated_time"), text(a, "id"), text(b, "updated_time"), text(b, "id"));
    });
    const auto keyOf = [](const Json& c) { return text(c, "updated_time") + '\n' + text(c, "id"); };
    std::size_t start = 0;
    if (key) {
        const std::size_t cut = key->find('\n');
        if (cut == std::string::npos) return res.error(400, "Unknown cursor", "validation_error");
        const std::string time = key->substr(0, cut), id = key->substr(cut + 1);
        while (start < listed.size() && !before(time, id, text(listed[start], "updated_time"), text(listed[start], "id")))
            ++start;
    }
    answerPage(res, listed, start, limit, keyOf);
}

void whatsappConversations(Request& req, Response& res)
{
    std::vector<Json> threads;
    for (auto& t : store().all(kCollection, callerScope(req)))
        if (text(t, "platform") == "whatsapp") threads.push_back(t);
    answerConversations(req, res, threads, limitOf(req, 25));
}

void socialConversations(Request& req, Response& res)
{
    const std::string platform = req.queryValue("platform");
    const std::string pageId = req.queryValue("pageId");
    const std::string ig = req.queryValue("igAccountId");
    if (platform != "facebook" && platform != "instagram")
        return res.error(400, "\"platform\" must be facebook or instagram", "validation_error");
    if (pageId.empty()) return res.error(400, "\"pageId\" is required", "validation_error");
    std::vector<Json> threads;
    for (auto& t : store().all(kCollection, callerScope(req)))
        if (text(t, "platform") == platform && text(t, "pageId") == pageId && (ig.empty() || text(t, "igAccountId") == ig))
            threads.push_back(t);
    answerConversations(req, res, threads, limitOf(req, 25));
}

// The reply's text: a string with something in it, else 400.
bool replyText(Response& res, const Json& body, std::string& message)
{
    if (!body.contains("message") || !body["message"].is_string())
        return res.error(400, "\"message\" is required", "validation_error"), false;
    message = body["message"].get<std::string>();
    if (message.find_first_not_of(" \t\r\n") == std::string::npos)
        return res.error(400, "\"message\" must not be blank", "validation_error"), false;
    return true;
}

void whatsappReply(Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    auto thread = messagingThread(callerScope(req), req.param("id"));
    if (!thread || text(*thread, "platform") != "whatsapp") return res.error(404, "Conversation not found", "not_found");
    std::string message;
    if (!replyText(res, body, message)) return;
    if (body.contains("platformAccountId") && !body["platformAccountId"].is_string())
        return res.error(400, "\"platformAccountId\" must be text", "validation_error");
    appendOwnMessage(callerScope(req), text(*thread, "id"), message);
    res.success(Json{{"conversationId", text(*thread, "id")}, {"sent", true}});
}

// The addressing must be the thread's own: its platform, its page, its Instagram account when one
// is named, and its contact as the recipient.
void socialReply(Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    for (const char* key : {"platform", "pageId", "recipientId"})
        if (text(body, key).empty()) return res.error(400, std::string("\"") + key + "\" is required", "validation_error");
    const std::string platform = text(body, "platform");
    if (platform != "facebook" && platform != "instagram")
        return res.error(400, "\"platform\" must be facebook or instagram", "validation_error");
    auto thread = store().get(kCollection, callerScope(req), req.param("id"));
    if (!thread || text(*thread, "platform") != platform || text(*thread, "pageId") != text(body, "pageId"))
        return res.error(404, "Conversation not found", "not_found");
    if (body.contains("igAccountId") && text(body, "igAccountId") != text(*thread, "igAccountId"))
        return res.error(404, "Conversation not found", "not_found");
    const Json contact = thread->contains("contact") ? (*thread)["contact"] : Json::object();
    if (text(body, "recipientId") != text(contact, "id"))
        return res.error(400, "\"recipientId\" is not the other party of this conversation", "validation_error");
    std::string message;
    if (!replyText(res, body, message)) return;
    appendOwnMessage(callerScope(req), text(*thread, "id"), message);
    res.success(Json{{"conversationId", text(*thread, "id")}, {"recipientId", text(body, "recipientId")}, {"sent", true}});
}

void whatsappMessages(Request& req, Response& res)
{
    auto thread = messagingThread(callerScope(req), req.param("id"));
    if (!thread || text(*thread, "platform") != "whatsapp") return res.error(404, "Conversation not found", "not_found");
    answerMessages(req, res, *thread, limitOf(req, 50));
}

// Instagram threads are read through the page linked to the Instagram account; the platform and
// the page must be the thread's own.
void socialMessages(Request& req, Response& res)
{
    const std::string platform = req.queryValue("platform");
    const std::string pageId = req.queryValue("pageId");
    if (platform != "facebook" && platform != "instagram")
        return res.error(400, "\"platform\" must be facebook or instagram", "validation_error");
    if (pageId.empty()) return res.error(400, "\"pageId\" is required", "validation_error");
    auto thread = store().get(kCollection, callerScope(req), req.param("id"));
    if (!thread || text(*thread, "platform") != platform || text(*thread, "pageId") != pageId)
        return res.error(404, "Conversation not found", "not_found");
    const std::string ig = req.queryValue("igAccountId");
    if (!ig.empty() && ig != text(*thread, "igAccountId")) return res.error(404, "Conversation not found", "not_found");
    answerMessages(req, res, *thread, limitOf(req, 25));
}

}  // namespace messaging

namespace ls {

std::optional<Json> messagingThread(const Scope& scope, const std::string& key)
{
    if (key.empty()) return std::nullopt;
    if (auto thread = store().get(messaging::kCollection, scope, key)) return thread;
    // A WhatsApp thread is also known by its contact's phone number.
    for (auto& t : store().all(messaging::kCollection, scope)) {
        const Json& contact = t.contains("contact") ? t["contact"] : Json();
        if (text(contact, "phone") == key || text(contact, "id") == key) return t;
    }
    return std::nullopt;
}

void appendOwnMessage(const Scope& scope, const std::string& threadId, const std::string& message)
{
    auto thread = store().get(messaging::kCollection, scope, threadId);
    if (!thread || message.empty()) return;
    Json messages = thread->contains("messages") && (*thread)["messages"].is_array() ? (*thread)["messages"] : Json::array();
    const std::string own = text(*thread, "platform") == "instagram" && !text(*thread, "igAccountId").empty()
                                ? text(*thread, "igAccountId")
                                : text(*thread, "pageId");
    // The account signs as it did before in this thread.
    std::string name = "You";
    for (const auto& m : messages)
        if (m.is_object() && m.contains("from") && text(m["from"], "id") == own && !text(m["from"], "name").empty())
            name = text(m["from"], "name");
    messages.push_back(Json{{"id", "sent-" + std::to_string(messages.size() + 1) + "-" + threadId},
                            {"message", message},
                            {"created_time", nowIso()},
                            {"from", Json{{"id", own}, {"name", name}}}});
    store().patch(messaging::kCollection, scope, threadId, Json{{"messages", messages}});
}

}  // namespace ls

LS_ROUTES(messaging)
{
    using namespace messaging;
    routes.add(Role::api, "GET", "/whatsapp/messaging/conversations", whatsappConversations).auth().sameUntilWritten();
    routes.add(Role::api, "GET", "/whatsapp/messaging/conversations/:id/messages", whatsappMessages).auth();
    routes.add(Role::api, "POST", "/whatsapp/messaging/conversations/:id/reply", whatsappReply).auth();
    routes.add(Role::api, "GET", "/social-messaging/conversations", socialConversations).auth().sameUntilWritten();
    routes.add(Role::api, "GET", "/social-messaging/conversations/:id/messages", socialMessages).auth();
    routes.add(Role::api, "POST", "/social-messaging/conversations/:id/reply", socialReply).auth();
}
