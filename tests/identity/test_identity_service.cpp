/*
 * Runs the app's account, team, content and sign-in services against a local service and checks
 * what they send, return and cache. A test signs in by storing a token, may set a session and an
 * acting leader, calls the app's client code or the service directly, then reads the result, the
 * service's journal or the stored preferences. The service lives for the whole class while the
 * test environment is renewed before each test run. Tests that change the service's data or leave
 * scripted answers behind have to undo that themselves, since later tests talk to the same
 * service.
 */
#include "config/brand_config.h"
#include "journal_header.h"
#include "local_service_fixture.h"
#include "services/dio_client.h"
#include "services/oauth_sign_in_service.h"
#include "services/preferences.h"
#include "services/profile_service.h"
#include "services/session_access.h"
#include "core/post_auth_navigation.h"
#include "view_models/team_context_view_model.h"
#include "services/scope/scope_service.h"
#include "services/secure_store.h"
#include "services/content_service.h"
#include "services/data_cache.h"
#include "services/team_service.h"
#include "settle_requests.h"
#include "services/user_service.h"
#include "test_env.h"
#include "test_main.h"
#include "wait_for.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTimer>

namespace {
using Header = QPair<QByteArray, QByteArray>;
// Serves both as a signed-in account and as the leader other members act for, so it must match the
// id in the service's seeded data and in the session JSON used below.
const QString kOwner = QStringLiteral("usr-mendara-owner");
}  // namespace

class IdentityServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    // Replaced in init(), so preferences and stored tokens are set up by each test for itself and
    // not taken over from the one before.
    std::unique_ptr<TestEnv> env;

    // An empty leader means a call on the own account and adds no delegation headers. With a
    // leader, an empty effector falls back to the token's user: staff with leader owner gives
    // Effected-Id owner and Effector-Id staff. Passing an effector makes the header disagree with
    // the token on purpose.
    QList<Header> headersFor(const QString& userId, const QString& leader = {}, const QString& effector = {})
    {
        QList<Header> h{{"Authorization", "Bearer " + service->issueToken(userId, QStringLiteral("mendara")).toUtf8()},
                        {"X-Brand", "mendara"}};
        if (!leader.isEmpty())
            h << Header{"X-Quorvel-Effected-Id", leader.toUtf8()}
              << Header{"X-Quorvel-Effector-Id", (effector.isEmpty() ? userId : effector).toUtf8()};
        return h;
    }
    // Writes only the token, and waits for the write so that the next request finds it. No session
    // context is loaded here: a test that acts for a team still has to fetch or set one. Calling
    // it again switches the account, because the same key is overwritten.
    void signInAs(const QString& userId)
    {
        apptest::waitForOrThrow(SecureStore::instance().write(QStringLiteral("access_token"),
                                                              service->issueToken(userId, QStringLiteral("mendara"))));
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    // The dot matters: service.reset() destroys the fixture, while service->reset(), used at the
    // end of some tests, is the fixture's own method and keeps it running.
    void cleanupTestCase() { service.reset(); }
    // Qt Test calls this before each data row too, not just once per test function. The cleared
    // journal is what lets tests index it from 0. Scripted answers are not cleared here.
    void init()
    {
        env = std::make_unique<TestEnv>();
        service->clearJournal();
    }

    // Like a real backend: a delegated call needs membership in the leader's team and the flag.
    void delegatedCalls_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QString>("effector");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // Without a leader no delegation headers go out, so this member, who gets 403 for the same
        // path in the owner's team, may read the own list.
        QTest::newRow("own account") << "usr-mendara-multi"
                                     << ""
                                     << ""
                                     << "/teams/members" << 200;
        QTest::newRow("admin with team_view") << "usr-mendara-staff"
                                              << "usr-mendara-owner"
                                              << ""
                                              << "/teams/members" << 200;
        // Membership alone is not enough for this path: the account belongs to the owner's team
        // but lacks the flag, hence 403 and not 200.
        QTest::newRow("viewer without team_view") << "usr-mendara-multi"
                                                  << "usr-mendara-owner"
                                                  << ""
                                                  << "/teams/members" << 403;
        // Same member and leader as the row above, another path: reading subjects asks for
        // membership but not for team_view.
        QTest::newRow("viewer reads subjects") << "usr-mendara-multi"
                                               << "usr-mendara-owner"
                                               << ""
                                               << "/user/operates-subjects" << 200;
        // Permissions are held per leader. The account refused under the owner is accepted here
        // under its second leader, for the same path.
        QTest::newRow("member of second team") << "usr-mendara-multi"
                                               << "usr-mendara-leader2"
                                               << ""
                                               << "/teams/members" << 200;
        QTest::newRow("not a member") << "usr-mendara-supporter"
                                      << "usr-mendara-owner"
                                      << ""
                                      << "/user/operates-subjects" << 403;
        // Uses the path that needs no flag, so the 403 can come only from staff not belonging to
        // this leader's team.
        QTest::newRow("other leader") << "usr-mendara-staff"
                                      << "usr-mendara-leader2"
                                      << ""
                                      << "/user/operates-subjects" << 403;
        // Differs from the "admin with team_view" row in the effector alone. The token belongs to
        // staff while the header names another member, and that mismatch turns 200 into 403.
        QTest::newRow("effector is someone else") << "usr-mendara-staff"
                                                  << "usr-mendara-owner"
                                                  << "usr-mendara-multi"
                                                  << "/teams/members" << 403;
    }
    // Sends hand-built headers straight to the service, past the app's own client, so a failure
    // here points at the service's rules and not at how the app builds its requests.
    void delegatedCalls()
    {
        QFETCH(QString, member);
        QFETCH(QString, leader);
        QFETCH(QString, effector);
        QFETCH(QString, path);
        QFETCH(int, status);
        const auto reply = service->request(MicroserviceHost::api, "GET", path, nullptr, headersFor(member, leader, effector));
        QCOMPARE(reply.status, status);
    }

    // A 200 alone would not show whose rows came back. The second leader has one subject where the
    // owner has two, so the count and the name together tell that the delegation took effect.
    void delegatedCallSeesTheLeadersData()
    {
        const auto reply = service->request(
            MicroserviceHost::api, "GET", QStringLiteral("/user/operates-subjects"), nullptr,
            headersFor(QStringLiteral("usr-mendara-multi"), QStringLiteral("usr-mendara-leader2")));
        QCOMPARE(reply.status, 200);
        // The JSON size is a size_t, and the expected value is given the same type because
        // QCOMPARE wants matching types on both sides.
        QCOMPARE(reply.json["data"].size(), size_t(1));
        QCOMPARE(reply.json["data"][0]["name"].get<std::string>(), std::string("Delacroix Bakery"));
    }

    // What the local service sees of the delegation headers in each team state.
    void delegationHeadersFollowTheTeam_data()
    {
        QTest::addColumn<bool>("withSession");
        QTest::addColumn<QString>("lastLeader");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("effected");  // "" = no delegation headers
        QTest::addColumn<bool>("keptLeader");
        // No leader is stored to begin with, so keptLeader is false here because there was nothing
        // to keep, unlike the stale row, where a stored choice is removed.
        QTest::newRow("own account") << true << ""
                                     << "/user/operates-subjects"
                                     << "" << false;
        QTest::newRow("acting for the owner") << true << kOwner << "/user/operates-subjects" << kOwner << true;
        // Without a session the stored leader can't be checked against the memberships. It is
        // neither sent nor dropped, so the choice survives until a session is there.
        QTest::newRow("no session yet") << false << kOwner << "/user/operates-subjects"
                                        << "" << true;
        // The session lists the owner as its one leader, so leader2 has no backing. The request
        // goes out for the own account and the stored choice is removed as well.
        QTest::newRow("stale leader dropped") << true << "usr-mendara-leader2"
                                              << "/user/operates-subjects"
                                              << "" << false;
        // Same state as "acting for the owner", but the path is under /auth: the headers stay off
        // and the leader is still kept for later calls.
        QTest::newRow("auth path") << true << kOwner << "/auth/me"
                                   << "" << true;
    }
    void delegationHeadersFollowTheTeam()
    {
        QFETCH(bool, withSession);
        QFETCH(QString, lastLeader);
        QFETCH(QString, path);
        QFETCH(QString, effected);
        QFETCH(bool, keptLeader);
        signInAs(QStringLiteral("usr-mendara-staff"));
        const char* staffSession =
            R"({"userId":"usr-mendara-staff","teamMemberships":[{"leaderId":"usr-mendara-owner","leaderName":"Avery","permissions":{"team_view":true}}]})";
        // The context is built from fixed JSON and not fetched, so the memberships are exactly the
        // one written above, whatever the service has seeded for this account.
        if (withSession)
            SessionAccess::setSessionContext(*SessionContext::fromJson(ordered_json::parse(staffSession)));
        else
            SessionAccess::clearSessionContext();
        if (!lastLeader.isEmpty())
            Preferences::instance().setString(QStringLiteral("lastLeaderId"), lastLeader);
        RequestOptions options;
        options.extra[QStringLiteral("suppressErrorToast")] = true;
        // How the call ends does not matter, since the headers are read from the journal. An error
        // answer is swallowed here, and a request that never reached the service is caught by the
        // check for an empty journal.
        try {
            apptest::waitForOrThrow(DioClient::instance().get(path, options));
        } catch (...) {
        }
        const auto journal = service->journal();
        QVERIFY(!journal.empty());
        // Takes the last journal entry, the request just made. A missing header becomes an empty
        // string, which is what the rows with "" expect.
        auto header = [&](const char* name) {
            return apptest::journalHeader(journal.back(), QLatin1String(name)).value_or(QString());
        };
        QCOMPARE(header("X-Quorvel-Effected-Id"), effected);
        // The two headers go together: the effector is the signed-in account whenever a leader is
        // named, and absent otherwise.
        QCOMPARE(header("X-Quorvel-Effector-Id"), effected.isEmpty() ? QString() : QStringLiteral("usr-mendara-staff"));
        QCOMPARE(Preferences::instance().contains(QStringLiteral("lastLeaderId")), keptLeader);
        // The session context is reached through static calls and so outlives this test object's
        // environment. Clearing it keeps the membership from leaking into the next row.
        SessionAccess::clearSessionContext();
    }

    // The seeded demo accounts, one per capacity, land where the home table says.
    void demoAccountsLandOnTheirHome_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("home");
        QTest::newRow("owner onboarded") << kOwner << "/dashboard";
        QTest::newRow("member of one team") << "usr-mendara-staff"
                                            << "/dashboard";
        // More than one team leaves the choice to the user, so this account lands on the selector,
        // while a member of a single team goes straight to the dashboard.
        QTest::newRow("member of several teams") << "usr-mendara-multi"
                                                 << "/team-selector";
        QTest::newRow("supporter") << "usr-mendara-supporter"
                                   << "/supporter-home";
    }
    // Walks the path after a sign-in: token, session fetched from the service, then the navigation
    // decision. The callback collects paths instead of navigating, and comparing the whole list
    // also fails if a second navigation follows the right one.
    void demoAccountsLandOnTheirHome()
    {
        QFETCH(QString, userId);
        QFETCH(QString, home);
        signInAs(userId);
        const auto session = apptest::waitForOrThrow(SessionAccess::fetchSessionContext(1));
        QVERIFY(session);
        TeamContextViewModel team;
        QStringList navigated;
        apptest::waitForOrThrow(
            PostAuthNavigation::handlePostAuth(nullptr, *session, &team, [&](const QString& p) { navigated << p; }));
        QCOMPARE(navigated, QStringList{home});
        SessionAccess::clearSessionContext();
    }

    // The owner's team has two seeded members, so a limit of 1 gives two pages: page 1 has a next
    // but no previous, page 2 the reverse. The differing user ids show that the page number really
    // moves the window.
    void teamMembersPage()
    {
        signInAs(kOwner);
        const auto first = apptest::waitForOrThrow(TeamService::getTeamMembers({1, 1}));
        QCOMPARE(first.items.size(), 1);
        QCOMPARE(first.pagination.total, 2);
        QCOMPARE(first.pagination.totalPages, 2);
        QVERIFY(first.pagination.hasNext);
        QVERIFY(!first.pagination.hasPrevious);
        const auto second = apptest::waitForOrThrow(TeamService::getTeamMembers({2, 1}));
        QCOMPARE(second.items.size(), 1);
        QVERIFY(!second.pagination.hasNext);
        QVERIFY(second.pagination.hasPrevious);
        QVERIFY(first.items[0].userId != second.items[0].userId);
        // Index 0 is the first page's request: init() emptied the journal, and signing in only
        // writes a token, without calling the service.
        const auto journal = service->journal();
        QCOMPARE(QString::fromStdString(journal[0]["target"].get<std::string>()),
                 QStringLiteral("/teams/members?page=1&limit=1"));
    }

    // The answer shapes of the member list, asked for page 3 of 10.
    void teamMembersAnswerShapes_data()
    {
        QTest::addColumn<QString>("body");
        // -1 stands for a read that must throw. The two columns after it are then placeholders and
        // are not compared.
        QTest::addColumn<int>("items");
        // In the order page, limit, total, totalPages, the same order in which the test collects
        // its figures.
        QTest::addColumn<QList<int>>("pageLimitTotalPages");
        QTest::addColumn<bool>("hasNext");
        const QString rows = QStringLiteral(R"([{"id":"m1","userId":"u1","name":"Ann","email":"a@x"},)"
                                            R"({"id":"m2","userId":"u2","name":"Ben","email":"b@x"},)"
                                            R"({"id":"m3","userId":"u3","name":"Cy","email":"c@x"}])");
        // A bare list carries no paging, so page and limit come from the request (3 and 10), the
        // total is the number of rows, 3, and 3 rows at 10 a page make 1 page.
        QTest::newRow("plain list") << QStringLiteral(R"({"status":"success","data":%1})").arg(rows) << 3
                                    << QList<int>{3, 10, 3, 1} << false;
        // Paging sent by the service wins over what was asked: the result says page 2 with limit
        // 3, not page 3 with limit 10.
        QTest::newRow("items with paging")
            << QStringLiteral(
                   R"({"status":"success","data":{"items":%1,"pagination":{"page":2,"limit":3,"total":9,"totalPages":3,"hasMore":true}}})")
                   .arg(rows)
            << 3 << QList<int>{2, 3, 9, 3} << true;
        // An object without paging does not fall back to the request as a bare list does: it gives
        // page 1 and limit 20, with the total again counted from the 3 rows.
        QTest::newRow("items without paging")
            << QStringLiteral(R"({"status":"success","data":{"items":%1}})").arg(rows) << 3 << QList<int>{1, 20, 3, 1} << false;
        // Unusable data under a success status is read as an empty list, not as a failure. The
        // asked page and limit stay, and totalPages is 1 even with a total of 0.
        QTest::newRow("data neither list nor items")
            << QStringLiteral(R"({"status":"success","data":"none"})") << 0 << QList<int>{3, 10, 0, 1} << false;
        // A failed read is thrown, so the team page shows its error view, never an empty team.
        QTest::newRow("status not success") << QStringLiteral(R"({"status":"ok","data":%1})").arg(rows) << -1 << QList<int>{}
                                            << false;
        // A single value of the wrong type fails the whole read: the row is neither skipped nor
        // shown without its name.
        QTest::newRow("a name that is a number")
            << QStringLiteral(R"({"status":"success","data":[{"id":"m1","userId":"u1","name":7,"email":"a@x"}]})") << -1
            << QList<int>{} << false;
        // The three rows are well formed, yet a total given as text makes the read throw. A paging
        // block that is present has to be readable.
        QTest::newRow("paging of the wrong kind")
            << QStringLiteral(R"({"status":"success","data":{"items":%1,"pagination":{"total":"many"}}})").arg(rows) << -1
            << QList<int>{} << false;
    }
    void teamMembersAnswerShapes()
    {
        QFETCH(QString, body);
        QFETCH(int, items);
        QFETCH(QList<int>, pageLimitTotalPages);
        QFETCH(bool, hasNext);
        signInAs(kOwner);
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/teams/members"), 200,
                        ordered_json::parse(body.toStdString()));
        // The exception surfaces while waiting for the task, so the wait has to sit inside the
        // macro. There is no page to compare afterwards, hence the return.
        if (items < 0) {
            QVERIFY_THROWS_EXCEPTION(std::exception, apptest::waitForOrThrow(TeamService::getTeamMembers({3, 10})));
            return;
        }
        const auto page = apptest::waitForOrThrow(TeamService::getTeamMembers({3, 10}));
        QCOMPARE(page.items.size(), items);
        const QList<int> figures{page.pagination.page, page.pagination.limit, page.pagination.total, page.pagination.totalPages};
        QCOMPARE(figures, pageLimitTotalPages);
        QCOMPARE(page.pagination.hasNext, hasNext);
        // Rows that expect items use the same three members, so index 1 exists and is Ben. This
        // shows that the contents and order are kept, not just the count.
        if (items > 0)
            QCOMPARE(page.items[1].name, QStringLiteral("Ben"));
    }

    // Members as users come from the cache within its time-to-live; a team switch's clear sends
    // the next read to the network again.
    void teamMembersAsUsersAreCached()
    {
        signInAs(kOwner);
        // A failed read and an empty team both come out as an empty list here. The size check on
        // the seeded names rules out both before they serve as the reference.
        auto names = [](const std::optional<QList<TeamMemberUser>>& users) {
            QStringList out;
            for (const auto& u : users.value_or(QList<TeamMemberUser>{}))
                out << u.name;
            return out;
        };
        const QStringList seeded = names(apptest::waitForOrThrow(TeamService::getTeamMembersAsUsers()));
        QCOMPARE(seeded.size(), 2);
        // From now on the network would answer with "Nine", so the name tells where a read came
        // from: the seeded names mean the cache, "Nine" means the service.
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/teams/members"), 200,
                        ordered_json::parse(R"({"status":"success","data":[{"userId":"u9","name":"Nine"}]})"), 0);
        QCOMPARE(names(apptest::waitForOrThrow(TeamService::getTeamMembersAsUsers())), seeded);
        apptest::waitForOrThrow(DataCache::clearAll());
        QCOMPARE(names(apptest::waitForOrThrow(TeamService::getTeamMembersAsUsers())), QStringList{QStringLiteral("Nine")});
        // The script would otherwise go on answering /teams/members for the tests that follow,
        // which expect the seeded members.
        service->clearScripts();
    }

    // A members fetch still in flight when the team changes or the cache is cleared must not
    // store the rows it brings back: they belong to the team it began under.
    void teamMembersFetchOutlivedByAChange_data()
    {
        QTest::addColumn<bool>("cachedBefore");    // true: the fetch revalidates a fresh entry
        QTest::addColumn<QString>("change");       // "", "team" or "clear"
        QTest::addColumn<QString>("storedAfter");  // the stored row's name, "" for no entry
        QTest::newRow("waiting, nothing changes") << false << ""
                                                  << "New";
        QTest::newRow("waiting, the team changes") << false << "team"
                                                   << "";
        QTest::newRow("waiting, the cache is cleared") << false << "clear"
                                                       << "";
        QTest::newRow("background, nothing changes") << true << ""
                                                     << "New";
        // The old entry belongs to the scope the fetch began under and stays as it was: the change
        // of team blocks the new rows but removes nothing.
        QTest::newRow("background, the team changes") << true << "team"
                                                      << "Old";
        // The clear removes the old entry, and the late answer must not bring one back, so nothing
        // is stored at the end.
        QTest::newRow("background, the cache is cleared") << true << "clear"
                                                          << "";
    }
    void teamMembersFetchOutlivedByAChange()
    {
        QFETCH(bool, cachedBefore);
        QFETCH(QString, change);
        QFETCH(QString, storedAfter);
        // A member on the own account, who then acts for the team the session holds.
        signInAs(QStringLiteral("usr-mendara-staff"));
        // The session must hold the owner's team before the switch below. A stored leader without
        // a matching membership would be dropped and the team would not change.
        QVERIFY(apptest::waitForOrThrow(SessionAccess::fetchSessionContext()));
        // QVERIFY and QCOMPARE leave the function at the first failure. The guard still puts the
        // own account back, so a failed row doesn't hand its leader or session to the next.
        const auto personalAtEnd = qScopeGuard([] {
            Preferences::instance().remove(SessionAccess::lastLeaderIdKey);
            SessionAccess::clearSessionContext();
        });
        auto& prefs = Preferences::instance();
        // Taken before the change, since the key depends on the account and the team. The final
        // checks must look at the entry of the scope the fetch started in, not at the one current
        // by then.
        const QString key = TeamService::cacheKey();
        // Data and time are stored as a pair. With the time set to now the entry counts as fresh,
        // so the read returns it at once and the fetch runs behind it.
        if (cachedBefore) {
            prefs.setString(DataCache::dataKey(key), QStringLiteral(R"([{"userId":"u0","name":"Old"}])"));
            prefs.setInt(DataCache::timeKey(key), AppClock::secsSinceEpoch());
        }
        // The service holds its answer past the change, which comes once the fetch has reached it;
        // then the answer goes.
        service->script(
            ordered_json{{"role", "api"},
                         {"method", "GET"},
                         {"path", "/teams/members"},
                         {"status", 200},
                         {"body", ordered_json::parse(R"({"status":"success","data":[{"userId":"u1","name":"New"}]})")},
                         {"held", true}});
        bool changed = false;
        QTimer watch;
        watch.setInterval(5);
        // Runs while the wait below spins the event loop. A held request proves that the fetch has
        // started, so the change falls between its start and its answer. Releasing first would let
        // the answer win the race and the row would test nothing.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (changed || service->heldCount() == 0)
                return;
            changed = true;
            watch.stop();
            if (change == QLatin1String("team"))
                Preferences::instance().setString(SessionAccess::lastLeaderIdKey, kOwner);
            else if (change == QLatin1String("clear"))
                DataCache::clearAll();  // runs to its end at once: it awaits nothing
            service->releaseHeld();
        });
        watch.start();
        const auto users = apptest::waitForOrThrow(TeamService::getTeamMembersAsUsers());
        QVERIFY(users);
        // The caller gets the fetched rows even when the team changed or the cache was cleared
        // meanwhile: just the storing is suppressed. With a fresh entry the caller sees the old
        // one.
        QCOMPARE(users->constFirst().name, cachedBefore ? QStringLiteral("Old") : QStringLiteral("New"));
        // The background fetch's answer has landed (its reply is back and handed on).
        QVERIFY(QTest::qWaitFor([] { return apptest::unfinishedRequests().isEmpty(); }, 20000));
        // In the background rows the read can return before the timer has fired. This check makes
        // sure that the change did take place, so that an untouched entry is not taken for a
        // suppressed store.
        QVERIFY(changed);
        // A finished reply does not mean that its follow-up has run. Queued work is let through
        // first, because a wrong store would happen there.
        QVERIFY(apptest::waitForQueuedWork());
        const auto stored = prefs.getString(DataCache::dataKey(key));
        const QString storedName = stored ? Json::string(ordered_json::parse(stored->toStdString()).at(0), "name") : QString();
        QCOMPARE(storedName, storedAfter);
        // The time entry must come and go with the data, so that neither is left without the
        // other.
        QCOMPARE(prefs.contains(DataCache::timeKey(key)), !storedAfter.isEmpty());
    }

    // A cached read is the one of the account and team it was made for: back on the own account
    // (a restored team the session no longer backs drops the choice without a switch), or another
    // account acting for the same team, never gets this team's rows or texts from the cache,
    // while the team's own entry still answers for it.
    void cachedReadsArePerAccountAndTeam_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("nextUser");
        QTest::addColumn<QString>("nextLeader");
        // Members, prompts and content go through different services, so each path is run against
        // both changes of scope, six rows in all.
        for (const char* path : {"/teams/members", "/user/prompts", "/content/twitter"}) {
            QTest::addRow("%s, the own account after the team", path) << path << "usr-mendara-staff"
                                                                      << "";
            QTest::addRow("%s, another account acting for the team", path) << path << "usr-mendara-multi" << kOwner;
        }
    }
    // Fills the cache as staff acting for the owner, then reads under another scope and again
    // under the first, with the service failing both times. With the network down a value can come
    // only from the cache, so nothing is expected in the second scope and the team's value in the
    // first.
    void cachedReadsArePerAccountAndTeam()
    {
        QFETCH(QString, path);
        QFETCH(QString, nextUser);
        QFETCH(QString, nextLeader);
        auto& prefs = Preferences::instance();
        const auto personalAtEnd = qScopeGuard([&prefs] {
            prefs.remove(SessionAccess::lastLeaderIdKey);
            SessionAccess::clearSessionContext();
        });
        const auto actAs = [&](const QString& user, const QString& leader) {
            signInAs(user);
            QVERIFY(apptest::waitForOrThrow(SessionAccess::fetchSessionContext()));
            if (leader.isEmpty())
                prefs.remove(SessionAccess::lastLeaderIdKey);
            else
                prefs.setString(SessionAccess::lastLeaderIdKey, leader);
        };
        // What the read shows, as text; none when it failed.
        const auto read = [&]() -> std::optional<QString> {
            if (path == QLatin1String("/teams/members")) {
                const auto users = apptest::waitForOrThrow(TeamService::getTeamMembersAsUsers());
                if (!users)
                    return std::nullopt;
                QStringList names;
                for (const auto& u : *users)
                    names << u.name;
                return names.join(QLatin1Char(','));
            }
            if (path == QLatin1String("/content/twitter")) {
                const auto posts = apptest::waitForOrThrow(
                    ContentService::fetchContent(QStringLiteral("twitter"), std::nullopt, false, 0));
                if (!posts)
                    return std::nullopt;
                QStringList ids;
                for (const auto& p : *posts)
                    ids << p.id;
                return ids.join(QLatin1Char(','));
            }
            // This read reports failure by throwing, the other two by an empty optional. Turning
            // the exception into nullopt lets one comparison serve the three paths.
            try {
                return Json::qstr(apptest::waitForOrThrow(ProfileService::prompts()).dump());
            } catch (const std::exception&) {
                return std::nullopt;
            }
        };
        const auto failNextRead = [&] {
            service->script(QStringLiteral("api"), QStringLiteral("GET"), path, 500, {{"message", "down"}});
        };
        actAs(QStringLiteral("usr-mendara-staff"), kOwner);
        // No seeded member may read the team's feed: the service answers this one read with a post.
        if (path == QLatin1String("/content/twitter"))
            service->script(QStringLiteral("api"), QStringLiteral("GET"), path, 200,
                            ordered_json::parse(R"({"data":[{"id":"team-tw-1","text":"A post of the team"}]})"));
        const auto team = read();
        // An empty text would make the last comparison pass without showing anything, so the
        // reference must hold real rows.
        QVERIFY(team && !team->isEmpty());

        actAs(nextUser, nextLeader);
        failNextRead();
        QCOMPARE(read(), std::nullopt);

        // Back in the first scope: the entry must have survived both the other scope's read and
        // its failed fetch.
        actAs(QStringLiteral("usr-mendara-staff"), kOwner);
        failNextRead();
        QCOMPARE(read(), team);
        // A read answered from the cache may still have a request under way. It has to finish
        // before the scripts are cleared, or it could meet the service's normal answer.
        QVERIFY(QTest::qWaitFor([] { return apptest::unfinishedRequests().isEmpty(); }, 10000));
        service->clearScripts();
    }

    // The profile read goes through the "profile" entry of the data cache, 7200 s young.
    void profileReadIsCached_data()
    {
        QTest::addColumn<int>("storedSecondsAgo");  // -1: no entry
        QTest::addColumn<QString>("answeredFrom");
        QTest::newRow("no entry") << -1 << "fetched";
        // The limit is exclusive: an age of 7199 s still answers from the cache, while exactly
        // 7200 s already counts as expired.
        QTest::newRow("stored 7199 s ago") << 7199 << "cached";
        QTest::newRow("stored 7200 s ago") << 7200 << "fetched";
    }
    void profileReadIsCached()
    {
        QFETCH(int, storedSecondsAgo);
        QFETCH(QString, answeredFrom);
        signInAs(kOwner);
        const qint64 now = 1'800'000'000;
        // A fixed clock makes the ages exact. The 7199 s row stores the time 1799992801, which the
        // cache compares with 1800000000, however slowly the test runs.
        DataCache::setClockForTesting([now] { return now; });
        auto& prefs = Preferences::instance();
        if (storedSecondsAgo >= 0) {
            prefs.setString(DataCache::dataKey(UserService::profileCacheKey), QStringLiteral(R"({"from":"cached"})"));
            prefs.setInt(DataCache::timeKey(UserService::profileCacheKey), now - storedSecondsAgo);
        }
        service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/user/profile"), 200,
                        ordered_json::parse(R"({"from":"fetched"})"));
        const ordered_json profile = apptest::waitForOrThrow(UserService::fetchUserProfile());
        // Put back before the first comparison, because a failing QCOMPARE returns at once and
        // would leave the fixed clock in place for later tests.
        DataCache::setClockForTesting({});
        QCOMPARE(Json::string(profile, "from"), answeredFrom);
        // Every read fetches: the stored copy is the fetched one once the answer is in.
        QTRY_COMPARE(prefs.getString(DataCache::dataKey(UserService::profileCacheKey)),
                     std::optional<QString>(QStringLiteral(R"({"from":"fetched"})")));
    }

    // Changes one member through the owner and checks the effect from that member's side. The
    // delegated call answered with 403 in the "viewer without team_view" row gives 200 here, once
    // the flag is set.
    void teamMemberChanges()
    {
        signInAs(kOwner);
        QVERIFY(apptest::waitForOrThrow(TeamService::updateMemberPermissions(
            QStringLiteral("usr-mendara-multi"), {{QStringLiteral("team_view"), true}, {QStringLiteral("notes_view"), false}})));
        const auto journal = service->journal();
        // Compared as text, so the order of the keys counts too: the permissions must be sent in
        // the order in which they were passed.
        QCOMPARE(journal.back()["body"].dump(), std::string(R"({"permissions":{"team_view":true,"notes_view":false}})"));
        // The change takes effect on the next delegated call.
        const auto reply = service->request(MicroserviceHost::api, "GET", QStringLiteral("/teams/members"), nullptr,
                                            headersFor(QStringLiteral("usr-mendara-multi"), kOwner));
        QCOMPARE(reply.status, 200);
        QVERIFY(apptest::waitForOrThrow(
            TeamService::updateMemberProfile(QStringLiteral("usr-mendara-multi"), QStringLiteral("MEMBER"))));
        const auto details = apptest::waitForOrThrow(TeamService::getTeamMemberDetails(QStringLiteral("usr-mendara-multi")));
        QVERIFY(details);
        QCOMPARE((*details)["role"].get<std::string>(), std::string("MEMBER"));
        // An unknown member comes back as an empty optional and not as an exception, so callers
        // have to test the result before using it.
        QVERIFY(!apptest::waitForOrThrow(TeamService::getTeamMemberDetails(QStringLiteral("nobody"))));
        const auto users = apptest::waitForOrThrow(TeamService::getTeamMembersAsUsers());
        QVERIFY(users);
        QCOMPARE(users->size(), 2);
        // Undoes the new permission and role in the shared service. Otherwise tests that rely on
        // this member lacking team_view would depend on the order in which they run.
        service->reset();
    }

    void subjectsAndCatalogue()
    {
        signInAs(kOwner);
        ScopeService scope;
        const auto subjects = apptest::waitForOrThrow(scope.fetchOperatesSubjects());
        QCOMPARE(subjects.size(), 2);
        const auto all = apptest::waitForOrThrow(scope.searchConstituencies(QStringLiteral("GB")));
        QCOMPARE(all.size(), 3);
        // Each further argument narrows the search: the country alone finds 3 entries, and region,
        // kind and text together leave 1.
        const auto ward = apptest::waitForOrThrow(scope.searchConstituencies(QStringLiteral("GB"), QStringLiteral("England"),
                                                                             QStringLiteral("WARD"), QStringLiteral("ward 5")));
        QCOMPARE(ward.size(), 1);
        QCOMPARE(ward[0].district, std::optional<QString>(QStringLiteral("Eastgate")));
        const auto journal = service->journal();
        // Index 1, because the subjects were fetched first. Filters that were not given are left
        // out of the query altogether, and the limit of 50 is added though the test never passes
        // it.
        QCOMPARE(QString::fromStdString(journal[1]["target"].get<std::string>()),
                 QStringLiteral("/catalog/constituencies?country=GB&limit=50"));
        const Subject added = apptest::waitForOrThrow(
            scope.addOperates(std::nullopt, std::nullopt, QStringLiteral("Night market")));
        QCOMPARE(added.name, QStringLiteral("Night market"));
        // Two seeded subjects plus the one just added. The count also shows that the second fetch
        // is not answered with the earlier list.
        QCOMPARE(apptest::waitForOrThrow(scope.fetchOperatesSubjects()).size(), 3);
        service->reset();
    }

    // The browser flow end to end: the auth base's OAuth path redirects to the brand's callback,
    // whose tokens then open the API.
    void browserSignInEndToEnd()
    {
        // Replaces both ends of the flow: the opener plays the browser, the completer collects the
        // tokens instead of signing the app in. What lies between, from the opened URL to the
        // handling of the callback, is the app's own code.
        OAuthSignInService oauth;
        oauth.setCallbackTimeoutMs(5000);
        QString access, refresh;
        oauth.setCompleter([&](QString a, QString r) -> QCoro::Task<bool> {
            access = a;
            refresh = r;
            co_return true;
        });
        // The user's part in the browser: the sign-in page, then its form.
        QList<QPair<QByteArray, QByteArray>> choice;
        QUrl sentTo;
        oauth.setOpener([&](const QUrl& url) {
            const auto reply = service->browserSignIn(url, choice);
            sentTo = QUrl::fromEncoded(reply.header("Location"));
            // Delivered through the event loop, so the callback arrives after the opener has
            // returned, as it would from a separate browser, and not in the middle of opening the
            // page.
            QTimer::singleShot(0, &oauth, [&oauth, &sentTo] { oauth.deliverCallback(sentTo); });
            return true;
        });
        // The opener reads choice by reference, so it is set before the flow starts. Clearing the
        // tokens keeps those of an earlier sign-in from satisfying a check that follows.
        auto signIn = [&](const char* provider, QList<QPair<QByteArray, QByteArray>> fields) {
            choice = std::move(fields);
            access.clear();
            refresh.clear();
            return apptest::waitForOrThrow(oauth.signInWithProvider(QString::fromLatin1(provider)));
        };
        // Consent for the brand's demo owner.
        QVERIFY(signIn("microsoft-signin", {{"consent", "1"}}));
        QVERIFY(!access.isEmpty() && !refresh.isEmpty());
        // Having a token is not enough: /auth/me tells whose it is, here the demo owner's, as
        // consent was given without naming an account.
        QList<Header> h{{"Authorization", "Bearer " + access.toUtf8()}, {"X-Brand", "mendara"}};
        QCOMPARE(service->request(MicroserviceHost::api, "GET", QStringLiteral("/auth/me"), nullptr, h).json["data"]["userId"],
                 "usr-mendara-owner");

        // A seeded account by its e-mail and password.
        QVERIFY(signIn("microsoft-signin", {{"email", "staff@mendara.example"}, {"password", "Nerio-Staff-2026"}}));
        h = {{"Authorization", "Bearer " + access.toUtf8()}, {"X-Brand", "mendara"}};
        QCOMPARE(service->request(MicroserviceHost::api, "GET", QStringLiteral("/auth/me"), nullptr, h).json["data"]["userId"],
                 "usr-mendara-staff");

        // An address without an account: the app's account-not-found outcome.
        QVERIFY_THROWS_EXCEPTION(AccountNotProvisionedException,
                                 signIn("microsoft-signin", {{"email", "nobody@mendara.example"}, {"password", "whatever-1"}}));

        // X comes back as a temporary account: no tokens, the state kept for the e-mail step.
        QVERIFY(signIn("twitter", {{"consent", "1"}}));
        // Meaningful because signIn() emptied the tokens first: the flow reports success and yet
        // hands none over.
        QVERIFY(access.isEmpty());
        QVERIFY(oauth.lastTemporaryState().has_value());
    }

    // Nothing signs in without a credential or the demo owner's consent.
    void browserSignInNeedsACredential_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("status");
        // The fields a valid request needs apart from a credential. Most rows append to it, so the
        // credential part alone decides their status.
        const QByteArray flow =
            "origin=mobile&state=abc&brand=mendara&successPath=mendara-auth%3A%2F%2F&failPath=mendara-auth%3A%2F%2F";
        QTest::newRow("nothing") << flow << 400;
        // A credential that is present but wrong gives 401, whereas the rows with none or half of
        // one give 400.
        QTest::newRow("wrong password") << flow + "&email=demo%40mendara.example&password=guess" << 401;
        QTest::newRow("no password") << flow + "&email=demo%40mendara.example" << 400;
        QTest::newRow("hint is no credential") << flow + "&login_hint=demo%40mendara.example" << 400;
        // The one row answered with a redirect and not an error, so its status alone proves
        // little. What counts is that the Location carries no access token.
        QTest::newRow("other brand's account") << flow + "&email=demo%40quorvel.example&password=Quorvel-Demo-2026" << 303;
        // Consent is given, which would do for a sign-in, but the return paths are web addresses
        // and not the brand's scheme. The request is refused whatever the credential.
        QTest::newRow("foreign way back") << QByteArray("state=abc&brand=mendara&successPath=https%3A%2F%2Fevil.example%2F"
                                                        "&failPath=https%3A%2F%2Fevil.example%2F&consent=1")
                                          << 400;
    }
    void browserSignInNeedsACredential()
    {
        QFETCH(QByteArray, form);
        QFETCH(int, status);
        const auto reply = service->rawRequest(MicroserviceHost::auth, "POST", QStringLiteral("/oauth/microsoft-signin"), form,
                                               {{"Content-Type", "application/x-www-form-urlencoded"}});
        QCOMPARE(reply.status, status);
        // The header is also the failure message, so a leaked token shows up in the test output.
        // An answer without a Location passes, as there is nothing to search.
        QVERIFY2(!reply.header("Location").contains("access_token"), reply.header("Location").constData());
    }

    // Outside text lands in the page escaped: a state cannot inject markup.
    void signInPageEscapesWhatItShows()
    {
        // Once decoded, the state closes a quoted attribute and opens a script element, and the
        // login hint is a bold tag. That covers text placed inside an attribute as well as text
        // between tags.
        const auto reply = service->request(
            MicroserviceHost::auth, "GET",
            QStringLiteral("/oauth/microsoft-signin?origin=mobile&state=%22%3E%3Cscript%3Ex%3C%2Fscript%3E&brand=mendara"
                           "&successPath=mendara-auth%3A%2F%2F&failPath=mendara-auth%3A%2F%2F&login_hint=%3Cb%3E"));
        QCOMPARE(reply.status, 200);
        QVERIFY(!reply.body.contains("<script>") && !reply.body.contains("<b>"));
        // Looks for the escaped form too, since a page that simply dropped the state would pass
        // the check above.
        QVERIFY(reply.body.contains("&quot;&gt;&lt;script&gt;"));
        QVERIFY(reply.header("Content-Security-Policy").contains("default-src 'none'"));
    }

    // The same return-path rule as the "foreign way back" row, but on the GET that shows the page:
    // the refusal comes before any form is offered.
    void oauthPathOnlyReturnsToTheBrandsScheme()
    {
        const auto reply = service->request(
            MicroserviceHost::auth, "GET",
            QStringLiteral("/oauth/microsoft-signin?origin=mobile&state=abc&brand=mendara"
                           "&successPath=https%3A%2F%2Fevil.example%2F&failPath=https%3A%2F%2Fevil.example%2F"));
        QCOMPARE(reply.status, 400);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be included after
// the class definition, where the full type is known.
APP_TEST_CLASS(IdentityServiceTest)
#include "test_identity_service.moc"
