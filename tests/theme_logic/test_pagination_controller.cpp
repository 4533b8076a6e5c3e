#include "held_answer.h"
#include "services/dio_client.h"
#include "test_env.h"
#include "test_main.h"
#include "widgets/pagination/paginated_list_controller.h"
#include "held_retries.h"
#include "wait_for.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>

Q_DECLARE_METATYPE(std::exception_ptr)

namespace {
// A list of `total` numbered items served page by page, with scripted failures and a delay.
struct FakeBackend {
    int total = 45;
    int serverLimit = 0;  // 0: the limit asked for
    QList<std::pair<int, int>> calls;
    QList<int> answered;  // the pages handed back, in the order they were
    QSet<int> failPages;
    std::exception_ptr failure;  // what a failed page throws (none: a plain runtime error)
    int delayMs = 0;
    QSet<int> heldPages;  // these answer when `held` is released
    apptest::HeldAnswer held;
    PaginatedListController::Fetcher fetcher()
    {
        return [this](int page, int limit) -> QCoro::Task<ListPage> {
            calls.append({page, limit});
            if (heldPages.contains(page))
                co_await held;
            if (delayMs > 0) {
                QTimer t;
                t.setSingleShot(true);
                t.start(delayMs);
                co_await t;
            }
            answered.append(page);
            if (failPages.contains(page) && failure)
                std::rethrow_exception(failure);
            if (failPages.contains(page))
                throw std::runtime_error("boom");
            const int l = serverLimit > 0 ? serverLimit : limit;
            ListPage p;
            p.page = page;
            p.limit = l;
            p.total = total;
            for (int i = (page - 1) * l; i < std::min(total, page * l); ++i)
                p.items.append(i);
            p.hasNext = page * l < total;
            co_return p;
        };
    }
};
using HeldRetryTimer = apptest::HeldRetries;

std::exception_ptr dioFailure(DioExceptionType type, int status = 0)
{
    std::optional<DioResponse> response;
    if (status > 0) {
        response.emplace();
        response->statusCode = status;
    }
    return std::make_exception_ptr(DioException(type, QStringLiteral("failed"), response, QStringLiteral("/notes")));
}
}  // namespace

class TestPaginationController : public QObject {
    Q_OBJECT
    TestEnv env;
private slots:
    // One way to read the rows: the row model. No property hands a view the whole list as one
    // value, which a list of thousands rebuilt at every row that changed.
    void handsOutNoWholeList()
    {
        const QMetaObject& meta = PaginatedListController::staticMetaObject;
        QCOMPARE(meta.indexOfProperty("items"), -1);
        QVERIFY(meta.indexOfProperty("rows") >= 0);
        QCOMPARE(meta.method(meta.indexOfSignal("itemsChanged()")).parameterCount(), 0);
    }
    void firstPageThenNextAtThreshold()
    {
        FakeBackend backend;
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        c.setPageSize(20);
        QSignalSpy itemsSpy(&c, &PaginatedListController::itemsChanged);
        QCOMPARE(c.stateName(), QStringLiteral("initial"));
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QCOMPARE(c.stateName(), QStringLiteral("loaded"));
        QCOMPARE(c.count(), 20);
        QCOMPARE(itemsSpy.count(), 1);
        c.onScroll(700, 1000);  // below 0.8
        QCOMPARE(backend.calls.size(), 1);
        apptest::waitForOrThrow(c.loadNextPageTask());
        QCOMPARE(backend.calls.last(), (std::pair<int, int>{2, 20}));
        QCOMPARE(c.count(), 40);
        apptest::waitForOrThrow(c.loadNextPageTask());
        QCOMPARE(c.count(), 45);
        QVERIFY(c.hasReachedEnd());
        // The end stops every further request.
        c.onScroll(1000, 1000);
        apptest::waitForOrThrow(c.loadNextPageTask());
        QCOMPARE(backend.calls.size(), 3);
        // A refresh whose page 1 has a next page allows them again.
        backend.total = 100;
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QCOMPARE(c.count(), 20);
        QVERIFY(!c.hasReachedEnd());
    }

