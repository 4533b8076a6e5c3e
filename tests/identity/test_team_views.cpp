/*
 * Loads team pages and widgets from the QML resources into a bare window and checks them through
 * their properties, with no network behind the team switch. Each case gets a fresh engine and
 * window, while the session, the team context, the router slot and the sign-in flag are
 * process-wide and have to be put back afterwards. Cases reach a page's view model by object name
 * and wait on its properties, since state may change only once the event loop runs.
 */
#include "identity_fixtures.h"
#include "services/session_access.h"
#include "state/app_scope.h"
#include "test_env.h"
#include "test_main.h"
#include "core/app_router.h"
#include "core/role_based_navigation.h"
#include "core/team_switch.h"
#include "services/sign_in_status.h"
#include "view_models/team_context_view_model.h"
#include "wait_for.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module is dropped by the linker unless something refers to it; these
// macros are that reference, and without them the imports in the pages would not resolve.
Q_IMPORT_QML_PLUGIN(App_BasePlugin)
Q_IMPORT_QML_PLUGIN(App_ServicesPlugin)
Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

// The team views load, bind to their view models and show what the state says.
class TeamViewsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;

    // The caller owns the item returned and gets null when loading fails or the root is no
    // QQuickItem, so cases check it first. The window becomes only the visual parent, which does
    // not delete the item. Holding it in a local unique_ptr destroys it before cleanup() takes
    // down the window and engine.
    QQuickItem* create(const QString& file, const QVariantMap& props = {})
    {
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/App/Views/") + file));
        if (!component.isReady())
            qWarning() << component.errors();
        // Initial properties are set before the object completes, so a page already has its route
        // when its bindings and completion handlers first run.
        QObject* obj = component.createWithInitialProperties(props);
        auto* item = qobject_cast<QQuickItem*>(obj);
        if (item)
            item->setParentItem(window->contentItem());
        return item;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        window = std::make_unique<QQuickWindow>();
        window->resize(900, 700);
        SessionAccess::setSessionContext(idfix::session(idfix::twoTeams()));
    }
    void cleanup()
    {
        window.reset();
        engine.reset();
        // The fetcher outlives the case that set it, so it is removed here, or a later case would
        // inherit the failing one.
        SessionAccess::setFetcherForTesting(nullptr);
        SessionAccess::clearSessionContext();
        apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
    }

    void switchingPageShowsTheFailureAndTheWayBack()
    {
        // The failure is an empty answer, not an exception. It is installed before the page exists
        // because the page starts the switch by itself: nothing below triggers it.
        SessionAccess::setFetcherForTesting([](int) -> QCoro::Task<std::optional<SessionContext>> { co_return std::nullopt; });
        std::unique_ptr<QQuickItem> page(create(
            QStringLiteral("Team/pages/team_switching_page/TeamSwitchingPage.qml"),
            {{QStringLiteral("route"),
              QVariantMap{{QStringLiteral("inputs"), QVariantMap{{QStringLiteral("target"), QStringLiteral("Ben & Co")}}}}}}));
        QVERIFY(page);
        auto* vm = page->findChild<QObject*>(QStringLiteral("switchingViewModel"));
        QVERIFY(vm);
        // Read without waiting, before the event loop can bring the failure. The target passes
        // from route.inputs into the text with its ampersand unescaped.
        QCOMPARE(vm->property("workingText").toString(), QStringLiteral("Switching to Ben & Co..."));
        QTRY_VERIFY(vm->property("failed").toBool());
        QCOMPARE(vm->property("errorText").toString(), TeamSwitchingViewModel::failureMessage);
        QCOMPARE(vm->property("stayLabel").toString(), QStringLiteral("Stay on your account"));
    }

    // A switch that failed is left by the keys too: Escape on the failed page does what
    // "Stay on ..." does and leads home, as the page's own way back implies.
    void escapeStaysAfterAFailedSwitch()
    {
        const bool wasSignedIn = SignInStatus::instance().isAuthenticated();
        SignInStatus::instance().setAuthenticated(true);
        QPointer<AppRouter> router = AppRouter::createRouter(this);
        AppScope::instance().setRouter(router);
        // Declared before the page, so it runs after the page is destroyed, also when a check
        // returns early. The scope lets go of the router before the delete, so it never holds a
        // dangling pointer.
        const auto restore = qScopeGuard([&] {
            AppScope::instance().setRouter(nullptr);
            delete router;
            SignInStatus::instance().setAuthenticated(wasSignedIn);
        });
        router->go(QStringLiteral("/switching?target=Ben"));
        // The path leaves out the query, and still being here proves that the later move home
        // comes from the key.
        QCOMPARE(router->path(), QStringLiteral("/switching"));
        SessionAccess::setFetcherForTesting([](int) -> QCoro::Task<std::optional<SessionContext>> { co_return std::nullopt; });
        window->show();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        std::unique_ptr<QQuickItem> page(
            create(QStringLiteral("Team/pages/team_switching_page/TeamSwitchingPage.qml"),
                   {{QStringLiteral("route"),
                     QVariantMap{{QStringLiteral("inputs"), QVariantMap{{QStringLiteral("target"), QStringLiteral("Ben")}}}}}}));
        QVERIFY(page);
        auto* vm = page->findChild<QObject*>(QStringLiteral("switchingViewModel"));
        QVERIFY(vm);
        QTRY_VERIFY(vm->property("failed").toBool());
        QTest::keyClick(window.get(), Qt::Key_Escape);
        // Home for the account it stayed on (no team before the switch).
        QTRY_COMPARE(router->path(), RoleBasedNavigation::getHomeRouteSync());
    }

    void selectorListsTheSessionsTeams()
    {
        std::unique_ptr<QQuickItem> page(create(QStringLiteral("Team/pages/team/TeamSelectorPage.qml")));
        QVERIFY(page);
        auto* vm = page->findChild<QObject*>(QStringLiteral("teamSelectorViewModel"));
        QVERIFY(vm);
        QTRY_COMPARE(vm->property("memberships").toList().size(), 2);
        // Called by name because the view model is known here only as a QObject; the result is
        // then read from the shared team context, not from the page.
        QMetaObject::invokeMethod(vm, "select", Q_ARG(QString, QStringLiteral("L2")));
        QTRY_COMPARE(AppScope::instance().teamContext()->currentLeaderIdText(), QStringLiteral("L2"));
    }

    void pillAndSheetLoad()
    {
        std::unique_ptr<QQuickItem> pill(create(QStringLiteral("Common/widgets/team_pill/TeamPill.qml")));
        QVERIFY(pill);
        QVERIFY(pill->property("shown").toBool());
        QCOMPARE(pill->property("memberships").toList().size(), 2);
        // The sheet is only compiled, never created: this catches syntax errors and unresolved
        // types, not faults in running bindings.
        QQmlComponent sheet(engine.get(),
                            QUrl(QStringLiteral("qrc:/App/Views/Team/widgets/team_switch_modal/TeamSwitchModal.qml")));
        QVERIFY2(sheet.isReady(), qPrintable(sheet.errorString()));
        // The same pill stays alive while session, current team and team list are emptied, so it
        // has to hide through its bindings and not by being loaded again.
        SessionAccess::clearSessionContext();
        apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
        AppScope::instance().teamContext()->setAvailableTeams({});
        QTRY_VERIFY(!pill->property("shown").toBool());
    }
};

APP_TEST_CLASS(TeamViewsTest)
#include "test_team_views.moc"
