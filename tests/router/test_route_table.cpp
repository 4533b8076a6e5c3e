/*
 * Checks route resolution from two sides: one test class runs locations through resolveLocation
 * with a hand-made RouteContext, the other drives a live AppRouter and reads its page stacks. In
 * the first, a location and an optional extra go in, and a ResolvedRoute comes out with the final
 * location, the matched pattern and a chain of pages from outermost to innermost. In the second,
 * the router takes its inputs from process-wide state (the auth state, the home provider and the
 * permission check), which has to be set before a test acts and put back afterwards. Table-driven
 * tests pair a _data function with the test of the same name, and the QFETCH names and types must
 * match the columns added there.
 */
#include "core/app_router.h"
#include "core/permission_utils.h"
#include "core/route_table.h"
#include "models/session_context.h"
#include "pages/auth/auth_state.h"
#include "build_paths.h"
#include "test_env.h"
#include "test_main.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <functional>

namespace {
// A signed-in or signed-out context with a fixed home and an optional refused guard key.
RouteContext ctx(bool signedIn, double width = 1280, const QString& refusedKey = {}, bool signingIn = false)
{
    // The two sign-in flags are set independently, because signingInKeepsTheSignInPage needs a
    // context that is already authenticated while signing in is still under way.
    RouteContext c;
    c.authenticated = signedIn;
    c.signingIn = signingIn;
    c.windowWidth = width;
    // Width is captured by value because the lambda leaves this function inside the returned
    // context, where a reference to the parameter would dangle. It calls breakpointHome directly,
    // so these cases do not depend on whichever home provider is installed in AppRouter.
    c.homeRoute = [width] { return AppRouter::breakpointHome(width); };
    // The check answers with the route to go to instead, or with nullopt to let the member
    // through. With refusedKey "/tasks" and width 1280 it turns away that key alone and sends it
    // to the wide home.
    c.checkRoutePermission = [refusedKey, width](const QString& key) -> std::optional<QString> {
        // The emptiness test keeps the default context from refusing anything: without it, an
        // empty refusedKey would match an empty guard key if one were asked.
        if (!refusedKey.isEmpty() && key == refusedKey)
            return AppRouter::breakpointHome(width);
        return std::nullopt;
    };
    return c;
}
// Every route of a table, one line each in the order they are tried: where it sits, its full
// pattern, its page, transition, redirect with its guard and target, its inputs, and whether a
// build step adjusts its page.
QStringList routeListing(const RouteTable& table)
{
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point here when a redirect kind is added.
    const auto redirectName = [](RedirectKind k) {
        switch (k) {
        case RedirectKind::none: return QStringLiteral("none");
        case RedirectKind::fixed: return QStringLiteral("fixed");
        case RedirectKind::guard: return QStringLiteral("guard");
        case RedirectKind::guardThenDefault: return QStringLiteral("guard-then-default");
        case RedirectKind::width: return QStringLiteral("width");
        case RedirectKind::withoutExtra: return QStringLiteral("without-extra");
        }
        // Reached only by a value that has no case above; the listing then shows "?" in the
        // redirect column instead of leaving the function without a return value.
        return QStringLiteral("?");
    };
    // Writes one input as name<source, followed by :key, =type:fallback and #type where those are
    // set. An input "topic" read from query key "topic" with no fallback or type comes out as
    // topic<query:topic.
    const auto inputText = [](const RouteInput& in) {
        // Indexed by in.source, so the names must stand in the same order as the enumerators,
        // counted from zero. A name out of place would mislabel inputs in the whole listing.
        static const char* const sources[] = {"param", "query", "extra", "extraKey", "constant"};
        QString t = in.name + QLatin1Char('<') + QLatin1String(sources[in.source]);
        if (!in.key.isEmpty())
            t += QLatin1Char(':') + in.key;
        // The test is isValid, not isEmpty: a fallback of empty text is still a valid QVariant and
        // gets printed, which keeps "falls back to empty text" apart from "has no fallback". The
        // type name likewise separates a bool false from the text "false".
        if (in.fallback.isValid())
            t += QLatin1Char('=') + QLatin1String(in.fallback.metaType().name()) + QLatin1Char(':') + in.fallback.toString();
        if (!in.type.isEmpty())
            t += QLatin1Char('#') + QString::fromLatin1(in.type);
        return t;
    };
    QStringList out;
    // A std::function rather than auto, since the lambda calls itself and an auto variable cannot
    // be used inside its own initializer. It is captured by reference, so it must only be called
    // while this function runs.
    std::function<void(const std::vector<RouteDef>&, const QString&, const QString&)> walk =
        [&](const std::vector<RouteDef>& routes, const QString& where, const QString& parent) {
            // Each route is written before its children and siblings keep their table order, so
            // moving a route changes the listing even when its fields stay the same.
            for (const RouteDef& r : routes) {
                // Child paths are relative and top-level paths carry their own slash: parent
                // "/team" and child "member/:userId" join to "/team/member/:userId".
                const QString pattern = parent.isEmpty() ? r.path : parent + QLatin1Char('/') + r.path;
                QStringList inputs;
                for (const RouteInput& in : r.inputs)
                    inputs << inputText(in);
                // Empty fields are written as "-" so that a missing guard or target does not shift
                // the later columns and make two different routes look alike.
                out << QStringList{where,
                                   pattern,
                                   r.pageId.isEmpty() ? QStringLiteral("-") : r.pageId,
                                   transitionName(r.transition),
                                   redirectName(r.redirect),
                                   r.guardKey.isEmpty() ? QStringLiteral("-") : r.guardKey,
                                   r.redirectTarget.isEmpty() ? QStringLiteral("-") : r.redirectTarget,
                                   inputs.isEmpty() ? QStringLiteral("-") : inputs.join(QLatin1Char(',')),
                                   r.build ? QStringLiteral("build") : QStringLiteral("-")}
                           .join(QLatin1Char(' '));
                // Passes the joined pattern, not r.path, so a route two levels down still gets its
                // full path.
                walk(r.children, where, pattern);
            }
        };
    // Full-screen routes are listed before shell routes, and the expected listing depends on that
    // order too.
    walk(table.fullScreen, QStringLiteral("full-screen"), {});
    walk(table.shell, QStringLiteral("shell"), {});
    return out;
}
// Names the innermost page of a result. The notFound flag is looked at first, and an empty chain
// gives an empty string, because calling back() on an empty vector is undefined; a test then fails
// with a readable comparison instead.
QString pageOf(const ResolvedRoute& r)
{
    return r.notFound ? QStringLiteral("NotFound") : (r.chain.empty() ? QString() : r.chain.back().pageId);
}
}  // namespace

