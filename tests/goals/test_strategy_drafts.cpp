// A strategy setup conversation against the local service, end to end: the session opens, the
// first message brings the draft, "Lock it in" commits the session and then approves, "Tweak
// something" sends the note back. Commit failures stop the approval; any success lets it go; a
// commit that went through is never sent twice for its draft.
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "services/authoring_service.h"
#include "services/chat_service.h"
#include "services/setup_session_service.h"
#include "test_env.h"
#include "quick_service_hooks.h"
#include "signed_in_service.h"
#include "chat_idle.h"
#include "test_main.h"
#include "view_models/approvals/strategy_draft_card_model.h"
#include "wait_for.h"
#include "utils/app_clock.h"

namespace {
template <typename T>
T waitDraft(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}
}  // namespace

class StrategyDraftFlowTest : public QObject {
    Q_OBJECT
    SignedInService fx;

    // A chat in a fresh setup conversation whose last message is the draft; the draft's card.
    QString openDraft(ChatService& chat, StrategyDraftCardModel& card, const char* prompt, const char* origin = "new")
    {
        AuthoringService authoring;
        const QString conversationId = waitDraft(
            authoring.openSession(ordered_json{{"goalId", "goal-m-1"}}, QString::fromLatin1(origin)));
        waitDraft(chat.initializeConversation(conversationId));
        if (!waitDraft(chat.sendMessage(QString::fromUtf8(prompt))) || !apptest::chatSettles(chat))
            return {};
        card.setService(&chat);
        card.setMessageId(chat.messages().last().id);
        return conversationId;
    }
    QString draftStatus(ChatService& chat)
    {
        return Json::string(chat.messages().isEmpty() ? ordered_json() : chat.messages().at(chat.messages().size() - 2).meta(),
                            "resolutionKind");
    }

private slots:
    void initTestCase() { fx.startForSuite(); }
    void cleanupTestCase() { fx.stop(); }
    void init() { fx.signInAfresh(); }

    // Lock-in of a version-1 draft: the commit carries an empty object, then the approval; any 2xx
    // commit lets the approval go, anything else stops it with the commit's error.
    void lockIn_data()
    {
        QTest::addColumn<int>("commitStatus");  // 0: the service's own answer (201)
        QTest::addColumn<bool>("approved");
        QTest::addColumn<QString>("error");
        QTest::newRow("the service's 201") << 0 << true << "";
        QTest::newRow("200") << 200 << true << "";
        QTest::newRow("409") << 409 << false << "Failed to commit strategy: 409";
        QTest::newRow("500") << 500 << false << "Failed to commit strategy: 500";
    }
    void lockIn()
    {
        QFETCH(int, commitStatus);
        QFETCH(bool, approved);
        QFETCH(QString, error);
        ChatService chat;
        StrategyDraftCardModel card;
        QVERIFY(!openDraft(chat, card, "Help me build a strategy for: Grow the newsletter to 5,000 readers.").isEmpty());
        QCOMPARE(card.version(), 1);
        QVERIFY(card.actionable());
        if (commitStatus)
            fx.service->script(QStringLiteral("api"), QStringLiteral("POST"), QStringLiteral("/setup/sessions/:id/commit"),
                               commitStatus, ordered_json{{"status", commitStatus < 300 ? "success" : "error"}});
        fx.service->clearJournal();
        const bool done = waitDraft(card.lockInTask({}, {}));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(done, approved);
        const auto commits = fx.service->requests("POST", "/setup/sessions/");
        QCOMPARE(commits.size(), 1);
        QCOMPARE(QString::fromStdString(commits.first()["body"].dump()), QStringLiteral("{}"));
        const auto answers = fx.service->requests("POST", "/conversation/respond");
        QCOMPARE(answers.size(), approved ? 1 : 0);
        if (approved) {
            QCOMPARE(Json::string(answers.first()["body"]["resumeEvent"], "kind"), QStringLiteral("confirm-proposal-v1"));
            QCOMPARE(Json::string(answers.first()["body"], "command"), QStringLiteral("HITL_ACTION::APPROVE"));
            QCOMPARE(draftStatus(chat), QStringLiteral("finalized"));
            if (!commitStatus) {
                bool listed = false;
                for (const auto& s : fx.service->records(QStringLiteral("strategies"), QStringLiteral("mendara")))
                    listed = listed || (Json::string(s, "status") == QLatin1String("ACTIVE") &&
                                        Json::string(s, "setupConversationId") == chat.conversationId().value_or(QString()));
                QVERIFY(listed);
            }
        } else {
            QVERIFY2(chat.errorText().startsWith(error), qPrintable(chat.errorText()));
            QVERIFY(card.actionable());
        }
        QVERIFY(!card.busy());
    }

