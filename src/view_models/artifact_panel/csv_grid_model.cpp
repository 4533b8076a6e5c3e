/*
 * Maps view positions to a document held elsewhere: `_order` lists row ids and `_visibleColumns`
 * lists buffer columns, and cell access goes through these two lists. Sorting, filtering, hiding
 * and freezing change settings in buffer columns and then rerun `rebuild`, while cell edits write
 * into the buffer and emit `dataChanged` without re-sorting. Inserting and deleting rows patch
 * `_order` in place, so those rows keep their spot until the next rebuild. Operations that change
 * the document's columns must call `resetColumns` before reshowing, because the stored column
 * numbers no longer fit. The open edit is kept by row id and buffer column, which lets a rebuild
 * find its cell again.
 */
#include "view_models/artifact_panel/csv_grid_model.h"

#include "view_models/artifact_panel/grid_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

namespace {
// Case-insensitive, with runs of digits compared as numbers ("9" before "10"), whatever the
// process locale (the system collator's numeric mode does nothing under the C locale).
int naturalCompare(const QString& a, const QString& b)
{
    // Two cursors walk the texts independently, since digit runs of equal value can differ in
    // length: "a007" and "a7" compare equal.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Stopping one short of the run's end keeps a last digit, so "000" is compared as "0"
            // and not as an empty run.
            qsizetype si = i, sj = j;  // leading zeros do not count
            while (si + 1 < ei && a[si] == QLatin1Char('0'))
                ++si;
            while (sj + 1 < ej && b[sj] == QLatin1Char('0'))
                ++sj;
            // Without leading zeros the longer run is the larger number: "item9" against "item10"
            // is one digit against two, giving -1. Comparing digits instead of converting them
            // means that long runs cannot overflow.
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            for (qsizetype k = 0; k < ei - si; ++k)
                if (a[si + k] != b[sj + k])
                    return a[si + k] < b[sj + k] ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return QString::localeAwareCompare(QString(ca), QString(cb)) < 0 ? -1 : 1;
        ++i;
        ++j;
    }
    // One text ran out first: the shorter sorts before the longer, and two that ran out together
    // are equal.
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}
}  // namespace

CsvGridModel::CsvGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The revision goes up before the signal, so a handler of `shapeChanged` already reads the new
    // number. `dataChanged` is not connected, so plain cell edits leave the revision alone.
    const auto bump = [this] {
        ++_revision;
        emit shapeChanged();
    };
    connect(this, &QAbstractItemModel::modelReset, this, bump);
    connect(this, &QAbstractItemModel::rowsInserted, this, bump);
    connect(this, &QAbstractItemModel::rowsRemoved, this, bump);
    connect(this, &QAbstractItemModel::headerDataChanged, this, bump);
}

void CsvGridModel::setBufferObject(QObject* object)
{
    // An object that is not a CsvBuffer becomes null here, which leaves an empty grid.
    auto* buffer = qobject_cast<CsvBuffer*>(object);
    if (buffer == _buffer)
        return;
    _buffer = buffer;
    // Hidden, frozen, sorted and filtered columns are numbers in the old document, so they are
    // cleared before `rebuild` reads them. The copied row and column stay, and can be pasted into
    // the new document.
    _layout.reset(buffer ? buffer->columnCount() : 0);
    _sortColumn = -1;
    _filterColumn = -1;
    _filterAll = false;
    _filterText.clear();
    _edit.reset();
    rebuild();
    emit layoutReset();
    emit viewChanged();
    emit editingChanged();
    emit columnsReset();
}

void CsvGridModel::reshow()
{
    rebuild();
    emit viewChanged();
}

void CsvGridModel::reshowEndingEdit()
{
    // Dropped before the rebuild, which would otherwise look up its new place. No text is lost,
    // since the editor's changes are already in the buffer.
    _edit.reset();
    reshow();
    emit editingChanged();
}

void CsvGridModel::resetColumns()
{
    // The view's settings name columns by their place in the document, which has just changed.
    _layout.reset(buffer() ? buffer()->columnCount() : 0);
    // This only clears the settings; `_visibleColumns` stays stale until the caller reshows.
    _sortColumn = -1;
    _filterColumn = -1;
    _filterAll = false;
    _filterText.clear();
    emit columnsReset();
}

