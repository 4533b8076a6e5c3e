// The real pages, loaded in the real root view offscreen and driven as a user would.
#include "config/app_router.h"
#include "pages/auth/auth_page_services.h"
#include "pages/auth/auth_state.h"
#include "services/dio_client.h"
#include "state/app_scope.h"
#include "test_env.h"
#include "test_main.h"
#include "visual_tree.h"

#include <QFontInfo>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

namespace {
AuthPageServices signInFakes(QStringList* calls, std::function<void()> failure = {})
{
    AuthPageServices s;
    s.signInWithEmail = [calls, failure](QString e, QString p) -> QCoro::Task<bool> {
        *calls << e + QLatin1Char('|') + p;
        if (failure)
            failure();
        co_return true;
    };
    s.fetchSessionContext = []() -> QCoro::Task<bool> { co_return true; };
    s.handlePostAuth = [](QObject*) -> QCoro::Task<void> {
        AppRouter::current()->go(AppRouter::homeRoute(AppRouter::current()->windowWidth()));
        co_return;
    };
    s.homeRoute = [](double) -> QCoro::Task<QString> { co_return QStringLiteral("/dashboard"); };
    s.onboardingStatus = [] { return QString(); };
    s.pendingStateKey = [] { return QString(); };
    s.guardOrProceed = [](QString) -> QCoro::Task<bool> { co_return true; };
    s.signInWithProvider = [](QString) -> QCoro::Task<bool> { co_return false; };
    s.currentUserEmail = [] { return QString(); };
    return s;
}
}  // namespace

class PagesTest : public QObject {
    Q_OBJECT
    TestEnv env;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QPointer<AppRouter> router;
    QQuickWindow* window = nullptr;

