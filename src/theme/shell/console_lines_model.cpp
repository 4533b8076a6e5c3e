/*
 * Mirrors the console log's ring as list rows, each tagged with a running sequence number. The
 * constructor and _applyFilter() rebuild the rows from the whole ring, while append() takes one
 * queued line at a time. `_recorded` counts entries the moment they are announced and
 * `_nextUnseen` marks how far the rows have come, so the two paths can overlap without showing a
 * line twice. Both copy functions build their text from the filtered rows, not from the ring.
 */
#include "theme/shell/console_lines_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <limits>

ConsoleLines::ConsoleLines(QObject* parent) : QAbstractListModel(parent)
{
    _copiedTimer.setSingleShot(true);
    _copiedTimer.setInterval(copiedMs);
    connect(&_copiedTimer, &QTimer::timeout, this, [this] { setCopied(false); });

    ConsoleLogService& service = ConsoleLogService::instance();
    // Must be set before _applyFilter(), which subtracts the ring's size from it: the entries
    // already there get the numbers from 0 up.
    _recorded = quint64(service.logs().size());
    _applyFilter();
    // Counted as it is recorded; a row is made on the next turn, as lines can be printed while the
    // view is laid out.
    connect(&service, &ConsoleLogService::entryAdded, this, [this](const ConsoleLogEntry& e) {
        const quint64 seq = _recorded++;
        // The entry is captured by value, since the signal's reference need not last until the
        // queued call; with `this` as context, the call is dropped if the model is destroyed
        // first.
        QMetaObject::invokeMethod(
            this, [this, seq, e] { append(seq, e); }, Qt::QueuedConnection);
    });
}

QHash<int, QByteArray> ConsoleLines::roleNames() const
{
    return {{TimeRole, "time"},   {TagRole, "tag"},           {MessageRole, "message"},
            {LevelRole, "level"}, {TagColorRole, "tagColor"}, {MessageColorRole, "messageColor"}};
}

QVariant ConsoleLines::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const ConsoleLogEntry& e = _rows.at(index.row()).entry;
    switch (role) {
    case TimeRole: return _formatTime(e.timestamp);
    case TagRole: return logLevelLabel(e.level);
    case MessageRole: return e.message;
    case LevelRole: return int(e.level);
    case TagColorRole: return tagColor(e.level);
    case MessageColorRole: return messageColor(e.level);
    default: return {};
    }
}

bool ConsoleLines::passes(const ConsoleLogEntry& entry, int minLevel, const QString& needle)
{
    // With `minLevel` 2 an entry of level 1 fails here, while -1 skips the test.
    if (minLevel >= 0 && int(entry.level) < minLevel)
        return false;
    return needle.isEmpty() || entry.message.contains(needle, Qt::CaseInsensitive);
}

QString ConsoleLines::_formatTime(const QDateTime& at) { return at.toString(QStringLiteral("HH:mm:ss.zzz")); }

QString ConsoleLines::copyLine(const ConsoleLogEntry& entry)
{
    return _formatTime(entry.timestamp) + QStringLiteral(" [") + logLevelLabel(entry.level) + QStringLiteral("] ") +
           entry.message;
}

QColor ConsoleLines::tagColor(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QColor::fromRgba(0xFF00AA00);
    case LogLevel::info: return QColor::fromRgba(0xFF00CC66);
    case LogLevel::warning: return QColor::fromRgba(0xFFFFB74D);
    case LogLevel::error: return QColor::fromRgba(0xFFEF5350);
    }
    // Reached for a value outside the four cases, which then looks like info.
    return QColor::fromRgba(0xFF00CC66);
}

QColor ConsoleLines::messageColor(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QColor::fromRgba(0xFF00AA00);
    case LogLevel::info: return QColor::fromRgba(0xFF00FF00);
    case LogLevel::warning: return QColor::fromRgba(0xFFFFB74D);
    case LogLevel::error: return QColor::fromRgba(0xFFEF5350);
    }
    return QColor::fromRgba(0xFF00FF00);
}

void ConsoleLines::setFilterText(const QString& text)
{
    if (text == _filterText)
        return;
    _filterText = text;
    emit filterTextChanged();
    _applyFilter();
}

void ConsoleLines::chooseLevel(int level)
{
    // With level 2 chosen, a second chooseLevel(2) gives -1 and shows all levels again.
    const int next = (level < 0 || level == _minLevel) ? -1 : level;
    if (next != _minLevel) {
        _minLevel = next;
        emit minLevelChanged();
    }
    _applyFilter();
}

