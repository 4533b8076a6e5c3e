// The inbox and the detail page of pending actions, their view models against the local service:
// the inbox's filters, pages and overlapping loads; the detail page's choice of content, its
// answers (each reloading the record once it has landed, with one toast per outcome), what is
// approved being what is shown (an edited e-mail goes out, a new copy the service would not
// receive holds the approval back), the recipients' hash guard and the approval rights.
#include "answered_questions.h"
#include "settle_requests.h"
#include "held_answer.h"
#include "config/brand_config.h"
#include "home_surfaces/action_queue_rows.h"
#include "journal_header.h"
#include "local_service_fixture.h"
#include "pages/pending_action_detail_page/pending_action_contents.h"
#include "pages/pending_action_detail_page/pending_action_detail_view_model.h"
#include "pages/pending_actions_list_page/pending_actions_list_view_model.h"
#include "services/dio_client.h"
#include "recorded_feedback.h"
#include "services/user_questions.h"
#include "test_env.h"
#include "quick_service_hooks.h"
#include "test_main.h"
#include "utils/app_clock.h"
#include "widgets/home_v2/action_queue_card_model.h"

#include <QCoro/QCoroTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

namespace {

void wait(QCoro::Task<void>&& task) { apptest::waitForOrThrow(std::move(task)); }

// Every button of the blocks, found in cards too: action -> enabled.
QMap<QString, bool> buttonsOf(const QVariantList& blocks)
{
    QMap<QString, bool> out;
    std::function<void(const QVariantList&)> walk = [&](const QVariantList& list) {
        for (const auto& v : list) {
            const auto m = v.toMap();
            if (m.value(QStringLiteral("type")) == QLatin1String("buttons"))
                for (const auto& b : m.value(QStringLiteral("buttons")).toList())
                    out.insert(b.toMap().value(QStringLiteral("action")).toString(),
                               b.toMap().value(QStringLiteral("enabled")).toBool());
            walk(m.value(QStringLiteral("items")).toList());
        }
    };
    walk(blocks);
    return out;
}
// The texts of blocks of one type ("status", "notice", "box", "text").
QStringList textsOf(const QVariantList& blocks, const QString& type)
{
    QStringList out;
    std::function<void(const QVariantList&)> walk = [&](const QVariantList& list) {
        for (const auto& v : list) {
            const auto m = v.toMap();
            if (m.value(QStringLiteral("type")) == type)
                out << m.value(QStringLiteral("text")).toString() + m.value(QStringLiteral("title")).toString();
            walk(m.value(QStringLiteral("items")).toList());
        }
    };
    walk(blocks);
    return out;
}

// A home queue holding the one item `id`, as a tile's card shows it.
ActionQueue queueOf(const QString& id)
{
    ActionItem item;
    item.id = id;
    item.source = QStringLiteral("Ann");
    item.draft = QStringLiteral("Thanks!");
    ActionQueue queue;
    queue.items << item;
    return queue;
}

}  // namespace

class PendingActionPagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    apptest::RecordedFeedback feedback;

    ordered_json stored(const QString& id)
    {
        for (const auto& r : service->records(QStringLiteral("pending_actions"), QStringLiteral("mendara")))
            if (Json::string(r, "id") == id)
                return r;
        return {};
    }
    QList<ordered_json> requests(const QString& path)
    {
        QList<ordered_json> out;
        for (const auto& e : service->journal())
            if (Json::string(e, "path") == path)
                out << e;
        return out;
    }
    // The next POST to `path` is answered only once released (releaseHeld()).
    void holdAnswer(const QString& path, int status = 200, ordered_json body = {{"status", "success"}})
    {
        service->script(ordered_json{
            {"method", "POST"}, {"path", path.toStdString()}, {"status", status}, {"body", std::move(body)}, {"held", true}});
    }
    std::unique_ptr<PendingActionDetailViewModel>
    open(const QString& id, std::optional<TeamMemberPermissions> permissions = std::nullopt, bool owner = true)
    {
        auto vm = std::make_unique<PendingActionDetailViewModel>();
        PendingActionDetailViewModel::Dependencies d;
        d.teamPermissions = [permissions] { return permissions; };
        d.ownsWorkspace = [owner] { return owner; };
        d.clock = [] { return AppClock::now(); };
        d.copyText = [](const QString&) {};
        d.openExternal = [](const QUrl&) { return true; };
        d.documentsFolder = [this] { return env->path(); };
        vm->setDependencies(std::move(d));
        vm->start(id);
        [&] { QVERIFY(QTest::qWaitFor([&] { return !vm->loading(); }, 10000)); }();
        service->clearJournal();
        feedback.clear();
        return vm;
    }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        UserFeedback::install(&feedback);
    }
    void cleanupTestCase()
    {
        UserFeedback::install(nullptr);
        service.reset();
    }
    void init()
    {
        apptest::reseedSignedIn(*service, env);
        feedback.clear();
    }

    void contentByRecord_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("kind");
        QTest::newRow("no type") << "{}"
                                 << "post";
        QTest::newRow("lower case") << R"({"actionType": "email_reply"})"
                                    << "email";
        QTest::newRow("recipients win") << R"({"actionType": "DM_REPLY", "payload": {"recipients": [{"id": "a"}]}})"
                                        << "recipients";
        QTest::newRow("recipients that are no objects") << R"({"actionType": "DM_REPLY", "payload": {"recipients": ["a"]}})"
                                                        << "dm";
        QTest::newRow("set-up step") << R"({"actionType": "SUBJECT_SETUP"})"
                                     << "post";
        QTest::newRow("new time") << R"({"actionType": "CALENDAR_PROPOSE_NEW_TIME"})"
                                  << "calendarRsvp";
    }
    void contentByRecord()
    {
        QFETCH(QString, record);
        QTEST(PendingActionContents::contentKind(ordered_json::parse(record.toStdString())), "kind");
    }

    // A draft that was replaced or a member without the right: no answer buttons; an open record
    // for the owner: the buttons.
    void whoGetsAnswerButtons_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("member");  // acting for a leader without any right
        QTest::addColumn<bool>("buttons");
        QTest::newRow("open") << R"({"actionType": "BUDGET_SHIFT", "status": "PENDING"})" << false << true;
        QTest::newRow("superseded") << R"({"actionType": "DM_REPLY", "status": "SUPERSEDED"})" << false << false;
        QTest::newRow("viewer and a budget") << R"({"actionType": "BUDGET_SHIFT", "status": "PENDING"})" << true << false;
        QTest::newRow("viewer and a post") << R"({"status": "PENDING"})" << true << false;
        QTest::newRow("expired") << R"({"actionType": "GENERIC", "status": "EXPIRED"})" << false << false;
    }
    void whoGetsAnswerButtons()
    {
        QFETCH(QString, record);
        QFETCH(bool, member);
        PendingActionContents::State s;
        s.mayDecide = !member;
        s.ownsWorkspace = true;
        const auto blocks = PendingActionContents::build(ordered_json::parse(record.toStdString()), s);
        const auto buttons = buttonsOf(blocks);
        QTEST(buttons.contains(QStringLiteral("approve")) || buttons.contains(QStringLiteral("postNow")) ||
                  buttons.contains(QStringLiteral("markPosted")),
              "buttons");
    }

    // The calendar cards' "What I would do next": the message drafted with the action, under
    // "What I'd send", after what the card says it would do; none without a message.
    void calendarNextSteps_data()
    {
        QTest::addColumn<QString>("actionType");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QStringList>("next");  // the card's items: type, and a box's label and text
        QTest::newRow("create with a message") << "CALENDAR_CREATE"
                                               << "See you then" << QStringList{"advisory", "box What I'd send: See you then"};
        QTest::newRow("delete without one") << "CALENDAR_DELETE"
                                            << "" << QStringList{"advisory"};
        QTest::newRow("conflict with a message") << "CALENDAR_CONFLICT"
                                                 << "Moving ours" << QStringList{"chips", "box What I'd send: Moving ours"};
        QTest::newRow("conflict, blank message") << "CALENDAR_CONFLICT"
                                                 << "" << QStringList{"chips"};
    }
    void calendarNextSteps()
    {
        QFETCH(QString, actionType);
        QFETCH(QString, draft);
        ordered_json record{{"actionType", Json::sstr(actionType)}, {"status", "PENDING"}, {"payload", ordered_json::object()}};
        if (!draft.isEmpty())
            record["payload"]["draftMessage"] = Json::sstr(draft);
        PendingActionContents::State s;
        QStringList next;
        for (const auto& b : PendingActionContents::build(record, s)) {
            const QVariantMap block = b.toMap();
            if (block.value("title").toString() != QStringLiteral("What I would do next"))
                continue;
            for (const auto& i : block.value("items").toList()) {
                const QVariantMap item = i.toMap();
                const QString type = item.value("type").toString();
                next << (type == QStringLiteral("box")
                             ? type + ' ' + item.value("label").toString() + ": " + item.value("text").toString()
                             : type);
            }
        }
        QTEST(next, "next");
    }

    // A quick check that cannot be answered (no question, or no options) does not hold the draft.
    void decisionQuickCheck_data()
    {
        QTest::addColumn<QString>("ambiguity");
        QTest::addColumn<bool>("approvable");
        QTest::newRow("none") << "null" << true;
        QTest::newRow("unanswered") << R"({"question": "Which channel?", "options": ["WhatsApp", "E-mail"]})" << false;
        QTest::newRow("hidden: no question") << R"({"question": " ", "options": ["WhatsApp"]})" << true;
        QTest::newRow("no options") << R"({"question": "Which channel?", "options": [3]})" << true;
    }
    void decisionQuickCheck()
    {
        QFETCH(QString, ambiguity);
        ordered_json record{{"actionType", "DECISION_DRAFT"},
                            {"status", "PENDING"},
                            {"payload", {{"draftBody", "Thanks!"}, {"ambiguity", ordered_json::parse(ambiguity.toStdString())}}}};
        PendingActionContents::State s;
        const auto buttons = buttonsOf(PendingActionContents::build(record, s));
        QTEST(buttons.value(QStringLiteral("approveDecision")), "approvable");
        QVERIFY(buttons.value(QStringLiteral("declineNow")));
        s.chosenOption = QStringLiteral("WhatsApp");
        QVERIFY(buttonsOf(PendingActionContents::build(record, s)).value(QStringLiteral("approveDecision")));
    }

    void inboxFiltersAndPages()
    {
        PendingActionsListViewModel inbox;
        inbox.start(QStringLiteral("AdSpend"));
        QVERIFY(QTest::qWaitFor([&] { return inbox.state() != QLatin1String("loading"); }, 10000));
        QCOMPARE(inbox.filter(), QStringLiteral("ad_spend"));
        QCOMPARE(inbox.cards().size(), 1);
        QCOMPARE(Json::qstr(requests(QStringLiteral("/pending-actions")).first()["query"]["actionType"].get<std::string>()),
                 QStringLiteral("AD_SPEND_CHANGE"));

        service->clearJournal();
        inbox.setFilter(QStringLiteral("ad_spend"));  // the active chip does not reload
        QVERIFY(apptest::waitUntilQuiet());
        QVERIFY(requests(QStringLiteral("/pending-actions")).isEmpty());

        inbox.setFilter(QStringLiteral("all"));
        QVERIFY(QTest::qWaitFor([&] { return inbox.state() == QLatin1String("list"); }, 10000));
        QCOMPARE(inbox.cards().size(), 20);
        QVERIFY(inbox.hasMore());
        inbox.loadMore();
        inbox.loadMore();  // one further page at a time
        QVERIFY(QTest::qWaitFor([&] { return !inbox.loadingMore(); }, 10000));
        QCOMPARE(inbox.cards().size(), 34);
        QVERIFY(!inbox.hasMore());
        QCOMPARE(requests(QStringLiteral("/pending-actions")).size(), 2);
        // Each card shows its own status.
        QStringList statuses;
        for (const auto& c : inbox.cards())
            statuses << c.toMap().value(QStringLiteral("status")).toString();
        QVERIFY(statuses.contains(QStringLiteral("APPROVED")));
        QVERIFY(statuses.contains(QStringLiteral("EXPIRED")));
    }

    // A filter change while an older load is still out: only the newer answer is shown.
    void inboxDropsAnOverlappedLoad()
    {
        PendingActionsListViewModel inbox;
        QList<std::shared_ptr<QTimer>> timers;
        QStringList answered;  // the loads' answers, in the order they reached the view model
        apptest::HeldAnswer allHeld;
        inbox.setListForTesting([&](PendingActionApi::ListQuery q) -> QCoro::Task<PendingActionApi::ListPage> {
            // The "all" load answers once the case lets it go, the filtered one a moment later.
            if (q.actionType.isEmpty()) {
                co_await allHeld;
            } else {
                auto timer = std::make_shared<QTimer>();
                timer->setSingleShot(true);
                timers << timer;
                timer->start(10);
                co_await timer.get();
            }
            PendingActionApi::ListPage page;
            const char* id = q.actionType.isEmpty() ? "from-all" : "from-filter";
            page.items << ordered_json{{"id", id}};
            answered << QString::fromLatin1(id);
            co_return page;
        });
        inbox.start(QStringLiteral("all"));
        inbox.setFilter(QStringLiteral("messaging"));
        QTRY_COMPARE_WITH_TIMEOUT(answered, QStringList{QStringLiteral("from-filter")}, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(allHeld.asked(), 1, 10000);
        allHeld.release();  // the older load answers after the newer one
        // The late answer has been handed over (the view model takes it in on the same turn).
        QVERIFY(QTest::qWaitFor([&] { return answered.size() == 2; }, 10000));
        QCOMPARE(answered, (QStringList{QStringLiteral("from-filter"), QStringLiteral("from-all")}));
        QCOMPARE(inbox.cards().size(), 1);
        QCOMPARE(inbox.cards().first().toMap().value(QStringLiteral("id")).toString(), QStringLiteral("from-filter"));
    }

    // Another chip or route filter whose page fails shows the error and none of the cards shown
    // before, which would read as the new filter's; the same list read again (a refresh, or the
    // same route filter again) that fails keeps them under the notice.
    void inboxPageOneFails_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("anotherQuery");
        QTest::addColumn<QString>("askedType");
        QTest::newRow("another chip") << "chip" << true << "DM_REPLY";
        QTest::newRow("another route filter") << "route" << true << "AD_SPEND_CHANGE";
        QTest::newRow("refresh") << "refresh" << false << "";
        QTest::newRow("the same route filter again") << "same route" << false << "";
    }
    void inboxPageOneFails()
    {
        QFETCH(QString, change);
        QFETCH(bool, anotherQuery);
        QFETCH(QString, askedType);
        PendingActionsListViewModel inbox;
        bool fail = false;
        QStringList asked;  // the action type of each load
        inbox.setListForTesting([&](PendingActionApi::ListQuery q) -> QCoro::Task<PendingActionApi::ListPage> {
            asked << q.actionType;
            if (fail)
                throw std::runtime_error("down");
            PendingActionApi::ListPage page;
            page.items << ordered_json{{"id", "pa-1"}} << ordered_json{{"id", "pa-2"}};
            co_return page;
        });
        inbox.start(QStringLiteral("all"));
        QTRY_COMPARE(inbox.cards().size(), 2);
        fail = true;
        if (change == u"chip")
            inbox.setFilter(QStringLiteral("messaging"));
        else if (change == u"route")
            inbox.start(QStringLiteral("AdSpend"));
        else if (change == u"refresh")
            inbox.refresh();
        else
            inbox.start(QStringLiteral("all"));
        QTRY_VERIFY(inbox.state() != QLatin1String("loading"));
        QCOMPARE(asked, (QStringList{QString(), askedType}));
        if (anotherQuery) {
            QCOMPARE(inbox.state(), QStringLiteral("error"));
            QCOMPARE(inbox.error(), PendingActionsListViewModel::loadFailedText);
            QCOMPARE(inbox.cards().size(), 0);
            QCOMPARE(inbox.refreshNotice(), QString());
        } else {
            QCOMPARE(inbox.state(), QStringLiteral("list"));
            QCOMPARE(inbox.cards().size(), 2);
            QCOMPARE(inbox.refreshNotice(), AsyncViewModel::refreshFailedNotice);
        }
    }

    // A reply sent from its own page shows as approved on its card at once, without the list
    // being opened again.
    void inboxFollowsADecisionElsewhere()
    {
        PendingActionsListViewModel inbox;
        inbox.start(QStringLiteral("all"));
        QVERIFY(QTest::qWaitFor([&] { return inbox.state() == QLatin1String("list"); }, 10000));
        const auto statusOf = [&](const QString& id) {
            for (const auto& c : inbox.cards())
                if (c.toMap().value(QStringLiteral("id")).toString() == id)
                    return c.toMap().value(QStringLiteral("status")).toString();
            return QString();
        };
        QCOMPARE(statusOf(QStringLiteral("pa-mendara-email-1")), QStringLiteral("PENDING"));
        const int shown = inbox.cards().size();

        auto detail = open(QStringLiteral("pa-mendara-email-1"));
        detail->setEmailDraft(QStringLiteral("Dear Ruth, the lamps are booked for Friday."));
        wait(detail->approveEmailReply());
        QVERIFY(
            QTest::qWaitFor([&] { return statusOf(QStringLiteral("pa-mendara-email-1")) == QLatin1String("APPROVED"); }, 10000));
        QCOMPARE(inbox.cards().size(), shown);
    }

    // The reload follows the approval that landed: the approved record shows as approved, and no
    // new copy is asked for it any more.
    void approveThenShowsTheFinalStatus()
    {
        auto vm = open(QStringLiteral("pa-mendara-shift-1"));
        QVERIFY(buttonsOf(vm->blocks()).value(QStringLiteral("approve")));
        QVERIFY(!vm->decided());
        wait(vm->approveGeneralized());
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-shift-1")), "status"), QStringLiteral("APPROVED"));
        QCOMPARE(textsOf(vm->blocks(), QStringLiteral("status")), QStringList{QStringLiteral("This action has been approved")});
        QVERIFY(!buttonsOf(vm->blocks()).contains(QStringLiteral("approve")));
        QVERIFY(vm->decided());
        wait(vm->askForNewCopy(QStringLiteral("shorter")));
        QVERIFY(requests(QStringLiteral("/dummy/regenerate-pending-action")).isEmpty());
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("Approved")});
        QVERIFY(!vm->busy());
    }

    // The page left while its approval is on its way and opened again: it shows the approval in
    // progress, sends no second decision (approve or decline), and shows the outcome once it lands.
    void reopenedWhileTheDecisionIsOut_data()
    {
        QTest::addColumn<bool>("approveAgain");
        QTest::newRow("approve again") << true;
        QTest::newRow("decline") << false;
    }
    void reopenedWhileTheDecisionIsOut()
    {
        QFETCH(bool, approveAgain);
        const QString id = QStringLiteral("pa-mendara-shift-1");
        // The first approval has not reached the service yet: its answer is held, the action pending.
        holdAnswer(QStringLiteral("/pending-actions/:id/approve"));
        auto first = open(id);
        first->approveGeneralized();
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 10000);
        first.reset();

        auto again = open(id);
        QVERIFY(buttonsOf(again->blocks()).contains(QStringLiteral("approve")));
        QVERIFY(!buttonsOf(again->blocks()).value(QStringLiteral("approve")));
        QVERIFY(!again->mayAskForNewCopy());
        if (approveAgain)
            wait(again->approveGeneralized());
        else
            wait(again->rejectGeneralized(QString()));
        QVERIFY(service->requests(QStringLiteral("POST"), QStringLiteral("/pending-actions/")).isEmpty());
        QVERIFY(feedback.toasts.isEmpty());

        // It lands: the service decides the action, then answers.
        wait(PendingActionApi::approve(id, std::nullopt, true));
        QCOMPARE(service->releaseHeld(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(textsOf(again->blocks(), QStringLiteral("status")),
                                  QStringList{QStringLiteral("This action has been approved")}, 10000);
        QVERIFY(!buttonsOf(again->blocks()).contains(QStringLiteral("approve")));
        QCOMPARE(Json::string(stored(id), "status"), QStringLiteral("APPROVED"));
    }

    // An action approved on its page is out on a home queue card that holds it too, and one sent
    // from the card is out on the page: the card shown meanwhile (or made then) shows it being
    // sent, the page shown meanwhile (or opened then) in progress, and none of them sends a
    // second decision; once it lands, the card's row leaves and the pages show it approved.
    void aDecisionIsOutOnThePageAndTheHomeCardAlike_data()
    {
        QTest::addColumn<bool>("fromThePage");
        QTest::newRow("sent from the page") << true;
        QTest::newRow("sent from the card") << false;
    }
    void aDecisionIsOutOnThePageAndTheHomeCardAlike()
    {
        QFETCH(bool, fromThePage);
        const QString id = QStringLiteral("pa-mendara-shift-1");
        holdAnswer(QStringLiteral("/pending-actions/:id/approve"));
        const ActionQueue queue = queueOf(id);
        ActionQueueCardModel card;
        card.setQueue(queue);
        auto page = open(id);
        QVERIFY(buttonsOf(page->blocks()).value(QStringLiteral("approve")));
        QSignalSpy cardTold(&card, &ActionQueueCardModel::changed);
        QSignalSpy pageTold(page.get(), &PendingActionDetailViewModel::changed);
        if (fromThePage)
            page->approveGeneralized();
        else
            card.send(id);
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 10000);

        // Every place showing the action reads it as out, whether it was shown already or made now.
        QVERIFY((fromThePage ? cardTold : pageTold).count() > 0);
        ActionQueueCardModel madeNow;
        madeNow.setQueue(queue);
        for (const ActionQueueCardModel* c : {&card, &madeNow})
            QCOMPARE(homequeue::rowOf(*c, id).value(QStringLiteral("phase")).toString(), QStringLiteral("sending"));
        auto openedNow = open(id);
        for (const auto* p : {page.get(), openedNow.get()}) {
            QVERIFY(buttonsOf(p->blocks()).contains(QStringLiteral("approve")));
            QVERIFY(!buttonsOf(p->blocks()).value(QStringLiteral("approve")));
        }

        // No second decision goes out, from any of them.
        card.send(id);
        madeNow.send(id);
        wait(openedNow->approveGeneralized());
        wait(openedNow->rejectGeneralized(QString()));
        if (!fromThePage)
            wait(page->approveGeneralized());
        QVERIFY(service->requests(QStringLiteral("POST"), QStringLiteral("/pending-actions/")).isEmpty());

        // It lands: the service decides the action, then answers.
        wait(PendingActionApi::approve(id, std::nullopt, true));
        QCOMPARE(service->releaseHeld(), 1);
        for (const ActionQueueCardModel* c : {&card, &madeNow})
            QTRY_VERIFY_WITH_TIMEOUT(homequeue::rowOf(*c, id).isEmpty(), 10000);
        for (const auto* p : {page.get(), openedNow.get()})
            QTRY_COMPARE_WITH_TIMEOUT(textsOf(p->blocks(), QStringLiteral("status")),
                                      QStringList{QStringLiteral("This action has been approved")}, 10000);
    }

    // An action declined on its page leaves the home queue card that holds it without the check
    // of a send; a decline the service refuses leaves the row as it was, with no "Not sent" (the
    // page told its failure, and nothing was sent from the card).
    void aDeclineOnThePageIsNoSendOnTheHomeCard_data()
    {
        QTest::addColumn<bool>("lands");
        QTest::newRow("declined") << true;
        QTest::newRow("refused") << false;
    }
    void aDeclineOnThePageIsNoSendOnTheHomeCard()
    {
        QFETCH(bool, lands);
        const QString id = QStringLiteral("pa-mendara-shift-1");
        if (lands)
            holdAnswer(QStringLiteral("/pending-actions/:id/reject"));
        else
            holdAnswer(QStringLiteral("/pending-actions/:id/reject"), 500, {{"message", "Internal error"}});
        ActionQueueCardModel card;
        card.setQueue(queueOf(id));
        QStringList phases;  // what the row showed at each change
        connect(&card, &ActionQueueCardModel::changed, this,
                [&] { phases << homequeue::rowOf(card, id).value(QStringLiteral("phase")).toString(); });
        auto page = open(id);
        page->rejectGeneralized(QString());
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 10000);
        QCOMPARE(homequeue::rowOf(card, id).value(QStringLiteral("phase")).toString(), QStringLiteral("sending"));

        if (lands)
            wait(PendingActionApi::reject(id, std::nullopt, true));
        QCOMPARE(service->releaseHeld(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!page->busy(), 10000);
        const QVariantMap row = homequeue::rowOf(card, id);
        if (lands) {
            QVERIFY(row.isEmpty());
        } else {
            QCOMPARE(row.value(QStringLiteral("phase")).toString(), QStringLiteral("idle"));
            QCOMPARE(row.value(QStringLiteral("error")).toString(), QString());
        }
        QVERIFY2(!phases.contains(QStringLiteral("sent")), qPrintable(phases.join(QLatin1Char(' '))));
    }

    // The page left while its decision is on its way, of whatever kind, and the service then
    // refuses it: the failure is still told, never left to read as done.
    void aFailureAfterThePageIsLeftIsTold_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("steps");  // the page's actions, in turn
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("decidedElsewhere");  // the service answers that it was already decided
        const QString approve = QStringLiteral("/pending-actions/:id/approve");
        const QString post = QStringLiteral("/broadcast/pending-actions/:id/approve");
        QTest::newRow("approve") << "pa-mendara-shift-1"
                                 << "approve" << approve << "Failed to approve" << false;
        QTest::newRow("decline") << "pa-mendara-shift-1"
                                 << "declineNow"
                                 << "/pending-actions/:id/reject"
                                 << "Failed to decline" << false;
        QTest::newRow("e-mail reply") << "pa-mendara-email-1"
                                      << "approveEmail" << approve << "Failed to send" << false;
        QTest::newRow("decision draft") << "pa-mendara-decision-1"
                                        << "choose:E-mail approveDecision" << approve << "Failed to approve" << false;
        QTest::newRow("post now") << "pa-mendara-post-x"
                                  << "postNow" << post << "Failed to approve" << false;
        QTest::newRow("marked as posted") << "pa-mendara-post-insta"
                                          << "markPosted" << post << "Failed to mark as posted" << false;
        QTest::newRow("send to everyone") << "pa-mendara-broadcast-3"
                                          << "approveAll"
                                          << "/pending-actions/:id/approve-all"
                                          << "Could not approve all" << false;
        QTest::newRow("approve, already decided") << "pa-mendara-shift-1"
                                                  << "approve" << approve << "Already handled" << true;
        QTest::newRow("decline, already decided") << "pa-mendara-shift-1"
                                                  << "declineNow"
                                                  << "/pending-actions/:id/reject"
                                                  << "Already handled" << true;
    }
    void aFailureAfterThePageIsLeftIsTold()
    {
        QFETCH(QString, id);
        QFETCH(QString, steps);
        QFETCH(QString, path);
        QFETCH(QString, toast);
        QFETCH(bool, decidedElsewhere);
        if (decidedElsewhere)
            holdAnswer(path, 409, {{"outcome", "pa_not_pending"}, {"message", "This action is no longer pending"}});
        else
            holdAnswer(path, 500, {{"message", "Internal error"}});
        auto vm = open(id);
        for (const QString& step : steps.split(QLatin1Char(' ')))
            vm->act(step);
        QTRY_COMPARE_WITH_TIMEOUT(service->heldCount(), 1, 10000);
        vm.reset();
        QCOMPARE(service->releaseHeld(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(feedback.toasts, QStringList{toast}, 10000);
        QCOMPARE(Json::string(stored(id), "status"), QStringLiteral("PENDING"));
    }

    // Decided elsewhere in the meantime: the page shows the latest state, not the old draft.
    void alreadyHandledRefreshes()
    {
        auto vm = open(QStringLiteral("pa-mendara-generic-1"));
        wait(PendingActionApi::approve(QStringLiteral("pa-mendara-generic-1"), std::nullopt, true));
        feedback.toasts.clear();
        wait(vm->approveGeneralized());
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("Already handled")});
        QCOMPARE(textsOf(vm->blocks(), QStringLiteral("status")), QStringList{QStringLiteral("This action has been approved")});
    }

    // 501 leaves the action pending, the buttons back on, and one toast (the client's own stays away).
    void notReadyKeepsTheDraft()
    {
        auto vm = open(QStringLiteral("pa-mendara-generic-late"));
        wait(vm->approveGeneralized());
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("Not ready to send yet")});
        QVERIFY(buttonsOf(vm->blocks()).value(QStringLiteral("approve")));
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-generic-late")), "status"), QStringLiteral("PENDING"));
    }

    void declineSendsTheTrimmedReasonOrNothing_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("body");
        QTest::newRow("blank") << "   "
                               << "{}";
        QTest::newRow("trimmed") << "  too long "
                                 << R"({"reason":"too long"})";
    }
    void declineSendsTheTrimmedReasonOrNothing()
    {
        QFETCH(QString, reason);
        auto vm = open(QStringLiteral("pa-mendara-comment-2"));
        vm->decline(reason);
        QVERIFY(QTest::qWaitFor(
            [&] { return !requests(QStringLiteral("/pending-actions/pa-mendara-comment-2/reject")).isEmpty(); }, 5000));
        const auto sent = requests(QStringLiteral("/pending-actions/pa-mendara-comment-2/reject")).first();
        QTEST(Json::qstr(sent["body"].is_string() ? sent["body"].get<std::string>() : sent["body"].dump()), "body");
    }

    // The e-mail editor's text is what goes out; an emptied editor sends nothing.
    void emailReplySendsWhatIsInTheEditor()
    {
        auto vm = open(QStringLiteral("pa-mendara-email-1"));
        QVERIFY(vm->emailDraft().startsWith(QStringLiteral("Dear Ruth")));
        vm->setEmailDraft(QStringLiteral("   "));
        QVERIFY(!buttonsOf(vm->blocks()).value(QStringLiteral("approveEmail")));
        wait(vm->approveEmailReply());
        QVERIFY(requests(QStringLiteral("/pending-actions/pa-mendara-email-1/approve")).isEmpty());
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-email-1")), "status"), QStringLiteral("PENDING"));

        vm->setEmailDraft(QStringLiteral("  Dear Ruth, the lamps are booked for Friday.  "));
        wait(vm->approveEmailReply());
        QCOMPARE(Json::string(Json::object(stored(QStringLiteral("pa-mendara-email-1")), "payload"), "responseText"),
                 QStringLiteral("Dear Ruth, the lamps are booked for Friday."));
        QVERIFY(textsOf(vm->blocks(), QStringLiteral("text")).contains(QStringLiteral("I sent this reply")));
    }

    // A new copy of an e-mail reply lands in the editor and goes out with the approval.
    void emailNewCopyGoesOutWithTheApproval()
    {
        auto vm = open(QStringLiteral("pa-mendara-email-2"));
        wait(vm->askForNewCopy(QStringLiteral("shorter")));
        QCOMPARE(vm->emailDraft(), QStringLiteral("Dear Sam,\n\nThank you for the invitation."));
        wait(vm->approveEmailReply());
        QCOMPARE(Json::string(Json::object(stored(QStringLiteral("pa-mendara-email-2")), "payload"), "responseText"),
                 QStringLiteral("Dear Sam,\n\nThank you for the invitation."));
    }

    // A new copy asked for a reply the user has edited asks before it takes the place of the
    // edits; kept, the editor stays as the user left it. An untouched editor takes it unasked.
    void emailNewCopyAndTheUsersEdits_data()
    {
        QTest::addColumn<QString>("edit");  // empty: the editor as it was filled
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QStringList>("toasts");
        const QString copy = QStringLiteral("Dear Sam,\n\nThank you for the invitation.");
        const QString mine = QStringLiteral("Dear Sam, we will be there at six.");
        QTest::newRow("untouched") << QString() << false << false << copy << QStringList{"Updated content"};
        QTest::newRow("edited, replaced") << mine << true << true << copy << QStringList{"Updated content"};
        QTest::newRow("edited, kept") << mine << false << true << mine << QStringList{};
    }
    void emailNewCopyAndTheUsersEdits()
    {
        QFETCH(QString, edit);
        QFETCH(bool, answer);
        apptest::AnsweredQuestions questions(answer);
        const QStringList& asked = questions.titles;
        auto vm = open(QStringLiteral("pa-mendara-email-2"));
        if (!edit.isEmpty())
            vm->setEmailDraft(edit);
        wait(vm->askForNewCopy(QStringLiteral("shorter")));
        QTEST(!asked.isEmpty(), "asked");
        QTEST(vm->emailDraft(), "draft");
        QTEST(feedback.toasts, "toasts");
        QVERIFY(!vm->busy());
    }

    // Elsewhere the approval sends the stored draft: a new copy on screen holds it back until
    // the operator goes back to the stored one.
    void newCopyOnScreenHoldsTheApproval()
    {
        auto vm = open(QStringLiteral("pa-mendara-post-x"));
        wait(vm->askForNewCopy(QStringLiteral("shorter")));
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("Updated content")});
        QVERIFY(textsOf(vm->blocks(), QStringLiteral("box"))
                    .contains(
                        QStringLiteral("Ward 4 surgeries move to Thursday evenings from January, 6–8 pm at Mill Lane library.")));
        QVERIFY(!buttonsOf(vm->blocks()).value(QStringLiteral("postNow")));
        QVERIFY(buttonsOf(vm->blocks()).value(QStringLiteral("declinePost")));
        wait(vm->approvePost());
        QVERIFY(requests(QStringLiteral("/broadcast/pending-actions/pa-mendara-post-x/approve")).isEmpty());
        vm->act(QStringLiteral("discardCopy"));
        QVERIFY(buttonsOf(vm->blocks()).value(QStringLiteral("postNow")));
        wait(vm->approvePost());
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-post-x")), "status"), QStringLiteral("APPROVED"));
    }

    void decisionDraftSendsTheChosenChannel()
    {
        auto vm = open(QStringLiteral("pa-mendara-decision-1"));
        QVERIFY(!buttonsOf(vm->blocks()).value(QStringLiteral("approveDecision")));
        vm->act(QStringLiteral("choose:E-mail"));
        QVERIFY(buttonsOf(vm->blocks()).value(QStringLiteral("approveDecision")));
        wait(vm->approveDecisionDraft());
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-decision-1")), "chosenChannel"), QStringLiteral("E-mail"));
    }

    // A quick check the page does not show (its question blank) leaves Approve on, and the
    // approval goes through without a channel.
    void decisionDraftWithAHiddenCheckIsApproved()
    {
        ordered_json record = stored(QStringLiteral("pa-mendara-decision-1"));
        record["id"] = "pa-mendara-decision-hidden";
        record["payload"]["ambiguity"]["question"] = "  ";
        service->insertRecord(QStringLiteral("pending_actions"), record, QStringLiteral("mendara"),
                              QStringLiteral("usr-mendara-owner"));
        auto vm = open(QStringLiteral("pa-mendara-decision-hidden"));
        QVERIFY(buttonsOf(vm->blocks()).value(QStringLiteral("approveDecision")));
        wait(vm->approveDecisionDraft());
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("Approved")});
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-decision-hidden")), "status"), QStringLiteral("APPROVED"));
    }

    void markPostedByHand()
    {
        auto vm = open(QStringLiteral("pa-mendara-post-insta"));
        const auto buttons = buttonsOf(vm->blocks());
        QVERIFY(buttons.contains(QStringLiteral("markPosted")));
        QVERIFY(!buttons.contains(QStringLiteral("postNow")));
        QVERIFY(buttons.contains(QStringLiteral("download:images")));
        wait(vm->approveManualPost());
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("Marked as posted")});
        QVERIFY(Json::boolean(stored(QStringLiteral("pa-mendara-post-insta")), "manuallyPosted"));
    }

    // The post's files land beside the user's own, never over one nor over each other, and a host
    // other than the app's own service is never sent the session's token.
    void downloadsKeepFilesAndTheToken()
    {
        const QString own = service->baseUrl(MicroserviceHost::api) + QStringLiteral("/demo-media/volunteer-rota.pdf");
        QString other = own;
        other.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
        QVERIFY(own != other);
        ordered_json record = stored(QStringLiteral("pa-mendara-post-insta"));
        record["id"] = "pa-mendara-post-files";
        record["content"]["documents"] = ordered_json::array(
            {{{"url", own.toStdString()}, {"filename", "volunteer-rota.pdf"}},
             {{"url", other.toStdString()}, {"filename", "volunteer-rota.pdf"}}});
        service->insertRecord(QStringLiteral("pending_actions"), record, QStringLiteral("mendara"),
                              QStringLiteral("usr-mendara-owner"));
        const QDir folder(env->path());
        {
            QFile mine(folder.filePath(QStringLiteral("volunteer-rota.pdf")));
            QVERIFY(mine.open(QIODevice::WriteOnly));
            mine.write("the user's own rota");
        }
        auto vm = open(QStringLiteral("pa-mendara-post-files"));
        wait(vm->downloadAll(QStringLiteral("documents")));
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("Downloaded 2 documents")});
        QFile mine(folder.filePath(QStringLiteral("volunteer-rota.pdf")));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("the user's own rota"));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("volunteer-rota (1).pdf"))));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("volunteer-rota (2).pdf"))));
        QStringList bearers;
        for (const auto& e : requests(QStringLiteral("/demo-media/volunteer-rota.pdf"))) {
            const QString host =
                apptest::journalHeader(e, QStringLiteral("host")).value_or(QString()).section(QLatin1Char(':'), 0, 0);
            const bool bearer = apptest::journalHeader(e, QStringLiteral("authorization")).has_value();
            bearers << host + QLatin1Char('=') + (bearer ? QStringLiteral("bearer") : QStringLiteral("none"));
        }
        bearers.sort();
        QCOMPARE(bearers, (QStringList{QStringLiteral("127.0.0.1=bearer"), QStringLiteral("localhost=none")}));
    }

    // Up to 20 recipients go at once with the hash of the list as loaded; above 20 the operator
    // confirms first.
    void approveAllUsesTheHashOfTheListSeen()
    {
        auto small = open(QStringLiteral("pa-mendara-broadcast-3"));
        wait(small->approveAllWithFriction());
        // The approval goes first, with the hash taken when the page loaded; only the reload after
        // it asks for the summary again.
        QStringList paths;
        for (const auto& e : service->journal())
            paths << Json::string(e, "path");
        QCOMPARE(paths.first(), QStringLiteral("/pending-actions/pa-mendara-broadcast-3/approve-all"));
        QCOMPARE(paths.count(QStringLiteral("/pending-actions/pa-mendara-broadcast-3/approve-all")), 1);
        QCOMPARE(Json::string(stored(QStringLiteral("pa-mendara-broadcast-3")), "status"), QStringLiteral("APPROVED"));

        auto big = open(QStringLiteral("pa-mendara-broadcast-21"));
        QSignalSpy asked(big.get(), &PendingActionDetailViewModel::confirmApproveAllRequested);
        wait(big->approveAllWithFriction());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(0).toString(),
                 QStringLiteral("I'm about to send to 21 recipients. Once approved, it goes out."));
        QCOMPARE(asked.first().at(1).toString(), QStringLiteral("7 WHATSAPP · 7 EMAIL · 7 SMS"));
        QVERIFY(requests(QStringLiteral("/pending-actions/pa-mendara-broadcast-21/approve-all")).isEmpty());
        big->confirmApproveAll();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return Json::string(stored(QStringLiteral("pa-mendara-broadcast-21")), "status") == QLatin1String("APPROVED");
            },
            5000));
        QVERIFY(QTest::qWaitFor([&] { return !big->busy(); }, 5000));
        QVERIFY(feedback.toasts.contains(QStringLiteral("Sent to everyone")));
    }

    // The list changed after the page loaded it: the confirmation is not offered, the page reloads.
    void changedListGoesBackForReview()
    {
        auto vm = open(QStringLiteral("pa-mendara-broadcast-21"));
        auto recipients = Json::object(stored(QStringLiteral("pa-mendara-broadcast-21")), "payload")["recipients"];
        recipients.erase(0);
        recipients.push_back(ordered_json{{"subjectId", "sub-new"}, {"name", "New Person"}, {"channel", "SMS"}});
        QCOMPARE(service
                     ->request(MicroserviceHost::api, "POST",
                               QStringLiteral("/__test/pending-actions/pa-mendara-broadcast-21/recipients"),
                               ordered_json{{"recipients", recipients}})
                     .status,
                 200);
        QSignalSpy asked(vm.get(), &PendingActionDetailViewModel::confirmApproveAllRequested);
        wait(vm->approveAllWithFriction());
        QCOMPARE(asked.size(), 0);
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("Recipients updated — review again")});
        QVERIFY(requests(QStringLiteral("/pending-actions/pa-mendara-broadcast-21/approve-all")).isEmpty());
    }

    void approvesTickedRecipients()
    {
        auto vm = open(QStringLiteral("pa-mendara-broadcast-3"));
        QVERIFY(!buttonsOf(vm->blocks()).value(QStringLiteral("approveSelected")));
        vm->act(QStringLiteral("toggle:sub-lead-2"));
        vm->act(QStringLiteral("toggle:sub-lead-1"));
        vm->act(QStringLiteral("toggle:sub-lead-2"));
        QCOMPARE(vm->chosenRecipients(), QStringList{QStringLiteral("sub-lead-1")});
        wait(vm->approveSelectedRecipients());
        QVERIFY(vm->chosenRecipients().isEmpty());
        const auto sent = requests(QStringLiteral("/pending-actions/pa-mendara-broadcast-3/approve-recipients")).first();
        QCOMPARE(Json::qstr(sent["body"].is_string() ? sent["body"].get<std::string>() : sent["body"].dump()),
                 QStringLiteral(R"({"recipientIds":["sub-lead-1"]})"));
    }

    // A member without the right for the kind sees no answer and sends nothing.
    void memberWithoutTheRight()
    {
        TeamMemberPermissions viewer;
        viewer.setFlag(QStringLiteral("content_approval"), true);
        auto vm = open(QStringLiteral("pa-mendara-shift-1"), viewer, false);
        QVERIFY(!buttonsOf(vm->blocks()).contains(QStringLiteral("approve")));
        QVERIFY(textsOf(vm->blocks(), QStringLiteral("notice")).join(' ').contains(QStringLiteral("Not yours to decide")));
        wait(vm->approveGeneralized());
        wait(vm->rejectGeneralized(QString()));
        QVERIFY(requests(QStringLiteral("/pending-actions/pa-mendara-shift-1/approve")).isEmpty());
        QVERIFY(requests(QStringLiteral("/pending-actions/pa-mendara-shift-1/reject")).isEmpty());
        // Nor a new copy: it carries the draft, which the service keeps from them.
        TeamMemberPermissions writer = viewer;
        writer.setFlag(QStringLiteral("ai_chat"), true);
        auto shift = open(QStringLiteral("pa-mendara-shift-1"), writer, false);
        QVERIFY(!shift->mayAskForNewCopy());
        wait(shift->askForNewCopy(QStringLiteral("shorter")));
        QVERIFY(requests(QStringLiteral("/dummy/regenerate-pending-action")).isEmpty());
        QVERIFY(feedback.toasts.isEmpty());
        QVERIFY(open(QStringLiteral("pa-mendara-shift-1"))->mayAskForNewCopy());
        // Calendar decisions are the leader's; someone else is told the draft went to them.
        TeamMemberPermissions calendar;
        calendar.setFlag(QStringLiteral("calendar_management"), true);
        auto rsvp = open(QStringLiteral("pa-mendara-cal-rsvp"), calendar, false);
        QVERIFY(!buttonsOf(rsvp->blocks()).contains(QStringLiteral("approve")));
        QVERIFY(textsOf(rsvp->blocks(), QStringLiteral("notice"))
                    .join(' ')
                    .contains(QStringLiteral("Draft sent to leader for approval")));
    }

    // A new copy that is not given says why when the service said so: a refusal in its words, a
    // guidance longer than it reads with the limit; the assistant's own trouble as before.
    void newCopyFailureSaysWhy_data()
    {
        QTest::addColumn<int>("scripted");  // 0: the service's own answer
        QTest::addColumn<int>("promptLength");
        QTest::addColumn<QString>("message");
        QTest::newRow("guidance too long") << 0 << 2001 << "\"prompt\" must be a text of at most 2000 characters";
        QTest::newRow("refused") << 403 << 7 << "Only the leader may rework this draft";
        QTest::newRow("assistant down") << 500 << 7 << "Expected until backend is ready.";
    }
    void newCopyFailureSaysWhy()
    {
        QFETCH(int, scripted);
        QFETCH(int, promptLength);
        if (scripted)
            service->script(QStringLiteral("ai"), QStringLiteral("POST"), QStringLiteral("/dummy/regenerate-pending-action"),
                            scripted, ordered_json{{"status", "error"}, {"message", "Only the leader may rework this draft"}});
        auto vm = open(QStringLiteral("pa-mendara-post-x"));
        QVERIFY(vm->mayAskForNewCopy());
        wait(vm->askForNewCopy(QString(promptLength, QLatin1Char('s'))));
        QCOMPARE(feedback.toasts, QStringList{QStringLiteral("AI regen failed")});
        QTEST(feedback.messages.value(0), "message");
        QCOMPARE(requests(QStringLiteral("/dummy/regenerate-pending-action")).size(), 1);
        QVERIFY(!vm->busy());
    }

    void failedLoadShowsTheError()
    {
        PendingActionDetailViewModel vm;
        vm.start(QStringLiteral("does-not-exist"));
        QVERIFY(QTest::qWaitFor([&] { return !vm.loading(); }, 10000));
        QCOMPARE(vm.error(), QStringLiteral("Failed to load pending action"));
        QVERIFY(vm.blocks().isEmpty());
    }

    void snapshotCarriesTheIdAndWhatTheRecordHas()
    {
        QCOMPARE(
            PendingActionContents::serialize(QStringLiteral("x"), ordered_json::parse(R"({"status": "PENDING", "title": null})")),
            ordered_json::parse(R"({"id": "x", "status": "PENDING"})"));
    }
};

APP_TEST_CLASS(PendingActionPagesTest)
#include "test_pending_action_pages.moc"
