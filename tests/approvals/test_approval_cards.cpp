// The approval cards' view models: which card stands for a message, when a card may answer, what
// the batch and question cards send, and unsent edits that outlive notifications and rebuilds.
#include "models/approvals/multi_item_hitl.h"
#include "models/approvals/payload_kind_registry.h"
#include "test_env.h"
#include "test_main.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/preferences.h"
#include "services/session_access.h"
#include "services/user_feedback.h"
#include "state/app_scope.h"
#include "view_models/approvals/approval_card_models.h"

#include <memory>

namespace {
// Builds a message from literal JSON. It parses into ordered_json, which keeps the keys in the
// order written, so cards that must keep an order get it from here. Malformed text makes parse
// throw at this call.
Message msg(const std::string& json) { return Message::fromJson(ordered_json::parse(json)); }

// Gives the JSON of a batch message. `items` must be a whole JSON array as text. `extra` is
// spliced in right after it, still inside the metadata, so it has to start with a comma, as in
// `,"header":"H"`; left empty, it adds nothing.
std::string batch(const std::string& items, const std::string& extra = {})
{
    // batchCard() expects this interruptId back as the first argument of `submitted`, so change
    // both together.
    return R"({"id":"m1","messageType":"interrupt","content":"Posts to send","metadata":{"type":"interrupt","interruptId":"int-b","items":)" +
           items + extra + "}}";
}
// Requests act for `userId`, for `leader`'s team ("" for the own account).
void actAs(const QString& userId, const QString& leader)
{
    // The session lists the team L1 whichever leader is passed, so switching between the own
    // account and L1 changes only the stored preference, not the memberships.
    SessionAccess::setSessionContext(*SessionContext::fromJson(
        {{"userId", userId.toStdString()}, {"teamMemberships", {{{"leaderId", "L1"}, {"leaderName", "Ana"}}}}}));
    // The own account is expressed by the absence of the key. Removing it also clears the leader a
    // previous call stored, which matters where a test acts for L1 and then goes back.
    if (leader.isEmpty())
        Preferences::instance().remove(SessionAccess::lastLeaderIdKey);
    else
        Preferences::instance().setString(SessionAccess::lastLeaderIdKey, leader);
}
// Undoes actAs() and empties the application-wide draft store. The tests that use it all show the
// same conversation and interrupt, so drafts left behind could be found by a later row. They run
// it through a scope guard, because a failing QCOMPARE returns from the test at once.
void forgetSession()
{
    Preferences::instance().remove(SessionAccess::lastLeaderIdKey);
    SessionAccess::clearSessionContext();
    AppScope::instance().approvalDrafts()->forgetAll();
}

// A complete stream line with its newline, so it can be put in front of the card's event or sent
// alone later.
const QByteArray keptConversation = R"(data: {"type":"meta","conversationId":"conv-kept"})"
                                    "\n";
// Conversation "conv-kept" shown in `chat` (its id given first, or not at all) with its card, a
// check-in named "News", in `card`.
void showCheckIn(ChatService& chat, InterruptCardModel& card, bool idFirst = true)
{
    // The payload is a list holding one proposal, which is why the tests address it as entry 0.
    // Each call sends the same interruptId, so a second service shows the same question again and
    // its card may look up earlier edits.
    const QByteArray checkIn =
        R"(data: {"type":"interrupt","text":"Set up this check-in?","metadata":{"type":"interrupt","data":{"interruptId":"int-k","payloadKind":"routine-proposal-v1","payload":[{"spec":{"name":"News","action":"Summarise","clockCron":"0 8 * * *"},"proposalIndexId":"p"}]}}})"
        "\n";
    chat.beginStreamForTesting();
    chat.processStreamBytes(idFirst ? keptConversation + checkIn : checkIn);
    card.setService(&chat);
    // The event carries no message id, so the id is read from the transcript. This works only
    // after the bytes above have been processed and have added the card's message as the last one.
    card.setMessageId(chat.messages().last().id);
}
}  // namespace

// Toasts shown while a test runs.
struct ReviewToasts : UserFeedback {
    QStringList shown;  // "title|message"
    void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
    {
        // Title and message are joined into one string so that a test can match the title by
        // prefix, bar included, without fixing the wording of the message.
        shown << title + QLatin1Char('|') + message;
    }
    bool navigate(const QString&) override { return false; }
};

