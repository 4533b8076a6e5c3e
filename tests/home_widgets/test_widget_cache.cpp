// The widget cache over the box store: time-to-live, hashes, dismissals, and whose entries are
// whose (account, team, subject).
#include "services/box_store.h"
#include "services/widget_cache_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

namespace {
template <typename T>
T wait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}
void wait(QCoro::Task<void>&& task) { apptest::waitForOrThrow(std::move(task)); }
}  // namespace

class WidgetCacheTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // The time the cache sees. Tests move it by hand, so an entry expires without any waiting.
    QDateTime now;
    // The account and the team with a bar between them; "usr-a|" is an account without a team. The
    // same text is the owner under which the tests look into the boxes.
    QString owner;

    // The two functions read the members at the moment they are called, so a test can change now
    // or owner under a cache that already exists. They capture this, and the cache must not
    // outlive the test object.
    std::unique_ptr<WidgetCacheService> makeCache()
    {
        auto cache = std::make_unique<WidgetCacheService>();
        cache->clock = [this] { return now; };
        cache->ownerKey = [this] { return owner; };
        return cache;
    }

private slots:
    // Gives every test and every data row an empty directory. Assigning dir deletes the previous
    // one, which the store has let go of by then, since cleanup() has moved its root away.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        BoxStore::setRootForTesting(dir->path());
        now = QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0));
        owner = QStringLiteral("usr-a|");
    }
    void cleanup() { BoxStore::setRootForTesting(QString()); }

    // The limits in seconds: 5 minutes for tasks, 15 for analytics, 30 for digest and 10 for
    // goals.
    void timeToLive_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("servedUntilSecs");
        QTest::newRow("tasks") << "tasks" << 300;
        QTest::newRow("analytics") << "analytics" << 900;
        QTest::newRow("digest") << "digest" << 1800;
        QTest::newRow("goals") << "goals" << 600;
    }
    void timeToLive()
    {
        QFETCH(QString, module);
        QFETCH(int, servedUntilSecs);
        auto cache = makeCache();
        const QDateTime saved = now;
        wait(cache->saveModuleData(module, ordered_json{{"n", 1}}, saved, QStringLiteral("h1")));
        // The limit itself still counts as valid. Tasks saved at 10:00:00 are served at 10:05:00
        // and are gone at 10:05:01.
        now = saved.addSecs(servedUntilSecs);
        QVERIFY(wait(cache->getAllValidModules()).contains(module));
        QCOMPARE(wait(cache->getModuleHash(module)).value_or(QString()), QStringLiteral("h1"));
        now = saved.addSecs(servedUntilSecs + 1);
        // An expired hash is none but the entry stays until the next full read deletes it.
        QVERIFY(!wait(cache->getModuleHash(module)));
        QVERIFY(BoxStore::instance().openBox(QStringLiteral("widget_cache")).count(owner) == 1);
        QVERIFY(!wait(cache->getAllValidModules()).contains(module));
        QCOMPARE(BoxStore::instance().openBox(QStringLiteral("widget_cache")).count(owner), 0);
    }

    void unusableEntriesAreDeleted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("usable");
        // The clock stands at 10:00 and the entries are from 09:59 with 10 minutes to live, so a
        // row that is refused is refused for its form, not its age. Missing computedAt and hash
        // are allowed.
        QTest::newRow("no computedAt, no hash")
            << R"({"data": {"a": 1}, "cachedAt": "2026-12-15T09:59:00", "ttlMinutes": 10})" << true;
        // 10.0 parses as a real number, and ttlMinutes must be an integer in the JSON; its value
        // being whole isn't enough.
        QTest::newRow("real ttl") << R"({"data": {}, "cachedAt": "2026-12-15T09:59:00", "ttlMinutes": 10.0})" << false;
        QTest::newRow("text ttl") << R"({"data": {}, "cachedAt": "2026-12-15T09:59:00", "ttlMinutes": "10"})" << false;
        QTest::newRow("not JSON") << "{oops" << false;
        QTest::newRow("data a list") << R"({"data": [], "cachedAt": "2026-12-15T09:59:00", "ttlMinutes": 10})" << false;
    }
    void unusableEntriesAreDeleted()
    {
        QFETCH(QString, text);
        QFETCH(bool, usable);
        auto cache = makeCache();
        wait(cache->initialize());
        Box box = BoxStore::instance().openBox(QStringLiteral("widget_cache"));
        // Written past the cache, as it would not produce such texts itself. The key is the module
        // name and the character 0x1F, with nothing after it while no subject is set; a key built
        // differently would not be found as "goals".
        box.put(owner, QStringLiteral("goals") + QChar(0x1F), text);
        const auto modules = wait(cache->getAllValidModules());
        QCOMPARE(modules.contains(QStringLiteral("goals")), usable);
        QCOMPARE(box.count(owner), usable ? 1 : 0);
        if (usable) {
            // Reads the text a second time because the cache hands out only the data and the hash.
            // Without a computedAt of its own, the entry takes the time it was cached.
            const auto entry = CacheEntry::fromJson(ordered_json::parse(text.toStdString()));
            QCOMPARE(entry.computedAt, entry.cachedAt);
            QCOMPARE(entry.hash, QString());
            // A valid entry without a hash gives an empty text, which is different from no hash at
            // all; the fallback "none" would show up if the cache returned nothing.
            QCOMPARE(wait(cache->getModuleHash(QStringLiteral("goals"))).value_or(QStringLiteral("none")), QString());
        }
    }

    // Compares the stored text character by character. The data keeps b before a, as it was given,
    // and the entry's own keys have a fixed order. cachedAt comes from the test clock as local
    // time without a zone, while computedAt was given in UTC and keeps its Z.
    void entryTextKeepsItsKeyOrder()
    {
        auto cache = makeCache();
        wait(cache->saveModuleData(QStringLiteral("tasks"), ordered_json{{"b", 1}, {"a", 2}},
                                   QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC), QStringLiteral("h")));
        const auto stored =
            BoxStore::instance().openBox(QStringLiteral("widget_cache")).get(owner, QStringLiteral("tasks") + QChar(0x1F));
        QCOMPARE(*stored, QStringLiteral(R"({"data":{"b":1,"a":2},"cachedAt":"2026-12-15T10:00:00.000","hash":"h",)"
                                         R"("computedAt":"2026-12-15T09:00:00.000Z","ttlMinutes":5})"));
    }

    void dismissals()
    {
        auto cache = makeCache();
        wait(cache->addDismissedWidget(QStringLiteral("tasks_overdue"), QStringLiteral("h1")));
        wait(cache->addDismissedWidget(QStringLiteral("goals_active"), std::nullopt));
        // A dismissal whose text can't be read still counts as one, with an empty hash. Dropping
        // it would bring back a widget that the user had dismissed.
        BoxStore::instance()
            .openBox(QStringLiteral("dismissed_widgets"))
            .put(owner, QStringLiteral("broken"), QStringLiteral("{x"));
        wait(cache->saveModuleData(QStringLiteral("tasks"), ordered_json::object(), now, QStringLiteral("h")));
        // Removes the module data and leaves the dismissals, unlike clearEverything(), which
        // removes both.
        wait(cache->clearAll());
        const auto dismissed = wait(cache->getDismissedWidgetsWithHashes());
        QCOMPARE(dismissed.value(QStringLiteral("tasks_overdue")), QStringLiteral("h1"));
        // The fallback "absent" tells a missing entry from one without a hash: a dismissal stored
        // with no hash has to be in the map, with an empty text.
        QCOMPARE(dismissed.value(QStringLiteral("goals_active"), QStringLiteral("absent")), QString());
        QCOMPARE(dismissed.value(QStringLiteral("broken"), QStringLiteral("absent")), QString());
        QVERIFY(wait(cache->getAllValidModules()).isEmpty());
        wait(cache->removeDismissedWidget(QStringLiteral("tasks_overdue")));
        QVERIFY(!wait(cache->getDismissedWidgetsWithHashes()).contains(QStringLiteral("tasks_overdue")));
    }

    // Another account, another team or another subject never reads what this one stored; a
    // sign-out leaves nothing behind.
    void entriesBelongToAccountTeamAndSubject()
    {
        auto cache = makeCache();
        wait(cache->saveModuleData(QStringLiteral("tasks"), ordered_json{{"who", "a"}}, now, QStringLiteral("h")));
        wait(cache->addDismissedWidget(QStringLiteral("tasks_overdue"), QStringLiteral("h")));

        owner = QStringLiteral("usr-b|");
        QVERIFY(wait(cache->getAllValidModules()).isEmpty());
        QVERIFY(wait(cache->getDismissedWidgetsWithHashes()).isEmpty());
        owner = QStringLiteral("usr-a|leader-1");
        QVERIFY(wait(cache->getAllValidModules()).isEmpty());
        owner = QStringLiteral("usr-a|");
        cache->setSubject(QStringLiteral("sub-1"));
        QVERIFY(wait(cache->getAllValidModules()).isEmpty());
        QVERIFY(!wait(cache->getModuleHash(QStringLiteral("tasks"))));
        // Back at the first owner with no subject, the entry must still be there: the reads under
        // other owners and another subject found nothing and also deleted nothing.
        cache->setSubject(std::nullopt);
        QCOMPARE(wait(cache->getAllValidModules()).value(QStringLiteral("tasks")), (ordered_json{{"who", "a"}}));

        // Checked under the owner that stored the entries. Under another one both reads would be
        // empty anyway and prove nothing.
        wait(cache->clearEverything());
        QVERIFY(wait(cache->getAllValidModules()).isEmpty());
        QVERIFY(wait(cache->getDismissedWidgetsWithHashes()).isEmpty());
    }

    void storeLivesInTheGivenRoot()
    {
        auto cache = makeCache();
        wait(cache->initialize());
        QVERIFY(BoxStore::instance().filePath().startsWith(dir->path()));
        QVERIFY(QFileInfo::exists(BoxStore::instance().filePath()));
    }

    // A store file that is no database (another program's file, a write cut short) is kept aside
    // and the cache starts empty, instead of failing every start.
    void unreadableStoreIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("cutFromAStore");
        // The second row has no content yet; the test fills it with the start of a real store.
        QTest::newRow("text in its place") << QByteArray("not a database, just text\n").repeated(200) << false;
        QTest::newRow("store cut short") << QByteArray() << true;
    }
    void unreadableStoreIsKeptAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, cutFromAStore);
        const QString path = BoxStore::instance().filePath();
        // The inner block destroys the cache before the root is set again, so nothing uses the
        // store while its file is read and overwritten.
        if (cutFromAStore) {
            {
                auto cache = makeCache();
                wait(cache->saveModuleData(QStringLiteral("tasks"), ordered_json{{"n", 1}}, now, QStringLiteral("h")));
            }
            BoxStore::setRootForTesting(dir->path());  // closes the file
            QFile whole(path);
            QVERIFY(whole.open(QIODevice::ReadOnly));
            // An SQLite file begins with a header of 100 bytes, so 60 bytes are less than the
            // header alone.
            content = whole.read(60);  // the header's start: the page size and the rest are gone
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
        // Closed before the cache is made, so that the bytes are on disk and the file isn't held
        // open when the store moves it.
        file.close();

        auto cache = makeCache();
        // The first use of the store opens the bad file. The save must succeed in the same call,
        // with no second try by the caller.
        wait(cache->saveModuleData(QStringLiteral("goals"), ordered_json{{"n", 2}}, now, QStringLiteral("h2")));
        QCOMPARE(wait(cache->getAllValidModules()).value(QStringLiteral("goals")), (ordered_json{{"n", 2}}));
        QVERIFY(wait(cache->getDismissedWidgetsWithHashes()).isEmpty());

        const QString name = QFileInfo(path).fileName();
        const QStringList aside = QDir(dir->path()).entryList({name + QStringLiteral(".corrupt-*")}, QDir::Files);
        // Exactly one file: the reads after the save must not set the new, good store aside as
        // well.
        QVERIFY2(aside.size() == 1, qPrintable(aside.join(QStringLiteral(", "))));
        QFile keptFile(dir->path() + QLatin1Char('/') + aside.first());
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), content);  // nothing of the old file is lost
    }

    // A store made ready on a worker while the start waits on other things: the first open on
    // this thread comes after the worker is done with the file (its connection gone, nothing
    // locked), and the cache reads and writes at once, in the store's journal mode.
    void storePreparedInTheBackgroundOpensAfterIt()
    {
        BoxStore::instance().prepareInBackground();
        auto cache = makeCache();
        wait(cache->saveModuleData(QStringLiteral("tasks"), ordered_json{{"n", 1}}, now, QStringLiteral("h1")));
        const QStringList connections = QSqlDatabase::connectionNames();
        // The worker's connection has a name that begins with the store's own and goes on after
        // it. One still listed here would mean that the worker had not let go of the file.
        QVERIFY2(std::none_of(connections.cbegin(), connections.cend(),
                              [](const QString& c) {
                                  return c != BoxStore::connectionName() && c.startsWith(BoxStore::connectionName());
                              }),
                 qPrintable(connections.join(QStringLiteral(", "))));
        QVERIFY(wait(cache->getAllValidModules()).contains(QStringLiteral("tasks")));
        QSqlQuery mode(QStringLiteral("PRAGMA journal_mode"), QSqlDatabase::database(BoxStore::connectionName(), false));
        QVERIFY(mode.next());
        QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
    }
};

APP_TEST_CLASS(WidgetCacheTest)
#include "test_widget_cache.moc"
