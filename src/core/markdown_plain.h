#pragma once
#include <QString>

// The words of a Markdown text on one line, for the previews of a list: marks, headings, list
// bullets and table rules gone, runs of white space (line breaks included) made one space.
QString plainFromMarkdown(const QString& markdown);
