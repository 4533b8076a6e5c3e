#pragma once
// The add-members sheet: every contact the user can see (own and public), 25 a page with the
// next page asked for at 80 % of the scroll, a search applied 300 ms after the last edit, and a
// selection kept across searches and pages, handed back in the order it was ticked.
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class AddMembersViewModel : public PageSource {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PaginatedListController* list READ list CONSTANT)
    Q_PROPERTY(QStringList selected READ selected NOTIFY changed)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
public:
    static constexpr int pageSize = 25;
    explicit AddMembersViewModel(QObject* parent = nullptr);

    PaginatedListController* list() const { return _list; }
    QStringList selected() const { return _selected; }
    QString addLabel() const;
    QString emptyText() const;

    QCoro::Task<ListPage> fetchPage(int page, int limit) override;

    Q_INVOKABLE void start();
    Q_INVOKABLE void searchEdited(const QString& text);
    Q_INVOKABLE void searchCleared();
    Q_INVOKABLE void toggle(const QString& contactId);
    Q_INVOKABLE void onScroll(double position, double maxExtent) { _list->onScroll(position, maxExtent); }

    void fireSearchForTesting() { _applySearch(); }

signals:
    void changed();

private:
    void _applySearch();

    PaginatedListController* _list;
    QStringList _selected;
    QString _query;
    QString _pendingQuery;
    QTimer _timer;
};
