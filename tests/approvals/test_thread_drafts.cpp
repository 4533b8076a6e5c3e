// The reply drafts of a messaging thread against the local service: the thread's transcript
// (oldest first, drafts among the messages, old messages kept when a fetch fails), approving and
// declining a draft (marked at once but shown as sent only once the service confirmed it, one
// request for two quick taps, the thread's drafts read again afterwards), the refusals with their
// one toast each (a draft already handled is read again rather than shown as pending), who may
// decide, the composer's reply-draft calls, and the thread page's hold on the composer.
#include "settle_requests.h"
#include "core/route_table.h"
#include "local_service_fixture.h"
#include "main/app_wiring.h"
#include "models/pending_action_snapshot.h"
#include "models/social_dm_message.h"
#include "pages/messaging/conversation_messages_view_model.h"
#include "pages/pending_action_detail_page/pending_action_detail_view_model.h"
#include "pages/pending_action_detail_page/pending_action_contents.h"
#include "services/dio_client.h"
#include "services/messaging_composer_api.h"
#include "services/pending_action_api.h"
#include "services/pending_actions_for_thread_service.h"
#include "signed_in_service.h"
#include "state/floating_composer_session.h"
#include "test_main.h"
#include "utils/app_clock.h"
#include "widgets/chat/floating_composer_host_model.h"

#include <QSignalSpy>
#include "widgets/conversation/data_sources/messaging_thread_conversation_data_source.h"
#include "widgets/conversation/dm_reply_card_facts.h"

namespace {

template <typename T>
T wait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}
void wait(QCoro::Task<void>&& task) { apptest::waitForOrThrow(std::move(task)); }

const QString kPriyaDraft = QStringLiteral("pa-mendara-review-3");

// A thread's drafts service and transcript source, as the thread page makes them.
struct Thread {
    std::unique_ptr<PendingActionsForThreadService> drafts;
    std::unique_ptr<MessagingThreadConversationDataSource> source;
    Thread(const QString& id, const QString& platform, const QString& pageId, std::optional<QString> ig = std::nullopt)
        : drafts(std::make_unique<PendingActionsForThreadService>(ConversationMessagesViewModel::draftsPlatform(platform), id)),
          source(std::make_unique<MessagingThreadConversationDataSource>(id, ig, pageId, drafts.get(), platform))
    {
        source->setPermissionsLookup([] { return std::optional<TeamMemberPermissions>(); });
    }
    void load()
    {
        wait(source->initialLoad());
        wait(drafts->refresh());
    }
    std::optional<PendingActionSnapshot> draft(const QString& id) const
    {
        for (const auto& s : drafts->snapshots())
            if (s.id == id)
                return s;
        return std::nullopt;
    }
};

TeamMemberPermissions withFlag(const QString& key, std::optional<bool> flag)
{
    TeamMemberPermissions p;
    p.setFlag(key, flag);
    return p;
}

}  // namespace

class ThreadDraftsTest : public QObject {
    Q_OBJECT
    SignedInService fx;
    QObject appContext;

    QList<ordered_json> requests(const QString& method, const QString& pathPrefix)
    {
        return fx.service->requests(method, pathPrefix);
    }
    QString storedStatus(const QString& id)
    {
        for (const auto& r : fx.service->records(QStringLiteral("pending_actions"), QStringLiteral("mendara")))
            if (Json::string(r, "id") == id)
                return Json::string(r, "status");
        return {};
    }
    // Waits until the thread's approval has landed: the draft confirmed, and the thread read
    // again with the reply that went out (`readAgain` spies on that), nothing else being read.
    void settle(const Thread& t, const QString& id, QSignalSpy& readAgain)
    {
        QTRY_VERIFY_WITH_TIMEOUT(readAgain.count() > 0, 10000);
        const auto d = t.draft(id);
        QVERIFY(d && !d->isOptimistic);
        QVERIFY(apptest::waitUntilQuiet());
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(fx.start(&why), qPrintable(why));
        // Toasts reach the toast queue as in the app (a class run before may have taken them).
        wireServicesToViews();
    }
    void cleanupTestCase() { fx.stop(); }
    void init()
    {
        fx.signInAfresh();
        // The client's own failure toasts show only while a view is up.
        DioClient::appContext = &appContext;
    }
    void cleanup() { DioClient::appContext = nullptr; }

