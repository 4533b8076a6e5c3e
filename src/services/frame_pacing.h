#pragma once
// The start of the app window's next frame, for models whose changes should land in the frame
// that paints them. Coalescing a stream on a timer of its own makes each change wait twice: for
// the timer, then for the frame the timer's change asks for. Announced at the start of a frame,
// before the frame lays out and draws its items, a change waits only for that frame.
#include <QObject>
#include <functional>

namespace FramePacing {
// Runs `callback` at the start of the window's next frame, before its items are laid out, unless
// `context` is gone by then, and asks for that frame. Set by the app once its window exists (and
// by benches for their own windows); unset, callers keep time by themselves.
inline std::function<void(QObject* context, std::function<void()> callback)> atNextFrameStart;
}  // namespace FramePacing
