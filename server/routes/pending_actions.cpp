// Drafts the assistant prepared outside a conversation, waiting for a person's word: posts,
// replies, calendar answers, budget changes, decision drafts, sends to many recipients, a tile's
// queued replies and the memories it captured from chats. Each is a "pending_actions" record of
// the account. The inbox lists them, one is read whole, and approving or declining decides it
// once. A member acting for a leader needs the permission flag of the action's kind to decide
// it. A decided action leaves the widget data it appeared in (see the dashboard's modules).
#include "internal.h"

#include <algorithm>
#include <cctype>
#include <set>

using namespace ls;

namespace pending {

constexpr size_t kMaxCaptureLength = 10000;
constexpr size_t kMaxTextLength = 20000;
constexpr size_t kMaxReasonLength = 2000;
constexpr int kMaxPageSize = 100;
const char* const kCollection = "pending_actions";

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string actionTypeOf(const Json& action)
{
    const std::string type = upper(text(action, "actionType"));
    return type.empty() ? "BROADCAST_POST" : type;
}

const Json& payloadOf(const Json& action)
{
    static const Json empty = Json::object();
    auto it = action.find("payload");
    return (it != action.end() && it->is_object()) ? *it : empty;
}

// The object entries of payload.recipients; a send to several recipients has at least one.
std::vector<Json> recipientsOf(const Json& action)
{
    std::vector<Json> out;
    const Json& payload = payloadOf(action);
    auto it = payload.find("recipients");
    if (it != payload.end() && it->is_array())
        for (const auto& r : *it)
            if (r.is_object()) out.push_back(r);
    return out;
}

std::string recipientKey(const Json& r)
{
    std::string key = text(r, "subjectId");
    return key.empty() ? text(r, "id") : key;
}

// The flag a member needs to decide an action of this kind.
std::string approvalFlag(const Json& action)
{
    if (!recipientsOf(action).empty()) return "content_approval";
    const std::string type = actionTypeOf(action);
    if (type == "AD_SPEND_CHANGE" || type == "BUDGET_SHIFT") return "ads_management";
    if (type == "REVIEW_REPLY") return "reviews_manage";
    if (type == "COMMENT_REPLY") return "engagement_management";
    // A direct-message reply goes out under the account's messaging credentials, as a reply sent
    // from the thread itself does.
    if (type == "DM_REPLY") return "messaging_management";
    if (type.rfind("CALENDAR_", 0) == 0) return "calendar_management";
    // A captured memory becomes part of what the assistant knows of the account.
    if (type == "MEMORY_CAPTURE") return "memory_management";
    return "content_approval";
}

void notPending(Response& res)
{
    res.json(409, Json{{"status", "error"},
                       {"error", "not_pending"},
                       {"outcome", "pa_not_pending"},
                       {"message", "This action was already decided"}});
}

// Whether the caller holds the right to decide an action of this kind, else 403 answered. What
// only a member who may decide the action sees of it (its draft, a rewrite of it) takes the same.
bool holdsApprovalRight(const Request& req, Response& res, const Json& action)
{
    const Principal& p = *req.principal;
    const std::string flag = approvalFlag(action);
    if (p.actingFor.empty() || memberHoldsFlag(p.brand, p.actingFor, p.userId, flag)) return true;
    // Named as the service's other refusals name the right, so the client says what is missing.
    res.json(403, Json{{"status", "error"},
                       {"error", "forbidden"},
                       {"message", "This needs the " + flag + " permission of the account you act for"},
                       {"permission", flag}});
    return false;
}

// The account's action with the route's id, or an error answered (404 unknown, 403 without the
// acting member's approval right, 409 no longer pending).
std::optional<Json> decidable(Request& req, Response& res)
{
    auto action = store().get(kCollection, callerScope(req), req.param("id"));
    if (!action) {
        res.error(404, "Pending action not found", "not_found");
        return std::nullopt;
    }
    if (!holdsApprovalRight(req, res, *action)) return std::nullopt;
    if (text(*action, "status") != "PENDING") {
        notPending(res);
        return std::nullopt;
    }
    return action;
}

// An optional text field: absent or null is fine; otherwise a string of at most `limit`
// characters (not bytes: a Cyrillic or Devanagari letter takes two or three).
bool optionalText(const Json& body, const char* key, size_t limit, Response& res, std::string& out)
{
    out.clear();
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return true;
    if (!it->is_string() || characterCount(it->get_ref<const std::string&>()) > limit) {
        res.error(400, std::string("\"") + key + "\" must be a text of at most " + std::to_string(limit) + " characters",
                  "validation_error");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// An edited memory: {"captures": [{"content": text}, ...]}, each content a non-empty text of at
// most kMaxCaptureLength characters.
bool checkEditedPayload(const Json& edited, Response& res)
{
    if (!edited.is_object()) {
        res.error(400, "\"editedPayload\" must be an object", "validation_error");
        return false;
    }
    if (!edited.contains("captures")) return true;
    const Json& captures = edited["captures"];
    if (!captures.is_array() || captures.empty()) {
        res.error(400, "\"captures\" must be a non-empty list", "validation_error");
        return false;
    }
    for (const auto& c : captures) {
        const std::string content = c.is_object() ? text(c, "content") : std::string();
        if (blank(content)) {
            res.error(400, "Each capture needs a short, non-empty \"content\"", "validation_error");
            return false;
        }
        // Said in the words the editor shows the user, who only has to shorten the memory.
        if (characterCount(content) > kMaxCaptureLength) {
            res.error(400, "A memory can be up to 10,000 characters", "validation_error");
            return false;
        }
    }
    return true;
}

Json decided(const Request& req, const Json& action, Json changes)
{
    changes["decidedAt"] = nowIso();
    changes["decidedBy"] = req.principal->userId;
    return *store().patch(kCollection, callerScope(req), text(action, "id"), changes);
}

void answerDecided(Response& res, const Json& stored) { res.success(Json{{"id", stored["id"]}, {"status", stored["status"]}}); }

// Approvals the service does not carry out yet answer 501 and stay pending.
bool notReady(const Json& action, Response& res)
{
    auto it = action.find("executionReady");
    if (it == action.end() || !it->is_boolean() || it->get<bool>()) return false;
    res.error(501, "This kind of action cannot be carried out yet", "not_implemented");
    return true;
}

// Whether a UTF-8 text holds only white space as the app reads it: the ASCII controls and every
// Unicode space and line or paragraph separator (a question of no-break spaces shows nothing).
bool blankToReaders(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + n > s.size()) return false;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        const bool space = (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
                           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
                           cp == 0x3000;
        if (!space) return false;
        i += n;
    }
    return true;
}

// A decision draft's quick check holds its approval only when the operator can answer it: a
// question that says something and at least one option written as text. One without either is
// not shown to them, so it cannot wait for their choice.
bool quickCheckAsked(const Json& ambiguity)
{
    auto question = ambiguity.find("question");
    if (question == ambiguity.end() || !question->is_string() || blankToReaders(question->get<std::string>())) return false;
    auto options = ambiguity.find("options");
    return options != ambiguity.end() && options->is_array() &&
           std::any_of(options->begin(), options->end(), [](const Json& o) { return o.is_string(); });
}

// A free-text reply goes out only inside the thread's 24-hour window; outside it WhatsApp takes an
// approved template, and the other platforms nothing at all.
bool replyWindowOpen(const Json& payload, Response& res)
{
    const std::string mode = text(payload, "messageMode");
    if (mode == "template-required") {
        res.json(409, Json{{"status", "error"},
                           {"outcome", "requires_template_picker"},
                           {"message", "This thread is outside the 24-hour window"}});
        return false;
    }
    if (mode == "window-closed") {
        res.json(409, Json{{"status", "error"}, {"outcome", "window_closed"}, {"message", "The reply window has closed"}});
        return false;
    }
    return true;
}

void approve(Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    auto action = decidable(req, res);
    if (!action) return;
    if (!recipientsOf(*action).empty())
        return res.error(400, "A send to several recipients is approved through approve-all or approve-recipients",
                         "validation_error");
    if (notReady(*action, res)) return;

    Json changes{{"status", "APPROVED"}};
    Json payload = payloadOf(*action);
    const std::string type = actionTypeOf(*action);
    if (type == "DM_REPLY" && !replyWindowOpen(payload, res)) return;

    std::string draftText;
    if (!optionalText(body, "draftText", kMaxTextLength, res, draftText)) return;
    if (body.contains("draftText") && blank(draftText))
        return res.error(400, "\"draftText\" must not be empty", "validation_error");
    if (type == "EMAIL_REPLY" || type == "REVIEW_REPLY") {
        // What goes out is the edited text when one came, else the stored draft.
        const std::string sent = !draftText.empty() ? draftText : text(payload, "draftReplyText");
        payload["responseText"] = sent;
        payload["respondedAt"] = nowIso();
        changes["payload"] = payload;
    }

    std::string chosen;
    if (!optionalText(body, "chosenChannel", 200, res, chosen)) return;
    if (type == "DECISION_DRAFT") {
        const Json& ambiguity = payload.contains("ambiguity") ? payload["ambiguity"] : Json();
        if (ambiguity.is_object() && ambiguity.contains("options") && ambiguity["options"].is_array() &&
            !ambiguity["options"].empty()) {
            const auto& options = ambiguity["options"];
            const bool offered = std::find(options.begin(), options.end(), Json(chosen)) != options.end();
            // A choice is asked for only where the operator is shown one to make; a channel
            // named all the same must still be one of the options.
            if ((chosen.empty() && quickCheckAsked(ambiguity)) || (!chosen.empty() && !offered))
                return res.error(400, "\"chosenChannel\" must be one of the offered options", "validation_error");
        }
        if (!chosen.empty()) changes["chosenChannel"] = chosen;
    }

    if (body.contains("editedPayload")) {
        if (!checkEditedPayload(body["editedPayload"], res)) return;
        changes["editedPayload"] = body["editedPayload"];
    }
    const Json stored = decided(req, *action, std::move(changes));
    if (type == "DM_REPLY") appendOwnMessage(callerScope(req), text(payload, "threadId"), text(payload, "draftText"));
    answerDecided(res, stored);
}

void reject(Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    if (body.contains("editedPayload")) return res.error(400, "Only an approval carries an edited payload", "validation_error");
    std::string reason, skipReason;
    if (!optionalText(body, "reason", kMaxReasonLength, res, reason)) return;
    if (!optionalText(body, "rejectionReason", kMaxReasonLength, res, skipReason)) return;
    auto action = decidable(req, res);
    if (!action) return;
    Json changes{{"status", "REJECTED"}};
    const std::string why = trimmed(reason.empty() ? skipReason : reason);
    if (!why.empty()) changes["rejectionReason"] = why;
    answerDecided(res, decided(req, *action, std::move(changes)));
}

// ----- sends to several recipients -------------------------------------------------------------

// The hash of the list as it stands: who, on which channel, with which message. Any change of
// the list (a recipient added, removed, moved to another channel, a message rewritten) changes it.
std::string recipientsHash(const std::vector<Json>& recipients)
{
    Json canonical = Json::array();
    for (const auto& r : recipients)
        canonical.push_back(Json::array({recipientKey(r), text(r, "channel"), text(r, "message"), text(r, "draftText")}));
    return sha256Hex(canonical.dump());
}

bool isApproved(const Json& r)
{
    auto it = r.find("approved");
    return it != r.end() && it->is_boolean() && it->get<bool>();
}

// The record with the recipients whose keys are in `keys` (all when null) marked approved, and
// approved as a whole once every recipient is.
Json approveRecipients(Request& req, const Json& action, const std::set<std::string>* keys)
{
    Json payload = payloadOf(action);
    bool all = true;
    for (auto& r : payload["recipients"]) {
        if (!r.is_object()) continue;
        if (!keys || keys->count(recipientKey(r))) r["approved"] = true;
        all = all && isApproved(r);
    }
    Json changes{{"payload", payload}};
    if (all) return decided(req, action, Json{{"payload", payload}, {"status", "APPROVED"}});
    return *store().patch(kCollection, callerScope(req), text(action, "id"), changes);
}

void approveChosenRecipients(Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    auto ids = body.find("recipientIds");
    if (ids == body.end() || !ids->is_array() || ids->empty() ||
        !std::all_of(ids->begin(), ids->end(), [](const Json& v) { return v.is_string() && !v.get<std::string>().empty(); }))
        return res.error(400, "\"recipientIds\" must be a non-empty list of recipient ids", "validation_error");
    auto action = decidable(req, res);
    if (!action) return;
    std::set<std::string> known;
    for (const auto& r : recipientsOf(*action)) known.insert(recipientKey(r));
    std::set<std::string> keys;
    for (const auto& v : *ids) {
        if (!known.count(v.get<std::string>()))
            return res.error(400, "Unknown recipient: " + v.get<std::string>(), "validation_error");
        keys.insert(v.get<std::string>());
    }
    // The last recipient approved carries out the whole send, as approving them all does.
    if (notReady(*action, res)) return;
    const Json stored = approveRecipients(req, *action, &keys);
    res.success(Json{{"id", stored["id"]}, {"status", stored["status"]}});
}

void recipientsSummary(Request& req, Response& res)
{
    auto action = store().get(kCollection, callerScope(req), req.param("id"));
    if (!action) return res.error(404, "Pending action not found", "not_found");
    const auto recipients = recipientsOf(*action);
    Json mix = Json::object();
    long long approved = 0;
    for (const auto& r : recipients) {
        const std::string channel = text(r, "channel").empty() ? "UNKNOWN" : upper(text(r, "channel"));
        mix[channel] = mix.value(channel, 0LL) + 1;
        approved += isApproved(r) ? 1 : 0;
    }
    res.success(Json{{"recipientsHash", recipientsHash(recipients)},
                     {"channelMix", mix},
                     {"totalCount", static_cast<long long>(recipients.size())},
                     {"approvedCount", approved}});
}

// Everyone at once, guarded by the hash of the list the operator saw: without one, or when the
// list changed since, nothing is sent.
void approveAll(Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    std::string hash;
    if (!optionalText(body, "recipientsHash", 200, res, hash)) return;
    if (hash.empty()) return res.error(400, "\"recipientsHash\" is required: review the recipient list first", "hash_required");
    auto action = decidable(req, res);
    if (!action) return;
    const auto recipients = recipientsOf(*action);
    if (recipients.empty()) return res.error(400, "This action has no recipient list", "validation_error");
    if (hash != recipientsHash(recipients))
        return res.error(409, "The recipient list changed since you reviewed it", "recipients_changed");
    if (notReady(*action, res)) return;
    const Json stored = approveRecipients(req, *action, nullptr);
    res.success(Json{{"id", stored["id"]}, {"status", stored["status"]}});
}

// ----- social posts ----------------------------------------------------------------------------

bool supportsApiPosting(const Json& action)
{
    auto it = action.find("platformConfig");
    if (it == action.end() || !it->is_object()) return false;
    auto f = it->find("supportsApiPosting");
    return f != it->end() && f->is_boolean() && f->get<bool>();
}

void approvePost(Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    const bool manual = body.contains("manuallyPosted");
    if (manual && !(body["manuallyPosted"].is_boolean() && body["manuallyPosted"].get<bool>()))
        return res.error(400, "\"manuallyPosted\" must be true", "validation_error");
    std::string postedAt;
    if (!optionalText(body, "postedAt", 64, res, postedAt)) return;
    auto action = decidable(req, res);
    if (!action) return;
    if (!manual && !supportsApiPosting(*action))
        return res.error(422, "This platform takes posts by hand: post it there, then mark it as posted", "manual_posting_only");
    if (!manual && notReady(*action, res)) return;
    Json changes{{"status", "APPROVED"}, {"postedAt", manual && !postedAt.empty() ? postedAt : nowIso()}};
    if (manual) changes["manuallyPosted"] = true;
    answerDecided(res, decided(req, *action, std::move(changes)));
}

// ----- the inbox and one record ------------------------------------------------------------------

std::vector<std::string> splitCommas(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string piece = upper(trimmed(text.substr(start, end - start)));
        if (!piece.empty()) out.push_back(piece);
        start = end + 1;
    }
    return out;
}

// "WHATSAPP", "whatsapp" and "WhatsApp" name one platform; so do "INSTAGRAM-DM" and "instagram".
std::string platformKey(std::string platform)
{
    platform = upper(trimmed(platform));
    const auto dash = platform.find('-');
    return dash == std::string::npos ? platform : platform.substr(0, dash);
}

int positiveQueryInt(const Request& req, const char* key, int fallback, int maximum)
{
    const std::string text = req.queryValue(key);
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit)) return fallback;
    const int value = std::stoi(text);
    return value < 1 ? fallback : std::min(value, maximum);
}

