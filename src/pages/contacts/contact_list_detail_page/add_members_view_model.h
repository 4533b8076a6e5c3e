#pragma once
// The add-members sheet: every contact the user can see (own and public), 25 a page with the
// next page asked for at 80 % of the scroll, a search applied 300 ms after the last edit, and a
// selection kept across searches and pages, handed back in the order it was ticked.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"
#include "view_models/search_debounce.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AddMembersViewModel : public PageSource {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _list)
    READ_PROPERTY(QStringList, selected, changed, _selected)
    COMPUTED_PROPERTY(QString, addLabel, changed)
    COMPUTED_PROPERTY(QString, emptyText, changed)
public:
    static constexpr int pageSize = 25;
    explicit AddMembersViewModel(QObject* parent = nullptr);

    QCoro::Task<ListPage> fetchPage(int page, int limit) override;

    Q_INVOKABLE void start();
    Q_INVOKABLE void searchEdited(const QString& text);
    Q_INVOKABLE void searchCleared();
    Q_INVOKABLE void toggle(const QString& contactId);
    Q_INVOKABLE void onScroll(double position, double maxExtent) { _list->onScroll(position, maxExtent); }

    void fireSearchForTesting() { _search.fire(); }

signals:
    void changed();

private:
    PaginatedListController* _list;
    QStringList _selected;
    SearchDebounce _search{[this] {
        emit changed();
        _list->requery();  // an older query's answer is dropped when it comes
    }};
};
