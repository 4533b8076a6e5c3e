#pragma once
// Runs a brand executable as a user's machine would: offscreen, in the given home folder, with
// --quit-after-startup; gives its console lines and its file-log entries.
#include "child_process.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace apptest {
struct Run {
    int exitCode = -1;
    QStringList console;
    QStringList fileLog;  // one entry per "[time] " line start
};

// Without `keepSessionBus` the session bus is removed, so the secure store is absent.
inline Run runApp(const QString& binary, const QString& home, bool keepSessionBus = false)
{
    QProcess process;
    process.setProcessEnvironment(userMachineEnvironment(home, keepSessionBus));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(binary, {QStringLiteral("--quit-after-startup")});
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.console = QString::fromUtf8(process.readAll()).split(QLatin1Char('\n'));

    QFile log(home + QStringLiteral("/Documents/http_logs.txt"));
    if (log.open(QIODevice::ReadOnly)) {
        static const QRegularExpression lineStart(QStringLiteral(R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}\] )"));
        for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto m = lineStart.match(line);
            if (m.hasMatch())
                run.fileLog << line.mid(m.capturedLength());
            else if (!run.fileLog.isEmpty())
                run.fileLog.last() += QLatin1Char('\n') + line;  // a message with line breaks
        }
    }
    return run;
}

// Every expected line appears, in this order (other lines may come between them).
inline QString checkOrder(const QStringList& lines, const QStringList& expected, bool prefixOnly = false)
{
    qsizetype from = 0;
    for (const QString& want : expected) {
        qsizetype found = -1;
        for (qsizetype i = from; i < lines.size(); ++i) {
            if (prefixOnly ? lines.at(i).startsWith(want) : lines.at(i) == want) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return QStringLiteral("missing or out of order: ") + want;
        from = found + 1;
    }
    return {};
}
}  // namespace apptest
