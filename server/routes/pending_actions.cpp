// Drafts the assistant prepared outside a conversation, waiting for the user's word: replies of a
// tile's action queue and the memories it captured from chats. Each is a "pending_actions"
// record of the account; approving or rejecting it decides it once. A decided action leaves the
// widget data it appeared in (see the dashboard's modules), so the next data is the lasting state.
#include "service.h"

using namespace ls;

namespace {

constexpr size_t kMaxCaptureLength = 10000;

std::string text(const Json& j, const char* key)
{
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// The account's pending action still waiting for a decision, or an error answered.
std::optional<Json> undecided(Request& req, Response& res)
{
    const Scope scope{req.principal->brand, req.principal->scopeUserId()};
    auto action = store().get("pending_actions", scope, req.param("id"));
    if (!action) {
        res.error(404, "Pending action not found", "not_found");
        return std::nullopt;
    }
    if (text(*action, "status") != "PENDING") {
        res.error(409, "This action was already decided", "conflict");
        return std::nullopt;
    }
    return action;
}

// An edited memory: {"captures": [{"content": text}, ...]}, each content a non-empty text.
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
        if (content.find_first_not_of(" \t\r\n") == std::string::npos || content.size() > kMaxCaptureLength) {
            res.error(400, "Each capture needs a short, non-empty \"content\"", "validation_error");
            return false;
        }
    }
    return true;
}

void decide(Request& req, Response& res, const char* status)
{
    if (!req.body.empty() && !req.hasJson) return res.error(400, "The body must be JSON", "validation_error");
    if (req.hasJson && !req.json.is_object() && !req.json.is_null())
        return res.error(400, "The body must be a JSON object", "validation_error");
    auto action = undecided(req, res);
    if (!action) return;
    Json changes{{"status", status}, {"decidedAt", nowIso()}};
    if (req.hasJson && req.json.is_object() && req.json.contains("editedPayload")) {
        if (std::string(status) != "APPROVED")
            return res.error(400, "Only an approval carries an edited payload", "validation_error");
        if (!checkEditedPayload(req.json["editedPayload"], res)) return;
        changes["editedPayload"] = req.json["editedPayload"];
    }
    const Scope scope{req.principal->brand, req.principal->scopeUserId()};
    auto stored = store().patch("pending_actions", scope, (*action)["id"].get<std::string>(), changes);
    res.success(Json{{"id", (*stored)["id"]}, {"status", status}});
}

}  // namespace

LS_ROUTES(pending_actions)
{
    routes
        .add(Role::api, "POST", "/pending-actions/:id/approve", [](Request& req, Response& res) { decide(req, res, "APPROVED"); })
        .auth();
    routes
        .add(Role::api, "POST", "/pending-actions/:id/reject", [](Request& req, Response& res) { decide(req, res, "REJECTED"); })
        .auth();
}
