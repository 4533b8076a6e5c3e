/*
 * Turns source code into an HTML fragment with coloured spans. The language name selects a family;
 * markup gets a scanner of its own, and the other families share one loop in toHtml that tries
 * comments, strings, numbers and words in that order. Both scanners walk the text once from left
 * to right and hand each piece to a Painter, which escapes it and holds back spaces until it sees
 * what follows. A Painter carries state from piece to piece, so pieces must arrive in source order
 * and finish() must come last. Unclosed comments and quotes run no further than the end of the
 * text.
 */
#include "models/markdown/code_highlighter.h"

#include <QSet>

namespace {
// The colours are written into the style attribute without escaping, so each must stay a plain
// ASCII CSS value.
const char* const commentColour = "#8A8F98";
const char* const nameColour = "#C0392B";
const char* const literalColour = "#B7791F";
const char* const stringColour = "#2E7D32";
const char* const titleColour = "#2563EB";
const char* const keywordColour = "#7C3AED";

// The family decides which comment marks, keyword set and special cases apply. Names that share a
// family share all of its rules, so YAML and Ruby get the keywords and # comments of the python
// family.
enum class Family { cLike, python, shell, json, sql, markup };

struct LanguageName {
    const char* name;
    Family family;
};
// Every name with rules of its own; any other name is coloured as C-like code.
constexpr LanguageName languageNames[] = {
    {"python", Family::python}, {"py", Family::python},   {"ruby", Family::python}, {"rb", Family::python},
    {"yaml", Family::python},   {"yml", Family::python},  {"toml", Family::python}, {"bash", Family::shell},
    {"sh", Family::shell},      {"shell", Family::shell}, {"zsh", Family::shell},   {"console", Family::shell},
    {"json", Family::json},     {"sql", Family::sql},     {"html", Family::markup}, {"xml", Family::markup},
    {"svg", Family::markup},    {"vue", Family::markup},
};

Family familyOf(const QString& language)
{
    // The input is lowered but the table is not, so names in languageNames must be lower case to
    // be found. The match is on the whole name: "Python" finds python, while "python3" or an empty
    // name falls through to cLike.
    const QString l = language.toLower();
    for (const auto& entry : languageNames)
        if (l == QLatin1String(entry.name))
            return entry.family;
    return Family::cLike;
}

// Returns a reference to a static set built on first use, so it stays valid for callers and costs
// nothing to fetch again for each word. The lookup is exact, which leaves any folding of case to
// the caller.
const QSet<QString>& keywords(Family f)
{
    static const QSet<QString> cLike = {
        QStringLiteral("if"),        QStringLiteral("else"),      QStringLiteral("for"),        QStringLiteral("while"),
        QStringLiteral("do"),        QStringLiteral("return"),    QStringLiteral("function"),   QStringLiteral("const"),
        QStringLiteral("let"),       QStringLiteral("var"),       QStringLiteral("class"),      QStringLiteral("struct"),
        QStringLiteral("enum"),      QStringLiteral("new"),       QStringLiteral("delete"),     QStringLiteral("import"),
        QStringLiteral("export"),    QStringLiteral("from"),      QStringLiteral("switch"),     QStringLiteral("case"),
        QStringLiteral("break"),     QStringLiteral("continue"),  QStringLiteral("try"),        QStringLiteral("catch"),
        QStringLiteral("throw"),     QStringLiteral("async"),     QStringLiteral("await"),      QStringLiteral("public"),
        QStringLiteral("private"),   QStringLiteral("protected"), QStringLiteral("static"),     QStringLiteral("void"),
        QStringLiteral("namespace"), QStringLiteral("using"),     QStringLiteral("template"),   QStringLiteral("typename"),
        QStringLiteral("interface"), QStringLiteral("extends"),   QStringLiteral("implements"), QStringLiteral("fn"),
        QStringLiteral("func"),      QStringLiteral("package"),   QStringLiteral("def"),        QStringLiteral("type"),
        QStringLiteral("auto"),      QStringLiteral("virtual"),   QStringLiteral("override"),   QStringLiteral("typeof"),
        QStringLiteral("in"),        QStringLiteral("of"),        QStringLiteral("yield"),      QStringLiteral("impl"),
        QStringLiteral("pub"),       QStringLiteral("mut"),       QStringLiteral("match"),      QStringLiteral("#include"),
        QStringLiteral("#define")};
    static const QSet<QString> python = {
        QStringLiteral("def"),    QStringLiteral("class"),  QStringLiteral("if"),       QStringLiteral("elif"),
        QStringLiteral("else"),   QStringLiteral("for"),    QStringLiteral("while"),    QStringLiteral("return"),
        QStringLiteral("import"), QStringLiteral("from"),   QStringLiteral("as"),       QStringLiteral("with"),
        QStringLiteral("try"),    QStringLiteral("except"), QStringLiteral("finally"),  QStringLiteral("raise"),
        QStringLiteral("lambda"), QStringLiteral("yield"),  QStringLiteral("async"),    QStringLiteral("await"),
        QStringLiteral("pass"),   QStringLiteral("break"),  QStringLiteral("continue"), QStringLiteral("in"),
        QStringLiteral("not"),    QStringLiteral("and"),    QStringLiteral("or"),       QStringLiteral("is"),
        QStringLiteral("global"), QStringLiteral("end"),    QStringLiteral("module"),   QStringLiteral("require")};
    static const QSet<QString> shell = {
        QStringLiteral("if"),     QStringLiteral("then"),  QStringLiteral("else"),   QStringLiteral("elif"),
        QStringLiteral("fi"),     QStringLiteral("for"),   QStringLiteral("do"),     QStringLiteral("done"),
        QStringLiteral("while"),  QStringLiteral("case"),  QStringLiteral("esac"),   QStringLiteral("function"),
        QStringLiteral("export"), QStringLiteral("local"), QStringLiteral("return"), QStringLiteral("in"),
        QStringLiteral("sudo"),   QStringLiteral("echo"),  QStringLiteral("cd")};
    // Held in lower case only: toHtml lowers SQL words before the lookup, so SELECT and select
    // both match. An upper-case entry here would never be found.
    static const QSet<QString> sql = {
        QStringLiteral("select"), QStringLiteral("from"),     QStringLiteral("where"),   QStringLiteral("insert"),
        QStringLiteral("into"),   QStringLiteral("values"),   QStringLiteral("update"),  QStringLiteral("set"),
        QStringLiteral("delete"), QStringLiteral("create"),   QStringLiteral("table"),   QStringLiteral("join"),
        QStringLiteral("left"),   QStringLiteral("right"),    QStringLiteral("inner"),   QStringLiteral("on"),
        QStringLiteral("group"),  QStringLiteral("by"),       QStringLiteral("order"),   QStringLiteral("limit"),
        QStringLiteral("and"),    QStringLiteral("or"),       QStringLiteral("not"),     QStringLiteral("as"),
        QStringLiteral("having"), QStringLiteral("distinct"), QStringLiteral("primary"), QStringLiteral("key"),
        QStringLiteral("index")};
    // JSON and markup have no keywords; an empty set lets the caller look words up without a
    // special case.
    static const QSet<QString> none;
    switch (f) {
    case Family::cLike: return cLike;
    case Family::python: return python;
    case Family::shell: return shell;
    case Family::sql: return sql;
    default: return none;
    }
}

const QSet<QString>& literals()
{
    // Looked up with the word as written, even for SQL, which is why both null and NULL are
    // listed.
    static const QSet<QString> l = {QStringLiteral("true"),    QStringLiteral("false"),     QStringLiteral("null"),
                                    QStringLiteral("nullptr"), QStringLiteral("None"),      QStringLiteral("True"),
                                    QStringLiteral("False"),   QStringLiteral("undefined"), QStringLiteral("nil"),
                                    QStringLiteral("this"),    QStringLiteral("self"),      QStringLiteral("NULL")};
    return l;
}

const QSet<QString>& types()
{
    // Looked up with the lowered word in SQL, so VARCHAR matches varchar; in the other families
    // the case must agree.
    static const QSet<QString> t = {QStringLiteral("int"),     QStringLiteral("bool"),    QStringLiteral("char"),
                                    QStringLiteral("float"),   QStringLiteral("double"),  QStringLiteral("string"),
                                    QStringLiteral("long"),    QStringLiteral("short"),   QStringLiteral("unsigned"),
                                    QStringLiteral("number"),  QStringLiteral("boolean"), QStringLiteral("str"),
                                    QStringLiteral("dict"),    QStringLiteral("list"),    QStringLiteral("size_t"),
                                    QStringLiteral("varchar"), QStringLiteral("integer"), QStringLiteral("text")};
    return t;
}

// Collects the output and the state that crosses piece borders: the count of spaces not yet
// written and whether the current line has shown any text. Use one Painter for one conversion.
class Painter {
public:
    QString out;
    // Rich text folds runs of spaces and line breaks: each break becomes <br/> and the spaces
    // non-breaking ones, so indentation and lines come out as written (copying uses the raw code).
    // The last space of a run between two words of a line stays an ordinary one: a long line
    // wraps there, between words, rather than inside one.
    void plain(QStringView s)
    {
        for (const QChar c : s) {
            switch (c.unicode()) {
            case ' ': ++_spaces; continue;
            // A tab counts as four spaces wherever it stands; it is not aligned to a tab stop.
            case '\t': _spaces += 4; continue;
            case '\r': continue;
            case '\n':
                // Spaces at the end of a line are written as non-breaking ones before the break,
                // and the next line starts as having no text, so its indentation becomes
                // non-breaking as well.
                flushSpaces(false);
                out += QLatin1String("<br/>");
                _lineHasText = false;
                continue;
            default: break;
            }
            // The held spaces are written now that a visible character follows. Between words the
            // last one may break: two spaces in "a  b" become &nbsp; and then an ordinary space.
            // At the start of a line both would be &nbsp;.
            flushSpaces(_lineHasText);
            _lineHasText = true;
            switch (c.unicode()) {
            case '<': out += QLatin1String("&lt;"); break;
            case '>': out += QLatin1String("&gt;"); break;
            case '&': out += QLatin1String("&amp;"); break;
            case '"': out += QLatin1String("&quot;"); break;
            default: out += c;
            }
        }
    }
    // Opens a span, sends the text through plain() for escaping and spacing, and closes the span.
    // Spaces that end the text stay held and come out after the closing tag, with the next piece
    // or in finish().
    void coloured(QStringView s, const char* colour, bool italic = false)
    {
        // The spaces before a word are no part of its span.
        if (!s.isEmpty() && !s.front().isSpace())
            flushSpaces(_lineHasText);
        out += QStringLiteral("<span style=\"color:%1%2\">")
                   .arg(QLatin1String(colour), italic ? QStringLiteral(";font-style:italic") : QString());
        plain(s);
        out += QStringLiteral("</span>");
    }
    // The fragment, with the spaces that ended the code.
    QString finish()
    {
        // Nothing follows these spaces, so there is no word to wrap before and all of them become
        // non-breaking.
        flushSpaces(false);
        return out;
    }

private:
    // The spaces held back until the next character shows whether a line may break after them.
    void flushSpaces(bool breakable)
    {
        // Only the last space of the run can be the ordinary one. With a count of zero the loop
        // writes nothing, so callers may flush at any time.
        for (qsizetype k = 0; k < _spaces; ++k)
            out += breakable && k == _spaces - 1 ? QLatin1String(" ") : QLatin1String("&nbsp;");
        _spaces = 0;
    }
    qsizetype _spaces = 0;
    bool _lineHasText = false;
};

// A digit can continue a word but not begin one, and "@" can begin a word but not continue it.
// Scans therefore take the first character unchecked and test only those after it.
bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('@'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Colours tags and comments, and passes the text between tags through as plain. Each pass of the
// outer loop moves i forward, which is what ends it.
void markup(const QString& code, Painter& p)
{
    qsizetype i = 0;
    const qsizetype n = code.size();
    while (i < n) {
        // Tested before the plain "<" case, which would otherwise read the comment as a tag whose
        // opening is "<!". The search for the end starts after the four opening characters, so
        // "<!-->" does not close itself.
        if (code.mid(i, 4) == QLatin1String("<!--")) {
            qsizetype end = code.indexOf(QLatin1String("-->"), i + 4);
            end = end < 0 ? n : end + 3;
            p.coloured(QStringView(code).mid(i, end - i), commentColour, true);
            i = end;
        } else if (code.at(i) == QLatin1Char('<')) {
            qsizetype j = i + 1;
            if (j < n && (code.at(j) == QLatin1Char('/') || code.at(j) == QLatin1Char('!') || code.at(j) == QLatin1Char('?')))
                ++j;
            // The bracket and an optional "/", "!" or "?" stay plain, and only the name is
            // coloured: "</div>" gives plain "</", a red "div", and a ">" that the next outer pass
            // writes.
            p.plain(QStringView(code).mid(i, j - i));
            qsizetype k = j;
            // Hyphens and colons belong to the name, so "my-item" and "svg:rect" are each coloured
            // as one.
            while (k < n && (isWordChar(code.at(k)) || code.at(k) == QLatin1Char('-') || code.at(k) == QLatin1Char(':')))
                ++k;
            p.coloured(QStringView(code).mid(j, k - j), nameColour);
            i = k;
            // Attributes up to the end of the tag.
            while (i < n && code.at(i) != QLatin1Char('>')) {
                const QChar c = code.at(i);
                if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    // The whole quoted value is taken at once, so a ">" inside it does not end the
                    // tag. The closing quote must be the same character as the opening one.
                    qsizetype e = code.indexOf(c, i + 1);
                    e = e < 0 ? n : e + 1;
                    p.coloured(QStringView(code).mid(i, e - i), stringColour);
                    i = e;
                } else if (isWordStart(c)) {
                    // The first character is taken whatever it is: "@" starts a name (Vue's
                    // "@click") without being a name character, and a scan that began on it would
                    // never move.
                    qsizetype e = i + 1;
                    while (e < n && (isWordChar(code.at(e)) || code.at(e) == QLatin1Char('-')))
                        ++e;
                    p.coloured(QStringView(code).mid(i, e - i), literalColour);
                    i = e;
                } else {
                    p.plain(QStringView(code).mid(i, 1));
                    ++i;
                }
            }
        } else {
            // code.at(i) is not "<" here, so the piece holds at least one character. It also takes
            // in the ">" that ended the tag before it.
            qsizetype e = code.indexOf(QLatin1Char('<'), i);
            e = e < 0 ? n : e;
            p.plain(QStringView(code).mid(i, e - i));
            i = e;
        }
    }
}
}  // namespace

