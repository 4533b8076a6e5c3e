// The inbox's rules on an injected clock (relative times, the 60 s cache, the account row and
// labels, the thread link, the order, the snapshot) and the inbox view model against the local
// service: what it asks for, when it asks nothing, and which answers it drops.
#include "held_last.h"
#include "local_service_fixture.h"
#include "services/auth_service.h"
#include "pages/messaging/messaging_inbox.h"
#include "pages/messaging/messaging_view_model.h"
#include "services/dio_client.h"
#include "services/user_feedback.h"
#include "widgets/conversation/data_sources/messaging_thread_conversation_data_source.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "utils/app_clock.h"
#include "messaging_test_support.h"

#include <QScopeGuard>
#include <QSignalSpy>

using namespace MessagingInbox;

namespace {
using messagingtest::wait;

// The literal goes through SMAccount::fromJson, so a case states an account in the field names the
// parser reads, and the parsing is under test along with the rule.
SMAccount account(const QString& json) { return SMAccount::fromJson(Json::parse(json.toUtf8())); }
// The account's own id, the platform and the Instagram id are passed beside the JSON because the
// conversation's own fields do not carry them. Without the last argument the conversation has no
// Instagram account.
SocialConversation conversation(const QString& json, const QString& own, const QString& platform,
                                std::optional<QString> ig = std::nullopt)
{
    return SocialConversation::fromJson(Json::parse(json.toUtf8()), own, platform, ig);
}
// Keeps the title of each toast in the order told and drops the rest, so a case can compare the
// whole list: a missing toast and a doubled one both fail.
class Toasts final : public UserFeedback {
public:
    QStringList titles;
    void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { titles << title; }
    bool navigate(const QString&) override { return false; }
};
}  // namespace

// One service runs for the whole suite, while init() signs in again before each case. Each case
// that needs a view model builds its own, so no cached list or chosen chip passes from one case to
// the next. The journal belongs to the shared service, so cases that count requests after a step
// clear it just before that step.
class MessagingInboxTest : public QObject {
    Q_OBJECT
    SignedInService fx;
    // Fixed once per case, so ages and expiry times are worked out from one instant and do not
    // depend on how long the case takes.
    QDateTime now;

    // Counts by exact path, so account reads and the longer message paths stay out of the number.
    // It covers everything since the journal was last cleared. The Messenger and Instagram
    // listings share the first path and so count separately under it.
    int listRequests()
    {
        int n = 0;
        for (const auto& e : fx.service->journal()) {
            const QString path = Json::string(e, "path");
            if (path == "/social-messaging/conversations" || path == "/whatsapp/messaging/conversations")
                ++n;
        }
        return n;
    }
    // Keeps the order shown, so comparing the result with a list checks the order as well as which
    // conversations are there.
    static QStringList ids(const MessagingViewModel& vm)
    {
        QStringList out;
        for (const auto& c : vm.conversations())
            out << c.id;
        return out;
    }

private slots:
    void initTestCase() { fx.startForSuite(); }
    void cleanupTestCase() { fx.stop(); }
    void init()
    {
        // The requests that name the user read it from the session context.
        QVERIFY(fx.signInAfreshWithSession());
        now = AppClock::now();
    }

