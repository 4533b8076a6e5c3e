// The shell's stateful pieces without a view: the document panel's session guard, the update
// surfaces' brand wording and the one-toast-per-version observer.
#include "held_answer.h"
#include "brand_scope.h"
#include "queued_work.h"
#include "core/app_router.h"
#include "config/env_config.h"
#include "identity_like.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/artifacts.h"
#include "services/preferences.h"
#include "services/session_access.h"
#include "services/update_service.h"
#include "state/app_scope.h"
#include "state/editor_leave_guard.h"
#include "test_env.h"
#include "test_main.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "theme/shell/shell_actions.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include "theme/shell/artifact_panel_session_guard.h"
#include "theme/shell/update_surfaces.h"
#include "theme/shell/shell_view_state.h"
#include "theme/shell_chrome.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"
#include "config/brand_config.h"
#include "wait_for.h"

class ShellStateTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    ArtifactPanelController* panel() { return AppScope::instance().artifactPanel(); }
    TeamContextViewModel* team() { return AppScope::instance().teamContext(); }
    void openDocument() { panel()->showOpened(QStringLiteral("plan.md")); }
    // The guard's and the panel's deferred steps (zero timers) have run.
    void settle() { QVERIFY(apptest::waitForQueuedWork()); }
    // A router of the case's own, the app's until the returned guard ends the case.
    [[nodiscard]] auto appRouter(QPointer<AppRouter>& router)
    {
        router = AppRouter::createRouter(this);
        AppScope::instance().setRouter(router);
        return qScopeGuard([&router] {
            AppScope::instance().setRouter(nullptr);
            delete router;
        });
    }
    // Opens the contact page as an editor's: its leave guard is made with the page, as the stacks
    // change and before the location moves on, and asks `question` when left with `edited` true.
    std::unique_ptr<EditorLeaveGuard> openEditor(AppRouter* router, std::function<bool()> edited,
                                                 std::function<QCoro::Task<bool>()> question)
    {
        std::unique_ptr<EditorLeaveGuard> guard;
        auto made = connect(router, &AppRouter::stacksChanged, this, [&] {
            if (guard)
                return;
            guard = std::make_unique<EditorLeaveGuard>(edited, question);
            guard->arm();
        });
        router->push(QStringLiteral("/contact"));
        disconnect(made);
        return guard;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        // A team switch asks the service for the leader's subjects: point it at a closed port, so a
        // demo service left on the default port cannot answer 401 and sign the test out.
        EnvConfig::overrideLocalPortsForTesting(1, 1, 1, 1);
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
        AppScope::instance().renew(AppScope::instance().generation() + 1);
        SessionAccess::setSessionContext(shelltest::twoTeams());
    }
    void cleanup() { SessionAccess::clearSessionContext(); }

    // Switching the leader acted for closes an open document; a change that keeps the leader
    // leaves it alone.
    void teamSwitchClosesTheDocument()
    {
        ArtifactPanelSessionGuard guard;
        guard.start();
        settle();
        openDocument();
        team()->setAvailableTeams(SessionAccess::sessionContext()->teamMemberships);
        settle();
        QVERIFY(panel()->hasOpenArtifact());
        apptest::waitForOrThrow(
            team()->setCurrentTeam(QStringLiteral("L1"), SessionAccess::sessionContext()->teamMemberships.first()));
        QVERIFY(panel()->hasOpenArtifact());  // closed after the frame, not during it
        settle();
        QVERIFY(!panel()->hasOpenArtifact());
    }

    // A panel that is only loading is left alone by the guard.
    void loadingPanelIsLeftAlone()
    {
        ArtifactPanelSessionGuard guard;
        guard.start();
        settle();
        panel()->beginLoading(QStringLiteral("big.pdf"));
        apptest::waitForOrThrow(
            team()->setCurrentTeam(QStringLiteral("L2"), SessionAccess::sessionContext()->teamMemberships.last()));
        settle();
        QVERIFY(panel()->isLoading());
    }

    // Leaving the conversation pages detaches the conversation and closes the panel; another
    // conversation page keeps it.
    void leavingConversationsDetaches()
    {
        panel()->setActiveConversation(QStringLiteral("c1"));
        openDocument();
        panel()->setActiveConversation(QStringLiteral("c2"));
        settle();
        QVERIFY(panel()->hasOpenArtifact());
        panel()->setActiveConversation(std::nullopt);
        settle();
        QVERIFY(!panel()->hasOpenArtifact());
        // A newer load that began meanwhile survives the deferred close.
        panel()->setActiveConversation(QStringLiteral("c3"));
        panel()->setActiveConversation(std::nullopt);
        panel()->beginLoading(QStringLiteral("next.csv"));
        settle();
        QVERIFY(panel()->isLoading());
        // So does the document when a page of another conversation names it before then (the page
        // before went first); and a page that goes lets go only of its own conversation.
        panel()->close();
        panel()->setActiveConversation(QStringLiteral("c4"));
        openDocument();
        panel()->setActiveConversation(std::nullopt);
        panel()->setActiveConversation(QStringLiteral("c5"));
        settle();
        QVERIFY(panel()->hasOpenArtifact());
        panel()->leaveConversation(QStringLiteral("c4"));
        QCOMPARE(panel()->activeConversationIdText(), QStringLiteral("c5"));
        panel()->leaveConversation(QStringLiteral("c5"));
        settle();
        QVERIFY(!panel()->hasOpenArtifact());
    }

    // Leaving the conversation pages with edited work in the panel asks before the page changes:
    // cancel (or no choice) stays with the edits; discard goes on and the document closes with the
    // conversation; a move to another conversation page, or nothing edited, goes on at once.
    void leavingConversationsWithEditsAsksFirst_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");  // -1: the question closed without a choice
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("goesOn");
        using A = ArtifactPanelController::UnsavedAnswer;
        QTest::newRow("cancel") << "/dashboard" << true << int(A::cancel) << true << false;
        QTest::newRow("no choice") << "/dashboard" << true << -1 << true << false;
        QTest::newRow("discard") << "/settings" << true << int(A::discard) << true << true;
        QTest::newRow("another conversation") << "/chat/c2" << true << int(A::cancel) << false << true;
        QTest::newRow("nothing edited") << "/dashboard" << false << int(A::cancel) << false << true;
    }
    void leavingConversationsWithEditsAsksFirst()
    {
        QFETCH(QString, to);
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, asks);
        QFETCH(bool, goesOn);
        auto restore = qScopeGuard([this] {
            ArtifactPanelController::askUnsaved = {};
            panel()->close();
        });
        panel()->openFromBytes("name\nAna\n", QStringLiteral("people.csv"));
        if (edited)
            static_cast<CsvBuffer*>(panel()->current()->artifact.get())->setCellById(0, 0, QStringLiteral("Ben"));
        int asked = 0;
        apptest::HeldAnswer answered;  // the person answers when the case says, as a dialog is
        ArtifactPanelController::askUnsaved = [&](QString) -> QCoro::Task<std::optional<ArtifactPanelController::UnsavedAnswer>> {
            ++asked;
            co_await answered;
            if (answer < 0)
                co_return std::nullopt;
            co_return ArtifactPanelController::UnsavedAnswer(answer);
        };
        ArtifactPanelSessionGuard guard;
        int wentOn = 0;
        const bool held = guard._holdLeave(QStringLiteral("/chat/c1"), to, [&] { ++wentOn; });
        QCOMPARE(held, asks);
        if (held) {
            // A second navigation while the question is up waits too, and is not asked again.
            QVERIFY(guard._holdLeave(QStringLiteral("/chat/c1"), QStringLiteral("/tasks"), [&] { wentOn += 10; }));
            QTRY_COMPARE_WITH_TIMEOUT(asked, 1, 10000);
            answered.release();
            QVERIFY(apptest::waitForQueuedWork());  // the answer has been acted on
        }
        QCOMPARE(asked, asks ? 1 : 0);
        if (held)
            QCOMPARE(wentOn, goesOn ? 1 : 0);
        QCOMPARE(panel()->hasOpenArtifact(), !(held && goesOn));
        QCOMPARE(panel()->isDirty(), edited && !(held && goesOn));
    }

    // The router holds a navigation its leave guard holds, and makes it once the guard goes on.
    void routerWaitsForItsLeaveGuard()
    {
        QPointer<AppRouter> router = AppRouter::createRouter(this);
        auto drop = qScopeGuard([&] { delete router; });
        const QString start = router->path();
        std::function<void()> held;
        QStringList asked;
        router->setLeaveGuard([&](const QString& from, const QString& to, std::function<void()> proceed) {
            asked << from + QStringLiteral(" -> ") + to;
            held = std::move(proceed);
            return true;
        });
        router->push(QStringLiteral("/contact?from=login"));
        QCOMPARE(router->path(), start);
        QCOMPARE(asked, QStringList{start + QStringLiteral(" -> /contact")});
        held();
        QCOMPARE(router->path(), QStringLiteral("/contact"));
        router->pop();
        QCOMPARE(router->path(), QStringLiteral("/contact"));
        held();
        QCOMPARE(router->path(), start);
        // The same path again (a query changed) is no leave.
        router->go(start + QStringLiteral("?x=1"));
        QCOMPARE(asked.size(), 2);
    }

    // Guards of several owners are each asked in turn: the navigation waits while one holds it,
    // goes on to the next when it proceeds, and is made once all have let it; a removed guard is
    // no longer asked, the others still are.
    void routerAsksEveryOwnersGuard()
    {
        QPointer<AppRouter> router = AppRouter::createRouter(this);
        auto drop = qScopeGuard([&] { delete router; });
        const QString start = router->path();
        QObject first, second;
        QStringList asked;
        std::function<void()> held;
        router->setLeaveGuard(&first, [&](const QString&, const QString& to, std::function<void()> proceed) {
            asked << QStringLiteral("first ") + to;
            held = std::move(proceed);
            return true;
        });
        router->setLeaveGuard(&second, [&](const QString&, const QString& to, std::function<void()>) {
            asked << QStringLiteral("second ") + to;
            return false;
        });
        router->go(QStringLiteral("/contact"));
        QCOMPARE(asked, QStringList{"first /contact"});
        QCOMPARE(router->path(), start);
        held();
        QCOMPARE(asked, (QStringList{"first /contact", "second /contact"}));
        QCOMPARE(router->path(), QStringLiteral("/contact"));
        router->setLeaveGuard(&first, {});
        router->go(start);
        QCOMPARE(asked.last(), QStringLiteral("second ") + start);
        QCOMPARE(asked.size(), 3);
        QCOMPARE(router->path(), start);
    }

    // An editor's guard made while the router builds the editor's page (its view model is made
    // with the page) guards the editor's path, not the one the user came from: leaving the editor
    // with edits waits for the editor's question and goes on as it answers; leaving it unedited
    // is not asked about.
    void editorGuardHoldsLeavingItsPage_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("settles");  // the question's answer: saved or discarded
        QTest::addColumn<bool>("left");
        QTest::newRow("edited, discarded") << true << true << true;
        QTest::newRow("edited, cancelled") << true << false << false;
        QTest::newRow("nothing edited") << false << false << true;
    }
    void editorGuardHoldsLeavingItsPage()
    {
        QFETCH(bool, edited);
        QFETCH(bool, settles);
        QFETCH(bool, left);
        QPointer<AppRouter> router;
        const auto drop = appRouter(router);
        const QString start = router->path();
        int questions = 0;
        auto guard = openEditor(
            router, [&] { return edited; },
            [&]() -> QCoro::Task<bool> {
                ++questions;
                co_return settles;
            });
        QVERIFY(guard);
        QCOMPARE(guard->guardedPath(), QStringLiteral("/contact"));
        router->go(start + QStringLiteral("?via=rail"));
        QCOMPARE(questions, edited ? 1 : 0);
        QCOMPARE(router->path(), left ? start : QStringLiteral("/contact"));
        if (!left) {
            // The back control is a way out too.
            router->pop();
            QCOMPARE(questions, 2);
            QCOMPARE(router->path(), QStringLiteral("/contact"));
            guard.reset();  // the editor went: nothing is asked any more
            router->pop();
            QCOMPARE(router->path(), start);
        }
    }

    // Signing out with an editor shown asks the editor first, while its Save still has the
    // session: the sign-out starts once the edits were saved or discarded, and not at all when
    // the user stays; with nothing edited it starts at once.
    void signOutAsksTheEditorFirst_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("settles");  // the question's answer: saved or discarded
        QTest::addColumn<bool>("drawer");   // the drawer's "Sign out", else the menu's
        QTest::newRow("edited, discarded, from the menu") << true << true << false;
        QTest::newRow("edited, cancelled, from the menu") << true << false << false;
        QTest::newRow("edited, discarded, from the drawer") << true << true << true;
        QTest::newRow("edited, cancelled, from the drawer") << true << false << true;
        QTest::newRow("nothing edited") << false << false << false;
    }
    void signOutAsksTheEditorFirst()
    {
        QFETCH(bool, edited);
        QFETCH(bool, settles);
        QFETCH(bool, drawer);
        QObject slot;
        QPointer<AppRouter> router;
        const auto drop = appRouter(router);
        QStringList seen;  // "question", "signed out"
        bool signedOut = false;
        ShellActions::signOutOverride = [&](QString) -> QCoro::Task<void> {
            seen << QStringLiteral("signed out");
            signedOut = true;
            co_return;
        };
        const auto noOverride = qScopeGuard([] { ShellActions::signOutOverride = {}; });
        const auto guard = openEditor(
            router, [&] { return edited; },
            [&]() -> QCoro::Task<bool> {
                seen << QStringLiteral("question");
                co_return settles;
            });
        QVERIFY(guard);
        if (drawer)
            ShellActions::instance().signOutFromDrawer(&slot);
        else
            ShellActions::instance().signOutFromRail(&slot);
        const QStringList expected = !edited   ? QStringList{QStringLiteral("signed out")}
                                     : settles ? QStringList{QStringLiteral("question"), QStringLiteral("signed out")}
                                               : QStringList{QStringLiteral("question")};
        if (expected.contains(QStringLiteral("signed out")))
            QVERIFY(QTest::qWaitFor([&] { return signedOut; }, 10000));
        QCOMPARE(seen, expected);
    }

    // The guard, on meeting the team context, restores the stored team.
    void guardRestoresTheStoredTeam()
    {
        Preferences::instance().setString(TeamContextViewModel::lastLeaderIdKey, QStringLiteral("L2"));
        ArtifactPanelSessionGuard guard;
        guard.start();
        QVERIFY(!team()->currentLeaderId());
        QVERIFY(
            QTest::qWaitFor([&] { return team()->currentLeaderId() == std::optional<QString>(QStringLiteral("L2")); }, 10000));
    }

    // The start-up restore selects the stored team before anything asks for a permission.
    void startUpRestoreSelectsTheStoredTeam()
    {
        Preferences::instance().setString(TeamContextViewModel::lastLeaderIdKey, QStringLiteral("L1"));
        apptest::waitForOrThrow(AppScope::instance().restoreSelections());
        QCOMPARE(team()->currentLeaderId(), std::optional<QString>(QStringLiteral("L1")));
        QVERIFY(!team()->hasPermission(QStringLiteral("task_view")));  // L1's membership grants nothing
    }

    void panelCollapsesAndExpandsTheMiddleColumn()
    {
        auto& chrome = ShellChromeState::instance();
        ShellViewState::instance();  // the shell's state follows the panel
        chrome.setMiddleColumnCollapsed(false);
        openDocument();
        QVERIFY(chrome.middleColumnCollapsed());
        panel()->close();
        QVERIFY(!chrome.middleColumnCollapsed());
    }

    // The drawer's spinner is closed even when the router removed the drawer during sign-out;
    // "/login" and toasts only follow while the drawer is still there.
    void drawerSpinnerNeverOutlivesSignOut()
    {
        QString reasonSeen;
        ShellActions::signOutOverride = [&reasonSeen](QString reason) -> QCoro::Task<void> {
            reasonSeen = reason;
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(100);
            co_await timer;
        };
        DialogService::instance().attachHost();
        auto* drawer = new QObject;
        auto task = ShellActions::signOutFromDrawerTask(drawer);
        const auto open = DialogService::instance().openRequests();
        QVERIFY(!open.isEmpty());
        QPointer<DialogRequest> spinner = open.last();
        QVERIFY(!spinner->barrierDismissible());
        delete drawer;
        apptest::waitForOrThrow(std::move(task));
        ShellActions::signOutOverride = {};
        QCOMPARE(reasonSeen, QStringLiteral("user_manual_drawer"));
        DialogService::instance().detachHost();
        QVERIFY(!spinner || spinner->closeRequested() || spinner->isFinished());
    }

    // Every update text names the running brand.
    void updateWordingNamesTheBrand_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("name");
        QTest::newRow("mendara") << "mendara"
                                 << "Mendara Nerio";
        QTest::newRow("quorvel") << "quorvel"
                                 << "Quorvel";
    }
    void updateWordingNamesTheBrand()
    {
        QFETCH(QString, brand);
        QFETCH(QString, name);
        BrandScope scope(brand);
        const auto& s = UpdateSurfaces::instance();
        QCOMPARE(s.blockerText(), "This version is no longer supported. Please update to keep using " + name + ".");
        QCOMPARE(s.monogramAsset(), "assets/" + brand + "/monogram.svg");
        QVERIFY(s.toastTitle().startsWith(name + " "));
    }

    // The drawer's Privacy Policy, Terms of Service and About open the running brand's own site.
    void drawerPagesOpenTheBrandsOwnSite_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("privacy");
        QTest::newRow("mendara") << "mendara"
                                 << "https://www.mendara.app/privacy";
        QTest::newRow("quorvel") << "quorvel"
                                 << "https://www.quorvel.app/privacy";
    }
    void drawerPagesOpenTheBrandsOwnSite()
    {
        QFETCH(QString, brand);
        QFETCH(QString, privacy);
        BrandScope scope(brand);
        QCOMPARE(ShellActions::instance().publicPageUrl(QStringLiteral("/privacy")), privacy);
    }
};

APP_TEST_CLASS(ShellStateTest)
#include "test_shell_state.moc"
