/*
 * Turns the bytes of CSV, Markdown and workbook documents into in-memory buffers, and the buffers
 * back into bytes. A factory decodes the input once. Edits then go through the mutators, which
 * ignore requests that are out of range and report real changes through the shared dirty flag and
 * its signal. CSV output runs from a snapshot, so the same static writer serves the buffer's own
 * methods and a copy held on another thread. Rows are found by id through an index that has to be
 * rebuilt whenever their positions change. The size calculation mirrors the two text writers byte
 * for byte, so a change to either writer needs the same change there.
 */
#include "services/artifact_panel/artifacts.h"

#include "services/artifact_panel/csv_codec.h"
#include "services/artifact_panel/xlsx_reader.h"

#include <QSet>
#include <QStringDecoder>
#include <algorithm>

// Signals only on the step from clean to dirty. Further edits to a buffer that is already dirty
// pass silently through here, so a caller that needs a signal for each edit must emit it itself,
// as MarkdownBuffer::setText does.
void EditableArtifact::markDirty()
{
    if (_dirty)
        return;
    _dirty = true;
    emit changed();
}

void EditableArtifact::markClean(const std::optional<QByteArray>& newOriginalBytes)
{
    // Stored before the signal below, so that a listener reading originalBytes() already gets the
    // new ones.
    if (newOriginalBytes)
        _originalBytes = *newOriginalBytes;
    if (!_dirty)
        return;
    _dirty = false;
    emit changed();
}

namespace {
const QByteArray utf8Bom("\xEF\xBB\xBF");

// Decodes strictly; none when the bytes are not UTF-8.
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end of the input count as an error instead of
    // being held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder returns a lazy proxy; converting it to QString here runs the decoding, which
    // must happen before hasError is asked.
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
}  // namespace

std::unique_ptr<CsvBuffer> CsvBuffer::fromBytes(const QByteArray& bytes)
{
    std::unique_ptr<CsvBuffer> buffer(new CsvBuffer(bytes));
    QString text;
    QByteArrayView body(bytes);
    if (body.startsWith(utf8Bom)) {
        buffer->_encoding = Encoding::utf8WithBom;
        body = body.sliced(utf8Bom.size());
    }
    if (auto decoded = strictUtf8(body)) {
        text = *decoded;
    } else {
        // Not UTF-8 (a legacy export): every byte read as its Latin-1 character, so that saving
        // writes each byte back unchanged instead of replacement characters.
        buffer->_encoding = Encoding::latin1;
        // Reads the whole input, not the body after the mark: the encoding is now Latin-1, for
        // which write() adds no mark, so its three bytes have to stay in the text to be written
        // back.
        text = QString::fromLatin1(bytes);
    }
    // The pairs go first. With lone carriage returns replaced first, "a\r\nb" would become
    // "a\n\nb" and gain a line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QList<QStringList> records = Csv::parse(text);
    // Input without records still gives one column and no rows, so a buffer never has zero
    // columns; deleteColumn keeps to the same rule.
    if (records.isEmpty()) {
        buffer->_headers = {QStringLiteral("column_1")};
        return buffer;
    }
    // Fields beyond the header stay: the header grows by unnamed columns so that they are shown
    // and written back, up to maxColumns. Shorter rows are left as they are (see CsvRow).
    qsizetype width = 0;
    // The header record takes part in this loop too. With a header of 3 fields and a longest row
    // of 5, width becomes 5 and two empty header names are added below. A row of 1500 fields is
    // cut to 1024 and sets the flag that serializeProblem reports.
    for (auto& r : records) {
        if (r.size() > maxColumns) {
            r.resize(maxColumns);
            r.squeeze();
            buffer->_cutAtMaxColumns = true;
        }
        width = std::max(width, r.size());
    }
    buffer->_headers = records.takeFirst();
    while (buffer->_headers.size() < width)
        buffer->_headers << QString();
    buffer->_rows.reserve(records.size());
    // Ids count up from 0 in file order, and the counter carries on for rows inserted or
    // duplicated later.
    for (auto& r : records)
        buffer->_rows.append(CsvRow{buffer->_nextRowId++, std::move(r)});
    buffer->reindex();
    return buffer;
}

