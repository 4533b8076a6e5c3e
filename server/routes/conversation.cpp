// The assistant's conversation stream on the AI port: scripted answers chosen by the turn's text,
// resume events answered with a short continuation, and the conversation endpoints of the API.
#include "service.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

using namespace ls;

namespace {

Json loadScripts()
{
    std::ifstream in(std::string(LOCAL_SERVICE_SEED_DIR) + "/../scripts/conversations.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json j = parseJson(text.str(), kMaxStoredNesting);
    return j.is_discarded() ? Json::object() : j;
}

const Json& scriptFor(const std::string& command)
{
    static const Json scripts = loadScripts();
    static const Json empty = Json::object();
    std::string text = command;
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const Json* fallback = &empty;
    static const Json none = Json::array();
    const Json& list = scripts.contains("scripts") && scripts.at("scripts").is_array() ? scripts.at("scripts") : none;
    for (const auto& s : list) {
        const std::string keyword = s.value("keyword", "");
        if (keyword == "default")
            fallback = &s;
        else if (!keyword.empty() && text.find(keyword) != std::string::npos)
            return s;
    }
    return *fallback;
}

// Cuts a line inside its first multi-byte UTF-8 character.
size_t splitPoint(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0xC0) return i + 1;
    return line.size() / 2;
}

void play(const std::shared_ptr<Stream>& stream, std::shared_ptr<Json> steps, size_t index,
          std::shared_ptr<std::function<void()>> done = {})
{
    // The answer is kept once the script has played, or once the client stops reading, whichever
    // comes first; once.
    auto keep = [&done] {
        if (!done || !*done) return;
        auto fn = std::move(*done);
        *done = nullptr;
        fn();
    };
    if (!stream->isOpen()) return keep();
    if (index >= steps->size()) {
        keep();
        return stream->end();
    }
    const Json& step = (*steps)[index];
    stream->after(step.value("delayMs", 0), [stream, steps, index, done] {
        const Json& s = (*steps)[index];
        // Kept before the last step reaches the client, so a turn sent right after the answer
        // ends lands after it in the conversation.
        if (index + 1 == steps->size() && done && *done) {
            auto fn = std::move(*done);
            *done = nullptr;
            fn();
        }
        if (s.value("abort", false)) {
            return stream->abort();
        } else if (s.contains("write")) {
            stream->write(s["write"].get<std::string>());
        } else if (s.contains("split")) {
            const std::string line = "data: " + s["split"].dump() + "\n\n";
            const size_t cut = splitPoint(line);
            stream->write(line.substr(0, cut));
            stream->after(10, [stream, rest = line.substr(cut)] { stream->write(rest); });
        } else if (s.contains("data")) {
            stream->write("data: " + s["data"].dump() + "\n\n");
        }
        stream->after(15, [stream, steps, index, done] { play(stream, steps, index + 1, done); });
    });
}

// The first 60 bytes of the turn's text, never cutting a UTF-8 character in two.
std::string titleOf(const std::string& command)
{
    size_t cut = std::min<size_t>(command.size(), 60);
    while (cut > 0 && cut < command.size() && (static_cast<unsigned char>(command[cut]) & 0xC0) == 0x80) --cut;
    return command.substr(0, cut);
}

// The answer a script gives, as the transcript keeps it once the turn is over.
Json answerOf(const Json& steps)
{
    std::string content, reasoning, finalText;
    for (const auto& s : steps) {
        if (!s.contains("data") || !s["data"].is_object()) continue;
        const Json& d = s["data"];
        const Json meta = d.contains("metadata") && d["metadata"].is_object() ? d["metadata"] : Json::object();
        const std::string text = d.contains("text") && d["text"].is_string() ? d["text"].get<std::string>() : "";
        if (meta.value("type", "") == "llm_token")
            (meta.value("isSynthesis", false) ? content : reasoning) += text;
        else if (d.value("type", "") == "message")
            finalText = text;
        else if (!d.contains("metadata") && !text.empty())
            content += text;
    }
    if (content.empty()) content = finalText;
    Json message = {{"content", content}, {"role", "assistant"}, {"metadata", {{"role", "assistant"}}}};
    if (!reasoning.empty()) message["reasoning"] = reasoning;
    return message;
}

// Keeps the turn in its conversation, creating the conversation on its first turn, so it lists
// and reloads like one the real service stored; the answer joins once its stream has ended.
std::function<void()> remember(Request& req, const std::string& conversationId, const Json& steps, bool resumed)
{
    const Scope scope{req.principal->brand, req.principal->scopeUserId()};
    const std::string command = req.json["command"].is_string() ? req.json["command"].get<std::string>() : "";
    const std::string now = nowIso();
    Json messages = Json::array();
    auto record = store().get("conversations", scope, conversationId);
    if (record && record->contains("messages") && (*record)["messages"].is_array()) messages = (*record)["messages"];
    if (!resumed)
        messages.push_back({{"id", newId()},
                            {"content", command},
                            {"role", "user"},
                            {"createdAt", now},
                            {"sentBy", req.principal->userId},
                            {"metadata", {{"role", "user"}}}});
    if (record)
        store().patch("conversations", scope, conversationId, {{"messages", messages}, {"lastMessageAt", now}});
    else {
        try {
            store().insert("conversations", scope,
                           {{"id", conversationId},
                            {"title", titleOf(command)},
                            {"source", "USER_INITIATED"},
                            {"status", "ACTIVE"},
                            {"lastMessageAt", now},
                            {"messages", messages}});
        } catch (const std::exception&) {
            // An id another account holds: the turn is answered, and kept nowhere.
        }
    }
    return [scope, conversationId, answer = answerOf(steps)]() mutable {
        if (answer.value("content", std::string()).empty()) return;
        auto stored = store().get("conversations", scope, conversationId);
        if (!stored) return;
        Json list = stored->contains("messages") && (*stored)["messages"].is_array() ? (*stored)["messages"] : Json::array();
        answer["id"] = newId();
        answer["createdAt"] = nowIso();
        list.push_back(answer);
        store().patch("conversations", scope, conversationId, {{"messages", list}, {"lastMessageAt", nowIso()}});
    };
}

}  // namespace

