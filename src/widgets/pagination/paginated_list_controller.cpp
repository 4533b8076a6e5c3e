#include "widgets/pagination/paginated_list_controller.h"

#include <QTimer>
#include <algorithm>
#include <utility>

#include "services/connection_failure.h"
#include "utils/debug_print.h"

namespace {
PaginatedListController::RetryTimer& retryTimer()
{
    static PaginatedListController::RetryTimer timer;
    return timer;
}
}  // namespace

void PaginatedListController::setRetryTimerForTesting(RetryTimer timer) { retryTimer() = std::move(timer); }

int PaginatedListController::retryWaitMs(int retries, int baseMs) { return baseMs * (1 << qBound(0, retries, 5)); }

void PaginatedListController::startRetryWait(int waitMs, QObject* context, std::function<void()> fire)
{
    if (retryTimer())
        retryTimer()(waitMs, context, std::move(fire));
    else
        QTimer::singleShot(waitMs, context, std::move(fire));
}

PaginatedListController::PaginatedListController(QObject* parent) : QObject(parent), _rows(new RecordListModel(this))
{
    connect(_rows, &RecordListModel::rowsChanged, this, [this] {
        if (!_quiet)
            emit itemsChanged();
    });
    // Only a row taken out alone removes rows: a first page resets them.
    connect(_rows, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { _rowsTakenOut += last - first + 1; });
}

void PaginatedListController::setIdKey(const QString& key)
{
    if (key.isEmpty() || key == _rows->idKey())
        return;
    _rows->setIdKey(key);
    emit configChanged();
}

void PaginatedListController::setSource(PageSource* source)
{
    if (_source == source)
        return;
    _source = source;
    emit sourceChanged();
}

void PaginatedListController::setPageSize(int size)
{
    if (size == _pageSize || size <= 0)
        return;
    _pageSize = size;
    emit configChanged();
}

void PaginatedListController::setScrollThreshold(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (qFuzzyCompare(t, _threshold))
        return;
    _threshold = t;
    emit configChanged();
}

QString PaginatedListController::stateName() const
{
    switch (_state) {
    case State::initial: return QStringLiteral("initial");
    case State::loading: return QStringLiteral("loading");
    case State::loaded: return QStringLiteral("loaded");
    case State::error: return QStringLiteral("error");
    }
    return {};
}

QCoro::Task<ListPage> PaginatedListController::_fetch(int page, int limit)
{
    // The fetcher is copied into this frame: a capturing coroutine lambda keeps its captures
    // alive until its page arrives, even if the controller goes away meanwhile.
    if (_fetcher) {
        const Fetcher fetcher = _fetcher;
        co_return co_await fetcher(page, limit);
    }
    if (_source) {
        QPointer<PageSource> source = _source;
        co_return co_await source->fetchPage(page, limit);
    }
    throw std::runtime_error("no page source");
}

void PaginatedListController::loadInitialPage() { loadInitialPageTask(); }

QCoro::Task<void> PaginatedListController::loadInitialPageTask()
{
    if (_state == State::loading)
        co_return;
    // Trying again over rows kept from before leaves them on screen while it loads.
    auto task = _loadFirstPage(_refreshFailed && _rows->count() > 0);
    co_await std::move(task);
}

QCoro::Task<void> PaginatedListController::reloadTask() { return _loadFirstPage(); }

QCoro::Task<void> PaginatedListController::requeryTask()
{
    _refreshFailed = false;
    _loadingMore = false;
    _loadMoreFailed = false;
    _hasMeta = false;
    return _loadFirstPage(false, true);
}

QCoro::Task<void> PaginatedListController::_loadFirstPage(bool quietly, bool dropShown)
{
    QPointer<PaginatedListController> self(this);
    const int generation = ++_generation;
    if (!quietly) {
        _state = State::loading;
        _error.clear();
        emit stateChanged();
    }
    // The list says it is loading before its rows go: a view still showing them would otherwise
    // find itself at its end and ask for the next page of a list that is being replaced.
    if (dropShown && self && generation == _generation) {
        _rows->reset({});
        _rowsTakenOut = 0;
        emit itemsChanged();
    }
    ListPage page;
    QString failure;
    bool unanswered = false;
    std::exception_ptr thrown;
    try {
        page = co_await _fetch(1, _pageSize);
    } catch (const std::exception& e) {
        thrown = std::current_exception();
        failure = QString::fromUtf8(e.what());
        if (failure.isEmpty())
            failure = QStringLiteral("error");
        unanswered = isConnectionFailure(e);
    } catch (...) {
        failure = QStringLiteral("error");
    }
    if (!self || generation != _generation)
        co_return;
    _failure = thrown;
    if (!failure.isNull()) {
        _error = failure;
        // Rows loaded before stay on screen under the notice; the list tries again by itself.
        if (_hasMeta && _rows->count() > 0) {
            _state = State::loaded;
            _refreshFailed = true;
            emit stateChanged();
            _retryLater(generation);
            co_return;
        }
        _state = State::error;
        // Nothing to keep on screen: the error shows; a service out of reach is tried again by
        // itself, so the page fills once it is back. An answer that refused is not.
        _retryAfterError = unanswered;
        emit stateChanged();
        if (unanswered)
            _retryLater(generation);
        co_return;
    }
    _refreshFailed = false;
    _retryAfterError = false;
    _retries = 0;
    debugPrint(QStringLiteral("[PaginatedListView] Loaded page 1: ") + QString::number(page.items.size()) +
               QStringLiteral(" items"));
    debugPrint(QStringLiteral("[PaginatedListView] hasNext: ") +
               (page.hasNext ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", total: ") +
               QString::number(page.total));
    _quiet = true;
    _rows->reset(page.items);
    _rowsTakenOut = 0;
    _hasMeta = true;
    _page = page.page;
    _limit = page.limit;
    _total = page.total;
    _extra = page.extra;
    _state = State::loaded;
    _reachedEnd = !page.hasNext;
    // A next page that was in flight, or that failed, belongs to the replaced list. One asked for
    // while this page loaded quietly (a retry over the rows kept) is dropped when it comes too.
    _loadingMore = false;
    _loadMoreFailed = false;
    ++_generation;
    emit stateChanged();
    _quiet = false;
    emit itemsChanged();
    _takeAskMadeMeanwhile();
}

