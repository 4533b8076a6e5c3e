#pragma once
// An older answer that must land after a newer one: the case holds it on the local service and
// lets it go once everything else the app asked has been answered, instead of giving it a delay
// that a busy machine can outrun.
#include "local_service_fixture.h"
#include "queued_work.h"
#include "settle_requests.h"

#include <QTest>

namespace apptest {

// Once the app's only requests still out are the ones the service holds (a request just sent may
// not have reached it yet), and what their siblings' answers queued has run, sends the held
// answers; true when they were sent and every request has come back after them.
inline bool releaseHeldLast(LocalServiceFixture& service, int ms = 10000)
{
    int held = 0;
    const auto onlyHeldOut = [&] {
        held = service.heldCount();
        return held > 0 && unfinishedRequests().size() == held;
    };
    if (!QTest::qWaitFor(onlyHeldOut, ms) || !waitForQueuedWork(ms))
        return false;
    return service.releaseHeld() == held && waitUntilQuiet(ms);
}

}  // namespace apptest
