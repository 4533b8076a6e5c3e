// The narrow home's carousel with 40 widgets (rows, an analysis and suggested actions each), in
// an 800 x 900 window, paged from the first card to the last and back, one "next" or "previous"
// at a time (each a 280 ms slide), twice:
//   frame cost: the animations stepped 16 ms a frame on the bench's own clock; each frame's time
//   from the step to its painted frame (the step's animation ticks, the events it posted, polish,
//   sync and render, all on the main thread): median, 99th percentile, longest, how many took over
//   16 ms, and how many of those let a card in;
//   frame to frame: the animations on Qt's own timer, the wall time between consecutive painted
//   frames. Headless, the software render loop paints only when the scene changed, and the scene
//   changes on the animation timer's ticks, which come about every 16 ms: this figure cannot go
//   much under 16 ms and about half of its frames land a fraction over it whatever a frame costs.
// Prints figures; never fails on them.
#include "bench_figures.h"
#include "bench_service.h"
#include "bench_views.h"
#include "bench_widgets.h"
#include "config/brand_config.h"
#include "home_widgets/home_widget_fixture.h"
#include "main/sliced_incubation.h"
#include "services/service_locator.h"

#include <QAbstractAnimation>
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

const bench::CachedModules kModules{"carousel_module_", kWidgets, 6, 0, false};

void printFigures(const char* what, const QList<double>& v)
{
    const double longest = v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
    const auto over = std::count_if(v.begin(), v.end(), [](double x) { return x > 16.0; });
    std::printf("  %s: median %6.2f ms  p99 %6.2f ms  longest %6.2f ms  over 16 ms: %lld of %lld\n", what,
                bench::percentile(v, 0.5), bench::percentile(v, 0.99), longest, qlonglong(over), qlonglong(v.size()));
}

// Animations advance on this clock, 16 ms a step, however long the frame before took: every
// frame of a slide is drawn, so each one's cost shows.
class SteppedClock : public QAnimationDriver {
public:
    void step()
    {
        _ms += 16;
        advance();
    }
    qint64 elapsed() const override { return _ms; }

private:
    qint64 _ms = 0;
};

// The pages whose cards the carousel holds now (its list's delegates), in order.
QList<int> cardsHeld(QQuickItem* pages)
{
    QList<int> held;
    for (QQuickItem* c : pages->property("contentItem").value<QQuickItem*>()->childItems())
        if (c->property("tile").isValid())
            held << c->property("index").toInt();
    std::sort(held.begin(), held.end());
    return held;
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    bench::prepareServiceRun();
    homewidgets::SignedInService service;
    if (!service.start()) {
        std::fprintf(stderr, "local service did not start\n");
        return 1;
    }
    service.reset();
    kModules.cache();
    auto orchestrator = kModules.orchestrator();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    // As in the app: objects the views ask to be made asynchronously are made between frames, a
    // short slice at a time.
    SlicedIncubationController incubation;
    engine.setIncubationController(&incubation);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/App/Views/Home/pages/unified_home_page/MobileHomePage.qml")));
    window.resize(800, 900);
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.create()));
    if (!page) {
        std::fprintf(stderr, "page did not load: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    page->setParentItem(window.contentItem());
    page->setSize(QSizeF(800, 900));
    window.show();
    QObject* vm = page->findChild<QObject*>(QStringLiteral("mobileHomeViewModel"));
    QObject* carousel = page->findChild<QObject*>(QStringLiteral("mobileWidgetCarousel"));
    bench::waitUntil([&] { return vm->property("count").toInt() >= kWidgets; }, 30000, 5);
    if (vm->property("count").toInt() < kWidgets) {
        std::fprintf(stderr, "expected %d widgets, got %d\n", kWidgets, vm->property("count").toInt());
        return 1;
    }
    QQuickItem* pages = page->findChild<QQuickItem*>(QStringLiteral("carouselPages"));
    QElapsedTimer clock;
    clock.start();
    const auto now = [&] { return double(clock.nsecsElapsed()) / 1e6; };
    // Settle: the first card's own deferred work.
    bench::waitUntil([] { return false; }, 500, 5);

    // Frame cost, on the stepped clock.
    SteppedClock stepped;
    stepped.install();
    QList<double> costs;
    int overWithCard = 0;
    bool swapped = false;
    const auto swaps = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; });
    auto stepPage = [&](const char* method) {
        QMetaObject::invokeMethod(carousel, method);
        // 280 ms of slide in 16 ms steps, and one more step past its end.
        for (int k = 0; k < 19; ++k) {
            const QList<int> before = cardsHeld(pages);
            const double t0 = now();
            stepped.step();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            swapped = false;
            window.update();
            QEvent request(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&window, &request);
            const double cost = now() - t0;
            if (!swapped)
                continue;
            costs << cost;
            if (cost > 16.0 && cardsHeld(pages) != before)
                ++overWithCard;
        }
    };
    for (int i = 1; i < kWidgets; ++i)
        stepPage("goNext");
    for (int i = 1; i < kWidgets; ++i)
        stepPage("goPrev");
    QObject::disconnect(swaps);
    stepped.uninstall();

    // Frame to frame, on Qt's own animation timer.
    double last = -1;
    bool measuring = false;
    QList<double> gaps;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        const double t = now();
        if (measuring && last >= 0)
            gaps << t - last;
        last = t;
    });
    auto page1 = [&](const char* method) {
        last = -1;
        measuring = true;
        QMetaObject::invokeMethod(carousel, method);
        QElapsedTimer t;
        t.start();
        // The slide takes 280 ms; frames are asked for while it runs.
        while (t.elapsed() < 320) {
            window.requestUpdate();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        measuring = false;
    };
    for (int i = 1; i < kWidgets; ++i)
        page1("goNext");
    for (int i = 1; i < kWidgets; ++i)
        page1("goPrev");

    std::printf("home_carousel_bench: %d cards paged forward and back\n", kWidgets);
    printFigures("frame cost   ", costs);
    std::printf("  frame cost over 16 ms in which a card came in or left: %d\n", overWithCard);
    printFigures("frame to frame", gaps);
    page.reset();
    ServiceLocator::instance().unregisterWidgetOrchestrator(orchestrator.get());
    orchestrator.reset();
    service.stop();
    return 0;
}