// The tests here keep no members and each makes its own context, so they can run alone or in any
// order. They read the application's table through RouteTable::app(), except the redirect chain
// test, which builds a small table by hand.
class RouteTableTest : public QObject {
    Q_OBJECT
private slots:
    // The table holds every route it held, each with its page, guard, redirect and inputs, in the
    // order they are tried: a route lost, reordered or left without its guard shows here.
    void everyRouteWithItsGuard()
    {
        // The expected listing is a text file with one routeListing line per route, so an intended
        // change to the table, or to the listing format above, has to be made in that file as
        // well.
        QFile expected(QString::fromUtf8(build_paths::routeListing));
        QVERIFY2(expected.open(QIODevice::ReadOnly | QIODevice::Text), build_paths::routeListing);
        // Opening with QIODevice::Text turns CRLF line ends into plain newlines, and
        // SkipEmptyParts drops the empty piece after the last newline, which would otherwise make
        // the expected list one line too long.
        const QStringList want = QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList have = routeListing(RouteTable::app());
        // Lines are compared before the counts, so a lost or moved route is reported as the first
        // line that differs and not merely as two numbers.
        for (qsizetype i = 0; i < std::min(want.size(), have.size()); ++i)
            QCOMPARE(have.at(i), want.at(i));
        // The loop stops at the shorter list, so only this check notices routes added or missing
        // at the end.
        QCOMPARE(have.size(), want.size());
    }
    // A guard key names the right its routes ask (PermissionUtils::routePermissions()): a key the
    // table has no right for lets every member in, though the menus hide the page from those
    // without it (the reviews' guard did so, and a link in a conversation opened the page to the
    // service's refusal). Only the pages open to every member by design guard nothing.
    void everyGuardKeyAsksARight()
    {
        // These keys do stand on routes as guards but are expected to have no right behind them.
        // Opening another page to every member means adding its key here on purpose.
        const QSet<QString> openToEveryMember{QStringLiteral("/reports"), QStringLiteral("/subjects"),
                                              QStringLiteral("/input-streams")};
        // A set, because several routes may share one guard key and each key needs asking only
        // once.
        QSet<QString> keys;
        std::function<void(const std::vector<RouteDef>&)> walk = [&](const std::vector<RouteDef>& routes) {
            for (const RouteDef& r : routes) {
                if (!r.guardKey.isEmpty())
                    keys.insert(r.guardKey);
                walk(r.children);
            }
        };
        // Both halves of the table are walked, children included, so a guard key on a nested
        // full-screen route is checked like one in the shell.
        walk(RouteTable::app().fullScreen);
        walk(RouteTable::app().shell);
        // Makes sure the walk found real keys: with an empty set the loop below would pass without
        // checking anything.
        QVERIFY(keys.contains(QStringLiteral("/reviews")));
        for (const QString& key : std::as_const(keys)) {
            const auto right = PermissionUtils::getRequiredPermission(key);
            const bool open = openToEveryMember.contains(key);
            // The message is built for each key before the check, including open keys that have no
            // right, which is why it uses value_or instead of reading the optional directly.
            const QString why = open ? key + QStringLiteral(" asks ") + right.value_or(QString()) +
                                           QStringLiteral(" now: it is no longer open to every member")
                                     : key + QStringLiteral(" guards with no right: every member passes");
            // Fails in both directions. A key outside the open set must have a right (true !=
            // false passes), an open key must have none (false != true passes), and an open key
            // that gains a right fails as true != true.
            QVERIFY2(right.has_value() != open, qPrintable(why));
        }
    }
    // Each row gives a location, a context, and the three results expected after all redirects.
    // landsAt keeps the query, while fullPath is the pattern of the route that matched, without
    // it: "/tasks/7" lands at "/tasks/7" with fullPath "/tasks/:id". An empty refused column means
    // no guard turns the member away.
    void resolves_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("refused");  // guard key the member lacks
        QTest::addColumn<QString>("landsAt");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("fullPath");