    // A view at the end of its list moves as the new rows go in, and asks for the next page from
    // inside the insert (a wheel, a content-height change). Each page is asked for once: page 3
    // was asked twice when the ask came before the page that brought the rows was counted, and
    // a refresh's rows could pull in the old list's next page.
    void askedForTheNextPageWhileItsRowsGoIn()
    {
        FakeBackend backend;
        backend.delayMs = 1;  // answers in a later turn, as a service does
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        c.setPageSize(20);
        apptest::waitForOrThrow(c.loadInitialPageTask());
        int asks = 0;
        connect(c.rows(), &QAbstractItemModel::rowsInserted, &c, [&] {
            ++asks;
            c.loadNextPage();
        });
        connect(c.rows(), &QAbstractItemModel::modelReset, &c, [&] {
            ++asks;
            c.loadNextPage();
        });
        apptest::waitForOrThrow(c.loadNextPageTask());
        QTRY_VERIFY(c.hasReachedEnd());
        QVERIFY(asks > 0);
        QList<int> pages;
        for (const auto& call : backend.calls)
            pages << call.first;
        QCOMPARE(pages, (QList<int>{1, 2, 3}));
        QCOMPARE(c.count(), 45);

        // A refresh puts page 1 in again: what the view asks for then is the new list's page 2.
        backend.calls.clear();
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QTRY_VERIFY(c.hasReachedEnd());
        pages.clear();
        for (const auto& call : backend.calls)
            pages << call.first;
        QCOMPARE(pages, (QList<int>{1, 2, 3}));
        QCOMPARE(c.count(), 45);
    }

