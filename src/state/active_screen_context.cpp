/*
 * Keeps one builder and its route as a pair, replaced together and announced by a single signal,
 * and runs the builder afresh for each snapshot asked for.
 */
#include "state/active_screen_context.h"

#include "models/json_variant.h"

void ActiveScreenContext::setBuilder(ScreenSnapshotBuilder builder, std::optional<QString> route)
{
    // A route kept without a builder would make two cleared states differ, and clearing twice
    // would then notify again.
    if (!builder)
        route.reset();
    if (builder == _builder && route == _route)
        return;
    _builder = std::move(builder);
    _route = std::move(route);
    emit changed();
}

void ActiveScreenContext::clearBuilder(const ScreenSnapshotBuilder& builder)
{
    if (builder && builder == _builder)
        setBuilder(nullptr);
}

std::optional<ScreenSnapshot> ActiveScreenContext::snapshotForRoute(const QString& path) const
{
    if (!_builder)
        return std::nullopt;
    if (_route && *_route != path)
        return std::nullopt;
    return (*_builder)();
}

QVariantMap ActiveScreenContext::snapshotJsonForRoute(const QString& path) const
{
    const auto s = snapshotForRoute(path);
    return s ? Json::toVariant(s->toJson()).toMap() : QVariantMap();
}
