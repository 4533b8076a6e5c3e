/*
 * Puts the panel's buffers behind QML models: the Markdown text passes straight through, while a
 * sheet is shown through two index lists. `_columnOrder` and `_rowOrder` map shown positions to
 * the sheet's own, so sorting, moving, freezing and hiding change those lists and never the cells.
 * Column changes go into `_layout` first and are then copied to `_columnOrder`. Changes to what
 * the table shows happen between beginResetModel and endResetModel, so views drop their old
 * indexes.
 */
#include "view_models/artifact_panel/document_view_models.h"

#include "view_models/artifact_panel/grid_text.h"

#include <QClipboard>
#include <QCollator>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <numeric>

void MarkdownDocumentModel::setBufferObject(QObject* object)
{
    auto* buffer = qobject_cast<MarkdownBuffer*>(object);
    if (buffer == _buffer)
        return;
    _buffer = buffer;
    emit bufferChanged();
    emit textChanged();
}

void MarkdownDocumentModel::setText(const QString& text)
{
    // Writing back the same text stops here, so an editor bound both ways does not loop.
    if (!_buffer || text == _buffer->rawMarkdown())
        return;
    _buffer->setText(text);
    emit textChanged();
}

void XlsxSheetModel::setBufferObject(QObject* object)
{
    // Null or an object of another type gives a null buffer, which shows as an empty table.
    auto* buffer = qobject_cast<XlsxBuffer*>(object);
    if (buffer == _buffer)
        return;
    beginResetModel();
    _buffer = buffer;
    // The sheet shown at first: the workbook's active one, else its first.
    if (_buffer && !_buffer->activeSheetName() && !_buffer->sheetNames().isEmpty())
        _buffer->setActiveSheetName(_buffer->sheetNames().first());
    // Must follow the choice of sheet, because the order lists are sized from the active sheet's
    // rows.
    _resetOrder();
    endResetModel();
    emit sheetChanged();
}

void XlsxSheetModel::setActiveSheet(const QString& name)
{
    if (!_buffer || name == activeSheet() || !_buffer->sheetNames().contains(name))
        return;
    beginResetModel();
    _buffer->setActiveSheetName(name);
    _resetOrder();
    endResetModel();
    emit sheetChanged();
}

QString XlsxSheetModel::headerText(int column) const
{
    return column >= 0 && column < _columnOrder.size() ? sourceHeaderText(_columnOrder.at(column)) : QString();
}

QString XlsxSheetModel::sourceHeaderText(int sheetColumn) const
{
    const auto* r = rows();
    if (!r || r->isEmpty() || sheetColumn < 0 || sheetColumn >= r->first().size())
        return {};
    // value() covers a missing cell; an empty title at index 2 reads "Column 3".
    const QString title = r->first().value(sheetColumn);
    return title.isEmpty() ? QStringLiteral("Column %1").arg(sheetColumn + 1) : title;
}

int XlsxSheetModel::rowCount(const QModelIndex& parent) const
{
    const auto* r = rows();
    // The first row is the header.
    return parent.isValid() || !r || r->isEmpty() ? 0 : int(r->size() - 1);
}

int XlsxSheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_columnOrder.size()); }

int XlsxSheetModel::_sheetColumnCount() const
{
    const auto* r = rows();
    return !r || r->isEmpty() ? 0 : int(r->first().size());
}

QVariant XlsxSheetModel::data(const QModelIndex& index, int role) const
{
    const auto* r = rows();
    if (!r || !index.isValid() || role != Qt::DisplayRole || index.row() + 1 >= r->size())
        return {};
    // The + 1 skips the header row: if sorting put body row 4 on top, shown row 0 reads sheet row
    // 5. A row shorter than the header gives an empty string.
    return r->at(_sheetRow(index.row()) + 1).value(_sheetColumn(index.column()));
}

void XlsxSheetModel::_resetOrder()
{
    // Columns go back to the sheet's order with the new count, then each body row maps to itself.
    _layout.reset(_sheetColumnCount());
    _reshowColumns();
    _rowOrder.clear();
    for (int r = 0; r < rowCount(); ++r)
        _rowOrder << r;
    _sortSheetColumn = -1;
    _sortAscending = true;
    emit orderChanged();
}

