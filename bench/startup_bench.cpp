// Process start to the first frames of the real app, side by side with a bare Qt Quick window this
// bench builds of its own (bare_quick_window: linked against Qt Quick alone, on the same platform,
// clock and marker), alternating which runs first, for:
//   - no stored session: the splash's frame and the sign-in page's first frame;
//   - a restored session with the local service up: the splash's frame, the home page's first frame
//     and the time start-up waited on the network to restore the session;
//   - a restored session against a backend that accepts connections and never answers, and one
//     whose connections are refused: the splash's frame and the home page's first frame (the
//     session context kept from the last run, confirmed once the service answers);
//   - idle memory: the sign-in page left running past its deferred start-up against the bare
//     window left open, offscreen and (when Xvfb is installed) on an X server of its own, where
//     each draws in the graphics it picks as on a desktop; offscreen also the bare window showing
//     the page's text and the stock controls it is built on, the floor under the page's figure;
//   - text alone: the bare window showing the sign-in page's text in its fonts, and nothing else;
//     and the toolkit's floor under the sign-in page: that window also showing the stock controls
//     the page is built on.
// The restored cases need a stored session in a real keychain: they run in a child under a private
// session bus with an unlocked gnome-keyring (as the keychain test runs), and need the local ports
// 9996-9999 free for the few seconds they take. Prints figures, the median per-pair ratios last;
// never fails on them.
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
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {
const QByteArray kBareFrame = "BARE_WINDOW_FRAME";
const QByteArray kSplashFrame = "[MAIN] Splash window painted";
const QByteArray kRootFrame = "[MAIN] \xF0\x9F\x94\x84 Starting deferred initialization...";
const QByteArray kPageComplete = "[SHELL] First page complete";
const QByteArray kAuthStart = "[MAIN] About to initialize AuthService...";
const QByteArray kAuthDone = "[MAIN] \xE2\x9C\x85 AuthService initialized, authenticated: ";
const char* kRatioTag = "RATIO ";
const char* kInstructionsTag = "INSTRUCTIONS ";
const QByteArray kInstructionsKey = "instructions";  // a case's count, beside its ratios

struct Spawn {
    QString program;
    QStringList arguments;
    QString home;               // empty: a fresh one per run
    QString seededPreferences;  // copied into the run's home before it starts
    bool sessionBus = false;
    QString display;  // an X server's display: the child runs there, in the graphics it picks itself
};

// The resident memory of a running child, in KiB (Linux's /proc; -1 where it cannot be read): all of
// it, and the pages of its own executable file among them.
struct Resident {
    long totalKb = -1;
    long programKb = -1;
};
Resident residentOf(qint64 pid, const QString& program)
{
    Resident resident;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return resident;
    const QByteArray programPath = QFileInfo(program).canonicalFilePath().toUtf8();
    bool inProgram = false;
    long total = 0, own = 0;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        if (line.at(0) >= 'a' || std::isdigit(static_cast<unsigned char>(line.at(0)))) {
            // A mapping's own line: "start-end perms offset dev inode [path]".
            const qsizetype slash = line.indexOf('/');
            inProgram = slash > 0 && line.mid(slash).trimmed() == programPath;
        } else if (line.startsWith("Rss:")) {
            const long kb = line.mid(4).trimmed().split(' ').constFirst().toLong();
            total += kb;
            if (inProgram)
                own += kb;
        }
    }
    resident.totalKb = total;
    resident.programKb = own;
    return resident;
}

