// The demo conversations of the local service, one per kind of approval: the turn raises its card,
// the card's answer reaches the service exactly as composed, is recorded there, and the stream
// continues after it while the card settles.
#include "act_for_team.h"
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "services/chat_service.h"
#include "services/auth_service.h"
#include "services/menu_counts_bus.h"
#include "services/secure_store.h"
#include "services/user_feedback.h"
#include "test_env.h"
#include "quick_service_hooks.h"
#include "chat_idle.h"
#include "test_main.h"
#include "view_models/approvals/approval_card_models.h"
#include "utils/app_clock.h"
#include "wait_for.h"

namespace {
// The toasts shown, by title and message, instead of drawn.
class RecordedToasts : public UserFeedback {
public:
    // Lifetime is the recording window: construction makes this object the receiver of toasts, so
    // it has to exist before the action whose toast is wanted.
    RecordedToasts() { UserFeedback::install(this); }
    // Installing null takes the recorder out again, so no pointer to a stack object stays behind
    // when a test returns, also when it returns early on a failed check.
    ~RecordedToasts() override { UserFeedback::install(nullptr); }
    void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
    {
        // Title and message become one string, so a test can hold the whole toast in a single data
        // column: "Access denied" and "You don't have…" are kept as "Access denied: You don't
        // have…".
        shown << title + QStringLiteral(": ") + message;
    }
    bool navigate(const QString&) override { return false; }
    QStringList shown;
};
}  // namespace

// One local service runs for the whole class while the environment is made anew for each data row.
// What earlier rows did therefore stays on the service, and the tests allow for it: they clear the
// journal, look records up by interrupt id, or compare a count with the one read just before.
class ApprovalConversationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    // Replaced by init() before each data row. There is no cleanup() slot, so a row's environment
    // lives on until the next init() puts a new one in its place.
    std::unique_ptr<TestEnv> env;

