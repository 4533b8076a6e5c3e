/*
 * Exercises the settings file and the secret store through their public calls, then checks what
 * ended up on disk or in the store behind them. The settings tests write, flush and open the same
 * path again, so the values compared come from the file and not from the first object's memory.
 * The secret tests read and write through the process-wide store instance, with an in-memory store
 * behind it whose contents, read counter and failure switch the tests handle directly. A growing
 * counter shows that a read reached that store, a steady one that the cache answered. Coroutine
 * results are waited for on the test's thread, and a store failure comes out there as an
 * exception.
 */
#include "services/preferences.h"
#include "services/secure_store.h"
#include "test_env.h"
#include "test_main.h"
#include "wait_for.h"

#include "services/auth_service.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <chrono>

class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void storedAsIniWithFlatKeys()
    {
        // The environment comes first, since its folder holds the settings file and it must
        // outlive the objects that write there.
        TestEnv env;
        const QString path = env.path() + QStringLiteral("/flat.ini");
        {
            // The inner block ends this object's life before the file is read, so nothing checked
            // below can come from its memory.
            Preferences prefs(path);
            prefs.setString(QStringLiteral("scope.leader-1.currentSubjectId"), QStringLiteral("s1"));
            prefs.setString(QStringLiteral("folder/inside"), QStringLiteral("kept flat"));
            prefs.setString(QStringLiteral("all_user_tasks::p=::flat=false::t=_data"), QStringLiteral("[1,2]"));
            // Quotes, braces and commas are the hard case for INI text: Qt's own INI reader takes
            // an unquoted comma as a list separator, so "a, b" could come back as two items. Both
            // values must return as one unchanged string.
            prefs.setString(QStringLiteral("json"), QStringLiteral(R"({"a":1,"b":[1,2],"c":"x, y"})"));
            prefs.setString(QStringLiteral("commas"), QStringLiteral("a, b"));
            prefs.setInt(QStringLiteral("n"), 1700000000);
            prefs.setBool(QStringLiteral("flag"), true);
            prefs.flush();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.startsWith(QStringLiteral("[General]")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("[folder]")));  // "/" did not become a group

        Preferences reopened(path);
        QCOMPARE(reopened.getString(QStringLiteral("scope.leader-1.currentSubjectId")), QStringLiteral("s1"));
        QCOMPARE(reopened.getString(QStringLiteral("folder/inside")), QStringLiteral("kept flat"));
        // The part before the slash must not exist as a key of its own: only the full
        // "folder/inside" was stored.
        QVERIFY(!reopened.contains(QStringLiteral("folder")));
        QCOMPARE(reopened.getString(QStringLiteral("json")), QStringLiteral(R"({"a":1,"b":[1,2],"c":"x, y"})"));
        QCOMPARE(reopened.getString(QStringLiteral("commas")), QStringLiteral("a, b"));
        QCOMPARE(reopened.getInt(QStringLiteral("n")), qint64(1700000000));
        QCOMPARE(reopened.getBool(QStringLiteral("flag")), true);
        QVERIFY(reopened.keys().contains(QStringLiteral("folder/inside")));
        QVERIFY(reopened.keys().contains(QStringLiteral("all_user_tasks::p=::flat=false::t=_data")));
        // A key never stored gives an empty result, which a caller can tell apart from a stored
        // string.
        QVERIFY(!reopened.getString(QStringLiteral("missing")));
    }

    // A change is served from memory at once; the file is written on the store's own thread, so
    // a disk that takes its time never holds the caller, and what changes meanwhile follows in
    // one more write.
    void changesNeverWaitForTheDisk()
    {
        // The hook holds the first write at a semaphore, so the test can make changes while the
        // disk is busy and see what is served, what is counted and what is on disk at that moment.
        TestEnv env;
        const QString path = env.path() + QStringLiteral("/held.ini");
        QSemaphore gate;
        std::atomic<int> entered{0};
        std::atomic<bool> onCallersThread{false};
        QThread* caller = QThread::currentThread();
        // The hook is static, so it is set before the object exists and catches its first write.
        // It runs on whichever thread writes, so it only records what it saw in atomics; the
        // checks stay on the test's thread, where a failing one can end the test.
        Preferences::setBeforeWriteHookForTesting([&] {
            if (QThread::currentThread() == caller)
                onCallersThread = true;
            ++entered;
            gate.tryAcquire(1, 10000);  // a bound, so a write held on the caller's thread still ends
        });
        // Declared after the semaphore and counters the hook captures by reference, so on every
        // way out, a failed check included, the hook is removed before they are destroyed. The
        // permits are released first to let a write still waiting in the hook go on.
        const auto unhook = qScopeGuard([&] {
            gate.release(1000);
            Preferences::setBeforeWriteHookForTesting(nullptr);
        });
        {
            Preferences prefs(path);
            prefs.setString(QStringLiteral("themeMode"), QStringLiteral("dark"));
            QTRY_COMPARE_WITH_TIMEOUT(entered.load(), 1, 10000);  // the first write is under way, and held
            // These three changes must come after the first write has entered the hook. Made
            // earlier, they could join that write, and the count below would be 1 and not 2.
            prefs.setInt(QStringLiteral("n"), 7);
            prefs.remove(QStringLiteral("themeMode"));
            prefs.setString(QStringLiteral("lang"), QStringLiteral("de"));
            QCOMPARE(prefs.getInt(QStringLiteral("n")), qint64(7));
            QVERIFY(!prefs.contains(QStringLiteral("themeMode")));
            // No write has finished and no file exists yet, so the two answers just above can only
            // have come from memory.
            QCOMPARE(prefs.writesDoneForTesting(), quint64(0));
            QVERIFY(!QFile::exists(path));
            // Each write takes one permit; this many lets the held write and the one after it pass
            // without another release.
            gate.release(1000);
            prefs.flush();
            QCOMPARE(prefs.writesDoneForTesting(), quint64(2));  // the held one, then the rest together
        }
        QVERIFY(!onCallersThread);
        Preferences reopened(path);
        QCOMPARE(reopened.getInt(QStringLiteral("n")), qint64(7));
        QCOMPARE(reopened.getString(QStringLiteral("lang")), QStringLiteral("de"));
        QVERIFY(!reopened.contains(QStringLiteral("themeMode")));
        // The pattern asks for at least one character after "held.ini", so the settings file
        // itself does not match and only leftovers beside it would.
        QVERIFY(QDir(env.path()).entryList({QStringLiteral("held.ini?*")}).isEmpty());  // no temporary file left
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
        // Both rows expect the same outcome: the bad entry is renamed, the settings start empty,
        // and the path can be written again.
        QFETCH(bool, asFolder);
        TestEnv env;
        const QString path = env.path() + QStringLiteral("/bad.ini");
        // The section header lacks its closing bracket, so the text is not valid INI although the
        // line after it looks like a usable setting.
        const QByteArray corrupt = "[General\nthemeMode=dark\n";
        if (asFolder) {
            // A folder under the file's name cannot be opened as a file, whatever rights the test
            // runs with; removing read permission would not stop a privileged user.
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(corrupt);
        }
        // Registered before the constructor runs, because that is where the message is logged. The
        // test also fails if the message never comes.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
                                            "^\\[Preferences\\] Unreadable preferences file moved to .*bad\\.ini\\.corrupt-")));
        Preferences prefs(path);
        QVERIFY(prefs.keys().isEmpty());
        prefs.setString(QStringLiteral("themeMode"), QStringLiteral("light"));
        prefs.flush();
        // A second object reads the path while the first still lives, which works only because the
        // flush has already put the value on disk.
        QCOMPARE(Preferences(path).getString(QStringLiteral("themeMode")), QStringLiteral("light"));

        const QStringList aside = QDir(env.path()).entryList({QStringLiteral("bad.ini.corrupt-*")});
        // Exactly one entry also shows that the second opening found a good file and moved nothing
        // aside again.
        QCOMPARE(aside.size(), 1);
        if (!asFolder) {
            QFile kept(env.path() + QLatin1Char('/') + aside.first());
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), corrupt);  // nothing of the old file is lost
        }
    }
};

