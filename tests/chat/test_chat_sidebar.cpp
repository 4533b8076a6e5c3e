// The conversation column's list: relative times, the source parameter, the 10 s rule, an old
// filter's answer that arrives late, a further page that arrives after a newer first page, what a
// failed first page leaves on screen, delete taking the row at once, and the rows' previews in
// words.
#include "test_main.h"
#include "view_models/chat/conversation_sidebar_view_model.h"
#include "services/chat_service.h"
#include "services/user_feedback.h"
#include "models/markdown/markdown_blocks.h"
#include "utils/app_clock.h"
#include "wait_for.h"
#include "held_answer.h"
#include "held_retries.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <map>
#include <memory>

namespace {
Conversation conversation(const QString& id)
{
    Conversation c;
    c.id = id;
    c.title = id;
    return c;
}

// Answers each fetch a moment later, and a search for "slow" only once the case releases `slow`.
// Its state is shared with the fetches under way: a fetch may finish after the list and the view
// model are gone.
struct ScriptedList {
    struct State {
        QList<QPair<QString, QString>> calls;  // (search, source)
        QStringList answered;                  // the searches answered, as they were handed back
        QStringList ids = {QStringLiteral("a"), QStringLiteral("b")};
        apptest::HeldAnswer slow;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    QList<QPair<QString, QString>>& calls = state->calls;
    QStringList& answered = state->answered;
    QStringList& ids = state->ids;
    ConversationSidebarViewModel::Fetch fetch()
    {
        return [shared = state](PaginationParams p, std::optional<QString> search,
                                std::optional<QString> source) -> QCoro::Task<PaginatedResponse<Conversation>> {
            // The closure dies with the view model; the frame keeps its own copy of the state.
            const std::shared_ptr<State> s = shared;
            s->calls << qMakePair(search.value_or(QString()), source.value_or(QString()));
            const QString q = search.value_or(QString());
            if (q == QLatin1String("slow")) {
                co_await s->slow;
            } else {
                QTimer t;
                t.setSingleShot(true);
                t.start(10);
                co_await t;
            }
            QList<Conversation> items;
            for (const auto& id : s->ids)
                items << conversation(q.isEmpty() ? id : q + QLatin1Char('-') + id);
            PaginationMeta meta;
            meta.page = p.page;
            s->answered << q;
            co_return PaginatedResponse<Conversation>(items, meta);
        };
    }
};

// Pages of `perPage` conversations named after their page ("p2-0", or "x-p2-0" under the search
// "x"), each saying another follows. A page listed in `held` answers when the case releases it;
// while `fail` is set a page answers with an error.
struct HeldPages {
    struct State {
        QList<int> asked;
        QList<int> answered;  // the pages handed back (or failed), in the order they were
        std::map<int, std::unique_ptr<apptest::HeldAnswer>> held;
        int perPage = 2;
        bool fail = false;
        void hold(int page) { held[page] = std::make_unique<apptest::HeldAnswer>(); }
        void release(int page) { held.at(page)->release(); }
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    ConversationSidebarViewModel::Fetch fetch()
    {
        return [shared = state](PaginationParams p, std::optional<QString> search,
                                std::optional<QString>) -> QCoro::Task<PaginatedResponse<Conversation>> {
            const std::shared_ptr<State> s = shared;
            s->asked << p.page;
            if (auto it = s->held.find(p.page); it != s->held.end())
                co_await *it->second;
            s->answered << p.page;
            if (s->fail)
                throw std::runtime_error("unavailable");
            const QString prefix = search ? *search + QLatin1Char('-') : QString();
            QList<Conversation> items;
            for (int i = 0; i < s->perPage; ++i)
                items << conversation(prefix + QStringLiteral("p%1-%2").arg(p.page).arg(i));
            PaginationMeta meta;
            meta.page = p.page;
            meta.hasNext = s->perPage > 0;
            co_return PaginatedResponse<Conversation>(items, meta);
        };
    }
};

// The conversations the column shows, top to bottom.
QStringList ids(ConversationSidebarViewModel& vm)
{
    QStringList out;
    for (int i = 0; i < vm.rows()->count(); ++i)
        out << vm.rows()->idAt(i);
    return out;
}
}  // namespace

class ChatSidebarTest : public QObject {
    Q_OBJECT

private slots:
    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "now";
        QTest::newRow("future") << qint64(-600) << "now";
        QTest::newRow("59 min") << qint64(59 * 60) << "59m";
        QTest::newRow("23 h") << qint64(23 * 3600) << "23h";
        QTest::newRow("6 days") << qint64(6 * 86400) << "6d";
        QTest::newRow("13 days") << qint64(13 * 86400) << "1w";
        QTest::newRow("14 days") << qint64(14 * 86400) << "2w";
    }
    void relativeTimes()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now = AppClock::now();
        QCOMPARE(ConversationSidebarViewModel::relativeTime(now.addSecs(-secondsAgo), now), text);
    }

