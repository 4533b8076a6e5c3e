// The router's location resolver over any location text, signed in and out, narrow and wide.
#include "core/route_table.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no flag byte to read, and size - 1 below would wrap around.
    if (size == 0)
        return 0;
    // Bits 0 to 3 set up the context, so 5 (binary 101) means signed in, 600 wide and no redirect
    // from the permission check.
    const uint8_t flags = data[0];
    const QString location = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    RouteContext ctx;
    ctx.authenticated = flags & 1;
    ctx.signingIn = flags & 2;
    ctx.windowWidth = flags & 4 ? 600 : 1440;
    ctx.homeRoute = [] { return QStringLiteral("/unified-home"); };
    ctx.checkRoutePermission = [flags](const QString&) -> std::optional<QString> {
        // The answer ignores the route asked about, so with bit 3 set even /unified-home gets
        // itself back.
        return flags & 8 ? std::optional<QString>(QStringLiteral("/unified-home")) : std::nullopt;
    };
    const ResolvedRoute r = resolveLocation(RouteTable::app(), location, {}, ctx, [](const QString&) {});
    (void)redactLocation(location);
    (void)r.inShell();
    return 0;
}
