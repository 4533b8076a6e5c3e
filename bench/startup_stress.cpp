// Restarts the real app again and again with a restored session, as a user's desktop starts it: an X
// server (Xvfb), the threaded render loop on OpenGL (Mesa's software rasteriser), the home page in
// grid and in briefing view, light and dark, both brands. Each start runs until the deferred
// start-up has finished and the app quits by itself; a start that crashed, aborted, ended with an
// error or never drew the home page counts as failed. QT_QUICK_BACKEND=software (as the tests run)
// draws on the main thread and hides what only a render thread shows.
//
//   startup_stress [starts per case] [brand] [view] [theme]   (default 50, every brand, view and theme)
//
// Needs Xvfb, dbus-run-session and gnome-keyring-daemon, and the local ports 9996-9999 free. Prints
// the failures per case with each failed start's last console lines; the last line sums them up.
#include "bench_service.h"
#include "build_paths.h"
#include "child_process.h"
#include "config/brand_config.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/preferences.h"
#include "wait_for.h"
#include "xvfb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {
const QByteArray kRootFrame = "[MAIN] \xF0\x9F\x94\x84 Starting deferred initialization...";
const QByteArray kDeferredDone = "[MAIN] \xE2\x9C\x85 Deferred initialization complete";
const QByteArray kRestored = "[MAIN] \xE2\x9C\x85 AuthService initialized, authenticated: true";

struct Account {
    const char* brand;
    const char* email;
    const char* password;
    const char* binary;
};
const Account kAccounts[] = {
    {"mendara", "demo@mendara.example", "Nerio-Demo-2026", build_paths::appMainMendara},
    {"quorvel", "demo@quorvel.example", "Quorvel-Demo-2026", build_paths::appMainQuorvel},
};

struct Outcome {
    bool ok = false;
    QString why;
    QString tail;  // the last console lines of a failed start
};

Outcome startOnce(const QString& binary, const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QSG_RENDER_LOOP"), QStringLiteral("threaded"));
    env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    // A machine with no GPU draws in Qt Quick's software renderer unless OpenGL is asked for: asked
    // here, it starts as a desktop with a GPU does (OpenGL, a render thread).
    env.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
    env.insert(QStringLiteral("APP_AUDIO_OUTPUT"), QStringLiteral("null"));
    env.remove(QStringLiteral("QT_QUICK_BACKEND"));
    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    // With STARTUP_STRESS_GDB=1 each start runs under gdb, and a failed one shows the backtrace of
    // every thread instead of the console's last lines.
    const bool underGdb = qEnvironmentVariable("STARTUP_STRESS_GDB") == QLatin1String("1");
    if (underGdb)
        app.start(QStringLiteral("gdb"), {QStringLiteral("-q"), QStringLiteral("-batch"), QStringLiteral("-ex"),
                                          QStringLiteral("run"), QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30"),
                                          QStringLiteral("--args"), binary, QStringLiteral("--quit-after-startup")});
    else
        app.start(binary, {QStringLiteral("--quit-after-startup")});
    Outcome out;
    const bool finished = app.waitForFinished(60000);
    const QByteArray console = app.readAll();
    const QList<QByteArray> lines = console.split('\n');
    qsizetype from = std::max<qsizetype>(0, lines.size() - 12);
    if (underGdb) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith("Thread ") && lines[i].contains(" received signal ")) {
                from = i;
                break;
            }
    }
    for (qsizetype i = from; i < lines.size(); ++i)
        out.tail += QStringLiteral("      | ") + QString::fromUtf8(lines[i]) + QLatin1Char('\n');
    if (underGdb && console.contains(" received signal ")) {
        out.why = QStringLiteral("crashed");
        return out;
    }
    if (!finished) {
        app.kill();
        app.waitForFinished();
        out.why = QStringLiteral("did not quit within 60 s");
    } else if (app.exitStatus() == QProcess::CrashExit) {
        out.why = QStringLiteral("crashed");
    } else if (app.exitCode() != 0) {
        out.why = QStringLiteral("exit code %1").arg(app.exitCode());
    } else if (!console.contains(kRestored)) {
        out.why = QStringLiteral("the session was not restored");
    } else if (!console.contains(kRootFrame) || !console.contains(kDeferredDone)) {
        out.why = QStringLiteral("the home page's first frame never came");
    } else {
        out.ok = true;
    }
    return out;
}

