#pragma once
#include <QString>

// How an uncaught UI error is reported: four console lines and one file-log line, all under the
// "[UI_ERROR]" tag. The stack is its first 12 lines, or "<no stack>" when there is none.
void reportUiError(const QString& text, const QString& library, const QString& context, const QString& stack);

// The process-wide UI error hook, installed once early in start-up (before any QML engine
// exists). From then on every error a QML engine reports with its standard presentation (the
// console line that names the document, line and column) still reaches the console, and is also
// reported with reportUiError: the error text, the document and line as the context, and as the
// stack the frames the engine gives (the error's own location, then any further lines of its
// message). Console lines written by QML code itself and C++ messages are not UI errors.
namespace UiErrorHook {
void install();
bool isInstalled();
}  // namespace UiErrorHook
