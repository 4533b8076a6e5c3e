#pragma once
// The inbox of pending actions: the filter chips, the cards of the records fetched so far (each
// with its own status), paging 20 at a time as the end of the list comes into view, and the
// loading, error and empty states. Overlapping loads (a filter change or a refresh while another
// load runs) carry a generation: only the latest one's answer is shown.
#include "services/pending_action_api.h"
#include "utils/pending_action_format.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class PendingActionsListViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    Q_PROPERTY(QVariantList filters READ filters NOTIFY changed)
    // "loading", "error", "empty" or "list"
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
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
    QString state() const;
    QString error() const { return _error; }
    QVariantList cards() const;
    bool hasMore() const { return _page < _totalPages; }
    bool loadingMore() const { return _loadingMore; }
    int page() const { return _page; }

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
    QCoro::Task<void> load(bool refresh);

    List _list;
    std::function<QDateTime()> _clock;
    PendingActionFormat::InboxFilter _filter = PendingActionFormat::InboxFilter::all;
    bool _loading = true;
    bool _loadingMore = false;
    QString _error;
    QList<ordered_json> _items;
    int _page = 1;
    int _totalPages = 1;
    int _generation = 0;
};
