// The floor pages' camera feeds, under an X server of the bench's own with the demo media host:
// the time from opening a zone page to the first video frame of its camera, against a bare web
// view loading the same player page, alternating (the first open, which starts the web engine, is
// reported apart); then the resident memory of the process and its web engine processes with one
// and with two camera pages open, against the same session before any camera page opened. Ratios
// last.
#include "bench_figures.h"
#include "bench_views.h"
#include "floor_fixtures.h"
#include "pages/floor/floor_zone_view_model.h"
#include "test_env.h"
#include "test_main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

using bench::median;
using floortest::waitUntil;

// Resident kB of a process and of every process below it (the web engine's own).
qint64 residentKb(qint64 pid)
{
    qint64 total = 0;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // A process that ended before this read adds nothing, since its status file no longer opens.
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                total += line.mid(6).trimmed().split(' ').first().toLongLong();
    // Each level lists /proc again and goes down into the processes whose parent is this pid, so
    // grandchildren count too. Pages shared between processes are counted once in each of them.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 child = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The second field of stat is the program name in parentheses, which may itself hold
        // spaces or a ')', so splitting starts after the last one. From "42 (web (1) x) S 7 ..."
        // the text left is "S 7 ...": fields[0] is the state and fields[1] the parent's pid, 7.
        const int close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == pid)
            total += residentKb(child);
    }
    return total;
}

// Holds an open page. Setting the parent item makes root a visual child only and does not hand
// over ownership, hence a pointer for each. On destruction the members go in reverse order, so
// root is deleted while its window still exists.
struct Shown {
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;
};

// Opens a page in a window of its own, and ends the process with status 1 if the QML does not
// load. Callers start their clock before this call, so loading and creating the component are part
// of the time.
Shown show(QQmlEngine& engine, const QUrl& url, const QVariantMap& properties)
{
    Shown s;
    QQmlComponent component(&engine, url);
    if (!component.isReady()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    s.window = std::make_unique<QQuickWindow>();
    s.window->resize(1440, 900);
    // Initial properties are set before the component completes, so the page's bindings and
    // completion handlers already see its route.
    s.root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
    s.root->setParentItem(s.window->contentItem());
    s.root->setSize(QSizeF(1440, 900));
    s.window->show();
    return s;
}

// Depth-first search over visual children that tests the item itself first. A root that is the
// named item is therefore found as well, as the bare web view is.
QQuickItem* findNamed(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* c : item->childItems())
        if (QQuickItem* f = findNamed(c, name))
            return f;
    return nullptr;
}

// Milliseconds until the camera's player page reports its first frame (its title "playing").
double untilFirstFrame(QQuickItem* root, const QElapsedTimer& since)
{
    bool ok = waitUntil(
        [&] {
            // Looked up again on every poll, because the view may be created some time after the
            // page opens.
            QQuickItem* view = findNamed(root, QStringLiteral("cameraWebView"));
            return view && view->property("title").toString() == QLatin1String("playing");
        },
        60000);
    // -1 stands for no first frame within 60 seconds.
    return ok ? since.nsecsElapsed() / 1e6 : -1;
}

Shown openZone(QQmlEngine& engine, const char* file, const QString& zone)
{
    const QVariantMap route{{QStringLiteral("pageId"), QStringLiteral("Bench")},
                            {QStringLiteral("inputs"), QVariantMap{{QStringLiteral("zoneId"), zone}}}};
    return show(engine, QUrl(QString::fromUtf8(file)), {{QStringLiteral("route"), route}});
}

const char* kRestaurant = "qrc:/App/Views/Floor/pages/restaurant/RestaurantFloorDetailPage.qml";
const char* kRetail = "qrc:/App/Views/Floor/pages/retail/RetailFloorDetailPage.qml";
}  // namespace