// Checks the in-memory store on its own first, since the cache tests further down rely on its
// contents, its failure switch and its way of reporting absent keys.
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
        // Removing a key that was never stored must complete without throwing; an exception would
        // surface here and fail the test.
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
        // The refused write left nothing behind, so a failure here means no change at all and not
        // a half-done one.
        QVERIFY(store.values.isEmpty());
    }

    void testEnvInstallsTheMemoryStore()
    {
        // Writes through the process-wide instance and looks in the environment's own store,
        // proving that the two are connected. Without that, the tests could reach the real secret
        // store of the machine.
        TestEnv env;
        apptest::waitForOrThrow(SecureStore::instance().write(QStringLiteral("user_id"), QStringLiteral("u1")));
        QCOMPARE(env.secureStore->values.value(QStringLiteral("user_id")), QStringLiteral("u1"));
    }
};

namespace {
// A platform store whose reads answer late, with what it held when the read arrived: the order of a
// store reached over a bus, where a write can overtake an earlier read's answer.
class LateAnsweringStore : public MemorySecureStore {
public:
    QCoro::Task<std::optional<QString>> read(const QString& key) override
    {
        ++readCount;
        // The value is copied before the wait, so a write during the wait does not alter this
        // answer. The key is a reference and is used only up to here, not after the coroutine
        // resumes.
        const std::optional<QString> seen = values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return seen;
    }
};

// Reads as the rest of the program does, through the process-wide instance, and blocks until the
// answer is there; a store failure is thrown to the caller.
std::optional<QString> readThroughCache(const QString& key) { return apptest::waitForOrThrow(SecureStore::instance().read(key)); }
}  // namespace

