#pragma once
// Which running or paused strategies serve each goal: both lists read side by side, active
// first, each strategy filed under every goal it names. A reload that is overtaken by a newer one
// is dropped when it lands; a failed one keeps the map it had (a first one, or a refused one, has
// none: the goals then say why instead of showing no strategies).
#include "models/strategy/strategy.h"
#include "view_models/async_view_model.h"

#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class GoalStrategiesIndex : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    using ListByStatus = std::function<QCoro::Task<QList<Strategy>>(QString status)>;
    using Map = QHash<QString, QList<Strategy>>;

    explicit GoalStrategiesIndex(QObject* parent = nullptr);
    void setListForTesting(ListByStatus list) { _list = std::move(list); }

    QList<Strategy> strategiesFor(const QString& goalId) const { return known() ? _byGoal.value(goalId) : QList<Strategy>(); }
    // Which strategies serve the goals is known: not while the read failed or was refused.
    bool known() const { return errorMessage().isEmpty(); }
    Q_INVOKABLE void reload() { reloadTask(); }
    QCoro::Task<void> reloadTask();

    // The map of the two lists: active ones first, empty goal ids skipped.
    static Map index(const QList<Strategy>& active, const QList<Strategy>& paused);

signals:
    void indexChanged();

private:
    ListByStatus _list;
    Map _byGoal;
};
