#pragma once
// "/strategies": the strategies 25 a page under a status filter (six chips), optionally only
// those serving one goal (the route's goalId). Placeholder drafts left by abandoned setup sessions
// are hidden; a page that hiding empties while more pages exist is followed by the next one, so
// the list never shows "empty" over strategies it has not read yet.
#include "core/qml_properties.h"
#include "models/pagination/pagination_models.h"
#include "models/strategy/strategy.h"
#include "pages/strategies/restrategize_flow.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class StrategiesPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    // The chips, key and label each, the same for the page's life: a chip's delegate (and the
    // keyboard focus on it) stays when the chosen one changes, which `filter` tells.
    CONSTANT_PROPERTY(QVariantList, filters, filterChips())
    COMPUTED_PROPERTY(QString, filter, changed)
    READ_PROPERTY(QVariantList, rows, changed, _pages->rows()->rows())
    READ_PROPERTY(QString, goalId, changed, _goalId)
    COMPUTED_PROPERTY(QString, emptyTitle, changed)
    COMPUTED_PROPERTY(QString, emptyBody, changed)
    Q_PROPERTY(QString emptyButton READ emptyButton NOTIFY changed)  // empty: none
public:
    static constexpr int pageSize = 25;
    static constexpr double scrollThreshold = 0.85;

    explicit StrategiesPageViewModel(QObject* parent = nullptr);
    static QVariantList filterChips();

    using ListPageFn = std::function<QCoro::Task<PaginatedResponse<Strategy>>(
        std::optional<QString> goalId, PaginationParams params, std::optional<QString> status)>;
    using Permission = std::function<bool(const QString&)>;
    void setListForTesting(ListPageFn list) { _listPage = std::move(list); }
    void setPermissionForTesting(Permission p) { _permission = std::move(p); }
    void setOpenSessionForTesting(RestrategizeFlow::OpenSession open) { _openSession = std::move(open); }

    QString emptyButton() const;
    // The status filter's wire form, empty for every status.
    QString filterWire() const;

    Q_INVOKABLE void start(const QString& goalId);
    Q_INVOKABLE void setFilter(const QString& key);
    Q_INVOKABLE void refresh() { _pages->reload(); }
    Q_INVOKABLE void onScroll(double position, double maxExtent) { _pages->onScroll(position, maxExtent); }
    Q_INVOKABLE void open(const QString& id);
    Q_INVOKABLE void emptyAction() { emptyActionTask(); }
    Q_INVOKABLE QVariantMap buildScreenSnapshot() const;
    QCoro::Task<void> emptyActionTask();

    // One page as the list shows it: placeholders hidden, and while hiding leaves nothing and
    // the answer says more follow, the next page read in its place.
    static QCoro::Task<ListPage> fetchVisiblePage(ListPageFn list, std::optional<QString> goalId, std::optional<QString> status,
                                                  int page, int limit);

signals:
    void changed();
    void pushRoute(const QString& location);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    ListPageFn _listPage;
    Permission _permission;
    RestrategizeFlow::OpenSession _openSession;
    PaginatedListController* _pages;
    QString _goalId;
    std::optional<StrategyStatus> _filter;
};
