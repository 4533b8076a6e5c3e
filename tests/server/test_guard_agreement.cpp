// The client's guards and the local service's access table agree: a page the client lets a team
// member open by a right (its route guard, its menu entry), or lets every member open, loads only
// routes whose rule asks that right, a weaker one of the same area (its view right), or none, or
// lists that show the member what the member's rights show of them; so a member who may open the
// page is never refused by what the page loads.
#include "core/route_table.h"
#include "internal.h"
#include "test_main.h"
#include "theme/shell/shell_menu_data.h"
#include "core/permission_utils.h"
#include "pages/landing/leader/hub_menus.h"
#include "state/floating_composer_session.h"
#include "widgets/chat/floating_composer_host_model.h"

#include <QSet>

namespace {
// A page, and the routes it loads when it opens (method and pattern, as the service registers them),
// or sends to through a control the page offers only to a member holding `offeredBy`'s right.
struct GuardedPage {
    const char* location;
    QList<QPair<const char*, const char*>> routes;
    QString (*offeredBy)() = nullptr;
};
const GuardedPage kGuardedPages[] = {
    {"/tasks", {{"GET", "/tasks"}}},
    {"/calendar", {{"GET", "/events"}}},
    {"/team", {{"GET", "/teams/members"}}},
    {"/team/member/:userId/edit", {{"GET", "/teams/members/:userId"}, {"PATCH", "/teams/members/:userId/permissions"}}},
    {"/notes", {{"GET", "/notes"}}},
    {"/documents", {{"GET", "/documents/available"}}},
    {"/decisions", {{"GET", "/decisions"}, {"GET", "/decisions/:id"}}},
    {"/goals", {{"GET", "/goals"}}},
    {"/strategies", {{"GET", "/strategies"}, {"GET", "/strategies/:id"}}},
    {"/contacts", {{"GET", "/contacts/mine"}, {"GET", "/contacts/:id"}}},
    {"/updates", {{"GET", "/content/:type"}, {"GET", "/content/post/:id"}}},
    {"/digests", {{"GET", "/digest/history"}}},
    {"/digest/latest", {{"GET", "/digest/latest"}}},
    {"/analytics", {{"GET", "/analytics"}, {"GET", "/user/social-media-accounts"}}},
    {"/audit", {{"GET", "/sm-audit/reports"}, {"GET", "/sm-audit/reports/:id"}}},
    {"/reports/mentions", {{"GET", "/reports/special"}}},
    {"/reports/by-subject", {{"GET", "/reports"}, {"GET", "/reports/:id"}}},
    {"/reviews", {{"GET", "/reviews"}, {"GET", "/reviews/:provider/:reviewId"}}},
    {"/ads", {{"GET", "/ads-management/ads"}}},
    {"/my-leaders", {{"GET", "/supporters/my-leaders"}}},
    {"/my-supporters", {{"GET", "/supporters"}}},
    {"/profile/brand-kit", {{"GET", "/brand-kits"}}},
    {"/profile/what-i-make", {{"GET", "/skills"}}},
    {"/profile/memory", {{"GET", "/notes/memory"}}},
    {"/profile/competitors", {{"GET", "/competitors"}}},
    {"/profile/research-context", {{"GET", "/user/profile"}, {"GET", "/user/context-for-llm"}}},
    {"/profile/operates-subjects", {{"GET", "/user/operates-subjects"}}},
    {"/configurations/whatsapp-templates", {{"GET", "/messaging/templates"}}},
    {"/profile/instructions/tweetCreationPrompt", {{"GET", "/user/prompts"}}},
    {"/profile/playbooks", {{"GET", "/notes"}}},
    // Pages every member opens: what they list shows by the member's rights.
    {"/messaging", {{"GET", "/whatsapp/messaging/conversations"}, {"GET", "/social-messaging/conversations"}}},
    {"/broadcast/activity", {{"GET", "/broadcast/activity"}}},
    {"/broadcast/notifications", {{"GET", "/broadcast/pending-actions"}}},
    {"/settings/accounts", {{"GET", "/oauth/connections"}, {"GET", "/oauth/product-connections"}}},
    {"/input-streams", {{"GET", "/bios/input-streams"}}},
    {"/subjects", {{"GET", "/subjects"}}},
    // The chat pages open for every member; the composer offers the assistant's turn by its right.
    {"/chat", {{"POST", "/conversation/respond"}}, &FloatingComposerHostModel::assistantRight},
    {"/conversation/:id",
     {{"GET", "/conversations/:id"}, {"POST", "/conversation/respond"}},
     &FloatingComposerHostModel::assistantRight},
};

// The guard key of the client's route at `location` (a child's path joined to its parent's); none
// when the route has no guard.
std::optional<QString> guardKeyOf(const std::vector<RouteDef>& routes, const QString& location, const QString& parent = {})
{
    for (const auto& r : routes) {
        const QString path = parent.isEmpty() ? r.path : parent + QLatin1Char('/') + r.path;
        if (path == location)
            return r.guardKey.isEmpty() ? std::nullopt : std::optional<QString>(r.guardKey);
        if (const auto inChild = guardKeyOf(r.children, location, path))
            return inChild;
    }
    return std::nullopt;
}

// The rights a member who may open `location` holds: its route guard's, and its menu entry's.
QSet<QString> pageRights(const QString& location)
{
    QSet<QString> rights;
    const auto& table = RouteTable::app();
    auto key = guardKeyOf(table.shell, location);
    if (!key)
        key = guardKeyOf(table.fullScreen, location);
    if (key)
        if (const auto guard = PermissionUtils::getRequiredPermission(*key))
            rights.insert(*guard);
    const auto menus = ShellMenuData::setupMenuSections() + ShellMenuData::commandCenterMenuSections();
    for (const auto& section : menus)
        for (const auto& item : section.items)
            if (item.route.section(QLatin1Char('?'), 0, 0) == location)
                for (const QString& right : {item.requiredPermission, item.pagePermission})
                    if (!right.isEmpty())
                        rights.insert(right);
    return rights;
}

// A right and the weaker ones it comes with: managing an area includes viewing it.
QSet<QString> withWeaker(const QSet<QString>& rights)
{
    QSet<QString> out = rights;
    for (const QString& r : rights)
        for (const char* suffix : {"_management", "_manage"})
            if (r.endsWith(QLatin1String(suffix)))
                out.insert(r.chopped(int(qstrlen(suffix))) + QStringLiteral("_view"));
    return out;
}
}  // namespace