void list(Request& req, Response& res)
{
    const std::string type = upper(trimmed(req.queryValue("actionType")));
    const auto statuses = splitCommas(req.queryValue("status"));
    const std::string thread = req.queryValue("threadId");
    const std::string platform = platformKey(req.queryValue("platform"));
    const int page = positiveQueryInt(req, "page", 1, 100000);
    const int limit = positiveQueryInt(req, "limit", 20, kMaxPageSize);

    std::vector<Json> matched;
    for (auto& a : store().all(kCollection, callerScope(req))) {
        const std::string t = actionTypeOf(a);
        // Captured memories are reviewed on the dashboard, not in the inbox.
        if (type.empty() ? t == "MEMORY_CAPTURE" : t != type) continue;
        // The reviews list's reply drafts are decided on the review's page, not in the inbox.
        if (type.empty() && text(a, "decidedIn") == "reviews") continue;
        if (!statuses.empty() && std::find(statuses.begin(), statuses.end(), text(a, "status")) == statuses.end()) continue;
        const Json& payload = payloadOf(a);
        if (!thread.empty() && text(payload, "threadId") != thread && text(a, "threadId") != thread) continue;
        if (!platform.empty()) {
            const std::string own = platformKey(text(a, "platform").empty() ? text(payload, "platform") : text(a, "platform"));
            if (own != platform) continue;
        }
        matched.push_back(std::move(a));
    }
    std::stable_sort(matched.begin(), matched.end(), [](const Json& x, const Json& y) {
        return compareTimeTexts(text(x, "createdAt"), text(y, "createdAt")) > 0;
    });
    res.success(Page::slice(std::move(matched), page, limit).toJson());
}