        // global redirect
        QTest::newRow("root signed out") << "/" << false << 1280.0 << ""
                                         << "/login"
                                         << "LoginScreen"
                                         << "/login";
        // This row and the next ask for the same path and differ only in width: 1280 lies above
        // the home breakpoint and 700 below it, so the member lands on different homes.
        QTest::newRow("root signed in wide") << "/" << true << 1280.0 << ""
                                             << "/dashboard"
                                             << "V2DashboardPage"
                                             << "/dashboard";
        QTest::newRow("root signed in narrow") << "/" << true << 700.0 << ""
                                               << "/unified-home"
                                               << "UnifiedHomePage"
                                               << "/unified-home";
        // A member who is already signed in does not stay on the sign-in page. The exception,
        // while signing in is still under way, has its own test below.
        QTest::newRow("cold start signed in") << "/login" << true << 1280.0 << ""
                                              << "/dashboard"
                                              << "V2DashboardPage"
                                              << "/dashboard";
        QTest::newRow("support join signed out") << "/support/join/abc" << false << 1280.0 << ""
                                                 << "/login"
                                                 << "LoginScreen"
                                                 << "/login";
        // The redirect from /help leads to the contact page in both sign-in states, so a
        // signed-out visitor must not be caught by the redirect to sign-in on the way.
        QTest::newRow("help signed out") << "/help" << false << 1280.0 << ""
                                         << "/contact"
                                         << "ContactUsPage"
                                         << "/contact";
        QTest::newRow("help signed in") << "/help" << true << 1280.0 << ""
                                        << "/contact"
                                        << "ContactUsPage"
                                        << "/contact";
        QTest::newRow("walker signed out") << "/onboarding/walker" << false << 1280.0 << ""
                                           << "/onboarding/walker"
                                           << "OnboardingWalkerPage"
                                           << "/onboarding/walker";
        // An open page keeps its query in the location, since the page reads its state from there,
        // but the pattern in fullPath leaves it out.
        QTest::newRow("collect email signed out") << "/collect-email?state=s1" << false << 1280.0 << ""
                                                  << "/collect-email?state=s1"
                                                  << "CollectEmailPage"
                                                  << "/collect-email";
        // The location keeps its percent-encoding: "%40" is not decoded here. Decoding happens
        // only when the query values become page inputs.
        QTest::newRow("reset link signed out") << "/reset-password?email=a%40b.io&token=t" << false << 1280.0 << ""
                                               << "/reset-password?email=a%40b.io&token=t"
                                               << "ResetPasswordScreen"
                                               << "/reset-password";
        QTest::newRow("post-auth choice signed out") << "/post-auth-choice" << false << 1280.0 << ""
                                                     << "/login"
                                                     << "LoginScreen"
                                                     << "/login";
        // For a signed-out visitor the sign-in redirect wins over the not-found result, so an
        // unknown path ends on /login just as a known, closed one does.
        QTest::newRow("unknown signed out") << "/nowhere" << false << 1280.0 << ""
                                            << "/login"
                                            << "LoginScreen"
                                            << "/login";
        // Signed in, the same path ends on NotFound: the location stays as asked, query included,
        // and fullPath is empty because no pattern matched.
        QTest::newRow("unknown signed in") << "/nowhere?x=1" << true << 1280.0 << ""
                                           << "/nowhere?x=1"
                                           << "NotFound"
                                           << "";
        // The landing location is plain /login; the path first asked for is not carried along in
        // it.
        QTest::newRow("deep link signed out") << "/tasks/7" << false << 1280.0 << ""
                                              << "/login"
                                              << "LoginScreen"
                                              << "/login";
        QTest::newRow("deep link signed in") << "/tasks/7" << true << 1280.0 << ""
                                             << "/tasks/7"
                                             << "TaskDetailPageV2"
                                             << "/tasks/:id";
        // fixed paths before parameterised siblings
        QTest::newRow("contacts new") << "/contacts/new" << true << 1280.0 << ""
                                      << "/contacts/new"
                                      << "NewContactPage"
                                      << "/contacts/new";
        // The pair shows why order matters: if "/contacts/:id" were tried first, "new" would be
        // taken as a contact id and the page for a new contact could not be reached.
        QTest::newRow("contacts id") << "/contacts/c9" << true << 1280.0 << ""
                                     << "/contacts/c9"
                                     << "ContactDetailPage"
                                     << "/contacts/:id";
        QTest::newRow("contact lists new") << "/contact-lists/new" << true << 1280.0 << ""
                                           << "/contact-lists/new"
                                           << "NewContactListPage"
                                           << "/contact-lists/new";
        QTest::newRow("digest latest") << "/digest/latest" << true << 1280.0 << ""
                                       << "/digest/latest"
                                       << "DigestDetailPage"
                                       << "/digest/latest";
        // Both digest paths open the same page, so only fullPath tells whether the fixed or the
        // parameterised route matched.
        QTest::newRow("digest id") << "/digest/d1" << true << 1280.0 << ""
                                   << "/digest/d1"
                                   << "DigestDetailPage"
                                   << "/digest/:id";
        QTest::newRow("report id") << "/reports/r1" << true << 1280.0 << ""
                                   << "/reports/r1"
                                   << "ReportDetailPage"
                                   << "/reports/:reportId";
        QTest::newRow("broadcast activity") << "/broadcast/activity" << true << 1280.0 << ""
                                            << "/broadcast/activity"
                                            << "BroadcastActivityPage"
                                            << "/broadcast/activity";
        // An id under /broadcast ends on the activity page, and both the location and the pattern
        // reported are those of the redirect's target, not of the path asked for.
        QTest::newRow("broadcast id") << "/broadcast/42" << true << 1280.0 << ""
                                      << "/broadcast/activity"
                                      << "BroadcastActivityPage"
                                      << "/broadcast/activity";
        QTest::newRow("onboarding welcome") << "/onboarding/welcome" << true << 1280.0 << ""
                                            << "/onboarding/welcome"
                                            << "OnboardingWelcomePage"
                                            << "/onboarding/welcome";
        // The bare path has a page of its own, distinct from the welcome and walker pages whose
        // paths begin with it.
        QTest::newRow("bare onboarding is shell") << "/onboarding" << true << 1280.0 << ""
                                                  << "/onboarding"
                                                  << "OnboardingPage"
                                                  << "/onboarding";
        // fixed redirects
        QTest::newRow("home") << "/home" << true << 1280.0 << ""
                              << "/unified-home"
                              << "DesktopHomePage"
                              << "/unified-home";
        // After a fixed redirect nothing of the old path remains in the result: location, page and
        // pattern all belong to /tasks.
        QTest::newRow("office") << "/office" << true << 1280.0 << ""
                                << "/tasks"
                                << "TasksPage"
                                << "/tasks";
        QTest::newRow("ccc") << "/ccc" << true << 1280.0 << ""
                             << "/tasks"
                             << "TasksPage"
                             << "/tasks";
        QTest::newRow("reports") << "/reports" << true << 1280.0 << ""
                                 << "/reports/by-subject"
                                 << "ReportsPage"
                                 << "/reports/by-subject";
        // This redirect leads to a face that needs the analytics right, unlike bare /reports,
        // which leads to an open one; the guard cases further down rely on that difference.
        QTest::newRow("reports special") << "/reports/special" << true << 1280.0 << ""
                                         << "/reports/mentions"
                                         << "ReportsPage"
                                         << "/reports/mentions";
        // width
        QTest::newRow("settings wide") << "/settings" << true << 1000.0 << ""
                                       << "/settings/accounts"
                                       << "AccountsConnectionsPage"
                                       << "/settings/accounts";
        // At 700 the settings list is a page by itself, so the location stays; at 1000 the bare
        // path moves on to the accounts page.
        QTest::newRow("settings narrow") << "/settings" << true << 700.0 << ""
                                         << "/settings"
                                         << "SettingsPage"
                                         << "/settings";
        // The width redirect must apply to the bare /settings only. If it also caught nested
        // paths, every settings page opened in a wide window would turn into the accounts page.
        QTest::newRow("settings theme") << "/settings/theme" << true << 1000.0 << ""
                                        << "/settings/theme"
                                        << "ThemeSettingsPage"
                                        << "/settings/theme";
        QTest::newRow("diagnostics copy") << "/settings/diagnostics/copy" << true << 1000.0 << ""
                                          << "/settings/diagnostics/copy"
                                          << "CopyIdsPage"
                                          << "/settings/diagnostics/copy";
        // guards
        QTest::newRow("task without task_view") << "/tasks/7" << true << 1280.0 << "/tasks"
                                                << "/dashboard"
                                                << "V2DashboardPage"
                                                << "/dashboard";
        // The edit path is nested under a contact and is still refused through the "/contacts"
        // key. At width 700 the refusal leads to the narrow home, so the home is worked out from
        // the window width here as well.
        QTest::newRow("contact edit refused") << "/contacts/c1/edit" << true << 700.0 << "/contacts"
                                              << "/unified-home"
                                              << "UnifiedHomePage"
                                              << "/unified-home";
        // Refusing "/team" alone is enough to close the editor nested under it. Together with the
        // next row this shows that either key turns the member away.
        QTest::newRow("team member edit refused") << "/team/member/u1/edit" << true << 1280.0 << "/team"
                                                  << "/dashboard"
                                                  << "V2DashboardPage"
                                                  << "/dashboard";
        // The editor grants rights: it asks for its own guard (team_management), not the team's.
        QTest::newRow("team member edit without managing the team")
            << "/team/member/u1/edit" << true << 1280.0 << "/team/member/edit"
            << "/dashboard"
            << "V2DashboardPage"
            << "/dashboard";
        // The control for the two refusals above: with nothing refused the same path opens the
        // editor, so those rows fail on their guards and not on a missing route.
        QTest::newRow("team member edit") << "/team/member/u1/edit" << true << 1280.0 << ""
                                          << "/team/member/u1/edit"
                                          << "TeamMemberEditPage"
                                          << "/team/member/:userId/edit";
        // A guard key need not resemble the path it protects: the ads pages ask for "/analytics",
        // and the strategies pages below ask for "/goals".
        QTest::newRow("ads guard") << "/ads/meta/c1" << true << 1280.0 << "/analytics"
                                   << "/dashboard"
                                   << "V2DashboardPage"
                                   << "/dashboard";
        QTest::newRow("strategies guard") << "/strategies/s1" << true << 1280.0 << "/goals"
                                          << "/dashboard"
                                          << "V2DashboardPage"
                                          << "/dashboard";
        // The dossier and audit faces are the analytics right's, as the pages they open; the
        // periodic faces stay open.
        QTest::newRow("mentions face without analytics") << "/reports/mentions" << true << 1280.0 << "/analytics"
                                                         << "/dashboard"
                                                         << "V2DashboardPage"
                                                         << "/dashboard";
        QTest::newRow("social face without analytics") << "/reports/social" << true << 1280.0 << "/analytics"
                                                       << "/dashboard"
                                                       << "V2DashboardPage"
                                                       << "/dashboard";
        // The old path must not be a way round the guard: asked for through its redirect, the
        // mentions face is refused just as when it is opened directly.
        QTest::newRow("special reports without analytics") << "/reports/special" << true << 1280.0 << "/analytics"
                                                           << "/dashboard"
                                                           << "V2DashboardPage"
                                                           << "/dashboard";
        // The same key is refused as in the rows above, yet this face still opens, which shows
        // that the guard sits on single faces and not on everything under /reports.
        QTest::newRow("subjects face without analytics") << "/reports/by-subject" << true << 1280.0 << "/analytics"
                                                         << "/reports/by-subject"
                                                         << "ReportsPage"
                                                         << "/reports/by-subject";
        // A conversation opens even though the "/contacts" key is refused.
        QTest::newRow("conversation never guarded") << "/conversation/abc" << true << 1280.0 << "/contacts"
                                                    << "/conversation/abc"
                                                    << "ConversationDetailPage"
                                                    << "/conversation/:id";
        // The route is matched like any other and only its page is a placeholder; the title and
        // icon it receives are checked in the inputs cases.
        QTest::newRow("not yet built page") << "/automation" << true << 1280.0 << ""
                                            << "/automation"
                                            << "PlaceholderPage"
                                            << "/automation";
        // The tracked page is built only from the item its list hands over: reached by its path
        // alone it shows the list it belongs to.
        QTest::newRow("tracked page without its item") << "/profile/track/facebook/page" << true << 1280.0 << ""
                                                       << "/profile/track/facebook"
                                                       << "TrackerListPage"
                                                       << "/profile/track/:type";
        // The redirect has to carry "a%2Fb" over still encoded. Decoded, it would read
        // /profile/track/a/b, where the slash splits the type into two segments and ":type" no
        // longer matches it whole.
        QTest::newRow("tracked page type kept encoded") << "/profile/track/a%2Fb/page" << true << 700.0 << ""
                                                        << "/profile/track/a%2Fb"
                                                        << "TrackerListPage"
                                                        << "/profile/track/:type";
    }
    // Passes no extra, which the tracked page rows depend on: they expect the list because no item
    // was handed over.
    void resolves()
    {
        QFETCH(QString, location);
        QFETCH(bool, signedIn);
        QFETCH(double, width);
        QFETCH(QString, refused);
        QFETCH(QString, landsAt);
        QFETCH(QString, page);
        QFETCH(QString, fullPath);
        const ResolvedRoute r = resolveLocation(RouteTable::app(), location, {}, ctx(signedIn, width, refused));
        QCOMPARE(r.location, landsAt);
        QCOMPARE(pageOf(r), page);
        QCOMPARE(r.fullPath, fullPath);
    }

    // All rows run signed out and expect either one exact log line or none. The line names the
    // pattern, so "/support/join/abc" is logged as "/support/join/:cardId" and the card id stays
    // out of the log.
    void logLineNamesThePatternNeverTheQuery_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("line");  // empty: no line
        QTest::newRow("support join") << "/support/join/abc"
                                      << "[ROUTER] Redirecting to /login: fullPath=/support/join/:cardId loggedIn=false";
        // Without a matching route there is no pattern to name, so fullPath is left empty; neither
        // the path asked for nor its token may be used to fill it.
        QTest::newRow("no route") << "/nowhere?token=secret"
                                  << "[ROUTER] Redirecting to /login: fullPath= loggedIn=false";
        // Opening the root signed out also ends on /login, but that redirect writes no line.
        QTest::newRow("root") << "/"
                              << "";
        // The reset page is open to signed-out visitors, so no redirect takes place and there is
        // nothing to log.
        QTest::newRow("reset link") << "/reset-password?token=secret"
                                    << "";
    }
    void logLineNamesThePatternNeverTheQuery()
    {
        QFETCH(QString, location);
        QFETCH(QString, line);
        QStringList lines;
        // The last argument receives each log line, so the test can collect the lines without
        // reading the application's log.
        resolveLocation(RouteTable::app(), location, {}, ctx(false), [&](const QString& l) { lines << l; });
        // Whole lists are compared, so a second, unexpected line fails too. An empty expectation
        // has to become an empty list, since a list holding one empty string would mean that a
        // blank line was logged.
        QCOMPARE(lines, line.isEmpty() ? QStringList{} : QStringList{line});
    }

    // With the signingIn flag unset, the same context sends /login to the home route, as the cold
    // start row shows. Here the page must stay put while sign-in finishes.
    void signingInKeepsTheSignInPage()
    {
        const ResolvedRoute r = resolveLocation(RouteTable::app(), QStringLiteral("/login"), {}, ctx(true, 1280, {}, true));
        QCOMPARE(pageOf(r), QStringLiteral("LoginScreen"));
        // Checks that no redirect happened at all, which the page name alone would not show if the
        // location had gone elsewhere and come back.
        QVERIFY(r.redirects.isEmpty());
    }

    // The rows expect the inputs of the innermost page, and the maps are compared whole: an
    // unexpected input fails a row just as a missing one does, and an input that is present but
    // empty differs from one that is absent.
    void inputs_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("inputs");
        // An invalid QVariant stands for having no extra, which is what a path typed by hand
        // brings along.
        const QVariant none;
        // A missing query value still reaches the page as empty text under its key, so the page
        // can count on stateKey being there.
        QTest::newRow("collect email no query")
            << "/collect-email" << none << 1280.0 << "CollectEmailPage" << QVariantMap{{"stateKey", ""}};
        QTest::newRow("reset no query") << "/reset-password" << none << 1280.0 << "ResetPasswordScreen"
                                        << QVariantMap{{"email", ""}, {"token", ""}};
        QTest::newRow("reset query") << "/reset-password?email=a%2Bb%40c.io&token=t+1" << none << 1280.0 << "ResetPasswordScreen"
                                     << QVariantMap{{"email", "a+b@c.io"}, {"token", "t 1"}};
        // The extra holds only substepId; stepId and returnTo are supplied by the route itself.
        QTest::newRow("interview with substep only")
            << "/onboarding/research/interview" << QVariant(QVariantMap{{"substepId", "goals"}}) << 1280.0
            << "OnboardingVerticalQAPage"
            << QVariantMap{{"stepId", "research"}, {"substepId", "goals"}, {"returnTo", "/onboarding/walker"}};
        // Reaches the same page as the row above by another path. Here returnTo is absent
        // altogether, not empty, and substepId is filled in without any extra.
        QTest::newRow("vertical qa has no return path")
            << "/onboarding/vertical/qa" << none << 1280.0 << "OnboardingVerticalQAPage"
            << QVariantMap{{"stepId", "research"}, {"substepId", "personal_background"}};
        QTest::newRow("complete typed") << "/onboarding/complete" << none << 1280.0 << "OnboardingCompletePage" << QVariantMap{};
        QTest::newRow("support join twin") << "/support-join/k1" << none << 1280.0 << "SupportJoinPage"
                                           << QVariantMap{{"cardId", "k1"}};
        // No target is given in the query, so the route falls back to "account".
        QTest::newRow("switching") << "/switching" << none << 1280.0 << "TeamSwitchingPage" << QVariantMap{{"target", "account"}};
        // The word "new" must not arrive as a conversationId; the page gets only the decoded query
        // text, "a b &".
        QTest::newRow("conversation new") << "/conversation/new?query=a+b+%26" << none << 1280.0 << "ConversationDetailPage"
                                          << QVariantMap{{"query", "a b &"}};
        QTest::newRow("conversation abc") << "/conversation/abc" << none << 1280.0 << "ConversationDetailPage"
                                          << QVariantMap{{"conversationId", "abc"}};
        // One location gives two pages depending on width: at 1200 the conversation opens
        // directly, while at 700 the home page opens. Both receive the id under the same name.
        QTest::newRow("unified home wide with id") << "/unified-home?conversationId=c1" << none << 1200.0
                                                   << "ConversationDetailPage" << QVariantMap{{"conversationId", "c1"}};
        QTest::newRow("unified home narrow with id")
            << "/unified-home?conversationId=c1" << none << 700.0 << "UnifiedHomePage" << QVariantMap{{"conversationId", "c1"}};
        // Only the id comes from the path. platform falls back to "facebook" and pageId to empty
        // text, so both keys are present for the page.
        QTest::newRow("messaging defaults") << "/messaging/abc" << none << 1280.0 << "ConversationMessagesPage"
                                            << QVariantMap{{"conversationId", "abc"}, {"platform", "facebook"}, {"pageId", ""}};
        QTest::newRow("pending actions") << "/pending-actions" << none << 1280.0 << "PendingActionsListPage"
                                         << QVariantMap{{"filter", "all"}};
        QTest::newRow("help topic") << "/profile/help?topic=office" << none << 1280.0 << "HelpHubPage"
                                    << QVariantMap{{"topic", "office"}};
        // The topic is matched with its exact spelling: "Office" gives the page no topic at all,
        // while "office" in the row above is passed on.
        QTest::newRow("help topic capitalised")
            << "/profile/help?topic=Office" << none << 1280.0 << "HelpHubPage" << QVariantMap{};
        QTest::newRow("documents recent") << "/documents?filter=recent" << none << 1280.0 << "DocumentsPage"
                                          << QVariantMap{{"recentOnly", true}};
        // The page gets a yes or no, not the filter's text: "recent" gives true, while "all" gives
        // false instead of leaving the input out.
        QTest::newRow("documents other") << "/documents?filter=all" << none << 1280.0 << "DocumentsPage"
                                         << QVariantMap{{"recentOnly", false}};
        QTest::newRow("strategies of goal") << "/strategies?goalId=g1" << none << 1280.0 << "StrategiesPage"
                                            << QVariantMap{{"goalId", "g1"}};
        // A page's record extra is passed only when it is that record; a map, a text or another
        // record gives the page none, as a typed path does.
        QTest::newRow("ad metrics as a map") << "/ads/meta/c7" << QVariant(QVariantMap{{"spend", 3}}) << 1280.0 << "AdDetailPage"
                                             << QVariantMap{{"platform", "meta"}, {"campaignId", "c7"}};
        // The membership travels inside a QVariant and is compared there, so SessionTeamMembership
        // must be storable in one and comparable with ==; otherwise two equal memberships would
        // count as different.
        SessionTeamMembership membership;
        membership.leaderId = QStringLiteral("l1");
        membership.leaderName = QStringLiteral("Lee");
        QTest::newRow("switching with a membership")
            << "/switching?target=Lee" << QVariant::fromValue(membership) << 1280.0 << "TeamSwitchingPage"
            << QVariantMap{{"target", "Lee"}, {"membership", QVariant::fromValue(membership)}};
        // The map holds a leaderId but is not turned into a membership: the input is left out and
        // target falls back to "account".
        QTest::newRow("switching with a map") << "/switching" << QVariant(QVariantMap{{"leaderId", "l1"}}) << 1280.0
                                              << "TeamSwitchingPage" << QVariantMap{{"target", "account"}};
        // A list is another wrong type that must be dropped quietly, without upsetting the other
        // inputs.
        QTest::newRow("switching with a list") << "/switching" << QVariant::fromValue(QStringList{QStringLiteral("l1")}) << 1280.0
                                               << "TeamSwitchingPage" << QVariantMap{{"target", "account"}};
        QTest::newRow("complete with a text")
            << "/onboarding/complete" << QVariant(QStringLiteral("done")) << 1280.0 << "OnboardingCompletePage" << QVariantMap{};
        QTest::newRow("template as a map") << "/configurations/whatsapp-templates/edit"
                                           << QVariant(QVariantMap{{"name", "welcome"}}) << 1280.0 << "WhatsAppTemplateFormPage"
                                           << QVariantMap{};
        // For this page a plain map is the expected item, passed on whole as "tracked". The path's
        // type segment, "instagram", arrives under the name platform.
        QTest::newRow("tracked page with its item")
            << "/profile/track/instagram/page" << QVariant(QVariantMap{{"username", "mill"}}) << 1280.0 << "TrackedPageDetailPage"
            << QVariantMap{{"platform", "instagram"}, {"tracked", QVariantMap{{"username", "mill"}}}};
        // An empty map counts as no item, so the route falls back to the list, whose input for the
        // same path segment is called type and not platform.
        QTest::newRow("tracked page with an empty item") << "/profile/track/instagram/page" << QVariant(QVariantMap{}) << 1280.0
                                                         << "TrackerListPage" << QVariantMap{{"type", "instagram"}};
        QTest::newRow("automation placeholder") << "/automation" << none << 1280.0 << "PlaceholderPage"
                                                << QVariantMap{{"title", "Automation"}, {"icon", "automation"}};
    }
    // Runs signed in with no key refused, so what a row shows depends only on its location, extra
    // and width.
    void inputs()
    {
        QFETCH(QString, location);
        QFETCH(QVariant, extra);
        QFETCH(double, width);
        QFETCH(QString, page);
        QFETCH(QVariantMap, inputs);
        const ResolvedRoute r = resolveLocation(RouteTable::app(), location, extra, ctx(true, width));
        QCOMPARE(pageOf(r), page);
        // Safe to call back() here because the page was compared first: an empty chain gives an
        // empty page name, that comparison fails, and QCOMPARE leaves the function before reaching
        // this line.
        QCOMPARE(r.chain.back().inputs, inputs);
    }

    // A nested path yields one chain entry per level, outermost first, so that going back from the
    // editor can show the member and then the team.
    void nestedRoutesStackTheirPages()
    {
        const ResolvedRoute r = resolveLocation(RouteTable::app(), QStringLiteral("/team/member/u1/edit?x=1"), {}, ctx(true));
        // The cast gives both sides the same type, which QCOMPARE requires. Checking the count
        // first also keeps the indexing below within bounds.
        QCOMPARE(int(r.chain.size()), 3);
        QCOMPARE(r.chain[0].pageId, QStringLiteral("TeamPage"));
        // Each entry holds the location of its own level: the outer pages get only their part of
        // the path, and the query stays with the innermost page, which ends in "?x=1".
        QCOMPARE(r.chain[0].location, QStringLiteral("/team"));
        QCOMPARE(r.chain[1].location, QStringLiteral("/team/member/u1"));
        QCOMPARE(r.chain[2].location, QStringLiteral("/team/member/u1/edit?x=1"));
        QVERIFY(r.inShell());
        QCOMPARE(r.chain[1].transition, PageTransition::platformAware);
        // The counterpart: the sign-in page stands outside the shell, so inShell() must not be
        // true for every resolved route.
        QVERIFY(!resolveLocation(RouteTable::app(), QStringLiteral("/login"), {}, ctx(false)).inShell());
    }

    // Uses a table of its own, because the number of redirects has to be known exactly and the
    // application's table may change.
    void redirectLoopsAndLongChainsEndOnNotFound()
    {
        RouteTable table;
        auto fixed = [](const QString& from, const QString& to) {
            RouteDef r;
            r.path = from;
            r.redirect = RedirectKind::fixed;
            r.redirectTarget = to;
            return r;
        };
        // Two routes that point at each other would never settle, so resolving has to notice this
        // and stop.
        table.fullScreen = {fixed("/a", "/b"), fixed("/b", "/a")};
        // Adds seven redirects, /c0 to /c1 and so on up to /c6 to /c7; the starting point then
        // decides how many are followed before the real page at /c7.
        for (int i = 0; i < 7; ++i)
            table.fullScreen.push_back(fixed(QStringLiteral("/c%1").arg(i), QStringLiteral("/c%1").arg(i + 1)));
        RouteDef end;
        end.path = QStringLiteral("/c7");
        end.pageId = QStringLiteral("End");
        table.fullScreen.push_back(end);

        const ResolvedRoute loop = resolveLocation(table, QStringLiteral("/a"), {}, ctx(true));
        // A loop ends as an ordinary not-found result, with text that names the location, so the
        // caller still has something to show.
        QVERIFY(loop.notFound);
        QCOMPARE(loop.notFoundText, QStringLiteral("/a"));
        // Starting at /c0 takes seven redirects and is given up; starting at /c2 takes five and
        // arrives. The limit therefore lies between the two, and six is not pinned down here.
        QVERIFY(resolveLocation(table, QStringLiteral("/c0"), {}, ctx(true)).notFound);                         // 7 redirects
        QCOMPARE(pageOf(resolveLocation(table, QStringLiteral("/c2"), {}, ctx(true))), QStringLiteral("End"));  // 5
    }

    // Keys stay readable and each value becomes "***" whatever its key, so a new query parameter
    // is hidden without having to be listed. A location without a query comes back unchanged.
    void redactedLocationsHideEveryQueryValue()
    {
        QCOMPARE(redactLocation(QStringLiteral("/reset-password?email=a@b.io&token=abc")),
                 QStringLiteral("/reset-password?email=***&token=***"));
        QCOMPARE(redactLocation(QStringLiteral("/tasks")), QStringLiteral("/tasks"));
    }

    // The title a page not built yet shows: its own where it has one, else its id in words, with
    // runs of capitals and brand words kept whole.
    void pageTitles_data()
    {
        QTest::addColumn<QString>("pageId");
        QTest::addColumn<QString>("title");
        // A title set by hand: splitting at capitals cannot separate the single-letter word "I"
        // from "Make".
        QTest::newRow("own title") << "WhatIMakePage"
                                   << "What I can make";
        // A plain split would give "Whats App Templates", so the brand word has to be recognised
        // as one.
        QTest::newRow("brand word") << "WhatsAppTemplatesPage"
                                    << "WhatsApp Templates";
        // The ampersand cannot be derived from the id, so this title too has to be set by hand.
        QTest::newRow("symbol") << "AccountsConnectionsPage"
                                << "Accounts & Connections";
        // The whole ending "PageV2" is dropped, not just "Page", so no version mark shows in the
        // title.
        QTest::newRow("V2 suffix") << "MySupportersPageV2"
                                   << "My Supporters";
        QTest::newRow("words") << "TeamMemberEditPage"
                               << "Team Member Edit";
        // "QA" stays together because a run of capitals counts as one word; splitting at each
        // capital would give "Q A".
        QTest::newRow("single capital word") << "OnboardingVerticalQAPage"
                                             << "Onboarding Vertical QA";
        QTest::newRow("capitals then a word") << "UpdateDetailByIdPage"
                                              << "Update Detail By Id";
        // Endings other than "Page" are dropped as well: "Route" here and "Flow" in the next row.
        QTest::newRow("route suffix") << "InstructionsRoute"
                                      << "Instructions";
        QTest::newRow("flow suffix") << "VerticalOnboardingFlow"
                                     << "Vertical Onboarding";
    }
    void pageTitles()
    {
        QFETCH(QString, pageId);
        QFETCH(QString, title);
        QCOMPARE(pageTitle(pageId), title);
    }

    // No title of the table reads as a camel-case split gone wrong ("What IMake", "Whats App").
    void noPageTitleSplitsAWordWrongly()
    {
        // The first half finds a word of two capitals followed by at least two small letters, such
        // as "IMake". "QA" has no small letters and "WhatsApp" has a small second letter, so both
        // pass. The second half finds the brand word split in two.
        static const QRegularExpression oddCapitals(QStringLiteral("\\b[A-Z][A-Z][a-z]{2,}|\\bWhats App\\b"));
        // Collects ids from both halves of the table, so a page added later is checked without a
        // row of its own in pageTitles_data.
        QSet<QString> ids;
        std::function<void(const std::vector<RouteDef>&)> walk = [&](const std::vector<RouteDef>& routes) {
            for (const auto& r : routes) {
                if (!r.pageId.isEmpty())
                    ids.insert(r.pageId);
                walk(r.children);
            }
        };
        walk(RouteTable::app().fullScreen);
        walk(RouteTable::app().shell);
        for (const QString& id : ids) {
            const QString t = pageTitle(id);
            // An empty title fails too, and the message shows the id beside its title so that the
            // one needing a title by hand is easy to find.
            QVERIFY2(!t.isEmpty() && !oddCapitals.match(t).hasMatch(), qPrintable(id + QStringLiteral(" -> ") + t));
        }
    }
};

