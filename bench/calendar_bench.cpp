// The month calendar with 10,000 tracked events: a month change (the next button) to its repainted
// frame, against a bare reference measured in the same run, alternating: a plain grid of the
// month's day numbers that knows no events. Prints the medians and the ratio last; never fails.
#include "bench_figures.h"
#include "test_env.h"
#include "theme/logic/month_calendar_model.h"
#include "scene_window.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <vector>

// Steps two windows a month at a time and compares how long each takes to show the result. main()
// fills the calendar's model and draws both windows once, then times the calendar and the bare
// grid one after the other in every round. timeToFrame() does each timing by running the change
// and turning the event loop until the window has swapped a frame. Each round also yields its own
// ratio, so a slow spell of the machine weighs on both sides of it.
Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)

namespace {

using bench::median;
// The alias lets main() reach the widget from C++, and through the widget its `model`.
const char* kCalendarScene = R"(
import QtQuick
import App.Core
import App.Theme
Window {
    width: 480; height: 520; visible: true
    property alias calendar: widget
    ElegantCalendarWidget { id: widget; width: 460 }
})";

// The least a month grid does: 42 cells whose numbers follow the shown month.
const char* kBareScene = R"(
import QtQuick
Window {
    width: 480; height: 520; visible: true
    property int offset: 0
    property int days: 31
    function next() { offset = (offset + 3) % 7; days = days === 31 ? 30 : 31 }
    Grid {
        columns: 7
        Repeater {
            model: 42
            Rectangle {
                required property int index
                width: 64; height: 64; radius: 8; color: "transparent"; border.width: 0.5; border.color: "#ddd"
                Text { anchors.centerIn: parent; text: index - offset + 1 >= 1 && index - offset + 1 <= days ? index - offset + 1 : "" }
            }
        }
    }
})";

TrackedEventList manyEvents(int count)
{
    auto list = std::make_shared<QList<TrackedEvent>>();
    const QDateTime start(QDate(2020, 1, 1), QTime(9, 30));
    for (int i = 0; i < count; ++i) {
        TrackedEvent e;
        e.id = QString::number(i);
        e.title = QStringLiteral("Event %1").arg(i);
        // Eight events fall on each day. The cast comes first so that the product is worked out in
        // 64 bits; in a 32-bit int it would overflow from i = 198,842 on.
        e.date = start.addSecs(qint64(i) * 3 * 3600);  // every three hours, about 3.4 years
        e.writtenDate = e.date;
        // Types repeat every 14 events: event 15 gets the value 1.
        e.type = EventType(i % 14);
        list->append(e);
    }
    return {list};
}

double timeToFrame(QQuickWindow* window, const std::function<void()>& change)
{
    bool framed = false;
    // Connected before the change, so its frame cannot be missed. The window as context brings the
    // call to the window's own thread even when a render thread emits the signal, so `framed` is
    // touched by one thread only.
    auto c = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { framed = true; });
    QElapsedTimer t;
    t.start();
    change();
    // Asks for a frame even if the change left nothing to repaint; without it the loop could run
    // to its limit of five seconds.
    window->requestUpdate();
    while (!framed && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    // The lambda refers to the local `framed`, so the connection must end before this function
    // returns.
    QObject::disconnect(c);
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // At least three runs: "2" or a word that is no number gives 3, and 40 holds only without an
    // argument.
    const int runs = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : 40;
    const int count = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 10000;
    TestEnv env;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto calendarWindow = createWindow(engine, kCalendarScene);
    auto bareWindow = createWindow(engine, kBareScene);
    auto* widget = calendarWindow->property("calendar").value<QQuickItem*>();
    auto* model = widget ? widget->property("model").value<MonthCalendarModel*>() : nullptr;
    if (!model) {
        std::fprintf(stderr, "the calendar's model was not found\n");
        return 1;
    }
    // The date and the events are set and drawn before the loop, so neither their cost nor a
    // window's first frame enters a sample.
    model->setSelectedDate(QDateTime(QDate(2021, 6, 15), QTime(0, 0)));
    model->setEventList(manyEvents(count));
    waitFrame(calendarWindow.get());
    waitFrame(bareWindow.get());

    std::vector<double> calendar, bare, ratios;
    for (int i = 0; i < runs; ++i) {
        const double c = timeToFrame(calendarWindow.get(), [model] { model->next(); });
        const double b = timeToFrame(bareWindow.get(), [&] { QMetaObject::invokeMethod(bareWindow.get(), "next"); });
        calendar.push_back(c);
        bare.push_back(b);
        // 6 ms against 2 ms gives 3; a bare time of zero is recorded as 0 instead of being divided
        // by.
        ratios.push_back(b > 0 ? c / b : 0);
    }
    std::printf("month change to its frame, %d events, %d runs\n", count, runs);
    std::printf("  calendar: median %.2f ms, longest %.2f ms\n", median(calendar),
                *std::max_element(calendar.begin(), calendar.end()));
    std::printf("  bare grid: median %.2f ms\n", median(bare));
    std::printf("ratio (median of per-run ratios): %.2f\n", median(ratios));
    return 0;
}
