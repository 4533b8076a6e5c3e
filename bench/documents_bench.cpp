// The documents page over a library of 2,000 documents (read whole, 100 a page): a search keystroke
// to the repainted list. The search runs over the documents loaded, on every keystroke and without
// a request; the figure runs from the keystroke to the first frame that shows the first matching
// card. Against a bare reference in the same run, alternating: a ListView refilled from the same
// 2,000 names filtered in memory. Prints figures and the ratio last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "pages/documents/documents_page_view_model.h"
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
bool spinUntil(const std::function<bool()>& done, int limitMs = 120000) { return bench::spinUntil(done, limitMs); }

const std::string kPageScene = bench::pageScene("App.Views.Memory", "DocumentsPage", "route: ({ inputs: {} })");

const std::string kBareScene = bench::bareListScene(72, "name", 10, "description", 34);

const char* kFirst[] = {"Budget",  "Rally",  "Minutes", "Leaflet", "Survey", "Petition", "Agenda", "Roster",
                        "Invoice", "Speech", "Memo",    "Report",  "Plan",   "Poster",   "Brief",  "Summary",
                        "Notes",   "Draft",  "Review",  "Script",  "Letter", "Chart"};
const char* kLast[] = {"April",  "Harbour", "Library", "Market", "Northside", "Orchard", "Parkway", "Quayside", "Riverside",
                       "School", "Town",    "Union",   "Valley", "Westgate",  "Yard",    "Zone",    "Abbey"};
const char* kExtensions[] = {"pdf", "md", "csv", "xlsx", "png", "mp4"};

QString nameOf(int i)
{
    return QStringLiteral("%1 %2 %3.%4")
        .arg(QLatin1String(kFirst[i % 22]), QLatin1String(kLast[(i / 22) % 17]), QString::number(i),
             QLatin1String(kExtensions[i % 6]));
}
QString descriptionOf(int i) { return QStringLiteral("Material number %1 of the campaign archive.").arg(i); }

// One keystroke that leaves `text` in the search, to the first frame showing the first match.
double keystroke(QQuickWindow* window, DocumentsPageViewModel* vm, const QString& text)
{
    return bench::timeToVisibleItem(window, [&] {
        vm->setSearchText(text);
        return vm->documents()->count() == 0
                   ? QString()
                   : QStringLiteral("documentCard_") + vm->documents()->get(0).toMap().value("id").toString();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10, 2000);
    if (!setup.started())
        return 1;
    // An account of its own (no seeded library) with `count` documents.
    const std::string owner = "usr-bench-library";
    QStringList names;
    static const char* const kStatuses[] = {"READY", "PROCESSING", "QUEUED", "FAILED"};
    for (int i = 0; i < setup.count; ++i) {
        names << nameOf(i);
        setup.service.insertRecord(QStringLiteral("documents"),
                                   {{"id", "bench-doc-" + std::to_string(i)},
                                    {"fileName", names.last().toStdString()},
                                    {"format", "documents"},
                                    {"status", kStatuses[i % 4]},
                                    {"size", 1024 * (i % 700 + 1)},
                                    {"description", descriptionOf(i).toStdString()},
                                    {"tags", ordered_json::array({"bench", kLast[i % 17]})},
                                    {"createdAt", "2026-12-01T10:00:00.000Z"}},
                                   QStringLiteral("mendara"), QString::fromStdString(owner));
    }
    const QString token = setup.signIn(QString::fromStdString(owner));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    auto window = createWindow(engine, kPageScene);
    QObject* page = window->property("page").value<QObject*>();
    auto* vm = page->property("viewModel").value<DocumentsPageViewModel*>();
    // The whole library, read 100 a page before the page shows it.
    spinUntil([&] { return !vm->loading() && vm->documents()->count() > 0; });
    waitFrame(window.get());
    auto bare = createWindow(engine, kBareScene);
    waitFrame(bare.get());

    std::vector<double> page_ms, bare_ms;
    for (int r = 0; r < setup.runs; ++r) {
        // A first name and the start of a last name, as a person types them.
        const QString text = QStringLiteral("%1 %2").arg(QLatin1String(kFirst[r % 22]),
                                                         QLatin1String(kLast[(r * 5) % 17]).left(2));
        if (r % 2 == 1)
            bare_ms.push_back(bench::timeBareSearch(bare.get(), names, "description", descriptionOf, text));
        page_ms.push_back(keystroke(window.get(), vm, text));
        if (r % 2 == 0)
            bare_ms.push_back(bench::timeBareSearch(bare.get(), names, "description", descriptionOf, text));
        // Back to the whole list between keystrokes, as clearing the field does.
        keystroke(window.get(), vm, QString());
    }
    const double pageMedian = median(page_ms);
    const double bareMedian = median(bare_ms);
    std::printf("documents_bench: %d documents in the library (%d loaded), a search keystroke to the repainted list: %.1f ms "
                "(longest %.1f ms); bare filtered list %.1f ms (medians of %d)\n",
                setup.count, int(vm->loaded().size()), pageMedian,
                page_ms.empty() ? 0.0 : *std::max_element(page_ms.begin(), page_ms.end()), bareMedian, setup.runs);
    std::printf("documents_bench ratio to the bare list: %.2fx\n", bench::ratio(pageMedian, bareMedian));
    return 0;
}