private slots:
    // Qt Test calls this once, before the first test, and cleanupTestCase() once after the last.
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    // Qt Test calls this before each data row, not just before each test function, so no row
    // starts with the environment of the row before.
    void init()
    {
        env = std::make_unique<TestEnv>();
        // Comes after the environment is made, since it works on both the new environment and the
        // running service.
        apptest::holdToken(*env, *service);
    }

    // A team member chatting for the owner approves a card that makes goals or check-ins there only
    // with the right making them on their pages asks; without it the card says which right it
    // lacks, nothing is sent and the card stays open.
    void approvingAsksTheAreasRight_data()
    {
        // Each row pairs a turn with the rights held while its card is answered. The refusal
        // column decides the outcome too: empty text means the approval must go through.
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("refusal");  // the toast, "" when the answer is sent
        QTest::newRow("goal, chat only") << "Track a goal for the newsletter" << QStringList{"ai_chat"}
                                         << "Access denied: You don't have permission to access manage goals";
        // Same turn as the row before with one right more, which shows that goals_management alone
        // makes the difference between refusal and success.
        QTest::newRow("goal, goals manager")
            << "Track a goal for the newsletter" << QStringList{"ai_chat", "goals_management"} << "";
        QTest::newRow("check-in, chat only") << "Set a routine for news" << QStringList{"ai_chat"}
                                             << "Access denied: You don't have permission to access task management";
        QTest::newRow("follow-up plan, chat only") << "Follow up with a sequence" << QStringList{"ai_chat"}
                                                   << "Access denied: You don't have permission to access contacts_management";
        // A mandate asks for no right beyond the chat's own, so ai_chat is enough and no toast is
        // expected.
        QTest::newRow("mandate, chat only") << "Make a mandate for press" << QStringList{"ai_chat"} << "";
    }
    // The card is raised on the own account and only then answered as a member with the row's
    // rights, so a refusal can come from the approval alone and not from sending the turn.
    void approvingAsksTheAreasRight()
    {
        QFETCH(QString, turn);
        QFETCH(QStringList, held);
        QFETCH(QString, refusal);
        // Declared before the chat and the card model, so it is destroyed after them and still
        // receives a toast they might show late.
        RecordedToasts toasts;
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(turn)));
        QVERIFY(apptest::chatSettles(chat));
        // A copy, not a reference, because the chat's list goes on changing while the id is still
        // needed for the card model.
        const Message raised = chat.messages().last();
        QCOMPARE(ApprovalCards::name(Approvals::interruptCardFor(raised)), QStringLiteral("typed"));
        // Taken before the account is switched, and held in a named variable so that it lasts
        // until the function returns, on a failed check as well.
        const auto ownAccount = apptest::ownAccountAtEnd();
        apptest::actAsMemberHolding(held);
        // Clearing here leaves only the approval's own requests in the journal. Without it,
        // answers sent by earlier tests to the same service would be counted below.
        service->clearJournal();
        HitlInterruptCardModel model;
        model.setService(&chat);
        model.setMessageId(raised.id);
        QVERIFY(model.actionable());
        // The result is kept rather than verified at once, because false is the right outcome in
        // the refused rows.
        const bool sent = apptest::waitForOrThrow(model.approveTask());
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(sent, refusal.isEmpty());
        // The two must be opposites: an answer that went out closes the card, a refused one leaves
        // it open for another try.
        QCOMPARE(model.actionable(), !sent);
        int resumes = 0;
        // Adds one for each journal entry whose path is the answer endpoint. An entry without a
        // path reads as "" and adds nothing.
        for (const auto& e : service->journal())
            resumes += e.value("path", "") == "/conversation/respond";
        // Compares the exact number, so an answer sent twice fails just as one sent despite the
        // refusal does.
        QCOMPARE(resumes, sent ? 1 : 0);
        // The list is searched for a whole equal string. In the granted rows the refusal is "",
        // which no recorded toast can equal since each holds at least ": ", so both sides are
        // false. Other toasts do not disturb the check.
        QCOMPARE(toasts.shown.contains(refusal), !refusal.isEmpty());
    }

    // The card column picks the model that answers, and the two kind columns tie the payload
    // received to the event sent back. Proposals are answered with confirm-proposal-v1 or
    // cancel-proposal-v1, prerequisites with confirm-prerequisite-v1 or cancel-prerequisite-v1.
    void answerAndContinue_data()
    {
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("card");      // ApprovalCards' name of the card
        QTest::addColumn<QString>("kind");      // the payload kind raised, "" for none
        QTest::addColumn<QString>("answer");    // approve, decline, answer, submit
        QTest::addColumn<QString>("sentKind");  // resume event kind on the wire, "" for none
        QTest::addColumn<QString>("reply");     // the continuation streamed after the answer

        // The one row whose proposal is edited before it is approved. The reply quotes the edited
        // name, so it depends on the edit having reached the service.
        QTest::newRow("goal, renamed") << "Track a goal for the newsletter"
                                       << "typed"
                                       << "goal-proposal-v1"
                                       << "approve"
                                       << "confirm-proposal-v1"
                                       << "Done — the goal “Newsletter to 6k” is set up and I'll report on its pace every week.";
        QTest::newRow("mandate") << "Make a mandate for press"
                                 << "typed"
                                 << "mandate-proposal-v1"
                                 << "approve"
                                 << "confirm-proposal-v1"
                                 << "The rule “Flag negative press” is active.";
        QTest::newRow("playbook declined") << "Remember this for the playbook"
                                           << "typed"
                                           << "playbook-proposal-v1"
                                           << "decline"
                                           << "cancel-proposal-v1"
                                           << "Okay, I won't save that.";
        QTest::newRow("project") << "Start a project for the launch"
                                 << "typed"
                                 << "project-proposal-v1"
                                 << "approve"
                                 << "confirm-proposal-v1"
                                 << "The project “Spring product launch” is set up.";
        QTest::newRow("sequence") << "Follow up with a sequence"
                                  << "typed"
                                  << "sequence-proposal-v1"
                                  << "approve"
                                  << "confirm-proposal-v1"
                                  << "The follow-up plan “Webinar follow-up” is running.";
        QTest::newRow("routine") << "Set a routine for news"
                                 << "typed"
                                 << "routine-proposal-v1"
                                 << "approve"
                                 << "confirm-proposal-v1"
                                 << "Scheduled “Morning news brief”.";
        QTest::newRow("subject") << "Watch this subject"
                                 << "typed"
                                 << "subject-proposal-v1"
                                 << "approve"
                                 << "confirm-proposal-v1"
                                 << "Now watching “Northwind Traders”.";
        QTest::newRow("widget") << "Add a widget"
                                << "typed"
                                << "widget-proposal-v1"
                                << "approve"
                                << "confirm-proposal-v1"
                                << "The widget is on your dashboard.";
        QTest::newRow("stream") << "Feed a stream of news"
                                << "typed"
                                << "input-stream-proposal-v1"
                                << "approve"
                                << "confirm-proposal-v1"
                                << "The stream “Industry news” is connected.";
        // A prerequisite rather than a proposal: declining it must send the prerequisite's own
        // cancel event.
        QTest::newRow("connection declined") << "I need a connection"
                                             << "typed"
                                             << "connection-prerequisite-v1"
                                             << "decline"
                                             << "cancel-prerequisite-v1"
                                             << "Okay, I'll skip the ad data.";
        QTest::newRow("source") << "Find a source"
                                << "typed"
                                << "source-adapter-prerequisite-v1"
                                << "approve"
                                << "confirm-prerequisite-v1"
                                << "Source added.";
        QTest::newRow("entity") << "Add the entity"
                                << "typed"
                                << "subject-create-prerequisite-v1"
                                << "approve"
                                << "confirm-prerequisite-v1"
                                << "Added “Harbour Coffee Co”.";
        // Carries the same payload kind and event kind as the "mandate" row, so the reply is what
        // tells an update from a creation here. The playbook, widget and stream variants below
        // work the same way.
        QTest::newRow("rule update") << "A rule update please"
                                     << "typed"
                                     << "mandate-proposal-v1"
                                     << "approve"
                                     << "confirm-proposal-v1"
                                     << "The rule “Flag negative press” is updated.";
        QTest::newRow("rule extension") << "Try a rule extension"
                                        << "typed"
                                        << "mandate-proposal-v1"
                                        << "approve"
                                        << "confirm-proposal-v1"
                                        << "“Launch watch” now covers more channels.";
        QTest::newRow("playbook merge") << "Merge a note with what I have"
                                        << "typed"
                                        << "playbook-proposal-v1"
                                        << "approve"
                                        << "confirm-proposal-v1"
                                        << "Merged — the rule now reads as you approved it.";
        QTest::newRow("playbook create declined") << "A new house rule"
                                                  << "typed"
                                                  << "playbook-proposal-v1"
                                                  << "decline"
                                                  << "cancel-proposal-v1"
                                                  << "Okay, I won't keep it.";
        QTest::newRow("widget refresh") << "Refresh tile now"
                                        << "typed"
                                        << "widget-proposal-v1"
                                        << "approve"
                                        << "confirm-proposal-v1"
                                        << "The widget is refreshed.";
        QTest::newRow("webhook stream") << "Take a webhook feed"
                                        << "typed"
                                        << "input-stream-proposal-v1"
                                        << "approve"
                                        << "confirm-proposal-v1"
                                        << "The stream “Shop orders” is ready for events.";
        QTest::newRow("stream update") << "Change the feed"
                                       << "typed"
                                       << "input-stream-proposal-v1"
                                       << "approve"
                                       << "confirm-proposal-v1"
                                       << "The stream “Industry news” is updated.";
        QTest::newRow("source without candidates") << "A bare adapter"
                                                   << "typed"
                                                   << "source-adapter-prerequisite-v1"
                                                   << "approve"
                                                   << "confirm-prerequisite-v1"
                                                   << "Saved — it starts once the source is connected.";
        QTest::newRow("connection, web address") << "Link https please"
                                                 << "typed"
                                                 << "connection-prerequisite-v1"
                                                 << "approve"
                                                 << "confirm-prerequisite-v1"
                                                 << "Saved — it starts once LinkedIn is connected.";
        QTest::newRow("connection, other address") << "Link elsewhere please"
                                                   << "typed"
                                                   << "connection-prerequisite-v1"
                                                   << "decline"
                                                   << "cancel-prerequisite-v1"
                                                   << "Okay, no connection.";
        // The reply repeats the two values picked in the test, in the order they were picked, so
        // changing the selection there means changing this text.
        QTest::newRow("question") << "Ask me a question"
                                  << "question"
                                  << "question-card-v1"
                                  << "answer"
                                  << "answer-question-v1"
                                  << "Got it — I'll plan with email, instagram.";
        // Has no payload kind and no resume event: the decisions travel as text in the recorded
        // command, which is compared separately at the end of the test.
        QTest::newRow("batch") << "Run the batch"
                               << "multiItem"
                               << ""
                               << "submit"
                               << ""
                               << "Thanks — I'll act on your decisions (3 items).";
        // Like the batch it has neither kind, and its answer is a fixed command string instead of
        // an event.
        QTest::newRow("plain") << "Need a plain approval"
                               << "plain"
                               << ""
                               << "approve"
                               << ""
                               << "Archived.";
    }
    // One path for all rows: send the turn, check which card it raised, answer through that card's
    // own model, then check the reply, the settled card and the service's record. The interrupt id
    // links the message in the chat to the record on the service.
    void answerAndContinue()
    {
        QFETCH(QString, turn);
        QFETCH(QString, card);
        QFETCH(QString, kind);
        QFETCH(QString, answer);
        QFETCH(QString, sentKind);
        QFETCH(QString, reply);

        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(turn)));
        QVERIFY(apptest::chatSettles(chat));
        const Message raised = chat.messages().last();
        QCOMPARE(ApprovalCards::name(Approvals::interruptCardFor(raised)), card);
        QCOMPARE(Json::string(raised.meta(), "payloadKind"), kind);
        const QString interruptId = Approvals::proposalIdOf(raised);
        // An empty id would fail here, before the loops further down use it to find the messages
        // and the record.
        QVERIFY2(interruptId.startsWith(QLatin1String("int-demo-")), qPrintable(interruptId));

        bool sent = false;
        if (card == QLatin1String("typed")) {
            HitlInterruptCardModel model;
            model.setService(&chat);
            model.setMessageId(raised.id);
            // The typed card must know the payload kind itself. Dropping to the fallback would
            // mean the row no longer tests the card it names.
            QVERIFY(model.handled() && !model.showsFallback());
            // The spaces around the name are deliberate: the record must hold "Newsletter to 6k",
            // so the trimming has to happen between typing and sending.
            if (kind == QLatin1String("goal-proposal-v1"))
                model.setField(0, "name", "  Newsletter to 6k ");
            sent = apptest::waitForOrThrow(answer == QLatin1String("approve") ? model.approveTask() : model.declineTask());
            QVERIFY(!model.actionable());  // settled at once: the resolved bar takes its place
        } else if (card == QLatin1String("question")) {
            QuestionCardMessageModel model;
            model.setService(&chat);
            model.setMessageId(raised.id);
            // Only selected values are given here, no free text; the test for unsent answers
            // submits both.
            sent = apptest::waitForOrThrow(model.submitTask(QVariantMap{{"selectedValues", QVariantList{"email", "instagram"}}}));
        } else if (card == QLatin1String("multiItem")) {
            MultiItemHitlCardModel model;
            model.setService(&chat);
            model.setMessageId(raised.id);
            // With no decision made yet the batch must not be ready to send.
            QVERIFY(!model.canSubmit());
            // The blanket decision comes first and the one for item-3 is set over it. The result
            // is approve for item-1 and item-2, and rework with its feedback for item-3.
            model.setBlanket("approve");
            model.setDecision("item-3", "rework");
            model.setFeedback("item-3", "Send it on Monday");
            sent = apptest::waitForOrThrow(model.submitTask());
        } else {
            ChatInterruptCardModel model;
            model.setService(&chat);
            model.setMessageId(raised.id);
            model.approve();
            // Read directly after approve(), before events are processed again, as the proof that
            // the call started something. Waiting first could let the chat finish and both flags
            // turn false.
            sent = chat.isSending() || chat.isStreaming();  // not awaited: the plain card has no busy state
        }
        // Checked before waiting for the chat, so an answer that never went out fails here and not
        // later as a wrong reply.
        QVERIFY(sent);
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(chat.messages().last().content, reply);
        // Looks through the whole list, because the continuation now stands last and the card is
        // further up. A message that carries this interrupt must have turned into the resolved
        // bar.
        for (const Message& m : chat.messages())
            if (Approvals::proposalIdOf(m) == interruptId)
                QCOMPARE(ApprovalCards::name(Approvals::interruptCardFor(m)), QStringLiteral("resolvedBar"));

        // The service kept the answer as it arrived.
        ordered_json recorded;
        // The records of earlier rows are still on the service, so the right one is picked by
        // interrupt id. If several matched, the last would be taken.
        for (const auto& r : service->records("interrupt_resumes"))
            if (r.value("interruptId", "") == interruptId.toStdString())
                recorded = r;
        // A default-made JSON value is null, so this fails when no record matched, before the
        // fields are read.
        QVERIFY(recorded.is_object());
        // Where the record holds no event object, as for the batch and plain cards, the kind reads
        // as "" and so matches the empty column of those rows.
        QCOMPARE(Json::qstr(recorded["resumeEvent"].is_object() ? recorded["resumeEvent"].value("kind", "") : ""), sentKind);
        // Index 0 is the same item that was edited through setField(0, …), now without the spaces
        // typed around the name.
        if (kind == QLatin1String("goal-proposal-v1"))
            QCOMPARE(Json::qstr(recorded["resumeEvent"]["editedPayload"][0]["name"].get<std::string>()),
                     QStringLiteral("Newsletter to 6k"));
        // Compared as text, so the order of the keys counts as well. Feedback may appear only on
        // item-3, the one item that was given any.
        if (card == QLatin1String("multiItem"))
            QCOMPARE(
                Json::qstr(recorded["command"].get<std::string>()),
                QStringLiteral(
                    R"({"type":"multi_item_decisions","decisions":{"item-1":{"decision":"approve"},"item-2":{"decision":"approve"},"item-3":{"decision":"rework","feedback":"Send it on Monday"}}})"));
        if (card == QLatin1String("plain"))
            QCOMPARE(Json::qstr(recorded["command"].get<std::string>()), QStringLiteral("HITL_ACTION::APPROVE"));
    }

    // What the answer says before it asks stays above its card, as it streamed and when the
    // conversation is read again; an answer that says nothing first leaves the card alone.
    void leadInStaysAboveTheCard_data()
    {
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("leadIn");  // "" for none
        QTest::newRow("goal") << "Track a goal for the newsletter"
                              << "typed"
                              << "I can track that as a goal.";
        QTest::newRow("follow-up plan") << "Follow up with a sequence"
                                        << "typed"
                                        << "I can follow up for you.";
        // The empty text makes the check look for the user's own turn directly above the card.
        QTest::newRow("nothing said first") << "Need a plain approval"
                                            << "plain"
                                            << "";
    }
    // The same check runs on two lists: the one built while the answer streamed and the one a
    // second chat reads back from the service. Both must have the same shape.
    void leadInStaysAboveTheCard()
    {
        QFETCH(QString, turn);
        QFETCH(QString, card);
        QFETCH(QString, leadIn);
        // A failed check inside a lambda returns from the lambda only, so the caller has to ask
        // whether the test has failed before it goes on.
        auto check = [&](const QList<Message>& list) {
            // Guards the size() - 2 below, which would be out of range in a list with a single
            // message.
            QVERIFY(list.size() >= 2);
            QCOMPARE(ApprovalCards::name(Approvals::interruptCardFor(list.last())), card);
            const Message& before = list.at(list.size() - 2);
            if (leadIn.isEmpty()) {
                QCOMPARE(before.role(), QStringLiteral("user"));
                return;
            }
            QCOMPARE(before.content.trimmed(), leadIn);
            // The lead-in must be an ordinary message of its own: it names no card and stays
            // active beside the pending one.
            QCOMPARE(ApprovalCards::name(Approvals::interruptCardFor(before)), QStringLiteral("none"));
            QCOMPARE(before.status, Status::ACTIVE);
        };
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(turn)));
        QVERIFY(apptest::chatSettles(chat));
        check(chat.messages());
        // Stops here after a failure in the streamed list, so that a second failure from the
        // reopened one does not hide which of the two was wrong.
        if (QTest::currentTestFailed())
            return;
        // A new chat starts without the first one's messages, so what it lists comes from reading
        // the conversation again.
        ChatService reopened;
        apptest::waitForOrThrow(reopened.initializeConversation(chat.conversationId().value_or(QString())));
        check(reopened.messages());
    }

    // What an approval makes shows in the menus' badges once the answer after it has ended.
    void menuCountsFollowAnApproval_data()
    {
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("countKey");
        QTest::newRow("check-in") << "Set a routine for news"
                                  << "routines";
        QTest::newRow("follow-up plan") << "Follow up with a sequence"
                                        << "sequences";
    }
    // Reads the count, lets an approval create one thing, and waits for the bus to follow. The
    // test does not refresh the bus after approving, so the new count has to come from the
    // approval itself.
    void menuCountsFollowAnApproval()
    {
        QFETCH(QString, turn);
        QFETCH(QString, countKey);
        MenuCountsBus& bus = MenuCountsBus::instance();
        // The bus is one instance for the whole process; clearing it drops counts left by earlier
        // tests before the baseline is read.
        bus.clear();
        apptest::waitForOrThrow(bus.refresh());
        QVERIFY(bus.loaded());
        // A baseline is needed because other tests approve routines and sequences on the same
        // service. If it reads 2, the test waits for 3.
        const int before = bus.counts().byKey(countKey);

        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(turn)));
        QVERIFY(apptest::chatSettles(chat));
        HitlInterruptCardModel card;
        card.setService(&chat);
        card.setMessageId(chat.messages().last().id);
        QVERIFY(apptest::waitForOrThrow(card.approveTask()));
        QVERIFY(apptest::chatSettles(chat));
        // The update arrives some time after the chat has settled, so it is polled for up to ten
        // seconds. Asking for no request in flight as well keeps a refresh from running on past
        // the end of the test.
        QVERIFY(QTest::qWaitFor([&] { return !bus.inFlight() && bus.counts().byKey(countKey) == before + 1; }, 10000));
        bus.clear();
    }

    // What was typed on a conversation's cards and not sent is the conversation's for the session:
    // its chat gone (the page left) and the conversation opened again, a card made for it finds
    // the proposal's edit or the question's answer as they were left. After a sign-out (the same
    // account signed in again), or once the answer went out, it finds none.
    void unsentAnswersOutliveTheChat_data()
    {
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("between");  // "" (opened again), "sign-out", "answered"
        QTest::addColumn<bool>("kept");
        // Two cards with three ways to go on make six rows, for example "proposal, opened again".
        // The edit or answer is kept only in the rows where the conversation is simply opened
        // again.
        const QList<std::pair<const char*, QString>> cards{{"proposal", QStringLiteral("Track a goal for the newsletter")},
                                                           {"question", QStringLiteral("Ask me a question")}};
        for (const auto& [card, turn] : cards) {
            // The names are plain char pointers; going through string_view compares their text and
            // not their addresses.
            const QString kind = card == std::string_view("proposal") ? QStringLiteral("typed") : QStringLiteral("question");
            QTest::addRow("%s, opened again", card) << turn << kind << "" << true;
            QTest::addRow("%s, signed out and in again", card) << turn << kind << "sign-out" << false;
            QTest::addRow("%s, answer sent", card) << turn << kind << "answered" << false;
        }
    }
    // Types on a card in a first chat, lets that chat go, does what the row says in between, and
    // looks at the card again through a second chat. Only ids and the starting name are carried
    // over.
    void unsentAnswersOutliveTheChat()
    {
        QFETCH(QString, turn);
        QFETCH(QString, card);
        QFETCH(QString, between);
        QFETCH(bool, kept);
        const QString typedName = QStringLiteral("Newsletter to 6k");
        const QStringList picked{QStringLiteral("instagram")};
        const QString words = QStringLiteral("and the blog");

        // Declared outside the block because they are needed once the first chat and its card
        // model are gone.
        QString conversationId;
        QString interruptId;
        QString startName;
        {
            ChatService chat;
            QVERIFY(apptest::waitForOrThrow(chat.sendMessage(turn)));
            QVERIFY(apptest::chatSettles(chat));
            conversationId = chat.conversationIdText();
            QVERIFY(!conversationId.isEmpty());
            const Message raised = chat.messages().last();
            interruptId = Approvals::proposalIdOf(raised);
            QCOMPARE(ApprovalCards::name(Approvals::interruptCardFor(raised)), card);
            if (card == QLatin1String("typed")) {
                HitlInterruptCardModel model;
                model.setService(&chat);
                model.setMessageId(raised.id);
                startName = model.field(0, "name");
                // The proposed name must exist and differ from the typed one, or the last
                // comparison could not tell a kept edit from a lost one.
                QVERIFY(!startName.isEmpty() && startName != typedName);
                model.setField(0, "name", typedName);
                if (between == QLatin1String("answered")) {
                    QVERIFY(apptest::waitForOrThrow(model.approveTask()));
                    QVERIFY(apptest::chatSettles(chat));
                }
            } else {
                QuestionCardMessageModel model;
                model.setService(&chat);
                model.setMessageId(raised.id);
                // Stores the selection and the words without sending them, which is the question
                // card's counterpart to setField() on a proposal.
                model.keepAnswer(picked, words);
                if (between == QLatin1String("answered")) {
                    // Submits the same selection and words that were kept, so finding them gone
                    // later is due to the sending and not to a different answer.
                    QVERIFY(apptest::waitForOrThrow(
                        model.submitTask(QVariantMap{{"selectedValues", QVariantList{"instagram"}}, {"freeText", words}})));
                    QVERIFY(apptest::chatSettles(chat));
                }
            }
        }
        // Runs after the block has closed, so the first chat is already destroyed when the account
        // signs out.
        if (between == QLatin1String("sign-out")) {
            apptest::waitForOrThrow(AuthService::instance().signOut(QStringLiteral("test")));
            apptest::signInAgain(*service);
        }

        ChatService reopened;
        apptest::waitForOrThrow(reopened.initializeConversation(conversationId));
        QVERIFY(!reopened.loadFailed());
        // The card's message as the service keeps it.
        QString messageId;
        // The message is found by its interrupt id, not by the id it had in the first chat, since
        // the list now comes from the service.
        for (const Message& m : reopened.messages())
            if (Approvals::proposalIdOf(m) == interruptId) {
                messageId = m.id;
                // An answered card comes back as the resolved bar. In the other rows it must still
                // be the open card, or there would be nothing left to type on.
                QCOMPARE(ApprovalCards::name(Approvals::interruptCardFor(m)),
                         between == QLatin1String("answered") ? QStringLiteral("resolvedBar") : card);
            }
        QVERIFY(!messageId.isEmpty());
        if (card == QLatin1String("typed")) {
            HitlInterruptCardModel model;
            model.setService(&reopened);
            model.setMessageId(messageId);
            // When the edit is not kept, the field falls back to the name first proposed, not to
            // an empty one.
            QCOMPARE(model.field(0, "name"), kept ? typedName : startName);
        } else {
            QuestionCardMessageModel model;
            model.setService(&reopened);
            model.setMessageId(messageId);
            // With nothing kept the map has no such entries, and reading them gives an empty list
            // and an empty string, which is what the rows without a kept answer expect.
            const QVariantMap answer = model.keptAnswer().toMap();
            QCOMPARE(answer.value("selected").toStringList(), kept ? picked : QStringList());
            QCOMPARE(answer.value("text").toString(), kept ? words : QString());
        }
    }

    // An answer still on its way when its chat goes (the page left) holds the card no longer: the
    // conversation opened again offers the card's answer, with what was typed on it.
    void answerInFlightWhenTheChatGoes()
    {
        // Held by pointer so that the chat can be destroyed in the middle of the test, while its
        // request is still open.
        auto chat = std::make_unique<ChatService>();
        QVERIFY(apptest::waitForOrThrow(chat->sendMessage(QStringLiteral("Track a goal for the newsletter"))));
        QVERIFY(apptest::chatSettles(*chat));
        const QString conversationId = chat->conversationIdText();
        const QString interruptId = Approvals::proposalIdOf(chat->messages().last());
        {
            // The model lives in its own block because it is given a plain pointer to the chat and
            // has to be gone before the chat is reset.
            HitlInterruptCardModel model;
            model.setService(chat.get());
            model.setMessageId(chat->messages().last().id);
            model.setField(0, "name", "Newsletter to 6k");
            // Scripted before approving, so that the answer is held at the service until
            // releaseHeld() and the chat can go while it is on its way.
            service->script(
                {{"role", "ai"}, {"method", "POST"}, {"path", "/conversation/respond"}, {"passThrough", true}, {"held", true}});
            model.approve();
            QVERIFY(model.busy());
            // Being busy only shows that the card has started. Waiting for the held request makes
            // sure the answer has reached the service before the chat is destroyed.
            QVERIFY(QTest::qWaitFor([&] { return service->heldCount() == 1; }, 10000));
        }
        chat.reset();

        ChatService reopened;
        apptest::waitForOrThrow(reopened.initializeConversation(conversationId));
        QString messageId;
        for (const Message& m : reopened.messages())
            if (Approvals::proposalIdOf(m) == interruptId)
                messageId = m.id;
        QVERIFY(!messageId.isEmpty());
        HitlInterruptCardModel model;
        model.setService(&reopened);
        model.setMessageId(messageId);
        // Both values are read while the request is still held and verified only after its
        // release. A failed check returns at once, and checking first would leave the request held
        // for the tests that follow.
        const bool busy = model.busy();
        const QString name = model.field(0, "name");
        service->releaseHeld();
        QVERIFY(!busy);
        QCOMPARE(name, QStringLiteral("Newsletter to 6k"));
    }

    // Each run raises a fresh interrupt: a second card in the same conversation is pending again.
    void secondRunRaisesFreshCard()
    {
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("Set a routine"))));
        QVERIFY(apptest::chatSettles(chat));
        const QString first = Approvals::proposalIdOf(chat.messages().last());
        // Answers through the chat directly, without a card model. The same interrupt id goes in
        // twice, as the argument and inside the cancel event.
        QVERIFY(apptest::waitForOrThrow(
            chat.sendInterruptResponse(first, QStringLiteral("REJECT"), std::make_shared<CancelProposalEventV1>(first))));
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("Set a routine again"))));
        QVERIFY(apptest::chatSettles(chat));
        const Message second = chat.messages().last();
        // A different id shows that the second turn has its own interrupt, and the typed card
        // below shows that the earlier refusal did not settle it.
        QVERIFY(Approvals::proposalIdOf(second) != first);
        QCOMPARE(ApprovalCards::name(Approvals::interruptCardFor(second)), QStringLiteral("typed"));
    }
};
// The class with Q_OBJECT is defined in this source file, so its generated moc code is included
// after it, where the full definition is known.
APP_TEST_CLASS(ApprovalConversationTest)
#include "test_approval_conversations.moc"
