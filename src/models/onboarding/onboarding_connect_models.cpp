#include "models/onboarding/onboarding_connect_models.h"

#include "models/strict_json.h"

#include <algorithm>
#include <cmath>

using namespace StrictJson;

ConditionalConnectionGap ConditionalConnectionGap::fromJson(const ordered_json& j)
{
    ConditionalConnectionGap g;
    g.provider = string(j, "provider");
    if (const auto* types = optList(j, "achievementTypes"))
        for (const auto& t : *types)
            if (t.is_string())
                g.achievementTypes << Json::qstr(t.get_ref<const std::string&>());
    g.rationale = string(j, "rationale");
    g.mode = string(j, "mode", QStringLiteral("native"));
    g.category = optString(j, "category");
    g.satisfyGroup = optString(j, "satisfyGroup");
    g.requested = boolean(j, "requested");
    g.displayName = optString(j, "displayName");
    return g;
}

QList<ConditionalConnectionGap> ConditionalConnectionGap::listFromConfig(const ordered_json& config)
{
    QList<ConditionalConnectionGap> out;
    if (!config.is_object())
        return out;
    if (const auto* list = optList(config, "gaps"))
        for (const auto& e : *list)
            if (e.is_object())
                out << fromJson(e);
    return out;
}

AchievementProposalEntry AchievementProposalEntry::fromJson(const ordered_json& j)
{
    AchievementProposalEntry e;
    e.title = string(j, "title");
    e.type = string(j, "type");
    e.rationale = string(j, "rationale");
    if (const auto* c = Json::field(j, "confidence"); c && c->is_number()) {
        const double value = c->get<double>();
        e.confidence = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
    }
    return e;
}

QList<AchievementProposalEntry> AchievementProposalEntry::listFromConfig(const ordered_json& config)
{
    QList<AchievementProposalEntry> out;
    if (!config.is_object())
        return out;
    const auto* list = Json::field(config, "proposals");
    if (!list || !list->is_array())
        return out;
    for (const auto& e : *list)
        if (e.is_object())
            out << fromJson(e);
    return out;
}
