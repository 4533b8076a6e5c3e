#pragma once
// The CSV grid's table: a projection of a CsvBuffer that never holds data of its own. Rows are
// shown in the view's order (sorted and filtered without touching the document's order),
// columns may be hidden or frozen, and every edit goes straight into the buffer; Escape puts
// back the text the cell had when its edit began.
#include "core/qml_properties.h"
#include "services/artifact_panel/artifacts.h"
#include "view_models/artifact_panel/grid_columns.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CsvGridModel : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* buffer READ bufferObject WRITE setBufferObject NOTIFY layoutReset)
    // The shown columns frozen to the start (drawn first, in place while the rest scrolls) and
    // to the end (drawn last).
    WRITE_PROPERTY(int, frozenColumns, setFrozenColumns, viewChanged, _layout.shownOn(GridColumns::Side::start))
    READ_PROPERTY(int, frozenEndColumns, viewChanged, _layout.shownOn(GridColumns::Side::end))
    Q_PROPERTY(bool filtered READ isFiltered NOTIFY viewChanged)
    READ_PROPERTY(int, sortColumn, viewChanged, _sortColumn)
    READ_PROPERTY(bool, sortAscending, viewChanged, _sortAscending)
    READ_PROPERTY(bool, hasCopiedRow, viewChanged, _copiedRow.has_value())
    READ_PROPERTY(bool, hasCopiedColumn, viewChanged, _copiedColumn.has_value())
    READ_PROPERTY(int, editRow, editingChanged, _edit ? _edit->viewRow : -1)
    READ_PROPERTY(int, editColumn, editingChanged, _edit ? _edit->viewColumn : -1)
    // The shape for QML's repeaters; `revision` changes with every change of rows, columns or headers.
    Q_PROPERTY(int rows READ rowCount NOTIFY shapeChanged)
    Q_PROPERTY(int columns READ columnCount NOTIFY shapeChanged)
    // The document's columns, hidden ones included (the column list of "Set columns").
    READ_PROPERTY(int, bufferColumnCount, shapeChanged, _buffer ? _buffer->columnCount() : 0)
    // The names the grids' shared column menu and column list use.
    READ_PROPERTY(int, sourceColumnCount, shapeChanged, bufferColumnCount())
    READ_PROPERTY(int, revision, shapeChanged, _revision)
