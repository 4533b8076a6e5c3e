#include "services/ui_error_reporter.h"

#include "utils/debug_print.h"
#include "services/logging_http_client.h"

#include <QCoreApplication>
#include <QRegularExpression>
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

namespace {
QtMessageHandler g_previousUiHandler = nullptr;
bool g_hookInstalled = false;

// A QML or JavaScript document as the engine names it in the message context.
bool isUiDocument(const char* file)
{
    if (!file || !*file)
        return false;
    const QString name = QString::fromUtf8(file);
    return name.startsWith(QLatin1String("qrc:")) || name.startsWith(QLatin1String("file:")) ||
           name.endsWith(QLatin1String(".qml")) || name.endsWith(QLatin1String(".js")) || name.endsWith(QLatin1String(".mjs"));
}

void reportFromMessage(const QMessageLogContext& context, const QString& message)
{
    const QString document = QString::fromUtf8(context.file);
    QStringList lines = message.split(QLatin1Char('\n'));
    QString first = lines.takeFirst();
    // The engine's presentation is "<document>:<line>[:<column>]: <text>".
    QString location = document + QLatin1Char(':') + QString::number(context.line);
    static const QRegularExpression prefix(QStringLiteral("^(.*?:\\d+(?::\\d+)?): "));
    if (const auto m = prefix.match(first); m.hasMatch() && m.captured(1).startsWith(document)) {
        location = m.captured(1);
        first = first.mid(m.capturedLength());
    }
    QStringList frames{QStringLiteral("at ") + location};
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            frames << line.trimmed();
    reportUiError(first, QStringLiteral("qml"), document + QLatin1Char(':') + QString::number(context.line),
                  frames.join(QLatin1Char('\n')));
}

void uiErrorHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The toolkit's own presentation first, so the console keeps it in its usual place.
    if (g_previousUiHandler)
        g_previousUiHandler(type, context, message);
    const bool engineCategory = context.category && qstrcmp(context.category, "default") == 0;
    if (type == QtDebugMsg || type == QtInfoMsg || !engineCategory || !isUiDocument(context.file))
        return;
    // Reported after the handler returns: lines printed from inside a message handler bypass
    // every handler (Qt's guard against recursion), so the console log would never keep them.
    // It also moves a report from a loader thread onto the UI thread.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const QByteArray file(context.file);
    const int line = context.line;
    QMetaObject::invokeMethod(
        app,
        [file, line, message] {
            const QMessageLogContext copy(file.constData(), line, nullptr, "default");
            reportFromMessage(copy, message);
        },
        Qt::QueuedConnection);
}
}  // namespace

void UiErrorHook::install()
{
    if (g_hookInstalled)
        return;
    g_hookInstalled = true;
    g_previousUiHandler = qInstallMessageHandler(uiErrorHandler);
}

bool UiErrorHook::isInstalled() { return g_hookInstalled; }
