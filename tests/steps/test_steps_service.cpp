// The step-based onboarding against the local service over real sockets: the repository's calls
// on the wire (bodies, paths, the status in both forms, conflicts, completion reading the session
// again), the provider (a stalled load, the polling schedule, the summary once, the log lines, a
// failed action's one toast), the interview card's model through a whole interview, and the
// summary page's model.
#include "settle_requests.h"
#include "console_lines.h"
#include "fake_connection_browser.h"
#include "models/onboarding/onboarding_status.h"
#include "pages/onboarding/onboarding_summary_view_model.h"
#include "providers/onboarding_provider.h"
#include "repositories/onboarding_repository.h"
#include "services/console_log_service.h"
#include "services/dio_client.h"
#include "services/session_access.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"
#include "widgets/onboarding/onboarding_qa_card_model.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

using namespace StepOnboarding;
using apptest::consoleLines;
using apptest::waitForOrThrow;

// Runs its cases against one local service that stays up for the whole class. Before each case the
// owner is signed in again, scripted answers are dropped, the onboarding is reseeded and the
// journal and console log are emptied, so a case can compare exact request and log counts. A case
// steers the service through hook(), which changes the owner's onboarding itself, or through
// script(), which replaces the answer to a coming request. It then drives a repository, provider
// or model and reads the traffic back from the journal with wire() and count(). Cases that shorten
// a delay or replace a scheduler do so before the first call that starts work.
class StepServiceTest : public QObject {
    Q_OBJECT
    SignedInService s;
    // Holds a raw pointer to the service, so cleanup() destroys it after each case, well before
    // cleanupTestCase() stops the service.
    std::unique_ptr<FakeConnectionBrowser> browser;

    // Takes the body by value because it adds the brand and the user to it. Settings build on each
    // other: a call without "fresh" keeps the progress made so far, which the cases use to change
    // one setting midway. QVERIFY2 returns from this helper only, so a refused hook marks the case
    // as failed but the caller's next lines still run.
    void hook(ordered_json body)
    {
        body["brand"] = "mendara";
        body["userId"] = "usr-mendara-owner";
        const auto reply = s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/steps"), body);
        QVERIFY2(reply.status == 200, reply.body.constData());
    }
    // "METHOD target body" of the requests under `prefix`.
    QStringList wire(const QString& prefix)
    {
        // Requests are filtered by path but printed by target, which keeps the query and the
        // percent-encoding. A string body is printed as it is, a null body is left out and other
        // JSON is dumped without spaces, so expected lines must match it in key order and spacing
        // too.
        QStringList lines;
        for (const auto& e : s.service->journal()) {
            const QString path = QString::fromStdString(e["path"].get<std::string>());
            if (!path.startsWith(prefix))
                continue;
            std::string body;
            if (e["body"].is_string())
                body = e["body"].get<std::string>();
            else if (!e["body"].is_null())
                body = e["body"].dump();
            lines << QString::fromStdString(e["method"].get<std::string>() + " " + e["target"].get<std::string>() +
                                            (body.empty() ? std::string() : " " + body));
        }
        return lines;
    }
    // Compares whole lines, so "GET /onboarding/summary" counts neither "GET
    // /onboarding/summary?x=1" nor a request with a body.
    int count(const QString& line)
    {
        int n = 0;
        for (const auto& l : wire(QStringLiteral("/")))
            n += l == line;
        return n;
    }
    // Runs the task to its end and gives the status of the DioException it throws, or 0 when it
    // succeeds, so comparing with 409 also fails if the call went through. Other exceptions pass
    // on to the caller.
    template <typename T>
    static int failureStatus(QCoro::Task<T>&& task)
    {
        try {
            waitForOrThrow(std::move(task));
        } catch (const DioException& e) {
            return e.statusCode();
        }
        return 0;
    }

private slots:
    // When the service does not start, QVERIFY2 fails here with the reason and Qt Test runs none
    // of the cases.
    void initTestCase()
    {
        QString why;
        QVERIFY2(s.start(&why), qPrintable(why));
        ConsoleLogService::instance().initialize();
    }
    // Runs before each case. The journal is emptied after the sign-in and the hook, so their
    // requests never count in a case, and the fake browser is made last, on a service that is
    // already prepared.
    void init()
    {
        s.signIn();
        s.service->clearScripts();
        hook({{"fresh", true}, {"readsToComplete", 2}});
        s.service->clearJournal();
        ConsoleLogService::instance().clear();
        browser = std::make_unique<FakeConnectionBrowser>(s.service.get());
    }
    void cleanup() { browser.reset(); }
    void cleanupTestCase() { s.stop(); }

