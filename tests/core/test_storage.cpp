#include "services/preferences.h"
#include "services/secure_store.h"
#include "test_env.h"
#include "test_main.h"
#include "wait_for.h"

#include <QCoro/QCoroTask>
#include <QDir>

class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void storedAsIniWithFlatKeys()
    {
        TestEnv env;
        const QString path = env.path() + QStringLiteral("/flat.ini");
        {
            Preferences prefs(path);
            prefs.setString(QStringLiteral("scope.leader-1.currentSubjectId"), QStringLiteral("s1"));
            prefs.setString(QStringLiteral("folder/inside"), QStringLiteral("kept flat"));
            prefs.setString(QStringLiteral("all_user_tasks::p=::flat=false::t=_data"), QStringLiteral("[1,2]"));
            prefs.setString(QStringLiteral("json"), QStringLiteral(R"({"a":1,"b":[1,2],"c":"x, y"})"));
            prefs.setString(QStringLiteral("commas"), QStringLiteral("a, b"));
            prefs.setInt(QStringLiteral("n"), 1700000000);
            prefs.setBool(QStringLiteral("flag"), true);
            prefs.sync();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.startsWith(QStringLiteral("[General]")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("[folder]")));  // "/" did not become a group

        Preferences reopened(path);
        QCOMPARE(reopened.getString(QStringLiteral("scope.leader-1.currentSubjectId")), QStringLiteral("s1"));
        QCOMPARE(reopened.getString(QStringLiteral("folder/inside")), QStringLiteral("kept flat"));
        QVERIFY(!reopened.contains(QStringLiteral("folder")));
        QCOMPARE(reopened.getString(QStringLiteral("json")), QStringLiteral(R"({"a":1,"b":[1,2],"c":"x, y"})"));
        QCOMPARE(reopened.getString(QStringLiteral("commas")), QStringLiteral("a, b"));
        QCOMPARE(reopened.getInt(QStringLiteral("n")), qint64(1700000000));
        QCOMPARE(reopened.getBool(QStringLiteral("flag")), true);
        QVERIFY(reopened.keys().contains(QStringLiteral("folder/inside")));
        QVERIFY(reopened.keys().contains(QStringLiteral("all_user_tasks::p=::flat=false::t=_data")));
        QVERIFY(!reopened.getString(QStringLiteral("missing")));
    }

    // A corrupt file and one that cannot be read at all (a folder in its place).
    void badFileIsKeptAsideAndStartGoesOn_data()
    {
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("corrupt") << false;
        QTest::newRow("unreadable") << true;
    }
    void badFileIsKeptAsideAndStartGoesOn()
    {
        QFETCH(bool, asFolder);
        TestEnv env;
        const QString path = env.path() + QStringLiteral("/bad.ini");
        const QByteArray corrupt = "[General\nthemeMode=dark\n";
        if (asFolder) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(corrupt);
        }
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
                                            "^\\[Preferences\\] Unreadable preferences file moved to .*bad\\.ini\\.corrupt-")));
        Preferences prefs(path);
        QVERIFY(prefs.keys().isEmpty());
        prefs.setString(QStringLiteral("themeMode"), QStringLiteral("light"));
        prefs.sync();
        QCOMPARE(Preferences(path).getString(QStringLiteral("themeMode")), QStringLiteral("light"));

        const QStringList aside = QDir(env.path()).entryList({QStringLiteral("bad.ini.corrupt-*")});
        QCOMPARE(aside.size(), 1);
        if (!asFolder) {
            QFile kept(env.path() + QLatin1Char('/') + aside.first());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), corrupt);  // nothing of the old file is lost
        }
    }
};

class MemorySecureStoreTest : public QObject {
    Q_OBJECT
private slots:
    void readWriteRemove()
    {
        MemorySecureStore store;
        QCOMPARE(apptest::waitForOrThrow(store.read(QStringLiteral("access_token"))), std::nullopt);
        apptest::waitForOrThrow(store.write(QStringLiteral("access_token"), QStringLiteral("a1")));
        QCOMPARE(apptest::waitForOrThrow(store.read(QStringLiteral("access_token"))),
                 std::optional<QString>(QStringLiteral("a1")));
        apptest::waitForOrThrow(store.write(QStringLiteral("access_token"), QStringLiteral("a2")));
        QCOMPARE(apptest::waitForOrThrow(store.read(QStringLiteral("access_token"))),
                 std::optional<QString>(QStringLiteral("a2")));
        apptest::waitForOrThrow(store.remove(QStringLiteral("access_token")));
        apptest::waitForOrThrow(store.remove(QStringLiteral("never_stored")));
        QCOMPARE(apptest::waitForOrThrow(store.read(QStringLiteral("access_token"))), std::nullopt);
    }

    void failingStoreThrowsTheStoreError()
    {
        MemorySecureStore store;
        store.failing = true;
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, apptest::waitForOrThrow(store.read(QStringLiteral("k"))));
        QVERIFY_THROWS_EXCEPTION(SecureStoreError,
                                 apptest::waitForOrThrow(store.write(QStringLiteral("k"), QStringLiteral("v"))));
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, apptest::waitForOrThrow(store.remove(QStringLiteral("k"))));
        QVERIFY(store.values.isEmpty());
    }

    void testEnvInstallsTheMemoryStore()
    {
        TestEnv env;
        apptest::waitForOrThrow(SecureStore::instance().write(QStringLiteral("user_id"), QStringLiteral("u1")));
        QCOMPARE(env.secureStore->values.value(QStringLiteral("user_id")), QStringLiteral("u1"));
    }
};

APP_TEST_CLASS(PreferencesTest)
APP_TEST_CLASS(MemorySecureStoreTest)
#include "test_storage.moc"