bool CsvGridModel::filterMatches(const QString& cell, const QString& kind, const QString& value)
{
    if (kind == QLatin1String("equals"))
        return cell.compare(value, Qt::CaseInsensitive) == 0;
    if (kind == QLatin1String("startsWith"))
        return cell.startsWith(value, Qt::CaseInsensitive);
    if (kind == QLatin1String("endsWith"))
        return cell.endsWith(value, Qt::CaseInsensitive);
    // A kind that is not recognised falls through to "contains".
    const bool ordering = kind == QLatin1String("greaterThan") || kind == QLatin1String("greaterOrEqual") ||
                          kind == QLatin1String("lessThan") || kind == QLatin1String("lessOrEqual");
    if (!ordering)
        return cell.contains(value, Qt::CaseInsensitive);
    // Numbers are compared by value, so 9 is less than 10 although "9" sorts after "10" as text.
    // The parse follows the C locale, so "1,5" is not a number and is compared as text, or fails
    // against a number.
    bool cellIsNumber = false, valueIsNumber = false;
    const double a = cell.trimmed().toDouble(&cellIsNumber);
    const double b = value.trimmed().toDouble(&valueIsNumber);
    int order;
    if (cellIsNumber && valueIsNumber)
        order = a < b ? -1 : a > b ? 1 : 0;
    else if (cellIsNumber != valueIsNumber || cell.trimmed().isEmpty())
        return false;  // a number is not ordered against a word, nor is an empty cell
    else
        order = cell.compare(value, Qt::CaseInsensitive);
    if (kind == QLatin1String("greaterThan"))
        return order > 0;
    if (kind == QLatin1String("greaterOrEqual"))
        return order >= 0;
    if (kind == QLatin1String("lessThan"))
        return order < 0;
    return order <= 0;
}

bool CsvGridModel::rowPasses(int bufferIndex) const
{
    // An empty filter text means no filter, whatever kind is still stored.
    if (_filterText.isEmpty() || (!_filterAll && _filterColumn < 0))
        return true;
    if (!_filterAll)
        return filterMatches(buffer()->cell(bufferIndex, _filterColumn), _filterKind, _filterText);
    // This runs over the buffer's columns, not the visible ones, so a row can pass because of a
    // cell in a hidden column.
    for (int c = 0; c < buffer()->columnCount(); ++c)
        if (filterMatches(buffer()->cell(bufferIndex, c), _filterKind, _filterText))
            return true;
    return false;
}

void CsvGridModel::rebuild()
{
    // Both lists change between the begin and end of the reset; the reset also raises the revision
    // through the constructor's connection.
    beginResetModel();
    _order.clear();
    _visibleColumns.clear();
    if (CsvBuffer* b = buffer()) {
        // A layout made for another number of columns would name wrong ones, so it starts afresh.
        if (_layout.count() != b->columnCount())
            _layout.reset(b->columnCount());
        _visibleColumns = _layout.shown();
        const auto& rows = b->rows();
        _order.reserve(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            if (rowPasses(i))
                _order << rows[i].id;
        if (_sortColumn >= 0 && _sortColumn < b->columnCount()) {
            const int column = _sortColumn;
            // The order holds row ids, so the comparison looks up each row's buffer index. Both
            // directions use a strict comparison, as the sort requires, and the stable sort leaves
            // equal rows in document order even when descending.
            std::stable_sort(_order.begin(), _order.end(), [&](int a, int z) {
                const int r = naturalCompare(b->cell(b->indexOfRowId(a), column), b->cell(b->indexOfRowId(z), column));
                return _sortAscending ? r < 0 : r > 0;
            });
        }
    }
    if (_edit) {
        // A row filtered out or a column hidden gives -1 here, but the edit stays open and still
        // writes to its cell by id.
        _edit->viewRow = int(_order.indexOf(_edit->rowId));
        _edit->viewColumn = int(_visibleColumns.indexOf(_edit->bufferColumn));
    }
    endResetModel();
}

QVariant CsvGridModel::data(const QModelIndex& index, int role) const
{
    if (!buffer() || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return cellText(index.row(), index.column());
    // The number is the position in the view, counted from 1, so it changes with sorting; the row
    // id does not.
    case rowNumberRole: return index.row() + 1;
    case rowIdRole: return rowIdAt(index.row());
    default: return {};
    }
}

bool CsvGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!buffer() || !index.isValid() || role != Qt::EditRole)
        return false;
    // Writes straight to the buffer without touching the open edit, and the row keeps its place
    // even if the new value would sort or filter differently.
    buffer()->setCellById(rowIdAt(index.row()), bufferColumn(index.column()), value.toString());
    emit dataChanged(index, index);
    return true;
}

