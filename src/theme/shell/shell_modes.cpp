/*
 * Decides from the current path which mode the shell is in, which middle column goes with it, and
 * how wide the side panel may be. One table ties modes to path prefixes, and the lookups read it,
 * so a new path is added there and nowhere else. The functions keep no state of their own: path,
 * window width and stored width come in as arguments.
 */
#include "theme/shell/shell_modes.h"

#include "config/brand_config.h"

#include <algorithm>

namespace ShellModes {

namespace {
// Matches whole segments: "/team" covers "/team/3" but not "/team-member-home", which belongs to
// another mode.
bool matchesEntry(const QString& path, const QString& entry)
{
    return path == entry || path.startsWith(entry + QLatin1Char('/'));
}
}  // namespace

// The order of the rows matters, as _modeForPath takes the first match. Setup lists
// "/settings/accounts" and stands before settings, whose "/settings" would otherwise claim that
// page.
const QList<ModeRow>& table()
{
    static const QList<ModeRow> rows = {
        {ShellMode::dashboard, "dashboard", {"/dashboard"}},
        {ShellMode::conversation,
         "conversation",
         {"/unified-home", "/conversation", "/chat", "/chat-home", "/team-member-home", "/supporter-home", "/speech"}},
        {ShellMode::setup,
         "setup",
         {"/profile", "/onboarding", "/decisions", "/goals", "/strategies", "/input-streams", "/subjects", "/routines",
          "/sequences", "/projects", "/settings/accounts", "/configurations"}},
        {ShellMode::commandCenter,
         "commandCenter",
         {"/ccc",           "/office",         "/tasks",      "/team",          "/calendar",   "/content",      "/analytics",
          "/audit",         "/mentions",       "/automation", "/notes",         "/documents",  "/digests",      "/digest",
          "/notifications", "/pending-action", "/broadcast",  "/your-activity", "/associates", "/my-leaders",   "/my-supporters",
          "/contacts",      "/contact-lists",  "/pipeline",   "/messaging",     "/updates",    "/mendara-card", "/reports"}},
        {ShellMode::settings, "settings", {"/settings", "/delete-account"}},
        {ShellMode::scope, "scope", {"/scope"}},
    };
    return rows;
}

QString name(ShellMode mode)
{
    for (const auto& row : table())
        if (row.mode == mode)
            return QString::fromLatin1(row.name);
    return {};
}

std::optional<ShellMode> _modeForPath(const QString& path)
{
    for (const auto& row : table())
        for (const QString& entry : row.paths)
            if (matchesEntry(path, entry))
                return row.mode;
    return std::nullopt;
}

QString _middleColumnForMode(std::optional<ShellMode> mode)
{
    // No mode and the dashboard both give an empty name, which stands for no middle column.
    if (!mode)
        return {};
    switch (*mode) {
    case ShellMode::dashboard: return {};
    case ShellMode::conversation: return QStringLiteral("sidebar");
    case ShellMode::setup: return QStringLiteral("setup");
    case ShellMode::commandCenter: return QStringLiteral("commandCenter");
    case ShellMode::settings: return QStringLiteral("settings");
    case ShellMode::scope: return QStringLiteral("scope");
    }
    return {};
}

// Reads the conversation row itself, so paths added to that row count here as well.
bool _isConversationSurface(const QString& path)
{
    for (const auto& row : table())
        if (row.mode == ShellMode::conversation)
            return std::any_of(row.paths.cbegin(), row.paths.cend(), [&](const QString& e) { return matchesEntry(path, e); });
    return false;
}

// "/onboarding" is also in the setup row, so _modeForPath still answers setup for a bare
// onboarding page; the two questions have to be asked separately.
bool isBarePath(const QString& path)
{
    return path == QLatin1String("/switching") || path.startsWith(QLatin1String("/onboarding"));
}

// Each route lies under its own entry's mode in the table, so following an entry leads to the mode
// it stands for.
QList<RailEntry> railEntries()
{
    return {
        {ShellMode::dashboard, BrandConfig::asset(QStringLiteral("monogram.svg")), QStringLiteral("Dashboard"),
         QStringLiteral("/dashboard")},
        {ShellMode::conversation, QStringLiteral("assets/icons/conversation.svg"), QStringLiteral("New conversation"),
         QStringLiteral("/unified-home")},
        {ShellMode::setup, QStringLiteral("assets/icons/setup.svg"), QStringLiteral("Setup"),
         QStringLiteral("/profile/research-context")},
        {ShellMode::commandCenter, QStringLiteral("assets/icons/ccc.svg"), QStringLiteral("Command Center"),
         QStringLiteral("/ccc")},
        {ShellMode::settings, QStringLiteral("assets/icons/settings.svg"), QStringLiteral("Settings"),
         QStringLiteral("/settings/privacy")},
        {ShellMode::scope, QStringLiteral("assets/icons/target.svg"), QStringLiteral("What you run"), QStringLiteral("/scope")},
    };
}

// A 1496 wide window leaves 1200, so the maximum is 900 and the default 540; a stored 1000 is cut
// to 900. An 800 wide window leaves 504, and all three widths become 430.
PanelWidth panelSlotWidth(double windowWidth, std::optional<double> storedWidth)
{
    const double available = std::max(0.0, windowWidth - 296.0);
    // Never below 430, since std::clamp needs its upper bound to be no less than the lower one.
    const double max = std::max(430.0, 0.75 * available);
    const double def = std::clamp(0.45 * available, 430.0, max);
    const double width = std::clamp(storedWidth.value_or(def), 430.0, max);
    return {width, max, def};
}

double panelWidthAfterDrag(double currentWidth, double dx, double windowWidth)
{
    const PanelWidth w = panelSlotWidth(windowWidth, std::nullopt);
    // A positive dx narrows the panel. From 540 in a 1496 wide window, -100 gives 640, while 200
    // would give 340 and stops at 430.
    return std::clamp(currentWidth - dx, 430.0, w.max);
}

double mainPaneBottomInset(bool composerNeverShown, int openModals)
{
    return composerNeverShown || openModals > 0 ? 0.0 : kComposerInset;
}

}  // namespace ShellModes
