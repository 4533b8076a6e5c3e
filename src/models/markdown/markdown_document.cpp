/*
 * Turns a growing Markdown text into blocks without parsing finished parts again. Setting a text
 * either extends the stored one or starts over, then a scan walks its lines and hands each
 * finished chunk to the chunk parser, whose blocks are kept for good. Once the scan reaches the
 * end, the open tail is parsed too and placed after the kept blocks, without being kept itself.
 * The chunk parser takes out the special lines and leaves the rest to the ordinary Markdown
 * parser. Scan state is held as offsets into the stored text, so that text may only be appended
 * to; other changes need a reset.
 */
#include "models/markdown/markdown_document.h"

#include "utils/link_classifier.h"

#include <QRegularExpression>
#include <limits>

namespace {
const QRegularExpression& zeroWidth()
{
    // Built on the first call and then reused, like the patterns below, so that testing a line
    // does not compile the expression again.
    static const QRegularExpression re(QStringLiteral("[\\x{200B}\\x{200C}\\x{200D}\\x{FEFF}]"));
    return re;
}
const QRegularExpression& fencePattern()
{
    // A backtick fence may have no further backtick after its opening run, so inline code written
    // with three backticks on one line is not taken for a fence. Tilde fences have no such limit.
    static const QRegularExpression re(QStringLiteral("^ {0,3}(?:`{3,}[^`]*|~{3,}.*)$"));
    return re;
}
const QRegularExpression& relevancePattern()
{
    // Not anchored, so a match anywhere in the line counts. Relevance needs a number after its
    // bold part, such as 8 or 8/10, while a bold Source needs nothing after it.
    static const QRegularExpression re(QStringLiteral("\\*\\*Relevance.*?\\*\\*:?\\s*\\d+(/10|/\\d+)?|\\*\\*Source\\*\\*:?\\s*"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}
const QRegularExpression& whyPattern()
{
    static const QRegularExpression re(QStringLiteral("\\*\\*Why This Matters\\*\\*:?"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}
const QRegularExpression& standaloneLinkPattern()
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\[([^\\]]+)\\]\\(([^)]+)\\)\\s*$"));
    return re;
}
const QRegularExpression& urlLinePattern()
{
    // Anchored at both ends: an address with other words around it stays in its paragraph.
    static const QRegularExpression re(
        QStringLiteral("^(?:\\*\\*URL\\*\\*:?\\s*)?(?:\\[.*?\\]\\()?https?:\\/\\/[^\\s\\)]+(?:\\))?\\.?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}
const QRegularExpression& urlPattern()
{
    static const QRegularExpression re(QStringLiteral("https?:\\/\\/[^\\s\\)]+"));
    return re;
}
const QRegularExpression& listMarker()
{
    static const QRegularExpression re(QStringLiteral("^(?:[-*+]|\\d{1,9}[.)])(?:\\s|$)"));
    return re;
}

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

// A line that starts a block of its own whatever came before a blank line.
bool startsFreshBlock(QStringView line)
{
    // An indented line or a list item after a blank line can still belong to the list before it,
    // so cutting there could split one block in two. A line of three dashes passes, since no space
    // follows its first dash.
    if (line.isEmpty() || line.front().isSpace())
        return false;
    const QChar c = line.front();
    if (c == QLatin1Char('>'))
        return false;
    return !listMarker().match(line.toString()).hasMatch();
}
}  // namespace

// Tells only that a line looks like a fence. Whether it opens or closes a block is state the
// callers keep by flipping a flag at each match.
bool MarkdownDocument::isCodeFenceDelimiter(const QString& line)
{
    QString cleaned = line;
    cleaned.remove(zeroWidth());
    return fencePattern().match(cleaned).hasMatch();
}
bool MarkdownDocument::isRelevanceRating(const QString& line) { return relevancePattern().match(line).hasMatch(); }
bool MarkdownDocument::isWhyThisMatters(const QString& line) { return whyPattern().match(line).hasMatch(); }
bool MarkdownDocument::isStandaloneUrl(const QString& trimmedLine) { return urlLinePattern().match(trimmedLine).hasMatch(); }

QString MarkdownDocument::extractUrl(const QString& line)
{
    const auto m = urlPattern().match(line);
    return m.hasMatch() ? m.captured(0) : line.trimmed();
}

QString MarkdownDocument::formatDisplayUrl(const QString& url)
{
    if (url.size() <= 50)
        return url;
    // 27 characters, three dots and 20 characters make 50 again: an address of 80 characters loses
    // the 33 in its middle.
    return url.left(27) + QStringLiteral("...") + url.right(20);
}

// Collects ordinary lines in a buffer and flushes it before each special block, which keeps the
// blocks in the order of the text.
QList<MarkdownBlock> MarkdownDocument::parseChunk(const QString& text, const MarkdownStyle& style,
                                                  const QSet<QString>& artifactUrls)
{
    using Kind = MarkdownBlock::Kind;
    QList<MarkdownBlock> out;
    QString buffer;
    auto flush = [&] {
        if (isBlank(buffer))
            return;  // a blank buffer carries over into the next section
        out << Markdown::parseBlocks(buffer, style);
        buffer.clear();
    };
    // A box holds a single fragment, so the fragments of all inner blocks that have one are joined
    // with an empty line between them.
    auto box = [&](Kind kind, const QString& markdown) {
        MarkdownBlock b;
        b.kind = kind;
        QStringList parts;
        for (const auto& inner : Markdown::parseBlocks(markdown, style))
            if (!inner.html.isEmpty())
                parts << inner.html;
        b.html = parts.join(QStringLiteral("<br><br>"));
        out << b;
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The text as the renderer gets it when no line is special: fences freed of zero-width marks.
    QStringList cleanedLines = lines;
    for (QString& l : cleanedLines)
        if (isCodeFenceDelimiter(l))
            l.remove(zeroWidth());
    const QString whole = cleanedLines.join(QLatin1Char('\n'));
    bool fenced = false;
    bool found = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (isCodeFenceDelimiter(line)) {
            // The renderer sees the fence without the zero-width characters that hid it.
            fenced = !fenced;
            QString fence = line;
            fence.remove(zeroWidth());
            buffer += fence + QLatin1Char('\n');
            continue;
        }
        // Inside a code block no line is tested as special, so a sample containing a bare address
        // stays code.
        if (fenced) {
            buffer += line + QLatin1Char('\n');
            continue;
        }
        if (isRelevanceRating(line)) {
            flush();
            box(Kind::relevance, line);
            found = true;
            continue;
        }
        if (isWhyThisMatters(line)) {
            flush();
            QString collected = line + QLatin1Char('\n');
            int last = i;
            // The box takes the rest of its paragraph. Moving the index to the last line taken
            // keeps those lines from being handled a second time.
            for (int k = i + 1; k < lines.size(); ++k) {
                const QString& next = lines.at(k);
                if (isBlank(next) || isRelevanceRating(next) || isWhyThisMatters(next))
                    break;
                collected += next + QLatin1Char('\n');
                last = k;
            }
            box(Kind::whyThisMatters, collected);
            i = last;
            found = true;
            continue;
        }
        const QString trimmed = line.trimmed();
        const auto link = standaloneLinkPattern().match(trimmed);
        if (!trimmed.isEmpty() && link.hasMatch()) {
            const QString label = link.captured(1).trimmed();
            const QString url = link.captured(2).trimmed();
            // Alone means a blank line or nothing buffered before, and a blank line or the end
            // after. A link right after a box also counts, because the flush left the buffer
            // empty.
            const bool alone = (isBlank(buffer) || buffer.endsWith(QLatin1String("\n\n"))) &&
                               (i + 1 >= lines.size() || isBlank(lines.at(i + 1)));
            if (!label.isEmpty() && !url.isEmpty() && alone && classifyLink(url).kind != LinkKind::external) {
                // The early continue below also keeps an artifact's link away from the bare
                // address test, which would turn an http link into a URL box.
                if (artifactUrls.contains(url)) {
                    buffer += line + QLatin1Char('\n');
                } else {
                    flush();
                    MarkdownBlock card;
                    card.kind = Kind::linkCard;
                    card.url = url;
                    card.label = label;
                    out << card;
                    found = true;
                }
                continue;
            }
        }
        // Comes after the link row test, so an external link on its own line, which that test lets
        // through, ends up as a URL box here.
        if (isStandaloneUrl(trimmed)) {
            flush();
            MarkdownBlock urlBox;
            urlBox.kind = Kind::urlBox;
            urlBox.url = extractUrl(trimmed);
            urlBox.label = formatDisplayUrl(urlBox.url);
            out << urlBox;
            found = true;
            continue;
        }
        buffer += line + QLatin1Char('\n');
    }
    if (!found)
        return Markdown::parseBlocks(whole, style);
    flush();
    return out;
}

void MarkdownDocument::setStyle(const MarkdownStyle& style)
{
    if (style == _style)
        return;
    _style = style;
    // Copied first because the reset clears the member. The kept blocks have the old colours in
    // their rich text, so all of them must be made again.
    const QString text = _text;
    reset();
    setText(text);
}

void MarkdownDocument::setArtifactUrls(const QSet<QString>& urls)
{
    if (urls == _artifactUrls)
        return;
    // This set decides between an inline link and a link row, so kept blocks may be out of date as
    // well.
    _artifactUrls = urls;
    const QString text = _text;
    reset();
    setText(text);
}

void MarkdownDocument::reset()
{
    // Style and artifact addresses survive a reset. The start of the text counts as following a
    // blank line.
    _text.clear();
    _frozenEnd = 0;
    _scanPos = 0;
    _fenced = false;
    _previousBlank = true;
    _midLine = false;
    _openFence.clear();
    _chunkFence.clear();
    _newlineAt = -1;
    _newlineSearched = 0;
    _truncated = false;
    _complete = true;
    _frozen.clear();
    _blocks.clear();
}

namespace {
// The line that closes a code block opened by `fence`: its fence characters, as many of them.
QString closingFence(const QString& fence)
{
    // Trimmed because a fence may be indented. Four tildes followed by an info word give four
    // tildes.
    const QString t = fence.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n) == t.at(0))
        ++n;
    return QString(n, t.isEmpty() ? QLatin1Char('`') : t.at(0));
}

// Moves a cut that would fall between the two halves of a surrogate pair before the pair.
qsizetype keepPair(const QString& text, qsizetype cut)
{
    if (cut > 0 && cut < text.size() && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        return cut - 1;
    return cut;
}
}  // namespace

qsizetype MarkdownDocument::nextNewline()
{
    // A line longer than the text seen so far is looked through once, not again on every call.
    if (_newlineAt >= _scanPos)
        return _newlineAt;
    // When no line break was found, the search resumes at the old end of the text, so only
    // appended characters are read.
    const qsizetype from = std::max(_scanPos, _newlineSearched);
    _newlineAt = _text.indexOf(QLatin1Char('\n'), from);
    _newlineSearched = _newlineAt >= 0 ? _newlineAt : _text.size();
    return _newlineAt;
}

void MarkdownDocument::freezeAt(qsizetype end)
{
    // The fence flag must describe the text just before the cut, so the scan calls this before it
    // takes in the fence state of the line that starts there.
    QString chunk = _text.mid(_frozenEnd, end - _frozenEnd);
    if (!_chunkFence.isEmpty())
        chunk.prepend(_chunkFence + QLatin1Char('\n'));
    // A cut inside a code block: this chunk closes it, the next opens it again.
    if (_fenced) {
        if (!chunk.endsWith(QLatin1Char('\n')))
            chunk += QLatin1Char('\n');
        chunk += closingFence(_openFence) + QLatin1Char('\n');
    }
    _frozen << parseChunk(chunk, _style, _artifactUrls);
    _frozenEnd = end;
    _chunkFence = _fenced ? _openFence : QString();
}

bool MarkdownDocument::scan(qsizetype budgetChars)
{
    // Looks at each line once; a line that starts a fresh block after a blank line ends the
    // chunk before it, which is then parsed for good. So does the bound of a chunk.
    const qsizetype startedAt = _frozenEnd;
    // Only frozen characters count, and the check comes between steps, so a call may run over its
    // budget by part of a chunk.
    while (_frozenEnd - startedAt < budgetChars) {
        const qsizetype end = nextNewline();
        const qsizetype lineEnd = end < 0 ? _text.size() : end;
        // A line is looked at once it is complete, or once it runs past the bound (its start is
        // known then, and it is cut before it ends).
        if (!_midLine && (end >= 0 || lineEnd > _frozenEnd + maxChunkChars)) {
            const QStringView line = QStringView(_text).mid(_scanPos, lineEnd - _scanPos);
            const bool fence = isCodeFenceDelimiter(line.toString());
            const qsizetype held = _scanPos - _frozenEnd;
            if (held > 0) {
                const bool blockStart = !_fenced && _previousBlank && startsFreshBlock(line);
                // A long chunk ends where it may: after a blank line, or between lines of code.
                const bool longEnough = held >= chunkChars && ((_fenced && !fence) || (!_fenced && _previousBlank));
                // With 6000 characters held, any line start will do, except before a closing
                // fence: the next chunk would reopen the block only to close it, leaving an empty
                // code block.
                const bool tooLong = held >= chunkChars + chunkChars / 2 && !(_fenced && fence);
                if (blockStart || longEnough || tooLong)
                    freezeAt(_scanPos);
            }
            if (fence) {
                _fenced = !_fenced;
                _openFence = _fenced ? line.toString().remove(zeroWidth()) : QString();
            }
            _previousBlank = line.trimmed().isEmpty();
            // The bound is measured anew, as a freeze just above moves the chunk's start. With
            // 6500 held, a 4000 character line is first given a new chunk and then fits whole.
            if (end >= 0 && lineEnd <= _frozenEnd + maxChunkChars) {
                _scanPos = end + 1;
                continue;
            }
            _midLine = true;  // looked at; the rest of it is cut at the bound
        }
        const qsizetype limit = _frozenEnd + maxChunkChars;
        if (lineEnd > limit) {
            // A line running past the bound: cut at its last space within the bound's second
            // half, else at the bound.
            const qsizetype from = std::max(_scanPos + 1, _frozenEnd + chunkChars);
            qsizetype cut = limit;
            for (qsizetype i = limit; i > from; --i) {
                const QChar c = _text.at(i - 1);
                if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
                    cut = i;
                    break;
                }
            }
            cut = keepPair(_text, cut);
            freezeAt(cut);
            _scanPos = cut;
            _previousBlank = false;
            continue;
        }
        // The open last line stays unread, or stays marked as cut, so the next call goes on from
        // the same place.
        if (end < 0)
            return true;
        // The end of a line that was cut.
        _midLine = false;
        _previousBlank = false;
        _scanPos = end + 1;
    }
    return false;
}

void MarkdownDocument::setText(const QString& text) { setText(text, std::numeric_limits<qsizetype>::max()); }

void MarkdownDocument::setText(const QString& text, qsizetype budgetChars, bool share)
{
    const qsizetype shown = text.size() > shownChars ? keepPair(text, shownChars) : text.size();
    const QStringView head = QStringView(text).left(shown);
    // Text that does not start with what is stored makes the offsets and kept blocks useless, so
    // everything starts over.
    if (!head.startsWith(_text) || head.size() < _text.size()) {
        reset();
    } else if (head.size() == _text.size() && !_blocks.isEmpty() && _complete) {
        // Text growing beyond the shown limit ends here: the shown part is unchanged, and only the
        // flag needs setting.
        _truncated = shown < text.size();
        return;
    }
    if (!_text.isEmpty())
        _text.append(head.mid(_text.size()));
    else if (share)
        _text = shown < text.size() ? text.left(shown) : text;
    else
        _text = head.toString();
    _truncated = shown < text.size();
    advance(budgetChars);
}

bool MarkdownDocument::holds(const QString& text, bool share)
{
    const qsizetype shown = text.size() > shownChars ? keepPair(text, shownChars) : text.size();
    // The length is compared first, so a text that has grown is turned down without comparing its
    // characters.
    if (shown != _text.size() || _truncated != (shown < text.size()) || QStringView(text).left(shown) != QStringView(_text))
        return false;
    if (share && shown == text.size())
        _text = text;
    return true;
}

void MarkdownDocument::advance(qsizetype budgetChars)
{
    _complete = scan(budgetChars);
    // Until the scan is complete, the blocks cover only the frozen start of the text.
    _blocks = _frozen;
    if (!_complete)
        return;
    QString tail = _text.mid(_frozenEnd);
    // No closing fence is added here, because in Markdown an unclosed code block runs to the end
    // of the text.
    if (!_chunkFence.isEmpty())
        tail.prepend(_chunkFence + QLatin1Char('\n'));
    _blocks << parseChunk(tail, _style, _artifactUrls);
}
