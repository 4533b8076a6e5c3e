/*
 * Runs the browser sign-in from the opened address to the returned tokens, with no browser and no
 * provider. A fake opener takes the random state out of the sign-in URL and schedules a callback
 * carrying it, and a fake completer records the tokens that get through. The service matches the
 * callback to the sign-in that is waiting, so a callback delivered with none pending must be
 * ignored. The tests also cover refused accounts, tokens kept out of the logs, passing a callback
 * between processes and registering the URL scheme.
 */
#include "config/brand_config.h"
#include "services/console_log_service.h"
#include "services/oauth_callback_handoff.h"
#include "services/oauth_sign_in_service.h"
#include "test_env.h"
#include "test_main.h"
#include "wait_for.h"

#include <QCoro/QCoroTask>
#include <QTimer>

namespace {
// Gives an empty string when the URL has no state parameter.
QString stateOf(const QUrl& url) { return QUrlQuery(url).queryItemValue(QStringLiteral("state")); }
}  // namespace

class OAuthTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Members are destroyed in reverse order, so the service goes before the environment it was
    // created in.
    std::unique_ptr<OAuthSignInService> service;
    QStringList completed;  // "access|refresh" of each completion
    // Holds the last address answerWith's opener received, so a test can compare its state with
    // what the service reports.
    QUrl opened;

    // Opens nothing; schedules `callbackFor(state)` to arrive as the OS would deliver it.
    void answerWith(std::function<QString(const QString& state)> callbackFor)
    {
        // The service keeps this closure after answerWith has returned, so callbackFor is captured
        // by value.
        service->setOpener([this, callbackFor](const QUrl& url) {
            opened = url;
            const QString text = callbackFor(stateOf(url));
            // The callback comes 5 ms later from the event loop, after the opener has returned and
            // the service has begun to wait. The service is the timer's context object, so the
            // call is dropped if the service is destroyed first. An empty text means that no
            // callback arrives.
            if (!text.isEmpty())
                QTimer::singleShot(5, service.get(), [this, text] { service->deliverCallback(QUrl(text)); });
            return true;
        });
    }

