#pragma once
// Runs a function on the application's thread pool and hands its result back through a future
// (name it before awaiting it, or watch it): for work that would otherwise hold the window's
// frames, such as a large parse or a file write.
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>
#include <type_traits>
#include <utility>

namespace WorkerThread {
template <typename F>
auto run(F&& work) -> QFuture<std::invoke_result_t<std::decay_t<F>&>>
{
    using Result = std::invoke_result_t<std::decay_t<F>&>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::forward<F>(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}
}  // namespace WorkerThread
