// The dashboard's event stream: bytes cut into chunks at the positions the input chooses, cut into
// events, and each event's data read as the module update the stream client reads. An update may be
// refused (an exception); no input may crash, read out of bounds, overflow or hang.
#include "models/dashboard_module_update.h"
#include "services/dashboard_sse_client.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the chunk size, so lines, line ends and UTF-8 characters split anywhere.
    const size_t chunk = 1 + data[0] % 64;
    ++data;
    --size;
    DashboardEventParser parser;
    QList<DashboardSseEvent> events;
    for (size_t at = 0; at < size; at += chunk)
        events += parser.feed(QByteArrayView(reinterpret_cast<const char*>(data) + at, qsizetype(std::min(chunk, size - at))));
    events += parser.finish();
    for (const DashboardSseEvent& event : events) {
        const ordered_json j = Json::parse(event.data.toUtf8());
        if (j.is_discarded())
            continue;
        try {
            (void)DashboardModuleUpdate::fromJson(j);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
