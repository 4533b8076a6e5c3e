#include "services/console_log_service.h"

#include "utils/app_clock.h"
#include "utils/log_redaction.h"

#include <QThread>
#include <QtGlobal>
#include <cstdio>

namespace {
QtMessageHandler g_previousHandler = nullptr;

LogLevel levelFor(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return LogLevel::debug;
    case QtInfoMsg: return LogLevel::info;
    case QtWarningMsg: return LogLevel::warning;
    case QtCriticalMsg:
    case QtFatalMsg: return LogLevel::error;
    }
    return LogLevel::info;
}

void captureHandler(QtMsgType type, const QMessageLogContext& context, const QString& given)
{
    // What the toolkit prints of an address it was handed (a link it could not open) carries that
    // address whole: its secrets are hidden before the line is kept here or printed further on.
    const QString message = LogRedaction::hideUrlSecrets(given);
    // App lines arrive as info through debugPrint; Qt's own messages keep their severity.
    // Qt prints from its own threads too (render loop, loaders, network): those lines are
    // recorded on the service's thread, never by touching the ring from another one.
    ConsoleLogService& service = ConsoleLogService::instance();
    const LogLevel level = levelFor(type);
    if (QThread::currentThread() == service.thread())
        service.record(message, level);
    else
        QMetaObject::invokeMethod(
            &service, [&service, message, level] { service.record(message, level); }, Qt::QueuedConnection);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
}  // namespace

QString logLevelLabel(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QStringLiteral("DBG");
    case LogLevel::info: return QStringLiteral("INF");
    case LogLevel::warning: return QStringLiteral("WRN");
    case LogLevel::error: return QStringLiteral("ERR");
    }
    return QStringLiteral("INF");
}

ConsoleLogService& ConsoleLogService::instance()
{
    static ConsoleLogService service;
    return service;
}

void ConsoleLogService::initialize()
{
    if (_capturing)
        return;
    _capturing = true;
    g_previousHandler = qInstallMessageHandler(captureHandler);
}

void ConsoleLogService::log(const QString& text, LogLevel level) { record(QStringLiteral("[Messaging] ") + text, level); }

void ConsoleLogService::record(const QString& text, LogLevel level)
{
    ConsoleLogEntry entry{text, level, AppClock::now()};
    _entries.append(entry);
    if (_entries.size() > maxEntries)
        _entries.remove(0, _entries.size() - maxEntries);
    emit entryAdded(entry);
}
