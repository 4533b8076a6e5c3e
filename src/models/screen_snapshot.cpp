#include "models/screen_snapshot.h"

#include "models/strict_json.h"

ScreenSnapshotModule ScreenSnapshotModule::fromJson(const ordered_json& j)
{
    ScreenSnapshotModule m;
    m.moduleId = StrictJson::string(j, "moduleId");
    m.title = StrictJson::string(j, "title");
    m.itemCount = Json::integer(j, "itemCount");
    m.summary = StrictJson::optString(j, "summary");
    m.envelope = Json::object(j, "envelope");
    return m;
}

ordered_json ScreenSnapshotModule::toJson() const
{
    ordered_json j = ordered_json::object();
    j["moduleId"] = Json::sstr(moduleId);
    j["title"] = Json::sstr(title);
    j["itemCount"] = itemCount;
    j["summary"] = summary ? ordered_json(Json::sstr(*summary)) : ordered_json(nullptr);
    j["envelope"] = envelope;
    return j;
}

ScreenSnapshot ScreenSnapshot::fromJson(const ordered_json& j)
{
    ScreenSnapshot s;
    s.source = StrictJson::string(j, "source", QStringLiteral("dashboard"));
    s.capturedAt = StrictJson::string(j, "capturedAt");
    for (const auto& m : Json::list(j, "modules"))
        if (m.is_object())
            s.modules << ScreenSnapshotModule::fromJson(m);
    const auto intent = StrictJson::optString(j, "intent");
    if (intent == QLatin1String("add_goal"))
        s.intent = ScreenIntent::addGoal;
    else if (intent == QLatin1String("edit_goal_restructure"))
        s.intent = ScreenIntent::editGoalRestructure;
    s.targetEntityId = StrictJson::optString(j, "targetEntityId");
    return s;
}

ordered_json ScreenSnapshot::toJson() const
{
    ordered_json j = ordered_json::object();
    j["source"] = Json::sstr(source);
    j["capturedAt"] = Json::sstr(capturedAt);
    ordered_json mods = ordered_json::array();
    for (const auto& m : modules)
        mods.push_back(m.toJson());
    j["modules"] = std::move(mods);
    if (intent)
        j["intent"] = *intent == ScreenIntent::addGoal ? "add_goal" : "edit_goal_restructure";
    if (targetEntityId)
        j["targetEntityId"] = Json::sstr(*targetEntityId);
    return j;
}