    // "Lock it in" works wherever a draft is offered: in a conversation typed from the home, which
    // the draft's turn makes a strategy setup conversation, as in one a Strategize control opened.
    // The strategy runs with the draft's narrative (and name, where it has one), the draft is
    // approved, the draft names the conversation it came in, and the reopened conversation says
    // what it sets up.
    void lockInWhereverOffered_data()
    {
        QTest::addColumn<QString>("origin");  // empty: a new conversation from the home composer
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("originShown");
        QTest::addColumn<QString>("name");  // the strategy's, the draft naming none in version 1
        QTest::newRow("typed from the home") << ""
                                             << "build a strategy for the newsletter" << 1 << "dashboard-typed"
                                             << "New strategy";
        QTest::newRow("typed from the home, a plan already set up")
            << ""
            << "I want to restrategize the newsletter" << 2 << "dashboard-typed"
            << "Newsletter growth plan";
        QTest::newRow("a Strategize control") << "new"
                                              << "Help me build a strategy for this goal." << 1 << "new"
                                              << "New strategy";
    }
    void lockInWhereverOffered()
    {
        QFETCH(QString, origin);
        QFETCH(QString, prompt);
        QFETCH(int, version);
        QFETCH(QString, originShown);
        QFETCH(QString, name);
        ChatService chat;
        if (origin.isEmpty()) {
            chat.initializeNewChat();
        } else {
            AuthoringService authoring;
            waitDraft(chat.initializeConversation(waitDraft(authoring.openSession(ordered_json::object(), origin))));
        }
        QVERIFY(waitDraft(chat.sendMessage(prompt)));
        QVERIFY(apptest::chatSettles(chat));
        const QString conversationId = chat.conversationId().value_or(QString());
        QVERIFY(!conversationId.isEmpty());
        StrategyDraftCardModel card;
        card.setService(&chat);
        card.setMessageId(chat.messages().last().id);
        QCOMPARE(card.version(), version);
        QVERIFY(card.actionable());
        const ordered_json payload = chat.messages().last().meta().value("payload", ordered_json());
        if (version == 1)
            QCOMPARE(Json::string(payload, "conversationId"), conversationId);
        const QString narrative = Json::string(payload, version == 1 ? "narrative" : "proposedNarrative");
        QVERIFY(!narrative.isEmpty());
        fx.service->clearJournal();
        QVERIFY2(waitDraft(chat.finalizeStrategyDraft(card.proposalId())), qPrintable(chat.errorText()));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(chat.errorText(), QString());
        QCOMPARE(draftStatus(chat), QStringLiteral("finalized"));
        QList<ordered_json> running;
        for (const auto& s : fx.service->records(QStringLiteral("strategies"), QStringLiteral("mendara")))
            if (Json::string(s, "status") == QLatin1String("ACTIVE") && Json::string(s, "setupConversationId") == conversationId)
                running << s;
        QCOMPARE(running.size(), 1);
        QCOMPARE(Json::string(running.first(), "name"), name);
        QCOMPARE(Json::string(running.first(), "narrative"), narrative);
        QCOMPARE(fx.service->requests("POST", "/conversation/respond").size(), 1);
        ChatService reopened;
        waitDraft(reopened.initializeConversation(conversationId));
        QVERIFY(reopened.setupSessionContext().has_value());
        QCOMPARE(reopened.setupSessionContext()->kind, QStringLiteral("strategy"));
        QCOMPARE(reopened.setupSessionContext()->originHint.value_or(QString()), originShown);
    }

