#include "services/data_cache.h"
#include "services/preferences.h"
#include "held_thread_pool.h"
#include "test_env.h"
#include "test_main.h"
#include "wait_for.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QFile>
#include <QTimer>

namespace {
// A fetcher whose answer the test controls: immediate, failing, or held until released.
class FakeFetch : public QObject {
    Q_OBJECT
public:
    ordered_json answer;
    bool fail = false;
    bool hold = false;
    int calls = 0;

    DataCache::JsonFetcher fetcher()
    {
        return [this]() -> QCoro::Task<ordered_json> {
            ++calls;
            if (hold)
                co_await qCoro(this, &FakeFetch::released);
            if (fail)
                throw std::runtime_error("offline");
            co_return ordered_json(answer);  // a copy: QCoro 0.8 moves from a co_returned lvalue
        };
    }
    void release() { emit released(); }

signals:
    void released();
};

Preferences& prefs() { return Preferences::instance(); }

void storeEntry(const QString& key, const QByteArray& json, qint64 time)
{
    prefs().setString(DataCache::dataKey(key), QString::fromUtf8(json));
    prefs().setInt(DataCache::timeKey(key), time);
}

// Lets the background revalidation (started, not awaited) run to its end.
void settle() { QCoreApplication::processEvents(); }
}  // namespace

class DataCacheTest : public QObject {
    Q_OBJECT
    static constexpr qint64 now = 1750000000;

private slots:
    void init()
    {
        DataCache::setClockForTesting([] { return now; });
    }
    void cleanup() { DataCache::setClockForTesting({}); }

    void missingEntryWaitsForTheFetcherAndStoresBoth()
    {
        TestEnv env;
        FakeFetch fetch;
        fetch.answer = ordered_json::object({{"name", "Ada"}});
        const ordered_json got = apptest::waitForOrThrow(
            DataCache::getOrFetchJson(7200, fetch.fetcher(), QStringLiteral("profile")));
        QVERIFY2(got == fetch.answer, got.dump().c_str());
        QCOMPARE(fetch.calls, 1);
        QCOMPARE(prefs().getString(QStringLiteral("profile_data")), QStringLiteral(R"({"name":"Ada"})"));
        QCOMPARE(prefs().getInt(QStringLiteral("profile_data_time")), now);
    }

