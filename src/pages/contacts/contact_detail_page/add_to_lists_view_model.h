#pragma once
// The "Add to Lists" sheet's lists: the account's own, `pageSize` a page with the next page asked
// for at 80 % of the scroll, each with whether the contact is already in it. The ticks start on
// the lists the contact is in and stay across pages; the choice is the newly ticked lists, in the
// sheet's order.
#include "core/qml_properties.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AddToListsViewModel : public PageSource {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(PaginatedListController*, list, _list)
    // Every ticked list, those the contact is already in included.
    READ_PROPERTY(QStringList, selected, changed, _selected)
    // "Add " with the count of new lists ticked, "Add (2)".
    COMPUTED_PROPERTY(QString, addLabel, changed)
public:
    static constexpr int pageSize = 100;
    // `memberships`: the ids of the lists the contact is in.
    explicit AddToListsViewModel(const QSet<QString>& memberships = {}, QObject* parent = nullptr);

    QCoro::Task<ListPage> fetchPage(int page, int limit) override;

    Q_INVOKABLE void toggle(const QString& listId);
    Q_INVOKABLE void onScroll(double position, double maxExtent) { _list->onScroll(position, maxExtent); }
    // The lists shown that are ticked and that the contact is not in yet, in the sheet's order:
    // unticking a list it is in takes nothing away.
    Q_INVOKABLE QStringList chosen() const;

signals:
    void changed();

private:
    PaginatedListController* _list;
    QSet<QString> _memberships;
    QStringList _selected;
};
