// The digest repository and the feed's content service against the local service: what they
// send (pages, encoded ids, the platform upper-cased), what they make of each answer, a failure
// told apart from none, the five-minute cache (served at once, refreshed behind; forced past),
// and the service's own checks: another account's digest is not found nor voiced, a team member
// without the flags is refused, and the cache never shows one account's feed to the next.
#include "repositories/digest_repository.h"
#include "services/auth_service.h"
#include "services/content_service.h"
#include "services/data_cache.h"
#include "services/service_locator.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QtTest/QtTest>

namespace {
// Filters on each entry's path but returns its target, the form that keeps the query and the
// percent-encoding which the cases compare. The journal's order is kept, so comparing the whole
// list checks the number and order of the requests as well as their text.
QStringList targets(LocalServiceFixture& service, const QString& prefix)
{
    QStringList out;
    for (const auto& e : service.journal()) {
        const QString path = QString::fromStdString(e["path"].get<std::string>());
        if (path.startsWith(prefix))
            out << QString::fromStdString(e["target"].get<std::string>());
    }
    return out;
}
// Keeps the order and any repeats, so comparing with a literal list also fixes how many updates
// came.
QStringList idsOf(const QList<SocialUpdate>& updates)
{
    QStringList out;
    for (const auto& u : updates)
        out << u.id;
    return out;
}
}  // namespace

// Cases compare the complete list of recorded targets, so each relies on init() to leave no digest
// or content request behind from the case before. A case that signs in by itself, such as
// cacheNeverCrossesAccounts(), has to clear up its own session.
class BriefServicesTest : public QObject {
    Q_OBJECT
    SignedInService s;

    // Speaks to the service directly, past the repositories and the session the fixture signed in,
    // so the status that comes back is the service's own decision and not something the client
    // filtered.
    LocalServiceFixture::Reply asMember(const QString& user, const QString& path)
    {
        const QString token = s.service->issueToken(user, QStringLiteral("mendara"));
        // The token and the effector id both name the member, while the effected id names the
        // owner: the member asks for the owner's records. That pairing is what makes the service
        // look at the member's flags.
        QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "Bearer " + token.toUtf8()},
                                                     {"X-Brand", "mendara"},
                                                     {"X-Quorvel-Effected-Id", "usr-mendara-owner"},
                                                     {"X-Quorvel-Effector-Id", user.toUtf8()}};
        return s.service->request(MicroserviceHost::api, "GET", path, nullptr, headers);
    }

