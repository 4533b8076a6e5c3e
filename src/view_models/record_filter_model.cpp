/*
 * Decides which source rows are shown and in what order by reading each row's whole map from the
 * source, not single roles. The setters for filter and limit run the row filter again, while those
 * for field order, direction and `setRowOrder` go through `applySort`. Both callbacks reject or
 * ignore rows while `_source` is null, so it has to be set before Qt asks.
 */
#include "view_models/record_filter_model.h"

#include <algorithm>

RecordFilterModel::RecordFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    // `count` is read from `rowCount()`, so these signals stand in for its change; it may be
    // announced with the number unchanged.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &RecordFilterModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &RecordFilterModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &RecordFilterModel::countChanged);
}

RecordFilterModel::RecordFilterModel(RecordListModel* source, QObject* parent) : RecordFilterModel(parent) { setSource(source); }

void RecordFilterModel::setSource(RecordListModel* source)
{
    if (_source == source)
        return;
    // Set before the base class gets the model, because `filterAcceptsRow` turns down all rows
    // while this is null.
    _source = source;
    setSourceModel(source);
    applySort();
    emit sourceChanged();
}

void RecordFilterModel::setFilterField(const QString& field)
{
    if (field == _filterField)
        return;
    _filterField = field;
    invalidateRowsFilter();
    emit filterChanged();
}

void RecordFilterModel::setFilterValues(const QVariantList& values)
{
    if (values == _filterValues)
        return;
    _filterValues = values;
    invalidateRowsFilter();
    emit filterChanged();
}

void RecordFilterModel::setSortField(const QString& field)
{
    if (field == _sortField)
        return;
    _sortField = field;
    applySort();
    emit sortChanged();
}

void RecordFilterModel::setDescending(bool descending)
{
    if (descending == _descending)
        return;
    _descending = descending;
    applySort();
    emit sortChanged();
}

void RecordFilterModel::setLimit(int limit)
{
    // All negative limits mean the same, so going from -1 to -5 is no change.
    limit = std::max(-1, limit);
    if (limit == _limit)
        return;
    _limit = limit;
    // The rows that cross the limit join or leave alone; the others keep their place.
    invalidateRowsFilter();
    emit limitChanged();
}

void RecordFilterModel::setRowFilter(RowFilter filter)
{
    _rowFilter = std::move(filter);
    invalidateRowsFilter();
}

void RecordFilterModel::setRowOrder(RowOrder lessThan)
{
    _rowOrder = std::move(lessThan);
    applySort();
}

void RecordFilterModel::refilter()
{
    invalidate();
    applySort();
}

void RecordFilterModel::applySort()
{
    // Column -1 keeps the source's order; a sort column makes the proxy order the rows itself.
    const bool sorted = _rowOrder || !_sortField.isEmpty();
    // `_descending` also reverses a custom `_rowOrder`, since Qt applies the direction around
    // `lessThan`.
    sort(sorted ? 0 : -1, _descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool RecordFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    // The limit counts source rows before filtering: with a limit of 10 and three matches among
    // the first ten rows, three are shown.
    if (!_source || (_limit >= 0 && sourceRow >= _limit))
        return false;
    const QVariant row = _source->get(sourceRow);
    // Needs both a field and values to take effect. A row without the field compares as an invalid
    // variant.
    if (!_filterField.isEmpty() && !_filterValues.isEmpty() && !_filterValues.contains(row.toMap().value(_filterField)))
        return false;
    return !_rowFilter || _rowFilter(row.toMap());
}

// Both indexes belong to the source. For a descending sort Qt swaps the arguments, which is why
// the tie test flips too: for tied rows 2 and 5 it asks about (5, 2), gets true, and 2 stays
// first.
bool RecordFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!_source)
        return false;
    const QVariantMap a = _source->get(left.row()).toMap();
    const QVariantMap b = _source->get(right.row()).toMap();
    if (_rowOrder)
        return _rowOrder(a, b);
    const QVariant x = a.value(_sortField);
    const QVariant y = b.value(_sortField);
    const auto order = QVariant::compare(x, y);
    if (order == QPartialOrdering::Less)
        return true;
    if (order == QPartialOrdering::Greater)
        return false;
    // Equal or unordered: the source's order in either direction, so ties never swap places.
    return _descending ? left.row() > right.row() : left.row() < right.row();
}

QVariant RecordFilterModel::get(int row) const
{
    if (!_source || row < 0 || row >= rowCount())
        return {};
    // Through data(), so a view that shows its rows otherwise than stored hands them out the same.
    return data(index(row, 0), RecordListModel::ModelDataRole);
}

int RecordFilterModel::indexOf(const QString& id) const
{
    if (!_source)
        return -1;
    const int at = _source->indexOf(id);
    if (at < 0)
        return -1;
    // A row that is filtered out maps to an invalid index, whose row is -1.
    return mapFromSource(_source->index(at)).row();
}

QStringList RecordFilterModel::ids() const
{
    QStringList out;
    if (!_source)
        return out;
    // Walks the proxy's rows and maps each back, so the ids come out filtered and sorted.
    for (int i = 0; i < rowCount(); ++i)
        out << _source->idAt(mapToSource(index(i, 0)).row());
    return out;
}
