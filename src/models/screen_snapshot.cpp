/*
 * Reads and writes the description of a screen: a snapshot with its source, capture time, optional
 * intent and target, and a list of modules. ScreenSnapshot hands each module object to
 * ScreenSnapshotModule and gathers the results in the order sent. Optional fields without a value
 * are left out when writing, while the module list and each envelope are written even when empty.
 */
#include "models/screen_snapshot.h"

#include "models/strict_json.h"

#include <cmath>
#include <limits>

namespace {
// A count from outside: truncated toward zero, kept inside the integer range (NaN gives 0).
qint64 truncatedCount(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return 0;
    if (f->is_number_integer())
        return f->get<long long>();
    if (f->is_number_unsigned()) {
        const auto u = f->get<unsigned long long>();
        return u > static_cast<unsigned long long>(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                                       : qint64(u);
    }
    if (f->is_number_float()) {
        // Drops the fraction toward zero: 3.9 gives 3 and -3.9 gives -3. NaN passes through
        // unchanged, so it can still be tested for below.
        const double d = std::trunc(f->get<double>());
        if (std::isnan(d))
            return 0;
        // Converting a double outside the qint64 range is undefined, so the bounds sit just inside
        // it (2^63 is about 9.223e18). Infinity, and also 9.21e18, become the largest value.
        if (d >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }
    StrictJson::typeError(key, "a number", *f);
}
}  // namespace

ScreenSnapshotModule ScreenSnapshotModule::fromJson(const ordered_json& j)
{
    ScreenSnapshotModule m;
    m.moduleId = StrictJson::string(j, "moduleId");
    m.title = StrictJson::string(j, "title");
    m.itemCount = truncatedCount(j, "itemCount");
    m.summary = StrictJson::optString(j, "summary");
    const auto* env = Json::field(j, "envelope");
    // An envelope that is missing or no object is replaced by an empty object and does not fail
    // the module.
    m.envelope = env && env->is_object() ? *env : ordered_json::object();
    return m;
}

ordered_json ScreenSnapshotModule::toJson() const
{
    ordered_json j = ordered_json::object();
    j["moduleId"] = Json::sstr(moduleId);
    j["title"] = Json::sstr(title);
    j["itemCount"] = itemCount;
    if (summary)
        j["summary"] = Json::sstr(*summary);
    // Checked again because the field is public and may have been set to something other than an
    // object.
    j["envelope"] = envelope.is_object() ? envelope : ordered_json::object();
    return j;
}

ScreenSnapshot ScreenSnapshot::fromJson(const ordered_json& j)
{
    ScreenSnapshot s;
    s.source = StrictJson::string(j, "source", QStringLiteral("dashboard"));
    s.capturedAt = StrictJson::string(j, "capturedAt");
    // Entries that are no objects are skipped, but an object with a wrongly typed field throws and
    // ends the reading of the whole snapshot.
    if (const auto* mods = Json::field(j, "modules"); mods && mods->is_array())
        for (const auto& m : *mods)
            if (m.is_object())
                s.modules << ScreenSnapshotModule::fromJson(m);
    const auto intent = StrictJson::optString(j, "intent");
    // An absent intent equals neither word, and an unlisted word matches neither, so both leave
    // `intent` empty and toJson() omits the key.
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
    // Whatever is not addGoal goes out as "edit_goal_restructure", so a further ScreenIntent value
    // needs its own word here and in fromJson.
    if (intent)
        j["intent"] = *intent == ScreenIntent::addGoal ? "add_goal" : "edit_goal_restructure";
    if (targetEntityId)
        j["targetEntityId"] = Json::sstr(*targetEntityId);
    return j;
}

// The "Z" is added as plain text, so the conversion to UTC must come first: 14:05:07.5 at +02:00
// gives a time part of "12:05:07.500Z".
QString ScreenSnapshot::capturedAtText(const QDateTime& moment)
{
    // QDateTime keeps milliseconds only, so the six-digit form never arises here.
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}
