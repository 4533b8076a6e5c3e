#include "view_models/chat/markdown_block_model.h"

#include "models/markdown/code_highlighter.h"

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
    if (!_source)
        takeText(text);
}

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
    takeText(_sourceIndex.isValid() ? _sourceIndex.data(_sourceRole).toString() : QString());
    // The source announces a streamed text at most once a frame already, timed to the frame that
    // draws it: holding it for a frame of this model's own would make it miss that frame.
    if (_dirty) {
        _frame.stop();
        apply();
    }
}

void MarkdownBlockModel::takeText(const QString& text)
{
    if (text == _pending)
        return;
    _pending = text;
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
        _document.setText(_pending);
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
    _document.setText(_pending, parseBudgetChars);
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
    emit applied();
}

int MarkdownBlockModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_rows.size()); }

QHash<int, QByteArray> MarkdownBlockModel::roleNames() const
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