QVariant CsvGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return headerText(section);
}

Qt::ItemFlags CsvGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QHash<int, QByteArray> CsvGridModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {rowNumberRole, "rowNumber"}, {rowIdRole, "rowId"}};
}

QString CsvGridModel::columnLetter(int i)
{
    QString out;
    // Taking 1 off before dividing makes up for the missing zero digit. Column 25 gives "Z";
    // column 27 starts with n = 28, yields "B", then n = 27 / 26 = 1 yields "A", so the result is
    // "AB". A negative column gives an empty text.
    for (qint64 n = qint64(i) + 1; n >= 1; n = (n - 1) / 26)
        out.prepend(QChar(u'A' + int((n - 1) % 26)));
    return out;
}

QString CsvGridModel::cellRef(int row, int column) const
{
    if (row < 0 || row >= _order.size() || column < 0 || column >= _visibleColumns.size())
        return {};
    // The letter comes from the document's column and the number from the view's row: with column
    // A hidden, the first cell shown is "B1".
    return columnLetter(_visibleColumns[column]) + QString::number(row + 1);
}

QString CsvGridModel::headerText(int column) const
{
    const int c = bufferColumn(column);
    return buffer() && c >= 0 ? buffer()->headers().value(c) : QString();
}

QString CsvGridModel::letterOf(int column) const
{
    const int c = bufferColumn(column);
    return c >= 0 ? columnLetter(c) : QString();
}

QString CsvGridModel::cellText(int row, int column) const
{
    if (!buffer())
        return {};
    return buffer()->cell(buffer()->indexOfRowId(rowIdAt(row)), bufferColumn(column));
}

void CsvGridModel::beginEdit(int row, int column)
{
    // The earlier edit ends even when the new position turns out to be outside the grid.
    if (_edit)
        commitEdit();
    const int id = rowIdAt(row);
    const int c = bufferColumn(column);
    if (!buffer() || id < 0 || c < 0)
        return;
    // The text is saved before the editor's first change, since `cancelEdit` has no other source
    // for it.
    _edit = Edit{id, c, row, column, cellText(row, column)};
    emit editingChanged();
}

void CsvGridModel::editText(const QString& text)
{
    if (!_edit || !buffer())
        return;
    // Addressed by id, so the text reaches the right cell after a re-sort. The view is not
    // rebuilt, which keeps the row from jumping or vanishing while the user types.
    buffer()->setCellById(_edit->rowId, _edit->bufferColumn, text);
    const QModelIndex i = index(_edit->viewRow, _edit->viewColumn);
    emit dataChanged(i, i);
}

void CsvGridModel::commitEdit()
{
    if (!_edit)
        return;
    // Nothing is left to write, as `editText` has already stored the text.
    _edit.reset();
    emit editingChanged();
}

void CsvGridModel::cancelEdit()
{
    if (!_edit)
        return;
    // The editor wrote every keystroke through: put back what the cell held before.
    editText(_edit->original);
    // Cleared only after the restore, because `editText` does nothing without an open edit.
    _edit.reset();
    emit editingChanged();
}

