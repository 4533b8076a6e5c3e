#pragma once
// Markdown text as a list of blocks the views draw one by one: paragraphs, headings, lists,
// quotes, tables, code blocks, rules and images, plus the boxes and link rows that answers use
// for their special lines. Parsed with md4c with raw HTML off; the inline text of a block is a
// small rich-text fragment built here from escaped text, so no markup from the source reaches
// the view and no link with another scheme than http, https, mailto or an in-app path is active.
#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct MarkdownListItem {
    QString marker;  // "•", "1.", "☐", "☑"; empty for the continuation of an item
    int depth = 0;   // nesting level, from 0
    QString html;
    bool operator==(const MarkdownListItem&) const = default;
};

struct MarkdownBlock {
    enum class Kind { paragraph, heading, code, quote, list, table, rule, image, whyThisMatters, relevance, urlBox, linkCard };
    Kind kind = Kind::paragraph;
    int level = 0;                  // heading level 1 to 6
    QString html;                   // paragraph, heading, quote, boxes: the inline rich text
    QString code;                   // code: the text as written
    QString language;               // code: the fence's info word
    QList<MarkdownListItem> items;  // list
    QStringList header;             // table: header cells (rich text)
    QList<QStringList> rows;        // table: body rows, each as long as the header
    QList<int> alignments;          // table: per column, Qt::AlignmentFlag
    QString url;                    // image, URL box, link row
    QString label;                  // image alt text, link row label, URL box display text

    bool operator==(const MarkdownBlock&) const = default;
    static QString kindName(Kind kind);
};

// The colours baked into the inline rich text.
struct MarkdownStyle {
    QColor link = QColor(0xD9, 0x75, 0x48);
    QColor inlineCodeBackground = QColor(0, 0, 0, 26);
    bool operator==(const MarkdownStyle&) const = default;
};

namespace Markdown {
// The blocks of ordinary Markdown text (no special lines).
QList<MarkdownBlock> parseBlocks(const QString& text, const MarkdownStyle& style = {});
// Escapes text for the rich-text fragments.
QString escape(const QString& text);
// A link target that may become an active link: http, https, mailto, or an in-app path.
bool isOpenableLink(const QString& url);
// An in-app route ("/tasks/1"), not a protocol-relative address.
bool isInAppLink(const QString& url);
// The words of a Markdown text on one line, for a preview: marks, link targets and table rules
// left out, entities decoded, blocks and line breaks joined by single spaces. Only about the first
// `maxChars` characters of the text are read (cut at a line end where one is near), and the result
// is at most that long.
QString plainText(const QString& text, qsizetype maxChars = 600);
}  // namespace Markdown
