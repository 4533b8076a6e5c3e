#pragma once
// An X server of the caller's own on the first free display number of a range, stopped with the
// object. Suites that run side by side take ranges of their own.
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
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                    display = QStringLiteral(":%1").arg(n);
                    return true;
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
    QProcess _process;
};

}  // namespace apptest
