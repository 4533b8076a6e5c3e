#pragma once
// An answer's Markdown as blocks, kept up to date while the answer streams. The text is cut into
// chunks at lines that can only start a new block (after a blank line, outside a code fence, at
// the left margin, not a list item or quote); a chunk that is followed by another never changes,
// so each update parses only the open last chunk again. Special lines (the "Why This Matters"
// paragraph, relevance and source lines, a bare URL, a link standing alone) become boxes and link
// rows of their own.
//
// Long text is laid out in chunks: no chunk holds more than `maxChunkChars` characters of the
// text. A chunk that grows past `chunkChars` ends at the next line that may end it (after a blank
// line, or any line inside a code block), one past 1.5 times that at any line end, and a single
// line longer than the bound is cut at its last space within the bound, else at the bound (never
// between the two halves of a surrogate pair). A code block cut into chunks stays code in each:
// the chunk is closed with a fence and the next one opens with the block's own fence line. Only
// the first `shownChars` characters are shown at all: `truncated()` says when more was given.
// Chunks are parsed a budget of characters at a time, so a huge text is made over several calls.
#include "models/markdown/markdown_blocks.h"

class MarkdownDocument {
public:
    void setStyle(const MarkdownStyle& style);
    // The download URLs of the message's own artifacts: a link to one stays an inline link.
    void setArtifactUrls(const QSet<QString>& urls);

    static constexpr qsizetype chunkChars = 4000;
    static constexpr qsizetype maxChunkChars = 8000;
    static constexpr qsizetype shownChars = 2'000'000;

    // Sets the text and parses all of it. When it extends the previous text only the open chunk
    // is parsed again.
    void setText(const QString& text);
    // Sets the text and parses chunks of it for about `budgetChars` characters; `complete()` says
    // whether the blocks cover the whole shown text, else `advance` goes on where this stopped.
    // With `share` unset the text is still being written: the document keeps a copy of its own,
    // appended to as the text grows, instead of a share of the writer's buffer.
    void setText(const QString& text, qsizetype budgetChars, bool share = true);
    void advance(qsizetype budgetChars);
    // Whether `text` is the text these blocks were made from. With `share` set, the document then
    // holds that string's buffer instead of its own copy, so a text that has stopped changing is
    // held once. A text that grows is appended to the document's own copy instead: holding the
    // writer's buffer would make the writer's next append copy the whole text.
    bool holds(const QString& text, bool share);
    bool complete() const { return _complete; }
    // The shown part of the text (its first `shownChars` characters).
    const QString& text() const { return _text; }
    // More text was given than is shown.
    bool truncated() const { return _truncated; }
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
    // Looks at the lines from the scan position and freezes the chunks they end, until about
    // `budgetChars` characters were frozen; true once the end of the text was reached.
    bool scan(qsizetype budgetChars);
    void freezeAt(qsizetype end);
    qsizetype nextNewline();

    MarkdownStyle _style;
    QSet<QString> _artifactUrls;
    QString _text;
    qsizetype _frozenEnd = 0;  // text before this offset is parsed for good
    qsizetype _scanPos = 0;    // complete lines before this offset have been looked at
    bool _fenced = false;
    bool _previousBlank = true;
    bool _midLine = false;           // the scan position is inside a line cut at the bound
    QString _openFence;              // the fence line of the code block open at the scan position
    QString _chunkFence;             // the fence line to open the chunk at _frozenEnd with (a code block's next chunk)
    qsizetype _newlineAt = -1;       // the next line break at or after the scan position, once looked for
    qsizetype _newlineSearched = 0;  // no line break from the scan position up to here
    bool _truncated = false;
    bool _complete = true;
    QList<MarkdownBlock> _frozen;
    QList<MarkdownBlock> _blocks;
};