    void repositoryOnTheWire()
    {
        // The checks after the kick-off need research to be still running over several status
        // reads, so the limit is set well above the number of reads made here.
        hook({{"readsToComplete", 10}});
        OnboardingRepository repo;
        const auto config = waitForOrThrow(repo.getConfig());
        QCOMPARE(config.sortedSteps().size(), 3);
        QVERIFY(config.getStepById(QStringLiteral("introduction"))->canSkip);
        auto status = waitForOrThrow(repo.getStatus());
        QCOMPARE(status.currentStepId, std::optional<QString>(QStringLiteral("introduction")));
        QCOMPARE(status.getStepStatus(QStringLiteral("research")).status, OnboardingStepState::pending);

        // The body is an ordered_json because the line below compares text: "step" comes first,
        // then the given fields in the order written here.
        waitForOrThrow(
            repo.kickOff(QStringLiteral("introduction"), ordered_json{{"introduction", "Ana - I run a bakery"},
                                                                      {"onboardingPlatforms", {"twitter", "linkedin"}}}));
        // The whole list is compared, so a second kick-off request would fail this as well.
        QCOMPARE(
            wire(QStringLiteral("/onboarding/kick-off")),
            QStringList{
                R"(PUT /onboarding/kick-off {"step":"introduction","introduction":"Ana - I run a bakery","onboardingPlatforms":["twitter","linkedin"]})"});
        status = waitForOrThrow(repo.getStatus());
        QCOMPARE(status.getStepStatus(QStringLiteral("introduction")).status, OnboardingStepState::completed);
        QCOMPARE(status.getStepStatus(QStringLiteral("research")).status, OnboardingStepState::inProgress);
        QCOMPARE(status.getStepStatus(QStringLiteral("research")).substeps.first().substepId, QStringLiteral("market_scan"));

        // The older flat form reads the same.
        hook({{"legacy", true}});
        // The flag is turned off again before the comparisons, since a failed QCOMPARE returns at
        // once and would leave it on. Research still has its two substeps in this form, so the
        // change of form loses no detail.
        const auto legacy = waitForOrThrow(repo.getStatus());
        hook({{"legacy", false}});
        QCOMPARE(legacy.getStepStatus(QStringLiteral("introduction")).status, OnboardingStepState::completed);
        QCOMPARE(legacy.getStepStatus(QStringLiteral("research")).substeps.size(), 2);
        QCOMPARE(legacy.currentStepId, status.currentStepId);

        // Conflicts and bad input, each with its console line; the client's own toast stays off.
        QCOMPARE(failureStatus(repo.retryStep(QStringLiteral("research"))), 409);
        QCOMPARE(failureStatus(repo.skipStep(QStringLiteral("twitter"))), 409);
        // An empty step id is still sent, and it is the service that refuses it with 400.
        QCOMPARE(failureStatus(repo.kickOff(QString(), ordered_json::object())), 400);
        // One line for each of the three failures: a call that logged its error twice would give 2
        // here.
        QCOMPARE(consoleLines(QStringLiteral("[OnboardingRepository] Error retrying step: ")).size(), 1);
        QCOMPARE(consoleLines(QStringLiteral("[OnboardingRepository] Error skipping step: ")).size(), 1);
        QCOMPARE(consoleLines(QStringLiteral("[OnboardingRepository] Error kicking off step: ")).size(), 1);
        QCOMPARE(SignedInService::toastTitles(), QStringList());
        // A step id is one segment of the path.
        QCOMPARE(failureStatus(repo.skipStep(QStringLiteral("a/b"))), 404);
        // Left unencoded, the slash would split the id into two segments and the request would
        // name another path.
        QVERIFY(wire("/onboarding/steps").contains(QStringLiteral("PUT /onboarding/steps/a%2Fb/skip")));

        // A failed step: retry runs it again.
        hook({{"fresh", true}, {"failStep", "research"}, {"readsToComplete", 1}});
        waitForOrThrow(repo.kickOff(QStringLiteral("introduction"), ordered_json{{"introduction", "Hi"}}));
        // With readsToComplete at 1, this single read after the kick-off already finds research
        // failed.
        status = waitForOrThrow(repo.getStatus());
        QCOMPARE(status.getStepStatus(QStringLiteral("research")).status, OnboardingStepState::failed);
        // The error belongs to the second substep, not to the step. value(1) gives a default
        // substep when the list is shorter, so the comparison fails instead of reading past the
        // end.
        QCOMPARE(status.getStepStatus(QStringLiteral("research")).substeps.value(1).error,
                 std::optional<QString>(QStringLiteral("No audience data came back.")));
        // retryStep() and skipStep() return the new status themselves, so no getStatus() is needed
        // between them. Skipping the running research step also starts twitter, the next one.
        status = waitForOrThrow(repo.retryStep(QStringLiteral("research")));
        QCOMPARE(status.getStepStatus(QStringLiteral("research")).status, OnboardingStepState::inProgress);
        status = waitForOrThrow(repo.skipStep(QStringLiteral("research")));
        QCOMPARE(status.getStepStatus(QStringLiteral("research")).status, OnboardingStepState::skipped);
        QCOMPARE(status.getStepStatus(QStringLiteral("twitter")).status, OnboardingStepState::inProgress);

        // Completing reads the session again; resetting starts over.
        s.service->clearJournal();
        // Emptying the journal first makes index 0 the completion and index 1 the session read,
        // which proves their order as well as their presence.
        status = waitForOrThrow(repo.completeOnboarding(QStringLiteral("user_skipped")));
        QCOMPARE(status.overallStatus, OnboardingState::completed);
        const QStringList calls = wire(QStringLiteral("/"));
        QCOMPARE(calls.value(0), QStringLiteral(R"(PUT /onboarding/complete {"reason":"user_skipped"})"));
        QVERIFY2(calls.value(1).startsWith(QStringLiteral("GET /auth/me")), qPrintable(calls.join('\n')));
        status = waitForOrThrow(repo.reset());
        QCOMPARE(status.overallStatus, OnboardingState::notStarted);
        QCOMPARE(status.getStepStatus(QStringLiteral("introduction")).status, OnboardingStepState::pending);
    }

