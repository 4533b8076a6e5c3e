/*
 * Feeds the paginated list from a reader that returns every row at once, and loads that list again
 * once an action has succeeded.
 */
#include "view_models/row_menu_list_view_model.h"

RowMenuListViewModel::RowMenuListViewModel(Rows rows, QObject* parent)
    : AsyncViewModel(parent), _pages(new PaginatedListController(this))
{
    _pages->setFetcher([rows = std::move(rows)](int page, int limit) -> QCoro::Task<ListPage> {
        auto read = rows();
        ListPage out;
        out.items = co_await std::move(read);
        out.page = page;
        out.limit = limit;
        // The total equals the rows just read, so 37 rows with a limit of 20 still report 37 of
        // 37.
        out.total = int(out.items.size());
        co_return out;
    });
    followList(_pages, loadFailedText);
    connect(_pages, &PaginatedListController::itemsChanged, this, &RowMenuListViewModel::changed);
    connect(this, &AsyncViewModel::busyChanged, this, &RowMenuListViewModel::changed);
}

void RowMenuListViewModel::start() { _pages->loadInitialPage(); }

void RowMenuListViewModel::refresh() { _pages->refresh(); }

QCoro::Task<void> RowMenuListViewModel::reloadAfterAction()
{
    auto task = _pages->reloadTask();
    co_await std::move(task);
}
