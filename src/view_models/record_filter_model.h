#pragma once
// A sorted or filtered view of a RecordListModel, for a page that shows the same rows in more than
// one way (a list and a board, a tab per status). It is a QSortFilterProxyModel: a row that changes
// in the source is placed again on its own, so the view keeps its other delegates; nothing is
// rebuilt. Filter and order are set by field (`filterField` in `filterValues`, `sortField`), or
// in C++ by a predicate and an order over the rows' maps; after the inputs of a predicate change,
// `refilter()` applies it again.
#include "core/qml_properties.h"
#include "view_models/record_list_model.h"

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>
#include <functional>

class RecordFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(RecordListModel*, source, setSource, sourceChanged, _source)
    // Only rows whose `filterField` is one of `filterValues` (no values: every row).
    WRITE_PROPERTY(QString, filterField, setFilterField, filterChanged, _filterField)
    WRITE_PROPERTY(QVariantList, filterValues, setFilterValues, filterChanged, _filterValues)
    // Rows in the order of `sortField` (empty: the source's order); `descending` reverses it.
    WRITE_PROPERTY(QString, sortField, setSortField, sortChanged, _sortField)
    WRITE_PROPERTY(bool, descending, setDescending, sortChanged, _descending)
    READ_PROPERTY(int, count, countChanged, rowCount())
    // Only the source's first `limit` rows (-1, the default: all). Raising it adds the rows past
    // the old limit alone, so a view can make a long list's delegates a few at a time.
    WRITE_PROPERTY(int, limit, setLimit, limitChanged, _limit)
public:
    using RowFilter = std::function<bool(const QVariantMap& row)>;
    using RowOrder = std::function<bool(const QVariantMap& left, const QVariantMap& right)>;

    explicit RecordFilterModel(QObject* parent = nullptr);
    RecordFilterModel(RecordListModel* source, QObject* parent);

    void setSource(RecordListModel* source);
    void setFilterField(const QString& field);
    void setFilterValues(const QVariantList& values);
    void setSortField(const QString& field);
    void setDescending(bool descending);
    void setLimit(int limit);

    // A row is shown when it passes both the field filter and `filter`.
    void setRowFilter(RowFilter filter);
    // `lessThan` orders the rows (before `sortField`, which then no longer applies).
    void setRowOrder(RowOrder lessThan);
    // The predicate's inputs changed: every row is filtered and sorted again.
    Q_INVOKABLE void refilter();

    // Row `row` of this view as the source holds it (null out of range).
    Q_INVOKABLE QVariant get(int row) const;
    // The row of `id` in this view, -1 when it is not shown.
    Q_INVOKABLE int indexOf(const QString& id) const;
    // The ids of the rows shown, in their order.
    QStringList ids() const;

signals:
    void sourceChanged();
    void filterChanged();
    void sortChanged();
    void countChanged();
    void limitChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void applySort();

    QPointer<RecordListModel> _source;
    QString _filterField;
    QVariantList _filterValues;
    QString _sortField;
    bool _descending = false;
    int _limit = -1;
    RowFilter _rowFilter;
    RowOrder _rowOrder;
};
