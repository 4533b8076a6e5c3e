#pragma once
// Our RFC 4180 reader and writer. The reader is lenient (quotes in the middle of a field are
// text, an unclosed quote runs to the end); the writer quotes only the fields that need it.
#include <QList>
#include <QString>
#include <QStringList>

namespace Csv {
// Records of a text whose line ends are LF. A final line end does not start an empty record;
// an empty text has no records.
QList<QStringList> parse(const QString& text);
// A field holding the separator (a comma unless given), a double quote, a CR or an LF between
// double quotes, its quotes doubled.
QString escapeField(const QString& field, QChar separator = QLatin1Char(','));
// A field a spreadsheet would run as a formula ("=", "+", "-" or "@" first) behind an apostrophe,
// which the spreadsheet takes as "text" and does not show; any other field unchanged.
QString guardFormula(const QString& field);
// Fields joined by ",", records by `lineEnd`; `trailingLineEnd` adds it after the last record too;
// `guardFormulas` passes every field through guardFormula first.
QString write(const QList<QStringList>& records, const QString& lineEnd = QStringLiteral("\r\n"), bool trailingLineEnd = false,
              bool guardFormulas = false);
}  // namespace Csv
