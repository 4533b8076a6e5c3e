#pragma once
// Waits until the work queued on the event loop before the call has been served: a zero timer
// started now fires after every zero timer started before it, and after the events posted before
// it. The wait for "the deferred step has run" where a case must see that it changed nothing, in
// place of a guess at how long one turn of the loop takes on a busy machine.
#include <QTest>
#include <QTimer>

namespace apptest {

inline bool waitForQueuedWork(int ms = 10000)
{
    bool served = false;
    QTimer marker;
    marker.setSingleShot(true);
    QObject::connect(&marker, &QTimer::timeout, [&served] { served = true; });
    marker.start(0);
    return QTest::qWaitFor([&served] { return served; }, ms);
}

}  // namespace apptest
