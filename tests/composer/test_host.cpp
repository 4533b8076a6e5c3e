// The floating composer host: where a message goes in each mode, what stays in the input when a
// send fails, the hand-off to a new conversation, route and modal visibility, and the snapshot
// travelling only with a conversation's first turn.
#include "queued_work.h"
#include "models/json_variant.h"
#include "services/chat_service.h"
#include "services/dio_client.h"
#include "services/literal_dispatcher.h"
#include "services/messaging_composer_api.h"
#include "services/pending_actions_for_thread_service.h"
#include "state/active_screen_context.h"
#include "state/composer_handoff.h"
#include "state/floating_composer_session.h"
#include "state/modal_presence.h"
#include "state/screen_context_registry.h"
#include "utils/text_after_send.h"
#include "act_for_team.h"
#include "composer_thread.h"
#include "held_answer.h"
#include "signed_in_service.h"
#include "streamed_answer.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "widgets/chat/floating_composer_host_model.h"
#include "widgets/composer/input_bar_model.h"
#include "wait_for.h"

#include <QCoro/QCoroTimer>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {
class FakeDrafts : public PendingActionsForThreadService {
public:
    QStringList upserted;
    QStringList declined;
    void upsertSnapshot(const PendingActionSnapshot& s) override { upserted << s.id; }
    QCoro::Task<void> decline(QString id, std::optional<QString> reason) override
    {
        declined << id + QLatin1Char(':') + reason.value_or(QString());
        co_return;
    }
};

// A literal send that the test completes: it succeeds or fails when released.
struct HeldSend {
    int calls = 0;
    QString lastText;
    QStringList texts;
    bool release = false;
    bool fail = false;
    int ended = 0;  // sends that got their answer
};

ScreenSnapshot tasksSnapshot()
{
    ScreenSnapshot s;
    s.source = QStringLiteral("tasks.list");
    s.capturedAt = ScreenSnapshot::capturedNow();
    ScreenSnapshotModule m;
    m.moduleId = QStringLiteral("tasks.list");
    m.title = QStringLiteral("Tasks");
    m.itemCount = 2;
    s.modules = {m};
    return s;
}
using apptest::answerToken;
using apptest::holdingEvent;
using apptest::streamedReply;

}  // namespace

class ComposerHostTest : public QObject {
    Q_OBJECT
    SignedInService fx;
    HeldSend held;
    FakeDrafts drafts;
    QStringList draftCalls;
    bool draftFails = false;
    bool draftColdStart = false;
    apptest::HeldAnswer* draftHold = nullptr;  // a new draft's answer waits on it when set

    // `text` typed into a bar on the composer's host (and its draft) and sent: the send is held
    // until the case releases it.
    void sendHeld(apptest::BoundComposer& composer, InputBarModel& bar, const QString& text)
    {
        bar.setTarget(&composer.host);
        composer.session.setDraft(text);
        bar.setText(text);
        QVERIFY(bar.submit());
        QTRY_COMPARE(held.calls, 1);
    }

    // The assistant's drafts as the cases script them (draftFails, draftColdStart, draftHold).
    void installDraftFakes()
    {
        MessagingComposerApi::setForTesting(
            [this](QString threadId, QString platform, std::optional<QString>,
                   std::optional<QString> guidance) -> QCoro::Task<PendingActionSnapshot> {
                draftCalls << QStringLiteral("draft:%1:%2:%3").arg(threadId, platform, guidance.value_or("-"));
                if (apptest::HeldAnswer* hold = draftHold)
                    co_await *hold;
                co_await QCoro::sleepFor(std::chrono::milliseconds(20));
                if (draftColdStart)
                    throw ColdStartNoSeedError();
                if (draftFails)
                    throw std::runtime_error("bad gateway");
                PendingActionSnapshot drafted;
                drafted.id = QStringLiteral("pa-new");
                co_return drafted;
            },
            [this](QString id, std::optional<QString> guidance) -> QCoro::Task<PendingActionSnapshot> {
                draftCalls << QStringLiteral("regenerate:%1:%2").arg(id, guidance.value_or("-"));
                co_await QCoro::sleepFor(std::chrono::milliseconds(20));
                if (draftFails)
                    throw std::runtime_error("bad gateway");
                PendingActionSnapshot regenerated;
                regenerated.id = id;
                co_return regenerated;
            });
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(fx.start(&why), qPrintable(why));
        LiteralDispatcher::registerSender(
            QStringLiteral("whatsapp_dm"),
            [this](const LiteralSendBinding&, QString text, std::optional<QList<Attachment>>) -> QCoro::Task<void> {
                ++held.calls;
                held.lastText = text;
                held.texts << text;
                while (!held.release)
                    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                ++held.ended;
                if (held.fail)
                    throw std::runtime_error("thread closed");
            });
        installDraftFakes();
    }
    void cleanupTestCase()
    {
        LiteralDispatcher::registerSender(QStringLiteral("whatsapp_dm"), {});
        MessagingComposerApi::setForTesting({}, {});
        fx.stop();
    }
    void init()
    {
        fx.signIn();
        held = HeldSend{};
        drafts.upserted.clear();
        drafts.declined.clear();
        draftCalls.clear();
        draftFails = draftColdStart = false;
        draftHold = nullptr;
        fx.service->clearJournal();
    }

