/*
 * Builds the menu columns as plain records, narrows them by role and permission, and flattens them
 * for QML. The builders return unfiltered sections apart from the role check on the upload entry,
 * so the filters have to run before toVariant, which shows whatever it is given. Each filter
 * copies what it keeps and leaves its input alone, which lets the command center's list be one
 * shared constant. Selection and count badges are worked out last, from the location and the
 * counts passed in, so toVariant has to be called again when either changes.
 */
#include "theme/shell/shell_menu_data.h"

#include "theme/app_theme.h"

#include <QUrlQuery>

namespace ShellMenuData {

namespace {
// The optional arguments are positional: count key, entry permission, page permission. An entry
// with a permission but no badge must pass "" for the key, or the permission would be taken for a
// count key. The icon is a bare name: "target" becomes "assets/icons/target.svg".
MenuItem item(const char* label, const char* route, const char* icon, const char* countKey = "", const char* permission = "",
              const char* pagePermission = "")
{
    MenuItem i;
    i.label = QString::fromUtf8(label);
    i.route = QString::fromUtf8(route);
    i.iconAsset = QStringLiteral("assets/icons/") + QString::fromUtf8(icon) + QStringLiteral(".svg");
    i.countKey = QString::fromUtf8(countKey);
    i.requiredPermission = QString::fromUtf8(permission);
    i.pagePermission = QString::fromUtf8(pagePermission);
    return i;
}
// Works on its own copy, so it can wrap an item() call inside an initializer list. The flag takes
// effect only in _filterByRole.
MenuItem adminTool(MenuItem i)
{
    i.adminTool = true;
    return i;
}
}  // namespace

bool holdsAdminTools(const QString& role)
{
    // Upper-cased first, so "admin" and "Admin" count alike. An empty role matches neither name
    // and holds no tools.
    const QString upper = role.toUpper();
    return upper == QLatin1String("ADMIN") || upper == QLatin1String("DEBUG");
}

QList<MenuSection> setupMenuSections(const QList<MenuItem>& extraTrackingItems)
{
    QList<MenuItem> tracking = {item("What you run", "/profile/operates-subjects", "target", "operatesSubjects"),
                                item("Competitors", "/profile/competitors", "people", "competitors", "social_media_view")};
    tracking += extraTrackingItems;
    // The subjects page, after the streams that watch them.
    tracking << item("Things I'm watching", "/subjects", "mentions");
    return {
        {"WHAT I KNOW ABOUT YOU",
         {item("About You", "/profile/research-context", "personalized", "", "research_view"),
          item("Playbooks", "/profile/playbooks", "notes", "playbooks", "playbook_view"),
          item("Brand Kit", "/profile/brand-kit", "business", "", "brand_kit_view"),
          item("Memory", "/profile/memory", "notes", "", "memory_view"),
          item("Connected Accounts", "/settings/accounts", "account", "", "", "social_media_view")}},
        {"WHAT I MAKE", {item("What I can make", "/profile/what-i-make", "magic", "", "skill_usage")}},
        {"WHAT MATTERS TO YOU",
         {item("Goals", "/goals", "target", "goals", "goals_view"),
          item("Strategies", "/strategies", "automated", "strategies", "goals_view"),
          item("Decisions", "/decisions", "automated", "decisions", "mandates_view")}},
        {"WHAT I AM TRACKING", tracking},
        {"WHAT I AM DOING FOR YOU",
         {item("Scheduled check-ins", "/routines", "calendar", "routines"),
          item("Follow-up plans", "/sequences", "automated", "sequences"), item("Projects", "/projects", "folder", "projects")}},
        {"YOUR CONFIGURATIONS",
         {item("WhatsApp Templates", "/configurations/whatsapp-templates", "messaging", "", "messaging_view")}},
        {"A FEW TIPS FOR YOU",
         {item("Prompts", "/profile/help/prompts", "magic"), item("How-tos", "/profile/help/howtos", "faq")}},
        {"ARCHIVED",
         {item("Relevance", "/profile/instructions/relevancePrompt", "magic", "", "prompts_view"),
          item("Tweet", "/profile/instructions/tweetCreationPrompt", "x", "", "content_management"),
          item("LinkedIn", "/profile/instructions/linkedinPostCreationPrompt", "linkedin", "", "content_management"),
          item("Poster", "/profile/instructions/posterCreationPrompt", "media", "", "content_management"),
          item("Video", "/profile/instructions/videoCreationPrompt", "play", "", "content_management"),
          item("Meme", "/profile/instructions/memeCreationPrompt", "special", "", "content_management")}},
    };
}

QList<MenuSection> settingsMenuSections(const QString& role)
{
    QList<MenuItem> diagnostics;
    if (holdsAdminTools(role)) {
        MenuItem upload = item("Upload Logs", "/settings/diagnostics/upload-logs", "export");
        // A non-empty action makes this a command row: toVariant passes the name on to QML, and
        // firstRouteOffered skips the row although it has a route.
        upload.action = QStringLiteral("uploadLogs");
        diagnostics << upload;
    }
    diagnostics << item("Copy IDs", "/settings/diagnostics/copy", "version");
    return {
        {"ACCOUNT",
         {item("Update Password", "/settings/privacy", "password"),
          item("Notifications", "/settings/notifications", "notification"), item("Manage plan", "/settings/manage-plan", "crown"),
          item("Delete account", "/delete-account", "delete")}},
        {"DIAGNOSTICS", diagnostics},
        {"SYSTEM", {item("Theme", "/settings/theme", "settings")}},
        {"SUPPORT", {item("Contact us", "/settings/contact", "help")}},
    };
}

// The list is built on the first call and shared by reference from then on. It holds the
// administrators' entry and the permission-bound ones for every caller, so both filters still have
// to be applied.
const QList<MenuSection>& commandCenterMenuSections()
{
    static const QList<MenuSection> sections = {
        {"INBOX",
         {item("Notifications", "/notifications", "notification", "notificationsUnread"),
          item("Broadcast Requests", "/broadcast/notifications", "post", "broadcastsPending")}},
        {"OFFICE",
         {item("Tasks", "/tasks", "tasks", "tasks", "task_view"), item("Calendar", "/calendar", "calendar", "", "calendar_view"),
          item("Notes", "/notes", "notes", "notes", "notes_management"),
          item("Documents", "/documents", "documents", "documents", "files_management")}},
        {"REPORTS ON",
         {item("Subjects I'm Tracking", "/reports/by-subject", "audit"),
          item("Goals we are pursuing", "/reports/by-goal", "target"),
          item("Your digital Mentions", "/reports/mentions", "mentions", "", "analytics_access"),
          item("Your Social Media", "/reports/social", "social-media", "", "analytics_access")}},
        {"UPDATES",
         // The feed's guard asks the social flag inside a team; so does its entry.
         {item("Latest Updates", "/updates", "updates", "", "social_media_view"),
          item("SM Activity", "/your-activity", "activity"), item("Messaging", "/messaging", "messaging"),
          item("Reviews", "/reviews", "star", "", "reviews_view"),
          // Shown to whoever may view the ad campaigns; the page itself opens under the analytics
          // guard, so the entry asks that too.
          item("Ads", "/ads", "campaign", "", "ads_view", "analytics_access")}},
        {"ANALYTICS",
         {item("My Broadcasts", "/broadcast/activity", "post"),
          item("Your SM Analytics", "/analytics", "analytics", "", "analytics_access"),
          item("Campaigns", "/analytics/campaigns", "policy", "", "analytics_access"),
          item("Competitive Intelligence", "/audit", "audit", "", "analytics_access"),
          adminTool(item("Mentions Dossier", "/mentions", "mentions", "", "analytics_access"))}},
        // Shown to whoever may view the digests; their pages' guard asks "content_management" too.
        {"DIGESTS",
         {item("Latest Digest", "/digest/latest", "newspaper", "", "digest_view", "content_management"),
          item("All Digests", "/digests", "newspaper", "", "digest_view", "content_management")}},
        {"PEOPLE",
         {item("Team", "/team", "team", "team", "team_view"),
          item("Contacts", "/contacts", "contacts", "contacts", "contacts_view"),
          item("Pipeline", "/pipeline", "target", "", "contacts_view"),
          item("Supporters", "/my-supporters", "supporter", "supporters", "supporters_view"),
          item("Associates", "/associates", "people", "", "team_view"),
          item("Leaders", "/my-leaders", "crown", "leaders", "leader_support_view"),
          item("My Card", "/mendara-card", "qr_code", "", "leader_support_view")}},
    };
    return sections;
}

QList<MenuSection> _filterByRole(const QList<MenuSection>& sections, const QString& role)
{
    const bool admin = holdsAdminTools(role);
    QList<MenuSection> out;
    for (const MenuSection& s : sections) {
        MenuSection kept{s.title, {}};
        for (const MenuItem& i : s.items)
            if (!i.adminTool || admin)
                kept.items << i;
        // The title is dropped with its last item, so no bare heading is left in the column.
        if (!kept.items.isEmpty())
            out << kept;
    }
    return out;
}

// Both permissions must be held when both are set: "Ads" needs "ads_view" and "analytics_access",
// and either one alone hides it. An empty permission is passed over without calling hasPermission.
// As soon as one item names a permission the function must be callable, since an empty
// std::function throws.
QList<MenuSection> _filterByPermission(const QList<MenuSection>& sections,
                                       const std::function<bool(const QString& permission)>& hasPermission)
{
    QList<MenuSection> out;
    for (const MenuSection& s : sections) {
        MenuSection kept{s.title, {}};
        for (const MenuItem& i : s.items)
            if ((i.requiredPermission.isEmpty() || hasPermission(i.requiredPermission)) &&
                (i.pagePermission.isEmpty() || hasPermission(i.pagePermission)))
                kept.items << i;
        if (!kept.items.isEmpty())
            out << kept;
    }
    return out;
}

// Expects sections that are already filtered. For a member without "research_view" but with
// "playbook_view", the setup menu has lost "/profile/research-context", so asking for that route
// gives "/profile/playbooks", the first entry left. Routes are compared whole, query string
// included.
QString firstRouteOffered(const QString& route, const QList<MenuSection>& sections)
{
    QString first;
    for (const auto& section : sections)
        for (const auto& item : section.items) {
            // An action row does not navigate, so it can be neither the match nor the fallback.
            if (!item.action.isEmpty())
                continue;
            if (item.route == route)
                return route;
            // Only remembered, not returned yet: the wanted route may still come in a later
            // section.
            if (first.isEmpty())
                first = item.route;
        }
    return first.isEmpty() ? route : first;
}

// The path must match first, then each query pair the route names. "/input-streams?provider=news"
// is selected at "/input-streams" with provider=news, but not with provider=email or with no
// provider.
bool _isSelected(const QString& route, const QString& path, const QVariantMap& query)
{
    const qsizetype q = route.indexOf(QLatin1Char('?'));
    const QString base = q < 0 ? route : route.left(q);
    // The added slash keeps the match on whole segments: "/goals" covers "/goals/12" but not
    // "/goals-old".
    if (!(path == base || path.startsWith(base + QLatin1Char('/'))))
        return false;
    // A route without a query accepts any query at the location.
    if (q < 0)
        return true;
    const QUrlQuery wanted(route.mid(q + 1));
    // Decoded fully because `query` holds decoded values; an encoded one would not compare equal.
    // Extra keys at the location are ignored.
    for (const auto& [key, value] : wanted.queryItems(QUrl::FullyDecoded)) {
        if (!query.contains(key) || query.value(key).toString() != value)
            return false;
    }
    return true;
}

std::optional<int> _trailingCount(const MenuItem& item, const MenuCounts& counts)
{
    // An item's own count wins over its key and is returned as it is, even 0. The test above 0
    // applies only to counts looked up by key.
    if (item.trailingCount)
        return item.trailingCount;
    if (!item.countKey.isEmpty()) {
        const int n = counts.byKey(item.countKey);
        if (n > 0)
            return n;
    }
    return std::nullopt;
}

// The wire name does three jobs: it is the key into the stream counts, the provider value in the
// row's route and the key for its icon. Changing one here cuts the row off from its count. The
// order of the list is the order of the rows.
const QList<InputStreamProviderRow>& inputStreamProviders()
{
    static const QList<InputStreamProviderRow> rows = {
        {"twitter", "Twitter"},
        {"youtube", "YouTube"},
        {"facebook", "Facebook"},
        {"instagram", "Instagram"},
        {"linkedin", "LinkedIn"},
        {"reddit", "Reddit"},
        {"news", "News"},
        {"meta_ads", "Meta Ads"},
        {"email", "Email"},
        {"rtsp_camera", "RTSP camera"},
        {"connection", "Connected source"},
        {"manual_csv", "CSV upload"},
        {"webhook_generic", "Webhook"},
    };
    return rows;
}

// Walks the fixed list and not the counts, so a provider missing from the list gets no row even if
// it has streams. Counts of news 1 and twitter 3 give Twitter, then News. The rows carry no
// permission and therefore pass both filters.
QList<MenuItem> _dynamicItems(const MenuCounts& counts, bool loaded)
{
    QList<MenuItem> out;
    if (!loaded)
        return out;
    for (const auto& p : inputStreamProviders()) {
        const int n = counts.inputStreamsByProvider.value(p.wireName, 0);
        if (n == 0)
            continue;
        MenuItem i;
        i.label = p.label;
        // The name goes into the query unescaped. That works because the listed names hold only
        // lowercase letters and underscores; one with "&" or "=" would have to be encoded for
        // _isSelected to read it back.
        i.route = QStringLiteral("/input-streams?provider=") + p.wireName;
        i.iconAsset = AppTheme::providerIconAsset(p.wireName, QStringLiteral("assets/icons/automated.svg"));
        i.trailingCount = n;
        out << i;
    }
    return out;
}

QVariantList toVariant(const QList<MenuSection>& sections, const MenuCounts& counts, const QString& path,
                       const QVariantMap& query)
{
    QVariantList out;
    for (const MenuSection& s : sections) {
        QVariantList items;
        for (const MenuItem& i : s.items) {
            // Taken out of the optional here because QML gets a plain number, with -1 for no chip.
            const auto count = _trailingCount(i, counts);
            items << QVariantMap{{QStringLiteral("label"), i.label},
                                 {QStringLiteral("route"), i.route},
                                 {QStringLiteral("iconAsset"), i.iconAsset},
                                 {QStringLiteral("count"), count.value_or(-1)},
                                 {QStringLiteral("selected"), _isSelected(i.route, path, query)},
                                 {QStringLiteral("action"), i.action}};
        }
        // Sections are passed on even with no items; dropping empty ones is the filters' work.
        out << QVariantMap{{QStringLiteral("title"), s.title}, {QStringLiteral("items"), items}};
    }
    return out;
}

}  // namespace ShellMenuData
