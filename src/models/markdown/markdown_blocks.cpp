/*
 * Turns Markdown into a flat list of blocks whose text is rich-text HTML, and also into a short
 * plain preview. parseBlocks runs md4c over the UTF-8 text, and its callbacks drive a Builder:
 * block events open and close the current MarkdownBlock, while span and text events add to the
 * HTML buffer that belongs to it. Only blocks directly under the document become entries; nested
 * ones are folded into list rows, table cells or the HTML of a quote. plainText uses the same
 * parser with callbacks that keep just the words. The link rules at the top decide which links
 * become clickable.
 */
#include "models/markdown/markdown_blocks.h"

#include <QUrl>
#include <md4c.h>

QString MarkdownBlock::kindName(Kind kind)
{
    switch (kind) {
    case Kind::paragraph: return QStringLiteral("paragraph");
    case Kind::heading: return QStringLiteral("heading");
    case Kind::code: return QStringLiteral("code");
    case Kind::quote: return QStringLiteral("quote");
    case Kind::list: return QStringLiteral("list");
    case Kind::table: return QStringLiteral("table");
    case Kind::rule: return QStringLiteral("rule");
    case Kind::image: return QStringLiteral("image");
    case Kind::whyThisMatters: return QStringLiteral("whyThisMatters");
    case Kind::relevance: return QStringLiteral("relevance");
    case Kind::urlBox: return QStringLiteral("urlBox");
    case Kind::linkCard: return QStringLiteral("linkCard");
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

namespace Markdown {

QString escape(const QString& text) { return text.toHtmlEscaped(); }

// One leading slash marks a path inside the app, as in "/contacts/5". Two slashes start a
// reference to another host, so "//host/x" does not count.
bool isInAppLink(const QString& url) { return url.startsWith(QLatin1Char('/')) && !url.startsWith(QLatin1String("//")); }

// Accepts in-app paths, mailto with an address, and http or https with a host. Everything else is
// refused, including relative links such as "page.html", which have no scheme, and an "https:"
// link without a host.
bool isOpenableLink(const QString& url)
{
    if (isInAppLink(url))
        return true;
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !u.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !u.host().isEmpty();
}

}  // namespace Markdown

namespace {
using Kind = MarkdownBlock::Kind;

// The size must bound the read, because md4c's strings are not null-terminated.
QString attr(const MD_ATTRIBUTE& a) { return QString::fromUtf8(a.text, int(a.size)); }

// Takes one complete entity, from "&" to ";". Numeric forms are computed, the names in the table
// are looked up, and any other name comes back as its source text.
QString decodeEntity(const QString& entity)
{
    if (entity.startsWith(QLatin1String("&#"))) {
        bool ok = false;
        const bool hex = entity.size() > 2 && (entity.at(2) == QLatin1Char('x') || entity.at(2) == QLatin1Char('X'));
        // Cuts the prefix and the final ";" without checking it: "&#x41;" leaves "41", read in
        // base 16 as 65, which is "A".
        const QString digits = entity.mid(hex ? 3 : 2).chopped(1);
        const uint code = digits.toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogate values and anything above 0x10FFFF are not characters, and a number too
        // large for uint clears ok; all of these become the replacement character.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        return QString(QChar::ReplacementCharacter);
    }
    static const QHash<QString, QString> named = {
        {QStringLiteral("&amp;"), QStringLiteral("&")},    {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},     {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&apos;"), QStringLiteral("'")},   {QStringLiteral("&nbsp;"), QString(QChar(0xA0))},
        {QStringLiteral("&copy;"), QStringLiteral("©")},   {QStringLiteral("&reg;"), QStringLiteral("®")},
        {QStringLiteral("&hellip;"), QStringLiteral("…")}, {QStringLiteral("&mdash;"), QStringLiteral("—")},
        {QStringLiteral("&ndash;"), QStringLiteral("–")},  {QStringLiteral("&trade;"), QStringLiteral("™")},
        {QStringLiteral("&euro;"), QStringLiteral("€")},   {QStringLiteral("&laquo;"), QStringLiteral("«")},
        {QStringLiteral("&raquo;"), QStringLiteral("»")},
    };
    return named.value(entity, entity);
}

// A long run without spaces gets a zero-width space every `breakEvery` characters: a text item
// lays out a run with no break opportunity at great cost (it looks for a word end across the whole
// run on every line), and the marks let it wrap there at the cost of one character each.
constexpr qsizetype breakAfterRun = 200;
constexpr qsizetype breakEvery = 100;
QString breakable(const QString& text)
{
    // The length of the whole text is tested, not that of a run, so short pieces skip the scan. In
    // longer text only runs without spaces get marks.
    if (text.size() <= breakAfterRun)
        return text;
    QString out;
    out.reserve(text.size() + text.size() / breakEvery + 1);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            run = 0;
        } else if (run >= breakEvery && !c.isLowSurrogate()) {
            out += QChar(0x200B);
            run = 0;
        }
        out += c;
        if (!c.isSpace())
            ++run;
    }
    return out;
}

// Walks md4c's callbacks and builds the blocks.
class Builder {
public:
    explicit Builder(const MarkdownStyle& style) : _style(style) {}
    QList<MarkdownBlock> blocks;

    int enterBlock(MD_BLOCKTYPE type, void* detail)
    {
        ++_depth;
        if (_depth == 1)
            return 0;  // the document
        if (_depth == 2)
            openTopLevel(type, detail);
        else
            openNested(type, detail);
        return 0;
    }
    int leaveBlock(MD_BLOCKTYPE type, void*)
    {
        // The depth is lowered only after the choice, so a block is closed at the same level at
        // which it was opened.
        if (_depth == 2)
            closeTopLevel();
        else if (_depth > 2)
            closeNested(type);
        --_depth;
        return 0;
    }
    int enterSpan(MD_SPANTYPE type, void* detail)
    {
        switch (type) {
        case MD_SPAN_EM: _html += QStringLiteral("<i>"); break;
        case MD_SPAN_STRONG: _html += QStringLiteral("<b>"); break;
        case MD_SPAN_DEL: _html += QStringLiteral("<s>"); break;
        case MD_SPAN_U: _html += QStringLiteral("<u>"); break;
        case MD_SPAN_CODE:
            _html +=
                QStringLiteral("<code style=\"background-color:%1\">").arg(_style.inlineCodeBackground.name(QColor::HexArgb));
            break;
        case MD_SPAN_A: {
            const auto* a = static_cast<MD_SPAN_A_DETAIL*>(detail);
            const QString href = attr(a->href);
            const bool active = Markdown::isOpenableLink(href);
            // Remembers whether a tag was opened, so that leaveSpan closes exactly those. The text
            // of a refused link still arrives through text() and shows as ordinary words.
            _links.push_back(active);
            if (active)
                _html += QStringLiteral("<a href=\"%1\"><span style=\"color:%2;font-weight:500;text-decoration:underline\">")
                             .arg(Markdown::escape(href), _style.link.name());
            break;
        }
        case MD_SPAN_IMG: {
            const auto* img = static_cast<MD_SPAN_IMG_DETAIL*>(detail);
            // While the count is above zero, text() collects the alternative text instead of
            // adding to the HTML.
            ++_inImage;
            _imageUrl = attr(img->src);
            _imageAlt.clear();
            break;
        }
        default: break;
        }
        return 0;
    }
    int leaveSpan(MD_SPANTYPE type, void*)
    {
        switch (type) {
        case MD_SPAN_EM: _html += QStringLiteral("</i>"); break;
        case MD_SPAN_STRONG: _html += QStringLiteral("</b>"); break;
        case MD_SPAN_DEL: _html += QStringLiteral("</s>"); break;
        case MD_SPAN_U: _html += QStringLiteral("</u>"); break;
        case MD_SPAN_CODE: _html += QStringLiteral("</code>"); break;
        case MD_SPAN_A:
            if (!_links.isEmpty() && _links.takeLast())
                _html += QStringLiteral("</span></a>");
            break;
        case MD_SPAN_IMG:
            if (--_inImage == 0) {
                const QUrl u(_imageUrl);
                const QString scheme = u.scheme().toLower();
                // An http or https image becomes a block of its own, held back until the
                // surrounding block closes. Any other address leaves just the alternative text in
                // place, escaped like other words.
                if (u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
                    MarkdownBlock image;
                    image.kind = Kind::image;
                    image.url = _imageUrl;
                    image.label = _imageAlt;
                    _pendingImages << image;
                } else if (!_imageAlt.isEmpty()) {
                    _html += Markdown::escape(_imageAlt);
                }
            }
            break;
        default: break;
        }
        return 0;
    }
    int text(MD_TEXTTYPE type, const MD_CHAR* data, MD_SIZE size)
    {
        const QString t = QString::fromUtf8(data, int(size));
        if (_inImage) {
            if (type != MD_TEXT_BR && type != MD_TEXT_SOFTBR)
                _imageAlt += type == MD_TEXT_ENTITY ? decodeEntity(t) : t;
            return 0;
        }
        // Set only for a code block at the top level, whose raw text is kept unescaped and without
        // break marks. Code inside a list or quote takes the HTML path below.
        if (_inCode) {
            _code += type == MD_TEXT_ENTITY ? decodeEntity(t) : t;
            return 0;
        }
        switch (type) {
        case MD_TEXT_NULLCHAR: _html += QChar(QChar::ReplacementCharacter); break;
        case MD_TEXT_BR: _html += QStringLiteral("<br>"); break;
        case MD_TEXT_SOFTBR: _html += QLatin1Char(' '); break;
        case MD_TEXT_ENTITY: _html += Markdown::escape(decodeEntity(t)); break;
        // Break marks go in before escaping; the other way round, one could land inside an escape
        // such as "&amp;" and spoil it. Raw HTML in the source arrives here too, because the
        // parser runs with MD_FLAG_NOHTML, and so it is shown as text.
        default: _html += Markdown::escape(breakable(t)); break;
        }
        return 0;
    }

private:
    void openTopLevel(MD_BLOCKTYPE type, void* detail)
    {
        // Clears the buffers so that nothing from the previous block leaks into this one.
        // _pendingImages is emptied on closing instead.
        _current = MarkdownBlock();
        _html.clear();
        _code.clear();
        _lists.clear();
        switch (type) {
        case MD_BLOCK_H:
            _current.kind = Kind::heading;
            _current.level = int(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level);
            break;
        case MD_BLOCK_CODE: {
            _current.kind = Kind::code;
            const auto* d = static_cast<MD_BLOCK_CODE_DETAIL*>(detail);
            _current.language = attr(d->lang).trimmed();
            _inCode = true;
            break;
        }
        case MD_BLOCK_QUOTE: _current.kind = Kind::quote; break;
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            _current.kind = Kind::list;
            openList(type, detail);
            break;
        case MD_BLOCK_TABLE: _current.kind = Kind::table; break;
        case MD_BLOCK_HR: _current.kind = Kind::rule; break;
        default: _current.kind = Kind::paragraph; break;
        }
    }
    void closeTopLevel()
    {
        switch (_current.kind) {
        case Kind::code:
            _inCode = false;
            // md4c ends each code line with a line break, so the last one is dropped to avoid an
            // empty line at the end. Just one goes: blank lines written at the end of the code
            // remain.
            if (_code.endsWith(QLatin1Char('\n')))
                _code.chop(1);
            _current.code = _code;
            break;
        case Kind::list: closeItem(); break;
        case Kind::table: break;
        case Kind::rule: break;
        // Paragraphs, headings and quotes take the buffer as their HTML. List rows and table cells
        // have already been stored by the nested handlers.
        default: _current.html = _html.trimmed(); break;
        }
        // A paragraph that held nothing but an image has no HTML left and is dropped, so only the
        // image block appears. In a paragraph with words as well, the images follow it, wherever
        // they stood in the text.
        const bool emptyParagraph = _current.kind == Kind::paragraph && _current.html.isEmpty();
        if (!emptyParagraph)
            blocks << _current;
        blocks << _pendingImages;
        _pendingImages.clear();
    }

    void openList(MD_BLOCKTYPE type, void* detail)
    {
        List l;
        l.ordered = type == MD_BLOCK_OL;
        if (l.ordered)
            l.next = int(static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start);
        _lists << l;
    }
    void closeItem()
    {
        // Several paths may close the same item, so a second call must do nothing. An item with a
        // nested list is closed when that list opens, and its own end then finds nothing open.
        if (!_itemOpen)
            return;
        _itemOpen = false;
        _current.items << MarkdownListItem{_itemMarker, _itemDepth, _html.trimmed()};
        _html.clear();
    }

    void openNested(MD_BLOCKTYPE type, void* detail)
    {
        switch (_current.kind) {
        case Kind::list:
        case Kind::quote:
            if (type == MD_BLOCK_UL || type == MD_BLOCK_OL) {
                // The parent's row is stored before its children, which keeps the rows in reading
                // order. In a quote there are no rows, so the list continues the quote's HTML on a
                // new line.
                if (_current.kind == Kind::list)
                    closeItem();
                else if (!_html.isEmpty())
                    _html += QStringLiteral("<br>");
                openList(type, detail);
            } else if (type == MD_BLOCK_LI) {
                const auto* d = static_cast<MD_BLOCK_LI_DETAIL*>(detail);
                // Relies on the list having been opened first, either by openTopLevel or by the
                // branch above; last() needs a non-empty stack.
                List& l = _lists.last();
                QString marker;
                if (d->is_task)
                    marker = (d->task_mark == 'x' || d->task_mark == 'X') ? QStringLiteral("☑") : QStringLiteral("☐");
                else if (l.ordered)
                    marker = QString::number(l.next++) + QLatin1Char('.');
                else
                    marker = QStringLiteral("•");
                if (_current.kind == Kind::list) {
                    closeItem();
                    _itemOpen = true;
                    _itemMarker = marker;
                    // The number of open lists less one: 0 for an item of the outermost list, 1
                    // for a list inside it.
                    _itemDepth = int(_lists.size()) - 1;
                    _itemParagraphs = 0;
                } else {
                    if (!_html.isEmpty())
                        _html += QStringLiteral("<br>");
                    // A quote shows depth by two non-breaking spaces for each level below the
                    // first. The space after the marker also tells the paragraph branch below that
                    // the line has just begun, so it adds no break there.
                    _html += QString(QStringLiteral("&nbsp;&nbsp;")).repeated(int(_lists.size()) - 1) + Markdown::escape(marker) +
                             QLatin1Char(' ');
                }
            } else if (type == MD_BLOCK_P || type == MD_BLOCK_H || type == MD_BLOCK_CODE) {
                if (_current.kind == Kind::list) {
                    if (!_itemOpen) {
                        // Text of an item after its nested list: a continuation row.
                        _itemOpen = true;
                        _itemMarker.clear();
                        // The nested list has been removed from the stack by now, so this is the
                        // depth of the item the text belongs to. The empty marker sets the row
                        // apart from a new item.
                        _itemDepth = std::max(0, int(_lists.size()) - 1);
                        _itemParagraphs = 0;
                    }
                    // The first paragraph counted in a row adds no break; each one after it begins
                    // on a new line.
                    if (_itemParagraphs++ > 0)
                        _html += QStringLiteral("<br>");
                } else if (!_html.isEmpty() && !_html.endsWith(QLatin1Char(' '))) {
                    _html += QStringLiteral("<br><br>");
                }
                if (type == MD_BLOCK_CODE)
                    _html += QStringLiteral("<code>");
            }
            break;
        case Kind::table:
            if (type == MD_BLOCK_THEAD)
                _inHead = true;
            else if (type == MD_BLOCK_TBODY)
                _inHead = false;
            else if (type == MD_BLOCK_TR)
                _row.clear();
            else if (type == MD_BLOCK_TH || type == MD_BLOCK_TD) {
                _html.clear();
                // Alignment is read from the header cells alone, giving one entry per column. A
                // column without a stated alignment counts as left.
                if (_inHead) {
                    const auto* d = static_cast<MD_BLOCK_TD_DETAIL*>(detail);
                    _current.alignments << (d->align == MD_ALIGN_CENTER  ? int(Qt::AlignHCenter)
                                            : d->align == MD_ALIGN_RIGHT ? int(Qt::AlignRight)
                                                                         : int(Qt::AlignLeft));
                }
            }
            break;
        default: break;
        }
    }
    void closeNested(MD_BLOCKTYPE type)
    {
        switch (_current.kind) {
        case Kind::list:
        case Kind::quote:
            if (type == MD_BLOCK_UL || type == MD_BLOCK_OL) {
                if (_current.kind == Kind::list)
                    closeItem();
                // Must follow closeItem() and keep pace with openList(), since the size of the
                // stack gives the depth of the items that come next.
                _lists.removeLast();
            } else if (type == MD_BLOCK_LI && _current.kind == Kind::list) {
                closeItem();
            } else if (type == MD_BLOCK_CODE) {
                _html += QStringLiteral("</code>");
            }
            break;
        case Kind::table:
            if (type == MD_BLOCK_TH || type == MD_BLOCK_TD)
                _row << _html.trimmed();
            else if (type == MD_BLOCK_TR) {
                if (_inHead) {
                    _current.header = _row;
                } else {
                    // The header row comes first in a table, so its width is known here, and each
                    // stored row has at least as many cells as the header.
                    while (_row.size() < _current.header.size())
                        _row << QString();  // a short row is filled up with empty cells
                    _current.rows << _row;
                }
            }
            break;
        default: break;
        }
    }

    struct List {
        bool ordered = false;
        int next = 1;
    };
    MarkdownStyle _style;
    int _depth = 0;
    MarkdownBlock _current;
    QString _html;
    QString _code;
    bool _inCode = false;
    QList<List> _lists;
    bool _itemOpen = false;
    QString _itemMarker;
    int _itemDepth = 0;
    int _itemParagraphs = 0;
    bool _inHead = false;
    QStringList _row;
    // One entry for each open link, true where an <a> tag was written.
    QList<bool> _links;
    int _inImage = 0;
    QString _imageUrl;
    QString _imageAlt;
    QList<MarkdownBlock> _pendingImages;
};
}  // namespace

QList<MarkdownBlock> Markdown::parseBlocks(const QString& text, const MarkdownStyle& style)
{
    // Blank text gives no blocks and skips the parser.
    if (text.trimmed().isEmpty())
        return {};
    // Kept in a named variable because md4c reads this buffer, by pointer, until md_parse returns.
    const QByteArray utf8 = text.toUtf8();
    Builder builder(style);
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = MD_DIALECT_GITHUB | MD_FLAG_NOHTML;
    // md4c takes plain C function pointers, so the lambdas capture nothing and get the Builder
    // through the user pointer, the last argument of md_parse.
    parser.enter_block = [](MD_BLOCKTYPE t, void* d, void* u) { return static_cast<Builder*>(u)->enterBlock(t, d); };
    parser.leave_block = [](MD_BLOCKTYPE t, void* d, void* u) { return static_cast<Builder*>(u)->leaveBlock(t, d); };
    parser.enter_span = [](MD_SPANTYPE t, void* d, void* u) { return static_cast<Builder*>(u)->enterSpan(t, d); };
    parser.leave_span = [](MD_SPANTYPE t, void* d, void* u) { return static_cast<Builder*>(u)->leaveSpan(t, d); };
    parser.text = [](MD_TEXTTYPE t, const MD_CHAR* s, MD_SIZE n, void* u) { return static_cast<Builder*>(u)->text(t, s, n); };
    md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &builder);
    return builder.blocks;
}

