#include "view_models/artifact_panel/text_line_height.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

TextLineHeight::TextLineHeight(QObject* parent) : QObject(parent) {}

void TextLineHeight::setDocument(QQuickTextDocument* document)
{
    if (document == _document)
        return;
    if (_document && _document->textDocument())
        disconnect(_document->textDocument(), nullptr, this, nullptr);
    _document = document;
    if (QTextDocument* doc = _document ? _document->textDocument() : nullptr) {
        connect(doc, &QTextDocument::contentsChange, this, &TextLineHeight::_changed);
        _changed(0, 0, doc->characterCount());
    }
    emit documentChanged();
}

void TextLineHeight::setFactor(qreal factor)
{
    if (!std::isfinite(factor) || factor <= 0 || qFuzzyCompare(factor, _factor))
        return;
    _factor = factor;
    if (QTextDocument* doc = _document ? _document->textDocument() : nullptr)
        _changed(0, 0, doc->characterCount());
    emit factorChanged();
}

void TextLineHeight::apply(QTextDocument* document, int position, int length, qreal factor)
{
    const int height = int(std::lround(factor * 100));
    QTextBlock block = document->findBlock(position);
    const QTextBlock last = document->findBlock(std::max(position, position + length - 1));
    while (block.isValid()) {
        const QTextBlockFormat current = block.blockFormat();
        if (current.lineHeightType() != QTextBlockFormat::ProportionalHeight || int(current.lineHeight()) != height) {
            QTextBlockFormat format;
            format.setLineHeight(height, QTextBlockFormat::ProportionalHeight);
            QTextCursor cursor(block);
            cursor.mergeBlockFormat(format);
        }
        if (block == last)
            break;
        block = block.next();
    }
}

void TextLineHeight::_changed(int position, int removed, int added)
{
    Q_UNUSED(removed);
    QTextDocument* doc = _document ? _document->textDocument() : nullptr;
    if (!doc || _applying)
        return;
    _applying = true;
    // The whole text replaced (its first text): formatting it is no step a user could undo.
    const bool whole = position == 0 && added >= doc->characterCount() - 1;
    const bool undo = doc->isUndoRedoEnabled();
    if (whole && undo && doc->availableUndoSteps() == 0)
        doc->setUndoRedoEnabled(false);
    apply(doc, position, std::max(1, added), _factor);
    if (undo && !doc->isUndoRedoEnabled())
        doc->setUndoRedoEnabled(true);
    _applying = false;
}