// The router object: go, push, pop, and the refresh on every sign-in change.
class AppRouterTest : public QObject {
    Q_OBJECT
    TestEnv env;
private slots:
    // Qt Test calls this before each test function. Installing the plain breakpoint rule makes the
    // expected homes depend on window width alone.
    void init()
    {
        AppRouter::setHomeRouteProvider([](double width) { return AppRouter::breakpointHome(width); });
    }
    // Called after each test, even one that failed, so the next starts signed out. The test's
    // router is already gone by then, because its unique_ptr ends with the test function, so
    // signing out here moves no pages.
    void cleanup()
    {
        authState().isSigningIn = false;
        authState().setAuthenticated(false);
        AppRouter::setHomeRouteProvider({});
    }

    void startsOnSignInAndFollowsTheSignInFlag()
    {
        // createRouter returns a raw pointer, and the unique_ptr takes charge of it so that a
        // check that fails midway still destroys the router.
        std::unique_ptr<AppRouter> router(AppRouter::createRouter(nullptr));
        QCOMPARE(router->location(), QStringLiteral("/login"));
        QCOMPARE(AppRouter::current(), router.get());

        authState().setAuthenticated(true);  // signed in without the page routing: sent home
        QCOMPARE(router->location(), QStringLiteral("/dashboard"));
        // The home replaces what was shown: a single page in the shell, with nothing beneath it to
        // go back to.
        QCOMPARE(router->shellPages().size(), 1);

        // Pushing puts the task on top of the home page, so popping has to bring back /dashboard;
        // with only that page left, canPop turns false.
        router->push(QStringLiteral("/tasks/7"));
        QCOMPARE(router->location(), QStringLiteral("/tasks/7"));
        QVERIFY(router->canPop());
        router->pop();
        QCOMPARE(router->location(), QStringLiteral("/dashboard"));
        QVERIFY(!router->canPop());

        authState().setAuthenticated(false);  // signing out moves every guarded page to sign-in
        QCOMPARE(router->location(), QStringLiteral("/login"));
        // The sign-in page is full-screen, so signing out must also empty the shell stack and
        // leave no member's page behind.
        QCOMPARE(router->shellPages().size(), 0);
    }

