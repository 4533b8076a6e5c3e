#pragma once
// An X server of the caller's own on the first free display number of a range, stopped with the
// object. Suites that run side by side take ranges of their own; two runs of one suite at once
// (two checkouts tested on one machine) each end up on a number of their own.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

namespace apptest {

class Xvfb {
public:
    bool start(int firstDisplay, int lastDisplay, const QString& screen)
    {
        for (int n = firstDisplay; n < lastDisplay; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            _process.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                                    screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!_process.waitForStarted(5000))
                return false;
            for (int i = 0; i < 100; ++i) {
                // Another suite's server may have taken the number between the look above and this
                // start: its socket shows up too, and ours exits on the lock it cannot take. The
                // display is ours only when the lock names our own server.
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                    const qint64 holder = lockHolder(n);
                    if (holder == _process.processId() && _process.state() == QProcess::Running) {
                        display = QStringLiteral(":%1").arg(n);
                        return true;
                    }
                    if (holder > 0 && holder != _process.processId())
                        break;  // another's: ours would only wait on its lock
                }
                if (_process.state() == QProcess::NotRunning)
                    break;
                QThread::msleep(50);
            }
            _process.kill();
            _process.waitForFinished();
        }
        return false;
    }
    ~Xvfb()
    {
        if (_process.state() != QProcess::NotRunning) {
            _process.terminate();
            if (!_process.waitForFinished(3000))
                _process.kill();
        }
    }
    QString display;

private:
    // The process id the display's lock file names (0 when there is none to read): the X server
    // writes its own there before it opens its socket.
    static qint64 lockHolder(int n)
    {
        QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(n));
        return lock.open(QIODevice::ReadOnly) ? lock.readAll().trimmed().toLongLong() : 0;
    }

    QProcess _process;
};

}  // namespace apptest
