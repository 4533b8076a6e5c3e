#pragma once
// "/profile/track/:type": the trackers of one type, twenty a page (the next page at 80 % of the
// scroll), removed after a question naming the item; after an add or a removal the list loads
// again from page 1. A team member without the right to manage the tracked accounts reads the
// list only: no add and no remove (the service refuses both).
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TrackerListViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, type, setType, typeChanged, _type)
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    COMPUTED_PROPERTY(QString, title, typeChanged)
    COMPUTED_PROPERTY(QString, addTip, typeChanged)
    COMPUTED_PROPERTY(QString, emptyTitle, typeChanged)
    COMPUTED_PROPERTY(QString, emptyLine, typeChanged)
    COMPUTED_PROPERTY(QString, loadMoreFailedText, typeChanged)
    COMPUTED_PROPERTY(QString, card, typeChanged)
    COMPUTED_PROPERTY(QString, platform, typeChanged)
    COMPUTED_PROPERTY(bool, opensDetail, typeChanged)
    COMPUTED_PROPERTY(QString, emptyIcon, typeChanged)
    // Trackers may be added and removed here (the own account may do all).
    CONSTANT_PROPERTY(bool, canManage, _canManage)
public:
    explicit TrackerListViewModel(QObject* parent = nullptr);

    Q_INVOKABLE void start() { _pages->loadInitialPage(); }
    // The form closed: a true answer (a tracker was added) loads the list again.
    Q_INVOKABLE void formClosed(bool added)
    {
        if (added)
            _pages->reload();
    }
    // The remove control of the item `id`: asks, removes, says so and loads page 1 again.
    Q_INVOKABLE void remove(const QString& id);
    QCoro::Task<bool> removeTask(QString id);

signals:
    void typeChanged();

private:
    QString _type;
    PaginatedListController* _pages;
    bool _canManage = false;
};