private slots:
    void initTestCase() { s.startForSuite(); }
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    void latestDigest()
    {
        DigestRepository repo;
        const auto latest = apptest::waitForOrThrow(repo.getLatestDigest());
        QVERIFY(latest);
        QCOMPARE(latest->id, QStringLiteral("dig-mow-1"));
        // The full list is compared, so a second request or an added query would fail here too.
        QCOMPARE(targets(*s.service, "/digest"), QStringList{"/digest/latest"});
    }

    void latestDigestNoneOrFailed()
    {
        // None: null data under success. A failure: the read form throws, the other gives none.
        s.service->script("api", "GET", "/digest/latest", 200, ordered_json{{"success", true}, {"data", nullptr}});
        DigestRepository repo;
        QVERIFY(!apptest::waitForOrThrow(repo.readLatestDigest()));
        // The success marker outranks the data: an object with an id is present, yet no digest may
        // come out of it.
        s.service->script("api", "GET", "/digest/latest", 200, ordered_json{{"success", false}, {"data", {{"id", "x"}}}});
        QVERIFY(!apptest::waitForOrThrow(repo.readLatestDigest()));
        s.service->script("api", "GET", "/digest/latest", 500, ordered_json{{"message", "down"}});
        // A flag is used because an empty optional and a thrown failure must be told apart: had
        // the read swallowed the 500, no exception would come and the flag would stay false.
        bool threw = false;
        try {
            apptest::waitForOrThrow(repo.readLatestDigest());
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
        // A scripted answer serves a single request, so the same failure is set up again for the
        // second form of the read.
        s.service->script("api", "GET", "/digest/latest", 500, ordered_json{{"message", "down"}});
        QVERIFY(!apptest::waitForOrThrow(repo.getLatestDigest()));
    }

    // The page number starts at 1 and hasMore() of each answer decides whether another page is
    // read, so the case tests the pagination values as a caller would use them.
    void historyPagesToTheEnd()
    {
        DigestRepository repo;
        QList<int> sizes;
        QStringList ids;
        int page = 1;
        for (;;) {
            const auto r = apptest::waitForOrThrow(repo.getDigests(page));
            sizes << int(r.digests.size());
            for (const auto& d : r.digests)
                ids << d.id;
            if (!r.pagination.hasMore())
                break;
            ++page;
        }
        // 45 digests at 20 a page: pages 1 and 2 are full, page 3 brings the last 5 and hasMore()
        // turns false there.
        QCOMPARE(sizes, (QList<int>{20, 20, 5}));
        QCOMPARE(ids.first(), QStringLiteral("dig-mow-1"));
        QCOMPARE(ids.last(), QStringLiteral("dig-mow-march-2025"));
        // The staff member's digest must not slip into the owner's history on any of the three
        // pages.
        QVERIFY(!ids.contains(QStringLiteral("dig-mst-1")));
        // The third target is the last one: the end is known from the pagination, without a
        // further request that would find an empty page.
        QCOMPARE(targets(*s.service, "/digest"),
                 (QStringList{"/digest/history?page=1&limit=20", "/digest/history?page=2&limit=20",
                              "/digest/history?page=3&limit=20"}));
    }

    // The read does not throw. It answers with an empty page that still carries the number asked
    // for, 2, and a total of 0 pages, so hasMore() is false and a caller that loops on it stops.
    void historyFailure()
    {
        s.service->script("api", "GET", "/digest/history", 500, ordered_json{{"message", "down"}});
        DigestRepository repo;
        const auto r = apptest::waitForOrThrow(repo.getDigests(2));
        QVERIFY(r.digests.isEmpty());
        QCOMPARE(r.pagination.page, 2);
        QCOMPARE(r.pagination.totalPages, 0);
        QVERIFY(!r.pagination.hasMore());
    }

    // Each row gives an id, whether a digest comes back, and the exact target sent. In the last
    // two rows the id holds characters with a meaning in a URL: "/" must go out as %2F, "?" as %3F
    // and "=" as %3D. Sent raw, "../history" could resolve to the history route and "x?page=9"
    // would turn into a query.
    void digestById_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("target");
        QTest::newRow("own") << "dig-mow-7" << true << "/digest/dig-mow-7";
        QTest::newRow("another member's") << "dig-mst-1" << false << "/digest/dig-mst-1";
        QTest::newRow("dot-dot stays one segment") << "../history" << false << "/digest/..%2Fhistory";
        QTest::newRow("query stays in the segment") << "x?page=9" << false << "/digest/x%3Fpage%3D9";
    }
    void digestById()
    {
        QFETCH(QString, id);
        QFETCH(bool, found);
        QFETCH(QString, target);
        DigestRepository repo;
        // A digest that is not found has to arrive as an empty optional. An exception would leave
        // waitForOrThrow() and end the row before the comparison.
        const auto digest = apptest::waitForOrThrow(repo.readDigest(id));
        QCOMPARE(digest.has_value(), found);
        if (found)
            QCOMPARE(digest->id, id);
        // Compared for the rows that find nothing as well, since the encoding matters most there.
        QCOMPARE(targets(*s.service, "/digest"), QStringList{target});
    }

    // Voicing another account's digest must give no answer and leave that digest unchanged, while
    // voicing an own one must return an address and store it.
    void audioOnlyForOwnDigests()
    {
        DigestRepository repo;
        QVERIFY(!apptest::waitForOrThrow(repo.generateAudio(QStringLiteral("dig-mst-1"))));
        const auto answer = apptest::waitForOrThrow(repo.generateAudio(QStringLiteral("dig-mow-3")));
        QVERIFY(answer);
        const QString url = Json::string(*answer, "audioUrl");
        QVERIFY(url.endsWith(QStringLiteral("/media/digest/dig-mow-3.wav")));
        // Kept: the digest read again has its audio.
        const auto again = apptest::waitForOrThrow(repo.readDigest(QStringLiteral("dig-mow-3")));
        QCOMPARE(again->audioUrl.value_or(QString()), url);
        // The other account's digest cannot be read through the repository of the signed-in owner,
        // so the service's stored records are looked at instead.
        const auto other = s.service->records(QStringLiteral("digests"), QStringLiteral("mendara"),
                                              QStringLiteral("usr-mendara-staff"));
        // The size is checked first because the next line indexes the first record. Its audioUrl
        // must still be empty, which shows that the refused call wrote nothing.
        QCOMPARE(other.size(), size_t(1));
        QCOMPARE(Json::string(other[0], "audioUrl"), QString());
    }

    // Each route has its own row, because a flag check on one of them says nothing about the
    // others: the digest history, the latest digest, a single digest, the feed and a single post.
    void teamFlags_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // The digests are read with "digest_view", which neither member holds (staff manages content).
        QTest::newRow("history without digest_view") << "usr-mendara-multi"
                                                     << "/digest/history" << 403;
        QTest::newRow("latest without digest_view") << "usr-mendara-multi"
                                                    << "/digest/latest" << 403;
        QTest::newRow("one brief without digest_view") << "usr-mendara-multi"
                                                       << "/digest/dig-mow-1" << 403;
        QTest::newRow("history with content_management only") << "usr-mendara-staff"
                                                              << "/digest/history" << 403;
        QTest::newRow("feed without social_media_view") << "usr-mendara-staff"
                                                        << "/content/all" << 403;
        QTest::newRow("post without social_media_view") << "usr-mendara-staff"
                                                        << "/content/post/tw-2" << 403;
    }
    void teamFlags()
    {
        QFETCH(QString, member);
        QFETCH(QString, path);
        QFETCH(int, status);
        // The member is refused with 403, unlike the owner asking for somebody else's digest, who
        // is told that nothing was found.
        QCOMPARE(asMember(member, path).status, status);
    }

    // The lists arrive in different wrappings (bare, or under items, data or content), and each
    // must be read alike. Platform is what feedPlatform() gives for the first update: news becomes
    // "newspaper", while the Instagram post keeps the "VIDEO" it came with. Feed pages count from
    // 0, unlike the digest history.
    void feedPages_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("platform");
        QTest::newRow("twitter, a bare list") << "twitter" << 0 << "" << 3 << "twitter";
        QTest::newRow("news page 0 in items") << "news" << 0 << "" << 20 << "newspaper";
        QTest::newRow("news page 1") << "news" << 1 << "" << 4 << "newspaper";
        QTest::newRow("youtube in data") << "youtube" << 0 << "" << 2 << "youtube";
        QTest::newRow("instagram in content, own platform kept") << "instagram" << 0 << "" << 1 << "VIDEO";
        QTest::newRow("an empty day") << "all" << 0 << "2025-03-05" << 0 << "";
    }
    void feedPages()
    {
        QFETCH(QString, type);
        QFETCH(int, page);
        QFETCH(QString, date);
        QFETCH(int, count);
        QFETCH(QString, platform);
        // An empty date column stands for no date at all, so that the request must go out without
        // a date parameter.
        const std::optional<QString> d = date.isEmpty() ? std::nullopt : std::optional<QString>(date);
        // The third argument forces the fetch. Without it a stored page could answer, and there
        // might be no request to compare.
        const auto updates = apptest::waitForOrThrow(ContentService::fetchContent(type, d, true, page));
        // The optional must hold a value even for the empty day: a list of 0 updates is a good
        // answer, and an empty optional is kept for failures.
        QVERIFY(updates);
        QCOMPARE(updates->size(), count);
        if (count > 0)
            QCOMPARE(updates->first().feedPlatform(), platform);
        // The order of the parameters is fixed by this comparison: page, limit, then the date if
        // there is one.
        QString target = QStringLiteral("/content/") + type + QStringLiteral("?page=") + QString::number(page) +
                         QStringLiteral("&limit=20");
        if (!date.isEmpty())
            target += QStringLiteral("&date=") + date;
        QCOMPARE(targets(*s.service, "/content"), QStringList{target});
    }

    // The demo news reads as a ward's news: every headline once, none numbered like a copy, and
    // no stand-in test picture where the stand-in has no photo.
    void demoNewsReadsAsNews()
    {
        QStringList titles;
        for (int page = 0; page < 2; ++page) {
            const auto updates = apptest::waitForOrThrow(
                ContentService::fetchContent(QStringLiteral("news"), std::nullopt, true, page));
            QVERIFY(updates);
            for (const auto& u : *updates) {
                titles << u.title;
                QVERIFY2(!u.imageUrl, qPrintable(u.title));
            }
        }
        // The count comes before the uniqueness check, which an empty list would pass. 24 is the
        // 20 of page 0 and the 4 of page 1.
        QCOMPARE(titles.size(), 24);
        QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
        // Matches a number in brackets at the very end, so "Road closed (2)" is caught while "Road
        // closed (2) today" is not.
        static const QRegularExpression numbered(QStringLiteral("\\(\\d+\\)$"));
        for (const auto& t : titles)
            QVERIFY2(!numbered.match(t).hasMatch(), qPrintable(t));
    }

    void feedFailureIsNoEmptyPage()
    {
        s.service->script("api", "GET", "/content/twitter", 500, ordered_json{{"message", "down"}});
        QVERIFY(!apptest::waitForOrThrow(ContentService::fetchContent(QStringLiteral("twitter"), std::nullopt, true, 0)));
        // A successful answer whose data is an object instead of a list is read as an empty page,
        // not as a failure. The two scripts together fix the difference between no value and no
        // updates.
        s.service->script("api", "GET", "/content/twitter", 200, ordered_json{{"data", {{"x", 1}}}});
        const auto empty = apptest::waitForOrThrow(
            ContentService::fetchContent(QStringLiteral("twitter"), std::nullopt, true, 0));
        QVERIFY(empty);
        QVERIFY(empty->isEmpty());
    }

    // Follows one cache entry through three calls: the first fills it, the second is served from
    // it with a refresh behind, and the third is forced past it.
    void feedCache()
    {
        const QString type = QStringLiteral("twitter");
        const std::optional<QString> date = QStringLiteral("2025-03-09");
        auto first = apptest::waitForOrThrow(ContentService::fetchContent(type, date, false, 2));
        QVERIFY(first);
        auto& prefs = Preferences::instance();
        const QString entry = ContentService::storedKey(type, date, 2);
        // The key starts with the type, the page, the limit of 20 and the date. Only the start is
        // compared, so what follows is left open here.
        QVERIFY(entry.startsWith(QStringLiteral("content_twitter_2_20_2025-03-09")));
        // The page and its time are stored under two keys. Overwriting the page alone, as done
        // below, leaves the time of the first fetch in place, so the entry still counts as fresh.
        QVERIFY(prefs.getString(DataCache::dataKey(entry)).has_value());
        QVERIFY(prefs.getInt(DataCache::timeKey(entry)).has_value());
        QCOMPARE(targets(*s.service, "/content").size(), 1);

        // Within 300 s: the stored page at once (the service holds its answer), one request behind.
        QString cached = QStringLiteral("[{\"id\":\"cached-1\",\"title\":\"kept\"}]");
        prefs.setString(DataCache::dataKey(entry), cached);
        s.service->script(ordered_json::array(
            {{{"role", "api"}, {"method", "GET"}, {"path", "/content/twitter"}, {"passThrough", true}, {"held", true}}}));
        auto read = ContentService::fetchContent(type, date, false, 2);
        // The read must be ready while the service still holds the request behind it. If the call
        // waited for the network, this would run out of time.
        QTRY_VERIFY(read.isReady());
        const auto again = apptest::waitForOrThrow(read);
        QCOMPARE(idsOf(*again), QStringList{"cached-1"});
        QTRY_COMPARE_WITH_TIMEOUT(targets(*s.service, "/content").size(), 2, 10000);
        // The stored page came while the request behind it was still held.
        QTRY_COMPARE(s.service->heldCount(), 1);
        QCOMPARE(s.service->releaseHeld(), 1);
        // The background answer replaced the entry for later calls.
        QTRY_VERIFY_WITH_TIMEOUT(!prefs.getString(DataCache::dataKey(entry))->contains("cached-1"), 10000);

        // Forced: always asked, and stored.
        prefs.setString(DataCache::dataKey(entry), cached);
        // The marked page was put back just before, so "cached-1" in the result would show that
        // the forced call had read the cache.
        const auto forced = apptest::waitForOrThrow(ContentService::fetchContent(type, date, true, 2));
        QVERIFY(!idsOf(*forced).contains(QStringLiteral("cached-1")));
        // One request for the first fetch, one for the refresh behind the cached page and one for
        // the forced call.
        QCOMPARE(targets(*s.service, "/content").size(), 3);
    }

    // Both accounts ask for the same type, date and page, so only a separation by account can keep
    // the second from receiving the first one's stored page.
    void cacheNeverCrossesAccounts()
    {
        auto& auth = ServiceLocator::instance().authService();
        QVERIFY(apptest::waitForOrThrow(
            auth.signInWithEmail(QStringLiteral("demo@mendara.example"), QStringLiteral("Nerio-Demo-2026"))));
        const auto mine = apptest::waitForOrThrow(
            ContentService::fetchContent(QStringLiteral("twitter"), std::nullopt, false, 0));
        QVERIFY(idsOf(*mine).contains(QStringLiteral("tw/1887")));
        apptest::waitForOrThrow(auth.signOut(QStringLiteral("test")));
        QVERIFY(apptest::waitForOrThrow(
            auth.signInWithEmail(QStringLiteral("staff@mendara.example"), QStringLiteral("Nerio-Staff-2026"))));
        // Not forced: a cached page of the first account would be served at once.
        const auto theirs = apptest::waitForOrThrow(
            ContentService::fetchContent(QStringLiteral("twitter"), std::nullopt, false, 0));
        QCOMPARE(idsOf(*theirs), QStringList{"staff-tw-1"});
        apptest::waitForOrThrow(auth.signOut(QStringLiteral("test")));
        // These sign-ins went through the shared auth service and not the fixture, so its state is
        // reset before the next case.
        auth.resetForTesting();
    }

    // The id has to stay one path segment ("tw/1887" goes out as tw%2F1887) and the platform goes
    // into the query in capitals. With no platform the parameter is still sent, empty, and the
    // post is found by its id.
    void postById_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("target");
        QTest::newRow("slash encoded, platform upper-cased") << "twitter"
                                                             << "tw/1887" << true << "/content/post/tw%2F1887?platform=TWITTER";
        QTest::newRow("instagram") << "instagram"
                                   << "ig-9" << true << "/content/post/ig-9?platform=INSTAGRAM";
        QTest::newRow("not there") << "twitter"
                                   << "abc/1" << false << "/content/post/abc%2F1?platform=TWITTER";
        QTest::newRow("no platform") << ""
                                     << "tw-2" << true << "/content/post/tw-2?platform=";
    }
    void postById()
    {
        QFETCH(QString, platform);
        QFETCH(QString, id);
        QFETCH(bool, found);
        QFETCH(QString, target);
        SocialUpdateRepository repo;
        const auto post = apptest::waitForOrThrow(repo.getPostByPlatformId(platform, id));
        QCOMPARE(post.has_value(), found);
        if (found)
            QCOMPARE(post->id, id);
        QCOMPARE(targets(*s.service, "/content"), QStringList{target});
    }

    void postReadFailure()
    {
        // The script is given the route's pattern with ":id", and it answers the request for tw-2.
        s.service->script("api", "GET", "/content/post/:id", 500, ordered_json{{"message", "down"}});
        bool threw = false;
        try {
            apptest::waitForOrThrow(ContentService::readPostByPlatformId(QStringLiteral("twitter"), QStringLiteral("tw-2")));
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
        // A success whose body is a list where one post is expected. The fetch form gives no post
        // for it, where the read form above passes its failure on as an exception.
        s.service->script("api", "GET", "/content/post/:id", 200, ordered_json::array({{{"id", "tw-2"}}}));
        QVERIFY(
            !apptest::waitForOrThrow(ContentService::fetchPostByPlatformId(QStringLiteral("twitter"), QStringLiteral("tw-2"))));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output included below has to come
// after it.
APP_TEST_CLASS(BriefServicesTest)
#include "test_brief_services.moc"
