// The walker against the local service's walk, over real sockets: what each call of the API sends
// (bodies or none, key order, encoded ids), the shape errors, and the walker page's loop driven
// through its view model and the cards' models: each card's commit, the service's checks, the
// hook that fails a commit, back, and the completion that reads the session again.
#include "core/post_auth_navigation.h"
#include "fake_connection_browser.h"
#include "held_last.h"
#include "models/json_variant.h"
#include "pages/onboarding_v2/onboarding_research_view_model.h"
#include "pages/onboarding_v2/onboarding_walker_view_model.h"
#include "services/dio_client.h"
#include "services/entity_changes.h"
#include "services/oauth_connection_service.h"
#include "services/vertical_onboarding_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "signed_in_service.h"
#include "walker_drive.h"
#include "test_main.h"
#include "wait_for.h"
#include "widgets/onboarding/substep_card_models.h"
#include "widgets/onboarding/walker_panel_models.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest/QtTest>

namespace {
// Filters on "path" and keeps the journal's order, so an index into the result is the order of
// arrival. The entries are copies, so a later clearJournal leaves a result already taken intact.
// The match is a plain prefix: "/onboarding" takes in "/onboarding/state" and
// "/onboarding/walker/back" alike.
ordered_json walkerRequests(LocalServiceFixture& service, const QString& prefix)
{
    ordered_json out = ordered_json::array();
    for (const auto& e : service.journal())
        if (QString::fromStdString(e["path"].get<std::string>()).startsWith(prefix))
            out.push_back(e);
    return out;
}
// One line per request: method, target, body. A string body goes in as it is and anything else as
// its JSON dump, so a request with no body ends in a bare space, as in "GET /onboarding/state ",
// while an empty object ends in "{}".
QStringList walkerLines(LocalServiceFixture& service, const QString& prefix)
{
    QStringList lines;
    for (const auto& e : walkerRequests(service, prefix))
        lines << QString::fromStdString(e["method"].get<std::string>() + " " + e["target"].get<std::string>() + " " +
                                        (e["body"].is_string() ? e["body"].get<std::string>() : e["body"].dump()));
    return lines;
}
// Builds one step in the form pickWalk takes under "substeps". The kind is fixed to "module" and
// the title comes from the id, so a test names just what it cares about: the ids, the answer type
// and the config. The pages with another kind are written out by hand in their tests.
ordered_json walkSubstep(const char* moduleId, const char* substepId, const char* answerType, ordered_json config)
{
    return ordered_json{{"moduleId", moduleId},
                        {"substepId", substepId},
                        {"kind", "module"},
                        {"answerType", answerType},
                        {"title", std::string("Step ") + substepId},
                        {"config", std::move(config)}};
}
}  // namespace

// One service runs for the whole suite, so a test sets its own starting point: pickWalk replaces
// the walk, and clearJournal comes right before the calls whose requests are counted. Requests
// from setup would otherwise show up in the comparisons.
class WalkerServiceTest : public QObject {
    Q_OBJECT
    SignedInService s;
    // Made from the running service, so it is rebuilt in init and dropped in cleanup, before
    // cleanupTestCase stops that service.
    std::unique_ptr<FakeConnectionBrowser> browser;

private slots:
    void initTestCase() { s.startForSuite(); }
    void init()
    {
        s.signInAfresh();
        browser = std::make_unique<FakeConnectionBrowser>(s.service.get());
        // This hook is static and outlives a test, so it is cleared here to keep a value from one
        // test out of the next.
        OAuthConnectionService::webAuthenticate = nullptr;
    }
    void cleanup() { browser.reset(); }
    void cleanupTestCase() { s.stop(); }

