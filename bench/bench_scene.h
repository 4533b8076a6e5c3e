#pragma once
// What the benches that time a painted frame share on top of scene_window.h: frames until the
// scene shows something, an act timed to the frame that shows its outcome, and the bare
// reference's rows handed to its list, timed to their frame.
#include "bench_figures.h"
#include "scene_window.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// A window of `width` x `height` filled by the page `page` of the QML module `module`, the page
// reachable as the window's `page`; `bindings` adds to the page's own ("route: ...").
std::string pageScene(const char* module, const char* page, const char* bindings = "", int width = 1440, int height = 900);

// The bare reference of a list: a window whose `rows` (maps) a ListView draws as rows of
// `rowHeight`, each the texts under `first` (15 px, at `firstY`) and `second` (12 px, at `secondY`).
std::string bareListScene(int rowHeight, const char* first, int firstY, const char* second, int secondY);

inline double elapsedMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Frames until `shown` holds, at most `frames` of them; false when it never did.
bool frameUntil(QQuickWindow* window, const std::function<bool()>& shown, int frames = 20);

// Frames until the item named `name` is there and visible, at most `frames` of them; an empty
// name is shown by the first frame.
bool frameUntilVisible(QQuickWindow* window, const QString& name, int frames = 20);

// Times `act` to the first frame (of at most `frames`) that shows the item it names, visible; an
// act that names no item is timed to the first frame.
double timeToVisibleItem(QQuickWindow* window, const std::function<QString()>& act, int frames = 10);

// The list `view` scrolled from its top 300 px a frame, `frames` times: each frame's time.
std::vector<double> scrollFrames(QQuickWindow* window, QQuickItem* view, int frames);

// The bare reference's step: `rows` built and handed to the scene's "rows", timed to its frame.
double timeBareRows(QQuickWindow* window, const std::function<QVariantList()>& rows);

// The bare reference of a search keystroke: the rows whose name, or whose second text (`secondOf`
// the row's number), holds `text` in any case, as maps of "name" and `second`, handed to the
// scene's "rows" and timed to its frame.
double timeBareSearch(QQuickWindow* window, const QStringList& names, const char* second,
                      const std::function<QString(int)>& secondOf, const QString& text);

// A page's samples and its bare reference's, taken in turns: a negative sample (a bounded wait
// that ran out) is counted as lost instead of kept.
struct Samples {
    int lost = 0;
    void operator()(std::vector<double>& into, double sample)
    {
        if (sample < 0)
            ++lost;
        else
            into.push_back(sample);
    }
};

// Round `round`'s two measurements: the bare reference first on odd rounds and last on even ones,
// so that neither always runs on a machine warmed by the other.
inline void inTurn(int round, const std::function<void()>& page, const std::function<void()>& bare)
{
    if (round % 2 == 1)
        bare();
    page();
    if (round % 2 == 0)
        bare();
}

// The figure over its bare reference, kept finite when the reference took no time.
inline double ratio(double figure, double bare) { return figure / std::max(0.001, bare); }

}  // namespace bench

// A scene made by bench::pageScene() or bench::bareListScene().
inline std::unique_ptr<QQuickWindow> createWindow(QQmlEngine& engine, const std::string& scene)
{
    return createWindow(engine, scene.c_str());
}