int CsvGridModel::insertRow(int row, bool below)
{
    if (!buffer())
        return -1;
    const int id = rowIdAt(row);
    // The buffer position and the view position are worked out separately, since a sorted or
    // filtered view gives the same row different numbers in each. A row outside the view means
    // appending at the end of both.
    const int at = id < 0 ? buffer()->rowCount() : buffer()->indexOfRowId(id) + (below ? 1 : 0);
    const CsvRow added = buffer()->insertRow(at);
    // The new row appears next to the one it was made from, even in a sorted or filtered view.
    const int viewAt = id < 0 ? int(_order.size()) : std::clamp(row + (below ? 1 : 0), 0, int(_order.size()));
    beginInsertRows({}, viewAt, viewAt);
    _order.insert(viewAt, added.id);
    endInsertRows();
    // The view position of the new row, which `pasteRow` uses to find its id.
    return viewAt;
}

void CsvGridModel::duplicateRow(int row)
{
    if (!buffer())
        return;
    const auto copy = buffer()->duplicateRow(rowIdAt(row));
    if (!copy)
        return;
    // The copy is placed right below its source in the view, whatever the sort, until the next
    // rebuild.
    beginInsertRows({}, row + 1, row + 1);
    _order.insert(row + 1, copy->id);
    endInsertRows();
}

void CsvGridModel::deleteRows(int from, int to)
{
    if (!buffer())
        return;
    // The ends may come in either order and lie outside the grid: 5 and 2 in a grid of 4 rows give
    // lo = 2 and hi = 3. An empty grid gives hi = -1 and stops below.
    const int lo = std::max(0, std::min(from, to));
    const int hi = std::min(int(_order.size()) - 1, std::max(from, to));
    if (lo > hi)
        return;
    // An edit in a row about to go has no cell left to write to, so it ends first.
    if (_edit && _edit->viewRow >= lo && _edit->viewRow <= hi) {
        _edit.reset();
        emit editingChanged();
    }
    beginRemoveRows({}, lo, hi);
    // From the bottom up, so that taking one row does not shift the positions still to be taken.
    for (int r = hi; r >= lo; --r)
        buffer()->deleteRowById(_order.takeAt(r));
    endRemoveRows();
}

void CsvGridModel::copyRow(int row)
{
    const int id = rowIdAt(row);
    if (!buffer() || id < 0)
        return;
    // Takes the whole buffer row, hidden columns included, as a copy that later edits do not
    // change.
    _copiedRow = buffer()->rows()[buffer()->indexOfRowId(id)].cells;
    emit viewChanged();
}

void CsvGridModel::pasteRow(int row, bool below)
{
    if (!buffer() || !_copiedRow)
        return;
    const int viewAt = insertRow(row, below);
    const int id = rowIdAt(viewAt);
    // A row copied before columns changed is cut or filled up to the present count.
    for (int c = 0; c < std::min<qsizetype>(_copiedRow->size(), buffer()->columnCount()); ++c)
        buffer()->setCellById(id, c, _copiedRow->at(c));
    // The insertion was announced before the cells were filled, so views must be told to read them
    // again.
    emit dataChanged(index(viewAt, 0), index(viewAt, columnCount() - 1));
}

void CsvGridModel::insertColumn(int column, bool right)
{
    if (!buffer())
        return;
    // The visible position is translated before the buffer changes, while `_visibleColumns` still
    // matches it. A position outside the grid appends the column at the end.
    const int c = bufferColumn(column);
    const int at = c < 0 ? buffer()->columnCount() : c + (right ? 1 : 0);
    buffer()->insertColumn(at, QStringLiteral("column_%1").arg(buffer()->columnCount() + 1));
    resetColumns();
    reshow();
}

void CsvGridModel::deleteColumn(int column)
{
    if (!buffer() || bufferColumn(column) < 0)
        return;
    // The edit names its column by number, which could mean another column after the deletion.
    _edit.reset();
    buffer()->deleteColumn(bufferColumn(column));
    resetColumns();  // drops the sort and the filter too
    reshowEndingEdit();
}

void CsvGridModel::renameColumn(int column, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!buffer() || trimmed.isEmpty() || bufferColumn(column) < 0)
        return;
    buffer()->renameColumn(bufferColumn(column), trimmed);
    // No reset is needed, as the columns keep their places: sort, filter and layout survive a
    // rename. This signal also raises the revision.
    emit headerDataChanged(Qt::Horizontal, column, column);
    emit viewChanged();
}

