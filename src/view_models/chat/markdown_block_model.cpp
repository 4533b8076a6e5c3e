#include "view_models/chat/markdown_block_model.h"

#include "models/markdown/code_highlighter.h"

#include <algorithm>
#include <cmath>
#include <limits>

MarkdownBlockModel::MarkdownBlockModel(QObject* parent) : QAbstractListModel(parent)
{
    _frame.setSingleShot(true);
    _frame.setInterval(frameMs);
    // The frame that follows an apply takes the changes made during it; a quiet frame ends the run.
    connect(&_frame, &QTimer::timeout, this, [this] {
        if (!_dirty)
            return;
        apply();
        _frame.start();
    });
    _more.setSingleShot(true);
    _more.setInterval(0);
    connect(&_more, &QTimer::timeout, this, [this] {
        _document.advance(parseBudgetChars);
        syncRows();
    });
}

void MarkdownBlockModel::setText(const QString& text)
{
    if (text == _pending)
        return;
    _pending = text;
    if (!_source)
        textChangedNow();
}

QString MarkdownBlockModel::sourceText() const
{
    return _sourceIndex.isValid() ? _sourceIndex.data(_sourceRole).toString() : QString();
}

QString MarkdownBlockModel::currentText() const { return _source ? sourceText() : _pending; }

void MarkdownBlockModel::setSource(QObject* source)
{
    auto* model = qobject_cast<QAbstractItemModel*>(source);
    if (model == _source)
        return;
    for (const auto& c : _sourceConnections)
        disconnect(c);
    _sourceConnections.clear();
    _source = model;
    _sourceRole = model ? int(model->roleNames().key(QByteArrayLiteral("content"), -1)) : -1;
    if (model) {
        // Any change of the row may be its text. The row is followed through rows that come in
        // or go above it, so an older page prepended reads nothing while the view renumbers.
        _sourceConnections << connect(model, &QAbstractItemModel::dataChanged, this,
                                      [this](const QModelIndex& first, const QModelIndex& last) {
                                          const int row = _sourceIndex.row();
                                          if (row >= first.row() && row <= last.row())
                                              readSource();
                                      });
        _sourceConnections << connect(model, &QAbstractItemModel::modelReset, this, &MarkdownBlockModel::bindSourceRow);
        _sourceConnections << connect(model, &QAbstractItemModel::layoutChanged, this, &MarkdownBlockModel::readSource);
        _sourceConnections << connect(model, &QAbstractItemModel::rowsRemoved, this, &MarkdownBlockModel::readSource);
    }
    emit sourceChanged();
    if (!model) {
        // The text set holds again.
        _sourceIndex = QPersistentModelIndex();
        textChangedNow();
        return;
    }
    bindSourceRow();
}

void MarkdownBlockModel::setSourceRow(int row)
{
    if (row == _sourceRow)
        return;
    _sourceRow = row;
    emit sourceChanged();
    bindSourceRow();
}

void MarkdownBlockModel::bindSourceRow()
{
    if (!_source)
        return;
    const bool inRange = _sourceRole >= 0 && _sourceRow >= 0 && _sourceRow < _source->rowCount();
    _sourceIndex = inRange ? QPersistentModelIndex(_source->index(_sourceRow, 0)) : QPersistentModelIndex();
    readSource();
}

void MarkdownBlockModel::readSource()
{
    if (!_source)
        return;
    // The row's text is read and compared, never kept here: while it streams, a copy held here
    // would make the row's next token copy the whole answer.
    if (_document.holds(sourceText(), !_streaming) && !_dirty)
        return;
    _dirty = true;
    emit textChanged();
    // The source announces a streamed text at most once a frame already, timed to the frame that
    // draws it: holding it for a frame of this model's own would make it miss that frame.
    _frame.stop();
    apply();
}

void MarkdownBlockModel::textChangedNow()
{
    _dirty = true;
    emit textChanged();
    if (!_streaming)
        apply();
    else if (!_frame.isActive()) {
        // The first change after a quiet frame is shown at once; the rest of the frame waits for it.
        apply();
        _frame.start();
    }
}

void MarkdownBlockModel::setStreaming(bool streaming)
{
    if (streaming == _streaming)
        return;
    _streaming = streaming;
    emit streamingChanged();
    if (!_streaming) {
        _frame.stop();
        apply();
        // The text has stopped changing: the document holds its writer's buffer from now on
        // instead of a copy of its own.
        _document.holds(currentText(), true);
    }
}

