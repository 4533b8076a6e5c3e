// The walker's records as the wire gives them (defaults, strict types, lists that skip), the
// answer types' wire values, the reviews a commit asks for, and the pure texts of the cards,
// panels and the strategist adapter.
#include "models/json_variant.h"
#include "models/onboarding/pending_category_review.h"
#include "models/onboarding/substep_contract.h"
#include "models/onboarding/walker_models.h"
#include "pages/onboarding_v2/onboarding_complete_view_model.h"
#include "pages/onboarding_v2/onboarding_walker_view_model.h"
#include "test_main.h"
#include "widgets/onboarding/strategist_display.h"
#include "widgets/onboarding/substep_card_models.h"
#include "widgets/onboarding/walker_panel_models.h"

#include <QtTest/QtTest>

namespace {
// A malformed literal makes parse throw the JSON library's own exception, not ModelParseError. A
// typo in a throw check below therefore fails that check instead of passing it by accident.
ordered_json wire(const char* text) { return ordered_json::parse(text); }
}  // namespace

// Qt Test runs each private slot as a test and pairs a slot with the slot of the same name plus
// `_data`, which supplies its rows. Renaming one of a pair without the other cuts the test off
// from its data. Models are built inside each test, so no slot depends on another having run.
class WalkerRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row streams its values in the order of the addColumn calls. Rows with `fails` set still
    // fill the later columns, but those values are placeholders: walkerState() returns before it
    // fetches them.
    void walkerState_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("hasCurrent");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answerType");
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("total");
        QTest::newRow("nothing left, no progress") << "{}" << false << false << ""
                                                   << "" << 0 << 0;
        // An explicit null counts as no current substep, the same as a missing key, and progress
        // is still read beside it.
        QTest::newRow("null current") << R"({"currentSubstep": null, "progress": {"completed": 2, "total": 5}})" << false << false
                                      << ""
                                      << "" << 2 << 5;
        QTest::newRow("defaults of a substep")
            << R"({"currentSubstep": {"moduleId": "m", "substepId": "s"}})" << false << true << "meta"
            << "text" << 0 << 0;
        // An unrecognised kind falls back to meta instead of refusing the record, so a new kind on
        // the wire doesn't stop the whole state from loading.
        QTest::newRow("unknown kind is meta")
            << R"({"currentSubstep": {"moduleId": "m", "substepId": "s", "kind": "bonus"}})" << false << true << "meta"
            << "text" << 0 << 0;
        // Fractional counts are cut, not rounded: 2.9 completed becomes 2, where rounding would
        // give 3.
        QTest::newRow("module kind, truncated counts")
            << R"({"currentSubstep": {"moduleId": "m", "substepId": "s", "kind": "module", "answerType": "oauth"}, "progress": {"completed": 2.9, "total": 12}})"
            << false << true << "module"
            << "oauth" << 2 << 12;
        // A substep without its moduleId fails the whole state. It isn't quietly turned into "no
        // current substep", which would look like a finished walk.
        QTest::newRow("no moduleId") << R"({"currentSubstep": {"substepId": "s"}})" << true << false << ""
                                     << "" << 0 << 0;
        QTest::newRow("numeric title") << R"({"currentSubstep": {"moduleId": "m", "substepId": "s", "title": 4}})" << true
                                       << false << ""
                                       << "" << 0 << 0;
        // The rows above leave researchOutcome out and parse, so it is optional; once present it
        // must be text.
        QTest::newRow("researchOutcome not text") << R"({"researchOutcome": 1})" << true << false << ""
                                                  << "" << 0 << 0;
        QTest::newRow("config not an object")
            << R"({"currentSubstep": {"moduleId": "m", "substepId": "s", "config": []}})" << true << false << ""
            << "" << 0 << 0;
        // Numbers sent as text are not converted: "3" is refused rather than read as 3.
        QTest::newRow("progress as text") << R"({"progress": {"completed": "3"}})" << true << false << ""
                                          << "" << 0 << 0;
    }
    // Parses one body and checks either that it is refused or what it yields, leaving early once
    // the remaining columns have no meaning for the row.
    void walkerState()
    {
        QFETCH(QString, body);
        QFETCH(bool, fails);
        std::optional<WalkerState> state;
        // Only ModelParseError counts as a refusal and leaves `state` empty. Another exception
        // type escapes the slot and is reported as a failure, even in rows that expect one.
        try {
            state = WalkerState::fromJson(ordered_json::parse(body.toStdString()));
        } catch (const ModelParseError&) {
        }
        // QCOMPARE leaves the slot on a mismatch, so the dereferences further down are reached
        // only when `state` holds a value.
        QCOMPARE(!state.has_value(), fails);
        if (fails)
            return;
        QFETCH(bool, hasCurrent);
        QCOMPARE(state->currentSubstep.has_value(), hasCurrent);
        QFETCH(int, completed);
        QFETCH(int, total);
        QCOMPARE(int(state->progress.completed), completed);
        QCOMPARE(int(state->progress.total), total);
        if (!hasCurrent)
            return;
        QFETCH(QString, kind);
        QFETCH(QString, answerType);
        // The kind is parsed into its own type and goes back through its wire text to be compared,
        // whereas answerType is kept as plain text and compared directly.
        QCOMPARE(walkerSubstepKindWire(state->currentSubstep->kind), kind);
        QCOMPARE(state->currentSubstep->answerType, answerType);
    }

    // Covers the lenient side of parsing: list entries of the wrong shape are skipped, and odd
    // values fall back instead of throwing.
    void generateResult()
    {
        const auto r = SubstepGenerateResult::fromJson(wire(R"({"candidates": [
            {"id": "a", "label": "A", "confidence": 1.7, "value": {"x": 1}},
            {"id": "b", "label": "B", "confidence": "0.9"},
            {"id": "c", "label": "C", "confidence": -2},
            7, "text"],
            "pamperingHooks": [{"k": 1}, "raw", 3], "operatesCandidates": "no", "extractedData": {}})"));
        // Five entries go in and three come out, because 7 and "text" are not objects. The order
        // of the remaining ones is kept, which the index checks below rely on.
        QCOMPARE(r.candidates.size(), 3);
        // Confidence is held between 0 and 1: 1.7 becomes 1.0 and -2 becomes 0.0. The text "0.9"
        // is not parsed as a number and also ends up as 0.0.
        QCOMPARE(r.candidates[0].confidence, 1.0);
        QCOMPARE(r.candidates[1].confidence, 0.0);
        QCOMPARE(r.candidates[2].confidence, 0.0);
        QCOMPARE(r.pamperingHooks.size(), 3);  // stored as sent, whatever they are
        // "no" is not an object, so the field is left unset and the rest of the result still
        // loads.
        QVERIFY(!r.operatesCandidates);
        QCOMPARE(r.source, QStringLiteral("catalog-defaults"));
        const auto o = SubstepGenerateResult::fromJson(wire(
            R"({"source": "scrape", "operatesCandidates": {"discovery_mode": "CANONICAL_PICKER", "candidates": [{"name": "Ward 4", "canonical_id": "w4"}]}})"));
        // The discovery mode arrives in upper case and is still recognised as canonical. The
        // category hint was not sent, so the next check sees its default, OTHER.
        QVERIFY(o.operatesCandidates && o.operatesCandidates->isCanonical());
        QCOMPARE(o.operatesCandidates->categoryHint, QStringLiteral("OTHER"));
        // value(0) gives a default candidate when the list is empty, so a parsing regression shows
        // up as a failed comparison rather than an out-of-range access.
        QCOMPARE(o.operatesCandidates->candidates.value(0).canonicalId.value_or(QString()), QStringLiteral("w4"));
        QCOMPARE(o.source, QStringLiteral("scrape"));
    }

    void completionAndCatalog()
    {
        const auto c = WalkerCompletion::fromJson(
            wire(R"({"modulesActivated": ["a", "b"], "mandatesCount": 2.5, "firstBriefingAt": "2026-12-18T07:30:00"})"));
        QCOMPARE(c.modulesActivated, (QStringList{"a", "b"}));
        QCOMPARE(c.mandatesCount, 2);
        // This list is strict: a single entry that isn't text refuses the whole completion.
        // Compare cadenceOptions below, where the stray 4 is merely dropped.
        QVERIFY_THROWS_EXCEPTION(ModelParseError, WalkerCompletion::fromJson(wire(R"({"modulesActivated": ["a", 3]})")));

        // The bare string "skip" is left out, so four entries give three. Entry x carries just an
        // id and shows the defaults: status "shipped" and pickable.
        const auto catalog = ModulePickerCatalog::fromJson(wire(R"({"entries": [
            {"id": "x"}, {"id": "y", "cadenceOptions": [], "isUserPickable": false, "status": "coming-soon"},
            {"id": "z", "cadenceOptions": ["daily", 4]}, "skip"]})"));
        QCOMPARE(catalog.entries.size(), 3);
        QVERIFY(!catalog.entries[0].cadenceOptions);
        QCOMPARE(catalog.entries[0].status, QStringLiteral("shipped"));
        QVERIFY(catalog.entries[0].isUserPickable);
        // Absent and empty cadence options are different states: x has no list at all, y has a
        // list with nothing in it. Code that merges the two would break one of these checks.
        QVERIFY(catalog.entries[1].cadenceOptions && catalog.entries[1].cadenceOptions->isEmpty());
        QVERIFY(!catalog.entries[1].isUserPickable);
        QCOMPARE(*catalog.entries[2].cadenceOptions, QStringList{"daily"});
        QVERIFY_THROWS_EXCEPTION(ModelParseError, ModulePickerCatalog::fromJson(wire(R"({"professionType": 1})")));

        // Without a state the connector counts as not started, which is neither active nor done,
        // even though a count of 3 was sent.
        const auto status = IngestionConnectorStatus::fromJson(wire(R"({"connector": "linkedin", "count": 3})"));
        QCOMPARE(status.state, QStringLiteral("not_started"));
        QVERIFY(!status.isActive() && !status.isDone());
        QVERIFY(IngestionConnectorStatus::fromJson(wire(R"({"state": "learning"})")).isActive());

        // The requirement comes in two shapes, an object naming a group or a plain string.
        // Belonging to an at-least-one-of group does not make the entry itself required; the
        // string "required" does.
        const auto persona = PersonaConnectionEntry::fromJson(
            wire(R"({"provider": "x", "requirement": {"atLeastOneOf": "social"}})"));
        QCOMPARE(persona.atLeastOneOfGroup().value_or(QString()), QStringLiteral("social"));
        QVERIFY(!persona.isRequired());
        QVERIFY(PersonaConnectionEntry::fromJson(wire(R"({"requirement": "required"})")).isRequired());
        QVERIFY_THROWS_EXCEPTION(ModelParseError, PersonaConnectionEntry::fromJson(wire(R"({"recommended": "yes"})")));

        // Emptiness depends on what is inside `data`, not on whether the key was sent: an empty
        // object is still an empty hint.
        QVERIFY(IdentityHint::fromJson(wire(R"({"data": {}})")).isEmpty());
        QVERIFY(!IdentityHint::fromJson(wire(R"({"data": {"name": "Ada"}})")).isEmpty());
    }

    // An empty name marks a wire value that must be refused. The other rows pair the hyphenated
    // wire text with the camel-case name.
    void answerTypes_data()
    {
        QTest::addColumn<QString>("wireValue");
        QTest::addColumn<QString>("name");
        QTest::newRow("single") << "single-select"
                                << "singleSelect";
        QTest::newRow("multi") << "multi-select"
                               << "multiSelect";
        QTest::newRow("text") << "text"
                              << "text";
        QTest::newRow("oauth") << "oauth"
                               << "oauth";
        QTest::newRow("file") << "file-upload"
                              << "fileUpload";
        QTest::newRow("key") << "api-key-paste"
                             << "apiKeyPaste";
        QTest::newRow("goal") << "goal-proposal"
                              << "goalProposal";
        QTest::newRow("strategy") << "strategy-proposal"
                                  << "strategyProposal";
        // Matching is exact, so a known value in other letter case is refused just like an unknown
        // one.
        QTest::newRow("other letter case") << "Single-Select"
                                           << "";
        QTest::newRow("unknown") << "voice-note"
                                 << "";
    }
    void answerTypes()
    {
        QFETCH(QString, wireValue);
        QFETCH(QString, name);
        if (name.isEmpty()) {
            try {
                SubstepAnswerTypes::fromWire(wireValue);
                // Reached only if fromWire returned normally. QFAIL then records the failure and
                // leaves the slot.
                QFAIL("an unknown wire value was accepted");
            } catch (const UnknownAnswerTypeError& e) {
                // The message is compared in full, so rewording the exception means changing this
                // text too. what() is decoded as UTF-8 because the message contains a dash outside
                // ASCII.
                QCOMPARE(QString::fromUtf8(e.what()),
                         QStringLiteral("Unknown answerType \"") + wireValue +
                             QStringLiteral("\" \u2014 extend `SubstepAnswerType` and update `SubstepRendererRegistry`."));
            }
            return;
        }
        const SubstepAnswerType type = SubstepAnswerTypes::fromWire(wireValue);
        QCOMPARE(SubstepAnswerTypes::name(type), name);
        // Converting back to the wire text proves the mapping holds both ways, so a type added in
        // just one direction would be caught once it has a row.
        QCOMPARE(SubstepAnswerTypes::wire(type), wireValue);
    }

    // Checks which substeps are handed to a page of their own, and how a config nested inside the
    // config takes precedence over the outer one.
    void handOffsAndNestedConfig()
    {
        const auto substep = [](const char* text) { return WalkerCurrentSubstep::fromJson(ordered_json::parse(text)); };
        using VM = OnboardingWalkerViewModel;
        // For the research kind the module id plays no part: "x" still leads to the research page.
        QCOMPARE(VM::routeForOffloadSubstep(substep(R"({"moduleId": "x", "substepId": "s", "kind": "research"})")).value_or(""),
                 QStringLiteral("/onboarding/research"));
        // For meta substeps the module id picks the page and becomes the last part of the route,
        // so "connect" gives /onboarding/connect.
        for (const char* page : {"module-picker", "team-invites", "connect", "achievement-proposal", "conditional-connect"}) {
            const std::string text = std::string(R"({"substepId": "s", "kind": "meta", "moduleId": ")") + page + "\"}";
            QCOMPARE(VM::routeForOffloadSubstep(WalkerCurrentSubstep::fromJson(ordered_json::parse(text))).value_or(""),
                     QStringLiteral("/onboarding/") + QString::fromLatin1(page));
        }
        // Both halves of the rule matter. A meta substep with a module id outside the known pages
        // gets no route, and neither does "connect" when its kind is module.
        QVERIFY(!VM::routeForOffloadSubstep(substep(R"({"moduleId": "introduction", "substepId": "s", "kind": "meta"})")));
        QVERIFY(!VM::routeForOffloadSubstep(substep(R"({"moduleId": "connect", "substepId": "s", "kind": "module"})")));

        // The inner config's answerType wins over the substep's own, so "text" becomes "oauth",
        // and the returned config is the inner object, where provider sits at the top level.
        const auto [config, type] = VM::cardOf(substep(
            R"({"moduleId": "m", "substepId": "s", "kind": "module", "answerType": "text", "config": {"config": {"answerType": "oauth", "provider": "linkedin"}}})"));
        QCOMPARE(type, QStringLiteral("oauth"));
        QCOMPARE(config.value("provider", ""), "linkedin");
        // An empty inner answerType doesn't count as an override, so the outer "text" stays.
        const auto [plain, kept] = VM::cardOf(substep(
            R"({"moduleId": "m", "substepId": "s", "kind": "module", "answerType": "text", "config": {"config": {"answerType": ""}}})"));
        QCOMPARE(kept, QStringLiteral("text"));
    }

    void pendingReviews()
    {
        // Of six entries only g1 and g5 survive. g2 needs no confirmation, the third has no
        // goalId, g4 sends "true" as text rather than a boolean, and the last is not an object.
        const QVariantList reviews = OnboardingWalkerViewModel::extractPendingCategoryReviews(wire(R"({"categoryInferences": [
            {"goalId": "g1", "goalName": "  Grow  ", "category": "growth", "confidence": 0.62, "needsConfirmation": true},
            {"goalId": "g2", "category": "INTEL", "needsConfirmation": false},
            {"goalName": "no id", "category": "INTEL", "needsConfirmation": true},
            {"goalId": "g4", "category": "INTEL", "needsConfirmation": "true"},
            {"goalId": "g5", "goalName": " ", "category": "RESPONSE", "needsConfirmation": true},
            "text"]})"));
        QCOMPARE(reviews.size(), 2);
        // The name is trimmed and the category put in upper case. A name that is blank after
        // trimming, as for g5, is replaced by "this Goal".
        QCOMPARE(reviews[0].toMap().value("goalName").toString(), QStringLiteral("Grow"));
        QCOMPARE(reviews[0].toMap().value("category").toString(), QStringLiteral("GROWTH"));
        QCOMPARE(reviews[1].toMap().value("goalName").toString(), QStringLiteral("this Goal"));
        // An object where the list belongs gives no reviews rather than an error.
        QVERIFY(OnboardingWalkerViewModel::extractPendingCategoryReviews(wire(R"({"categoryInferences": {}})")).isEmpty());
    }

    void reviewDisplay()
    {
        CategoryReviewPanelModel one;
        one.setReviews({QVariantMap{{"goalId", "g"}, {"goalName", "Grow"}, {"category", "SOMETHING"}, {"confidence", 0.62}}});
        QVariantMap d = one.display();
        QCOMPARE(d.value("question").toString(), QStringLiteral("Got the category right for \"Grow\"?"));
        // A category outside the options recommends the first one, while the subtitle still shows
        // the category as it was given.
        QCOMPARE(d.value("recommendedIndex").toInt(), 0);
        // A single review has no progress label; the label appears once there are several, as with
        // the second model below.
        QCOMPARE(d.value("progressLabel").toString(), QString());
        QCOMPARE(d.value("subtitle").toString(), QStringLiteral("I tagged this as SOMETHING."));
        QCOMPARE(d.value("reasoning").toString(),
                 QStringLiteral("Confidence on my pick was 62%. Pick the category that matches what this Goal is really about."));
        QCOMPARE(d.value("reasoningSource").toString(), QStringLiteral("Step 6 category inference"));
        QCOMPARE(d.value("options").toStringList().value(4), QStringLiteral("Intel \u2014 stay informed on a space"));
        CategoryReviewPanelModel two;
        two.setReviews({QVariantMap{{"goalId", "a"}, {"category", "INTEL"}, {"reasoning", "Because."}},
                        QVariantMap{{"goalId", "b"}, {"category", "GROWTH"}}});
        d = two.display();
        QCOMPARE(d.value("progressLabel").toString(), QStringLiteral("Review 1 of 2"));
        // INTEL maps to index 4, the same position the Intel option holds in the list checked
        // above. Reordering the options has to keep the two in step.
        QCOMPARE(d.value("recommendedIndex").toInt(), 4);
        // Reasoning that was sent replaces the fallback sentence about confidence.
        QCOMPARE(d.value("reasoning").toString(), QStringLiteral("Because."));
        // 0.625 is exact in binary, so this is a true tie: 62.5 rounds up to 63. The first 31
        // characters end just after the space that follows "63%.".
        QCOMPARE(CategoryReviewPanelModel::fallbackReasoning(0.625).left(31), QStringLiteral("Confidence on my pick was 63%. "));
    }

    // The rows sit on both sides of each change of unit. Up to 90 the text stays in minutes, then
    // the value is rounded to hours, days or weeks with halves going up: 150 / 60 = 2.5 gives 3
    // hours, 2159 / 1440 is just under 1.5 and stays at once a day, 2160 / 1440 = 1.5 gives 2
    // days, and 15120 / 10080 = 1.5 gives 2 weeks.
    void cadence_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("1") << 1 << "I'll check in nearly real-time.";
        QTest::newRow("60") << 60 << "I'll check in every 60 minutes.";
        QTest::newRow("90") << 90 << "I'll check in every 90 minutes.";
        QTest::newRow("91") << 91 << "I'll check in every 2 hours.";
        QTest::newRow("150") << 150 << "I'll check in every 3 hours.";
        QTest::newRow("1439") << 1439 << "I'll check in every 24 hours.";
        QTest::newRow("1440") << 1440 << "I'll check in once a day.";
        QTest::newRow("2159") << 2159 << "I'll check in once a day.";
        QTest::newRow("2160") << 2160 << "I'll check in every 2 days.";
        QTest::newRow("10079") << 10079 << "I'll check in every 7 days.";
        QTest::newRow("10080") << 10080 << "I'll check in weekly.";
        QTest::newRow("15120") << 15120 << "I'll check in every 2 weeks.";
    }
    void cadence()
    {
        QFETCH(int, minutes);
        QFETCH(QString, sentence);
        QCOMPARE(StrategistAdapters::humanizeCadenceMinutes(minutes), sentence);
    }

    void ratificationAdapter()
    {
        using namespace StrategistAdapters;
        // The fallbacks together: no title gives the stock headline, a blank third text leaves the
        // narrative as the reason, an entry with an empty label adds no heads-up, and a cadence of
        // 0 gives the "once we lock this in" sentence instead of a number.
        auto d = onboardingProposalToRatification(QString(), QStringLiteral("Narr"), QStringLiteral("   "), {{QString(), "s1"}},
                                                  0, std::nullopt, QStringList{});
        QCOMPARE(d.title, QStringLiteral("Here's the plan I'd run for you."));
        QCOMPARE(d.why, QStringLiteral("Narr"));
        QCOMPARE(d.subtitle, QStringLiteral("Narr"));
        QVERIFY(d.accountGroups.isEmpty());
        QVERIFY(d.actions.isEmpty());
        QCOMPARE(d.cadenceProse,
                 QStringLiteral("I'll set the cadence once we lock this in. You can always retune it from the Strategy page."));
        // Blank input is treated differently by field: a title of one space is kept as it is,
        // since only an empty one is replaced, while the third text and the labels are trimmed.
        d = onboardingProposalToRatification(QStringLiteral(" "), QStringLiteral("Narr"), QStringLiteral(" Overlaps. "),
                                             {{QStringLiteral(" A "), "s1"}, {QStringLiteral("B"), "s2"}}, 91, QStringList{"do"},
                                             QStringList{" rent cap"});
        QCOMPARE(d.title, QStringLiteral(" "));
        // The parts are joined as separate paragraphs in the order given. The second half of each
        // pair, "s1" and "s2", does not appear in this text.
        QCOMPARE(d.why, QStringLiteral("Overlaps.\n\nHeads-up: A\n\nHeads-up: B"));
        QCOMPARE(d.cadenceProse, QStringLiteral("I'll check in every 2 hours."));
        // The last list turns into one watch group with an account per keyword. The handle keeps
        // its leading space, unlike the labels above.
        QCOMPARE(d.accountGroups.value(0).label, QStringLiteral("WHAT I'LL WATCH"));
        QCOMPARE(d.accountGroups.value(0).accounts.value(0).platform, QStringLiteral("keyword"));
        QCOMPARE(d.accountGroups.value(0).accounts.value(0).handle, QStringLiteral(" rent cap"));
    }

    void fileSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // The qint64 casts are needed because Qt Test checks each streamed value against the
        // column's type, and a plain int would not match. Units step at 1024: 1023 is still bytes,
        // and 1536 / 1024 gives 1.5 KB.
        QTest::newRow("512") << qint64(512) << "512 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("1 MB") << qint64(1048576) << "1.0 MB";
        QTest::newRow("2.5 MB") << qint64(2621440) << "2.5 MB";
    }
    void fileSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(FileUploadCardModel::humanSize(bytes), text);
    }

    void greetingAndStrip()
    {
        // The name is trimmed before it goes into the greeting, and a blank name drops the "Hi"
        // part altogether.
        QCOMPARE(OnboardingProgressStripModel::greetingFor(QStringLiteral(" Ada ")),
                 QStringLiteral("Hi, Ada. Let's get you set up quickly."));
        QCOMPARE(OnboardingProgressStripModel::greetingFor(QStringLiteral("  ")),
                 QStringLiteral("Let's get you set up quickly."));
        OnboardingProgressStripModel strip;
        strip.setHasGivenProgress(true);
        strip.setGivenCompleted(3);
        strip.setGivenTotal(12);
        QVERIFY(strip.shown());
        QCOMPARE(strip.fraction(), 0.25);
        // 14 of 12 would be about 1.17, so the fraction is capped at 1.0 and the bar can't run
        // past its end.
        strip.setGivenCompleted(14);
        QCOMPARE(strip.fraction(), 1.0);
        // With both counts at 0 the strip hides, although it is still marked as having progress
        // given.
        strip.setGivenCompleted(0);
        strip.setGivenTotal(0);
        QVERIFY(!strip.shown());
    }

    // The target reads as the owner would type it: a whole number without a decimal point, a
    // fraction as it is.
    void goalCardTargetReadsAsTyped_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "500"
                               << "500";
        // JSON reads 500.0 as a floating-point number and 500 as an integer, so the two rows reach
        // the card as different number types and must still look the same.
        QTest::newRow("whole, sent with a point") << "500.0"
                                                  << "500";
        // Guards against exponent notation, which default formatting of a double would use for a
        // number this large.
        QTest::newRow("large whole") << "250000000"
                                     << "250000000";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("negative whole") << "-3"
                                        << "-3";
        QTest::newRow("fraction") << "12.5"
                                  << "12.5";
        QTest::newRow("small fraction") << "0.25"
                                        << "0.25";
    }
    void goalCardTargetReadsAsTyped()
    {
        QFETCH(QString, target);
        QFETCH(QString, shown);
        GoalProposalCardModel card;
        // The target is inserted without quotes, so the proposal holds a JSON number and not text.
        // The temporary behind c_str() lives until the end of this full statement, by which time
        // wire() has finished parsing.
        card.setDescriptor(
            {{"moduleId", "goals"},
             {"substepId", "g"},
             {"config",
              Json::toVariant(wire(
                  QStringLiteral(R"({"proposal": {"name": "Grow", "targetValue": %1}})").arg(target).toStdString().c_str()))}});
        // Checked first so that a rejected config is reported as such, rather than as a wrong
        // value text.
        QCOMPARE(card.configError(), QString());
        QCOMPARE(card.valueText(), shown);
    }

    // Follows a goal card from its descriptor, through what it shows, to the answer it hands back
    // when the owner commits.
    void goalCard()
    {
        GoalProposalCardModel card;
        QList<QVariant> results;
        connect(&card, &SubstepCardModel::committed, this, [&](const QVariant& r) { results << r; });
        card.setDescriptor(
            {{"moduleId", "goals"},
             {"substepId", "g"},
             {"config", Json::toVariant(wire(R"({"proposal": {"name": "Grow", "metricName": "", "targetValue": 168},
                                "prerequisites": {"subjects_to_create": [{"kind": "Competitor", "name": "North Mill"}],
                                                  "source_adapters_to_discover": [{"intent": "sign-ups"}]}, "tree_id": "t1"})"))}});
        QCOMPARE(card.configError(), QString());
        QCOMPARE(card.valueText(), QStringLiteral("168"));
        // An empty metric name is shown as a dash, so the field doesn't look blank.
        QCOMPARE(card.metricName(), QStringLiteral("\u2014"));
        // Subjects come before sources. The subject's kind is put in lower case inside the
        // sentence, while its name is quoted as sent.
        QCOMPARE(card.prerequisites(), (QStringList{"Add competitor \"North Mill\"", "Connect a source for: sign-ups"}));
        card.setTargetKind(QStringLiteral("qualitative"));
        // The arguments are the acceptance, the edited name, the target as text and the
        // description. Name and description are trimmed on the way out, and the target kind set
        // just before is carried along.
        const ordered_json out = card.outputsFor(false, QStringLiteral(" New "), QStringLiteral("abc"), QStringLiteral(" More "));
        // The key order is part of the output. ordered_json keeps insertion order, whereas a plain
        // sorted object would put "accepted" first.
        QCOMPARE(out.items().begin().key(), std::string("goalSpec"));
        QCOMPARE(out["accepted"], false);
        // The id is read as tree_id and written back as treeId.
        QCOMPARE(out["treeId"], "t1");
        QCOMPARE(out["goalSpec"]["name"], "New");
        QCOMPARE(out["goalSpec"]["targetKind"], "qualitative");
        QCOMPARE(out["goalSpec"]["targetValue"].get<double>(), 168.0);  // text that is no number keeps the proposal's
        QCOMPARE(out["goalSpec"]["targetDescription"], "More");
        // One answer per appearance: the second press is dropped.
        card.submit(true, QStringLiteral("A"), {}, {});
        card.submit(true, QStringLiteral("B"), {}, {});
        QCOMPARE(results.size(), 1);
        // The kept answer is the first press's, so the name is "A"; a card that let the last press
        // win would show "B".
        QCOMPARE(results[0].value<SubstepResult>().editedOutputs["goalSpec"]["name"], "A");
    }

    void completionTexts()
    {
        // The current time is passed in rather than read from the clock, so "tomorrow" and the
        // weekday below give the same result on any day the test runs.
        const QDateTime now(QDate(2026, 12, 17), QTime(12, 0));
        QCOMPARE(
            OnboardingCompleteViewModel::heroLineFor(std::nullopt, now),
            QStringLiteral("Here's what we'll be doing for you. Numbers will firm up as the engine finishes setting things up."));
        WalkerCompletion c;
        c.firstBriefingAt = QStringLiteral("2026-12-18T07:30:00");
        QCOMPARE(OnboardingCompleteViewModel::heroLineFor(c, now),
                 QStringLiteral("Your first morning report is set for tomorrow at 7:30 AM."));
        // A date that can't be read is treated as no briefing time. The line then depends on the
        // connections: none asks the owner to connect an account, one promises first signals.
        c.firstBriefingAt = QStringLiteral("not a date");
        QCOMPARE(OnboardingCompleteViewModel::heroLineFor(c, now),
                 QStringLiteral("I'll get to work as soon as you connect an account."));
        c.connectionsCount = 1;
        QCOMPARE(OnboardingCompleteViewModel::heroLineFor(c, now), QStringLiteral("First signals usually land within a day."));
        // Two days ahead the weekday replaces "tomorrow". 21:05 becomes 9:05 PM, with the minutes
        // padded to two digits but not the hour.
        QCOMPARE(OnboardingCompleteViewModel::briefingTime(QDateTime(QDate(2026, 12, 19), QTime(21, 5)), now),
                 QStringLiteral("Saturday at 9:05 PM"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the definition. Without it the meta-object code would be missing and Qt Test could not
// find the slots.
APP_TEST_CLASS(WalkerRecordsTest)
#include "test_walker_records.moc"
