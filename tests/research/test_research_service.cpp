// The research page's model and the operates card against the local service, over real sockets:
// the identity gate (nothing generated before the owner confirms), the context sent first, the
// sections in configuration order, a profession with no research, hooks that fail a section, the
// thin-record banner, the toasts one at a time, the commits in order with the free text on the
// first only, a failed commit that resumes where it stopped, silent reads, and operated subjects
// added by id or by name with the service refusing a repeat.
#include "settle_requests.h"
#include "pages/onboarding_v2/onboarding_research_view_model.h"
#include "services/dio_client.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "view_models/scope_context_view_model.h"
#include "wait_for.h"
#include "widgets/onboarding/operates_candidates_card_model.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {
ordered_json research(const char* id, ordered_json extra = ordered_json::object())
{
    ordered_json s{{"moduleId", "research"},
                   {"substepId", id},
                   {"kind", "research"},
                   {"answerType", "text"},
                   {"title", std::string("Section ") + id}};
    for (auto& [k, v] : extra.items())
        s[k] = v;
    return s;
}
ordered_json moduleStep(const char* id)
{
    return ordered_json{{"moduleId", "voice"}, {"substepId", id}, {"kind", "module"}, {"answerType", "text"}, {"title", id}};
}
}  // namespace

class ResearchServiceTest : public QObject {
    Q_OBJECT
    SignedInService s;

    void pickWalk(const ordered_json& substeps, int completed = 0, const char* user = "usr-mendara-owner")
    {
        ordered_json b{{"brand", "mendara"}, {"userId", user}, {"substeps", substeps}};
        auto reply = s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/walk"), b);
        QVERIFY2(reply.status == 200, reply.body.constData());
        if (completed > 0) {
            reply = s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/walk"),
                                       ordered_json{{"brand", "mendara"}, {"userId", user}, {"completed", completed}});
            QVERIFY2(reply.status == 200, reply.body.constData());
        }
    }
    // Signs in as the team member, whom the research has no guess about.
    void signInAsStaff()
    {
        s.env->secureStore->values.insert(QStringLiteral("access_token"), s.service->issueToken("usr-mendara-staff", "mendara"));
    }
    // The walker steps back as the staff user, as its Back does; the answer's status.
    int stepBackAsStaff()
    {
        return s.service
            ->request(MicroserviceHost::api, "POST", "/onboarding/walker/back", nullptr,
                      {{"X-Brand", "mendara"},
                       {"Authorization", "Bearer " + s.service->issueToken("usr-mendara-staff", "mendara").toUtf8()}})
            .status;
    }
    struct Page {
        OnboardingResearchViewModel vm;
        QStringList moves;
        QVariant extra;
        QStringList labels;
        Page()
        {
            vm.navigate = [this](const QString& route, const QVariant& e) {
                moves << route;
                extra = e;
            };
            QObject::connect(&vm, &OnboardingResearchViewModel::changed, &vm, [this] {
                if (labels.isEmpty() || labels.last() != vm.continueLabel())
                    labels << vm.continueLabel();
            });
        }
        bool allSettled() const
        {
            if (vm.sectionStates().isEmpty())
                return false;
            for (auto* s : vm.sectionStates())
                if (s->status() == ResearchSectionState::Status::loading)
                    return false;
            return true;
        }
        QStringList statuses() const
        {
            QStringList out;
            for (auto* s : vm.sectionStates())
                out << s->substepId() + "=" + s->statusName();
            return out;
        }
        ResearchSectionState* section(const QString& id) const
        {
            for (auto* s : vm.sectionStates())
                if (s->substepId() == id)
                    return s;
            return nullptr;
        }
    };
    QStringList lines(const QString& prefix)
    {
        QStringList out;
        for (const auto& e : s.service->journal()) {
            const QString path = QString::fromStdString(e["path"].get<std::string>());
            if (!path.startsWith(prefix))
                continue;
            std::string body = e["body"].is_string() ? e["body"].get<std::string>()
                               : e["body"].is_null() ? std::string()
                                                     : e["body"].dump();
            out << QString::fromStdString(e["method"].get<std::string>() + " " + e["target"].get<std::string>() +
                                          (body.empty() ? std::string() : " " + body));
        }
        return out;
    }
    QStringList generates()
    {
        QStringList out;
        for (const auto& l : lines("/onboarding/substep/"))
            if (l.endsWith("/generate {}"))
                out << l;
        return out;
    }

    // The page opened on the walk, its sections edited by `edit`, Continue to the walker; then the
    // walker's Back.
    template <typename Edit>
    void saveThenStepBack(Edit edit)
    {
        {
            Page p;
            p.vm.start();
            QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
            edit(p);
            p.vm.onContinue();
            QVERIFY(QTest::qWaitFor([&] { return !p.moves.isEmpty() || !p.vm.commitErrorText().isEmpty(); }, 10000));
            QCOMPARE(p.moves, QStringList{"/onboarding/walker"});
        }
        QCOMPARE(stepBackAsStaff(), 200);
    }

