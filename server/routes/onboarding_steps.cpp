// The step-based onboarding: per account a fixed configuration of three steps (the skippable
// "introduction" that needs the owner's words, then two automated steps, "research" with its
// substeps and "twitter"), the status of each step, a kick-off that starts a step, a retry of a
// failed step and a skip of a skippable one, the summary with the owner's supporter card, and a
// scripted interview on /onboarding/qa/next and /onboarding/qa/answer.
//
// A running step stays IN_PROGRESS for a set number of status reads, then turns COMPLETED (FAILED
// when a test says so) and the next automated step starts; after the last one the onboarding is
// COMPLETED. The summary's supporter card appears from its second read on, as a real backend
// makes it a moment after the onboarding ends.
//
// Test mode: POST /__test/onboarding/steps {"brand", "userId", "readsToComplete"?, "failStep"?,
// "legacy"? (the status in the older flat form, bare), "badQr"? (a QR that is no Base64),
// "fresh"? (back to the start), "introduced"? (the introduction done, research running),
// "finished"? (every step done), "notOnboarded"? (the user's workspace not onboarded yet)}. A held or scripted answer (a GET
// held 20 s, a "done" of the wrong type) comes from the generic /__test/script.
#include "onboarding_steps.h"

#include "qr_png.h"
#include "service.h"

using namespace ls;