    // The completion has already been accepted when the session is read again, so a failure of
    // that read must not turn it into an error: it is logged under its own line and the completed
    // status is still returned.
    void completionWithAFailedSessionRead()
    {
        // The co_return after the throw is never reached, but it makes the lambda a coroutine.
        // Without it the exception would leave the call itself instead of arriving when the task
        // is awaited.
        SessionAccess::setFetcherForTesting([](int) -> QCoro::Task<std::optional<SessionContext>> {
            throw std::runtime_error("session service down");
            co_return std::nullopt;
        });
        OnboardingRepository repo;
        const auto status = waitForOrThrow(repo.completeOnboarding(QStringLiteral("user_skipped")));
        // The override is static and would reach later cases, so it is removed before the first
        // comparison that could return early.
        SessionAccess::setFetcherForTesting({});
        QCOMPARE(status.overallStatus, OnboardingState::completed);
        QCOMPARE(consoleLines(QStringLiteral("[OnboardingRepository] Session refresh after completion failed: ")).size(), 1);
        QVERIFY(consoleLines(QStringLiteral("[OnboardingRepository] Error completing onboarding: ")).isEmpty());
    }

    // The card is absent from the first summary after the end and present in the second, which is
    // the behaviour the page's delayed second read depends on.
    void summaryAndItsCard()
    {
        hook({{"finished", true}});
        OnboardingRepository repo;
        auto summary = waitForOrThrow(repo.getSummary());
        QCOMPARE(summary.totalCount, 3);
        QCOMPARE(summary.completedCount, 3);
        QVERIFY(!summary.supporterCard);  // made a moment after the end
        summary = waitForOrThrow(repo.getSummary());
        QVERIFY(summary.supporterCard);
        QVERIFY(summary.supporterCard->supportLink.contains(QStringLiteral("/s/card-usr-mendara-owner")));
        QVERIFY(OnboardingSummaryViewModel::qrBytes(*summary.supporterCard->qrCodeDataUrl));
        // The card still carries a QR data URL here, but its content cannot be decoded. qrBytes()
        // answers that with an empty result, not with an exception.
        hook({{"badQr", true}});
        summary = waitForOrThrow(repo.getSummary());
        QVERIFY(!OnboardingSummaryViewModel::qrBytes(*summary.supporterCard->qrCodeDataUrl));
    }

