// The secure store against a real session keyring. Runs only under with_session_keyring.sh
// (its own CTest entry); anywhere else it skips.
#include "build_paths.h"
#include "app_run.h"
#include "services/secure_store.h"
#include "test_main.h"
#include "wait_for.h"

#include <QCoreApplication>
#include <QTemporaryDir>

class KeychainStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function, and a skip here keeps the body from running, so
    // no keyring is touched outside the recipe.
    void init()
    {
        if (qEnvironmentVariable("APP_SESSION_KEYRING") != QLatin1String("1"))
            QSKIP("needs the session keyring recipe (ctest -R test_core_keyring)");
    }

    void writeReadRemove()
    {
        // The process id keeps runs apart: entries left by an aborted run or written by a parallel
        // one belong to another service name.
        KeychainSecureStore store(QStringLiteral("com.apptest.keyring-%1").arg(QCoreApplication::applicationPid()));
        // A key that was never stored is an empty optional, not a failure.
        QCOMPARE(apptest::waitForOrThrow(store.read(QStringLiteral("never_stored"))), std::nullopt);
        apptest::waitForOrThrow(store.write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        QCOMPARE(apptest::waitForOrThrow(store.read(QStringLiteral("access_token"))),
                 std::optional<QString>(QStringLiteral("tok-1")));
        // Writing an existing key replaces its value, with no removal in between.
        apptest::waitForOrThrow(store.write(QStringLiteral("access_token"), QStringLiteral("tok-2")));
        QCOMPARE(apptest::waitForOrThrow(store.read(QStringLiteral("access_token"))),
                 std::optional<QString>(QStringLiteral("tok-2")));

        // Another service name is another application's entry: untouched by this one.
        KeychainSecureStore other(QStringLiteral("com.apptest.other-%1").arg(QCoreApplication::applicationPid()));
        // This has to be read while access_token is still stored under the first name. After the
        // removal below, an empty answer would prove nothing.
        QCOMPARE(apptest::waitForOrThrow(other.read(QStringLiteral("access_token"))), std::nullopt);

        apptest::waitForOrThrow(store.remove(QStringLiteral("access_token")));
        QCOMPARE(apptest::waitForOrThrow(store.read(QStringLiteral("access_token"))), std::nullopt);
        apptest::waitForOrThrow(store.remove(QStringLiteral("access_token")));  // removing nothing is fine
    }

    // A real start against the real keyring: nothing stored gives the all-absent probe line and
    // a signed-out start; a stored token is reported as present, never by its value.
    void coldStartProbe()
    {
        // Each start gets its own home folder, so files written there by the first run cannot show
        // up in the second.
        QTemporaryDir home;
        const apptest::Run empty = apptest::runApp(QString::fromUtf8(build_paths::appMainMendara), home.path(), true);
        QCOMPARE(empty.exitCode, 0);
        QVERIFY2(empty.fileLog.contains(QStringLiteral("[COLD_START] Keychain probe: access=false refresh=false expiry=null")),
                 qPrintable(empty.fileLog.join(QLatin1Char('\n'))));
        QVERIFY(empty.console.contains(QStringLiteral("[MAIN] ✅ AuthService initialized, authenticated: false")));
        QVERIFY(empty.fileLog.contains(QStringLiteral("[LIFECYCLE_PROBE] resume: access_token=NULL refresh_token=NULL")));

        // This is the fixed name the started program reads, not one per process, so two such runs
        // sharing a keyring would disturb each other. The first start above also relies on these
        // entries being absent.
        KeychainSecureStore appStore(QStringLiteral("com.mendara.desktop"));
        apptest::waitForOrThrow(appStore.write(QStringLiteral("access_token"), QStringLiteral("secret-token-value")));
        // The refresh token is left out on purpose of the check: access=true beside refresh=false
        // shows that the flags are worked out separately.
        apptest::waitForOrThrow(appStore.write(QStringLiteral("token_expires_at"), QStringLiteral("2030-01-01T00:00:00.000Z")));
        QTemporaryDir home2;
        const apptest::Run stored = apptest::runApp(QString::fromUtf8(build_paths::appMainMendara), home2.path(), true);
        // Cleanup comes before the checks because a failed QCOMPARE leaves the function at once
        // and would leave the token in the keyring for later starts.
        apptest::waitForOrThrow(appStore.remove(QStringLiteral("access_token")));
        apptest::waitForOrThrow(appStore.remove(QStringLiteral("token_expires_at")));
        QCOMPARE(stored.exitCode, 0);
        QVERIFY2(stored.fileLog.contains(
                     QStringLiteral("[COLD_START] Keychain probe: access=true refresh=false expiry=2030-01-01T00:00:00.000Z")),
                 qPrintable(stored.fileLog.join(QLatin1Char('\n'))));
        // The stored value is searched for in all lines of both outputs, not just in the probe
        // line.
        QVERIFY(!stored.fileLog.join(QLatin1Char('\n')).contains(QStringLiteral("secret-token-value")));
        QVERIFY(!stored.console.join(QLatin1Char('\n')).contains(QStringLiteral("secret-token-value")));
    }
};

APP_TEST_CLASS(KeychainStoreTest)
#include "test_keychain.moc"
