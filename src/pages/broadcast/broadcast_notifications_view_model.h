#pragma once
// "Broadcast Requests" ("/broadcast/notifications"): other leaders' pending broadcast requests,
// 20 a page, each opening its pending-action page. A refresh while a page is on its way reloads
// page 1, and the older answer is dropped. A request decided elsewhere (its own page, the inbox)
// reads the list again, so coming back to it never shows that request as still waiting.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>
#include <functional>

class BroadcastNotificationsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    COMPUTED_PROPERTY(bool, hasMore, listChanged)
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load pending actions");

    explicit BroadcastNotificationsViewModel(QObject* parent = nullptr);
    void setClockForTesting(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    Q_INVOKABLE void start() { _pages->reload(); }
    Q_INVOKABLE void refresh() { _pages->reload(); }
    Q_INVOKABLE void loadMore() { _pages->loadNextPage(); }
    Q_INVOKABLE void open(const QString& id);

signals:
    void listChanged();
    void pushRoute(const QString& location);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    std::function<QDateTime()> _clock;
    PaginatedListController* _pages;
};
