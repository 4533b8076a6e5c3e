/*
 * Checks which page a session is sent to and which pages a team member may open. Table-driven
 * tests feed fixture sessions, widths and permission objects into RoleBasedNavigation,
 * PostAuthNavigation and PermissionUtils and compare the route, toast or yes/no that comes back.
 * The session context, the walk flag, the walk probe and the start's home are shared by the whole
 * process, so they are put back in cleanup, in scope guards or by hand. The restart tests depend
 * on order: the kept session is set and the start prepared, then the fresh session is set and
 * followConfirmedSession decides whether the user moves.
 */
#include "identity_fixtures.h"
#include "services/preferences.h"
#include "services/session_access.h"
#include "state/app_scope.h"
#include "state/floating_composer_session.h"
#include "test_env.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "core/permission_utils.h"
#include "core/post_auth_navigation.h"
#include "core/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QScopeGuard>
#include "wait_for.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

class NavigationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
private slots:
    // Qt Test runs this before each data row as well as before each plain test, so rows of one
    // table do not share an environment.
    void init()
    {
        // The new environment is built before the assignment destroys the previous one, so from
        // the second run on the two overlap for a moment.
        env = std::make_unique<TestEnv>();
        // The context does not belong to this object, so a session set by an earlier row would
        // otherwise be the starting point of this one.
        SessionAccess::clearSessionContext();
    }
    // This runs even when a failed QCOMPARE has returned early from the test, which is why the
    // session is cleared here and not at the end of the test bodies.
    void cleanup() { SessionAccess::clearSessionContext(); }

    // The fixtures are crossed with the two widths on either side of the breakpoint, so a change
    // from "at least 840" to "more than 840" fails. Seven fixtures give fourteen rows, and three
    // rows with the walk under way follow.
    void homeForEveryCapacity_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("home");
        QTest::addColumn<bool>("walking");  // the service said the walk is under way
        const struct {
            const char* name;
            const char* json;
            const char* wide;
            const char* narrow;
        } rows[] = {
            {"owner not onboarded", idfix::ownerNotOnboarded(), "/onboarding/welcome", "/onboarding/welcome"},
            {"owner without workspace object", idfix::ownerWithoutWorkspaceObject(), "/onboarding/welcome",
             "/onboarding/welcome"},
            {"owner onboarded", idfix::ownerOnboarded(), "/dashboard", "/unified-home"},
            {"one team", idfix::oneTeam(), "/dashboard", "/unified-home"},
            {"two teams", idfix::twoTeams(), "/dashboard", "/unified-home"},
            {"supporter", idfix::supporter(), "/supporter-home", "/supporter-home"},
            {"nothing", idfix::nothing(), "/onboarding/welcome", "/onboarding/welcome"},
        };
        // An onboarded owner shows what the pair of rows is for: 840 px expects /dashboard and 839
        // px expects /unified-home. For the onboarding and supporter fixtures both columns hold
        // the same path, because width must make no difference there.
        for (const auto& r : rows) {
            QTest::addRow("%s, 840 px", r.name) << QString::fromUtf8(r.json) << 840 << QString::fromUtf8(r.wide) << false;
            QTest::addRow("%s, 839 px", r.name) << QString::fromUtf8(r.json) << 839 << QString::fromUtf8(r.narrow) << false;
        }
        // A restart in the middle of the walk: its home is the walker at either width; an onboarded
        // owner's home is not moved by a walk.
        QTest::addRow("owner not onboarded, walk under way, 840 px")
            << QString::fromUtf8(idfix::ownerNotOnboarded()) << 840 << "/onboarding/walker" << true;
        QTest::addRow("owner not onboarded, walk under way, 839 px")
            << QString::fromUtf8(idfix::ownerNotOnboarded()) << 839 << "/onboarding/walker" << true;
        QTest::addRow("owner onboarded, walk under way")
            << QString::fromUtf8(idfix::ownerOnboarded()) << 840 << "/dashboard" << true;
    }
    // Runs one row through the synchronous home lookup. The view model has no current team, so the
    // answer rests on the session, the width and the walk flag alone.
    void homeForEveryCapacity()
    {
        QFETCH(QString, json);
        QFETCH(int, width);
        QFETCH(QString, home);
        QFETCH(bool, walking);
        // The lookup takes no walk argument. It reads this process-wide flag, so the flag has to
        // be set before the call.
        RoleBasedNavigation::setWalkUnderWay(walking);
        // A failed QCOMPARE returns from the function at once; the guard still clears the flag, so
        // a walk row cannot change the homes of later tests.
        const auto restore = qScopeGuard([] { RoleBasedNavigation::setWalkUnderWay(false); });
        TeamContextViewModel team;
        // The temporary byte array lives until the end of this statement, so the pointer passed
        // here is valid only during the call.
        const auto s = idfix::session(json.toUtf8().constData());
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(&team, s, RoleBasedNavigation::isExpandedWidth(width)), home);
    }

    // Without a session the lookup falls back in steps: a missing view model and one with no team
    // both give the login page, while a selected team is enough to give a home.
    void noSessionFallsBackToTeamThenLogin()
    {
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(nullptr, std::nullopt, true), QStringLiteral("/login"));
        TeamContextViewModel team;
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(&team, std::nullopt, true), QStringLiteral("/login"));
        // Selecting a team is a coroutine. It has to finish before the next lookup, which would
        // otherwise still see no team.
        apptest::waitForOrThrow(
            team.setCurrentTeam(QStringLiteral("L1"), idfix::membership(QStringLiteral("L1"), QStringLiteral("Ana"))));
        // The last argument is false, meaning narrow, hence /unified-home and not /dashboard.
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(&team, std::nullopt, false), QStringLiteral("/unified-home"));
    }

    // A restart routes on the session context the last run kept; the background confirmation then
    // reads it afresh. A user still on the start's home goes to the fresh home when it differs.
    void confirmedSessionRoutesAgain_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("keptWalk");  // the walk's answer at the start
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<bool>("freshWalk");  // the walk's answer once confirmed
        QTest::addColumn<QString>("at");      // where the user is when it answers; empty: the start's home
        QTest::addColumn<QString>("goesTo");  // empty: stays
        const QString notOnboarded = QString::fromUtf8(idfix::ownerNotOnboarded());
        const QString onboarded = QString::fromUtf8(idfix::ownerOnboarded());
        // The start's home is the welcome page here, since the owner is not onboarded and no walk
        // is under way. The confirmed session is onboarded, so the user leaves for /dashboard.
        QTest::newRow("onboarded meanwhile") << notOnboarded << false << onboarded << false << ""
                                             << "/dashboard";
        // The user is on neither the welcome page nor the walker, yet still moves: once onboarding
        // is complete, its inner pages are left too. Two rows further down, a user on an inner
        // page stays because the fresh session is still not onboarded.
        QTest::newRow("onboarded meanwhile, deeper in the walk")
            << notOnboarded << true << onboarded << false << "/onboarding/connect"
            << "/dashboard";
        // The session is the same before and after; only the walk's answer changes, from false to
        // true. That alone moves the home from the welcome page to the walker.
        QTest::newRow("walk begun elsewhere") << notOnboarded << false << notOnboarded << true << ""
                                              << "/onboarding/walker";
        // The fresh home is the walker, as in the row above, but the user has already gone on to
        // another onboarding page and must not be pulled back.
        QTest::newRow("walk begun elsewhere, user moved on")
            << notOnboarded << false << notOnboarded << true << "/onboarding/persona"
            << "";
        QTest::newRow("unchanged") << onboarded << false << onboarded << false << ""
                                   << "";
        // The capacity changes but the home does not: both an onboarded owner and a member of one
        // team have /dashboard, so there is nothing to navigate to.
        QTest::newRow("owner now a team member") << onboarded << false << QString::fromUtf8(idfix::oneTeam()) << false << ""
                                                 << "";
        // The narrow home counts as being at home too, so a user found there is moved when the new
        // session leads elsewhere.
        QTest::newRow("team left, narrow home")
            << QString::fromUtf8(idfix::oneTeam()) << false << QString::fromUtf8(idfix::nothing()) << false << "/unified-home"
            << "/onboarding/welcome";
        // The fresh home is /supporter-home, which differs from the old one, but /contacts is not
        // a home page, so the user is left alone.
        QTest::newRow("team left, user elsewhere")
            << QString::fromUtf8(idfix::oneTeam()) << false << QString::fromUtf8(idfix::supporter()) << false << "/contacts"
            << "";
    }
    // Plays a restart in two halves: the kept session and walk answer prepare the start, then both
    // are swapped for the fresh ones and the confirmation runs. What counts is the list of paths
    // handed to the navigation callback.
    void confirmedSessionRoutesAgain()
    {
        QFETCH(QString, kept);
        QFETCH(bool, keptWalk);
        QFETCH(QString, fresh);
        QFETCH(bool, freshWalk);
        QFETCH(QString, at);
        QFETCH(QString, goesTo);
        // The probe set below refers to a local variable of this function, so it must not stay
        // installed once the test has returned, including after a failed check.
        auto restore = qScopeGuard([] {
            PostAuthNavigation::walkProbe = nullptr;
            PostAuthNavigation::startHome.reset();
            RoleBasedNavigation::setWalkUnderWay(false);
        });
        bool walking = keptWalk;
        // The capture is by reference, so one probe answers keptWalk during the start and
        // freshWalk during the confirmation. The closure has to stay stored while its coroutine
        // runs, because captures live in the closure and not in the coroutine's frame.
        PostAuthNavigation::walkProbe = [&walking]() -> QCoro::Task<bool> { co_return walking; };
        SessionAccess::setSessionContext(idfix::session(kept.toUtf8().constData()));
        // The start has to be complete before the home is read on the next line, since the walk's
        // answer is part of what decides that home.
        apptest::waitForOrThrow(PostAuthNavigation::prepareSignedInStart());
        const QString startHome = RoleBasedNavigation::getHomeRouteSync();
        const QString current = at.isEmpty() ? startHome : at;

        // Both the walk's answer and the session are replaced before the confirmation begins, so
        // it finds only fresh values.
        walking = freshWalk;
        SessionAccess::setSessionContext(idfix::session(fresh.toUtf8().constData()));
        QStringList navigated;
        // The first callback records where the user is sent; the second tells the confirmation
        // where the user is now. Nothing really navigates, so current keeps its value throughout.
        apptest::waitForOrThrow(
            PostAuthNavigation::followConfirmedSession([&](const QString& p) { navigated << p; }, [&] { return current; }));
        // Comparing whole lists also catches a second navigation to the same path, not just a
        // wrong one.
        QCOMPARE(navigated, goesTo.isEmpty() ? QStringList{} : QStringList{goesTo});
        // Later homes read the fresh walk answer too.
        const bool freshOwnerNotOnboarded = fresh == QString::fromUtf8(idfix::ownerNotOnboarded());
        // The walk counts only for an owner who is not onboarded. In "onboarded meanwhile, deeper
        // in the walk" the start's answer was true and the flag must be false by now; in "walk
        // begun elsewhere" it goes from false to true.
        QCOMPARE(RoleBasedNavigation::walkUnderWay(), freshWalk && freshOwnerNotOnboarded);
    }

    // A confirmation that ends the team the start acted for takes along what was kept for that
    // team, as a switch away from it does: the cached lists go, the composer's drafts are put aside
    // for it, and the start's route makes its page again though the path is the one shown. A team
    // still held keeps them all.
    void confirmationEndingTheTeamForgetsWhatWasKeptForIt_data()
    {
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QStringList>("madeAgain");
        // The two raw strings join into one JSON object. Its only membership is L2, so the
        // selected team L1 is gone, while the completed workspace keeps the home at /dashboard,
        // the very path being shown.
        QTest::newRow("team gone") << R"({"userId":"u","hasOwnWorkspace":true,"ownWorkspace":{"onboardingComplete":true},)"
                                      R"("teamMemberships":[{"leaderId":"L2","leaderName":"Ben"}]})"
                                   << QStringList{QStringLiteral("/dashboard")};
        // This is the same fixture the test starts from, so L1 is still among the memberships and
        // nothing may be dropped.
        QTest::newRow("team held") << QString::fromUtf8(idfix::ownerOnboardedWithTeams()) << QStringList{};
    }
    void confirmationEndingTheTeamForgetsWhatWasKeptForIt()
    {
        QFETCH(QString, fresh);
        QFETCH(QStringList, madeAgain);
        // The row says only what should be made again; a non-empty list is also the sign that the
        // team has ended, and the later expectations are derived from it.
        const bool gone = !madeAgain.isEmpty();
        // followConfirmedSession is not given a team or a composer, so the test has to set up the
        // application's own shared objects instead of local ones.
        TeamContextViewModel* team = AppScope::instance().teamContext();
        auto* composer = AppScope::instance().composer();
        QVERIFY(team && composer);
        // These objects outlive the test. Without the reset, the selected team and the draft would
        // carry over into whatever runs next.
        auto restore = qScopeGuard([team, composer] {
            team->reset();
            composer->forgetDrafts();
            PostAuthNavigation::startHome.reset();
        });
        const SessionContext kept = idfix::session(idfix::ownerOnboardedWithTeams());
        SessionAccess::setSessionContext(kept);
        // The first membership of the fixture is taken as L1's, so the session and the selected
        // team agree before the confirmation.
        apptest::waitForOrThrow(team->setCurrentTeam(QStringLiteral("L1"), kept.teamMemberships[0]));
        auto& prefs = Preferences::instance();
        // An empty JSON list is enough, because the test checks only whether the key survives and
        // not what it holds.
        prefs.setString(QStringLiteral("tasks_data"), QStringLiteral("[]"));
        prefs.setInt(QStringLiteral("tasks_data_time"), 1);
        // The draft is written after the team is selected, so it comes into being while L1 is the
        // current team.
        composer->setDraft(QStringLiteral("ANA DRAFT"));

        SessionAccess::setSessionContext(idfix::session(fresh.toUtf8().constData()));
        QStringList navigated, madeAnew;
        // The third callback is separate from navigation: it is for making a page again at a path
        // that is already shown, where navigating to the same path is not what is asked for.
        apptest::waitForOrThrow(PostAuthNavigation::followConfirmedSession([&](const QString& p) { navigated << p; },
                                                                           [] { return QStringLiteral("/dashboard"); },
                                                                           [&](const QString& p) { madeAnew << p; }));
        QCOMPARE(madeAnew, madeAgain);
        // The list must be empty in both rows. With the team gone the path is still /dashboard, so
        // the request goes to the other callback and must not arrive here as well.
        QCOMPARE(navigated, QStringList{});
        QCOMPARE(team->hasCurrentTeam(), !gone);
        QCOMPARE(prefs.contains(QStringLiteral("tasks_data")), !gone);
        // A composer with no draft gives an empty string, which compares equal to a null QString.
        QCOMPARE(composer->draft(), gone ? QString() : QStringLiteral("ANA DRAFT"));
    }

    // A restart in the middle of the walk whose confirmation begins while the start still reads the
    // walk: the start's answer comes first and is stale, the first route opens on the welcome
    // page, and the confirmation's answer (the walk is under way) takes the user to the walker.
    void confirmationOvertakingTheStartResumesTheWalk()
    {
        auto restore = qScopeGuard([] {
            PostAuthNavigation::walkProbe = nullptr;
            PostAuthNavigation::startHome.reset();
            RoleBasedNavigation::setWalkUnderWay(false);
        });
        // Declared before the tasks below, so both objects outlive the coroutines that wait on
        // their signals.
        QObject startRead, freshRead;  // each answers when its name is set
        int reads = 0;
        PostAuthNavigation::walkProbe = [&]() -> QCoro::Task<bool> {
            // The count goes up before it is compared, so the first call waits on startRead and
            // later calls wait on freshRead. This lets the test decide which read is answered
            // first.
            QObject* read = ++reads == 1 ? &startRead : &freshRead;
            // The signal is sent only when the name actually changes. Both names begin empty, so
            // setting "answered" wakes the waiting read once.
            co_await qCoro(read, &QObject::objectNameChanged);
            co_return true;
        };
        SessionAccess::setSessionContext(idfix::session(idfix::ownerNotOnboarded()));
        // A QCoro task starts running when it is called, so the start is already stopped inside
        // the probe when this returns. The task is kept so it can be waited for later.
        auto start = PostAuthNavigation::prepareSignedInStart();
        QString current;
        QStringList navigated;
        // current is captured by reference and is still empty here; the confirmation has to see
        // the value assigned after the start has finished.
        auto confirmation = PostAuthNavigation::followConfirmedSession([&](const QString& p) { navigated << p; },
                                                                       [&] { return current; });
        // Both reads are now open and neither is answered. Without this overlap the test would
        // only repeat the ordinary order of start first, confirmation second.
        QCOMPARE(reads, 2);
        // The older read is answered first and the start runs to its end while the confirmation is
        // still waiting.
        startRead.setObjectName(QStringLiteral("answered"));
        apptest::waitForOrThrow(std::move(start));
        current = RoleBasedNavigation::getHomeRouteSync();  // the first route
        // By now the user has a page, so the confirmation's answer is judged against that page and
        // not against an empty location.
        freshRead.setObjectName(QStringLiteral("answered"));
        apptest::waitForOrThrow(std::move(confirmation));
        QCOMPARE(navigated, QStringList{QStringLiteral("/onboarding/walker")});
        QVERIFY(RoleBasedNavigation::walkUnderWay());
    }

    void postAuthForEveryCapacity_data()
    {
        // The row's name is part of the input: the test body turns the walk on for names
        // containing "walk under way", so renaming such a row changes what it tests.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("lastLeader");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("selected");
        QTest::newRow("owner not onboarded") << idfix::ownerNotOnboarded() << ""
                                             << "/onboarding/welcome"
                                             << "";
        // A restart in the middle of the walk: the walker again, not the welcome page.
        QTest::newRow("owner not onboarded, walk under way") << idfix::ownerNotOnboarded() << ""
                                                             << "/onboarding/walker"
                                                             << "";
        QTest::newRow("owner onboarded") << idfix::ownerOnboarded() << ""
                                         << "/dashboard"
                                         << "";
        // The remembered leader L2 is among the owner's teams, so that team is selected again
        // although the owner has a workspace too.
        QTest::newRow("owner with teams, last matches") << idfix::ownerOnboardedWithTeams() << "L2"
                                                        << "/dashboard"
                                                        << "L2";
        // With nothing remembered the owner stays on the own account. Compare "one team" below,
        // where the only team is selected without having been remembered.
        QTest::newRow("owner with teams, no last") << idfix::ownerOnboardedWithTeams() << ""
                                                   << "/dashboard"
                                                   << "";
        QTest::newRow("one team") << idfix::oneTeam() << ""
                                  << "/dashboard"
                                  << "L1";
        QTest::newRow("two teams, no last") << idfix::twoTeams() << ""
                                            << "/team-selector"
                                            << "";
        // L9 is not among the memberships, so the remembered id counts for nothing and the user
        // has to choose, just as with no id.
        QTest::newRow("two teams, stale last") << idfix::twoTeams() << "L9"
                                               << "/team-selector"
                                               << "";
        QTest::newRow("two teams, last is second") << idfix::twoTeams() << "L2"
                                                   << "/dashboard"
                                                   << "L2";
        QTest::newRow("supporter") << idfix::supporter() << ""
                                   << "/supporter-home"
                                   << "";
        QTest::newRow("nothing") << idfix::nothing() << ""
                                 << "/onboarding/welcome"
                                 << "";
    }
    // Runs the whole step after sign-in for one row and checks four results: the single
    // navigation, the walk flag, the number of walk questions and the selected team.
    void postAuthForEveryCapacity()
    {
        QFETCH(QString, json);
        QFETCH(QString, lastLeader);
        QFETCH(QString, path);
        QFETCH(QString, selected);
        // A row without a last leader writes nothing at all, instead of storing an empty id.
        if (!lastLeader.isEmpty())
            Preferences::instance().setString(QStringLiteral("lastLeaderId"), lastLeader);
        TeamContextViewModel team;
        QStringList navigated;
        // The walker's state as the service would answer it: under way only where the row says.
        const bool walking = QByteArray(QTest::currentDataTag()).contains("walk under way");
        int probes = 0;
        // The counter is captured by reference so the calls can be counted afterwards; the answer
        // itself is fixed for the row.
        PostAuthNavigation::walkProbe = [walking, &probes]() -> QCoro::Task<bool> {
            ++probes;
            co_return walking;
        };
        apptest::waitForOrThrow(PostAuthNavigation::handlePostAuth(nullptr, idfix::session(json.toUtf8().constData()), &team,
                                                                   [&](const QString& p) { navigated << p; }));
        PostAuthNavigation::walkProbe = nullptr;
        // The flag is read into a local and then cleared before the first QCOMPARE. A failing
        // check returns at once, and this test has no guard to tidy up after it.
        const bool homeIsWalker = RoleBasedNavigation::walkUnderWay();
        RoleBasedNavigation::setWalkUnderWay(false);
        QCOMPARE(navigated, QStringList{path});
        // The home follows: a later back to home returns to the walk, not to its start.
        QCOMPARE(homeIsWalker, walking && json == QString::fromUtf8(idfix::ownerNotOnboarded()));
        // Only an owner whose workspace is not onboarded asks about the walk.
        QCOMPARE(probes, json == QString::fromUtf8(idfix::ownerNotOnboarded()) ? 1 : 0);
        QCOMPARE(team.currentLeaderIdText(), selected);
        // The choice must also be remembered for the next sign-in. In "one team" no id was stored
        // beforehand, so finding L1 here shows that handlePostAuth wrote it.
        if (!selected.isEmpty())
            QCOMPARE(Preferences::instance().getString(QStringLiteral("lastLeaderId")), std::optional<QString>(selected));
    }

    void routePermissions_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("permission");  // empty: none needed
        QTest::newRow("tasks") << "/tasks"
                               << "task_view";
        // Everything from the question mark on must be left out of the match, or filters on the
        // page would lift its protection.
        QTest::newRow("contacts with query") << "/contacts?tab=lists&q=a"
                                             << "contacts_view";
        QTest::newRow("reports") << "/reports"
                                 << "";
        QTest::newRow("subjects") << "/subjects"
                                  << "";
        QTest::newRow("input streams") << "/input-streams"
                                       << "";
        // The rule is a bare prefix: /team-selector falls under the team pages although it is not
        // a path below /team/.
        QTest::newRow("team selector by prefix") << "/team-selector"
                                                 << "team_view";
        QTest::newRow("teams subpath") << "/teams/members/7"
                                       << "team_view";
        QTest::newRow("below digests") << "/digests/abc"
                                       << "content_management";
        QTest::newRow("below digest") << "/digest/42"
                                      << "content_management";
        // Pages below /profile have permissions of their own while /profile itself needs none, so
        // the longer paths must not be answered by the rule for the shorter one.
        QTest::newRow("brand kit") << "/profile/brand-kit"
                                   << "brand_kit_view";
        QTest::newRow("playbooks") << "/profile/playbooks"
                                   << "playbook_view";
        QTest::newRow("skills") << "/profile/what-i-make"
                                << "skill_usage";
        QTest::newRow("profile") << "/profile"
                                 << "";
        QTest::newRow("whatsapp templates") << "/configurations/whatsapp-templates"
                                            << "messaging_view";
        QTest::newRow("chat") << "/chat/123"
                              << "ai_chat";
        // This path also begins with /team, which alone would give team_view. The more specific
        // rule has to win.
        QTest::newRow("team member editor") << "/team/member/edit"
                                            << "team_management";
    }
    void routePermissions()
    {
        QFETCH(QString, location);
        QFETCH(QString, permission);
        const auto got = PermissionUtils::getRequiredPermission(location);
        // A missing permission and an empty one look the same here, which lets the table write
        // "none needed" as an empty string.
        QCOMPARE(got.value_or(QString()), permission);
    }

    void routeGuard_data()
    {
        // An empty string and {} differ: the first leaves the user on the own account, the second
        // selects a team whose membership grants nothing.
        QTest::addColumn<QString>("permissions");  // "" = no team selected
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("redirect");  // "" = stay
        QTest::addColumn<QString>("toastEnd");
        QTest::newRow("own account, tasks") << ""
                                            << "/tasks"
                                            << ""
                                            << "";
        QTest::newRow("own account, contacts") << ""
                                               << "/contacts"
                                               << ""
                                               << "";
        QTest::newRow("member granted") << R"({"task_view": true})"
                                        << "/tasks"
                                        << ""
                                        << "";
        // A permission that is not mentioned is refused exactly like one set to false in the next
        // row.
        QTest::newRow("member unset") << R"({})"
                                      << "/tasks"
                                      << "/dashboard"
                                      << "view tasks";
        QTest::newRow("member false") << R"({"task_view": false})"
                                      << "/tasks"
                                      << "/dashboard"
                                      << "view tasks";
        // Holding one permission does not open another page. The toast ends in the raw key because
        // contacts_view has no display name, while task_view reads "view tasks".
        QTest::newRow("member contacts refused") << R"({"task_view": true})"
                                                 << "/contacts?x=1"
                                                 << "/dashboard"
                                                 << "contacts_view";
        QTest::newRow("member reports open") << R"({})"
                                             << "/reports"
                                             << ""
                                             << "";
        // Memberships may spell the key in camel case; contactsView has to count as contacts_view.
        QTest::newRow("member camel key") << R"({"contactsView": true})"
                                          << "/contacts"
                                          << ""
                                          << "";
    }
    void routeGuard()
    {
        QFETCH(QString, permissions);
        QFETCH(QString, location);
        QFETCH(QString, redirect);
        QFETCH(QString, toastEnd);
        SessionAccess::setSessionContext(idfix::session(idfix::oneTeam()));
        TeamContextViewModel team;
        if (!permissions.isEmpty())
            apptest::waitForOrThrow(
                team.setCurrentTeam(QStringLiteral("L1"), idfix::membership(QStringLiteral("L1"), QStringLiteral("Ana"),
                                                                            permissions.toUtf8().constData())));
        // The queue is shared by the process, so the sizes checked below would otherwise include
        // toasts from earlier rows.
        ToastQueue::instance().clearHistory();
        // The last argument stands for a wide window, hence /dashboard as the place a refused
        // member is sent to.
        const auto got = PermissionUtils::checkRoutePermission(&team, location, true);
        QCOMPARE(got.value_or(QString()), redirect);
        QCOMPARE(ToastQueue::instance().history().size(), 0);  // the toast waits for the end of the frame
        // Runs the queued call that shows the toast. The size is checked before and after, so both
        // a toast sent too early and one that is missing fail.
        QCoreApplication::processEvents();
        if (toastEnd.isEmpty()) {
            // Checked again after the events have run, so a late toast for a permitted page is
            // caught as well.
            QCOMPARE(ToastQueue::instance().history().size(), 0);
            return;
        }
        QCOMPARE(ToastQueue::instance().history().size(), 1);
        const auto item = ToastQueue::instance().history().last();
        QCOMPARE(item.title, QStringLiteral("Access denied"));
        QCOMPARE(item.message, QStringLiteral("You don't have permission to access ") + toastEnd);
        QCOMPARE(item.variant, ToastVariant::warning);
        QCOMPARE(item.durationMs, 3000);
    }

    // The redirect is returned at once, but its toast is queued and tied to the page object.
    // Deleting the page before the events run must drop the toast.
    void refusalToastDroppedWhenPageGone()
    {
        SessionAccess::setSessionContext(idfix::session(idfix::oneTeam()));
        TeamContextViewModel team;
        apptest::waitForOrThrow(
            team.setCurrentTeam(QStringLiteral("L1"), idfix::membership(QStringLiteral("L1"), QStringLiteral("Ana"))));
        ToastQueue::instance().clearHistory();
        auto* page = new QObject;
        // The membership is made without permissions, so /tasks is refused. The false argument
        // means narrow, which turns the redirect into /unified-home.
        QCOMPARE(PermissionUtils::checkRoutePermission(&team, QStringLiteral("/tasks"), false, page).value_or(QString()),
                 QStringLiteral("/unified-home"));
        delete page;
        QCoreApplication::processEvents();
        QCOMPARE(ToastQueue::instance().history().size(), 0);
    }

    // Permissions limit members of a team only. With no team selected, or no view model at all,
    // even an unknown name is granted.
    void noTeamGrantsEverything()
    {
        TeamContextViewModel team;
        QVERIFY(PermissionUtils::hasPermission(&team, QStringLiteral("task_view")));
        QVERIFY(PermissionUtils::hasPermission(&team, QStringLiteral("skill_management")));
        QVERIFY(PermissionUtils::hasPermission(nullptr, QStringLiteral("no_such_permission")));
        // From here on the same view model answers by the membership: the granted name passes and
        // the unknown one, accepted a moment ago, is refused.
        apptest::waitForOrThrow(
            team.setCurrentTeam(QStringLiteral("L1"),
                                idfix::membership(QStringLiteral("L1"), QStringLiteral("Ana"), R"({"skill_management": true})")));
        QVERIFY(PermissionUtils::hasPermission(&team, QStringLiteral("skill_management")));
        QVERIFY(!PermissionUtils::hasPermission(&team, QStringLiteral("no_such_permission")));
    }

    void labelsAndCounts()
    {
        QCOMPARE(PermissionUtils::getRoleDisplayName(QStringLiteral("admin")), QStringLiteral("Administrator"));
        // Role names are matched without regard to case.
        QCOMPARE(PermissionUtils::getRoleDisplayName(QStringLiteral("MEMBER")), QStringLiteral("Team Member"));
        QCOMPARE(PermissionUtils::getRoleDisplayName(QStringLiteral("Viewer")), QStringLiteral("Viewer"));
        QCOMPARE(PermissionUtils::getRoleDisplayName(QStringLiteral("Owner")), QStringLiteral("Owner"));
        QCOMPARE(PermissionUtils::getPermissionDisplayName(QStringLiteral("analytics_access")), QStringLiteral("View Analytics"));
        // A permission without a label of its own comes back unchanged.
        QCOMPARE(PermissionUtils::getPermissionDisplayName(QStringLiteral("contacts_view")), QStringLiteral("contacts_view"));
        TeamMemberPermissions all;
        // flags() holds pointers to members, so the loop sets the listed flags without naming
        // them. The count of 16 below has to move with that list.
        for (const auto& f : TeamMemberPermissions::flags())
            all.*(f.member) = true;
        QCOMPARE(PermissionUtils::countEnabledPermissions(all), 16);
        QCOMPARE(PermissionUtils::countEnabledPermissions(TeamMemberPermissions{}), 0);
    }

    void drawerAccess_data()
    {
        QTest::addColumn<QString>("json");
        // As in the route guard table, an empty string selects no team, while {} selects one that
        // grants nothing.
        QTest::addColumn<QString>("permissions");  // "" = no team
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("public settings") << idfix::nothing() << ""
                                         << "/settings" << true;
        // /settings is open even to a session with nothing, but that does not extend to this page
        // below it.
        QTest::newRow("member settings/contact") << idfix::oneTeam() << "{}"
                                                 << "/settings/contact" << false;
        QTest::newRow("owner goals") << idfix::ownerOnboarded() << ""
                                     << "/goals" << true;
        // The session has a membership, but no team is selected and there is no workspace of the
        // user's own, so neither side can grant the page.
        QTest::newRow("no workspace no team goals") << idfix::oneTeam() << ""
                                                    << "/goals" << false;
        QTest::newRow("member goals granted") << idfix::oneTeam() << R"({"goals_view": true})"
                                              << "/goals" << true;
        // The office page has no permission of its own in this table; task_view is enough to open
        // it.
        QTest::newRow("member office by task_view") << idfix::oneTeam() << R"({"task_view": true})"
                                                    << "/office" << true;
        QTest::newRow("member content refused") << idfix::oneTeam() << R"({"task_view": true})"
                                                << "/content" << false;
        // The route guard lets a member open /reports, since no permission is needed there. The
        // drawer's check is a separate and stricter one and refuses it.
        QTest::newRow("member other path") << idfix::oneTeam() << R"({"task_view": true})"
                                           << "/reports" << false;
    }
    void drawerAccess()
    {
        QFETCH(QString, json);
        QFETCH(QString, permissions);
        QFETCH(QString, path);
        QFETCH(bool, allowed);
        TeamContextViewModel team;
        if (!permissions.isEmpty())
            apptest::waitForOrThrow(
                team.setCurrentTeam(QStringLiteral("L1"), idfix::membership(QStringLiteral("L1"), QStringLiteral("Ana"),
                                                                            permissions.toUtf8().constData())));
        // The session is passed in directly and not through SessionAccess, so this check depends
        // on nothing but its arguments and the team above.
        QCOMPARE(RoleBasedNavigation::canAccessRoute(&team, idfix::session(json.toUtf8().constData()), path), allowed);
    }
};

// The class is declared in a source file, so the code moc generates for it is included below,
// after the definition.
APP_TEST_CLASS(NavigationTest)
#include "test_navigation.moc"
