// The code highlighter over any code in every language it knows: the first byte picks the
// language (its own rules, the C-like default or no language), the rest is the code. It must end
// in time linear in the code and show exactly the code: a scan that does not move would hang
// here (libFuzzer's -timeout), one that loses or repeats text aborts.
#include "models/markdown/code_highlighter.h"

#include <QRegularExpression>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QString shownText(QString html)
{
    static const QRegularExpression spans(QStringLiteral("<span style=\"[^\"]*\">|</span>"));
    html.remove(spans);
    html.replace(QLatin1String("<br/>"), QLatin1String("\n"));
    html.replace(QLatin1String("&nbsp;&nbsp;&nbsp;&nbsp;"), QLatin1String("\t"));
    html.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&quot;"), QLatin1String("\""));
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const QStringList languages = [] {
        QStringList l = CodeHighlighter::languages();
        l << QStringLiteral("cpp") << QString();
        return l;
    }();
    const QString& language = languages[data[0] % languages.size()];
    const QString code = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString html = CodeHighlighter::toHtml(code, language);
    // Four spaces and a tab look alike once shown; carriage returns are dropped.
    QString expected = code;
    expected.remove(QLatin1Char('\r'));
    expected.replace(QLatin1Char('\t'), QLatin1String("    "));
    QString shown = shownText(html);
    shown.replace(QLatin1Char('\t'), QLatin1String("    "));
    if (shown != expected)
        std::abort();
    return 0;
}
