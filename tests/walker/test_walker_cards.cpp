// The substep cards and the pages the walker hands to: what each card reads from its
// configuration and hands back, the team invites form and the service's answer read strictly,
// the strategy proposals, the completion's briefing time in two time zones; then the cards walk
// against the local service's "cards" walk over real sockets (lock-in, tweak, research, invites).
#include "config/env_config.h"
#include "settle_requests.h"
#include "zone_scope.h"
#include "fake_connection_browser.h"
#include "models/json_variant.h"
#include "models/onboarding/team_invites.h"
#include "pages/onboarding_v2/onboarding_complete_view_model.h"
#include "pages/onboarding_v2/onboarding_conditional_connect_view_model.h"
#include "pages/onboarding_v2/onboarding_connect_view_model.h"
#include "pages/onboarding_v2/onboarding_walker_view_model.h"
#include "pages/onboarding_v2/team_invites_view_model.h"
#include "services/console_log_service.h"
#include "services/dictation_control.h"
#include "services/dio_client.h"
#include "services/oauth_connection_service.h"
#include "services/onboarding/onboarding_team_invites_api.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "quick_service_hooks.h"
#include "signed_in_service.h"
#include "walker_drive.h"
#include "state/app_scope.h"
#include "services/session_access.h"
#include "view_models/team_context_view_model.h"
#include "test_main.h"
#include "wait_for.h"
#include "widgets/onboarding/substep_card_models.h"
#include "widgets/onboarding/walker_panel_models.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QScopeGuard>
#include <QTcpServer>
#include <QtTest/QtTest>
#include <ctime>

namespace {
// A dictation whose state and error the test sets.
class ScriptedDictation : public DictationControl {
public:
    // The pair that state() and error() hand out. set() writes both before it emits changed(), so
    // a listener that reads them in its slot finds the new state together with the new error.
    QString s = QStringLiteral("idle");
    QString e;
    QString state() const override { return s; }
    QString error() const override { return e; }
    bool isActive() const override { return s == QLatin1String("recording"); }
    // Does nothing, so the state moves only through set() and a card cannot change it from its
    // side.
    void toggle() override {}
    // Leaving out the error clears it: set("recording") also wipes the message of the state
    // before. changed() goes out even when neither value differs, and dictationErrorsToastOnce
    // needs that to repeat one failure. The texts are read as Latin-1, so keep them to plain
    // ASCII.
    void set(const char* state, const char* error = "")
    {
        s = QString::fromLatin1(state);
        e = QString::fromLatin1(error);
        emit changed();
    }
};
// Builds the map a card takes through setDescriptor(), with the same module and substep ids
// whatever the card. The config must be well-formed JSON, because ordered_json::parse throws on
// anything else; "{}" stands for a step that configures nothing.
QVariantMap descriptorOf(const char* answerType, const char* config)
{
    return {{"moduleId", QStringLiteral("cards")},
            {"substepId", QStringLiteral("s1")},
            {"answerType", QString::fromLatin1(answerType)},
            {"config", Json::toVariant(ordered_json::parse(config))}};
}
// Reads the first argument of the first emission as compact JSON and ignores later ones. An empty
// string means the signal never came, which is how the data rows write "nothing handed back".
// ordered_json keeps insertion order, so comparisons on this text also fix the order of the keys.
QString outputsOf(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QString() : QString::fromStdString(spy.at(0).at(0).value<SubstepResult>().editedOutputs.dump());
}
}  // namespace

