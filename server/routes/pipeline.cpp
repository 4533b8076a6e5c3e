// The dashboard's widget observations: the rows of one observation template of one subject, as
// the sales pipeline reads its prospects. The rows are answered at the top level ("rows"), not in
// the usual "data" envelope; a subject without such an observation has no rows. The route is every
// member's (the dashboard's widgets read it), but the prospects are the account's contacts: a
// member acting for it reads them only with the right to view its contacts.
#include "internal.h"
#include "service.h"

using namespace ls;

LS_ROUTES(pipeline)
{
    routes
        .add(Role::api, "GET", "/dashboard/widget-observations",
             [](Request& req, Response& res) {
                 const std::string subjectId = req.queryValue("subjectId");
                 const std::string templateName = req.queryValue("templateName");
                 if (subjectId.empty() || templateName.empty())
                     return res.error(400, "subjectId and templateName are required", "validation_error");
                 if (templateName == "prospects" && !holdsFlag(req, res, "contacts_view")) return;
                 const std::string sector = lower(req.queryValue("sector"));
                 Json rows = Json::array();
                 for (const auto& o : store().all("widget_observations", callerScope(req))) {
                     if (text(o, "subjectId") != subjectId || text(o, "templateName") != templateName) continue;
                     if (!sector.empty() && lower(text(o, "sector")) != sector) continue;
                     if (o.contains("rows") && o["rows"].is_array()) rows = o["rows"];
                     break;
                 }
                 res.json(200, Json{{"subjectId", subjectId}, {"templateName", templateName}, {"rows", rows}});
             })
        .auth();
}