    // The open row follows the route.
    void activeConversationFromTheRoute_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("id");
        QTest::newRow("conversation page") << "/conversation/c-42"
                                           << "c-42";
        QTest::newRow("new conversation") << "/conversation/new"
                                          << "";
        QTest::newRow("query wins") << "/unified-home?conversationId=c-7&from=x"
                                    << "c-7";
        QTest::newRow("encoded query") << "/unified-home?conversationId=c%2F8"
                                       << "c/8";
        QTest::newRow("other page") << "/dashboard"
                                    << "";
        QTest::newRow("deeper path") << "/conversation/c-1/files"
                                     << "";
    }
    void activeConversationFromTheRoute()
    {
        QFETCH(QString, location);
        QFETCH(QString, id);
        QCOMPARE(ConversationSidebarViewModel::conversationIdOf(location), id);
    }

    void sourcesJoinInTheOrderChosen()
    {
        ConversationSidebarViewModel vm;
        ScriptedList list;
        vm.setFetch(list.fetch());
        vm.toggleSource(QStringLiteral("USER_INITIATED"));
        vm.toggleSource(QStringLiteral("NEW_EVENT"));
        QCOMPARE(vm.sourceParameter().value(), QStringLiteral("USER_INITIATED,NEW_EVENT"));
        QCOMPARE(vm.selectedSources().size(), 2);
        vm.toggleSource(QStringLiteral("USER_INITIATED"));
        QCOMPARE(vm.sourceParameter().value(), QStringLiteral("NEW_EVENT"));
        QCOMPARE(ConversationSidebarViewModel::deleteMessage(QStringLiteral("Plan")),
                 QStringLiteral("Delete \"Plan\"? This cannot be undone."));
    }

    void unforcedLoadsWaitTenSeconds()
    {
        ConversationSidebarViewModel vm;
        ScriptedList list;
        vm.setFetch(list.fetch());
        apptest::waitForOrThrow(vm.loadConversations());
        apptest::waitForOrThrow(vm.loadConversations());
        QCOMPARE(list.calls.size(), 1);
        apptest::waitForOrThrow(vm.loadConversations(true));
        QCOMPARE(list.calls.size(), 2);
        vm.submitSearch(QStringLiteral("  x "));
        vm.submitSearch(QStringLiteral("x"));
        QTRY_COMPARE(list.calls.size(), 3);
        QCOMPARE(list.calls.last().first, QStringLiteral("x"));
    }

    // The answer of an older search arrives after the newer one: it never replaces the list.
    void anOldSearchAnswerIsDropped()
    {
        ConversationSidebarViewModel vm;
        ScriptedList list;
        vm.setFetch(list.fetch());
        vm.submitSearch(QStringLiteral("slow"));
        vm.submitSearch(QStringLiteral("fast"));
        QTRY_COMPARE(ids(vm), (QStringList{"fast-a", "fast-b"}));
        QTRY_COMPARE_WITH_TIMEOUT(list.state->slow.asked(), 1, 10000);
        list.state->slow.release();  // the older search answers only now
        // The slow answer has been handed back (the view model takes it in on the same turn).
        QTRY_COMPARE(list.answered, (QStringList{"fast", "slow"}));
        QCOMPARE(ids(vm), (QStringList{"fast-a", "fast-b"}));
    }

    // The rows the column shows follow each reload a row at a time (never a reset, which makes
    // every row anew and sends the list back to its top with the keys gone): the same list
    // changes nothing, and a new, gone or moved conversation touches only its own row.
    void rowsFollowAReloadRowByRow_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("changes");  // rows inserted, removed or changed
        QTest::newRow("the same") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"} << 0;
        QTest::newRow("one new on top") << QStringList{"a", "b", "c"} << QStringList{"n", "a", "b", "c"} << 1;
        QTest::newRow("one gone") << QStringList{"a", "b", "c"} << QStringList{"a", "c"} << 1;
        QTest::newRow("one moved up") << QStringList{"a", "b", "c"} << QStringList{"c", "a", "b"} << 2;
        QTest::newRow("cut to the first page") << QStringList{"a", "b", "c", "d"} << QStringList{"a", "b"} << 2;
        QTest::newRow("twice in an answer") << QStringList{"a"} << QStringList{"a", "b", "b"} << 1;
        QTest::newRow("none left") << QStringList{"a", "b"} << QStringList{} << 2;
    }
    void rowsFollowAReloadRowByRow()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, changes);
        ConversationSidebarViewModel vm;
        ScriptedList list;
        vm.setFetch(list.fetch());
        list.ids = before;
        apptest::waitForOrThrow(vm.loadConversations(true));
        RecordListModel* rows = vm.rows();
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        list.ids = after;
        apptest::waitForOrThrow(vm.loadConversations(true));
        QStringList shown;
        for (int i = 0; i < rows->count(); ++i)
            shown << rows->idAt(i);
        after.removeDuplicates();
        QCOMPARE(shown, after);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserted.count() + removed.count() + changed.count(), changes);
    }

    // The list is read again from its start while the user scrolls for more: a further page
    // asked for on the old list and answered after the new first page is not added to it, or the
    // list would skip the page between (rows 26-50 missing); the next scroll asks for page 2. The
    // list read again for a tick or Refresh, for a new search, or by itself after a failed refresh
    // (then quietly, the rows staying, and the user may scroll on meanwhile).
    void aLatePageDoesNotJoinANewerFirstPage_data()
    {
        QTest::addColumn<QString>("change");         // "reload", "search" or "retry"
        QTest::addColumn<bool>("scrolledBefore");    // the further page was asked for before the change
        QTest::addColumn<bool>("furtherPageFirst");  // the further page answers before the first page
        QTest::addColumn<QList<int>>("asked");
        QTest::newRow("reload, first page answers first") << "reload" << true << false << QList<int>{1, 2, 3, 1};
        QTest::newRow("reload, further page answers first") << "reload" << true << true << QList<int>{1, 2, 3, 1};
        // No further page is asked for on a list being replaced.
        QTest::newRow("reload, scrolled during it") << "reload" << false << false << QList<int>{1, 2, 1};
        QTest::newRow("search, first page answers first") << "search" << true << false << QList<int>{1, 2, 3, 1};
        QTest::newRow("search, further page answers first") << "search" << true << true << QList<int>{1, 2, 3, 1};
        QTest::newRow("search, scrolled during it") << "search" << false << false << QList<int>{1, 2, 1};
        QTest::newRow("retry, first page answers first") << "retry" << false << false << QList<int>{1, 2, 1, 1, 3};
        QTest::newRow("retry, further page answers first") << "retry" << false << true << QList<int>{1, 2, 1, 1, 3};
    }
    void aLatePageDoesNotJoinANewerFirstPage()
    {
        QFETCH(QString, change);
        QFETCH(bool, scrolledBefore);
        QFETCH(bool, furtherPageFirst);
        QFETCH(QList<int>, asked);
        apptest::HeldRetries retries;
        HeldPages pages;
        const auto& state = pages.state;
        ConversationSidebarViewModel vm;
        vm.setFetch(pages.fetch());
        apptest::waitForOrThrow(vm.loadConversations(true));
        apptest::waitForOrThrow(vm.loadMoreConversations());
        QCOMPARE(ids(vm), (QStringList{"p1-0", "p1-1", "p2-0", "p2-1"}));
        if (change == QLatin1String("retry")) {
            state->fail = true;
            apptest::waitForOrThrow(vm.loadConversations(true));
            QVERIFY(vm.list()->refreshFailed());
            QCOMPARE(ids(vm).size(), 4);
            QCOMPARE(retries.pending.size(), 1);
            state->fail = false;
        }

        state->hold(1);
        state->hold(3);
        const auto readAgain = [&] {
            if (change == QLatin1String("search"))
                vm.submitSearch(QStringLiteral("x"));
            else if (change == QLatin1String("reload"))
                vm.loadConversations(true);  // a tick, the notifier or Refresh
            else
                QVERIFY(retries.fireNext());
        };
        if (scrolledBefore) {
            vm.loadMoreConversations();
            readAgain();
        } else {
            readAgain();
            vm.loadMoreConversations();  // the user scrolls on meanwhile
        }
        QCOMPARE(state->asked, asked);
        if (furtherPageFirst) {
            state->release(3);
            state->release(1);
        } else {
            state->release(1);
            state->release(3);
        }
        // Every page asked for is handed back (the view model takes each in on the same turn).
        QTRY_COMPARE(state->answered.size(), asked.size());
        QVERIFY(!vm.loadingMore());
        QVERIFY(!vm.loading());
        const QString prefix = change == QLatin1String("search") ? QStringLiteral("x-") : QString();
        QCOMPARE(ids(vm), (QStringList{prefix + "p1-0", prefix + "p1-1"}));
        QVERIFY(vm.hasMore());

        state->held.clear();
        apptest::waitForOrThrow(vm.loadMoreConversations());
        QCOMPARE(state->asked.last(), 2);
        QCOMPARE(ids(vm), (QStringList{prefix + "p1-0", prefix + "p1-1", prefix + "p2-0", prefix + "p2-1"}));
    }

    // What a first page read again shows while it loads and once it failed. Read again for the
    // same list (a tick, Refresh) the rows stay, with no placeholders even over an empty list,
    // and stay after a failure; for another search or source the former rows go at once, the
    // placeholders show, and a failure shows the error rather than those rows as the new list.
    void aFailedFirstPageShows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("before");  // the rows shown before
        QTest::addColumn<bool>("loadingWhile");
        QTest::addColumn<int>("rowsWhile");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<bool>("rowsKept");  // kept under the notice (else the error shows)
        QTest::newRow("refresh over rows") << "reload" << 2 << false << 2 << 2 << true;
        QTest::newRow("refresh over none") << "reload" << 0 << false << 0 << 0 << false;
        QTest::newRow("another search") << "search" << 2 << true << 0 << 0 << false;
        QTest::newRow("another source") << "source" << 2 << true << 0 << 0 << false;
    }
    void aFailedFirstPageShows()
    {
        QFETCH(QString, change);
        QFETCH(int, before);
        QFETCH(bool, loadingWhile);
        QFETCH(int, rowsWhile);
        QFETCH(int, rowsAfter);
        QFETCH(bool, rowsKept);
        apptest::HeldRetries retries;
        HeldPages pages;
        const auto& state = pages.state;
        state->perPage = before;
        ConversationSidebarViewModel vm;
        vm.setFetch(pages.fetch());
        QVERIFY(vm.loading());
        apptest::waitForOrThrow(vm.loadConversations(true));
        QCOMPARE(vm.rows()->count(), before);
        QVERIFY(!vm.loading());
        QVERIFY(!vm.loadFailed());

        state->fail = true;
        state->hold(1);
        if (change == QLatin1String("search"))
            vm.submitSearch(QStringLiteral("x"));
        else if (change == QLatin1String("source"))
            vm.toggleSource(QStringLiteral("NEW_EVENT"));
        else
            vm.loadConversations(true);
        QCOMPARE(vm.loading(), loadingWhile);
        QCOMPARE(vm.rows()->count(), rowsWhile);
        state->release(1);
        QTRY_COMPARE(state->answered.size(), 2);
        QVERIFY(!vm.loading());
        QVERIFY(vm.loadFailed());
        QCOMPARE(vm.rows()->count(), rowsAfter);
        QCOMPARE(vm.list()->refreshFailed(), rowsKept);
        QCOMPARE(vm.list()->hasError(), !rowsKept);

        // Read again (the error's retry, the next tick): the failure stays said until an answer
        // comes, so an empty column reads neither as loaded nor as having no conversations.
        state->fail = false;
        state->perPage = 2;
        state->hold(1);
        vm.refresh();
        QVERIFY(vm.loadFailed());
        QCOMPARE(vm.loading(), loadingWhile);
        QCOMPARE(vm.rows()->count(), rowsAfter);
        state->release(1);
        QTRY_VERIFY(!vm.refreshing());
        QVERIFY(!vm.loadFailed());
        QVERIFY(!vm.loading());
        QCOMPARE(vm.rows()->count(), 2);
    }

    // A row's second line reads the words of the last message, not its Markdown.
    void previewsShowTheWords_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("preview");
        QTest::newRow("emphasis") << "**Three posts** for *launch week*"
                                  << "Three posts for launch week";
        QTest::newRow("heading and paragraph") << "# Weekly plan\n\nCall the printer."
                                               << "Weekly plan Call the printer.";
        QTest::newRow("list") << "- Draft the newsletter\n- Review the budget"
                              << "Draft the newsletter Review the budget";
        QTest::newRow("table") << "| Day | Task |\n|---|---|\n| Mon | Draft |"
                               << "Day Task Mon Draft";
        QTest::newRow("link") << "[The report](https://example.com/r) is ready"
                              << "The report is ready";
        QTest::newRow("code") << "Run `make`:\n\n```sh\nmake all\n```"
                              << "Run make: make all";
        QTest::newRow("entity and line break") << "Ana &amp; Ben  \nmeet at nine"
                                               << "Ana & Ben meet at nine";
        QTest::newRow("markup stays text") << "<b>bold</b> words"
                                           << "<b>bold</b> words";
        QTest::newRow("plain") << "Two calls and the budget review."
                               << "Two calls and the budget review.";
        QTest::newRow("blank") << "  \n "
                               << "";
    }
    void previewsShowTheWords()
    {
        QFETCH(QString, content);
        QFETCH(QString, preview);
        ConversationSidebarViewModel vm;
        vm.setFetch([content](PaginationParams p, std::optional<QString>,
                              std::optional<QString>) -> QCoro::Task<PaginatedResponse<Conversation>> {
            Conversation c = conversation(QStringLiteral("a"));
            Message m;
            m.content = content;
            c.messages = QList<Message>{m};
            PaginationMeta meta;
            meta.page = p.page;
            co_return PaginatedResponse<Conversation>({c}, meta);
        });
        apptest::waitForOrThrow(vm.loadConversations(true));
        QCOMPARE(vm.conversations().size(), 1);
        QCOMPARE(vm.conversations().first().toMap().value(QStringLiteral("lastMessage")).toString(), preview);
    }
    // A long answer is read only as far as a preview needs.
    void previewOfALongAnswerIsShort()
    {
        QString text;
        for (int i = 0; i < 20000; ++i)
            text += QStringLiteral("Paragraph %1 of **a long answer**.\n\n").arg(i);
        const QString preview = Markdown::plainText(text);
        QVERIFY(preview.startsWith(QStringLiteral("Paragraph 0 of a long answer. Paragraph 1 of a long answer.")));
        QVERIFY2(preview.size() <= 600, qPrintable(QString::number(preview.size())));
        QVERIFY(!preview.contains(QLatin1Char('*')));
    }

    // A deleted conversation leaves the list at once, even within 10 s of the last load.
    void deleteRemovesTheRowAtOnce()
    {
        ConversationSidebarViewModel vm;
        ScriptedList list;
        vm.setFetch(list.fetch());
        bool answer = true;
        vm.setDelete([&](QString) -> QCoro::Task<bool> { co_return answer; });
        apptest::waitForOrThrow(vm.loadConversations(true));
        list.ids = {QStringLiteral("b")};
        QVERIFY(apptest::waitForOrThrow(vm.deleteConversation(QStringLiteral("a"))));
        QCOMPARE(ids(vm), QStringList{"b"});
        answer = false;
        QSignalSpy failed(&vm, &ConversationSidebarViewModel::deleteFailed);
        QVERIFY(!apptest::waitForOrThrow(vm.deleteConversation(QStringLiteral("b"))));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(ids(vm), QStringList{"b"});
    }

    // A conversation begun on the new chat's page is the open one once its first answer named it:
    // deleting it from the list leaves the page, as for a conversation opened from the list. One
    // named while another page is shown is not open.
    void aNewConversationIsOpenOnceNamed_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("open");
        QTest::newRow("new conversation") << "/conversation/new" << true;
        QTest::newRow("chat") << "/chat" << true;
        QTest::newRow("another page") << "/dashboard" << false;
    }
    void aNewConversationIsOpenOnceNamed()
    {
        QFETCH(QString, location);
        QFETCH(bool, open);
        struct Navigations : UserFeedback {
            QStringList to;
            void toast(const QString&, const QString&, ToastVariant, int, QList<ToastAction>) override {}
            bool navigate(const QString& location) override
            {
                to << location;
                return true;
            }
        } feedback;
        UserFeedback* before = &UserFeedback::current();
        UserFeedback::install(&feedback);
        const auto restore = qScopeGuard([before] { UserFeedback::install(before); });
        ConversationSidebarViewModel vm;
        ScriptedList list;
        vm.setFetch(list.fetch());
        vm.setDelete([](QString) -> QCoro::Task<bool> { co_return true; });
        vm.locationChanged(location);
        static int begun = 0;
        const QString id = QStringLiteral("c-begun-%1").arg(++begun);
        ChatService::newConversationNotifier().setValue(id);
        QCOMPARE(vm.activeConversationId(), open ? id : QString());
        QVERIFY(apptest::waitForOrThrow(vm.deleteConversation(id)));
        QCOMPARE(feedback.to, open ? QStringList{QStringLiteral("/dashboard")} : QStringList());
    }
};

APP_TEST_CLASS(ChatSidebarTest)
#include "test_chat_sidebar.moc"