// Checks on models and records that need no service: a test builds its own card, gives it a
// descriptor and reads the result straight away. What outlives a test here is process-wide: the
// brand, the toast history, the default locale and the time zone. A test that depends on one of
// these sets it first, and the German locale is put back afterwards.
class CardsRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // What the single-select and text cards read and hand back.
    void choiceAndText_data()
    {
        // The first column only picks the card class in the test body. An empty "outputs" means
        // that submit() emits nothing at all, and "preset" is read for the single-select rows
        // only.
        QTest::addColumn<QString>("answerType");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("outputs");
        QTest::newRow("default is the second option") << "single"
                                                      << R"({"options": ["a", "b"], "default": "b"})"
                                                      << "b"
                                                      << "b"
                                                      << R"({"picked":"b"})";
        // A default outside the options is dropped rather than shown: "c" is not in ["a", "b"], so
        // nothing is preselected, yet picking "a" by hand still commits.
        QTest::newRow("default that is no option") << "single"
                                                   << R"({"options": ["a", "b"], "default": "c"})"
                                                   << "a"
                                                   << ""
                                                   << R"({"picked":"a"})";
        // Without options the submitted "a" matches nothing, so the card must keep quiet instead
        // of passing on a value the step never offered.
        QTest::newRow("no options: nothing to pick") << "single"
                                                     << "{}"
                                                     << "a"
                                                     << ""
                                                     << "";
        QTest::newRow("text trimmed") << "text"
                                      << R"({"minLines": 2.9})"
                                      << " x "
                                      << ""
                                      << R"({"text":"x"})";
        QTest::newRow("blank text hands back nothing") << "text"
                                                       << "{}"
                                                       << "   "
                                                       << ""
                                                       << "";
    }
    void choiceAndText()
    {
        QFETCH(QString, answerType);
        QFETCH(QString, config);
        QFETCH(QString, input);
        QFETCH(QString, preset);
        QFETCH(QString, outputs);
        if (answerType == QLatin1String("single")) {
            SingleSelectCardModel card;
            // The descriptor carries the walker's own answer type, "singleSelect"; the "single" of
            // the data rows is only this test's switch. Anything but "single" runs as a text card.
            card.setDescriptor(descriptorOf("singleSelect", config.toUtf8().constData()));
            QCOMPARE(card.preselected(), preset);
            // The spy has to listen before submit(), and no event loop runs between submit() and
            // the comparison. The test therefore also holds the card to emitting committed inside
            // the call.
            QSignalSpy spy(&card, &SubstepCardModel::committed);
            card.submit(input);
            QCOMPARE(outputsOf(spy), outputs);
        } else {
            TextEditCardModel card;
            card.setDescriptor(descriptorOf("text", config.toUtf8().constData()));
            QSignalSpy spy(&card, &SubstepCardModel::committed);
            card.submit(input);
            QCOMPARE(outputsOf(spy), outputs);
        }
    }
    // The goal's target saved as the owner typed it: digits grouped by thousands or by lakhs are
    // the number they show, not the proposal's own target kept in their place.
    void goalTargetAsTyped_data()
    {
        // The proposal in the test body carries a target of 500, a number none of these rows
        // expects. A text the card could not read and replaced by the proposal's figure would show
        // up as 500.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("target");
        QTest::newRow("plain") << "800" << 800.0;
        QTest::newRow("thousands") << "1,500" << 1500.0;
        // Lakh grouping puts three digits last and two in the groups before: "1,50,000" is 1, 50
        // and 000, so 150000. A reader that accepts only groups of three would turn it down.
        QTest::newRow("lakhs") << "1,50,000" << 150000.0;
        QTest::newRow("ten lakhs") << "10,00,000" << 1000000.0;
        QTest::newRow("millions") << "2,500,000" << 2500000.0;
        QTest::newRow("spaced thousands") << "12 000" << 12000.0;
        // Comma and point have different jobs in one text: the comma is dropped as grouping and
        // the point starts the fraction, so "1,234.5" is 1234.5.
        QTest::newRow("grouped with a fraction") << "1,234.5" << 1234.5;
        // The point must not be taken for a grouping mark, which would make 25 out of "2.5".
        QTest::newRow("a fraction") << "2.5" << 2.5;
    }
    void goalTargetAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(double, target);
        GoalProposalCardModel card;
        card.setDescriptor(descriptorOf("goalProposal", R"({"proposal": {"name": "Grow the newsletter",
            "metricName": "Subscribers", "metricUnit": "people", "metricDirection": "higher_is_better",
            "targetKind": "numeric", "targetValue": 500, "horizonKind": "ongoing"}})"));
        QSignalSpy spy(&card, &SubstepCardModel::committed);
        card.submit(true, QStringLiteral("Grow the newsletter"), typed, QString());
        // Checked before spy.at(0) is read, since indexing an empty spy is not allowed. It also
        // shows that one tap commits exactly once.
        QCOMPARE(spy.count(), 1);
        const ordered_json outputs = spy.at(0).at(0).value<SubstepResult>().editedOutputs;
        QCOMPARE(outputs["goalSpec"]["targetValue"].get<double>(), target);
    }

    void textLinesAndKeyHint()
    {
        TextEditCardModel text;
        // A fractional line count is cut, not rounded: 2.9 gives 2. The config names neither a
        // maximum nor a placeholder, so the 6 lines and the prompt checked below are the card's
        // own defaults.
        text.setDescriptor(descriptorOf("text", R"({"minLines": 2.9})"));
        QCOMPARE(text.minLines(), 2);
        QCOMPARE(text.maxLines(), 6);
        QCOMPARE(text.placeholder(), QStringLiteral("Tell us in your own words\u2026"));
        ApiKeyPasteCardModel key;
        key.setDescriptor(descriptorOf("apiKeyPaste", "{}"));
        QCOMPARE(key.placeholder(), QStringLiteral("Paste your API key"));
        QCOMPARE(key.heading(), QString());
    }

    // The OAuth card's provider table and its hint, which names the running brand.
    // What a connection attempt leaves on a card that had failed once before ("earlier").
    void connectOutcomes_data()
    {
        // The columns after the message are the expected values once settle() has run on a card
        // that starts out not connected, with the error "earlier". A row that expects "earlier"
        // again says the error was left alone.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("error");
        // Success does not clear the old error text; settle() only raises the connected and
        // launched flags.
        QTest::newRow("made") << "success"
                              << "" << true << "earlier";
        // Closing the browser flow is told apart by its CANCELED message. It counts as no
        // connection, but the owner is not shown a new error for something they did themselves.
        QTest::newRow("flow closed") << "error"
                                     << "CANCELED by the user" << false << "earlier";
        QTest::newRow("refused, with the service's word") << "error"
                                                          << "Consent was refused" << false << "Consent was refused";
        // A message of blanks counts as no message, so the general sentence takes its place
        // instead of an empty error line.
        QTest::newRow("failed, no word") << "error"
                                         << "  " << false << "Couldn't connect. Try again.";
    }
    void connectOutcomes()
    {
        QFETCH(QString, status);
        QFETCH(QString, message);
        // settle() works on the caller's three variables by reference. Launched must end equal to
        // connected: a failed attempt leaves both false, so the card does not act as if an
        // authorization were still open.
        OauthSubstepCardModel::ConnectOutcome outcome{status, message};
        bool connected = false;
        bool launched = false;
        QString error = QStringLiteral("earlier");
        outcome.settle(connected, launched, error);
        QTEST(connected, "connected");
        QCOMPARE(launched, connected);
        QTEST(error, "error");
        // A connection made once stays made, whatever a later attempt gives.
        connected = true;
        // The second run starts from connected = true with the same outcome. In the three "error"
        // rows this is the real check, because settle() may raise the flag but not lower it.
        outcome.settle(connected, launched, error);
        QVERIFY(connected);
    }

    void oauthProviders_data()
    {
        // Label and connection key are looked up from the provider without regard to case, and
        // they can differ from it: "x" and "twitter" both show as X under the key "twitter", and
        // "Meta" connects under "facebook".
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("connectionKey");
        QTest::addColumn<QString>("brand");
        QTest::newRow("LinkedIn in capitals") << "LinkedIn" << true << "LinkedIn"
                                              << "linkedin"
                                              << "quorvel";
        QTest::newRow("x") << "x" << true << "X"
                           << "twitter"
                           << "mendara";
        QTest::newRow("twitter") << "twitter" << true << "X"
                                 << "twitter"
                                 << "mendara";
        QTest::newRow("meta is facebook") << "Meta" << true << "Meta"
                                          << "facebook"
                                          << "mendara";
        // An unsupported provider gives an empty label and an empty key, the same as having no
        // provider at all. The test body checks no hint for such rows.
        QTest::newRow("google") << "google" << false << ""
                                << ""
                                << "mendara";
        QTest::newRow("absent") << "" << false << ""
                                << ""
                                << "mendara";
    }
    void oauthProviders()
    {
        QFETCH(QString, provider);
        QFETCH(bool, supported);
        QFETCH(QString, label);
        QFETCH(QString, connectionKey);
        QFETCH(QString, brand);
        // The brand is process-wide and the rows switch it, so the one left by the row before is
        // dropped before this row's is set.
        BrandConfig::resetForTesting();
        BrandConfig::initialize(brand);
        OauthSubstepCardModel card;
        // The "absent" row stands for a config without the key, not for one holding an empty text,
        // so the object is left empty.
        const ordered_json config = provider.isEmpty() ? ordered_json::object()
                                                       : ordered_json{{"provider", provider.toStdString()}};
        card.setDescriptor({{"moduleId", "m"}, {"substepId", "s"}, {"answerType", "oauth"}, {"config", Json::toVariant(config)}});
        QCOMPARE(card.supported(), supported);
        QCOMPARE(card.label(), label);
        QCOMPARE(card.iconKey(), connectionKey);
        // provider() keeps the spelling of the config, while iconKey() is normalised. For
        // "LinkedIn" they give "LinkedIn" and "linkedin", and the walk later expects the spelled
        // form in the committed answer.
        QCOMPARE(card.provider(), provider);
        if (supported)
            QCOMPARE(card.hint(),
                     QStringLiteral("Opens ") + label + QStringLiteral(" in your browser to authorize ") +
                         (brand == QLatin1String("mendara") ? QStringLiteral("Mendara Nerio.") : QStringLiteral("Quorvel.")));
    }

    // The rows as the owner typed them: per-row messages, and the invites only when all read.
    void teamInvitesCollect_data()
    {
        // Errors come back one per row, in row order, with an empty text for a good row, so the
        // page can put a message beside the right field. An empty "invites" means the form gives
        // no list at all.
        QTest::addColumn<QStringList>("emails");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("invites");
        QTest::newRow("empty row") << QStringList{"  "} << QStringList{"Email is required"} << "";
        QTest::newRow("no dot") << QStringList{"sam@example"} << QStringList{"Looks malformed"} << "";
        QTest::newRow("no at") << QStringList{"sam.example.com"} << QStringList{"Looks malformed"} << "";
        // What the service would refuse, and with it the whole save, is marked on its row.
        QTest::newRow("a dot only in the name") << QStringList{"jo.lee@gmail"} << QStringList{"Looks malformed"} << "";
        QTest::newRow("a blank inside") << QStringList{"jo lee@x.io"} << QStringList{"Looks malformed"} << "";
        QTest::newRow("two at signs") << QStringList{"jo@lee@x.io"} << QStringList{"Looks malformed"} << "";
        QTest::newRow("the domain ends with a dot") << QStringList{"jo@x.io."} << QStringList{"Looks malformed"} << "";
        // 250 letters and the five characters of the domain part make 255, one over the limit. The
        // message names the length instead of calling the address malformed.
        QTest::newRow("255 characters") << QStringList{QString(250, QLatin1Char('j')) + "@x.io"}
                                        << QStringList{"An address can be up to 254 characters"} << "";
        // 249 letters and five more make 254, the longest accepted. Each accented letter takes two
        // bytes in UTF-8, so a count of bytes would give 503 and refuse the address; the limit is
        // on characters.
        QTest::newRow("254 characters, accented letters counted once")
            << QStringList{QString(249, QChar(0x00E9)) + "@x.io"} << QStringList{""}
            << QString(R"([{"email":"%1@x.io","role":"EDITOR","moduleIds":[]}])").arg(QString(249, QChar(0x00E9)));
        // One bad row holds back the whole list, including the good rows around it, so a partial
        // set of invites is never handed on.
        QTest::newRow("second of three bad")
            << QStringList{"a@x.io", "b@x", "c@x.io"} << QStringList{"", "Looks malformed", ""} << "";
        QTest::newRow("three good, in order, trimmed")
            << QStringList{" a@x.io ", "b@x.io", "c@x.io"} << QStringList{"", "", ""}
            << R"([{"email":"a@x.io","role":"EDITOR","moduleIds":[]},{"email":"b@x.io","role":"EDITOR","moduleIds":[]},{"email":"c@x.io","role":"EDITOR","moduleIds":[]}])";
        // Duplicates are not merged or marked here; both rows pass and both are sent.
        QTest::newRow("the same address twice goes twice")
            << QStringList{"a@x.io", "a@x.io"} << QStringList{"", ""}
            << R"([{"email":"a@x.io","role":"EDITOR","moduleIds":[]},{"email":"a@x.io","role":"EDITOR","moduleIds":[]}])";
    }
    void teamInvitesCollect()
    {
        QFETCH(QStringList, emails);
        QFETCH(QStringList, errors);
        QFETCH(QString, invites);
        // The rows share the editor role, which is why every expected invite reads "EDITOR"; what
        // roles do is covered against the service in teamInvitesSave.
        QList<TeamInviteRowInput> rows;
        for (const auto& e : emails)
            rows << TeamInviteRowInput{e, TeamInviteRole::editor};
        const auto collected = TeamInvitesForm::collect(rows);
        QCOMPARE(collected.rowErrors, errors);
        // The collected invites are an optional: an empty column asks for it to be absent, which
        // is different from a present but empty list.
        if (invites.isEmpty()) {
            QVERIFY(!collected.invites);
            return;
        }
        QVERIFY(collected.invites);
        ordered_json list = ordered_json::array();
        for (const auto& i : *collected.invites)
            list.push_back(i.toJson());
        QCOMPARE(QString::fromStdString(list.dump()), invites);
    }

    // The service's answer, read strictly.
    void teamInvitesAnswer_data()
    {
        // The three counts matter only for rows that parse. Where "fails" is true the test returns
        // before reading them, so their zeros say nothing.
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("failures");
        // The bare 3 among the failures is skipped, not refused, so one failure is counted out of
        // two entries. The sent count is read from its own field and not worked out from the list.
        QTest::newRow("full") << R"({"teamInvites": {"invites": [{}, {}]}, "dispatch": {"sent": 1, "failed": 1,
            "failures": [{"email": "n@u.example", "reason": "bounced"}, 3]}})"
                              << false << 2 << 1 << 1;
        // Missing sections are allowed: no invites count as 0 stored. The -1 stands for an absent
        // sent count, which is kept apart from a reported 0.
        QTest::newRow("all absent") << "{}" << false << 0 << -1 << 0;
        QTest::newRow("invites not a list") << R"({"teamInvites": {"invites": 2}})" << true << 0 << 0 << 0;
        QTest::newRow("sent as text") << R"({"dispatch": {"sent": "1"}})" << true << 0 << 0 << 0;
        QTest::newRow("dispatch not a map") << R"({"dispatch": []})" << true << 0 << 0 << 0;
        // Strict inside an entry, lenient about the entry itself: a failure that is an object must
        // have a text reason, so 5 refuses the whole answer, while the non-object in the "full"
        // row is passed over.
        QTest::newRow("reason a number") << R"({"dispatch": {"failures": [{"email": "a", "reason": 5}]}})" << true << 0 << 0 << 0;
        QTest::newRow("an array") << "[]" << true << 0 << 0 << 0;
    }
    void teamInvitesAnswer()
    {
        QFETCH(QString, body);
        QFETCH(bool, fails);
        QFETCH(int, stored);
        QFETCH(int, sent);
        QFETCH(int, failures);
        // Stays empty only if parsing throws ModelParseError. Another exception type is not caught
        // here and so fails the test, which keeps the reader to one kind of error.
        std::optional<TeamInvitesSaveResult> r;
        try {
            r = TeamInvitesSaveResult::fromJson(ordered_json::parse(body.toStdString()));
        } catch (const ModelParseError&) {
        }
        QCOMPARE(!r.has_value(), fails);
        if (!r)
            return;
        QCOMPARE(r->invitesStored, stored);
        QCOMPARE(r->emailsSent.value_or(-1), qint64(sent));
        QCOMPARE(r->failures.size(), failures);
    }

    // Proposals: only the first shown; the tweak context names the goal only when there is one.
    void strategyProposals_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("hasProposal");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("context");
        // The second proposal has a goal and the first has none. The context must not borrow
        // "g-2", so the goalId key is left out entirely rather than sent empty.
        QTest::newRow("two, the first without goal")
            << R"({"strategyProposals": [{"strategyId": "st-1", "name": "First", "aggregationWindowMinutes": 0},
                {"strategyId": "st-2", "goalId": "g-2", "name": "Second"}]})"
            << true << "First"
            << R"({"existingStrategyId":"st-1"})";
        // This proposal has no name, so the title falls back to the card's own sentence. In the
        // context goalId comes before existingStrategyId, and the text comparison holds that
        // order.
        QTest::newRow("with goal") << R"({"strategyProposals": [{"strategyId": "st-1", "goalId": "g-1"}]})" << true
                                   << "Here's the plan I'd run for you."
                                   << R"({"goalId":"g-1","existingStrategyId":"st-1"})";
        // With nothing to show, the context still has existingStrategyId, as an empty text.
        QTest::newRow("none") << R"({"strategyProposals": []})" << false << ""
                              << R"({"existingStrategyId":""})";
        QTest::newRow("not a list") << R"({"strategyProposals": {"name": "x"}})" << false << ""
                                    << R"({"existingStrategyId":""})";
        // "First" means the first entry that is an object: 3 and "x" are passed over and st-9 is
        // shown, where taking index 0 would leave the card without a proposal.
        QTest::newRow("entries that are no objects")
            << R"({"strategyProposals": [3, "x", {"strategyId": "st-9", "name": "Ok"}]})" << true << "Ok"
            << R"({"existingStrategyId":"st-9"})";
    }
    void strategyProposals()
    {
        QFETCH(QString, config);
        QFETCH(bool, hasProposal);
        QFETCH(QString, title);
        QFETCH(QString, context);
        StrategyProposalSubstepCardModel card;
        card.setDescriptor(descriptorOf("strategyProposal", config.toUtf8().constData()));
        // Checked for the odd configs too: a list that is empty or no list at all means "no
        // proposal", not a broken step, so the owner can still skip it.
        QCOMPARE(card.configError(), QString());
        QCOMPARE(card.hasProposal(), hasProposal);
        if (hasProposal)
            QCOMPARE(card.display().value("title").toString(), title);
        QCOMPARE(card.tweakContextText(), context);
    }
    void strategyDefaultCadence()
    {
        StrategyProposalSubstepCardModel card;
        // A window of 0 minutes is no cadence, so the card promises to set one later. The test
        // searches the whole display as text and so does not depend on which field holds the
        // sentence.
        card.setDescriptor(descriptorOf("strategyProposal", R"({"strategyProposals": [{"aggregationWindowMinutes": 0}]})"));
        QVERIFY(QString::fromStdString(Json::fromVariant(card.display()).dump())
                    .contains(QStringLiteral("I'll set the cadence once we lock this in.")));
        QSignalSpy spy(&card, &SubstepCardModel::committed);
        // Skipping a plan is an answer in its own right: the card commits at once, with an empty
        // list and the skipped flag, even though a proposal is on show.
        card.skip();
        QCOMPARE(outputsOf(spy), QStringLiteral(R"({"acceptedStrategyIds":[],"skipped":true})"));
    }

    // The research answer: the kept labels, the trimmed text only when there is one.
    void researchOutputs_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outputs");
        // Blank text leaves freeText out of the answer altogether, while pickedCandidates is
        // always there, empty if nothing was kept.
        QTest::newRow("nothing") << QStringList{} << "  "
                                 << R"({"pickedCandidates":[]})";
        QTest::newRow("labels and text") << QStringList{"A", "C"} << " more "
                                         << R"({"pickedCandidates":["A","C"],"freeText":"more"})";
    }
    void researchOutputs()
    {
        QFETCH(QStringList, labels);
        QFETCH(QString, text);
        QFETCH(QString, outputs);
        QCOMPARE(QString::fromStdString(ResearchConfirmCardModel::outputsFor(labels, text).dump()), outputs);
    }

    // One toast per dictation failure message while it lasts; the same one again after a recovery.
    void dictationErrorsToastOnce()
    {
        // The queue is a singleton that keeps its history, so toasts left by earlier tests would
        // otherwise be in the list compared below.
        ToastQueue::instance().clearHistory();
        // Declared before the card so that it is destroyed after it; the card is given a plain
        // pointer to this object.
        ScriptedDictation dictation;
        ResearchConfirmCardModel card;
        card.setDictation(&dictation);
        // Of the five changes that follow, three toast. The first failure does, its repeat does
        // not, and the empty error ends that failure so the same words toast again after
        // recording. "Socket closed" toasts with no recovery in between, because the message
        // differs.
        dictation.set("error", "Microphone unavailable");
        dictation.set("error", "Microphone unavailable");
        dictation.set("error", "");
        dictation.set("recording");
        dictation.set("error", "Microphone unavailable");
        dictation.set("error", "Socket closed");
        QCOMPARE(SignedInService::toastTitles(),
                 (QStringList{"Microphone unavailable", "Microphone unavailable", "Socket closed"}));
    }

    // The first morning report's time, read in local time, in two zones and any locale.
    void firstBriefing_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("line");
        // Both instants fall on the same UTC day, and the hour after midnight is written as 12, so
        // 00:30 reads 12:30 AM and not 0:30 AM.
        QTest::newRow("UTC: today after midnight") << QByteArray("UTC") << "2026-12-17T00:10:00Z"
                                                   << "2026-12-17T00:30:00Z"
                                                   << "today at 12:30 AM";
        QTest::newRow("UTC: tomorrow noon") << QByteArray("UTC") << "2026-12-17T10:00:00Z"
                                            << "2026-12-18T12:00:00Z"
                                            << "tomorrow at 12:00 PM";
        // Beyond tomorrow the line names the weekday: the 20th is three days after the 17th and a
        // Sunday, and 13:05 becomes 1:05 PM.
        QTest::newRow("UTC: three days ahead") << QByteArray("UTC") << "2026-12-17T10:00:00Z"
                                               << "2026-12-20T13:05:00Z"
                                               << "Sunday at 1:05 PM";
        // A time already past is not called today or tomorrow. It gets its weekday by the same
        // rule as one further ahead.
        QTest::newRow("UTC: in the past") << QByteArray("UTC") << "2026-12-17T10:00:00Z"
                                          << "2026-12-14T09:00:00Z"
                                          << "Monday at 9:00 AM";
        // The same instants in Tokyo (UTC+9) fall on other local days.
        QTest::newRow("Tokyo: 00:30Z is 9:30 AM today") << QByteArray("Asia/Tokyo") << "2026-12-17T00:10:00Z"
                                                        << "2026-12-17T00:30:00Z"
                                                        << "today at 9:30 AM";
        // 10:00Z is 19:00 in Tokyo on the 17th and 18:00Z is 03:00 on the 18th, so it is tomorrow
        // there although both share one UTC date. Comparing UTC dates would say today.
        QTest::newRow("Tokyo: 18:00Z is tomorrow 3 AM") << QByteArray("Asia/Tokyo") << "2026-12-17T10:00:00Z"
                                                        << "2026-12-17T18:00:00Z"
                                                        << "tomorrow at 3:00 AM";
        // Without a zone mark the time is already local: 23:45 on the 17th, with "now" at 19:00
        // the same day. Read as UTC it would be 08:45 on the 18th and the line would say tomorrow.
        QTest::newRow("Tokyo: a zone-less time stays local") << QByteArray("Asia/Tokyo") << "2026-12-17T10:00:00Z"
                                                             << "2026-12-17T23:45:00"
                                                             << "today at 11:45 PM";
    }
    void firstBriefing()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, now);
        QFETCH(QString, at);
        QFETCH(QString, line);
        // The zone must be in force before the hero line is worked out, because both the day and
        // the hour in it are local.
        const ZoneScope scope(zone.constData());
        // A default-made QLocale is a copy of the current default, kept so that it can be put
        // back. Under German a weekday or time formatted with the default locale would come out as
        // "Sonntag" or in 24-hour form, so the English expectations catch it.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        WalkerCompletion c;
        c.firstBriefingAt = at;
        const QString hero = OnboardingCompleteViewModel::heroLineFor(c, QDateTime::fromString(now, Qt::ISODate));
        // Put back before the comparison: a failing QCOMPARE returns from the method at once and
        // would leave German as the default for the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(hero, QStringLiteral("Your first morning report is set for ") + line + QLatin1Char('.'));
    }

    // Five rows, zero without a completion; the modules joined.
    void completionRows()
    {
        OnboardingCompleteViewModel none;
        // An invalid QVariant stands for reaching the page without a completion. The page still
        // shows its five rows, with zero counts and explanatory details, instead of an empty list.
        none.setCompletion(QVariant());
        const auto rows = none.rows();
        QCOMPARE(rows.size(), 5);
        for (const auto& r : rows)
            QCOMPARE(r.toMap().value("count").toLongLong(), 0);
        QCOMPARE(rows[0].toMap().value("detail").toString(),
                 QStringLiteral("We'll pull these together as the engine settles. You can add more anytime from settings."));
        QCOMPARE(rows[2].toMap().value("detail").toString(),
                 QStringLiteral("People, organisations, places, and topics on your radar"));
        WalkerCompletion c;
        c.modulesActivated = {QStringLiteral("Listening"), QStringLiteral("Posting"), QStringLiteral("Reports")};
        OnboardingCompleteViewModel some;
        some.setCompletion(QVariant::fromValue(c));
        // The count is the number of module names, and the detail joins those names with a middle
        // dot in the order given.
        QCOMPARE(some.rows()[0].toMap().value("count").toLongLong(), 3);
        QCOMPARE(some.rows()[0].toMap().value("detail").toString(), QStringLiteral("Listening \u00B7 Posting \u00B7 Reports"));
        // Module ids as the service sends them read as names.
        c.modulesActivated = {QStringLiteral("voice"), QStringLiteral("press_coverage"), QStringLiteral("price-list")};
        OnboardingCompleteViewModel ids;
        ids.setCompletion(QVariant::fromValue(c));
        QCOMPARE(ids.rows()[0].toMap().value("detail").toString(),
                 QStringLiteral("Voice \u00B7 Press coverage \u00B7 Price list"));
    }
};

