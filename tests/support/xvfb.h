#pragma once
// An X server of the caller's own on the first free display number of a range, stopped with the
// object. Suites that run side by side take ranges of their own; two runs of one suite at once
// (two checkouts tested on one machine) each end up on a number of their own.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace apptest {

class Xvfb {
public:
    bool start(int firstDisplay, int lastDisplay, const QString& screen)
    {
        for (int n = firstDisplay; n < lastDisplay; ++n) {
            // A number whose lock names a live server is another's. A socket or lock left by a
            // server that was killed is no one's: the X server clears it itself, so the number is
            // tried (skipping such leftovers used the range up, run after run).
            if (const qint64 holder = lockHolder(n); holder > 0 && alive(holder))
                continue;
            _process.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                                    screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!_process.waitForStarted(60000))
                return false;
            // Until the server listens or ends, however long a busy machine takes: it writes its
            // own process id into the lock before it opens its socket, and exits on a lock another
            // live server holds. Another suite's server may have taken the number between the look
            // above and this start: the display is ours only when the lock names our own server.
            QElapsedTimer patience;
            patience.start();
            while (_process.state() == QProcess::Running && patience.elapsed() < 120000) {
                const qint64 holder = lockHolder(n);
                if (holder > 0 && holder != _process.processId() && alive(holder))
                    break;  // another's: ours would only wait on its lock
                if (holder == _process.processId() && listening(n)) {
                    display = QStringLiteral(":%1").arg(n);
                    return true;
                }
                // Waited on, not slept: the process's end reaches QProcess only through a wait
                // or an event loop, and a suite's thread has none, so a server that gave up
                // (another took its number) would look alive here for the whole two minutes.
                if (_process.waitForFinished(20))
                    break;
            }
            stop();
        }
        return false;
    }
    ~Xvfb() { stop(); }
    QString display;

private:
    // Asked to end, the server removes its socket and lock; killed, it would leave them behind.
    void stop()
    {
        if (_process.state() == QProcess::NotRunning)
            return;
        _process.terminate();
        if (!_process.waitForFinished(30000)) {
            _process.kill();
            _process.waitForFinished();
        }
    }
    // The display's socket takes a connection: a server listens there (a socket file a killed
    // server left behind refuses it until ours replaces it).
    static bool listening(int n)
    {
        const QByteArray path = QStringLiteral("/tmp/.X11-unix/X%1").arg(n).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }
    static bool alive(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }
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
