/*
 * Reads a JSON object of counts into int fields and finds them again by key text. The named counts
 * and the per-provider counts share one conversion, so both are whole numbers within int. The
 * older-style pair "decisions" and "mandates" shares a single field, which the reader and the
 * lookup table each handle on their own, so a change to one must be matched in the other.
 */
#include "models/menu_counts.h"

#include <cmath>
#include <limits>

namespace {
// A count as a whole number, cut toward zero and kept inside int.
int countOf(const ordered_json& v)
{
    // The kinds of JSON number meet in a double, so that one set of checks below covers them.
    double d = 0;
    if (v.is_number_integer())
        d = double(v.get<long long>());
    else if (v.is_number_unsigned())
        d = double(v.get<unsigned long long>());
    else if (v.is_number_float())
        d = v.get<double>();
    else
        throw Json::FormatError("menu count is not a number");
    // NaN would pass both range comparisons below, and casting it to int is undefined, so
    // non-finite values leave here as 0.
    if (!std::isfinite(d))
        return 0;
    d = std::trunc(d);
    // The limits are applied before the cast because converting an out-of-range double to int is
    // undefined. For example 3.9 gives 3, -3.9 gives -3, and 3e9 gives 2147483647.
    if (d > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (d < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(d);
}

int read(const ordered_json& data, const char* key)
{
    const auto* f = Json::field(data, key);
    return f ? countOf(*f) : 0;
}
}  // namespace

MenuCounts MenuCounts::fromJson(const ordered_json& data)
{
    MenuCounts c;
    c.playbooks = read(data, "playbooks");
    c.operatesSubjects = read(data, "operatesSubjects");
    c.goals = read(data, "goals");
    // Presence decides, not the value: with "decisions" 0 and "mandates" 5 the result is 0.
    c.decisions = Json::field(data, "decisions") ? read(data, "decisions") : read(data, "mandates");
    c.competitors = read(data, "competitors");
    c.routines = read(data, "routines");
    c.sequences = read(data, "sequences");
    c.projects = read(data, "projects");
    c.notificationsUnread = read(data, "notificationsUnread");
    c.broadcastsPending = read(data, "broadcastsPending");
    c.tasks = read(data, "tasks");
    c.notes = read(data, "notes");
    c.documents = read(data, "documents");
    c.team = read(data, "team");
    c.contacts = read(data, "contacts");
    c.supporters = read(data, "supporters");
    c.leaders = read(data, "leaders");
    // More lenient than the named counts: a value that is not an object is ignored, and an entry
    // that is not a number is skipped instead of throwing.
    if (const auto* providers = Json::field(data, "inputStreamsByProvider"); providers && providers->is_object()) {
        for (auto it = providers->begin(); it != providers->end(); ++it)
            if (it.value().is_number())
                c.inputStreamsByProvider.insert(Json::qstr(it.key()), countOf(it.value()));
    }
    return c;
}

int MenuCounts::byKey(const QString& key) const
{
    // Pointers to members, built once on first use, so one table serves every MenuCounts object. A
    // new count needs a row here as well as a line in fromJson, or its key gives 0. The provider
    // map has no row.
    static const QHash<QString, int MenuCounts::*> fields = {
        {QStringLiteral("playbooks"), &MenuCounts::playbooks},
        {QStringLiteral("operatesSubjects"), &MenuCounts::operatesSubjects},
        {QStringLiteral("goals"), &MenuCounts::goals},
        {QStringLiteral("decisions"), &MenuCounts::decisions},
        {QStringLiteral("mandates"), &MenuCounts::decisions},
        {QStringLiteral("competitors"), &MenuCounts::competitors},
        {QStringLiteral("routines"), &MenuCounts::routines},
        {QStringLiteral("sequences"), &MenuCounts::sequences},
        {QStringLiteral("projects"), &MenuCounts::projects},
        {QStringLiteral("notificationsUnread"), &MenuCounts::notificationsUnread},
        {QStringLiteral("broadcastsPending"), &MenuCounts::broadcastsPending},
        {QStringLiteral("tasks"), &MenuCounts::tasks},
        {QStringLiteral("notes"), &MenuCounts::notes},
        {QStringLiteral("documents"), &MenuCounts::documents},
        {QStringLiteral("team"), &MenuCounts::team},
        {QStringLiteral("contacts"), &MenuCounts::contacts},
        {QStringLiteral("supporters"), &MenuCounts::supporters},
        {QStringLiteral("leaders"), &MenuCounts::leaders},
    };
    const auto it = fields.constFind(key);
    return it == fields.constEnd() ? 0 : this->*(it.value());
}