// Cards and pages run against the local service, which is started once for the class, while the
// sign-in and the browser are renewed for each test. The service's journal collects requests as
// they come, so a test that counts them clears it just before the action it measures.
class CardsServiceTest : public QObject {
    Q_OBJECT
    SignedInService s;
    // Holds a raw pointer to the service inside s, so it has to be gone before s.stop(). cleanup()
    // drops it after each test, including one that failed halfway.
    std::unique_ptr<FakeConnectionBrowser> browser;

    // Filters the journal by the start of the path and, if given, by method; nullptr takes any
    // method. As it matches a prefix, "/onboarding" covers the routes below it too, which is what
    // the tests expecting no request rely on.
    ordered_json requestsTo(const QString& prefix, const char* method = nullptr)
    {
        ordered_json out = ordered_json::array();
        for (const auto& e : s.service->journal())
            if (QString::fromStdString(e["path"].get<std::string>()).startsWith(prefix) && (!method || e["method"] == method))
                out.push_back(e);
        return out;
    }
    // Empty while the walker has no descriptor. Read it only after settledView(), or it may still
    // name the step before.
    QString substepId(Walker& w) { return w.vm.descriptor().value("substepId").toString(); }
    // The card of the walker's current step, as the registry starts it: its answer is committed.
    void showCard(Walker& w, SubstepCardModel& card)
    {
        // The descriptor must come from a walker that has settled on the step. After the connect,
        // a card's submit() runs straight into the walker's commit(), so the card must not be
        // reused for a later step.
        card.setDescriptor(w.vm.descriptor());
        QCOMPARE(card.configError(), QString());
        connect(&card, &SubstepCardModel::committed, &w.vm, &OnboardingWalkerViewModel::commit);
    }

private slots:
    void initTestCase() { s.startForSuite(); }
    void init()
    {
        s.signInAfresh();
        browser = std::make_unique<FakeConnectionBrowser>(s.service.get());
        // The hook is a static member, so a replacement left by one test would stay in place for
        // the next; it is cleared for each of them.
        OAuthConnectionService::webAuthenticate = nullptr;
    }
    void cleanup() { browser.reset(); }
    void cleanupTestCase() { s.stop(); }