private slots:
    void initTestCase()
    {
        // Any configuration left in the process is dropped first, because the callback scheme and
        // the brand parameter expected below depend on the brand chosen here.
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
    }
    void init()
    {
        env = std::make_unique<TestEnv>();
        completed.clear();
        // A new service for each row keeps a pending sign-in or a remembered state from reaching
        // the next one.
        service = std::make_unique<OAuthSignInService>();
        // The fake callbacks arrive after about 5 ms, well inside this limit.
        service->setCallbackTimeoutMs(2000);
        // Since this answers true whatever it is given, a false result in these tests comes from
        // the handling of the callback and not from the completer.
        service->setCompleter([this](QString access, QString refresh) -> QCoro::Task<bool> {
            completed << access + QLatin1Char('|') + refresh;
            co_return true;
        });
    }

    // The anchored pattern fixes both length and alphabet. A repeated value would be stored once,
    // so 50 draws with one duplicate would leave a set of 49.
    void stateIsFreshAnd32FromTheAlphabet()
    {
        const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{32}$"));
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i) {
            const QString s = OAuthSignInService::_generateRandomString();
            QVERIFY(shape.match(s).hasMatch());
            seen.insert(s);
        }
        QCOMPARE(seen.size(), 50);
    }

    void signInUrlIsExact()
    {
        const QUrl url = OAuthSignInService::signInUrl(QStringLiteral("twitter"), QStringLiteral("abcDEF123"));
        // The fully encoded form is compared as a whole, which fixes the order of the parameters
        // too. The colon and slashes inside the two return paths have to appear as %3A%2F%2F, or
        // they would not survive as parameter values.
        QCOMPARE(url.toString(QUrl::FullyEncoded),
                 QStringLiteral("http://127.0.0.1:9998/oauth/twitter?origin=mobile&state=abcDEF123&brand=mendara"
                                "&successPath=mendara-auth%3A%2F%2F&failPath=mendara-auth%3A%2F%2F"));
    }

    void callbacks_data()
    {
        QTest::addColumn<QString>("callback");  // %S = the drawn state
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("completion");  // "" = none
        QTest::newRow("tokens") << "mendara-auth://?state=%S&access_token=a1&refresh_token=r1" << true << "a1|r1";
        // A refresh token is optional: the completer gets an empty one, recorded as "a1|".
        QTest::newRow("access alone") << "mendara-auth://?state=%S&access_token=a1" << true << "a1|";
        // An access token that is present but empty counts as missing, even beside a refresh
        // token.
        QTest::newRow("empty access") << "mendara-auth://?state=%S&access_token=&refresh_token=r1" << false << "";
        // Tokens with the wrong state must not reach the completer; the state is what ties a
        // callback to the sign-in that asked for it.
        QTest::newRow("state differs") << "mendara-auth://?state=other&access_token=a1&refresh_token=r1" << false << "";
        QTest::newRow("state missing") << "mendara-auth://?access_token=a1" << false << "";
        QTest::newRow("other error") << "mendara-auth://?state=%S&error=access_denied" << false << "";
        // QUrl turns the scheme into lower case when it parses, so the spelling used by the caller
        // does not matter.
        QTest::newRow("upper-case scheme") << "MENDARA-AUTH://?state=%S&access_token=a2" << true << "a2|";
    }
    void callbacks()
    {
        QFETCH(QString, callback);
        QFETCH(bool, result);
        QFETCH(QString, completion);
        // replace() changes the string in place and the captured one is const, so each call works
        // on a copy.
        answerWith([callback](const QString& state) { return QString(callback).replace(QStringLiteral("%S"), state); });
        QCOMPARE(apptest::waitForOrThrow(service->signInWithProvider(QStringLiteral("microsoft-signin"))), result);
        QCOMPARE(completed, completion.isEmpty() ? QStringList() : QStringList{completion});
        // The sign-in must be over in the failing rows as well, or the next attempt would find an
        // old one still open.
        QVERIFY(!service->isPending());
    }

    void temporaryAccountKeepsTheState()
    {
        QString sunk;
        service->setPendingStateSink([&](const QString& s) { sunk = s; });
        answerWith([](const QString& state) {
            return QStringLiteral("mendara-auth://?state=") + state + QStringLiteral("&isTemporary=true");
        });
        QVERIFY(apptest::waitForOrThrow(service->signInWithProvider(QStringLiteral("twitter"))));
        // The sink must receive the very state that went out in the URL, not a newly drawn one.
        QCOMPARE(sunk, stateOf(opened));
        QCOMPARE(service->lastTemporaryState(), std::optional<QString>(sunk));
        // A temporary account brings no tokens, so the sign-in succeeds without the completer
        // being called.
        QVERIFY(completed.isEmpty());
    }

    // The refusal is recognised whatever state it carries: a provider may send it without ours.
    void accountNotFoundRaisesWithItsDescription_data()
    {
        QTest::addColumn<QString>("stateParam");  // %S = the drawn state
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("description");
        // With no description in the callback the exception falls back to its default text; the
        // rows that give one expect it decoded, with %20 turned into spaces.
        QTest::newRow("default") << "state=%S&"
                                 << "" << AccountNotProvisionedException::defaultDescription;
        QTest::newRow("given") << "state=%S&"
                               << "&error_description=Ask%20your%20admin"
                               << "Ask your admin";
        QTest::newRow("without a state") << ""
                                         << "" << AccountNotProvisionedException::defaultDescription;
        QTest::newRow("another state") << "state=other&"
                                       << "&error_description=Ask%20your%20admin"
                                       << "Ask your admin";
    }
    void accountNotFoundRaisesWithItsDescription()
    {
        QFETCH(QString, stateParam);
        QFETCH(QString, extra);
        QFETCH(QString, description);
        answerWith([stateParam, extra](const QString& state) {
            return QStringLiteral("mendara-auth://?") + QString(stateParam).replace(QStringLiteral("%S"), state) +
                   QStringLiteral("error=account_not_found") + extra;
        });
        // QCoro::waitFor does not hand exceptions on, so a coroutine catches it.
        auto caught = [](OAuthSignInService* s) -> QCoro::Task<QString> {
            try {
                co_await s->signInWithProvider(QStringLiteral("twitter"));
            } catch (const AccountNotProvisionedException& e) {
                co_return e.toString();
            }
            // Reached when the sign-in returns normally; the comparison below then fails with a
            // readable text.
            co_return QStringLiteral("no exception");
        };
        QCOMPARE(apptest::waitForOrThrow(caught(service.get())),
                 QStringLiteral("AccountNotProvisionedException: ") + description);
        // Leaving by an exception has to end the pending sign-in just as a normal return does.
        QVERIFY(!service->isPending());
    }

    // False means the callback was not taken. This includes account_not_found, which a waiting
    // sign-in would accept whatever its state.
    void callbackWithoutPendingSignInIsIgnored()
    {
        QVERIFY(!service->deliverCallback(QUrl(QStringLiteral("mendara-auth://?state=x&access_token=a"))));
        QVERIFY(!service->deliverCallback(QUrl(QStringLiteral("mendara-auth://?error=account_not_found"))));
    }

    void foreignSchemeIsIgnoredAndTheSignInKeepsWaiting()
    {
        service->setOpener([this](const QUrl& url) {
            const QString s = stateOf(url);
            QTimer::singleShot(5, service.get(), [this, s] {
                // The state is the right one, so only the scheme can be the reason for refusal.
                // The sign-in must still be waiting afterwards, or the next delivery would not be
                // accepted.
                QVERIFY(!service->deliverCallback(QUrl(QStringLiteral("quorvel-auth://?access_token=x&state=") + s)));
                QVERIFY(service->deliverCallback(QUrl(QStringLiteral("mendara-auth://?access_token=good&state=") + s)));
            });
            return true;
        });
        QVERIFY(apptest::waitForOrThrow(service->signInWithProvider(QStringLiteral("twitter"))));
        QCOMPARE(completed, QStringList{QStringLiteral("good|")});
    }

    // Covers two ways to end without a callback: cancelling while waiting, and an opener that
    // reports failure. The second run uses the same service, so a cancelled sign-in must not block
    // a new one.
    void closedBrowserGivesFalse()
    {
        service->setOpener([this](const QUrl&) {
            QTimer::singleShot(5, service.get(), [this] { service->cancel(); });
            return true;
        });
        QVERIFY(!apptest::waitForOrThrow(service->signInWithProvider(QStringLiteral("twitter"))));
        service->setOpener([](const QUrl&) { return false; });
        QVERIFY(!apptest::waitForOrThrow(service->signInWithProvider(QStringLiteral("twitter"))));
    }

    void callbackUrlNeverReachesTheLog()
    {
        ConsoleLogService::instance().initialize();
        answerWith([](const QString& state) {
            return QStringLiteral("mendara-auth://?state=") + state +
                   QStringLiteral("&access_token=SECRETACCESS&refresh_token=SECRETREFRESH");
        });
        QVERIFY(apptest::waitForOrThrow(service->signInWithProvider(QStringLiteral("twitter"))));
        // Nothing is pending any more, and an ignored callback must stay out of the logs too.
        QVERIFY(!service->deliverCallback(QUrl(QStringLiteral("mendara-auth://?state=zz&access_token=SECRETLATE"))));
        QString console;
        for (const auto& entry : ConsoleLogService::instance().logs())
            console += entry.message + QLatin1Char('\n');
        // The three fake tokens share the prefix SECRET, so one search covers them in both the
        // console entries and the environment's log.
        QVERIFY(!console.contains(QStringLiteral("SECRET")));
        QVERIFY(!env->logText().contains(QStringLiteral("SECRET")));
    }

    void secondProcessHandsTheCallbackToTheFirst()
    {
        // The process id keeps test runs going on side by side from listening on the same name.
        const QString name = QStringLiteral("ident-test-") + QString::number(QCoreApplication::applicationPid());
        OAuthCallbackHandoff first;
        QList<QUrl> got;
        first.setSink([&](const QUrl& u) { got << u; });
        QVERIFY(first.listen(name));
        // The encoded plus sign shows whether the URL crosses unchanged: decoding it on the way
        // would turn %2B into a character that means something else in a query.
        const QUrl cb(QStringLiteral("mendara-auth://?state=s1&access_token=t%2B1"));
        QVERIFY(OAuthCallbackHandoff::callbackFromArguments({QStringLiteral("app"), cb.toString()}).has_value());
        QVERIFY(!OAuthCallbackHandoff::callbackFromArguments({QStringLiteral("app"), QStringLiteral("--flag")}).has_value());
        // Both ends live in this process, so the forwarding is started from the event loop that
        // the waiting macro below keeps running.
        QTimer::singleShot(0, [&] { QVERIFY(OAuthCallbackHandoff::forward(cb, name, 2000)); });
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 1, 3000);
        QCOMPARE(got.first(), cb);
        first.stop();
        // With the listener stopped there is no one to take the callback, and the caller has to
        // learn that from the result.
        QVERIFY(!OAuthCallbackHandoff::forward(cb, name, 200));
    }

    // On Windows the body is empty and the test passes without checking anything.
    void schemeRegistrationWritesTheDesktopEntry()
    {
#ifndef Q_OS_WIN
        const QString dir = env->path() + QStringLiteral("/applications");
        QVERIFY(registerCallbackScheme(QStringLiteral("/opt/app dir/main_mendara"), dir));
        QFile f(dir + QStringLiteral("/mendara-auth-handler.desktop"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains(QStringLiteral("MimeType=x-scheme-handler/mendara-auth;")));
        // The program's path contains a space, so it must be quoted in the Exec line or it would
        // be split into two arguments. The desktop puts the callback URL in place of %u.
        QVERIFY(text.contains(QStringLiteral("Exec=\"/opt/app dir/main_mendara\" %u")));
#endif
    }
};

APP_TEST_CLASS(OAuthTest)
#include "test_oauth.moc"
