// Time from process start to the first frame of the real app, median of several runs. The
// deferred initialisation is queued on the first frame, so its opening console line marks it.
// A figure, never a pass/fail check.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {
const QByteArray kFirstFrameLine = "[MAIN] \xF0\x9F\x94\x84 Starting deferred initialization...";

// Milliseconds until the first-frame line, or -1 when the run did not get there.
double timeToFirstFrame(const QString& binary)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(binary, {QStringLiteral("--quit-after-startup")});
    QByteArray output;
    double firstFrame = -1;
    while (firstFrame < 0 && clock.elapsed() < 60000) {
        if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning)
            break;
        output += process.readAll();
        if (output.contains(kFirstFrameLine))
            firstFrame = clock.nsecsElapsed() / 1e6;
    }
    process.waitForFinished(30000);
    return firstFrame;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 7;
    const QString binary = QStringLiteral(APP_MAIN_MENDARA_BIN);
    QTextStream out(stdout);

    timeToFirstFrame(binary);  // warm the file cache; not counted
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = timeToFirstFrame(binary);
        if (ms < 0) {
            out << "startup_bench: run " << (i + 1) << " never reached the first frame\n";
            continue;
        }
        times.push_back(ms);
        out << "startup_bench: run " << (i + 1) << ": " << QString::number(ms, 'f', 1) << " ms\n";
    }
    if (times.empty()) {
        out << "startup_bench: no run reached the first frame\n";
        return 1;
    }
    std::sort(times.begin(), times.end());
    const double median = times.size() % 2 ? times[times.size() / 2]
                                           : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    out << "startup_bench: process start to first frame, median of " << times.size()
        << " runs: " << QString::number(median, 'f', 1) << " ms (min " << QString::number(times.front(), 'f', 1) << ", max "
        << QString::number(times.back(), 'f', 1) << ")\n";
    return 0;
}
