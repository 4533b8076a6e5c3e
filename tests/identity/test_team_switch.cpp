#include "config/env_config.h"
#include "identity_fixtures.h"
#include "services/auth_service.h"
#include "state/app_scope.h"
#include "state/composer_capabilities.h"
#include "utils/session_context_cache.h"
#include "wait_for.h"
#include "services/preferences.h"
#include "services/session_access.h"
#include "test_env.h"
#include "test_main.h"
#include "utils/team_switch.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/dashboard_config_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTimer>

namespace {
QCoro::Task<void> sleepMs(int ms)
{
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
}
void wait(int ms) { QCoro::waitFor(sleepMs(ms)); }

// A fetch that answers `result` after `delayMs`.
SessionAccess::Fetcher slowFetch(int delayMs, std::optional<SessionContext> result, int* calls = nullptr)
{
    return [=](int) -> QCoro::Task<std::optional<SessionContext>> {
        if (calls)
            ++*calls;
        co_await sleepMs(delayMs);
        co_return result;
    };
}
// An account's dashboard layout: one widget hidden.
class AccountLayoutService : public DashboardConfigService {
public:
    QCoro::Task<DashboardConfig> getConfig() override
    {
        DashboardConfig c;
        WidgetCustomization hidden;
        hidden.shapeId = QStringLiteral("digest");
        hidden.hidden = true;
        c.customizations << hidden;
        co_return c;
    }
};
}  // namespace

class TeamSwitchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    SessionContext before = idfix::session(idfix::twoTeams());
    SessionTeamMembership ana = before.teamMemberships[0];
    SessionTeamMembership ben = before.teamMemberships[1];
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        SessionAccess::setSessionContext(before);
        TeamSwitch::setTimingsForTesting(100, 200);
    }
    void cleanup()
    {
        SessionAccess::setFetcherForTesting(nullptr);
        SessionAccess::clearSessionContext();
        TeamSwitch::setTimingsForTesting(0, 0);
        wait(120);  // let the guard clear
    }

    void guardDropsRequestsWithinItsWindow()
    {
        QStringList navigated;
        auto nav = [&](const QString& location, const QVariant&) { navigated << location; };
        QVERIFY(TeamSwitch::switchToTeam(ben, nav));
        QVERIFY(!TeamSwitch::switchToPersonal(nav));
        QCOMPARE(navigated.size(), 1);
        wait(130);
        QVERIFY(TeamSwitch::switchToPersonal(nav));
        QCOMPARE(navigated,
                 (QStringList{QStringLiteral("/switching?target=Ben"), QStringLiteral("/switching?target=your%20account")}));
    }

    void targetIsEncodedAndCarriesTheMembership()
    {
        QString location;
        QVariant extra;
        auto m = ben;
        m.leaderName = QStringLiteral("Ben & Co");
        QVERIFY(TeamSwitch::switchToTeam(m, [&](const QString& l, const QVariant& e) {
            location = l;
            extra = e;
        }));
        QCOMPARE(location, QStringLiteral("/switching?target=Ben%20%26%20Co"));
        QCOMPARE(extra.value<SessionTeamMembership>().leaderId, QStringLiteral("L2"));
        TeamSwitchingViewModel page;
        page.setMembershipVariant(extra);
        page.setTarget(QUrl::fromPercentEncoding("Ben%20%26%20Co"));
        QCOMPARE(page.workingText(), QStringLiteral("Switching to Ben & Co..."));
        TeamSwitchingViewModel bare;
        QCOMPARE(bare.target(), QStringLiteral("account"));
        QVERIFY(!bare.membershipVariant().isValid());
    }

    // The stored team comes back only when the session still holds it, and only a session that
    // lists its memberships can make the stored choice stale.
    void restoreKeepsOrDropsTheStoredTeam_data()
    {
        QTest::addColumn<QString>("session");  // "" = no session held
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected");  // "" = none
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("delegated");  // the leader requests act for, "" = none
        QTest::newRow("held by the list") << idfix::twoTeams() << "L2"
                                          << "L2" << true << "L2";
        QTest::newRow("not in the list") << idfix::twoTeams() << "L9"
                                         << "" << false << "";
        QTest::newRow("empty list") << R"({"userId":"u","teamMemberships":[]})"
                                    << "L1"
                                    << "" << false << "";
        QTest::newRow("no list") << idfix::nothing() << "L1"
                                 << "" << true << "";
        QTest::newRow("no session") << ""
                                    << "L1"
                                    << "" << true << "";
    }
    void restoreKeepsOrDropsTheStoredTeam()
    {
        QFETCH(QString, session);
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        QFETCH(bool, kept);
        QFETCH(QString, delegated);
        if (session.isEmpty())
            SessionAccess::clearSessionContext();
        else
            SessionAccess::setSessionContext(idfix::session(session.toUtf8().constData()));
        auto& prefs = Preferences::instance();
        prefs.setString(TeamContextViewModel::lastLeaderIdKey, stored);
        TeamContextViewModel team;
        QCoro::waitFor(team.restoreFromStorage());
        QCOMPARE(team.currentLeaderId().value_or(QString()), selected);
        QCOMPARE(prefs.getString(TeamContextViewModel::lastLeaderIdKey), kept ? std::optional<QString>(stored) : std::nullopt);
        // The HTTP client's delegation reads the same rule.
        if (session.isEmpty())
            return;
        prefs.setString(TeamContextViewModel::lastLeaderIdKey, stored);
        QCOMPARE(SessionAccess::delegatedLeaderId(*SessionAccess::sessionContext()).value_or(QString()), delegated);
        QCOMPARE(prefs.contains(TeamContextViewModel::lastLeaderIdKey), kept);
    }

    void successfulSwitchFlushesAndGoesHome()
    {
        auto& prefs = Preferences::instance();
        prefs.setString(QStringLiteral("user_data"), QStringLiteral("{}"));
        prefs.setString(QStringLiteral("tasks_data"), QStringLiteral("[]"));
        prefs.setInt(QStringLiteral("tasks_data_time"), 1);
        TeamContextViewModel team;
        QCoro::waitFor(team.setCurrentTeam(ana.leaderId, ana));
        SessionContext after = before;
        after.userId = QStringLiteral("u-after");
        SessionAccess::setFetcherForTesting(slowFetch(10, after));

        TeamSwitchingViewModel page;
        page.setTeamContext(&team);
        page.setMembership(ben);
        QStringList navigated;
        page.setNavigate([&](const QString& l, const QVariant&) { navigated << l; });
        page.start();
        QTRY_COMPARE_WITH_TIMEOUT(navigated.size(), 1, 2000);
        QCOMPARE(navigated.first(), QStringLiteral("/dashboard"));
        QVERIFY(!page.failed());
        QCOMPARE(prefs.getString(QStringLiteral("lastLeaderId")), std::optional<QString>(QStringLiteral("L2")));
        QCOMPARE(ScopeContextViewModel::_prefsKey(), QStringLiteral("scope.L2.currentSubjectId"));
        QVERIFY(!prefs.contains(QStringLiteral("tasks_data")));
        QVERIFY(!prefs.contains(QStringLiteral("tasks_data_time")));
        QVERIFY(prefs.contains(QStringLiteral("user_data")));
        QCOMPARE(SessionAccess::sessionContext()->userId, QStringLiteral("u-after"));
        QCOMPARE(team.availableTeams()->size(), 2);
    }

    void switchThatTimesOutRevertsTeamAndSession()
    {
        TeamContextViewModel team;
        QCoro::waitFor(team.setCurrentTeam(ana.leaderId, ana));
        SessionContext late = before;
        late.userId = QStringLiteral("late");
        SessionAccess::setFetcherForTesting(slowFetch(400, late));  // outlasts the 200 ms limit

        TeamSwitchingViewModel page;
        page.setTeamContext(&team);
        page.setMembership(ben);
        QStringList navigated;
        page.setNavigate([&](const QString& l, const QVariant&) { navigated << l; });
        QCoro::waitFor(page.attemptAfterStartForTesting());
        QCOMPARE(page.errorText(), TeamSwitchingViewModel::timeoutMessage);
        QCOMPARE(team.currentLeaderIdText(), QStringLiteral("L1"));
        QCOMPARE(Preferences::instance().getString(QStringLiteral("lastLeaderId")), std::optional<QString>(QStringLiteral("L1")));
        QVERIFY(SessionAccess::sessionContext());
        QCOMPARE(SessionAccess::sessionContext()->userId, QStringLiteral("u"));
        QCOMPARE(page.stayLabel(), QStringLiteral("Stay on Ana"));

        // The fetch finishes late: its session and its navigation are dropped.
        wait(350);
        QVERIFY(navigated.isEmpty());
        QCOMPARE(SessionAccess::sessionContext()->userId, QStringLiteral("u"));
        QCOMPARE(team.currentLeaderIdText(), QStringLiteral("L1"));

        // Stay goes to the home of the restored session, not to the sign-in page.
        page.stay();
        QCOMPARE(navigated, QStringList{QStringLiteral("/dashboard")});
    }

    void switchWhoseFetchFailsRevertsToOwnAccount()
    {
        TeamContextViewModel team;  // own account
        SessionAccess::setFetcherForTesting(slowFetch(5, std::nullopt));
        TeamSwitchingViewModel page;
        page.setTeamContext(&team);
        page.setMembership(ben);
        QStringList navigated;
        page.setNavigate([&](const QString& l, const QVariant&) { navigated << l; });
        QCoro::waitFor(page.attemptAfterStartForTesting());
        QCOMPARE(page.errorText(), TeamSwitchingViewModel::failureMessage);
        QVERIFY(!team.hasCurrentTeam());
        QVERIFY(!Preferences::instance().contains(QStringLiteral("lastLeaderId")));
        QCOMPARE(page.stayLabel(), QStringLiteral("Stay on your account"));
        QVERIFY(SessionAccess::sessionContext());
        QVERIFY(navigated.isEmpty());

        // Try again, now with a server that answers.
        SessionAccess::setFetcherForTesting(slowFetch(5, before));
        page.retry();
        QVERIFY(!page.failed());
        QTRY_COMPARE_WITH_TIMEOUT(navigated.size(), 1, 2000);
        QCOMPARE(team.currentLeaderIdText(), QStringLiteral("L2"));
    }

    // Sign-out, and another account signing in, end the team context of the app's scope: the
    // leader acted for, its permissions, the memberships offered and the scope chosen under it
    // are forgotten, so the next account starts on its own account with no delegation; so are the
    // composer's drafts, shown and put aside. The same account signing in again keeps them.
    void accountChangeEndsTheTeamContext_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("ends");
        QTest::newRow("sign-out") << "sign-out" << true;
        QTest::newRow("another account signs in") << "usr-demo" << true;
        QTest::newRow("the same account signs in again") << "usr-multi" << false;
    }
    void accountChangeEndsTheTeamContext()
    {
        QFETCH(QString, change);
        QFETCH(bool, ends);
        // The sign-out's call to the service goes to a closed port.
        EnvConfig::overrideLocalPortsForTesting(1, 1, 1, 1);
        auto& auth = AuthService::instance();
        const auto signIn = [&auth](const QString& id) {
            const ordered_json answer = {{"access_token", "token-" + id.toStdString()},
                                         {"user", {{"id", id.toStdString()}, {"email", id.toStdString() + "@example.test"}}}};
            apptest::waitForOrThrow(auth.completeSignIn(answer));
        };
        signIn(QStringLiteral("usr-multi"));
        auto* team = AppScope::instance().teamContext();
        auto* scope = AppScope::instance().scopeContext();
        team->setAvailableTeams(before.teamMemberships);
        QCoro::waitFor(team->setCurrentTeam(ben.leaderId, ben));
        QCoro::waitFor(scope->setCurrent(QStringLiteral("subject-1")));
        QVERIFY(team->hasCurrentTeam());
        // Words typed and not sent: one in the composer, one put aside for a thread.
        auto* composer = AppScope::instance().composer();
        const auto thread = ComposerCapabilitiesFactory::make(std::make_shared<const LiteralSendBinding>(
            LiteralSendBinding::whatsappDm(QStringLiteral("Dana"), QStringLiteral("+15550100"))));
        composer->declareCapabilities(thread);
        composer->setDraft(QStringLiteral("THREAD DRAFT"));
        const QString threadTarget = composer->targetKey();
        composer->resetCapabilities();
        composer->setDraft(QStringLiteral("OWNER DRAFT"));
        // The account's dashboard layout, read.
        auto layout = std::make_shared<AccountLayoutService>();
        auto* dashboard = AppScope::instance().dashboardConfig();
        dashboard->setService(layout);
        QCoro::waitFor(dashboard->load(false));
        QVERIFY(dashboard->isLoaded());

        if (change == QLatin1String("sign-out"))
            QCoro::waitFor(auth.signOut(QStringLiteral("test")));
        else
            signIn(change);

        QCOMPARE(team->hasCurrentTeam(), !ends);
        QCOMPARE(team->currentLeaderIdText(), ends ? QString() : ben.leaderId);
        QCOMPARE(team->currentPermissions().has_value(), !ends);
        QCOMPARE(team->availableTeamsVariant().isEmpty(), ends);
        QCOMPARE(team->currentLeaderName(), ends ? QString() : ben.leaderName);
        QCOMPARE(scope->currentSubjectIdText(), ends ? QString() : QStringLiteral("subject-1"));
        QCOMPARE(composer->draft(), ends ? QString() : QStringLiteral("OWNER DRAFT"));
        QCOMPARE(composer->draftFor(threadTarget), ends ? QString() : QStringLiteral("THREAD DRAFT"));
        QCOMPARE(dashboard->customizations().isEmpty(), ends);
        QCOMPARE(dashboard->isLoaded(), !ends);
        composer->forgetDrafts();
        dashboard->setService(std::make_shared<DashboardConfigService>());
        if (change == QLatin1String("sign-out")) {
            QVERIFY(!Preferences::instance().contains(TeamContextViewModel::lastLeaderIdKey));
            QVERIFY(!SessionContextCache::hasEntry());
        }
        QCoro::waitFor(auth.signOut(QStringLiteral("test")));
        EnvConfig::clearLocalPortOverrides();
    }
};

APP_TEST_CLASS(TeamSwitchTest)
#include "test_team_switch.moc"