int main(int argc, char** argv)
{
    // No argument gives 5 rounds; zero, a negative number or text that is not a number gives 1.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // Declared before the application, so the X server is destroyed after it.
    floortest::Xvfb xvfb;
    if (!xvfb.start()) {
        std::printf("floor_bench: skipped (needs Xvfb)\n");
        return 0;
    }
    // The platform plugin is chosen when QGuiApplication is constructed, so the display and
    // rendering variables must be in place before that.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", xvfb.display.toUtf8());
    qunsetenv("QT_QUICK_BACKEND");
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
#if !defined(_WIN32)
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");  // Chromium refuses its sandbox as root
#endif
    // Qt WebEngine needs shared OpenGL contexts, and the attribute only takes effect if set before
    // the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    TestEnv env;
    floortest::DemoMediaHost host;
    if (!host.running) {
        std::printf("floor_bench: skipped (the demo media host did not start; set DEMO_MEDIA_HOST_BIN)\n");
        return 0;
    }
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    const qint64 self = QCoreApplication::applicationPid();

    // The session before any camera page: a window with a page of the app that shows no camera.
    Shown before = show(
        engine, QUrl(QStringLiteral("qrc:/App/Views/Common/pages/common/PlaceholderPage.qml")),
        {{QStringLiteral("route"),
          QVariantMap{{QStringLiteral("inputs"), QVariantMap{{QStringLiteral("title"), QStringLiteral("Home")}}}}}});
    // Lets the session settle before the baseline is read. This window stays open to the end, so
    // its memory is part of all three figures.
    QTest::qWait(2000);
    const qint64 baseKb = residentKb(self);

    const QString zone = FloorZoneViewModel::restaurantZoneKey();
    QElapsedTimer t;
    t.start();
    Shown first = openZone(engine, kRestaurant, zone);
    const double coldMs = untilFirstFrame(first.root.get(), t);
    QTest::qWait(2000);
    const qint64 oneKb = residentKb(self);
    t.restart();
    Shown second = openZone(engine, kRetail, FloorZoneViewModel::retailZoneKey());
    // The time is not kept; the wait makes sure the second camera is playing, with the first page
    // still open, before memory is read.
    untilFirstFrame(second.root.get(), t);
    QTest::qWait(2000);
    const qint64 twoKb = residentKb(self);
    // Both pages are closed so that their cameras do not run alongside the timed rounds.
    first = {};
    second = {};
    QTest::qWait(500);

    const QString embed = EnvConfig::demoMediaEmbedUrl(QStringLiteral("video=demo3&mode=video_only"));
    // Carries the same object name as the camera view in the page, so untilFirstFrame serves both
    // sides.
    const QByteArray bare = "import QtQuick\nimport QtWebEngine\nWebEngineView { objectName: \"cameraWebView\"; "
                            "settings.playbackRequiresUserGesture: false }\n";
    std::vector<double> pageMs, bareMs;
    for (int i = 0; i < rounds; ++i) {
        for (int side = 0; side < 2; ++side) {
            const bool pageFirst = i % 2 == 0;
            // Even rounds time the page first, odd rounds the bare view: page, bare, bare, page,
            // and so on.
            const bool doPage = side == 0 ? pageFirst : !pageFirst;
            t.restart();
            if (doPage) {
                Shown s = openZone(engine, kRestaurant, zone);
                pageMs.push_back(untilFirstFrame(s.root.get(), t));
            } else {
                QQmlComponent c(&engine);
                // Compiled inside the timed span, as the page's component is.
                c.setData(bare, QUrl(QStringLiteral("qrc:/bench/bare_view.qml")));
                Shown s;
                s.window = std::make_unique<QQuickWindow>();
                s.window->resize(1440, 900);
                s.root.reset(qobject_cast<QQuickItem*>(c.create()));
                s.root->setParentItem(s.window->contentItem());
                // 1440 * 3 / 5.0 gives a width of 864, and 864 * 9 / 16 a height of 486, a 16:9
                // view.
                s.root->setSize(QSizeF(1440 * 3 / 5.0, 1440 * 3 / 5.0 * 9 / 16));
                s.root->setProperty("url", QUrl(embed));
                s.window->show();
                bareMs.push_back(untilFirstFrame(s.root.get(), t));
            }
            // The round's window and view are already destroyed here; the pause runs the event
            // loop before the next clock starts.
            QTest::qWait(300);
        }
    }
    std::printf("floor_bench: %d rounds, Xvfb, the demo media host on %s\n", rounds, qPrintable(host.address));
    std::printf("open to first video frame, first open (starts the web engine): %.0f ms\n", coldMs);
    std::printf("open to first video frame, median: zone page %.0f ms, bare web view %.0f ms\n", median(pageMs), median(bareMs));
    std::printf("resident memory (process and web engine processes): before %.1f MB, one camera page %.1f MB (+%.1f), "
                "two %.1f MB (+%.1f)\n",
                baseKb / 1024.0, oneKb / 1024.0, (oneKb - baseKb) / 1024.0, twoKb / 1024.0, (twoKb - baseKb) / 1024.0);
    // A page median of 600 ms against 400 ms prints 1.50x, and a bare median of zero or below
    // prints 0.00x. The casts keep the memory ratios from being cut to whole numbers.
    std::printf("ratios: first frame %.2fx the bare web view; memory %.2fx (one page), %.2fx (two pages) the session before\n",
                median(bareMs) > 0 ? median(pageMs) / median(bareMs) : 0.0, double(oneKb) / baseKb, double(twoKb) / baseKb);
    return 0;
}
