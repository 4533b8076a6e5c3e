// The server-driven onboarding walk: each account walks a script of substeps ("onboarding_walks"
// records; "default" unless a test picks another) one at a time. The service answers the current
// substep and the progress, generates candidates for a substep (the picks kept, once answered),
// accepts a commit of the current substep only (409 for any other), steps back, completes the
// walk with its counts, and serves the dedicated pages' calls (module-picker catalogue, assisted
// connect, team invites, ingestion states that settle as they are polled). A commit is checked as
// the backend checks it: by the substep's answer type (a file must be one the uploads route
// stored, an OAuth provider must be connected). The walk's progress is one
// "onboarding_walk_states" record per account.
//
// Test mode: POST /__test/onboarding/walk {"brand", "userId", "walk"? | "substeps"?, "completed"?,
// "failNextCommit"?, "ingestion"? [{"connector", "label"}]} picks an account's walk (or changes
// one already started) and arms a failure of its next commit.
#include "internal.h"
#include "service.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

using namespace ls;

namespace {

const char* const kWalkStates = "onboarding_walk_states";
const char* const kWalks = "onboarding_walks";

std::string walkStateId(const Principal& p) { return p.brand + ":" + p.scopeUserId(); }

Json walkScript(const std::string& walkId)
{
    const auto record = store().get(kWalks, Scope{}, walkId);
    if (!record || !record->contains("substeps") || !(*record)["substeps"].is_array()) return Json::array();
    return (*record)["substeps"];
}

// A strategy the walk's strategy substep proposes must exist (PENDING) in the account, so that
// lock-in can activate it: made when the walk starts, its id put into the substep's proposals.
void prepareWalkSubsteps(Json& substeps, const Scope& scope)
{
    for (auto& s : substeps) {
        if (!s.is_object() || !s.contains("config") || !s["config"].is_object()) continue;
        auto& config = s["config"];
        if (!config.contains("strategyProposals") || !config["strategyProposals"].is_array()) continue;
        for (auto& proposal : config["strategyProposals"]) {
            if (!proposal.is_object() || !text(proposal, "strategyId").empty()) continue;
            Json strategy{{"name", text(proposal, "name")},
                          {"narrative", text(proposal, "narrative")},
                          {"status", "PENDING"},
                          {"goalIds", Json::array()},
                          {"subjectIds", Json::array()},
                          {"playbookIds", Json::array()},
                          {"aggregationWindowMinutes", proposal.value("aggregationWindowMinutes", Json(60))},
                          {"proposedAt", nowIso()}};
            const Json stored = store().insert("strategies", scope, strategy);
            proposal["strategyId"] = stored["id"];
        }
    }
}

Json newWalkState(const Principal& p, const std::string& walkId, Json substeps)
{
    const Scope scope{p.brand, p.scopeUserId()};
    prepareWalkSubsteps(substeps, scope);
    Json state{{"id", walkStateId(p)},
               {"walk", walkId},
               {"substeps", std::move(substeps)},
               {"completed", 0},
               {"answers", Json::array()},
               {"steppedBack", Json::array()},
               {"introduction", Json::object()},
               {"introductionStatus", "PENDING"},
               {"connections", Json::array()},
               {"ingestion", Json::array()},
               {"ingestionPolls", 0},
               {"failNextCommit", false},
               {"finished", false}};
    return store().insert(kWalkStates, scope, state);
}

Json loadWalkState(const Principal& p)
{
    const Scope scope{p.brand, p.scopeUserId()};
    if (auto state = store().get(kWalkStates, scope, walkStateId(p))) return *state;
    return newWalkState(p, "default", walkScript("default"));
}

void saveWalkState(const Principal& p, const Json& changes)
{
    store().patch(kWalkStates, Scope{p.brand, p.scopeUserId()}, walkStateId(p), changes);
}

int completedOf(const Json& state) { return state.value("completed", 0); }

const Json* currentSubstepOf(const Json& state)
{
    const int completed = completedOf(state);
    const auto& substeps = state["substeps"];
    if (!substeps.is_array() || completed < 0 || size_t(completed) >= substeps.size()) return nullptr;
    return &substeps[size_t(completed)];
}

// The card's configuration and answer type as the walker reads them: a nested "config" object
// replaces the configuration, and its non-empty "answerType" wins.
std::pair<Json, std::string> effectiveCard(const Json& substep)
{
    Json config = substep.contains("config") && substep["config"].is_object() ? substep["config"] : Json::object();
    std::string answerType = substep.contains("answerType") && substep["answerType"].is_string()
                                 ? substep["answerType"].get<std::string>()
                                 : std::string("text");
    if (config.contains("config") && config["config"].is_object()) {
        Json nested = config["config"];
        if (nested.contains("answerType") && nested["answerType"].is_string() && !nested["answerType"].get<std::string>().empty())
            answerType = nested["answerType"].get<std::string>();
        config = std::move(nested);
    }
    return {config, answerType};
}

Json wireSubstep(const Json& substep)
{
    Json out{{"moduleId", substep.value("moduleId", "")}, {"substepId", substep.value("substepId", "")}};
    for (const char* key : {"kind", "answerType", "title", "description", "config"})
        if (substep.contains(key)) out[key] = substep[key];
    return out;
}

bool isString(const Json& body, const char* key) { return body.contains(key) && body[key].is_string(); }
bool isStringList(const Json& value)
{
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); });
}