class LocalServiceGuardAgreementTest : public QObject {
    Q_OBJECT
private slots:
    void aGuardedPageLoadsOnlyWhatItsRightReaches_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("offeredBy");
        for (const auto& page : kGuardedPages)
            for (const auto& [method, pattern] : page.routes)
                QTest::addRow("%s: %s %s", page.location, method, pattern)
                    << QString::fromLatin1(page.location) << QString::fromLatin1(method) << QString::fromLatin1(pattern)
                    << (page.offeredBy ? page.offeredBy() : QString());
    }
    void aGuardedPageLoadsOnlyWhatItsRightReaches()
    {
        QFETCH(QString, location);
        QFETCH(QString, method);
        QFETCH(QString, pattern);
        QFETCH(QString, offeredBy);
        const auto rule = ls::accessRuleFor(method.toStdString(), pattern.toStdString());
        QVERIFY2(rule, "the table has no rule for it");
        const auto asked = rule->rightsFor(method.toStdString(), nlohmann::ordered_json(nullptr));
        if (asked.empty())
            return;  // the account's own, or any member's
        if (rule->noneWithoutRight)
            return;  // a list that shows a member what the member's rights show of it
        QSet<QString> opened = pageRights(location);
        if (!offeredBy.isEmpty())
            opened.insert(offeredBy);
        const QSet<QString> held = withWeaker(opened);
        QStringList names;
        for (const auto& right : asked) {
            names << QString::fromStdString(right);
            if (held.contains(names.back()))
                return;
        }
        QFAIL(qPrintable(QStringLiteral("the page is opened with [%1], the route asks [%2]")
                             .arg(QStringList(held.values()).join(QStringLiteral(", ")), names.join(QStringLiteral(" or ")))));
    }

    // A menu entry shows only to a member whom its page lets in: an entry that asked for less than
    // its page's guard led a member without the right to "Access denied" (the feed's "Latest
    // Updates" asked nothing while its page asked the social flag).
    void aMenuEntryAsksWhatItsPageAsks_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("entryRight");
        QTest::addColumn<QString>("pageRight");
        const auto menus = ShellMenuData::setupMenuSections() + ShellMenuData::commandCenterMenuSections();
        for (const auto& section : menus)
            for (const auto& item : section.items)
                QTest::addRow("%s", qPrintable(item.label))
                    << item.route.section(QLatin1Char('?'), 0, 0) << item.requiredPermission << item.pagePermission;
    }
    void aMenuEntryAsksWhatItsPageAsks()
    {
        QFETCH(QString, location);
        QFETCH(QString, entryRight);
        QFETCH(QString, pageRight);
        const auto& table = RouteTable::app();
        auto key = guardKeyOf(table.shell, location);
        if (!key)
            key = guardKeyOf(table.fullScreen, location);
        const auto guard = key ? PermissionUtils::getRequiredPermission(*key) : std::nullopt;
        if (!guard)
            return;  // a page every member opens
        QSet<QString> asked;
        for (const QString& right : {entryRight, pageRight})
            if (!right.isEmpty())
                asked.insert(right);
        const QSet<QString> held = withWeaker(asked);
        QVERIFY2(held.contains(*guard),
                 qPrintable(QStringLiteral("the entry asks [%1], its page's guard asks %2").arg(entryRight, *guard)));
    }

    // The narrow command center's rows by the same rule: a member with no right sees only pages
    // every member opens, a member holding a page's right sees its row (given the area's own
    // viewing right), and one without it does not.
    void theHubShowsWhatThePagesLetIn()
    {
        const auto& table = RouteTable::app();
        auto guardOf = [&](const QString& location) -> std::optional<QString> {
            auto key = guardKeyOf(table.shell, location);
            if (!key)
                key = guardKeyOf(table.fullScreen, location);
            return key ? PermissionUtils::getRequiredPermission(*key) : std::nullopt;
        };
        auto routesShown = [](const std::function<bool(const QString&)>& holds) {
            QStringList routes;
            const HubMenus::Access member{true, holds};
            for (const auto& section : HubMenus::sections(member, QStringLiteral("System")))
                for (const auto& row : section.toMap().value(QStringLiteral("rows")).toList())
                    routes << row.toMap().value(QStringLiteral("route")).toString();
            return routes;
        };
        QStringList everyRoute = routesShown([](const QString&) { return true; });
        for (const QString& route : routesShown([](const QString&) { return false; })) {
            const auto guard = guardOf(route);
            QVERIFY2(!guard,
                     qPrintable(route + QStringLiteral(" shows without a right; its page asks ") + guard.value_or(QString())));
        }
        QSet<QString> guardRights;
        for (const QString& route : everyRoute)
            if (const auto guard = guardOf(route))
                guardRights.insert(*guard);
        for (const QString& route : everyRoute) {
            const auto guard = guardOf(route);
            if (!guard)
                continue;
            const QString right = *guard;
            // The page's right, with the rights that guard no page (an area's own viewing right).
            QVERIFY2(routesShown([&](const QString& r) { return r == right || !guardRights.contains(r); }).contains(route),
                     qPrintable(route + QStringLiteral(" is hidden from a member holding ") + right));
            // Every right but the page's: the row would lead to a refusal.
            QVERIFY2(!routesShown([&](const QString& r) { return r != right; }).contains(route),
                     qPrintable(route + QStringLiteral(" shows to a member without ") + right));
        }
    }
};

APP_TEST_CLASS(LocalServiceGuardAgreementTest)
#include "test_guard_agreement.moc"
