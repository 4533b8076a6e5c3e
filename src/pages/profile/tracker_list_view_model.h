#pragma once
// "/profile/track/:type": the trackers of one type, twenty a page (the next page at 80 % of the
// scroll), removed after a question naming the item; after an add or a removal the list loads
// again from page 1.
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TrackerListViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(PaginatedListController* list READ list CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY typeChanged)
    Q_PROPERTY(QString addTip READ addTip NOTIFY typeChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY typeChanged)
    Q_PROPERTY(QString emptyLine READ emptyLine NOTIFY typeChanged)
    Q_PROPERTY(QString card READ card NOTIFY typeChanged)
    Q_PROPERTY(QString platform READ platform NOTIFY typeChanged)
    Q_PROPERTY(bool opensDetail READ opensDetail NOTIFY typeChanged)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY typeChanged)
public:
    explicit TrackerListViewModel(QObject* parent = nullptr);

    QString type() const { return _type; }
    void setType(const QString& type);
    PaginatedListController* list() const { return _pages; }
    QString title() const;
    QString addTip() const;
    QString emptyTitle() const;
    QString emptyLine() const;
    QString card() const;
    QString platform() const;
    bool opensDetail() const;
    QString emptyIcon() const;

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
};
