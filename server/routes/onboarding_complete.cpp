// Completing the onboarding without walking it ("skip" and "already done" from the onboarding
// pages): the account's workspace counts as onboarded from then on.
#include "onboarding_steps.h"
#include "service.h"

using namespace ls;

LS_ROUTES(onboarding_complete)
{
    routes
        .add(Role::api, "PUT", "/onboarding/complete",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object() || !req.json.contains("reason") || !req.json["reason"].is_string())
                     return res.error(400, "Missing required fields: reason");
                 const Principal& p = *req.principal;
                 // The workspace onboarded is the account's (the leader's, while acting for one).
                 auto user = store().patch("users", Scope{p.brand, {}}, p.scopeUserId(),
                                           Json{{"onboardingComplete", true},
                                                {"onboardingStatus", "COMPLETED"},
                                                {"onboardingCompletedReason", req.json["reason"]}});
                 if (!user) return res.error(404, "User not found");
                 // The step-based onboarding's status, with what the earlier callers read.
                 Json answer = onboarding_steps::completeAll(p);
                 answer["isComplete"] = true;
                 answer["status"] = "COMPLETED";
                 answer["reason"] = req.json["reason"];
                 res.success(answer);
             })
        .auth();
}
