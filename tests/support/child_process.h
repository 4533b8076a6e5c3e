#pragma once
// Child processes of the tests and benches: the environment of a run as on a user's machine, and a
// run under a private session bus with an unlocked keyring.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace apptest {

// The offscreen platform on a desktop-sized screen (the tests' own, tests/support/desktop_screen.json).
QString offscreenDesktopPlatform();

// Offscreen on a desktop-sized screen with the software backend, in its own home folder. Without `keepSessionBus` the
// session bus is removed, so the secure store is absent.
inline QProcessEnvironment userMachineEnvironment(const QString& home, bool keepSessionBus)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!keepSessionBus)
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), offscreenDesktopPlatform());
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    return env;
}

struct KeyringRun {
    bool ran = false;  // false: the tools for a private keyring are missing
    bool finished = false;
    int exitCode = -1;
    QString output;  // the child's standard output
};

// Runs this executable again through `script` (which starts a session bus and an unlocked
// gnome-keyring and sets APP_SESSION_KEYRING=1) with `arguments`; its errors go to ours.
inline KeyringRun runUnderSessionKeyring(const QString& script, const QStringList& arguments, int timeoutMs)
{
    KeyringRun run;
    if (!QFileInfo::exists(script) || QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty())
        return run;
    run.ran = true;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral("sh"), QStringList{script, QCoreApplication::applicationFilePath()} + arguments);
    run.finished = child.waitForFinished(timeoutMs);
    run.exitCode = child.exitCode();
    run.output = QString::fromUtf8(child.readAllStandardOutput());
    return run;
}
}  // namespace apptest