// Maps each row id to its present position. Whatever adds, removes or moves rows must call this
// before an id is looked up again, or setCellById would write into the wrong row. It costs one
// pass over all rows.
void CsvBuffer::reindex()
{
    _indexById.clear();
    _indexById.reserve(_rows.size());
    for (int i = 0; i < _rows.size(); ++i)
        _indexById.insert(_rows[i].id, i);
}

// Gives one entry per row, in row order; a row too short for the column contributes an empty
// string.
QStringList CsvBuffer::columnCells(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    QStringList out;
    out.reserve(_rows.size());
    for (const auto& r : _rows)
        out << r.cells.value(column);
    return out;
}

QString CsvBuffer::cell(int rowIndex, int column) const
{
    if (rowIndex < 0 || rowIndex >= _rows.size())
        return {};
    return _rows[rowIndex].cells.value(column);
}

void CsvBuffer::setCellById(int rowId, int column, const QString& text)
{
    const int index = indexOfRowId(rowId);
    if (index < 0 || column < 0 || column >= columnCount())
        return;
    QStringList& cells = _rows[index].cells;
    // Only stored positions can be assigned, so a row of 2 cells written at column 4 first grows
    // to 5.
    while (cells.size() <= column)
        cells << QString();
    if (cells[column] == text)
        return;
    cells[column] = text;
    markDirty();
}

void CsvBuffer::renameColumn(int column, const QString& text)
{
    if (column < 0 || column >= columnCount() || _headers[column] == text)
        return;
    _headers[column] = text;
    markDirty();
}

// Values are matched to rows by position, not by id. Rows past the end of the values get an empty
// cell, and a column index outside the range is moved to the nearest end.
void CsvBuffer::insertColumn(int column, const QString& header, const std::optional<QStringList>& values)
{
    column = std::clamp(column, 0, columnCount());
    _headers.insert(column, header);
    for (int i = 0; i < _rows.size(); ++i) {
        QStringList& cells = _rows[i].cells;
        const QString value = values && i < values->size() ? values->at(i) : QString();
        // In a table of 5 columns, inserting at 4 leaves a row of 2 cells alone when the value is
        // empty; the value "x" pads it to 4 cells and becomes the fifth.
        if (column <= cells.size()) {
            cells.insert(column, value);
        } else if (!value.isEmpty()) {
            // A short row reads as empty up to the new column: fill it only to hold a value.
            while (cells.size() < column)
                cells << QString();
            cells << value;
        }
    }
    markDirty();
}

void CsvBuffer::deleteColumn(int column)
{
    if (columnCount() <= 1 || column < 0 || column >= columnCount())
        return;
    _headers.removeAt(column);
    for (auto& r : _rows) {
        if (column < r.cells.size())
            r.cells.removeAt(column);
    }
    markDirty();
}

// order[i] is the old index of the column that ends up at i: headers a, b, c with {2, 0, 1} become
// c, a, b, and a short row holding just "x" becomes "", "x". The order must name each column
// exactly once; otherwise nothing changes, so no column can be lost or doubled.
void CsvBuffer::reorderColumns(const QList<int>& order)
{
    if (order.size() != columnCount())
        return;
    QSet<int> seen;
    for (int c : order) {
        if (c < 0 || c >= columnCount() || seen.contains(c))
            return;
        seen.insert(c);
    }
    QStringList headers;
    for (int c : order)
        headers << _headers[c];
    _headers = headers;
    for (auto& r : _rows) {
        QStringList cells;
        cells.reserve(order.size());
        for (int c : order)
            cells << r.cells.value(c);
        // Empty cells at the end read the same without being stored.
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        r.cells = cells;
    }
    markDirty();
}

// The new row is stored at full width. Values beyond the last column are dropped, and a position
// outside the table means its start or end.
CsvRow CsvBuffer::insertRow(int rowIndex, const std::optional<QStringList>& values)
{
    CsvRow row{_nextRowId++, QStringList(columnCount(), QString())};
    if (values) {
        for (int i = 0; i < std::min<qsizetype>(values->size(), columnCount()); ++i)
            row.cells[i] = values->at(i);
    }
    _rows.insert(std::clamp(rowIndex, 0, rowCount()), row);
    reindex();
    markDirty();
    return row;
}