    void summaryPageModel()
    {
        hook({{"finished", true}});
        OnboardingSummaryViewModel vm;
        // Shortens the wait before the second read and has to be set before start().
        vm.refetchDelay = 200;
        vm.start();
        QTRY_VERIFY(vm.hasSummary());
        QVERIFY(!vm.hasSupporterCard());
        QCOMPARE(vm.successRateLabel(), QStringLiteral("100% success"));
        QCOMPARE(vm.stepsLabel(), QStringLiteral("3/3 steps"));
        // One more read, later, brings the card; never a third.
        QTRY_VERIFY(vm.hasSupporterCard());
        QVERIFY(!vm.qrImage().isEmpty());
        QTest::qWait(500);  // past two of the 200 ms re-read delays, the product's own timer: no third read
        // Lets requests that are still under way finish, so a late third read would be in the
        // journal when it is counted.
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(count(QStringLiteral("GET /onboarding/summary")), 2);
        vm.copyLink();
        QCOMPARE(SignedInService::toastTitles(), QStringList{QStringLiteral("Link copied")});

        // A failed second read keeps the summary on screen.
        hook({{"fresh", true}});
        // "fresh" and then "finished" ends the onboarding anew, so the first summary comes without
        // its card again and a second read is due.
        hook({{"finished", true}});
        s.service->clearJournal();
        OnboardingSummaryViewModel second;
        second.refetchDelay = 200;
        second.start();
        QTRY_VERIFY(second.hasSummary());
        // Scripted only after the first summary has arrived, and before the 200 ms delay has run
        // out, so the 500 meets the second read. Set earlier, it would fail the first one.
        s.service->script(QStringLiteral("api"), "GET", QStringLiteral("/onboarding/summary"), 500, {{"message", "down"}});
        QTRY_COMPARE_WITH_TIMEOUT(count(QStringLiteral("GET /onboarding/summary")), 2, 10000);
        QVERIFY(apptest::waitUntilQuiet());
        QVERIFY(second.hasSummary());
        // The failed second read is silent: it leaves neither an error nor an empty page.
        QCOMPARE(second.errorMessage(), QString());

        // A failed first read: the error, then Retry shows the content.
        s.service->script(QStringLiteral("api"), "GET", QStringLiteral("/onboarding/summary"), 500,
                          {{"message", "Summary is down"}});
        OnboardingSummaryViewModel failing;
        // Puts the automatic second read a minute away, so only retry() can bring the content
        // within this case. The scripted 500 is used up by the first read.
        failing.refetchDelay = 60000;
        failing.start();
        QTRY_VERIFY(!failing.errorMessage().isEmpty());
        QVERIFY2(failing.errorMessage().startsWith(QStringLiteral("Failed to load summary: ")),
                 qPrintable(failing.errorMessage()));
        failing.retry();
        QTRY_VERIFY(failing.hasSummary() && failing.errorMessage().isEmpty());
    }