void MarkdownBlockModel::setArtifactUrls(const QStringList& urls)
{
    if (urls == _artifactUrls)
        return;
    _artifactUrls = urls;
    // Parsed again from the start, a budget at a time, as a new text is.
    _document.setText(QString());
    _document.setArtifactUrls(QSet<QString>(urls.begin(), urls.end()));
    emit artifactUrlsChanged();
    _dirty = true;
    apply();
}

void MarkdownBlockModel::setLinkColor(const QColor& c)
{
    if (c == _style.link)
        return;
    _style.link = c;
    // Parsed again from the start, a budget at a time, as a new text is.
    _document.setText(QString());
    _document.setStyle(_style);
    emit styleChanged();
    _dirty = true;
    apply();
}

void MarkdownBlockModel::setInlineCodeBackground(const QColor& c)
{
    if (c == _style.inlineCodeBackground)
        return;
    _style.inlineCodeBackground = c;
    // Parsed again from the start, a budget at a time, as a new text is.
    _document.setText(QString());
    _document.setStyle(_style);
    emit styleChanged();
    _dirty = true;
    apply();
}

void MarkdownBlockModel::flush()
{
    _frame.stop();
    _more.stop();
    if (_dirty) {
        _dirty = false;
        ++_applies;
        _document.setText(currentText());
    } else if (!_document.complete()) {
        _document.advance(std::numeric_limits<qsizetype>::max());
    } else {
        return;
    }
    syncRows();
}

void MarkdownBlockModel::apply()
{
    if (!_dirty)
        return;
    _dirty = false;
    ++_applies;
    _document.setText(currentText(), parseBudgetChars, !_streaming);
    syncRows();
}

void MarkdownBlockModel::syncRows()
{
    const QList<MarkdownBlock>& next = _document.blocks();
    const int oldCount = int(_rows.size());
    const int newCount = int(next.size());
    const int common = std::min(oldCount, newCount);
    for (int i = 0; i < common; ++i) {
        if (_rows.at(i) == next.at(i))
            continue;
        _rows[i] = next.at(i);
        _codeHtml[i] = next.at(i).kind == MarkdownBlock::Kind::code
                           ? CodeHighlighter::toHtml(next.at(i).code, next.at(i).language)
                           : QString();
        emit dataChanged(index(i), index(i));
    }
    if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        for (int i = oldCount; i < newCount; ++i) {
            _rows << next.at(i);
            _codeHtml << (next.at(i).kind == MarkdownBlock::Kind::code
                              ? CodeHighlighter::toHtml(next.at(i).code, next.at(i).language)
                              : QString());
        }
        endInsertRows();
        emit countChanged();
    } else if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        _rows.resize(newCount);
        _codeHtml.resize(newCount);
        endRemoveRows();
        emit countChanged();
    }
    if (_document.truncated() != _truncated) {
        _truncated = _document.truncated();
        emit truncatedChanged();
    }
    if (!_document.complete())
        _more.start();
    if (_layingOut != !_document.complete()) {
        _layingOut = !_document.complete();
        emit layingOutChanged();
    }
    emit applied();
}

int MarkdownBlockModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_rows.size()); }

QHash<int, QByteArray> MarkdownBlockModel::roleNames() const { return blockRoleNames(); }

QHash<int, QByteArray> MarkdownBlockModel::blockRoleNames()
{
    return {{KindRole, "kind"},         {LevelRole, "level"},           {HtmlRole, "html"},   {CodeRole, "code"},
            {CodeHtmlRole, "codeHtml"}, {LanguageRole, "language"},     {ItemsRole, "items"}, {HeaderRole, "header"},
            {RowsRole, "rows"},         {AlignmentsRole, "alignments"}, {UrlRole, "url"},     {LabelRole, "label"}};
}

QVariant MarkdownBlockModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const MarkdownBlock& b = _rows.at(index.row());
    switch (role) {
    case KindRole: return MarkdownBlock::kindName(b.kind);
    case LevelRole: return b.level;
    case HtmlRole: return b.html;
    case CodeRole: return b.code;
    case CodeHtmlRole: return _codeHtml.at(index.row());
    case LanguageRole: return b.language;
    case ItemsRole: {
        QVariantList out;
        for (const auto& item : b.items)
            out << QVariantMap{{QStringLiteral("marker"), item.marker},
                               {QStringLiteral("depth"), item.depth},
                               {QStringLiteral("html"), item.html}};
        return out;
    }
    case HeaderRole: return b.header;
    case RowsRole: {
        QVariantList out;
        for (const auto& r : b.rows)
            out << r;
        return out;
    }
    case AlignmentsRole: {
        QVariantList out;
        for (int a : b.alignments)
            out << a;
        return out;
    }
    case UrlRole: return b.url;
    case LabelRole: return b.label;
    default: return {};
    }
}

