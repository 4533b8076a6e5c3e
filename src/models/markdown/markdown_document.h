#pragma once
// An answer's Markdown as blocks, kept up to date while the answer streams. The text is cut into
// chunks at lines that can only start a new block (after a blank line, outside a code fence, at
// the left margin, not a list item or quote); a chunk that is followed by another never changes,
// so each update parses only the open last chunk again. Special lines (the "Why This Matters"
// paragraph, relevance and source lines, a bare URL, a link standing alone) become boxes and link
// rows of their own.
#include "models/markdown/markdown_blocks.h"

class MarkdownDocument {
public:
    void setStyle(const MarkdownStyle& style);
    // The download URLs of the message's own artifacts: a link to one stays an inline link.
    void setArtifactUrls(const QSet<QString>& urls);

    // Sets the text. When it extends the previous text only the open chunk is parsed again.
    void setText(const QString& text);
    const QString& text() const { return _text; }
    const QList<MarkdownBlock>& blocks() const { return _blocks; }
    // How many leading blocks came from chunks parsed for good.
    int frozenBlockCount() const { return int(_frozen.size()); }

    // One chunk of text as blocks, special lines included.
    static QList<MarkdownBlock> parseChunk(const QString& text, const MarkdownStyle& style, const QSet<QString>& artifactUrls);

    // The line tests of the special lines.
    static bool isCodeFenceDelimiter(const QString& line);
    static bool isRelevanceRating(const QString& line);
    static bool isWhyThisMatters(const QString& line);
    static bool isStandaloneUrl(const QString& trimmedLine);
    static QString extractUrl(const QString& line);
    static QString formatDisplayUrl(const QString& url);

private:
    void reset();
    void scan();

    MarkdownStyle _style;
    QSet<QString> _artifactUrls;
    QString _text;
    qsizetype _frozenEnd = 0;  // text before this offset is parsed for good
    qsizetype _scanPos = 0;    // complete lines before this offset have been looked at
    bool _fenced = false;
    bool _previousBlank = true;
    QList<MarkdownBlock> _frozen;
    QList<MarkdownBlock> _blocks;
};
