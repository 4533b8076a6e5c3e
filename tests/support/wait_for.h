#pragma once
// QCoro 0.8's waitFor never returns when the awaited task fails (its helper coroutine stores the
// exception and the nested loop is never quit). Tests that expect a failure use these instead:
// they give the result or rethrow the task's exception.
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>

namespace apptest {

template <typename T>
T waitForOrThrow(QCoro::Task<T>&& task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::optional<T> result;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto runner = run();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void waitForOrThrow(QCoro::Task<void>&& task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            co_await task;
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto runner = run();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
}

}  // namespace apptest
