#pragma once
// QML's handles on the panel's buffers: the Markdown editor's text, and one sheet of a workbook
// as a read-only table.
#include "core/qml_properties.h"
#include "services/artifact_panel/artifacts.h"
#include "view_models/artifact_panel/grid_columns.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class MarkdownDocumentModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* buffer READ bufferObject WRITE setBufferObject NOTIFY bufferChanged)
    // The editor's text; writing it edits the buffer (typing the saved text back makes it clean).
    WRITE_PROPERTY(QString, text, setText, textChanged, _buffer ? _buffer->rawMarkdown() : QString())
    READ_PROPERTY(bool, isEmpty, textChanged, text().trimmed().isEmpty())
public:
    using QObject::QObject;
    QObject* bufferObject() const { return _buffer; }
    void setBufferObject(QObject* buffer);
    void setText(const QString& text);
signals:
    void bufferChanged();
    void textChanged();

private:
    QPointer<MarkdownBuffer> _buffer;
};

class XlsxSheetModel : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* buffer READ bufferObject WRITE setBufferObject NOTIFY sheetChanged)
    READ_PROPERTY(QStringList, sheetNames, sheetChanged, _buffer ? _buffer->sheetNames() : QStringList())
    WRITE_PROPERTY(QString, activeSheet, setActiveSheet, sheetChanged,
                   _buffer ? _buffer->activeSheetName().value_or(QString()) : QString())
    Q_PROPERTY(int columns READ columnCount NOTIFY orderChanged)
    // The shown order only (the workbook and its export keep theirs): the column sorted by (-1:
    // none) and its direction.
    READ_PROPERTY(int, sortColumn, orderChanged, int(_columnOrder.indexOf(_sortSheetColumn)))
    READ_PROPERTY(bool, sortAscending, orderChanged, _sortAscending)
    // The shown columns frozen to the start and to the end (drawn in place at each side).
    // The grid's own column menu and column list, all in the shown order only.
    READ_PROPERTY(int, frozenColumns, orderChanged, _layout.shownOn(GridColumns::Side::start))
    READ_PROPERTY(int, frozenEndColumns, orderChanged, _layout.shownOn(GridColumns::Side::end))
    // The sheet's columns, hidden ones included (the column list).
    READ_PROPERTY(int, sourceColumnCount, sheetChanged, _layout.count())
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Sorts the shown rows by a shown column: numbers by value, other text in natural order, empty
    // cells last; rows with equal values keep their order.
    Q_INVOKABLE void sortBy(int column, bool ascending);
    // Shows a column at another place (among the columns of its frozen block or the scrolling ones).
    Q_INVOKABLE void moveColumn(int from, int to);

    // "start", "end" or "".
    Q_INVOKABLE QString frozenSide(int column) const { return GridColumns::nameOf(_layout.sideOf(sourceColumn(column))); }
    Q_INVOKABLE void freezeColumn(int column, const QString& side);
    // Hides a shown column, unless it is the last one.
    Q_INVOKABLE void hideColumn(int column);
    // Shows exactly the sheet's columns named.
    Q_INVOKABLE void setShownColumns(const QList<int>& sheetColumns);
    // The sheet's column a shown column holds, or -1.
    Q_INVOKABLE int sourceColumn(int column) const
    {
        return column >= 0 && column < _columnOrder.size() ? _columnOrder.at(column) : -1;
    }
    Q_INVOKABLE bool isSourceColumnShown(int sheetColumn) const { return !_layout.isHidden(sheetColumn); }
    Q_INVOKABLE QString sourceHeaderText(int sheetColumn) const;
    // The column's longest cell text, for "auto fit".
    Q_INVOKABLE QString longestText(int column) const;
    QObject* bufferObject() const { return _buffer; }
    void setBufferObject(QObject* buffer);
    void setActiveSheet(const QString& name);
    Q_INVOKABLE QString headerText(int column) const;
    // The shown cells between two corners as tab- and line-separated text, in the shown order
    // (Ctrl+C of the viewer).
    Q_INVOKABLE QString copyText(int row1, int column1, int row2, int column2) const;
    Q_INVOKABLE void copyToClipboard(int row1, int column1, int row2, int column2) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "display"}}; }
signals:
    void sheetChanged();
    void orderChanged();

private:
    const QList<QStringList>* rows() const { return _buffer ? _buffer->rowsFor(activeSheet()) : nullptr; }
    // A new sheet is shown in its own order.
    void _resetOrder();
    // The shown columns again after a change of the column state (within a model reset).
    void _reshowColumns() { _columnOrder = _layout.shown(); }
    int _sheetColumnCount() const;
    int _sheetColumn(int column) const { return column >= 0 && column < _columnOrder.size() ? _columnOrder.at(column) : column; }
    int _sheetRow(int row) const { return row >= 0 && row < _rowOrder.size() ? _rowOrder.at(row) : row; }
    QPointer<XlsxBuffer> _buffer;
    GridColumns _layout;      // the sheet's columns: moved, hidden, frozen
    QList<int> _columnOrder;  // shown column -> the sheet's column
    QList<int> _rowOrder;     // shown row -> the sheet's body row
    int _sortSheetColumn = -1;
    bool _sortAscending = true;
};