    // Age against time-to-live 300: younger is served at once (and still revalidated); the
    // boundary and older, and a forced refresh, wait for the fetcher.
    void timeToLiveDecidesWhetherTheCallerWaits_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("served");
        QTest::newRow("299 s") << qint64(299) << false << true;
        QTest::newRow("300 s") << qint64(300) << false << false;
        QTest::newRow("1 day") << qint64(86400) << false << false;
        QTest::newRow("fresh, forced") << qint64(0) << true << false;
    }
    void timeToLiveDecidesWhetherTheCallerWaits()
    {
        QFETCH(qint64, age);
        QFETCH(bool, force);
        QFETCH(bool, served);
        TestEnv env;
        storeEntry(QStringLiteral("team_members_raw"), R"("cached")", now - age);
        FakeFetch fetch;
        fetch.answer = "fetched";
        fetch.hold = true;
        auto task = DataCache::getOrFetchJson(300, fetch.fetcher(), QStringLiteral("team_members_raw"), force);
        QCOMPARE(fetch.calls, 1);  // every read runs the fetcher
        QCOMPARE(task.isReady(), served);
        fetch.release();
        const ordered_json got = apptest::waitForOrThrow(std::move(task));
        settle();
        QCOMPARE(got, ordered_json(served ? "cached" : "fetched"));
        QCOMPARE(prefs().getString(QStringLiteral("team_members_raw_data")), QStringLiteral(R"("fetched")"));
    }

    // A damaged preferences file can hold any stored time: one the clock cannot be compared with
    // is stale, so the caller waits for the fetcher instead of being served the entry.
    void damagedStoredTimeIsStale_data()
    {
        QTest::addColumn<QByteArray>("storedTime");
        QTest::newRow("smallest integer") << QByteArray("-9223372036854775808");
        QTest::newRow("largest integer") << QByteArray("9223372036854775807");
        QTest::newRow("before the epoch") << QByteArray("-1");
        QTest::newRow("ahead of the clock") << QByteArray::number(now + 10);
    }
    void damagedStoredTimeIsStale()
    {
        QFETCH(QByteArray, storedTime);
        TestEnv env;
        const QString path = env.path() + QStringLiteral("/damaged.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nprofile_data=42\nprofile_data_time=" + storedTime + "\n");
        file.close();
        Preferences::setFileForTesting(path);
        QCOMPARE(prefs().getInt(QStringLiteral("profile_data_time")), storedTime.toLongLong());
        FakeFetch fetch;
        fetch.answer = 7;
        fetch.hold = true;
        auto task = DataCache::getOrFetchJson(300, fetch.fetcher(), QStringLiteral("profile"));
        QVERIFY(!task.isReady());
        fetch.release();
        QCOMPARE(apptest::waitForOrThrow(std::move(task)), ordered_json(7));
        QCOMPARE(prefs().getInt(QStringLiteral("profile_data_time")), now);
    }

    // Plain value equality: a same text leaves the entry (and its time) alone; objects and
    // lists are never equal, so they are rewritten with a new time.
    void backgroundWriteOnlyWhenTheValueChanged_data()
    {
        QTest::addColumn<QByteArray>("cached");
        QTest::addColumn<QByteArray>("fetched");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("same text") << QByteArray(R"("hello")") << QByteArray(R"("hello")") << false;
        QTest::newRow("same number") << QByteArray("42") << QByteArray("42") << false;
        QTest::newRow("other text") << QByteArray(R"("hello")") << QByteArray(R"("bye")") << true;
        QTest::newRow("same object") << QByteArray(R"({"a":1})") << QByteArray(R"({"a":1})") << true;
        QTest::newRow("same list") << QByteArray("[1,2]") << QByteArray("[1,2]") << true;
    }
    void backgroundWriteOnlyWhenTheValueChanged()
    {
        QFETCH(QByteArray, cached);
        QFETCH(QByteArray, fetched);
        QFETCH(bool, rewritten);
        TestEnv env;
        storeEntry(QStringLiteral("profile"), cached, now - 10);
        FakeFetch fetch;
        fetch.answer = Json::parse(fetched);
        const ordered_json got = apptest::waitForOrThrow(
            DataCache::getOrFetchJson(7200, fetch.fetcher(), QStringLiteral("profile")));
        settle();
        QCOMPARE(got, Json::parse(cached));
        QCOMPARE(prefs().getInt(QStringLiteral("profile_data_time")), rewritten ? now : now - 10);
        QCOMPARE(prefs().getString(QStringLiteral("profile_data"))->toUtf8(), rewritten ? fetched : cached);
    }

    void failingBackgroundFetchKeepsTheEntry()
    {
        TestEnv env;
        storeEntry(QStringLiteral("user_prompts"), R"(["p1"])", now - 10);
        FakeFetch fetch;
        fetch.fail = true;
        QTest::ignoreMessage(QtInfoMsg, "[DataCache] Background fetch failed: offline");
        QCOMPARE(apptest::waitForOrThrow(DataCache::getOrFetchJson(7200, fetch.fetcher(), QStringLiteral("user_prompts"))),
                 ordered_json::array({"p1"}));
        settle();
        QTest::ignoreMessage(QtInfoMsg, "[DataCache] Background fetch failed: offline");
        QCOMPARE(apptest::waitForOrThrow(DataCache::getOrFetchJson(7200, fetch.fetcher(), QStringLiteral("user_prompts"))),
                 ordered_json::array({"p1"}));
        settle();
        QCOMPARE(prefs().getInt(QStringLiteral("user_prompts_data_time")), now - 10);
    }

    // An answer too large for the preferences store reaches its caller but is not kept, and the
    // older entry it would have replaced goes too (it is no longer the answer); one at the limit
    // is kept. On the waiting path (no entry) and on the background one (a fresh entry).
    void answerTooLargeForTheStoreIsNotKept_data()
    {
        QTest::addColumn<bool>("cachedBefore");
        QTest::addColumn<qsizetype>("textBytes");  // of the fetched value as JSON text
        QTest::addColumn<bool>("kept");
        QTest::newRow("waiting, over the limit") << false << DataCache::kMaxEntryBytes + 1 << false;
        QTest::newRow("waiting, at the limit") << false << DataCache::kMaxEntryBytes << true;
        QTest::newRow("background, over the limit") << true << DataCache::kMaxEntryBytes + 1 << false;
    }
    void answerTooLargeForTheStoreIsNotKept()
    {
        QFETCH(bool, cachedBefore);
        QFETCH(qsizetype, textBytes);
        QFETCH(bool, kept);
        TestEnv env;
        if (cachedBefore)
            storeEntry(QStringLiteral("all_tasks"), R"("older")", now - 10);
        FakeFetch fetch;
        fetch.answer = std::string(size_t(textBytes - 2), 'x');  // the quotes make up the rest
        const ordered_json got = apptest::waitForOrThrow(
            DataCache::getOrFetchJson(300, fetch.fetcher(), QStringLiteral("all_tasks")));
        settle();
        QCOMPARE(got, cachedBefore ? ordered_json("older") : fetch.answer);
        QCOMPARE(prefs().contains(QStringLiteral("all_tasks_data")), kept);
        QCOMPARE(prefs().contains(QStringLiteral("all_tasks_data_time")), kept);
        if (kept)
            QCOMPARE(prefs().getString(QStringLiteral("all_tasks_data"))->size(), textBytes);
    }

    // A long list's text is made on the thread pool after its caller has the list: while the
    // pool is held the caller has its rows and the entry still holds what it held before; let
    // go, the list lands, unless a clear or a newer write of the key came in between.
    void longListIsWrittenAfterItsCallerHasIt_data()
    {
        QTest::addColumn<int>("between");  // 0 nothing, 1 a clear of the key, 2 a newer short write
        QTest::addColumn<bool>("overLimit");
        QTest::addColumn<bool>("longListKept");
        QTest::newRow("nothing in between") << 0 << false << true;
        QTest::newRow("a clear in between") << 1 << false << false;
        QTest::newRow("a newer write in between") << 2 << false << false;
        // Sure to be over the store's limit: turned away at once, the older entry with it.
        QTest::newRow("over the limit") << 0 << true << false;
    }
    void longListIsWrittenAfterItsCallerHasIt()
    {
        QFETCH(int, between);
        QFETCH(bool, overLimit);
        QFETCH(bool, longListKept);
        TestEnv env;
        const QString key = QStringLiteral("all_tasks");
        storeEntry(key, R"(["older"])", now - 1000);  // past its time to live: the caller waits
        FakeFetch fetch;
        fetch.answer = ordered_json::array();
        for (std::size_t i = 0; i <= DataCache::kWriteOffThreadRows; ++i)
            fetch.answer.push_back(
                {{"id", "task-" + std::to_string(i)},
                 {"description",
                  std::string(overLimit ? std::size_t(DataCache::kMaxEntryBytes) / DataCache::kWriteOffThreadRows : 0, 'd')}});
        if (overLimit)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^\\[DataCache\\] Not storing ")));

        auto pool = std::make_unique<apptest::HeldThreadPool>();
        QCOMPARE(apptest::waitForOrThrow(DataCache::getOrFetchJson(300, fetch.fetcher(), key)), fetch.answer);
        QCOMPARE(prefs().getString(DataCache::dataKey(key)).value_or(QString()),
                 overLimit ? QString() : QStringLiteral(R"(["older"])"));
        if (between == 1) {
            apptest::waitForOrThrow(DataCache::clear(key));
        } else if (between == 2) {
            FakeFetch newer;
            newer.answer = ordered_json::array({"newer"});
            apptest::waitForOrThrow(DataCache::getOrFetchJson(300, newer.fetcher(), key, true));
        }
        pool.reset();  // the text is made; its landing waits on this thread's events
        apptest::turnEventLoop();

        const QString longText = QString::fromStdString(fetch.answer.dump());
        const QString expected = longListKept ? longText : between == 2 ? QStringLiteral(R"(["newer"])") : QString();
        QCOMPARE(prefs().getString(DataCache::dataKey(key)).value_or(QString()), expected);
        QCOMPARE(prefs().contains(DataCache::timeKey(key)), between != 1 && !overLimit);
    }

    void failingFetcherOnTheWaitingPathFailsAndStoresNothing()
    {
        TestEnv env;
        FakeFetch fetch;
        fetch.fail = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, apptest::waitForOrThrow(DataCache::getOrFetchJson(
                                                         300, fetch.fetcher(), QStringLiteral("profile"))));
        QVERIFY(!prefs().contains(QStringLiteral("profile_data")));
        QVERIFY(!prefs().contains(QStringLiteral("profile_data_time")));
    }

    void storedTextOfTheWrongShapeFailsTheCall()
    {
        TestEnv env;
        FakeFetch fetch;
        fetch.answer = "x";
        storeEntry(QStringLiteral("broken"), "{not json", now);
        QVERIFY_THROWS_EXCEPTION(
            DataCacheError, apptest::waitForOrThrow(DataCache::getOrFetchJson(300, fetch.fetcher(), QStringLiteral("broken"))));
        storeEntry(QStringLiteral("typed"), R"({"a":1})", now);
        std::function<QCoro::Task<QString>()> textFetcher = []() -> QCoro::Task<QString> { co_return QStringLiteral("x"); };
        QVERIFY_THROWS_EXCEPTION(
            DataCacheError, apptest::waitForOrThrow(DataCache::getOrFetch<QString>(300, textFetcher, QStringLiteral("typed"))));
        settle();
    }

    void typedValuesRoundTrip()
    {
        TestEnv env;
        std::function<QCoro::Task<QList<QString>>()> fetcher = []() -> QCoro::Task<QList<QString>> {
            co_return QList<QString>{QStringLiteral("a"), QStringLiteral("b, c")};
        };
        const auto first = apptest::waitForOrThrow(DataCache::getOrFetch<QList<QString>>(300, fetcher, QStringLiteral("names")));
        const auto second = apptest::waitForOrThrow(DataCache::getOrFetch<QList<QString>>(300, fetcher, QStringLiteral("names")));
        settle();
        QCOMPARE(first, second);
        QCOMPARE(second.value(1), QStringLiteral("b, c"));
    }

    void clearRemovesBothPreferences()
    {
        TestEnv env;
        storeEntry(QStringLiteral("profile"), "1", now);
        apptest::waitForOrThrow(DataCache::clear(QStringLiteral("profile")));
        QVERIFY(!prefs().contains(QStringLiteral("profile_data")));
        QVERIFY(!prefs().contains(QStringLiteral("profile_data_time")));
    }

    void clearByPrefixRemovesOnlyMatchingEntries()
    {
        TestEnv env;
        storeEntry(QStringLiteral("team_tasks_leader1"), "[]", now);
        storeEntry(QStringLiteral("team_tasks_leader2"), "[]", now);
        storeEntry(QStringLiteral("profile"), "{}", now);
        prefs().setString(QStringLiteral("team_tasks_view"), QStringLiteral("board"));  // not a cache entry
        QTest::ignoreMessage(QtInfoMsg, "[DataCache] Cleared 2 entries with prefix \"team_tasks_\"");
        apptest::waitForOrThrow(DataCache::clearByPrefix(QStringLiteral("team_tasks_")));
        QVERIFY(!prefs().contains(QStringLiteral("team_tasks_leader1_data")));
        QVERIFY(!prefs().contains(QStringLiteral("team_tasks_leader2_data_time")));
        QVERIFY(prefs().contains(QStringLiteral("profile_data")));
        QVERIFY(prefs().contains(QStringLiteral("profile_data_time")));
        QVERIFY(prefs().contains(QStringLiteral("team_tasks_view")));
        // Nothing matched: nothing printed.
        apptest::waitForOrThrow(DataCache::clearByPrefix(QStringLiteral("all_user_tasks::")));
    }

    // The signed-in user and the session context kept for the next start are the session's, not
    // cached answers: a team switch's flush leaves them for an offline start to show.
    void clearAllSparesTheStoredUserAndSession()
    {
        TestEnv env;
        storeEntry(QStringLiteral("profile"), "{}", now);
        storeEntry(QStringLiteral("content_news_1_20"), "[]", now);
        prefs().setString(QStringLiteral("user_data"), QStringLiteral(R"({"id":"u1"})"));
        prefs().setString(QStringLiteral("session_context_data"), QStringLiteral(R"({"userId":"u1"})"));
        prefs().setString(QStringLiteral("lastLeaderId"), QStringLiteral("l1"));
        QTest::ignoreMessage(QtInfoMsg, "[DataCache] Cleared 4 cache entries");
        apptest::waitForOrThrow(DataCache::clearAll());
        QVERIFY(!prefs().contains(QStringLiteral("profile_data")));
        QVERIFY(!prefs().contains(QStringLiteral("profile_data_time")));
        QVERIFY(!prefs().contains(QStringLiteral("content_news_1_20_data")));
        QCOMPARE(prefs().getString(QStringLiteral("user_data")), QStringLiteral(R"({"id":"u1"})"));
        QCOMPARE(prefs().getString(QStringLiteral("session_context_data")), QStringLiteral(R"({"userId":"u1"})"));
        QVERIFY(prefs().contains(QStringLiteral("lastLeaderId")));
    }

    // A fetch for one account still in flight when the cache is cleared for the next one must
    // not bring the earlier account's data back: on the waiting path and in the background.
    void writeBegunBeforeAClearNeverLandsAfterIt_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<int>("clearKind");  // 0 clearAll, 1 clearByPrefix, 2 clear
        QTest::newRow("waiting, clearAll") << false << 0;
        QTest::newRow("background, clearAll") << true << 0;
        QTest::newRow("waiting, clearByPrefix") << false << 1;
        QTest::newRow("background, clear") << true << 2;
    }
    void writeBegunBeforeAClearNeverLandsAfterIt()
    {
        QFETCH(bool, background);
        QFETCH(int, clearKind);
        TestEnv env;
        const QString key = QStringLiteral("team_members_raw");
        if (background)
            storeEntry(key, R"(["member of A"])", now - 10);
        FakeFetch fetch;
        fetch.answer = ordered_json::array({"newer member of A"});
        fetch.hold = true;
        auto task = DataCache::getOrFetchJson(300, fetch.fetcher(), key);

        const quint64 before = DataCache::generation();
        if (clearKind == 0 || (clearKind == 1 && background))
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^\\[DataCache\\] Cleared ")));
        if (clearKind == 0)
            apptest::waitForOrThrow(DataCache::clearAll());
        else if (clearKind == 1)
            apptest::waitForOrThrow(DataCache::clearByPrefix(QStringLiteral("team_")));
        else
            apptest::waitForOrThrow(DataCache::clear(key));
        QVERIFY(DataCache::generation() > before);

        fetch.release();
        apptest::waitForOrThrow(std::move(task));
        settle();
        QVERIFY(!prefs().contains(DataCache::dataKey(key)));
        QVERIFY(!prefs().contains(DataCache::timeKey(key)));

        // The next account's own read stores as usual.
        fetch.hold = false;
        fetch.answer = ordered_json::array({"member of B"});
        QCOMPARE(apptest::waitForOrThrow(DataCache::getOrFetchJson(300, fetch.fetcher(), key)), fetch.answer);
        QCOMPARE(prefs().getString(DataCache::dataKey(key)), QStringLiteral(R"(["member of B"])"));
    }
};

APP_TEST_CLASS(DataCacheTest)
#include "test_data_cache.moc"
