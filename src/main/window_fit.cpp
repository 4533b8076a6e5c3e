/*
 * Bounds the preferred size by the available area, raises it to a minimum bounded the same way,
 * and centres the result within that area.
 */
#include "main/window_fit.h"

WindowFit fitWindowToScreen(QSize preferred, QSize minimum, const QRect& available)
{
    if (available.isEmpty())
        return {QRect(QPoint(), preferred), minimum};
    const QSize room = available.size();
    const QSize lowest = minimum.boundedTo(room);
    const QSize size = preferred.boundedTo(room).expandedTo(lowest);
    const QPoint origin(available.x() + (room.width() - size.width()) / 2, available.y() + (room.height() - size.height()) / 2);
    return {QRect(origin, size), lowest};
}
