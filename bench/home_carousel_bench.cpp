// The narrow home's carousel with 40 widgets (rows, an analysis and suggested actions each), in
// an 800 x 900 window: paging from the first card to the last and back, one "next" or "previous"
// at a time (each a 280 ms slide), the time between consecutive frames while the cards move:
// median, 99th percentile, longest and how many took over 16 ms. Prints figures; never fails on
// them.
#include "config/brand_config.h"
#include "home_widgets/home_widget_fixture.h"
#include "providers/widget_providers.h"
#include "services/service_locator.h"
#include "services/widget_cache_service.h"
#include "services/widget_orchestrator.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(App_CorePlugin)
Q_IMPORT_QML_PLUGIN(App_ThemePlugin)
Q_IMPORT_QML_PLUGIN(App_ViewsPlugin)

namespace {
constexpr int kWidgets = 40;

QString moduleId(int i) { return QStringLiteral("carousel_module_%1").arg(i, 2, 10, QLatin1Char('0')); }

ordered_json moduleData(int i)
{
    ordered_json items = ordered_json::array();
    for (int k = 0; k < 6; ++k)
        items.push_back({{"id", "row" + std::to_string(k)},
                         {"title", "Row " + std::to_string(k) + " of module " + std::to_string(i)},
                         {"subtitle", "Updated " + std::to_string(k + 1) + "h ago"},
                         {"trailing", {{"kind", "badge"}, {"value", std::to_string(k * 7 + i)}, {"tone", "info"}}}});
    return ordered_json{
        {"shapeId", Json::sstr(moduleId(i))},
        {"previewItems", items},
        {"analysis",
         {{"headline", "Module " + std::to_string(i) + " moved this week"}, {"bullets", {"Up on last week", "Two new sources"}}}},
        {"suggestedActions", ordered_json::array({{{"title", "Look at the new rows"}, {"tone", "info"}, {"route", "/tasks"}}})},
        {"supportedSizes", {"small", "medium", "large"}}};
}

void waitUntil(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double percentile(QList<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min<qsizetype>(v.size() - 1, qsizetype(p * double(v.size())))];
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("LOCAL_SERVICE_BIN"))
        qputenv("LOCAL_SERVICE_BIN", LOCAL_SERVICE_BIN_PATH);
    homewidgets::SignedInService service;
    if (!service.start()) {
        std::fprintf(stderr, "local service did not start\n");
        return 1;
    }
    service.reset();
    {
        WidgetCacheService cache;
        for (int i = 0; i < kWidgets; ++i)
            QCoro::waitFor(
                cache.saveModuleData(moduleId(i), moduleData(i), QDateTime::currentDateTime(), QStringLiteral("h%1").arg(i)));
    }
    auto orchestrator = std::make_unique<WidgetOrchestrator>();
    QCoro::waitFor(orchestrator->initialize());
    for (int i = 0; i < kWidgets; ++i)
        orchestrator->registerProvider(std::make_unique<GenericListWidgetProvider>(
            moduleId(i), 10, QStringLiteral("Module %1").arg(i), 57548, QStringLiteral("rows")));
    ServiceLocator::instance().registerWidgetOrchestrator(orchestrator.get());

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/App/Views/Home/pages/unified_home_page/MobileHomePage.qml")));
    QQuickWindow window;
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
    waitUntil([&] { return vm->property("count").toInt() >= kWidgets; });
    if (vm->property("count").toInt() < kWidgets) {
        std::fprintf(stderr, "expected %d widgets, got %d\n", kWidgets, vm->property("count").toInt());
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    double last = -1;
    bool measuring = false;
    QList<double> gaps;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (measuring && last >= 0)
            gaps << now - last;
        last = now;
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
    const double longest = gaps.isEmpty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
    const auto over = std::count_if(gaps.begin(), gaps.end(), [](double v) { return v > 16.0; });
    std::printf("home_carousel_bench: %d cards paged forward and back, %lld frames\n", kWidgets, qlonglong(gaps.size()));
    std::printf("  frame to frame: median %6.2f ms  p99 %6.2f ms  longest %6.2f ms  over 16 ms: %lld\n", percentile(gaps, 0.5),
                percentile(gaps, 0.99), longest, qlonglong(over));
    page.reset();
    ServiceLocator::instance().unregisterWidgetOrchestrator(orchestrator.get());
    orchestrator.reset();
    service.stop();
    return 0;
}
