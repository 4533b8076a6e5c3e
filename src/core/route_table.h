#pragma once
// The client's route table as data, and the pure matcher over it. Nothing here touches a view:
// `resolveLocation` turns a location and a context into the matched chain (or a redirect, or the
// not-found page), so the whole table is testable without a window.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

enum class PageTransition { standard, platformAware, fade, slideFromLeft, slideFromRight, scale };
QString transitionName(PageTransition t);

// `withoutExtra`: a page that is only built with a record handed over by the page that opens it
// goes to `redirectTarget` (its ":name" parts filled from the path) when it is reached without one,
// as a typed location or one kept from the last run is.
enum class RedirectKind { none, fixed, guard, guardThenDefault, width, withoutExtra };

// One input a page is built with: a path parameter, a query parameter, the extra (or one key of an
// extra map) or a constant. `fallback` is what an absent value becomes; an invalid fallback leaves
// the input out ("nothing when absent").
struct RouteInput {
    enum Source { param, query, extra, extraKey, constant };
    QString name;
    Source source = param;
    QString key;
    QVariant fallback;
    // An extra of a named type: any other value (a map, a text, another record) is left out, as
    // though none had been given. Empty: the extra is passed as it is.
    QByteArray type;
};

struct ResolvedPage;
struct RouteContext;

struct RouteDef {
    QString path;    // absolute at the top level, relative for a child
    QString pageId;  // empty: the route only redirects
    PageTransition transition = PageTransition::standard;
    RedirectKind redirect = RedirectKind::none;
    QString guardKey;        // guard and guard-then-default
    QString redirectTarget;  // fixed, guard-then-default and width
    QList<RouteInput> inputs;
    // Routes whose page depends on more than their inputs ("/unified-home" by width, the help
    // topic, the documents flag): adjusts the page after the inputs are read.
    std::function<void(ResolvedPage&, const RouteContext&)> build;
    std::vector<RouteDef> children;
};

struct RouteTable {
    std::vector<RouteDef> fullScreen;  // on the root navigator, tried first
    std::vector<RouteDef> shell;       // inside the shell route, on the shell navigator
    static const RouteTable& app();    // the client's table
    // The app's editors: the pages that take typed input they save. Each holds the editor leave
    // guard (EditorLeaveGuard) while it shows, so leaving it by the rail, a menu, a shortcut or a
    // sign-out asks before an edit is lost, as its own back control does. A new editor page adds
    // its id here; the page registry's test checks both that each of these registers the guard
    // and that no other registered page has a typed field and a save.
    static const QStringList& editorPageIds();
};

// What a redirect needs from the app; tests pass fakes.
struct RouteContext {
    bool authenticated = false;
    bool signingIn = false;
    double windowWidth = 1280;
    // The signed-in user's home path (RoleBasedNavigation.getHomeRouteSync).
    std::function<QString()> homeRoute;
    // The permission guard: no answer, or the location to go to instead (the home path).
    std::function<std::optional<QString>(const QString& guardKey)> checkRoutePermission;
    bool isExpanded() const { return windowWidth >= 840; }
};

// One page of a matched chain.
struct ResolvedPage {
    QString pageId;
    QString pattern;   // full pattern of the route, "/contacts/:id"
    QString location;  // the matched part of the location, the leaf with its query: the page key
    PageTransition transition = PageTransition::standard;
    bool inShell = false;
    QVariantMap inputs;
};

struct ResolvedRoute {
    QString requested;  // the location as asked for
    QString location;   // where the navigation ends (after redirects)
    QString path;
    QString fullPath;  // the joined patterns of the matched chain; empty when nothing matched
    QVariantMap params;
    QVariantMap query;  // first value of each query key
    QVariant extra;
    std::vector<ResolvedPage> chain;
    QStringList redirects;  // each location redirected to, in order
    bool notFound = false;
    QString notFoundText;  // the location as typed, for the not-found page
    bool inShell() const { return !chain.empty() && chain.back().inShell; }
};

inline constexpr int kRedirectLimit = 5;

// The global sign-in redirect: no answer or a location. `logLine` receives the one file-log line
// of rule 5.
std::optional<QString> globalRedirect(const RouteContext& ctx, const QString& path, const QString& fullPath,
                                      const std::function<void(const QString&)>& logLine);

// Matches, redirects and builds; the not-found page for a location that matches nothing, a
// redirect loop or a chain longer than the limit.
ResolvedRoute resolveLocation(const RouteTable& table, const QString& location, const QVariant& extra, const RouteContext& ctx,
                              const std::function<void(const QString&)>& logLine = {});

// The title a page shows in its bar while it stands in as the placeholder page: the page's own
// title where it has a fixed one, else its id in words ("TeamMemberDetailPage" → "Team Member
// Detail"), with acronyms and brand words kept whole.
QString pageTitle(const QString& pageId);

// A location fit for a log line: each query value replaced by "***", so reset tokens and codes
// never reach the log in the clear.
QString redactLocation(const QString& location);
