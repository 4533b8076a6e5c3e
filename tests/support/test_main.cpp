#include "test_main.h"

#include "main/app_wiring.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {
// The signals QtTest's crash handler takes over in each qExec (it prints the failing case and a
// stack trace, then hands the signal on to the handler it found).
constexpr std::array kFatalSignals{SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGILL, SIGBUS, SIGFPE, SIGSEGV, SIGPIPE, SIGTERM};

// QtTest leaves its crash handler installed when qExec returns, so the next class's qExec found it
// as "the handler before mine" and handed every fatal signal back to itself: a crash or abort in
// any class but the first printed its stack trace over and over and never ended the process. Each
// class starts from the process's own handlers instead.
class ProcessSignalHandlers {
public:
    ProcessSignalHandlers()
    {
        for (size_t i = 0; i < kFatalSignals.size(); ++i)
            sigaction(kFatalSignals[i], nullptr, &_saved[i]);
    }
    void restore() const
    {
        for (size_t i = 0; i < kFatalSignals.size(); ++i)
            sigaction(kFatalSignals[i], &_saved[i], nullptr);
    }

private:
    std::array<struct sigaction, kFatalSignals.size()> _saved{};
};

// One class's run. An exception that leaves a test function (a task awaited inside QVERIFY that
// failed) ends that class: QtTest reports the case as failed ("Caught unhandled exception"), cleans
// up and throws it on; it is a failure of the class, not a reason to abort the process.
int runClass(const char* name, const std::function<int(int, char**)>& run, int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: an exception left a test function and ended the class: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: an exception left a test function and ended the class\n", name);
    }
    return 1;
}
}  // namespace

int apptest::runAll(int argc, char** argv)
{
    // The tests run with the app's own wiring of services to views.
    wireServicesToViews();
    const char* only = nullptr;
    std::vector<char*> args(argv, argv + argc);
    if (argc >= 3 && std::strcmp(argv[1], "-class") == 0) {
        only = argv[2];
        args.erase(args.begin() + 1, args.begin() + 3);
    }
    int failures = 0;
    const ProcessSignalHandlers processHandlers;
    for (auto& [name, run] : Registry::entries()) {
        if (only && std::strcmp(only, name) != 0)
            continue;
        failures += runClass(name, run, int(args.size()), args.data()) != 0 ? 1 : 0;
        processHandlers.restore();
    }
    return failures == 0 ? 0 : 1;
}
