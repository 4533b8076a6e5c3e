#pragma once
// Holds every wait before a page or a list tries again, for one case: the waits asked for are
// recorded, and a wait ends only when the case fires it (as the event loop would: not when its
// owner is gone).
#include "widgets/pagination/paginated_list_controller.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

namespace apptest {
struct HeldRetries {
    QList<int> waits;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> pending;
    HeldRetries()
    {
        PaginatedListController::setRetryTimerForTesting([this](int waitMs, QObject* context, std::function<void()> fire) {
            waits.append(waitMs);
            pending.append({QPointer<QObject>(context), std::move(fire)});
        });
    }
    ~HeldRetries() { PaginatedListController::setRetryTimerForTesting({}); }
    HeldRetries(const HeldRetries&) = delete;
    HeldRetries& operator=(const HeldRetries&) = delete;
    // Ends the oldest wait; false when none runs.
    bool fireNext()
    {
        if (pending.isEmpty())
            return false;
        auto [context, fire] = pending.takeFirst();
        if (context)
            fire();
        return true;
    }
};
}  // namespace apptest