MarkdownBlockWindow::MarkdownBlockWindow(QObject* parent) : QAbstractListModel(parent)
{
    _pending.setSingleShot(true);
    _pending.setInterval(0);
    connect(&_pending, &QTimer::timeout, this, [this] { relayout(); });
    _later.setSingleShot(true);
    _later.setInterval(MarkdownBlockModel::frameMs);
    connect(&_later, &QTimer::timeout, this, [this] { relayout(); });
}

void MarkdownBlockWindow::setBlockModel(MarkdownBlockModel* blocks)
{
    if (blocks == _blocks)
        return;
    for (const auto& c : _connections)
        disconnect(c);
    _connections.clear();
    beginResetModel();
    _blocks = blocks;
    const int n = blocks ? blocks->rowCount() : 0;
    _shown.assign(size_t(n), -1);
    _estimates.assign(size_t(n), -1);
    _offsetsDirty = true;
    _first = _last = 0;
    endResetModel();
    if (blocks) {
        // The blocks' model grows and shrinks at its end and changes rows in place; anything
        // else is taken as a new list.
        _connections << connect(blocks, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                [this](const QModelIndex&, int from, int) {
                                    if (from < _last && from <= _first)
                                        clearRows();
                                });
        _connections << connect(blocks, &QAbstractItemModel::rowsInserted, this,
                                [this](const QModelIndex&, int from, int to) { sourceInserted(from, to); });
        _connections << connect(blocks, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                [this](const QModelIndex&, int from, int to) { sourceAboutToRemove(from, to); });
        _connections << connect(blocks, &QAbstractItemModel::rowsRemoved, this,
                                [this](const QModelIndex&, int from, int to) { sourceRemoved(from, to); });
        _connections << connect(blocks, &QAbstractItemModel::dataChanged, this,
                                [this](const QModelIndex& a, const QModelIndex& b) { sourceChanged(a.row(), b.row()); });
        _connections << connect(blocks, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        _connections << connect(blocks, &QAbstractItemModel::modelReset, this, [this] {
            sourceReset();
            endResetModel();
            relayout();
        });
        _connections << connect(blocks, &QAbstractItemModel::layoutChanged, this, [this] {
            beginResetModel();
            sourceReset();
            endResetModel();
            relayout();
        });
    }
    emit blockModelChanged();
    relayout();
}

void MarkdownBlockWindow::setWindowTop(qreal top)
{
    if (std::isnan(top) || top == _top)
        return;
    _top = top;
    emit windowChanged();
    schedule();
}

void MarkdownBlockWindow::setWindowBottom(qreal bottom)
{
    if (std::isnan(bottom) || bottom == _bottom)
        return;
    _bottom = bottom;
    emit windowChanged();
    schedule();
}

void MarkdownBlockWindow::setWidth(qreal width)
{
    if (width == _width)
        return;
    _width = width;
    std::fill(_estimates.begin(), _estimates.end(), qreal(-1));
    _offsetsDirty = true;
    emit widthChanged();
    // A text is first laid out at no width, which makes every estimate a column of one character
    // a line: the space around the window must follow the real width before the view reads the
    // text's height, or a list places its row at that height for a frame. The rows follow later.
    updateSpaces();
    schedule();
}

void MarkdownBlockWindow::setSpacing(qreal spacing)
{
    if (spacing == _spacing)
        return;
    _spacing = spacing;
    _offsetsDirty = true;
    emit spacingChanged();
    updateSpaces();
    schedule();
}

void MarkdownBlockWindow::setBlockHeight(int block, qreal height)
{
    if (block < 0 || size_t(block) >= _shown.size() || height < 0 || _shown[size_t(block)] == height)
        return;
    _shown[size_t(block)] = height;
    _offsetsDirty = true;
    // Called from the block's own item as it changes: the rows change after it.
    schedule();
}

void MarkdownBlockWindow::update() { relayout(false); }

qsizetype MarkdownBlockWindow::blockChars(int block) const
{
    if (!_blocks || block < 0 || block >= _blocks->count())
        return 0;
    const MarkdownBlock& b = _blocks->blocks().at(block);
    return b.html.size() + b.code.size() + (b.items.size() + b.rows.size()) * 40;
}

void MarkdownBlockWindow::schedule()
{
    if (!_pending.isActive())
        _pending.start();
}

qreal MarkdownBlockWindow::estimate(int block) const
{
    qreal& e = _estimates[size_t(block)];
    if (e >= 0)
        return e;
    if (!_blocks || block >= _blocks->count())
        return 24;
    // About a line of 16 px text per 8 px of width a character, a code line per line, a row per
    // list item or table row.
    const MarkdownBlock& b = _blocks->blocks().at(block);
    switch (b.kind) {
    case MarkdownBlock::Kind::code: e = qreal(b.code.count(QLatin1Char('\n')) + 1) * 19 + 32; break;
    case MarkdownBlock::Kind::list: e = qreal(b.items.size()) * 30; break;
    case MarkdownBlock::Kind::table: e = qreal(b.rows.size() + 1) * 36; break;
    case MarkdownBlock::Kind::rule: e = 9; break;
    default: e = std::max<qreal>(1, std::ceil(qreal(b.html.size()) * 8 / std::max<qreal>(1, _width))) * 24; break;
    }
    return e;
}

qreal MarkdownBlockWindow::blockHeight(int block) const
{
    if (block < 0 || size_t(block) >= _shown.size())
        return 0;
    const qreal shown = _shown[size_t(block)];
    return shown >= 0 ? shown : estimate(block);
}

void MarkdownBlockWindow::ensureOffsets() const
{
    const size_t n = _shown.size();
    if (!_offsetsDirty && _offsets.size() == n + 1)
        return;
    _offsets.resize(n + 1);
    _offsets[0] = 0;
    for (size_t i = 0; i < n; ++i)
        _offsets[i + 1] = _offsets[i] + blockHeight(int(i)) + _spacing;
    _offsetsDirty = false;
}

qreal MarkdownBlockWindow::blockTop(int block) const
{
    ensureOffsets();
    return _offsets[size_t(std::clamp<qsizetype>(block, 0, qsizetype(_shown.size())))];
}

void MarkdownBlockWindow::clearRows()
{
    if (_last > _first) {
        beginRemoveRows({}, 0, _last - _first - 1);
        _last = _first;
        endRemoveRows();
    }
}

void MarkdownBlockWindow::sourceInserted(int from, int to)
{
    const int n = to - from + 1;
    _shown.insert(_shown.begin() + from, size_t(n), qreal(-1));
    _estimates.insert(_estimates.begin() + from, size_t(n), qreal(-1));
    _offsetsDirty = true;
    if (from < _last && from > _first) {
        // Inside the window: shown at once, the window is trimmed below.
        beginInsertRows({}, from - _first, to - _first);
        _last += n;
        endInsertRows();
        if (to + 1 < _last)
            emit dataChanged(index(to + 1 - _first), index(_last - 1 - _first), {BlockIndexRole});
    } else if (from <= _first) {
        // The window was emptied before: it moves with its blocks.
        _first += n;
        _last = _first;
    }
    relayout();
}

void MarkdownBlockWindow::sourceAboutToRemove(int from, int to)
{
    Q_UNUSED(to);
    if (from >= _last)
        return;
    if (from > _first) {
        beginRemoveRows({}, from - _first, _last - _first - 1);
        _last = from;
        endRemoveRows();
    } else {
        clearRows();
    }
}

void MarkdownBlockWindow::sourceRemoved(int from, int to)
{
    _shown.erase(_shown.begin() + from, _shown.begin() + to + 1);
    _estimates.erase(_estimates.begin() + from, _estimates.begin() + to + 1);
    _offsetsDirty = true;
    const int size = int(_shown.size());
    if (_first >= from) {
        // The window is empty here (see above).
        _first = std::max(from, _first - (to - from + 1));
        _last = _first;
    }
    _first = std::min(_first, size);
    _last = std::clamp(_last, _first, size);
    relayout();
}

void MarkdownBlockWindow::sourceChanged(int from, int to)
{
    if (from < 0 || to < from)
        return;
    to = std::min(to, int(_shown.size()) - 1);
    for (int i = from; i <= to; ++i) {
        _estimates[size_t(i)] = -1;
        // A block out of the window that changed is counted at its estimate until it is shown
        // again; one in it reports its new height.
        if (i < _first || i >= _last)
            _shown[size_t(i)] = -1;
    }
    _offsetsDirty = true;
    const int a = std::max(from, _first), b = std::min(to, _last - 1);
    if (a <= b)
        emit dataChanged(index(a - _first), index(b - _first));
    updateSpaces();
    schedule();
}

void MarkdownBlockWindow::sourceReset()
{
    const int n = _blocks ? _blocks->rowCount() : 0;
    _shown.assign(size_t(n), -1);
    _estimates.assign(size_t(n), -1);
    _offsetsDirty = true;
    _first = _last = 0;
}

void MarkdownBlockWindow::relayout(bool bounded)
{
    _pending.stop();
    _later.stop();
    ensureOffsets();
    const int n = int(_shown.size());
    // The first block that ends at or below the window's top, and the first that starts below
    // its bottom.
    int nf = int(std::lower_bound(_offsets.begin() + 1, _offsets.end(), _top + _spacing) - (_offsets.begin() + 1));
    int nl = int(std::upper_bound(_offsets.begin(), _offsets.begin() + n, _bottom) - _offsets.begin());
    nf = std::min(nf, n);
    nl = std::max(nl, nf);
    if (bounded && nl > nf && std::isfinite(_top) && std::isfinite(_bottom)) {
        // The rows kept stay; new ones are made outwards from them (or from the window's middle,
        // where the view is) until the budget is spent, one side and then the other.
        int lo = 0, hi = 0;
        qsizetype made = 0;
        if (nl > _first && nf < _last && _last > _first) {
            lo = std::max(nf, _first);
            hi = std::min(nl, _last);
        } else {
            const qreal middle = (_top + _bottom) / 2;
            lo = int(std::upper_bound(_offsets.begin(), _offsets.begin() + n, middle) - _offsets.begin()) - 1;
            lo = std::clamp(lo, nf, nl - 1);
            hi = lo + 1;
            made = blockChars(lo);
        }
        bool down = true;
        while ((lo > nf || hi < nl) && made < makeBudgetChars) {
            if ((down && hi < nl) || lo <= nf)
                made += blockChars(hi++);
            else
                made += blockChars(--lo);
            down = !down;
        }
        if (lo > nf || hi < nl) {
            nf = lo;
            nl = hi;
            _later.start();
        }
    }
    if (nf != _first || nl != _last) {
        ++_updates;
        if (nl <= _first || nf >= _last || _first == _last) {
            clearRows();
            _first = _last = nf;
            if (nl > nf) {
                beginInsertRows({}, 0, nl - nf - 1);
                _last = nl;
                endInsertRows();
            }
        } else {
            if (nf > _first) {
                beginRemoveRows({}, 0, nf - _first - 1);
                _first = nf;
                endRemoveRows();
            }
            if (nl < _last) {
                beginRemoveRows({}, nl - _first, _last - _first - 1);
                _last = nl;
                endRemoveRows();
            }
            if (nf < _first) {
                beginInsertRows({}, 0, _first - nf - 1);
                _first = nf;
                endInsertRows();
            }
            if (nl > _last) {
                beginInsertRows({}, _last - _first, nl - _first - 1);
                _last = nl;
                endInsertRows();
            }
        }
    }
    // The new rows may have reported their heights meanwhile; the spaces outside the window do
    // not depend on them.
    updateSpaces();
}

void MarkdownBlockWindow::updateSpaces()
{
    ensureOffsets();
    const int n = int(_shown.size());
    const qreal total = n > 0 ? _offsets[size_t(n)] - _spacing : 0;
    qreal top = 0, bottom = 0;
    if (_last > _first) {
        top = _offsets[size_t(_first)];
        bottom = _offsets[size_t(n)] - _offsets[size_t(_last)];
    } else {
        top = std::min(_offsets[size_t(_first)], total);
        bottom = total - top;
    }
    if (top != _topSpace || bottom != _bottomSpace || _updates != _reported) {
        _topSpace = top;
        _bottomSpace = bottom;
        _reported = _updates;
        emit spacesChanged();
    }
}

int MarkdownBlockWindow::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _last - _first; }

QHash<int, QByteArray> MarkdownBlockWindow::roleNames() const
{
    QHash<int, QByteArray> roles = MarkdownBlockModel::blockRoleNames();
    roles.insert(BlockIndexRole, "blockIndex");
    return roles;
}

QVariant MarkdownBlockWindow::data(const QModelIndex& index, int role) const
{
    if (!_blocks || !index.isValid() || index.row() >= _last - _first)
        return {};
    const int block = _first + index.row();
    if (role == BlockIndexRole)
        return block;
    return _blocks->data(_blocks->index(block), role);
}
