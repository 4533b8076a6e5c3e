#pragma once
// Hides the widgets a team member may not see: a member acting inside a leader's team sees only
// the widgets whose area their permission flags open. Stateless.
#include "models/home_widget.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

struct HomeContextBridge;

namespace WidgetPermissionFilter {
// The permission flag the widget needs, by the lower-cased first "_" segment of its id; none when
// the segment is not one of the table's.
std::optional<QString> getRequiredPermission(const QString& widgetId);
// The widgets the user may see: all of them without a bridge or for a workspace owner, else those
// whose permission the bridge grants, in the given order.
QList<HomeWidget> filter(const QList<HomeWidget>& widgets, const HomeContextBridge* bridge);
}  // namespace WidgetPermissionFilter

// The two actions of the tracking-health sheet for a watched input stream that went quiet. They
// fail as the shared HTTP client fails; the answer body is ignored.
namespace TrackingHealthApi {
QCoro::Task<void> pause(QString inputStreamId);
QCoro::Task<void> reportBroken(QString inputStreamId);
}  // namespace TrackingHealthApi