    // Bodies or none, key order, encoded ids.
    void callsOnTheWire()
    {
        OnboardingWalkerApi api;
        // The list compared below is the full journal under "/onboarding", so it has to start
        // empty.
        s.service->clearJournal();
        const WalkerState state = apptest::waitForOrThrow(api.getState());
        QVERIFY(state.currentSubstep);
        QCOMPARE(state.currentSubstep->moduleId, QStringLiteral("introduction"));
        apptest::waitForOrThrow(api.markIntroComplete(ordered_json{{"name", "Ada"}}));
        apptest::waitForOrThrow(api.markIntroComplete());
        apptest::waitForOrThrow(api.generateSubstep(QStringLiteral("research"), QStringLiteral("background")));
        apptest::waitForOrThrow(api.requestAssistedConnect(QStringLiteral("erp"), QString()));
        apptest::waitForOrThrow(api.requestAssistedConnect(QStringLiteral("crm"), QStringLiteral("Zoho")));
        apptest::waitForOrThrow(api.goBack());
        const auto lines = walkerLines(*s.service, QStringLiteral("/onboarding"));
        // Comparing the whole list fixes the number and order of requests as well as their text.
        // An omitted argument leaves its key out: markIntroComplete() sends no "introduction", and
        // a null vendor name sends no "vendorNames". Generate sends "{}", whereas the read and the
        // step back send no body.
        QCOMPARE(
            lines,
            (QStringList{
                "GET /onboarding/state ",
                R"(PUT /onboarding/step/introduction {"introduction":{"data":{"name":"Ada"}},"introductionStatus":"COMPLETED"})",
                R"(PUT /onboarding/step/introduction {"introductionStatus":"COMPLETED"})",
                "POST /onboarding/substep/research/background/generate {}",
                R"(POST /onboarding/assisted-connect {"category":"erp"})",
                R"(POST /onboarding/assisted-connect {"category":"crm","vendorNames":"Zoho"})",
                "POST /onboarding/walker/back ",
            }));
        // An id with a "/" stays one segment.
        s.service->clearJournal();
        // The walk has no such step, so the service answers 404. The exception is caught here so
        // that the test can go on to the address that was sent.
        try {
            apptest::waitForOrThrow(api.generateSubstep(QStringLiteral("a/b"), QStringLiteral("c d")));
        } catch (const DioException& e) {
            QCOMPARE(e.statusCode(), 404);
        }
        // Reads "target", where the encoding is still visible: "a/b" must arrive as "a%2Fb" and "c
        // d" as "c%20d". A bare slash would split the id into two segments and hit another route.
        QCOMPARE(walkerRequests(*s.service, "/onboarding")[0]["target"], "/onboarding/substep/a%2Fb/c%20d/generate");

        // The dedicated pages' commits: connect sends "skipped" only when skipping, the
        // conditional one always. Each names accounts the owner connected (LinkedIn is the demo
        // owner's; X is connected here), the conditional one a gap of its step.
        const auto connected = apptest::waitForOrThrow(OAuthConnectionService::attempt(QStringLiteral("twitter")));
        QVERIFY(connected.succeeded());
        // Cleared after the connection attempt, so commits[0] and commits[1] below are the two
        // commits.
        s.service->clearJournal();
        // The service takes just the current step, so the order here has to match the order of the
        // two commits below. The "gaps" entry offers linkedin, which is the provider the first
        // commit picks.
        pickWalk(s, {{"substeps", ordered_json::array({{{"moduleId", "conditional-connect"},
                                                        {"substepId", "pick"},
                                                        {"kind", "meta"},
                                                        {"config", {{"gaps", {{{"provider", "linkedin"}}}}}}},
                                                       {{"moduleId", "connect"}, {"substepId", "connect"}, {"kind", "meta"}}})}});
        apptest::waitForOrThrow(api.commitConditionalConnect({QStringLiteral("linkedin")}, false));
        apptest::waitForOrThrow(api.commitConnect({QStringLiteral("twitter")}));
        const auto commits = walkerRequests(*s.service, "/onboarding/substep");
        // Compared as dumped text because a comparison of parsed values would say less about the
        // wire: the dump also pins the key order and shows that "skipped" is present here and
        // absent from the next body.
        QCOMPARE(commits[0]["body"].dump(),
                 std::string(R"({"editedOutputs":{"selectedProviders":["linkedin"],"skipped":false}})"));
        QCOMPARE(commits[1]["body"].dump(), std::string(R"({"editedOutputs":{"selectedProviders":["twitter"]}})"));
        const WalkerCompletion done = apptest::waitForOrThrow(api.complete());
        // Two accounts: linkedin from the conditional step and twitter from the connect step.
        QCOMPARE(done.connectionsCount, 2);
        QVERIFY(done.firstBriefingAt);
        QCOMPARE(walkerRequests(*s.service, "/onboarding/complete")[0]["body"], "");
    }