    // A conversation with no strategy session left to commit (one setting up something else, or
    // one whose strategy is locked in) is answered in words, not with a draft "Lock it in" could
    // not commit.
    void noDraftWithoutASessionToCommit_data()
    {
        QTest::addColumn<bool>("goalSession");
        QTest::addColumn<QString>("said");
        QTest::newRow("a goal's setup") << true << "This conversation is setting up a goal";
        QTest::newRow("locked in already") << false << "This conversation's strategy is locked in already";
    }
    void noDraftWithoutASessionToCommit()
    {
        QFETCH(bool, goalSession);
        QFETCH(QString, said);
        ChatService chat;
        if (goalSession) {
            SetupSessionService sessions;
            const auto handle = waitDraft(
                sessions.openSession(ordered_json::object(), SetupKind::goal, SetupOriginHint::newSession));
            waitDraft(chat.initializeConversation(handle.conversationId));
        } else {
            chat.initializeNewChat();
            QVERIFY(waitDraft(chat.sendMessage(QStringLiteral("build a strategy for the newsletter"))));
            QVERIFY(apptest::chatSettles(chat));
            StrategyDraftCardModel card;
            card.setService(&chat);
            card.setMessageId(chat.messages().last().id);
            QVERIFY(waitDraft(chat.finalizeStrategyDraft(card.proposalId())));
            QVERIFY(apptest::chatSettles(chat));
        }
        QVERIFY(waitDraft(chat.sendMessage(QStringLiteral("build a strategy for the newsletter"))));
        QVERIFY(apptest::chatSettles(chat));
        const Message last = chat.messages().last();
        QVERIFY2(last.content.startsWith(said), qPrintable(last.content));
        QVERIFY(Json::string(last.meta(), "type") != QLatin1String("interrupt"));
    }

    // After a commit that went through and an approval that failed, "Lock it in" again sends the
    // approval alone.
    void lockInAfterFailedApprovalSendsNoSecondCommit()
    {
        ChatService chat;
        StrategyDraftCardModel card;
        QVERIFY(!openDraft(chat, card, "Help me build a strategy for: Grow the newsletter to 5,000 readers.").isEmpty());
        fx.service->script(QStringLiteral("ai"), QStringLiteral("POST"), QStringLiteral("/conversation/respond"), 500,
                           ordered_json{{"error", "busy"}});
        fx.service->clearJournal();
        QVERIFY(!waitDraft(card.lockInTask({}, {})));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(fx.service->requests("POST", "/setup/sessions/").size(), 1);
        QVERIFY(card.actionable());
        QVERIFY(waitDraft(card.lockInTask({}, {})));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(fx.service->requests("POST", "/setup/sessions/").size(), 1);
        QCOMPARE(fx.service->requests("POST", "/conversation/respond").size(), 2);
        QCOMPARE(draftStatus(chat), QStringLiteral("finalized"));
    }

