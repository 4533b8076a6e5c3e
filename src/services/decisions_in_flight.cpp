/*
 * Keeps one app-wide table from action id to approve or decline: begin adds an entry, end takes it
 * out, and each signals only when the table changed.
 */
#include "services/decisions_in_flight.h"

DecisionsInFlight& DecisionsInFlight::instance()
{
    static DecisionsInFlight registry;
    return registry;
}

std::optional<bool> DecisionsInFlight::approving(const QString& id) const
{
    const auto it = _out.constFind(id);
    if (it == _out.constEnd())
        return std::nullopt;
    return *it;
}

bool DecisionsInFlight::begin(const QString& id, bool approving)
{
    if (id.isEmpty() || _out.contains(id))
        return false;
    _out.insert(id, approving);
    emit began(id, approving);
    return true;
}

void DecisionsInFlight::end(const QString& id, bool decided)
{
    const auto it = _out.constFind(id);
    if (it == _out.constEnd())
        return;
    // Copied first, since the erase invalidates the iterator; erased before the signal, so a slot
    // can begin a new decision on the same id.
    const bool approving = *it;
    _out.erase(it);
    emit ended(id, decided, approving);
}