std::optional<CsvRow> CsvBuffer::duplicateRow(int rowId)
{
    const int index = indexOfRowId(rowId);
    if (index < 0)
        return std::nullopt;
    // The copy takes a fresh id, since two rows with one id would collide in the index.
    CsvRow copy{_nextRowId++, _rows[index].cells};
    _rows.insert(index + 1, copy);
    reindex();
    markDirty();
    return copy;
}

void CsvBuffer::deleteRowById(int rowId)
{
    const int index = indexOfRowId(rowId);
    if (index < 0)
        return;
    _rows.removeAt(index);
    reindex();
    markDirty();
}

void CsvBuffer::reorderRowsByIds(const QList<int>& ids)
{
    if (ids.size() != _rows.size())
        return;
    // Built aside, so that an unknown or repeated id met halfway leaves the rows untouched. Equal
    // size and no repeats together prove that each row is present.
    QList<CsvRow> reordered;
    reordered.reserve(ids.size());
    QSet<int> seen;
    for (int id : ids) {
        const int index = indexOfRowId(id);
        if (index < 0 || seen.contains(id))
            return;
        seen.insert(id);
        reordered << _rows[index];
    }
    _rows = std::move(reordered);
    reindex();
    markDirty();
}

QString CsvBuffer::toMarkdownTable() const { return QString::fromUtf8(write(snapshot(), Output::markdownTable)); }

QByteArray CsvBuffer::serialize() const { return write(snapshot(), Output::file); }

QByteArray CsvBuffer::exportBytes() const { return write(snapshot(), Output::spreadsheet); }

// Row ids are not compared: a row deleted and entered again with the same cells at the same place
// counts as unchanged.
bool CsvBuffer::Snapshot::sameCells(const CsvBuffer& buffer) const
{
    if (encoding != buffer._encoding || headers != buffer._headers || rows.size() != buffer._rows.size())
        return false;
    // Unchanged lists are still the same data; an edited one is compared cell by cell.
    if (rows.constData() == buffer._rows.constData())
        return true;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].cells != buffer._rows[i].cells)
            return false;
    return true;
}

namespace {
// Every record as wide as the header: a short row is padded as it is written, never in memory.
QString csvText(const CsvBuffer::Snapshot& s, bool guardFormulas)
{
    const qsizetype width = s.headers.size();
    QString text;
    // A byte count used as a character count: UTF-8 needs at least one byte per UTF-16 unit, so
    // this is enough room.
    text.reserve(CsvBuffer::writtenSize(s, guardFormulas ? CsvBuffer::Output::spreadsheet : CsvBuffer::Output::file));
    const auto append = [&](const QStringList& cells) {
        const qsizetype stored = std::min(cells.size(), width);
        for (qsizetype c = 0; c < stored; ++c) {
            if (c > 0)
                text += QLatin1Char(',');
            // The guard comes before the quoting, so that its apostrophe lands inside the quotes
            // of a field that needs them.
            text += Csv::escapeField(guardFormulas ? Csv::guardFormula(cells[c]) : cells[c]);
        }
        // The empty fields after the last stored one are their commas alone.
        if (width > 0)
            text += QString(width - std::max<qsizetype>(stored, 1), QLatin1Char(','));
    };
    append(s.headers);
    for (const auto& r : s.rows) {
        // Written in front of each row, so none follows the last record.
        text += QStringLiteral("\r\n");
        append(r.cells);
    }
    return text;
}

// A bare pipe would end the cell and a line break would end the table row.
QString markdownEscaped(QString s)
{
    s.replace(QLatin1Char('|'), QStringLiteral("\\|"));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

QString csvMarkdownTable(const CsvBuffer::Snapshot& s)
{
    const qsizetype width = s.headers.size();
    // The separators of the empty cells after a row's last stored one, taken whole.
    const QString padding = QStringLiteral(" | ").repeated(width);
    QString out;
    out.reserve(CsvBuffer::writtenSize(s, CsvBuffer::Output::markdownTable));
    const auto line = [&](const QStringList& cells) {
        out += QStringLiteral("| ");
        const qsizetype stored = std::min(cells.size(), width);
        for (qsizetype c = 0; c < stored; ++c) {
            if (c > 0)
                out += QStringLiteral(" | ");
            const QString& cell = cells[c];
            if (cell.contains(QLatin1Char('|')) || cell.contains(QLatin1Char('\n')))
                out += markdownEscaped(cell);
            else
                out += cell;
        }
        if (width > 0)
            out += QStringView(padding).left(3 * (width - std::max<qsizetype>(stored, 1)));
        out += QStringLiteral(" |");
    };
    line(s.headers);
    out += QLatin1Char('\n');
    line(QStringList(width, QStringLiteral("---")));
    for (const auto& r : s.rows) {
        out += QLatin1Char('\n');
        line(r.cells);
    }
    return out + QLatin1Char('\n');
}

// The UTF-8 length of a text (a surrogate pair is one four-byte character).
qint64 utf8Size(const QString& text)
{
    qint64 n = 0;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // For example "é" counts 2, "€" 3, and an emoji 2 for each half of its pair.
        n += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3;
    }
    return n;
}

// The bytes a field takes once written: its text in the encoding, plus what escapeField and
// guardFormula add (all ASCII).
qint64 csvFieldSize(const QString& field, bool guardFormulas, bool latin1)
{
    qint64 n = latin1 ? field.size() : utf8Size(field);
    if (guardFormulas && Csv::guardFormula(field).size() != field.size())
        n += 1;
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\r')) ||
        field.contains(QLatin1Char('\n')))
        n += 2 + field.count(QLatin1Char('"'));
    return n;
}
}  // namespace

