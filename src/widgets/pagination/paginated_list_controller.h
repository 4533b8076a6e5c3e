#pragma once
// The state machine of an infinite list: page 1 on start, the next page when the scroll passes
// the threshold, pull-to-refresh, retry after a failed first page, the end of the list, and the
// empty and error states. The QML PaginatedListView only shows this state.
// The rows live in `rows`, a RecordListModel keyed by `idKey`: page 1 resets it, a next page is
// appended as one range, and a view model changes single rows there (upsert, remove, row actions)
// without the view making its other delegates again. Every view binds `rows`: the controller
// hands out no copy of the whole list, which a list of thousands would rebuild at every row.
#include "core/qml_properties.h"
#include "view_models/record_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>

// One page of a list as the list view needs it.
struct ListPage {
    QVariantList items;
    int page = 1;
    int limit = 0;
    int total = 0;
    bool hasNext = false;
    // What the first page's answer says of the whole list (figures, the filters' choices); kept
    // by the controller with the page it came with, so a superseded load's never shows.
    QVariantMap extra;

    // Page `page` of `limit` with the whole list's count and whether more follow, as the answer's
    // pagination gives them; its items still to add.
    template <class Pagination>
    static ListPage headOf(int page, int limit, const Pagination& pagination)
    {
        ListPage out;
        out.page = page;
        out.limit = limit;
        out.total = pagination.total;
        out.hasNext = pagination.hasNext;
        return out;
    }
    // The same page with each of the answer's items made a row by `row`, in the answer's order.
    template <class Answer, class Row>
    static ListPage of(int page, int limit, const Answer& answer, Row row)
    {
        ListPage out = headOf(page, limit, answer.pagination);
        for (const auto& item : answer.items)
            out.items << row(item);
        return out;
    }
};

// Where a list's pages come from: a page's view model derives from it (or sets a fetcher).
class PageSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("derive in C++")
public:
    using QObject::QObject;
    virtual QCoro::Task<ListPage> fetchPage(int page, int limit) = 0;
};

class PaginatedListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(PageSource*, source, setSource, sourceChanged, _source)
    WRITE_PROPERTY(int, pageSize, setPageSize, configChanged, _pageSize)
    WRITE_PROPERTY(double, scrollThreshold, setScrollThreshold, configChanged, _threshold)
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    CONSTANT_PROPERTY(RecordListModel*, rows, _rows)
    WRITE_PROPERTY(QString, idKey, setIdKey, configChanged, _rows->idKey())
    READ_PROPERTY(int, count, itemsChanged, _rows->count())
    READ_PROPERTY(bool, isLoadingMore, stateChanged, _loadingMore)
    READ_PROPERTY(bool, hasReachedEnd, stateChanged, _reachedEnd)
    READ_PROPERTY(bool, hasError, stateChanged, _state == State::error)
    READ_PROPERTY(QString, errorText, stateChanged, _error)
    READ_PROPERTY(int, total, stateChanged, _total)
    // The last load of page 1 failed while rows were shown: they stay, and the list tries again
    // by itself (after 2 s, then twice as long each time, up to 64 s) until the service answers.
    // A first page that failed with no rows to keep shows the error, and when the service could
    // not be reached (not when it answered with an error) tries again on the same schedule, the
    // error and its retry staying shown meanwhile.
    READ_PROPERTY(bool, refreshFailed, stateChanged, _refreshFailed)
    // The last next page asked for failed: the rows end short of the list, which the view's foot
    // says with Retry (a reader at the end has no further scroll to ask again with). Cleared when
    // a next page is asked for again and when page 1 comes.
    READ_PROPERTY(bool, loadMoreFailed, stateChanged, _loadMoreFailed)
    READ_PROPERTY(QString, refreshNotice, stateChanged, _refreshFailed ? refreshFailedNotice : QString())
