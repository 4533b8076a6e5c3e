#pragma once
// An answer a fake gives only when the test lets it go. A fake that "answers after N ms" races
// whatever timeout it stands beside on a busy machine; one that awaits a HeldAnswer answers
// exactly when the test says, before or after the timeout the test fires itself.
//
//   apptest::HeldAnswer held;
//   fake = [&]() -> QCoro::Task<int> { co_await held; co_return 1; };
//   ...start the code under test...
//   QTRY_COMPARE_WITH_TIMEOUT(held.asked(), 1, 10000);  // the fake is waiting
//   held.release();                                   // it answers now
//
// A held answer that is never released leaves its fake suspended for good: nothing of it runs
// again, so nothing it would touch has to outlive the test.
#ifndef Q_MOC_RUN  // moc has nothing to read here, and trips over the standard <concepts>
#include <coroutine>
#include <vector>

namespace apptest {

class HeldAnswer {
public:
    HeldAnswer() = default;
    explicit HeldAnswer(bool released) : _released(released) {}
    HeldAnswer(const HeldAnswer&) = delete;
    HeldAnswer& operator=(const HeldAnswer&) = delete;

    // How many fakes reached the answer, and how many went on past it.
    int asked() const { return _asked; }
    int answered() const { return _answered; }
    bool released() const { return _released; }

    // Lets every waiting fake go on (each resumes inside this call), and every later one pass.
    void release()
    {
        _released = true;
        auto waiting = std::move(_waiting);
        _waiting.clear();
        for (auto h : waiting) {
            ++_answered;
            h.resume();
        }
    }
    // Later fakes wait again.
    void hold() { _released = false; }

    struct Awaiter {
        HeldAnswer* held;
        bool await_ready()
        {
            ++held->_asked;
            if (held->_released)
                ++held->_answered;
            return held->_released;
        }
        void await_suspend(std::coroutine_handle<> h) { held->_waiting.push_back(h); }
        void await_resume() {}
    };
    Awaiter operator co_await() { return Awaiter{this}; }

private:
    friend struct Awaiter;
    bool _released = false;
    int _asked = 0;
    int _answered = 0;
    std::vector<std::coroutine_handle<>> _waiting;
};

}  // namespace apptest
#endif  // Q_MOC_RUN
