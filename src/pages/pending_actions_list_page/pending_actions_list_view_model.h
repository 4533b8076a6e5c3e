#pragma once
// The inbox of pending actions: the filter chips, the cards of the records fetched so far (each
// with its own status), paging 20 at a time as the end of the list comes into view, and the
// loading, error and empty states. The pages come through a PaginatedListController: a filter
// change while another load runs reloads page 1, and only the latest query's answer is shown. An
// action decided elsewhere (its own page) shows its new status on its card.
#include "services/pending_action_api.h"
#include "core/pending_action_format.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"
#include "core/qml_properties.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class PendingActionsListViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(QString, filter, changed)
    // The chips, key and label each, the same for the page's life: a chip's delegate (and the
    // keyboard focus on it) stays when the chosen one changes, which `filter` tells.
    CONSTANT_PROPERTY(QVariantList, filters, filterChips())
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    READ_PROPERTY(QVariantList, cards, changed, _pages->rows()->rows())
    COMPUTED_PROPERTY(bool, hasMore, changed)
    READ_PROPERTY(bool, loadingMore, changed, _pages->isLoadingMore())
public:
    static constexpr int pageSize = 20;
    static inline const QString loadFailedText = QStringLiteral("Failed to load pending actions");

    explicit PendingActionsListViewModel(QObject* parent = nullptr);

    using List = std::function<QCoro::Task<PendingActionApi::ListPage>(PendingActionApi::ListQuery)>;
    void setListForTesting(List list) { _list = std::move(list); }
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    static QVariantList filterChips();
    // "loading", "error", "empty" or "list"
    QString state() const;
    QString error() const { return errorMessage(); }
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

protected:
    // A card whose action changed elsewhere is read again alone; a change to one not shown reads
    // the list again.
    QCoro::Task<std::optional<QVariant>> fetchRow(RecordListModel* list, QString id) override;
    QCoro::Task<void> reloadAfterAction() override;

private:
    List _list;
    std::function<QDateTime()> _clock;
    PendingActionFormat::InboxFilter _filter = PendingActionFormat::InboxFilter::all;
    PaginatedListController* _pages;
};
