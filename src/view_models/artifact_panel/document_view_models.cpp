#include "view_models/artifact_panel/document_view_models.h"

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
    if (!_buffer || text == _buffer->rawMarkdown())
        return;
    _buffer->setText(text);
    emit textChanged();
}

void XlsxSheetModel::setBufferObject(QObject* object)
{
    auto* buffer = qobject_cast<XlsxBuffer*>(object);
    if (buffer == _buffer)
        return;
    beginResetModel();
    _buffer = buffer;
    // The sheet shown at first: the workbook's active one, else its first.
    if (_buffer && !_buffer->activeSheetName() && !_buffer->sheetNames().isEmpty())
        _buffer->setActiveSheetName(_buffer->sheetNames().first());
    endResetModel();
    emit sheetChanged();
}

void XlsxSheetModel::setActiveSheet(const QString& name)
{
    if (!_buffer || name == activeSheet() || !_buffer->sheetNames().contains(name))
        return;
    beginResetModel();
    _buffer->setActiveSheetName(name);
    endResetModel();
    emit sheetChanged();
}

QString XlsxSheetModel::headerText(int column) const
{
    const auto* r = rows();
    if (!r || r->isEmpty() || column < 0 || column >= r->first().size())
        return {};
    const QString title = r->first().at(column);
    return title.isEmpty() ? QStringLiteral("Column %1").arg(column + 1) : title;
}

int XlsxSheetModel::rowCount(const QModelIndex& parent) const
{
    const auto* r = rows();
    // The first row is the header.
    return parent.isValid() || !r || r->isEmpty() ? 0 : int(r->size() - 1);
}

int XlsxSheetModel::columnCount(const QModelIndex& parent) const
{
    const auto* r = rows();
    return parent.isValid() || !r || r->isEmpty() ? 0 : int(r->first().size());
}

QVariant XlsxSheetModel::data(const QModelIndex& index, int role) const
{
    const auto* r = rows();
    if (!r || !index.isValid() || role != Qt::DisplayRole || index.row() + 1 >= r->size())
        return {};
    return r->at(index.row() + 1).value(index.column());
}
