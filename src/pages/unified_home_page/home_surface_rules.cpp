/*
 * Works out layout distances, monogram fading, cut texts, clock strings, swipe targets and profile
 * data as functions of their arguments alone, so nothing is stored and calls may come in any
 * order. The two body clearances start from the clearance measured from the window's foot and take
 * the shell's inset off through one shared helper, which stops at 0. The two profile functions
 * return copies and leave the session data they read as it was.
 */
#include "pages/unified_home_page/home_surface_rules.h"

#include <QQmlEngine>
#include <algorithm>

HomeSurfaceRules* HomeSurfaceRules::create(QQmlEngine*, QJSEngine*) { return new HomeSurfaceRules(); }

// A composer of 120 gives 72 + 40 = 112; one of 30 is below 48 and leaves just the 40. Zero or a
// negative height counts as no composer and gives 160.
double HomeSurfaceRules::homeClearance(double h) { return h > 0 ? std::max(h - 48, 0.0) + 40 : 160; }

namespace {
// What is left of a clearance kept from the window's foot once the shell ends the page shellInset
// above that foot.
double belowShellInset(double clearance, double shellInset) { return std::max(clearance - std::max(shellInset, 0.0), 0.0); }
}  // namespace

// With a composer of 120 and an inset of 50, 112 - 50 = 62 remains; an inset of 130 gives 0, and a
// negative inset counts as 0.
double HomeSurfaceRules::homeBodyClearance(double h, double shellInset) { return belowShellInset(homeClearance(h), shellInset); }

double HomeSurfaceRules::hubClearance(double h) { return h > 0 ? h + 40 : 160; }

double HomeSurfaceRules::hubBodyClearance(double h, double shellInset) { return belowShellInset(hubClearance(h), shellInset); }

double HomeSurfaceRules::monogramOpacity(bool carouselShown, double scrollOffset)
{
    if (carouselShown)
        return 0;
    const double f = std::clamp(scrollOffset / 100, 0.0, 1.0);
    // The floor takes hold at 70 px: an offset of 50 gives 0.5, while 70 and beyond give 0.3. A
    // negative offset counts as 0, so the layer stays at 1.
    return std::clamp(1 - f, 0.3, 1.0);
}

double HomeSurfaceRules::monogramScale(double scrollOffset)
{
    const double f = std::clamp(scrollOffset / 100, 0.0, 1.0);
    return 1 - 0.4 * f;
}

QString HomeSurfaceRules::truncateText(const QString& text)
{
    return text.size() > 50 ? text.left(50) + QStringLiteral("...") : text;
}

QString HomeSurfaceRules::truncateResearch(const QString& text)
{
    return text.size() > 200 ? text.left(200) + QStringLiteral("...") : text;
}

QString HomeSurfaceRules::clockText(qint64 milliseconds)
{
    // Part seconds are dropped and negative times read 0:00; 187500 ms becomes 187 s, shown as
    // 3:07.
    const qint64 total = std::max<qint64>(0, milliseconds) / 1000;
    return QString::number(total / 60) + u':' + QStringLiteral("%1").arg(total % 60, 2, 10, QLatin1Char('0'));
}

double HomeSurfaceRules::progress(qint64 positionMs, qint64 totalMs)
{
    if (totalMs < 1)
        return 0;
    return std::clamp(double(positionMs) / double(totalMs), 0.0, 1.0);
}

QString HomeSurfaceRules::firstName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("there");
    // Trimming came first, so a leading blank can't produce an empty name. Only the plain space
    // splits; a tab inside the name doesn't.
    const qsizetype blank = trimmed.indexOf(u' ');
    return blank < 0 ? trimmed : trimmed.left(blank);
}

std::optional<SessionTeamMembership> HomeSurfaceRules::profileLeader(const QList<SessionTeamMembership>& memberships,
                                                                     const std::optional<QString>& currentLeaderId)
{
    if (memberships.isEmpty())
        return std::nullopt;
    if (currentLeaderId)
        for (const auto& m : memberships)
            if (m.leaderId == *currentLeaderId)
                return m;
    for (const auto& m : memberships)
        if (m.isPrimary)
            return m;
    return memberships.first();
}

ordered_json HomeSurfaceRules::mergedProfile(const ordered_json& context)
{
    // Stands in for a missing or non-object map. The references below may bind to it, so it has to
    // live as long as they do.
    const ordered_json empty = ordered_json::object();
    const auto* u = Json::field(context, "user");
    const auto* p = Json::field(context, "profile");
    const ordered_json& user = u && u->is_object() ? *u : empty;
    const ordered_json& profile = p && p->is_object() ? *p : empty;
    ordered_json merged = profile;
    for (auto it = user.begin(); it != user.end(); ++it)
        merged[it.key()] = it.value();
    // The copy above also writes nulls from "user" over good profile values. This pass puts the
    // profile's value back for these three keys and guarantees that they exist: a null name in
    // "user" with "Ana" in "profile" ends as "Ana", and a key found in neither becomes null.
    for (const char* key : {"name", "email", "avatar"}) {
        const auto it = user.find(key);
        if (it != user.end() && !it->is_null())
            merged[key] = *it;
        else if (const auto pit = profile.find(key); pit != profile.end())
            merged[key] = *pit;
        else
            merged[key] = nullptr;
    }
    return merged;
}

QString HomeSurfaceRules::swipeTarget(double velocity, double width)
{
    // The width is tested first, so no speed matters at 840 or more. A velocity of exactly 500 or
    // -500 is still too slow.
    if (width >= 840)
        return {};
    if (velocity > 500)
        return QStringLiteral("profile");
    if (velocity < -500)
        return QStringLiteral("ccc");
    return {};
}
