#include "services/logging_http_client.h"

#include "utils/app_clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QSysInfo>

namespace {
QString g_directoryOverride;
QString g_resolvedPath;
// The log stays open between lines: opening, checking and closing it for every line held the
// window's thread a millisecond per few requests, which a page asking 200 sources at once felt.
QMutex g_logMutex;
QFile* g_logFile = nullptr;
}  // namespace

QString FileLogger::logFilePath()
{
    if (!g_resolvedPath.isEmpty())
        return g_resolvedPath;
    QString dir = g_directoryOverride;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    g_resolvedPath = dir + QStringLiteral("/http_logs.txt");
    return g_resolvedPath;
}

void FileLogger::setDirectoryForTesting(const QString& directory)
{
    g_directoryOverride = directory;
    g_resolvedPath.clear();
}

QString FileLogger::formatTimestamp(const QDateTime& time)
{
    // Qt keeps milliseconds only; the six-digit form never arises from QDateTime.
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

bool FileLogger::log(const QString& message)
{
    const QString path = logFilePath();
    const QString line = QLatin1Char('[') + formatTimestamp(AppClock::now()) + QStringLiteral("] ") + message + QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    QMutexLocker lock(&g_logMutex);
    if (!g_logFile)
        g_logFile = new QFile;  // kept to the end of the process
    QFile& file = *g_logFile;
    // Another place, or the file removed under it: the next line opens the file again, so it
    // lands where the log is now, never in a file no one can see.
    if (file.isOpen() && (file.fileName() != path || !QFileInfo::exists(path)))
        file.close();
    if (!file.isOpen()) {
        file.setFileName(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            // A missing documents folder is created once; anything else loses this line only.
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
                return false;
        }
    }
    // Written through at once: a reader of the file (the upload, a crash report) sees every line.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        return false;
    }
    return true;
}

bool FileLogger::empty(QString* why)
{
    QMutexLocker lock(&g_logMutex);
    if (g_logFile && g_logFile->isOpen())
        g_logFile->close();
    QFile file(logFilePath());
    if (file.resize(0))
        return true;
    if (why)
        *why = file.errorString();
    return false;
}

QString FileLogger::getDeviceId()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    return id.isEmpty() ? QSysInfo::machineHostName() : QString::fromLatin1(id);
}