// Gives the words of the text on one line, with Markdown marks, link addresses and list markers
// left out. The result holds at most maxChars characters and often fewer, since the marks that are
// dropped count towards the part that is read.
QString Markdown::plainText(const QString& text, qsizetype maxChars)
{
    if (maxChars <= 0)
        return {};
    // A preview line never needs the whole text: the read stops near the bound, at a line end
    // when one lies in the last quarter before it (a mark left open by the cut reads as text).
    QString head = text.left(maxChars);
    if (head.size() < text.size()) {
        const qsizetype lineEnd = head.lastIndexOf(QLatin1Char('\n'));
        // With maxChars 100, a line end at 80 shortens the read to 80 characters, while one at 40
        // is ignored and all 100 are kept. No line end gives -1, which never passes the test.
        if (lineEnd >= maxChars * 3 / 4)
            head.truncate(lineEnd);
    }
    if (head.trimmed().isEmpty())
        return {};
    struct Words {
        QString out;
        void gap()
        {
            // Adds a space only after a word, so blocks that open and close in a row leave one
            // gap, not several, and the text does not start with one.
            if (!out.isEmpty() && !out.back().isSpace())
                out += QLatin1Char(' ');
        }
    } words;
    const QByteArray utf8 = head.toUtf8();
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = MD_DIALECT_GITHUB | MD_FLAG_NOHTML;
    // A gap on both sides of each block keeps neighbours apart: a heading "A" above a paragraph
    // "B" reads "A B", not "AB".
    parser.enter_block = [](MD_BLOCKTYPE, void*, void* u) {
        static_cast<Words*>(u)->gap();
        return 0;
    };
    parser.leave_block = [](MD_BLOCKTYPE, void*, void* u) {
        static_cast<Words*>(u)->gap();
        return 0;
    };
    // Spans add nothing of their own, so "**a**b" reads "ab", and a link or image leaves just its
    // text.
    parser.enter_span = [](MD_SPANTYPE, void*, void*) { return 0; };
    parser.leave_span = [](MD_SPANTYPE, void*, void*) { return 0; };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* s, MD_SIZE n, void* u) {
        auto* w = static_cast<Words*>(u);
        const QString t = QString::fromUtf8(s, qsizetype(n));
        switch (type) {
        case MD_TEXT_BR:
        case MD_TEXT_SOFTBR: w->gap(); break;
        case MD_TEXT_NULLCHAR: w->out += QChar::ReplacementCharacter; break;
        case MD_TEXT_ENTITY: w->out += decodeEntity(t); break;
        default: w->out += t; break;
        }
        return 0;
    };
    md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &words);
    // simplified() also folds the line breaks of code blocks into single spaces. The cut comes
    // after it, so the limit applies to the text that is returned.
    return words.out.simplified().left(maxChars);
}