void PaginatedListController::_retryLater(int generation)
{
    const int waitMs = retryWaitMs(_retries, _retryBaseMs);
    ++_retries;
    // A load started meanwhile (the user's retry, a new filter) takes over from this one.
    auto fire = [self = QPointer<PaginatedListController>(this), generation] {
        if (!self || generation != self->_generation)
            return;
        const bool keptRows = self->_refreshFailed && self->_state == State::loaded;
        const bool errorShown = self->_retryAfterError && self->_state == State::error;
        if (keptRows || errorShown)
            self->_loadFirstPage(true);
    };
    startRetryWait(waitMs, this, std::move(fire));
}

void PaginatedListController::onScroll(double position, double maxExtent)
{
    if (_loadingMore || _reachedEnd)
        return;
    if (position >= maxExtent * _threshold)
        loadNextPage();
}

void PaginatedListController::loadNextPage() { loadNextPageTask(); }

QCoro::Task<void> PaginatedListController::loadNextPageTask()
{
    // The rows are going in and a view at the end asks from inside the insert, or from inside the
    // state change that hides its loading footer (the footer still taking its height): the ask is
    // taken once the page is counted and the change is out.
    if (_quiet) {
        _nextAskedMeanwhile = true;
        co_return;
    }
    if (_loadingMore || _reachedEnd || !_hasMeta || _state != State::loaded)
        co_return;
    QPointer<PaginatedListController> self(this);
    const int generation = _generation;
    // Rows taken out moved the records after them nearer the start: the page asked for is the one
    // where the rows still held end (every page so far was full, as another followed).
    const int takenOut = _rowsLeaveThePaging ? _rowsTakenOut : 0;
    const int held = std::max(0, _page * _limit - takenOut);
    const int asked = takenOut > 0 && _limit > 0 ? held / _limit + 1 : _page + 1;
    const bool catchingUp = asked <= _page;
    _loadingMore = true;
    _loadMoreFailed = false;
    emit stateChanged();
    ListPage page;
    bool failed = false;
    try {
        page = co_await _fetch(asked, _limit);
    } catch (...) {
        failed = true;
    }
    if (!self || generation != _generation)
        co_return;
    if (failed) {
        _loadingMore = false;
        _loadMoreFailed = true;
        // The footer going moves a view at its end, which asks again: asking at once for the
        // page that just failed would ask without end while the service is down. The user's
        // next scroll asks.
        _quiet = true;
        emit stateChanged();
        _quiet = false;
        _nextAskedMeanwhile = false;
        co_return;
    }
    _page = page.page;
    _limit = page.limit;
    _total = page.total;
    _reachedEnd = !page.hasNext;
    if (_rowsLeaveThePaging) {
        // Taken out while this page was on its way: counted for the next one.
        _rowsTakenOut = std::max(0, _rowsTakenOut - takenOut);
        QVariantList fresh;
        for (const auto& item : std::as_const(page.items)) {
            const QString id = item.toMap().value(_rows->idKey()).toString();
            if (id.isEmpty() || !_rows->contains(id))
                fresh << item;
        }
        page.items = fresh;
        // A page asked again to catch up gives only the records that moved into it: the page
        // after it follows at once.
        if (catchingUp)
            _nextAskedMeanwhile = true;
    }
    _quiet = true;
    _rows->appendPage(page.items);
    _loadingMore = false;
    emit stateChanged();
    _quiet = false;
    emit itemsChanged();
    _takeAskMadeMeanwhile();
}

void PaginatedListController::_takeAskMadeMeanwhile()
{
    if (std::exchange(_nextAskedMeanwhile, false) && !_reachedEnd)
        loadNextPage();
}