    void snapshotReadsLeniently_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("datedNow");
        QTest::newRow("bare") << "{}"
                              << "PENDING"
                              << "this contact · this channel" << true;
        QTest::newRow("channel as sent")
            << R"({"status": "APPROVED", "payload": {"channel": "WHATSAPP", "contactDisplay": "Ana"}})"
            << "APPROVED"
            << "Ana · this channel" << true;
        QTest::newRow("platform lower-cased")
            << R"({"createdAt": "2026-12-15T14:31:00.000Z", "payload": {"platform": "WhatsApp", "contactDisplay": "  ", "contactPhone": "+44 7700"}})"
            << "PENDING"
            << "+44 7700 · WhatsApp" << false;
        QTest::newRow("unreadable date") << R"({"id": 7, "createdAt": "yesterday", "payload": {"channel": "messenger"}})"
                                         << "PENDING"
                                         << "this contact · Messenger" << true;
    }
    void snapshotReadsLeniently()
    {
        QFETCH(QString, record);
        const auto s = PendingActionSnapshot::fromJson(Json::parse(record.toUtf8()));
        QTEST(s.status, "status");
        QTEST(DmReplyCardFacts::of(s).value(QStringLiteral("chip")).toString(), "chip");
        QFETCH(bool, datedNow);
        QCOMPARE(qAbs(s.createdAt.secsTo(AppClock::now())) < 60, datedNow);
        QVERIFY(!s.isOptimistic);
    }

    void platformDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");  // empty: not read
        QTest::newRow("offset without colon") << "2026-12-15T13:52:00+0000"
                                              << "2026-12-15T13:52:00Z";
        QTest::newRow("hours only") << "2026-12-15T13:52:00+02"
                                    << "2026-12-15T11:52:00Z";
        QTest::newRow("blank, comma fraction, negative") << "2026-12-15 13:52:00,5 -01:30"
                                                         << "2026-12-15T15:22:00Z";
        QTest::newRow("no separators") << "20261215T135200Z"
                                       << "2026-12-15T13:52:00Z";
        QTest::newRow("not a date") << "15/12/2026"
                                    << "";
        QTest::newRow("no such day") << "2026-02-30T10:00:00Z"
                                     << "";
    }
    void platformDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const auto parsed = SocialMessages::parseLenientDateTime(text);
        QCOMPARE(parsed.has_value(), !utc.isEmpty());
        if (parsed)
            QCOMPARE(parsed->toUTC().toString(Qt::ISODate), utc);
    }

    // The thread's messages oldest first, a message without text as "[Attachment]", the
    // account's own messages (by its page or its Instagram account) on the outgoing side, and the
    // thread's draft among them by time.
    void threadLoadsOldestFirst_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("pageId");
        QTest::addColumn<QString>("ig");
        QTest::addColumn<QString>("rows");  // m = incoming, M = outgoing, a = attachment, D = draft
        QTest::newRow("whatsapp") << "wa-thread-priya"
                                  << "whatsapp"
                                  << "self"
                                  << ""
                                  << "mamMmD";
        QTest::newRow("instagram through its page") << "ig-thread-maya"
                                                    << "instagram"
                                                    << "fb-page-lindqvist"
                                                    << "ig-lindqvist"
                                                    << "mMm";
        QTest::newRow("messenger") << "fb-thread-olu"
                                   << "facebook"
                                   << "fb-page-lindqvist"
                                   << ""
                                   << "mMmm";
    }
    void threadLoadsOldestFirst()
    {
        QFETCH(QString, id);
        QFETCH(QString, platform);
        QFETCH(QString, pageId);
        QFETCH(QString, ig);
        Thread t(id, platform, pageId, ig.isEmpty() ? std::nullopt : std::optional<QString>(ig));
        t.load();
        QString rows;
        QDateTime previous;
        for (int i = 0; i < t.source->rows()->rowCount(); ++i) {
            const auto at = t.source->rows()->index(i);
            const auto when = at.data(MessagingThreadConversationDataSource::CreatedAtRole).toDateTime();
            QVERIFY2(!previous.isValid() || previous <= when, "rows run oldest first");
            previous = when;
            if (at.data(MessagingThreadConversationDataSource::KindRole).toString() == QLatin1String("draft"))
                rows += QLatin1Char('D');
            else if (at.data(MessagingThreadConversationDataSource::TextRole).toString() == QLatin1String("[Attachment]"))
                rows += QLatin1Char('a');
            else
                rows += at.data(MessagingThreadConversationDataSource::OutgoingRole).toBool() ? QLatin1Char('M')
                                                                                              : QLatin1Char('m');
        }
        QTEST(rows, "rows");
        QVERIFY(!t.source->errorMessage());
    }

    // The operator's own reply shows at once at the end, sent as "You"; the next fetch replaces
    // the thread with what the platform holds, and the optimistic row goes.
    void optimisticReplyUntilTheNextFetch()
    {
        Thread t(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        wait(t.source->initialLoad());
        const int before = int(t.source->messages().size());
        QSignalSpy changed(t.source.get(), &MessagingThreadConversationDataSource::changed);
        t.source->appendOptimisticOutgoing(QStringLiteral("On my way"));
        QVERIFY(changed.count() >= 1);
        const auto messages = t.source->messages();
        QCOMPARE(int(messages.size()), before + 1);
        QCOMPARE(messages.last().text, QStringLiteral("On my way"));
        QCOMPARE(messages.last().metadata.value("fromName").toString(), QStringLiteral("You"));
        QCOMPARE(messages.last().metadata.value("fromId").toString(), QStringLiteral("self"));
        QVERIFY(messages.last().metadata.value("outgoing").toBool());
        // The row sits last, after the thread's drafts of earlier times too.
        const auto last = t.source->rows()->index(t.source->rows()->rowCount() - 1);
        QCOMPARE(last.data(MessagingThreadConversationDataSource::TextRole).toString(), QStringLiteral("On my way"));
        wait(t.source->refresh());
        QCOMPARE(int(t.source->messages().size()), before);
    }

    // Drafts but no messages: the thread shows its drafts, not the empty state; only the first
    // fetch shows the loading state.
    void draftsWithoutMessages()
    {
        fx.service->script(QStringLiteral("api"), QStringLiteral("GET"),
                           QStringLiteral("/whatsapp/messaging/conversations/:id/messages"), 200,
                           ordered_json{{"data", ordered_json::array()}});
        Thread t(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        QVERIFY(t.source->empty());
        bool loadingShown = false;
        connect(t.source.get(), &ConversationDataSource::changed, this,
                [&] { loadingShown = loadingShown || t.source->showsLoading(); });
        t.load();
        QVERIFY(loadingShown);
        QVERIFY(t.source->messages().isEmpty());
        QVERIFY(!t.source->hitlCells().isEmpty());
        QVERIFY(!t.source->empty());
        QCOMPARE(t.source->rows()->rowCount(), int(t.source->hitlCells().size()));
        loadingShown = false;
        wait(t.source->refresh());
        QVERIFY2(!loadingShown, "a fetch after the first keeps the rows");
    }

    void failedFetchKeepsTheMessages()
    {
        const QString path = QStringLiteral("/whatsapp/messaging/conversations/:id/messages");
        fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), path, 500, ordered_json{{"message", "down"}});
        Thread empty(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        wait(empty.source->initialLoad());
        QCOMPARE(empty.source->errorMessage().value_or(QString()), QStringLiteral("Failed to load messages"));
        QVERIFY(!empty.source->isLoading());

        Thread t(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        wait(t.source->initialLoad());
        QCOMPARE(t.source->messages().size(), 5);
        fx.service->script(QStringLiteral("api"), QStringLiteral("GET"), path, 500, ordered_json{{"message", "down"}});
        wait(t.source->refresh());
        QCOMPARE(t.source->messages().size(), 5);
        QVERIFY(!t.source->errorMessage());
    }

    // Approving marks the draft at once, but "Approved — sent to" waits for the service's answer;
    // then the thread's drafts are read again with the thread's query.
    void approveShowsSentOnlyOnceConfirmed()
    {
        Thread t(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        t.load();
        fx.service->clearJournal();
        QStringList seen;  // the card's form and title at each change, with the approvals the service had then
        connect(t.drafts.get(), &PendingActionsForThreadService::changed, this, [&] {
            if (const auto d = t.draft(kPriyaDraft)) {
                const auto facts = DmReplyCardFacts::of(*d);
                seen << facts.value(QStringLiteral("form")).toString() + QLatin1Char(' ') +
                            facts.value(QStringLiteral("title")).toString();
            }
        });
        wait(t.source->invoke(kPriyaDraft, HitlAction::approve));
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.first(), QStringLiteral("sending Approved — sent to Priya Nair on WhatsApp"));
        QCOMPARE(seen.last(), QStringLiteral("resolved Approved — sent to Priya Nair on WhatsApp"));
        QCOMPARE(storedStatus(kPriyaDraft), QStringLiteral("APPROVED"));

        const auto approvals = requests("POST", QStringLiteral("/pending-actions/"));
        QCOMPARE(approvals.size(), 1);
        const auto reads = requests("GET", QStringLiteral("/pending-actions"));
        QCOMPARE(reads.size(), 1);
        QVERIFY(Json::integer(reads.first(), "seq") > Json::integer(approvals.first(), "seq"));
        QCOMPARE(Json::string(reads.first(), "target"),
                 QStringLiteral("/pending-actions?actionType=DM_REPLY&threadId=wa-thread-priya&platform=WHATSAPP"
                                "&status=PENDING%2CAPPROVED%2CREJECTED%2CEXPIRED%2CSUPERSEDED&limit=10"));
        QCOMPARE(SignedInService::toastTitles(), QStringList());
    }

    void twoQuickTapsSendOneRequest()
    {
        Thread t(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        t.load();
        fx.service->clearJournal();
        QSignalSpy readAgain(t.source.get(), &MessagingThreadConversationDataSource::outgoingAppended);
        t.source->act(kPriyaDraft, QStringLiteral("approve"));
        t.source->act(kPriyaDraft, QStringLiteral("approve"));
        settle(t, kPriyaDraft, readAgain);
        QCOMPARE(readAgain.count(), 1);
        QCOMPARE(requests("POST", QStringLiteral("/pending-actions/")).size(), 1);
        QCOMPARE(t.draft(kPriyaDraft)->status, QStringLiteral("APPROVED"));
        QCOMPARE(SignedInService::toastTitles(), QStringList());
    }

    void declineSendsNoReason()
    {
        Thread t(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        t.load();
        fx.service->clearJournal();
        wait(t.source->invoke(kPriyaDraft, HitlAction::reject));
        const auto declines = requests("POST", QStringLiteral("/pending-actions/"));
        QCOMPARE(declines.size(), 1);
        QCOMPARE(Json::string(declines.first(), "path"),
                 QStringLiteral("/pending-actions/") + kPriyaDraft + QStringLiteral("/reject"));
        QCOMPARE(declines.first()["body"], ordered_json::object());
        QCOMPARE(DmReplyCardFacts::of(*t.draft(kPriyaDraft)).value(QStringLiteral("title")).toString(),
                 QStringLiteral("Declined"));
    }

    // A refused answer puts the draft back as it was and shows one toast: the card's own, not
    // the client's as well.
    void refusalsRestoreTheDraftWithOneToast_data()
    {
        QTest::addColumn<QString>("thread");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("approving");
        QTest::addColumn<int>("scriptedStatus");  // 0: the service's own answer
        QTest::addColumn<QString>("scriptedBody");
        QTest::addColumn<QString>("toast");
        QTest::newRow("template picker") << "wa-thread-tomas"
                                         << "pa-mendara-dm-wa" << true << 0 << ""
                                         << "This thread is outside the 24-hour window / Send a WhatsApp template to reopen the "
                                            "conversation.";
        QTest::newRow("window closed") << "wa-thread-priya"
                                       << "pa-window-closed" << true << 0 << ""
                                       << "The reply window has closed / The 24-hour reply window has closed on this thread.";
        QTest::newRow("refusal without a message")
            << "wa-thread-priya" << kPriyaDraft << false << 409 << R"({"outcome": "window_closed"})"
            << "Could not decline the draft / The 24-hour reply window has closed on this "
               "thread.";
        QTest::newRow("server error") << "wa-thread-priya" << kPriyaDraft << true << 500 << R"("not json")"
                                      << "Could not approve the draft / Please try again in a moment.";
    }
    void refusalsRestoreTheDraftWithOneToast()
    {
        QFETCH(QString, thread);
        QFETCH(QString, draft);
        QFETCH(bool, approving);
        QFETCH(int, scriptedStatus);
        QFETCH(QString, scriptedBody);
        fx.service->insertRecord(QStringLiteral("pending_actions"),
                                 ordered_json{{"id", "pa-window-closed"},
                                              {"actionType", "DM_REPLY"},
                                              {"status", "PENDING"},
                                              {"platform", "whatsapp"},
                                              {"createdAt", "2026-12-15T15:00:00.000Z"},
                                              {"payload",
                                               {{"threadId", "wa-thread-priya"},
                                                {"channel", "whatsapp"},
                                                {"messageMode", "window-closed"},
                                                {"draftText", "Following up."}}}},
                                 QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
        Thread t(thread, QStringLiteral("whatsapp"), QStringLiteral("self"));
        t.load();
        QVERIFY(t.draft(draft));
        if (scriptedStatus) {
            const QString path = QStringLiteral("/pending-actions/:id/") + (approving ? "approve" : "reject");
            fx.service->script(QStringLiteral("api"), QStringLiteral("POST"), path, scriptedStatus,
                               Json::parse(scriptedBody.toUtf8()));
        }
        ToastQueue::instance().clearHistory();
        wait(t.source->invoke(draft, approving ? HitlAction::approve : HitlAction::reject));
        QTEST(SignedInService::toastTitles().join(QStringLiteral(" | ")), "toast");
        QCOMPARE(t.draft(draft)->status, QStringLiteral("PENDING"));
        QVERIFY(!t.draft(draft)->isOptimistic);
        QCOMPARE(storedStatus(draft), QStringLiteral("PENDING"));
    }

    // The thread left while its approval is on its way and opened again: the draft shows as being
    // sent and takes no second answer (approve or decline); once the first lands, the thread shows
    // what the service made of it.
    void reopenedWhileTheAnswerIsOut_data()
    {
        QTest::addColumn<bool>("approveAgain");
        QTest::addColumn<bool>("lands");
        QTest::newRow("approve again, approved") << true << true;
        QTest::newRow("decline, approved") << false << true;
        QTest::newRow("approve again, refused") << true << false;
    }
    void reopenedWhileTheAnswerIsOut()
    {
        QFETCH(bool, approveAgain);
        QFETCH(bool, lands);
        const QString thread = QStringLiteral("wa-thread-priya");
        fx.service->script(ordered_json{{"method", "POST"},
                                        {"path", "/pending-actions/:id/approve"},
                                        {"status", lands ? 200 : 409},
                                        {"body", lands ? ordered_json{{"status", "success"}}
                                                       : ordered_json{{"outcome", "window_closed"}, {"message", "Closed"}}},
                                        {"held", true}});
        auto first = std::make_unique<Thread>(thread, QStringLiteral("whatsapp"), QStringLiteral("self"));
        first->load();
        fx.service->clearJournal();
        first->source->act(kPriyaDraft, QStringLiteral("approve"));
        QTRY_COMPARE_WITH_TIMEOUT(fx.service->heldCount(), 1, 10000);
        first->source->dispose();
        first->drafts->dispose();
        first.reset();

        Thread again(thread, QStringLiteral("whatsapp"), QStringLiteral("self"));
        again.load();
        QVERIFY(again.draft(kPriyaDraft));
        QCOMPARE(DmReplyCardFacts::of(*again.draft(kPriyaDraft)).value(QStringLiteral("form")).toString(),
                 QStringLiteral("sending"));
        ToastQueue::instance().clearHistory();
        wait(again.source->invoke(kPriyaDraft, approveAgain ? HitlAction::approve : HitlAction::reject));
        QCOMPARE(fx.service->requests("POST", QStringLiteral("/pending-actions/")).size(), 1);  // the held one
        QCOMPARE(storedStatus(kPriyaDraft), QStringLiteral("PENDING"));

        // It lands: the service took the approval (or refused it), then answers.
        if (lands)
            wait(PendingActionApi::approve(kPriyaDraft, std::nullopt, true));
        QCOMPARE(fx.service->releaseHeld(), 1);
        const QString shown = lands ? QStringLiteral("APPROVED") : QStringLiteral("PENDING");
        QTRY_VERIFY_WITH_TIMEOUT(again.draft(kPriyaDraft) && !again.draft(kPriyaDraft)->isOptimistic &&
                                     again.draft(kPriyaDraft)->status == shown,
                                 10000);
        if (lands)
            QCOMPARE(SignedInService::toastTitles(), QStringList());
    }

    // A draft decided on its action's page is out on the thread's card too, and one decided on
    // the card is out on the page: the thread shown meanwhile (or opened then) reads it as being
    // sent, the page shown meanwhile (or opened then) as in progress, and neither sends a second
    // decision; once it lands, both show what the service made of it.
    void aDecisionIsOutOnThePageAndTheThreadAlike_data()
    {
        QTest::addColumn<bool>("fromThePage");
        QTest::newRow("sent from the page") << true;
        QTest::newRow("sent from the thread") << false;
    }
    void aDecisionIsOutOnThePageAndTheThreadAlike()
    {
        QFETCH(bool, fromThePage);
        const QString thread = QStringLiteral("wa-thread-priya");
        const auto openPage = [] {
            auto page = std::make_unique<PendingActionDetailViewModel>();
            page->start(kPriyaDraft);
            [&] { QVERIFY(QTest::qWaitFor([&] { return !page->loading(); }, 10000)); }();
            return page;
        };
        fx.service->script(ordered_json{{"method", "POST"},
                                        {"path", "/pending-actions/:id/approve"},
                                        {"status", 200},
                                        {"body", {{"status", "success"}}},
                                        {"held", true}});
        Thread shown(thread, QStringLiteral("whatsapp"), QStringLiteral("self"));
        shown.load();
        const auto page = openPage();
        QVERIFY(page->record());
        QVERIFY(page->mayAskForNewCopy());
        fx.service->clearJournal();
        QSignalSpy threadTold(shown.drafts.get(), &PendingActionsForThreadService::changed);
        QSignalSpy pageTold(page.get(), &PendingActionDetailViewModel::changed);
        if (fromThePage)
            page->approveGeneralized();
        else
            shown.source->act(kPriyaDraft, QStringLiteral("approve"));
        QTRY_COMPARE_WITH_TIMEOUT(fx.service->heldCount(), 1, 10000);

        // Every place showing the action reads it as out, whether it was shown already or opened now.
        if (fromThePage)
            QVERIFY(threadTold.count() > 0);
        else
            QVERIFY(pageTold.count() > 0);
        Thread opened(thread, QStringLiteral("whatsapp"), QStringLiteral("self"));
        opened.load();
        for (const Thread* t : {&shown, &opened}) {
            QVERIFY(t->draft(kPriyaDraft));
            QCOMPARE(DmReplyCardFacts::of(*t->draft(kPriyaDraft)).value(QStringLiteral("form")).toString(),
                     QStringLiteral("sending"));
        }
        const auto openedPage = openPage();
        for (PendingActionDetailViewModel* p : {page.get(), openedPage.get()})
            QVERIFY(!p->mayAskForNewCopy());

        // No second decision goes out, from either.
        wait(shown.source->invoke(kPriyaDraft, HitlAction::reject));
        wait(opened.source->invoke(kPriyaDraft, HitlAction::approve));
        wait(openedPage->approveGeneralized());
        wait(openedPage->rejectGeneralized(QString()));
        if (!fromThePage)
            wait(page->approveGeneralized());
        QCOMPARE(fx.service->requests("POST", QStringLiteral("/pending-actions/")).size(), 1);  // the held one

        // It lands: the service takes the approval, then answers.
        wait(PendingActionApi::approve(kPriyaDraft, std::nullopt, true));
        QCOMPARE(fx.service->releaseHeld(), 1);
        for (const Thread* t : {&shown, &opened})
            QTRY_VERIFY_WITH_TIMEOUT(t->draft(kPriyaDraft) && !t->draft(kPriyaDraft)->isOptimistic &&
                                         t->draft(kPriyaDraft)->status == QLatin1String("APPROVED"),
                                     10000);
        for (PendingActionDetailViewModel* p : {page.get(), openedPage.get()})
            QTRY_VERIFY_WITH_TIMEOUT(p->decided() && !p->busy(), 10000);
    }

    // Someone else decided the draft meanwhile: the thread shows what the service holds.
    void draftHandledElsewhereIsReadAgain()
    {
        Thread t(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        t.load();
        const auto other = fx.service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/pending-actions/%1/reject").arg(kPriyaDraft), ordered_json::object(),
            {{"Authorization", "Bearer " + fx.ownerToken().toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(other.status, 200);
        ToastQueue::instance().clearHistory();
        wait(t.source->invoke(kPriyaDraft, HitlAction::approve));
        QCOMPARE(SignedInService::toastTitles(),
                 QStringList{QStringLiteral(
                     "This action was already decided / This draft was already handled — refresh to see the latest.")});
        QCOMPARE(t.draft(kPriyaDraft)->status, QStringLiteral("REJECTED"));
        QVERIFY(!t.draft(kPriyaDraft)->isOptimistic);
    }

    void apiErrorFromAFailure_data()
    {
        QTest::addColumn<int>("status");  // -1: not a request error; 0: no answer
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("not a request error")
            << -1 << ""
            << "PendingActionApiError(status=null, outcome=null, message=Could not approve the draft)";
        QTest::newRow("no answer") << 0 << ""
                                   << "PendingActionApiError(status=null, outcome=null, message=Could not approve the draft)";
        QTest::newRow("refusal") << 409 << R"({"outcome": "pa_not_pending", "message": "Already decided"})"
                                 << "PendingActionApiError(status=409, outcome=pa_not_pending, message=Already decided)";
        QTest::newRow("empty message, outcome no text")
            << 409 << R"({"outcome": 3, "message": ""})"
            << "PendingActionApiError(status=409, outcome=null, message=Could not approve the draft)";
        QTest::newRow("body no object") << 502 << "<html>"
                                        << "PendingActionApiError(status=502, outcome=null, message=Could not approve the draft)";
    }
    void apiErrorFromAFailure()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        const QString fallback = QStringLiteral("Could not approve the draft");
        std::optional<PendingActionApiError> e;
        if (status < 0) {
            e = PendingActionApiError::fromDioError(std::runtime_error("boom"), fallback);
        } else if (status == 0) {
            e = PendingActionApiError::fromDioError(DioException(DioExceptionType::connectionError, QStringLiteral("refused")),
                                                    fallback);
        } else {
            DioResponse r;
            r.statusCode = status;
            r.body = body.toUtf8();
            e = PendingActionApiError::fromDioError(DioException(DioExceptionType::badResponse, QStringLiteral("bad"), r),
                                                    fallback);
        }
        QTEST(e->toString(), "text");
        QCOMPARE(QString::fromUtf8(e->what()), e->toString());
    }

    // A member decides a thread's drafts with the messaging right only (the replies go out under
    // the account's messaging credentials); the user's own account always may.
    void approvalRights_data()
    {
        QTest::addColumn<bool>("inTeam");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("flag");  // -1 unset, 0 false, 1 true
        QTest::addColumn<bool>("mayDecide");
        const QString messaging = QStringLiteral("messaging_management");
        QTest::newRow("own account") << false << messaging << -1 << true;
        QTest::newRow("member with the right") << true << messaging << 1 << true;
        QTest::newRow("member without it") << true << messaging << 0 << false;
        QTest::newRow("member, right unset") << true << messaging << -1 << false;
        QTest::newRow("member who approves content only") << true << QStringLiteral("content_approval") << 1 << false;
    }
    void approvalRights()
    {
        QFETCH(bool, inTeam);
        QFETCH(QString, right);
        QFETCH(int, flag);
        Thread t(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        const auto permissions = inTeam ? std::optional<TeamMemberPermissions>(
                                              withFlag(right, flag < 0 ? std::nullopt : std::optional<bool>(flag == 1)))
                                        : std::nullopt;
        t.source->setPermissionsLookup([permissions] { return permissions; });
        t.load();
        QTEST(t.source->mayDecide(), "mayDecide");
        fx.service->clearJournal();
        wait(t.source->invoke(kPriyaDraft, HitlAction::approve));
        QFETCH(bool, mayDecide);
        QCOMPARE(requests("POST", QStringLiteral("/pending-actions/")).size(), mayDecide ? 1 : 0);
    }

    void composerDraftCalls_data()
    {
        QTest::addColumn<QString>("call");  // "draft" or "regenerate"
        QTest::addColumn<QString>("guidance");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("body");
        QTest::newRow("guidance trimmed, blank account left out") << "draft"
                                                                  << "  warmer  "
                                                                  << " "
                                                                  << R"({"platform":"WHATSAPP","guidance":"warmer"})";
        QTest::newRow("blank guidance left out") << "draft"
                                                 << "   "
                                                 << " page-1 "
                                                 << R"({"platform":"WHATSAPP","platformAccountId":"page-1"})";
        QTest::newRow("regenerate without guidance") << "regenerate"
                                                     << ""
                                                     << ""
                                                     << "{}";
    }
    void composerDraftCalls()
    {
        QFETCH(QString, call);
        QFETCH(QString, guidance);
        QFETCH(QString, account);
        fx.service->clearJournal();
        const PendingActionSnapshot s =
            call == QLatin1String("draft")
                ? wait(MessagingComposerApi::draftForThread(QStringLiteral("wa-thread-priya"), QStringLiteral("WHATSAPP"),
                                                            account, guidance))
                : wait(MessagingComposerApi::regenerateDraft(kPriyaDraft, guidance.isEmpty() ? std::nullopt
                                                                                             : std::optional<QString>(guidance)));
        QCOMPARE(s.status, QStringLiteral("PENDING"));
        QVERIFY(!s.draftText().value_or(QString()).isEmpty());
        const auto posts = requests("POST", QStringLiteral("/pending-actions/"));
        QCOMPARE(posts.size(), 1);
        QTEST(QString::fromStdString(posts.first()["body"].dump()), "body");
    }

    void composerFailures_data()
    {
        QTest::addColumn<int>("status");  // 0: the service's own answer
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");  // the error's kind and text
        QTest::newRow("cold start") << 0 << ""
                                    << "cold: There is nothing in this thread to reply to yet: tell me what to say.";
        QTest::newRow("cold start without a message") << 409 << R"({"code": "cold_start_no_seed"})"
                                                      << "cold: cold_start_no_seed: no thread context and no guidance";
        QTest::newRow("another code") << 422 << R"({"code": "rate_limited", "message": "Slow down"})"
                                      << "client: 422";
        QTest::newRow("data is a list") << 200 << R"({"status": "success", "data": []})"
                                        << "format: Composer endpoint returned an unexpected body shape: "
                                           "{\"status\":\"success\",\"data\":[]}";
        QTest::newRow("no object") << 200 << R"([1])"
                                   << "format: Composer endpoint returned non-object body";
    }
    void composerFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        if (status)
            fx.service->script(QStringLiteral("api"), QStringLiteral("POST"),
                               QStringLiteral("/pending-actions/threads/:key/draft"), status, Json::parse(body.toUtf8()));
        QString error;
        try {
            wait(MessagingComposerApi::draftForThread(QStringLiteral("new-thread"), QStringLiteral("WHATSAPP"), std::nullopt,
                                                      std::nullopt));
        } catch (const ColdStartNoSeedError& e) {
            error = QStringLiteral("cold: ") + e.toString();
        } catch (const DioException& e) {
            error = QStringLiteral("client: ") + QString::number(e.statusCode());
        } catch (const Json::FormatError& e) {
            error = QStringLiteral("format: ") + QString::fromUtf8(e.what());
        }
        QTEST(error, "error");
    }

    // While the thread page is shown the composer answers its thread in the user's own words:
    // its drafts service, the first pending draft as the active one, declared again (back in that
    // mode) after the route reset it; the draft's row dims once the user has typed over it for a
    // moment, and undims when the text is cleared or the composer asks the assistant instead; a
    // reply that went out shows at the thread's end; closing the page detaches the composer.
    void threadPageHoldsTheComposer()
    {
        FloatingComposerSession session;
        auto vm = std::make_unique<ConversationMessagesViewModel>();
        vm->setSession(&session);
        vm->start(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QString(), QString(), QString(),
                  QStringLiteral("Priya Nair"));
        vm->setActive(true);
        QVERIFY(session.hasBinding());
        QCOMPARE(session.capabilities()->literalBinding->threadId(), QStringLiteral("wa-thread-priya"));
        QCOMPARE(session.mode(), ComposerMode::you);
        QCOMPARE(session.pendingActionsService(), vm->pendingActions());
        wait(vm->source()->initialLoad());
        QTRY_COMPARE(session.activePaIdText(), kPriyaDraft);
        QCOMPARE(vm->source()->messages().size(), 5);

        session.setMode(ComposerMode::youPlusAiRefine);
        session.resetCapabilities();  // the route changed under the page
        QVERIFY(session.hasBinding());
        QCOMPARE(session.mode(), ComposerMode::you);
        QCOMPARE(session.activePaIdText(), kPriyaDraft);

        const auto dimmed = [&] { return vm->source()->hitlCells().value(0).dimmed; };
        QVERIFY(!dimmed());
        session.setDraft(QStringLiteral("I'll ring you this afternoon"));
        QVERIFY(!dimmed());  // not while the user may still be choosing
        QTRY_VERIFY(dimmed());
        session.clearDraft();
        QTRY_VERIFY(!dimmed());
        session.setDraft(QStringLiteral("Mine"));
        QTRY_VERIFY(dimmed());
        session.setMode(ComposerMode::youPlusAiRefine);
        QTRY_VERIFY(!dimmed());
        session.setMode(ComposerMode::you);

        wait(vm->source()->invoke(kPriyaDraft, HitlAction::approve));
        QVERIFY(!session.activePaId());

        // A reply that went out through the thread's binding shows at the thread's end at once,
        // and the page is told so it brings it into view.
        QSignalSpy shown(vm.get(), &ConversationMessagesViewModel::replyShown);
        session.capabilities()->literalBinding->onSent(QStringLiteral("On my way"));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(vm->source()->messages().last().text, QStringLiteral("On my way"));
        QCOMPARE(vm->source()->messages().last().metadata.value("fromName").toString(), QStringLiteral("You"));

        session.setMode(ComposerMode::aiRegen);
        vm->close();
        QVERIFY(!session.hasBinding());
        QVERIFY(!session.pendingActionsService());
        QCOMPARE(session.mode(), ComposerMode::youPlusAiRefine);
    }

    // The pending draft refined from the composer (its guidance typed in "You + AI"): the rewrite
    // joins the thread as the draft to approve, and the card it replaced reads "Updated by a
    // fresher draft" with no Approve; the next refinement rewrites the fresh draft, not the old.
    void refinedDraftReplacesThePendingOne()
    {
        FloatingComposerSession session;
        FloatingComposerHostModel host;
        host.setSession(&session);
        auto vm = std::make_unique<ConversationMessagesViewModel>();
        vm->setSession(&session);
        vm->start(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QString(), QString(), QString(),
                  QStringLiteral("Priya Nair"));
        vm->setActive(true);
        wait(vm->source()->initialLoad());
        QTRY_COMPARE(session.activePaIdText(), kPriyaDraft);
        session.setMode(ComposerMode::youPlusAiRefine);
        const auto forms = [&] {
            QStringList out;
            for (const auto& cell : vm->source()->hitlCells()) {
                const auto facts = DmReplyCardFacts::of(cell.snapshot);
                out << cell.id + QLatin1Char(' ') + facts.value(QStringLiteral("form")).toString() + QLatin1Char(' ') +
                           facts.value(QStringLiteral("title")).toString();
            }
            return out;
        };
        QString previous = kPriyaDraft;
        for (const QString guidance : {QStringLiteral("shorter"), QStringLiteral("warmer")}) {
            fx.service->clearJournal();
            QCOMPARE(host.handleComposerSend(guidance, std::nullopt), SendOutcome::pending);
            QTRY_VERIFY(!host.busy());
            QCOMPARE(SignedInService::toastTitles(), QStringList());
            QCOMPARE(
                requests("POST", QStringLiteral("/pending-actions/") + previous + QStringLiteral("/regenerate-draft")).size(), 1);
            const QString fresh = session.activePaIdText();
            QVERIFY2(!fresh.isEmpty() && fresh != previous, qPrintable(forms().join(" | ")));
            QVERIFY2(forms().contains(previous + " resolved Updated by a fresher draft"), qPrintable(forms().join(" | ")));
            QCOMPARE(forms().filter(QStringLiteral(" pending ")), QStringList{fresh + " pending PENDING"});
            previous = fresh;
        }
    }

    // A thread's drafts take only that thread's own: another thread's new draft (asked for there
    // before the user opened this one) neither joins the list nor supersedes its pending draft.
    void anotherThreadsDraftStaysOut_data()
    {
        QTest::addColumn<QString>("threadId");
        QTest::addColumn<bool>("taken");
        QTest::newRow("another thread's") << "ig-thread-maya" << false;
        QTest::newRow("its own") << "wa-thread-priya" << true;
    }
    void anotherThreadsDraftStaysOut()
    {
        QFETCH(QString, threadId);
        QFETCH(bool, taken);
        Thread t(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        t.load();
        QCOMPARE(t.draft(kPriyaDraft)->status, QStringLiteral("PENDING"));
        PendingActionSnapshot fresh;
        fresh.id = QStringLiteral("pa-fresh");
        fresh.payload = ordered_json{{"threadId", threadId.toStdString()}, {"draftText", "See you at six"}};
        QSignalSpy arrived(t.drafts.get(), &PendingActionsForThreadService::draftArrived);
        t.drafts->upsertSnapshot(fresh);
        QCOMPARE(t.draft(QStringLiteral("pa-fresh")).has_value(), taken);
        QCOMPARE(arrived.count(), taken ? 1 : 0);
        QCOMPARE(t.draft(kPriyaDraft)->status, taken ? QStringLiteral("SUPERSEDED") : QStringLiteral("PENDING"));
    }

    // An approved draft's reply shows in the thread at once: the thread is read again once the
    // service confirmed the approval, and the page is told so it brings the reply into view.
    void approvedReplyShowsInTheThread()
    {
        auto vm = std::make_unique<ConversationMessagesViewModel>();
        FloatingComposerSession session;
        vm->setSession(&session);
        vm->start(QStringLiteral("wa-thread-priya"), QStringLiteral("whatsapp"), QString(), QString(), QString(),
                  QStringLiteral("Priya Nair"));
        wait(vm->source()->initialLoad());
        wait(vm->pendingActions()->refresh());
        const auto before = vm->source()->messages();
        QString draft;
        for (const auto& s : vm->pendingActions()->snapshots())
            if (s.id == kPriyaDraft)
                draft = s.draftText().value_or(QString());
        QVERIFY(!draft.isEmpty());
        QSignalSpy shown(vm.get(), &ConversationMessagesViewModel::replyShown);
        wait(vm->source()->invoke(kPriyaDraft, HitlAction::approve));
        const auto after = vm->source()->messages();
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(after.last().text, draft);
        QVERIFY(after.last().metadata.value(QStringLiteral("outgoing")).toBool());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(SignedInService::toastTitles(), QStringList());
    }

    // Which links bind the composer: the platform as the link spells it, and the addressing its
    // channel needs; the thread shows either way.
    void threadLinksThatBind_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("recipientId");
        QTest::addColumn<QString>("ig");
        QTest::addColumn<QString>("kind");  // empty: not bound
        QTest::addColumn<QString>("channel");
        QTest::newRow("whatsapp always") << "whatsapp"
                                         << ""
                                         << ""
                                         << "whatsapp_dm"
                                         << "WhatsApp";
        QTest::newRow("messenger with recipient") << "facebook"
                                                  << "u1"
                                                  << ""
                                                  << "fb_dm"
                                                  << "Messenger";
        QTest::newRow("messenger without recipient") << "facebook"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "Messenger";
        QTest::newRow("instagram with both") << "instagram"
                                             << "u1"
                                             << "ig-1"
                                             << "ig_dm"
                                             << "Instagram DM";
        QTest::newRow("instagram without account") << "instagram"
                                                   << "u1"
                                                   << ""
                                                   << ""
                                                   << "Instagram DM";
        QTest::newRow("instagram without recipient") << "instagram"
                                                     << ""
                                                     << "ig-1"
                                                     << ""
                                                     << "Instagram DM";
        QTest::newRow("capitalised whatsapp is read as messenger") << "WhatsApp"
                                                                   << ""
                                                                   << ""
                                                                   << ""
                                                                   << "Messenger";
        QTest::newRow("no platform") << ""
                                     << ""
                                     << ""
                                     << ""
                                     << "Messenger";
    }
    void threadLinksThatBind()
    {
        QFETCH(QString, platform);
        QFETCH(QString, recipientId);
        QFETCH(QString, ig);
        QFETCH(QString, kind);
        FloatingComposerSession session;
        ConversationMessagesViewModel vm;
        vm.setSession(&session);
        vm.start(QStringLiteral("t-1"), platform, QStringLiteral("p-1"), recipientId, ig, QString());
        vm.setActive(true);
        QCOMPARE(session.hasBinding(), !kind.isEmpty());
        QCOMPARE(vm.bound(), !kind.isEmpty());
        if (!kind.isEmpty())
            QCOMPARE(session.capabilities()->literalBinding->kind, kind);
        QTEST(vm.channel(), "channel");
        QCOMPARE(vm.title(), QStringLiteral("Conversation"));
        QCOMPARE(vm.avatarLetter(), QStringLiteral("C"));
        QVERIFY(vm.source());
        if (platform == QLatin1String("WhatsApp"))
            QCOMPARE(vm.pendingActions()->platform(), QStringLiteral("WHATSAPP"));
        vm.close();
    }

    // The thread left (its page closed, or its view model gone too) while an answer travels, and
    // the service then refuses it: the refusal is still told, so the reply never reads as sent.
    void aRefusalAfterTheThreadIsLeftIsTold_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("gone");  // deleted as well as closed
        QTest::addColumn<QString>("toast");
        const QString closed = QStringLiteral("Closed / The 24-hour reply window has closed on this thread.");
        QTest::newRow("approve, closed") << "approve" << false << closed;
        QTest::newRow("approve, gone") << "approve" << true << closed;
        QTest::newRow("decline, gone") << "reject" << true << closed;
    }
    void aRefusalAfterTheThreadIsLeftIsTold()
    {
        QFETCH(QString, action);
        QFETCH(bool, gone);
        QFETCH(QString, toast);
        auto t = std::make_unique<Thread>(QStringLiteral("wa-thread-tomas"), QStringLiteral("whatsapp"), QStringLiteral("self"));
        t->load();
        fx.service->script(ordered_json{{"role", "api"},
                                        {"method", "POST"},
                                        {"path", "/pending-actions/:id/" + action.toStdString()},
                                        {"status", 409},
                                        {"body", {{"outcome", "window_closed"}, {"message", "Closed"}}},
                                        {"held", true}});
        ToastQueue::instance().clearHistory();
        t->source->act(QStringLiteral("pa-mendara-dm-wa"), action);
        QTRY_COMPARE_WITH_TIMEOUT(fx.service->heldCount(), 1, 10000);
        t->source->dispose();
        t->drafts->dispose();
        if (gone)
            t.reset();
        QCOMPARE(fx.service->releaseHeld(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(SignedInService::toastTitles(), QStringList{toast}, 10000);
        QCOMPARE(storedStatus(QStringLiteral("pa-mendara-dm-wa")), QStringLiteral("PENDING"));
    }

    void openThreadFromTheDetailPage_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("location");  // empty: no "Open thread"
        QTest::newRow("whatsapp")
            << R"({"actionType": "DM_REPLY", "payload": {"platform": "WhatsApp", "threadId": "wa-thread-priya", "contactDisplay": "Priya & Co"}})"
            << "/messaging/wa-thread-priya?platform=whatsapp&pageId=self&name=Priya%20%26%20Co";
        QTest::newRow("instagram account")
            << R"({"actionType": "dm_reply", "payload": {"channel": "instagram", "threadId": "a/b", "platformAccountId": "ig-1", "pageId": "p-1"}})"
            << "/messaging/a%2Fb?platform=instagram&pageId=p-1&igAccountId=ig-1";
        QTest::newRow("messenger")
            << R"({"actionType": "DM_REPLY", "payload": {"channel": "messenger", "threadId": "t-1", "platformAccountId": "p-2"}})"
            << "/messaging/t-1?platform=facebook&pageId=p-2";
        QTest::newRow("no thread") << R"({"actionType": "DM_REPLY", "payload": {"threadId": " "}})"
                                   << "";
        QTest::newRow("not a thread reply") << R"({"actionType": "COMMENT_REPLY", "payload": {"threadId": "t"}})"
                                            << "";
    }
    void openThreadFromTheDetailPage()
    {
        QFETCH(QString, record);
        QFETCH(QString, location);
        const auto got = PendingActionContents::threadLocation(Json::parse(record.toUtf8()));
        QCOMPARE(got.value_or(QString()), location);
        if (!got)
            return;
        // The thread page reads back what the draft named.
        RouteContext ctx;
        ctx.authenticated = true;
        ctx.homeRoute = [] { return QStringLiteral("/unified-home"); };
        ctx.checkRoutePermission = [](const QString&) { return std::optional<QString>(); };
        const ResolvedRoute route = resolveLocation(RouteTable::app(), *got, {}, ctx);
        QVERIFY(!route.chain.empty());
        const ResolvedPage& page = route.chain.back();
        QCOMPARE(page.pageId, QStringLiteral("ConversationMessagesPage"));
        const auto payload = Json::object(Json::parse(record.toUtf8()), "payload");
        QCOMPARE(page.inputs.value(QStringLiteral("conversationId")).toString(), Json::string(payload, "threadId"));
        QCOMPARE(page.inputs.value(QStringLiteral("name")).toString(), Json::string(payload, "contactDisplay"));
    }
};

APP_TEST_CLASS(ThreadDraftsTest)
#include "test_thread_drafts.moc"
