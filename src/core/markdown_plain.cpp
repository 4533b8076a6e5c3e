#include "core/markdown_plain.h"

#include <QTextDocument>

QString plainFromMarkdown(const QString& markdown)
{
    if (markdown.isEmpty())
        return {};
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    QString text = document.toPlainText();
    // Table cells and paragraphs come apart by separators that simplified() does not know.
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    text.replace(QChar::ObjectReplacementCharacter, QLatin1Char(' '));
    return text.simplified();
}
