/*
 * Lets one view filter, sort and present shared rows through the callbacks it is given, looking
 * each row up by its source row number in the key table.
 */
#include "pages/tasks/task_rows_view.h"

TaskRowsView::TaskRowsView(RecordListModel* rows, const QList<TaskRowKey>* keys, Accepts accepts, Before before, Shown shown,
                           QObject* parent)
    : RecordFilterModel(parent), _keys(keys), _accepts(std::move(accepts)), _before(std::move(before)), _shown(std::move(shown))
{
    // An order of rows set at all keeps the view sorted; this class's lessThan is the order.
    setRowOrder([](const QVariantMap&, const QVariantMap&) { return false; });
    setSource(rows);
}

bool TaskRowsView::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    // A row without a table entry yet is left out instead of being read past the end.
    return sourceRow >= 0 && sourceRow < _keys->size() && _accepts(_keys->at(sourceRow));
}

bool TaskRowsView::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Both indexes belong to the source model, so their rows index the table directly.
    return _before(_keys->at(left.row()), _keys->at(right.row()));
}

QVariant TaskRowsView::data(const QModelIndex& index, int role) const
{
    const QVariant value = RecordFilterModel::data(index, role);
    // Other roles pass through as stored, as does everything when no maker was given.
    return role == RecordListModel::ModelDataRole && _shown ? _shown(value) : value;
}

void TaskRowsView::shownChanged(int sourceRow)
{
    if (!sourceModel())
        return;
    // Sorting and filtering shift positions, so the signal needs this view's own index.
    const QModelIndex at = mapFromSource(sourceModel()->index(sourceRow, 0));
    if (at.isValid())
        emit dataChanged(at, at, {RecordListModel::ModelDataRole});
}