// The process store keeps what it read or wrote, so a request does not ask the platform store again,
// while every write and delete through it shows on the next read.
class SecureStoreCacheTest : public QObject {
    Q_OBJECT
private slots:
    void writesAndDeletesShowOnTheNextReadWithoutAskingTheStore_data()
    {
        QTest::addColumn<QString>("before");  // stored before the first read; empty = absent
        QTest::addColumn<QString>("write");   // written through the wrapper; empty = deleted
        QTest::newRow("refresh replaces the token") << "old-token"
                                                    << "new-token";
        QTest::newRow("sign-in stores a first token") << ""
                                                      << "first-token";
        QTest::newRow("sign-out deletes the token") << "old-token"
                                                    << "";
        QTest::newRow("deleting an absent key") << ""
                                                << "";
    }
    void writesAndDeletesShowOnTheNextReadWithoutAskingTheStore()
    {
        QFETCH(QString, before);
        QFETCH(QString, write);
        TestEnv env;
        const QString key = QStringLiteral("access_token");
        if (!before.isEmpty())
            env.secureStore->values.insert(key, before);
        // The first read has to ask the store and the second must not. For rows with no stored
        // value this also requires the absence itself to be remembered, or the counter would reach
        // 2.
        QCOMPARE(readThroughCache(key), before.isEmpty() ? std::nullopt : std::optional<QString>(before));
        QCOMPARE(readThroughCache(key), before.isEmpty() ? std::nullopt : std::optional<QString>(before));
        QCOMPARE(env.secureStore->readCount, 1);  // the second read came from the cache

        if (write.isEmpty())
            apptest::waitForOrThrow(SecureStore::instance().remove(key));
        else
            apptest::waitForOrThrow(SecureStore::instance().write(key, write));
        // Taken after the write or delete, so the comparison below covers only the read that
        // follows and not what the change itself may have cost.
        const int reads = env.secureStore->readCount;
        QCOMPARE(readThroughCache(key), write.isEmpty() ? std::nullopt : std::optional<QString>(write));
        QCOMPARE(env.secureStore->readCount, reads);
        // For a deleted key the lookup gives a null string, which compares equal to the empty
        // string of the row, so one check serves writes and deletes.
        QCOMPARE(env.secureStore->values.value(key), write);  // written through, not only cached
    }

