#pragma once
// What the signed-in user may see on the home surfaces, handed down the view tree so that tiles
// and sheets ask it instead of reaching the session and team state themselves. The dashboard and
// the mobile home build a new value on each rebuild and put it into a HomeContextBridgeScope on
// one of their items; anything below finds the nearest one with maybeOf / of.
#include "models/session_context.h"
#include "models/subject.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

struct HomeContextBridge {
    bool hasOwnWorkspace = false;
    bool isTeamMember = false;
    std::optional<SessionTeamMembership> currentMembership;
    std::optional<QList<SessionTeamMembership>> memberships;
    // Shared, not copied: a new permissions object counts as a change even with equal flags.
    std::shared_ptr<const TeamMemberPermissions> permissions;
    std::optional<Subject> currentSubject;  // the mobile home leaves it none

    // A workspace owner has every permission; otherwise the current membership's permissions
    // decide; a member without one has none.
    bool hasPermission(const QString& wireKey) const;
    // Whether dependants of `old` must be rebuilt for this replacement. A change of the
    // membership list alone does not count.
    bool updateShouldNotify(const HomeContextBridge& old) const;

    // The nearest bridge above `node` (the node itself included), or nullptr.
    static const HomeContextBridge* maybeOf(const QObject* node);
    // As maybeOf, but throws std::logic_error when there is none.
    static const HomeContextBridge& of(const QObject* node);
};

// Holds the bridge for the item it is a child of. Dependants connect to bridgeChanged to rebuild.
class HomeContextBridgeScope : public QObject {
    Q_OBJECT
public:
    explicit HomeContextBridgeScope(QObject* owner, HomeContextBridge bridge = {});

    const HomeContextBridge& bridge() const { return _bridge; }
    // Replaces the value; bridgeChanged only when dependants must rebuild.
    void setBridge(HomeContextBridge bridge);

    // The scope nearest above `node`: the node's own scope child, then its parent item's (for
    // view items) or parent object's, and so on up.
    static HomeContextBridgeScope* nearest(const QObject* node);

signals:
    void bridgeChanged();

private:
    HomeContextBridge _bridge;
};