void ConsoleLines::_applyFilter()
{
    const QVector<ConsoleLogEntry> entries = ConsoleLogService::instance().logs();
    // The number of the oldest entry still in the ring: with 2005 recorded and 2000 held, the
    // ring's first entry is number 5.
    const quint64 first = _recorded - quint64(entries.size());
    const int before = int(_rows.size());
    beginResetModel();
    _rows.clear();
    for (int i = 0; i < entries.size(); ++i)
        if (passes(entries.at(i), _minLevel, _filterText))
            _rows.append({first + quint64(i), entries.at(i)});
    // Queued lines with lower numbers were judged in this pass, so append() turns them away.
    _nextUnseen = _recorded;
    endResetModel();
    if (before != _rows.size())
        emit countChanged();
}

void ConsoleLines::append(quint64 seq, const ConsoleLogEntry& entry)
{
    if (seq < _nextUnseen)
        return;  // already taken in by a refilter
    _nextUnseen = seq + 1;
    // Rows whose entries the ring has let go (it holds the latest 2000, and a clear empties it).
    const quint64 ringSize = quint64(ConsoleLogService::instance().logs().size());
    // The test keeps the unsigned subtraction from wrapping round. After a clear the ring size is
    // 0 and `oldest` equals `_recorded`, so the loop below drops all earlier rows.
    const quint64 oldest = _recorded > ringSize ? _recorded - ringSize : 0;
    int dropped = 0;
    // Rows stand in rising `seq` order, so the stale ones form a run at the front and the search
    // can stop at the first row still held.
    while (dropped < _rows.size() && _rows.at(dropped).seq < oldest)
        ++dropped;
    const int before = int(_rows.size());
    if (dropped > 0) {
        beginRemoveRows({}, 0, dropped - 1);
        _rows.erase(_rows.begin(), _rows.begin() + dropped);
        endRemoveRows();
    }
    // An entry can leave the ring between its recording and this queued call; it then gets no row.
    if (seq >= oldest && passes(entry, _minLevel, _filterText)) {
        beginInsertRows({}, int(_rows.size()), int(_rows.size()));
        _rows.append({seq, entry});
        endInsertRows();
    }
    // One row dropped and one added leave the count as it was, and no signal is sent.
    if (before != _rows.size())
        emit countChanged();
}

QString ConsoleLines::copyAll()
{
    QStringList lines;
    lines.reserve(_rows.size());
    for (const Row& r : std::as_const(_rows))
        lines << copyLine(r.entry);
    const QString text = lines.join(QLatin1Char('\n'));
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    setCopied(true);
    _copiedTimer.start();  // a copy within the period starts it again
    return text;
}

QString ConsoleLines::copyRange(int fromRow, int fromColumn, int toRow, int toColumn)
{
    if (_rows.isEmpty())
        return {};
    // Pairs compare by row first, then by column: a drag from (5, 3) back to (2, 7) becomes (2, 7)
    // to (5, 3).
    if (std::pair(toRow, toColumn) < std::pair(fromRow, fromColumn)) {
        std::swap(fromRow, toRow);
        std::swap(fromColumn, toColumn);
    }
    const int count = int(_rows.size());
    // A place before the first row is its start, one after the last row the last one's end.
    if (fromRow < 0)
        fromRow = 0, fromColumn = 0;
    // The huge column is clamped to the line's length in the loop, so the last row is taken to its
    // end.
    if (toRow >= count)
        toRow = count - 1, toColumn = std::numeric_limits<int>::max();
    // Both ends lie on the same side of the rows, so nothing was covered.
    if (fromRow >= count || toRow < 0)
        return {};
    QStringList parts;
    for (int i = fromRow; i <= toRow; ++i) {
        const QString line = copyLine(_rows.at(i).entry);
        // Rows between the first and last are taken whole. The end column is exclusive: columns 3
        // to 8 on one row give five characters.
        const int from = i == fromRow ? std::clamp(fromColumn, 0, int(line.size())) : 0;
        const int to = i == toRow ? std::clamp(toColumn, 0, int(line.size())) : int(line.size());
        parts << line.mid(from, std::max(0, to - from));
    }
    const QString text = parts.join(QLatin1Char('\n'));
    // Can happen only within a single row, as two rows already give a newline.
    if (text.isEmpty())
        return {};
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    return text;
}

void ConsoleLines::clear()
{
    // The ring goes first because _applyFilter() reads it again. `_recorded` keeps counting, so
    // lines queued before the clear are recognised as old and stay out.
    ConsoleLogService::instance().clear();
    _applyFilter();
}

void ConsoleLines::setCopied(bool value)
{
    if (value == _copied)
        return;
    _copied = value;
    emit copiedChanged();
}
