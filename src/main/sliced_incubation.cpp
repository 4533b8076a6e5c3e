#include "main/sliced_incubation.h"

#include <QTimerEvent>

SlicedIncubationController::SlicedIncubationController(int sliceMs, QObject* parent) : QObject(parent), _sliceMs(qMax(1, sliceMs))
{}

void SlicedIncubationController::incubatingObjectCountChanged(int count)
{
    // A zero timer fires once a turn, after the events already waiting: input and the window's
    // update requests keep their place between two slices.
    if (count > 0 && _timer == 0)
        _timer = startTimer(0);
    else if (count == 0 && _timer != 0) {
        killTimer(_timer);
        _timer = 0;
    }
}

void SlicedIncubationController::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != _timer)
        return QObject::timerEvent(event);
    if (incubatingObjectCount() > 0)
        incubateFor(_sliceMs);
    if (incubatingObjectCount() == 0 && _timer != 0) {
        killTimer(_timer);
        _timer = 0;
    }
}
