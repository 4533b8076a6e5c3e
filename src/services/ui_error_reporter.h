#pragma once
#include <QString>

// How an uncaught UI error is reported: four console lines and one file-log line, all under the
// "[UI_ERROR]" tag. The stack is its first 12 lines, or "<no stack>" when there is none.
void reportUiError(const QString& text, const QString& library, const QString& context, const QString& stack);