    void shapesAndIngestion()
    {
        OnboardingWalkerApi api;
        // A 200 with the wrong shape: the request itself succeeds, so the failure has to come from
        // reading the body, as a WalkerStateError whose text quotes what arrived.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/onboarding/state"), 200,
                          ordered_json::array({1, 2}));
        try {
            apptest::waitForOrThrow(api.getState());
            QFAIL("an array was read as a state");
        } catch (const WalkerStateError& e) {
            QCOMPARE(e.toString(), QStringLiteral("Bad state: Unexpected GET /onboarding/state shape: [1,2]"));
        }
        // The path is a route pattern, so ":m" and ":s" match the ids "m" and "s" used below. A
        // commit answer that is not an object is read as an empty object and does not throw.
        s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/onboarding/substep/:m/:s/commit"), 200,
                          "done");
        QCOMPARE(apptest::waitForOrThrow(api.commitSubstep(ordered_json::object(), "m", "s")), ordered_json::object());
        // A 404 here means there is no hint, so the call gives an empty optional where other calls
        // throw.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/onboarding/identity-hint"), 404,
                          ordered_json{{"message", "none"}});
        QVERIFY(!apptest::waitForOrThrow(api.getIdentityHint()));
        // A failed status read becomes an empty list, so a poll that fails does not raise an
        // error.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/onboarding/ingestion-status"), 500,
                          ordered_json::object());
        QVERIFY(apptest::waitForOrThrow(api.getIngestionStatus()).isEmpty());
        // The states settle as they are polled.
        pickWalk(s, {{"ingestion", ordered_json::array({{{"connector", "linkedin"}, {"label", "LinkedIn"}}})}});
        QStringList seen;
        // Four polls for three states: the fourth shows that "done" is where it stays. value(0)
        // yields a default entry when the list is empty, so a missing connector shows up as an
        // empty state in the comparison and not as an out-of-range read.
        for (int i = 0; i < 4; ++i)
            seen << apptest::waitForOrThrow(api.getIngestionStatus()).value(0).state;
        QCOMPARE(seen, (QStringList{"queued", "learning", "done", "done"}));
        const auto catalog = apptest::waitForOrThrow(api.generateModulePicker());
        QVERIFY(catalog.entries.size() >= 3);
    }

    // The service takes only the current substep, and checks the answer by its type.
    void serviceChecksCommits()
    {
        // Posts straight to the service without the walker API, so the test can send answers the
        // cards would not produce and gets the status back as a number to compare.
        const auto commit = [this](const char* module, const char* substep, ordered_json outputs) {
            return s.service
                ->request(MicroserviceHost::api, "POST", QStringLiteral("/onboarding/substep/%1/%2/commit").arg(module, substep),
                          ordered_json{{"editedOutputs", outputs}},
                          {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}})
                .status;
        };
        pickWalk(s, {{"substeps", ordered_json::array({walkSubstep("voice", "tone", "single-select", {{"options", {"A", "B"}}}),
                                                       walkSubstep("docs", "file", "file-upload", ordered_json::object())})}});
        // "docs" is the second step and "voice" is still current, so the service answers 409
        // before this step's turn.
        QCOMPARE(commit("docs", "file", {{"fileName", "a"}}), 409);
        // "C" is not among the options A and B. The refusal leaves the walk where it was, which is
        // why the same step can be answered on the next line.
        QCOMPARE(commit("voice", "tone", {{"picked", "C"}}), 400);
        QCOMPARE(commit("voice", "tone", {{"picked", "A"}}), 200);
        // A local path means nothing to the service.
        QCOMPARE(commit("docs", "file", {{"fileName", "a.pdf"}, {"filePath", "/home/ada/a.pdf"}, {"size", 3}}), 400);
        // Arms the service to fail the next commit. The 500 tells this failure apart from the 400
        // that a refused answer gets.
        pickWalk(s, {{"failNextCommit", true}});
        QCOMPARE(commit("docs", "file", {{"fileName", "a.pdf"}, {"filePath", "/x"}, {"size", 3}}), 500);
    }

    // The walk through every in-place card, the review, and the completion.
    void walkThroughTheCards()
    {
        // The suffix after the X's is kept in the generated name, so the file ends in ".txt" and
        // fits the "txt" the upload step accepts.
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/newsletterXXXXXX.txt"));
        QVERIFY(file.open());
        // 1536 bytes is 1.5 times 1024, which gives the "1.5 KB" expected from the card and the
        // size 1536 expected in the stored answer.
        file.write(QByteArray(1536, 'n'));
        // The file stays open and its writes are buffered, while the upload card is given just the
        // path. Without the flush it could read a shorter file.
        file.flush();
        const ordered_json goal = ordered_json::parse(
            R"({"proposal": {"name": "Grow", "metricName": "Subscribers", "targetValue": 500},
            "tree_id": "tree-1"})");
        ordered_json goalStep = walkSubstep("goals", "first", "goal-proposal", goal);
        // needsConfirmation is what puts this category up for review once the goal is committed.
        // The walk then ends in a review and not straight in the completion.
        goalStep["categoryInferences"] = ordered_json::parse(
            R"([{"category": "VIGILANCE", "confidence": 0.4, "needsConfirmation": true}])");
        // The fifth step says "text" on the outside and "oauth" in a config nested inside its
        // config. The nested type is the one that must win, which the descriptor check before the
        // oauth card confirms.
        pickWalk(s, {{"substeps",
                      ordered_json::array(
                          {walkSubstep("voice", "tone", "single-select", {{"options", {"Warm", "Formal"}}}),
                           walkSubstep("voice", "story", "text", ordered_json::object()),
                           walkSubstep("docs", "file", "file-upload", {{"acceptedFormats", {"txt"}}}),
                           walkSubstep("keys", "openai", "api-key-paste", {{"providerLabel", "OpenAI"}}),
                           walkSubstep("social", "li", "text", {{"config", {{"answerType", "oauth"}, {"provider", "LinkedIn"}}}}),
                           goalStep})}});
        Walker w;
        w.vm.start();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(w.vm.progressTotal(), 6);
        // Joins a card to the loop: the card reads its setup from the current descriptor, then its
        // committed signal drives the view model's commit. Call it after the previous commit has
        // settled, or the card would be set up from the step before.
        const auto answer = [&](SubstepCardModel& card) {
            card.setDescriptor(w.vm.descriptor());
            QCOMPARE(card.configError(), QString());
            connect(&card, &SubstepCardModel::committed, &w.vm, &OnboardingWalkerViewModel::commit);
        };
        // The service's "single-select" reaches the cards as "singleSelect".
        QCOMPARE(w.vm.descriptor().value("answerType").toString(), QStringLiteral("singleSelect"));
        SingleSelectCardModel single;
        answer(single);
        single.submit(QStringLiteral("Warm"));
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(w.vm.progressCompleted(), 1);

        TextEditCardModel text;
        answer(text);
        // The outer spaces are there to be trimmed; the stored answer is checked below as "Renters
        // first.".
        text.submit(QStringLiteral("  Renters first.  "));
        QCOMPARE(settledView(w), QStringLiteral("substep"));

        FileUploadCardModel upload;
        answer(upload);
        // A pick has to be opened before it can be finished. The file dialog is left out:
        // finishPick gets the URL a dialog would have returned.
        QVERIFY(upload.beginPick());
        upload.finishPick(QUrl::fromLocalFile(file.fileName()));
        QCOMPARE(upload.sizeText(), QStringLiteral("1.5 KB"));
        upload.submit();
        // The upload runs before the commit, so the wait ends on either outcome. A failed upload
        // then stops at the errorText comparison with its message, and not at a ten second
        // timeout.
        QVERIFY(QTest::qWaitFor([&] { return upload.handedBack() || !upload.errorText().isEmpty(); }, 10000));
        QCOMPARE(upload.errorText(), QString());
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(w.vm.progressCompleted(), 3);

        ApiKeyPasteCardModel key;
        answer(key);
        QCOMPARE(key.heading(), QStringLiteral("Connect OpenAI"));
        // The value is distinctive so that the end of the test can search the request log and the
        // stored walk for it.
        key.submit(QStringLiteral("  sk-walker-secret-4242  "));
        QCOMPARE(settledView(w), QStringLiteral("substep"));

        QCOMPARE(w.vm.descriptor().value("answerType").toString(), QStringLiteral("oauth"));
        OauthSubstepCardModel oauth;
        answer(oauth);
        QCOMPARE(oauth.label(), QStringLiteral("LinkedIn"));
        oauth.confirm();  // not connected yet: nothing
        QVERIFY(!oauth.handedBack());
        oauth.launch();
        // The connection is made asynchronously, and confirm() does nothing until connected()
        // turns true, as the call before launch() showed.
        QVERIFY(QTest::qWaitFor([&] { return oauth.connected(); }, 10000));
        oauth.confirm();
        QCOMPARE(settledView(w), QStringLiteral("substep"));

        GoalProposalCardModel goalCard;
        answer(goalCard);
        goalCard.submit(true, QStringLiteral("Grow the list"), QStringLiteral("600"), QString());
        // A second submit on a card that has already handed its answer back is ignored. The six
        // stored answers and the name "Grow the list" below depend on that.
        goalCard.submit(true, QStringLiteral("again"), {}, {});
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        // The view is still "substep", and render() tells what is drawn inside it. A waiting
        // review takes precedence even though all six steps are answered.
        QCOMPARE(w.vm.render(), QStringLiteral("review"));
        QCOMPARE(w.vm.pendingReviews().size(), 1);

        CategoryReviewPanelModel panel;
        panel.setReviews(w.vm.pendingReviews());
        // Both spies have to exist before resolve(): a signal sent earlier is not recorded, and
        // the wait on finished would time out.
        QSignalSpy finished(&panel, &CategoryReviewPanelModel::finished);
        s.service->clearJournal();
        QSignalSpy goalChanges(&EntityChanges::instance(), &EntityChanges::changed);
        panel.resolve(0);  // GROWTH, not the inferred VIGILANCE: one PATCH of "category" alone
        QVERIFY(finished.wait(10000));
        // One save gives one notice, carrying the entity kind and the id of the goal that was
        // reviewed, so that other pages can tell what to read again.
        QCOMPARE(goalChanges.size(), 1);
        QCOMPARE(goalChanges[0][0].toString(), EntityKind::goal);
        QCOMPARE(goalChanges[0][1].toString(), panel.reviews().value(0).toMap().value("goalId").toString());
        const auto patches = walkerRequests(*s.service, "/goals/");
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches[0]["method"], "PATCH");
        QCOMPARE(patches[0]["body"].dump(), std::string(R"({"category":"GROWTH"})"));

        // With no step left and the reviews cleared, this sets off the completion, which is seen
        // here as a move to the closing page.
        w.vm.categoryReviewComplete();
        QVERIFY(QTest::qWaitFor([&] { return !w.moves.isEmpty(); }, 10000));
        QCOMPARE(w.moves, QStringList{"/onboarding/complete"});
        QCOMPARE(w.sessionRefreshes, 1);
        // The type is checked first because value<T>() on a variant of another type gives a
        // default object, and the next check would then fail without saying why.
        QVERIFY(w.extra.metaType() == QMetaType::fromType<WalkerCompletion>());
        QVERIFY(w.extra.value<WalkerCompletion>().modulesActivated.contains(QStringLiteral("voice")));

        // What went over the wire: one commit per card, the file by its uploaded address.
        const auto users = s.service->records(QStringLiteral("users"), QStringLiteral("mendara"));
        bool onboarded = false;
        // The defaults in value() let records that lack either field pass through the loop without
        // throwing.
        for (const auto& u : users)
            onboarded = onboarded || (u.value("id", "") == "usr-mendara-owner" && u.value("onboardingComplete", false));
        QVERIFY(onboarded);
        const auto states = s.service->records(QStringLiteral("onboarding_walk_states"), QStringLiteral("mendara"));
        QCOMPARE(states.size(), size_t(1));
        const auto& answers = states[0]["answers"];
        // Six steps and six answers, in the order of the walk, so the indexes below follow the
        // list given to pickWalk: 1 is the text, 2 the file, 4 the connection and 5 the goal.
        QCOMPARE(answers.size(), size_t(6));
        QCOMPARE(answers[1]["editedOutputs"]["text"], "Renters first.");
        const std::string filePath = answers[2]["editedOutputs"]["filePath"].get<std::string>();
        // The stored path must be the address the upload returned. The service refuses a local
        // path, and the message prints what was found.
        QVERIFY2(filePath.find("/storage/uploads/") != std::string::npos, filePath.c_str());
        QCOMPARE(answers[2]["editedOutputs"]["size"], 1536);
        QCOMPARE(answers[4]["editedOutputs"].dump(), std::string(R"({"provider":"LinkedIn","connected":true})"));
        QCOMPARE(answers[5]["editedOutputs"]["goalSpec"]["name"], "Grow the list");
        // The pasted key reached the service, and neither the request log nor the stored walk.
        QVERIFY(!s.env->logText().contains(QStringLiteral("sk-walker-secret-4242")));
        // The whole record is dumped and searched, so the key would be found under whatever field
        // it had been stored.
        QVERIFY(!QString::fromStdString(states.dump()).contains(QStringLiteral("sk-walker-secret-4242")));
    }

    void failedCommitAndBack()
    {
        // The first commit fails by the hook. The third step has an answer type the walker has no
        // card for, which the later part of the test needs.
        pickWalk(s, {{"substeps", ordered_json::array({walkSubstep("voice", "a", "text", ordered_json::object()),
                                                       walkSubstep("voice", "b", "text", ordered_json::object()),
                                                       walkSubstep("voice", "c", "voice-note", ordered_json::object())})},
                     {"failNextCommit", true}});
        Walker w;
        w.vm.start();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        // Back at the start sends nothing.
        s.service->clearJournal();
        // True means there was no step to go back to and nothing was sent. Further on, false means
        // the walker took the step back itself.
        QVERIFY(w.vm.handleBack());
        QVERIFY(walkerRequests(*s.service, "/onboarding/walker").empty());

        w.vm.commit(Json::toVariant(ordered_json{{"text", "one"}}));
        QCOMPARE(settledView(w), QStringLiteral("error"));
        QCOMPARE(w.vm.failureText(), QStringLiteral("Bad state: Could not save your changes. Tap Retry to try again."));
        // Retry reads the state again. The failed commit was not recorded, so step "a" is still
        // current and the same answer can be sent once more.
        w.vm.refresh();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(w.vm.descriptor().value("substepId").toString(), QStringLiteral("a"));
        // The hook fails one commit, so this repeat goes through.
        w.vm.commit(Json::toVariant(ordered_json{{"text", "one"}}));
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        w.vm.commit(Json::toVariant(ordered_json{{"text", "two"}}));
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        // An unknown answer type: the banner, and nothing committed.
        QCOMPARE(w.vm.render(), QStringLiteral("unknown"));
        QCOMPARE(w.vm.progressCompleted(), 2);
        s.service->clearJournal();
        QVERIFY(!w.vm.handleBack());
        QVERIFY(!w.vm.handleBack());  // busy: ignored
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        // Two presses and one request: the second came while the first was still running. Going
        // back twice would have landed on "a" and not on "b".
        QCOMPARE(walkerLines(*s.service, "/onboarding/walker"), QStringList{"POST /onboarding/walker/back "});
        QCOMPARE(w.vm.descriptor().value("substepId").toString(), QStringLiteral("b"));
    }

    // A step back while reviews wait reads the state again; only the panel's completion clears them.
    // After a restart mid-walk the sign-in resumes the walker: under way once a substep is
    // answered and another is left; not at the start, nor when every substep is answered.
    // The persona picked on this device counts too: the welcome page answers a step of its own,
    // and a walk left before the persona pick starts at the welcome page again.
    void walkUnderWayAfterARestart_data()
    {
        // The walk has three steps, so "completed" runs from 0 (nothing answered) to 3 (nothing
        // left).
        QTest::addColumn<int>("completed");
        QTest::addColumn<QString>("persona");  // the device's picked role ("" none)
        QTest::addColumn<bool>("underWay");
        QTest::newRow("not started") << 0 << "restaurant-chain" << false;
        QTest::newRow("in the middle") << 2 << "restaurant-chain" << true;
        QTest::newRow("all answered") << 3 << "restaurant-chain" << false;
        QTest::newRow("the welcome answered, no persona picked") << 1 << "" << false;
        // A step is left here, as in the row with 2 and a persona that expects true; the missing
        // persona alone turns the result to false.
        QTest::newRow("in the middle, the persona gone from the device") << 2 << "" << false;
    }
    void walkUnderWayAfterARestart()
    {
        QFETCH(int, completed);
        QFETCH(QString, persona);
        QFETCH(bool, underWay);
        pickWalk(s, {{"substeps", ordered_json::array({walkSubstep("voice", "a", "text", ordered_json::object()),
                                                       walkSubstep("voice", "b", "text", ordered_json::object()),
                                                       walkSubstep("voice", "c", "text", ordered_json::object())})},
                     {"completed", completed}});
        VerticalOnboardingService device;
        // Resets the device's state on the way out, including when a failed comparison returns
        // early, so that the saved persona does not reach the next row or test.
        const auto forget = qScopeGuard([&device] { apptest::waitForOrThrow(device.resetState()); });
        VerticalOnboardingState picked;
        // With no persona the key is left out altogether, which is the state of a device where
        // nothing was picked.
        if (!persona.isEmpty())
            picked.selections.insert(QStringLiteral("role"), persona);
        // Has to be saved before walkUnderWay() is asked, since that weighs the persona on this
        // device together with the service's walk.
        apptest::waitForOrThrow(device.saveState(picked));
        QCOMPARE(apptest::waitForOrThrow(PostAuthNavigation::walkUnderWay()), underWay);
    }

    // Back from the walker to the research page: the free text sent with Continue is in the field
    // again, and leaving with it unchanged asks nothing.
    void researchFreeTextBackAfterAStepBack()
    {
        const auto research = [](const char* id) {
            return ordered_json{{"moduleId", "research"}, {"substepId", id}, {"kind", "research"}, {"title", id}};
        };
        // The third step keeps the walk open after both research steps are committed, so there is
        // still a walk to step back in.
        pickWalk(s, {{"substeps", ordered_json::array({research("places"), research("audience"),
                                                       walkSubstep("voice", "tone", "single-select", {{"options", {"A"}}})})}});
        // The answers go straight to the service, so the view model below starts with no memory of
        // them. The free text it shows can come only from what the service stored.
        const auto call = [this](const QString& path, const ordered_json& body) {
            return s.service
                ->request(MicroserviceHost::api, "POST", path, body,
                          {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}, {"X-Brand", "mendara"}})
                .status;
        };
        QCOMPARE(call("/onboarding/substep/research/places/commit",
                      {{"editedOutputs", {{"pickedCandidates", {"Eastgate"}}, {"freeText", "Renters first"}}}}),
                 200);
        // This commit has no free text, so "Renters first" must be found in the answer to the
        // other research step.
        QCOMPARE(call("/onboarding/substep/research/audience/commit", {{"editedOutputs", {{"pickedCandidates", {"Renters"}}}}}),
                 200);
        QCOMPARE(call("/onboarding/walker/back", nullptr), 200);
        OnboardingResearchViewModel vm;
        // There are no pages behind this test, so navigation is a function that does nothing.
        vm.navigate = [](const QString&, const QVariant&) {};
        vm.start();
        // The section states are empty until the load has finished, so the free text is not read
        // before then.
        QVERIFY(QTest::qWaitFor([&] { return !vm.sectionStates().isEmpty(); }, 10000));
        QCOMPARE(vm.freeText(), QStringLiteral("Renters first"));
        // Filling the field from the stored answer must not count as an edit; otherwise leaving
        // the page would ask about changes nobody made.
        QVERIFY(!vm.hasUnsavedChanges());
    }

    void reviewsSurviveABack()
    {
        ordered_json goalStep = walkSubstep("goals", "first", "goal-proposal",
                                            ordered_json::parse(R"({"proposal": {"name": "Grow", "metricName": "Leads"}})"));
        // Two inferences, of which just INTEL needs confirmation, so one review is expected and
        // not two.
        goalStep["categoryInferences"] = ordered_json::parse(
            R"([{"category": "INTEL", "confidence": 0.7, "needsConfirmation": true},
                {"category": "GROWTH", "confidence": 0.9, "needsConfirmation": false}])");
        // "completed" 1 counts step "a" as answered, which makes the goal step the current one
        // from the start.
        pickWalk(s, {{"substeps", ordered_json::array({walkSubstep("voice", "a", "text", ordered_json::object()), goalStep,
                                                       walkSubstep("voice", "b", "text", ordered_json::object())})},
                     {"completed", 1}});
        Walker w;
        w.vm.start();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        GoalProposalCardModel goal;
        goal.setDescriptor(w.vm.descriptor());
        connect(&goal, &SubstepCardModel::committed, &w.vm, &OnboardingWalkerViewModel::commit);
        goal.submit(true, QStringLiteral("Grow"), {}, {});
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(w.vm.render(), QStringLiteral("review"));
        QCOMPARE(w.vm.pendingReviews().size(), 1);
        s.service->clearJournal();
        QVERIFY(!w.vm.handleBack());
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        // The step back is followed by a fresh read of the state. That read replaces the current
        // step but must leave the waiting review in place, as the next two checks show.
        QCOMPARE(walkerLines(*s.service, "/onboarding"),
                 (QStringList{"POST /onboarding/walker/back ", "GET /onboarding/state "}));
        QCOMPARE(w.vm.render(), QStringLiteral("review"));
        QCOMPARE(w.vm.pendingReviews().size(), 1);
        // With the review gone, render() falls back to the card of the step that the back made
        // current, the goal step "first".
        w.vm.categoryReviewComplete();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(w.vm.render(), QStringLiteral("card"));
        QCOMPARE(w.vm.descriptor().value("substepId").toString(), QStringLiteral("first"));
    }

    // A state that arrives after a newer load started never wins.
    void staleStateDropped()
    {
        pickWalk(s, {{"substeps", ordered_json::array({walkSubstep("voice", "a", "text", ordered_json::object())})}});
        // Scripts one answer for the first state read: it names a module "old" and is held back by
        // the service. The second read gets the real walk with "voice", so the module id tells
        // which answer won.
        s.service->script(
            ordered_json{{"role", "api"},
                         {"method", "GET"},
                         {"path", "/onboarding/state"},
                         {"status", 200},
                         {"body", {{"currentSubstep", {{"moduleId", "old"}, {"substepId", "old"}, {"kind", "module"}}}}},
                         {"held", true}});
        Walker w;
        w.vm.start();
        // The first read is on the wire (the service holds its answer): a second one starts now.
        const auto stateReadInFlight = [] {
            // Looks through the client's unfinished replies for the state read. Refreshing before
            // that request is out could let the second read take the held answer, and the two
            // would swap roles.
            for (auto* reply : apptest::unfinishedRequests())
                if (reply->url().path() == QLatin1String("/onboarding/state"))
                    return true;
            return false;
        };
        QVERIFY(QTest::qWaitFor(stateReadInFlight, 5000));
        w.vm.refresh();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        // The newer read has been applied while the older one is still held.
        QCOMPARE(w.vm.descriptor().value("moduleId").toString(), QStringLiteral("voice"));
        // The late answer arrives after the newer one, then changes nothing.
        QVERIFY(QTest::qWaitFor([&] { return walkerRequests(*s.service, "/onboarding/state").size() >= 2; }, 5000));
        QVERIFY(apptest::releaseHeldLast(*s.service));
        // Gives the released reply a chance to be delivered before the last check. Had the late
        // state been applied, the module id would now read "old".
        QCoreApplication::processEvents();
        QCOMPARE(w.vm.descriptor().value("moduleId").toString(), QStringLiteral("voice"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so its generated meta-object code has to be included
// at the end of this same file; without it the test would not link.
APP_TEST_CLASS(WalkerServiceTest)
#include "test_walker_service.moc"