    // The status request never gets an answer, so only the provider's own limit can end the load.
    void stalledLoad()
    {
        s.service->script(ordered_json{{"role", "api"}, {"method", "GET"}, {"path", "/onboarding"}, {"hang", true}});
        OnboardingProvider provider;
        // Makes the limit pass after 300 ms. The message expected below still says 15s, so its
        // text does not follow this value.
        provider.loadLimitMs = 300;
        provider.initialize();
        QVERIFY(provider.isLoading());
        provider.initialize();  // a second while the first runs sends nothing
        QTRY_VERIFY(!provider.isLoading());
        QCOMPARE(provider.errorMessage(), QStringLiteral("Failed to load onboarding: Onboarding did not respond within 15s"));
        // The configuration was requested, as the count below shows, but a load that does not
        // finish keeps none of its parts.
        QVERIFY(!provider.config());
        QCOMPARE(count(QStringLiteral("GET /onboarding/config")), 1);
        QCOMPARE(SignedInService::toastTitles(), QStringList());
        // Both logs have the lines.
        QVERIFY(!consoleLines(QStringLiteral("[Onboarding] initialize: ERROR ")).isEmpty());
        QVERIFY(s.env->logText().contains(QStringLiteral("[Onboarding] initialize: start")));
        QVERIFY(s.env->logText().contains(QStringLiteral("[Onboarding] initialize: done isLoading=false hasError=true")));
    }

    void pollingSchedule()
    {
        // Ten ticks follow the submit, and research must still be running after the last of them
        // for the whole schedule to be seen.
        hook({{"readsToComplete", 11}});
        OnboardingProvider provider;
        QList<int> delays;
        // Replaces the timer: the scheduler only notes each delay, in whole seconds, and the case
        // makes the polls itself with pollTick(). No time passes, and no poll comes between two
        // checks.
        provider.pollScheduler = [&delays](int ms) { delays << ms / 1000; };
        provider.initialize();
        QTRY_VERIFY(provider.hasContent());
        QVERIFY(delays.isEmpty());  // nothing runs: no poll
        QCOMPARE(provider.progressLabel(), QStringLiteral("0%"));
        provider.setLinkedinUsername(QStringLiteral("ana"));
        QVERIFY(waitForOrThrow(provider.submitStep(QStringLiteral("introduction"), ordered_json{{"introduction", "Hello"}})));
        QCOMPARE(delays, QList<int>{20});
        // One of the three configured steps is completed: 1/3 is shown as 33%.
        QCOMPARE(provider.progressLabel(), QStringLiteral("33%"));
        for (int i = 0; i < 10; ++i)
            waitForOrThrow(provider.pollTick());
        // The submit books the first poll and each tick books the next, so ten ticks give eleven
        // entries: 20 after the submit, 15 after ticks 1 to 3, 10 after ticks 4 to 8 and 5 after
        // ticks 9 and 10.
        QCOMPARE(delays, (QList<int>{20, 15, 15, 15, 10, 10, 10, 10, 10, 5, 5}));
        QVERIFY(s.env->logText().contains(
            QStringLiteral("[Onboarding] poll #1: currentStepId=research overall=OnboardingState.inProgress inProgress=true")));
        // The expected line has the key of the submitted data, not the answer "Hello".
        QVERIFY(
            s.env->logText().contains(QStringLiteral("[Onboarding] submitStep: stepId=introduction dataKeys=[introduction]")));

        // Research done, twitter runs; once that ends the onboarding is complete: polling stops
        // and the summary is asked once.
        for (int i = 0; i < 15 && provider.polling(); ++i)
            waitForOrThrow(provider.pollTick());
        QVERIFY(!provider.polling());
        QCOMPARE(provider.status()->overallStatus, OnboardingState::completed);
        QCOMPARE(count(QStringLiteral("GET /onboarding/summary")), 1);
        QCOMPARE(provider.progress(), 1.0);
        QVERIFY(s.env->logText().contains(QStringLiteral("[Onboarding] poll: stopping (complete=true)")));
    }

