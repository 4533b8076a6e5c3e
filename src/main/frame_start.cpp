#include "main/frame_start.h"

#include "services/frame_pacing.h"

#include <QEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <utility>
#include <vector>

namespace {
// Sees the window's update request before the window does: the start of its next frame.
class FrameStartFilter : public QObject {
public:
    explicit FrameStartFilter(QQuickWindow* window) : QObject(window), _window(window) { window->installEventFilter(this); }
    // Work still waiting for a frame runs at the next turn of the event loop instead: a caller
    // that waits for it (a model holding its notices) must not wait for ever.
    ~FrameStartFilter() override
    {
        for (auto& [context, callback] : _queued)
            if (context)
                QTimer::singleShot(0, context.data(), std::move(callback));
    }

    void queue(QObject* context, std::function<void()> callback)
    {
        // A hidden window draws no frame: its change is made at the next turn of the event loop.
        if (!_window->isVisible()) {
            QTimer::singleShot(0, context, std::move(callback));
            return;
        }
        _queued.emplace_back(QPointer<QObject>(context), std::move(callback));
        _window->requestUpdate();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == _window && event->type() == QEvent::UpdateRequest && !_queued.empty()) {
            // Callbacks queued by these run at the frame after.
            auto due = std::exchange(_queued, {});
            for (auto& [context, callback] : due)
                if (context)
                    callback();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QQuickWindow* _window;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> _queued;
};

QPointer<FrameStartFilter> g_filter;
}  // namespace

void FrameStart::pace(QQuickWindow* window)
{
    stop(g_filter ? static_cast<QQuickWindow*>(g_filter->parent()) : nullptr);
    if (!window)
        return;
    g_filter = new FrameStartFilter(window);
    FramePacing::atNextFrameStart = [filter = QPointer<FrameStartFilter>(g_filter)](QObject* context,
                                                                                    std::function<void()> callback) {
        if (filter)
            filter->queue(context, std::move(callback));
        else if (context)
            callback();  // the window is gone: nothing will draw the change, so make it now
    };
}

void FrameStart::stop(QQuickWindow* window)
{
    if (!window || !g_filter || g_filter->parent() != window)
        return;
    delete g_filter.data();
    FramePacing::atNextFrameStart = nullptr;
}