// The answer a step back undid for this substep (the latest), or none.
const Json* steppedBackAnswer(const Json& state, const std::string& moduleId, const std::string& substepId)
{
    if (!state.contains("steppedBack") || !state["steppedBack"].is_array()) return nullptr;
    const Json& undone = state["steppedBack"];
    for (auto it = undone.rbegin(); it != undone.rend(); ++it)
        if (it->is_object() && text(*it, "moduleId") == moduleId && text(*it, "substepId") == substepId &&
            it->contains("editedOutputs") && (*it)["editedOutputs"].is_object())
            return &(*it)["editedOutputs"];
    return nullptr;
}

// "…/storage/uploads/<id>/<name>": the id of a file the uploads route stored, or "".
std::string uploadIdOf(const std::string& address)
{
    const std::string marker = "/storage/uploads/";
    const size_t at = address.find(marker);
    if (at == std::string::npos) return {};
    const size_t start = at + marker.size();
    const size_t end = address.find('/', start);
    if (end == std::string::npos || end == start) return {};
    return address.substr(start, end - start);
}

// The free text the research page sent with its sections (it rides on one of them): the latest
// standing answer that carries it, else the latest a step back undid.
std::optional<Json> researchFreeText(const Json& state)
{
    for (const char* key : {"answers", "steppedBack"}) {
        if (!state.contains(key) || !state[key].is_array()) continue;
        const Json& list = state[key];
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (it->is_object() && text(*it, "kind") == "research" && it->contains("editedOutputs") &&
                (*it)["editedOutputs"].is_object() && isString((*it)["editedOutputs"], "freeText"))
                return (*it)["editedOutputs"]["freeText"];
    }
    return std::nullopt;
}

// A card shown again after a step back starts at what the owner answered there, as the card reads
// it: the pick as the single-select's "default" (only when still one of the options), the words
// as the free-text card's "draft", the goal as the owner left it (a renamed title, a changed
// target) over the proposal's own fields, the file sent as the file card's "uploaded" while the
// caller's upload is still stored.
Json withAnswerShown(Json wire, const Json& substep, const Json& state, const Request& req)
{
    // The research page opened again shows the free text it sent in its field.
    if (substep.value("kind", "") == "research") {
        if (const auto freeText = researchFreeText(state)) {
            if (!wire.contains("config") || !wire["config"].is_object()) wire["config"] = Json::object();
            wire["config"]["freeText"] = *freeText;
        }
        return wire;
    }
    if (substep.value("kind", "") != "module") return wire;
    const Json* outputs = steppedBackAnswer(state, substep.value("moduleId", ""), substep.value("substepId", ""));
    if (!outputs) return wire;
    const auto [config, answerType] = effectiveCard(substep);
    if (!wire.contains("config") || !wire["config"].is_object()) wire["config"] = Json::object();
    Json& target = wire["config"].contains("config") && wire["config"]["config"].is_object() ? wire["config"]["config"]
                                                                                             : wire["config"];
    if (answerType == "single-select" && isString(*outputs, "picked")) {
        const auto& options = config.contains("options") && config["options"].is_array() ? config["options"] : Json::array();
        if (std::find(options.begin(), options.end(), (*outputs)["picked"]) != options.end())
            target["default"] = (*outputs)["picked"];
    } else if (answerType == "text" && isString(*outputs, "text")) {
        target["draft"] = (*outputs)["text"];
    } else if (answerType == "goal-proposal" && outputs->contains("goalSpec") && (*outputs)["goalSpec"].is_object()) {
        Json proposal = target.contains("proposal") && target["proposal"].is_object() ? target["proposal"] : Json::object();
        proposal.update((*outputs)["goalSpec"]);
        target["proposal"] = proposal;
    } else if (answerType == "file-upload" && isString(*outputs, "fileName") && isString(*outputs, "filePath") &&
               outputs->contains("size") && (*outputs)["size"].is_number_integer()) {
        const std::string id = uploadIdOf((*outputs)["filePath"].get<std::string>());
        if (!id.empty() && store().get("uploads", callerScope(req), id))
            target["uploaded"] = Json{
                {"fileName", (*outputs)["fileName"]}, {"filePath", (*outputs)["filePath"]}, {"size", (*outputs)["size"]}};
    }
    return wire;
}

Json progressOf(const Json& state)
{
    const int total = state["substeps"].is_array() ? int(state["substeps"].size()) : 0;
    return Json{{"completed", std::min(completedOf(state), total)}, {"total", total}};
}

// The provider key a connection is registered under.
std::string connectionProviderOf(const std::string& oauthProvider)
{
    const std::string key = lower(oauthProvider);
    if (key == "x") return "twitter";
    if (key == "meta") return "facebook";
    return key;
}

// Whether the caller's account has connected `provider` (case aside): an account of that provider,
// or, for one read through another's sign-in (Instagram and WhatsApp through Facebook, YouTube
// through Google), an account of the product it is read by.
bool hasConnected(const Request& req, const std::string& provider)
{
    static const std::map<std::string, std::string> readThrough = {
        {"instagram", "meta_instagram"}, {"whatsapp", "meta_whatsapp"}, {"youtube", "google_youtube"}};
    const std::string key = connectionProviderOf(provider);
    const auto through = readThrough.find(key);
    for (const auto& account : store().all("connected_accounts", callerScope(req))) {
        if (through != readThrough.end() ? text(account, "product") == through->second : lower(text(account, "provider")) == key)
            return true;
    }
    return false;
}

Json moduleCatalog()
{
    const auto record = store().get(kWalks, Scope{}, "module-picker-catalog");
    return record && record->contains("entries") && (*record)["entries"].is_array() ? (*record)["entries"] : Json::array();
}

