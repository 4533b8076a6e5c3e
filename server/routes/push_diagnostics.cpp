// The push diagnostics' two service calls: a test push to one device, and a check of the service's
// own push credentials against the client's report. Neither sends anything anywhere: the demo
// service holds no push credentials of a real project, so a check answers what it would report.
#include "service.h"

#include <atomic>

using namespace ls;

namespace {
bool nonEmptyString(const Json& body, const char* key)
{
    return body.contains(key) && body[key].is_string() && !body[key].get<std::string>().empty();
}
}  // namespace

LS_ROUTES(push_diagnostics)
{
    routes
        .add(Role::api, "POST", "/push-notification/send-test",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object()) return res.error(400, "The request body must be a JSON object");
                 if (!nonEmptyString(req.json, "deviceToken")) return res.error(400, "deviceToken is required");
                 const std::string platform = req.json.contains("platform") && req.json["platform"].is_string()
                                                  ? req.json["platform"].get<std::string>()
                                                  : std::string();
                 if (platform != "ANDROID" && platform != "IOS") return res.error(400, "platform must be ANDROID or IOS");
                 static std::atomic<int> sent{0};
                 res.success(
                     Json{{"messageId", "projects/demo-push/messages/test-" + std::to_string(++sent)}, {"platform", platform}});
             })
        .auth();

    routes
        .add(Role::api, "POST", "/push-notification/verify-credentials",
             [](Request& req, Response& res) {
                 if (!req.hasJson || !req.json.is_object()) return res.error(400, "The request body must be a JSON object");
                 if (!nonEmptyString(req.json, "platform")) return res.error(400, "platform is required");
                 if (!nonEmptyString(req.json, "timestamp")) return res.error(400, "timestamp is required");
                 res.success(Json{{"credentialsValid", true}, {"projectId", "demo-push"}, {"platform", req.json["platform"]}});
             })
        .auth();
}