// In the keyring child: one brand's demo owner signed in against the local service, then the
// restarts of every view and theme asked for.
int runBrand(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int starts = args.value(1).toInt();
    const QString brand = args.value(2);
    const QStringList views = args.value(3).split(QLatin1Char(','));
    const QStringList themes = args.value(4).split(QLatin1Char(','));
    const Account* account = nullptr;
    for (const Account& a : kAccounts)
        if (brand == QLatin1String(a.brand))
            account = &a;
    if (!account)
        return 2;
    BrandConfig::initialize(brand);
    QGuiApplication::setApplicationName(BrandConfig::appName());
    QGuiApplication::setOrganizationName(BrandConfig::appName());
    if (!bench::localPortsFree()) {
        std::printf("%s: skipped (the local ports 9996-9999 are in use)\n", account->brand);
        return 0;
    }
    apptest::Xvfb x;
    if (!x.start(90, 120, QStringLiteral("1440x900x24"))) {
        std::printf("%s: skipped (Xvfb did not start)\n", account->brand);
        return 0;
    }
    QTemporaryDir data;
    QProcess service;
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start(QString::fromUtf8(build_paths::localServiceBin), {QStringLiteral("--data-dir"), data.path()});
    for (int i = 0; i < 100 && bench::localPortsFree(); ++i)
        QThread::msleep(50);
    QThread::msleep(200);  // every role listening, not only the first
    try {
        apptest::waitForOrThrow(DioClient::instance().init());
        apptest::waitForOrThrow(AuthService::instance().initialize());
        if (!apptest::waitForOrThrow(AuthService::instance().signInWithEmail(QString::fromLatin1(account->email),
                                                                             QString::fromLatin1(account->password))))
            throw std::runtime_error("no user");
    } catch (const std::exception& e) {
        std::printf("%s: skipped (the demo sign-in failed: %s)\n", account->brand, e.what());
        return 0;
    }
    int failedTotal = 0;
    for (const QString& view : views) {
        for (const QString& theme : themes) {
            // The restored session's preferences, as the app left them last time.
            Preferences::instance().setString(QStringLiteral("dashboard.view_mode"), view);
            Preferences::instance().setString(QStringLiteral("theme_mode"), theme);
            Preferences::instance().flush();
            int failed = 0;
            QString report;
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < starts; ++i) {
                const Outcome o = startOnce(QString::fromLatin1(account->binary), x.display);
                if (!o.ok) {
                    ++failed;
                    if (failed <= 3)
                        report += QStringLiteral("    start %1: %2\n%3").arg(i + 1).arg(o.why, o.tail);
                }
                std::fprintf(stderr, "\r  %s %s %s: %d/%d, %d failed", account->brand, qPrintable(view), qPrintable(theme), i + 1,
                             starts, failed);
            }
            std::fprintf(stderr, "\n");
            std::printf("  %s, %s view, %s theme: %d of %d starts failed (%.1f s a start)\n%s", account->brand, qPrintable(view),
                        qPrintable(theme), failed, starts, clock.elapsed() / 1000.0 / std::max(1, starts), qPrintable(report));
            std::fflush(stdout);
            failedTotal += failed;
        }
    }
    std::printf("FAILED %d\n", failedTotal);
    service.terminate();
    service.waitForFinished(5000);
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    // The bench itself needs no screen; the app it starts gets the X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariable("APP_SESSION_KEYRING") == QLatin1String("1"))
        return runBrand(argc, argv);

    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int starts = args.size() > 1 ? std::max(1, args[1].toInt()) : 50;
    const QStringList brands = args.size() > 2 ? QStringList{args[2]} : QStringList{"mendara", "quorvel"};
    const QString views = args.size() > 3 ? args[3] : QStringLiteral("grid,briefing");
    const QString themes = args.size() > 4 ? args[4] : QStringLiteral("light,dark");
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        std::printf("startup_stress: skipped (needs Xvfb)\n");
        return 0;
    }
    std::printf("startup_stress: %d starts per case, restored session, Xvfb, threaded render loop on OpenGL\n", starts);
    std::fflush(stdout);
    int failed = 0;
    int cases = 0;
    for (const QString& brand : brands) {
        const auto run = apptest::runUnderSessionKeyring(QString::fromUtf8(build_paths::sessionKeyringScript),
                                                         {QString::number(starts), brand, views, themes}, 4 * 3600 * 1000);
        if (!run.ran) {
            std::printf("startup_stress: skipped (needs dbus-run-session and gnome-keyring-daemon)\n");
            return 0;
        }
        for (const QString& line : run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("FAILED "))) {
                failed += line.mid(7).toInt();
                ++cases;
            } else {
                std::printf("%s\n", qPrintable(line));
            }
        }
        std::fflush(stdout);
    }
    std::printf("startup_stress: %d failed starts over %d brand(s)\n", failed, cases);
    return 0;
}
