#include "services/artifact_panel/csv_codec.h"

namespace Csv {
QList<QStringList> parse(const QString& text)
{
    QList<QStringList> records;
    if (text.isEmpty())
        return records;
    QStringList record;
    QString field;
    bool quoted = false;    // inside a quoted section
    bool sawQuote = false;  // the field began with a quote
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            sawQuote = false;
        } else if (c == QLatin1Char('\n')) {
            record << field;
            records << record;
            // A new list, not clear(): clearing a shared list allocates the old capacity again,
            // so after one very wide record every record would reserve its width.
            record = QStringList();
            field.clear();
            sawQuote = false;
        } else if (c == QLatin1Char('"') && field.isEmpty() && !sawQuote) {
            quoted = true;
            sawQuote = true;
        } else {
            field += c;  // a stray quote in an unquoted field, or text after a closing quote
        }
    }
    // The last record, unless the text ended with its line end.
    if (!field.isEmpty() || !record.isEmpty() || sawQuote || text.back() != QLatin1Char('\n')) {
        record << field;
        records << record;
    }
    return records;
}

QString escapeField(const QString& field, QChar separator)
{
    if (!field.contains(separator) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\r')) &&
        !field.contains(QLatin1Char('\n')))
        return field;
    QString out = field;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString guardFormula(const QString& field)
{
    if (field.isEmpty())
        return field;
    switch (field.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@': return QLatin1Char('\'') + field;
    default: return field;
    }
}

QString write(const QList<QStringList>& records, const QString& lineEnd, bool trailingLineEnd, bool guardFormulas)
{
    QString out;
    for (qsizetype r = 0; r < records.size(); ++r) {
        if (r > 0)
            out += lineEnd;
        const QStringList& record = records[r];
        for (qsizetype f = 0; f < record.size(); ++f) {
            if (f > 0)
                out += QLatin1Char(',');
            out += escapeField(guardFormulas ? guardFormula(record[f]) : record[f]);
        }
    }
    if (trailingLineEnd && !records.isEmpty())
        out += lineEnd;
    return out;
}
}  // namespace Csv