    // An onboarding that ended ("You're all set!") leaves the workspace onboarded: in the
    // session the app holds now (Back goes home, not into the onboarding) and in the one a
    // restart reads.
    void completedOnboardingIsNotAskedAgain()
    {
        hook({{"notOnboarded", true}, {"readsToComplete", 1}});
        const auto before = waitForOrThrow(SessionAccess::fetchSessionContext());
        // Checks the starting point. If the workspace already counted as onboarded, the last
        // checks would pass without proving anything.
        QVERIFY(before && !before->isOwnWorkspaceOnboarded());
        OnboardingProvider provider;
        // An empty scheduler books nothing, so polls happen only through pollTick().
        provider.pollScheduler = [](int) {};
        provider.initialize();
        QTRY_VERIFY(provider.hasContent());
        QVERIFY(waitForOrThrow(provider.submitStep(QStringLiteral("introduction"), ordered_json{{"introduction", "Hello"}})));
        for (int i = 0; i < 15 && provider.polling(); ++i)
            waitForOrThrow(provider.pollTick());
        QCOMPARE(provider.status()->overallStatus, OnboardingState::completed);
        // The held session may be renewed a little after the last poll has returned, so this waits
        // for it, and it checks that there is a session before asking it anything.
        QTRY_VERIFY_WITH_TIMEOUT(SessionAccess::sessionContext() && SessionAccess::sessionContext()->isOwnWorkspaceOnboarded(),
                                 10000);
        // Reads the session from the service again, as a restarted app would, so the result cannot
        // come from the copy held in memory.
        const auto restarted = waitForOrThrow(SessionAccess::fetchSessionContext());
        QVERIFY(restarted && restarted->isOwnWorkspaceOnboarded());
    }

    // The provider's actions report failure by returning false and showing one toast. They do not
    // throw, and they do not set errorMessage(), which would replace the page.
    void actionFailuresToastOnce()
    {
        OnboardingProvider provider;
        provider.pollScheduler = [](int) {};
        provider.initialize();
        QTRY_VERIFY(provider.hasContent());
        // Twitter cannot be skipped: a 409, said once, the step card stays.
        QVERIFY(!waitForOrThrow(provider.skipStep(QStringLiteral("twitter"))));
        QCOMPARE(SignedInService::toastTitles().size(), 1);
        // The words come twice because the entry has the toast's title before the slash and its
        // message, with the cause, after it.
        QVERIFY2(SignedInService::toastTitles().first().startsWith(QStringLiteral("Failed to skip step / Failed to skip step: ")),
                 qPrintable(SignedInService::toastTitles().first()));
        QCOMPARE(provider.errorMessage(), QString());
        QCOMPARE(provider.shownStep().value("id").toString(), QStringLiteral("introduction"));
        QCOMPARE(consoleLines(QStringLiteral("[OnboardingProvider] Skip error: ")).size(), 1);
        // Don't show again, failing: the page stays; then working: home.
        s.service->script(QStringLiteral("api"), "PUT", QStringLiteral("/onboarding/complete"), 500, {{"message", "Try later"}});
        QVERIFY(!waitForOrThrow(provider.completeOnboarding()));
        QVERIFY(SignedInService::toastTitles().value(1).startsWith(
            QStringLiteral("Failed to complete onboarding / Failed to complete onboarding: ")));
        QCOMPARE(SignedInService::toastTitles().size(), 2);
        QVERIFY(waitForOrThrow(provider.completeOnboarding()));
        QCOMPARE(provider.status()->overallStatus, OnboardingState::completed);
    }

    void progressCountsConfiguredStepsOnce()
    {
        // Entries for steps the configuration does not list never push the bar past full.
        s.service->script(QStringLiteral("api"), "GET", QStringLiteral("/onboarding"), 200,
                          {{"status", "success"},
                           {"data",
                            {{"stepStatuses",
                              {{"introduction", "COMPLETED"},
                               {"research", "SKIPPED"},
                               {"twitter", "FAILED"},
                               {"narrative", "COMPLETED"},
                               {"goals", "COMPLETED"}}}}}});
        OnboardingProvider provider;
        provider.initialize();
        QTRY_VERIFY(provider.hasContent());
        // Introduction is completed and research skipped, and both count; the failed twitter does
        // not. That is 2 of 3, shown as 67%. Counting narrative and goals as well would give 4 of
        // 3.
        QCOMPARE(provider.progressLabel(), QStringLiteral("67%"));
        // A failed step counts as ended here although it does not count as progress, so everything
        // can be complete below 100%, and no step is left to show.
        QVERIFY(provider.allComplete());
        QVERIFY(provider.shownStep().isEmpty());
    }

