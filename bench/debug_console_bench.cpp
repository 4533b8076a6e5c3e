// The docked console with a full ring (2000 lines) and a text filter on, fed 1000 lines a second
// for one second: the main thread's time per line (the line recorded and taken into the console's
// rows) and the frame times while it scrolls along. Reference in the same run, alternating by
// second: the same console made to filter the whole ring again for every line. Prints medians and
// 95th percentiles, the ratios last; never fails on them.
#include "bench_scene.h"
#include "scene_window.h"

#include "config/brand_config.h"
#include "services/console_log_service.h"
#include "theme/shell/console_lines_model.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_Views_ShellPlugin)

namespace {
using bench::elapsedMs;
using bench::findItem;
using bench::median;
using bench::percentile;

const char* kScene = R"(
import QtQuick
import App.Views.Shell
Window {
    width: 1400; height: 900; visible: true
    DebugConsole { objectName: "console"; y: 300; width: 1400; height: 600 }
})";

struct Second {
    std::vector<double> perLine;  // ms of main-thread work per line
    std::vector<double> frames;   // ms between frames
};

// One second of 1000 lines at 1 ms apart; `wholeRing` filters the whole ring for each line.
Second feed(QQuickWindow* window, ConsoleLines* lines, bool wholeRing, int& serial)
{
    Second s;
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    auto c = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        s.frames.push_back(elapsedMs(sinceFrame));
        sinceFrame.restart();
    });
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    int sent = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QElapsedTimer t;
        t.start();
        const int n = serial++;
        // One line in three matches the filter.
        ConsoleLogService::instance().record(
            QStringLiteral("[Bench] request %1 %2").arg(n).arg(n % 3 == 0 ? QStringLiteral("payload") : QStringLiteral("ok")),
            LogLevel(1 + n % 3));
        QCoreApplication::sendPostedEvents(lines, QEvent::MetaCall);
        if (wholeRing)
            lines->chooseLevel(lines->minLevel() < 0 ? -1 : lines->minLevel());
        s.perLine.push_back(elapsedMs(t));
        if (++sent == 1000)
            tick.stop();
    });
    tick.start();
    while (tick.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(c);
    return s;
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    BrandConfig::initialize(QStringLiteral("mendara"));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    for (int i = 0; i < ConsoleLogService::maxEntries; ++i)
        ConsoleLogService::instance().record(QStringLiteral("[Bench] seed line %1 payload").arg(i), LogLevel(i % 4));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto window = createWindow(engine, kScene);
    waitFrame(window.get());
    QQuickItem* console = findItem(window->contentItem(), QStringLiteral("console"));
    auto* lines = qvariant_cast<ConsoleLines*>(console->property("lines"));
    if (!lines) {
        std::fprintf(stderr, "no console rows\n");
        return 1;
    }
    lines->setFilterText(QStringLiteral("payload"));
    waitFrame(window.get());
    int serial = 0;
    feed(window.get(), lines, false, serial);  // unmeasured: everything compiled and laid out once
    Second ours, reference;
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 2; ++k) {
            const bool whole = (r + k) % 2 == 1;
            Second s = feed(window.get(), lines, whole, serial);
            Second& into = whole ? reference : ours;
            into.perLine.insert(into.perLine.end(), s.perLine.begin(), s.perLine.end());
            into.frames.insert(into.frames.end(), s.frames.begin(), s.frames.end());
        }
    }
    std::printf("console, full ring of %d and a text filter, 1000 lines a second, %d s each\n", ConsoleLogService::maxEntries,
                rounds);
    std::printf("  per line, main thread (ms): median %.4f  p95 %.4f   whole ring per line: median %.4f  p95 %.4f\n",
                median(ours.perLine), percentile(ours.perLine, 0.95), median(reference.perLine),
                percentile(reference.perLine, 0.95));
    std::printf(
        "  frame to frame (ms):        median %.2f  p95 %.2f  (%zu frames)   whole ring: median %.2f  p95 %.2f  (%zu frames)\n",
        median(ours.frames), percentile(ours.frames, 0.95), ours.frames.size(), median(reference.frames),
        percentile(reference.frames, 0.95), reference.frames.size());
    std::printf("ratio per line ours/whole-ring %.3f, frame p95 ours/whole-ring %.2f\n",
                median(ours.perLine) / std::max(1e-9, median(reference.perLine)),
                percentile(ours.frames, 0.95) / std::max(1e-9, percentile(reference.frames, 0.95)));
    return 0;
}
