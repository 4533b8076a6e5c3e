#pragma once
// Where the app's window opens: its designed size, shrunk to the screen's available area (the
// screen less its task bar) when that is smaller, and centred in it. A window larger than the
// screen puts its own caption buttons, drawn at its top right, out of reach.
#include <QRect>
#include <QSize>

struct WindowFit {
    QRect geometry;
    // The minimum size, lowered to what the available area can hold.
    QSize minimum;
};

// An empty `available` (no screen known) leaves the size as designed and the position unset.
WindowFit fitWindowToScreen(QSize preferred, QSize minimum, const QRect& available);