    // Every card of the "cards" walk answered in turn: what each commits, the key kept out of the
    // logs, the unsupported provider, lock-in's activation and the skip-only plan.
    void walkThroughEveryCard()
    {
        // 512 bytes sit below one kilobyte, which is why the card shows "512 B" later on. The
        // flush matters because the upload gets only the path and reads the file through that, not
        // through this object's buffer.
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/pricesXXXXXX.csv"));
        QVERIFY(file.open());
        file.write(QByteArray(512, 'p'));
        file.flush();
        ConsoleLogService::instance().initialize();  // the console ring records from here
        // The walk has to be chosen before the walker starts, because start() is what reads the
        // current step from the service.
        pickWalk(s, {{"walk", "cards"}});
        Walker w;
        w.vm.start();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        const auto answer = [&](SubstepCardModel& card) { showCard(w, card); };
        SingleSelectCardModel single;
        answer(single);
        QCOMPARE(single.preselected(), QStringLiteral("b"));
        // From here on each card follows one pattern: take the descriptor, answer, then wait in
        // settledView() for the next step. Without the wait the next card would be given the
        // descriptor of the step just answered.
        single.submit(single.preselected());
        QCOMPARE(settledView(w), QStringLiteral("substep"));

        TextEditCardModel text;
        answer(text);
        QCOMPARE(text.minLines(), 2);
        text.submit(QStringLiteral(" x "));
        QCOMPARE(settledView(w), QStringLiteral("substep"));

        ApiKeyPasteCardModel key;
        answer(key);
        QCOMPARE(key.placeholder(), QStringLiteral("Paste your API key"));
        // The blanks imitate a careless paste. The text itself is unusual enough that a search of
        // the logs at the end of the test can only find it if the key leaked into them.
        key.submit(QStringLiteral(" sk-cards-secret-9191 "));
        QCOMPARE(settledView(w), QStringLiteral("substep"));

        FileUploadCardModel upload;
        answer(upload);
        QCOMPARE(upload.acceptedFormatsText(), QStringLiteral("pdf, csv"));
        // A pick has two halves: beginPick() must agree before the file dialog opens, and
        // finishPick() brings the chosen file. Nothing is uploaded until submit().
        QVERIFY(upload.beginPick());
        upload.finishPick(QUrl::fromLocalFile(file.fileName()));
        QCOMPARE(upload.sizeText(), QStringLiteral("512 B"));
        upload.submit();
        // Ends on success or on an error text, whichever comes first. A refused upload is then
        // reported by the next line with its message instead of as a ten-second timeout.
        QVERIFY(QTest::qWaitFor([&] { return upload.handedBack() || !upload.errorText().isEmpty(); }, 10000));
        QCOMPARE(upload.errorText(), QString());
        QCOMPARE(settledView(w), QStringLiteral("substep"));

        OauthSubstepCardModel linkedin;
        answer(linkedin);
        QCOMPARE(linkedin.label(), QStringLiteral("LinkedIn"));
        // The first attempt is refused in the browser and the second allowed on the same card, so
        // a refusal must leave it able to launch again.
        browser->decision = QStringLiteral("decline");
        linkedin.launch();
        // launch() returns at once and the attempt runs on the event loop; connecting() falling
        // back to false marks its end, however it turned out.
        QVERIFY(QTest::qWaitFor([&] { return !linkedin.connecting(); }, 10000));
        QVERIFY(!linkedin.connected());
        linkedin.confirm();  // no "I've connected" after a refusal
        QVERIFY(!linkedin.handedBack());
        browser->decision = QStringLiteral("allow");
        linkedin.launch();
        QVERIFY(QTest::qWaitFor([&] { return !linkedin.connecting(); }, 10000));
        QVERIFY2(linkedin.connected(), qPrintable(linkedin.errorText()));
        linkedin.confirm();
        QCOMPARE(settledView(w), QStringLiteral("substep"));

        OauthSubstepCardModel google;
        answer(google);
        QVERIFY(!google.supported());
        // The unsupported card cannot answer; the owner moves on by the page's skip. The test
        // moves the walk on with the service's hook.
        pickWalk(s, {{"completed", 6}});
        w.vm.refresh();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(substepId(w), QStringLiteral("plan"));

        StrategyProposalSubstepCardModel plan;
        answer(plan);
        QVERIFY(plan.hasProposal());
        // Taken from the config the service sent, not written out, so the checks on the path and
        // on the stored answer hold for whatever id the walk carries.
        const QString strategyId =
            Json::fromVariant(w.vm.descriptor().value("config"))["strategyProposals"][0]["strategyId"].get<std::string>().c_str();
        QVERIFY(!strategyId.isEmpty());
        // Cleared right before lock-in, so that the single activation and the absence of a chat
        // session counted below belong to this step alone.
        s.service->clearJournal();
        plan.lockIn();
        QVERIFY(plan.busy());
        plan.tweak();  // one busy flag: ignored while lock-in runs
        QVERIFY(QTest::qWaitFor([&] { return plan.handedBack() || !plan.busy(); }, 10000));
        QCOMPARE(plan.errorText(), QString());
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        // This is the proof that the tweak tapped during lock-in was dropped: one that got through
        // would have opened a session here.
        QCOMPARE(requestsTo("/setup/sessions").size(), size_t(0));
        const auto activations = requestsTo("/strategies/", "POST");
        QCOMPARE(activations.size(), size_t(1));
        QCOMPARE(QString::fromStdString(activations[0]["path"].get<std::string>()),
                 QStringLiteral("/strategies/") + strategyId + QStringLiteral("/activate"));

        StrategyProposalSubstepCardModel none;
        answer(none);
        QVERIFY(!none.hasProposal());
        none.skip();
        // The skip-only plan may be the end of the walk, so two outcomes count: the walker
        // navigated away, or it settled on some view other than loading.
        QVERIFY(QTest::qWaitFor([&] { return !w.moves.isEmpty() || (w.settled() && w.vm.view() != "loading"); }, 10000));

        // Reads what the service stored rather than what the cards emitted, so the whole way
        // through commit is covered.
        const auto states = s.service->records(QStringLiteral("onboarding_walk_states"), QStringLiteral("mendara"));
        QCOMPARE(states.size(), size_t(1));
        const auto& answers = states[0]["answers"];
        QStringList bodies;
        for (const auto& a : answers)
            bodies << QString::fromStdString(a["editedOutputs"].dump());
        // Answers lie in walk order: 0 is the single-select, 1 the text, 3 the upload and 4 the
        // LinkedIn step. The key at index 2 is left out of these comparisons. The accepted plan is
        // searched for in the list instead of by index, because the walk was moved on by hand
        // before it.
        QCOMPARE(bodies.value(0), QStringLiteral(R"({"picked":"b"})"));
        QCOMPARE(bodies.value(1), QStringLiteral(R"({"text":"x"})"));
        QVERIFY(bodies.value(3).contains(QStringLiteral("\"fileName\"")));
        QCOMPARE(bodies.value(4), QStringLiteral(R"({"provider":"LinkedIn","connected":true})"));
        QCOMPARE(bodies.constLast(), QStringLiteral(R"({"acceptedStrategyIds":[],"skipped":true})"));
        QVERIFY(bodies.contains(QStringLiteral(R"({"acceptedStrategyIds":[")") + strategyId +
                                QStringLiteral(R"("],"skipped":false})")));
        // The key went to the service in the commit only: neither the request log nor the console.
        QVERIFY(!s.env->logText().contains(QStringLiteral("sk-cards-secret-9191")));
        // An empty console would let the loop below pass without looking at anything, so the test
        // first makes sure that something was recorded.
        QVERIFY(!ConsoleLogService::instance().logs().isEmpty());
        for (const auto& e : ConsoleLogService::instance().logs())
            QVERIFY2(!e.message.contains(QStringLiteral("sk-cards-secret-9191")), qPrintable(e.message));
    }

