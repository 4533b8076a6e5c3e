// The real pages, loaded in the real root view offscreen and driven as a user would.
#include "main/root_window.h"
#include "core/app_router.h"
#include "pages/auth/auth_page_services.h"
#include "pages/auth/auth_state.h"
#include "services/dio_client.h"
#include "services/oauth_sign_in_service.h"
#include "state/modal_presence.h"
#include "state/app_scope.h"
#include "theme/app_theme.h"
#include "test_env.h"
#include "root_window_shown.h"
#include "test_main.h"
#include "visual_tree.h"

#include <QCoro/QCoroTimer>
#include <QFontInfo>
#include <QTimer>
#include <cmath>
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
// The WCAG contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

class PagesTest : public QObject {
    Q_OBJECT
    TestEnv env;
    std::unique_ptr<RootWindow> app;  // the app's window, the root view in it
    QPointer<AppRouter> router;
    QQuickWindow* window = nullptr;

    QQuickItem* find(const QString& name) { return apptest::findVisibleItem(window, name); }
    bool waitFor(const QString& name, int ms = 10000)
    {
        QTest::qWaitFor([&] { return find(name) != nullptr; }, ms);
        return find(name);
    }
    // Shown on a page whose transition has ended: its layout, focus and fonts are final.
    bool waitForSettled(const QString& name, int ms = 3000) { return apptest::waitForSettledItem(window, name, ms); }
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

    static void addThemeRows()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("dark") << "dark";
        QTest::newRow("light") << "light";
    }