// A Markdown table is UTF-8 whatever the file's encoding. The two CSV outputs keep that encoding;
// toLatin1 cannot carry characters above U+00FF, so serializeProblem has to be asked before
// saving.
QByteArray CsvBuffer::write(const Snapshot& snapshot, Output output)
{
    if (output == Output::markdownTable)
        return csvMarkdownTable(snapshot).toUtf8();
    const QString text = csvText(snapshot, output == Output::spreadsheet);
    switch (snapshot.encoding) {
    case Encoding::latin1: return text.toLatin1();
    // fromBytes took the mark off before decoding, so it is put back here.
    case Encoding::utf8WithBom: return utf8Bom + text.toUtf8();
    case Encoding::utf8: break;
    }
    return text.toUtf8();
}

qint64 CsvBuffer::writtenSize(const Snapshot& snapshot, Output output)
{
    const qint64 width = snapshot.headers.size();
    const qint64 records = 1 + snapshot.rows.size();
    if (output == Output::markdownTable) {
        // "| " and " |" around each line, " | " between its cells, "\n" after it; the rule line's cells are "---".
        const qint64 frame = 4 + 3 * std::max<qint64>(width - 1, 0);
        const auto cellsSize = [&](const QStringList& cells) {
            qint64 n = 0;
            // Each pipe gains a backslash. A line break becomes a space, one byte for one, and
            // needs no correction.
            for (qsizetype c = 0; c < std::min<qsizetype>(cells.size(), width); ++c)
                n += utf8Size(cells[c]) + cells[c].count(QLatin1Char('|'));
            return n;
        };
        // The extra record is the rule line. Headers a, b over one row 1, 2 give a frame of 7, so
        // 3 * 8 + 6 + 2 + 2 = 34 bytes.
        qint64 n = (records + 1) * (frame + 1) + 3 * width + cellsSize(snapshot.headers);
        for (const auto& r : snapshot.rows)
            n += cellsSize(r.cells);
        return n;
    }
    const bool guard = output == Output::spreadsheet;
    const bool latin1 = snapshot.encoding == Encoding::latin1;
    const auto recordSize = [&](const QStringList& cells) {
        qint64 n = std::max<qint64>(width - 1, 0);  // the commas
        for (qsizetype c = 0; c < std::min<qsizetype>(cells.size(), width); ++c)
            n += csvFieldSize(cells[c], guard, latin1);
        return n;
    };
    // A line end is 2 bytes and stands between records only: headers a, b over one row 1, 2 take 2
    // + 3 + 3 = 8 bytes in plain UTF-8.
    qint64 n = (snapshot.encoding == Encoding::utf8WithBom ? utf8Bom.size() : 0) + 2 * (records - 1) +
               recordSize(snapshot.headers);
    for (const auto& r : snapshot.rows)
        n += recordSize(r.cells);
    return n;
}