    void handoffEncodesTheQuery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("location");
        QTest::newRow("words and ampersand") << "a b & c"
                                             << "/conversation/new?query=a+b+%26+c";
        QTest::newRow("reserved") << "50% off? yes/no #1"
                                  << "/conversation/new?query=50%25+off%3F+yes%2Fno+%231";
        QTest::newRow("unicode") << "café"
                                 << "/conversation/new?query=caf%C3%A9";
    }
    void handoffEncodesTheQuery()
    {
        QFETCH(QString, text);
        QFETCH(QString, location);
        ScreenContextRegistry dashboard(QStringLiteral("dashboard"));
        QCOMPARE(ComposerHandoff::targetFor(QStringLiteral("/notes"), text, {}, dashboard, nullptr).location, location);
    }

    // Typed on /tasks whose page registered its snapshot for /tasks: the hand-off holds it.
    void handoffCarriesThePagesSnapshot()
    {
        ScreenContextRegistry dashboard(QStringLiteral("dashboard"));
        ActiveScreenContext ctx;
        ctx.setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(tasksSnapshot()); }),
                       QStringLiteral("/tasks"));
        const auto target = ComposerHandoff::targetFor(QStringLiteral("/tasks"), QStringLiteral("a b & c"), {}, dashboard, &ctx);
        QCOMPARE(target.location, QStringLiteral("/conversation/new?query=a+b+%26+c"));
        QVERIFY(target.handoff);
        QCOMPARE(target.handoff->screenSnapshot->source, QStringLiteral("tasks.list"));
        QVERIFY(!target.handoff->attachments);
        QVERIFY(!target.handoff->initialDraft);
        // Another page's builder never answers; the dashboard answers from its registry only.
        QVERIFY(!ComposerHandoff::targetFor(QStringLiteral("/notes"), QStringLiteral("x"), {}, dashboard, &ctx).handoff);
        QVERIFY(!ComposerHandoff::targetFor(QStringLiteral("/dashboard"), QStringLiteral("x"), {}, dashboard, &ctx).handoff);
        ScreenSnapshotModule tile;
        tile.moduleId = QStringLiteral("digest");
        dashboard.registerModule(tile.moduleId, tile);
        QCOMPARE(ComposerHandoff::targetFor(QStringLiteral("/scope"), QStringLiteral("x"), {}, dashboard, &ctx)
                     .handoff->screenSnapshot->source,
                 QStringLiteral("dashboard"));
        Attachment file = Attachment::fromLocalFile("a.pdf", "a", "/tmp/a.pdf", "application/pdf", 1);
        const auto withFile = ComposerHandoff::targetFor(QStringLiteral("/notes"), QStringLiteral("x"), {file}, dashboard, &ctx);
        QCOMPARE(withFile.handoff->attachments->size(), 1);
        QVERIFY(!withFile.handoff->screenSnapshot);
    }

    void noChatGoesToANewConversation()
    {
        apptest::BoundComposer composer;
        auto& [session, host] = composer;
        QStringList handed;
        host.setShellSend([&](const QString& text, const QList<Attachment>& files) {
            handed << text + QStringLiteral("|") + QString::number(files.size());
        });
        session.setDraft(QStringLiteral("a b & c"));
        QCOMPARE(host.handleComposerSend(QStringLiteral("   "), QList<Attachment>{Attachment{}}), SendOutcome::kept);
        QCOMPARE(host.handleComposerSend(QStringLiteral(" a b & c "), std::nullopt), SendOutcome::cleared);
        QCOMPARE(handed, QStringList{QStringLiteral("a b & c|0")});
        QCOMPARE(session.draft(), QString());
    }

    // With a chat attached the turn and both attachments reach it; only its first turn carries a
    // snapshot. The draft goes once the turn went out.
    void attachedChatGetsTheTurn()
    {
        ChatService chat;
        apptest::BoundComposer composer;
        auto& [session, host] = composer;
        session.attach(&chat, std::nullopt, nullptr);
        Attachment a = Attachment::fromJson(ordered_json{{"id", "f1"}, {"url", "http://x/f1"}, {"fileName", "a.pdf"}});
        Attachment b = Attachment::fromJson(ordered_json{{"id", "f2"}, {"url", "http://x/f2"}, {"fileName", "b.png"}});
        session.setDraft(QStringLiteral("summarise these"));
        QCOMPARE(host.handleComposerSend(QStringLiteral("summarise these"), QList<Attachment>{a, b}), SendOutcome::pending);
        QTRY_COMPARE(session.draft(), QString());
        QVERIFY(QTest::qWaitFor([&] { return !chat.isSending() && !chat.isStreaming() && chat.messages().size() >= 2; }, 10000));
        QCOMPARE(chat.messages().first().attachments->size(), 2);
        ordered_json body;
        for (const auto& e : fx.service->journal())
            if (e.value("path", "") == "/conversation/respond")
                body = e["body"];
        QCOMPARE(body["attachments"].size(), size_t(2));
    }

    // The bar's count is in characters, as its field and the service count them: an emoji is
    // one, not the two halves of its pair.
    void lengthCountReadsCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("count");
        const QString emoji = QStringLiteral("\U0001F3E5");
        QTest::newRow("plain, near the limit") << QString(90000, QLatin1Char('a')) << true << QStringLiteral("90000/100000");
        QTest::newRow("emoji, near the limit") << emoji.repeated(90000) << true << QStringLiteral("90000/100000");
        QTest::newRow("emoji, half as many") << emoji.repeated(45000) << false << QStringLiteral("45000/100000");
    }
    void lengthCountReadsCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QFETCH(QString, count);
        InputBarModel bar;
        bar.setText(text);
        QCOMPARE(bar.showsLengthCount(), shown);
        QCOMPARE(bar.lengthCount(), count);
    }

    // A turn the attached chat could not send leaves the draft and the bar's text and attachment
    // for another try; the bar is ready again. While the chat writes its answer the host says so,
    // and the bar's stop reaches the chat.
    void failedChatTurnKeepsTheInput()
    {
        ChatService chat;
        apptest::BoundComposer composer;
        auto& [session, host] = composer;
        session.attach(&chat, std::nullopt, nullptr);
        InputBarModel bar;
        bar.setTarget(&host);
        fx.service->script(QStringLiteral("ai"), QStringLiteral("POST"), QStringLiteral("/conversation/respond"), 503,
                           ordered_json{{"message", "offline"}});
        session.setDraft(QStringLiteral("plan my week"));
        bar.setText(QStringLiteral("plan my week"));
        QVERIFY(bar.submit());
        QTRY_VERIFY(!chat.isSending() && !chat.isStreaming() && bar.sendGlyph() != QLatin1String("spinner"));
        QVERIFY(!chat.errorText().isEmpty());
        QCOMPARE(session.draft(), QStringLiteral("plan my week"));
        QCOMPARE(bar.text(), QStringLiteral("plan my week"));
        QCOMPARE(bar.sendGlyph(), QStringLiteral("send"));
        QVERIFY(chat.messages().isEmpty());

        fx.service->script(holdingEvent(streamedReply({{answerToken("Monday"), 0}, {"[DONE]", 0}}), 1));
        QSignalSpy busy(&host, &FloatingComposerHostModel::busyChanged);
        QVERIFY(bar.submit());
        QTRY_VERIFY(host.answering());
        QTRY_COMPARE(bar.text(), QString());
        QCOMPARE(session.draft(), QString());
        QVERIFY(busy.count() > 0);
        bar.setAnswering(host.answering());
        QVERIFY(bar.stopAnswer());
        QVERIFY(!chat.isStreaming());
        QVERIFY(!host.answering());
        QCOMPARE(Json::string(chat.messages().last().meta(), ChatService::endedEarlyKey),
                 QString::fromLatin1(ChatService::endedStopped));
        QCOMPARE(fx.service->releaseHeld(), 1);  // the answer's end goes out only after the stop
    }

    void snapshotOnlyOnTheFirstTurn()
    {
        ChatService chat;
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("first"), {}, tasksSnapshot())));
        QVERIFY(QTest::qWaitFor([&] { return !chat.isSending() && !chat.isStreaming(); }, 10000));
        QVERIFY(chat.conversationId());
        QVERIFY(apptest::waitForOrThrow(chat.sendMessage(QStringLiteral("second"), {}, tasksSnapshot())));
        QVERIFY(QTest::qWaitFor([&] { return !chat.isSending() && !chat.isStreaming(); }, 10000));
        QList<bool> carried;
        for (const auto& e : fx.service->journal())
            if (e.value("path", "") == "/conversation/respond")
                carried << e["body"].contains("screenSnapshot");
        QCOMPARE(carried, (QList<bool>{true, false}));
    }

    // Mode "you": the draft is declined and the input cleared only once the text went out.
    void verbatimSendClearsOnlyAfterSuccess()
    {
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        session.bindPendingActionsService(&drafts);
        session.bindActivePa(QStringLiteral("pa1"));
        InputBarModel bar;
        sendHeld(composer, bar, QStringLiteral("On my way"));
        QVERIFY(host.busy());
        QCOMPARE(bar.sendGlyph(), QStringLiteral("spinner"));
        QCOMPARE(session.draft(), QStringLiteral("On my way"));  // not yet
        QVERIFY(drafts.declined.isEmpty());
        held.release = true;
        QTRY_VERIFY(!host.busy());
        QCOMPARE(drafts.declined, QStringList{QStringLiteral("pa1:user-sent-own-message")});
        QCOMPARE(session.draft(), QString());
        QCOMPARE(bar.text(), QString());
    }

    // The field stays open while a message goes out: what is typed meanwhile stays in the bar and
    // in the draft once the sent text leaves them, and is taken out once only.
    void keysTypedDuringASendStay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("nothing more") << "On my way"
                                      << "";
        QTest::newRow("more words") << "On my way and bringing the flyers"
                                    << "and bringing the flyers";
        QTest::newRow("the same words again") << "On my way On my way"
                                              << "On my way";
    }
    void keysTypedDuringASendStay()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        InputBarModel bar;
        sendHeld(composer, bar, QStringLiteral("On my way"));
        // The field and the draft it shows, as the composer keeps them in step.
        bar.setText(typed);
        session.setDraft(typed);
        held.release = true;
        QTRY_VERIFY(!host.busy());
        QCOMPARE(held.lastText, QStringLiteral("On my way"));
        QCOMPARE(bar.text(), left);
        QCOMPARE(session.draft(), left);
    }

    void textLeftAfterSend_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("left");
        QTest::newRow("the sent text alone") << "On my way"
                                             << "On my way"
                                             << "";
        QTest::newRow("sent trimmed, the field with blanks") << "  On my way \n"
                                                             << "On my way"
                                                             << "";
        QTest::newRow("typed right after") << "On my wayABC"
                                           << "On my way"
                                           << "ABC";
        QTest::newRow("typed after a blank") << "On my way\nsee you"
                                             << "On my way"
                                             << "see you";
        QTest::newRow("changed within the sent part") << "On our way"
                                                      << "On my way"
                                                      << "On our way";
        QTest::newRow("emptied and typed anew") << "Later"
                                                << "On my way"
                                                << "Later";
        QTest::newRow("nothing sent") << "draft"
                                      << ""
                                      << "draft";
    }
    void textLeftAfterSend()
    {
        QFETCH(QString, current);
        QFETCH(QString, sent);
        QFETCH(QString, left);
        QCOMPARE(::textLeftAfterSend(current, sent), left);
    }

    // A direct-message reply carries text only: the text goes, and the user is told the
    // attachments stayed behind (they are not dropped without a word).
    void verbatimSendSaysAttachmentsStayed()
    {
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        session.setDraft(QStringLiteral("See attached"));
        held.release = true;
        Attachment photo;
        photo.fileName = QStringLiteral("flood.jpg");
        QCOMPARE(host.handleComposerSend(QStringLiteral("See attached"), QList<Attachment>{photo}, nullptr),
                 SendOutcome::pending);
        QTRY_VERIFY(!host.busy());
        QCOMPARE(held.lastText, QStringLiteral("See attached"));
        QCOMPARE(SignedInService::toastTitles(),
                 QStringList{QStringLiteral("Attachments were not sent / This conversation takes text only; your attachments are "
                                            "still in the composer.")});
        QCOMPARE(session.draft(), QString());
    }

    // A reply on its way to one thread holds that thread's composer alone: the user who opens
    // another thread meanwhile sends there at once (no spinner for a send of another thread), back
    // on the first thread the field waits for its own reply and sends it no second time, and each
    // reply, as it ends, takes only its own words out of its own thread's draft.
    void aReplyOnItsWayHoldsOnlyItsThread()
    {
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        InputBarModel bar;
        host.setBar(&bar);
        QObject::connect(&host, &FloatingComposerHostModel::busyChanged, &bar, [&] { bar.setBusy(host.busy()); });
        const QString danas = session.targetKey();
        sendHeld(composer, bar, QStringLiteral("On my way"));
        QVERIFY(host.busy());

        session.declareCapabilities(apptest::whatsappThread(QStringLiteral("Eve"), QStringLiteral("+15550199")));
        const QString eves = session.targetKey();
        QVERIFY(eves != danas);
        bar.setText(session.draft());  // the field shows Eve's draft, empty
        QVERIFY(!host.busy());
        QCOMPARE(bar.sendGlyph(), QStringLiteral("voice"));
        session.setDraft(QStringLiteral("See you at six"));
        bar.setText(session.draft());
        QVERIFY(bar.submit());
        QTRY_COMPARE(held.calls, 2);

        session.declareCapabilities(apptest::whatsappThread());
        bar.setText(session.draft());
        QCOMPARE(session.draft(), QStringLiteral("On my way"));
        QVERIFY(host.busy());
        QCOMPARE(bar.sendGlyph(), QStringLiteral("spinner"));
        QVERIFY(!bar.submit());

        held.release = true;
        QTRY_VERIFY(!host.busy());
        QTRY_COMPARE(session.draftFor(eves), QString());
        QCOMPARE(held.texts, (QStringList{QStringLiteral("On my way"), QStringLiteral("See you at six")}));
        QCOMPARE(session.draft(), QString());
    }

    // A reply still on its way as the user turns to another team leaves the draft it went from,
    // which waits with the team it was typed for: back with that team, the thread shows what was
    // typed after it, never the words already sent (sent again, they would reach the person
    // twice); the other team's draft of the same thread is not touched.
    void aReplySentAcrossATeamSwitchLeavesItsTeamsDraft_data()
    {
        QTest::addColumn<QString>("typedOn");
        QTest::addColumn<QString>("left");
        QTest::newRow("nothing typed after it") << "On my way"
                                                << "";
        QTest::newRow("typed on while it went") << "On my way\nsee you"
                                                << "see you";
    }
    void aReplySentAcrossATeamSwitchLeavesItsTeamsDraft()
    {
        QFETCH(QString, typedOn);
        QFETCH(QString, left);
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        InputBarModel bar;
        host.setBar(&bar);
        sendHeld(composer, bar, QStringLiteral("On my way"));
        session.setDraft(typedOn);

        const QString ownTeam, otherTeam = QStringLiteral("usr-leader-2");
        session.switchAccount(ownTeam, otherTeam);
        QCOMPARE(session.draft(), QString());
        session.setDraft(QStringLiteral("On my way too"));
        bar.setText(session.draft());
        held.release = true;
        QTRY_COMPARE(held.calls, 1);
        QTRY_VERIFY(!host.busy());
        QCOMPARE(session.draft(), QStringLiteral("On my way too"));

        session.switchAccount(otherTeam, ownTeam);
        QCOMPARE(session.draft(), left);
        session.switchAccount(ownTeam, otherTeam);
        QCOMPARE(session.draft(), QStringLiteral("On my way too"));
    }

    // A reply still on its way when its composer goes (the shell left for a full-window page, as
    // a team switch does) leaves its draft all the same: back in the thread, with the team it was
    // typed for, the composer shows what was typed after it, never the words already sent.
    void aReplySentAfterItsComposerWentLeavesItsDraft_data()
    {
        QTest::addColumn<bool>("teamSwitched");
        QTest::newRow("a full-window page shown") << false;
        QTest::newRow("another team worked for") << true;
    }
    void aReplySentAfterItsComposerWentLeavesItsDraft()
    {
        QFETCH(bool, teamSwitched);
        FloatingComposerSession session;
        session.declareCapabilities(apptest::whatsappThread());
        auto host = std::make_unique<FloatingComposerHostModel>();
        host->setSession(&session);
        {
            InputBarModel bar;
            host->setBar(&bar);
            bar.setTarget(host.get());
            session.setDraft(QStringLiteral("On my way"));
            bar.setText(session.draft());
            QVERIFY(bar.submit());
            QTRY_COMPARE(held.calls, 1);
            session.setDraft(QStringLiteral("On my way\nsee you"));
            host.reset();
        }
        const QString ownTeam, otherTeam = QStringLiteral("usr-leader-2");
        if (teamSwitched)
            session.switchAccount(ownTeam, otherTeam);
        held.release = true;
        QTRY_COMPARE(held.ended, 1);
        if (teamSwitched)
            session.switchAccount(otherTeam, ownTeam);
        QCOMPARE(session.draft(), QStringLiteral("see you"));
    }

    void failedVerbatimSendLosesNothing()
    {
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        session.bindPendingActionsService(&drafts);
        session.bindActivePa(QStringLiteral("pa1"));
        InputBarModel bar;
        bar.setTarget(&host);
        session.setDraft(QStringLiteral("On my way"));
        bar.setText(QStringLiteral("On my way"));
        held.release = true;
        held.fail = true;
        QVERIFY(bar.submit());
        QTRY_VERIFY(!host.busy());
        QCOMPARE(SignedInService::toastTitles().size(), 1);
        QVERIFY(SignedInService::toastTitles().first().startsWith(QStringLiteral("Failed to send / ")));
        QVERIFY(drafts.declined.isEmpty());
        QCOMPARE(session.draft(), QStringLiteral("On my way"));
        QCOMPARE(bar.text(), QStringLiteral("On my way"));
        QCOMPARE(bar.sendGlyph(), QStringLiteral("send"));  // ready for another try
    }

    void youModeWithoutABinding()
    {
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        // The thread page left and took its binding; a stale "you" cannot reach anyone.
        session.declareCapabilities(ComposerCapabilitiesFactory::make(nullptr, false, ComposerMode::you));
        QCOMPARE(host.handleComposerSend(QStringLiteral("hello"), std::nullopt), SendOutcome::kept);
        QCOMPARE(SignedInService::toastTitles(), QStringList{QStringLiteral("Cannot send — You mode lost its target.")});
        QCOMPARE(held.calls, 0);
    }

    void guidanceAsksForADraft_data()
    {
        QTest::addColumn<QString>("activePa");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("call");
        QTest::newRow("new draft") << "" << false << "draft:+15550100:WHATSAPP:be brief";
        QTest::newRow("refine") << "pa7" << false << "regenerate:pa7:be brief";
        QTest::newRow("failure keeps the text") << "" << true << "draft:+15550100:WHATSAPP:be brief";
    }
    void guidanceAsksForADraft()
    {
        QFETCH(QString, activePa);
        QFETCH(bool, fails);
        QFETCH(QString, call);
        draftFails = fails;
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        session.setMode(ComposerMode::youPlusAiRefine);
        session.bindPendingActionsService(&drafts);
        if (!activePa.isEmpty())
            session.bindActivePa(activePa);
        session.setDraft(QStringLiteral("be brief"));
        QCOMPARE(host.handleComposerSend(QStringLiteral("be brief"), std::nullopt), SendOutcome::pending);
        QTRY_VERIFY(!host.busy());
        QCOMPARE(draftCalls, QStringList{call});
        QCOMPARE(session.draft(), fails ? QStringLiteral("be brief") : QString());
        QCOMPARE(drafts.upserted.size(), fails ? 0 : 1);
        if (fails)
            QCOMPARE(SignedInService::toastTitles(),
                     QStringList{QStringLiteral("Could not draft the reply / Please try again in a moment.")});
    }

    // Guidance the service refuses as it stands (longer than it takes) is refused again on every
    // try: the user reads the service's reason instead of "try again", and keeps the text to
    // shorten it. The service takes 2,000 characters however many bytes they are (a Cyrillic
    // letter is two).
    void refusedGuidanceSaysWhy_data()
    {
        QTest::addColumn<QString>("guidance");
        QTest::addColumn<bool>("taken");
        // "Упомяни новый зал. " again and again: 2,000 characters are 3,580 bytes.
        const QString cyrillic =
            QStringLiteral("\u0423\u043f\u043e\u043c\u044f\u043d\u0438 \u043d\u043e\u0432\u044b\u0439 \u0437\u0430\u043b. ")
                .repeated(106);
        QTest::newRow("2,013 letters") << QStringLiteral("Please mention the venue change. ").repeated(61) << false;
        QTest::newRow("2,000 Cyrillic characters") << cyrillic.left(2000) << true;
        QTest::newRow("2,001 Cyrillic characters") << cyrillic.left(2001) << false;
    }
    void refusedGuidanceSaysWhy()
    {
        QFETCH(QString, guidance);
        QFETCH(bool, taken);
        MessagingComposerApi::setForTesting({}, {});
        QObject view;  // the client's own failure toasts show only while a view is up
        DioClient::appContext = &view;
        const auto restore = qScopeGuard([this] {
            DioClient::appContext = nullptr;
            installDraftFakes();
        });
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        session.setMode(ComposerMode::youPlusAiRefine);
        session.bindPendingActionsService(&drafts);
        session.setDraft(guidance);
        QCOMPARE(host.handleComposerSend(guidance, std::nullopt), SendOutcome::pending);
        QTRY_VERIFY(!host.busy());
        const auto sent = fx.service->requests(QStringLiteral("POST"), QStringLiteral("/pending-actions/threads/"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(Json::qstr(sent[0]["body"]["guidance"]), guidance.trimmed());
        if (taken) {
            QCOMPARE(SignedInService::toastTitles(), QStringList());
            QCOMPARE(drafts.upserted.size(), 1);
            QCOMPARE(session.draft(), QString());
            return;
        }
        QCOMPARE(
            SignedInService::toastTitles(),
            QStringList{QStringLiteral("Could not draft the reply / \"guidance\" must be a text of at most 2000 characters")});
        QCOMPARE(session.draft(), guidance);
        QCOMPARE(drafts.upserted, QStringList());
    }

    void switchingToAiDraftsOnce()
    {
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        session.bindPendingActionsService(&drafts);
        host.changeMode(ComposerMode::aiRegen);
        QVERIFY(host.drafting());
        session.setMode(ComposerMode::you);
        host.changeMode(ComposerMode::aiRegen);  // the first draft still runs
        QTRY_VERIFY(!host.autoDrafting());
        QCOMPARE(draftCalls, QStringList{QStringLiteral("draft:+15550100:WHATSAPP:-")});
        QCOMPARE(drafts.upserted, QStringList{QStringLiteral("pa-new")});
        QCOMPARE(session.mode(), ComposerMode::aiRegen);
    }

    // The AI mode's status line says the assistant is drafting only while a draft is written:
    // not over a pending draft, and not once that draft was declined with nothing asked for.
    void draftingOnlyWhileADraftIsWritten()
    {
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        session.bindPendingActionsService(&drafts);
        QSignalSpy told(&host, &FloatingComposerHostModel::sessionStateChanged);
        host.changeMode(ComposerMode::aiRegen);
        QVERIFY(host.drafting());
        QVERIFY(!told.isEmpty());
        QTRY_VERIFY(!host.autoDrafting());
        session.bindActivePa(QStringLiteral("pa-new"));  // the thread page binds the draft that came
        QVERIFY(!host.drafting());
        told.clear();
        session.bindActivePa(std::nullopt);  // the draft was declined
        QVERIFY(!told.isEmpty());
        QVERIFY(!host.drafting());
        QCOMPARE(session.mode(), ComposerMode::aiRegen);
        QCOMPARE(draftCalls.size(), 1);
    }

    void coldStartGoesBackToThePreviousMode()
    {
        draftColdStart = true;
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        host.changeMode(ComposerMode::aiRegen);
        QTRY_VERIFY(!host.autoDrafting());
        QCOMPARE(session.mode(), ComposerMode::you);
        QCOMPARE(SignedInService::toastTitles(),
                 QStringList{QStringLiteral("No conversation to draft from yet — type your first reply.")});
    }

    // The draft AI mode asks for belongs to the thread it was asked on: the user opening another
    // thread while it is written finds that thread's drafts untouched (the new one goes to its own
    // thread's list), and the mode they chose there stays when the draft fails.
    void aDraftStaysWithTheThreadItWasAskedFor_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("written") << false;
        QTest::newRow("failed") << true;
    }
    void aDraftStaysWithTheThreadItWasAskedFor()
    {
        QFETCH(bool, fails);
        draftFails = fails;
        apptest::HeldAnswer answer;
        draftHold = &answer;
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        session.bindPendingActionsService(&drafts);
        host.changeMode(ComposerMode::aiRegen);
        QTRY_COMPARE(answer.asked(), 1);
        FakeDrafts eves;
        session.declareCapabilities(apptest::whatsappThread(QStringLiteral("Eve"), QStringLiteral("+15550199")));
        session.bindPendingActionsService(&eves);
        session.setMode(ComposerMode::youPlusAiRefine);
        answer.release();
        QTRY_VERIFY(!host.autoDrafting());
        QCOMPARE(drafts.upserted, fails ? QStringList() : QStringList{QStringLiteral("pa-new")});
        QCOMPARE(eves.upserted, QStringList());
        QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
    }

    // A draft in flight for one thread is that thread's alone: another thread switched to AI
    // meanwhile asks for its own draft and says it is drafting while that one is written; each
    // draft, as it comes, goes to the thread it was asked for, the other still drafting.
    void eachThreadAsksForItsOwnDraft()
    {
        apptest::HeldAnswer danas, eves;
        draftHold = &danas;
        apptest::BoundComposer composer(apptest::whatsappThread());
        auto& [session, host] = composer;
        session.bindPendingActionsService(&drafts);
        host.changeMode(ComposerMode::aiRegen);
        QTRY_COMPARE(danas.asked(), 1);
        FakeDrafts evesDrafts;
        session.declareCapabilities(apptest::whatsappThread(QStringLiteral("Eve"), QStringLiteral("+15550199")));
        session.bindPendingActionsService(&evesDrafts);
        QVERIFY(!host.drafting());  // nothing is being written for Eve's thread yet
        draftHold = &eves;
        host.changeMode(ComposerMode::aiRegen);
        QTRY_COMPARE(eves.asked(), 1);
        QCOMPARE(draftCalls,
                 (QStringList{QStringLiteral("draft:+15550100:WHATSAPP:-"), QStringLiteral("draft:+15550199:WHATSAPP:-")}));
        QVERIFY(host.drafting());
        danas.release();
        QTRY_COMPARE(drafts.upserted, QStringList{QStringLiteral("pa-new")});
        QCOMPARE(evesDrafts.upserted, QStringList());
        QVERIFY2(host.drafting(), "Eve's draft is still being written");
        eves.release();
        QTRY_COMPARE(evesDrafts.upserted, QStringList{QStringLiteral("pa-new")});
        QTRY_VERIFY(!host.autoDrafting());
        QVERIFY(!host.drafting());
        QCOMPARE(drafts.upserted, QStringList{QStringLiteral("pa-new")});
    }

    void routeChangeResetsOnce()
    {
        apptest::BoundComposer composer;
        auto& [session, host] = composer;
        host.setPath(QStringLiteral("/tasks"));
        session.declareCapabilities(apptest::whatsappThread());
        QVERIFY(apptest::waitForQueuedWork());
        QVERIFY(session.hasBinding());  // the first path resets nothing
        QSignalSpy changed(&session, &FloatingComposerSession::changed);
        host.setPath(QStringLiteral("/notes"));
        host.setPath(QStringLiteral("/notes"));
        QTRY_VERIFY_WITH_TIMEOUT(!session.hasBinding(), 10000);
        QVERIFY(apptest::waitForQueuedWork());  // the repeated path's reset, had it queued one
        QCOMPARE(changed.count(), 1);
    }

    void hiddenByPolicyAndUnderModals()
    {
        FloatingComposerHostModel host;
        host.setPath(QStringLiteral("/settings"));
        QVERIFY(!host.shown());
        host.setPath(QStringLiteral("/tasks"));
        QVERIFY(host.shown());
        QSignalSpy shown(&host, &FloatingComposerHostModel::shownChanged);
        ModalPresence::instance().enter();
        QVERIFY(!host.shown());
        ModalPresence::instance().exit();
        QVERIFY(host.shown());
        QCOMPARE(shown.count(), 2);
    }

    // Acting for an account, the composer offers the assistant only with the assistant's right:
    // without it there is no composer on an ordinary page and a send reaches nothing, while a
    // thread's reply (which the messaging rights govern) still goes out. The own account always
    // talks to it.
    void theAssistantFollowsTheMembersRight_data()
    {
        QTest::addColumn<bool>("member");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<bool>("offered");
        QTest::newRow("own account") << false << QStringList{} << true;
        QTest::newRow("member with the right") << true << QStringList{QStringLiteral("ai_chat")} << true;
        QTest::newRow("member without it") << true << QStringList{QStringLiteral("messaging_view")} << false;
    }
    void theAssistantFollowsTheMembersRight()
    {
        QFETCH(bool, member);
        QFETCH(QStringList, granted);
        QFETCH(bool, offered);
        const auto backToOwn = apptest::ownAccountAtEnd();
        apptest::BoundComposer composer;
        auto& [session, host] = composer;
        host.setPath(QStringLiteral("/tasks"));
        QStringList handed;
        host.setShellSend([&](const QString& text, const QList<Attachment>&) { handed << text; });
        QVERIFY(host.shown());
        QSignalSpy shown(&host, &FloatingComposerHostModel::shownChanged);
        if (member) {
            apptest::actAsMemberHolding(granted);
            QVERIFY(shown.count() > 0);  // the page's composer hears the switch
        }
        QCOMPARE(host.assistantOffered(), offered);
        QCOMPARE(host.shown(), offered);
        QCOMPARE(host.handleComposerSend(QStringLiteral("what is due today"), std::nullopt),
                 offered ? SendOutcome::cleared : SendOutcome::kept);
        QCOMPARE(handed, offered ? QStringList{QStringLiteral("what is due today")} : QStringList{});

        // Bound to a messaging thread the composer is there for every member, and the reply goes.
        session.declareCapabilities(apptest::whatsappThread());
        QVERIFY(host.shown());
        QCOMPARE(host.handleComposerSend(QStringLiteral("On my way"), std::nullopt), SendOutcome::pending);
        QTRY_COMPARE(held.calls, 1);
        held.release = true;
        QTRY_VERIFY(!host.busy());
    }
};

APP_TEST_CLASS(ComposerHostTest)
#include "test_host.moc"
