#pragma once
// What the benches that time a painted frame share on top of scene_window.h: frames until the
// scene shows something, an act timed to the frame that shows its outcome, and the bare
// reference's rows handed to its list, timed to their frame.
#include "bench_figures.h"
#include "scene_window.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantList>
#include <functional>

namespace bench {

inline double elapsedMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Frames until `shown` holds, at most `frames` of them; false when it never did.
inline bool frameUntil(QQuickWindow* window, const std::function<bool()>& shown, int frames = 20)
{
    for (int i = 0; i < frames; ++i) {
        waitFrame(window);
        if (shown())
            return true;
    }
    return false;
}

// Frames until the item named `name` is there and visible, at most `frames` of them; an empty
// name is shown by the first frame.
inline bool frameUntilVisible(QQuickWindow* window, const QString& name, int frames = 20)
{
    return frameUntil(
        window,
        [&] {
            if (name.isEmpty())
                return true;
            QQuickItem* item = findItem(window->contentItem(), name);
            return item && item->isVisible();
        },
        frames);
}

// Times `act` to the first frame (of at most `frames`) that shows the item it names, visible; an
// act that names no item is timed to the first frame.
inline double timeToVisibleItem(QQuickWindow* window, const std::function<QString()>& act, int frames = 10)
{
    QElapsedTimer t;
    t.start();
    frameUntilVisible(window, act(), frames);
    return elapsedMs(t);
}

// The bare reference's step: `rows` built and handed to the scene's "rows", timed to its frame.
inline double timeBareRows(QQuickWindow* window, const std::function<QVariantList()>& rows)
{
    QElapsedTimer t;
    t.start();
    window->setProperty("rows", rows());
    window->update();
    waitFrame(window);
    return elapsedMs(t);
}

}  // namespace bench
