/*
 * Builds the menus as nested QVariant lists and maps, which QML can read without knowing a C++
 * type. Each section is written as a literal table of rows, filtered by what the given Access
 * allows and then turned into maps by one helper. Settings takes a second pass, which fills in the
 * theme's label and adds the closing rows. No result is kept between calls, so a change of rights,
 * theme or connected accounts shows only in a list built by a new call.
 */
#include "pages/landing/leader/hub_menus.h"

#include "utils/debug_print.h"

#include <QVariantMap>

namespace HubMenus {
namespace {

// Filled by position from the tables below, with the defaults covering the fields a row leaves
// out. A new field therefore belongs at the end: put in the middle, it would shift the values of
// the longer rows. The pointers refer to string literals and own nothing.
struct Row {
    const char* icon;
    const char* label;
    const char* flag;  // nullptr: always
    const char* route;
    const char* action = "push";
    bool badge = false;
    const char* pageFlag = nullptr;  // the page's guard, where it asks another right than `flag`
};

// Neither flag goes into the map, so a row has to be filtered before it comes here. The rows that
// settings appends by hand call this directly and pass no flag check.
QVariantMap rowMap(const Row& r)
{
    return {{QStringLiteral("icon"), QString::fromUtf8(r.icon)},
            {QStringLiteral("label"), QString::fromUtf8(r.label)},
            {QStringLiteral("route"), QString::fromUtf8(r.route)},
            {QStringLiteral("badge"), r.badge},
            {QStringLiteral("action"), QString::fromUtf8(r.action)}};
}

// A row shows when both of its flags pass, and a null flag passes by itself. For a member with
// "ads_view" but not "analytics_access", Ads passes the first test, fails the second and is left
// out. The map comes back even when no row is left, so dropping an empty section is up to the
// caller.
QVariantMap section(const Access& access, const char* title, std::initializer_list<Row> rows)
{
    QVariantList shown;
    for (const Row& r : rows)
        if ((!r.flag || access.allows(r.flag)) && (!r.pageFlag || access.allows(r.pageFlag)))
            shown << rowMap(r);
    return {{QStringLiteral("title"), QString::fromUtf8(title)}, {QStringLiteral("rows"), shown}};
}

}  // namespace

// An own account is let through before the flag is looked at. A member whose hasPermission was not
// set is refused, since calling an empty std::function would throw.
bool Access::allows(const char* flag) const { return !isTeamMember || (hasPermission && hasPermission(QString::fromUtf8(flag))); }

QString themeLabel(const QString& mode)
{
    if (mode == u"light")
        return QStringLiteral("Light");
    if (mode == u"dark")
        return QStringLiteral("Dark");
    // Whatever is not exactly "light" or "dark" ends here, the empty string and "Dark" with a
    // capital included, as the comparisons are case-sensitive.
    return QStringLiteral("System");
}

QVariantList sections(const Access& access, const QString& theme)
{
    QVariantList out;
    out << section(access, "OFFICE",
                   {{"tasks", "Tasks", "task_view", "/tasks"},
                    {"calendar", "Calendar", "calendar_view", "/calendar"},
                    {"notes", "Notes", "notes_management", "/notes"},
                    {"documents", "Documents", "files_management", "/documents"},
                    {"post", "My Broadcasts", nullptr, "/broadcast/activity"},
                    {"updates", "Latest Updates", "social_media_view", "/updates"},
                    {"activity", "Your Activity", nullptr, "/your-activity"},
                    {"messaging", "Messaging", nullptr, "/messaging"},
                    {"star", "Reviews", "reviews_view", "/reviews"},
                    // Viewing the campaigns; the page opens under the analytics guard.
                    {"campaign", "Ads", "ads_view", "/ads", "push", false, "analytics_access"}});
    out << section(access, "REPORTS ON",
                   {{"audit", "Subjects I'm Tracking", nullptr, "/reports/by-subject"},
                    {"target", "Goals we are pursuing", nullptr, "/reports/by-goal"},
                    {"mentions", "Your digital Mentions", "analytics_access", "/reports/mentions"},
                    {"social-media", "Your Social Media", "analytics_access", "/reports/social"}});
    debugPrint(QStringLiteral("[CCC] _buildPeopleSection called: isTeamMember=") +
               (access.isTeamMember ? QStringLiteral("true") : QStringLiteral("false")));
    const QVariantMap people = section(access, "PEOPLE",
                                       {{"team", "Team", "team_view", "/team"},
                                        {"contacts", "Contacts", "contacts_view", "/contacts"},
                                        {"supporter", "Supporters", "supporters_view", "/my-supporters"},
                                        {"crown", "Leaders", "leader_support_view", "/my-leaders"},
                                        {"qr_code", "My Card", "leader_support_view", "/mendara-card"}});
    // This loop only writes the debug lines; the section itself is not changed by it.
    for (const auto& r : people.value(QStringLiteral("rows")).toList()) {
        const QString label = r.toMap().value(QStringLiteral("label")).toString();
        if (label == u"Team" || label == u"Contacts" || label == u"Supporters")
            debugPrint(QStringLiteral("[CCC] Adding %1 icon").arg(label));
    }
    // Every row of this section has a flag, so a member with none of those rights would get a bare
    // title. The other sections each hold at least one row without a flag and cannot come out
    // empty.
    if (!people.value(QStringLiteral("rows")).toList().isEmpty())
        out << people;
    out << section(access, "NOTIFICATIONS",
                   {{"notifications", "Alerts", nullptr, "/notifications"},
                    {"requests", "Broadcast Requests", nullptr, "/broadcast/notifications", "push", true}});
    QVariantMap settings = section(
        access, "SETTINGS",
        {{"personalized", "Setup", nullptr, "/setup-hub"},
         // Shown to every account, but to a member only with the right its page asks, as the setup menu does.
         {"settings", "Connected Accounts", nullptr, "/settings/accounts", "push", false, "social_media_view"},
         {"password", "Update Password", nullptr, "/settings/privacy"},
         {"notifications", "Notifications", nullptr, "/settings/notifications"},
         // The plan is the wide rail's (its chip, the settings menu); narrow, this hub is the way in.
         {"crown", "Manage plan", nullptr, "/settings/manage-plan"},
         {"", "", nullptr, "", "theme"},
         {"help", "Contact", nullptr, "/settings/contact"}});
    // toList() gives a copy, so the edits below reach the section only through the insert of
    // "rows" further down.
    QVariantList rows = settings.value(QStringLiteral("rows")).toList();
    for (auto& r : rows) {
        QVariantMap m = r.toMap();
        // The theme row is found by its action because its label is blank in the table. `m` is a
        // copy as well and has to be assigned back to the row.
        if (m.value(QStringLiteral("action")).toString() == u"theme") {
            m.insert(QStringLiteral("label"), theme);
            r = m;
        }
    }
    // Flags can only hide a row from members; this one is for own accounts alone, so it is added
    // by hand. The order of the appends keeps Logout last.
    if (!access.isTeamMember)
        rows << rowMap({"check", "Onboarding", nullptr, "", "onboarding"});
    rows << rowMap({"delete", "Delete Account", nullptr, "/delete-account"});
    rows << rowMap({"logout", "Logout", nullptr, "", "logout"});
    settings.insert(QStringLiteral("rows"), rows);
    out << settings;
    return out;
}

QVariantList analyticsRows(const QSet<QString>& connected)
{
    struct Platform {
        const char* icon;
        const char* label;
        const char* key;  // nullptr: always connected
    };
    static const Platform platforms[] = {{"analytics", "Overview", nullptr},      {"x", "Twitter", "twitter"},
                                         {"youtube", "YouTube", "youtube"},       {"facebook", "Facebook", "facebook"},
                                         {"instagram", "Instagram", "instagram"}, {"linkedin", "LinkedIn", "linkedin"},
                                         {"snapchat", "Snapchat", "snapchat"},    {"tiktok", "TikTok", "tiktok"}};
    QVariantList out;
    for (const auto& p : platforms) {
        // Keys are compared exactly as written. With only "youtube" in the set, YouTube gets
        // connected = true and no badge, while Twitter gets connected = false, a badge and still
        // its route "/analytics?platform=twitter".
        const bool on = !p.key || connected.contains(QString::fromUtf8(p.key));
        const QString route = p.key ? QStringLiteral("/analytics?platform=") + QString::fromUtf8(p.key)
                                    : QStringLiteral("/analytics");
        out << QVariantMap{{QStringLiteral("icon"), QString::fromUtf8(p.icon)},
                           {QStringLiteral("label"), QString::fromUtf8(p.label)},
                           {QStringLiteral("route"), route},
                           {QStringLiteral("badge"), !on},
                           {QStringLiteral("connected"), on},
                           {QStringLiteral("action"), QStringLiteral("analytics")}};
    }
    return out;
}

}  // namespace HubMenus
