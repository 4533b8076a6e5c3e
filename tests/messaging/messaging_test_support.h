#pragma once
// What the messaging suites share: waiting for a coroutine's result (its failure rethrown).
#include "wait_for.h"

#include <QCoro/QCoroTask>

namespace messagingtest {
template <typename T>
T wait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}
inline void wait(QCoro::Task<void>&& task) { apptest::waitForOrThrow(std::move(task)); }
}  // namespace messagingtest
