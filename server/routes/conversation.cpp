// The assistant's conversation stream on the AI port: scripted answers chosen by the turn's text,
// resume events answered with a short continuation, and the conversation endpoints of the API.
#include "service.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

using namespace ls;

namespace {

Json loadScriptFile(const std::string& name)
{
    std::ifstream in(std::string(LOCAL_SERVICE_SEED_DIR) + "/../scripts/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json j = parseJson(text.str(), kMaxStoredNesting);
    return j.is_discarded() || !j.is_object() ? Json::object() : j;
}

// conversations.json, then the approval conversations (one per payload kind) after it.
Json loadScripts()
{
    Json j = loadScriptFile("conversations.json");
    if (!j.contains("scripts") || !j["scripts"].is_array()) j["scripts"] = Json::array();
    const Json approvals = loadScriptFile("approvals.json");
    for (const auto& s : approvals.value("scripts", Json::array())) j["scripts"].push_back(s);
    return j;
}

const Json& allScripts()
{
    static const Json scripts = loadScripts();
    return scripts;
}

const Json& scriptFor(const std::string& command)
{
    const Json& scripts = allScripts();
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

// Interrupt ids handed out this run, each with the script that raised it.
std::map<std::string, const Json*>& raisedInterrupts()
{
    static std::map<std::string, const Json*> ids;
    return ids;
}

// A script's steps with its interrupt id made unique, so that every run raises a fresh card.
Json stepsOf(const Json& script)
{
    Json steps = script.value("steps", Json::array());
    const std::string base = script.value("interruptId", "");
    if (base.empty()) return steps;
    const std::string id = base + "-" + newId().substr(0, 8);
    for (auto& step : steps) {
        if (!step.contains("data") || !step["data"].is_object()) continue;
        Json& meta = step["data"]["metadata"];
        if (meta.is_object() && meta.contains("data") && meta["data"].is_object() &&
            meta["data"].value("interruptId", "") == base)
            meta["data"]["interruptId"] = id;
    }
    raisedInterrupts()[id] = &script;
    return steps;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The name of the first item an answer carries: the name in its "spec" object, a rule's content, a proposed name.
std::string firstName(const Json& edited)
{
    const Json* item = edited.is_array() && !edited.empty() ? &edited[0] : (edited.is_object() ? &edited : nullptr);
    if (!item || !item->is_object()) return "it";
    if (item->contains("spec") && (*item)["spec"].is_object()) item = &(*item)["spec"];
    for (const char* key : {"name", "proposedName", "content", "provider"})
        if (item->contains(key) && (*item)[key].is_string() && !(*item)[key].get<std::string>().empty())
            return (*item)[key].get<std::string>();
    return "it";
}

// What the assistant says after an answer: the raising script's continuation for this kind of
// answer, or a plain acknowledgement for an interrupt no script raised.
std::string continuationFor(const Request& req)
{
    const std::string interruptId = req.json.value("interruptId", "");
    const std::string command = req.json.value("command", "");
    const Json event = req.json.contains("resumeEvent") && req.json["resumeEvent"].is_object() ? req.json["resumeEvent"] : Json();
    const std::string kind = event.is_object() ? event.value("kind", "") : "";
    auto found = raisedInterrupts().find(interruptId);
    if (found == raisedInterrupts().end()) return "Resumed: " + (kind.empty() ? std::string("none") : kind);
    const Json resume = found->second->value("resume", Json::object());
    std::string answer;
    if (kind.rfind("confirm-", 0) == 0 || (kind.empty() && command == "HITL_ACTION::APPROVE"))
        answer = replaceAll(resume.value("confirm", "Done."), "{name}",
                            firstName(event.is_object() ? event.value("editedPayload", Json()) : Json()));
    else if (kind.rfind("cancel-", 0) == 0 || (kind.empty() && command == "HITL_ACTION::REJECT"))
        answer = resume.value("cancel", "Okay.");
    else if (kind == "answer-question-v1") {
        const Json response = event.value("response", Json::object());
        std::string chosen;
        for (const auto& v : response.value("selectedValues", Json::array()))
            if (v.is_string()) chosen += (chosen.empty() ? "" : ", ") + v.get<std::string>();
        if (response.contains("freeText") && response["freeText"].is_string())
            chosen += (chosen.empty() ? "" : ", ") + response["freeText"].get<std::string>();
        answer = replaceAll(resume.value("answer", "Thanks."), "{answer}", chosen.empty() ? "your answer" : chosen);
    } else {
        const Json decisions = Json::parse(command, nullptr, false);
        const size_t count = decisions.is_object() && decisions.contains("decisions") && decisions["decisions"].is_object()
                                 ? decisions["decisions"].size()
                                 : 0;
        answer = replaceAll(resume.value("decisions", "Thanks."), "{count}", std::to_string(count));
    }
    return answer;
}
}  // namespace

LS_ROUTES(conversation)
{
    routes
        .add(Role::ai, "POST", "/conversation/respond",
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
                     // Every answer is kept, so tests and the demo can read what the operator sent.
                     const Scope scope{req.principal->brand, req.principal->scopeUserId()};
                     store().insert("interrupt_resumes", scope,
                                    Json{{"interruptId", req.json.value("interruptId", Json())},
                                         {"conversationId", req.json.value("conversationId", Json())},
                                         {"command", req.json.value("command", Json())},
                                         {"resumeEvent", req.json.value("resumeEvent", Json())}});
                     steps->push_back(
                         {{"delayMs", 5},
                          {"data",
                           {{"text", continuationFor(req)}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}}}});
                     steps->push_back({{"delayMs", 5}, {"write", "data: [DONE]\n\n"}});
                 } else {
                     for (const auto& s :
                          stepsOf(scriptFor(req.json["command"].is_string() ? req.json["command"].get<std::string>() : "")))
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
                 const int page = engine::intQuery(req, "page", 1, 1, std::numeric_limits<int>::max());
                 const int limit = engine::intQuery(req, "limit", 50, 1, 1000);
                 long long total = 0;
                 // Only the requested page is read. In 64 bits: a page far past the end gives an
                 // empty slice, never a wrapped index.
                 auto record = store().getSlice(
                     "conversations", scope, req.param("id"), "messages",
                     [&](long long count) {
                         const long long end = std::max(0LL, count - (page - 1LL) * limit);
                         return std::make_pair(std::max(0LL, end - limit), end);
                     },
                     total);
                 if (!record) return res.error(404, "Conversation not found", "not_found");
                 Json conversation = publicRecord(*record);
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
