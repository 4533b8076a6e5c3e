// The sign-in page against the local service: the real page, the real authentication service and
// the real post-sign-in routing; only the window is offscreen.
#include "main/root_window.h"
#include "core/app_router.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "pages/auth/auth_page_services.h"
#include "pages/auth/auth_state.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/session_access.h"
#include "state/app_scope.h"
#include "test_env.h"
#include "test_main.h"
#include "visual_tree.h"
#include "core/role_based_navigation.h"
#include "wait_for.h"

#include <QCoro/QCoroTask>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

class SignInServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RootWindow> app;  // the app's window, the root view in it
    QPointer<AppRouter> router;
    QQuickWindow* window = nullptr;

    QQuickItem* find(const QString& name) { return apptest::findVisibleItem(window, name); }
    bool waitFor(const QString& name)
    {
        QTest::qWaitFor([&] { return find(name) != nullptr; }, 10000);
        return find(name);
    }
    void signIn(const QString& email, const QString& password)
    {
        QVERIFY(waitFor(QStringLiteral("signInButton")));
        for (const auto& [field, text] :
             {std::pair{QStringLiteral("emailField"), email}, std::pair{QStringLiteral("passwordField"), password}}) {
            find(field)->forceActiveFocus();
            for (const QChar c : text)
                QTest::keyClick(window, c.toLatin1());
        }
        QQuickItem* button = find(QStringLiteral("signInButton"));
        QTest::mouseClick(window, Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    }
    int signInRequests()
    {
        int n = 0;
        for (const auto& entry : service->journal())
            if (entry.value("target", std::string()) == "/auth/login" && entry.value("method", std::string()) == "POST")
                ++n;
        return n;
    }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        if (!DioClient::instance().isInitialized())
            apptest::waitForOrThrow(DioClient::instance().init());
    }
    void cleanupTestCase() { service.reset(); }
    void init()
    {
        env = std::make_unique<TestEnv>();
        service->reset();
        AuthPageServices::setForTesting(std::nullopt);
        router = AppRouter::createRouter(this);
        AppScope::instance().setRouter(router);
        app = std::make_unique<RootWindow>();
        window = app->createWindow();
        QVERIFY(app->loadRootView());
        window->show();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        apptest::waitForOrThrow(AuthService::instance().signOut(QStringLiteral("test")));
        app.reset();
        delete router;
        SessionAccess::clearSessionContext();
        authState().isSigningIn = false;
        authState().setAuthenticated(false);
        env.reset();
    }

    void demoAccountSignsInAndLandsOnItsHome()
    {
        signIn(QStringLiteral("demo@mendara.example"), QStringLiteral("Nerio-Demo-2026"));
        QTRY_VERIFY_WITH_TIMEOUT(authState().isAuthenticated(), 10000);
        QCOMPARE(signInRequests(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(router->location() != QLatin1String("/login"), 10000);
        const auto session = SessionAccess::sessionContext();
        QVERIFY(session.has_value());
        QTRY_COMPARE_WITH_TIMEOUT(router->path(), RoleBasedNavigation::_homeForSession(*session, true), 5000);
        QVERIFY(!authState().isSigningIn);
    }

    void refusalsShowTheirTexts_data()
    {
        QTest::addColumn<int>("scripted");  // 0: the service's own answer to a wrong password
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << 0 << "Invalid email or password. Please check your credentials and try again.";
        QTest::newRow("429") << 429 << "Too many login attempts. Please wait and try again.";
        QTest::newRow("503") << 503 << "Service temporarily unavailable. Please try again later.";
    }
    void refusalsShowTheirTexts()
    {
        QFETCH(int, scripted);
        QFETCH(QString, message);
        if (scripted)
            service->script(QStringLiteral("auth"), QStringLiteral("POST"), QStringLiteral("/auth/login"), scripted,
                            nlohmann::ordered_json{{"message", "scripted"}});
        signIn(QStringLiteral("demo@mendara.example"),
               scripted ? QStringLiteral("Nerio-Demo-2026") : QStringLiteral("wrong-password"));
        QVERIFY(waitFor(QStringLiteral("errorBannerText")));
        QTRY_COMPARE_WITH_TIMEOUT(find(QStringLiteral("errorBannerText"))->property("text").toString(), message, 5000);
        QCOMPARE(signInRequests(), 1);
        QCOMPARE(router->location(), QStringLiteral("/login"));
        QVERIFY(!authState().isAuthenticated());
    }
};

APP_TEST_CLASS(SignInServiceTest)
#include "test_sign_in_service.moc"