    QQuickItem* find(const QString& name) { return apptest::findVisibleItem(window, name); }
    bool waitFor(const QString& name, int ms = 3000)
    {
        QElapsedTimer t;
        t.start();
        while (!find(name) && t.elapsed() < ms)
            QTest::qWait(20);
        return find(name);
    }
    void type(const QString& field, const QString& text)
    {
        QQuickItem* item = find(field);
        QVERIFY2(item, qPrintable(field));
        item->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
    void click(const QString& name)
    {
        QQuickItem* item = find(name);
        QVERIFY2(item, qPrintable(name));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

private slots:
    void init()
    {
        AppRouter::setHomeRouteProvider([](double width) { return AppRouter::breakpointHome(width); });
        router = AppRouter::createRouter(this);
        AppScope::instance().setRouter(router);
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->load(QUrl(QStringLiteral("qrc:/App/Views/main/qml/AppRoot.qml")));
        QVERIFY(!engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().constFirst());
        QVERIFY(window);
        window->show();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        engine.reset();
        window = nullptr;
        delete router;
        AuthPageServices::setForTesting(std::nullopt);
        AppRouter::setHomeRouteProvider({});
        authState().isSigningIn = false;
        authState().setAuthenticated(false);
    }

    void signInByEmailLandsHome()
    {
        QStringList calls;
        AuthPageServices::setForTesting(signInFakes(&calls));
        QVERIFY(waitFor(QStringLiteral("signInButton")));
        type(QStringLiteral("emailField"), QStringLiteral(" ann+demo@example.com "));
        type(QStringLiteral("passwordField"), QStringLiteral("secret-pass"));
        click(QStringLiteral("signInButton"));
        QTRY_COMPARE(calls, QStringList{QStringLiteral("ann+demo@example.com|secret-pass")});
        QTRY_COMPARE(router->location(), QStringLiteral("/dashboard"));
        QVERIFY(authState().isAuthenticated());
        // The owner's home is the dashboard page itself.
        QVERIFY(waitFor(QStringLiteral("dashboardPage")));
    }

    // Every text of the signed-out pages resolves to the embedded UI family (or the monospace one),
    // never to the platform's default family.
    void signedOutTextsUseTheUiFamily_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("marker");
        QTest::newRow("sign-in") << QStringLiteral("/login") << QStringLiteral("signInButton");
        QTest::newRow("collect e-mail") << QStringLiteral("/collect-email") << QString();
        QTest::newRow("reset password") << QStringLiteral("/reset-password?email=a%40b.c&token=t") << QString();
    }
    void signedOutTextsUseTheUiFamily()
    {
        QFETCH(QString, location);
        QFETCH(QString, marker);
        router->go(location);
        if (!marker.isEmpty())
            QVERIFY(waitFor(marker));
        QTest::qWait(400);  // the page transition
        const QString ui = QFontInfo(QFont(QStringLiteral("NeueHaasGrotesk"))).family();
        const QString mono = QFontInfo(QFont(QStringLiteral("JetBrains Mono"))).family();
        QVERIFY2(ui != QFontInfo(QFont(QStringLiteral("DejaVu Sans"))).family(), qPrintable(ui));
        QStringList wrong;
        int texts = 0;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item->isVisible())
                return;
            const QVariant font = item->property("font");
            const QVariant text = item->property("text");
            if (font.canConvert<QFont>() && text.isValid() && !text.toString().isEmpty()) {
                ++texts;
                const QString family = QFontInfo(font.value<QFont>()).family();
                if (family != ui && family != mono)
                    wrong << text.toString().left(30) + QStringLiteral(" -> ") + family;
            }
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(window->contentItem());
        QVERIFY(texts > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void refusedSignInShowsItsText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << 401 << "Invalid email or password. Please check your credentials and try again.";
        QTest::newRow("too many attempts") << 429 << "Too many login attempts. Please wait and try again.";
        QTest::newRow("unavailable") << 503 << "Service temporarily unavailable. Please try again later.";
    }
    void refusedSignInShowsItsText()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QStringList calls;
        AuthPageServices::setForTesting(signInFakes(&calls, [status] {
            DioResponse r;
            r.statusCode = status;
            throw DioException(DioExceptionType::badResponse, QStringLiteral("refused"), r);
        }));
        QVERIFY(waitFor(QStringLiteral("signInButton")));
        type(QStringLiteral("emailField"), QStringLiteral("ann@example.com"));
        type(QStringLiteral("passwordField"), QStringLiteral("wrong-pass"));
        click(QStringLiteral("signInButton"));
        QVERIFY(waitFor(QStringLiteral("errorBannerText")));
        QCOMPARE(find(QStringLiteral("errorBannerText"))->property("text").toString(), message);
        QCOMPARE(router->location(), QStringLiteral("/login"));
        QVERIFY(!authState().isAuthenticated());
    }

    void deepLinks_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("landsAt");
        QTest::addColumn<QString>("shows");  // object name of an item of the page
        QTest::newRow("signed out") << false << "/tasks/7"
                                    << "/login"
                                    << "signInButton";
        QTest::newRow("signed in") << true << "/tasks/7"
                                   << "/tasks/7"
                                   << "placeholderTitle";
        QTest::newRow("reset link signed out") << false << "/reset-password?email=ann%40example.com&token=t1"
                                               << "/reset-password?email=ann%40example.com&token=t1"
                                               << "resetButton";
        QTest::newRow("unknown signed in") << true << "/nowhere?x=1"
                                           << "/nowhere?x=1"
                                           << "notFoundLocation";
    }
    void deepLinks()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, location);
        QFETCH(QString, landsAt);
        QFETCH(QString, shows);
        authState().setAuthenticated(signedIn);
        router->go(location);
        QCOMPARE(router->location(), landsAt);
        QVERIFY2(waitFor(shows), qPrintable(shows));
        if (shows == QLatin1String("notFoundLocation"))
            QCOMPARE(find(shows)->property("text").toString(), location);
    }
};

APP_TEST_CLASS(PagesTest)
#include "test_pages.moc"
