#pragma once
// Paces the app's streamed changes by a window's frames (see services/frame_pacing.h): callbacks
// queued for the window's next frame run when its update request arrives, before the frame's
// polish, synchronisation and rendering, so what they change is laid out and drawn in that frame.
class QQuickWindow;

namespace FrameStart {
// Makes `window` the one whose frames pace the callers of FramePacing::atNextFrameStart.
void pace(QQuickWindow* window);
// Stops pacing by `window` (callers keep time by themselves again); callbacks still queued run at the
// next turn of the event loop.
void stop(QQuickWindow* window);
}  // namespace FrameStart