    // A version-2 draft (a restrategize session) commits the chosen name and description; a
    // blank field hands over the proposal's own. The strategy it names is replaced.
    void lockInVersionTwo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("narrative");
        QTest::addColumn<QString>("body");
        QTest::newRow("typed, trimmed") << "  Ward 4 plan "
                                        << " Short. "
                                        << R"({"name":"Ward 4 plan","narrative":"Short."})";
        QTest::newRow("cleared falls back")
            << "   "
            << ""
            << R"({"name":"Newsletter growth plan","narrative":"Watch what Ward 4 talks about and turn it into newsletter issues people forward."})";
    }
    void lockInVersionTwo()
    {
        QFETCH(QString, name);
        QFETCH(QString, narrative);
        QFETCH(QString, body);
        ChatService chat;
        StrategyDraftCardModel card;
        AuthoringService authoring;
        const QString conversationId = waitDraft(authoring.openSession(
            ordered_json{{"goalId", "goal-m-2"}, {"existingStrategyId", "strat-m-7"}}, QStringLiteral("restrategize")));
        waitDraft(chat.initializeConversation(conversationId));
        QVERIFY(waitDraft(chat.sendMessage(AuthoringService::restrategizePrompt(QStringLiteral("Radio spots")))));
        QVERIFY(apptest::chatSettles(chat));
        card.setService(&chat);
        card.setMessageId(chat.messages().last().id);
        QCOMPARE(card.version(), 2);
        fx.service->clearJournal();
        card.lockInV2(name, narrative);
        QVERIFY(QTest::qWaitFor([&] { return !card.busy() && fx.service->requests("POST", "/conversation/respond").size() == 1; },
                                10000));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(QString::fromStdString(fx.service->requests("POST", "/setup/sessions/").first()["body"].dump()), body);
        for (const auto& s : fx.service->records(QStringLiteral("strategies"), QStringLiteral("mendara")))
            if (Json::string(s, "id") == QLatin1String("strat-m-7"))
                QCOMPARE(Json::string(s, "status"), QStringLiteral("SUPERSEDED"));
    }

    // "Tweak something": the trimmed note as a refine answer; a blank note sends nothing.
    void tweak()
    {
        ChatService chat;
        StrategyDraftCardModel card;
        QVERIFY(!openDraft(chat, card, "Help me build a strategy for this goal.").isEmpty());
        fx.service->clearJournal();
        QVERIFY(!waitDraft(card.refineTask(QStringLiteral("   "))));
        QCOMPARE(fx.service->requests("POST", "/conversation/respond").size(), 0);
        QVERIFY(waitDraft(card.refineTask(QStringLiteral("  drop the LinkedIn watch  "))));
        QVERIFY(apptest::chatSettles(chat));
        const auto answers = fx.service->requests("POST", "/conversation/respond");
        QCOMPARE(answers.size(), 1);
        QCOMPARE(
            QString::fromStdString(answers.first()["body"]["resumeEvent"].dump()),
            QStringLiteral("{\"kind\":\"refine-proposal-v1\",\"proposalId\":\"%1\",\"instructions\":\"drop the LinkedIn watch\"}")
                .arg(card.proposalId()));
        QCOMPARE(Json::string(answers.first()["body"], "command"), QStringLiteral("HITL_ACTION::REJECT"));
        QCOMPARE(draftStatus(chat), QStringLiteral("refined"));
        QCOMPARE(fx.service->requests("POST", "/setup/sessions/").size(), 0);
    }

    // A tweak whose answer fails keeps its note as typed, for the card of the same draft after a
    // rebuild too; the note that then goes out leaves it empty.
    void tweakThatFailsKeepsItsNote()
    {
        ChatService chat;
        StrategyDraftCardModel card;
        QVERIFY(!openDraft(chat, card, "Help me build a strategy for this goal.").isEmpty());
        fx.service->script(QStringLiteral("ai"), QStringLiteral("POST"), QStringLiteral("/conversation/respond"), 500,
                           ordered_json{{"error", "busy"}});
        const QString note = QStringLiteral("Drop the press check ");
        QVERIFY(!waitDraft(card.refineTask(note)));
        QVERIFY(apptest::chatSettles(chat));
        QVERIFY(card.actionable());
        QCOMPARE(card.unsentNote(), note);
        StrategyDraftCardModel rebuilt;
        rebuilt.setService(&chat);
        rebuilt.setMessageId(card.messageId());
        QCOMPARE(rebuilt.unsentNote(), note);
        QVERIFY(waitDraft(rebuilt.refineTask(rebuilt.unsentNote())));
        QVERIFY(apptest::chatSettles(chat));
        QCOMPARE(draftStatus(chat), QStringLiteral("refined"));
        QCOMPARE(rebuilt.unsentNote(), QString());
    }
};

APP_TEST_CLASS(StrategyDraftFlowTest)
#include "test_strategy_drafts.moc"