    void goReplacesWithTheWholeChainAndLogsNoQueryValues()
    {
        // Signed in before the router exists, so the go below is resolved for a member and not
        // sent to /login.
        authState().setAuthenticated(true);
        std::unique_ptr<AppRouter> router(AppRouter::createRouter(nullptr));
        router->go(QStringLiteral("/team/member/u1/edit"));
        // One go lays down all three levels of the nested route, which is why the pop below
        // reaches the member's page although it was never opened by itself.
        QCOMPARE(router->shellPages().size(), 3);
        router->pop();
        QCOMPARE(router->location(), QStringLiteral("/team/member/u1"));

        router->go(QStringLiteral("/reset-password?email=a@b.io&token=tok123"));
        // The reset page is full-screen and stands alone among the root pages; the page is read as
        // a map, since the stacks hold QVariant entries.
        QCOMPARE(router->rootPages().size(), 1);
        QCOMPARE(router->rootPages().constFirst().toMap().value("pageId").toString(), QStringLiteral("ResetPasswordScreen"));
        // Looks for the token's value in everything logged so far, so a line from any step of the
        // navigation would be caught.
        QVERIFY(!env.logText().contains(QStringLiteral("tok123")));
    }

    // A window resized across the breakpoint shows what its location now resolves to; a stack the
    // user pushed stays as it is until the user is back on its lone page, and a location whose page
    // does not change is left alone.
    void resizingAcrossTheBreakpointFollowsTheLocation()
    {
        authState().setAuthenticated(true);
        std::unique_ptr<AppRouter> router(AppRouter::createRouter(nullptr));
        // Reads the stack anew on every call, so it shows the state after the latest step. The
        // shell must hold at least one page, as constLast() needs a non-empty list.
        auto topPage = [&] { return router->shellPages().constLast().toMap().value("pageId").toString(); };
        // The width is set before the go, so the page is chosen for a narrow window from the
        // start.
        router->setWindowWidth(800);
        router->go(QStringLiteral("/unified-home"));
        QCOMPARE(topPage(), QStringLiteral("UnifiedHomePage"));
        // Remembered to show below that widening the window makes a new page entry with a new key.
        const QString narrowKey = router->shellPages().constLast().toMap().value("key").toString();
        router->setWindowWidth(1280);
        QCOMPARE(router->location(), QStringLiteral("/unified-home"));
        QCOMPARE(topPage(), QStringLiteral("DesktopHomePage"));
        QVERIFY(router->shellPages().constLast().toMap().value("key").toString() != narrowKey);
        // 839 still counts as narrow, which tests the rule close to its edge and in the other
        // direction.
        router->setWindowWidth(839);
        QCOMPARE(topPage(), QStringLiteral("UnifiedHomePage"));

        // With a second page pushed, the resize must not rebuild anything: both pages stay,
        // although the one underneath was chosen for 839.
        router->push(QStringLiteral("/tasks"));
        router->setWindowWidth(1280);
        QCOMPARE(router->location(), QStringLiteral("/tasks"));
        QCOMPARE(router->shellPages().size(), 2);
        router->pop();  // back on the home made for the narrow window
        QCOMPARE(topPage(), QStringLiteral("DesktopHomePage"));

        // /tasks shows the same page at both widths, which makes it the case where a resize should
        // change nothing.
        router->go(QStringLiteral("/tasks"));
        const QVariantList before = router->shellPages();
        // The spy is created after the go, so it counts only signals caused by the resize that
        // follows.
        QSignalSpy stacks(router.get(), &AppRouter::stacksChanged);
        router->setWindowWidth(800);
        QCOMPARE(stacks.size(), 0);
        // The lists are compared whole, keys included, so a page quietly made again would fail
        // here even though no signal was sent.
        QCOMPARE(router->shellPages(), before);
    }