    // Lock-in that fails, or answers without a strategy, and a tweak that fails: the card's own
    // messages, nothing handed back; a tweak that works opens the conversation once.
    void strategyFailuresAndTweak()
    {
        StrategyProposalSubstepCardModel card;
        QStringList opened;
        // Stands in for the app's navigation and records where the tweak would go; no walker is
        // involved in this test.
        card.openLocation = [&](const QString& l) { opened << l; };
        QSignalSpy results(&card, &SubstepCardModel::committed);
        card.setDescriptor(descriptorOf("strategyProposal", R"({"strategyProposals": [{"strategyId": "st-x", "name": "P"}]})"));
        const QString couldNotStart = QStringLiteral("Couldn't start this plan. Give it another try?");
        struct Case {
            int status;
            const char* body;
        };
        // The second case answers 200 but names no strategy. The card must treat it like the 500,
        // because a success status alone does not show that a plan was started.
        for (const Case& c : {Case{500, R"({"message": "boom"})"}, Case{200, R"({"status": "success"})"}}) {
            s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/strategies/st-x/activate"),
                              c.status, ordered_json::parse(c.body));
            card.lockIn();
            QVERIFY(QTest::qWaitFor([&] { return !card.busy(); }, 10000));
            QCOMPARE(card.errorText(), couldNotStart);
            QCOMPARE(results.size(), 0);
        }
        // A scripted answer serves one request: this 500 meets the first tweak, and the next tweak
        // reaches the service's ordinary route without anything being reset.
        s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/setup/sessions"), 500,
                          ordered_json{{"message", "down"}});
        card.tweak();
        QVERIFY(card.errorText().isEmpty());  // cleared as the tweak starts
        QVERIFY(QTest::qWaitFor([&] { return !card.busy(); }, 10000));
        QCOMPARE(card.errorText(), QStringLiteral("Couldn't open the chat. Try again or accept the draft as-is?"));
        s.service->clearJournal();
        card.tweak();
        // The second call comes before the event loop has run, while the first is still busy, so
        // it has to be dropped on the spot and not queued.
        card.tweak();  // a second quick tap: one conversation
        QVERIFY(QTest::qWaitFor([&] { return !card.busy(); }, 10000));
        const auto sessions = requestsTo("/setup/sessions");
        QCOMPARE(sessions.size(), size_t(1));
        // The proposal has no goalId, so the context holds only the strategy, the same shape
        // strategyProposals checks on the card alone.
        QCOMPARE(sessions[0]["body"].dump(),
                 std::string(R"({"kind":"strategy","originHint":"restrategize","context":{"existingStrategyId":"st-x"}})"));
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0].startsWith(QStringLiteral("/conversation/")));
        QCOMPARE(card.errorText(), QString());
    }

    // The research card: confident findings kept, a failed commit keeps them and commits again.
    void researchKeepsAndRetriesTheCommit()
    {
        // The three confidences sit on both sides of the limit: 0.6 is kept, so the limit is
        // inclusive, 0.59 is not, and 1.0 is. That leaves A and C preselected.
        const ordered_json research = ordered_json::parse(R"({"moduleId": "research", "substepId": "bg", "kind": "research",
            "title": "Tell us about you", "candidates": [{"id": "c1", "label": "A", "confidence": 0.6},
            {"id": "c2", "label": "B", "confidence": 0.59}, {"id": "c3", "label": "C", "confidence": 1.0}]})");
        // failNextCommit fails a single commit, so the same submit goes wrong once and then
        // succeeds without the walk being set up again.
        pickWalk(s, {{"substeps", ordered_json::array({research})}, {"failNextCommit", true}});
        ResearchConfirmCardModel card;
        // Both ids go in before start(). They name the step this card works on, and they come back
        // in the path of the commits counted at the end.
        card.setProperty("moduleId", QStringLiteral("research"));
        card.setProperty("substepId", QStringLiteral("bg"));
        QSignalSpy done(&card, &ResearchConfirmCardModel::done);
        card.start();
        QVERIFY(QTest::qWaitFor([&] { return !card.loading(); }, 10000));
        QCOMPARE(card.loadError(), QString());
        QCOMPARE(card.keptLabels(), (QStringList{"A", "C"}));
        // Turns C off and B on, which gives A and B. The kept labels follow the order of the
        // candidates, not the order of the taps.
        card.toggle(QStringLiteral("c3"));
        card.toggle(QStringLiteral("c2"));
        s.service->clearJournal();
        card.submit(QStringLiteral("  likes boats "));
        QVERIFY(card.saving());
        card.submit(QStringLiteral("again"));  // a second tap while saving: nothing
        QVERIFY(QTest::qWaitFor([&] { return !card.saving(); }, 10000));
        QVERIFY(!card.commitError().isEmpty());
        QCOMPARE(done.size(), 0);
        QCOMPARE(card.keptLabels(), (QStringList{"A", "B"}));  // the chips stay as they were
        QCOMPARE(card.loadError(), QString());                 // no error view: "Continue" is there
        card.submit(QStringLiteral("  likes boats "));
        QVERIFY(done.wait(10000));
        // Two commits, the failed one and the repeat; the "again" tapped while saving would have
        // made a third. The second body shows the chips and the trimmed text sent as if for the
        // first time.
        const auto commits = requestsTo("/onboarding/substep/research/bg/commit");
        QCOMPARE(commits.size(), size_t(2));
        QCOMPARE(commits[1]["body"].dump(),
                 std::string(R"({"editedOutputs":{"pickedCandidates":["A","B"],"freeText":"likes boats"}})"));
    }

    // An upload that cannot reach the service says so in the app's own words, not the socket's.
    void uploadWithTheServiceDown()
    {
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/deckXXXXXX.csv"));
        QVERIFY(file.open());
        file.write(QByteArray(64, 'd'));
        file.flush();
        FileUploadCardModel card;
        card.setDescriptor(QVariantMap{{"moduleId", "docs"}, {"substepId", "deck"}, {"config", QVariantMap()}});
        QVERIFY(card.beginPick());
        card.finishPick(QUrl::fromLocalFile(file.fileName()));
        // Binding to port 0 lets the system choose a free port. Once the server is closed nobody
        // listens there, so a connection is refused quickly instead of running into a timeout.
        QTcpServer closedPort;
        QVERIFY(closedPort.listen(QHostAddress::LocalHost, 0));
        const int port = closedPort.serverPort();
        closedPort.close();
        const auto portOf = [this](MicroserviceHost host) { return QUrl(s.service->baseUrl(host)).port(); };
        // The four ports are noted before the override, because the override replaces what
        // baseUrl() reports. Only the api port is pointed at the closed one; the other three go
        // back in unchanged.
        const int ports[] = {portOf(MicroserviceHost::api), portOf(MicroserviceHost::auth), portOf(MicroserviceHost::sm),
                             portOf(MicroserviceHost::ai)};
        EnvConfig::overrideLocalPortsForTesting(port, ports[1], ports[2], ports[3]);
        // Restores the ports on every way out, including a failed check, so the later tests of the
        // class find the service again. The guard refers to the array by reference, which works
        // because the array is declared earlier and outlives it.
        const auto restore = qScopeGuard(
            [&] { EnvConfig::overrideLocalPortsForTesting(ports[0], ports[1], ports[2], ports[3]); });
        card.submit();
        QVERIFY(QTest::qWaitFor([&] { return !card.uploading() && !card.errorText().isEmpty(); }, 10000));
        // The whole text is compared, so a socket message appended to the app's own sentence would
        // fail the test as well.
        QCOMPARE(card.errorText(),
                 QStringLiteral("I couldn't get through just now. Check your connection and try again in a moment."));
        QVERIFY(!card.handedBack());
    }

    // A file whose save failed shows as chosen when Retry brings the step back (the card reports
    // it for the leave question), Continue sends the same answer without a second upload, and a
    // new pick drops it.
    void failedSaveOffersTheFileAgain()
    {
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/deckXXXXXX.csv"));
        QVERIFY(file.open());
        // 2048 bytes is exactly two kilobytes, so the size reads "2.0 KB" when the file is offered
        // again.
        file.write(QByteArray(2048, 'd'));
        file.flush();
        const QString fileName = QFileInfo(file.fileName()).fileName();
        // Two steps, so that a successful retry has somewhere to move on to, and one commit set to
        // fail after the upload itself has gone through.
        pickWalk(s, {{"substeps", ordered_json::parse(R"([
                     {"moduleId": "docs", "substepId": "deck", "kind": "module", "answerType": "file-upload", "config": {}},
                     {"moduleId": "voice", "substepId": "after", "kind": "module", "answerType": "text", "config": {}}])")},
                     {"failNextCommit", true}});
        Walker w;
        w.vm.start();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        // Covers both ways of sending: with a pick, or with what the card already shows. A
        // finished hand-back means only that the card emitted its answer; whether the commit
        // worked is read from the walker afterwards.
        const auto pickAndSend = [&](FileUploadCardModel& card, bool pick) {
            card.setDescriptor(w.vm.descriptor());
            connect(&card, &SubstepCardModel::committed, &w.vm, &OnboardingWalkerViewModel::commit);
            if (pick) {
                QVERIFY(card.beginPick());
                card.finishPick(QUrl::fromLocalFile(file.fileName()));
                QVERIFY(card.unsent().isNull());  // not uploaded yet: nothing is lost by leaving
            }
            card.submit();
            QVERIFY(QTest::qWaitFor([&] { return card.handedBack() || !card.errorText().isEmpty(); }, 10000));
            QCOMPARE(card.errorText(), QString());
        };
        s.service->clearJournal();
        FileUploadCardModel first;
        pickAndSend(first, true);
        // The card handed back its answer and the file is uploaded, but the commit was refused, so
        // the walker shows its error view. refresh() is what Retry does.
        QCOMPARE(settledView(w), QStringLiteral("error"));
        w.vm.refresh();
        QCOMPARE(settledView(w), QStringLiteral("substep"));

        // A card of its own for the new pick, which is never submitted. The pick clears the unsent
        // answer for this card only: the next card made for the step still finds the first file.
        FileUploadCardModel repicked;
        repicked.setDescriptor(w.vm.descriptor());
        QVERIFY(!repicked.unsent().isNull());
        QVERIFY(repicked.beginPick());
        repicked.finishPick(QUrl::fromLocalFile(file.fileName()));
        QVERIFY(repicked.unsent().isNull());

        FileUploadCardModel again;
        again.setDescriptor(w.vm.descriptor());
        QVERIFY(again.hasFile());
        QCOMPARE(again.fileName(), fileName);
        QCOMPARE(again.sizeText(), QStringLiteral("2.0 KB"));
        QCOMPARE(again.unsent().toMap().value(QStringLiteral("fileName")).toString(), fileName);
        // Sends without picking, so the answer must come from the earlier upload and not from the
        // disk.
        pickAndSend(again, false);
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(substepId(w), QStringLiteral("after"));
        // One upload across both sends, and two commits with the same body: the retry repeats the
        // stored answer word for word.
        QCOMPARE(requestsTo("/upload/").size(), size_t(1));
        const auto commits = requestsTo("/onboarding/substep/docs/deck/commit");
        QCOMPARE(commits.size(), size_t(2));
        QCOMPARE(commits[1]["body"].dump(), commits[0]["body"].dump());
    }

    // Steps stepped back to show what the owner gave there: the goal with the title and target it
    // was changed to, the file sent as the one chosen (kept by the service, so leaving loses
    // nothing); Continue sends the same file again without a second upload.
    void steppedBackStepsShowWhatWasGiven()
    {
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/minutesXXXXXX.csv"));
        QVERIFY(file.open());
        file.write(QByteArray(2048, 'm'));
        file.flush();
        const QString fileName = QFileInfo(file.fileName()).fileName();
        // The goal comes first, the file second and a plain text step last, so that two steps back
        // from the end pass over the file and reach the goal.
        pickWalk(s, {{"substeps", ordered_json::parse(R"([
                     {"moduleId": "goals", "substepId": "first", "kind": "module", "answerType": "goal-proposal",
                      "categoryInferences": [],
                      "config": {"proposal": {"name": "Grow the newsletter", "metricName": "Subscribers", "targetValue": 500}}},
                     {"moduleId": "docs", "substepId": "deck", "kind": "module", "answerType": "file-upload", "config": {}},
                     {"moduleId": "voice", "substepId": "after", "kind": "module", "answerType": "text", "config": {}}])")}});
        Walker w;
        w.vm.start();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        const auto shown = [&](SubstepCardModel& card) { showCard(w, card); };
        GoalProposalCardModel goal;
        shown(goal);
        goal.submit(true, QStringLiteral("Grow the tenants' newsletter"), QStringLiteral("800"), QString());
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        FileUploadCardModel upload;
        shown(upload);
        QVERIFY(upload.beginPick());
        upload.finishPick(QUrl::fromLocalFile(file.fileName()));
        upload.submit();
        QVERIFY(QTest::qWaitFor([&] { return upload.handedBack() || !upload.errorText().isEmpty(); }, 10000));
        QCOMPARE(upload.errorText(), QString());
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(substepId(w), QStringLiteral("after"));

        // handleBack() returns false here while the walker itself goes back one step, from "after"
        // to "deck". The move is asynchronous, so the view is awaited before the step is read.
        QVERIFY(!w.vm.handleBack());
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(substepId(w), QStringLiteral("deck"));
        FileUploadCardModel again;
        shown(again);
        QVERIFY(again.hasFile());
        QCOMPARE(again.fileName(), fileName);
        QCOMPARE(again.sizeText(), QStringLiteral("2.0 KB"));
        // Null here, unlike after a failed save: this file's commit went through, so leaving the
        // step loses nothing.
        QVERIFY(again.unsent().isNull());

        QVERIFY(!w.vm.handleBack());
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(substepId(w), QStringLiteral("first"));
        GoalProposalCardModel renamed;
        shown(renamed);
        QCOMPARE(renamed.nameText(), QStringLiteral("Grow the tenants' newsletter"));
        QCOMPARE(renamed.valueText(), QStringLiteral("800"));
        // unsent() compares the texts in the fields with what was given before. Texts that were
        // not changed are not unsent work, so no leave question is due.
        QVERIFY(renamed.unsent(renamed.nameText(), renamed.valueText(), QString()).isNull());
        // Sending the goal again unchanged is how the walk gets forward to the file step once
        // more.
        renamed.submit(true, renamed.nameText(), renamed.valueText(), QString());
        QCOMPARE(settledView(w), QStringLiteral("substep"));

        // Leaves the first upload and its commit out of the counts, so that 0 uploads and 1 commit
        // describe the second visit only.
        s.service->clearJournal();
        FileUploadCardModel resent;
        shown(resent);
        resent.submit();
        QCOMPARE(settledView(w), QStringLiteral("substep"));
        QCOMPARE(substepId(w), QStringLiteral("after"));
        QCOMPARE(requestsTo("/upload/").size(), size_t(0));
        const auto commits = requestsTo("/onboarding/substep/docs/deck/commit");
        QCOMPARE(commits.size(), size_t(1));
        QCOMPARE(commits[0]["body"]["editedOutputs"]["fileName"], fileName.toStdString());
    }

    // The header strips' reads fail without a word: no toast, the strips stay hidden.
    void headerReadsShowNothing()
    {
        // Declared before the guard below, so the guard runs first and clears the client's pointer
        // while this object still exists.
        QObject window;  // the app's window: the client toasts only while one is up
        DioClient::appContext = &window;
        auto unmount = qScopeGuard([] { DioClient::appContext = nullptr; });
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/onboarding/state"), 500,
                          ordered_json{{"message", "state down"}});
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/onboarding/ingestion-status"), 500,
                          ordered_json{{"message", "ingestion down"}});
        OnboardingProgressStripModel strip;
        strip.start();
        // ready() also turns true when the read failed: it says the question was settled, and
        // shown() says whether there is anything to display.
        QVERIFY(QTest::qWaitFor([&] { return strip.ready(); }, 10000));
        QVERIFY(!strip.shown());
        OnboardingWalkerApi api;
        // A failed read of the ingestion status comes back as an empty result and does not throw,
        // unlike getState() further down.
        QVERIFY(apptest::waitForOrThrow(api.getIngestionStatus()).isEmpty());
        // The absence of a toast proves something only after the pending work is done; checked
        // earlier, a late one would be missed.
        QVERIFY(apptest::waitUntilQuiet());
        QCOMPARE(SignedInService::toastTitles(), QStringList());
        // The walker's own read still reports its failure.
        s.service->script(QStringLiteral("api"), QStringLiteral("GET"), QStringLiteral("/onboarding/state"), 500,
                          ordered_json{{"message", "state down"}});
        QVERIFY_THROWS_EXCEPTION(DioException, apptest::waitForOrThrow(api.getState()));
        QVERIFY(QTest::qWaitFor([&] { return !SignedInService::toastTitles().isEmpty(); }, 5000));
    }

    // The team invites page against the service: nothing sent for bad rows; a row's role; the
    // service's dispatch failure for its undeliverable address; skip; the strict answer.
    void teamInvitesSave()
    {
        const auto inviteStep = ordered_json{{"moduleId", "team-invites"}, {"substepId", "invite"}, {"kind", "meta"}};
        const auto endStep = ordered_json{
            {"moduleId", "voice"}, {"substepId", "end"}, {"kind", "module"}, {"answerType", "text"}};
        pickWalk(s, {{"substeps", ordered_json::array({inviteStep, endStep})}});
        TeamInvitesViewModel vm;
        QStringList moves;
        vm.navigate = [&](const QString& l) { moves << l; };
        // The page opens with one blank row, and the last remaining row cannot be removed.
        QCOMPARE(vm.rows()->count(), 1);
        QVERIFY(!vm.canRemove());
        s.service->clearJournal();
        // The untouched row has no address, so send() stops at the form: both messages are there
        // on the next line without waiting for any answer.
        vm.send();
        QCOMPARE(vm.errorMessage(), QStringLiteral("Some rows need fixing"));
        QCOMPARE(vm.rows()->get(0).toMap().value("error").toString(), QStringLiteral("Email is required"));
        vm.addRow();
        QVERIFY(vm.canRemove());
        // Rows are addressed by id, not by position, so that an edit still reaches its row when
        // others are added or removed.
        const QString first = vm.rows()->idAt(0);
        const QString second = vm.rows()->idAt(1);
        QCOMPARE(vm.rows()->get(1).toMap().value("role").toString(), QStringLiteral("EDITOR"));
        vm.setEmail(first, QStringLiteral("sam@example.com"));
        vm.setEmail(second, QStringLiteral("nobody@unreachable.example"));
        vm.setRole(first, QStringLiteral("ADMIN"));
        s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/onboarding/team-invites"), 500,
                          ordered_json{{"message", "down"}});
        vm.send();
        QVERIFY(QTest::qWaitFor([&] { return !vm.busy(); }, 10000));
        QCOMPARE(vm.errorMessage(), QStringLiteral("Couldn't save invites \u2014 try again."));
        QVERIFY(moves.isEmpty());
        // An answer of another shape fails the save too, though the service stored them.
        s.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/onboarding/team-invites"), 200,
                          ordered_json{{"teamInvites", {{"invites", "two"}}}});
        vm.send();
        QVERIFY(QTest::qWaitFor([&] { return !vm.busy(); }, 10000));
        QCOMPARE(vm.errorMessage(), QStringLiteral("Couldn't save invites \u2014 try again."));
        // The two failed sends are taken out of the journal, so the single post counted below is
        // the one that succeeded.
        s.service->clearJournal();
        vm.send();
        QVERIFY(QTest::qWaitFor([&] { return !moves.isEmpty(); }, 10000));
        QCOMPARE(moves, QStringList{"/onboarding/walker"});
        // The bounced address is told on the way on.
        const QString bounced = QStringLiteral("Some invites weren't sent / Couldn't reach nobody@unreachable.example.");
        // A bounce does not hold the owner on the page: the move is already recorded, and the
        // undelivered address is named once in a toast.
        QCOMPARE(SignedInService::toastTitles().count(bounced), 1);
        const auto posts = requestsTo("/onboarding/team-invites");
        QCOMPARE(posts.size(), size_t(1));
        // Rows go out in page order with their own roles: the first was changed to ADMIN and the
        // second keeps the EDITOR that a new row starts with.
        QCOMPARE(posts[0]["body"].dump(),
                 std::string(R"({"invites":[{"email":"sam@example.com","role":"ADMIN","moduleIds":[]},)"
                             R"({"email":"nobody@unreachable.example","role":"EDITOR","moduleIds":[]}]})"));
        OnboardingTeamInvitesApi api;
        // The service checks roles and answers the dispatch.
        const auto bad = s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/onboarding/team-invites"),
                                            ordered_json{{"invites", {{{"email", "a@b.io"}, {"role", "MEMBER"}}}}},
                                            {{"Authorization", "Bearer " + s.ownerToken().toUtf8()}});
        QCOMPARE(bad.status, 400);
        // The walk is put back on its invite step before this save, and again before the skip,
        // since the successful send above moved past it.
        pickWalk(s, {{"substeps", ordered_json::array({inviteStep, endStep})}});
        const auto result = apptest::waitForOrThrow(
            api.save({TeamInvite{QStringLiteral("nobody@unreachable.example"), TeamInviteRole::viewer, {}},
                      TeamInvite{QStringLiteral("kim@example.com"), TeamInviteRole::editor, {}}}));
        // Two stored, one sent and one failed: an address that cannot be reached is still stored,
        // and only the mail to it is counted as failed.
        QCOMPARE(result.invitesStored, 2);
        QCOMPARE(result.emailsSent.value_or(-1), 1);
        QCOMPARE(result.emailsFailed.value_or(-1), 1);
        QCOMPARE(result.failures.size(), 1);
        QCOMPARE(result.failures[0].email, QStringLiteral("nobody@unreachable.example"));
        // Skip sends an empty list.
        pickWalk(s, {{"substeps", ordered_json::array({inviteStep, endStep})}});
        TeamInvitesViewModel skipper;
        QStringList skipMoves;
        skipper.navigate = [&](const QString& l) { skipMoves << l; };
        s.service->clearJournal();
        skipper.skip();
        QVERIFY(QTest::qWaitFor([&] { return !skipMoves.isEmpty(); }, 10000));
        QCOMPARE(requestsTo("/onboarding/team-invites")[0]["body"].dump(), std::string(R"({"invites":[]})"));
        // Nothing bounced: nothing more is said.
        QCOMPARE(SignedInService::toastTitles().filter(QStringLiteral("Some invites weren't sent")).size(), 1);
    }

    // Acting for the owner without "team_management" (the seed's staff member), or with it but
    // without the right to edit the owner's profile, which the walk the invites answer asks: the
    // page says the owner invites, and neither sending nor skipping reaches the service, which
    // would refuse it.
    void aMemberWithoutTheTeamRightInvitesNobody_data()
    {
        QTest::addColumn<QStringList>("granted");  // besides the seed's flags
        QTest::newRow("no team right") << QStringList{};
        QTest::newRow("the team's right, not the profile's") << QStringList{"team_view", "team_management"};
    }
    void aMemberWithoutTheTeamRightInvitesNobody()
    {
        QFETCH(QStringList, granted);
        if (!granted.isEmpty()) {
            // Only the flags of this row are sent. The request carries a token issued for the
            // owner, because the change is made to another member's permissions.
            ordered_json permissions = ordered_json::object();
            for (const auto& flag : granted)
                permissions[flag.toStdString()] = true;
            const auto r = s.service->request(
                MicroserviceHost::api, "PATCH", "/teams/members/usr-mendara-staff/permissions",
                ordered_json{{"permissions", permissions}},
                {{"Authorization", "Bearer " + s.service->issueToken("usr-mendara-owner", "mendara").toUtf8()},
                 {"X-Brand", "mendara"}});
            QVERIFY2(r.status == 200, r.body.constData());
        }
        // Signed in after the permissions are in place, so that the session fetched below already
        // carries them.
        apptest::signInAgain(*s.service, QStringLiteral("usr-mendara-staff"));
        // Leaves the owner's team first and then signs in again with the default user, also when a
        // check fails halfway. Otherwise the next test would go on acting as the staff member.
        const auto restore = qScopeGuard([this] {
            apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
            apptest::signInAgain(*s.service);
        });
        const auto session = apptest::waitForOrThrow(SessionAccess::fetchSessionContext());
        QVERIFY(session);
        bool acting = false;
        // Acting for the owner means making the membership whose leader is the owner the current
        // team, with the rights that membership carries.
        for (const auto& m : session->teamMemberships)
            if (m.leaderId == QLatin1String("usr-mendara-owner")) {
                apptest::waitForOrThrow(AppScope::instance().teamContext()->setCurrentTeam(m.leaderId, m));
                acting = true;
            }
        // Without a matching membership the page would be tested on the member's own account, and
        // the checks below would say nothing about acting for someone else.
        QVERIFY(acting);
        TeamInvitesViewModel vm;
        QStringList moves;
        vm.navigate = [&](const QString& l) { moves << l; };
        QVERIFY(!vm.canInvite());
        // A well-formed address, so that a bad row cannot be the reason why nothing is sent.
        vm.setEmail(vm.rows()->idAt(0), QStringLiteral("sam@example.com"));
        s.service->clearJournal();
        vm.send();
        vm.skip();
        // Neither call may start any work. With the page not busy right after them, the journal
        // can be read at once without waiting.
        QVERIFY(!vm.busy());
        QVERIFY(moves.isEmpty());
        QVERIFY(requestsTo("/onboarding/team-invites").empty());
    }

    // Acting for the owner without the rights to edit its profile and connect its accounts (the
    // seed's staff member): the walker and the connect step say the owner runs them, and nothing
    // they offer reaches the onboarding or connection routes, which would refuse it.
    void aMemberWithoutTheSetupRightsWalksAndConnectsNothing()
    {
        apptest::signInAgain(*s.service, QStringLiteral("usr-mendara-staff"));
        const auto restore = qScopeGuard([this] {
            apptest::waitForOrThrow(AppScope::instance().teamContext()->clearAndNavigateToPersonal());
            apptest::signInAgain(*s.service);
        });
        const auto session = apptest::waitForOrThrow(SessionAccess::fetchSessionContext());
        QVERIFY(session);
        bool acting = false;
        for (const auto& m : session->teamMemberships)
            if (m.leaderId == QLatin1String("usr-mendara-owner")) {
                apptest::waitForOrThrow(AppScope::instance().teamContext()->setCurrentTeam(m.leaderId, m));
                acting = true;
            }
        QVERIFY(acting);
        s.service->clearJournal();
        // Made only after the team is current, since it is that team's rights which decide whether
        // the owner runs the walk. The answer is there from construction, before any load.
        OnboardingWalkerViewModel vm;
        QVERIFY(vm.ownerRuns());
        QCOMPARE(vm.view(), QStringLiteral("ownerRuns"));
        // Tries the ways in one after another: start, refresh, commit and the end of the intro.
        // Each must stop before a request, and the view must not slip into loading or error.
        vm.start();
        vm.refresh();
        vm.commit(QVariantMap{{QStringLiteral("answer"), QStringLiteral("x")}});
        vm.markIntroCompleteAndRefresh();
        QVERIFY(!vm.loading());
        QVERIFY(!vm.busy());
        QCOMPARE(vm.view(), QStringLiteral("ownerRuns"));
        OnboardingConnectViewModel connectStep;
        QVERIFY(connectStep.ownerRuns());
        // The connect step gets the same treatment, from loading its data to connecting, choosing
        // a company, going on and skipping, with nothing awaited in between.
        connectStep.bootstrap();
        connectStep.connectProvider(QStringLiteral("linkedin"));
        connectStep.selectCompany(QStringLiteral("acme"));
        connectStep.confirmCompany();
        connectStep.continueStep();
        connectStep.skip();
        QVERIFY(!connectStep.loading());
        QVERIFY(!connectStep.busy());
        OnboardingConditionalConnectViewModel gapsStep;
        QVERIFY(gapsStep.ownerRuns());
        gapsStep.bootstrap();
        gapsStep.connectProvider(QStringLiteral("linkedin"));
        gapsStep.requestAssisted(QStringLiteral("crm"));
        // Going to the background and returning is tried as well, because a return to the app is a
        // point where a page could reload on its own without a tap.
        gapsStep.appBackgrounded();
        gapsStep.appResumed();
        gapsStep.continueStep();
        gapsStep.skip();
        QVERIFY(!gapsStep.loading());
        QVERIFY(!gapsStep.busy());
        QVERIFY(!gapsStep.canContinue());
        // Both counts work by prefix, so they cover the state, commit and connect routes under
        // these paths. The journal was cleared once the team was set, so the sign-in and the team
        // change are not part of it.
        QCOMPARE(requestsTo("/onboarding").size(), size_t(0));
        QCOMPARE(requestsTo("/oauth").size(), size_t(0));
    }
};

// Both classes are registered with the runner by name. Since they declare Q_OBJECT in a .cpp, the
// generated .moc is included after them, where their full definitions are visible.
APP_TEST_CLASS(CardsRecordsTest)
APP_TEST_CLASS(CardsServiceTest)
#include "test_walker_cards.moc"
