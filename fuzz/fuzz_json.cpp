// The client's one JSON entry point, and what the app does with an accepted value: copy, compare,
// dump, hand to QML.
#include "fuzz_input.h"
#include "models/json_reader.h"
#include "models/json_variant.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ordered_json value = FuzzInput::json(data, size);
    if (value.is_discarded())
        return 0;
    const ordered_json copy = value;
    if (!(copy == value))
        __builtin_trap();
    (void)Json::dump(copy);
    (void)Json::toVariant(copy);
    return 0;
}
