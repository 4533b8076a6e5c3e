#pragma once
// Syntax colouring of a code block as a rich-text fragment, in one fixed light palette for both
// app themes: comments grey; variables, tags and names red; numbers, literals and types amber;
// strings green; titles (the name a function or class is declared with) blue; keywords purple;
// plain code dark grey. A small tokenizer of its own: C-like languages, Python, shells, JSON,
// SQL and markup share it; a block that names no language is coloured as C-like code.
#include <QString>
#include <QStringList>

namespace CodeHighlighter {
QString toHtml(const QString& code, const QString& language);
// The language names coloured by rules of their own; any other name (or none) is C-like code.
QStringList languages();
}