    // The rows sit close to the places where the unit changes, and they show that ages are cut
    // down, not rounded: 90 s is one and a half minutes and reads "1m ago".
    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("agoSeconds");
        QTest::addColumn<QString>("text");
        // A negative age puts the time 300 s ahead of now, as a sender's fast clock might. It must
        // not come out as a negative count.
        QTest::newRow("in the future") << qint64(-300) << "Just now";
        QTest::newRow("59 s") << qint64(59) << "Just now";
        QTest::newRow("90 s") << qint64(90) << "1m ago";
        // 3599 s, one second short of an hour: 3599 / 60 cuts to 59, where rounding would give 60
        // minutes.
        QTest::newRow("59 min") << qint64(59 * 60 + 59) << "59m ago";
        QTest::newRow("2 h") << qint64(2 * 3600 + 5) << "2h ago";
        QTest::newRow("25 h") << qint64(25 * 3600) << "1d ago";
        QTest::newRow("6 days") << qint64(6 * 86400 + 100) << "6d ago";
    }
    void relativeTimes()
    {
        QFETCH(qint64, agoSeconds);
        // The function may return no text at all. "none" stands in for that, so a missing result
        // shows up as a readable mismatch.
        QTEST(relativeTime(now.addSecs(-agoSeconds), now).value_or("none"), "text");
    }

    // Eight days back: the day and month on the reader's own calendar, a zoned time included.
    void olderTimesShowTheLocalDay()
    {
        // Half an hour before midnight UTC: at UTC+1 this is already 00:30 on 6 March. The
        // expected text is therefore worked out from the local date and holds in whatever zone the
        // test runs.
        const QDateTime at(QDate(2026, 3, 5), QTime(23, 30), Qt::UTC);
        const QDate local = at.toLocalTime().date();
        // The day is padded to two digits, 5 becoming "05", and the C locale keeps the month's
        // short name in English whatever the machine's language.
        const QString expected = QStringLiteral("%1 %2")
                                     .arg(local.day(), 2, 10, QLatin1Char('0'))
                                     .arg(QLocale::c().monthName(local.month(), QLocale::ShortFormat));
        QCOMPARE(relativeTime(at, at.addDays(8)).value_or(""), expected);
        // Without a zone these are local times, so the day is the 5th everywhere and the expected
        // text can be written out.
        QCOMPARE(
            relativeTime(QDateTime(QDate(2026, 3, 5), QTime(12, 0)), QDateTime(QDate(2026, 3, 13), QTime(12, 0))).value_or(""),
            QStringLiteral("05 Mar"));
        QVERIFY(!relativeTime(std::nullopt, now));
    }

    void cacheIsFreshForAMinute()
    {
        QDateTime clock = now;
        // The cache is given a function to ask for the time, and the lambda holds the variable by
        // reference. Assigning to clock therefore moves the cache's time without waiting.
        ConversationCache cache([&clock] { return clock; });
        // An empty value is stored on purpose: an entry counts as fresh by its age, not by having
        // rows in it.
        cache.put("FACEBOOK:1", {});
        clock = now.addMSecs(59999);
        QVERIFY(cache.fresh("FACEBOOK:1"));
        // The limit itself is already too old: 59,999 ms is fresh, 60,000 ms is not.
        clock = now.addMSecs(60000);
        QVERIFY(!cache.fresh("FACEBOOK:1"));
        QVERIFY(!cache.fresh("whatsapp:user"));
    }

    void threadLinks_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("ig");
        QTest::addColumn<QString>("path");
        // The id is used in the path and again in the query, and both are percent-encoded. A bare
        // "+" may be read as a space in a query, and a bare "&" would end the name after "Priya ".
        QTest::newRow("whatsapp")
            << R"({"id":"+44 7700","participants":{"data":[{"id":"+44 7700","name":"Priya & Co"}]}})"
            << "whatsapp"
            << "self"
            << ""
            << "/messaging/%2B44%207700?platform=whatsapp&pageId=self&recipientId=%2B44%207700&name=Priya%20%26%20Co";
        // The account itself is among the participants. "ig-1" equals the Instagram id passed in,
        // so the recipient and the name come from the second entry. The "/" in the thread's id
        // becomes %2F, or it would add a path segment.
        QTest::newRow("instagram")
            << R"({"id":"t/1","participants":{"data":[{"id":"ig-1","name":"Me"},{"id":"u=2","name":"Bo"}]}})"
            << "instagram"
            << "page 1"
            << "ig-1"
            << "/messaging/t%2F1?platform=instagram&pageId=page%201&recipientId=u%3D2&igAccountId=ig-1&name=Bo";
        // With nobody to write to, recipientId is left out altogether instead of being sent empty,
        // and the name falls back to "Unknown".
        QTest::newRow("no participants") << R"({"id":"t"})"
                                         << "facebook"
                                         << "p"
                                         << ""
                                         << "/messaging/t?platform=facebook&pageId=p&name=Unknown";
    }
    void threadLinks()
    {
        QFETCH(QString, json);
        QFETCH(QString, platform);
        QFETCH(QString, own);
        QFETCH(QString, ig);
        // An empty cell in the ig column means no Instagram account and is turned into nullopt
        // here. The link then has no igAccountId.
        QTEST(threadPath(conversation(json, own, platform, ig.isEmpty() ? std::nullopt : std::optional<QString>(ig))), "path");
    }

    void accountRowAndLabels()
    {
        // Of the five accounts three remain: the Facebook profile that lists pages and the Twitter
        // account are left out. The platform is matched whatever its case, as "facebook" and
        // "WHATSAPP" both pass.
        const QList<SMAccount> accounts = messagingAccounts(
            {account(R"({"platform":"facebook","platformUserId":"p1","displayName":"Page"})"),
             account(R"({"platform":"FACEBOOK","platformUserId":"me","metadata":{"pages":[{"id":"p1"}]}})"),
             account(R"({"platform":"instagram","platform_user_id":"ig-1","username":"ig_user"})"),
             account(R"({"platform":"TWITTER","platformUserId":"t"})")},
            {account(
                R"({"platform":"WHATSAPP","displayName":"Biz","metadata":{"phoneNumbers":[{"displayPhoneNumber":"+1"},{}]}})")});
        QCOMPARE(accounts.size(), 3);
        QStringList row;
        for (const auto& chip : accountChips(accounts, "ALL"))
            row << chip.toMap().value("icon").toString() + ":" + chip.toMap().value("label").toString();
        // Three accounts give four chips, because WhatsApp gets one for each phone number. The
        // second number has no displayPhoneNumber, so its chip takes the account's display name.
        QCOMPARE(row, QStringList({"facebook:Page", "instagram:ig-1", "whatsapp:+1", "whatsapp:Biz"}));
        QCOMPARE(accountChips(accounts, "INSTAGRAM").size(), 1);
        QCOMPARE(accountChips(accounts, "TWITTER").size(), 0);
        QCOMPARE(accountLabel(conversation(R"({"id":"c"})", "self", "whatsapp"), accounts).value_or(""), QStringLiteral("+1"));
        // "page" matches none of the accounts, so the label has to be found through the Instagram
        // id. It is the username here, while the chip above shows the id.
        QCOMPARE(accountLabel(conversation(R"({"id":"c"})", "page", "instagram", QString("ig-1")), accounts).value_or(""),
                 QStringLiteral("ig_user"));
        QCOMPARE(accountLabel(conversation(R"({"id":"c"})", "p1", "facebook"), accounts).value_or(""), QStringLiteral("Page"));
        // A conversation whose account is not in the list gets no label, not a guess from another
        // account of the same platform.
        QVERIFY(!accountLabel(conversation(R"({"id":"c"})", "p9", "facebook"), accounts));
    }

    void orderAndSnapshot()
    {
        // The offsets matter: 10:30 at +01:00 is 09:30 UTC, so "new" is older than "mid" at 10:00
        // UTC. Comparing the texts would put them the wrong way round. "old" has no time and goes
        // last, although it has unread messages.
        QList<SocialConversation> list{
            conversation(R"({"id":"old","unread_count":2})", "p", "facebook"),
            conversation(R"({"id":"mid","updated_time":"2026-12-15T10:00:00+0000","snippet":"  "})", "p", "facebook"),
            conversation(
                R"({"id":"new","updated_time":"2026-12-15T10:30:00+01:00","unread_count":1,"snippet":"hi","participants":{"data":[{"id":"u","name":"Ana"}]}})",
                "p", "facebook")};
        sortNewestFirst(list);
        QStringList order;
        for (const auto& c : list)
            order << c.id;
        QCOMPARE(order, QStringList({"mid", "new", "old"}));
        // Unread messages are added up, not the conversations that have some: 0 + 1 + 2 = 3. A
        // missing unread_count adds nothing.
        QCOMPARE(snapshotSummary(list), QStringLiteral("3 conversations, 3 unread"));
        list[0].unreadCount = 0;
        list[1].unreadCount = 0;
        list[2].unreadCount = 0;
        QCOMPARE(snapshotSummary(list), QStringLiteral("3 conversations"));
        // Index 1 after sorting is "new", the only one with a participant and a real snippet.
        const QVariantMap withAna = serialize(list.at(1));
        QCOMPARE(withAna.value("with").toStringList(), QStringList{"Ana"});
        QCOMPARE(withAna.value("lastMessage").toString(), QStringLiteral("hi"));
        // "mid" has a snippet of two spaces, which counts as no message. The key is absent, not
        // present with blank text.
        QVERIFY(!serialize(list.at(0)).contains("lastMessage"));
        QVERIFY(!serialize(list.at(0)).contains("with"));
    }

    // A source's rows merged into those shown: "id@minute" (no minute: no time), newest first.
    void mergeKeepsOrderAndTies_data()
    {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("incoming");
        QTest::addColumn<QStringList>("order");
        // "at" is a place in the list as it was before any insert, and "from" an index into the
        // incoming rows once sorted newest first. In the interleaved row, "2:2:1" puts b before z,
        // old place 2. Two rows went in earlier, so b ends at index 4. Code that inserts run by
        // run has to add the counts of the earlier runs.
        QTest::addColumn<QString>("runs");  // "at:from:count" each
        QTest::newRow("into an empty list") << QStringList{} << QStringList{"a@1", "b@3"} << QStringList{"b", "a"} << "0:0:2";
        QTest::newRow("all older: at the end")
            << QStringList{"x@9", "y@8"} << QStringList{"a@1", "b@2"} << QStringList{"x", "y", "b", "a"} << "2:0:2";
        QTest::newRow("interleaved: one run per place") << QStringList{"x@9", "y@5", "z@1"} << QStringList{"a@7", "b@3", "c@6"}
                                                        << QStringList{"x", "a", "c", "y", "b", "z"} << "1:0:2 2:2:1";
        // Newcomers of the same minute go below, so equal times do not push down the rows already
        // shown.
        QTest::newRow("a tie goes after the rows shown")
            << QStringList{"x@5", "y@5"} << QStringList{"a@5"} << QStringList{"x", "y", "a"} << "2:0:1";
        QTest::newRow("ties within a source keep their order")
            << QStringList{} << QStringList{"a@5", "b@5", "c@6"} << QStringList{"c", "a", "b"} << "0:0:3";
        QTest::newRow("no time: below every time")
            << QStringList{"x@1"} << QStringList{"a", "b@2"} << QStringList{"b", "x", "a"} << "0:0:1 1:1:1";
    }
    void mergeKeepsOrderAndTies()
    {
        QFETCH(QStringList, shown);
        QFETCH(QStringList, incoming);
        // Turns "a@7" into a conversation updated at 10:07. The minute is padded to two digits to
        // keep the timestamp valid, and a spec without "@" leaves updated_time out entirely.
        const auto read = [](const QStringList& specs) {
            QList<SocialConversation> out;
            for (const auto& spec : specs) {
                const QStringList parts = spec.split('@');
                ordered_json j{{"id", parts.first().toStdString()}};
                if (parts.size() > 1)
                    j["updated_time"] = QStringLiteral("2026-12-15T10:%1:00+0000")
                                            .arg(parts.at(1).toInt(), 2, 10, QLatin1Char('0'))
                                            .toStdString();
                out << SocialConversation::fromJson(j, "p", "facebook", std::nullopt);
            }
            return out;
        };
        QList<SocialConversation> list = read(shown);
        QList<SocialConversation> more = read(incoming);
        // The merge changes list and also reports where the rows went. Both are checked, since a
        // row model that follows the runs must end up with the same order as the list.
        const QList<MergeRun> runs = mergeNewestFirst(list, more);
        QStringList order;
        for (const auto& c : list)
            order << c.id;
        QTEST(order, "order");
        QStringList runText;
        for (const auto& r : runs)
            runText << QStringLiteral("%1:%2:%3").arg(r.at).arg(r.from).arg(r.count);
        QTEST(runText.join(' '), "runs");
    }

    // A second source's rows go in as inserts: the rows already shown are never reset away.
    void sourcesMergeWithoutAReset()
    {
        MessagingViewModel vm;
        // Both spies are attached before the load, so the clearing at its start is counted too.
        QSignalSpy resets(vm.rows(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(vm.rows(), &QAbstractItemModel::rowsInserted);
        QVERIFY(wait(vm.loadAccounts(false)));
        QTRY_VERIFY(!vm.conversationsLoading() && vm.conversations().size() == 4);
        // The one reset empties the list as the load starts, before any source answered.
        QCOMPARE(resets.size(), 1);
        // How many inserts there are depends on how the answers arrive and where their rows fall,
        // so only a lower bound is fixed.
        QVERIFY(inserts.size() >= 1);
        // The row model and conversations() hold the same list in two forms. An insert at a wrong
        // place would leave the sizes equal but the ids out of step.
        for (int i = 0; i < vm.conversations().size(); ++i)
            QCOMPARE(vm.rows()->get(i).toMap().value("id").toString(), vm.conversations().at(i).id);
        QCOMPARE(vm.snapshotItems().size(), 4);
        QCOMPARE(vm.snapshotItems().at(0).toMap().value("id").toString(), vm.conversations().at(0).id);
    }

    // All: every readable source, newest first; the Facebook profile with "pages" and the
    // Instagram account without a linked page are not read.
    void allMergesEverySource()
    {
        MessagingViewModel vm;
        fx.service->clearJournal();
        QVERIFY(wait(vm.loadAccounts(false)));
        // loadAccounts() may finish while the conversation lists are still being read, so the
        // list's own state is waited for separately.
        QTRY_VERIFY(!vm.conversationsLoading() && vm.listState() == "list");
        QTRY_COMPARE(vm.conversations().size(), 4);
        QCOMPARE(listRequests(), 3);  // the page twice (Messenger, Instagram), WhatsApp once
        for (int i = 1; i < vm.conversations().size(); ++i)
            QVERIFY(vm.conversations().at(i - 1).updatedAt() >= vm.conversations().at(i).updatedAt());
        const QVariantMap first = vm.rows()->get(0).toMap();
        QVERIFY(first.value("path").toString().startsWith("/messaging/"));
        QVERIFY(vm.snapshotSummary().startsWith("4 conversations"));
        QStringList labels;
        for (const auto& chip : vm.accountChips())
            labels << chip.toMap().value("label").toString();
        QVERIFY(!labels.contains("Avery Lindqvist"));
        QVERIFY(labels.contains("+44 20 7946 0101") && labels.contains("+44 20 7946 0102"));
    }

    // Within 60 s a chip asks nothing again; after that it does; a refresh empties the cache.
    void chipsWithinAMinuteAskNothing()
    {
        // Declared before the view model, which holds a reference to it through the lambda, so it
        // is destroyed after it.
        QDateTime clock = now;
        MessagingViewModel vm;
        // Set before the load, so the lists are stored under this clock and age only when the case
        // moves it.
        vm.setClock([&clock] { return clock; });
        QVERIFY(wait(vm.loadAccounts(false)));
        QTRY_COMPARE(vm.conversations().size(), 4);
        fx.service->clearJournal();
        vm.select("INSTAGRAM");
        QTRY_COMPARE(ids(vm), QStringList{"ig-thread-maya"});
        vm.select("ALL");
        QTRY_COMPARE(vm.conversations().size(), 4);
        // Checked after both chips: the one source and the merged list were each rebuilt from what
        // the first load had stored.
        QCOMPARE(listRequests(), 0);
        // 61 s is past the 60 s limit, so the Facebook list is asked for again. The chip reads one
        // source, hence one request.
        clock = now.addSecs(61);
        vm.select("FACEBOOK");
        QTRY_COMPARE(ids(vm), QStringList{"fb-thread-olu"});
        QCOMPARE(listRequests(), 1);
        fx.service->clearJournal();
        // The Facebook list was stored at this same clock time and would still be fresh, so the
        // new request shows that the refresh ignores it. The chip stays chosen, which is why one
        // source is read and not three.
        QVERIFY(wait(vm.loadAccounts(true)));
        QTRY_COMPARE(listRequests(), 1);
        QTRY_COMPARE(ids(vm), QStringList{"fb-thread-olu"});
    }

    void unsupportedAndEmptySelections_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("state");
        QTest::newRow("twitter") << "TWITTER"
                                 << "comingSoon";
        QTest::newRow("telegram") << "TELEGRAM"
                                  << "comingSoon";
    }
    void unsupportedAndEmptySelections()
    {
        QFETCH(QString, key);
        MessagingViewModel vm;
        QVERIFY(wait(vm.loadAccounts(false)));
        QTRY_COMPARE(vm.conversations().size(), 4);
        fx.service->clearJournal();
        vm.select(key);
        // Read straight after select(), without waiting: the state for these platforms depends on
        // no answer.
        QTEST(vm.listState(), "state");
        QCOMPARE(vm.comingSoonText(), labelOf(key) + " messaging coming soon");
        QCOMPARE(listRequests(), 0);
        QVERIFY(vm.conversations().isEmpty());
    }

    // A second chip before the first one's sources answered: the late answers go nowhere.
    void secondChipDropsTheFirst()
    {
        MessagingViewModel vm;
        // Both scripts have to be in place before the load. Pass-through keeps the service's real
        // answers and "held" only delays them, so what arrives late is a valid list that could
        // wrongly be shown.
        fx.service->script(ordered_json{{"role", "api"},
                                        {"method", "GET"},
                                        {"path", "/whatsapp/messaging/conversations"},
                                        {"passThrough", true},
                                        {"held", true}});  // held past the chip's change
        fx.service->script(ordered_json{{"role", "api"},
                                        {"method", "GET"},
                                        {"path", "/social-messaging/conversations"},
                                        {"passThrough", true},
                                        {"held", true},
                                        {"times", 2}});
        QVERIFY(wait(vm.loadAccounts(false)));
        QCOMPARE(vm.listState(), QStringLiteral("skeleton"));
        // All three requests must have reached the service before the chip changes. Otherwise a
        // script could still be waiting and hold the request made for the new chip.
        QTRY_COMPARE(fx.service->heldCount(), 3);
        // WhatsApp is read for "All" and again for this chip, from the same path. A late answer
        // therefore has to be recognised by the load it belongs to, not by its source.
        vm.select("WHATSAPP");
        QVERIFY(apptest::releaseHeldLast(*fx.service));
        // Waiting for the counter proves that the late answers came in and were turned away. The
        // check of the rows alone could pass before they arrived.
        QTRY_COMPARE_WITH_TIMEOUT(vm.droppedAnswers(), 3, 20000);  // the three lists asked for "All"
        QTRY_COMPARE(ids(vm), QStringList({"wa-thread-priya", "wa-thread-tomas"}));
    }

    // A list or a thread that fails to load is told once: by the page where it says so itself
    // (the inbox's error or notice, the thread's "Failed to load messages"), without the client's
    // toast beside it; by that toast alone where the page keeps the messages it showed.
    void loadFailuresToldOnce_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("every inbox") << "inboxes" << QStringList{};
        QTest::newRow("the WhatsApp inbox") << "whatsapp" << QStringList{};
        QTest::newRow("a thread") << "thread" << QStringList{};
        QTest::newRow("a thread shown, read again") << "thread again" << QStringList{"Server error. Please try again later."};
    }
    void loadFailuresToldOnce()
    {
        QFETCH(QString, failing);
        QFETCH(QStringList, told);
        Toasts toasts;
        UserFeedback::install(&toasts);
        // A window is up: the client would show its own failure toast.
        QObject window;
        DioClient::appContext = &window;
        // A failed check returns from the function early, and the guard still runs then. It is
        // declared after toasts and window, so it clears both global pointers before those objects
        // are destroyed.
        const auto unmount = qScopeGuard([] {
            DioClient::appContext = nullptr;
            UserFeedback::install(nullptr);
        });
        const ordered_json refused{{"status", "error"}, {"message", "Server error"}};
        if (failing == "inboxes" || failing == "whatsapp") {
            // Two refusals, because the page's Messenger and Instagram lists share this path. With
            // the one for WhatsApp below, all three sources fail.
            if (failing == "inboxes")
                fx.service->script("api", "GET", "/social-messaging/conversations", 500, refused, 2);
            fx.service->script("api", "GET", "/whatsapp/messaging/conversations", 500, refused);
            MessagingViewModel vm;
            QVERIFY(wait(vm.loadAccounts(false)));
            // Waits for all three sources to have been asked as well as for the load to end, so
            // the toasts compared at the end cover every failure.
            QTRY_VERIFY_WITH_TIMEOUT(!vm.conversationsLoading() && listRequests() == 3, 20000);
            if (failing == "inboxes") {
                QTRY_COMPARE(vm.listState(), QStringLiteral("error"));
                QVERIFY(!vm.listError().isEmpty());
            } else {
                // When only one source fails, the others still give a list, so the failure becomes
                // a notice and not the error state.
                QTRY_COMPARE(vm.refreshNotice(), MessagingViewModel::someInboxesFailedNotice);
            }
        } else {
            const QString path = QStringLiteral("/whatsapp/messaging/conversations/:id/messages");
            MessagingThreadConversationDataSource source(QStringLiteral("wa-thread-priya"), std::nullopt, QStringLiteral("self"),
                                                         nullptr, QStringLiteral("whatsapp"));
            if (failing == "thread again") {
                wait(source.initialLoad());
                QVERIFY(source.messageCount() > 0);
                // Scripted only after the first read has succeeded, so the refusal meets the
                // refresh while messages are already held.
                fx.service->script("api", "GET", path, 500, refused);
                wait(source.refresh());
                // The page sets no error of its own here and keeps its messages, which leaves the
                // client's toast as the only sign of the failure.
                QVERIFY(!source.errorMessage());
                QVERIFY(source.messageCount() > 0);
            } else {
                fx.service->script("api", "GET", path, 500, refused);
                wait(source.initialLoad());
                QCOMPARE(source.errorMessage().value_or(QString()), QStringLiteral("Failed to load messages"));
            }
        }
        QCOMPARE(toasts.titles, told);
    }

    void accountsFailure()
    {
        fx.service->script("api", "GET", "/sm-accounts/:userId", 500, ordered_json{{"status", "error"}});
        MessagingViewModel vm;
        // The failure comes back as false, not as an exception, which wait() would rethrow. The
        // scripted refusal is used up by this call, so the next load gets the real answer and must
        // clear the old message.
        QVERIFY(!wait(vm.loadAccounts(false)));
        QCOMPARE(vm.errorMessage(), QStringLiteral("Failed to load accounts"));
        QVERIFY(wait(vm.loadAccounts(true)));
        QCOMPARE(vm.errorMessage(), QString());
    }
};

APP_TEST_CLASS(MessagingInboxTest)

#include "test_messaging_inbox.moc"
