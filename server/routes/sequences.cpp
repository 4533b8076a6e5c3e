// Follow-up plans and the people enrolled in them: plans listed whole with their number of
// enrolments, read one at a time, paused, resumed and archived; a plan's enrolments listed and
// paused, resumed or stopped one at a time. Plans are created when the operator approves a
// proposed plan in a conversation (conversation.cpp).
#include "service.h"

#include <algorithm>

using namespace ls;

namespace {
const char* const kPlanStatuses[] = {"ACTIVE", "PAUSED", "ARCHIVED"};
const char* const kEnrollmentStatuses[] = {"ACTIVE", "PAUSED", "REPLIED", "COMPLETED", "STOPPED"};

Json shownSequenceRecord(Json record)
{
    record.erase("_brand");
    record.erase("_owner");
    return publicRecord(std::move(record));
}

// An enrolment carries the person's contact details: a member acting for a leader sees them only
// with the right to read the leader's contacts.
std::vector<Json> enrollmentsOf(const Request& req, const Scope& scope, const std::string& sequenceId)
{
    const bool contactsShown = mayRead(req, "/contacts/:id");
    std::vector<Json> out;
    for (auto& e : store().all("sequence_enrollments", scope)) {
        if (text(e, "sequenceId") != sequenceId) continue;
        if (!contactsShown) e.erase("contact");
        out.push_back(shownSequenceRecord(std::move(e)));
    }
    std::stable_sort(out.begin(), out.end(), [](const Json& a, const Json& b) {
        return compareTimeTexts(text(a, "createdAt"), text(b, "createdAt")) < 0;
    });
    return out;
}

// The plan as the real service answers it: with "_count": {"enrollments"}.
Json withCount(const Scope& scope, Json plan)
{
    plan["_count"] = Json{
        {"enrollments", store().allWhere("sequence_enrollments", scope, "sequenceId", text(plan, "id")).size()}};
    return shownSequenceRecord(std::move(plan));
}

// A status body: 400 unless {"status": one of `allowed`}.
template <size_t N>
bool statusBody(const Request& req, Response& res, const char* const (&allowed)[N], std::string& status)
{
    if (!req.hasJson || !req.json.is_object() || !req.json.contains("status") || !req.json["status"].is_string()) {
        res.error(400, "The body needs a \"status\"", "validation_error");
        return false;
    }
    status = req.json["status"].get<std::string>();
    if (std::find(std::begin(allowed), std::end(allowed), status) == std::end(allowed)) {
        res.error(400, "Unknown \"status\": " + status, "validation_error");
        return false;
    }
    return true;
}

std::string upperCased(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Why a client may not move an enrolment from `from` to `to`, or "" when it may: an enrolment that
// ended stays ended, only a paused one resumes (a contact who replied is not nudged again) and only
// a running one pauses.
std::string enrollmentChangeRefused(const std::string& from, const std::string& to)
{
    if (from == to) return {};
    if (from == "STOPPED" || from == "COMPLETED") return "This person's plan has already ended";
    if (to == "ACTIVE" && from != "PAUSED") return "Only a paused enrolment can be resumed";
    if (to == "PAUSED" && from != "ACTIVE") return "Only a running enrolment can be paused";
    return {};
}

// A plan's status, the one thing about it a client changes.
void patchPlanStatus(Request& req, Response& res)
{
    const Scope scope = callerScope(req);
    if (!store().get("sequences", scope, req.param("id"))) return res.error(404, "Sequence not found", "not_found");
    std::string status;
    if (!statusBody(req, res, kPlanStatuses, status)) return;
    res.success(withCount(scope, *store().patch("sequences", scope, req.param("id"), Json{{"status", status}})));
}
}  // namespace

LS_ROUTES(sequences)
{
    routes.collection(Role::api, "/sequences", "sequences")
        .required({"name"})
        .types({{"name", "string"},
                {"description", "string"},
                {"status", "string"},
                {"steps", "array"},
                {"stopOnReply", "boolean"},
                {"maxSteps", "number"}})
        .handle("GET", "/sequences",
                [](Request& req, Response& res) {
                    const Scope scope = callerScope(req);
                    auto items = store().all("sequences", scope);
                    std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
                        return compareTimeTexts(text(a, "createdAt"), text(b, "createdAt")) < 0;
                    });
                    std::vector<Json> out;
                    for (auto& s : items) out.push_back(withCount(scope, std::move(s)));
                    res.success(Page::slice(std::move(out), 1, 0).toJson());
                })
        .handle("GET", "/sequences/:id",
                [](Request& req, Response& res) {
                    const Scope scope = callerScope(req);
                    auto plan = store().get("sequences", scope, req.param("id"));
                    if (!plan) return res.error(404, "Sequence not found", "not_found");
                    res.success(withCount(scope, std::move(*plan)));
                })
        .handle("PATCH", "/sequences/:id", &patchPlanStatus)
        // A plan's steps and people are the approved proposal's: a client changes only its status,
        // by either method, and archives a plan rather than deleting it, which would leave its
        // enrolments behind.
        .handle("PUT", "/sequences/:id", &patchPlanStatus)
        .handle("POST", "/sequences",
                [](Request&, Response& res) {
                    res.error(405, "Follow-up plans are created by approving a plan proposal", "method_not_allowed");
                })
        .handle("DELETE", "/sequences/:id", [](Request&, Response& res) {
            res.error(405, "A follow-up plan is archived, not deleted", "method_not_allowed");
        });

    routes
        .add(Role::api, "GET", "/sequences/:id/enrollments",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 if (!store().get("sequences", scope, req.param("id"))) return res.error(404, "Sequence not found", "not_found");
                 res.success(Page::slice(enrollmentsOf(req, scope, req.param("id")), 1, 0).toJson());
             })
        .auth();

    routes
        .add(Role::api, "PATCH", "/sequences/:id/enrollments/:enrollmentId",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 auto current = store().get("sequence_enrollments", scope, req.param("enrollmentId"));
                 if (!current || text(*current, "sequenceId") != req.param("id"))
                     return res.error(404, "Enrollment not found", "not_found");
                 std::string status;
                 if (!statusBody(req, res, kEnrollmentStatuses, status)) return;
                 // A reply and the last touch are the plan's own to record.
                 if (status == "REPLIED" || status == "COMPLETED")
                     return res.error(400, "The plan records replies and completions itself", "validation_error");
                 if (const std::string refusal = enrollmentChangeRefused(upperCased(text(*current, "status")), status);
                     !refusal.empty())
                     return res.error(409, refusal, "invalid_transition");
                 // Only a running enrolment has a next message: pausing or ending one takes it off the
                 // schedule, and resuming one puts the next message on tomorrow's round.
                 Json change{{"status", status}};
                 if (status != "ACTIVE")
                     change["nextFireAt"] = nullptr;
                 else if (!current->contains("nextFireAt") || !(*current)["nextFireAt"].is_string())
                     change["nextFireAt"] = localDayFromToday(1) + "T09:00:00.000Z";
                 Json updated = *store().patch("sequence_enrollments", scope, req.param("enrollmentId"), change);
                 if (!mayRead(req, "/contacts/:id")) updated.erase("contact");
                 res.success(shownSequenceRecord(std::move(updated)));
             })
        .auth();
}