namespace {

const char* const kStates = "onboarding_step_states";
const char* const kInterviews = "onboarding_interviews";

std::string stateId(const Principal& p) { return p.brand + ":" + p.scopeUserId(); }
Scope ownScope(const Principal& p) { return Scope{p.brand, p.scopeUserId()}; }

const Json& configSteps()
{
    static const Json steps = Json::array({
        Json{{"id", "introduction"},
             {"order", 1},
             {"title", "Introduction"},
             {"description", "Tell us who you are and what you want to achieve, so the rest fits you."},
             {"icon", "introduction"},
             {"type", "MANUAL"},
             {"dependsOn", Json::array()},
             {"requiresUserInput", true},
             {"canSkip", true},
             {"hasSubsteps", false},
             {"substeps", Json::array()}},
        Json{
            {"id", "research"},
            {"order", 2},
            {"title", "Research"},
            {"description", "We look at your market, your audience and what people say about you."},
            {"icon", "Research"},
            {"type", "AUTOMATED"},
            {"dependsOn", Json::array({"introduction"})},
            {"requiresUserInput", false},
            {"canSkip", true},
            {"hasSubsteps", true},
            {"substeps",
             Json::array(
                 {Json{{"id", "market_scan"}, {"parentStepId", "research"}, {"order", 1}, {"title", "Market Scan"}},
                  Json{{"id", "audience_profile"}, {"parentStepId", "research"}, {"order", 2}, {"title", "Audience profile"}}})}},
        Json{{"id", "twitter"},
             {"order", 3},
             {"title", "Twitter Analysis"},
             {"description", "We read your recent posts to learn your voice."},
             {"icon", "twitter"},
             {"type", "AUTOMATED"},
             {"dependsOn", Json::array({"research"})},
             {"requiresUserInput", false},
             {"canSkip", false},
             {"hasSubsteps", false},
             {"substeps", Json::array()}},
    });
    return steps;
}

const Json* configStep(const std::string& id)
{
    for (const auto& step : configSteps())
        if (step["id"] == id) return &step;
    return nullptr;
}

Json freshState(const Principal& p)
{
    Json statuses = Json::object();
    for (const auto& step : configSteps()) statuses[step["id"].get<std::string>()] = Json{{"status", "PENDING"}};
    return Json{{"id", stateId(p)},
                {"stepStatuses", statuses},
                {"substeps", Json{{"market_scan", "PENDING"}, {"audience_profile", "PENDING"}}},
                {"currentStepId", "introduction"},
                {"overallStatus", "NOT_STARTED"},
                {"readsToComplete", 3},
                {"readsLeft", 0},
                {"failStep", ""},
                {"legacy", false},
                {"badQr", false},
                {"summaryReads", 0},
                {"startedAt", nullptr},
                {"completedAt", nullptr}};
}

Json loadState(const Principal& p)
{
    if (auto state = store().get(kStates, ownScope(p), stateId(p))) return *state;
    return store().insert(kStates, ownScope(p), freshState(p));
}

void saveState(const Principal& p, Json state)
{
    // An onboarding that has ended leaves the workspace onboarded: a later sign-in goes home.
    if (text(state, "overallStatus") == "COMPLETED")
        store().patch("users", Scope{p.brand, {}}, p.scopeUserId(),
                      Json{{"onboardingComplete", true}, {"onboardingStatus", "COMPLETED"}});
    store().remove(kStates, ownScope(p), stateId(p));
    state["id"] = stateId(p);
    store().insert(kStates, ownScope(p), std::move(state));
}

std::string statusOf(const Json& state, const std::string& id)
{
    const auto& s = state["stepStatuses"];
    return s.contains(id) ? text(s[id], "status") : std::string("PENDING");
}

void setStep(Json& state, const std::string& id, const std::string& status, const std::string& message = {},
             const std::string& error = {})
{
    Json entry = state["stepStatuses"].contains(id) ? state["stepStatuses"][id] : Json::object();
    entry["status"] = status;
    entry.erase("message");
    entry.erase("error");
    if (!message.empty()) entry["message"] = message;
    if (!error.empty()) entry["error"] = error;
    if (status == "IN_PROGRESS") {
        entry["startedAt"] = nowIso();
        entry.erase("completedAt");
    } else if (status != "PENDING") {
        entry["completedAt"] = nowIso();
    }
    state["stepStatuses"][id] = entry;
}

// Starts the step `id` (IN_PROGRESS for the configured number of reads).
void startStep(Json& state, const std::string& id)
{
    setStep(state, id, "IN_PROGRESS");
    state["currentStepId"] = id;
    state["overallStatus"] = "IN_PROGRESS";
    state["readsLeft"] = state.value("readsToComplete", 3);
    if (state["startedAt"].is_null()) state["startedAt"] = nowIso();
    if (id == "research") state["substeps"] = Json{{"market_scan", "IN_PROGRESS"}, {"audience_profile", "PENDING"}};
}

// After a step ended: the next pending step in order starts when it is automated; with none
// left, the onboarding is over.
void advance(Json& state)
{
    for (const auto& step : configSteps()) {
        const std::string id = step["id"];
        if (statusOf(state, id) != "PENDING") continue;
        state["currentStepId"] = id;
        if (step["type"] == "AUTOMATED") startStep(state, id);
        return;
    }
    bool anyFailed = false;
    for (const auto& step : configSteps()) anyFailed = anyFailed || statusOf(state, step["id"]) == "FAILED";
    if (anyFailed) return;
    state["overallStatus"] = "COMPLETED";
    state["completedAt"] = nowIso();
}

// One status read: a running step moves on by one read.
void tick(Json& state)
{
    for (const auto& step : configSteps()) {
        const std::string id = step["id"];
        if (statusOf(state, id) != "IN_PROGRESS") continue;
        const int left = state.value("readsLeft", 0) - 1;
        state["readsLeft"] = left;
        if (id == "research" && left <= 1) state["substeps"]["market_scan"] = "COMPLETED";
        if (id == "research" && left == 1) state["substeps"]["audience_profile"] = "IN_PROGRESS";
        if (left > 0) return;
        if (text(state, "failStep") == id) {
            // The step says nothing more; its substep tells what went wrong.
            setStep(state, id, "FAILED");
            if (id == "research") state["substeps"]["audience_profile"] = "FAILED";
            return;
        }
        setStep(state, id, "COMPLETED");
        if (id == "research") state["substeps"] = Json{{"market_scan", "COMPLETED"}, {"audience_profile", "COMPLETED"}};
        advance(state);
        return;
    }
}

Json researchSubsteps(const Json& state)
{
    Json map = Json::object();
    const auto& subs = state["substeps"];
    if (subs.contains("market_scan")) map["market_scan"] = Json{{"status", subs["market_scan"]}};
    if (subs.contains("audience_profile"))
        map["audience_profile"] = Json{{"status", subs["audience_profile"]}, {"title", "Audience profile"}};
    if (text(subs, "audience_profile") == "FAILED") map["audience_profile"]["error"] = "No audience data came back.";
    return map;
}

Json statusJson(const Principal& p, const Json& state)
{
    return Json{{"userId", p.scopeUserId()},
                {"overallStatus", state["overallStatus"]},
                {"stepStatuses", state["stepStatuses"]},
                {"currentStepId", state["currentStepId"]},
                {"research", researchSubsteps(state)}};
}

// The older flat form: one "<step>Status" per step, the substeps in a map of their own.
Json legacyJson(const Principal& p, const Json& state)
{
    Json flat{{"userId", p.scopeUserId()}, {"overallStatus", state["overallStatus"]}, {"currentStepId", state["currentStepId"]}};
    for (const auto& step : configSteps()) {
        const std::string id = step["id"];
        flat[id + "Status"] = statusOf(state, id);
    }
    flat["research"] = researchSubsteps(state);
    return flat;
}

void answerStatus(const Principal& p, const Json& state, Response& res)
{
    if (state.value("legacy", false)) return res.json(200, legacyJson(p, state));
    res.success(statusJson(p, state));
}

long long msBetween(const Json& from, const Json& to)
{
    if (!from.is_string() || !to.is_string()) return -1;
    const auto a = parseInstantMs(from.get<std::string>());
    const auto b = parseInstantMs(to.get<std::string>());
    return a && b && *b >= *a ? *b - *a : -1;
}

Json summaryJson(const Principal& p, const Json& state, Request& req)
{
    Json steps = Json::array();
    for (const auto& step : configSteps()) {
        const std::string id = step["id"];
        const Json& entry = state["stepStatuses"].contains(id) ? state["stepStatuses"][id] : Json::object();
        Json item{{"stepId", id}, {"title", step["title"]}, {"status", statusOf(state, id)}};
        if (entry.contains("message")) item["message"] = entry["message"];
        if (entry.contains("error")) item["message"] = entry["error"];
        const long long ms = msBetween(entry.value("startedAt", Json()), entry.value("completedAt", Json()));
        if (ms >= 0) item["durationMs"] = ms;
        steps.push_back(item);
    }
    Json summary{{"steps", steps}};
    const long long total = msBetween(state["startedAt"], state["completedAt"]);
    if (total >= 0) summary["totalDurationMs"] = total;
    if (state["startedAt"].is_string()) summary["startedAt"] = state["startedAt"];
    if (state["completedAt"].is_string()) summary["completedAt"] = state["completedAt"];
    if (state.value("summaryReads", 0) > 0) {
        const std::string cardId = "card-" + p.scopeUserId();
        const std::string link = requestBaseUrl(req) + "/s/" + percentEncode(cardId);
        const std::string qr = state.value("badQr", false) ? std::string("@@ not base64 @@")
                                                           : std::string("data:image/png;base64,") + base64(qrPng(link, 4));
        summary["supporterCard"] = Json{{"cardId", cardId}, {"supportLink", link}, {"qrCodeDataUrl", qr}};
    }
    return summary;
}

// ----- the interview ---------------------------------------------------------------------------

const Json& interviewScript()
{
    static const Json script = Json::array({
        Json{{"question", "Which best describes your business?"},
             {"answerType", "single-select"},
             {"options", Json::array({"Agency", "Consultancy", "Product company"})},
             {"allowFreeText", true},
             {"rationale", "It tells me which playbooks fit you."}},
        Json{{"question", "Which channels matter most to you right now?"},
             {"answerType", "multi-select"},
             {"options", Json::array({"LinkedIn", "Newsletter", "Events", "Podcasts"})},
             {"allowFreeText", true}},
        Json{{"question", "What's your business called, and what does it do?"}, {"answerType", "text"}, {"allowFreeText", true}},
        Json{{"question", "Connect LinkedIn so I can read your profile."},
             {"answerType", "oauth"},
             {"requiredConnection", "linkedin"},
             {"allowFreeText", false}},
    });
    return script;
}

Json doneAnswer()
{
    return Json{{"done", true},
                {"summary", "Thanks. I have what I need to start on your research."},
                {"extractedData", Json{{"businessName", "Harbour Kitchens"},
                                       {"industry", "Hospitality"},
                                       {"channels", Json::array({"LinkedIn", "Newsletter"})},
                                       {"teamSize", 12},
                                       {"usesPaidAds", false},
                                       {"location", Json{{"city", "Auckland"}, {"country", "New Zealand"}}}}}};
}

std::string interviewId(const Principal& p, const std::string& stepId, const std::string& substepId)
{
    return stateId(p) + ":" + stepId + ":" + substepId;
}

Json loadInterview(const Principal& p, const std::string& id)
{
    if (auto record = store().get(kInterviews, ownScope(p), id)) return *record;
    return store().insert(kInterviews, ownScope(p), Json{{"id", id}, {"index", 0}, {"history", Json::array()}});
}

bool answerFits(const Json& question, const Json& answer, const std::string& mode)
{
    if (mode == "tell-me") return answer.is_string() && !answer.get<std::string>().empty();
    const std::string type = text(question, "answerType");
    if (type == "single-select") return answer.is_string();
    if (type == "multi-select") {
        if (!answer.is_array() || answer.empty()) return false;
        for (const auto& a : answer)
            if (!a.is_string()) return false;
        return true;
    }
    if (type == "oauth")
        return answer.is_object() && answer.contains("provider") && answer["provider"].is_string() &&
               answer.value("connected", false) == true;
    return answer.is_string() && !answer.get<std::string>().empty();
}

}  // namespace

