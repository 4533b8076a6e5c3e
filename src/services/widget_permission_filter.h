#pragma once
// Hides the widgets a team member may not see: a member acting inside a leader's team sees only
// the widgets whose area their permission flags open. Stateless.
#include "models/home_widget.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct HomeContextBridge;

namespace WidgetPermissionFilter {
// The permission flag the widget needs, by the lower-cased first "_" segment of its id; none when
// the segment is not one of the table's.
std::optional<QString> getRequiredPermission(const QString& widgetId);
// The widgets the user may see: all of them without a bridge or for a workspace owner, else those
// whose permission the bridge grants, in the given order.
QList<HomeWidget> filter(const QList<HomeWidget>& widgets, const HomeContextBridge* bridge);
// What a member acting for the account needs to change the settings of a widget showing `module`
// (what the assistant sums up there, whether it drafts or acts): the right to change each area
// the widget reads, one of a group's rights for each group, as the service asks. None for a
// widget of no area, whose settings only the account itself changes.
std::optional<QList<QStringList>> settingsRights(const QString& module);
// Whether the user may change those settings: always in the own account (`acting` false), else
// with a right of every group held.
bool maySetUp(const QString& module, bool acting, const std::function<bool(const QString&)>& holds);
}  // namespace WidgetPermissionFilter

// The two actions of the tracking-health sheet for a watched input stream that went quiet. They
// fail as the shared HTTP client fails; the answer body is ignored.
namespace TrackingHealthApi {
QCoro::Task<void> pause(QString inputStreamId);
QCoro::Task<void> reportBroken(QString inputStreamId);
}  // namespace TrackingHealthApi
