#pragma once
// Runs a function on the application's thread pool and hands its result back through a future
// (name it before awaiting it, or watch it): for work that would otherwise hold the window's
// frames, such as a large parse or a file write.
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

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

// Runs `work` on the thread pool and resumes the awaiting coroutine with its result, or with its
// exception rethrown there (an exception must not end a pool thread, and leaves its future
// unfinished). With `offThread` false it runs at once on the calling thread instead: for work
// too small to be worth handing over.
template <typename F>
auto call(F work, bool offThread = true) -> QCoro::Task<std::invoke_result_t<F&>>
{
    using Result = std::invoke_result_t<F&>;
    using Outcome = std::variant<Result, std::exception_ptr>;
    if (!offThread)
        co_return work();
    QFuture<Outcome> running = run([work = std::move(work)]() mutable -> Outcome {
        try {
            return Outcome(std::in_place_index<0>, work());
        } catch (...) {
            return Outcome(std::in_place_index<1>, std::current_exception());
        }
    });
    Outcome outcome = co_await running;
    if (outcome.index() == 1)
        std::rethrow_exception(std::get<1>(outcome));
    co_return std::move(std::get<0>(outcome));
}
}  // namespace WorkerThread