void CsvGridModel::moveColumn(int column, int delta)
{
    const int from = bufferColumn(column);
    if (!buffer() || from < 0)
        return;
    // The step counts document columns, so moving past a hidden one uses up a step.
    const int to = from + delta;
    if (to < 0 || to >= buffer()->columnCount())
        return;
    QList<int> order;
    for (int i = 0; i < buffer()->columnCount(); ++i)
        order << i;
    // The list holds the old column numbers in their new order. With 4 columns, moving column 1 by
    // 2 gives 0, 2, 3 after the removal and 0, 2, 3, 1 after the insertion.
    order.removeAt(from);
    order.insert(to, from);
    _edit.reset();
    buffer()->reorderColumns(order);
    resetColumns();  // drops the sort and the filter too
    reshowEndingEdit();
}

void CsvGridModel::copyColumn(int column)
{
    const int c = bufferColumn(column);
    if (!buffer() || c < 0)
        return;
    // The cells come from the buffer rather than the view, so its sort and filter play no part.
    _copiedColumn = std::make_pair(buffer()->headers().value(c), buffer()->columnCells(c));
    emit viewChanged();
}

void CsvGridModel::pasteColumn(int column, bool after)
{
    if (!buffer() || !_copiedColumn)
        return;
    const int c = bufferColumn(column);
    const int at = c < 0 ? buffer()->columnCount() : c + (after ? 1 : 0);
    buffer()->insertColumn(at, _copiedColumn->first + QStringLiteral(" (copy)"), _copiedColumn->second);
    resetColumns();
    reshow();
}

QString CsvGridModel::copyText(int row1, int column1, int row2, int column2) const
{
    // Reads through `cellText`, so the text follows the view's row order and leaves out hidden
    // columns and filtered rows.
    return GridText::rangeText(row1, column1, row2, column2, rowCount(), columnCount(),
                               [this](int r, int c) { return cellText(r, c); });
}

void CsvGridModel::copyToClipboard(int row1, int column1, int row2, int column2) const
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(copyText(row1, column1, row2, column2));
}

