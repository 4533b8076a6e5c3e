#include "services/logging_http_client.h"

#include "utils/app_clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace {
QString g_directoryOverride;
QString g_resolvedPath;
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
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // A missing documents folder is created once; anything else loses this line only.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
    }
    const QByteArray bytes = line.toUtf8();
    return file.write(bytes) == bytes.size();
}

QString FileLogger::getDeviceId()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    return id.isEmpty() ? QSysInfo::machineHostName() : QString::fromLatin1(id);
}
