#include "models/markdown/markdown_document.h"

#include "utils/link_classifier.h"

#include <QRegularExpression>

namespace {
const QRegularExpression& zeroWidth()
{
    static const QRegularExpression re(QStringLiteral("[\\x{200B}\\x{200C}\\x{200D}\\x{FEFF}]"));
    return re;
}
const QRegularExpression& fencePattern()
{
    static const QRegularExpression re(QStringLiteral("^ {0,3}(?:`{3,}[^`]*|~{3,}.*)$"));
    return re;
}
const QRegularExpression& relevancePattern()
{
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
    if (line.isEmpty() || line.front().isSpace())
        return false;
    const QChar c = line.front();
    if (c == QLatin1Char('>'))
        return false;
    return !listMarker().match(line.toString()).hasMatch();
}
}  // namespace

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
    return url.left(27) + QStringLiteral("...") + url.right(20);
}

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
            const bool alone = (isBlank(buffer) || buffer.endsWith(QLatin1String("\n\n"))) &&
                               (i + 1 >= lines.size() || isBlank(lines.at(i + 1)));
            if (!label.isEmpty() && !url.isEmpty() && alone && classifyLink(url).kind != LinkKind::external) {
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
    const QString text = _text;
    reset();
    setText(text);
}

void MarkdownDocument::setArtifactUrls(const QSet<QString>& urls)
{
    if (urls == _artifactUrls)
        return;
    _artifactUrls = urls;
    const QString text = _text;
    reset();
    setText(text);
}

void MarkdownDocument::reset()
{
    _text.clear();
    _frozenEnd = 0;
    _scanPos = 0;
    _fenced = false;
    _previousBlank = true;
    _frozen.clear();
    _blocks.clear();
}

void MarkdownDocument::scan()
{
    // Looks at each complete line once; a line that starts a fresh block after a blank line ends
    // the chunk before it, which is then parsed for good.
    while (true) {
        const qsizetype end = _text.indexOf(QLatin1Char('\n'), _scanPos);
        if (end < 0)
            return;
        const QStringView line = QStringView(_text).mid(_scanPos, end - _scanPos);
        if (!_fenced && _previousBlank && _scanPos > _frozenEnd && startsFreshBlock(line)) {
            _frozen << parseChunk(_text.mid(_frozenEnd, _scanPos - _frozenEnd), _style, _artifactUrls);
            _frozenEnd = _scanPos;
        }
        if (isCodeFenceDelimiter(line.toString()))
            _fenced = !_fenced;
        _previousBlank = line.trimmed().isEmpty();
        _scanPos = end + 1;
    }
}

void MarkdownDocument::setText(const QString& text)
{
    if (!text.startsWith(_text) || text.size() < _text.size()) {
        reset();
    } else if (text.size() == _text.size() && !_blocks.isEmpty()) {
        return;
    }
    _text = text;
    scan();
    _blocks = _frozen;
    _blocks << parseChunk(_text.mid(_frozenEnd), _style, _artifactUrls);
}