QStringList CodeHighlighter::languages()
{
    // Lists aliases as entries of their own, in table order, so both "python" and "py" appear.
    QStringList out;
    for (const auto& entry : languageNames)
        out << QLatin1String(entry.name);
    return out;
}

QString CodeHighlighter::toHtml(const QString& code, const QString& language)
{
    Painter p;
    const Family family = familyOf(language);
    if (family == Family::markup) {
        markup(code, p);
        return p.finish();
    }
    const bool hashComments = family == Family::python || family == Family::shell;
    const bool dashComments = family == Family::sql;
    const bool slashComments = family == Family::cLike;
    const bool caseless = family == Family::sql;
    const qsizetype n = code.size();
    // Set after a declaring keyword and used up by the next word, whatever lies between them: in
    // "class Foo", "Foo" is coloured as a title before any other rule sees it.
    bool titleNext = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = code.at(i);
        const QStringView rest = QStringView(code).mid(i);
        // Comments are tried before strings and words, so quotes and keywords inside one stay part
        // of it. The line break is left out of the comment and reaches the plain step at the end
        // of the loop.
        if ((hashComments && c == QLatin1Char('#')) || (slashComments && rest.startsWith(QLatin1String("//"))) ||
            (dashComments && rest.startsWith(QLatin1String("--")))) {
            qsizetype e = code.indexOf(QLatin1Char('\n'), i);
            e = e < 0 ? n : e;
            p.coloured(QStringView(code).mid(i, e - i), commentColour, true);
            i = e;
            continue;
        }
        if (slashComments && rest.startsWith(QLatin1String("/*"))) {
            qsizetype e = code.indexOf(QLatin1String("*/"), i + 2);
            e = e < 0 ? n : e + 2;
            p.coloured(QStringView(code).mid(i, e - i), commentColour, true);
            i = e;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            qsizetype e = i + 1;
            // A backslash skips the character after it, so an escaped quote does not close the
            // string. Single and double quotes also stop at a line end, which keeps a lone
            // apostrophe from colouring the rest of the code; a backtick string may span lines.
            while (e < n && code.at(e) != c && !(code.at(e) == QLatin1Char('\n') && c != QLatin1Char('`'))) {
                if (code.at(e) == QLatin1Char('\\'))
                    ++e;
                ++e;
            }
            // Adds the character that stopped the scan. The bound is needed because a backslash at
            // the very end moves e past n: for a quote and a backslash, n is 2, e reaches 3, and
            // the result is 2.
            e = std::min(n, e + 1);
            // A JSON key is a name, its value a string.
            bool key = false;
            if (family == Family::json) {
                // Looks past spaces on the same line for a colon. In {"a" : "b"} the first string
                // is followed by one and is a key; the second is followed by "}" and is a value.
                qsizetype k = e;
                while (k < n && code.at(k).isSpace() && code.at(k) != QLatin1Char('\n'))
                    ++k;
                key = k < n && code.at(k) == QLatin1Char(':');
            }
            p.coloured(QStringView(code).mid(i, e - i), key ? nameColour : stringColour);
            i = e;
            continue;
        }
        if (c.isDigit()) {
            qsizetype e = i;
            // Letters, dots and underscores are taken too, so 0xFF, 1.5f and 1_000 are each one
            // number. A sign or an exponent's "+" ends it.
            while (e < n && (code.at(e).isLetterOrNumber() || code.at(e) == QLatin1Char('.') || code.at(e) == QLatin1Char('_')))
                ++e;
            p.coloured(QStringView(code).mid(i, e - i), literalColour);
            i = e;
            continue;
        }
        // In C-like code "#" begins a word, so "#include" is read whole and matches its keyword
        // entry. In the python and shell families "#" was already taken as a comment above.
        if (isWordStart(c) || (c == QLatin1Char('#') && slashComments)) {
            qsizetype e = i + 1;
            while (e < n && isWordChar(code.at(e)))
                ++e;
            const QString word = code.mid(i, e - i);
            const QString key = caseless ? word.toLower() : word;
            // The order of these tests is the priority: a title beats a keyword, a keyword beats a
            // literal or type, and those beat the guesses from a following "(" or a capital first
            // letter. So "if(" stays a keyword and "Foo(" is a title, while "Foo" alone gets the
            // literal colour.
            if (titleNext) {
                p.coloured(word, titleColour);
                titleNext = false;
            } else if (keywords(family).contains(key)) {
                p.coloured(word, keywordColour);
                titleNext = key == QLatin1String("def") || key == QLatin1String("class") || key == QLatin1String("function") ||
                            key == QLatin1String("fn") || key == QLatin1String("func") || key == QLatin1String("struct") ||
                            key == QLatin1String("interface") || key == QLatin1String("enum");
            } else if (literals().contains(word) || types().contains(key)) {
                p.coloured(word, literalColour);
            } else if (family == Family::shell && c == QLatin1Char('$')) {
                p.coloured(word, nameColour);
            } else if (e < n && code.at(e) == QLatin1Char('(')) {
                p.coloured(word, titleColour);
            } else if (!word.isEmpty() && word.front().isUpper() && family != Family::sql) {
                p.coloured(word, literalColour);
            } else {
                p.plain(word);
            }
            i = e;
            continue;
        }
        // Whatever no rule claimed, such as spaces and punctuation, goes out one character at a
        // time, so the loop always advances.
        p.plain(QStringView(code).mid(i, 1));
        ++i;
    }
    return p.finish();
}