void getOne(Request& req, Response& res)
{
    auto action = store().get(kCollection, callerScope(req), req.param("id"));
    if (!action) return res.error(404, "Pending action not found", "not_found");
    res.success(*action);
}

// ----- new copies and thread drafts ------------------------------------------------------------

// The text a person sees of an action: a post's text, a reply's draft or a decision's body.
std::string visibleText(const Json& action)
{
    auto content = action.find("content");
    if (content != action.end()) {
        if (content->is_string()) return content->get<std::string>();
        if (!text(*content, "text").empty()) return text(*content, "text");
        if (!text(*content, "caption").empty()) return text(*content, "caption");
    }
    const Json& payload = payloadOf(action);
    for (const char* key : {"draftReplyText", "draftText", "draftBody", "draftMessage"})
        if (!text(payload, key).empty()) return text(payload, key);
    return text(action, "reason");
}

std::string firstSentence(const std::string& text)
{
    const auto end = text.find_first_of(".!?");
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

// A stand-in for the assistant's rewrite, steered by the request: shorter, warmer or plainer.
std::string rewrite(const std::string& text, const std::string& guidance)
{
    std::string g = guidance;
    std::transform(g.begin(), g.end(), g.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::string base = trimmed(text);
    if (g.find("short") != std::string::npos) return firstSentence(base);
    if (g.find("warm") != std::string::npos || g.find("friendl") != std::string::npos) return "Thank you so much! " + base;
    if (base.empty()) return "Here is a fresh draft: " + trimmed(guidance);
    return base + " (Let me know if anything else would help.)";
}

void regeneratePendingAction(Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    std::string id, prompt;
    if (!optionalText(body, "pendingActionId", 200, res, id) || !optionalText(body, "prompt", kMaxReasonLength, res, prompt))
        return;
    if (id.empty() || blank(prompt))
        return res.error(400, "Missing required fields: pendingActionId, prompt", "validation_error");
    auto action = store().get(kCollection, callerScope(req), id);
    if (!action) return res.error(404, "Pending action not found", "not_found");
    // The rewrite carries the draft: it is read only by a member who may decide the action.
    if (!holdsApprovalRight(req, res, *action)) return;
    res.json(200, Json{{"text", rewrite(visibleText(*action), prompt)}});
}

// A fresh draft for a thread: it replaces the thread's pending drafts, which become superseded.
Json storeThreadDraft(Request& req, const std::string& threadId, const std::string& platform, Json payload)
{
    for (auto& a : store().all(kCollection, callerScope(req)))
        if (actionTypeOf(a) == "DM_REPLY" && text(a, "status") == "PENDING" && text(payloadOf(a), "threadId") == threadId)
            store().patch(kCollection, callerScope(req), text(a, "id"), Json{{"status", "SUPERSEDED"}});
    payload["threadId"] = threadId;
    return store().insert(
        kCollection, callerScope(req),
        Json{{"actionType", "DM_REPLY"}, {"status", "PENDING"}, {"platform", platform}, {"payload", std::move(payload)}});
}

// The last message of the thread's contact, empty when the contact has written nothing.
std::string lastIncoming(const Json& thread)
{
    const std::string own = text(thread, "pageId"), ig = text(thread, "igAccountId");
    auto it = thread.find("messages");
    if (it == thread.end() || !it->is_array()) return {};
    for (auto m = it->rbegin(); m != it->rend(); ++m) {
        const std::string from = m->is_object() && m->contains("from") ? text((*m)["from"], "id") : std::string();
        if (from != own && (ig.empty() || from != ig) && !text(*m, "message").empty()) return text(*m, "message");
    }
    return {};
}

// What a first draft of a thread says about where it goes.
Json threadPayload(const std::optional<Json>& thread)
{
    Json payload = Json::object();
    if (!thread) return payload;
    const Json contact = thread->contains("contact") ? (*thread)["contact"] : Json::object();
    const std::string platform = text(*thread, "platform");
    payload["messageMode"] = "freeform";
    payload["channel"] = platform == "facebook" ? "messenger" : platform;
    if (!text(contact, "name").empty()) payload["contactDisplay"] = text(contact, "name");
    if (!text(contact, "phone").empty()) payload["contactPhone"] = text(contact, "phone");
    return payload;
}

void draftForThread(Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    std::string platform, guidance, account;
    if (!optionalText(body, "platform", 64, res, platform) || !optionalText(body, "guidance", kMaxReasonLength, res, guidance) ||
        !optionalText(body, "platformAccountId", 200, res, account))
        return;
    // The key is the thread's id, or a WhatsApp contact's phone number.
    const auto known = messagingThread(callerScope(req), req.param("threadKey"));
    const std::string thread = known ? text(*known, "id") : req.param("threadKey");
    // The thread's context: the drafts it already had, else the contact's last message.
    Json context;
    for (const auto& a : store().all(kCollection, callerScope(req)))
        if (actionTypeOf(a) == "DM_REPLY" && text(payloadOf(a), "threadId") == thread) context = a;
    const std::string lastHeard = known ? lastIncoming(*known) : std::string();
    if (context.is_null() && lastHeard.empty() && blank(guidance))
        return res.json(422, Json{{"status", "error"},
                                  {"code", "cold_start_no_seed"},
                                  {"message", "There is nothing in this thread to reply to yet: tell me what to say."}});
    Json payload = context.is_null() ? threadPayload(known) : payloadOf(context);
    const std::string base = !context.is_null() ? visibleText(context)
                             : !lastHeard.empty()
                                 ? "Thank you for your message. I am looking into it and will get back to you today."
                                 : std::string();
    payload["draftText"] = rewrite(base, guidance);
    if (!platform.empty()) payload["platform"] = platform;
    if (!account.empty()) payload["platformAccountId"] = account;
    res.success(storeThreadDraft(req, thread, platformKey(platform), std::move(payload)), 201);
}

void regenerateDraft(Request& req, Response& res)
{
    Json body;
    if (!bodyObject(req, res, body)) return;
    std::string guidance;
    if (!optionalText(body, "guidance", kMaxReasonLength, res, guidance)) return;
    auto action = store().get(kCollection, callerScope(req), req.param("id"));
    if (!action) return res.error(404, "Pending action not found", "not_found");
    if (actionTypeOf(*action) == "REVIEW_REPLY") {
        // A review's reply is written again in place, under the same right as deciding it.
        action = decidable(req, res);
        if (!action) return;
        Json payload = payloadOf(*action);
        payload["draftReplyText"] = rewrite(text(payload, "draftReplyText"), guidance.empty() ? "plainer" : guidance);
        const Json stored = *store().patch(kCollection, callerScope(req), text(*action, "id"), Json{{"payload", payload}});
        return res.success(Json{{"id", stored["id"]}, {"status", stored["status"]}});
    }
    if (actionTypeOf(*action) != "DM_REPLY")
        return res.error(400, "Only a thread's reply draft is rewritten here", "validation_error");
    // A thread's new draft supersedes the one it rewrites: the right that drafts and declines it.
    action = decidable(req, res);
    if (!action) return;
    Json payload = payloadOf(*action);
    payload["draftText"] = rewrite(visibleText(*action), guidance.empty() ? "plainer" : guidance);
    const std::string thread = text(payload, "threadId");
    res.success(storeThreadDraft(req, thread, text(*action, "platform"), std::move(payload)), 201);
}

// Test hook: replaces an action's recipient list, as another session editing it would.
void replaceRecipients(Request& req, Response& res)
{
    if (!req.hasJson || !req.json.is_object() || !req.json.contains("recipients") || !req.json["recipients"].is_array())
        return res.error(400, "\"recipients\" must be a list", "validation_error");
    auto action = store().get(kCollection, Scope{}, req.param("id"));
    if (!action) return res.error(404, "Pending action not found", "not_found");
    Json payload = payloadOf(*action);
    payload["recipients"] = req.json["recipients"];
    res.success(*store().patch(kCollection, Scope{}, req.param("id"), Json{{"payload", payload}}));
}

}  // namespace pending

LS_ROUTES(pending_actions)
{
    using namespace pending;
    routes.add(Role::api, "GET", "/pending-actions", list).auth().sameUntilWritten();
    routes.add(Role::api, "GET", "/broadcast/pending-actions/:id", getOne).auth();
    routes.add(Role::api, "POST", "/pending-actions/:id/approve", approve).auth();
    routes.add(Role::api, "POST", "/pending-actions/:id/reject", reject).auth();
    routes.add(Role::api, "POST", "/pending-actions/:id/approve-recipients", approveChosenRecipients).auth();
    routes.add(Role::api, "GET", "/pending-actions/:id/recipients-summary", recipientsSummary).auth();
    routes.add(Role::api, "POST", "/pending-actions/:id/approve-all", approveAll).auth();
    routes.add(Role::api, "POST", "/broadcast/pending-actions/:id/approve", approvePost).auth();
    routes.add(Role::api, "POST", "/broadcast/pending-actions/:id/reject", reject).auth();
    routes.add(Role::api, "POST", "/pending-actions/threads/:threadKey/draft", draftForThread).auth();
    routes.add(Role::api, "POST", "/pending-actions/:id/regenerate-draft", regenerateDraft).auth();
    routes.add(Role::ai, "POST", "/dummy/regenerate-pending-action", regeneratePendingAction).auth();
    routes.add(Role::any, "POST", "/__test/pending-actions/:id/recipients", replaceRecipients).testOnly();
}