// QtTest runs each slot once per row of the `_data()` slot with the same base name. The rows
// mostly hold JSON or the expected result, and the slot feeds them to a view model directly, with
// no QML involved. Signal spies stand in for whoever would send the answers.
class ApprovalCardsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Qt calls init() and cleanup() around each data row, not just around each slot, so rows do
    // not share an environment.
    void init() { env = std::make_unique<TestEnv>(); }
    // Runs after the test slot has returned, so its local services, cards and scope guards are
    // already gone when the environment is destroyed.
    void cleanup() { env.reset(); }

    void cardChoice_data()
    {
        QTest::addColumn<QString>("json");
        // The enum travels as an int, which QtTest can store and print without registering a type.
        QTest::addColumn<int>("card");
        using C = Approvals::InterruptCard;
        QTest::newRow("text") << R"({"id":"a","content":"hi"})" << int(C::none);
        // There is no `type` in this metadata: the messageType alone is enough to make the message
        // an interrupt.
        QTest::newRow("typed pending")
            << R"({"messageType":"interrupt","metadata":{"payloadKind":"goal-proposal-v1","interruptStatus":"PENDING"}})"
            << int(C::typed);
        // A missing status counts as pending, so the kind picks the card just as in the row above.
        QTest::newRow("typed, no status") << R"({"messageType":"interrupt","metadata":{"payloadKind":"routine-proposal-v1"}})"
                                          << int(C::typed);
        // Same kind as the typed row, but the settled status is weighed before the kind and wins.
        QTest::newRow("resolved")
            << R"({"messageType":"interrupt","metadata":{"payloadKind":"goal-proposal-v1","interruptStatus":"RESOLVED"}})"
            << int(C::resolvedBar);
        QTest::newRow("expired") << R"({"messageType":"interrupt","metadata":{"interruptStatus":"EXPIRED"}})"
                                 << int(C::resolvedBar);
        // The status is compared exactly. A text other than PENDING is taken as settled, not as
        // unknown and still open.
        QTest::newRow("lower-case pending is no pending")
            << R"({"messageType":"interrupt","metadata":{"interruptStatus":"pending"}})" << int(C::resolvedBar);
        // The items alone would select the batch card, as in the row with an unknown kind below;
        // the status has to be checked before them.
        QTest::newRow("settled batch without metadata type")
            << R"({"messageType":"interrupt","metadata":{"items":[{"id":"1"}],"interruptStatus":"RESOLVED"}})"
            << int(C::resolvedBar);
        QTest::newRow("question") << R"({"messageType":"interrupt","metadata":{"payloadKind":"question-card-v1"}})"
                                  << int(C::question);
        // The reverse of the typed row: no messageType, and the metadata's `type` alone marks the
        // interrupt.
        QTest::newRow("strategy draft") << R"({"metadata":{"type":"interrupt","payloadKind":"strategy-draft-v2"}})"
                                        << int(C::strategyDraft);
        // An unrecognised kind does not end the choice; the message still gets the batch card
        // because it has items.
        QTest::newRow("unknown kind with items")
            << R"({"messageType":"interrupt","metadata":{"payloadKind":"x-v9","items":[{"id":"1"}]}})" << int(C::multiItem);
        // An empty list is treated like no items, since a batch card would have nothing to decide.
        QTest::newRow("no kind, no items") << R"({"messageType":"interrupt","metadata":{"items":[]}})" << int(C::plain);
        // A kind in other letter case is an unknown kind, and without items that leaves the plain
        // card.
        QTest::newRow("kind read exactly") << R"({"messageType":"interrupt","metadata":{"payloadKind":"Goal-Proposal-V1"}})"
                                           << int(C::plain);
    }
    void cardChoice()
    {
        QFETCH(QString, json);
        QFETCH(int, card);
        QCOMPARE(int(Approvals::interruptCardFor(msg(json.toStdString()))), card);
    }

    // A settled interrupt never answers, whatever card shows it and whatever else its metadata says.
    void settledIsNeverActionable_data()
    {
        // Holds raw JSON text, quotes included, so that a row can also give a value that is not a
        // string. An empty text means the key is left out altogether.
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("actionable");
        QTest::newRow("absent") << "" << true;
        QTest::newRow("PENDING") << "\"PENDING\"" << true;
        QTest::newRow("RESOLVED") << "\"RESOLVED\"" << false;
        QTest::newRow("EXPIRED") << "\"EXPIRED\"" << false;
        QTest::newRow("pending") << "\"pending\"" << false;
        // A status of the wrong type is present but not PENDING, so it settles the card instead of
        // being ignored like an absent one.
        QTest::newRow("number") << "3" << false;
    }
    void settledIsNeverActionable()
    {
        QFETCH(QString, status);
        QFETCH(bool, actionable);
        // Starts with a comma because it is appended after the last member of each metadata object
        // below.
        const std::string s = status.isEmpty() ? "" : R"(,"interruptStatus":)" + status.toStdString();
        // Metadata that claims the opposite does not count.
        const std::string claims = R"(,"actionable":true,"requiresAction":true,"type":"interrupt")";

        // The payload is complete, so nothing but the status can decide whether approval is
        // offered. unreadableProposalOffersOnlyDecline() covers the other condition.
        HitlInterruptCardModel typed;
        typed.setMessage(msg(
            R"({"id":"t","messageType":"interrupt","metadata":{"interruptId":"i1","payloadKind":"routine-proposal-v1","payload":{"spec":{"name":"N","action":"A","clockCron":"c"},"proposalIndexId":"p"})" +
            s + claims + "}}"));
        QSignalSpy typedSent(&typed, &HitlInterruptCardModel::responded);
        QCOMPARE(typed.actionable(), actionable);
        QCOMPARE(typed.canApprove(), actionable);
        // Both answers are given on purpose, and the signal is expected twice: the model does not
        // lock itself after the first one while the message is still pending. On a settled message
        // the calls themselves do nothing, not only the buttons.
        typed.approve();
        typed.decline();
        QCOMPARE(typedSent.count(), actionable ? 2 : 0);

        MultiItemHitlCardModel multi;
        // The default decision makes the batch fully decided from the start, so canSubmit() hinges
        // on the status alone.
        multi.setMessage(msg(batch(R"([{"id":"a","defaultAction":"approve"}])", s + claims)));
        QSignalSpy multiSent(&multi, &MultiItemHitlCardModel::submitted);
        QCOMPARE(multi.canSubmit(), actionable);
        multi.submit();
        QCOMPARE(multiSent.count(), actionable ? 1 : 0);

        QuestionCardMessageModel question;
        question.setMessage(msg(
            R"({"id":"q","messageType":"interrupt","metadata":{"payloadKind":"question-card-v1","payload":{"question":"Q?","kind":"prose"})" +
            s + claims + "}}"));
        QSignalSpy questionSent(&question, &QuestionCardMessageModel::responded);
        QCOMPARE(question.actionable(), actionable);
        // The payload is a valid prose question and the answer has text, so a missing signal can
        // only come from the status.
        question.submit(QVariantMap{{"freeText", "x"}});
        QCOMPARE(questionSent.count(), actionable ? 1 : 0);

        ChatInterruptCardModel plain;
        // The filler member `x` is there so that the text appended next, which begins with a
        // comma, still forms valid JSON.
        plain.setMessage(msg(R"({"id":"p","messageType":"interrupt","content":"Go?","metadata":{"x":1)" + s + claims + "}}"));
        QSignalSpy plainSent(&plain, &ChatInterruptCardModel::responded);
        plain.approve();
        QCOMPARE(plainSent.count(), actionable ? 1 : 0);
    }

    // "Review all N posts" opens the batch's spreadsheet in the panel; when that fails the panel
    // closes again and the operator is told.
    void reviewSpreadsheetThatFailsToOpen()
    {
        ReviewToasts toasts;
        UserFeedback::install(&toasts);
        ArtifactPanelController panel;
        MultiItemHitlCardModel card;
        // Nothing listens on that port. (The address is joined here: a "//" inside a raw string
        // reads as a comment to moc.)
        const std::string csvUrl = std::string("http:") + "/" + "/127.0.0.1:9/review.csv";
        card.setMessage(msg(batch(R"([{"id":"a","payload":{"posts":[{"text":"one"},{"text":"two"},{"text":"three"}],"csvUrl":")" +
                                  csvUrl + R"("}}])")));
        // The address sits in the payload of one item, and the card lifts it to the level of the
        // batch.
        QCOMPARE(card.csvUrl(), QStringLiteral("http://127.0.0.1:9/review.csv"));
        card.openReview(&panel);
        // Checked before the event loop runs again, so the panel has to react inside openReview()
        // and not when the download ends.
        QVERIFY(panel.isShown() || panel.isLoading());  // the panel shows its loading at once
        // The failure arrives asynchronously. The macro keeps the event loop turning until the
        // toast is there or ten seconds have passed, and it goes on at once when the toast comes.
        QTRY_COMPARE_WITH_TIMEOUT(toasts.shown.size(), 1, 10000);
        QVERIFY(toasts.shown.first().startsWith(QStringLiteral("Could not open the review file|")));
        QVERIFY(!panel.isShown());
        UserFeedback::install(nullptr);
    }

    // A proposal nobody can see is only declined; a prerequisite keeps both answers.
    void unreadableProposalOffersOnlyDecline()
    {
        HitlInterruptCardModel card;
        // The empty list leaves no proposal to show, while the missing status keeps the message
        // pending. That is why actionable() and canApprove() differ here: the card may answer, but
        // only with a decline.
        card.setMessage(msg(
            R"({"id":"m","messageType":"interrupt","metadata":{"interruptId":"i","payloadKind":"widget-proposal-v1","payload":[]}})"));
        QVERIFY(card.showsFallback());
        QCOMPARE(card.fallbackSentence(),
                 QStringLiteral("I drafted a widget but the payload looks empty — sorry, please try again."));
        QVERIFY(card.actionable());
        QVERIFY(!card.canApprove());
        QSignalSpy sent(&card, &HitlInterruptCardModel::responded);
        // Called although approval is not offered, to show that approve() itself refuses and does
        // not rely on a disabled button.
        card.approve();
        QCOMPARE(sent.count(), 0);
        card.decline();
        QCOMPARE(sent.count(), 1);

        // The second message goes into the same model and has the same id, so the card has to read
        // the new kind and payload even though the id did not change. This kind needs no readable
        // payload to be approved.
        card.setMessage(msg(
            R"({"id":"m","messageType":"interrupt","metadata":{"interruptId":"i","payloadKind":"source-adapter-prerequisite-v1","payload":null}})"));
        QVERIFY(card.showsFallback());
        QVERIFY(card.canApprove());
    }

    // The operator's unsent edits belong to the conversation, not to the card on screen: a
    // notification of the service and a rebuilt card both keep them.
    void unsentEditsSurviveNotificationsAndRebuilds()
    {
        ChatService chat;
        chat.beginStreamForTesting();
        // Two proposals in one interrupt, so that the edits below can go to different entries and
        // a mix-up of their indexes would show.
        chat.processStreamBytes(
            R"(data: {"type":"interrupt","text":"Set up this check-in?","metadata":{"type":"interrupt","data":{"interruptId":"int-r","payloadKind":"routine-proposal-v1","payload":[{"spec":{"name":"News","action":"Summarise","clockCron":"0 8 * * *"},"proposalIndexId":"p"},{"spec":{"name":"Recap","action":"Recap","clockCron":"0 18 * * *"},"proposalIndexId":"q"}]}}})"
            "\n");
        QVERIFY(!chat.messages().isEmpty());
        // The rebuilt card is pointed at the same message through this id; the edits themselves
        // are stored under the interrupt's id, as the last check shows.
        const QString messageId = chat.messages().last().id;

        // Held by pointer so that the card can be destroyed in the middle of the test while the
        // service lives on.
        auto card = std::make_unique<HitlInterruptCardModel>();
        card->setService(&chat);
        card->setMessageId(messageId);
        QCOMPARE(card->entries().size(), 2);
        // Different fields on different entries: in the confirmation below each edit must appear
        // once, and the other values must stay as proposed.
        card->setField(1, "name", "Evening recap");
        card->setField(0, "action", "Read the headlines");

        // The service notifies (a new stream, a token, a reload) and the transcript rebuilds.
        chat.beginStreamForTesting();
        chat.processStreamBytes("data: {\"text\":\"More\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        QCOMPARE(card->field(1, "name"), QStringLiteral("Evening recap"));
        // The old card is destroyed before the new one is created, so the edits cannot be handed
        // from one to the other and must come from outside both.
        card.reset();
        auto rebuilt = std::make_unique<HitlInterruptCardModel>();
        rebuilt->setService(&chat);
        rebuilt->setMessageId(messageId);
        QCOMPARE(rebuilt->field(1, "name"), QStringLiteral("Evening recap"));
        QCOMPARE(rebuilt->field(0, "action"), QStringLiteral("Read the headlines"));
        // The answer carries whole proposals in their original order, not just the changed fields.
        // Edits are laid over the spec, so entry 1 gets the new name but keeps its action "Recap",
        // and fields the spec lacks go out as empty strings. The proposalId is the interruptId
        // "int-r", not the proposalIndexId of an entry.
        QCOMPARE(
            Json::qstr(rebuilt->confirmEvent()->toJson().dump()),
            QStringLiteral(
                R"({"kind":"confirm-proposal-v1","proposalId":"int-r","editedPayload":[)"
                R"({"name":"News","intent":"","action":"Read the headlines","clockCron":"0 8 * * *","timezone":"","cadenceLabel":""},)"
                R"({"name":"Evening recap","intent":"","action":"Recap","clockCron":"0 18 * * *","timezone":"","cadenceLabel":""}]})"));

        // Another conversation's service starts clean.
        ChatService other;
        // Asks for the same interrupt id under another owner, which shows that the interrupt id
        // alone does not find the edits.
        QVERIFY(ApprovalDraftStore::forOwner(&other)->edits("int-r").isEmpty());
    }

    // A conversation's unsent answers are kept for the account and the team they were typed for:
    // the chat gone and the same conversation shown again, its card finds them only for that
    // account and team. A conversation typed into before it had its id keeps them too.
    void answersKeptForTheirAccountAndTeam_data()
    {
        // When false, the edit is typed while the conversation is still unnamed, and the draft has
        // to follow it to the id that arrives afterwards.
        QTest::addColumn<bool>("idFirst");  // the conversation's id came before its card
        QTest::addColumn<QString>("user");  // who shows it again
        QTest::addColumn<QString>("team");  // the leader acted for then, "" for the own account
        QTest::addColumn<bool>("kept");
        QTest::newRow("the same account and team") << true << "usr-a"
                                                   << "" << true;
        QTest::newRow("typed before the id came") << false << "usr-a"
                                                  << "" << true;
        // The user is unchanged and only the leader differs, so this row isolates the team's part
        // in finding the drafts.
        QTest::newRow("another team of the account") << true << "usr-a"
                                                     << "L1" << false;
        QTest::newRow("another account") << true << "usr-b"
                                         << "" << false;
    }
    void answersKeptForTheirAccountAndTeam()
    {
        QFETCH(bool, idFirst);
        QFETCH(QString, user);
        QFETCH(QString, team);
        QFETCH(bool, kept);
        // Set before the first actAs(), so the session, the preference and the drafts are cleared
        // on an early return as well.
        const auto restore = qScopeGuard(forgetSession);
        actAs(QStringLiteral("usr-a"), {});
        {
            // The inner scope ends the life of both the card and the service. What the second half
            // finds must have been kept somewhere that outlives them.
            ChatService chat;
            HitlInterruptCardModel model;
            showCheckIn(chat, model, idFirst);
            model.setField(0, "name", "Evening recap");
            if (!idFirst) {
                // The id comes with the next answer.
                chat.beginStreamForTesting();
                chat.processStreamBytes(keptConversation);
            }
            // Confirms the starting point of the second half: the draft can only be found again by
            // conversation if the id really arrived, early or late.
            QCOMPARE(chat.conversationIdText(), QStringLiteral("conv-kept"));
            // The edit must also stay visible on the open card when the conversation gets its id,
            // not only be found later.
            QCOMPARE(model.field(0, "name"), QStringLiteral("Evening recap"));
        }
        // The account changes only after the first conversation is gone, so this covers showing it
        // again and not a switch under an open card, which the next test does.
        actAs(user, team);
        ChatService again;
        HitlInterruptCardModel model;
        showCheckIn(again, model);
        // A card that finds no draft falls back to the name in the event's payload, "News".
        QCOMPARE(model.field(0, "name"), kept ? QStringLiteral("Evening recap") : QStringLiteral("News"));
    }

    // A conversation on screen while the team acted for changes under it (a switch on its way)
    // keeps showing what was typed on its cards, and what is typed then stays its own.
    void shownConversationKeepsItsAnswersWhileTheTeamChanges()
    {
        const auto restore = qScopeGuard(forgetSession);
        actAs(QStringLiteral("usr-a"), {});
        {
            ChatService chat;
            HitlInterruptCardModel model;
            showCheckIn(chat, model);
            model.setField(0, "name", "Evening recap");
            // The service and the card stay alive across the switch, unlike in the previous test.
            actAs(QStringLiteral("usr-a"), QStringLiteral("L1"));
            QCOMPARE(model.field(0, "name"), QStringLiteral("Evening recap"));
            // Typed while L1 is the stored team, yet it must be filed under the own account, for
            // which the conversation was opened.
            model.setField(0, "name", "Evening recap, late");
        }
        // Back to the own account before the conversation is shown again. Finding the later text
        // there shows that the drafts' owner was not read afresh from the session at the time of
        // typing.
        actAs(QStringLiteral("usr-a"), {});
        ChatService again;
        HitlInterruptCardModel model;
        showCheckIn(again, model);
        QCOMPARE(model.field(0, "name"), QStringLiteral("Evening recap, late"));
    }

    // A card follows its own row of the transcript: a token streamed into the answer leaves it
    // alone, a settled status on its row turns it into the resolved bar at once, and it notices
    // when its row goes away.
    void cardFollowsItsOwnRow()
    {
        ChatService chat;
        chat.beginStreamForTesting();
        chat.processStreamBytes(
            R"(data: {"type":"interrupt","text":"Track this?","metadata":{"type":"interrupt","data":{"interruptId":"int-s","payloadKind":"subject-proposal-v1","payload":{"spec":{"name":"Harbour"},"proposalIndexId":"p"}}}})"
            "\n");
        const QString messageId = chat.messages().last().id;
        // Two models follow the same message: the slot only says which kind of card belongs there,
        // while the card holds the proposal and its answers. Both must react to the row on their
        // own.
        InterruptCardSlotModel slot;
        slot.setService(&chat);
        slot.setMessageId(messageId);
        HitlInterruptCardModel card;
        card.setService(&chat);
        card.setMessageId(messageId);
        QCOMPARE(slot.cardKind(), QStringLiteral("typed"));
        QVERIFY(card.actionable());

        // The spies are attached after the models are set up, so the signals of the first load do
        // not count.
        QSignalSpy slotChanged(&slot, &InterruptCardModel::changed);
        QSignalSpy cardChanged(&card, &InterruptCardModel::changed);
        chat.beginStreamForTesting();
        // Two tokens, so that both the beginning of an answer and its continuation are covered;
        // neither may reach the models of the other row.
        chat.processStreamBytes("data: {\"text\":\"Working\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        chat.processStreamBytes("data: {\"text\":\" on it\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n");
        QCOMPARE(slotChanged.count(), 0);
        QCOMPARE(cardChanged.count(), 0);

        auto& transcript = chat.messageModel()->transcript();
        const int row = transcript.indexOf(messageId);
        QVERIFY(row >= 0);
        // A copy of the row's metadata with one key changed. Taking all of it keeps the kind and
        // the payload, so the status is the only reason for the card to change.
        ordered_json meta = transcript.at(row).meta();
        meta["interruptStatus"] = "RESOLVED";
        // The row is replaced as a whole, and the last argument names the part that differs.
        transcript.replace(row, transcript.at(row).copyWith({.metadata = meta}), MessageField::metadata);
        // Read straight after the replacement with no event loop in between, so a queued update
        // would be too late here.
        QCOMPARE(slot.cardKind(), QStringLiteral("resolvedBar"));
        QVERIFY(!card.actionable());
        // Only a lower bound, because the number of notifications for one change is not part of
        // the contract.
        QVERIFY(cardChanged.count() >= 1);

        transcript.removeAt(transcript.indexOf(messageId));
        QCOMPARE(slot.cardKind(), QStringLiteral("none"));
        QVERIFY(!card.hasMessage());
    }

    void batchCard_data()
    {
        QTest::addColumn<QString>("items");
        // Steps are separated by semicolons, so a feedback text in a row must not contain one.
        // Line breaks and spaces pass through unchanged, which the trimming row relies on.
        QTest::addColumn<QString>("steps");  // "set:<id>=<decision>", "all:<decision>", "fb:<id>=<text>"
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("blanket");
        QTest::addColumn<bool>("decided");
        QTest::addColumn<QString>("answer");  // "" when Submit stays disabled

        // With a single item the caption uses the singular and the blanket buttons are hidden, as
        // they would only repeat the item's own.
        QTest::newRow("one item undecided") << R"([{"id":"a","summary":"Post A"}])"
                                            << ""
                                            << "APPROVAL NEEDED  ·  1 ITEM" << false << false << "";
        QTest::newRow("one item decided on the card")
            << R"([{"id":"a"}])"
            << "set:a=approve"
            << "APPROVAL NEEDED  ·  1 ITEM" << false << true
            << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"approve"}}})";
        QTest::newRow("defaults decide at once")
            << R"([{"id":"a","defaultAction":"approve"},{"id":"b","defaultAction":"reject"}])"
            << ""
            << "APPROVAL NEEDED  ·  2 ITEMS" << true << true
            << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"approve"},"b":{"decision":"reject"}}})";
        // One item without a default keeps the whole batch open: there is no partial answer.
        QTest::newRow("one default missing") << R"([{"id":"a","defaultAction":"approve"},{"id":"b"}])"
                                             << ""
                                             << "APPROVAL NEEDED  ·  2 ITEMS" << true << false << "";
        // Whitespace, line breaks included, is cut from both ends. For item b nothing is left, so
        // the feedback key is omitted and not sent as an empty string.
        QTest::newRow("rework feedback trimmed, blank feedback left out")
            << R"([{"id":"a"},{"id":"b"}])"
            << "set:a=rework;fb:a=  \n shorter please \n ;set:b=rework;fb:b=   "
            << "APPROVAL NEEDED  ·  2 ITEMS" << true << true
            << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"rework","feedback":"shorter please"},"b":{"decision":"rework"}}})";
        QTest::newRow("approve all drops rework feedback")
            << R"([{"id":"a"},{"id":"b"}])"
            << "set:a=rework;fb:a=fix;all:approve"
            << "APPROVAL NEEDED  ·  2 ITEMS" << true << true
            << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"approve"},"b":{"decision":"approve"}}})";
        // Rejecting does not erase the typed feedback. It stays with the item and is sent again
        // once the decision returns to rework, though it would not go out with the rejection.
        QTest::newRow("feedback comes back with rework")
            << R"([{"id":"a"}])"
            << "set:a=rework;fb:a=fix;set:a=reject;set:a=rework"
            << "APPROVAL NEEDED  ·  1 ITEM" << false << true
            << R"({"type":"multi_item_decisions","decisions":{"a":{"decision":"rework","feedback":"fix"}}})";
        // Decisions are keyed by item id, so two items without one meet under the empty key. A
        // single step decides both, and the answer has one entry although the caption counts two
        // items.
        QTest::newRow("items without id share one decision")
            << R"([{"summary":"x"},{"summary":"y"}])"
            << "set:=reject"
            << "APPROVAL NEEDED  ·  2 ITEMS" << true << true
            << R"({"type":"multi_item_decisions","decisions":{"":{"decision":"reject"}}})";
        // A default the card does not know is passed on as it is. Listing z before a shows that
        // the answer follows the items' order; a sorted map would turn them round.
        QTest::newRow("other default sent unchanged, order kept")
            << R"([{"id":"z","defaultAction":"snooze"},{"id":"a","defaultAction":"approve"}])"
            << ""
            << "APPROVAL NEEDED  ·  2 ITEMS" << true << true
            << R"({"type":"multi_item_decisions","decisions":{"z":{"decision":"snooze"},"a":{"decision":"approve"}}})";
    }
    void batchCard()
    {
        QFETCH(QString, items);
        QFETCH(QString, steps);
        QFETCH(QString, caption);
        QFETCH(bool, blanket);
        QFETCH(bool, decided);
        QFETCH(QString, answer);
        MultiItemHitlCardModel card;
        card.setMessage(msg(batch(items.toStdString())));
        // Skipping empty parts makes an empty steps column mean no steps at all.
        for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString op = step.section(QLatin1Char(':'), 0, 0);
            // Takes everything after the first colon, so a further colon stays part of the text.
            const QString rest = step.section(QLatin1Char(':'), 1);
            if (op == QLatin1String("all"))
                card.setBlanket(rest);
            else if (op == QLatin1String("set"))
                card.setDecision(rest.section(QLatin1Char('='), 0, 0), rest.section(QLatin1Char('='), 1));
            else
                card.setFeedback(rest.section(QLatin1Char('='), 0, 0), rest.section(QLatin1Char('='), 1));
        }
        QCOMPARE(card.caption(), caption);
        QCOMPARE(card.showBlanket(), blanket);
        QCOMPARE(card.allDecided(), decided);
        QSignalSpy submitted(&card, &MultiItemHitlCardModel::submitted);
        // Also called in the rows that are not fully decided, so submit() has to hold back by
        // itself.
        card.submit();
        if (answer.isEmpty()) {
            QCOMPARE(submitted.count(), 0);
            // Leaves before the first signal is read, since the spy is empty in these rows.
            return;
        }
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(submitted.first().at(0).toString(), QStringLiteral("int-b"));
        // Compared as text, so the order of the keys counts as much as their values.
        QCOMPARE(submitted.first().at(1).toString(), answer);
    }

    void batchCounts_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<qint64>("total");
        // A fractional count is cut, not rounded: 3.7 gives 3.
        QTest::newRow("fractional count") << R"([{"payload":{"count":3.7}}])" << qint64(3);
        // A payload that is not an object has neither a count nor posts, so the item stands for
        // one action.
        QTest::newRow("string payload") << R"([{"payload":"text"}])" << qint64(1);
        QTest::newRow("posts, no count") << R"([{"payload":{"posts":[{},{},{},{},{}]}}])" << qint64(5);
        // The bare item counts as 1. In the other, the explicit count of 4 takes precedence over
        // its one listed post, giving 1 + 4 = 5.
        QTest::newRow("no payload, and a count") << R"([{},{"payload":{"count":4,"posts":[{}]}}])" << qint64(5);
        // The first count is already the largest qint64, so adding 5 must stop at that limit and
        // not wrap round to a negative total.
        QTest::newRow("huge counts do not overflow")
            << R"([{"payload":{"count":9223372036854775807}},{"payload":{"count":5}}])" << std::numeric_limits<qint64>::max();
        // Each negative count adds 0 and does not reduce the sum, so 0 + 0 + 3 = 3. The lowest
        // qint64 is included because its sign cannot be flipped within the type.
        QTest::newRow("negative counts count none")
            << R"([{"payload":{"count":-9223372036854775808}},{"payload":{"count":-5}},{"payload":{"count":3}}])" << qint64(3);
    }
    void batchCounts()
    {
        QFETCH(QString, items);
        QFETCH(qint64, total);
        MultiItemHitlCardModel card;
        card.setMessage(msg(batch(items.toStdString())));
        QCOMPARE(card.totalActions(), total);
    }

    void batchPostsAndBanner()
    {
        MultiItemHitlCardModel card;
        // Three shapes of item: five posts without a count, a payload without posts, and no
        // payload. They make 5 + 1 + 1 = 7 actions. The blank header is for the last check.
        card.setMessage(msg(batch(
            R"([{"id":"a","tool":"social","operation":"post","payload":{"csvUrl":"https://x.test/r.csv","posts":[{"name":"A","handle":"a","text":"1"},{"text":"2"},{"text":"3"},{"text":"4"},{"text":"5"}]}},{"id":"b","payload":{"k":1}},{"id":"c"}])",
            R"(,"mandateContext":{"name":"Weekly posts"},"header":"  ")")));
        QCOMPARE(card.ruleName(), QStringLiteral("Weekly posts"));
        // Narrow: no banner, every post listed.
        QVERIFY(!card.showBanner());
        QVariantMap first = card.items().value(0).toMap();
        QCOMPARE(first.value("posts").toList().size(), 5);
        QCOMPARE(first.value("metaLine").toString(), QStringLiteral("social · post"));
        QCOMPARE(first.value("postsTitle").toString(), QStringLiteral("5 posts to send"));
        QVERIFY(first.value("remainderText").toString().isEmpty());
        // Expanded: the banner counts every action and long lists are cut to two.
        card.setExpandedLayout(true);
        QVERIFY(card.showBanner());
        QCOMPARE(card.totalActions(), qint64(7));
        QCOMPARE(card.csvUrl(), QStringLiteral("https://x.test/r.csv"));
        // Fetched again because `first` is a copy made under the narrow layout and does not follow
        // the switch.
        first = card.items().value(0).toMap();
        QCOMPARE(first.value("posts").toList().size(), 2);
        // Five posts less the two still shown leaves 3.
        QCOMPARE(first.value("remainderText").toString(), QStringLiteral("+ 3 more, see full review above"));
        const QVariantMap second = card.items().value(1).toMap();
        QVERIFY(!second.value("hasPosts").toBool());
        QVERIFY(second.value("hasPayload").toBool());
        // A payload without posts is shown as JSON indented by two spaces, so its details stay
        // readable.
        QCOMPARE(second.value("detailsText").toString(), QStringLiteral("{\n  \"k\": 1\n}"));
        QVERIFY(!card.items().value(2).toMap().value("hasPayload").toBool());
        QVERIFY(!second.value("expanded").toBool());
        // Items are expanded by id, not by position; the flag is seen in a freshly read list.
        card.toggleExpanded("b");
        QVERIFY(card.items().value(1).toMap().value("expanded").toBool());
        // The header falls back to the message text only when absent, not when blank.
        QCOMPARE(card.header(), QStringLiteral("  "));
    }

    void questionCard_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QVariantMap>("response");
        QTest::addColumn<QString>("sent");
        // Two failures are told apart: no usable payload, which includes one that is not an object
        // as in the next row, and an object whose content does not pass validation.
        QTest::newRow("no payload") << ""
                                    << "(question card could not be rendered — no payload)" << QVariantMap() << "";
        QTest::newRow("payload a list") << "[1]"
                                        << "(question card could not be rendered — no payload)" << QVariantMap() << "";
        QTest::newRow("unknown kind") << R"({"question":"Q","kind":"slider"})"
                                      << "(question card could not be rendered — invalid payload)" << QVariantMap() << "";
        QTest::newRow("wrong type") << R"({"question":5,"kind":"radio"})"
                                    << "(question card could not be rendered — invalid payload)" << QVariantMap() << "";
        // An empty selection is left out of the answer, and free text alone is enough for a radio
        // question that allows it.
        QTest::newRow("radio with free text only")
            << R"({"question":"Q","kind":"radio","options":[{"value":"a","label":"A"}],"allowFreeText":true})"
            << "" << QVariantMap{{"selectedValues", QVariantList()}, {"freeText", "mine"}}
            << R"({"kind":"answer-question-v1","proposalId":"int-q","response":{"freeText":"mine"}})";
        // A "no" is an answer: false must be sent and not be mistaken for a missing value.
        QTest::newRow("confirmation no")
            << R"({"question":"Sure?","kind":"confirmation"})"
            << "" << QVariantMap{{"selectedValues", QVariantList()}, {"confirmed", false}}
            << R"({"kind":"answer-question-v1","proposalId":"int-q","response":{"confirmed":false}})";
        // The values go out in the order chosen, b before a, not in the order of the options.
        QTest::newRow("multi select in order chosen")
            << R"({"question":"Q","kind":"multi_select","options":[{"value":"a","label":"A"},{"value":"b","label":"B"}]})"
            << "" << QVariantMap{{"selectedValues", QVariantList{"b", "a"}}}
            << R"({"kind":"answer-question-v1","proposalId":"int-q","response":{"selectedValues":["b","a"]}})";
    }
    void questionCard()
    {
        QFETCH(QString, payload);
        QFETCH(QString, fallback);
        QFETCH(QVariantMap, response);
        QFETCH(QString, sent);
        const std::string p = payload.isEmpty() ? "" : R"(,"payload":)" + payload.toStdString();
        QuestionCardMessageModel card;
        card.setMessage(
            msg(R"({"id":"m","messageType":"interrupt","metadata":{"interruptId":"int-q","payloadKind":"question-card-v1")" + p +
                "}}"));
        QCOMPARE(card.fallbackText(), fallback);
        // The fallback text and validity must agree: the text is empty exactly when the question
        // can be shown.
        QCOMPARE(card.valid(), fallback.isEmpty());
        QSignalSpy responded(&card, &QuestionCardMessageModel::responded);
        // Called in the fallback rows too, where the card must stay silent.
        card.submit(response);
        if (sent.isEmpty()) {
            QCOMPARE(responded.count(), 0);
            return;
        }
        QCOMPARE(responded.count(), 1);
        // The map QML sees is unordered; the wire form is checked through the event itself.
        const QVariantMap event = responded.first().at(0).toMap();
        QStringList selected;
        for (const auto& v : event.value("response").toMap().value("selectedValues").toList())
            selected << v.toString();
        const auto r = event.value("response").toMap();
        // Presence is read with contains(), not from the value, so a `confirmed` of false stays
        // set while a missing key becomes nullopt. Otherwise the rebuilt event could not tell a
        // "no" from no answer.
        AnswerQuestionEventV1 rebuilt(event.value("proposalId").toString(), selected,
                                      r.contains("freeText") ? std::optional(r.value("freeText").toString()) : std::nullopt,
                                      r.contains("confirmed") ? std::optional(r.value("confirmed").toBool()) : std::nullopt);
        QCOMPARE(Json::qstr(rebuilt.toJson().dump()), sent);
    }

    void plainCardSendsBareWords()
    {
        ChatInterruptCardModel card;
        // The surrounding spaces are trimmed from the content, but the Markdown marks stay in the
        // text.
        card.setMessage(msg(R"({"id":"m7","messageType":"interrupt","content":"  **Go** ahead?  ","metadata":{}})"));
        QCOMPARE(card.text(), QStringLiteral("**Go** ahead?"));
        QSignalSpy responded(&card, &ChatInterruptCardModel::responded);
        card.approve();
        card.decline();
        QCOMPARE(responded.count(), 2);
        // The answer is tied to the message's own id, as this metadata has no interruptId. The
        // decision is a plain word, without the JSON event the other cards build.
        QCOMPARE(responded.at(0), QVariantList({"m7", "APPROVE"}));
        QCOMPARE(responded.at(1), QVariantList({"m7", "REJECT"}));
    }
};
APP_TEST_CLASS(ApprovalCardsTest)
#include "test_approval_cards.moc"
