#pragma once
// The inbox of pending actions: the filter chips, the cards of the records fetched so far (each
// with its own status), paging 20 at a time as the end of the list comes into view, and the
// loading, error and empty states. The pages come through a PaginatedListController: a filter
// change while another load runs reloads page 1, and only the latest query's answer is shown.
#include "services/pending_action_api.h"
#include "core/pending_action_format.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class PendingActionsListViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    Q_PROPERTY(QVariantList filters READ filters NOTIFY changed)
    Q_PROPERTY(PaginatedListController* list READ list CONSTANT)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
public:
    static constexpr int pageSize = 20;
    static inline const QString loadFailedText = QStringLiteral("Failed to load pending actions");

    explicit PendingActionsListViewModel(QObject* parent = nullptr);

    using List = std::function<QCoro::Task<PendingActionApi::ListPage>(PendingActionApi::ListQuery)>;
    void setListForTesting(List list) { _list = std::move(list); }
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    QString filter() const;
    QVariantList filters() const;
    PaginatedListController* list() const { return _pages; }
    // "loading", "error", "empty" or "list"
    QString state() const;
    QString error() const { return errorMessage(); }
    QVariantList cards() const { return _pages->rows()->rows(); }
    bool hasMore() const;
    bool loadingMore() const { return _pages->isLoadingMore(); }
    int page() const { return _pages->currentPage(); }

    // The route's "filter" value; the first load.
    Q_INVOKABLE void start(const QString& routeFilter);
    Q_INVOKABLE void setFilter(const QString& key);
    // Pull to refresh and "Try Again": page 1 again, the same filter.
    Q_INVOKABLE void refresh();
    // The trailing row came into view.
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void open(const QString& id);
    Q_INVOKABLE void openStrategy(const QString& strategyId);

signals:
    void changed();
    void pushRoute(const QString& location);

private:
    List _list;
    std::function<QDateTime()> _clock;
    PendingActionFormat::InboxFilter _filter = PendingActionFormat::InboxFilter::all;
    PaginatedListController* _pages;
};