private slots:
    void initTestCase() { s.startForSuite(); }
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    // With a hint nothing is generated until "Yes, that's me"; then every section at once, in
    // configuration order, ready with its lines; the walk's places and summary come along.
    void identityGatesTheResearch()
    {
        pickWalk(
            ordered_json::array(
                {moduleStep("intro"),
                 research("a", {{"candidates", {{{"label", "Alpha"}}, {{"label", "Beta"}}}}, {"summary", "  An organiser.  "}}),
                 research("b", {{"candidates", {{{"label", "Ward"}}}},
                                {"operatesCandidates",
                                 {{"category_hint", "REGION"},
                                  {"discovery_mode", "CANONICAL_PICKER"},
                                  {"state", "England"},
                                  {"candidates", {{{"name", "Eastgate Ward 5"}, {"canonical_id", "con-gb-eastgate-5"}}}}}}})}),
            1);
        s.service->clearJournal();
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.vm.view() == "identity"; }, 10000));
        QCOMPARE(p.vm.hintRows().size(), 5);  // name, two handles, website, role
        QCOMPARE(p.vm.hintRows()[1].toMap().value("value").toString(), QStringLiteral("@averylindqvist"));
        QCOMPARE(p.vm.hintRows()[2].toMap().value("value").toString(), QStringLiteral("@avery.for.council"));
        QCOMPARE(p.vm.hintRows()[3].toMap().value("value").toString(), QStringLiteral("lindqvistforcouncil.example"));
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(generates(), QStringList{});
        QCOMPARE(lines("/onboarding/config"), QStringList{"GET /onboarding/config/substeps/research?professionType=OTHER"});
        p.vm.confirmIdentity();
        QCOMPARE(p.vm.view(), QStringLiteral("research"));
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        QCOMPARE(generates().size(), 2);
        QCOMPARE(p.statuses(), (QStringList{"a=ready", "b=ready"}));
        QCOMPARE(p.section("a")->text(), QStringLiteral("- Alpha\n- Beta"));
        QCOMPARE(p.vm.summary(), QStringLiteral("An organiser."));
        QVERIFY(p.vm.showOperates());
        QCOMPARE(p.vm.operatesCandidatesMap().value("state").toString(), QStringLiteral("England"));
        QCOMPARE(p.vm.progressCompleted(), 1);
        QCOMPARE(p.vm.progressTotal(), 3);
        // Generated by a section of scripted findings: no banner.
        QVERIFY(!p.vm.showThinBanner());
    }

    // "Look me up" sends the trimmed context first (a blank one nothing), then researches.
    void contextThenResearch()
    {
        pickWalk(ordered_json::array({research("a")}));
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.vm.view() == "identity"; }, 10000));
        s.service->clearJournal();
        p.vm.submitIdentityContext(QStringLiteral("   "));
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(lines("/onboarding"), QStringList{});
        p.vm.submitIdentityContext(QStringLiteral("  Ana, baker in Leith  "));
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        const QStringList sent = lines("/onboarding");
        QCOMPARE(sent.value(0),
                 QStringLiteral(R"(PATCH /onboarding/research-context/identity {"context":"Ana, baker in Leith"})"));
        QCOMPARE(sent.value(1), QStringLiteral("POST /onboarding/substep/research/a/generate {}"));
    }

    // An account without a guess (404) researches at once, and the 404 raises no toast; neither
    // does a failing context request or scrape trigger.
    void silentReads()
    {
        pickWalk(ordered_json::array({research("a"), research("b")}), 0, "usr-mendara-staff");
        signInAsStaff();
        QObject window;  // the client toasts only while a window is up
        DioClient::appContext = &window;
        auto unmount = qScopeGuard([] { DioClient::appContext = nullptr; });
        ToastQueue::instance().clearHistory();
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        QCOMPARE(p.vm.view(), QStringLiteral("research"));
        QCOMPARE(generates().size(), 2);
        s.service->script(QStringLiteral("api"), "PATCH", "/onboarding/research-context/identity", 500, ordered_json::object());
        s.service->script(QStringLiteral("api"), "POST", "/onboarding/scrape/trigger", 500, ordered_json::object());
        OnboardingWalkerApi api;
        QVERIFY(!apptest::waitForOrThrow(api.patchResearchContextIdentity(QStringLiteral("x"))));
        apptest::waitForOrThrow(api.triggerScrape());
        QCOMPARE(SignedInService::toastTitles(), QStringList{});
    }

    // A profession whose research has no sections goes straight back to the walker, as does a
    // walker that is on another step; a persona with sections gets them.
    void leavesForTheWalker_data()
    {
        QTest::addColumn<QString>("roleId");
        QTest::addColumn<int>("completed");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("no research for OTHER") << "" << 0 << true;
        QTest::newRow("founder researched") << "founder" << 0 << false;
        QTest::newRow("walker on a module step") << "founder" << 1 << true;
    }
    void leavesForTheWalker()
    {
        QFETCH(QString, roleId);
        QFETCH(int, completed);
        QFETCH(bool, leaves);
        pickWalk(ordered_json::array({research("a", {{"professionTypes", {"FOUNDER"}}}), moduleStep("m"), moduleStep("n")}),
                 completed, "usr-mendara-staff");
        signInAsStaff();
        Page p;
        p.vm.setRoleId(roleId);
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return !p.moves.isEmpty() || p.allSettled(); }, 10000));
        QCOMPARE(p.moves, leaves ? QStringList{"/onboarding/walker"} : QStringList{});
        QCOMPARE(p.vm.view(), leaves ? QStringLiteral("loading") : QStringLiteral("research"));
    }

    // A failed start-up shows its text with Retry, which loads again.
    void startupFailureAndRetry()
    {
        pickWalk(ordered_json::array({research("a")}), 0, "usr-mendara-staff");
        signInAsStaff();
        s.service->script(QStringLiteral("api"), "GET", "/onboarding/config/substeps/research", 200, ordered_json::array());
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.vm.view() == "error"; }, 10000));
        QVERIFY2(p.vm.loadErrorText().startsWith("Bad state: Unexpected GET /onboarding/config/substeps/research shape: "),
                 qPrintable(p.vm.loadErrorText()));
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        QCOMPARE(p.vm.view(), QStringLiteral("research"));
    }

    // A hook whose confidence is no number fails its section though the reply was read; Retry
    // loads it again. Sections with no findings are ready and empty; catalogue defaults (or no
    // source at all) make the record thin, and a closed banner stays closed.
    void sectionsHooksAndThinRecord()
    {
        pickWalk(ordered_json::array({research("bad", {{"candidates", {{{"label", "X"}}}},
                                                       {"pamperingHooks", {{{"text", "nice"}, {"confidence", "high"}}}}}),
                                      research("plain", {{"source", "catalog-defaults"}, {"candidates", ordered_json::array()}}),
                                      research("nosource", {{"source", nullptr}, {"candidates", {{{"label", "Y"}}}}})}),
                 0, "usr-mendara-staff");
        signInAsStaff();
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        QCOMPARE(p.statuses(), (QStringList{"bad=error", "plain=ready", "nosource=ready"}));
        QCOMPARE(p.section("plain")->text(), QString());
        QVERIFY(p.section("plain")->showLooksRight());
        QVERIFY(p.vm.showThinBanner());
        p.vm.dismissThinRecord();
        QVERIFY(!p.vm.showThinBanner());
        p.vm.retrySection(QStringLiteral("bad"));
        QCOMPARE(p.section("bad")->statusName(), QStringLiteral("loading"));
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        QVERIFY(!p.vm.showThinBanner());
        // The banner's answer goes to the interview with the research's step.
        p.vm.answerThinRecord();
        QCOMPARE(p.moves, QStringList{"/onboarding/research/interview"});
        QCOMPARE(p.extra.toMap().value("substepId").toString(), QStringLiteral("personal_background"));
        QCOMPARE(p.extra.toMap().value("returnTo").toString(), QStringLiteral("/onboarding/walker"));
    }

    // Hooks from the sections come up one at a time: 3200 ms shown, a 320 ms fade, the next.
    void toastsOneAtATime()
    {
        pickWalk(ordered_json::array({research("a", {{"pamperingHooks",
                                                      {{{"text", "first"}, {"confidence", 0.9}, {"source", "  "}},
                                                       {{"text", "low"}, {"confidence", 0.59}}}}}),
                                      research("b", {{"pamperingHooks",
                                                      {{{"text", "second"}, {"confidence", 85}, {"source", "News"}},
                                                       {{"text", "first"}, {"confidence", 0.9}}}}})}),
                 0, "usr-mendara-staff");
        signInAsStaff();
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        QStringList shown;
        for (int i = 0; i < 4 && p.vm.hasToast(); ++i) {
            shown << p.vm.toastText() + "|" + p.vm.toastSource();
            QVERIFY(p.vm.toastVisible());
            QCOMPARE(p.vm.toastTimerInterval(), OnboardingResearchViewModel::toastHoldMs);
            p.vm.toastTimerElapsed();
            QVERIFY(p.vm.hasToast());
            QVERIFY(!p.vm.toastVisible());
            QCOMPARE(p.vm.toastTimerInterval(), OnboardingResearchViewModel::toastFadeMs);
            p.vm.toastTimerElapsed();
        }
        QVERIFY(!p.vm.hasToast());
        // Sections answer in any order; the repeat of "first" is dropped once it was shown, unless
        // both were queued before it showed.
        QVERIFY2(shown == (QStringList{"first|", "second|News"}) || shown == (QStringList{"second|News", "first|", "first|"}),
                 qPrintable(shown.join(", ")));
    }

    // Commits go in order with the edited lines, the free text trimmed on the first only; the
    // label counts them; then the walker.
    void commitsInOrder()
    {
        pickWalk(ordered_json::array({research("a", {{"candidates", {{{"label", "Alpha"}}}}}), research("b"), research("c")}), 0,
                 "usr-mendara-staff");
        signInAsStaff();
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        p.section("a")->setText(QStringLiteral("• Alpha\n - Beta\n\n*  Gamma "));
        QVERIFY(!p.section("a")->showLooksRight());
        p.vm.setFreeText(QStringLiteral("  also this  "));
        s.service->clearJournal();
        p.labels.clear();
        p.vm.onContinue();
        p.vm.onContinue();  // a second press while committing does nothing
        QVERIFY(QTest::qWaitFor([&] { return !p.moves.isEmpty(); }, 10000));
        QCOMPARE(p.moves, QStringList{"/onboarding/walker"});
        QCOMPARE(
            lines("/onboarding/substep/"),
            (QStringList{
                R"(POST /onboarding/substep/research/a/commit {"editedOutputs":{"pickedCandidates":["Alpha","Beta","Gamma"],"freeText":"also this"}})",
                R"(POST /onboarding/substep/research/b/commit {"editedOutputs":{"pickedCandidates":["Section b"]}})",
                R"(POST /onboarding/substep/research/c/commit {"editedOutputs":{"pickedCandidates":["Section c"]}})"}));
        QVERIFY2(p.labels.contains(QString::fromUtf8("Saving 0 of 3…")) && p.labels.contains(QString::fromUtf8("Saving 2 of 3…")),
                 qPrintable(p.labels.join(", ")));
    }

    // Back on the page after a step back from the walker, the walk is at its last research
    // section: Continue sends that one (with the free text) and no section the walk has passed.
    void afterAStepBackCommitsWhatIsLeft()
    {
        pickWalk(ordered_json::array({research("a"), research("b"), research("c"), moduleStep("tone")}), 3, "usr-mendara-staff");
        signInAsStaff();
        QCOMPARE(stepBackAsStaff(), 200);
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        p.vm.setFreeText(QStringLiteral("also this"));
        s.service->clearJournal();
        p.vm.onContinue();
        QVERIFY(QTest::qWaitFor([&] { return !p.moves.isEmpty() || !p.vm.commitErrorText().isEmpty(); }, 10000));
        QCOMPARE(p.vm.commitErrorText(), QString());
        QCOMPARE(p.moves, QStringList{"/onboarding/walker"});
        QCOMPARE(
            lines("/onboarding/substep/"),
            (QStringList{
                R"(POST /onboarding/substep/research/c/commit {"editedOutputs":{"pickedCandidates":["Section c"],"freeText":"also this"}})"}));
    }

    // Saved, then back on the page after a step back: the sections the walk holds answers for show
    // the lines that were saved (a line added, one removed), the one not answered its research.
    void savedSectionsShowWhatWasSaved()
    {
        pickWalk(ordered_json::array({research("a", {{"candidates", {{{"label", "Alpha"}}}}}),
                                      research("b", {{"candidates", {{{"label", "Ward 5"}}, {{"label", "Ward 6"}}}}}),
                                      research("c"), moduleStep("tone")}),
                 0, "usr-mendara-staff");
        signInAsStaff();
        saveThenStepBack([](Page& p) {
            p.section("a")->setText(QStringLiteral("- Alpha\n- Runs the tenants' union"));
            p.section("b")->setText(QStringLiteral("- Ward 5"));
        });
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        QCOMPARE(p.section("a")->text(), QStringLiteral("- Alpha\n- Runs the tenants' union"));
        QCOMPARE(p.section("b")->text(), QStringLiteral("- Ward 5"));
        QCOMPARE(p.section("c")->text(), QStringLiteral("- Section c"));
        QVERIFY(!p.vm.showThinBanner());
    }

    // The section stepped back to shows the lines the owner saved there, and Continue sends them
    // again: a line typed into it before the step back is not dropped for its first research.
    void theSectionSteppedBackToKeepsItsLines()
    {
        pickWalk(ordered_json::array({research("a"), research("b"), moduleStep("tone")}), 0, "usr-mendara-staff");
        signInAsStaff();
        saveThenStepBack([](Page& p) { p.section("b")->setText(QStringLiteral("- Section b\n- Students in shared flats")); });
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        QCOMPARE(p.section("b")->text(), QStringLiteral("- Section b\n- Students in shared flats"));
        s.service->clearJournal();
        p.vm.onContinue();
        QVERIFY(QTest::qWaitFor([&] { return !p.moves.isEmpty() || !p.vm.commitErrorText().isEmpty(); }, 10000));
        QCOMPARE(
            lines("/onboarding/substep/"),
            QStringList{
                R"(POST /onboarding/substep/research/b/commit {"editedOutputs":{"pickedCandidates":["Section b","Students in shared flats"]}})"});
    }

    // A section still loading keeps Continue from doing anything; a failed commit shows its text
    // and the next press resumes at the first section not committed.
    void failedCommitResumes()
    {
        pickWalk(ordered_json::array({research("a"), research("b"), research("c")}), 0, "usr-mendara-staff");
        signInAsStaff();
        s.service->script(ordered_json{{"role", "api"},
                                       {"method", "POST"},
                                       {"path", "/onboarding/substep/research/c/generate"},
                                       {"passThrough", true},
                                       {"held", true}});
        Page p;
        p.vm.start();
        QVERIFY(QTest::qWaitFor([&] { return p.section("b") && p.section("b")->status() == ResearchSectionState::Status::ready; },
                                10000));
        QTRY_COMPARE(s.service->heldCount(), 1);
        p.vm.onContinue();
        QVERIFY(!p.vm.committing());
        QCOMPARE(s.service->releaseHeld(), 1);
        QVERIFY(QTest::qWaitFor([&] { return p.allSettled(); }, 10000));
        s.service->script(QStringLiteral("api"), "POST", "/onboarding/substep/research/b/commit", 500,
                          ordered_json{{"message", "The walk could not store that answer"}});
        s.service->clearJournal();
        p.vm.onContinue();
        QVERIFY(QTest::qWaitFor([&] { return !p.vm.busy() && !p.vm.commitErrorText().isEmpty(); }, 10000));
        QVERIFY2(!p.vm.commitErrorText().isEmpty() && !p.vm.commitErrorText().contains("Bad response"),
                 qPrintable(p.vm.commitErrorText()));
        QCOMPARE(p.vm.continueLabel(), QStringLiteral("Continue"));
        QCOMPARE(p.vm.view(), QStringLiteral("research"));
        QVERIFY(p.moves.isEmpty());
        p.vm.onContinue();
        QVERIFY(QTest::qWaitFor([&] { return !p.moves.isEmpty(); }, 10000));
        QVERIFY(p.vm.commitErrorText().isEmpty());
        QStringList commits;
        for (const auto& l : lines("/onboarding/substep/"))
            commits << l.section(' ', 1, 1);
        QCOMPARE(commits, (QStringList{"/onboarding/substep/research/a/commit", "/onboarding/substep/research/b/commit",
                                       "/onboarding/substep/research/b/commit", "/onboarding/substep/research/c/commit"}));
    }

    // The operates card adds through the scope: by canonical id, or by name and category; a
    // subject the service refuses as operated already is one the owner has, so the card goes on.
    void operatesThroughTheScope()
    {
        ScopeContextViewModel scope;
        OperatesCandidatesCardModel card;
        card.setScopeContext(&scope);
        OperatesCandidates c;
        c.categoryHint = QStringLiteral("REGION");
        c.discoveryMode = QStringLiteral("CANONICAL_PICKER");
        for (const auto& [name, id] : QList<QPair<QString, QString>>{
                 {"Eastgate Ward 5", "con-gb-eastgate-5"}, {"Ward 4", "con-gb-eastgate-4"}, {"Eastgate Ward 6", ""}}) {
            OperatesCandidate one;
            one.name = name;
            one.canonicalId = id;
            c.candidates << one;
        }
        card.setCandidates(c);
        s.service->clearJournal();
        QSignalSpy committed(&card, &OperatesCandidatesCardModel::committed);
        card.commit();  // Ward 4 is operated already: the service refuses it, and it counts as added
        QVERIFY(QTest::qWaitFor([&] { return committed.count() == 1; }, 10000));
        QVERIFY(card.errorMessage().isEmpty());
        QStringList posts;
        for (const auto& l : lines("/user/operates-subjects"))
            if (l.startsWith("POST"))
                posts << l;
        QCOMPARE(posts, (QStringList{R"(POST /user/operates-subjects {"canonicalId":"con-gb-eastgate-5"})",
                                     R"(POST /user/operates-subjects {"canonicalId":"con-gb-eastgate-4"})",
                                     R"(POST /user/operates-subjects {"name":"Eastgate Ward 6","category":"REGION"})"}));
        QStringList names;
        for (const auto& subject : scope.availableSubjects())
            names << subject.name;
        QVERIFY2(names.contains("Eastgate Ward 5") && names.contains("Eastgate Ward 6"), qPrintable(names.join(", ")));
        QCOMPARE(names.count("Eastgate Ward 5"), 1);
        QCOMPARE(names.count("Ward 4"), 1);
    }
};

APP_TEST_CLASS(ResearchServiceTest)
#include "test_research_service.moc"
