/*
 * Holds the permission tables (keys, screen groups, managing-to-view pairs, role presets) and the
 * flag map that applies them. Each table is a function-local static, built on first use. The key
 * list drives the map: construction, presets, counting and ordered output all walk it, so order
 * comes from the list and not from the hash. The pairs are read forwards when a flag is switched
 * on, and backwards when one is switched off or checked for a lock. Keys are plain strings
 * repeated across the tables, so adding or renaming one means changing each table that uses it.
 */
#include "pages/office/team_member_edit_page/member_permissions.h"

namespace MemberPermissions {

// The order is part of the result: Flags::ordered() emits its pairs in it, and the edit page
// compares two such lists to find unsaved changes. A key that stood in a group but not here would
// show in the grid, yet it would not be counted or sent, and the page's toggle would refuse it.
const QStringList& keys()
{
    static const QStringList list{"ai_chat",
                                  "content_management",
                                  "content_approval",
                                  "team_management",
                                  "team_view",
                                  "task_management",
                                  "task_view",
                                  "calendar_management",
                                  "calendar_view",
                                  "analytics_access",
                                  "analytics_export",
                                  "social_media_management",
                                  "social_media_view",
                                  "social_media_accounts_management",
                                  "notes_management",
                                  "notes_view",
                                  "files_management",
                                  "files_view",
                                  "supporters_management",
                                  "supporters_view",
                                  "contacts_management",
                                  "contacts_view",
                                  "contact_lists_management",
                                  "contact_lists_view",
                                  "mandates_management",
                                  "mandates_view",
                                  "goals_management",
                                  "goals_view",
                                  "competitors_management",
                                  "competitors_view",
                                  "profile_view",
                                  "profile_manage",
                                  "research_management",
                                  "research_view",
                                  "prompts_management",
                                  "prompts_view",
                                  "digest_view",
                                  "messaging_view",
                                  "messaging_management",
                                  "reviews_view",
                                  "reviews_manage",
                                  "strategies_view",
                                  "strategies_management",
                                  "subjects_view",
                                  "subjects_management",
                                  "ads_view",
                                  "ads_management",
                                  "engagement_view",
                                  "engagement_management",
                                  "playbook_view",
                                  "playbook_management",
                                  "memory_view",
                                  "memory_management",
                                  "leader_support_view",
                                  "leader_support_manage"};
    return list;
}

const QList<Group>& groups()
{
    // Each key of keys() stands in exactly one group, so every flag that is counted has a switch.
    // Nothing checks this at run time. Rows hold bare pointers, which works because string
    // literals live as long as the program; text built at run time would dangle.
    static const QList<Group> list{
        {"Office",
         {{"task_view", "View tasks"},
          {"task_management", "Assign and manage tasks"},
          {"calendar_view", "View calendar"},
          {"calendar_management", "Manage calendar events"},
          {"notes_view", "View notes"},
          {"notes_management", "Manage notes"},
          {"files_view", "View files"},
          {"files_management", "Manage files"}}},
        {"Team",
         {{"team_view", "View the team"},
          {"team_management", "Invite and remove team members"},
          {"supporters_view", "View supporters"},
          {"supporters_management", "Manage supporters"}}},
        {"Contacts",
         {{"contacts_view", "View contacts"},
          {"contacts_management", "Manage contacts"},
          {"contact_lists_view", "View contact lists"},
          {"contact_lists_management", "Manage contact lists"}}},
        {"Nerio",
         {{"mandates_view", "View decisions"},
          {"mandates_management", "Manage decisions"},
          {"strategies_view", "View strategies"},
          {"strategies_management", "Manage strategies"},
          {"goals_view", "View goals"},
          {"goals_management", "Manage goals"},
          {"subjects_view", "View subjects"},
          {"subjects_management", "Manage subjects"},
          {"competitors_view", "View competitors"},
          {"competitors_management", "Manage competitors"}}},
        {"Updates",
         {{"messaging_view", "View messaging setup"},
          {"messaging_management", "Manage messaging credentials"},
          {"reviews_view", "View reviews"},
          {"reviews_manage", "Approve and edit review replies"},
          {"engagement_view", "View public comments"},
          {"engagement_management", "Approve and edit comment replies"},
          {"ads_view", "View ad campaigns"},
          {"ads_management", "Manage ads and approve spend"},
          {"social_media_view", "View social data"},
          {"social_media_management", "Manage social tracking"},
          {"social_media_accounts_management", "Connect and disconnect social accounts"}}},
        {"Analytics", {{"analytics_access", "View analytics"}, {"analytics_export", "Export analytics reports"}}},
        {"Your knowledge",
         {{"profile_view", "View your profile"},
          {"profile_manage", "Edit your profile"},
          {"research_view", "View research data"},
          {"research_management", "Edit research data"},
          {"playbook_view", "View playbooks"},
          {"playbook_management", "Edit playbooks"},
          {"memory_view", "View memory"},
          {"memory_management", "Confirm auto-captured memory"},
          {"prompts_view", "View AI prompts"},
          {"prompts_management", "Edit AI prompts"}}},
        {"AI and content",
         {{"ai_chat", "Use AI Chat on your behalf"},
          {"digest_view", "View digests"},
          {"content_management", "Create and edit content"},
          {"content_approval", "Approve content"}}},
        {"Leader support",
         {{"leader_support_view", "View leaders you support"}, {"leader_support_manage", "Pledge support on your behalf"}}},
    };
    return list;
}

namespace {
const QHash<QString, QString>& implications()
{
    // These 24 pairs cover 48 of the 55 keys. The other seven stand alone: ai_chat, digest_view,
    // the two content flags, the two analytics flags and social_media_accounts_management.
    // Switching analytics_export on therefore leaves analytics_access as it was.
    static const QHash<QString, QString> map{
        {"team_management", "team_view"},
        {"task_management", "task_view"},
        {"calendar_management", "calendar_view"},
        {"social_media_management", "social_media_view"},
        {"notes_management", "notes_view"},
        {"files_management", "files_view"},
        {"supporters_management", "supporters_view"},
        {"contacts_management", "contacts_view"},
        {"contact_lists_management", "contact_lists_view"},
        {"mandates_management", "mandates_view"},
        {"goals_management", "goals_view"},
        {"competitors_management", "competitors_view"},
        {"profile_manage", "profile_view"},
        {"research_management", "research_view"},
        {"prompts_management", "prompts_view"},
        {"messaging_management", "messaging_view"},
        {"reviews_manage", "reviews_view"},
        {"strategies_management", "strategies_view"},
        {"subjects_management", "subjects_view"},
        {"ads_management", "ads_view"},
        {"engagement_management", "engagement_view"},
        {"playbook_management", "playbook_view"},
        {"memory_management", "memory_view"},
        {"leader_support_manage", "leader_support_view"},
    };
    return map;
}
}  // namespace

// QHash::value gives a default-built, empty string for a key without a pair, and toggle() relies
// on that to see that there is nothing to switch on with it.
QString impliedView(const QString& key) { return implications().value(key); }

// The reverse lookup: the hash is indexed by managing flag, so finding managers means scanning the
// values. "files_view" gives {"files_management"}; a managing or standalone key gives an empty
// list, and the callers' loops then do nothing.
QStringList managersOf(const QString& viewKey)
{
    QStringList out;
    for (auto it = implications().cbegin(); it != implications().cend(); ++it)
        if (it.value() == viewKey)
            out << it.key();
    return out;
}

// `on` is replaced, not added to, for a known role and left untouched when the answer is false.
// Roles are compared exactly, so "admin" in lower case has no preset.
bool preset(const QString& role, QStringList& on)
{
    // View flags are listed beside their managing flags because applyPreset() copies membership as
    // it stands and cascades nothing. A managing key added here needs its view key too, as
    // notes_management has notes_view; otherwise the view flag would be stored as off. The list
    // grants 32 of the 55 flags.
    static const QStringList member{"ai_chat",
                                    "team_view",
                                    "task_view",
                                    "calendar_view",
                                    "social_media_view",
                                    "notes_management",
                                    "notes_view",
                                    "files_management",
                                    "files_view",
                                    "contacts_view",
                                    "contact_lists_view",
                                    "mandates_view",
                                    "goals_view",
                                    "competitors_view",
                                    "profile_view",
                                    "research_view",
                                    "prompts_view",
                                    "digest_view",
                                    "messaging_view",
                                    "reviews_view",
                                    "reviews_manage",
                                    "strategies_view",
                                    "strategies_management",
                                    "subjects_view",
                                    "ads_view",
                                    "ads_management",
                                    "engagement_view",
                                    "engagement_management",
                                    "playbook_view",
                                    "memory_view",
                                    "memory_management",
                                    "leader_support_view"};
    // No managing flag is among these 23 keys, so right after this preset isImplicitlyEnabled() is
    // false for each view flag and none of them is locked.
    static const QStringList viewer{
        "team_view",     "task_view",          "calendar_view",   "social_media_view", "notes_view",       "files_view",
        "contacts_view", "contact_lists_view", "mandates_view",   "goals_view",        "competitors_view", "profile_view",
        "research_view", "prompts_view",       "digest_view",     "reviews_view",      "strategies_view",  "subjects_view",
        "ads_view",      "messaging_view",     "engagement_view", "playbook_view",     "memory_view"};
    // ADMIN takes the whole key list, so a key added to keys() is granted to it without a change
    // here. MEMBER and VIEWER gain a new key only when it is added to their own lists.
    if (role == QLatin1String("ADMIN"))
        on = keys();
    else if (role == QLatin1String("MEMBER"))
        on = member;
    else if (role == QLatin1String("VIEWER"))
        on = viewer;
    else
        return false;
    return true;
}

// Each known key starts with an entry that is off, which is also what value() reports for an
// absent key.
Flags::Flags()
{
    for (const auto& key : keys())
        _values.insert(key, false);
}

// The cascade is not undone by the opposite switch. From all off, contacts_management on also
// turns contacts_view on, making 2 granted; contacts_management off again leaves contacts_view on,
// making 1. set() stores a flag without any cascade, which is how loading keeps the stored
// combination as it came.
void Flags::toggle(const QString& key, bool on)
{
    // operator[] inserts a key it does not hold, so an unknown key would be stored here. The view
    // model checks the key against keys() before calling.
    _values[key] = on;
    if (on) {
        const QString view = impliedView(key);
        if (!view.isEmpty())
            _values[view] = true;
    } else {
        // Keeps a managing flag from staying on without its view. For a key that is no view flag
        // the list is empty and only the flag itself changes.
        for (const auto& manager : managersOf(key))
            _values[manager] = false;
    }
}

bool Flags::applyPreset(const QString& role)
{
    QStringList on;
    // Leaves before any flag is touched, so a role without a preset keeps the current flags.
    if (!preset(role, on))
        return false;
    // Walks all keys, not just the granted ones, so flags outside the preset are switched off as
    // well: after VIEWER, a contacts_management set by hand is off.
    for (const auto& key : keys())
        _values[key] = on.contains(key);
    return true;
}

// Worked out from the managing flags on each call and not stored, so the lock lifts as soon as the
// manager is switched off. The value of `key` itself is not consulted.
bool Flags::isImplicitlyEnabled(const QString& key) const
{
    for (const auto& manager : managersOf(key))
        if (value(manager))
            return true;
    return false;
}

int Flags::grantedCount() const
{
    int n = 0;
    // Counting over keys() keeps a stray key stored through set() from raising the number above
    // the total; each bool adds 0 or 1.
    for (const auto& key : keys())
        n += value(key);
    return n;
}

// QHash iteration order can differ between two maps with equal content, so the pairs are laid out
// by keys(). Two results can then be compared with ==, and a standalone flag switched on and back
// again compares equal to before.
QList<QPair<QString, bool>> Flags::ordered() const
{
    QList<QPair<QString, bool>> out;
    for (const auto& key : keys())
        out << qMakePair(key, value(key));
    return out;
}

}  // namespace MemberPermissions
