#include "test_main.h"

#include "main/app_wiring.h"

#include <cstring>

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
    for (auto& [name, run] : Registry::entries()) {
        if (only && std::strcmp(only, name) != 0)
            continue;
        failures += run(int(args.size()), args.data()) != 0 ? 1 : 0;
    }
    return failures == 0 ? 0 : 1;
}
