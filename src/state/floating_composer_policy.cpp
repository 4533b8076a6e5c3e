/*
 * Answers whether a path offers the composer by scanning a static table of prefixes and policies.
 * Every row is tried and the longest match on a whole path segment is kept, so the order of rows
 * carries no meaning and a nested page can overrule its parent with a longer prefix of its own.
 */
#include "state/floating_composer_policy.h"

namespace {
using P = FloatingComposerPolicy;
}

const QList<FloatingComposerPolicyRow>& FloatingComposerPolicies::table()
{
    // Built on the first call and kept for the life of the process, so the row pointer held in
    // policyForRoute stays valid.
    static const QList<FloatingComposerPolicyRow> rows{
        {"/dashboard", P::always, "home surface; the shell composer is the canonical input"},
        {"/scope", P::always, "dashboard narrowed to a subject; same shell composer"},
        {"/unified-home", P::always, "unified home (the desktop home page); the shell composer is the canonical input"},
        {"/goals", P::always, "chat-first authoring target, the primary surface"},
        {"/decisions", P::always, "chat-first authoring target"},
        {"/tasks", P::always, "chat-first authoring target"},
        {"/calendar", P::always, "surface curated by the assistant"},
        {"/notes", P::always, "surface curated by the assistant"},
        {"/subjects", P::always, "subject authoring target, reached by deep link, not by menu"},
        {"/input-streams", P::always,
         "input-stream authoring target; set-up items deep-link in with a provider query parameter that filters "
         "the list to one provider"},
        {"/office", P::always, "collaborative authoring (broadcasts, supporters and the like)"},
        {"/conversation", P::always,
         "chat-first authoring target; the composer adopts the active conversation through the session"},
        {"/messaging", P::always, "outbound-reply surface; the composer is the canonical input through a literal send binding"},
        {"/settings", P::never, "explicit configuration; chat would be incongruous"},
        {"/settings/playbooks", P::always, "playbook set-up, where the composer takes rules"},
        {"/login", P::never, "a chat composer in the middle of sign-in is confusing and legally fraught"},
        {"/reset-password", P::never, "as for sign-in"},
        {"/collect-email", P::never, "next to authentication"},
        {"/post-auth-choice", P::never, "next to authentication"},
        {"/dev", P::never, "developer-only debug surfaces"},
        {"/profile", P::inheritFromArea, "pending user-experience feedback; off by default"},
        {"/restaurant/zone", P::always, "floor zone page; a question carries the zone and its live numbers"},
        {"/retail/zone", P::always, "floor zone page; a question carries the zone and its live numbers"},
    };
    return rows;
}

FloatingComposerPolicy policyForRoute(const QString& path)
{
    // No row is named "/", so without this the root would fall through to never.
    if (path.isEmpty() || path == QLatin1String("/"))
        return P::always;
    const FloatingComposerPolicyRow* best = nullptr;
    qsizetype bestLength = -1;
    for (const auto& row : FloatingComposerPolicies::table()) {
        const QLatin1String prefix(row.prefix);
        // The slash test keeps to whole segments: "/notes/7" matches "/notes", "/notes-old" does
        // not. The size test keeps at() inside the path.
        const bool matches = path == prefix || (path.startsWith(prefix) && path.size() > prefix.size() &&
                                                path.at(prefix.size()) == QLatin1Char('/'));
        // "/settings/playbooks/3" matches both "/settings" (9) and "/settings/playbooks" (19); the
        // longer one wins, so the answer is always. On equal lengths the earlier row stays.
        if (matches && prefix.size() > bestLength) {
            best = &row;
            bestLength = prefix.size();
        }
    }
    if (!best)
        return P::never;
    return best->policy == P::inheritFromArea ? P::never : best->policy;
}
