// The shell's rules as tables: modes of paths, slot arithmetic, menus (filter, selection,
// badges, dynamic entries), scope column, avatar, top bar texts and update wording.
#include "core/route_table.h"
#include "test_main.h"
#include "theme/shell/shell_actions.h"
#include "theme/shell/shell_menu_data.h"
#include "core/permission_utils.h"
#include "theme/shell/shell_modes.h"
#include "theme/shell/shell_rules.h"

#include <QSet>

namespace {
// Keeps order and duplicates, so comparisons against it also pin the order of the sections.
QStringList titles(const QList<MenuSection>& sections)
{
    QStringList out;
    for (const auto& s : sections)
        out << s.title;
    return out;
}
// Gives an empty list both when the section is missing and when it has no items. Tests that care
// about the difference check titles() as well.
QStringList labels(const QList<MenuSection>& sections, const QString& title)
{
    QStringList out;
    for (const auto& s : sections)
        if (s.title == title)
            for (const auto& i : s.items)
                out << i.label;
    return out;
}
User user(const char* json) { return User::fromJson(ordered_json::parse(json)); }

// Every menu the shell shows, as an admin sees them (every item there is).
QList<MenuSection> everyMenu()
{
    QList<MenuSection> all = ShellMenuData::commandCenterMenuSections();
    // Settings are asked for as ADMIN because "Upload Logs" is not shown to every role. The empty
    // list leaves out the per-provider entries, which depend on the counts.
    all << ShellMenuData::setupMenuSections({}) << ShellMenuData::settingsMenuSections(QStringLiteral("ADMIN"));
    return all;
}

// The page route of the table whose full pattern (its parents' paths joined) matches `path`, or null.
const RouteDef* routeFor(const std::vector<RouteDef>& routes, const QString& parent, const QString& path)
{
    // The search goes depth first in table order and the first match wins. The result points into
    // the given vector, so it is valid only as long as that vector is.
    for (const RouteDef& r : routes) {
        // A path starting with "/" is taken as complete, and so is one at the top level. Any other
        // is joined to its parent with exactly one slash: "/settings" and "accounts" give
        // "/settings/accounts", while "/" and "tasks" give "/tasks".
        const QString full = r.path.startsWith(QLatin1Char('/')) || parent.isEmpty()
                                 ? r.path
                                 : (parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/')) + r.path;
        // Comparing segment by segment keeps "/tasks" from matching "/tasksboard". The leading
        // slash gives an empty first segment on both sides, which compares equal.
        const QStringList want = path.split(QLatin1Char('/')), have = full.split(QLatin1Char('/'));
        bool same = want.size() == have.size();
        // A pattern segment starting with ":" takes any text except an empty one, so "/tasks/:id"
        // would match "/tasks/12" but not "/tasks/".
        for (qsizetype k = 0; same && k < want.size(); ++k)
            same = have[k] == want[k] || (have[k].startsWith(QLatin1Char(':')) && !want[k].isEmpty());
        // A match without a page id is not an answer, as it opens no page. The search then goes on
        // into its children.
        if (same && !r.pageId.isEmpty())
            return &r;
        // The children are searched even when the parent did not match, because their patterns are
        // longer than the parent's or may be absolute.
        if (const RouteDef* child = routeFor(r.children, full, path))
            return child;
    }
    return nullptr;
}
Subject subject(const char* id, const char* name, const char* category)
{
    Subject s;
    s.id = QString::fromLatin1(id);
    s.name = QString::fromLatin1(name);
    s.category = QString::fromLatin1(category);
    return s;
}
}  // namespace

class ShellRulesTest : public QObject {
    Q_OBJECT
private slots:
    void modeForPath_data()
    {
        // An empty mode means that the path belongs to no mode, and an empty column that the mode
        // shows no middle column. The dashboard row has a mode without a column.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("column");
        QTest::newRow("dashboard") << "/dashboard"
                                   << "dashboard"
                                   << "";
        QTest::newRow("conversation with id") << "/conversation/abc"
                                              << "conversation"
                                              << "sidebar";
        QTest::newRow("chat-home by its own entry") << "/chat-home"
                                                    << "conversation"
                                                    << "sidebar";
        QTest::newRow("speech") << "/speech"
                                << "conversation"
                                << "sidebar";
        // "/settings/accounts" also lies below "/settings", so the result depends on the setup
        // mode being tried before the settings mode.
        QTest::newRow("accounts before settings") << "/settings/accounts"
                                                  << "setup"
                                                  << "setup";
        QTest::newRow("below accounts") << "/settings/accounts/x/y"
                                        << "setup"
                                        << "setup";
        QTest::newRow("settings page") << "/settings/notifications"
                                       << "settings"
                                       << "settings";
        QTest::newRow("theme") << "/settings/theme"
                               << "settings"
                               << "settings";
        QTest::newRow("delete account") << "/delete-account"
                                        << "settings"
                                        << "settings";
        QTest::newRow("digest detail") << "/digest/latest"
                                       << "commandCenter"
                                       << "commandCenter";
        QTest::newRow("tasks") << "/tasks/123"
                               << "commandCenter"
                               << "commandCenter";
        // Prefixes end at a segment border: "/settingsx" starts with the text "/settings" but is a
        // different first segment and gets no mode.
        QTest::newRow("longer first segment") << "/settingsx"
                                              << ""
                                              << "";
        QTest::newRow("tasks board is not tasks") << "/tasksboard"
                                                  << ""
                                                  << "";
        QTest::newRow("reviews has no mode") << "/reviews"
                                             << ""
                                             << "";
        QTest::newRow("ads has no mode") << "/ads"
                                         << ""
                                         << "";
        QTest::newRow("scope") << "/scope"
                               << "scope"
                               << "scope";
        QTest::newRow("profile") << "/profile/help"
                                 << "setup"
                                 << "setup";
    }
    void modeForPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, mode);
        QFETCH(QString, column);
        // The mode is optional. A missing one is turned into an empty string for the first
        // comparison, while the column lookup takes the optional itself and has to cope with no
        // mode.
        const auto m = ShellModes::_modeForPath(path);
        QCOMPARE(m ? ShellModes::name(*m) : QString(), mode);
        QCOMPARE(ShellModes::_middleColumnForMode(m), column);
    }

    // The conversation surfaces are exactly the conversation mode's paths.
    void conversationSurfacesAreTheModeTable()
    {
        const QStringList seven = {"/unified-home",     "/conversation",   "/chat",  "/chat-home",
                                   "/team-member-home", "/supporter-home", "/speech"};
        for (const QString& p : seven) {
            QVERIFY(ShellModes::_isConversationSurface(p));
            // Everything below a surface counts as that surface too, for example "/chat/x". The
            // "/chats" check further down shows that a longer first segment does not.
            QVERIFY(ShellModes::_isConversationSurface(p + "/x"));
        }
        QVERIFY(!ShellModes::_isConversationSurface("/tasks"));
        QVERIFY(!ShellModes::_isConversationSurface("/chats"));
        QCOMPARE(ShellModes::table().size(), 6);
        // Both the position of this table entry and its number of paths are pinned, so moving a
        // mode or adding a path to the fourth entry needs a change here.
        QCOMPARE(ShellModes::table().at(3).paths.size(), 28);
    }

    void barePaths()
    {
        QVERIFY(ShellModes::isBarePath("/switching"));
        QVERIFY(ShellModes::isBarePath("/onboarding"));
        // The onboarding flow is bare together with the pages below it, whereas "/switching" is
        // bare just as it stands: "/switching/x" gets the normal shell.
        QVERIFY(ShellModes::isBarePath("/onboarding-v2/welcome"));
        QVERIFY(!ShellModes::isBarePath("/switching/x"));
        QVERIFY(!ShellModes::isBarePath("/dashboard"));
    }

    void panelWidth_data()
    {
        QTest::addColumn<double>("window");
        // A negative value stands for "never resized" and is turned into std::nullopt in the test,
        // since the column type can't be empty.
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("max");
        // The largest widths in these rows agree with three quarters of the window less 296: (1366
        // - 296) * 0.75 = 802.5 here and (1000 - 296) * 0.75 = 528 in the next row.
        QTest::newRow("1366, never resized") << 1366.0 << -1.0 << 481.5 << 802.5;
        QTest::newRow("1000 raises the default to 430") << 1000.0 << -1.0 << 430.0 << 528.0;
        // By the same sum the largest width would be (840 - 296) * 0.75 = 408, less than the
        // smallest width of 430. The smallest wins, so both ends meet and the panel can't be
        // resized.
        QTest::newRow("840 is fixed at 430") << 840.0 << -1.0 << 430.0 << 430.0;
        // A stored width is clamped when it is read, not trusted as saved: 1200 comes back as
        // 802.5 in this window, and the 100 of the next row as 430.
        QTest::newRow("stored beyond the largest") << 1366.0 << 1200.0 << 802.5 << 802.5;
        QTest::newRow("stored below the smallest") << 1366.0 << 100.0 << 430.0 << 802.5;
        QTest::newRow("stored inside") << 1366.0 << 600.0 << 600.0 << 802.5;
    }
    void panelWidth()
    {
        QFETCH(double, window);
        QFETCH(double, stored);
        QFETCH(double, width);
        QFETCH(double, max);
        const auto w = ShellModes::panelSlotWidth(window, stored < 0 ? std::nullopt : std::optional<double>(stored));
        // QCOMPARE allows doubles a small relative difference, so rounding in the width arithmetic
        // does not fail a row.
        QCOMPARE(w.width, width);
        QCOMPARE(w.max, max);
    }

    void panelDrag()
    {
        // The pointer's movement is subtracted from the width: 481.5 - (-50) = 531.5. The next two
        // lines hit the limits, as 790 + 50 = 840 is cut to 802.5 and 440 - 50 = 390 is raised to
        // 430.
        QCOMPARE(ShellModes::panelWidthAfterDrag(481.5, -50, 1366), 531.5);  // left widens
        QCOMPARE(ShellModes::panelWidthAfterDrag(790, -50, 1366), 802.5);
        QCOMPARE(ShellModes::panelWidthAfterDrag(440, 50, 1366), 430.0);
    }

    void composerInset()
    {
        // The inset of 144 remains only while the first argument is false and the second is zero.
        // Changing either one alone brings it down to 0.
        QCOMPARE(ShellModes::mainPaneBottomInset(false, 0), 144.0);
        QCOMPARE(ShellModes::mainPaneBottomInset(true, 0), 0.0);
        QCOMPARE(ShellModes::mainPaneBottomInset(false, 1), 0.0);
    }

    // Per permission set: what a team member sees of the command-center menu.
    void commandCenterFilter_data()
    {
        QTest::addColumn<QStringList>("held");  // "*": every permission (no team selected)
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("expected");
        // The star is understood by this test's own predicate, not by the filter, which just asks
        // about one permission at a time.
        const QStringList all{"*"};
        QTest::newRow("own account sees everything")
            << all << "REPORTS ON"
            << QStringList{"Subjects I'm Tracking", "Goals we are pursuing", "Your digital Mentions", "Your Social Media"};
        // With nothing held, two of the four report entries remain, so those two ask for no right.
        // The other two need analytics access.
        QTest::newRow("no analytics_access: reports")
            << QStringList{} << "REPORTS ON" << QStringList{"Subjects I'm Tracking", "Goals we are pursuing"};
        QTest::newRow("no analytics_access: analytics") << QStringList{} << "ANALYTICS" << QStringList{"My Broadcasts"};
        QTest::newRow("no content_management: no digests heading") << QStringList{} << "DIGESTS" << QStringList{};
        // The entries of pages guarded by another right than their own show to a member holding both.
        QTest::newRow("content_management without digest_view: no digests")
            << QStringList{"content_management"} << "DIGESTS" << QStringList{};
        QTest::newRow("digest_view without content_management: no digests")
            << QStringList{"digest_view"} << "DIGESTS" << QStringList{};
        QTest::newRow("digest_view and content_management")
            << QStringList{"digest_view", "content_management"} << "DIGESTS" << QStringList{"Latest Digest", "All Digests"};
        // The reviews right is held as well, so this row shows that "Reviews" appears while "Ads"
        // stays hidden with analytics access alone.
        QTest::newRow("analytics_access without ads_view: no ads")
            << QStringList{"analytics_access", "reviews_view"} << "UPDATES" << QStringList{"SM Activity", "Messaging", "Reviews"};
        QTest::newRow("ads_view and analytics_access")
            << QStringList{"ads_view", "analytics_access"} << "UPDATES" << QStringList{"SM Activity", "Messaging", "Ads"};
        QTest::newRow("task_view only") << QStringList{"task_view"} << "OFFICE" << QStringList{"Tasks"};
        QTest::newRow("contacts_view") << QStringList{"contacts_view"} << "PEOPLE" << QStringList{"Contacts", "Pipeline"};
    }
    void commandCenterFilter()
    {
        QFETCH(QStringList, held);
        QFETCH(QString, section);
        QFETCH(QStringList, expected);
        const QSet<QString> set(held.begin(), held.end());
        // The lambda answers yes for any permission when the star is held, and otherwise only for
        // the names in the row.
        const auto kept = ShellMenuData::_filterByPermission(
            ShellMenuData::commandCenterMenuSections(), [&](const QString& p) { return set.contains("*") || set.contains(p); });
        QCOMPARE(labels(kept, section), expected);
        // Checks that a section whose items are all filtered out loses its heading too. labels()
        // alone would return the same empty list for a heading left without items.
        QCOMPARE(titles(kept).contains(section), !expected.isEmpty());
    }

    // A menu item asks its page's guard right, as its own or as its page's: a member it shows to
    // may open the page (the ads item asked only "ads_view" while the ads page lets in
    // "analytics_access").
    void menuItemsAskTheirGuardsRight()
    {
        // Counts the items that really reached the comparison. The loop skips several sorts of
        // item, so without the check at the end the test could pass having compared nothing.
        int guarded = 0;
        for (const MenuSection& s : everyMenu())
            for (const MenuItem& i : s.items) {
                if (!i.action.isEmpty())  // runs an action, opens no page
                    continue;
                // Cuts off the query, as the route table holds bare paths:
                // "/input-streams?provider=twitter" is looked up as "/input-streams".
                const QString path = i.route.section(QLatin1Char('?'), 0, 0);
                const RouteDef* route = routeFor(RouteTable::app().shell, {}, path);
                // An item leading to a path the table does not know fails here, which also keeps
                // the guard lookup below from using a null pointer.
                QVERIFY2(route, qPrintable(i.label + QStringLiteral(": no route ") + path));
                if (route->guardKey.isEmpty())
                    continue;
                // A guard key need not stand for a permission. When none comes back there is
                // nothing for the menu item to ask, so it is skipped.
                const auto flag = PermissionUtils::getRequiredPermission(route->guardKey);
                if (!flag)
                    continue;
                ++guarded;
                // No right at all is fine too: the guard then tells a member without it why not.
                QVERIFY2((i.requiredPermission.isEmpty() && i.pagePermission.isEmpty()) || i.requiredPermission == *flag ||
                             i.pagePermission == *flag,
                         qPrintable(i.label + QStringLiteral(" asks \"") + i.requiredPermission + QStringLiteral("\" and \"") +
                                    i.pagePermission + QStringLiteral("\", its page's guard \"") + *flag + QLatin1Char('"')));
            }
        QVERIFY(guarded > 5);
    }

    // The pages nothing else leads to have their entry in a menu, for whom their guard lets in.
    void pagesReachedByTheMenu_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("held");  // what a member holds who must see it
        QTest::newRow("ads, for a member viewing ads with analytics")
            << "/ads"
            << "commandCenter" << QStringList{"ads_view", "analytics_access"};
        QTest::newRow("audits") << "/audit"
                                << "commandCenter" << QStringList{"analytics_access"};
        QTest::newRow("mentions dossier") << "/mentions"
                                          << "commandCenter" << QStringList{"analytics_access"};
        QTest::newRow("associates") << "/associates"
                                    << "commandCenter" << QStringList{"team_view"};
        QTest::newRow("subjects") << "/subjects"
                                  << "setup" << QStringList{};
        QTest::newRow("manage plan") << "/settings/manage-plan"
                                     << "settings" << QStringList{};
        QTest::newRow("delete account") << "/delete-account"
                                        << "settings" << QStringList{};
    }
    void pagesReachedByTheMenu()
    {
        QFETCH(QString, route);
        QFETCH(QString, menu);
        QFETCH(QStringList, held);
        // The settings menu is built for a plain MEMBER, so its entries must not depend on an
        // administrator's role.
        const QList<MenuSection> sections = menu == "commandCenter" ? ShellMenuData::commandCenterMenuSections()
                                            : menu == "setup"       ? ShellMenuData::setupMenuSections({})
                                                              : ShellMenuData::settingsMenuSections(QStringLiteral("MEMBER"));
        const QSet<QString> set(held.begin(), held.end());
        // There is no star here: the predicate grants exactly the rights in the row. An item that
        // asks for one more right disappears and fails the test.
        const auto kept = ShellMenuData::_filterByPermission(sections, [&](const QString& p) { return set.contains(p); });
        QStringList routes;
        for (const auto& s : kept)
            for (const auto& i : s.items)
                routes << i.route;
        QVERIFY2(routes.contains(route), qPrintable(route + QStringLiteral(" not among ") + routes.join(QStringLiteral(", "))));
    }

    // The narrow drawer leads to messaging, reviews, ads and supporters too (no team: every right).
    void drawerReachesTheCommandCentersPages()
    {
        // The drawer entries come as variant maps. One without a "path" adds an empty string,
        // which matches none of the paths looked for.
        QStringList paths;
        for (const QVariant& e : ShellActions::instance().drawerEntries())
            paths << e.toMap().value(QStringLiteral("path")).toString();
        // Only presence is checked, so entries may be added or reordered without touching this
        // test.
        for (const char* p : {"/updates", "/messaging", "/reviews", "/ads", "/my-supporters", "/profile"})
            QVERIFY2(
                paths.contains(QString::fromLatin1(p)),
                qPrintable(QString::fromLatin1(p) + QStringLiteral(" not in the drawer: ") + paths.join(QStringLiteral(", "))));
    }

    void selection_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("selected");
        QTest::newRow("below") << "/tasks"
                               << "/tasks/123"
                               << "" << true;
        QTest::newRow("longer segment") << "/tasks"
                                        << "/tasksboard"
                                        << "" << false;
        // Selection is decided per item, not as one best match, so an entry stays selected on
        // pages below it even if another entry is selected there as well.
        QTest::newRow("several at once") << "/analytics"
                                         << "/analytics/campaigns"
                                         << "" << true;
        // The parameters named in the item's route must match, and others are ignored: "page=2"
        // does not stop the YouTube entry from being selected.
        QTest::newRow("query matches") << "/input-streams?provider=youtube"
                                       << "/input-streams"
                                       << "provider=youtube&page=2" << true;
        QTest::newRow("query differs") << "/input-streams?provider=twitter"
                                       << "/input-streams"
                                       << "provider=youtube&page=2" << false;
        // A parameter the route asks for but the location lacks counts as a mismatch, so a
        // provider's entry is not lit on the unfiltered page.
        QTest::newRow("query missing") << "/input-streams?provider=twitter"
                                       << "/input-streams"
                                       << "" << false;
        // The route's query is percent-decoded before comparing, because the location's parameters
        // arrive already decoded.
        QTest::newRow("route query decoded") << "/x?name=a%20b"
                                             << "/x"
                                             << "name=a b" << true;
    }
    void selection()
    {
        QFETCH(QString, route);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(bool, selected);
        QVariantMap q;
        // Splits at the first "=" only, so a value may contain more of them. Empty parts are
        // skipped, which makes an empty query an empty map. Nothing is decoded here, hence the
        // plain space in the last row.
        for (const QString& pair : query.split('&', Qt::SkipEmptyParts))
            q.insert(pair.section('=', 0, 0), pair.section('=', 1));
        QCOMPARE(ShellMenuData::_isSelected(route, path, q), selected);
    }

    void badges()
    {
        MenuCounts counts;
        // Relies on the notifications entry being the first item of the first section.
        MenuItem notifications = ShellMenuData::commandCenterMenuSections().first().items.first();
        // The count is still zero, and zero means no badge at all rather than a badge showing 0.
        QVERIFY(!ShellMenuData::_trailingCount(notifications, counts));
        counts.notificationsUnread = 12;
        QCOMPARE(ShellMenuData::_trailingCount(notifications, counts), std::optional<int>(12));
        // "strategies" is a key the counts do not know: never a badge.
        const auto setup = ShellMenuData::setupMenuSections();
        // Picked by position, so the label is checked next. If the menu is reordered, that check
        // fails instead of the test quietly looking at another item.
        const MenuItem strategies = setup.at(2).items.at(1);
        QCOMPARE(strategies.label, QStringLiteral("Strategies"));
        QVERIFY(!ShellMenuData::_trailingCount(strategies, counts));
    }

    void dynamicSetupItems()
    {
        MenuCounts counts;
        // The zero for "meta_ads" must give no entry. QMap sorts its keys, which would put the
        // webhook before YouTube, so the expected order below shows that the entries follow an
        // order of their own.
        counts.inputStreamsByProvider = {{"youtube", 1}, {"twitter", 2}, {"meta_ads", 0}, {"webhook_generic", 4}};
        // With false as the second argument no provider entries are made, even though there are
        // counts to show.
        QVERIFY(ShellMenuData::_dynamicItems(counts, false).isEmpty());
        const auto items = ShellMenuData::_dynamicItems(counts, true);
        QStringList got;
        for (const auto& i : items)
            got << i.label + "=" + i.route + "#" + QString::number(*i.trailingCount);
        QCOMPARE(got, (QStringList{"Twitter=/input-streams?provider=twitter#2", "YouTube=/input-streams?provider=youtube#1",
                                   "Webhook=/input-streams?provider=webhook_generic#4"}));
        const auto sections = ShellMenuData::setupMenuSections(items);
        QCOMPARE(labels(sections, "WHAT I AM TRACKING"),
                 (QStringList{"What you run", "Competitors", "Twitter", "YouTube", "Webhook", "Things I'm watching"}));
        QCOMPARE(sections.size(), 8);
    }

    void settingsUploadLogsByRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("diagnostics");
        // The role is compared without regard to case, so "debug" is enough to get the upload
        // entry.
        QTest::newRow("debug in any case") << "debug" << QStringList{"Upload Logs", "Copy IDs"};
        QTest::newRow("admin") << "ADMIN" << QStringList{"Upload Logs", "Copy IDs"};
        // An owner does not get the upload entry: it goes by the two roles above, not by rank in
        // the team.
        QTest::newRow("owner") << "OWNER" << QStringList{"Copy IDs"};
        QTest::newRow("nobody") << "" << QStringList{"Copy IDs"};
    }
    void settingsUploadLogsByRole()
    {
        QFETCH(QString, role);
        QFETCH(QStringList, diagnostics);
        const auto sections = ShellMenuData::settingsMenuSections(role);
        // The sections and their order are the same for every role in the table; just the items
        // under DIAGNOSTICS differ.
        QCOMPARE(titles(sections), (QStringList{"ACCOUNT", "DIAGNOSTICS", "SYSTEM", "SUPPORT"}));
        QCOMPARE(labels(sections, "DIAGNOSTICS"), diagnostics);
        // Two entries mean that the upload entry is there. It must come first and run an action
        // instead of opening a route.
        if (diagnostics.size() == 2)
            QCOMPARE(sections.at(1).items.first().action, QStringLiteral("uploadLogs"));
    }

    void scopeColumn()
    {
        using namespace ShellRules;
        // With no subjects there is nothing to pick, so the header falls back to the general
        // wording.
        QCOMPARE(_headerLabel(_groupByCategory({})), QStringLiteral("What you run"));
        // The subjects arrive as charlie, Alpha, bravo and are sorted before grouping, and the
        // group keeps that order. With a single category the header can name it: REGION reads as
        // "constituency".
        const auto regions = _groupByCategory(
            _alphabetical({subject("3", "charlie", "REGION"), subject("1", "Alpha", "REGION"), subject("2", "bravo", "REGION")}));
        QCOMPARE(regions.size(), 1);
        QCOMPARE(_headerLabel(regions), QStringLiteral("Pick a constituency"));
        QCOMPARE(regions.first().subjects.at(0).name, QStringLiteral("Alpha"));
        QCOMPARE(regions.first().subjects.at(2).name, QStringLiteral("charlie"));
        // Groups go by the exact spelling of the category, so "FARM" and "Farm" stay two groups
        // although both are labelled "Farms". With more than one group the header uses the general
        // "place" wording.
        const auto mixed = _groupByCategory(_alphabetical({subject("f", "Zed farm", "FARM"), subject("p", "Mill", "PLACE"),
                                                           subject("g", "Acre", "FARM"), subject("h", "Barn", "Farm")}));
        QCOMPARE(_headerLabel(mixed), QStringLiteral("Pick a place you run"));
        QStringList order;
        for (const auto& g : mixed)
            order << g.category + ":" + categoryLabel(g.category);
        QCOMPARE(order, (QStringList{"FARM:Farms", "Farm:Farms", "PLACE:Sites"}));
        QCOMPARE(categoryLabel("ORGANIZATION"), QStringLiteral("Branches"));
        // Unlike the grouping, the label lookup ignores case. A category it does not know is
        // called "Places".
        QCOMPARE(categoryLabel("region"), QStringLiteral("Constituencies"));
        QCOMPARE(categoryLabel("WHATEVER"), QStringLiteral("Places"));
        QCOMPARE(_categorySingular("region"), QStringLiteral("constituency"));
    }

    void avatar_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // Blanks at both ends are trimmed while those inside the name are kept. The initials take
        // the first and the last word, so Ada Byron Lovelace gives "AL". The "\t" in the raw
        // string is a JSON escape, which the parser turns into the real tab expected below.
        QTest::newRow("three words, odd blanks") << R"({"id":"u","email":"a@x.io","name":"  Ada   Byron \t Lovelace "})"
                                                 << "Ada   Byron \t Lovelace"
                                                 << "AL";
        // The initial is made upper case but the shown name is left as written.
        QTest::newRow("one word") << R"({"id":"u","email":"a@x.io","name":"ada"})"
                                  << "ada"
                                  << "A";
        // A name of blanks counts as no name, so the email takes its place for both the text and
        // the initial.
        QTest::newRow("blank name") << R"({"id":"u","email":"zoe@x.io","name":"   "})"
                                    << "zoe@x.io"
                                    << "Z";
        // The initial is "?" and not the "A" of "Account": the fallback text is not used as a
        // source of initials.
        QTest::newRow("nothing") << R"({"id":"u","email":""})"
                                 << "Account"
                                 << "?";
    }
    void avatar()
    {
        QFETCH(QString, json);
        QFETCH(QString, name);
        QFETCH(QString, initials);
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // while user() parses it.
        const auto u = user(json.toUtf8().constData());
        QCOMPARE(ShellRules::_resolveDisplayName(u), name);
        QCOMPARE(ShellRules::_resolveInitials(u), initials);
        QCOMPARE(ShellRules::_resolveDisplayName(std::nullopt), QStringLiteral("Account"));
        QCOMPARE(ShellRules::_resolveInitials(std::nullopt), QStringLiteral("?"));
    }

    void planLabel_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("features");
        QTest::addColumn<QString>("label");
        // Status and features are both compared without regard to case, and having all features
        // gives the highest label.
        QTest::newRow("lower case concierge") << "active"
                                              << "all"
                                              << "Concierge";
        QTest::newRow("pro") << "ACTIVE"
                             << "BASIC"
                             << "Pro";
        // The status is decisive: an inactive subscription is "Free" even with all features.
        QTest::newRow("inactive") << "INACTIVE"
                                  << "ALL"
                                  << "Free";
    }
    void planLabel()
    {
        QFETCH(QString, status);
        QFETCH(QString, features);
        QFETCH(QString, label);
        SessionContext s;
        s.subscription.status = status;
        s.subscription.features = features;
        QCOMPARE(ShellRules::_resolvePlanLabel(s), label);
        // Having no session at all reads the same as having no active plan.
        QCOMPARE(ShellRules::_resolvePlanLabel(std::nullopt), QStringLiteral("Free"));
    }

    void topBar()
    {
        // The four widths agree with taking 198 off and stopping at 0: 400 gives 202 and 518 gives
        // 320, while 100 would be negative and gives 0.
        QCOMPARE(ShellRules::titleMaxWidth(198), 0.0);
        QCOMPARE(ShellRules::titleMaxWidth(100), 0.0);
        QCOMPARE(ShellRules::titleMaxWidth(518), 320.0);
        QCOMPARE(ShellRules::titleMaxWidth(400), 202.0);
        // Without a page title the text is empty, not the application name by itself.
        QCOMPARE(ShellRules::titleText(std::nullopt, "Quorvel"), QString());
        QCOMPARE(ShellRules::titleText(QStringLiteral("Tasks"), "Quorvel"), QStringLiteral("Tasks | Quorvel"));
        // The topic comes from the first path segment, so a page below "/goals" has it too.
        // "/goalsx" is another segment and gets the help page without a topic.
        QCOMPARE(ShellRules::helpRoute("/goals/12"), QStringLiteral("/profile/help?topic=goalsStrategy"));
        QCOMPARE(ShellRules::helpRoute("/goalsx"), QStringLiteral("/profile/help"));
        QCOMPARE(ShellRules::helpRoute("/digest/latest"), QStringLiteral("/profile/help?topic=checkIns"));
        QCOMPARE(ShellRules::helpRoute("/teams"), QStringLiteral("/profile/help"));
        QCOMPARE(ShellRules::helpRoute("/profile"), QStringLiteral("/profile/help"));
    }

    void updateWording()
    {
        QCOMPARE(ShellRules::updateToastMessage(QString(120, 'a')).value_or(QString()), QString(120, 'a'));
        // The limit of 120 includes the dots: 121 letters are cut to 117 and three dots are added.
        // Exactly 120 letters pass unchanged.
        QCOMPARE(ShellRules::updateToastMessage(QString(121, 'a')).value_or(QString()), QString(117, 'a') + "...");
        // Blank text gives no message rather than an empty toast. Otherwise the blanks at both
        // ends are trimmed.
        QVERIFY(!ShellRules::updateToastMessage(QStringLiteral("   ")));
        QCOMPARE(ShellRules::updateToastMessage(QStringLiteral("  fixes  ")), std::optional<QString>(QStringLiteral("fixes")));
        // Rounds to the nearest whole number: 12.5 becomes 13, where cutting off the fraction
        // would give 12. Progress that is not known counts as 0.
        QCOMPARE(ShellRules::updatePercent(0.125), 13);
        QCOMPARE(ShellRules::updatePercent(1.0), 100);
        QCOMPARE(ShellRules::updatePercent(std::nullopt), 0);
    }
};

APP_TEST_CLASS(ShellRulesTest)
#include "test_shell_rules.moc"
