#include "models/onboarding/onboarding_config.h"

#include "models/json_fields.h"
#include <algorithm>

namespace StepOnboarding {

namespace {
ordered_json configText(const std::optional<QString>& value)
{
    return value ? ordered_json(Json::sstr(*value)) : ordered_json(nullptr);
}
// The elements of a list field, each of which must be an object.
const ordered_json* configObjectList(const ordered_json& j, std::string_view key)
{
    const auto* list = StrictJson::optList(j, key);
    if (list)
        for (const auto& element : *list)
            if (!element.is_object())
                StrictJson::typeError(key, "a list of maps", element);
    return list;
}
}  // namespace

OnboardingStepType stepTypeFromWire(const QString& wire)
{
    return wire.toUpper() == QLatin1String("AUTOMATED") ? OnboardingStepType::automated : OnboardingStepType::manual;
}

QString stepTypeToWire(OnboardingStepType type)
{
    return type == OnboardingStepType::automated ? QStringLiteral("AUTOMATED") : QStringLiteral("MANUAL");
}

OnboardingSubstep OnboardingSubstep::fromJson(const ordered_json& j)
{
    OnboardingSubstep s;
    s.id = StrictJson::string(j, "id");
    s.parentStepId = StrictJson::string(j, "parentStepId");
    s.order = StrictJson::optInteger(j, "order").value_or(0);
    s.title = StrictJson::string(j, "title");
    s.description = StrictJson::optString(j, "description");
    return s;
}

ordered_json OnboardingSubstep::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["parentStepId"] = Json::sstr(parentStepId);
    j["order"] = order;
    j["title"] = Json::sstr(title);
    j["description"] = configText(description);
    return j;
}

OnboardingStep OnboardingStep::fromJson(const ordered_json& j)
{
    OnboardingStep s;
    s.id = StrictJson::string(j, "id");
    s.order = StrictJson::optInteger(j, "order").value_or(0);
    s.title = StrictJson::string(j, "title");
    s.description = StrictJson::optString(j, "description");
    s.icon = StrictJson::optString(j, "icon");
    s.type = stepTypeFromWire(StrictJson::string(j, "type"));
    if (const auto* depends = StrictJson::optList(j, "dependsOn"))
        for (const auto& id : *depends)
            s.dependsOn << StrictJson::stringOf(id, "dependsOn");
    s.requiresUserInput = StrictJson::boolean(j, "requiresUserInput");
    s.canSkip = StrictJson::boolean(j, "canSkip");
    s.hasSubsteps = StrictJson::boolean(j, "hasSubsteps");
    if (const auto* substeps = configObjectList(j, "substeps"))
        for (const auto& substep : *substeps)
            s.substeps << OnboardingSubstep::fromJson(substep);
    return s;
}

ordered_json OnboardingStep::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["order"] = order;
    j["title"] = Json::sstr(title);
    j["description"] = configText(description);
    j["icon"] = configText(icon);
    j["type"] = Json::sstr(stepTypeToWire(type));
    ordered_json depends = JsonFields::wireValue(dependsOn);
    j["dependsOn"] = depends;
    j["requiresUserInput"] = requiresUserInput;
    j["canSkip"] = canSkip;
    j["hasSubsteps"] = hasSubsteps;
    ordered_json list = ordered_json::array();
    for (const auto& s : substeps)
        list.push_back(s.toJson());
    j["substeps"] = list;
    return j;
}

QList<OnboardingStep> OnboardingConfig::sortedSteps() const
{
    QList<OnboardingStep> sorted = steps;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const OnboardingStep& a, const OnboardingStep& b) { return a.order < b.order; });
    return sorted;
}

std::optional<OnboardingStep> OnboardingConfig::getStepById(const QString& id) const
{
    for (const auto& step : steps)
        if (step.id == id)
            return step;
    return std::nullopt;
}

OnboardingConfig OnboardingConfig::fromJson(const ordered_json& j)
{
    OnboardingConfig c;
    c.version = StrictJson::string(j, "version", QStringLiteral("1.0.0"));
    if (const auto* steps = configObjectList(j, "steps"))
        for (const auto& step : *steps)
            c.steps << OnboardingStep::fromJson(step);
    return c;
}

ordered_json OnboardingConfig::toJson() const
{
    ordered_json j = ordered_json::object();
    j["version"] = Json::sstr(version);
    ordered_json list = ordered_json::array();
    for (const auto& s : steps)
        list.push_back(s.toJson());
    j["steps"] = list;
    return j;
}

}  // namespace StepOnboarding
