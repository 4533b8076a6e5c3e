#include "utils/home_context_bridge.h"

#include <QQuickItem>
#include <stdexcept>

bool HomeContextBridge::hasPermission(const QString& wireKey) const
{
    if (hasOwnWorkspace)
        return true;
    if (permissions)
        return permissions->hasPermission(wireKey);
    return false;
}

bool HomeContextBridge::updateShouldNotify(const HomeContextBridge& old) const
{
    const auto leaderOf = [](const HomeContextBridge& b) {
        return b.currentMembership ? std::optional<QString>(b.currentMembership->leaderId) : std::nullopt;
    };
    const auto subjectOf = [](const HomeContextBridge& b) {
        return b.currentSubject ? std::optional<QString>(b.currentSubject->id) : std::nullopt;
    };
    return hasOwnWorkspace != old.hasOwnWorkspace || isTeamMember != old.isTeamMember || leaderOf(*this) != leaderOf(old) ||
           permissions != old.permissions || subjectOf(*this) != subjectOf(old);
}

const HomeContextBridge* HomeContextBridge::maybeOf(const QObject* node)
{
    const HomeContextBridgeScope* scope = HomeContextBridgeScope::nearest(node);
    return scope ? &scope->bridge() : nullptr;
}

const HomeContextBridge& HomeContextBridge::of(const QObject* node)
{
    if (const HomeContextBridge* bridge = maybeOf(node))
        return *bridge;
    throw std::logic_error("HomeContextBridge.of() called with a context that does not contain a HomeContextBridge.\n"
                           "Make sure to wrap your widget tree with HomeContextBridge.");
}

HomeContextBridgeScope::HomeContextBridgeScope(QObject* owner, HomeContextBridge bridge)
    : QObject(owner), _bridge(std::move(bridge))
{}

void HomeContextBridgeScope::setBridge(HomeContextBridge bridge)
{
    const bool notify = bridge.updateShouldNotify(_bridge);
    _bridge = std::move(bridge);
    if (notify)
        emit bridgeChanged();
}

HomeContextBridgeScope* HomeContextBridgeScope::nearest(const QObject* node)
{
    while (node) {
        if (auto* scope = node->findChild<HomeContextBridgeScope*>(QString(), Qt::FindDirectChildrenOnly))
            return scope;
        if (auto* item = qobject_cast<const QQuickItem*>(node); item && item->parentItem())
            node = item->parentItem();
        else
            node = node->parent();
    }
    return nullptr;
}
