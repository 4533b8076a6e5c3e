// The supporters page over 2,000 loaded supporters: a search keystroke to the repainted list. The
// search runs over the rows loaded, on every keystroke and without a request; the figure runs from
// the keystroke to the first frame that shows the first matching card. Against a bare reference in
// the same run, alternating: a ListView refilled from the same 2,000 names filtered in memory.
// Prints figures and the ratio last; never fails on them.
#include "bench_figures.h"
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "pages/supporter/my_supporters_view_model.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::findItem;
using bench::median;

constexpr int kSpinLimitMs = 120000;
void spinUntil(const std::function<bool()>& done, int limitMs = kSpinLimitMs) { bench::spinUntil(done, limitMs); }

const std::string kPageScene = bench::pageScene("App.Views.Supporters", "MySupportersPageV2");

const std::string kBareScene = bench::bareListScene(72, "name", 10, "email", 34);

QString nameOf(int i) { return bench::personName(i); }
QString emailOf(int i) { return QStringLiteral("backer%1@example.org").arg(i); }

// One keystroke that leaves `text` in the search, to the first frame showing the first match.
double keystroke(QQuickWindow* window, MySupportersViewModel* vm, const QString& text)
{
    return bench::timeToVisibleItem(window, [&] {
        vm->setSearch(text);
        return vm->shown()->rowCount() == 0
                   ? QString()
                   : QStringLiteral("supporterCard_") + vm->shown()->get(0).toMap().value("id").toString();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10, 2000);
    if (!setup.started())
        return 1;
    // The bench leader (no seeded supporters) with `count` of them.
    const std::string leader = "usr-bench-leader";
    QStringList names;
    for (int i = 0; i < setup.count; ++i) {
        names << nameOf(i);
        setup.service.insertRecord(QStringLiteral("supporters"),
                                   {{"id", "bench-sup-" + std::to_string(i)},
                                    {"operatorId", leader},
                                    {"supporterUserId", "usr-bench-sup-" + std::to_string(i)},
                                    {"status", i % 3 == 0 ? "PENDING" : "CONFIRMED"},
                                    {"supportLevel", i % 3 == 0 ? "FULL" : (i % 3 == 1 ? "REGULAR" : "SENSITIVE")},
                                    {"tags", ordered_json::array({"bench"})},
                                    {"createdAt", "2026-01-01T10:00:00.000Z"},
                                    {"person", {{"name", names.last().toStdString()}, {"email", emailOf(i).toStdString()}}}},
                                   QStringLiteral("mendara"), QString::fromStdString(leader));
    }
    const QString token = setup.signIn(QString::fromStdString(leader));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    auto window = createWindow(engine, kPageScene);
    QObject* page = window->property("page").value<QObject*>();
    auto* vm = page->property("viewModel").value<MySupportersViewModel*>();
    // Every page loaded, 20 at a time, as scrolling to the end again and again would.
    spinUntil([&] { return !vm->loading() && vm->list()->count() > 0; });
    while (vm->list()->count() < setup.count && !vm->list()->hasReachedEnd()) {
        const int before = vm->list()->count();
        vm->list()->loadNextPage();
        spinUntil([&] { return vm->list()->count() > before || vm->list()->hasReachedEnd(); });
    }
    waitFrame(window.get());
    auto bare = createWindow(engine, kBareScene);
    waitFrame(bare.get());

    std::vector<double> page_ms, bare_ms;
    for (int r = 0; r < setup.runs; ++r) {
        // A first name and the start of a last name, as a person types them.
        const QString text = bench::typedName(r);
        if (r % 2 == 1)
            bare_ms.push_back(bench::timeBareSearch(bare.get(), names, "email", emailOf, text));
        page_ms.push_back(keystroke(window.get(), vm, text));
        if (r % 2 == 0)
            bare_ms.push_back(bench::timeBareSearch(bare.get(), names, "email", emailOf, text));
        // Back to the whole list between keystrokes, as clearing the field does.
        keystroke(window.get(), vm, QString());
    }
    const double pageMedian = median(page_ms);
    const double bareMedian = median(bare_ms);
    std::printf("supporters_bench: %d supporters loaded (%d in the list), a search keystroke to the repainted list: %.1f ms "
                "(longest %.1f ms); bare filtered list %.1f ms (medians of %d)\n",
                setup.count, vm->list()->count(), pageMedian,
                page_ms.empty() ? 0.0 : *std::max_element(page_ms.begin(), page_ms.end()), bareMedian, setup.runs);
    std::printf("supporters_bench ratio to the bare list: %.2fx\n", bench::ratio(pageMedian, bareMedian));
    return 0;
}