    // Goes through four questions in a fixed order: a single choice, a multiple choice, a free
    // text and a connection. Each wait for the next question or answer area also shows that the
    // previous answer was accepted.
    void interviewThroughTheCard()
    {
        OnboardingQACardModel card;
        QSignalSpy done(&card, &OnboardingQACardModel::done);
        card.setStepId(QStringLiteral("research"));
        card.setSubstepId(QStringLiteral("personal_background"));
        card.start();
        // Checked without waiting: start() changes the view before the first question has been
        // requested and answered.
        QCOMPARE(card.view(), QStringLiteral("loading"));
        QTRY_COMPARE(card.view(), QStringLiteral("question"));
        QCOMPARE(card.answerArea(), QStringLiteral("chips"));
        QVERIFY(!card.canContinue());
        card.toggleOption(QStringLiteral("Consultancy"));
        card.toggleOption(QStringLiteral("Agency"));  // single: the pick changes
        card.toggleOption(QStringLiteral("Agency"));  // and is not withdrawn
        QCOMPARE(card.picked(), QStringList{QStringLiteral("Agency")});
        card.continueWithChips();
        card.continueWithChips();  // twice quickly: one answer
        QTRY_COMPARE(card.question(), QStringLiteral("Which channels matter most to you right now?"));
        QVERIFY(card.multiSelect());
        // Newsletter is pressed three times (on, off, on) and LinkedIn once, which leaves LinkedIn
        // and then Newsletter. The order matters, because the picks are sent as an array in this
        // order.
        for (const char* option : {"Newsletter", "LinkedIn", "Newsletter", "Newsletter"})
            card.toggleOption(QString::fromLatin1(option));
        QCOMPARE(card.picked(), (QStringList{"LinkedIn", "Newsletter"}));
        // A failed answer keeps the question and the picks; the next press sends again.
        s.service->script(QStringLiteral("api"), "POST", QStringLiteral("/onboarding/qa/answer"), 500, {{"message", "down"}});
        card.continueWithChips();
        QTRY_COMPARE(card.submitError(), OnboardingQACardModel::submitFailedText);
        QCOMPARE(card.view(), QStringLiteral("question"));
        QCOMPARE(card.picked(), (QStringList{"LinkedIn", "Newsletter"}));
        card.continueWithChips();
        QTRY_COMPARE(card.answerArea(), QStringLiteral("text"));
        // The error goes away once the repeated answer is accepted.
        QCOMPARE(card.submitError(), QString());
        QVERIFY(!card.showTellMe());
        card.submitText(QStringLiteral("  Harbour Kitchens, two bakeries  "));
        QTRY_COMPARE(card.answerArea(), QStringLiteral("oauth"));
        QVERIFY(card.providerSupported());
        QCOMPARE(card.providerLabel(), QStringLiteral("LinkedIn"));
        QVERIFY(card.connectHint().endsWith(QStringLiteral("in your browser to authorize Mendara Nerio.")));
        QVERIFY(!card.launched());
        card.connectProvider();
        // The connection is opened asynchronously, and confirmConnected() is called only once
        // launched() is true.
        QTRY_VERIFY(card.launched());
        card.confirmConnected();
        QTRY_COMPARE(card.view(), QStringLiteral("done"));
        QCOMPARE(done.size(), 1);
        const auto facts = card.keyFacts();
        QCOMPARE(facts.size(), 4);
        QCOMPARE(facts.first().toMap().value("label").toString(), QStringLiteral("Business name"));
        QCOMPARE(done.first().first().toMap().value("extractedData").toMap().value("businessName").toString(),
                 QStringLiteral("Harbour Kitchens"));

        // Four questions give five answers, since the multiple choice is sent twice. The double
        // press on the first question adds none: the second press is dropped while the first is
        // under way.
        const QStringList answers = wire(QStringLiteral("/onboarding/qa/answer"));
        QCOMPARE(answers.size(), 5);
        // A single choice is sent as a plain string, a multiple choice as an array, even though
        // both come from the same chips.
        QCOMPARE(
            answers[0],
            QStringLiteral(
                R"(POST /onboarding/qa/answer {"stepId":"research","substepId":"personal_background","answer":"Agency","mode":"answer"})"));
        QCOMPARE(answers[1], answers[2]);  // the failed one, sent again as it was
        QCOMPARE(
            answers[2],
            QStringLiteral(
                R"(POST /onboarding/qa/answer {"stepId":"research","substepId":"personal_background","answer":["LinkedIn","Newsletter"],"mode":"answer"})"));
        // The spaces around the typed text are gone, while the comma and the inner spaces stay.
        QCOMPARE(
            answers[3],
            QStringLiteral(
                R"(POST /onboarding/qa/answer {"stepId":"research","substepId":"personal_background","answer":"Harbour Kitchens, two bakeries","mode":"answer"})"));
        // A connection is answered with an object, and rawContent adds the same fact as readable
        // text.
        QCOMPARE(
            answers[4],
            QStringLiteral(
                R"(POST /onboarding/qa/answer {"stepId":"research","substepId":"personal_background","answer":{"provider":"linkedin","connected":true},"mode":"answer","rawContent":"Connected linkedin"})"));
        QVERIFY(wire("/onboarding/qa/next").first().contains(QStringLiteral("stepId=research&substepId=personal_background")));
        // The scripted 500 was shown inside the card, so it must not appear as a toast too.
        QCOMPARE(SignedInService::toastTitles(), QStringList());
    }