LS_ROUTES(conversation)
{
    routes
        .add(
            Role::ai, "POST", "/conversation/respond",
            [](Request& req, Response& res) {
                if (!req.hasJson || !req.json.is_object() || !req.json.contains("history") || !req.json.contains("command"))
                    return res.error(400, "Missing required fields: history, command");
                auto steps = std::make_shared<Json>(Json::array());
                std::string conversationId = req.json["conversationId"].is_string()
                                                 ? req.json["conversationId"].get<std::string>()
                                                 : "";
                if (conversationId.empty()) {
                    conversationId = newId();
                    steps->push_back({{"delayMs", 0}, {"data", {{"type", "meta"}, {"conversationId", conversationId}}}});
                }
                const Json& interrupt = req.json["isInterruptResponse"];
                if (!interrupt.is_null() && !interrupt.is_boolean())
                    return res.error(400, "Field isInterruptResponse must be a boolean", "validation_error");
                if (interrupt.is_boolean() && interrupt.get<bool>()) {
                    const Json& event = req.json["resumeEvent"];
                    const std::string kind = event.is_object() && event.contains("kind") && event["kind"].is_string()
                                                 ? event["kind"].get<std::string>()
                                                 : std::string("none");
                    steps->push_back(
                        {{"delayMs", 5},
                         {"data", {{"text", "Resumed: " + kind}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}}}});
                    steps->push_back({{"delayMs", 5}, {"write", "data: [DONE]\n\n"}});
                } else {
                    for (const auto& s : scriptFor(req.json["command"].is_string() ? req.json["command"].get<std::string>() : "")
                                             .value("steps", Json::array()))
                        steps->push_back(s);
                }
                auto done = std::make_shared<std::function<void()>>(
                    remember(req, conversationId, *steps, interrupt.is_boolean() && interrupt.get<bool>()));
                res.stream([steps, done](const std::shared_ptr<Stream>& stream) { play(stream, steps, 0, done); });
            })
        .auth(false);  // the bearer names the brand: a conversation request carries no X-Brand

    // One conversation, its messages a page at a time: page 1 holds the newest `limit` messages,
    // each page in chronological order, as the chat pages back through older ones.
    routes
        .add(Role::api, "GET", "/conversations/:id",
             [](Request& req, Response& res) {
                 const Scope scope{req.principal->brand, req.principal->scopeUserId()};
                 auto record = store().get("conversations", scope, req.param("id"));
                 if (!record) return res.error(404, "Conversation not found", "not_found");
                 Json conversation = publicRecord(*record);
                 const Json all = conversation.contains("messages") && conversation["messages"].is_array()
                                      ? conversation["messages"]
                                      : Json::array();
                 const long long total = static_cast<long long>(all.size());
                 const int page = engine::intQuery(req, "page", 1, 1, std::numeric_limits<int>::max());
                 const int limit = engine::intQuery(req, "limit", 50, 1, 1000);
                 // In 64 bits: a page far past the end gives an empty slice, never a wrapped index.
                 const long long end = std::max(0LL, total - (page - 1LL) * limit);
                 const long long start = std::max(0LL, end - limit);
                 Json slice = Json::array();
                 for (long long i = start; i < end; ++i) slice.push_back(all[size_t(i)]);
                 conversation["messages"] = std::move(slice);
                 conversation["totalMessages"] = total;
                 conversation["page"] = page;
                 conversation["limit"] = limit;
                 res.success(conversation);
             })
        .auth();
    routes.collection(Role::api, "/conversations", "conversations")
        .types({{"title", "string"},
                {"source", "string"},
                {"status", "string"},
                {"messages", "array"},
                {"metadata", "object"},
                {"openArtifacts", "array"}});
}