// Checks the edited outputs of one commit against the substep; "" when they are sound, else the
// 400 message. `reply` receives what the answer adds (category inferences).
// The goal an accepted goal card stands for. The card answered again after a step back is the same
// goal: the record its earlier answer made takes the new words (the renamed title, the changed
// target) instead of a second goal beside it, the first still under its old name. Each card of the
// walk keeps its own goal, remembered in the account's walk by the card's module and substep.
Json goalOfAnswer(const Request& req, const Json& state, const Json& substep, const Json& spec)
{
    const Scope scope = callerScope(req);
    const std::string card = substep.value("moduleId", "") + "/" + substep.value("substepId", "");
    Json goal{{"name", text(spec, "name")}, {"metricName", text(spec, "metricName")}};
    // An answer without a target leaves none: the merge patch takes null as "remove".
    goal["targetValue"] = spec.contains("targetValue") && spec["targetValue"].is_number() ? spec["targetValue"] : Json();
    goal["targetDescription"] = isString(spec, "targetDescription") ? spec["targetDescription"] : Json();
    const Json made = state.contains("goalsMade") && state["goalsMade"].is_object() ? state["goalsMade"] : Json::object();
    if (isString(made, card.c_str()))
        if (auto updated = store().patch("goals", scope, made[card].get<std::string>(), goal)) return *updated;
    // A first answer, or the goal made before is gone (deleted on the goals page): a goal of its own.
    for (const char* key : {"targetValue", "targetDescription"})
        if (goal[key].is_null()) goal.erase(key);
    goal["status"] = "pending";
    goal["category"] = "GROWTH";
    Json stored = store().insert("goals", scope, goal);
    Json remembered = made;
    remembered[card] = stored["id"];
    saveWalkState(*req.principal, Json{{"goalsMade", remembered}});
    return stored;
}

std::string checkCommit(const Request& req, const Json& state, const Json& substep, const Json& outputs, Json& reply)
{
    const std::string kind = substep.value("kind", "meta");
    const std::string moduleId = substep.value("moduleId", "");
    if (kind == "research") {
        if (!outputs.contains("pickedCandidates") || !isStringList(outputs["pickedCandidates"]))
            return "pickedCandidates must be a list of strings";
        if (outputs.contains("freeText") && !outputs["freeText"].is_string()) return "freeText must be a string";
        return {};
    }
    if (kind != "module") {
        if (moduleId == "module-picker") {
            if (!outputs.contains("picked") || !isStringList(outputs["picked"])) return "picked must be a list of strings";
            std::set<std::string> known;
            for (const auto& e : moduleCatalog()) known.insert(text(e, "id"));
            for (const auto& id : outputs["picked"])
                if (!known.count(id.get<std::string>())) return "Unknown capability: " + id.get<std::string>();
            return {};
        }
        if (moduleId == "connect" || moduleId == "conditional-connect") {
            if (!outputs.contains("selectedProviders") || !isStringList(outputs["selectedProviders"]))
                return "selectedProviders must be a list of strings";
            if (moduleId == "conditional-connect" && !(outputs.contains("skipped") && outputs["skipped"].is_boolean()))
                return "skipped must be a boolean";
            // The answer names accounts the owner connected, and on the conditional step only the
            // accounts it asked for (its gaps that connect in the browser): the completion counts
            // them as set up.
            std::set<std::string> asked;
            if (moduleId == "conditional-connect" && substep.contains("config") && substep["config"].is_object() &&
                substep["config"].contains("gaps") && substep["config"]["gaps"].is_array())
                for (const auto& gap : substep["config"]["gaps"])
                    if (gap.is_object() && text(gap, "mode") != "assisted") asked.insert(lower(text(gap, "provider")));
            for (const auto& selected : outputs["selectedProviders"]) {
                const std::string provider = selected.get<std::string>();
                if (moduleId == "conditional-connect" && !asked.count(lower(provider)))
                    return provider + " is not one of this step's accounts";
                if (!hasConnected(req, provider)) return "No " + provider + " connection was made";
            }
            return {};
        }
        if (moduleId == "achievement-proposal") {
            if (!outputs.contains("picks") || !isStringList(outputs["picks"])) return "picks must be a list of strings";
            return {};
        }
        return "This step is answered on its own page";
    }
    const auto [config, answerType] = effectiveCard(substep);
    if (answerType == "single-select") {
        if (!isString(outputs, "picked")) return "picked must be a string";
        const auto& options = config.contains("options") ? config["options"] : Json::array();
        if (std::find(options.begin(), options.end(), outputs["picked"]) == options.end())
            return "picked is not one of the options";
        return {};
    }
    if (answerType == "multi-select") {
        if (!outputs.contains("picked") || !isStringList(outputs["picked"])) return "picked must be a list of strings";
        return {};
    }
    if (answerType == "text") {
        if (!isString(outputs, "text") || outputs["text"].get<std::string>().find_first_not_of(" \t\r\n") == std::string::npos)
            return "text must be a non-empty string";
        return {};
    }
    if (answerType == "oauth") {
        if (!isString(outputs, "provider") || lower(outputs["provider"].get<std::string>()) != lower(text(config, "provider")))
            return "provider must be the step's provider";
        if (!(outputs.contains("connected") && outputs["connected"] == true)) return "connected must be true";
        const std::string provider = connectionProviderOf(text(config, "provider"));
        const auto accounts = store().allWhere("connected_accounts", callerScope(req), "provider", provider);
        if (accounts.empty()) return "No " + provider + " connection was made";
        return {};
    }
    if (answerType == "file-upload") {
        if (!isString(outputs, "fileName") || !isString(outputs, "filePath")) return "fileName and filePath must be strings";
        if (!outputs.contains("size") || !outputs["size"].is_number_integer() || outputs["size"].get<long long>() < 0)
            return "size must be a whole number of bytes";
        const std::string id = uploadIdOf(outputs["filePath"].get<std::string>());
        if (id.empty() || !store().get("uploads", callerScope(req), id)) return "filePath is not a file uploaded by this account";
        return {};
    }
    if (answerType == "api-key-paste") {
        if (!isString(outputs, "apiKey") || outputs["apiKey"].get<std::string>().empty())
            return "apiKey must be a non-empty string";
        return {};
    }
    if (answerType == "goal-proposal") {
        if (!outputs.contains("goalSpec") || !outputs["goalSpec"].is_object()) return "goalSpec must be an object";
        if (!(outputs.contains("accepted") && outputs["accepted"].is_boolean())) return "accepted must be a boolean";
        if (outputs.contains("treeId") && !outputs["treeId"].is_string()) return "treeId must be a string";
        if (!outputs["accepted"].get<bool>()) return {};
        const Json stored = goalOfAnswer(req, state, substep, outputs["goalSpec"]);
        Json inferences = Json::array();
        const Json scripted = substep.contains("categoryInferences") && substep["categoryInferences"].is_array()
                                  ? substep["categoryInferences"]
                                  : Json::array({Json{{"category", "GROWTH"}, {"confidence", 0.5}, {"needsConfirmation", true}}});
        bool first = true;
        for (const auto& inference : scripted) {
            Json entry = inference;
            if (first) {  // the first inference is about the goal just made
                entry["goalId"] = stored["id"];
                entry["goalName"] = stored["name"];
                std::string category = text(inference, "category");
                std::transform(category.begin(), category.end(), category.begin(),
                               [](unsigned char c) { return char(std::toupper(c)); });
                store().patch("goals", callerScope(req), text(stored, "id"), Json{{"category", category}});
                first = false;
            }
            inferences.push_back(entry);
        }
        reply["categoryInferences"] = inferences;
        return {};
    }
    if (answerType == "strategy-proposal") {
        if (!outputs.contains("acceptedStrategyIds") || !isStringList(outputs["acceptedStrategyIds"]))
            return "acceptedStrategyIds must be a list of strings";
        if (!(outputs.contains("skipped") && outputs["skipped"].is_boolean())) return "skipped must be a boolean";
        for (const auto& id : outputs["acceptedStrategyIds"])
            if (!store().get("strategies", callerScope(req), id.get<std::string>())) return "Unknown strategy";
        return {};
    }
    return "Unknown answer type " + answerType;
}