public:
    enum Roles { rowNumberRole = Qt::UserRole + 1, rowIdRole };
    explicit CsvGridModel(QObject* parent = nullptr);

    QObject* bufferObject() const { return _buffer; }
    void setBufferObject(QObject* buffer);
    void setBuffer(CsvBuffer* buffer) { setBufferObject(buffer); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_order.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_visibleColumns.size()); }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // "A" … "Z", "AA" …: bijective base 26.
    Q_INVOKABLE static QString columnLetter(int bufferColumn);
    // "B3" for the view's second visible column in its third row; "" outside the grid.
    Q_INVOKABLE QString cellRef(int row, int column) const;
    Q_INVOKABLE QString headerText(int column) const;
    Q_INVOKABLE QString letterOf(int column) const;
    Q_INVOKABLE QString cellText(int row, int column) const;
    // The buffer column a visible column shows, or -1.
    Q_INVOKABLE int bufferColumn(int column) const
    {
        return column >= 0 && column < _visibleColumns.size() ? _visibleColumns[column] : -1;
    }

    // Editing: every change of the editor's text is written through; cancel restores the text
    // the cell had when the edit began.
    Q_INVOKABLE void beginEdit(int row, int column);
    Q_INVOKABLE void editText(const QString& text);
    Q_INVOKABLE void commitEdit();
    Q_INVOKABLE void cancelEdit();

    // Rows, by view position.
    Q_INVOKABLE int insertRow(int row, bool below);
    Q_INVOKABLE void duplicateRow(int row);
    // Deletes the rows from..to (any order, inclusive) the view shows.
    Q_INVOKABLE void deleteRows(int from, int to);
    Q_INVOKABLE void copyRow(int row);
    Q_INVOKABLE void pasteRow(int row, bool below);
    // Columns, by visible position; the name of a new column is "column_" + (count + 1).
    Q_INVOKABLE void insertColumn(int column, bool right);
    Q_INVOKABLE void deleteColumn(int column);
    Q_INVOKABLE void renameColumn(int column, const QString& name);
    Q_INVOKABLE void moveColumn(int column, int delta);
    Q_INVOKABLE void copyColumn(int column);
    Q_INVOKABLE void pasteColumn(int column, bool after);

    // The rectangle between two cells as tab- and line-separated text (fields holding a tab,
    // a line break or a quote are quoted, as spreadsheets do).
    Q_INVOKABLE QString copyText(int row1, int column1, int row2, int column2) const;
    Q_INVOKABLE void copyToClipboard(int row1, int column1, int row2, int column2) const;
    // Pastes a tab- and line-separated block from the cell on; cells beyond the grid are dropped.
    // Returns the number of cells changed.
    Q_INVOKABLE int pasteText(int row, int column, const QString& text);
    Q_INVOKABLE int pasteFromClipboard(int row, int column);
    static QList<QStringList> parseTsv(const QString& text);

    // The column menu.
    Q_INVOKABLE void sortBy(int column, bool ascending);
    Q_INVOKABLE void clearSort();
    Q_INVOKABLE void setFilter(int column, const QString& text);
    // A filter of one kind on a view column, or on every column (`column` -1: a row passes when
    // any of its cells does). Kinds: "contains", "equals", "startsWith", "endsWith",
    // "greaterThan", "greaterOrEqual", "lessThan", "lessOrEqual"; an empty value clears it.
    Q_INVOKABLE void setFilterOfKind(int column, const QString& kind, const QString& value);
    Q_INVOKABLE void clearFilter();
    // The filter set on a view column (`column` -1: on every column): its value, empty when that
    // column has none (the filter, if any, is on another), and its kind ("contains" then).
    Q_INVOKABLE QString filterValueOf(int column) const;
    Q_INVOKABLE QString filterKindOf(int column) const;
    bool isFiltered() const { return _filterColumn >= 0 || _filterAll; }
    // Whether a cell passes a filter: text compared without case; the ordering kinds compare as
    // numbers when both sides are numbers, else as text.
    static bool filterMatches(const QString& cell, const QString& kind, const QString& value);
    Q_INVOKABLE void hideColumn(int column);
    Q_INVOKABLE void showAllColumns();
    // Shows exactly the buffer columns named (the "set columns" dialog).
    Q_INVOKABLE void setShownColumns(const QList<int>& bufferColumns);
    Q_INVOKABLE bool isBufferColumnShown(int bufferColumn) const { return !_layout.isHidden(bufferColumn); }
    Q_INVOKABLE QString bufferHeaderText(int bufferColumn) const
    {
        return _buffer && bufferColumn >= 0 && bufferColumn < _buffer->headers().size() ? _buffer->headers().at(bufferColumn)
                                                                                        : QString();
    }
    Q_INVOKABLE int sourceColumn(int column) const { return bufferColumn(column); }
    Q_INVOKABLE bool isSourceColumnShown(int sourceColumn) const { return isBufferColumnShown(sourceColumn); }
    Q_INVOKABLE QString sourceHeaderText(int sourceColumn) const { return bufferHeaderText(sourceColumn); }
    // Freezes the first `count` columns of the document's order to the start, and no other.
    void setFrozenColumns(int count);
    // "start", "end" or "" (scrolls with the grid).
    Q_INVOKABLE QString frozenSide(int column) const { return GridColumns::nameOf(_layout.sideOf(bufferColumn(column))); }
    // Freezes a shown column to a side ("start", "end"), or unfreezes it (""); the column moves
    // to that side's block.
    Q_INVOKABLE void freezeColumn(int column, const QString& side);
    // Widest text of a column in average character widths.
    Q_INVOKABLE int widestTextLength(int column) const;
    // The column's longest cell text (a line break counts as the space it is drawn as), for
    // "auto fit".
    Q_INVOKABLE QString longestText(int column) const;

signals:
    void layoutReset();
    void viewChanged();
    void editingChanged();
    void shapeChanged();
    // The document's columns changed (inserted, deleted, moved, pasted, another document):
    // sort, filter, hidden and frozen columns are reset, and the view resets its widths.
    void columnsReset();

private:
    struct Edit {
        int rowId;
        int bufferColumn;
        int viewRow;
        int viewColumn;
        QString original;
    };
    CsvBuffer* buffer() const { return _buffer.data(); }
    int rowIdAt(int row) const { return row >= 0 && row < _order.size() ? _order[row] : -1; }
    // Recomputes the view's row order (filter, then sort) and the visible columns; resets.
    void rebuild();
    // The view reshaped (sorted, filtered, columns moved or shown): rebuilds and tells the view.
    void reshow();
    // As reshow, after ending the open edit (its cell may have moved or gone).
    void reshowEndingEdit();
    bool rowPasses(int bufferIndex) const;
    // After a change of the document's columns: none hidden or frozen.
    void resetColumns();

    QPointer<CsvBuffer> _buffer;
    QList<int> _order;           // row ids in view order
    QList<int> _visibleColumns;  // buffer column per visible column
    GridColumns _layout;         // hidden and frozen buffer columns
    int _sortColumn = -1;        // buffer column
    bool _sortAscending = true;
    int _filterColumn = -1;  // buffer column
    QString _filterText;
    QString _filterKind = QStringLiteral("contains");
    bool _filterAll = false;
    std::optional<Edit> _edit;
    std::optional<QStringList> _copiedRow;
    std::optional<std::pair<QString, QStringList>> _copiedColumn;
    int _revision = 0;
};
