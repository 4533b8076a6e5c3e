// The inbox and a thread paged as the service pages them, against the local service: the second
// brand's demo owner holds 41 WhatsApp threads (two pages of 25) and one thread of 80 messages
// (two pages of 50). The inbox asks a source's next page only as the reader nears the end and
// merges it in by inserting rows, never by a reset; a thread's older page goes above the rows held
// as one inserted range, so the rows the reader is on stay in place.
#include "config/brand_config.h"
#include "local_service_fixture.h"
#include "messaging_test_support.h"
#include "pages/messaging/conversation_messages_view_model.h"
#include "pages/messaging/messaging_view_model.h"
#include "services/auth_service.h"
#include "services/whatsapp_messaging_service.h"
#include "settle_requests.h"
#include "test_env.h"
#include "test_main.h"
#include "utils/app_clock.h"
#include "widgets/conversation/data_sources/messaging_thread_conversation_data_source.h"

#include <QSignalSpy>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>

namespace {
using messagingtest::wait;
constexpr int kThreads = 41;
const QString kLongThread = QStringLiteral("wa-thread-amara-okafor");
}  // namespace

class MessagingPagingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;

    QString token;

    // The answer of one GET as the service gives it.
    ordered_json answerOf(const QString& target)
    {
        return service
            ->request(MicroserviceHost::api, "GET", target, nullptr,
                      {{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "quorvel"}})
            .json;
    }

    // The list requests of one path in the journal, each as its target (path and query).
    QStringList targets(const QString& path)
    {
        QStringList out;
        for (const auto& e : service->journal())
            if (Json::string(e, "path") == path)
                out << Json::string(e, "target");
        return out;
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "quorvel"); }
    void cleanupTestCase()
    {
        env.reset();
        service.reset();
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
    }
    void init()
    {
        apptest::settleRequests();
        service->reset();
        env = std::make_unique<TestEnv>();
        token = service->issueToken("usr-quorvel-owner", "quorvel");
        env->secureStore->values.insert(QStringLiteral("access_token"), token);
        env->secureStore->values.insert(QStringLiteral("token_expires_at"),
                                        QString::number(AppClock::msecsSinceEpoch() + 3600000));
        QVERIFY(wait(AuthService::instance().fetchSessionContext()));
    }

    // The service's pages: the cursor of one answer asks for the next; the last has none.
    void servicePagesWithItsCursor()
    {
        const auto first = wait(WhatsAppMessagingService::getConversationsPage(std::nullopt));
        QCOMPARE(first.data.size(), 25);
        QVERIFY(first.after);
        const auto second = wait(WhatsAppMessagingService::getConversationsPage(first.after));
        QCOMPARE(second.data.size(), kThreads - 25);
        QVERIFY(!second.after);
        QSet<QString> ids;
        for (const auto& c : first.data + second.data)
            ids.insert(c.id);
        QCOMPARE(ids.size(), kThreads);  // no thread on two pages, none left out
        QVERIFY(first.data.last().updatedMs() >= second.data.first().updatedMs());
        const QStringList sent = targets(QStringLiteral("/whatsapp/messaging/conversations"));
        QCOMPARE(sent.size(), 2);
        QVERIFY2(!sent.first().contains("cursor"), qPrintable(sent.first()));
        QVERIFY2(sent.last().contains("cursor=" + *first.after), qPrintable(sent.last()));
    }

    // A message or a reply between two pages moves every place in the list: the page after holds
    // what followed the last item given, none given twice and none left out. Threads: a reply
    // to the first thread of the second page brings it to the top, above the cursor (the next
    // refresh reads it there). Messages: a reply is the thread's newest, before the first page.
    void servicePagesHoldAcrossAnInsert_data()
    {
        QTest::addColumn<bool>("threads");
        QTest::newRow("threads") << true;
        QTest::newRow("messages") << false;
    }
    void servicePagesHoldAcrossAnInsert()
    {
        QFETCH(bool, threads);
        QStringList first, second, all;
        std::optional<QString> after;
        QString moved;
        if (threads) {
            const auto page = wait(WhatsAppMessagingService::getConversationsPage(std::nullopt));
            after = page.after;
            for (const auto& c : page.data)
                first << c.id;
            const auto rest = wait(WhatsAppMessagingService::getConversationsPage(after));
            all = first;
            for (const auto& c : rest.data)
                all << c.id;
            moved = rest.data.first().id;
            wait(WhatsAppMessagingService::sendReply(moved, QStringLiteral("Thanks, on it."), std::nullopt));
            for (const auto& c : wait(WhatsAppMessagingService::getConversationsPage(after)).data)
                second << c.id;
        } else {
            const auto page = wait(WhatsAppMessagingService::getMessagesPage(kLongThread, std::nullopt));
            after = page.after;
            for (const auto& m : page.data)
                first << m.id;
            const auto rest = wait(WhatsAppMessagingService::getMessagesPage(kLongThread, after));
            all = first;
            for (const auto& m : rest.data)
                all << m.id;
            wait(WhatsAppMessagingService::sendReply(kLongThread, QStringLiteral("Thanks, on it."), std::nullopt));
            for (const auto& m : wait(WhatsAppMessagingService::getMessagesPage(kLongThread, after)).data)
                second << m.id;
        }
        QVERIFY(after);
        for (const auto& id : second)
            QVERIFY2(!first.contains(id), qPrintable(id + QStringLiteral(" is on both pages")));
        QStringList read = first + second;
        if (!moved.isEmpty()) {
            QVERIFY(!second.contains(moved));
            read << moved;
        }
        read.sort();
        all.sort();
        QCOMPARE(read, all);
    }

    // An older page of a thread after a reply came in, from the service and from one that pages
    // by place and starts again at a message already held: every message of the thread once.
    void threadOlderPageAfterAReply_data()
    {
        QTest::addColumn<bool>("repeated");
        QTest::newRow("the service's cursor") << false;
        QTest::newRow("a page that repeats a message held") << true;
    }
    void threadOlderPageAfterAReply()
    {
        QFETCH(bool, repeated);
        const QString path = QStringLiteral("/whatsapp/messaging/conversations/%1/messages").arg(kLongThread);
        const ordered_json newest = answerOf(path + QStringLiteral("?limit=50"));
        const ordered_json older = answerOf(
            path + QStringLiteral("?limit=50&cursor=") +
            QString::fromStdString(newest["data"]["paging"]["cursors"]["after"].get<std::string>()));
        QSet<QString> thread;
        for (const auto* page : {&newest, &older})
            for (const auto& m : (*page)["data"]["data"])
                thread.insert(QString::fromStdString(m["id"].get<std::string>()));
        QCOMPARE(thread.size(), 80);
        MessagingThreadConversationDataSource source(kLongThread, std::nullopt, QStringLiteral("self"), nullptr,
                                                     QStringLiteral("whatsapp"));
        wait(source.initialLoad());
        QCOMPARE(source.messageCount(), 50);
        wait(WhatsAppMessagingService::sendReply(kLongThread, QStringLiteral("On my way"), std::nullopt));
        if (repeated) {
            ordered_json page = older;
            page["data"]["data"].insert(page["data"]["data"].begin(), newest["data"]["data"].back());
            service->script("api", "GET", "/whatsapp/messaging/conversations/:id/messages", 200, page, 1);
        }
        source.loadOlder();
        QTRY_VERIFY(!source.isLoadingOlder());
        QVERIFY(!source.hasOlder());
        auto* rows = source.rows();
        QSet<QString> shown;
        for (int i = 0; i < rows->rowCount(); ++i) {
            const QString id = rows->data(rows->index(i), MessagingThreadRows::RowIdRole).toString();
            QVERIFY2(!id.contains(QLatin1Char('#')), qPrintable(id + QStringLiteral(": a message shown twice")));
            shown.insert(id.mid(QStringLiteral("message:").size()));
        }
        QCOMPARE(shown, thread);
    }

    // Back in the app after it was hidden or suspended, the thread reads its newest page again
    // and places it under the older pages the reader loaded; a change of focus alone (X11 tells
    // it as the application going inactive) reads nothing.
    void aReturnToTheAppKeepsTheReadersPlace_data()
    {
        QTest::addColumn<Qt::ApplicationState>("away");
        QTest::addColumn<bool>("reads");
        QTest::newRow("another window had the focus") << Qt::ApplicationInactive << false;
        QTest::newRow("hidden") << Qt::ApplicationHidden << true;
        QTest::newRow("suspended") << Qt::ApplicationSuspended << true;
    }
    void aReturnToTheAppKeepsTheReadersPlace()
    {
        QFETCH(Qt::ApplicationState, away);
        QFETCH(bool, reads);
        ConversationMessagesViewModel page;
        page.start(kLongThread, QStringLiteral("whatsapp"), QStringLiteral("self"), {}, {}, QStringLiteral("Amara Okafor"));
        MessagingThreadConversationDataSource* source = page.source();
        wait(source->initialLoad());
        source->loadOlder();
        QTRY_COMPARE(source->messageCount(), 80);
        auto* rows = source->rows();
        const QString oldest = rows->data(rows->index(0), MessagingThreadRows::RowIdRole).toString();
        wait(WhatsAppMessagingService::sendReply(kLongThread, QStringLiteral("See you at six"), std::nullopt));
        const auto announce = [](Qt::ApplicationState state) {
            QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged", Qt::DirectConnection,
                                      Q_ARG(Qt::ApplicationState, state));
        };
        announce(away);
        announce(Qt::ApplicationActive);
        QCOMPARE(source->isLoading(), reads);
        QTRY_VERIFY(!source->isLoading());
        QCOMPARE(source->messageCount(), reads ? 81 : 80);
        QCOMPARE(rows->data(rows->index(0), MessagingThreadRows::RowIdRole).toString(), oldest);
        QCOMPARE(rows->data(rows->index(rows->rowCount() - 1), MessagingThreadRows::TextRole).toString() ==
                     QStringLiteral("See you at six"),
                 reads);
        QVERIFY(!source->hasOlder());
    }

    // A next page that repeats a conversation of the page before (a source that pages by place,
    // once a new message moved one up) lists it once.
    void inboxListsARepeatedConversationOnce()
    {
        const QString path = QStringLiteral("/whatsapp/messaging/conversations");
        const ordered_json first = answerOf(path + QStringLiteral("?limit=25"));
        ordered_json next = answerOf(path + QStringLiteral("?limit=25&cursor=") +
                                     QString::fromStdString(first["data"]["paging"]["cursors"]["after"].get<std::string>()));
        next["data"]["data"].insert(next["data"]["data"].begin(), first["data"]["data"].back());
        MessagingViewModel vm;
        QVERIFY(wait(vm.loadAccounts(false)));
        QTRY_COMPARE(vm.rows()->count(), 25);
        QTRY_VERIFY(!vm.conversationsLoading());
        service->script("api", "GET", path, 200, next, 1);
        vm.loadMore();
        // The page's rows are merged a turn after its answer: the count is waited for, not
        // the end of the read.
        QTRY_COMPARE(vm.rows()->count(), kThreads);
        QVERIFY(!vm.isLoadingMore());
        for (int i = 0; i < vm.rows()->count(); ++i)
            QVERIFY2(!vm.rows()->idAt(i).contains(QLatin1Char('#')), qPrintable(vm.rows()->idAt(i)));
    }

    // The next page is asked only near the end, once while it is read, and lands as inserts.
    void inboxAsksTheNextPageNearTheEnd()
    {
        MessagingViewModel vm;
        QVERIFY(wait(vm.loadAccounts(false)));
        QTRY_COMPARE(vm.rows()->count(), 25);
        QTRY_VERIFY(!vm.conversationsLoading());
        QVERIFY(vm.hasMore());
        service->clearJournal();
        vm.nearEnd(5);  // far from the end: nothing
        QVERIFY(!vm.isLoadingMore());
        QSignalSpy resets(vm.rows(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(vm.rows(), &QAbstractItemModel::rowsInserted);
        const QString top = vm.rows()->idAt(0);
        vm.nearEnd(vm.rows()->count() - 3);
        QVERIFY(vm.isLoadingMore());
        vm.nearEnd(vm.rows()->count() - 2);  // the page is being read: not asked twice
        QTRY_COMPARE(vm.rows()->count(), kThreads);
        QVERIFY(!vm.isLoadingMore());
        QCOMPARE(targets(QStringLiteral("/whatsapp/messaging/conversations")).size(), 1);
        QCOMPARE(resets.size(), 0);
        QVERIFY(inserts.size() >= 1);
        QCOMPARE(vm.rows()->idAt(0), top);
        QVERIFY(!vm.hasMore());
        for (int i = 1; i < vm.conversations().size(); ++i)
            QVERIFY(MessagingInbox::orderKey(vm.conversations().at(i - 1)) >= MessagingInbox::orderKey(vm.conversations().at(i)));
        QCOMPARE(vm.snapshotItems().size(), kThreads);
        vm.nearEnd(vm.rows()->count() - 1);  // the end of every source: nothing more to ask
        QCOMPARE(targets(QStringLiteral("/whatsapp/messaging/conversations")).size(), 1);
    }

    // An answer of more conversations than one merge takes goes in a slice a turn: no insert
    // larger than a slice, every row in the end in order, the assistant's copy told once, whole.
    void aLargeAnswerMergesASliceATurn()
    {
        const int many = MessagingViewModel::mergeSlice + 100;
        ordered_json list = ordered_json::array();
        for (int i = 0; i < many; ++i) {
            // Newer than every seeded thread, newest first: one run at the top of the list.
            char time[32];
            std::snprintf(time, sizeof time, "2030-01-%02dT%02d:%02d:00+0000", 28 - i / 1440, 23 - (i / 60) % 24, 59 - i % 60);
            list.push_back(
                {{"id", "wa-many-" + std::to_string(i)},
                 {"snippet", "Message " + std::to_string(i)},
                 {"updated_time", time},
                 {"unread_count", 0},
                 {"participants", {{"data", ordered_json::array({{{"id", "u" + std::to_string(i)}, {"name", "Person"}}})}}}});
        }
        service->script(
            "api", "GET", "/whatsapp/messaging/conversations", 200,
            ordered_json{{"status", "success"}, {"data", {{"data", list}, {"paging", {{"cursors", {{"after", nullptr}}}}}}}}, 1);
        MessagingViewModel vm;
        QSignalSpy resets(vm.rows(), &QAbstractItemModel::modelReset);
        QList<int> inserted;
        connect(vm.rows(), &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex&, int first, int last) { inserted << last - first + 1; });
        int told = 0;  // with rows in: the load's clearing tells it too
        connect(&vm, &MessagingViewModel::snapshotChanged, this, [&] { told += vm.rows()->count() > 0 ? 1 : 0; });
        QVERIFY(wait(vm.loadAccounts(false)));
        QTRY_VERIFY(vm.rows()->count() >= many && !vm.conversationsLoading() && vm.snapshotItems().size() == vm.rows()->count());
        QVERIFY(vm.rows()->idAt(many - 1).endsWith(QStringLiteral("wa-many-%1").arg(many - 1)));
        QVERIFY(vm.rows()->idAt(0).endsWith(QStringLiteral("wa-many-0")));
        QVERIFY2(
            !inserted.isEmpty() && *std::max_element(inserted.cbegin(), inserted.cend()) <= MessagingViewModel::mergeSlice,
            qPrintable(QStringLiteral("inserts of %1 rows at most").arg(*std::max_element(inserted.cbegin(), inserted.cend()))));
        for (int i = 1; i < vm.conversations().size(); ++i)
            QVERIFY(MessagingInbox::orderKey(vm.conversations().at(i - 1)) >= MessagingInbox::orderKey(vm.conversations().at(i)));
        QCOMPARE(resets.size() <= 1, true);  // the load's own clearing, no reset of rows
        QCOMPARE(told, 1);
    }

    // Many accounts: their chips come a slice a turn, in the order of the account row, and every
    // source is asked exactly once although the first pages are asked a slice a turn.
    void manyAccountsComeASliceATurn()
    {
        const int pages = MessagingViewModel::requestSlice * 2 + 5;
        QVERIFY(pages > MessagingViewModel::chipSlice);
        ordered_json accounts = ordered_json::array();
        for (int i = 0; i < pages; ++i)
            accounts.push_back({{"id", "many-page-" + std::to_string(i)},
                                {"platform", "FACEBOOK"},
                                {"platformUserId", "many-" + std::to_string(i)},
                                {"displayName", "Page " + std::to_string(i)}});
        service->script("api", "GET", "/sm-accounts/:userId", 200,
                        ordered_json{{"status", "success"}, {"data", {{"accounts", accounts}}}}, 1);
        service->script("api", "GET", "/sm-accounts/:userId", 200,
                        ordered_json{{"status", "success"}, {"data", {{"accounts", ordered_json::array()}}}}, 1);
        const ordered_json one = ordered_json::array(
            {{{"id", "many-thread"},
              {"snippet", "Hello"},
              {"updated_time", "2026-12-01T10:00:00+0000"},
              {"unread_count", 0},
              {"participants", {{"data", ordered_json::array({{{"id", "u1"}, {"name", "Sam"}}})}}}}});
        service->script(
            "api", "GET", "/social-messaging/conversations", 200,
            ordered_json{{"status", "success"}, {"data", {{"data", one}, {"paging", {{"cursors", {{"after", nullptr}}}}}}}},
            pages);
        MessagingViewModel vm;
        int chipsAtFirst = -1;
        connect(&vm, &MessagingViewModel::accountsChanged, this, [&] {
            if (chipsAtFirst < 0)
                chipsAtFirst = vm.accountRows()->count();
        });
        QList<int> added;
        connect(vm.accountRows(), &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex&, int first, int last) { added << last - first + 1; });
        QVERIFY(wait(vm.loadAccounts(false)));
        QCOMPARE(chipsAtFirst, MessagingViewModel::chipSlice);
        QTRY_COMPARE(vm.accountRows()->count(), pages);
        QVERIFY(*std::max_element(added.cbegin(), added.cend()) <= MessagingViewModel::chipSlice);
        const QVariantList chips = vm.accountChips();
        for (int i = 0; i < pages; ++i)
            QCOMPARE(vm.accountRows()->get(i).toMap().value("label"), chips.at(i).toMap().value("label"));
        QTRY_VERIFY(!vm.conversationsLoading() && vm.rows()->count() == pages + 25);
        QStringList asked;
        for (const auto& target : targets(QStringLiteral("/social-messaging/conversations")))
            asked << QUrlQuery(QUrl(target).query()).queryItemValue(QStringLiteral("pageId"));
        asked.sort();
        QCOMPARE(asked.size(), pages);
        QCOMPARE(QSet<QString>(asked.cbegin(), asked.cend()).size(), pages);
    }

    // Older messages go above the rows held, as one range; the rows on screen keep their ids.
    void threadOlderPageKeepsTheReadersPlace()
    {
        MessagingThreadConversationDataSource source(kLongThread, std::nullopt, QStringLiteral("self"), nullptr,
                                                     QStringLiteral("whatsapp"));
        wait(source.initialLoad());
        QCOMPARE(source.messageCount(), 50);
        QVERIFY(source.hasOlder());
        auto* rows = source.rows();
        const QString reading = rows->data(rows->index(0), MessagingThreadRows::RowIdRole).toString();
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(rows, &QAbstractItemModel::rowsInserted);
        service->clearJournal();
        source.loadOlder();
        source.loadOlder();  // while the page is read: asked once
        QTRY_COMPARE(source.messageCount(), 80);
        const QString path = QStringLiteral("/whatsapp/messaging/conversations/%1/messages").arg(kLongThread);
        QCOMPARE(targets(path).size(), 1);
        QVERIFY2(targets(path).first().contains("cursor="), qPrintable(targets(path).first()));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(inserts.first().at(1).toInt(), 0);
        QCOMPARE(inserts.first().at(2).toInt(), 29);
        QCOMPARE(rows->data(rows->index(30), MessagingThreadRows::RowIdRole).toString(), reading);
        // Oldest first across the two pages.
        for (int i = 1; i < rows->rowCount(); ++i)
            QVERIFY(rows->data(rows->index(i - 1), MessagingThreadRows::CreatedAtRole).toDateTime() <=
                    rows->data(rows->index(i), MessagingThreadRows::CreatedAtRole).toDateTime());
        QVERIFY(!source.hasOlder());
        source.loadOlder();
        QCOMPARE(targets(path).size(), 1);
    }
};

APP_TEST_CLASS(MessagingPagingTest)

#include "test_messaging_paging.moc"