public:
    // The page kit's words for rows kept after a failed refresh (AsyncViewModel::refreshFailedNotice).
    static inline const QString refreshFailedNotice = QStringLiteral("Couldn't refresh. Showing what was loaded earlier.");
    enum class State { initial, loading, loaded, error };
    using Fetcher = std::function<QCoro::Task<ListPage>(int page, int limit)>;

    explicit PaginatedListController(QObject* parent = nullptr);

    void setSource(PageSource* source);
    void setFetcher(Fetcher fetcher) { _fetcher = std::move(fetcher); }
    void setPageSize(int size);
    void setScrollThreshold(double t);

    State state() const { return _state; }
    // What the last first-page load threw (null once one succeeded): a refusal is told apart by it.
    std::exception_ptr failure() const { return _failure; }
    QString stateName() const;
    // The field that keys the rows ("id" unless set; set it before the first page).
    void setIdKey(const QString& key);
    // The first wait before a failed refresh is tried again; tests shorten it.
    void setRetryBaseMs(int ms) { _retryBaseMs = ms; }
    // Starts the wait before a list tries again by itself: `fire` runs after `waitMs` unless
    // `context` is gone by then. A single shot on the event loop unless a test holds the timer.
    using RetryTimer = std::function<void(int waitMs, QObject* context, std::function<void()> fire)>;
    // Every retry wait of a list or a page (AsyncViewModel) goes through `timer` (none: the event
    // loop's single shot again).
    static void setRetryTimerForTesting(RetryTimer timer);
    // The one schedule of trying again unasked, shared by lists and pages: the wait before try
    // `retries` (0 for the first), `baseMs` doubled each time up to 32 times it (2 s … 64 s).
    static constexpr int defaultRetryBaseMs = 2000;
    static int retryWaitMs(int retries, int baseMs = defaultRetryBaseMs);
    // Starts one such wait: `fire` runs after `waitMs` unless `context` is gone by then.
    static void startRetryWait(int waitMs, QObject* context, std::function<void()> fire);
    // The service pages this list by place (page × limit) and a row taken out of `rows` (a record
    // deleted, or one that no longer matches the list's filter) is gone from what it pages
    // through, so each later record there stands one place nearer the start: the next page is
    // asked from where the rows the list still holds end, and a record it already holds is not
    // added again. Off for a list whose pages follow a cursor.
    void setRowsLeaveThePaging(bool on) { _rowsLeaveThePaging = on; }
    // Page 1 of the list's current query has come (and so its rows, or that it has none): a
    // requery() forgets it until its own page 1 comes, a reload() does not.
    bool hasFirstPage() const { return _hasMeta; }
    // The `extra` of the first page now shown.
    QVariantMap extra() const { return _extra; }
    int currentPage() const { return _page; }
    int currentLimit() const { return _limit; }

    // Loads page 1 and replaces the list (also the retry); dropped while page 1 is loading.
    Q_INVOKABLE void loadInitialPage();
    Q_INVOKABLE void refresh() { loadInitialPage(); }
    // Loads page 1 again, even while page 1 is loading: the older answer is dropped when it
    // comes. The rows shown stay while it loads, and under the notice should it fail.
    Q_INVOKABLE void reload() { reloadTask(); }
    // Loads page 1 for another query (a chip, a date, a search): the rows shown answer the
    // former one, so they go at once. Neither the wait nor a failed answer shows them under the
    // new query, where they would read as its own; a failure shows the error instead.
    Q_INVOKABLE void requery() { requeryTask(); }
    // Scroll listener: asks for the next page once `position` passes threshold × `maxExtent`.
    Q_INVOKABLE void onScroll(double position, double maxExtent);
    Q_INVOKABLE void loadNextPage();

    QCoro::Task<void> loadInitialPageTask();
    QCoro::Task<void> loadNextPageTask();
    QCoro::Task<void> reloadTask();
    QCoro::Task<void> requeryTask();

signals:
    void sourceChanged();
    void configChanged();
    void stateChanged();
    // After every successful load, and after every change of a row in `rows` (read them there).
    void itemsChanged();

private:
    QCoro::Task<ListPage> _fetch(int page, int limit);
    // `quietly`: the rows stay shown while page 1 loads (a retry after a failed refresh).
    // `dropShown`: the rows answer another query and go as the load starts.
    QCoro::Task<void> _loadFirstPage(bool quietly = false, bool dropShown = false);
    void _retryLater(int generation);

    QPointer<PageSource> _source;
    Fetcher _fetcher;
    int _pageSize = 20;
    double _threshold = 0.8;
    State _state = State::initial;
    RecordListModel* _rows;
    // A load fills the rows and says so: itemsChanged follows its stateChanged, and a next page
    // asked for meanwhile waits until both are out.
    bool _quiet = false;
    bool _nextAskedMeanwhile = false;  // a next page asked for while a load settled
    // Takes the ask for a next page that came while the rows went in, now that they are counted.
    void _takeAskMadeMeanwhile();
    bool _hasMeta = false;
    int _page = 0;
    int _limit = 0;
    int _total = 0;
    QVariantMap _extra;
    bool _loadingMore = false;
    bool _loadMoreFailed = false;
    bool _reachedEnd = false;
    QString _error;
    std::exception_ptr _failure;
    int _generation = 0;  // raised by every first-page load: older next pages are dropped
    bool _refreshFailed = false;
    // The first page failed unanswered with nothing shown: the error stays while it is tried again.
    bool _retryAfterError = false;
    int _retries = 0;
    int _retryBaseMs = defaultRetryBaseMs;
    bool _rowsLeaveThePaging = false;
    int _rowsTakenOut = 0;  // rows removed one at a time since the last page that came
};