QList<QStringList> CsvGridModel::parseTsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    // `quoted` makes tabs and line breaks part of the field. `fieldStarted` allows an opening
    // quote only at the start of a field, so 5" keeps its quote, and also lets a final quoted
    // empty field count as a row.
    bool quoted = false;
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                // Inside quotes a doubled quote stands for one; the second is skipped so that it
                // does not close the field.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (ch == QLatin1Char('\t')) {
            row << field;
            field.clear();
            fieldStarted = false;
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            // A carriage return with a line feed is one break, not two, which would add an empty
            // row.
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row << field;
            rows << row;
            row.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += ch;
            fieldStarted = true;
        }
    }
    // A block copied from a spreadsheet ends with a line break: no empty last row from it.
    if (fieldStarted || !field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

int CsvGridModel::pasteText(int row, int column, const QString& text)
{
    if (!buffer() || row < 0 || column < 0)
        return 0;
    int changed = 0;
    const QList<QStringList> block = parseTsv(text);
    // The block lands on the rows and columns as shown, so hidden columns are skipped. With no
    // rebuild inside the loop, positions stay valid even when the sorted column is being
    // overwritten.
    for (int r = 0; r < block.size() && row + r < rowCount(); ++r) {
        for (int c = 0; c < block[r].size() && column + c < columnCount(); ++c) {
            const int id = rowIdAt(row + r), bc = bufferColumn(column + c);
            // Equal cells are neither written nor counted, so pasting identical text returns 0 and
            // emits nothing.
            if (buffer()->cell(buffer()->indexOfRowId(id), bc) == block[r][c])
                continue;
            buffer()->setCellById(id, bc, block[r][c]);
            ++changed;
        }
    }
    if (changed)
        emit dataChanged(index(row, column), index(rowCount() - 1, columnCount() - 1));
    return changed;
}

int CsvGridModel::pasteFromClipboard(int row, int column)
{
    auto* clipboard = QGuiApplication::clipboard();
    return clipboard ? pasteText(row, column, clipboard->text()) : 0;
}

void CsvGridModel::sortBy(int column, bool ascending)
{
    const int c = bufferColumn(column);
    if (c < 0)
        return;
    // Kept as a buffer column, so the sort holds when columns are hidden or frozen.
    _sortColumn = c;
    _sortAscending = ascending;
    reshowEndingEdit();
}

void CsvGridModel::clearSort()
{
    // Document order returns, and an open edit stays open because `rebuild` finds its new row.
    _sortColumn = -1;
    reshow();
}

void CsvGridModel::setFilter(int column, const QString& text) { setFilterOfKind(column, QStringLiteral("contains"), text); }

void CsvGridModel::setFilterOfKind(int column, const QString& kind, const QString& text)
{
    // A negative column asks for every column, while one past the last visible column is an error
    // that leaves the current filter as it is.
    const int c = column < 0 ? -1 : bufferColumn(column);
    if (column >= 0 && c < 0)
        return;
    // There is one filter at a time: a new one replaces the old, whether on one column or on all,
    // and an empty text switches both forms off.
    _filterAll = column < 0 && !text.isEmpty();
    _filterColumn = text.isEmpty() || column < 0 ? -1 : c;
    _filterKind = kind;
    _filterText = text;
    reshowEndingEdit();
}

void CsvGridModel::clearFilter()
{
    _filterColumn = -1;
    _filterAll = false;
    _filterText.clear();
    reshow();
}

QString CsvGridModel::filterValueOf(int column) const
{
    if (_filterText.isEmpty())
        return {};
    if (column < 0)
        return _filterAll ? _filterText : QString();
    const int c = bufferColumn(column);
    // The check on `c` matters because -1 also stands for "no filter column" and would otherwise
    // match a position outside the grid.
    return !_filterAll && c >= 0 && c == _filterColumn ? _filterText : QString();
}

QString CsvGridModel::filterKindOf(int column) const
{
    return filterValueOf(column).isEmpty() ? QStringLiteral("contains") : _filterKind;
}

void CsvGridModel::hideColumn(int column)
{
    const int c = bufferColumn(column);
    // The last visible column stays.
    if (c < 0 || !_layout.hide(c))
        return;
    // A sort or filter on the hidden column stays in force, since both refer to buffer columns.
    reshowEndingEdit();
}

void CsvGridModel::showAllColumns()
{
    _layout.showAll();
    reshow();
}

void CsvGridModel::setShownColumns(const QList<int>& bufferColumns)
{
    if (!buffer() || !_layout.showOnly(bufferColumns))
        return;
    reshowEndingEdit();
}

void CsvGridModel::setFrozenColumns(int count)
{
    if (!buffer())
        return;
    const QList<int>& order = _layout.baseOrder();
    // Runs over the whole order, so columns past the count are unfrozen, including those frozen to
    // the end; a count of 0 unfreezes them all.
    for (int i = 0; i < order.size(); ++i)
        _layout.freeze(order[i], i < count ? GridColumns::Side::start : GridColumns::Side::none);
    reshowEndingEdit();
}

void CsvGridModel::freezeColumn(int column, const QString& side)
{
    const int c = bufferColumn(column);
    const GridColumns::Side to = GridColumns::sideNamed(side);
    // A column already on that side is left alone, which avoids a model reset and keeps an open
    // edit.
    if (c < 0 || _layout.sideOf(c) == to)
        return;
    _layout.freeze(c, to);
    reshowEndingEdit();
}

int CsvGridModel::widestTextLength(int column) const
{
    qsizetype widest = headerText(column).size();
    for (int r = 0; r < rowCount(); ++r)
        widest = std::max(widest, cellText(r, column).size());
    // Counts characters in the header and the rows shown, capped at 80 so that one long cell
    // cannot ask for a huge column: a 120-character cell gives 80.
    return int(std::min<qsizetype>(widest, 80));
}

QString CsvGridModel::longestText(int column) const
{
    QString longest;
    for (int r = 0; r < rowCount(); ++r) {
        const QString text = cellText(r, column);
        // The first of equally long texts wins. The header is not considered, and a grid without
        // rows gives an empty text.
        if (text.size() > longest.size())
            longest = text;
    }
    return longest.replace(QLatin1Char('\n'), QLatin1Char(' '));
}