    // Covers the ways off the usual path: free words instead of an offered option, a connection
    // the card cannot make, and a reply it cannot read.
    void interviewTellMeAndOddAnswers()
    {
        OnboardingQACardModel card;
        card.setStepId(QStringLiteral("research"));
        card.setSubstepId(QStringLiteral("tell"));
        card.start();
        QTRY_COMPARE(card.view(), QStringLiteral("question"));
        QVERIFY(card.showTellMe());
        card.openTellMe();
        QVERIFY(!card.canSend());
        card.setTellMeText(QStringLiteral("   "));
        // Text of spaces only counts as empty, because the trimmed text decides.
        QVERIFY(!card.canSend());
        card.setTellMeText(QStringLiteral(" We cater weddings "));
        card.sendTellMe();
        QTRY_COMPARE(card.question(), QStringLiteral("Which channels matter most to you right now?"));
        QVERIFY(!card.tellMeOpen());
        // The trimmed text goes out twice, as the answer and as rawContent, and the mode is what
        // sets it apart from a picked option.
        QCOMPARE(
            wire("/onboarding/qa/answer").value(0),
            QStringLiteral(
                R"(POST /onboarding/qa/answer {"stepId":"research","substepId":"tell","answer":"We cater weddings","mode":"tell-me","rawContent":"We cater weddings"})"));

        // A provider the card does not know: its message and the text field, so it goes on.
        s.service->script(
            QStringLiteral("api"), "GET", QStringLiteral("/onboarding/qa/next"), 200,
            {{"status", "success"},
             {"data", {{"question", "Connect Google"}, {"answerType", "oauth"}, {"requiredConnection", "google"}}}});
        OnboardingQACardModel odd;
        odd.setStepId(QStringLiteral("research"));
        odd.setSubstepId(QStringLiteral("odd"));
        odd.start();
        QTRY_COMPARE(odd.view(), QStringLiteral("question"));
        QCOMPARE(odd.answerArea(), QStringLiteral("oauth"));
        QVERIFY(!odd.providerSupported());
        // submitText() works although the answer area is "oauth". The script replaced only what
        // the card read, so the service takes "Agency" as the answer to its own first question and
        // moves on to the channels.
        odd.submitText(QStringLiteral("Agency"));
        QTRY_COMPARE(odd.question(), QStringLiteral("Which channels matter most to you right now?"));

        // "done" as text fails the read: the load error, and Retry asks again.
        s.service->script(QStringLiteral("api"), "GET", QStringLiteral("/onboarding/qa/next"), 200,
                          {{"status", "success"}, {"data", {{"done", "true"}}}});
        OnboardingQACardModel broken;
        broken.setStepId(QStringLiteral("research"));
        broken.setSubstepId(QStringLiteral("broken"));
        broken.start();
        QTRY_COMPARE(broken.view(), QStringLiteral("error"));
        QCOMPARE(broken.errorText(), OnboardingQACardModel::loadFailedText);
        // The unreadable reply was used up by the first read, so this one gets the service's real
        // question.
        broken.retry();
        QTRY_COMPARE(broken.view(), QStringLiteral("question"));
    }
};

APP_TEST_CLASS(StepServiceTest)
#include "test_steps_service.moc"
