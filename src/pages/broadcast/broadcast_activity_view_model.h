#pragma once
// "My Broadcasts" ("/broadcast/activity"): the sagas started on the user's behalf, 20 a page,
// narrowed by a status chip. The pages come through a PaginatedListController: a chip or a
// refresh while a page is on its way reloads page 1, and the older answer is dropped.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class BroadcastActivityViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, filter, filterChanged, _filter)
    COMPUTED_PROPERTY(QVariantList, filters, filterChanged)
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    COMPUTED_PROPERTY(bool, hasMore, listChanged)
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load broadcasts");

    explicit BroadcastActivityViewModel(QObject* parent = nullptr);
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    Q_INVOKABLE void start() { _pages->reload(); }
    // A chip: the selected one does nothing; another reloads from page 1.
    Q_INVOKABLE void setFilter(const QString& value);
    // Pull to refresh and "Try Again": page 1 again.
    Q_INVOKABLE void refresh() { _pages->reload(); }
    // The trailing row was built.
    Q_INVOKABLE void loadMore() { _pages->loadNextPage(); }
    Q_INVOKABLE void open(const QString& sagaId);

signals:
    void filterChanged();
    void listChanged();
    void pushRoute(const QString& location);

private:
    std::function<QDateTime()> _clock;
    QString _filter = QStringLiteral("ALL");
    PaginatedListController* _pages;
};