// One subject however it is spelt: blanks trimmed and runs of them made one, case ignored.
std::string subjectKey(const std::string& name)
{
    std::string key;
    for (char c : name) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!key.empty() && key.back() != ' ') key += ' ';
        } else {
            key += c;
        }
    }
    if (!key.empty() && key.back() == ' ') key.pop_back();
    return "subject:" + lower(key);
}

// What a commit leaves stored: never a pasted key in the clear, only its last four characters.
Json storedOutputs(const Json& substep, const Json& outputs)
{
    Json kept = outputs;
    if (kept.contains("apiKey") && kept["apiKey"].is_string()) {
        const std::string key = kept["apiKey"].get<std::string>();
        kept["apiKey"] = "…" + (key.size() > 4 ? key.substr(key.size() - 4) : std::string());
    }
    (void)substep;
    return kept;
}

// The accounts the standing answers connected, each once (the same provider connected on its
// own card and picked again on the connect page is one account). Derived from the answers, so a
// step back takes back what the undone answer connected.
Json connectionsOf(const Json& answers)
{
    Json connections = Json::array();
    std::set<std::string> seen;
    for (const auto& answer : answers) {
        if (!answer.is_object() || !answer.contains("connections") || !answer["connections"].is_array()) continue;
        for (const auto& connection : answer["connections"])
            if (seen.insert(lower(text(connection, "connector"))).second) connections.push_back(connection);
    }
    return connections;
}

void advance(const Principal& p, Json& state, const Json& substep, const Json& outputs)
{
    Json connected = Json::array();
    const auto [config, answerType] = effectiveCard(substep);
    if (substep.value("kind", "") == "module" && answerType == "oauth") {
        const std::string provider = connectionProviderOf(text(config, "provider"));
        connected.push_back(Json{{"connector", provider}, {"label", text(config, "provider")}});
    }
    if (outputs.contains("selectedProviders") && outputs["selectedProviders"].is_array())
        for (const auto& provider : outputs["selectedProviders"])
            connected.push_back(Json{{"connector", provider}, {"label", provider}});
    Json answers = state["answers"];
    answers.push_back(Json{{"moduleId", substep.value("moduleId", "")},
                           {"substepId", substep.value("substepId", "")},
                           {"kind", substep.value("kind", "meta")},
                           {"editedOutputs", storedOutputs(substep, outputs)},
                           {"connections", connected}});
    state["answers"] = answers;
    state["connections"] = connectionsOf(answers);
    state["completed"] = completedOf(state) + 1;
    saveWalkState(p, Json{{"answers", answers}, {"connections", state["connections"]}, {"completed", state["completed"]}});
}

// The picks of the standing answer to a substep (the latest one the walk holds), or none when it
// was not answered or its answer carries no picks.
const Json* standingPicks(const Json& answers, const std::string& moduleId, const std::string& substepId)
{
    if (!answers.is_array()) return nullptr;
    for (auto it = answers.rbegin(); it != answers.rend(); ++it) {
        if (!it->is_object() || text(*it, "moduleId") != moduleId || text(*it, "substepId") != substepId) continue;
        if (!it->contains("editedOutputs")) return nullptr;
        const Json& outputs = (*it)["editedOutputs"];
        if (outputs.is_object() && outputs.contains("pickedCandidates") && outputs["pickedCandidates"].is_array())
            return &outputs["pickedCandidates"];
        return nullptr;
    }
    return nullptr;
}