namespace ls::onboarding_steps {

Json completeAll(const Principal& p)
{
    Json state = loadState(p);
    for (const auto& step : configSteps()) {
        const std::string id = step["id"];
        const std::string status = statusOf(state, id);
        if (status == "PENDING" || status == "IN_PROGRESS") setStep(state, id, "SKIPPED");
    }
    state["overallStatus"] = "COMPLETED";
    if (state["completedAt"].is_null()) state["completedAt"] = nowIso();
    saveState(p, state);
    return statusJson(p, state);
}

Json restart(const Principal& p)
{
    store().remove(kStates, ownScope(p), stateId(p));
    for (const auto& record : store().all(kInterviews, ownScope(p))) store().remove(kInterviews, ownScope(p), text(record, "id"));
    return statusJson(p, loadState(p));
}

}  // namespace ls::onboarding_steps

LS_ROUTES(onboarding_steps)
{
    routes
        .add(Role::api, "GET", "/onboarding/config",
             [](Request&, Response& res) {
                 res.success(Json{{"version", "1.0.0"}, {"steps", configSteps()}});
             })
        .auth();

    routes
        .add(Role::api, "GET", "/onboarding",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 Json state = loadState(p);
                 tick(state);
                 saveState(p, state);
                 answerStatus(p, state, res);
             })
        .auth();

    routes
        .add(Role::api, "PUT", "/onboarding/kick-off",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 if (!body.contains("step") || !body["step"].is_string() || text(body, "step").empty())
                     return res.error(400, "Missing required fields: step", "validation_error");
                 const std::string id = text(body, "step");
                 if (!configStep(id)) return res.error(404, "Unknown step: " + id, "not_found");
                 Json state = loadState(p);
                 const std::string status = statusOf(state, id);
                 if (status == "COMPLETED" || status == "IN_PROGRESS")
                     return res.error(409, "The step " + id + " is " + status, "conflict");
                 if (id == "introduction") {
                     if (!body.contains("introduction") || !body["introduction"].is_string() ||
                         text(body, "introduction").empty())
                         return res.error(400, "Missing required fields: introduction", "validation_error");
                     if (body.contains("onboardingPlatforms")) {
                         const Json& platforms = body["onboardingPlatforms"];
                         bool ok = platforms.is_array() && !platforms.empty();
                         if (ok)
                             for (const auto& platform : platforms) ok = ok && platform.is_string();
                         if (!ok) return res.error(400, "onboardingPlatforms must be a list of platform ids", "validation_error");
                     }
                     if (body.contains("linkedinUsername") && !body["linkedinUsername"].is_string())
                         return res.error(400, "linkedinUsername must be a string", "validation_error");
                     // LinkedIn's own limit on a profile name: a longer one names no profile to read.
                     if (body.contains("linkedinUsername") &&
                         characterCount(body["linkedinUsername"].get<std::string>()) > kMaxLinkedInNameChars)
                         return res.error(
                             400, "The LinkedIn username can be at most " + std::to_string(kMaxLinkedInNameChars) + " characters",
                             "validation_error");
                     state["introduction"] = body;
                     if (state["startedAt"].is_null()) state["startedAt"] = nowIso();
                     setStep(state, id, "COMPLETED", "Thanks, we have what we need to start.");
                     state["overallStatus"] = "IN_PROGRESS";
                     advance(state);
                 } else {
                     startStep(state, id);
                 }
                 saveState(p, state);
                 res.success(Json{{"accepted", true}, {"step", id}});
             })
        .auth();

    routes
        .add(Role::api, "POST", "/onboarding/steps/:id/retry",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 const std::string id = req.param("id");
                 if (!configStep(id)) return res.error(404, "Unknown step: " + id, "not_found");
                 Json state = loadState(p);
                 if (statusOf(state, id) != "FAILED") return res.error(409, "Only a failed step can be retried", "conflict");
                 state["failStep"] = "";
                 startStep(state, id);
                 saveState(p, state);
                 res.success(statusJson(p, state));
             })
        .auth();

    routes
        .add(Role::api, "PUT", "/onboarding/steps/:id/skip",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 const std::string id = req.param("id");
                 const Json* step = configStep(id);
                 if (!step) return res.error(404, "Unknown step: " + id, "not_found");
                 if (!step->value("canSkip", false)) return res.error(409, "The step " + id + " cannot be skipped", "conflict");
                 Json state = loadState(p);
                 const std::string status = statusOf(state, id);
                 if (status == "COMPLETED" || status == "SKIPPED")
                     return res.error(409, "The step " + id + " is " + status, "conflict");
                 if (state["startedAt"].is_null()) state["startedAt"] = nowIso();
                 setStep(state, id, "SKIPPED");
                 advance(state);
                 saveState(p, state);
                 res.success(statusJson(p, state));
             })
        .auth();

    routes
        .add(Role::api, "GET", "/onboarding/summary",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 Json state = loadState(p);
                 Json summary = summaryJson(p, state, req);
                 state["summaryReads"] = state.value("summaryReads", 0) + 1;
                 saveState(p, state);
                 res.success(summary);
             })
        .auth();

    routes
        .add(Role::api, "GET", "/onboarding/qa/next",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 const std::string stepId = req.queryValue("stepId");
                 const std::string substepId = req.queryValue("substepId");
                 if (stepId.empty() || substepId.empty())
                     return res.error(400, "Missing required fields: stepId, substepId", "validation_error");
                 const Json record = loadInterview(p, interviewId(p, stepId, substepId));
                 const int index = record.value("index", 0);
                 const Json& script = interviewScript();
                 if (index < 0 || size_t(index) >= script.size()) return res.success(doneAnswer());
                 res.success(script[size_t(index)]);
             })
        .auth();

    routes
        .add(Role::api, "POST", "/onboarding/qa/answer",
             [](Request& req, Response& res) {
                 const Principal& p = *req.principal;
                 Json body;
                 if (!bodyObject(req, res, body)) return;
                 const std::string stepId = text(body, "stepId");
                 const std::string substepId = text(body, "substepId");
                 if (stepId.empty() || substepId.empty() || !body.contains("answer"))
                     return res.error(400, "Missing required fields: stepId, substepId, answer", "validation_error");
                 const std::string mode = text(body, "mode");
                 if (mode != "answer" && mode != "tell-me")
                     return res.error(400, "mode must be \"answer\" or \"tell-me\"", "validation_error");
                 if (body.contains("rawContent") && !body["rawContent"].is_string())
                     return res.error(400, "rawContent must be a string", "validation_error");
                 if (mode == "tell-me" && text(body, "rawContent").empty())
                     return res.error(400, "Missing required fields: rawContent", "validation_error");
                 const std::string id = interviewId(p, stepId, substepId);
                 Json record = loadInterview(p, id);
                 const int index = record.value("index", 0);
                 const Json& script = interviewScript();
                 if (index < 0 || size_t(index) >= script.size()) return res.error(409, "The interview is over", "conflict");
                 if (!answerFits(script[size_t(index)], body["answer"], mode))
                     return res.error(400, "The answer does not fit the question", "validation_error");
                 record["history"].push_back(Json{{"answer", body["answer"]}, {"mode", mode}});
                 record["index"] = index + 1;
                 store().patch(kInterviews, ownScope(p), id, Json{{"index", record["index"]}, {"history", record["history"]}});
                 res.success(Json{{"qaHistoryLength", record["history"].size()}});
             })
        .auth();

    routes
        .add(Role::any, "POST", "/__test/onboarding/steps",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object()) return res.error(400, "Expected an object");
                 Principal p;
                 p.brand = text(req.json, "brand");
                 p.userId = text(req.json, "userId");
                 if (p.brand.empty() || p.userId.empty()) return res.error(400, "Missing required fields: brand, userId");
                 if (req.json.value("fresh", false)) onboarding_steps::restart(p);
                 if (req.json.value("notOnboarded", false))
                     store().patch("users", Scope{p.brand, {}}, p.userId, Json{{"onboardingComplete", false}});
                 Json state = loadState(p);
                 for (const char* key : {"readsToComplete", "failStep", "legacy", "badQr"})
                     if (req.json.contains(key)) state[key] = req.json[key];
                 if (req.json.value("introduced", false) && statusOf(state, "introduction") == "PENDING") {
                     if (state["startedAt"].is_null()) state["startedAt"] = nowIso();
                     setStep(state, "introduction", "COMPLETED");
                     advance(state);
                 }
                 if (req.json.value("finished", false)) {
                     for (const auto& step : configSteps()) setStep(state, step["id"], "COMPLETED");
                     if (state["startedAt"].is_null()) state["startedAt"] = nowIso();
                     state["overallStatus"] = "COMPLETED";
                     state["completedAt"] = nowIso();
                 }
                 saveState(p, state);
                 res.json(200, state);
             })
        .testOnly();
}
