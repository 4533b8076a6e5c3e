#pragma once
// QtTest's crash handler takes SIGPIPE for a crash, and Qt's sockets write with write(2): a test that
// is still writing a body the service has already refused (answered and closed) would end the
// whole test process instead of seeing the write fail. Inside this scope such a write fails with
// EPIPE, as it does in the app, where Qt ignores the signal itself.
#include <csignal>

namespace apptest {
class BrokenPipeScope {
public:
    BrokenPipeScope()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &_saved);
    }
    ~BrokenPipeScope() { sigaction(SIGPIPE, &_saved, nullptr); }
    BrokenPipeScope(const BrokenPipeScope&) = delete;
    BrokenPipeScope& operator=(const BrokenPipeScope&) = delete;

private:
    struct sigaction _saved {};
};
}  // namespace apptest