void XlsxSheetModel::sortBy(int column, bool ascending)
{
    const auto* r = rows();
    if (!r || column < 0 || column >= _columnOrder.size())
        return;
    // The sort is remembered by the sheet's column, so the sort mark follows that column when it
    // is moved.
    const int at = _sheetColumn(column);
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each value read once: numbers by value, the rest by the collator.
    struct Key {
        bool empty = true;
        bool number = false;
        double value = 0;
        QString text;
    };
    QList<Key> keys(_rowOrder.size());
    for (int i = 0; i < _rowOrder.size(); ++i) {
        // Keys follow the current shown order, so rows that tie keep the order an earlier sort
        // gave them.
        const QString text = r->at(_rowOrder.at(i) + 1).value(at).trimmed();
        Key& k = keys[i];
        k.empty = text.isEmpty();
        k.value = text.toDouble(&k.number);
        k.number = k.number && std::isfinite(k.value);
        k.text = text;
    }
    QList<int> positions(_rowOrder.size());
    std::iota(positions.begin(), positions.end(), 0);
    // For "10", "b", "", "9", ascending gives 9, 10, b, empty and descending gives b, 10, 9,
    // empty.
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        const Key& x = keys.at(a);
        const Key& y = keys.at(b);
        if (x.empty != y.empty)
            return y.empty;  // empty cells last, either way
        if (x.empty)
            return false;
        int order;
        if (x.number && y.number)
            order = x.value < y.value ? -1 : x.value > y.value ? 1 : 0;
        else if (x.number != y.number)
            order = x.number ? -1 : 1;  // numbers before text
        else
            order = collator.compare(x.text, y.text);
        // Descending tests order > 0 rather than negating the ascending result, so equal rows
        // compare false both ways, as a strict ordering must.
        return ascending ? order < 0 : order > 0;
    });
    QList<int> sorted;
    sorted.reserve(positions.size());
    // Positions index the old shown order, so they are translated back to body rows before the
    // list is replaced.
    for (int p : positions)
        sorted << _rowOrder.at(p);
    beginResetModel();
    _rowOrder = std::move(sorted);
    _sortSheetColumn = at;
    _sortAscending = ascending;
    endResetModel();
    emit orderChanged();
}

void XlsxSheetModel::moveColumn(int from, int to)
{
    const int n = int(_columnOrder.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    const QList<int>& base = _layout.baseOrder();
    beginResetModel();
    // The layout moves by place in its base order, which can differ from the shown place, so both
    // ends are looked up by their sheet column.
    _layout.moveInBaseOrder(int(base.indexOf(_columnOrder.at(from))), int(base.indexOf(_columnOrder.at(to))));
    _reshowColumns();
    endResetModel();
    emit orderChanged();
}

void XlsxSheetModel::freezeColumn(int column, const QString& side)
{
    const int c = sourceColumn(column);
    const GridColumns::Side to = GridColumns::sideNamed(side);
    // A column outside the shown range, or one already on that side, causes no reset.
    if (c < 0 || _layout.sideOf(c) == to)
        return;
    beginResetModel();
    _layout.freeze(c, to);
    _reshowColumns();
    endResetModel();
    emit orderChanged();
}

void XlsxSheetModel::hideColumn(int column)
{
    const int c = sourceColumn(column);
    if (c < 0)
        return;
    beginResetModel();
    // The layout may refuse to hide, and orderChanged is sent only when it did hide the column.
    const bool hidden = _layout.hide(c);
    _reshowColumns();
    endResetModel();
    if (hidden)
        emit orderChanged();
}

void XlsxSheetModel::setShownColumns(const QList<int>& sheetColumns)
{
    beginResetModel();
    const bool changed = _layout.showOnly(sheetColumns);
    _reshowColumns();
    endResetModel();
    if (changed)
        emit orderChanged();
}

QString XlsxSheetModel::longestText(int column) const
{
    const auto* r = rows();
    const int at = sourceColumn(column);
    QString longest;
    if (!r || at < 0)
        return longest;
    // Starts at 1 to leave out the header. Length is counted in characters, not drawn width, and
    // the first of equally long texts wins.
    for (qsizetype i = 1; i < r->size(); ++i) {
        const QString text = r->at(i).value(at);
        if (text.size() > longest.size())
            longest = text;
    }
    // Line breaks become spaces so that the text can be measured as one line.
    return longest.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString XlsxSheetModel::copyText(int row1, int column1, int row2, int column2) const
{
    // Cells are read through data(), so the copied text follows the current sort and column order
    // and leaves hidden columns out.
    return GridText::rangeText(row1, column1, row2, column2, rowCount(), columnCount(),
                               [this](int r, int c) { return data(index(r, c)).toString(); });
}

void XlsxSheetModel::copyToClipboard(int row1, int column1, int row2, int column2) const
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(copyText(row1, column1, row2, column2));
}
