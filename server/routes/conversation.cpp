// The assistant's conversation stream on the AI port: scripted answers chosen by the turn's text,
// resume events answered with a short continuation, and the conversation endpoints of the API.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>

using namespace ls;

namespace {

Json loadScriptFile(const std::string& name)
{
    std::ifstream in(std::string(builtInSeedDir()) + "/../scripts/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json j = parseJson(text.str(), kMaxStoredNesting, nullptr, kMaxStoredKeys);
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

// An interrupt card as the transcript holds it: the event's text, and its metadata with the
// identifying fields of "data" repeated at its top (where a stored card is read), "data" kept.
Json interruptCard(const Json& event)
{
    Json meta = event.contains("metadata") && event["metadata"].is_object() ? event["metadata"] : Json::object();
    meta["type"] = "interrupt";
    const Json data = meta.contains("data") && meta["data"].is_object() ? meta["data"] : Json::object();
    for (const char* key :
         {"payloadKind", "interruptId", "batchId", "headline", "proposalEffectedUserId", "proposalEffectorUserId"})
        if (!meta.contains(key) && data.contains(key) && data[key].is_string()) meta[key] = data[key];
    if (!meta.contains("payload") && data.contains("payload")) meta["payload"] = data["payload"];
    if (!meta.contains("prerequisiteInterruptIds") && data.contains("prerequisiteInterruptIds") &&
        data["prerequisiteInterruptIds"].is_array())
        meta["prerequisiteInterruptIds"] = data["prerequisiteInterruptIds"];
    if (!meta.contains("proposalIsActingOnBehalf") && data.contains("proposalIsActingOnBehalf") &&
        data["proposalIsActingOnBehalf"].is_boolean())
        meta["proposalIsActingOnBehalf"] = data["proposalIsActingOnBehalf"];
    return Json{{"content", text(event, "text")}, {"role", "assistant"}, {"messageType", "interrupt"}, {"metadata", meta}};
}

// What a script's answer leaves in the conversation once the turn is over, as the transcript
// showed it: the answer with its reasoning, the artifacts announced on the way and its follow-up
// prompts, or, when the answer raised an interrupt, that card (an interrupt ends the turn) under
// what the answer said before it, when it said anything.
std::vector<Json> answerOf(const Json& steps)
{
    std::string content, reasoning, finalText;
    Json artifacts = Json::array();
    Json suggestions;
    std::set<std::string> seenArtifacts;
    auto announce = [&](const Json& list) {
        if (!list.is_array()) return;
        for (const auto& a : list) {
            if (!a.is_object()) continue;
            const std::string id = text(a, "artifactId");
            if (!id.empty() && !seenArtifacts.insert(id).second) continue;
            artifacts.push_back(a);
        }
    };
    for (const auto& s : steps) {
        if (!s.contains("data") || !s["data"].is_object()) continue;
        const Json& d = s["data"];
        const Json meta = d.contains("metadata") && d["metadata"].is_object() ? d["metadata"] : Json::object();
        const std::string type = text(d, "type"), metaType = text(meta, "type");
        const std::string said = text(d, "text");
        if (type == "message" || metaType == "message") {
            finalText = said;
            announce(d.contains("artifacts") && d["artifacts"].is_array() ? d["artifacts"] : meta.value("artifacts", Json()));
        } else if (metaType == "artifacts") {
            announce(d.contains("artifacts") && d["artifacts"].is_array() ? d["artifacts"] : meta.value("artifacts", Json()));
        } else if (type == "interrupt" || metaType == "interrupt") {
            std::vector<Json> kept;
            if (content.find_first_not_of(" \t\r\n") != std::string::npos) {
                Json said = {{"content", content}, {"role", "assistant"}, {"metadata", {{"role", "assistant"}}}};
                if (!reasoning.empty()) said["reasoning"] = reasoning;
                kept.push_back(std::move(said));
            }
            kept.push_back(interruptCard(d));
            return kept;
        } else if (metaType == "suggestedPrompts") {
            if (meta.contains("suggestions") && meta["suggestions"].is_array()) suggestions = meta["suggestions"];
        } else if (metaType == "llm_token") {
            (meta.value("isSynthesis", false) ? content : reasoning) += said;
        } else if (!d.contains("metadata")) {
            content += said;
        }
    }
    if (content.empty()) content = finalText;
    if (content.empty()) return {};  // nothing the transcript would keep
    Json message = {{"content", content}, {"role", "assistant"}, {"metadata", {{"role", "assistant"}}}};
    if (!reasoning.empty()) message["reasoning"] = reasoning;
    if (!artifacts.empty()) message["metadata"]["artifacts"] = std::move(artifacts);
    // The follow-up prompts stay with the answer, so a reopened conversation offers them again.
    if (suggestions.is_array() && !suggestions.empty()) message["metadata"]["suggestedPrompts"] = std::move(suggestions);
    return {message};
}

// Interrupts the answer says it stored ("interrupt_created"): the client reloads the
// conversation when it reads the event, so these are kept as the turn starts.
std::vector<Json> storedInterruptsOf(const Json& steps)
{
    std::vector<Json> cards;
    for (const auto& s : steps) {
        if (!s.contains("data") || !s["data"].is_object() || text(s["data"], "type") != "interrupt_created") continue;
        const Json& d = s["data"];
        Json meta{{"type", "interrupt"}, {"interruptId", text(d, "interruptId")}, {"payloadKind", text(d, "payloadKind")}};
        cards.push_back(
            Json{{"content", text(d, "text")}, {"role", "assistant"}, {"messageType", "interrupt"}, {"metadata", meta}});
    }
    return cards;
}

// The demo owners' long conversation of 10,000 messages (for scrolling back through history and
// for the benchmark of opening it): alternating questions and Markdown answers, ten minutes apart.
constexpr int longConversationMessages = 10000;

std::string isoMinutesAfter(int minutes)
{
    // From 2026-01-01T00:00:00Z, by days of 1,440 minutes; every month taken as the calendar's.
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day = minutes / 1440, rest = minutes % 1440, month = 0, year = 2026;
    while (day >= monthDays[month]) {
        day -= monthDays[month];
        if (++month == 12) month = 0, ++year;
    }
    char text[48];  // room for any year the arithmetic can reach
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00.000Z", year, month + 1, day + 1, rest / 60, rest % 60);
    return text;
}

std::string longAnswer(int i)
{
    switch (i % 5) {
    case 0:
        return "Here is where things stand on item " + std::to_string(i) +
               ":\n\n- the draft is **ready**\n- two reviews are open\n- the deadline is Friday";
    case 1: return "Done. I moved the meeting to Thursday and told the team.";
    case 2:
        return "## Summary " + std::to_string(i) + "\n\nThe budget is on track. *Events* ran 4% over, which the ads line covers.";
    case 3:
        return "A first version:\n\n```python\ndef total(items):\n    return sum(i.cost for i in items)\n```\n\nSay if you want "
               "it in the sheet instead.";
    default: return "| Day | Task |\n|---|---|\n| Mon | Draft |\n| Tue | Review |\n\nThe table holds the week's plan.";
    }
}

const Json& longConversationMessagesJson()
{
    static const Json messages = [] {
        static const char* const questions[] = {"What is the status of the newsletter?", "Move the team meeting, please.",
                                                "How is the budget looking?", "Write me a function that totals the costs.",
                                                "Plan my week."};
        Json list = Json::array();
        for (int i = 0; i < longConversationMessages; ++i) {
            const bool user = i % 2 == 0;
            const int turn = i / 2;
            list.push_back({{"id", "long-msg-" + std::to_string(i)},
                            {"content", user ? std::string(questions[turn % 5]) : longAnswer(turn)},
                            {"role", user ? "user" : "assistant"},
                            {"createdAt", isoMinutesAfter(i * 10)},
                            {"metadata", {{"role", user ? "user" : "assistant"}}}});
        }
        return list;
    }();
    return messages;
}

void seedLongConversations(Store& s)
{
    const Json& messages = longConversationMessagesJson();
    for (const char* brand : {"mendara", "quorvel"}) {
        const std::string owner = std::string("usr-") + brand + "-owner";
        s.insert("conversations", Scope{brand, owner},
                 {{"id", std::string("conv-") + brand + "-long-history"},
                  {"title", "A year of planning (10,000 messages)"},
                  {"source", "USER_INITIATED"},
                  {"status", "ACTIVE"},
                  {"createdAt", isoMinutesAfter(0)},
                  {"updatedAt", messages.back()["createdAt"]},
                  {"lastMessageAt", messages.back()["createdAt"]},
                  {"messages", messages}});
    }
}

const SeedRegistrar longConversationSeed(seedLongConversations);

// A new turn instead of an answer: the requests still open give way to it, as the transcript
// marks them, so a reload shows them settled rather than open again. Settled ones keep theirs.
void supersedeOpenInterrupts(Json& messages, const std::string& now)
{
    for (auto& m : messages) {
        if (!m.is_object() || !m.contains("metadata") || !m["metadata"].is_object()) continue;
        Json& meta = m["metadata"];
        const bool interrupt = text(meta, "type") == "interrupt" || text(m, "messageType") == "interrupt";
        const std::string status = text(meta, "interruptStatus");
        if (!interrupt || !(status.empty() || status == "PENDING")) continue;
        meta["interruptStatus"] = "EXPIRED";
        meta["resolution"] = "superseded_by_new_message";
        meta["resolutionKind"] = "superseded";
        meta["resolvedAt"] = now;
    }
}

// Keeps the turn in its conversation, creating the conversation on its first turn, so it lists
// and reloads like one the real service stored; the answer joins once its stream has ended.
std::function<void()> remember(Request& req, const std::string& conversationId, const Json& steps, bool resumed)
{
    const Scope scope = callerScope(req);
    const std::string command = req.json["command"].is_string() ? req.json["command"].get<std::string>() : "";
    const std::string now = nowIso();
    Json messages = Json::array();
    auto record = store().get("conversations", scope, conversationId);
    if (record && record->contains("messages") && (*record)["messages"].is_array()) messages = (*record)["messages"];
    if (!resumed) supersedeOpenInterrupts(messages, now);
    if (!resumed)
        messages.push_back({{"id", newId()},
                            {"content", command},
                            {"role", "user"},
                            {"createdAt", now},
                            {"sentBy", req.principal->userId},
                            {"metadata", {{"role", "user"}}}});
    for (auto& card : storedInterruptsOf(steps)) {
        card["id"] = newId();
        card["createdAt"] = now;
        messages.push_back(std::move(card));
    }
    if (record)
        store().patch("conversations", scope, conversationId, {{"messages", messages}, {"lastMessageAt", now}});
    else {
        Json conversation{{"id", conversationId}, {"title", titleOf(command)}, {"source", "USER_INITIATED"},
                          {"status", "ACTIVE"},   {"lastMessageAt", now},      {"messages", messages}};
        // The screen the conversation was started from stays with it, so that it reopens with the
        // same "Started from …" card; only the first turn's counts, as later turns send none.
        if (!resumed && req.json.contains("screenSnapshot") && req.json["screenSnapshot"].is_object())
            conversation["metadata"] = Json{{"screenSnapshot", req.json["screenSnapshot"]}};
        try {
            store().insert("conversations", scope, conversation);
        } catch (const std::exception&) {
            // An id another account holds: the turn is answered, and kept nowhere.
        }
    }
    return [scope, conversationId, kept = answerOf(steps)]() mutable {
        if (kept.empty()) return;
        auto stored = store().get("conversations", scope, conversationId);
        if (!stored) return;
        Json list = stored->contains("messages") && (*stored)["messages"].is_array() ? (*stored)["messages"] : Json::array();
        // The documents the answer made or brought are the conversation's files from now on, as
        // the seeded ones are: the files popup lists them, each once.
        Json files = stored->contains("artifacts") && (*stored)["artifacts"].is_array() ? (*stored)["artifacts"] : Json::array();
        std::set<std::string> held;
        for (const auto& f : files)
            if (f.is_object() && f.contains("artifactId") && f["artifactId"].is_string())
                held.insert(f["artifactId"].get<std::string>());
        const size_t filesBefore = files.size();
        const std::string now = nowIso();
        for (auto& message : kept) {
            message["id"] = newId();
            message["createdAt"] = now;
            if (message.contains("metadata") && message["metadata"].is_object() && message["metadata"].contains("artifacts") &&
                message["metadata"]["artifacts"].is_array())
                for (const auto& a : message["metadata"]["artifacts"]) {
                    if (!a.is_object() || !a.contains("artifactId") || !a["artifactId"].is_string() ||
                        !held.insert(a["artifactId"].get<std::string>()).second)
                        continue;
                    Json file = a;
                    file["boundAt"] = now;
                    files.push_back(std::move(file));
                }
            list.push_back(std::move(message));
        }
        Json changes = {{"messages", list}, {"lastMessageAt", now}};
        if (files.size() != filesBefore) changes["artifacts"] = files;
        store().patch("conversations", scope, conversationId, changes);
    };
}

// Interrupt ids handed out this run, each with the script that raised it.
std::map<std::string, const Json*>& raisedInterrupts()
{
    static std::map<std::string, const Json*> ids;
    return ids;
}

// A script's steps with its interrupt id made unique, so that every run raises a fresh card. A
// draft that names its conversation names the one it is raised in.
Json stepsOf(const Json& script, const std::string& conversationId)
{
    Json steps = script.value("steps", Json::array());
    const std::string base = script.value("interruptId", "");
    if (base.empty()) return steps;
    const std::string id = base + "-" + newId().substr(0, 8);
    for (auto& step : steps) {
        if (!step.contains("data") || !step["data"].is_object()) continue;
        Json& meta = step["data"]["metadata"];
        if (meta.is_object() && meta.contains("data") && meta["data"].is_object() &&
            meta["data"].value("interruptId", "") == base) {
            Json& data = meta["data"];
            data["interruptId"] = id;
            if (data.contains("payload") && data["payload"].is_object() && data["payload"].contains("conversationId"))
                data["payload"]["conversationId"] = conversationId;
        }
    }
    raisedInterrupts()[id] = &script;
    return steps;
}

// Whether a script's answer ends in a strategy draft: one that only a strategy setup session can
// lock in.
bool draftsStrategy(const Json& script)
{
    for (const auto& step : script.value("steps", Json::array())) {
        if (!step.contains("data") || !step["data"].is_object()) continue;
        const Json& meta = step["data"].value("metadata", Json::object());
        if (meta.is_object() && meta.contains("data") && meta["data"].is_object() &&
            text(meta["data"], "payloadKind").rfind("strategy-draft-", 0) == 0)
            return true;
    }
    return false;
}

// What the strategy draft among a turn's steps proposes, kept on the conversation's open strategy
// session: a lock-in that names nothing makes the strategy the draft described.
void keepOfferedDraft(const Scope& scope, const std::string& conversationId, const Json& steps)
{
    for (const auto& step : steps) {
        if (!step.contains("data") || !step["data"].is_object()) continue;
        const Json meta = step["data"].value("metadata", Json::object());
        if (!meta.is_object() || !meta.contains("data") || !meta["data"].is_object()) continue;
        const Json& data = meta["data"];
        const std::string kind = text(data, "payloadKind");
        if (kind.rfind("strategy-draft-", 0) != 0 || !data.contains("payload") || !data["payload"].is_object()) continue;
        const Json& payload = data["payload"];
        const bool named = kind == "strategy-draft-v2";
        const Json draft{{"name", named ? text(payload, "proposedName") : std::string()},
                         {"narrative", text(payload, named ? "proposedNarrative" : "narrative")}};
        auto session = store().findOne("setup_sessions", scope, "conversationId", conversationId);
        if (session && text(*session, "kind") == "strategy" && !session->contains("committedAt"))
            store().patch("setup_sessions", scope, text(*session, "id"), Json{{"draft", draft}});
        return;
    }
}

// A plain answer of one sentence.
Json sayOnly(const std::string& sentence)
{
    return Json::array(
        {Json{{"delayMs", 5}, {"data", {{"text", sentence}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}}}},
         Json{{"delayMs", 5}, {"write", "data: [DONE]\n\n"}}});
}

// The steps of a new turn. A strategy is drafted only in a strategy setup conversation, where
// "Lock it in" commits the session: a conversation that has none yet becomes one, the user having
// typed the request to plan (`opensSession`); one whose session is of another kind, or whose
// strategy is locked in already, has no session left to commit, so the turn is answered in words
// instead of with a draft that could not be locked in.
Json turnSteps(const Scope& scope, const std::string& command, const std::string& conversationId, bool& opensSession)
{
    opensSession = false;
    const Json& script = scriptFor(command);
    if (!draftsStrategy(script)) return stepsOf(script, conversationId);
    const auto session = store().findOne("setup_sessions", scope, "conversationId", conversationId);
    if (!session) {
        opensSession = true;
    } else if (text(*session, "kind") != "strategy") {
        return sayOnly("This conversation is setting up a " + text(*session, "kind") +
                       ". Start a new conversation to plan a strategy.");
    } else if (session->contains("committedAt")) {
        return sayOnly("This conversation's strategy is locked in already. Start a new conversation to plan another.");
    }
    return stepsOf(script, conversationId);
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

// An approved goal proposal creates (or, for an update, changes) the goals it carries, and the
// stream says so: one "entity_changed" event naming them.
std::vector<Json> applyApprovedGoals(const Request& req, const Scope& scope)
{
    const Json event = req.json.contains("resumeEvent") && req.json["resumeEvent"].is_object() ? req.json["resumeEvent"] : Json();
    if (text(event, "kind") != "confirm-proposal-v1") return {};
    auto found = raisedInterrupts().find(text(req.json, "interruptId"));
    if (found == raisedInterrupts().end() || found->second->value("keyword", "") != "goal") return {};
    const Json edited = event.value("editedPayload", Json());
    if (!edited.is_array()) return {};
    Json ids = Json::array();
    for (const auto& spec : edited) {
        if (!spec.is_object()) continue;
        Json goal = spec;
        goal.erase("derivation");
        const std::string updates = text(spec, "updatesGoalId");
        goal.erase("updatesGoalId");
        if (!updates.empty()) {
            if (auto changed = store().patch("goals", scope, updates, goal)) ids.push_back((*changed)["id"]);
            continue;
        }
        goal["status"] = "pending";
        goal["authoredAt"] = nowIso();
        goal["updatedAt"] = goal["authoredAt"];
        ids.push_back(store().insert("goals", scope, goal)["id"]);
    }
    if (ids.empty()) return {};
    return {Json{{"delayMs", 5}, {"data", {{"type", "entity_changed"}, {"entityKind", "goal"}, {"entityIds", ids}}}}};
}

// Whether the card an answer names is stored in its conversation as decided already (answered,
// or given way to a newer turn): a second answer would make what it approved a second time, or
// turn the decision over, so it is refused (409) before anything is kept.
bool cardAlreadyDecided(const Request& req, Response& res, const Scope& scope, const std::string& conversationId)
{
    const std::string interruptId = text(req.json, "interruptId");
    if (interruptId.empty() || conversationId.empty()) return false;
    auto record = store().get("conversations", scope, conversationId);
    if (!record || !record->contains("messages") || !(*record)["messages"].is_array()) return false;
    for (const auto& m : (*record)["messages"]) {
        if (!m.is_object() || !m.contains("metadata") || !m["metadata"].is_object()) continue;
        const Json& meta = m["metadata"];
        if (text(meta, "type") != "interrupt" || text(meta, "interruptId") != interruptId) continue;
        const std::string status = text(meta, "interruptStatus");
        if (status.empty() || status == "PENDING") return false;
        res.error(409, "This request was already answered", "conflict");
        return true;
    }
    return false;
}

// The goals an approved goal proposal would make or change, held to what the goals' own routes
// take: 400 naming the field, before the answer is kept, for a goal of another shape, and 400 for
// an update of a goal the account does not hold (another account's, or one gone): the approval
// would otherwise be answered as done with that edit left out.
bool approvedGoalsFit(const Request& req, Response& res, const Scope& scope)
{
    const Json event = req.json.contains("resumeEvent") && req.json["resumeEvent"].is_object() ? req.json["resumeEvent"] : Json();
    if (text(event, "kind") != "confirm-proposal-v1") return true;
    auto found = raisedInterrupts().find(text(req.json, "interruptId"));
    if (found == raisedInterrupts().end() || found->second->value("keyword", "") != "goal") return true;
    const Json edited = event.value("editedPayload", Json());
    if (!edited.is_array()) return true;
    CollectionSpec goals;
    goals.collection = "goals";
    goals.types = goalFieldTypes();
    for (const auto& spec : edited) {
        if (!spec.is_object()) continue;
        if (!engine::checkFieldTypes(spec, {{"updatesGoalId", "string"}}, res)) return false;
        if (const std::string updates = text(spec, "updatesGoalId"); !updates.empty() && !store().get("goals", scope, updates))
            return res.error(400, "The goal this proposal updates was not found", "validation_error"), false;
        Json goal = spec;
        goal.erase("derivation");
        goal.erase("updatesGoalId");
        if (!engine::checkTypes(goals, goal, res)) return false;
    }
    return true;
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
        const Json decisions = parseJson(command);
        const size_t count = decisions.is_object() && decisions.contains("decisions") && decisions["decisions"].is_object()
                                 ? decisions["decisions"].size()
                                 : 0;
        answer = replaceAll(resume.value("decisions", "Thanks."), "{count}", std::to_string(count));
    }
    return answer;
}

// An approved check-in or follow-up plan becomes a record on its page: the specs as the operator
// edited them ("editedPayload", a list), else as proposed. Enrolled contacts of the account join
// the plan.
void createApproved(const Scope& scope, const std::string& payloadKind, const Json& meta, const Json& event)
{
    if (payloadKind != "routine-proposal-v1" && payloadKind != "sequence-proposal-v1") return;
    Json specs = Json::array();
    if (event.contains("editedPayload") && event["editedPayload"].is_array()) {
        specs = event["editedPayload"];
    } else if (meta.contains("payload")) {
        const Json& p = meta["payload"];
        for (const auto& item : p.is_array() ? p : Json::array({p}))
            if (item.is_object() && item.contains("spec") && item["spec"].is_object()) specs.push_back(item["spec"]);
    }
    for (const auto& spec : specs) {
        if (!spec.is_object()) continue;
        if (payloadKind == "routine-proposal-v1") {
            store().insert("routines", scope,
                           Json{{"name", text(spec, "name")},
                                {"description", text(spec, "action")},
                                {"routineType", "CHECK_IN"},
                                {"cronExpression", text(spec, "clockCron")},
                                {"timezone", text(spec, "timezone")},
                                {"status", "SCHEDULED"},
                                {"fireCount", 0}});
            continue;
        }
        Json steps = Json::array();
        const Json proposedSteps = spec.contains("steps") && spec.at("steps").is_array() ? spec.at("steps") : Json::array();
        for (const auto& st : proposedSteps) {
            if (!st.is_object()) continue;
            const auto number = [&](const char* key) {
                return st.contains(key) && st.at(key).is_number() ? st.at(key).get<long long>() : 0LL;
            };
            const long long minutes = number("offsetDays") * 1440 + number("offsetHours") * 60 + number("offsetMinutes");
            steps.push_back(Json{{"order", number("order")},
                                 {"offsetMinutes", minutes},
                                 {"channel", text(st, "channel")},
                                 {"brief", text(st, "brief")}});
        }
        Json plan{{"name", text(spec, "name")},
                  {"description", text(spec, "description")},
                  {"status", "ACTIVE"},
                  {"steps", steps},
                  {"stopOnReply",
                   spec.contains("stopOnReply") && spec.at("stopOnReply").is_boolean() && spec.at("stopOnReply").get<bool>()}};
        if (spec.contains("maxSteps") && spec.at("maxSteps").is_number()) plan["maxSteps"] = spec.at("maxSteps");
        const Json stored = store().insert("sequences", scope, plan);
        const Json contacts = spec.contains("enrollContactIds") && spec.at("enrollContactIds").is_array()
                                  ? spec.at("enrollContactIds")
                                  : Json::array();
        for (const auto& contact : contacts) {
            if (!contact.is_string()) continue;
            // Only the account's own contacts join its plan: an id of another account's contact,
            // or of none, enrols nobody, so a plan never reaches people outside its address book.
            const auto known = store().get("contacts", scope, contact.get<std::string>());
            if (!known) continue;
            const Json person{{"name", text(*known, "name")}, {"email", text(*known, "email")}};
            store().insert("sequence_enrollments", scope,
                           Json{{"sequenceId", text(stored, "id")},
                                {"contactId", contact},
                                {"contact", person},
                                {"status", "ACTIVE"},
                                {"currentStep", 0}});
        }
    }
}

// The operator's answer settles the card it answered in the conversation, as the transcript
// marks a decided card: a reopened conversation shows the decision instead of the open request.
void settleInterrupt(const Request& req, const Scope& scope, const std::string& conversationId)
{
    const std::string interruptId = text(req.json, "interruptId");
    if (interruptId.empty() || conversationId.empty()) return;
    auto record = store().get("conversations", scope, conversationId);
    if (!record || !record->contains("messages") || !(*record)["messages"].is_array()) return;
    Json messages = (*record)["messages"];
    const Json event = req.json.contains("resumeEvent") && req.json["resumeEvent"].is_object() ? req.json["resumeEvent"] : Json();
    const std::string kind = text(event, "kind"), command = text(req.json, "command");
    for (auto& m : messages) {
        if (!m.is_object() || !m.contains("metadata") || !m["metadata"].is_object()) continue;
        Json& meta = m["metadata"];
        if (text(meta, "type") != "interrupt" || text(meta, "interruptId") != interruptId) continue;
        const std::string payloadKind = text(meta, "payloadKind");
        std::string resolutionKind = "approved";
        if (kind.rfind("cancel-", 0) == 0 || (kind.empty() && command == "HITL_ACTION::REJECT"))
            resolutionKind = "declined";
        else if (kind == "refine-proposal-v1")
            resolutionKind = "refined";
        else if (kind == "answer-question-v1")
            resolutionKind = "answered";
        else if (kind == "confirm-proposal-v1" && payloadKind.rfind("strategy-draft-", 0) == 0)
            resolutionKind = "finalized";
        // A batch answered item by item settles as what was decided.
        Json batch = kind.empty() ? parseJson(command) : Json();
        std::string resolution = resolutionKind == "declined" ? "rejected" : "approved";
        if (batch.is_object() && batch.value("type", "") == "multi_item_decisions" && batch.contains("decisions") &&
            batch["decisions"].is_object()) {
            int approved = 0, declined = 0, rework = 0, other = 0;
            for (const auto& [id, entry] : batch["decisions"].items()) {
                const std::string decision = entry.is_object() ? text(entry, "decision") : "";
                if (decision == "approve")
                    ++approved;
                else if (decision == "reject")
                    ++declined;
                else if (decision == "rework")
                    ++rework;
                else
                    ++other;
            }
            const bool mixed = rework > 0 || other > 0 || (approved > 0 && declined > 0) || approved + declined == 0;
            resolutionKind = mixed ? "answered" : approved > 0 ? "approved" : "declined";
            resolution = resolutionKind == "declined" ? "rejected" : resolutionKind;
            meta["resolutionPayload"] = Json{
                {"decisions", batch["decisions"]},
                {"counts", {{"approved", approved}, {"declined", declined}, {"rework", rework}, {"other", other}}}};
        }
        if (resolutionKind == "approved" && kind == "confirm-proposal-v1") createApproved(scope, payloadKind, meta, event);
        meta["interruptStatus"] = "RESOLVED";
        meta["resolution"] = resolution;
        meta["resolutionKind"] = resolutionKind;
        meta["resolvedAt"] = nowIso();
        if (kind == "answer-question-v1" && event.contains("response")) meta["resolutionPayload"] = event["response"];
        if (kind == "refine-proposal-v1") meta["resolutionPayload"] = Json{{"instructions", text(event, "instructions")}};
        store().patch("conversations", scope, conversationId, {{"messages", messages}});
        return;
    }
}
// One conversation, its messages a page at a time: page 1 holds the newest `limit` messages,
// each page in chronological order, as the chat pages back through older ones.
void conversationPage(Request& req, Response& res)
{
    const Scope scope = callerScope(req);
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
}

// The area whose records an approved card makes: its list route, whose change right the approval
// asks. None for a card that makes nothing.
std::string areaMadeByApproval(const Request& req, const Scope& scope, const std::string& conversationId)
{
    const Json event = req.json.contains("resumeEvent") && req.json["resumeEvent"].is_object() ? req.json["resumeEvent"] : Json();
    if (text(event, "kind") != "confirm-proposal-v1") return {};
    const std::string interruptId = text(req.json, "interruptId");
    auto raised = raisedInterrupts().find(interruptId);
    if (raised != raisedInterrupts().end() && raised->second->value("keyword", "") == "goal") return "/goals";
    std::string payloadKind;
    if (auto record = store().get("conversations", scope, conversationId); record && (*record)["messages"].is_array())
        for (const auto& m : (*record)["messages"])
            if (m.is_object() && m.contains("metadata") && m["metadata"].is_object() &&
                text(m["metadata"], "interruptId") == interruptId)
                payloadKind = text(m["metadata"], "payloadKind");
    if (payloadKind == "goal-proposal-v1") return "/goals";
    if (payloadKind == "routine-proposal-v1") return "/routines";
    if (payloadKind == "sequence-proposal-v1") return "/sequences";
    return {};
}

// Chatting for the account does not manage its areas: approving a card that makes goals, check-ins
// or follow-up plans there asks the right that making them on their own pages asks, and is refused
// as the access table refuses that (403 naming the right) before anything is kept.
bool mayApproveFor(const Request& req, Response& res, const std::string& area)
{
    const Principal& p = *req.principal;
    if (area.empty() || p.actingFor.empty()) return true;
    const auto rule = accessRuleFor("POST", area);
    const std::vector<std::string> rights = rule ? rule->rightsFor("POST", Json(nullptr)) : std::vector<std::string>{};
    if (rights.empty()) return true;
    for (const auto& right : rights)
        if (memberHoldsFlag(p.brand, p.actingFor, p.userId, right)) return true;
    std::string names;
    for (const auto& right : rights) names += (names.empty() ? "" : " or ") + right;
    res.json(403, Json{{"status", "error"},
                       {"error", "forbidden"},
                       {"message", "This needs the " + names + " permission of the account you act for"},
                       {"permission", rights.front()}});
    return false;
}

}  // namespace

LS_ROUTES(conversation)
{
    routes
        .add(Role::ai, "POST", "/conversation/respond",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object() || !req.json.contains("history") || !req.json.contains("command"))
                     return res.error(400, "Missing required fields: history, command");
                 // Checked before anything is kept: an answer to a card stores the answer, settles
                 // the card and makes what it approved before the continuation reads the rest.
                 if (!engine::checkFieldTypes(req.json,
                                              {{"history", "array"},
                                               {"command", "string"},
                                               {"conversationId", "string"},
                                               {"interruptId", "string"},
                                               {"resumeEvent", "object"}},
                                              res))
                     return;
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
                 const bool resumed = interrupt.is_boolean() && interrupt.get<bool>();
                 bool opensSession = false;
                 if (resumed) {
                     const Scope scope = callerScope(req);
                     if (!mayApproveFor(req, res, areaMadeByApproval(req, scope, conversationId))) return;
                     if (!approvedGoalsFit(req, res, scope)) return;
                     if (cardAlreadyDecided(req, res, scope, conversationId)) return;
                     // Every answer is kept, so tests and the demo can read what the operator sent.
                     store().insert("interrupt_resumes", scope,
                                    Json{{"interruptId", req.json.value("interruptId", Json())},
                                         {"conversationId", req.json.value("conversationId", Json())},
                                         {"command", req.json.value("command", Json())},
                                         {"resumeEvent", req.json.value("resumeEvent", Json())}});
                     settleInterrupt(req, scope, conversationId);
                     for (const auto& change : applyApprovedGoals(req, scope)) steps->push_back(change);
                     steps->push_back(
                         {{"delayMs", 5},
                          {"data",
                           {{"text", continuationFor(req)}, {"metadata", {{"type", "llm_token"}, {"isSynthesis", true}}}}}});
                     steps->push_back({{"delayMs", 5}, {"write", "data: [DONE]\n\n"}});
                 } else {
                     for (const auto& s : turnSteps(callerScope(req),
                                                    req.json["command"].is_string() ? req.json["command"].get<std::string>() : "",
                                                    conversationId, opensSession))
                         steps->push_back(s);
                 }
                 auto done = std::make_shared<std::function<void()>>(remember(req, conversationId, *steps, resumed));
                 // Opened once the turn is kept (a first turn makes its conversation), before the
                 // draft reaches the client, so the commit that follows finds it. A conversation id
                 // another account holds keeps nothing, and gets no session either.
                 if (opensSession && store().get("conversations", callerScope(req), conversationId))
                     openSetupSession(callerScope(req), conversationId, "strategy", "dashboard-typed", Json::object());
                 if (!resumed) keepOfferedDraft(callerScope(req), conversationId, *steps);
                 res.stream([steps, done](const std::shared_ptr<Stream>& stream) { play(stream, steps, 0, done); });
             })
        .auth(false);  // the bearer names the brand: a conversation request carries no X-Brand

    // The list shows each conversation with its last message only: the sidebar's preview line,
    // without shipping every message of a long conversation on each reload. One conversation
    // answers a page of its messages. A conversation is made and grown by its turns
    // (/conversation/respond) and settled by the answers to its cards; a client reads and deletes
    // one but writes none of it, which would let a caller set any field of any conversation it
    // reaches, its transcript and its cards' decisions included.
    const Handler keptByTheChat = [](Request&, Response& res) {
        res.error(405, "Conversations are kept by the chat as it goes, not written by a client", "method_not_allowed");
    };
    // The conversation column filters by where a conversation came from (several sources at once)
    // and searches titles only. It lists the conversation written in last first: each row shows
    // how long ago it was updated, and a turn or a card's answer updates it.
    routes.collection(Role::api, "/conversations", "conversations")
        .sort("updatedAt")
        .anyOf({"source"})
        .search({"title"})
        .listed([](Json& record) {
            auto it = record.find("messages");
            if (it == record.end() || !it->is_array() || it->size() <= 1) return;
            Json last = Json::array({it->back()});
            *it = std::move(last);
        })
        .handle("GET", "/conversations/:id", &conversationPage)
        .handle("POST", "/conversations", keptByTheChat)
        .handle("PATCH", "/conversations/:id", keptByTheChat)
        .handle("PUT", "/conversations/:id", keptByTheChat);
}
