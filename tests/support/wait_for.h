#pragma once
// QCoro 0.8's waitFor never returns when the awaited task fails (its helper coroutine stores the
// exception and the nested loop is never quit), so a failing call hung its test until ctest's
// time-out. The tests wait with these instead: they give the result or rethrow the task's
// exception, which fails the check (QVERIFY_THROWS_EXCEPTION) or the test function it left.
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace apptest {

namespace detail {
template <typename T, typename Awaitable>
T waitForOrThrow(Awaitable&& awaitable)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    auto run = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::forward<Awaitable>(awaitable);
            else
                result.emplace(co_await std::forward<Awaitable>(awaitable));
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
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}
}  // namespace detail

template <typename T>
T waitForOrThrow(QCoro::Task<T>&& task)
{
    return detail::waitForOrThrow<T>(std::move(task));
}

// A task the caller keeps (awaited where it stands).
template <typename T>
T waitForOrThrow(QCoro::Task<T>& task)
{
    return detail::waitForOrThrow<T>(task);
}

}  // namespace apptest