    // A go to the path shown keeps its pages (the stack view keeps a page whose key it holds); a
    // go afresh makes them again, the whole chain.
    void goAfreshMakesThePagesShownAgain()
    {
        authState().setAuthenticated(true);
        std::unique_ptr<AppRouter> router(AppRouter::createRouter(nullptr));
        // Gathers the page keys from bottom to top. The keys tell whether a page was kept or made
        // again, which location and page id cannot show.
        const auto keys = [&] {
            QStringList out;
            for (const QVariant& page : router->shellPages())
                out << page.toMap().value("key").toString();
            return out;
        };
        router->go(QStringLiteral("/team/member/u1/edit"));
        const QStringList shown = keys();
        QCOMPARE(shown.size(), 3);
        router->go(QStringLiteral("/team/member/u1/edit"));
        // The parents' keys must match too, not only the top one, or going to the same place would
        // reset the pages underneath.
        QCOMPARE(keys(), shown);
        router->goAfresh(QStringLiteral("/team/member/u1/edit"));
        const QStringList madeAgain = keys();
        QCOMPARE(router->location(), QStringLiteral("/team/member/u1/edit"));
        // Checked before the loop so that indexing madeAgain up to 2 stays within bounds.
        QCOMPARE(madeAgain.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(madeAgain[i] != shown[i], qPrintable(madeAgain[i]));
    }

    void guardsUseTheInstalledCheck()
    {
        authState().setAuthenticated(true);
        // The check is static and serves every router, so it is in place before this one is made.
        // It answers with /unified-home, which is not the wide home, to show that the router
        // follows the check's own answer. The explicit optional is needed because QString and
        // nullopt have no common type for the conditional operator.
        AppRouter::setPermissionCheck([](const QString& key) -> std::optional<QString> {
            return key == QLatin1String("/tasks") ? std::optional<QString>(QStringLiteral("/unified-home")) : std::nullopt;
        });
        std::unique_ptr<AppRouter> router(AppRouter::createRouter(nullptr));
        router->go(QStringLiteral("/tasks"));
        // Removed before the comparison, because a failing QCOMPARE returns at once and cleanup
        // does not reset the check; it would then go on refusing /tasks in later tests.
        AppRouter::setPermissionCheck({});
        QCOMPARE(router->location(), QStringLiteral("/unified-home"));
    }
};

// Both Q_OBJECT classes are defined in a .cpp file, so their moc output has to be included here,
// after the class definitions it refers to; without it the tests would not link.
APP_TEST_CLASS(RouteTableTest)
APP_TEST_CLASS(AppRouterTest)
#include "test_route_table.moc"
