// The assistant's conversation stream on the AI port: scripted answers chosen by the turn's text,
// resume events answered with a short continuation, and the conversation endpoints of the API.
#include "service.h"

#include <algorithm>
#include <cctype>
#include <fstream>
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

void play(const std::shared_ptr<Stream>& stream, std::shared_ptr<Json> steps, size_t index)
{
    if (!stream->isOpen()) return;
    if (index >= steps->size()) return stream->end();
    const Json& step = (*steps)[index];
    stream->after(step.value("delayMs", 0), [stream, steps, index] {
        const Json& s = (*steps)[index];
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
        stream->after(15, [stream, steps, index] { play(stream, steps, index + 1); });
    });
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
                if (req.json["conversationId"].is_null())
                    steps->push_back({{"delayMs", 0}, {"data", {{"type", "meta"}, {"conversationId", newId()}}}});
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
                res.stream([steps](const std::shared_ptr<Stream>& stream) { play(stream, steps, 0); });
            })
        .auth();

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
