#include "services/ui_error_reporter.h"

#include "utils/debug_print.h"
#include "services/logging_http_client.h"

#include <QStringList>

void reportUiError(const QString& text, const QString& library, const QString& context, const QString& stack)
{
    static const QString tag = QStringLiteral("[UI_ERROR]");
    QStringList lines = stack.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() > 12)
        lines = lines.mid(0, 12);
    const QString stackText = lines.isEmpty() ? QStringLiteral("<no stack>") : lines.join(QLatin1Char('\n'));
    debugPrint(tag + QLatin1Char(' ') + text);
    debugPrint(tag + QStringLiteral(" library=") + library);
    debugPrint(tag + QStringLiteral(" context=") + context);
    debugPrint(tag + QStringLiteral(" stack:\n") + stackText);
    FileLogger::log(tag + QLatin1Char(' ') + text + QStringLiteral(" | library=") + library + QStringLiteral(" | context=") +
                    context + QLatin1Char('\n') + stackText);
}