    // After a failed write or delete the store's content is unknown: the next read asks it.
    void failedMutationLeavesTheKeyUncached_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("write") << false;
        QTest::newRow("delete") << true;
    }
    void failedMutationLeavesTheKeyUncached()
    {
        QFETCH(bool, remove);
        TestEnv env;
        const QString key = QStringLiteral("refresh_token");
        env.secureStore->values.insert(key, QStringLiteral("r1"));
        QCOMPARE(readThroughCache(key), std::optional<QString>(QStringLiteral("r1")));
        env.secureStore->failing = true;
        if (remove)
            QVERIFY_THROWS_EXCEPTION(SecureStoreError, apptest::waitForOrThrow(SecureStore::instance().remove(key)));
        else
            QVERIFY_THROWS_EXCEPTION(SecureStoreError,
                                     apptest::waitForOrThrow(SecureStore::instance().write(key, QStringLiteral("r2"))));
        // The store still fails, so an exception here proves that the read went to it. Had "r1"
        // stayed in the cache, it would have been returned without error.
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, readThroughCache(key));
        env.secureStore->failing = false;
        // Neither the failed change nor the failed read may leave a trace: once the store works
        // again, the next read fetches the untouched "r1".
        QCOMPARE(readThroughCache(key), std::optional<QString>(QStringLiteral("r1")));
    }

    // A read whose answer arrives after a write began must not put the old value back in the cache.
    void lateReadAnswerDoesNotOverwriteANewerWrite()
    {
        TestEnv env;
        auto late = std::make_unique<LateAnsweringStore>();
        // Ownership moves to the process-wide instance on the next line, so this plain pointer is
        // kept to reach the store's contents.
        LateAnsweringStore* store = late.get();
        SecureStore::setInstance(std::move(late));
        const QString key = QStringLiteral("access_token");
        store->values.insert(key, QStringLiteral("old"));
        // The task starts running at once and has captured "old" by the time it waits; the write
        // below then finishes within those 20 milliseconds or overlaps them.
        auto inFlight = SecureStore::instance().read(key);
        apptest::waitForOrThrow(SecureStore::instance().write(key, QStringLiteral("new")));
        // The early reader still receives "old", the value at the time it asked. What must not
        // happen is that this answer is cached, which the next read would show by returning "old"
        // again.
        QCOMPARE(apptest::waitForOrThrow(std::move(inFlight)), std::optional<QString>(QStringLiteral("old")));
        QCOMPARE(readThroughCache(key), std::optional<QString>(QStringLiteral("new")));
    }

    // The probes read the platform store itself, and what they read is what later reads see.
    void readFromStoreAsksThePlatformStore()
    {
        TestEnv env;
        const QString key = QStringLiteral("access_token");
        apptest::waitForOrThrow(SecureStore::instance().write(key, QStringLiteral("cached")));
        env.secureStore->values.insert(key, QStringLiteral("in the store"));  // changed outside this process
        QCOMPARE(apptest::waitForOrThrow(SecureStore::readFromStore(key)),
                 std::optional<QString>(QStringLiteral("in the store")));
        // The earlier write filled the cache without reading, so this single read is the direct
        // one. The last check then shows that its answer replaced "cached" for ordinary reads.
        QCOMPARE(env.secureStore->readCount, 1);
        QCOMPARE(readThroughCache(key), std::optional<QString>(QStringLiteral("in the store")));
    }

    // The one-time wipe empties the cache whole, even of keys it does not name, and whether or not
    // it succeeds.
    void cacheDoesNotOutliveTheOneTimeWipe_data()
    {
        QTest::addColumn<bool>("wipeFails");
        QTest::newRow("wipe succeeds") << false;
        QTest::newRow("wipe fails") << true;
    }
    void cacheDoesNotOutliveTheOneTimeWipe()
    {
        QFETCH(bool, wipeFails);
        TestEnv env;
        env.secureStore->values.insert(QStringLiteral("access_token"), QStringLiteral("a"));
        env.secureStore->values.insert(QStringLiteral("other_key"), QStringLiteral("o"));
        // Both keys are read first so that both are in the cache; otherwise later reads would
        // reach the store anyway and prove nothing about the wipe.
        QCOMPARE(readThroughCache(QStringLiteral("access_token")), std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(readThroughCache(QStringLiteral("other_key")), std::optional<QString>(QStringLiteral("o")));
        env.secureStore->failing = wipeFails;
        AuthService::instance().resetForTesting();
        // With the store failing, initialization must still complete, as an exception from it
        // would end the test here.
        apptest::waitForOrThrow(AuthService::instance().initialize());
        env.secureStore->failing = false;
        // The store is changed directly, unseen by the cache. If the cached "o" had survived the
        // wipe, the next read would return it and not the new value.
        env.secureStore->values.insert(QStringLiteral("other_key"), QStringLiteral("changed outside"));
        const int reads = env.secureStore->readCount;
        QCOMPARE(readThroughCache(QStringLiteral("other_key")), std::optional<QString>(QStringLiteral("changed outside")));
        // A successful wipe deleted this token, so it is absent. A failed one left "a" in the
        // store, and it is found again there.
        QCOMPARE(readThroughCache(QStringLiteral("access_token")),
                 wipeFails ? std::optional<QString>(QStringLiteral("a")) : std::nullopt);
        // Only growth is required: the read of other_key must have reached the store, while the
        // check leaves open whether the token's read did too.
        QVERIFY(env.secureStore->readCount > reads);
    }
};

APP_TEST_CLASS(PreferencesTest)
APP_TEST_CLASS(MemorySecureStoreTest)
APP_TEST_CLASS(SecureStoreCacheTest)
#include "test_storage.moc"
