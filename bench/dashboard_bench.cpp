// The dashboard page's two figures, with 40 widgets (rows, an analysis and suggested actions each):
//   first frame: the real page created with the widgets already in the cache (the box store opened
//   anew, as at start-up) to the first frame that shows its 40 tiles, the first run (types loaded)
//   and the median of the rest;
//   scrolling: the grid stepped 24 px a frame down to its end and back up, the time from each step
//   to the frame that shows it (polish, sync and render on the main thread): median, 99th
//   percentile, longest and how many took over 16 ms.
// The local service answers the page's calls; its stream brings nothing new. Prints figures; never
// fails on them.
#include "bench_figures.h"
#include "bench_service.h"
#include "bench_views.h"
#include "bench_widgets.h"
#include "config/brand_config.h"
#include "home_widgets/home_widget_fixture.h"
#include "services/preferences.h"
#include "services/service_locator.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
constexpr int kWidgets = 40;

const bench::CachedModules kModules{"bench_module_", kWidgets, 4, 3, true};

// Waits for the window's next frame; returns the milliseconds from `t`.
double nextFrame(QQuickWindow* window, const QElapsedTimer& t)
{
    bool framed = false;
    const auto c = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { framed = true; });
    window->requestUpdate();
    bench::waitUntil([&] { return framed; }, 5000);
    QObject::disconnect(c);
    return double(t.nsecsElapsed()) / 1e6;
}

// When the view model held the 40 widgets, per run: the rest of the first frame is the views'.
QList<double> g_modelReady;

struct Page {
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> item;
    QObject* vm = nullptr;
};

// The page in a 1440 x 900 window, from its creation to the frame that shows the widgets.
double openPage(QQmlEngine& engine, Page& page)
{
    QElapsedTimer t;
    t.start();
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/App/Views/Dashboard/pages/dashboard/V2DashboardPage.qml")));
    page.window = std::make_unique<QQuickWindow>();
    page.window->resize(1440, 900);
    page.item.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!page.item) {
        std::fprintf(stderr, "page did not load: %s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    page.item->setParentItem(page.window->contentItem());
    page.item->setSize(QSizeF(1440, 900));
    page.window->show();
    page.vm = page.item->findChild<QObject*>(QStringLiteral("dashboardViewModel"));
    bench::waitUntil([&] {
        return page.vm->property("body").toString() == QLatin1String("widgets") &&
               page.vm->property("tiles").toList().size() >= kWidgets;
    });
    g_modelReady << double(t.nsecsElapsed()) / 1e6;
    if (page.vm->property("tiles").toList().size() < kWidgets) {
        std::fprintf(stderr, "expected %d tiles, got %lld (body %s)\n", kWidgets,
                     qlonglong(page.vm->property("tiles").toList().size()), qPrintable(page.vm->property("body").toString()));
        std::exit(1);
    }
    return nextFrame(page.window.get(), t);
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    bench::useBuiltService();
    homewidgets::SignedInService service;
    if (!service.start()) {
        std::fprintf(stderr, "local service did not start\n");
        return 1;
    }
    service.reset();
    const QString boxes = service.env->path() + QStringLiteral("/Documents");
    kModules.cache();

    // The grid, as a user who chose it left it (the page reads the choice when it starts).
    Preferences::instance().setString(QStringLiteral("dashboard.view_mode"), QStringLiteral("grid"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QList<double> opens;
    double scrollMax = 0, scrollMedian = 0, scrollP99 = 0;
    int overBudget = 0, steps = 0;
    for (int r = 0; r < runs; ++r) {
        // As at start-up: the store opened anew and an orchestrator that reads it.
        BoxStore::setRootForTesting(boxes);
        auto orchestrator = kModules.orchestrator();

        Page page;
        opens << openPage(engine, page);
        bench::waitUntil([&] { return page.item->findChild<QQuickItem*>(QStringLiteral("dashboardMasonry")) != nullptr; });

        if (r == runs - 1) {
            auto* flick = page.item->findChild<QQuickItem*>(QStringLiteral("dashboardMasonry"));
            nextFrame(page.window.get(), QElapsedTimer());
            const double end = std::max(0.0, flick->property("contentHeight").toDouble() - flick->height());
            QList<double> times;
            auto step = [&](double y) {
                QElapsedTimer t;
                t.start();
                flick->setProperty("contentY", y);
                times << nextFrame(page.window.get(), t);
            };
            for (double y = 24; y <= end; y += 24)
                step(y);
            for (double y = end - 24; y >= 0; y -= 24)
                step(y);
            steps = int(times.size());
            scrollMedian = bench::percentile(times, 0.5);
            scrollP99 = bench::percentile(times, 0.99);
            scrollMax = times.isEmpty() ? 0 : *std::max_element(times.begin(), times.end());
            overBudget = int(std::count_if(times.begin(), times.end(), [](double v) { return v > 16.0; }));
            std::printf("dashboard_bench: grid of %d tiles, %.0f px to scroll\n", kWidgets, end);
        }
        page.item.reset();
        page.window.reset();
        ServiceLocator::instance().unregisterWidgetOrchestrator(orchestrator.get());
        orchestrator.reset();
    }
    const double first = opens.isEmpty() ? 0 : opens.first();
    opens.removeFirst();
    std::printf("  first frame with the cached widgets: first run %8.1f ms, median of the next %lld %8.1f ms\n", first,
                qlonglong(opens.size()), bench::percentile(opens, 0.5));
    std::printf("  of which the view model held its widgets after (median) %8.1f ms\n", bench::percentile(g_modelReady, 0.5));
    std::printf("  scrolling, %d steps of 24 px: median %6.2f ms  p99 %6.2f ms  longest %6.2f ms  over 16 ms: %d\n", steps,
                scrollMedian, scrollP99, scrollMax, overBudget);
    service.stop();
    return 0;
}
