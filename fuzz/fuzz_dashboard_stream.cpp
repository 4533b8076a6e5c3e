// The dashboard's event stream: bytes cut into chunks at the positions the input chooses, cut into
// events, and each event's data read as the module update the stream client reads. An update may be
// refused (an exception); no input may crash, read out of bounds, overflow or hang.
#include "fuzz_input.h"
#include "models/dashboard_module_update.h"
#include "services/dashboard_sse_client.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DashboardEventParser parser;
    for (const DashboardSseEvent& event : FuzzInput::fedInChunks(parser, data, size)) {
        const ordered_json j = Json::parse(event.data.toUtf8());
        if (!j.is_discarded())
            FuzzInput::attempt([&] { (void)DashboardModuleUpdate::fromJson(j); });
    }
    return 0;
}
