// The local service's request handling: raw HTTP bytes through its parser, router and handlers
// (test hooks included), with a real store in a throwaway folder. The first byte picks the role.
#include "internal.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// The store is opened and seeded once, before the first input: seeding is start-up work, not the
// handling of any input, and would count against the first input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const auto dir = std::filesystem::temp_directory_path() / ("fuzz_server_request_" + ls::randomToken(6));
    ls::openForRawRequests(dir.string(), true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const ls::Role roles[] = {ls::Role::api, ls::Role::auth, ls::Role::sm, ls::Role::ai};
    ls::answerRawRequest(roles[data[0] % 4], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