// Milliseconds from the spawn to each marker seen on the child's output; the child is ended once
// the last marker has been seen (or after `limitMs`). With `idle`, the child is left to settle for
// `settleMs` after the last marker and its resident memory is read then. With `outputCopy`, the
// child's output is left there.
std::map<QByteArray, double> spawnUntil(const Spawn& spawn, const QList<QByteArray>& markers, int limitMs = 60000,
                                        Resident* idle = nullptr, int settleMs = 0, QByteArray* outputCopy = nullptr)
{
    QTemporaryDir fresh;
    const QString home = spawn.home.isEmpty() ? fresh.path() : spawn.home;
    QProcessEnvironment env = apptest::userMachineEnvironment(home, spawn.sessionBus);
    if (!spawn.display.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), spawn.display);
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
    }
    if (!spawn.seededPreferences.isEmpty()) {
        const QString target = home + QStringLiteral("/.config/") + BrandConfig::appName() + QLatin1Char('/') +
                               BrandConfig::appName() + QStringLiteral("/preferences.ini");
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(spawn.seededPreferences, target);
    }

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    std::map<QByteArray, double> seen;
    QElapsedTimer clock;
    clock.start();
    process.start(spawn.program, spawn.arguments);
    QByteArray output;
    while (seen.size() < size_t(markers.size()) && clock.elapsed() < limitMs) {
        if (!process.waitForReadyRead(50) && process.state() == QProcess::NotRunning)
            break;
        output += process.readAll();
        const double now = clock.nsecsElapsed() / 1e6;
        for (const QByteArray& marker : markers)
            if (!seen.count(marker) && output.contains(marker))
                seen[marker] = now;
    }
    if (idle) {
        *idle = {};
        QElapsedTimer settle;
        settle.start();
        while (seen.size() == size_t(markers.size()) && process.state() == QProcess::Running && settle.elapsed() < settleMs) {
            process.waitForReadyRead(50);
            process.readAll();
        }
        if (seen.size() == size_t(markers.size()) && process.state() == QProcess::Running)
            *idle = residentOf(process.processId(), spawn.program);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (outputCopy)
        *outputCopy = output;
    if (output.contains(kAuthDone + "false") && markers.contains(kAuthDone))
        seen.erase(kAuthDone);  // the session was not restored: the figures would not mean what they say
    return seen;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The instructions a start executes up to its first frame, counted once under callgrind (a figure
// that the machine's load cannot move): the run is dumped on entering `firstFrameFunction` (the
// function that reports the frame) and that dump's total is read. -1 when valgrind is not installed
// or the run did not reach the frame. With STARTUP_BENCH_CALLGRIND_DIR set, the dump is kept there as
// `<label>.callgrind` for callgrind_annotate or KCachegrind, and the app's output to the frame as
// `<label>.log` (scripts/startup_order.py reads both).
const QString kAppFirstFrameFunction = QStringLiteral("MyApp::_deferredInitialization*");
// The signal that reports the splash's frame: the splash's own count.
const QString kAppSplashFunction = QStringLiteral("RootWindow::splashPainted*");
const QString kBareFirstFrameFunction = QStringLiteral("bareWindowFirstFrame");

double instructionsToFirstFrame(const Spawn& spawn, const QByteArray& marker, const QString& firstFrameFunction,
                                const char* label)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return -1;
    QTemporaryDir out;
    Spawn counted = spawn;
    counted.program = valgrind;
    counted.arguments = QStringList{QStringLiteral("--tool=callgrind"),
                                    QStringLiteral("--callgrind-out-file=") + out.filePath(QStringLiteral("run")),
                                    QStringLiteral("--dump-before=") + firstFrameFunction, spawn.program} +
                        spawn.arguments;
    QByteArray output;
    if (!spawnUntil(counted, {marker}, 600000, nullptr, 0, &output).count(marker))
        return -1;
    // The dumps are numbered in order; the first is the run up to the frame.
    const QStringList dumps = QDir(out.path()).entryList({QStringLiteral("run.*")}, QDir::Files, QDir::Name);
    for (const QString& name : dumps) {
        if (!name.endsWith(QLatin1String(".1")))
            continue;
        QFile dump(out.filePath(name));
        if (!dump.open(QIODevice::ReadOnly))
            return -1;
        const QString keep = qEnvironmentVariable("STARTUP_BENCH_CALLGRIND_DIR");
        if (!keep.isEmpty()) {
            QString file = QString::fromUtf8(label).replace(QLatin1Char(' '), QLatin1Char('_'));
            file.remove(QLatin1Char(','));
            QDir().mkpath(keep);
            QFile::remove(keep + QLatin1Char('/') + file + QStringLiteral(".callgrind"));
            QFile::copy(dump.fileName(), keep + QLatin1Char('/') + file + QStringLiteral(".callgrind"));
            QFile log(keep + QLatin1Char('/') + file + QStringLiteral(".log"));
            if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
                log.write(output);
        }
        for (const QByteArray& line : dump.readAll().split('\n'))
            if (line.startsWith("totals:") || line.startsWith("summary:"))
                return line.mid(line.indexOf(':') + 1).trimmed().split(' ').constFirst().toDouble();
    }
    return -1;
}

// "123.4 M instructions", or a note that there is no count.
QByteArray instructionsText(double count)
{
    return count < 0 ? QByteArray("no instruction count (needs valgrind)")
                     : QByteArray::number(count / 1e6, 'f', 1) + " M instructions";
}

struct Case {
    const char* name;
    Spawn app;
    QList<QByteArray> markers;  // what the app run waits for
    bool waitsOnNetwork = false;
};

// The bare window against itself showing the sign-in page's text and nothing else (its fonts
// registered as the app registers them, a line in each size and weight the page uses): what text
// alone costs on this platform, the reference of the pages' own goals.
Spawn textAloneSpawn(bool sessionBus = false)
{
    return {QString::fromUtf8(build_paths::bareQuickWindow),
            {QStringLiteral("--text"), QString::fromUtf8(build_paths::fontDir)},
            {},
            {},
            sessionBus,
            {}};
}

// A marker's ratios against the text alone are kept under its name with this prefix.
QByteArray againstTextKey(const QByteArray& marker) { return "text:" + marker; }

// `pairs` rounds of (bare, text alone, app), the order reversed every other round. Prints per-marker
// medians and returns the median per-round ratio of each frame marker against the bare window, and
// under againstTextKey(marker) against the text alone of the same round.
std::map<QByteArray, double> runCase(const Case& c, const Spawn& bare, int pairs)
{
    std::map<QByteArray, std::vector<double>> times, ratios;
    std::vector<double> bareTimes, textTimes, network;
    int missed = 0;
    const Spawn text = textAloneSpawn(bare.sessionBus);
    spawnUntil(bare, {kBareFrame});  // warm the file cache; not counted
    spawnUntil(text, {kBareFrame});
    spawnUntil(c.app, c.markers);
    for (int i = 0; i < pairs; ++i) {
        std::map<QByteArray, double> b, t, a;
        if (i % 2 == 0) {
            b = spawnUntil(bare, {kBareFrame});
            t = spawnUntil(text, {kBareFrame});
            a = spawnUntil(c.app, c.markers);
        } else {
            a = spawnUntil(c.app, c.markers);
            t = spawnUntil(text, {kBareFrame});
            b = spawnUntil(bare, {kBareFrame});
        }
        if (!b.count(kBareFrame) || !t.count(kBareFrame) || a.size() < size_t(c.markers.size())) {
            ++missed;
            continue;
        }
        bareTimes.push_back(b[kBareFrame]);
        textTimes.push_back(t[kBareFrame]);
        for (const QByteArray& m : {kSplashFrame, kRootFrame, kPageComplete})
            if (a.count(m)) {
                times[m].push_back(a[m]);
                ratios[m].push_back(a[m] / b[kBareFrame]);
                ratios[againstTextKey(m)].push_back(a[m] / t[kBareFrame]);
            }
        if (c.waitsOnNetwork)
            network.push_back(a[kAuthDone] - a[kAuthStart]);
    }
    std::printf("  %s: %zu rounds", c.name, bareTimes.size());
    if (missed)
        std::printf(" (%d runs did not reach every marker and were left out)", missed);
    std::printf("\n    bare window %.1f ms  text alone %.1f ms", median(bareTimes), median(textTimes));
    if (times.count(kSplashFrame))
        std::printf("  splash %.1f ms", median(times[kSplashFrame]));
    if (times.count(kRootFrame))
        std::printf("  %s %.1f ms", c.waitsOnNetwork ? "home page" : "sign-in page", median(times[kRootFrame]));
    if (times.count(kPageComplete))
        std::printf("  page complete %.1f ms", median(times[kPageComplete]));
    if (c.waitsOnNetwork)
        std::printf("  (waited %.1f ms on the network)", median(network));
    std::printf("\n");
    const double instructions = instructionsToFirstFrame(c.app, kRootFrame, kAppFirstFrameFunction, c.name);
    std::printf("    %s: %s to its first frame\n", c.waitsOnNetwork ? "home page" : "sign-in page",
                instructionsText(instructions).constData());
    std::fflush(stdout);
    std::map<QByteArray, double> result;
    for (const auto& [m, r] : ratios)
        result[m] = median(r);
    result[kInstructionsKey] = instructions;
    return result;
}

// Two bare windows' first frames in alternating pairs (which goes first changes each pair), after
// one start of `measured` to warm the file cache: the medians of each and of the per-pair ratios
// measured / reference.
struct PairedFrames {
    size_t pairs = 0;
    double reference = 0;
    double measured = 0;
    double ratio = 0;
};
PairedFrames pairedFrames(const Spawn& reference, const Spawn& measured, int pairs)
{
    std::vector<double> referenceTimes, measuredTimes, ratios;
    spawnUntil(measured, {kBareFrame});  // not counted
    for (int i = 0; i < pairs; ++i) {
        std::map<QByteArray, double> r, m;
        if (i % 2 == 0) {
            r = spawnUntil(reference, {kBareFrame});
            m = spawnUntil(measured, {kBareFrame});
        } else {
            m = spawnUntil(measured, {kBareFrame});
            r = spawnUntil(reference, {kBareFrame});
        }
        if (!r.count(kBareFrame) || !m.count(kBareFrame))
            continue;
        referenceTimes.push_back(r[kBareFrame]);
        measuredTimes.push_back(m[kBareFrame]);
        ratios.push_back(m[kBareFrame] / r[kBareFrame]);
    }
    return {ratios.size(), median(referenceTimes), median(measuredTimes), median(ratios)};
}

// The bare window against itself showing the sign-in page's text. Returns the median per-pair ratio.
double textOnlyRatio(const Spawn& bare, int pairs)
{
    const PairedFrames f = pairedFrames(bare, textAloneSpawn(), pairs);
    std::printf("  text alone: %zu pairs\n    bare window %.1f ms  bare window with the sign-in page's text %.1f ms\n", f.pairs,
                f.reference, f.measured);
    std::fflush(stdout);
    return f.ratio;
}

// The toolkit's own floor under the sign-in page's first frame: the bare window showing the page's
// text and the stock controls the page is built on (Qt Quick Controls' Basic style: two fields and
// a button, nothing of the app) against the text alone. Returns the median per-pair ratio.
double toolkitFloorRatio(int pairs)
{
    const Spawn text = textAloneSpawn();
    Spawn toolkit = text;
    toolkit.arguments << QStringLiteral("--controls");
    const PairedFrames f = pairedFrames(text, toolkit, pairs);
    std::printf("  the toolkit's floor: %zu pairs\n    text alone %.1f ms  the page's text and stock controls %.1f ms"
                " (%.2f times the text alone)\n",
                f.pairs, f.reference, f.measured, f.ratio);
    std::fflush(stdout);
    return f.ratio;
}

// Idle resident memory of the sign-in page (the app left running after its first frame, past its
// deferred start-up) against the bare window left open, over `runs` alternating runs; returns the
// median ratio. With `display`, both run on that X server as on a desktop, each in the graphics it
// picks (here the bare window draws through Mesa's software OpenGL, the app without OpenGL).
// Offscreen it also reads the bare window showing the page's text and stock controls, and that
// window taking the start's own steps too (the floor), and returns the page's ratio to that floor in
// `againstFloor`.
double idleMemoryRatio(const QString& app, int runs, const QString& display = {}, double* againstFloor = nullptr)
{
    constexpr int settleMs = 2000;
    Spawn bare{QString::fromUtf8(build_paths::bareQuickWindow), {QStringLiteral("--stay")}, {}, {}, false, display};
    Spawn signIn{app, {}, {}, {}, false, display};
    // Offscreen, the floor under the page's figure: the bare window with the page's text and the
    // stock controls it is built on, nothing of the app. (On an X desktop the bare window draws
    // through OpenGL and the app does not, so there the ratio says nothing of a floor.)
    const bool offscreen = display.isEmpty();
    Spawn toolkit{QString::fromUtf8(build_paths::bareQuickWindow),
                  {QStringLiteral("--stay"), QStringLiteral("--text"), QString::fromUtf8(build_paths::fontDir),
                   QStringLiteral("--controls")},
                  {},
                  {},
                  false,
                  {}};
    // The same window also taking, once, the steps every start takes before the sign-in page
    // settles (a secure-store read, a SQLite file in WAL mode, a request), after its first frame.
    Spawn floor = toolkit;
    floor.program = QString::fromUtf8(build_paths::bareQuickWindowSteps);
    floor.arguments << QStringLiteral("--start-steps");
    std::vector<double> bareMb, appMb, programMb, ratios, toolkitMb, toolkitRatios, floorMb, floorRatios, appToFloor;
    for (int i = 0; i < runs; ++i) {
        Resident b, a, t, f;
        if (i % 2 == 0) {
            spawnUntil(bare, {kBareFrame}, 60000, &b, settleMs);
            spawnUntil(signIn, {kRootFrame}, 60000, &a, settleMs);
        } else {
            spawnUntil(signIn, {kRootFrame}, 60000, &a, settleMs);
            spawnUntil(bare, {kBareFrame}, 60000, &b, settleMs);
        }
        if (offscreen) {
            spawnUntil(toolkit, {kBareFrame}, 60000, &t, settleMs);
            spawnUntil(floor, {kBareFrame}, 60000, &f, settleMs);
        }
        if (a.totalKb <= 0 || b.totalKb <= 0)
            continue;
        bareMb.push_back(double(b.totalKb) / 1024);
        appMb.push_back(double(a.totalKb) / 1024);
        programMb.push_back(double(a.programKb) / 1024);
        ratios.push_back(double(a.totalKb) / double(b.totalKb));
        if (t.totalKb > 0) {
            toolkitMb.push_back(double(t.totalKb) / 1024);
            toolkitRatios.push_back(double(t.totalKb) / double(b.totalKb));
        }
        if (f.totalKb > 0) {
            floorMb.push_back(double(f.totalKb) / 1024);
            floorRatios.push_back(double(f.totalKb) / double(b.totalKb));
            appToFloor.push_back(double(a.totalKb) / double(f.totalKb));
        }
    }
    // The executable's own share shows a start-up link order gone stale (src/main/startup_order.txt).
    std::printf("  idle memory%s, %zu pairs, %d ms after the first frame\n    bare window %.1f MB  sign-in page %.1f MB"
                " (the executable's own pages %.1f MB)\n",
                display.isEmpty() ? "" : " on an X desktop", ratios.size(), settleMs, median(bareMb), median(appMb),
                median(programMb));
    if (!toolkitRatios.empty())
        std::printf("    the bare window with the page's text and stock controls %.1f MB (%.2f times the bare window)\n",
                    median(toolkitMb), median(toolkitRatios));
    if (!floorRatios.empty())
        std::printf("    the floor: that window also taking the start's steps (a secure-store read, a SQLite file, a request)"
                    " %.1f MB (%.2f times the bare window); the sign-in page %.2f times the floor\n",
                    median(floorMb), median(floorRatios), median(appToFloor));
    if (againstFloor)
        *againstFloor = median(appToFloor);
    std::fflush(stdout);
    return median(ratios);
}

// In the keyring child: the local service on the app's own ports, a session signed in there and
// stored as the app stores it, then the two restored cases.
int runRestoredCases(int argc, char** argv, int pairs)
{
    QGuiApplication app(argc, argv);
    BrandConfig::initialize(QStringLiteral("mendara"));
    QGuiApplication::setApplicationName(BrandConfig::appName());
    QGuiApplication::setOrganizationName(BrandConfig::appName());
    if (!bench::localPortsFree()) {
        std::printf("  restored session: skipped (the local ports 9996-9999 are in use)\n");
        return 0;
    }
    QTemporaryDir data;
    QProcess service;
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start(QString::fromUtf8(build_paths::localServiceBin), {QStringLiteral("--data-dir"), data.path()});
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
        QThread::msleep(50);
        up = !bench::localPortsFree();
    }
    if (!up) {
        std::printf("  restored session: skipped (the local service did not start)\n");
        return 0;
    }
    QThread::msleep(200);  // every role listening, not only the first
    try {
        apptest::waitForOrThrow(DioClient::instance().init());
        apptest::waitForOrThrow(AuthService::instance().initialize());
        const auto user = apptest::waitForOrThrow(
            AuthService::instance().signInWithEmail(QStringLiteral("demo@mendara.example"), QStringLiteral("Nerio-Demo-2026")));
        if (!user)
            throw std::runtime_error("no user");
        // As the sign-in page does: the session context, which the next start shows its home from.
        if (!apptest::waitForOrThrow(AuthService::instance().fetchSessionContext()))
            throw std::runtime_error("no session context");
        // On disk before the file is copied into each run's home.
        Preferences::instance().flush();
    } catch (const std::exception& e) {
        std::printf("  restored session: skipped (the demo sign-in failed: %s)\n", e.what());
        return 0;
    }
    const QString seeded = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                           QStringLiteral("/preferences.ini");

    Spawn bare{QString::fromUtf8(build_paths::bareQuickWindow), {}, {}, {}, true, {}};
    Spawn restored{
        QString::fromUtf8(build_paths::appMainMendara), {QStringLiteral("--quit-after-startup")}, {}, seeded, true, {}};
    const auto up1 = runCase(
        {"restored session, local service up", restored, {kSplashFrame, kAuthStart, kAuthDone, kRootFrame, kPageComplete}, true},
        bare, pairs);

    service.terminate();
    service.waitForFinished(5000);
    const QList<QByteArray> offlineMarkers{kSplashFrame, kAuthStart, kAuthDone, kRootFrame, kPageComplete};
    // Nothing listens on the ports: every connection is refused.
    const auto refused = runCase({"restored session, connection refused", restored, offlineMarkers, true}, bare, pairs);
    // A backend that accepts every connection and never answers: the listen backlog completes the
    // connections, and nothing ever reads or writes them.
    std::vector<std::unique_ptr<QTcpServer>> silent;
    for (int port : bench::kLocalPorts) {
        auto server = std::make_unique<QTcpServer>();
        server->setMaxPendingConnections(1000);
        if (server->listen(QHostAddress::LocalHost, port))
            silent.push_back(std::move(server));
    }
    const auto hang = runCase({"restored session, backend never answers", restored, offlineMarkers, true}, bare, pairs);
    const auto at = [](const std::map<QByteArray, double>& r, const QByteArray& m) { return r.count(m) ? r.at(m) : 0.0; };
    std::printf("%s%.0f %.0f %.0f\n", kInstructionsTag, at(up1, kInstructionsKey), at(hang, kInstructionsKey),
                at(refused, kInstructionsKey));
    std::printf("%srestored_splash %.2f home %.2f hanging_splash %.2f hanging_home %.2f refused_home %.2f"
                " home_text %.2f complete_text %.2f hanging_home_text %.2f hanging_complete_text %.2f"
                " refused_home_text %.2f refused_complete_text %.2f\n",
                kRatioTag, at(up1, kSplashFrame), at(up1, kRootFrame), at(hang, kSplashFrame), at(hang, kRootFrame),
                at(refused, kRootFrame), at(up1, againstTextKey(kRootFrame)), at(up1, againstTextKey(kPageComplete)),
                at(hang, againstTextKey(kRootFrame)), at(hang, againstTextKey(kPageComplete)),
                at(refused, againstTextKey(kRootFrame)), at(refused, againstTextKey(kPageComplete)));
    return 0;
}

