// The notifications settings page with 60 categories (the catalogue scripted on the local service),
// in two figures:
//   1. a channel switch turned to the first frame drawn after it (its card repainted alone);
//   2. a burst of 20 changes in several categories to the end of the one PUT it becomes.
// Against a bare reference in the same run, alternating: a property flip of a plain Rectangle to
// its frame, and one PUT of the same body sent straight through the HTTP client. Every wait is
// bounded: a lost round is left out, never a hang. Prints the figures and the ratios last.
#include "bench_figures.h"
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "pages/settings/notifications_settings_view_model.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "wait_for.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <cstdio>

namespace {
using bench::median;

const std::string kNotificationsScene = bench::pageScene("App.Views.Settings", "NotificationsSettingsPage");

const char* kBareScene = R"(
import QtQuick
Window {
    id: win
    width: 1440; height: 900; visible: true
    property bool on: false
    Rectangle { width: 40; height: 20; color: win.on ? "orange" : "grey" }
})";

// The seed's four configurable categories and 56 more, stored in the service's catalogue.
void addCategories(LocalServiceFixture& service)
{
    for (int i = 0; i < 56; ++i)
        service.insertRecord(QStringLiteral("notification_catalog"),
                             {{"order", 10 + i},
                              {"key", "category_" + std::to_string(i)},
                              {"label", "Category " + std::to_string(i)},
                              {"description", "What happens in area " + std::to_string(i) + " that you watch."},
                              {"defaultMinRelevance", 5 + i % 5},
                              {"breachesQuietHours", i % 7 == 0}},
                             QStringLiteral("mendara"));
}

int putCount(LocalServiceFixture& service)
{
    int n = 0;
    for (const auto& e : service.journal())
        if (e.value("method", std::string()) == "PUT" && e.value("path", std::string()) == "/user/notification-preferences")
            ++n;
    return n;
}
}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench b(argc, argv, 10);
    if (!b.started())
        return 1;
    b.signIn(QStringLiteral("usr-mendara-owner"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    addCategories(b.service);
    auto window = createWindow(engine, kNotificationsScene);
    auto* page = window->property("page").value<QQuickItem*>();
    auto* vm = page->property("viewModel").value<NotificationsSettingsViewModel*>();
    if (!vm || !bench::spinUntil([&] { return vm->ready() && vm->categories()->count() == 60; }, 20000)) {
        std::fprintf(stderr, "the page did not show its 60 categories\n");
        return 1;
    }
    vm->setSaveDelayMs(600000);  // the bench sends when it measures
    waitFrame(window.get());
    auto bare = createWindow(engine, kBareScene);
    waitFrame(bare.get());

    std::vector<double> toggle, flip, burst, put;
    for (int r = 0; r < b.runs; ++r) {
        QElapsedTimer t;
        t.start();
        vm->setChannel(QStringLiteral("category_0"), QStringLiteral("email"), r % 2 == 0);
        waitFrame(window.get());
        toggle.push_back(bench::elapsedMs(t));

        t.restart();
        bare->setProperty("on", r % 2 == 0);
        waitFrame(bare.get());
        flip.push_back(bench::elapsedMs(t));

        vm->saveNow();
        bench::spinUntil([&] { return !vm->saving(); }, 10000);
        b.service.clearJournal();
        for (int i = 0; i < 20; ++i)
            vm->setChannel(QStringLiteral("category_%1").arg(i % 8),
                           i % 3 == 0 ? QStringLiteral("push") : QStringLiteral("inApp"), (i + r) % 2 == 0);
        const ordered_json body = vm->pendingPatch();
        t.restart();
        vm->saveNow();
        if (bench::spinUntil([&] { return putCount(b.service) == 1 && !vm->saving(); }, 10000) && putCount(b.service) == 1)
            burst.push_back(bench::elapsedMs(t));

        t.restart();
        try {
            apptest::waitForOrThrow(DioClient::instance().put(QStringLiteral("/user/notification-preferences"), body));
            put.push_back(bench::elapsedMs(t));
        } catch (const std::exception&) {
        }
    }
    std::printf("switch to its repainted card (60 categories): median %.2f ms\n", median(toggle));
    std::printf("bare property flip to its frame:              median %.2f ms\n", median(flip));
    std::printf("burst of 20 changes to its one PUT:           median %.2f ms (%zu of %d rounds)\n", median(burst), burst.size(),
                b.runs);
    std::printf("bare PUT of the same body:                    median %.2f ms\n", median(put));
    std::printf("ratio switch / bare flip: %.2f\n", median(flip) > 0 ? median(toggle) / median(flip) : 0.0);
    std::printf("ratio burst / bare PUT:   %.2f\n", median(put) > 0 ? median(burst) / median(put) : 0.0);
    return 0;
}
