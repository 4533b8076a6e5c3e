// Goals of the account: listed a page at a time, read, patched and deleted. A goal is created
// only when a goal proposal is approved in a conversation. A member acting for a leader reads
// with "goals_view" and changes with "goals_management".
#include "internal.h"

#include <algorithm>

using namespace ls;

namespace {
const char* const kStatuses[] = {"pending", "active", "off_pace", "on_pace", "achieved", "abandoned"};

// What a change of a goal may set, and the values each field takes: the goal's own words and
// figures, never its id, owner or history. An empty list of values takes any text.
struct ChangeableField {
    const char* key;
    const char* type;
    std::vector<std::string> values;
};
const std::vector<ChangeableField>& changeableFields()
{
    static const std::vector<ChangeableField> fields = {
        {"name", "string", {}},
        {"metricName", "string", {}},
        {"metricUnit", "string", {}},
        {"targetDescription", "string", {}},
        {"anchorSubjectId", "string", {}},
        {"anchorSubjectName", "string", {}},
        {"targetValue", "number", {}},
        {"currentValue", "number", {}},
        {"horizonStart", "date", {}},
        {"horizonEnd", "date", {}},
        {"status", "string", {std::begin(kStatuses), std::end(kStatuses)}},
        {"category", "string", {"GROWTH", "VIGILANCE", "RESPONSE", "REPORTING", "INTEL"}},
        {"metricDirection", "string", {"higher_is_better", "lower_is_better"}},
        {"targetKind", "string", {"numeric", "qualitative"}},
        {"horizonKind", "string", {"ongoing", "lifespan_of_anchor", "window"}},
    };
    return fields;
}

std::string joined(const std::vector<std::string>& values)
{
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : (i + 1 == values.size() ? " or " : ", ")) + values[i];
    return out;
}

// "" when a change of a goal holds to what a goal is, else the 400's message.
std::string changeProblem(const Json& body)
{
    for (const auto& item : body.items()) {
        // Named, not bound: clang before 16 (the fuzz build here) refuses a structured binding
        // captured by a lambda.
        const std::string& key = item.key();
        const Json& value = item.value();
        const auto field = std::find_if(changeableFields().begin(), changeableFields().end(),
                                        [&](const ChangeableField& f) { return key == f.key; });
        if (field == changeableFields().end()) return "Field " + key + " cannot be changed";
        const std::string type = field->type;
        if (type == "number" && !value.is_number()) return "Field " + key + " must be a number";
        if (type != "number" && !value.is_string()) return "Field " + key + " must be a string";
        if (type == "date" && !parseInstantMs(value.get<std::string>())) return "Field " + key + " must be a date (YYYY-MM-DD)";
        if (!field->values.empty() &&
            std::find(field->values.begin(), field->values.end(), value.get<std::string>()) == field->values.end())
            return key == "status" ? "Unknown goal status" : "Field " + key + " must be " + joined(field->values);
    }
    if (body.contains("name") && body["name"].get<std::string>().find_first_not_of(" \t\r\n") == std::string::npos)
        return "Missing required fields: name";
    return {};
}

// A goal that goes is no longer served by a strategy: its id leaves their goal lists.
void dropFromStrategies(const Scope& scope, const std::string& goalId)
{
    for (const auto& strategy : store().all("strategies", scope)) {
        const auto ids = strategy.find("goalIds");
        if (ids == strategy.end() || !ids->is_array()) continue;
        Json kept = Json::array();
        for (const auto& id : *ids)
            if (!(id.is_string() && id.get<std::string>() == goalId)) kept.push_back(id);
        if (kept.size() != ids->size()) store().patch("strategies", scope, text(strategy, "id"), Json{{"goalIds", kept}});
    }
}
}  // namespace

const std::map<std::string, std::string>& ls::goalFieldTypes()
{
    static const std::map<std::string, std::string> types{
        {"name", "string"},        {"metricName", "string"},        {"metricUnit", "string"},
        {"targetValue", "number"}, {"targetDescription", "string"}, {"status", "string"},
        {"category", "string"}};
    return types;
}

LS_ROUTES(goals)
{
    auto goals = routes.collection(Role::api, "/goals", "goals").filters({"status"}).types(goalFieldTypes());
    const CollectionSpec spec = goals.spec();
    const Handler patch = [spec](Request& req, Response& res) {
        if (!holdsFlag(req, res, "goals_management")) return;
        if (req.hasJson && req.json.is_object())
            if (const std::string problem = changeProblem(req.json); !problem.empty())
                return res.error(400, problem, "validation_error");
        engine::patch(spec, req, res);
    };
    goals
        .handle("GET", "/goals",
                [spec](Request& req, Response& res) {
                    if (holdsFlag(req, res, "goals_view")) engine::list(spec, req, res);
                })
        .handle("GET", "/goals/:id",
                [spec](Request& req, Response& res) {
                    if (holdsFlag(req, res, "goals_view")) engine::get(spec, req, res);
                })
        .handle("PATCH", "/goals/:id", patch)
        .handle("PUT", "/goals/:id", patch)
        .handle("DELETE", "/goals/:id",
                [spec](Request& req, Response& res) {
                    if (!holdsFlag(req, res, "goals_management")) return;
                    const Scope scope = engine::scopeFor(spec, req);
                    const std::string id = req.param("id");
                    const bool held = store().get(spec.collection, scope, id).has_value();
                    engine::remove(spec, req, res);
                    if (held && !store().get(spec.collection, scope, id)) dropFromStrategies(scope, id);
                })
        .handle("POST", "/goals", [](Request&, Response& res) {
            // Goals come from approved proposals only.
            res.error(405, "Goals are created by approving a goal proposal", "method_not_allowed");
        });
}