// The picks a section shown again starts at: its standing answer's, else those of the answer a
// step back undid (the section stepped back to shows what was answered there), else none.
const Json* shownPicks(const Json& state, const std::string& moduleId, const std::string& substepId)
{
    if (const Json* picks = standingPicks(state["answers"], moduleId, substepId)) return picks;
    const Json* undone = steppedBackAnswer(state, moduleId, substepId);
    if (undone && undone->contains("pickedCandidates") && (*undone)["pickedCandidates"].is_array())
        return &(*undone)["pickedCandidates"];
    return nullptr;
}

// The capability catalogue as the picker shows it: a picker stepped back to (the walker's
// multi-select card or the picker's own page, whichever the walk is at) starts at the picks it was
// answered with, not at the catalogue's defaults.
Json pickerCatalogShown(const Json& state)
{
    Json entries = moduleCatalog();
    const Json* current = currentSubstepOf(state);
    if (!current) return entries;
    const Json* undone = steppedBackAnswer(state, text(*current, "moduleId"), text(*current, "substepId"));
    if (!undone || !undone->contains("picked") || !isStringList((*undone)["picked"])) return entries;
    const Json& picked = (*undone)["picked"];
    for (auto& e : entries)
        if (e.is_object()) e["defaultChecked"] = std::find(picked.begin(), picked.end(), e.value("id", Json())) != picked.end();
    return entries;
}

// A substep answered already generates what the owner kept: the page shown again after a step
// back or a new start shows the lines that were saved, not the first research again.
Json generateFor(const Json& substep, const Json* picks = nullptr)
{
    Json candidates = Json::array();
    std::string source = "catalog-defaults";
    if (picks) {
        int n = 0;
        for (const auto& label : *picks)
            if (label.is_string())
                candidates.push_back(
                    Json{{"id", "kept-" + std::to_string(++n)}, {"label", label}, {"confidence", 1.0}, {"source", "owner"}});
    } else if (substep.contains("candidates") && substep["candidates"].is_array()) {
        candidates = substep["candidates"];
        source = "scripted";
    } else {
        const std::string title = substep.value("title", substep.value("substepId", std::string()));
        candidates.push_back(Json{{"id", "default-1"}, {"label", title}, {"confidence", 0.5}, {"source", "catalog"}});
    }
    Json hooks = substep.contains("pamperingHooks") && substep["pamperingHooks"].is_array() ? substep["pamperingHooks"]
                                                                                            : Json::array();
    Json out{{"candidates", candidates}, {"pamperingHooks", hooks}};
    // A scripted "source" answers as given; null leaves it out, as a backend that does not say.
    if (picks)
        out["source"] = "owner";
    else if (!substep.contains("source"))
        out["source"] = source;
    else if (substep["source"].is_string())
        out["source"] = substep["source"];
    if (substep.contains("summary") && substep["summary"].is_string()) out["summary"] = substep["summary"];
    if (substep.contains("operatesCandidates") && substep["operatesCandidates"].is_object())
        out["operatesCandidates"] = substep["operatesCandidates"];
    return out;
}

// Ingestion moves on by one stage every poll: not_started, queued, learning, done.
Json ingestionStatus(const Principal& p)
{
    Json state = loadWalkState(p);
    Json connectors = state["ingestion"].is_array() && !state["ingestion"].empty() ? state["ingestion"] : state["connections"];
    const int polls = state.value("ingestionPolls", 0);
    static const char* const stages[] = {"queued", "learning", "done"};
    Json out = Json::array();
    int i = 0;
    for (const auto& c : connectors) {
        if (!c.is_object()) continue;
        const int stage = std::min(polls - i, 2);
        out.push_back(Json{{"connector", text(c, "connector")},
                           {"state", stage < 0 ? "not_started" : stages[stage]},
                           {"label", text(c, "label")},
                           {"count", stage >= 2 ? 12 : 0}});
        ++i;
    }
    saveWalkState(p, Json{{"ingestionPolls", polls + 1}});
    return out;
}

}  // namespace