    // A view at the end of its list asks again as a page lands and its loading footer goes (the
    // list moves with it), from inside the state change that hides the footer, while the footer
    // is still taking its height. The ask waits until the change is out, so the next page starts
    // after it; after a failed page it is dropped: the footer's going is not the user asking again
    // for the page that just failed (with the service down, one ask after another).
    void viewAtTheEndAsksAsTheFooterGoes_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("page lands") << false;
        QTest::newRow("page fails") << true;
    }
    void viewAtTheEndAsksAsTheFooterGoes()
    {
        QFETCH(bool, fails);
        FakeBackend backend;
        backend.heldPages = {2};
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        c.setPageSize(20);
        apptest::waitForOrThrow(c.loadInitialPageTask());
        if (fails)
            backend.failPages = {2};
        int depth = 0;
        int deepest = 0;
        connect(&c, &PaginatedListController::stateChanged, &c, [&] {
            deepest = std::max(deepest, ++depth);
            if (!c.isLoadingMore())
                c.onScroll(1000, 1000);
            --depth;
        });
        c.onScroll(1000, 1000);
        QCOMPARE(backend.calls.size(), 2);
        backend.held.release();
        QCOMPARE(deepest, 1);
        QList<int> pages;
        for (const auto& call : backend.calls)
            pages << call.first;
        QCOMPARE(pages, fails ? (QList<int>{1, 2}) : (QList<int>{1, 2, 3}));
        QVERIFY(!c.isLoadingMore());
        QCOMPARE(c.count(), fails ? 20 : 45);
    }

    void thresholdOnAShortList()
    {
        FakeBackend backend;
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        apptest::waitForOrThrow(c.loadInitialPageTask());
        // A first page that does not fill the view: the extent is 0, the first drag asks for page 2.
        c.onScroll(0, 0);
        QTRY_COMPARE(backend.calls.size(), 2);
    }

    void nextPageUsesTheServersLimit()
    {
        FakeBackend backend;
        backend.serverLimit = 10;
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        c.setPageSize(25);
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QCOMPARE(backend.calls.first(), (std::pair<int, int>{1, 25}));
        apptest::waitForOrThrow(c.loadNextPageTask());
        QCOMPARE(backend.calls.last(), (std::pair<int, int>{2, 10}));
    }

    void secondFirstPageLoadIsDropped()
    {
        FakeBackend backend;
        backend.delayMs = 50;
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        c.loadInitialPage();
        QCOMPARE(c.stateName(), QStringLiteral("loading"));
        c.loadInitialPage();
        QTRY_COMPARE(c.stateName(), QStringLiteral("loaded"));
        QCOMPARE(backend.calls.size(), 1);
    }

    void errorThenRetry()
    {
        FakeBackend backend;
        backend.failPages = {1};
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QCOMPARE(c.stateName(), QStringLiteral("error"));
        QVERIFY(c.hasError());
        QCOMPARE(c.errorText(), QStringLiteral("boom"));
        backend.failPages.clear();
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QCOMPARE(c.stateName(), QStringLiteral("loaded"));
        QVERIFY(c.errorText().isEmpty());
    }

    // A first page that fails with nothing to keep shows the error. When the service could not
    // be reached the list tries again by itself, the error staying shown while it waits and
    // while it tries; an answer that refused is shown and left for the user's own retry.
    void firstPageFailureRetriesOnlyWhenUnanswered_data()
    {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<bool>("retries");
        QTest::newRow("refused") << dioFailure(DioExceptionType::connectionError) << true;
        QTest::newRow("timed out") << dioFailure(DioExceptionType::connectionTimeout) << true;
        QTest::newRow("no answer in time") << dioFailure(DioExceptionType::receiveTimeout) << true;
        QTest::newRow("a 500 answer") << dioFailure(DioExceptionType::badResponse, 500) << false;
        QTest::newRow("a 404 answer") << dioFailure(DioExceptionType::badResponse, 404) << false;
        QTest::newRow("not a call") << std::exception_ptr() << false;
    }
    void firstPageFailureRetriesOnlyWhenUnanswered()
    {
        QFETCH(std::exception_ptr, failure);
        QFETCH(bool, retries);
        HeldRetryTimer timer;
        FakeBackend backend;
        backend.failPages = {1};
        backend.failure = failure;
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QCOMPARE(c.stateName(), QStringLiteral("error"));
        QCOMPARE(timer.waits.size(), retries ? 1 : 0);
        if (!retries)
            return;
        QCOMPARE(timer.waits.first(), 2000);
        // The service is back: the wait ends and the list fills, no press needed.
        backend.failPages.clear();
        QSignalSpy states(&c, &PaginatedListController::stateChanged);
        QVERIFY(timer.fireNext());
        QVERIFY(QTest::qWaitFor([&] { return c.stateName() == QLatin1String("loaded"); }, 10000));
        QCOMPARE(c.count(), 20);
        QVERIFY(!c.hasError());
        QCOMPARE(backend.calls.size(), 2);
        // The error stayed up while the retry ran: no skeleton in between.
        QCOMPARE(states.size(), 1);
        QVERIFY(timer.pending.isEmpty());
    }

    // While the service stays out of reach each wait is twice the last, up to 64 s, and the error
    // stays shown; the user's own "Try again" in the meantime takes over from the waiting retry.
    void unansweredFirstPageBacksOff()
    {
        HeldRetryTimer timer;
        FakeBackend backend;
        backend.failPages = {1};
        backend.failure = dioFailure(DioExceptionType::connectionError);
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        apptest::waitForOrThrow(c.loadInitialPageTask());
        for (int i = 0; i < 7; ++i) {
            QVERIFY(timer.fireNext());
            QVERIFY(QTest::qWaitFor([&] { return timer.pending.size() == 1; }, 10000));
            QCOMPARE(c.stateName(), QStringLiteral("error"));
            QCOMPARE(c.errorText(), QStringLiteral("failed"));
        }
        QCOMPARE(timer.waits, (QList<int>{2000, 4000, 8000, 16000, 32000, 64000, 64000, 64000}));
        // "Try again" while a wait runs: that load is the one that counts.
        backend.failPages.clear();
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QCOMPARE(c.stateName(), QStringLiteral("loaded"));
        const int calls = backend.calls.size();
        QVERIFY(timer.fireNext());
        QCoreApplication::processEvents();
        QCOMPARE(backend.calls.size(), calls);
    }

    // A failed next page is told (loadMoreFailed, for the view's foot) until a next page is asked
    // again or page 1 comes anew.
    void failedNextPageKeepsItemsAndRetriesOnScroll()
    {
        FakeBackend backend;
        backend.failPages = {2};
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QVERIFY(!c.loadMoreFailed());
        apptest::waitForOrThrow(c.loadNextPageTask());
        QCOMPARE(c.count(), 20);
        QVERIFY(!c.isLoadingMore());
        QVERIFY(c.loadMoreFailed());
        QCOMPARE(c.stateName(), QStringLiteral("loaded"));
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QVERIFY(!c.loadMoreFailed());
        apptest::waitForOrThrow(c.loadNextPageTask());
        QVERIFY(c.loadMoreFailed());
        backend.failPages.clear();
        apptest::waitForOrThrow(c.loadNextPageTask());
        QCOMPARE(backend.calls.last().first, 2);
        QCOMPARE(c.count(), 40);
        QVERIFY(!c.loadMoreFailed());
    }

    void emptyFirstPage()
    {
        FakeBackend backend;
        backend.total = 0;
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QCOMPARE(c.stateName(), QStringLiteral("loaded"));
        QCOMPARE(c.count(), 0);
        QVERIFY(c.hasReachedEnd());
    }

    // Page 1 fails over rows already shown. The same query asked again (a refresh) keeps them
    // under the notice; another query (a chip) drops them at once, so the old query's rows are
    // never shown as the new one's, neither while it loads nor after it failed.
    void failedPageOneOverShownRows_data()
    {
        QTest::addColumn<bool>("newQuery");
        QTest::addColumn<int>("rowsWhileLoading");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<bool>("notice");
        QTest::newRow("same query") << false << 20 << "loaded" << 20 << true;
        QTest::newRow("another query") << true << 0 << "error" << 0 << false;
    }
    void failedPageOneOverShownRows()
    {
        QFETCH(bool, newQuery);
        QFETCH(int, rowsWhileLoading);
        QFETCH(QString, state);
        QFETCH(int, rowsAfter);
        QFETCH(bool, notice);
        HeldRetryTimer timer;
        FakeBackend backend;
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        apptest::waitForOrThrow(c.loadInitialPageTask());
        QCOMPARE(c.count(), 20);
        backend.failPages = {1};
        backend.heldPages = {1};
        auto task = newQuery ? c.requeryTask() : c.reloadTask();
        QCOMPARE(c.stateName(), QStringLiteral("loading"));
        QCOMPARE(c.count(), rowsWhileLoading);
        QCOMPARE(c.rows()->rowCount(), rowsWhileLoading);
        // Whether what the list shows meanwhile answers its query: the former rows (or the former
        // "none") do for a refresh, nothing does yet for another query.
        QCOMPARE(c.hasFirstPage(), !newQuery);
        backend.held.release();
        apptest::waitForOrThrow(std::move(task));
        QCOMPARE(c.stateName(), state);
        QCOMPARE(c.count(), rowsAfter);
        QCOMPARE(c.refreshFailed(), notice);
    }

    // A next page asked for on the rows shown is answered after page 1 came again: it belongs to
    // the replaced list and is not appended to the new one. Asked for before a refresh; or while
    // the list tried page 1 again by itself over rows kept from a failed refresh, which loads
    // quietly and so still lets the reader scroll on.
    void nextPageInFlightDuringRefreshIsDropped_data()
    {
        QTest::addColumn<bool>("duringRetry");
        QTest::newRow("asked before a refresh") << false;
        QTest::newRow("asked while page 1 is tried again") << true;
    }
    void nextPageInFlightDuringRefreshIsDropped()
    {
        QFETCH(bool, duringRetry);
        HeldRetryTimer timer;
        FakeBackend backend;
        PaginatedListController c;
        c.setFetcher(backend.fetcher());
        apptest::waitForOrThrow(c.loadInitialPageTask());
        if (duringRetry) {
            backend.failPages = {1};
            apptest::waitForOrThrow(c.reloadTask());
            QVERIFY(c.refreshFailed());
            backend.failPages.clear();
            backend.heldPages = {1, 2};
            QVERIFY(timer.fireNext());
            QCOMPARE(c.stateName(), QStringLiteral("loaded"));
            c.loadNextPage();
            QVERIFY(c.isLoadingMore());
            QCOMPARE(backend.held.asked(), 2);
            backend.heldPages.clear();
            // Page 1 comes first, then the page asked for on the rows it replaced.
            backend.held.release();
            QVERIFY(QTest::qWaitFor([&] { return backend.answered.count(1) == 3 && backend.answered.contains(2); }, 10000));
        } else {
            backend.heldPages = {2};
            c.loadNextPage();
            QVERIFY(c.isLoadingMore());
            QCOMPARE(backend.held.asked(), 1);
            apptest::waitForOrThrow(c.loadInitialPageTask());
            // The old list's page 2 is handed back only now (the controller takes it in on the same turn).
            QVERIFY(!backend.answered.contains(2));
            backend.held.release();
            QVERIFY(QTest::qWaitFor([&] { return backend.answered.contains(2); }, 10000));
        }
        // Page 2 of the old list must not be appended to the refreshed one.
        QCOMPARE(c.count(), 20);
        QVERIFY(!c.isLoadingMore());
    }

    void resultAfterOwnerIsGoneIsDropped()
    {
        FakeBackend backend;
        backend.delayMs = 30;
        auto* c = new PaginatedListController;
        c->setFetcher(backend.fetcher());
        c->loadInitialPage();
        delete c;
        // The answer comes back to a controller that is gone: no crash.
        QVERIFY(QTest::qWaitFor([&] { return backend.answered.size() == 1; }, 10000));
        QCoreApplication::processEvents();
        QCOMPARE(backend.calls.size(), 1);
    }
};

APP_TEST_CLASS(TestPaginationController)
#include "test_pagination_controller.moc"