private slots:
    void init()
    {
        AppRouter::setHomeRouteProvider([](double width) { return AppRouter::breakpointHome(width); });
        showRootWindow(this, router, app, window);
    }
    void cleanup()
    {
        app.reset();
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
        QTest::newRow("collect e-mail") << QStringLiteral("/collect-email") << QStringLiteral("collectEmailField");
        QTest::newRow("reset password") << QStringLiteral("/reset-password?email=a%40b.c&token=t")
                                        << QStringLiteral("newPasswordField");
        QTest::newRow("contact") << QStringLiteral("/contact") << QStringLiteral("contactSubmitButton");
    }
    void signedOutTextsUseTheUiFamily()
    {
        QFETCH(QString, location);
        QFETCH(QString, marker);
        router->go(location);
        QVERIFY2(waitForSettled(marker), qPrintable(marker));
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

    // A keyboard-only user signs in: Enter in the password field, or Tab through the form to the
    // button and Space on it. Tab reaches the link and the button, not only the two fields.
    // The sign-in page takes the keyboard in its e-mail field: typing at once fills it.
    void signInFocusesTheEmailFieldFirst()
    {
        QVERIFY(waitForSettled(QStringLiteral("signInButton")));
        QTRY_VERIFY(find(QStringLiteral("emailField"))->hasActiveFocus());
        QTest::keyClick(window, 'a');
        QCOMPARE(find(QStringLiteral("emailField"))->property("text").toString(), QStringLiteral("a"));
    }

    void keyboardOnlySignIn_data()
    {
        QTest::addColumn<bool>("byTabbingToTheButton");
        QTest::newRow("Enter in the password field") << false;
        QTest::newRow("Tab to the button, Space") << true;
    }
    void keyboardOnlySignIn()
    {
        QFETCH(bool, byTabbingToTheButton);
        QStringList calls;
        AuthPageServices::setForTesting(signInFakes(&calls));
        QVERIFY(waitFor(QStringLiteral("signInButton")));
        type(QStringLiteral("emailField"), QStringLiteral("ann@example.com"));
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(find(QStringLiteral("passwordField"))->hasActiveFocus());
        for (const QChar c : QStringLiteral("secret-pass"))
            QTest::keyClick(window, c.toLatin1());
        if (byTabbingToTheButton) {
            QTest::keyClick(window, Qt::Key_Tab);
            QTRY_VERIFY(find(QStringLiteral("forgotPasswordLink"))->hasActiveFocus());
            QTest::keyClick(window, Qt::Key_Tab);
            QTRY_VERIFY(find(QStringLiteral("signInButton"))->hasActiveFocus());
            QTest::keyClick(window, Qt::Key_Space);
        } else {
            QTest::keyClick(window, Qt::Key_Return);
        }
        QTRY_COMPARE(calls, QStringList{QStringLiteral("ann@example.com|secret-pass")});
    }

    // Tab visits every control of the sign-in page once, the top bar's actions included, in the
    // order they appear, and comes back round to the first field.
    void tabCyclesThroughEverySignInControl()
    {
        QStringList calls;
        AuthPageServices::setForTesting(signInFakes(&calls));
        QVERIFY(waitForSettled(QStringLiteral("signInButton")));
        // A disabled button takes no focus, as the platform's do: fill the form so it has its action.
        type(QStringLiteral("emailField"), QStringLiteral("ann@example.com"));
        type(QStringLiteral("passwordField"), QStringLiteral("secret-pass"));
        find(QStringLiteral("emailField"))->forceActiveFocus();
        auto focusedName = [this] {
            for (QQuickItem* item = window->activeFocusItem(); item; item = item->parentItem())
                if (!item->objectName().isEmpty())
                    return item->objectName();
            return QStringLiteral("<unnamed>");
        };
        QStringList visited{focusedName()};
        for (int i = 0; i < 16 && (visited.size() == 1 || visited.last() != visited.first()); ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            visited << focusedName();
        }
        // The window's caption buttons sit between the page's content and its top bar.
        const QStringList expected{
            QStringLiteral("emailField"),      QStringLiteral("passwordField"),   QStringLiteral("forgotPasswordLink"),
            QStringLiteral("signInButton"),    QStringLiteral("provider_x"),      QStringLiteral("provider_microsoft"),
            QStringLiteral("captionMinimize"), QStringLiteral("captionMaximize"), QStringLiteral("captionClose"),
            QStringLiteral("themeToggle"),     QStringLiteral("helpAction"),      QStringLiteral("emailField")};
        QCOMPARE(visited.join(QStringLiteral(", ")), expected.join(QStringLiteral(", ")));
    }

    // The top bar's actions take a click: nothing of the window's caption lies over them.
    void topBarActionsTakeClicks()
    {
        QStringList calls;
        AuthPageServices::setForTesting(signInFakes(&calls));
        QVERIFY(waitForSettled(QStringLiteral("themeToggle")));
        const QString before = AppScope::instance().theme()->themeMode();
        click(QStringLiteral("themeToggle"));
        QTRY_VERIFY(AppScope::instance().theme()->themeMode() != before);
        AppScope::instance().theme()->setThemeMode(QStringLiteral("system"));
        click(QStringLiteral("helpAction"));
        QTRY_COMPARE(router->location(), QStringLiteral("/contact"));
    }

    // The page's other controls act from the keyboard as they do from a click.
    void keysActivateTheSignInControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("provider");  // the browser sign-in asked for, "" = none
        QTest::addColumn<QString>("appears");   // an item the action shows, "" = none
        QTest::newRow("Microsoft tile, Return") << "provider_microsoft" << int(Qt::Key_Return) << "microsoft-signin"
                                                << "";
        QTest::newRow("X tile, Space") << "provider_x" << int(Qt::Key_Space) << "twitter"
                                       << "";
        QTest::newRow("forgot-password link, Enter") << "forgotPasswordLink" << int(Qt::Key_Enter) << ""
                                                     << "forgotEmailField";
    }
    void keysActivateTheSignInControls()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, provider);
        QFETCH(QString, appears);
        QStringList calls;
        QStringList providers;
        AuthPageServices fakes = signInFakes(&calls);
        fakes.signInWithProvider = [&providers](QString id) -> QCoro::Task<bool> {
            providers << id;
            co_return false;
        };
        AuthPageServices::setForTesting(fakes);
        QVERIFY(waitFor(control));
        find(control)->forceActiveFocus();
        QTest::keyClick(window, Qt::Key(key));
        if (!provider.isEmpty())
            QTRY_COMPARE(providers, QStringList{provider});
        if (!appears.isEmpty())
            QVERIFY(waitFor(appears));
    }

    // The keyboard focus ring stands out from the page and the card it is drawn on by at least
    // the 3:1 that a non-text mark needs, in both themes.
    void focusRingStandsOutInBothThemes_data() { addThemeRows(); }
    void focusRingStandsOutInBothThemes()
    {
        QFETCH(QString, mode);
        QStringList calls;
        AuthPageServices::setForTesting(signInFakes(&calls));
        AppScope::instance().theme()->setThemeMode(mode);
        QTRY_COMPARE(AppTheme::instance().isDark(), mode == QLatin1String("dark"));
        QVERIFY(waitFor(QStringLiteral("signInButton")));
        type(QStringLiteral("emailField"), QStringLiteral("ann@example.com"));
        type(QStringLiteral("passwordField"), QStringLiteral("secret-pass"));
        QQuickItem* button = find(QStringLiteral("signInButton"));
        button->forceActiveFocus(Qt::TabFocusReason);
        QColor ring;
        QTRY_VERIFY([&] {
            std::function<bool(QQuickItem*)> findRing = [&](QQuickItem* item) {
                for (QQuickItem* child : item->childItems()) {
                    auto* pen = child->property("border").value<QObject*>();
                    // While the button fades in, the ring hands its mark to a copy drawn over
                    // the fade and shows none itself: read it once it draws its own.
                    if (child->isVisible() && pen && pen->property("width").toReal() == 2 &&
                        pen->property("color").value<QColor>().alpha() > 0) {
                        ring = pen->property("color").value<QColor>();
                        return true;
                    }
                    if (findRing(child))
                        return true;
                }
                return false;
            };
            return findRing(button);
        }());
        for (const QColor& behind : {AppTheme::instance().bg(), AppTheme::instance().bgCard()})
            QVERIFY2(
                contrast(ring, behind) >= 3.0,
                qPrintable(
                    QStringLiteral("%1 on %2: %3:1").arg(ring.name(), behind.name()).arg(contrast(ring, behind), 0, 'f', 2)));
        AppScope::instance().theme()->setThemeMode(QStringLiteral("system"));
    }

    // While a sign-in runs, the button shows its spinner in the button's content colour, which
    // stands out from the card in both themes.
    void busySpinnerShowsInBothThemes_data() { addThemeRows(); }
    void busySpinnerShowsInBothThemes()
    {
        QFETCH(QString, mode);
        QStringList calls;
        AuthPageServices fakes = signInFakes(&calls);
        // The sign-in answers only when the case ends (it restarts the timer to fire at once); the
        // timer runs from the start, since awaiting a stopped timer returns at once.
        auto release = std::make_shared<QTimer>();
        release->setSingleShot(true);
        release->start(60000);
        fakes.signInWithEmail = [release](QString, QString) -> QCoro::Task<bool> {
            co_await release.get();
            co_return false;
        };
        AuthPageServices::setForTesting(fakes);
        AppScope::instance().theme()->setThemeMode(mode);
        QTRY_COMPARE(AppTheme::instance().isDark(), mode == QLatin1String("dark"));
        QVERIFY(waitFor(QStringLiteral("signInButton")));
        type(QStringLiteral("emailField"), QStringLiteral("ann@example.com"));
        type(QStringLiteral("passwordField"), QStringLiteral("secret-pass"));
        click(QStringLiteral("signInButton"));
        // The busy button fades to 0.38 as a whole; the spinner is looked for inside it.
        QQuickItem* button = find(QStringLiteral("signInButton"));
        QVERIFY(button);
        auto spinner = [button] {
            std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
                for (QQuickItem* child : item->childItems()) {
                    if (!child->isVisible())
                        continue;
                    if (child->objectName() == QLatin1String("loadingSpinner"))
                        return child;
                    if (QQuickItem* hit = walk(child))
                        return hit;
                }
                return nullptr;
            };
            return walk(button);
        };
        QTRY_VERIFY(spinner());
        const QColor colour = spinner()->property("color").value<QColor>();
        QVERIFY2(contrast(colour, AppTheme::instance().bgCard()) >= 3.0, qPrintable(colour.name()));
        release->start(0);
        QTRY_VERIFY(!spinner());
        AppScope::instance().theme()->setThemeMode(QStringLiteral("system"));
    }

    // An account the service has not provisioned gets the design's information dialog, which
    // counts as an open modal surface until it is dismissed.
    void accountNotFoundShowsTheInformationDialog()
    {
        QStringList calls;
        AuthPageServices fakes = signInFakes(&calls);
        fakes.signInWithProvider = [](QString) -> QCoro::Task<bool> {
            throw AccountNotProvisionedException(QStringLiteral("not here"));
            co_return false;
        };
        AuthPageServices::setForTesting(fakes);
        const int modalsBefore = ModalPresence::instance().count();
        QVERIFY(waitFor(QStringLiteral("provider_microsoft")));
        click(QStringLiteral("provider_microsoft"));
        QVERIFY(waitFor(QStringLiteral("dialogTitle")));
        QCOMPARE(find(QStringLiteral("dialogTitle"))->property("text").toString(), QStringLiteral("Account Not Found"));
        QCOMPARE(find(QStringLiteral("dialogBody"))->property("text").toString(),
                 QStringLiteral("Your account has not been provisioned yet.\n\nPlease contact your organization "
                                "administrator to obtain access."));
        QCOMPARE(ModalPresence::instance().count(), modalsBefore + 1);
        QVERIFY(!find(QStringLiteral("errorBannerText")));
        click(QStringLiteral("dismissButton"));
        QTRY_COMPARE(ModalPresence::instance().count(), modalsBefore);
        QTRY_VERIFY(!find(QStringLiteral("dialogTitle")));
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
        QTest::newRow("signed in") << true << "/_dev/strategy-card"
                                   << "/_dev/strategy-card"
                                   << "strategyCardGalleryPage";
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

    // A section without its page yet, opened on top of another page, offers the way back at both
    // widths: the page's own bar below the desktop width, the shell's top bar above it.
    void placeholderOpenedOnTopGoesBack_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("back");
        QTest::newRow("800") << 800 << "narrowBackButton";
        QTest::newRow("1600") << 1600 << "topBarBack";
    }
    void placeholderOpenedOnTopGoesBack()
    {
        QFETCH(int, width);
        QFETCH(QString, back);
        window->resize(width, 900);
        authState().setAuthenticated(true);
        router->go(QStringLiteral("/_dev/onboarding-lab"));
        QVERIFY(waitForSettled(QStringLiteral("onboardingLabPage")));
        router->push(QStringLiteral("/debug/fcm"));
        QTRY_COMPARE(router->location(), QStringLiteral("/debug/fcm"));
        QVERIFY2(waitForSettled(back), qPrintable(back));
        click(back);
        QTRY_COMPARE(router->location(), QStringLiteral("/_dev/onboarding-lab"));
        QVERIFY(!router->canPop());
    }

    // The not-found page's button leads home; the location is shown in the embedded monospace
    // family.
    void notFoundLeadsHome()
    {
        const QString control = QStringLiteral("goHomeButton");
        authState().setAuthenticated(true);
        router->go(QStringLiteral("/nowhere?x=1"));
        QVERIFY(waitForSettled(QStringLiteral("goHomeButton")));
        const QFont font = find(QStringLiteral("notFoundLocation"))->property("font").value<QFont>();
        QCOMPARE(QFontInfo(font).family(), QFontInfo(QFont(QStringLiteral("JetBrains Mono"))).family());
        QCOMPARE(find(QStringLiteral("goHomeButton"))->height(), 44.0);
        click(control);
        QTRY_COMPARE(router->location(), router->homePath());
        QVERIFY(router->location() != QLatin1String("/nowhere?x=1"));
    }
};

APP_TEST_CLASS(PagesTest)
#include "test_pages.moc"
