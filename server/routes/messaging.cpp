// Direct-message threads of the account's connected inboxes: WhatsApp under "/whatsapp/messaging",
// Instagram and Facebook Messenger under "/social-messaging". Each thread is a "messaging_threads"
// record holding its messages oldest first; the messages are answered newest first, as the
// platforms page them. An approved reply draft of a thread (a DM_REPLY pending action) is added to
// the thread as the account's own message (see pending_actions).
#include "internal.h"

#include <algorithm>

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

// The newest `limit` messages, newest first, in the platforms' list shape.
void answerMessages(Response& res, const Json& thread, int limit)
{
    Json out = Json::array();
    auto it = thread.find("messages");
    if (it != thread.end() && it->is_array())
        for (auto m = it->rbegin(); m != it->rend() && static_cast<int>(out.size()) < limit; ++m) out.push_back(*m);
    res.success(Json{{"data", out}, {"paging", Json{{"cursors", Json{{"after", nullptr}}}}}});
}

void whatsappMessages(Request& req, Response& res)
{
    auto thread = store().get(kCollection, callerScope(req), req.param("id"));
    if (!thread || text(*thread, "platform") != "whatsapp") return res.error(404, "Conversation not found", "not_found");
    answerMessages(res, *thread, limitOf(req, 50));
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
    answerMessages(res, *thread, limitOf(req, 25));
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
    routes.add(Role::api, "GET", "/whatsapp/messaging/conversations/:id/messages", whatsappMessages).auth();
    routes.add(Role::api, "GET", "/social-messaging/conversations/:id/messages", socialMessages).auth();
}
