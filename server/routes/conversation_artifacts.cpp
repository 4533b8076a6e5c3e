// The files the service holds for one conversation (the top bar's files popup): the documents
// the conversation's record lists under "artifacts", newest binding last.
#include "service.h"

using namespace ls;

LS_ROUTES(conversation_artifacts)
{
    routes
        .add(Role::api, "GET", "/conversations/:id/artifacts",
             [](Request& req, Response& res) {
                 const Scope scope = callerScope(req);
                 const auto record = store().get("conversations", scope, req.param("id"));
                 if (!record) return res.error(404, "Conversation not found", "not_found");
                 const auto it = record->find("artifacts");
                 res.success(Json{{"artifacts", it != record->end() && it->is_array() ? *it : Json::array()}});
             })
        .auth();
}