// The restored cases in a child with a private session bus and an unlocked keyring; its lines.
QStringList runUnderSessionKeyring(int pairs)
{
    const auto run = apptest::runUnderSessionKeyring(QString::fromUtf8(build_paths::sessionKeyringScript),
                                                     {QString::number(pairs)}, 1800000);
    if (!run.ran)
        std::printf("  restored session: skipped (needs dbus-run-session and gnome-keyring-daemon)\n");
    return run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}  // namespace

int main(int argc, char** argv)
{
    // Headless without extra variables.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int pairs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    if (qEnvironmentVariable("APP_SESSION_KEYRING") == QLatin1String("1"))
        return runRestoredCases(argc, argv, pairs);

    QCoreApplication app(argc, argv);
    BrandConfig::initialize(QStringLiteral("mendara"));
    std::printf("startup_bench: spawn to first frame, offscreen, software backend, fresh home, medians of %d pairs\n", pairs);
    std::fflush(stdout);
    Spawn bare{QString::fromUtf8(build_paths::bareQuickWindow), {}, {}, {}, false, {}};
    Spawn signedOut{QString::fromUtf8(build_paths::appMainMendara), {QStringLiteral("--quit-after-startup")}, {}, {}, false, {}};
    const auto out = runCase({"no stored session", signedOut, {kSplashFrame, kRootFrame}}, bare, pairs);
    double memoryAgainstFloor = 0;
    const double memory = idleMemoryRatio(QString::fromUtf8(build_paths::appMainMendara), std::min(pairs, 5), {},
                                          &memoryAgainstFloor);
    double desktopMemory = 0;
    {
        apptest::Xvfb xvfb;
        if (xvfb.start(240, 280, QStringLiteral("1440x900x24")))
            desktopMemory = idleMemoryRatio(QString::fromUtf8(build_paths::appMainMendara), std::min(pairs, 5), xvfb.display);
        else
            std::printf("  idle memory on an X desktop: skipped (needs Xvfb)\n");
    }
    const double textAlone = textOnlyRatio(bare, pairs);
    const double toolkitFloor = toolkitFloorRatio(pairs);

    QString restored;
    QStringList restoredInstructions;
    for (const QString& line : runUnderSessionKeyring(pairs)) {
        if (line.startsWith(QLatin1String(kRatioTag)))
            restored = line.mid(int(qstrlen(kRatioTag)));
        else if (line.startsWith(QLatin1String(kInstructionsTag)))
            restoredInstructions = line.mid(int(qstrlen(kInstructionsTag))).split(QLatin1Char(' '));
        else
            std::printf("%s\n", qPrintable(line));
    }
    // The same starts counted in instructions, which the machine's load does not move.
    const double bareInstructions = instructionsToFirstFrame(bare, kBareFrame, kBareFirstFrameFunction, "bare window");
    const double textInstructions = instructionsToFirstFrame(textAloneSpawn(), kBareFrame, kBareFirstFrameFunction, "text alone");
    Spawn toolkit = textAloneSpawn();
    toolkit.arguments << QStringLiteral("--controls");
    const double toolkitInstructions = instructionsToFirstFrame(toolkit, kBareFrame, kBareFirstFrameFunction,
                                                                "text and stock controls");
    // Every thread's instructions to the splash's frame, the fonts' worker and the type loader's
    // among them: on a machine with cores to spare those two run beside the main thread.
    const double splashInstructions = instructionsToFirstFrame(signedOut, kSplashFrame, kAppSplashFunction, "splash");
    if (bareInstructions > 0 && splashInstructions > 0)
        std::printf("instructions to the splash's frame (every thread): %.1f M (%.2fx the bare window)\n",
                    splashInstructions / 1e6, splashInstructions / bareInstructions);
    if (bareInstructions > 0 && textInstructions > 0) {
        const auto againstText = [&](double count) {
            return count > 0 ? QByteArray::number(count / 1e6, 'f', 1) + " M (" +
                                   QByteArray::number(count / textInstructions, 'f', 2) + "x the text alone)"
                             : QByteArray("not counted");
        };
        std::printf("instructions to the first frame (callgrind, one run each): bare window %.1f M, the page's text alone %.1f M;"
                    " the page's text and stock controls %s; sign-in page %s",
                    bareInstructions / 1e6, textInstructions / 1e6, againstText(toolkitInstructions).constData(),
                    againstText(out.count(kInstructionsKey) ? out.at(kInstructionsKey) : -1).constData());
        if (restoredInstructions.size() == 3)
            std::printf("; restored session: home page %s; backend never answers: home page %s; connection refused: home page %s",
                        againstText(restoredInstructions.at(0).toDouble()).constData(),
                        againstText(restoredInstructions.at(1).toDouble()).constData(),
                        againstText(restoredInstructions.at(2).toDouble()).constData());
        std::printf("\n");
    } else {
        std::printf("instructions to the first frame: not counted (needs valgrind)\n");
    }
    const auto ratio = [&](const QByteArray& m) { return out.count(m) ? out.at(m) : 0.0; };
    std::printf("ratio to the bare window (median per pair; goal 1.5 or less): no session: splash %.2f sign-in page %.2f"
                " (idle memory %.2f, on an X desktop %.2f; the page's text alone %.2f)",
                ratio(kSplashFrame), ratio(kRootFrame), memory, desktopMemory, textAlone);
    if (!restored.isEmpty()) {
        const QStringList f = restored.split(QLatin1Char(' '));
        std::printf("  restored session: splash %s home page %s  backend never answers: splash %s home page %s"
                    "  connection refused: home page %s",
                    qPrintable(f.value(1)), qPrintable(f.value(3)), qPrintable(f.value(5)), qPrintable(f.value(7)),
                    qPrintable(f.value(9)));
    }
    std::printf("\n");
    // Each goal against its own reference: the splash against the bare window, the pages against the
    // window showing the page's text alone in the same rounds, the idle page against the floor.
    std::printf("against the goals (median per round): splash %.2f times the bare window (goal 1.5); sign-in page's first"
                " frame %.2f times the text alone (goal 2; the toolkit's floor, the page's text and stock controls, %.2f)",
                ratio(kSplashFrame), ratio(againstTextKey(kRootFrame)), toolkitFloor);
    if (!restored.isEmpty()) {
        const QStringList f = restored.split(QLatin1Char(' '));
        std::printf("; restored session: home page's first frame %s, page complete %s times the text alone (goal 3);"
                    " backend never answers: %s, %s; connection refused: %s, %s",
                    qPrintable(f.value(11)), qPrintable(f.value(13)), qPrintable(f.value(15)), qPrintable(f.value(17)),
                    qPrintable(f.value(19)), qPrintable(f.value(21)));
    }
    std::printf("; idle memory %.2f times the floor (goal 1.15)\n", memoryAgainstFloor);
    return 0;
}