LS_ROUTES(onboarding)
{
    routes
        .add(Role::api, "GET", "/onboarding/state",
             [](Request& req, Response& res) {
                 const Json state = loadWalkState(*req.principal);
                 Json out = Json::object();
                 if (const Json* current = currentSubstepOf(state))
                     out["currentSubstep"] = withAnswerShown(wireSubstep(*current), *current, state, req);
                 out["progress"] = progressOf(state);
                 res.json(200, out);
             })
        .auth();

    routes
        .add(Role::api, "POST", "/onboarding/substep/:module/:substep/generate",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const std::string moduleId = req.param("module");
                 const std::string substepId = req.param("substep");
                 const Json state = loadWalkState(*req.principal);
                 if (moduleId == "module-picker" && substepId == "picker")
                     return res.json(200, Json{{"entries", pickerCatalogShown(state)}, {"professionType", "founder"}});
                 for (const auto& s : state["substeps"])
                     if (text(s, "moduleId") == moduleId && text(s, "substepId") == substepId)
                         return res.json(200, generateFor(s, shownPicks(state, moduleId, substepId)));
                 res.error(404, "No such substep in this walk", "not_found");
             })
        .auth();

    routes
        .add(Role::api, "POST", "/onboarding/substep/:module/:substep/commit",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 if (!req.hasJson || !req.json.is_object() || !req.json.contains("editedOutputs") ||
                     !req.json["editedOutputs"].is_object())
                     return res.error(400, "editedOutputs must be an object", "validation_error");
                 Json state = loadWalkState(p);
                 if (state.value("failNextCommit", false)) {
                     saveWalkState(p, Json{{"failNextCommit", false}});
                     return res.error(500, "The walk could not store that answer", "internal_error");
                 }
                 const Json* current = currentSubstepOf(state);
                 if (!current || text(*current, "moduleId") != req.param("module") ||
                     text(*current, "substepId") != req.param("substep"))
                     return res.error(409, "Only the current substep can be committed", "not_current");
                 const Json substep = *current;
                 const Json& outputs = req.json["editedOutputs"];
                 Json reply{{"status", "committed"}, {"moduleId", req.param("module")}, {"substepId", req.param("substep")}};
                 const std::string problem = checkCommit(req, state, substep, outputs, reply);
                 if (!problem.empty()) return res.error(400, problem, "validation_error");
                 advance(p, state, substep, outputs);
                 reply["progress"] = progressOf(state);
                 res.json(200, reply);
             })
        .auth();

    routes
        .add(Role::api, "POST", "/onboarding/walker/back",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 Json state = loadWalkState(p);
                 const int completed = completedOf(state);
                 if (completed > 0) {
                     Json answers = state["answers"];
                     // The undone answer no longer counts, but the step shown again starts at it.
                     Json undone = state.contains("steppedBack") && state["steppedBack"].is_array() ? state["steppedBack"]
                                                                                                    : Json::array();
                     if (answers.is_array() && !answers.empty()) {
                         undone.push_back(answers.back());
                         answers.erase(answers.size() - 1);
                     }
                     saveWalkState(p, Json{{"completed", completed - 1},
                                           {"answers", answers},
                                           {"steppedBack", undone},
                                           {"connections", connectionsOf(answers)}});
                     state["completed"] = completed - 1;
                 }
                 res.json(200, Json{{"status", "ok"}, {"progress", progressOf(state)}});
             })
        .auth();

    routes
        .add(Role::api, "POST", "/onboarding/complete",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 Json state = loadWalkState(p);
                 if (currentSubstepOf(state)) return res.error(409, "The walk still has substeps to answer", "not_finished");
                 // Each module, strategy and subject counts once, however often the owner stepped
                 // back and answered again or named it in two sections.
                 std::set<std::string> modules, mandates, subjects;
                 for (const auto& a : state["answers"]) {
                     const Json& outputs = a.contains("editedOutputs") ? a["editedOutputs"] : Json::object();
                     if (text(a, "kind") == "module") modules.insert(text(a, "moduleId"));
                     if (outputs.contains("picked") && outputs["picked"].is_array())
                         for (const auto& id : outputs["picked"]) modules.insert(id.get<std::string>());
                     if (outputs.contains("acceptedStrategyIds") && outputs["acceptedStrategyIds"].is_array())
                         for (const auto& id : outputs["acceptedStrategyIds"]) mandates.insert(id.get<std::string>());
                     if (outputs.contains("pickedCandidates") && outputs["pickedCandidates"].is_array())
                         for (const auto& name : outputs["pickedCandidates"])
                             subjects.insert(subjectKey(name.get<std::string>()));
                     if (outputs.value("accepted", false))
                         subjects.insert("goal:" + text(a, "moduleId") + "/" + text(a, "substepId"));
                 }
                 const int connections = state["connections"].is_array() ? int(state["connections"].size()) : 0;
                 // The workspace walked is the account's (the leader's, while acting for one).
                 store().patch("users", Scope{p.brand, {}}, p.scopeUserId(),
                               Json{{"onboardingComplete", true}, {"onboardingStatus", "COMPLETED"}});
                 saveWalkState(p, Json{{"finished", true}});
                 res.json(200, Json{{"modulesActivated", Json(std::vector<std::string>(modules.begin(), modules.end()))},
                                    {"mandatesCount", mandates.size()},
                                    {"subjectsCount", subjects.size()},
                                    {"streamsCount", connections},
                                    {"connectionsCount", connections},
                                    {"firstBriefingAt", localDayFromToday(1) + "T07:30:00"}});
             })
        .auth();

    // The introduction step: "data" members merge into what is stored; "COMPLETED" moves the walk
    // past its introduction substep when that is the current one.
    routes
        .add(Role::api, "PUT", "/onboarding/step/introduction",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!engine::checkFieldTypes(body, {{"introduction", "object"}, {"introductionStatus", "string"}}, res)) return;
                 Json state = loadWalkState(p);
                 Json introduction = state["introduction"].is_object() ? state["introduction"] : Json::object();
                 Json ownWords;  // the introduction text this request brings, if any
                 if (body.contains("introduction")) {
                     const Json& given = body["introduction"];
                     if (given.contains("data") && !given["data"].is_null()) {
                         if (!given["data"].is_object())
                             return res.error(400, "introduction.data must be an object", "validation_error");
                         const Json& data = given["data"];
                         if (data.contains("introduction") && !data["introduction"].is_string())
                             return res.error(400, "introduction.data.introduction must be a string", "validation_error");
                         const auto notText = [](const Json& v) { return !v.is_string(); };
                         // The persona pick's website: a site the research can read, as the profile takes it.
                         if (data.contains("businessWebsite") &&
                             (!data["businessWebsite"].is_string() || !isWebAddress(data["businessWebsite"].get<std::string>())))
                             return res.error(400,
                                              "introduction.data.businessWebsite must be an http or https address with a host",
                                              "validation_error");
                         if (data.contains("onboardingPlatforms") &&
                             (!data["onboardingPlatforms"].is_array() ||
                              std::any_of(data["onboardingPlatforms"].begin(), data["onboardingPlatforms"].end(), notText)))
                             return res.error(400, "introduction.data.onboardingPlatforms must be a list of strings",
                                              "validation_error");
                         // Member by member: the welcome page and the persona pick each send their own.
                         for (const auto& [key, value] : data.items()) introduction[key] = value;
                         if (data.contains("introduction")) ownWords = data["introduction"];
                     }
                 }
                 const std::string status = body.contains("introductionStatus") ? text(body, "introductionStatus")
                                                                                : text(state, "introductionStatus");
                 if (status != "COMPLETED" && status != "PENDING" && status != "IN_PROGRESS")
                     return res.error(400, "Unknown introductionStatus", "validation_error");
                 Json changes{{"introduction", introduction}, {"introductionStatus", status}};
                 const Json* current = currentSubstepOf(state);
                 if (status == "COMPLETED" && current && text(*current, "kind") == "meta" &&
                     text(*current, "moduleId") == "introduction")
                     changes["completed"] = completedOf(state) + 1;
                 saveWalkState(p, changes);
                 // The owner's own words become the profile's introduction, which the welcome page
                 // reads back on a later visit.
                 if (ownWords.is_string())
                     store().patch("users", Scope{p.brand, {}}, p.scopeUserId(), Json{{"introduction", ownWords}});
                 res.json(200, Json{{"introduction", Json{{"data", introduction}}}, {"introductionStatus", status}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/onboarding/config/substeps/research",
             [](Request& req, Response& res) {
                 const std::string profession = req.queryValue("professionType");
                 if (profession.empty()) return res.error(400, "Missing required fields: professionType", "validation_error");
                 const Json state = loadWalkState(*req.principal);
                 Json substeps = Json::array();
                 // A research substep that names its professions is researched for those only.
                 const auto forProfession = [&profession](const Json& s) {
                     if (!s.contains("professionTypes") || !s["professionTypes"].is_array()) return true;
                     return std::find(s["professionTypes"].begin(), s["professionTypes"].end(), Json(profession)) !=
                            s["professionTypes"].end();
                 };
                 for (const auto& s : state["substeps"])
                     if (text(s, "kind") == "research" && forProfession(s))
                         substeps.push_back(Json{{"id", text(s, "substepId")},
                                                 {"title", text(s, "title")},
                                                 {"description", text(s, "description")},
                                                 {"isOptional", false}});
                 res.json(200, Json{{"substeps", substeps}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/onboarding/identity-hint",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 // Only an account the research has a guess about has a hint ("identityHint" of its
                 // user record); every other answers 404, as the backend does.
                 // The account walked: the leader's while acting for one.
                 const auto user = store().get("users", Scope{p.brand, {}}, p.scopeUserId());
                 if (!user || !user->contains("identityHint") || !(*user)["identityHint"].is_object())
                     return res.error(404, "No identity hint for this account", "not_found");
                 Json data = (*user)["identityHint"];
                 if (!data.contains("name") && !text(*user, "name").empty()) data["name"] = text(*user, "name");
                 if (!data.contains("handles")) data["handles"] = Json::array();
                 res.json(200, Json{{"data", data}});
             })
        .auth();

    routes
        .add(Role::api, "PATCH", "/onboarding/research-context/identity",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 // Blanks alone name nobody: they would only overwrite what the research goes by.
                 if (!req.hasJson || !req.json.is_object() || !isString(req.json, "context") ||
                     text(req.json, "context").find_first_not_of(" \t\r\n") == std::string::npos)
                     return res.error(400, "Missing required fields: context", "validation_error");
                 store().patch("users", Scope{p.brand, {}}, p.scopeUserId(), Json{{"researchIdentity", req.json["context"]}});
                 res.json(200, Json{{"status", "ok"}});
             })
        .auth();

    routes
        .add(Role::api, "POST", "/onboarding/scrape/trigger",
             [](Request&, Response& res) {
                 res.json(202, Json{{"status", "queued"}});
             })
        .auth();

    routes
        .add(Role::api, "POST", "/onboarding/assisted-connect",
             [](Request& req, Response& res) {
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 // An assisted gap the walk names no kind of system for still asks for help: its
                 // request carries an empty category, and it is as much a request as any other.
                 if (!body.contains("category")) return res.error(400, "Missing required fields: category", "validation_error");
                 if (!body["category"].is_string()) return res.error(400, "Field category must be a string", "validation_error");
                 if (body.contains("vendorNames") && !body["vendorNames"].is_string())
                     return res.error(400, "Field vendorNames must be a string", "validation_error");
                 Json request{{"category", body["category"]}, {"status", "requested"}};
                 if (body.contains("vendorNames")) request["vendorNames"] = body["vendorNames"];
                 const Json stored = store().insert("assisted_connect_requests", callerScope(req), request);
                 // The walk's assisted gaps of that category count as requested from now on.
                 Json state = loadWalkState(*req.principal);
                 bool marked = false;
                 for (auto& step : state["substeps"]) {
                     if (!step.is_object() || !step.contains("config") || !step["config"].is_object()) continue;
                     auto& config = step["config"];
                     if (!config.contains("gaps") || !config["gaps"].is_array()) continue;
                     for (auto& gap : config["gaps"])
                         if (gap.is_object() && text(gap, "mode") == "assisted" &&
                             text(gap, "category") == text(body, "category")) {
                             gap["requested"] = true;
                             marked = true;
                         }
                 }
                 if (marked) saveWalkState(*req.principal, Json{{"substeps", state["substeps"]}});
                 res.json(200, Json{{"status", "requested"}, {"id", stored["id"]}});
             })
        .auth();

    // The team invites page: the invites (none when the owner skips) answer the walk's
    // team-invites substep, which must be the current one. Each stored invite is "e-mailed"; the
    // demo's undeliverable address fails its dispatch, as a bounced mail would.
    routes
        .add(Role::api, "POST", "/onboarding/team-invites",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 if (!req.hasJson || !req.json.is_object() || !req.json.contains("invites") || !req.json["invites"].is_array())
                     return res.error(400, "invites must be a list", "validation_error");
                 // One page of invites a request: a team is set up a few people at a time, and each
                 // invite is a mail sent.
                 constexpr size_t kMaxInvites = 50;
                 if (req.json["invites"].size() > kMaxInvites)
                     return res.error(400, "At most " + std::to_string(kMaxInvites) + " invites at a time", "validation_error");
                 static const std::set<std::string> roles = {"ADMIN", "EDITOR", "VIEWER"};
                 std::set<std::string> modules;
                 for (const auto& e : moduleCatalog()) modules.insert(text(e, "id"));
                 for (const auto& invite : req.json["invites"]) {
                     if (!invite.is_object() || !isString(invite, "email") || !isEmailAddress(text(invite, "email")))
                         return res.error(
                             400, "Every invite needs a valid email of at most " + std::to_string(kMaxEmailChars) + " characters",
                             "validation_error");
                     if (!isString(invite, "role") || !roles.count(text(invite, "role")))
                         return res.error(400, "role must be ADMIN, EDITOR or VIEWER", "validation_error");
                     if (invite.contains("moduleIds") && !isStringList(invite["moduleIds"]))
                         return res.error(400, "moduleIds must be a list of strings", "validation_error");
                     if (invite.contains("moduleIds"))
                         for (const auto& id : invite["moduleIds"])
                             if (!modules.count(id.get<std::string>()))
                                 return res.error(400, "Unknown module: " + id.get<std::string>(), "validation_error");
                 }
                 // The invites answer a step of the account's onboarding: a member acting for the
                 // account changes that walk only with the right the rest of the walk asks.
                 if (!holdsFlag(req, res, "profile_manage")) return;
                 Json state = loadWalkState(p);
                 const Json* current = currentSubstepOf(state);
                 if (!current || text(*current, "moduleId") != "team-invites")
                     return res.error(409, "Team invites are not the current substep", "not_current");
                 static const std::string undeliverable = "nobody@unreachable.example";
                 // One invite a person: the page answered again after a step back (or an address
                 // named twice) changes the invite already made for that address, case aside,
                 // instead of adding a second one beside it.
                 std::map<std::string, std::string> invited;
                 for (const auto& made : store().all("team_invites", callerScope(req)))
                     invited.emplace(lower(text(made, "email")), text(made, "id"));
                 // An address named twice in the request is one invite and one mail: the later
                 // naming stands, in the place of the first, so the answer lists and counts what
                 // was kept and sent.
                 std::vector<Json> named;
                 std::map<std::string, size_t> placeOf;
                 for (const auto& invite : req.json["invites"]) {
                     const auto [at, fresh] = placeOf.emplace(lower(text(invite, "email")), named.size());
                     if (fresh)
                         named.push_back(invite);
                     else
                         named[at->second] = invite;
                 }
                 Json stored = Json::array();
                 Json failures = Json::array();
                 int sent = 0;
                 for (const auto& invite : named) {
                     const std::string email = text(invite, "email");
                     const std::string key = lower(email);
                     const bool fails = key == undeliverable;
                     const Json record{{"email", email},
                                       {"role", invite["role"]},
                                       {"moduleIds", invite.value("moduleIds", Json::array())},
                                       {"status", fails ? "failed" : "sent"}};
                     std::optional<Json> kept;
                     if (const auto made = invited.find(key); made != invited.end())
                         kept = store().patch("team_invites", callerScope(req), made->second, record);
                     if (!kept) {
                         kept = store().insert("team_invites", callerScope(req), record);
                         invited[key] = text(*kept, "id");
                     }
                     stored.push_back(*kept);
                     if (fails)
                         failures.push_back(Json{{"email", email}, {"reason", "Mailbox unavailable"}});
                     else
                         ++sent;
                 }
                 advance(p, state, *current, Json{{"invites", named.size()}});
                 res.json(200, Json{{"teamInvites", Json{{"invites", stored}}},
                                    {"dispatch", Json{{"sent", sent}, {"failed", failures.size()}, {"failures", failures}}}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/onboarding/ingestion-status",
             [](Request& req, Response& res) {
                 res.json(200, Json{{"connectors", ingestionStatus(*req.principal)}});
             })
        .auth();

    routes
        .add(Role::any, "POST", "/__test/onboarding/walk",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object()) return res.error(400, "Expected an object");
                 Principal p;
                 p.brand = text(req.json, "brand");
                 p.userId = text(req.json, "userId");
                 if (p.brand.empty() || p.userId.empty()) return res.error(400, "Missing required fields: brand, userId");
                 const Scope scope{p.brand, p.userId};
                 if (req.json.contains("walk") || req.json.contains("substeps")) {
                     store().remove(kWalkStates, scope, walkStateId(p));
                     const std::string walk = req.json.value("walk", std::string("inline"));
                     Json substeps = req.json.contains("substeps") ? req.json["substeps"] : walkScript(walk);
                     newWalkState(p, walk, substeps);
                 }
                 Json state = loadWalkState(p);
                 Json changes = Json::object();
                 if (req.json.contains("completed")) changes["completed"] = req.json["completed"];
                 if (req.json.contains("failNextCommit")) changes["failNextCommit"] = req.json["failNextCommit"];
                 if (req.json.contains("ingestion")) changes["ingestion"] = req.json["ingestion"];
                 if (!changes.empty()) saveWalkState(p, changes);
                 res.json(200, *store().get(kWalkStates, scope, walkStateId(p)));
             })
        .testOnly();
}