std::optional<QString> CsvBuffer::serializeProblem() const
{
    // Checked before the encoding, because a file that was cut cannot be written back in any
    // encoding.
    if (_cutAtMaxColumns)
        return QStringLiteral("This file has rows of more than %1 fields, and only the first %1 are open. "
                              "Saving it would lose the rest.")
            .arg(maxColumns);
    if (_encoding != Encoding::latin1)
        return std::nullopt;
    const auto firstWide = [](const QStringList& cells) -> std::optional<QChar> {
        for (const auto& c : cells) {
            for (QChar ch : c) {
                if (ch.unicode() > 0xFF)
                    return ch;
            }
        }
        return std::nullopt;
    };
    std::optional<QChar> wide = firstWide(_headers);
    // The scan stops at the first character found, headers before rows, and the message names just
    // that one.
    for (qsizetype i = 0; !wide && i < _rows.size(); ++i)
        wide = firstWide(_rows[i].cells);
    if (!wide)
        return std::nullopt;
    return QStringLiteral("This file is not UTF-8 text, and its encoding cannot hold \u201C%1\u201D. "
                          "Remove the character to save the file.")
        .arg(*wide);
}

std::unique_ptr<MarkdownBuffer> MarkdownBuffer::fromBytes(const QByteArray& bytes)
{
    std::unique_ptr<MarkdownBuffer> buffer(new MarkdownBuffer(bytes));
    buffer->_savedText = QString::fromUtf8(bytes);
    buffer->_text = buffer->_savedText;
    return buffer;
}

// Each text that differs from the current one raises the signal once. With "a" saved, "ab" makes
// the buffer dirty, "abc" keeps it dirty, and "a" makes it clean again.
void MarkdownBuffer::setText(const QString& text)
{
    if (text == _text)
        return;
    _text = text;
    if (_text != _savedText) {
        // markDirty is silent on a dirty buffer, so the new text is announced directly.
        if (isDirty())
            emit changed();
        else
            markDirty();
    } else {
        // Likewise markClean is silent on a clean buffer. No bytes are passed, since the original
        // bytes still belong to the saved text.
        if (isDirty())
            markClean();
        else
            emit changed();
    }
}

void MarkdownBuffer::acceptSaved(const QString& text, const QByteArray& bytes)
{
    // Set before markClean, whose signal may lead a listener to read savedText().
    _savedText = text;
    markClean(bytes);
}

std::unique_ptr<XlsxBuffer> XlsxBuffer::fromBytes(const QByteArray& bytes)
{
    std::unique_ptr<XlsxBuffer> buffer(new XlsxBuffer(bytes));
    buffer->_sheets = Xlsx::read(bytes);
    // The first sheet starts as the active one; a workbook without sheets leaves none active.
    if (!buffer->_sheets.isEmpty())
        buffer->_active = buffer->_sheets.first().first;
    return buffer;
}

QStringList XlsxBuffer::sheetNames() const
{
    QStringList names;
    for (const auto& s : _sheets)
        names << s.first;
    return names;
}

// The name is not checked against the sheets; for an unknown one the lookups below give empty
// results. Switching sheets signals a change but does not make the buffer dirty.
void XlsxBuffer::setActiveSheetName(const QString& name)
{
    if (_active == name)
        return;
    _active = name;
    emit changed();
}

// The pointer leads into the buffer's own list, which is filled only in fromBytes, so it holds as
// long as the buffer lives. It is null for an unknown sheet, which callers must check.
const QList<QStringList>* XlsxBuffer::rowsFor(const QString& sheet) const
{
    for (const auto& s : _sheets)
        if (s.first == sheet)
            return &s.second;
    return nullptr;
}

QStringList XlsxBuffer::headersFor(const QString& sheet) const
{
    const auto* rows = rowsFor(sheet);
    return rows && !rows->isEmpty() ? rows->first() : QStringList();
}

// The first row serves as the header, so a sheet with a single row has an empty body.
QList<QStringList> XlsxBuffer::bodyFor(const QString& sheet) const
{
    const auto* rows = rowsFor(sheet);
    return rows && rows->size() > 1 ? rows->mid(1) : QList<QStringList>();
}

// The header row is written along with the body, always as UTF-8; an unknown sheet gives no bytes.
QByteArray XlsxBuffer::exportSheetAsCsv(const QString& sheet) const
{
    const auto* rows = rowsFor(sheet);
    if (!rows)
        return {};
    return Csv::write(*rows, QStringLiteral("\r\n"), true, true).toUtf8();
}
